#pragma once
// The picture library: the object photos and the marker pictures, taken from the program's
// resources (":/images/"). It is not a window. Each picture is decoded the first time it is asked
// for and then kept for the rest of the run, shared read-only by every library (every window,
// every test) of the process. A picture that is missing is an empty pixmap.
#include <QPixmap>
#include <QString>

class Graphismes {
public:
    // Loading the library only opens it: no picture is decoded before it is asked for.
    bool Chargé() const { return chargé; }
    void Charger();   // does nothing when already loaded
    void Décharger();

    // Element i of each array (loads the library first if needed). Indices outside an array
    // give an empty picture. The reference stays valid for the life of the application.
    const QPixmap& photo(int i);           // 0 … 150, slot IndicePhoto
    const QPixmap& dep(int i);             // 0 … 83 (+ 150 × (Langue − 1))
    const QPixmap& inv(int i);             // 0 … 83
    const QPixmap& mont(int i);            // 0 … 50
    const QPixmap& montinv(int i);         // 1 … 50
    const QPixmap& Apprentissage(int i);   // 0 … 50

    // The height in pixels of photo i, read from the picture's header when it is not decoded
    // yet (0 for an empty slot).
    int HauteurPhoto(int i);

    // Sizes in twips, the library's unit.
    static int EnTwips(int pixels);

    // The pictures decoded so far in the process, and forgetting them all (tests, benchmarks:
    // the next request decodes again; pictures already given out stay valid).
    static int NbImagesDécodées();
    static void OublierImages();

private:
    bool chargé = false;
};

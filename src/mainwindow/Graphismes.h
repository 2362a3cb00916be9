#pragma once
// The picture library: the object photos and the marker pictures, loaded once from the program's
// resources (":/images/") when first needed. It is not a window. A picture that is missing is an
// empty pixmap.
#include <QPixmap>
#include <QString>
#include <array>

class Graphismes {
public:
    bool Chargé() const { return chargé; }
    void Charger();      // does nothing when already loaded
    void Décharger();

    // Element i of each array (loads the library first if needed). Indices outside an array
    // give an empty picture.
    const QPixmap& photo(int i);           // 0 … 150, slot IndicePhoto
    const QPixmap& dep(int i);             // 0 … 83 (+ 150 × (Langue − 1))
    const QPixmap& inv(int i);             // 0 … 83
    const QPixmap& mont(int i);            // 0 … 50
    const QPixmap& montinv(int i);         // 1 … 50
    const QPixmap& Apprentissage(int i);   // 0 … 50

    // Sizes in twips, the library's unit.
    static int EnTwips(int pixels);

private:
    static constexpr int NbPhotos = 151;
    static constexpr int NbDep = 84;
    static constexpr int NbMont = 51;
    bool chargé = false;
    std::array<QPixmap, NbPhotos> photos;
    std::array<QPixmap, NbDep> deps;
    std::array<QPixmap, NbDep> invs;
    std::array<QPixmap, NbMont> monts;
    std::array<QPixmap, NbMont> montinvs;
    std::array<QPixmap, NbMont> apprentissages;
    QPixmap vide;
};

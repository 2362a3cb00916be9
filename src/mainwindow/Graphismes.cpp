#include "mainwindow/Graphismes.h"

#include "platform/Ecran.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <array>
#include <vector>

namespace {

enum Tableau { Photo, Dep, Inv, Mont, MontInv, Appr, NbTableaux };

struct DescriptionTableau {
    const char* dossier;
    const char* extension;
    int taille;
};
constexpr std::array<DescriptionTableau, NbTableaux> Tableaux{{
    {"photo", "jpg", 151},
    {"dep", "png", 84},
    {"inv", "png", 84},
    {"mont", "png", 51},
    {"montinv", "png", 51},
    {"apprentissage", "png", 51},
}};

// Slots that hold no picture: element 0 of every array (a leftover of the design), and the
// photos 84 … 100 between the two stages.
bool CaseVide(Tableau t, int i) { return i == 0 || (t == Photo && i >= 84 && i <= 100); }

QString Chemin(Tableau t, int i)
{
    return QStringLiteral(":/images/%1/%2.%3")
        .arg(QLatin1String(Tableaux[t].dossier))
        .arg(i)
        .arg(QLatin1String(Tableaux[t].extension));
}

// The height written in a JPEG's frame header, or 0 when none is found. Reading it ourselves
// spares the start-up the JPEG decoder, which no photo needs before a game.
int HauteurJpeg(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray o = fichier.read(64 * 1024);
    auto octet = [&o](qsizetype i) { return static_cast<unsigned char>(o.at(i)); };
    if (o.size() < 4 || octet(0) != 0xFF || octet(1) != 0xD8)
        return 0;
    for (qsizetype i = 2; i + 8 < o.size();) {
        if (octet(i) != 0xFF)
            return 0;
        const unsigned char marqueur = octet(i + 1);
        if (marqueur == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        const int longueur = (octet(i + 2) << 8) | octet(i + 3);
        // Start of frame: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
        if (marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC)
            return (octet(i + 5) << 8) | octet(i + 6);
        i += 2 + longueur;
    }
    return 0;
}

// The pictures decoded so far, for the whole process. It belongs to the application, so that
// its pixmaps go while the application that made them still exists.
class Bibliothèque : public QObject {
public:
    explicit Bibliothèque(QObject* parent) : QObject(parent)
    {
        for (int t = 0; t < NbTableaux; ++t) {
            images[t].resize(static_cast<std::size_t>(Tableaux[t].taille));
            lues[t].assign(static_cast<std::size_t>(Tableaux[t].taille), false);
        }
    }

    const QPixmap& image(Tableau t, int i)
    {
        if (i < 0 || i >= Tableaux[t].taille)
            return vide;
        const auto k = static_cast<std::size_t>(i);
        if (!lues[t][k]) {
            lues[t][k] = true;
            if (!CaseVide(t, i) && images[t][k].load(Chemin(t, i)))   // a missing picture stays empty
                ++décodées;
        }
        return images[t][k];
    }

    int décodées = 0;

private:
    std::array<std::vector<QPixmap>, NbTableaux> images;
    std::array<std::vector<bool>, NbTableaux> lues;
    QPixmap vide;
};

QPointer<Bibliothèque>& instance()
{
    static QPointer<Bibliothèque> b;
    return b;
}

Bibliothèque& bibliothèque()
{
    if (!instance())
        instance() = new Bibliothèque(QCoreApplication::instance());
    return *instance();
}

}   // namespace

void Graphismes::Charger() { chargé = true; }

void Graphismes::Décharger()
{
    // The pictures stay with the process: another library of the same run, or this one loaded
    // again, finds them decoded.
    chargé = false;
}

const QPixmap& Graphismes::photo(int i)
{
    Charger();
    return bibliothèque().image(Photo, i);
}
const QPixmap& Graphismes::dep(int i)
{
    Charger();
    return bibliothèque().image(Dep, i);
}
const QPixmap& Graphismes::inv(int i)
{
    Charger();
    return bibliothèque().image(Inv, i);
}
const QPixmap& Graphismes::mont(int i)
{
    Charger();
    return bibliothèque().image(Mont, i);
}
const QPixmap& Graphismes::montinv(int i)
{
    Charger();
    return bibliothèque().image(MontInv, i);
}
const QPixmap& Graphismes::Apprentissage(int i)
{
    Charger();
    return bibliothèque().image(Appr, i);
}

int Graphismes::HauteurPhoto(int i)
{
    Charger();
    if (i < 0 || i >= Tableaux[Photo].taille || CaseVide(Photo, i))
        return 0;
    // Only the header is read: the start-up sizes the photo box without decoding every photo.
    if (const int h = HauteurJpeg(Chemin(Photo, i)))
        return h;
    const QSize taille = QImageReader(Chemin(Photo, i)).size();
    return taille.isValid() ? taille.height() : 0;
}

int Graphismes::EnTwips(int pixels) { return pixels * TwipsParPixel; }

int Graphismes::NbImagesDécodées() { return instance() ? instance()->décodées : 0; }

void Graphismes::OublierImages() { delete instance().data(); }

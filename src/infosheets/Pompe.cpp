/*
 * Builds and shows the read-only sheet of one object, e.NumObjetFiche on stage e.CarteAffichée.
 * The constructor makes the name label, the photo label, the description box and OK, then
 * Form_Load fills them from Etat. It places the window with GaucheFiche and HautFiche, fits the
 * photo, and stretches the description box between the photo and OK. The description is read from
 * the current language's information file each time a sheet opens.
 */
#include "infosheets/Pompe.h"

#include "data/FichierInfo.h"
#include "data/Textes.h"
#include "infosheets/HabillageFiches.h"
#include "platform/Modal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int SujetAidePompe = 160;
constexpr int TexteTitrePompe = 114;   // "Fiche de renseignements"
constexpr int Ecart = 10;              // between the marker and the sheet
constexpr int HautPhoto = 32;
constexpr int MargePhoto = 8;
// A photo that would crowd out the description is scaled down into this box.
constexpr int LargeurMaxPhoto = LargeurPompe - 2 * MargePhoto;
constexpr int HauteurMaxPhoto = 300;

// A photo narrower than the window and at most 300 high is kept as it is. Any other photo is
// scaled, with its aspect kept, to fit 366 × 300 (382 less twice the 8-pixel margin).
QPixmap ajusterPhoto(const QPixmap& photo)
{
    if (photo.width() < LargeurPompe && photo.height() <= HauteurMaxPhoto)
        return photo;
    return photo.scaled(LargeurMaxPhoto, HauteurMaxPhoto, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}   // namespace

// Example on a 1024-pixel screen. For a marker at x = 600 with w = 20, 600 + 10 + 20 + 382 = 1012
// < 1024, so the sheet starts at 630. At x = 700 the right side fails (1112), and 700 − 10 − 382 =
// 308 > 0 gives 308.
int GaucheFiche(int x, int w, int largeurEcran)
{
    if (x + Ecart + w + LargeurPompe < largeurEcran)
        return x + Ecart + w;
    if (x - Ecart - LargeurPompe > 0)
        return x - Ecart - LargeurPompe;
    return Ecart;
}

int HautFiche(int basZoneTravail)
{
    const int reste = basZoneTravail - HauteurPompe;
    // Example: a bottom of 1000 gives (1000 − 493) / 2 = 253. A bottom of 400 gives −93, and the
    // result is −47 rather than the −46 of plain integer division.
    return reste >= 0 ? reste / 2 : -((-reste + 1) / 2);   // rounded down
}

Pompe::Pompe(Etat& état, RepèreFiche repère, SourcePhotos photos, QWidget* parent)
    : QDialog(parent), e(état), repère_(repère), photos_(std::move(photos))
{
    setObjectName(QStringLiteral("Pompe"));
    HabillerFenêtreFiche(*this, LargeurPompe, HauteurPompe, SujetAidePompe);

    LBL_Pays = new QLabel(this);
    LBL_Pays->setGeometry(8, 8, 369, 25);
    HabillerEtiquetteFiche(*LBL_Pays);

    IMG_Drapeau = new QLabel(this);
    // Starts at the left margin; Form_Load centres it once the photo's width is known.
    IMG_Drapeau->move(MargePhoto, HautPhoto);

    TXT_INFOS = new QPlainTextEdit(this);
    TXT_INFOS->setGeometry(8, 136, 369, 233);
    HabillerTexteFiche(*TXT_INFOS);
    TXT_INFOS->setReadOnly(true);
    TXT_INFOS->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    TXT_INFOS->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TXT_INFOS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    BTN_OK = new QPushButton(QStringLiteral("OK"), this);
    BTN_OK->setGeometry(168, 464, 49, 25);
    BTN_OK->setDefault(true);
    connect(BTN_OK, &QPushButton::clicked, this, [this] { BTN_OK_Click(); });

    Form_Load();
    BTN_OK->setFocus();
}

void Pompe::Form_Load()
{
    const int n = e.NumObjetFiche;
    const int s = e.CarteAffichée;

    setWindowTitle(e.Textes.value(TexteTitrePompe));
    move(GaucheFiche(repère_.gauche, repère_.largeur, e.LargeurEcran), HautFiche(e.BasZoneTravail));

    LBL_Pays->setText(e.Objets[IndiceGlobal(s, n)].Nom);

    // Without a photo source the label gets an empty picture of size 0 × 0, and the description
    // box then starts at 37.
    const QPixmap photo = ajusterPhoto(photos_ ? photos_(IndicePhoto(s, n)) : QPixmap());
    IMG_Drapeau->setPixmap(photo);
    IMG_Drapeau->resize(photo.size());
    // Centred on the window when narrower than it; always, once scaled down.
    const int largeurFenêtre = width();
    if (largeurFenêtre > photo.width())
        IMG_Drapeau->move((largeurFenêtre - photo.width()) / 2, HautPhoto);

    const int haut = HautPhoto + photo.height() + 5;
    // The box keeps its x and width and runs from 5 pixels under the photo to 5 above OK. With a
    // 100-pixel photo it starts at 137 and is 464 − 137 − 5 = 322 high.
    TXT_INFOS->setGeometry(TXT_INFOS->x(), haut, TXT_INFOS->width(), BTN_OK->y() - haut - 5);

    // The sheet is found by the same global index that gives the object's name in e.Objets.
    const TypeFiche fiche = LireFicheInfo(e.CheminsInfo.value(e.Langue), IndiceGlobal(s, n));
    TXT_INFOS->setPlainText(TexteFicheVersAffichage(fiche.Texte));
}

void Pompe::BTN_OK_Click() { accept(); }

void AfficherPompe(Etat& e, RepèreFiche repère, const SourcePhotos& photos, QWidget* parent)
{
    Pompe fiche(e, repère, photos, parent);
    ExécuterModal(fiche);
}

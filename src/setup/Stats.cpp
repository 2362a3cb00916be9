/*
 * Lists each object of one stage with the points it lost, in the order TrierParPointsPerdus leaves
 * in e.Tri. The Fleuves and Monts buttons switch stage. Row 1 is built once in the constructor and
 * is the model for every other row, which AfficherEtape creates below it and deletes again on a
 * change of stage. Only rows above the bottom of the scroll bar are shown, and RemplirTableau
 * refills them from an offset into e.Tri whenever the bar moves.
 */
#include "setup/Stats.h"

#include "data/Etat.h"
#include "data/Textes.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"
#include "setup/IconesScores.h"
#include "setup/Statistiques.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {
constexpr int LargeurClient = 405;
constexpr int HauteurClient = 475;
// Top of row 1, the same as the scroll bar's top; each further row lies HauteurLigne lower.
constexpr int HautPremièreLigne = 128;
constexpr int HauteurLigne = 17;

// The background is filled so that the colour RemplirTableau puts in the Window role of a points
// cell shows; names are shown as plain text.
void Encadrer(QLabel* étiquette)
{
    étiquette->setTextFormat(Qt::PlainText);
    étiquette->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    étiquette->setLineWidth(1);
    étiquette->setAutoFillBackground(true);
    étiquette->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
}

Stats::Stats(Etat& état, QWidget* parent) : QDialog(parent), e(état)
{
    setFixedSize(LargeurClient, HauteurClient);
    setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    FixerCadreFixe(*this);

    Baratin = new QLabel(this);
    Baratin->setGeometry(8, 8, 385, 65);
    Baratin->setWordWrap(true);
    Baratin->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Slot 0 stays a null pointer: rows are numbered from 1, like e.Tri.
    NomObjet.resize(2);
    PertePays.resize(2);
    NomObjet[1] = new QLabel(this);
    NomObjet[1]->setGeometry(8, HautPremièreLigne, 281, HauteurLigne);
    PertePays[1] = new QLabel(this);
    PertePays[1]->setGeometry(296, HautPremièreLigne, 69, HauteurLigne);
    Encadrer(NomObjet[1]);
    Encadrer(PertePays[1]);
    NomObjet[1]->hide();
    PertePays[1]->hide();

    BarreVerticale = new QScrollBar(Qt::Vertical, this);
    BarreVerticale->setGeometry(376, 128, 17, 297);
    BarreVerticale->hide();

    BoutonSauvegarde = new QPushButton(this);
    BoutonSauvegarde->setGeometry(48, 432, 41, 41);
    BoutonSauvegarde->setIcon(QIcon(IcôneDisquette()));
    BoutonSauvegarde->setIconSize(QSize(32, 32));
    BoutonFleuves = new QPushButton(QStringLiteral("Fleuves"), this);
    BoutonFleuves->setGeometry(120, 432, 49, 41);
    BoutonMonts = new QPushButton(QStringLiteral("Monts"), this);
    BoutonMonts->setGeometry(176, 432, 49, 41);
    Command1 = new QPushButton(this);
    Command1->setGeometry(264, 432, 41, 41);
    Command1->setIcon(QIcon(IcôneFermer()));
    Command1->setIconSize(QSize(32, 32));
    // The window opens with the focus on its close button, which Enter presses: Enter must not
    // write the export file.
    for (QPushButton* bouton : {BoutonSauvegarde, BoutonFleuves, BoutonMonts})
        bouton->setAutoDefault(false);
    Command1->setDefault(true);
    setTabOrder(Command1, BoutonSauvegarde);
    setTabOrder(BoutonSauvegarde, BoutonFleuves);
    setTabOrder(BoutonFleuves, BoutonMonts);
    Command1->setFocus();

    connect(BoutonFleuves, &QPushButton::clicked, this, [this] { AfficherEtape(1); });
    connect(BoutonMonts, &QPushButton::clicked, this, [this] { AfficherEtape(2); });
    connect(BarreVerticale, &QScrollBar::valueChanged, this, &Stats::BarreVerticale_Change);
    connect(BoutonSauvegarde, &QPushButton::clicked, this, &Stats::BoutonSauvegarde_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
}

void Stats::Form_Load()
{
    CentrerDansZoneTravail(e, *this, LargeurClient, HauteurClient);
    Baratin->setText(e.Textes.value(148));
    setWindowTitle(e.Textes.value(152));
    // 0 matches neither stage, so the first AfficherEtape deletes no rows, since only row 1 exists
    // yet.
    EtapeAffichée = 0;
    AfficherEtape(1);
}

// Appends row i directly under row i-1, with row 1's x, width and height. It must be called with i
// equal to the current size of NomObjet, in increasing order. Rows start hidden; AfficherEtape
// decides which show.
void Stats::créerLigne(int i)
{
    auto* nom = new QLabel(this);
    auto* pertes = new QLabel(this);
    const QLabel* modèleNom = NomObjet[1];
    const QLabel* modèlePertes = PertePays[1];
    const QLabel* précédent = NomObjet[i - 1];
    const int haut = précédent->y() + précédent->height();
    nom->setGeometry(modèleNom->x(), haut, modèleNom->width(), modèleNom->height());
    pertes->setGeometry(modèlePertes->x(), haut, modèlePertes->width(), modèlePertes->height());
    Encadrer(nom);
    Encadrer(pertes);
    nom->hide();
    pertes->hide();
    NomObjet.append(nom);
    PertePays.append(pertes);
}

void Stats::AfficherEtape(int Etape)
{
    const int n = NbObjets(Etape);
    // Each stage has its own count of objects, so a change of stage first deletes every row except
    // the model row 1.
    if ((Etape == 1 && EtapeAffichée == 2) || (Etape == 2 && EtapeAffichée == 1)) {
        for (int i = NomObjet.size() - 1; i >= 2; --i) {
            delete NomObjet[i];
            delete PertePays[i];
        }
        NomObjet.resize(2);
        PertePays.resize(2);
    }
    EtapeAffichée = Etape;
    // Sorting and setting EtapeAffichée come before the bar is reset: a reset that moves the bar
    // refills the table at once through BarreVerticale_Change, which reads both.
    TrierParPointsPerdus(e, Etape);

    const int basBarre = BarreVerticale->y() + BarreVerticale->height();
    bool barrePlacée = false;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            créerLigne(i);
        // With rows 17 pixels high from 128 and the bar's bottom at 425, rows 1 to 17 fit (row 18
        // would end at 434). The first row that doesn't fit sets the range: with 20 objects the
        // maximum is 3, and at 3 the rows show objects 4 to 20.
        const bool visible = i == 1 || NomObjet[i]->y() + NomObjet[i]->height() <= basBarre;
        NomObjet[i]->setVisible(visible);
        PertePays[i]->setVisible(visible);
        if (!visible && !barrePlacée) {
            barrePlacée = true;
            BarreVerticale->show();
            BarreVerticale->setMaximum(n - i + 1);
            BarreVerticale->setSingleStep(1);
            BarreVerticale->setPageStep(3);
        }
    }
    BarreVerticale->setValue(0);

    BoutonMonts->setEnabled(Etape == 1);
    BoutonFleuves->setEnabled(Etape == 2);
    RemplirTableau(0, Etape);
}

void Stats::RemplirTableau(int Premier, int Etape)
{
    const int n = NbObjets(Etape);
    // Row i shows e.Tri[Premier + i]; n - Premier keeps the index within the stage's objects, and
    // the size of NomObjet keeps it within the rows created.
    for (int i = 1; i <= n - Premier && i < NomObjet.size(); ++i) {
        if (NomObjet[i]->isHidden())
            break;   // the rows below the table are never seen
        const int numéro = e.Tri[Premier + i];
        const TypeObjet& o = e.Objets[IndiceGlobal(Etape, numéro)];
        NomObjet[i]->setText(o.Nom);
        PertePays[i]->setText(QString::number(o.PointsPerdus[Etape]));
        QPalette palette = PertePays[i]->palette();
        palette.setColor(QPalette::Window, CouleurPertes(e, Etape, numéro));
        PertePays[i]->setPalette(palette);
    }
}

void Stats::BarreVerticale_Change() { RemplirTableau(BarreVerticale->value(), EtapeAffichée); }

// ExporterStatistiques leaves e.Tri holding the order of EtapeAffichée, so the rows shown and
// later scrolling still match the table.
void Stats::BoutonSauvegarde_Click()
{
    // The message names the file actually written: the save folder's when the program folder
    // cannot be written.
    if (const auto chemin = ExporterStatistiques(e, EtapeAffichée))
        Message(e.Textes.value(153) + *chemin, IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(152),
                this);
    else
        // Neither folder could be written: say so rather than claim the export was made.
        Message(e.Textes.value(119), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(152), this);
}

/*
 * Shows the best-scores dialog. The constructor builds a fixed-size window with a title label, ten
 * rows of yellow-on-black name and score labels, an OK button and a statistics button, then calls
 * Form_Load. Form_Load reads the level and scores from the shared Etat: it picks the title by
 * level, falls back to level 1 for any other value, and fills each row. OK accepts the dialog. The
 * statistics button opens Stats modally over it.
 */
#include "setup/AffichageScores.h"

#include "data/Etat.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"
#include "setup/IconesScores.h"
#include "setup/Stats.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int LargeurClient = 576;
constexpr int HauteurClient = 373;
constexpr int SujetMeilleursScores = 90;
// Entry 0 is unused: rows 1 to 10 read entries 1 to 10, spaced 30 or 31 pixels apart. Row 10
// starts at y 329 and ends at 357 with its height of 28, inside the client height of 373.
constexpr std::array<int, 11> HautLigne{0, 55, 85, 116, 146, 177, 207, 237, 268, 298, 329};

QLabel* Panneau(QWidget* parent, const QRect& place, Qt::Alignment alignement)
{
    auto* étiquette = new QLabel(parent);
    étiquette->setTextFormat(Qt::PlainText);   // a player's name is shown as typed, never as markup
    étiquette->setGeometry(place);
    étiquette->setAlignment(alignement | Qt::AlignVCenter);
    étiquette->setAutoFillBackground(true);
    QPalette palette = étiquette->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    étiquette->setPalette(palette);
    QFont police = Police(QStringLiteral("Times New Roman"), 15, true);
    // The fractional size set here replaces the whole size of 15 passed to Police.
    police.setPointSizeF(15.75);
    étiquette->setFont(police);
    return étiquette;
}
}

Affichage_scores::Affichage_scores(Etat& état, QWidget* parent) : QDialog(parent), e(état)
{
    setFixedSize(LargeurClient, HauteurClient);
    FixerCadreFixe(*this);

    Etiquette = Panneau(this, QRect(131, 8, 265, 28), Qt::AlignHCenter);
    // The label arrays have 11 slots so that row numbers 1 to 10 index them directly; slot 0 stays
    // null.
    for (int i = 1; i <= 10; ++i) {
        nomjoueur[i] = Panneau(this, QRect(27, HautLigne[i], 368, 28), Qt::AlignLeft);
        valeurscore[i] = Panneau(this, QRect(409, HautLigne[i], 89, 28), Qt::AlignHCenter);
    }

    QFont policeBoutons = Police(QStringLiteral("System"), 9, true);
    policeBoutons.setPointSizeF(9.75);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(520, 144, 40, 37);
    Command1->setFont(policeBoutons);
    BoutonStatistiques = new QPushButton(this);
    BoutonStatistiques->setGeometry(520, 224, 40, 37);
    BoutonStatistiques->setFont(policeBoutons);
    BoutonStatistiques->setIcon(QIcon(IcôneStatistiques()));
    BoutonStatistiques->setIconSize(QSize(32, 32));
    setTabOrder(Command1, BoutonStatistiques);
    // Enter closes the window, also when the focus came back to the statistics button.
    Command1->setDefault(true);
    BoutonStatistiques->setAutoDefault(false);
    Command1->setFocus();

    FixerSujetAide(this, SujetMeilleursScores);
    FixerSujetAide(Command1, SujetMeilleursScores);
    FixerSujetAide(BoutonStatistiques, SujetMeilleursScores);

    connect(Command1, &QPushButton::clicked, this, &Affichage_scores::Command1_Click);
    connect(BoutonStatistiques, &QPushButton::clicked, this, &Affichage_scores::BoutonStatistiques_Click);

    Form_Load();
}

void Affichage_scores::Form_Load()
{
    setWindowTitle(e.Textes.value(50));
    CentrerDansZoneTravail(e, *this, LargeurClient, HauteurClient);
    BoutonStatistiques->setVisible(e.StatsDisponibles);

    // Any level outside 1 to 4, such as 0, brings the notice (text 13, titled 14) and the level-1
    // title.
    switch (e.NiveauAffiché) {
    case 2: Etiquette->setText(e.Textes.value(53)); break;
    case 3: Etiquette->setText(e.Textes.value(54)); break;
    case 4: Etiquette->setText(e.Textes.value(131)); break;
    case 1: Etiquette->setText(e.Textes.value(52)); break;
    default:
        Message(e.Textes.value(13), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(14), parentWidget());
        Etiquette->setText(e.Textes.value(52));
        break;
    }
    // The level is clamped only after the title is chosen, so the rows of an out-of-range level
    // read level 1. For example, NiveauAffiché 0 shows the notice, title 52 and level 1's scores,
    // and the state is left at 1.
    if (e.NiveauAffiché < 1 || e.NiveauAffiché > 4)
        e.NiveauAffiché = 1;

    for (int i = 1; i <= 10; ++i) {
        // Row i shows entry i-1 of the level's list, which counts from 0.
        const TypeScore& rang = e.MeilleursScores[e.NiveauAffiché][i - 1];
        // A value of 0 marks an empty rank: both labels are cleared, so a stored score of 0 shows
        // as a blank row.
        if (rang.Valeur != 0) {
            nomjoueur[i]->setText(rang.Nom);
            valeurscore[i]->setText(QString::number(rang.Valeur));
        } else {
            nomjoueur[i]->clear();
            valeurscore[i]->clear();
        }
    }
}

void Affichage_scores::Command1_Click() { accept(); }

void Affichage_scores::BoutonStatistiques_Click()
{
    // The statistics window lives on the stack and is parented to this dialog; the call returns
    // once it closes.
    Stats fenêtre(e, this);
    ExécuterModal(fenêtre);
}

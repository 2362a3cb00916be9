/*
 * Builds and fills the loading window. The constructor lays out its labels and image. Form_Load
 * then stores the screen's measures in the Etat, and AfficherInfosChargement uses them to centre
 * the window, describe the current mode and choose the advice from what
 * ChercherMeilleureRésolution finds. The notice is drawn from LignesCoupéesAuxBlancs.
 * FermerPatience finds the window among the top-level widgets and closes it.
 */
#include "startup/Patience.h"

#include "platform/Ecran.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// A number beyond the text table gives the empty text, so a short table leaves parts of the window
// blank.
QString Texte(const Etat& e, int i) { return i < e.Textes.size() ? e.Textes[i] : QString(); }

// The words that follow "  [" for a colour depth; nothing for a depth without words.
QString MotsProfondeur(const Etat& e, int bits)
{
    // The colour word is wrapped by the depth: for 16 bits, "65536" + text 97 + "]". Any other
    // depth, such as 15, gives nothing.
    const QString couleurs = Texte(e, 97);
    switch (bits) {
    case 4: return QStringLiteral("16 ") + couleurs + QStringLiteral("]");
    case 8: return QStringLiteral("256") + couleurs + QStringLiteral("]");
    case 16: return QStringLiteral("65536") + couleurs + QStringLiteral("]");
    case 24: return couleurs + QStringLiteral(" 24 bits]");
    case 32: return couleurs + QStringLiteral(" 32 bits]");
    default: return {};
    }
}

void Colorer(QLabel* étiquette, const QColor& couleur)
{
    QPalette palette = étiquette->palette();
    palette.setColor(QPalette::WindowText, couleur);
    étiquette->setPalette(palette);
}

QLabel* Étiquette(QWidget* parent, const QRect& place)
{
    auto* étiquette = new QLabel(parent);
    étiquette->setGeometry(place);
    étiquette->setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    étiquette->setWordWrap(true);
    étiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return étiquette;
}

// A label whose lines break only at blanks and line feeds, as the system's own labels do: the
// toolkit would also break after the slashes of a web address, which the notice must keep whole.
// The text stays as given; only the drawing differs.
class EtiquetteCoupéeAuxBlancs : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Each line is drawn with TextSingleLine, so the painter never breaks it again. It is one font
    // height tall, and the next line starts a line spacing lower.
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        peintre.setFont(font());
        peintre.setPen(palette().color(foregroundRole()));
        const QFontMetrics mesures(font());
        const QRect cadre = contentsRect();
        int y = cadre.top();
        for (const QString& ligne : LignesCoupéesAuxBlancs(text(), font(), cadre.width())) {
            peintre.drawText(QRect(cadre.left(), y, cadre.width(), mesures.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ligne);
            y += mesures.lineSpacing();
        }
    }
};

}   // namespace

Patience::Patience(Etat& etat, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), e(etat)
{
    setObjectName(QStringLiteral("Patience"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Should it still be open, it must not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 296);
    FixerCadreFixe(*this);

    Commentaire = Étiquette(this, QRect(184, 8, 289, 81));
    Conseil = Étiquette(this, QRect(184, 96, 289, 89));
    Colorer(Conseil, QColor(255, 0, 0));
    Adresse = new EtiquetteCoupéeAuxBlancs(this);
    Adresse->setGeometry(8, 184, 473, 105);
    Adresse->setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    Adresse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colorer(Adresse, QColor(0x00, 0x00, 0xFF));
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 40, 179, 119);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/patience.png")));   // empty when missing

    Form_Load();
}

void Patience::Form_Load()
{
    // Centring, the mode description and the search for a wider mode all read these measures, so
    // they must be stored first.
    const InfosEcran écran = LireEcran();
    e.LargeurEcran = écran.largeur;
    e.HauteurEcran = écran.hauteur;
    e.CouleursEcran = écran.couleurs;
    AfficherInfosChargement(*this);
}

// Greedy fill: a word joins the line while the joined text fits, else the line closes and the word
// starts the next one. If "ab cd" fits and "ab cd ef" doesn't, this gives "ab cd" and "ef". A
// paragraph's first word is never tested. Two blanks make an empty word, kept within the line. An
// empty text gives one empty line.
QStringList LignesCoupéesAuxBlancs(const QString& texte, const QFont& police, int largeur)
{
    const QFontMetrics mesures(police);
    QStringList lignes;
    for (const QString& paragraphe : texte.split(u'\n')) {
        QString ligne;
        bool premier = true;
        for (const QString& mot : paragraphe.split(u' ')) {
            const QString essai = premier ? mot : ligne + u' ' + mot;
            if (!premier && mesures.horizontalAdvance(essai) > largeur) {
                lignes << ligne;
                ligne = mot;
            } else {
                ligne = essai;
            }
            premier = false;
        }
        lignes << ligne;
    }
    return lignes;
}

QString DescriptionModeAffichage(const Etat& e, int largeur, int hauteur, int bits)
{
    return QString::number(largeur) + QStringLiteral("x") + QString::number(hauteur) + QStringLiteral("  [")
        + MotsProfondeur(e, bits);
}

bool ChercherMeilleureRésolution(Etat& e)
{
    // Slot 0 receives the result and modes go from slot 1. The table grows by 10 slots when full.
    e.NbModesMax = 36;
    e.ModesAffichage = QVector<TypeModeAffichage>(e.NbModesMax + 1);
    int suivant = 1;
    for (const ModeAffichage& mode : ModesAffichage()) {
        if (mode.bitsParPixel < 16 || mode.largeur <= e.LargeurEcran)
            continue;
        if (suivant > e.NbModesMax) {
            e.NbModesMax = static_cast<std::int16_t>(e.NbModesMax + 10);
            e.ModesAffichage.resize(e.NbModesMax + 1);
        }
        e.ModesAffichage[suivant++] = TypeModeAffichage{mode.largeur, mode.hauteur, mode.bitsParPixel};
    }

    // Taken after the last resize, the reference stays valid. Every kept mode is wider than the
    // start, so trouvé is true exactly when one was kept. Strict comparisons keep the first of
    // equal modes: on a 1024 screen with 1280x1024x32, 1600x1200x16 and 1600x1200x32, slot 0 ends
    // at 1600x1200x32.
    TypeModeAffichage& meilleur = e.ModesAffichage[0];
    meilleur = TypeModeAffichage{e.LargeurEcran, 0, e.CouleursEcran};
    bool trouvé = false;
    for (int k = 1; k < suivant; ++k) {
        const TypeModeAffichage& m = e.ModesAffichage[k];
        if (m.Largeur > meilleur.Largeur || (m.Largeur == meilleur.Largeur && m.Bits > meilleur.Bits)) {
            meilleur = m;
            trouvé = true;
        }
    }
    return trouvé;
}

void AfficherInfosChargement(Patience& p)
{
    Etat& e = p.e;
    p.setWindowTitle(Texte(e, 91) + QStringLiteral("...  (") + Texte(e, 0) + QStringLiteral(")"));
    p.Adresse->setText(Texte(e, 95));

    // Centred on the whole screen, not on the work area.
    const int gauche = static_cast<int>(std::floor((e.LargeurEcran - p.width()) / 2.0));
    const int haut = static_cast<int>(std::floor((e.HauteurEcran - p.height()) / 2.0));
    // A 1024 by 768 screen puts the 500 by 296 window at 262, 236; floor sends a half pixel left
    // or up.
    p.move(gauche, haut);

    p.Commentaire->setText(Texte(e, 96) + DescriptionModeAffichage(e, e.LargeurEcran, e.HauteurEcran, e.CouleursEcran));

    // The advice is black on a screen 1024 pixels wide or more, red otherwise. Without a wider
    // mode it is text 98 or 99; with one it is text 100, that mode's description, then " ; " and
    // text 101, or text 107.
    const bool écranLarge = e.LargeurEcran >= 1024;
    QString conseil;
    if (!ChercherMeilleureRésolution(e)) {
        conseil = écranLarge ? Texte(e, 98) : Texte(e, 99);
    } else {
        const TypeModeAffichage& m = e.ModesAffichage[0];
        conseil = Texte(e, 100) + DescriptionModeAffichage(e, m.Largeur, m.Hauteur, m.Bits);
        conseil += écranLarge ? QStringLiteral(" ; ") + Texte(e, 101) : Texte(e, 107);
    }
    p.Conseil->setText(conseil);
    Colorer(p.Conseil, écranLarge ? QColor(0, 0, 0) : QColor(255, 0, 0));
}

Patience* FenêtrePatience()
{
    Patience* dernière = nullptr;
    // The last visible match is kept. A closed window is no longer visible, so calls after the
    // first close find nothing.
    for (QWidget* fenêtre : QApplication::topLevelWidgets()) {
        auto* p = qobject_cast<Patience*>(fenêtre);
        if (p && p->objectName() == QLatin1String("Patience") && p->isVisible())
            dernière = p;
    }
    return dernière;
}

void FermerPatience()
{
    if (Patience* p = FenêtrePatience())
        p->close();   // deletes itself
}

#include "updates/FenetreRappel.h"

#include "platform/Ecran.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// As wide as a message box lets its text grow before it wraps it.
constexpr int LargeurTexteMax = 600;
// However small the work area, this many lines of the text stay in view.
constexpr int LignesVisiblesMin = 3;

// Until the window manager has framed the window, its title bar and borders are only known
// from the style: they must fit in the work area too.
int HauteurCadre(const QStyle& style)
{
    return style.pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int LargeurDesLignes(const QString& texte, const QFontMetrics& mesure)
{
    int largeur = 0;
    for (QStringView ligne : QStringView(texte).split(u'\n'))
        largeur = qMax(largeur, mesure.horizontalAdvance(ligne.toString().remove(u'\r')));
    return largeur;
}

// A message asks for the user: never under a busy pointer.
struct PointeurNormal {
    const bool occupé = QApplication::overrideCursor() != nullptr;
    PointeurNormal()
    {
        if (occupé)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PointeurNormal()
    {
        if (occupé)
            QApplication::restoreOverrideCursor();
    }
    PointeurNormal(const PointeurNormal&) = delete;
    PointeurNormal& operator=(const PointeurNormal&) = delete;
};

}   // namespace

RéponseMessage AfficherFenêtreRappel(const MessageAffiché& m, QWidget* parent)
{
    PointeurNormal pointeur;
    QDialog fenêtre(parent ? parent : QApplication::activeWindow());
    fenêtre.setObjectName(QString::fromLatin1(NomFenêtreRappel));
    fenêtre.setWindowTitle(m.titre);
    fenêtre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QStyle& style = *fenêtre.style();

    auto* icône = new QLabel(&fenêtre);
    const int côtéIcône = style.pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &fenêtre);
    icône->setPixmap(style.standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &fenêtre).pixmap(côtéIcône));
    icône->setAlignment(Qt::AlignTop);

    // Titles come from the version page: shown as they are, never as markup.
    auto* texte = new QLabel(m.texte);
    texte->setObjectName(QStringLiteral("texte"));
    texte->setTextFormat(Qt::PlainText);
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* défilement = new QScrollArea(&fenêtre);
    défilement->setObjectName(QStringLiteral("défilement"));
    défilement->setFrameShape(QFrame::NoFrame);
    défilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    défilement->setWidgetResizable(true);
    défilement->setWidget(texte);

    auto* boutons = new QDialogButtonBox(&fenêtre);
    QPushButton* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &fenêtre, &QDialog::accept);

    auto* haut = new QHBoxLayout;
    haut->addWidget(icône, 0, Qt::AlignTop);
    haut->addWidget(défilement, 1);
    auto* colonne = new QVBoxLayout(&fenêtre);
    colonne->addLayout(haut);
    colonne->addWidget(boutons);

    // Nested layouts keep their measures until told: each change of the text's area is measured
    // afresh.
    auto hauteurFenêtre = [&] {
        haut->invalidate();
        colonne->invalidate();
        return fenêtre.sizeHint().height();
    };

    // The text at its natural width up to a message box's, and all of its height when the work
    // area has room for it; otherwise the work area's height, and the text scrolls.
    const QRect zone = LireEcran().zoneTravail;
    const QFontMetrics mesure(texte->font());
    const int barre = style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, défilement);
    const int largeur = qMin(LargeurDesLignes(m.texte, mesure) + 1, LargeurTexteMax);
    const int hauteurTexte = texte->heightForWidth(largeur);
    défilement->setFixedSize(largeur, 0);
    const int cadre = HauteurCadre(style);
    const int autour = hauteurFenêtre();
    const int place = zone.isEmpty() ? hauteurTexte : zone.height() - cadre - autour;
    // The bar is decided here, once: left to the scroll area, a text that just fits could take
    // a bar that narrows it and makes it need the bar.
    const bool défile = hauteurTexte > place;
    défilement->setVerticalScrollBarPolicy(défile ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (défile)
        défilement->setFixedSize(largeur + barre, qMax(place, LignesVisiblesMin * mesure.lineSpacing()));
    else
        défilement->setFixedSize(largeur, hauteurTexte);
    hauteurFenêtre();
    fenêtre.setFixedSize(fenêtre.sizeHint());
    if (!zone.isEmpty())
        fenêtre.move(zone.x() + (zone.width() - fenêtre.width()) / 2,
                     zone.y() + (zone.height() - fenêtre.height() - cadre) / 2);

    ok->setFocus();
    fenêtre.exec();
    return RéponseMessage::OK;
}

#include "platform/BoitesMessages.h"

#include "platform/Ecran.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace {

// As wide as a message box lets its text grow before it wraps it.
constexpr int LargeurTexteMax = 600;
// What a message box puts around its text: title bar, margins, buttons.
constexpr int EntourageBoîte = 160;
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

std::optional<QStyle::StandardPixmap> IcôneStandard(IcôneMessage icône)
{
    switch (icône) {
    case IcôneMessage::Critique: return QStyle::SP_MessageBoxCritical;
    case IcôneMessage::Question: return QStyle::SP_MessageBoxQuestion;
    case IcôneMessage::Exclamation: return QStyle::SP_MessageBoxWarning;
    case IcôneMessage::Information: return QStyle::SP_MessageBoxInformation;
    case IcôneMessage::Aucune: break;
    }
    return std::nullopt;
}

RéponseMessage AfficherBoîteDéfilante(const MessageAffiché& m, QWidget* parent)
{
    QDialog fenêtre(parent ? parent : QApplication::activeWindow());
    fenêtre.setObjectName(QString::fromLatin1(NomBoîteDéfilante));
    fenêtre.setWindowTitle(m.titre);
    fenêtre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QStyle& style = *fenêtre.style();

    auto* icône = new QLabel(&fenêtre);
    const int côtéIcône = style.pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &fenêtre);
    if (const auto image = IcôneStandard(m.icône))
        icône->setPixmap(style.standardIcon(*image, nullptr, &fenêtre).pixmap(côtéIcône));
    icône->setAlignment(Qt::AlignTop);

    // Names, paths and texts read from files or the network are shown as they are, never as markup.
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
    const bool question = m.boutons == BoutonsMessage::OuiNon;
    // Enter answers the first button; Escape (a reject) answers Non, or closes as OK does.
    QPushButton* ok =
        boutons->addButton(question ? QStringLiteral("Oui") : QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (question)
        boutons->addButton(QStringLiteral("Non"), QDialogButtonBox::RejectRole);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &fenêtre, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &fenêtre, &QDialog::reject);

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
    const int fin = fenêtre.exec();
    if (!question)
        return RéponseMessage::OK;
    return fin == QDialog::Accepted ? RéponseMessage::Oui : RéponseMessage::Non;
}

// Whether a message box would outgrow the work area: its text wrapped at a box's width, with
// room for the title bar, the margins and the buttons.
bool TropHaute(const MessageAffiché& m)
{
    const QRect zone = LireEcran().zoneTravail;
    if (zone.isEmpty())
        return false;
    const QFontMetrics mesure(QApplication::font("QMessageBox"));
    const int hauteurTexte =
        mesure.boundingRect(QRect(0, 0, LargeurTexteMax, QWIDGETSIZE_MAX), Qt::TextWordWrap, m.texte).height();
    return hauteurTexte + EntourageBoîte > zone.height();
}

RéponseMessage AfficherBoîte(const MessageAffiché& m, QWidget* parent)
{
    // A message asks for the user: never show it under a busy pointer.
    const bool occupé = QApplication::overrideCursor() != nullptr;
    if (occupé)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    struct RétablirPointeur {
        bool actif;
        ~RétablirPointeur()
        {
            if (actif)
                QApplication::restoreOverrideCursor();
        }
    } rétablir{occupé};

    if (TropHaute(m))
        return AfficherBoîteDéfilante(m, parent);

    QMessageBox boîte(parent ? parent : QApplication::activeWindow());
    boîte.setWindowTitle(m.titre);
    // Names, paths and texts read from files or the network are shown as they are, never as markup.
    boîte.setTextFormat(Qt::PlainText);
    boîte.setText(m.texte);
    switch (m.icône) {
    case IcôneMessage::Critique: boîte.setIcon(QMessageBox::Critical); break;
    case IcôneMessage::Question: boîte.setIcon(QMessageBox::Question); break;
    case IcôneMessage::Exclamation: boîte.setIcon(QMessageBox::Warning); break;
    case IcôneMessage::Information: boîte.setIcon(QMessageBox::Information); break;
    case IcôneMessage::Aucune: break;
    }
    if (m.boutons == BoutonsMessage::OuiNon) {
        QPushButton* oui = boîte.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        QPushButton* non = boîte.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        boîte.setDefaultButton(oui);
        boîte.setEscapeButton(non);
        boîte.exec();
        return boîte.clickedButton() == oui ? RéponseMessage::Oui : RéponseMessage::Non;
    }
    boîte.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boîte.exec();
    return RéponseMessage::OK;
}
}

void InstallerBoîtesMessages() { InstallerAfficheurMessages(AfficherBoîte); }

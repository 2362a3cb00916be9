#include "platform/BoitesMessages.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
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

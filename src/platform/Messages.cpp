/*
 * Keeps the installed responder and displayer in function-local statics, created on first use, and
 * sends each message first to the responder, then to the displayer, and otherwise to the warning
 * log.
 */
#include "platform/Messages.h"

#include <QtDebug>

namespace {
RépondeurMessages& répondeur()
{
    static RépondeurMessages r;
    return r;
}

AfficheurMessages& afficheur()
{
    static AfficheurMessages a;
    return a;
}
}

void InstallerRépondeurMessages(RépondeurMessages r) { répondeur() = std::move(r); }

void InstallerAfficheurMessages(AfficheurMessages a) { afficheur() = std::move(a); }

RéponseMessage Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons, const QString& titre,
                       QWidget* parent)
{
    const MessageAffiché m{texte, titre, icône, boutons};
    // When both are installed, the responder takes precedence.
    if (répondeur())
        return répondeur()(m);
    if (afficheur())
        return afficheur()(m, parent);
    qWarning().noquote() << titre << ":" << texte;
    return boutons == BoutonsMessage::OuiNon ? RéponseMessage::Non : RéponseMessage::OK;
}

#include "platform/Modal.h"

#include <QDialog>

namespace {
PiloteModal& pilote()
{
    static PiloteModal p;
    return p;
}
}

void InstallerPiloteModal(PiloteModal p) { pilote() = std::move(p); }

int ExécuterModal(QDialog& dialogue)
{
    if (!pilote())
        return dialogue.exec();
    dialogue.setModal(true);
    dialogue.show();
    pilote()(dialogue);
    if (dialogue.isVisible())   // a pilot that forgot to close it: behave like a cancel
        dialogue.done(QDialog::Rejected);
    return dialogue.result();
}

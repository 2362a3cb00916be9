#pragma once
// Every modal window of the program is run through ExécuterModal(), so that tests can drive
// the dialog that opens instead of blocking in its event loop.
#include <functional>

class QDialog;

int ExécuterModal(QDialog& dialogue);

// A test pilot receives the dialog, already shown, and must close it (accept, reject, done).
using PiloteModal = std::function<void(QDialog&)>;
void InstallerPiloteModal(PiloteModal pilote);   // empty: the dialog's own event loop

#pragma once
// The main window's texts in the current language, and the switch to another language.
class EcranPrincipal;

void TraduireEcranPrincipal(EcranPrincipal& f);
void ChangerLangue(EcranPrincipal& f, int langue);

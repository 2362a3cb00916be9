#pragma once
// Asynchronous playback of a WAV file: a new sound cuts the one playing; a missing file or
// no audio device is silent.
#include <QString>
#include <functional>

void JouerSon(const QString& chemin);

// Tests can watch what would be played (the sound is then not played).
void InstallerEcouteSons(std::function<void(const QString&)> écoute);

#include "platform/Son.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {
std::function<void(const QString&)>& écoute()
{
    static std::function<void(const QString&)> e;
    return e;
}
std::unique_ptr<QSoundEffect>& effetCourant()
{
    static std::unique_ptr<QSoundEffect> e;
    return e;
}
}

void InstallerEcouteSons(std::function<void(const QString&)> e) { écoute() = std::move(e); }

void JouerSon(const QString& chemin)
{
    if (écoute()) {
        écoute()(chemin);
        return;
    }
    if (!QFileInfo::exists(chemin))
        return;
    auto& effet = effetCourant();
    if (effet)
        effet->stop();
    else
        // The effect must go while the application still exists: destroyed with the other
        // statics, after it, it blocks the end of the program.
        qAddPostRoutine([] { effetCourant().reset(); });
    effet = std::make_unique<QSoundEffect>();
    effet->setSource(QUrl::fromLocalFile(chemin));
    effet->play();   // plays once loaded; silent without an audio device
}

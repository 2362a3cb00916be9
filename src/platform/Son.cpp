#include "platform/Son.h"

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

void InstallerEcouteSons(std::function<void(const QString&)> e)
{
    écoute() = std::move(e);
}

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
    effet = std::make_unique<QSoundEffect>();
    effet->setSource(QUrl::fromLocalFile(chemin));
    effet->play();   // plays once loaded; silent without an audio device
}

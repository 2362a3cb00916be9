#pragma once
// What every harness shares: a Qt core application, folders of its own for the program, the
// registry and the saves, messages answered without a window, the text table loaded, and the
// input written to a file as the program would find it.
#include "data/Etat.h"
#include "data/Textes.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace fuzz {

// In memory when the system offers it: the readers write and sync files at every input.
inline QString DossierTemporaire()
{
    const QString mémoire = QStringLiteral("/dev/shm");
    return QFileInfo(mémoire).isDir() && QFileInfo(mémoire).isWritable()
        ? mémoire + QStringLiteral("/valdorine-fuzz-XXXXXX")
        : QDir::tempPath() + QStringLiteral("/valdorine-fuzz-XXXXXX");
}

struct Environnement {
    QTemporaryDir racine{DossierTemporaire()};
    QString programme, registre, sauvegarde;
    Etat modèle;   // the state after start-up's text table, copied for each input

    Environnement()
    {
        programme = racine.filePath(QStringLiteral("programme"));
        registre = racine.filePath(QStringLiteral("registre"));
        sauvegarde = racine.filePath(QStringLiteral("sauvegarde"));
        for (const QString& d : {programme, registre, sauvegarde})
            QDir().mkpath(d);
        qputenv("CALVENOR_REGISTRE", registre.toUtf8());
        InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });
        modèle.CheminProgramme = programme;
        modèle.RépertoireSauvegarde = sauvegarde + QStringLiteral("/");
        ChargerTextes(modèle);
        modèle.VersionProgramme = modèle.Textes.value(0);
    }
};

inline Environnement& Env()
{
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication application(argc, argv);
    static Environnement env;
    return env;
}

// A fresh state for one input, as start-up leaves it.
inline std::unique_ptr<Etat> NouvelEtat() { return std::make_unique<Etat>(Env().modèle); }

inline void Poser(const QString& chemin, const std::uint8_t* données, std::size_t taille)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(données), static_cast<qint64>(taille));
}

// A property of the reader that does not hold: libFuzzer keeps the input.
inline void Exiger(bool condition)
{
    if (!condition)
        std::abort();
}

}   // namespace fuzz

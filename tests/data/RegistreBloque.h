#pragma once
// The registry refusing every write for the life of a scope, reads going on as usual. Two ways,
// both through the lock that every writer takes first:
// - Tenu: the lock held, as another program of the series would hold it; each write gives up
//   after its whole wait (ten seconds), the failure the player meets most;
// - Impossible: a folder where the lock file goes, so that no writer can take the lock and each
//   write gives up at once; for tests that make many writes fail. Root is no exception.
#include "platform/Registre.h"
#include "platform/VerrouFichier.h"

#include <QDir>
#include <QFile>
#include <memory>

class RegistreBloqué {
public:
    enum class Manière { Tenu, Impossible };

    explicit RegistreBloqué(Manière manière)
    {
        const QString verrou = VerrouFichier::CheminVerrou(FichierRuche());
        if (manière == Manière::Tenu) {
            tenu_ = std::make_unique<VerrouFichier>(FichierRuche(), 0);
            actif_ = tenu_->Tenu();
        } else {
            QFile::remove(verrou);   // left by earlier writers, nobody holds it
            dossier_ = QDir().mkdir(verrou);
            actif_ = dossier_;
        }
    }
    ~RegistreBloqué()
    {
        if (dossier_)
            QDir().rmdir(VerrouFichier::CheminVerrou(FichierRuche()));
    }
    RegistreBloqué(const RegistreBloqué&) = delete;
    RegistreBloqué& operator=(const RegistreBloqué&) = delete;

    // False when the registry could not be blocked: the test has then nothing to show.
    bool actif() const { return actif_; }

    static QString FichierRuche()
    {
        return QDir(Registre::Dossier())
            .filePath(Registre::NomRuche(Registre::Ruche::CurrentUser) + QStringLiteral(".reg"));
    }

    // The hive's bytes, to show that nothing was written.
    static QByteArray Contenu()
    {
        QFile f(FichierRuche());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    std::unique_ptr<VerrouFichier> tenu_;
    bool dossier_ = false;
    bool actif_ = false;
};

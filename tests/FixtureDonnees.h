#pragma once
// A temporary program folder, registry folder and save folder per test, with the seams that the
// rules library has (messages, clock, random generator) answered and reset between tests. No
// window is needed.
#include "data/Etat.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

class FixtureDonnées : public ::testing::Test {
protected:
    QTemporaryDir racine;
    QString dossierProgramme;
    QString dossierRegistre;
    QString dossierSauvegarde;
    std::unique_ptr<Etat> etat = std::make_unique<Etat>();
    QVector<MessageAffiché> messages;   // every message shown, in order
    QVector<RéponseMessage> réponses;   // answers to give, in order (default: OK / Oui)
    QString ancienDossierCourant = QDir::currentPath();

    void SetUp() override
    {
        ASSERT_TRUE(racine.isValid());
        dossierProgramme = racine.filePath(QStringLiteral("programme"));
        dossierRegistre = racine.filePath(QStringLiteral("registre"));
        dossierSauvegarde = racine.filePath(QStringLiteral("sauvegardes"));
        for (const QString& d : {dossierProgramme, dossierRegistre, dossierSauvegarde})
            QDir().mkpath(d);
        qputenv("CALVENOR_REGISTRE", dossierRegistre.toUtf8());
        etat->CheminProgramme = dossierProgramme;
        InstallerRépondeurMessages([this](const MessageAffiché& m) {
            messages.push_back(m);
            if (!réponses.isEmpty())
                return réponses.takeFirst();
            return m.boutons == BoutonsMessage::OuiNon ? RéponseMessage::Oui : RéponseMessage::OK;
        });
        FixerAujourdhui([] { return QDate(2026, 12, 13); });
    }

    void TearDown() override
    {
        QDir::setCurrent(ancienDossierCourant);
        InstallerRépondeurMessages({});
        FixerAujourdhui({});
        FixerMaintenant({});
        FixerAléa({});
        qunsetenv("CALVENOR_REGISTRE");
    }

    // Copies a file that ships beside the program (torvane.pts, sounds) into the program folder.
    bool copierFichierLivré(const QString& relatifAuxRessources, const QString& nom)
    {
        const QString source = QStringLiteral(VALDORINE_SOURCE_DIR "/resources/") + relatifAuxRessources;
        return QFile::copy(source, QDir(dossierProgramme).filePath(nom));
    }
};

#pragma once
// A temporary program folder, registry folder and save folder per test; the seams are reset
// between tests so that no test sees another's answers.
#include "data/Etat.h"
#include "data/FichierInfo.h"
#include "data/Textes.h"
#include "platform/Ecran.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Son.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

class FixtureValdorine : public ::testing::Test {
protected:
    QTemporaryDir racine;
    QString dossierProgramme;
    QString dossierRegistre;
    QString dossierSauvegarde;
    std::unique_ptr<Etat> etat = std::make_unique<Etat>();
    QVector<MessageAffiché> messages;                 // every message shown, in order
    QVector<RéponseMessage> réponses;                 // answers to give, in order (default: OK / Oui)
    QVector<QString> sons;                            // every sound played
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
        InstallerEcouteSons([this](const QString& chemin) { sons.push_back(chemin); });
        FixerAujourdhui([] { return QDate(2026, 12, 13); });
        FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
    }

    void TearDown() override
    {
        QDir::setCurrent(ancienDossierCourant);
        InstallerRépondeurMessages({});
        InstallerPiloteModal({});
        InstallerEcouteSons({});
        FixerAujourdhui({});
        FixerMaintenant({});
        FixerAléa({});
        FixerEcran({});
        FixerModesAffichage({});
        qunsetenv("CALVENOR_REGISTRE");
    }

    // The information file of a player who has played before (the catalogue's names and the
    // default description), so that start-up has none to create.
    void poserFichierInfo(const QString& dossier)
    {
        auto catalogue = std::make_unique<Etat>();
        ChargerTextes(*catalogue);
        ChargerObjets(*catalogue);
        ASSERT_TRUE(EcrireFichierInfoParDéfaut(QDir(dossier).filePath(QStringLiteral("TORVANE.INF")),
                                               NomsFichesParDéfaut(*catalogue), catalogue->Textes.value(103)));
    }

    // Copies a file that ships beside the program (torvane.pts, sounds) into the program folder.
    bool copierFichierLivré(const QString& relatifAuxRessources, const QString& nom)
    {
        const QString source = QStringLiteral(VALDORINE_SOURCE_DIR "/resources/") + relatifAuxRessources;
        return QFile::copy(source, QDir(dossierProgramme).filePath(nom));
    }
};

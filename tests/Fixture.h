#pragma once
// The per-test folders and seams of FixtureDonnées, plus those of the windows: sounds, the
// screen and the modal dialogs, reset between tests so that no test sees another's answers.
#include "FixtureDonnees.h"
#include "data/FichierInfo.h"
#include "data/Textes.h"
#include "platform/Ecran.h"
#include "platform/Modal.h"
#include "platform/Son.h"

class FixtureValdorine : public FixtureDonnées {
protected:
    QVector<QString> sons;   // every sound played

    void SetUp() override
    {
        FixtureDonnées::SetUp();
        InstallerEcouteSons([this](const QString& chemin) { sons.push_back(chemin); });
        FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
    }

    void TearDown() override
    {
        InstallerPiloteModal({});
        InstallerEcouteSons({});
        FixerEcran({});
        FixerModesAffichage({});
        FixtureDonnées::TearDown();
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
};

#pragma once
// The per-test folders and seams of FixtureDonnées, plus those of the windows: sounds, the
// screen and the modal dialogs, reset between tests so that no test sees another's answers.
#include "FixtureDonnees.h"
#include "platform/Ecran.h"
#include "platform/Modal.h"
#include "platform/Son.h"

class FixtureValdorine : public FixtureDonnées {
protected:
    QVector<QString> sons;                            // every sound played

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
};

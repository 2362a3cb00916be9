#pragma once
// A main window on a fresh state, with the text table and the catalogue of the program, in a
// temporary program and save folder.
#include "Fixture.h"
#include "data/Textes.h"
#include "mainwindow/AideAPropos.h"
#include "mainwindow/Compteurs.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"
#include "mainwindow/ModesEcran.h"
#include "mainwindow/Revision.h"
#include "mainwindow/Traduction.h"
#include "platform/Aide.h"

#include <QDir>
#include <memory>

class FixtureEcran : public FixtureValdorine {
protected:
    std::unique_ptr<EcranPrincipal> fenêtre;
    QVector<QPair<QString, int>> aidesOuvertes;

    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
        etat->RépertoireSauvegarde = dossierSauvegarde + QLatin1Char('/');
        etat->RépertoireInformation = dossierSauvegarde + QLatin1Char('/');
        etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QStringLiteral("TORVANE.SCL"));
        poserFichierInfo(dossierSauvegarde);
        InstallerEcouteAide([this](const QString& document, int sujet) { aidesOuvertes.push_back({document, sujet}); });
    }

    void TearDown() override
    {
        fenêtre.reset();
        InstallerEcouteAide({});
        FixtureValdorine::TearDown();
    }

    EcranPrincipal& ouvrir()
    {
        fenêtre = std::make_unique<EcranPrincipal>(*etat);
        return *fenêtre;
    }

    // The screen with a given work area.
    void fixerZone(const QRect& zone)
    {
        FixerEcran([zone] { return InfosEcran{1920, 1200, 32, zone}; });
    }
};

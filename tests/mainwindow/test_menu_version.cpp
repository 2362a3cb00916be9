// Fichier > "Rechercher sur Internet la dernière version du jeu" from the main window, against a
// server on 127.0.0.1: the progress window opens over the main window, then the reminder.
#include "FixtureEcran.h"
#include "ServeurHttpLocal.h"

#include "data/AccesRegistre.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

#include <QAction>
#include <QDialog>

TEST_F(FixtureEcran, MenuRechercheDeVersion)
{
    ServeurHttpLocal serveur;
    serveur.Page(QStringLiteral("/jeux/listejeux.htm"), "<html>\n<!--mirabelle#1.00#01/04/2007#Mirabelle-->\n</html>");
    const QString clé = CléSérie + QStringLiteral("\\torvane");
    ASSERT_EQ(CréerClé(clé), 0);
    ASSERT_EQ(
        EcrireValeurRegistre(clé, ValeurAdressePageVersions, serveur.Adresse(QStringLiteral("/jeux/listejeux.htm"))),
        0);
    ConstruireListeLogiciels(*etat);
    EcranPrincipal& f = ouvrir();
    QWidget* parentFenêtre = nullptr;
    InstallerPiloteModal([&parentFenêtre](QDialog& d) {
        parentFenêtre = d.parentWidget();
        EXPECT_TRUE(AttendreQue([&d] { return !d.isVisible(); }));
    });

    ASSERT_TRUE(f.FichierVersion->isEnabled());
    f.FichierVersion->trigger();

    EXPECT_EQ(parentFenêtre, &f);
    EXPECT_EQ(serveur.Demandes().size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, QStringLiteral("Publicité gratuite..."));
    EXPECT_TRUE(messages[0].texte.contains(QStringLiteral("\r\nMirabelle : version 1.00 du 01/04/2007\r\n")))
        << qPrintable(messages[0].texte);
}

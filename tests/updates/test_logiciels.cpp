// The series list: built from the resources, kept in step with Updates, completed with the
// installed programs, and the news reminder.
#include "Fixture.h"
#include "GuetteurBoite.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/BoitesMessages.h"
#include "platform/Registre.h"
#include "updates/Logiciels.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QString Lu(const QString& clé, const QString& nom)
{
    QString v = QStringLiteral("<absent>");
    LireValeurRegistre(clé, nom, v);
    return v;
}

void Installer(const QString& nom, const QString& version)
{
    const QString clé = CléSérie + QStringLiteral("\\") + nom;
    ASSERT_EQ(CréerClé(clé), 0);
    if (!version.isNull()) {
        ASSERT_EQ(EcrireValeurRegistre(clé, QStringLiteral("version"), version), 0);
    }
}

class Logiciels : public FixtureValdorine {
protected:
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
    }
    const TypeLogiciel* entrée(const QString& nom) const
    {
        const int i = ChercherLogiciel(*etat, nom);
        return i < 0 ? nullptr : &etat->ListeLogiciels[i];
    }
    QString ligne(const QString& titre, const QString& version, const QString& date) const
    {
        return titre + QStringLiteral(" : version ") + version
            + (date.isEmpty() ? QString() : QStringLiteral(" du ") + date) + etat->SautLigne;
    }
    QString entêteNouveautés() const
    {
        const Etat& e = *etat;
        return e.Textes[123] + e.SautLigne + e.SautLigne + e.Textes[146] + e.SautLigne + e.SautLigne;
    }
};

}   // namespace

TEST(ExtraireVersion, NuméroEtDate)
{
    struct Cas {
        const char* texte;
        const char* numéro;
        QDate date;
    };
    const Cas cas[] = {
        {"Version 1.03 du 21/06/2006", "1.03", QDate(2006, 6, 21)},
        {"Version 2.10 du 1/2/2003", "2.10", QDate(2003, 2, 1)},
        {"Version   v3.4beta du 31/12/1999", "3.4", QDate(1999, 12, 31)},
        {"Version 1.03 du 21/06/2006 ", "1.03", QDate(1900, 1, 1)},   // ends in a blank
        {"Version 1.03", "1.03", QDate(1900, 1, 1)},
        {"Version sans numéro", "", QDate(1900, 1, 1)},
        {"Versio", "", QDate(1900, 1, 1)},
        {"", "", QDate(1900, 1, 1)},
        {"12/05/2004", "004", QDate(2004, 5, 12)},   // no blank: the whole text is the date
    };
    for (const Cas& c : cas) {
        const QString t = QString::fromUtf8(c.texte);
        EXPECT_EQ(ExtraireNuméroVersion(t), QString::fromUtf8(c.numéro)) << c.texte;
        EXPECT_EQ(ExtraireDateVersion(t), c.date) << c.texte;
    }
}

TEST_F(Logiciels, ListeDesRessourcesEtClé_Updates)
{
    ConstruireListeLogiciels(*etat);
    const int n = ChaîneRessource(6000).toInt();
    ASSERT_EQ(n, 11);
    ASSERT_EQ(etat->ListeLogiciels.size(), n);
    for (int k = 1; k <= n; ++k) {
        const TypeLogiciel& l = etat->ListeLogiciels[k - 1];
        const QString ressource = ChaîneRessource(6001 + 2 * (k - 1));
        EXPECT_EQ(l.Nom, ExtraireChamp(ressource, 1));
        EXPECT_EQ(l.VersionConnue, ExtraireChamp(ressource, 2));
        EXPECT_EQ(l.DateConnue, DateDepuisTexte(ExtraireChamp(ressource, 3)));
        EXPECT_TRUE(l.DateConnue.isValid()) << qPrintable(ressource);
        EXPECT_FALSE(l.Titre.trimmed().isEmpty());
        EXPECT_TRUE(l.VersionInstallée.isEmpty());
        EXPECT_EQ(l.DateInstallée, DateZéro());
        EXPECT_LT(l.DateInstallée, DateVide());
        // Every version is now known to the series.
        EXPECT_EQ(Lu(CléMisesAJour, l.Nom), l.VersionConnue);
    }
    // This program's own row, keyed Torvane while its own subkey is torvane.
    const TypeLogiciel& propre = etat->ListeLogiciels.last();
    EXPECT_EQ(ChaîneRessource(6021), QStringLiteral("Torvane#1.03#22/06/2006#Valdorine"));
    EXPECT_EQ(propre.Nom, QStringLiteral("Torvane"));
    EXPECT_EQ(propre.Titre, QStringLiteral("Valdorine"));
    EXPECT_EQ(propre.VersionConnue, QStringLiteral("1.03"));
    EXPECT_EQ(propre.DateConnue, QDate(2006, 6, 22));
}

TEST_F(Logiciels, SynchronisationAvecUpdates)
{
    ConstruireListeLogiciels(*etat);
    TypeLogiciel& a = etat->ListeLogiciels[0];
    TypeLogiciel& b = etat->ListeLogiciels[1];
    const QString versionB = b.VersionConnue;
    // Another program of the series knew a newer version of a, and an older one of b.
    ASSERT_EQ(EcrireValeurRegistre(CléMisesAJour, a.Nom, QStringLiteral("9.99")), 0);
    ASSERT_EQ(EcrireValeurRegistre(CléMisesAJour, b.Nom, QStringLiteral("0.01")), 0);
    // A later entry whose value is missing from Updates.
    TypeLogiciel nouveau;
    nouveau.Nom = QStringLiteral("zelmorin");
    nouveau.VersionConnue = QStringLiteral("1.10");
    etat->ListeLogiciels.push_back(nouveau);

    SynchroniserMisesAJour(*etat);
    EXPECT_EQ(etat->ListeLogiciels[0].VersionConnue, QStringLiteral("9.99"));
    EXPECT_EQ(Lu(CléMisesAJour, etat->ListeLogiciels[0].Nom), QStringLiteral("9.99"));
    EXPECT_EQ(etat->ListeLogiciels[1].VersionConnue, versionB);
    EXPECT_EQ(Lu(CléMisesAJour, etat->ListeLogiciels[1].Nom), versionB);
    EXPECT_EQ(Lu(CléMisesAJour, QStringLiteral("zelmorin")), QStringLiteral("1.10"));
}

TEST_F(Logiciels, RecensementDesProgrammesInstallés)
{
    ConstruireListeLogiciels(*etat);
    const QString premier = etat->ListeLogiciels[0].Nom;
    const QString deuxième = etat->ListeLogiciels[1].Nom;
    const QString versionDeuxième = etat->ListeLogiciels[1].VersionConnue;
    Installer(QStringLiteral("torvane"), QStringLiteral("Version 1.03 du 21/06/2006"));
    Installer(premier, QStringLiteral("Version 9.50 du 02/03/2007"));   // newer than the resources know
    Installer(deuxième, QString());                                     // subkey without a version
    Installer(QStringLiteral("quirolane"), QStringLiteral("Version 1.7 du 05/05/2005"));
    Installer(QStringLiteral("sansversion"), QString());

    RecenserLogicielsInstallés(*etat);

    // Keys compare exactly: the subkey torvane is an entry of its own, the row Torvane stays
    // not installed.
    const TypeLogiciel* propre = entrée(QStringLiteral("torvane"));
    ASSERT_TRUE(propre);
    EXPECT_EQ(propre->VersionInstallée, QStringLiteral("1.03"));
    EXPECT_EQ(propre->DateInstallée, QDate(2006, 6, 21));
    EXPECT_EQ(propre->VersionConnue, QStringLiteral("1.03"));
    EXPECT_EQ(propre->DateConnue, QDate(2006, 6, 21));
    EXPECT_TRUE(propre->Titre.isEmpty());
    const TypeLogiciel* ligneRessource = entrée(QStringLiteral("Torvane"));
    ASSERT_TRUE(ligneRessource);
    EXPECT_TRUE(ligneRessource->VersionInstallée.isEmpty());

    const TypeLogiciel* p = entrée(premier);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->VersionInstallée, QStringLiteral("9.50"));
    EXPECT_EQ(p->VersionConnue, QStringLiteral("9.50"));
    EXPECT_EQ(Lu(CléMisesAJour, premier), QStringLiteral("9.50"));   // the change reached Updates

    const TypeLogiciel* d = entrée(deuxième);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->VersionInstallée, QStringLiteral("0.00"));
    EXPECT_EQ(d->VersionConnue, versionDeuxième);

    // Subkeys the resources do not list become entries without a title; Updates never does.
    EXPECT_EQ(ChercherLogiciel(*etat, QStringLiteral("Updates")), -1);
    const TypeLogiciel* q = entrée(QStringLiteral("quirolane"));
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->Titre.isEmpty());
    EXPECT_EQ(q->VersionInstallée, QStringLiteral("1.7"));
    EXPECT_EQ(q->VersionConnue, QStringLiteral("1.7"));
    EXPECT_EQ(q->DateConnue, QDate(2005, 5, 5));
    const TypeLogiciel* s = entrée(QStringLiteral("sansversion"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->VersionInstallée, QStringLiteral("0.00"));
    EXPECT_TRUE(s->VersionConnue.isEmpty());
    EXPECT_EQ(Lu(CléMisesAJour, QStringLiteral("quirolane")), QStringLiteral("1.7"));
    EXPECT_EQ(etat->ListeLogiciels.size(), 14);

    // Taking stock again adds nothing.
    RecenserLogicielsInstallés(*etat);
    EXPECT_EQ(etat->ListeLogiciels.size(), 14);
}

TEST_F(Logiciels, SansCléDeLaSérieRienNeChange)
{
    ConstruireListeLogiciels(*etat);
    // Pretend the series key is gone: an empty store.
    QDir(dossierRegistre).removeRecursively();
    QDir().mkpath(dossierRegistre);
    const auto avant = etat->ListeLogiciels;
    RecenserLogicielsInstallés(*etat);
    ASSERT_EQ(etat->ListeLogiciels.size(), avant.size());
    for (int i = 0; i < avant.size(); ++i)
        EXPECT_EQ(etat->ListeLogiciels[i].VersionInstallée, avant[i].VersionInstallée);
}

TEST_F(Logiciels, RappelSansAutreProgrammeInstallé)
{
    // First run on a machine without the other programs: this one is installed.
    Installer(QStringLiteral("torvane"), etat->Textes[0]);
    ConstruireListeLogiciels(*etat);
    RecenserLogicielsInstallés(*etat);
    AfficherMisesAJour(*etat);

    ASSERT_EQ(messages.size(), 1);
    const MessageAffiché& m = messages[0];
    EXPECT_EQ(m.titre, etat->Textes[124]);
    EXPECT_EQ(m.titre, QStringLiteral("Publicité gratuite..."));
    EXPECT_EQ(m.icône, IcôneMessage::Information);
    EXPECT_EQ(m.boutons, BoutonsMessage::OK);

    // Every program of the resource list, this program's own row included; the entry of its
    // own subkey is up to date and not listed.
    ASSERT_EQ(etat->ListeLogiciels.size(), 12);
    QString attendu = entêteNouveautés();
    for (int k = 0; k < 11; ++k) {
        const TypeLogiciel& l = etat->ListeLogiciels[k];
        attendu += ligne(l.Titre, l.VersionConnue, TexteDate(l.DateConnue));
    }
    EXPECT_EQ(m.texte, attendu);
    EXPECT_TRUE(m.texte.endsWith(QStringLiteral("Valdorine : version 1.03 du 22/06/2006\r\n")));
}

TEST_F(Logiciels, RappelSansNouveauté)
{
    ConstruireListeLogiciels(*etat);
    for (const TypeLogiciel& l : etat->ListeLogiciels)
        Installer(l.Nom,
                  QStringLiteral("Version ") + l.VersionConnue + QStringLiteral(" du ") + TexteDate(l.DateConnue));
    RecenserLogicielsInstallés(*etat);
    AfficherMisesAJour(*etat);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, etat->Textes[123]);
}

TEST_F(Logiciels, RappelCasParticuliers)
{
    ConstruireListeLogiciels(*etat);
    // Everything of the resources installed as it is known...
    for (const TypeLogiciel& l : etat->ListeLogiciels)
        Installer(l.Nom,
                  QStringLiteral("Version ") + l.VersionConnue + QStringLiteral(" du ") + TexteDate(l.DateConnue));
    const TypeLogiciel premier = etat->ListeLogiciels[0];
    const TypeLogiciel deuxième = etat->ListeLogiciels[1];
    const TypeLogiciel troisième = etat->ListeLogiciels[2];
    // ...but the first at an older version, the second at the same version of an older date,
    // the third at 1.9 while 1.10 is known (texts: 1.9 is not older).
    Installer(premier.Nom, QStringLiteral("Version 0.50 du 01/01/2003"));
    Installer(deuxième.Nom, QStringLiteral("Version ") + deuxième.VersionConnue + QStringLiteral(" du 01/01/2000"));
    Installer(troisième.Nom, QStringLiteral("Version 1.9 du ") + TexteDate(troisième.DateConnue));
    ASSERT_EQ(EcrireValeurRegistre(CléMisesAJour, troisième.Nom, QStringLiteral("1.10")), 0);
    // A program the resources do not know, with only a newer version in Updates.
    Installer(QStringLiteral("quirolane"), QStringLiteral("Version 1.0 du 05/05/2005"));
    ASSERT_EQ(EcrireValeurRegistre(CléMisesAJour, QStringLiteral("quirolane"), QStringLiteral("1.5")), 0);

    SynchroniserMisesAJour(*etat);
    RecenserLogicielsInstallés(*etat);
    AfficherMisesAJour(*etat);

    ASSERT_EQ(messages.size(), 1);
    const QString attendu = entêteNouveautés()
        + ligne(premier.Titre, premier.VersionConnue, TexteDate(premier.DateConnue))
        + ligne(deuxième.Titre, deuxième.VersionConnue, TexteDate(deuxième.DateConnue))
        + ligne(QStringLiteral("quirolane"), QStringLiteral("1.5"), TexteDate(QDate(2005, 5, 5)));
    EXPECT_EQ(messages[0].texte, attendu);
}

TEST_F(Logiciels, EntréeSansDateNiVersionDansLeRappel)
{
    // A subkey without a version, later given a version by Updates: listed by its key, with no
    // date (its dates are the zero date).
    Installer(QStringLiteral("quirolane"), QString());
    CréerClé(CléMisesAJour);
    ASSERT_EQ(EcrireValeurRegistre(CléMisesAJour, QStringLiteral("quirolane"), QStringLiteral("2.00")), 0);
    RecenserLogicielsInstallés(*etat);
    ASSERT_EQ(etat->ListeLogiciels.size(), 1);
    EXPECT_EQ(etat->ListeLogiciels[0].VersionConnue, QStringLiteral("2.00"));
    AfficherMisesAJour(*etat);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              entêteNouveautés() + ligne(QStringLiteral("quirolane"), QStringLiteral("2.00"), QString()));
}

TEST_F(Logiciels, EcritureRefuséeNotéeAuJournalSansMessage)
{
    // A shared file grown past what its reader accepts: Updates cannot be written.
    QFile fichier(QDir(dossierRegistre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("; " + QByteArray(Registre::TailleMaxFichier, 'x') + "\n");
    fichier.close();
    static QStringList journal;
    journal.clear();
    const QtMessageHandler avant =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg)
                journal << m;
        });
    ConstruireListeLogiciels(*etat);
    qInstallMessageHandler(avant);

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(etat->ListeLogiciels.size(), 11);
    EXPECT_EQ(journal.filter(QStringLiteral("Updates")).size(), 1) << qPrintable(journal.join(u'\n'));
}

TEST_F(Logiciels, RappelTenantDansLaZoneDeTravail)
{
    // A work area under a top panel, smaller than the screen.
    const QRect zone(0, 40, 1024, 700);
    FixerEcran([zone] { return InfosEcran{1024, 768, 32, zone}; });
    // The real boxes this time: what the user would see.
    InstallerRépondeurMessages({});
    InstallerBoîtesMessages();
    struct Cas {
        int programmes;
        bool défile;
    };
    for (const Cas c : {Cas{1000, true}, Cas{3, false}}) {
        etat->ListeLogiciels.clear();
        for (int k = 0; k < c.programmes; ++k) {
            TypeLogiciel l;
            l.Nom = QStringLiteral("jeu%1").arg(k);
            l.Titre = QStringLiteral("Le jeu numéro %1, édition révisée").arg(k);
            l.VersionConnue = QStringLiteral("1.00");
            l.DateConnue = QDate(2007, 4, 1);
            etat->ListeLogiciels.push_back(l);
        }
        QRect cadre;
        bool okEnVue = false, texteEnVue = false, défile = false;
        QString texte;
        // The box is waited for, then looked at and closed.
        const auto veille = GuetterBoîte([&](QDialog& f) {
            cadre = f.frameGeometry();
            auto enVue = [&f](const QWidget* x) {
                return x->isVisible() && f.rect().contains(QRect(x->mapTo(&f, QPoint()), x->size()));
            };
            for (QPushButton* b : f.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK"))
                    okEnVue = enVue(b);
            const QLabel* l = f.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (l) {
                texteEnVue = enVue(l);
            } else if (const auto* d = f.findChild<QScrollArea*>(); d && f.objectName() == NomBoîteDéfilante) {
                // A text too tall for a message box scrolls inside a box of its own.
                défile = d->verticalScrollBar()->maximum() > 0;
                texteEnVue = enVue(d);
                l = f.findChild<QLabel*>(QStringLiteral("texte"));
            }
            if (l)
                texte = l->text();
        });
        AfficherMisesAJour(*etat);

        EXPECT_TRUE(zone.contains(cadre)) << c.programmes << " " << cadre.y() << "+" << cadre.height();
        EXPECT_TRUE(okEnVue) << c.programmes;
        EXPECT_TRUE(texteEnVue) << c.programmes;
        EXPECT_EQ(défile, c.défile) << c.programmes;
        EXPECT_TRUE(texte.endsWith(
            QStringLiteral("Le jeu numéro %1, édition révisée : version 1.00 du 01/04/2007\r\n").arg(c.programmes - 1)))
            << c.programmes;
    }
}

// The top-ten placement of two windows of the game that loaded the same set-up file before
// either saved: the file ends with both scores, ranked, ten at most per level, and the window
// that saved last shows both. A reset made in one window stays a reset for the other.
#include "FixtureDonnees.h"

#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "engine/Classement.h"
#include "engine/EcranMuet.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// The screen of one window: its messages, and the table its best-scores window opened on.
class EcranEssai : public EcranMuet {
public:
    explicit EcranEssai(const Etat& e) : e_(e) {}
    QStringList messages;
    QVector<TypeScore> tableauMontré;

    RéponseMessage Message(const QString& texte, IcôneMessage, BoutonsMessage, const QString&) override
    {
        messages << texte;
        return RéponseMessage::OK;
    }
    void OuvrirMeilleursScores() override
    {
        const auto& table = e_.MeilleursScores[e_.NiveauAffiché];
        tableauMontré = QVector<TypeScore>(table.begin(), table.end());
    }

private:
    const Etat& e_;
};

class ClassementDeuxFenêtres : public FixtureDonnées {
protected:
    QString fichier() const { return CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL")); }

    // A window's state as start-up leaves it, TORVANE.SCL loaded.
    std::unique_ptr<Etat> fenêtre()
    {
        auto e = std::make_unique<Etat>();
        e->CheminProgramme = dossierProgramme;
        ChargerTextes(*e);
        e->VersionProgramme = e->Textes.value(0);
        e->RépertoireSauvegarde = dossierSauvegarde + QStringLiteral("/");
        e->NomFichierParam = fichier();
        ChargerFichierLancement(*e);
        return e;
    }

    // A game of that window ended with this score at this level, and ranked.
    static void finir(Etat& e, EcranEssai& écran, int niveau, const QString& joueur, std::int32_t score)
    {
        e.Niveau = niveau;
        e.Joueur = joueur;
        e.Score = score;
        e.AssistanceUtilisée = false;
        ClasserScore(e, écran);
    }

    // The table of a level as the file holds it now.
    QVector<TypeScore> tableDuFichier(int niveau)
    {
        auto relu = fenêtre();
        const auto& t = relu->MeilleursScores[niveau];
        return QVector<TypeScore>(t.begin(), t.begin() + relu->NbScores[niveau]);
    }

    // The filled rows, "name=score" in rank order, readable in a failure.
    static std::string noms(const QVector<TypeScore>& table)
    {
        QStringList n;
        for (const TypeScore& s : table)
            if (s.Valeur != 0)
                n << s.Nom + QLatin1Char('=') + QString::number(s.Valeur);
        return n.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(ClassementDeuxFenêtres, DeuxFenêtresChargéesAvantLesDeuxEnregistrementsGardentLesDeuxScores)
{
    // Nine Moyen scores, 900000 down to 820000, and a copy the player keeps beside the file.
    {
        auto initial = fenêtre();
        for (int k = 0; k < 9; ++k)
            initial->MeilleursScores[2][k] = TypeScore{QStringLiteral("Ancien%1").arg(k), 900000 - 10000 * k};
        initial->NbScores[2] = 9;
        ASSERT_TRUE(EcrireFichierLancement(*initial, true));
    }
    const QString copie = fichier() + QStringLiteral(".sauve1");
    ASSERT_TRUE(QFile::copy(fichier(), copie));
    {
        QFile f(copie);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    }
    QFile lueCopie(copie);
    ASSERT_TRUE(lueCopie.open(QIODevice::ReadOnly));
    const QByteArray octetsCopie = lueCopie.readAll();

    auto a = fenêtre();
    auto b = fenêtre();
    EcranEssai écranA(*a), écranB(*b);
    finir(*a, écranA, 2, QStringLiteral("Alice"), 855000);
    finir(*b, écranB, 2, QStringLiteral("Bruno"), 845000);

    // Ten rows at most: Bruno's save pushed out the lowest of the old ones, not Alice's score.
    const std::string attendu = "Ancien0=900000, Ancien1=890000, Ancien2=880000, Ancien3=870000, Ancien4=860000, "
                                "Alice=855000, Ancien5=850000, Bruno=845000, Ancien6=840000, Ancien7=830000";
    EXPECT_EQ(noms(tableDuFichier(2)), attendu);
    EXPECT_EQ(b->NbScores[2], 10);
    EXPECT_EQ(noms(écranB.tableauMontré), attendu) << "the best-scores window shows both";
    // "Bravo, vous figurez dans le top ten"
    EXPECT_EQ(écranA.messages, QStringList{a->Textes.value(39)});
    EXPECT_EQ(écranB.messages, QStringList{b->Textes.value(39)});
    for (int niveau : {1, 3, 4})
        EXPECT_TRUE(tableDuFichier(niveau).isEmpty()) << niveau;
    EXPECT_TRUE(messages.isEmpty()) << "no failure told";

    QFile relueCopie(copie);
    ASSERT_TRUE(relueCopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(relueCopie.readAll(), octetsCopie) << "the player's own copy is left alone";
}

TEST_F(ClassementDeuxFenêtres, UneRemiseAZéroDansUneFenêtreResteFaitePourLAutre)
{
    auto a = fenêtre();
    auto b = fenêtre();
    EcranEssai écranA(*a), écranB(*b);
    finir(*a, écranA, 1, QStringLiteral("Alice"), 700000);
    finir(*a, écranA, 1, QStringLiteral("Alice"), 600000);

    // Window B resets: its memory is emptied and the file written without scores, no merge.
    ViderMeilleursScores(*b);
    ASSERT_TRUE(EcrireFichierLancement(*b, false));
    EXPECT_EQ(QFileInfo(fichier()).size(), NbEnregistrementsSansScores * 128);

    // Window A still holds its two rows in memory; its next score does not bring them back.
    finir(*a, écranA, 1, QStringLiteral("Alice"), 500000);
    EXPECT_EQ(noms(tableDuFichier(1)), "Alice=500000");
    EXPECT_EQ(noms(écranA.tableauMontré), "Alice=500000");
}

}   // namespace

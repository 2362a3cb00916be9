// The score and remaining-count boxes.
#include "FixtureEcran.h"
#include "data/AccesRegistre.h"
#include "startup/Reglages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

namespace {
// Adds nothing to FixtureEcran; it only names the counter suite.
class Compteurs : public FixtureEcran {};

// Reads Digit[6] down to Digit[1], which is left to right on screen. So 87381 reads back as
// 087381, with Digit[6] holding the leading 0 and Digit[1] the 1.
QString chiffres(const EcranPrincipal& f)
{
    QString s;
    for (int i = 6; i >= 1; --i)
        s += f.Digit[i]->text();
    return s;
}
}

TEST_F(Compteurs, Score)
{
    EcranPrincipal& f = ouvrir();
    struct Cas {
        std::int32_t score;
        const char* signe;
        const char* chiffres;
    };
    // Digit[0] gets a minus only for negative scores. The magnitude is padded to six digits, so
    // -65536 shows "-" and 065536.
    const Cas cas[] = {
        {999999, "", "999999"},   {0, "", "000000"},     {-1, "-", "000001"},
        {-999999, "-", "999999"}, {87381, "", "087381"}, {-65536, "-", "065536"},
    };
    for (const Cas& c : cas) {
        etat->Score = c.score;
        AfficherScore(f);
        EXPECT_EQ(f.Digit[0]->text(), c.signe) << c.score;
        EXPECT_EQ(chiffres(f), c.chiffres) << c.score;
        // Every box, sign included, holds at most one character.
        for (int i = 0; i <= 6; ++i)
            EXPECT_LE(f.Digit[i]->text().size(), 1);
    }
}

TEST_F(Compteurs, Reste)
{
    EcranPrincipal& f = ouvrir();
    struct Cas {
        int n;
        const char* attendu;   // Reste(3), Reste(2), Reste(1)
    };
    // Reste[3] holds the hundreds, so 83 gives 0, 8, 3 and 7 gives 0, 0, 7.
    for (const Cas& c : {Cas{83, "083"}, Cas{0, "000"}, Cas{50, "050"}, Cas{7, "007"}}) {
        AfficherReste(f, c.n);
        EXPECT_EQ(f.Reste[3]->text() + f.Reste[2]->text() + f.Reste[1]->text(), c.attendu) << c.n;
    }
    // Hidden and shown again, the boxes keep the last value.
    MasquerZoneJeu(f);
    // Mode 1 makes AfficherElémentsJeu show the column again.
    etat->ModeJeu = 1;
    AfficherElémentsJeu(f);
    EXPECT_EQ(f.Reste[1]->text(), "7");
}

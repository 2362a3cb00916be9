/*
 * Checks that dates turn into day/month/year text and back, and that a random source pinned by a
 * test can be handed back.
 */
#include "platform/Horloge.h"

#include <gtest/gtest.h>

TEST(Horloge, TexteDateAllerRetour)
{
    const QDate d(2026, 2, 3);
    EXPECT_EQ(TexteDate(d), QStringLiteral("03/02/2026"));
    EXPECT_EQ(DateDepuisTexte(QStringLiteral("03/02/2026")), d);
    EXPECT_EQ(DateDepuisTexte(QStringLiteral(" 3/2/2026 ")), d);
    for (const char* faux : {"", "31/02/2026", "hier", "2026-02-03"})
        EXPECT_FALSE(DateDepuisTexte(QString::fromLatin1(faux)).isValid()) << faux;
}

TEST(Horloge, AléaFixéPuisRendu)
{
    FixerAléa([] { return 0.25; });
    EXPECT_DOUBLE_EQ(Rnd(), 0.25);
    // An empty function puts back the usual draw, which the loop checks stays in [0, 1) over 100
    // calls.
    FixerAléa({});
    for (int i = 0; i < 100; ++i) {
        const double r = Rnd();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

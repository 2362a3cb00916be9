// The order in which a name's addresses are tried: the resolver's first choice, then the two
// families in turn, each address once.
#include "platform/CourseConnexions.h"

#include <gtest/gtest.h>

TEST(CourseConnexions, FamillesPriseesTourATour)
{
    struct Cas {
        const char* nom;
        QStringList adresses;
        QStringList ordre;
    };
    // Each case gives the resolver's addresses in their order and the expected try order. With two
    // IPv6 addresses then one IPv4, the IPv4 moves to second place because families alternate
    // starting from the first address's family, and the leftover IPv6 comes last.
    const Cas cas[] = {
        {"une seule famille", {"192.0.2.1", "192.0.2.2"}, {"192.0.2.1", "192.0.2.2"}},
        {"IPv6 d'abord", {"2001:db8::1", "2001:db8::2", "192.0.2.1"}, {"2001:db8::1", "192.0.2.1", "2001:db8::2"}},
        {"IPv4 d'abord", {"192.0.2.1", "192.0.2.2", "2001:db8::1"}, {"192.0.2.1", "2001:db8::1", "192.0.2.2"}},
        {"familles groupées",
         {"2001:db8::1", "2001:db8::2", "192.0.2.1", "192.0.2.2"},
         {"2001:db8::1", "192.0.2.1", "2001:db8::2", "192.0.2.2"}},
        {"doublons écartés", {"192.0.2.1", "192.0.2.1", "::1"}, {"192.0.2.1", "::1"}},
        {"aucune", {}, {}},
    };
    for (const Cas& c : cas) {
        QList<QHostAddress> adresses;
        for (const QString& a : c.adresses)
            adresses << QHostAddress(a);
        QStringList ordre;
        for (const QHostAddress& a : OrdreDesTentatives(adresses))
            ordre << a.toString();
        // Comparing text forms checks both order and content, and the case name marks which case
        // failed.
        EXPECT_EQ(ordre, c.ordre) << c.nom;
    }
}

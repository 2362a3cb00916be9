#include "mainwindow/Compteurs.h"

#include "mainwindow/EcranPrincipal.h"

#include <QLineEdit>
#include <cstdlib>

void AfficherScore(EcranPrincipal& f)
{
    const std::int32_t score = f.e.Score;
    const QString s = QStringLiteral("%1").arg(std::abs(static_cast<long long>(score)), 6, 10, QChar('0'));
    const int n = s.size();
    // Digit(1) the units, Digit(6) the hundreds of thousands.
    for (int i = 1; i <= 6; ++i)
        f.Digit[i]->setText(s.mid(n - i, 1));
    f.Digit[0]->setText(score < 0 ? QStringLiteral("-") : QString());
}

void AfficherReste(EcranPrincipal& f, int n)
{
    const QString s = QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
    const int l = s.size();
    for (int i = 1; i <= 3; ++i)
        f.Reste[i]->setText(s.mid(l - i, 1));
}

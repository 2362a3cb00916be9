// The score and count boxes, help, About, and revision mode.
#include "engine/Classement.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Aide.h"
#include "platform/Messages.h"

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

void AfficherAide(EcranPrincipal& f)
{
    FixerSujetAide(&f, 10);
    AppuyerF1();
}

void AfficherAPropos(EcranPrincipal& f)
{
    Message(f.e.Textes.value(16), IcôneMessage::Information, BoutonsMessage::OK, f.e.Textes.value(17), &f);
}

void LancerRévision(EcranPrincipal& f, int c)
{
    Etat& e = f.e;
    if (!ConfirmerAbandon(e, f.écran()))
        return;
    // The mode changes first: the screen is laid out for revision, and the found flags stay.
    e.ModeJeu = Modes::Révision;
    e.Niveau = Niveaux::Facile;
    DisposerEcranJeu(f);
    PréparerEtape(e, Etapes::Fleuves);
    PréparerEtape(e, Etapes::Montagnes);
    PlacerMarqueursEtape(f, c);
    e.PartieIntacte = true;
    MasquerZoneJeu(f);
    e.ModeRévision = true;
    MettreEnPageCarte(f);
    AfficherTousMarqueurs(f);
    AfficherElémentsJeu(f);
    Message(e.Textes.value(138), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(17), &f);
}

/*
 * Asks for the player's name and the level before a game. The constructor builds the controls at
 * fixed pixel positions, sets up help and the buttons, and then calls Form_Load, which sets the
 * captions from e.Textes and presets the level and the name. OK checks the name, writes e.Joueur,
 * e.Niveau and e.ModeApprentissage, saves the player, and picks the first stage that still has
 * objects into e.ModeJeu. Every way of cancelling leaves e.ModeJeu at 0, which callers read once
 * the dialog is closed.
 */
#include "mainwindow/NouvellePartie.h"

#include "data/Etat.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"
#include "setup/ReglagesJoueur.h"

#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The fixed client size; Form_Load also uses it to centre the dialog in the work area.
constexpr int LargeurClient = 312;
constexpr int HauteurClient = 303;
// This help topic is given to the dialog and to every child widget.
constexpr int SujetNouvellePartie = 20;
}

NouvellePartie::NouvellePartie(EcranPrincipal& fenêtre) : QDialog(&fenêtre), f(fenêtre), e(fenêtre.e)
{
    setFixedSize(LargeurClient, HauteurClient);
    setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    FixerCadreFixe(*this);

    Label1 = new QLabel(this);
    Label1->setGeometry(31, 29, 226, 21);
    Label1->setFont(Police(QStringLiteral("Times New Roman"), 12, true));
    Label1->setAlignment(Qt::AlignCenter);

    BoîteNomJoueur = new QLineEdit(this);
    BoîteNomJoueur->setGeometry(33, 56, 224, 24);

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(31, 109, 140, 129);
    // A frame's title sits on its top edge.
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #808080; border-radius: 0px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0px 2px; }"));
    NiveauApprentissage = new QRadioButton(Frame1);
    NiveauFacile = new QRadioButton(Frame1);
    NiveauMoyen = new QRadioButton(Frame1);
    NiveauDifficile = new QRadioButton(Frame1);
    NiveauExpert = new QRadioButton(Frame1);
    NiveauApprentissage->setGeometry(16, 24, 113, 17);
    NiveauFacile->setGeometry(16, 44, 113, 17);
    NiveauMoyen->setGeometry(16, 63, 113, 17);
    NiveauDifficile->setGeometry(16, 84, 113, 17);
    NiveauExpert->setGeometry(16, 104, 113, 17);
    // This is only a default; Form_Load replaces it from e.Niveau.
    NiveauMoyen->setChecked(true);

    BoutonSortie = new QPushButton(QStringLiteral("OK"), this);
    BoutonSortie->setGeometry(56, 264, 66, 31);
    BoutonAnnuler = new QPushButton(this);
    BoutonAnnuler->setGeometry(184, 264, 66, 31);
    // Enter is OK wherever the focus is, Annuler included; Escape is Annuler (reject).
    BoutonSortie->setDefault(true);
    BoutonAnnuler->setAutoDefault(false);

    setTabOrder(BoîteNomJoueur, NiveauApprentissage);
    setTabOrder(NiveauApprentissage, BoutonSortie);
    setTabOrder(BoutonSortie, BoutonAnnuler);

    FixerSujetAide(this, SujetNouvellePartie);
    // findChildren searches recursively, so the radio buttons inside Frame1 get the topic too.
    for (QObject* enfant : findChildren<QWidget*>())
        FixerSujetAide(enfant, SujetNouvellePartie);

    connect(BoutonSortie, &QPushButton::clicked, this, &NouvellePartie::BoutonSortie_Click);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &NouvellePartie::BoutonAnnuler_Click);

    // Form_Load is run here, after every control it fills has been created.
    Form_Load();
}

void NouvellePartie::Form_Load()
{
    setWindowTitle(e.Textes.value(56));
    Label1->setText(e.Textes.value(81));
    Frame1->setTitle(e.Textes.value(86));
    NiveauApprentissage->setText(e.Textes.value(82));
    NiveauFacile->setText(e.Textes.value(83));
    NiveauMoyen->setText(e.Textes.value(84));
    NiveauDifficile->setText(e.Textes.value(85));
    NiveauExpert->setText(e.Textes.value(131));
    BoutonAnnuler->setText(e.Textes.value(80));

    CentrerDansZoneTravail(e, *this, LargeurClient, HauteurClient);

    // Learning is never preset: the player chooses it each time.
    switch (e.Niveau) {
    case 2: NiveauMoyen->setChecked(true); break;
    case 3: NiveauDifficile->setChecked(true); break;
    case 4: NiveauExpert->setChecked(true); break;
    // Any other value, including 1 and the no-level value, checks Facile.
    default: NiveauFacile->setChecked(true); break;
    }
    BoîteNomJoueur->setText(e.Joueur);
}

void NouvellePartie::Form_Activate()
{
    // This runs both when the dialog is shown and at each activation, so focus goes back to OK
    // whenever a name is already known.
    if (!e.Joueur.isEmpty())
        BoutonSortie->setFocus();
    else
        BoîteNomJoueur->setFocus();
}

bool NouvellePartie::event(QEvent* ev)
{
    if (ev->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(ev);
}

void NouvellePartie::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    Form_Activate();
}

void NouvellePartie::BoutonSortie_Click()
{
    // A name made only of spaces is refused and the dialog stays open.
    if (BoîteNomJoueur->text().trimmed().isEmpty()) {
        Message(e.Textes.value(11), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(12), this);
        return;
    }
    // The name is kept as typed, spaces included, cut to its first 20 characters.
    e.Joueur = BoîteNomJoueur->text().left(20);
    e.ModeApprentissage = false;
    e.AssistanceUtilisée = false;
    // Lights the bulb again for the new game; EteindreLampe is its counterpart.
    f.BoutonGruge->setIcon(QIcon(f.AmpouleAllumée->pixmap()));

    if (NiveauFacile->isChecked())
        e.Niveau = 1;
    else if (NiveauMoyen->isChecked())
        e.Niveau = 2;
    else if (NiveauDifficile->isChecked())
        e.Niveau = 3;
    else if (NiveauExpert->isChecked())
        e.Niveau = 4;
    else if (NiveauApprentissage->isChecked()) {
        // Learning is played at level 1, with its own flag set.
        e.Niveau = 1;
        e.ModeApprentissage = true;
    }

    // Not kept: the player is told, and plays under this name all the same.
    EnregistrerRéglagesJoueur(e, {{QStringLiteral("joueur"), e.Joueur}}, this);

    // For example, if the first stage in order has 0 objects left and the second has 12, ModeJeu
    // becomes the second; if both are empty, the player is warned and ModeJeu is 0.
    if (e.NbRestants[e.OrdreEtapes[1]] != 0) {
        e.ModeJeu = e.OrdreEtapes[1];
    } else {
        e.ModeJeu = e.OrdreEtapes[2];
        if (e.NbRestants[e.OrdreEtapes[2]] == 0) {
            Message(QStringLiteral("Revoyez le paramétrage si vous voulez vraiment jouer !"), IcôneMessage::Exclamation,
                    BoutonsMessage::OK, QStringLiteral("Erreur..."), this);
            e.ModeJeu = 0;
        }
    }
    // The dialog is accepted even when ModeJeu was set to 0 above.
    accept();
}

void NouvellePartie::BoutonAnnuler_Click()
{
    e.ModeJeu = 0;
    QDialog::reject();
}

// Escape and the close box also reach QDialog::reject, so sending it here sets ModeJeu to 0 on
// every way of cancelling.
void NouvellePartie::reject() { BoutonAnnuler_Click(); }

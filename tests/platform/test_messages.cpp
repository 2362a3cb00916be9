// The message boxes of the program, shown for real.
#include "GuetteurBoite.h"

#include "platform/BoitesMessages.h"
#include "platform/Ecran.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

TEST(Messages, UnNomOuUnCheminSAfficheEnTexteBrut)
{
    // The responder is cleared so that Message puts up its real box, which the watcher below
    // finds.
    InstallerRépondeurMessages({});
    // The name and path hold markup tags, and these must reach the label as they are, not shown as
    // bold or italic.
    const QString texte = QStringLiteral("<b>Léa</b> : /tmp/<i>x</i>.SCL");
    QString affiché;
    Qt::TextFormat format = Qt::AutoText;
    // This runs on the box once it is shown. It reads the box's label, then clicks the first
    // button so the modal box returns.
    const auto veille = GuetterBoîte([&](QDialog& boîte) {
        if (auto* étiquette = boîte.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            affiché = étiquette->text();
            format = étiquette->textFormat();
        }
        if (auto* m = qobject_cast<QMessageBox*>(&boîte); m && !m->buttons().isEmpty())
            m->buttons().first()->click();
    });
    EXPECT_EQ(Message(texte, IcôneMessage::Information, BoutonsMessage::OK, QStringLiteral("Titre")),
              RéponseMessage::OK);
    EXPECT_EQ(affiché, texte);
    EXPECT_EQ(format, Qt::PlainText);
}

// A question too tall for the work area scrolls inside a box that fits it; its answers stay.
TEST(Messages, QuestionTropHauteDéfileDansLaZoneDeTravail)
{
    InstallerRépondeurMessages({});
    const QRect zone(0, 40, 1024, 700);
    // The screen is 1024 by 768, and its work area, 700 high from y 40, leaves far less room than
    // 500 lines need.
    FixerEcran([zone] { return InfosEcran{1024, 768, 32, zone}; });
    QStringList lignes;
    for (int i = 0; i < 500; ++i)
        lignes << QStringLiteral("Ligne %1").arg(i);
    QRect cadre;
    QString nom;
    const auto veille = GuetterBoîte([&](QDialog& boîte) {
        nom = boîte.objectName();
        cadre = boîte.frameGeometry();
        // Clicking Non checks that the answers stay within reach below the scrolled text.
        for (QAbstractButton* b : boîte.findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("Non")) {
                b->click();
                break;
            }
    });
    const RéponseMessage réponse =
        Message(lignes.join(u'\n'), IcôneMessage::Question, BoutonsMessage::OuiNon, QStringLiteral("Titre"));
    // The screen is put back before the checks, so later tests see the real one.
    FixerEcran({});
    EXPECT_EQ(nom, QString::fromLatin1(NomBoîteDéfilante));
    // The whole frame, title bar included, must fit inside the work area.
    EXPECT_TRUE(zone.contains(cadre)) << cadre.y() << "+" << cadre.height();
    EXPECT_EQ(réponse, RéponseMessage::Non);
}

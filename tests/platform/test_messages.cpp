// The message boxes of the program, shown for real.
#include "platform/BoitesMessages.h"
#include "platform/Ecran.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Messages, UnNomOuUnCheminSAfficheEnTexteBrut)
{
    InstallerRépondeurMessages({});
    const QString texte = QStringLiteral("<b>Léa</b> : /tmp/<i>x</i>.SCL");
    QString affiché;
    Qt::TextFormat format = Qt::AutoText;
    // Watches for the box and answers it: whatever the checks find, the box is closed, so a
    // failure fails the test instead of leaving it waiting on a modal box.
    QTimer veille;
    const QDeadlineTimer plafond(60000);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boîte) {
            if (plafond.hasExpired()) {
                ADD_FAILURE() << "no message box came";
                veille.stop();
            }
            return;
        }
        veille.stop();
        if (auto* étiquette = boîte->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            affiché = étiquette->text();
            format = étiquette->textFormat();
        }
        boîte->buttons().isEmpty() ? boîte->reject() : boîte->buttons().first()->click();
    });
    veille.start(1);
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
    FixerEcran([zone] { return InfosEcran{1024, 768, 32, zone}; });
    QStringList lignes;
    for (int i = 0; i < 500; ++i)
        lignes << QStringLiteral("Ligne %1").arg(i);
    QRect cadre;
    QString nom;
    QTimer veille;
    const QDeadlineTimer plafond(60000);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* boîte = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!boîte) {
            if (plafond.hasExpired()) {
                ADD_FAILURE() << "no message box came";
                veille.stop();
            }
            return;
        }
        veille.stop();
        nom = boîte->objectName();
        cadre = boîte->frameGeometry();
        QAbstractButton* non = nullptr;
        for (QAbstractButton* b : boîte->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("Non"))
                non = b;
        non ? non->click() : boîte->reject();
    });
    veille.start(1);
    const RéponseMessage réponse =
        Message(lignes.join(u'\n'), IcôneMessage::Question, BoutonsMessage::OuiNon, QStringLiteral("Titre"));
    FixerEcran({});
    EXPECT_EQ(nom, QString::fromLatin1(NomBoîteDéfilante));
    EXPECT_TRUE(zone.contains(cadre)) << cadre.y() << "+" << cadre.height();
    EXPECT_EQ(réponse, RéponseMessage::Non);
}

// The message boxes of the program, shown for real.
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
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

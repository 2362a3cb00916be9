// The message boxes of the program, shown for real.
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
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
    QTimer::singleShot(0, [&] {
        auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(boîte);
        if (auto* étiquette = boîte->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            affiché = étiquette->text();
            format = étiquette->textFormat();
        }
        boîte->buttons().first()->click();
    });
    EXPECT_EQ(Message(texte, IcôneMessage::Information, BoutonsMessage::OK, QStringLiteral("Titre")),
              RéponseMessage::OK);
    EXPECT_EQ(affiché, texte);
    EXPECT_EQ(format, Qt::PlainText);
}

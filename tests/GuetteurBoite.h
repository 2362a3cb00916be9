#pragma once
// Watches, on events, for the modal box that the code under test opens and hands it to the test,
// which looks at it and closes it: never assumed open at the first turn of the event loop. Whatever
// the test's checks find, the box is closed, so a failure fails the test instead of leaving it
// waiting on a modal box; a box that never comes is reported once the ceiling has passed.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline std::unique_ptr<QTimer> GuetterBoîte(std::function<void(QDialog&)> répondre)
{
    auto veille = std::make_unique<QTimer>();
    QObject::connect(veille.get(), &QTimer::timeout, [v = veille.get(), répondre, plafond = QDeadlineTimer(60000)] {
        auto* boîte = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!boîte || !boîte->isVisible()) {
            if (plafond.hasExpired()) {
                ADD_FAILURE() << "no message box came";
                v->stop();
            }
            return;
        }
        v->stop();
        répondre(*boîte);
        if (boîte->isVisible())
            boîte->reject();
    });
    veille->start(1);
    return veille;
}

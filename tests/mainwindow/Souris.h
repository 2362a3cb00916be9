#pragma once
// The mouse as the window system delivers it: press and release of the left button on a widget,
// and for a double-click press, release, double-click, release.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void EnvoyerSouris(QWidget* cible, QEvent::Type type, QPoint local)
{
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, QPointF(local), QPointF(cible->mapToGlobal(local)), Qt::LeftButton, boutons, Qt::NoModifier);
    QApplication::sendEvent(cible, &ev);
}

inline void CliquerSouris(QWidget* cible, QPoint local)
{
    EnvoyerSouris(cible, QEvent::MouseButtonPress, local);
    EnvoyerSouris(cible, QEvent::MouseButtonRelease, local);
}

inline void DoubleCliquerSouris(QWidget* cible, QPoint local)
{
    CliquerSouris(cible, local);
    EnvoyerSouris(cible, QEvent::MouseButtonDblClick, local);
    EnvoyerSouris(cible, QEvent::MouseButtonRelease, local);
}

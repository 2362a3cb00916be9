/*
 * Lays a child widget exactly over a segment's bounding box and paints the grey segment inside it;
 * clicks pass through to widgets beneath.
 */
#include "setup/LigneGrise.h"

#include <QPainter>
#include <cstdlib>

LigneGrise::LigneGrise(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void LigneGrise::Placer(int x1, int y1, int x2, int y2)
{
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    // The +1 keeps a horizontal or vertical line one pixel thick instead of zero-sized.
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    update();
}

void LigneGrise::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    const QPoint o(std::min(X1, X2), std::min(Y1, Y2));
    p.drawLine(QPoint(X1, Y1) - o, QPoint(X2, Y2) - o);
}

/*
 * Paints the three 32 by 32 button icons at run time, each on a transparent canvas and
 * antialiased: a ruled sheet with a rising green curve, a floppy disk, and a red disc with a white
 * cross. Outlines of one pixel sit on half-pixel coordinates, so each line covers a single pixel
 * row or column instead of blurring over two.
 */
#include "setup/IconesScores.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QPixmap Toile()
{
    QPixmap image(32, 32);
    // A new pixmap's pixels are undefined; the transparent fill keeps everything outside the
    // drawing see-through.
    image.fill(Qt::transparent);
    return image;
}
}

QPixmap IcôneStatistiques()
{
    QPixmap image = Toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet with a folded corner.
    QPainterPath feuille;
    feuille.moveTo(5.5, 2.5);
    feuille.lineTo(21.5, 2.5);
    // The top edge stops 6 pixels short of the right side, and this diagonal cuts the corner; the
    // two lines drawn next outline the fold.
    feuille.lineTo(27.5, 8.5);
    feuille.lineTo(27.5, 29.5);
    feuille.lineTo(5.5, 29.5);
    feuille.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawPath(feuille);
    p.drawLine(QPointF(21.5, 2.5), QPointF(21.5, 8.5));
    p.drawLine(QPointF(21.5, 8.5), QPointF(27.5, 8.5));
    // Its rules.
    p.setPen(QPen(QColor(0x80, 0xA0, 0xE0), 1));
    // This draws four rules, at y 12, 16, 20 and 24, each shifted half a pixel.
    for (int y = 12; y <= 26; y += 4)
        p.drawLine(QPointF(8, y + 0.5), QPointF(25, y + 0.5));
    // The rising curve.
    QPainterPath courbe;
    courbe.moveTo(8, 26);
    courbe.cubicTo(13, 25, 15, 18, 18, 17);
    courbe.cubicTo(21, 16, 22, 11, 25, 8);
    p.setPen(QPen(QColor(0x00, 0xA0, 0x00), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(courbe);
    return image;
}

QPixmap IcôneDisquette()
{
    QPixmap image = Toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath corps;
    corps.moveTo(3.5, 3.5);
    corps.lineTo(25.5, 3.5);
    corps.lineTo(28.5, 6.5);
    corps.lineTo(28.5, 28.5);
    corps.lineTo(3.5, 28.5);
    corps.closeSubpath();
    p.setPen(QPen(QColor(0x10, 0x10, 0x30), 1));
    p.setBrush(QColor(0x30, 0x40, 0x80));
    p.drawPath(corps);
    // The metal shutter with its window.
    p.setBrush(QColor(0xC8, 0xC8, 0xD0));
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(0x30, 0x40, 0x80));
    p.drawRect(QRectF(17.5, 5, 3, 6));
    // The label.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 16.5, 17, 12));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    // This draws three label lines, at y 20, 23 and 26.
    for (int y = 20; y <= 26; y += 3)
        p.drawLine(QPointF(9.5, y + 0.5), QPointF(22.5, y + 0.5));
    return image;
}

QPixmap IcôneFermer()
{
    QPixmap image = Toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
    p.setBrush(QColor(0xE0, 0x10, 0x10));
    // The disc spans x and y 2.5 to 29.5, a 27-pixel circle centred at 16; the two strokes of the
    // cross meet at that centre.
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    return image;
}

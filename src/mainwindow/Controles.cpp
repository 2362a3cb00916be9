#include "mainwindow/Controles.h"

#include <QMouseEvent>
#include <QPainter>

ImageCliquable::ImageCliquable(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    // Transparent pictures show the map under them.
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageCliquable::FixerImage(const QPixmap& image)
{
    setPixmap(image);
    resize(image.isNull() ? QSize(0, 0) : image.size());
}

void ImageCliquable::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton)
        enfoncé = true;
    ev->accept();
}

void ImageCliquable::mouseDoubleClickEvent(QMouseEvent* ev)
{
    // The second press of a double-click (press, release, double-click, release) would make a
    // second answer of the same gesture: it starts no click.
    enfoncé = false;
    ev->accept();
}

void ImageCliquable::mouseReleaseEvent(QMouseEvent* ev)
{
    // A click is a press and a release of the left button over the same control.
    const QPoint position = ev->position().toPoint();
    const bool clic = enfoncé && ev->button() == Qt::LeftButton && rect().contains(position);
    enfoncé = false;
    ev->accept();
    if (clic)
        emit this->clic(position);
}

LigneGrise::LigneGrise(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LigneGrise::Placer(int x1, int y1, int x2, int y2)
{
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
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

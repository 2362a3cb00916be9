#include "mainwindow/Controles.h"

#include <QMouseEvent>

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

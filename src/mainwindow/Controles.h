#pragma once
// The image control of the main window: an unstretched picture that reports clicks.
#include <QLabel>
#include <QWidget>

// An image control: an unstretched picture that takes its picture's size and reports clicks, each
// with the point of its mouse event in the control's pixels. A double-click is one click.
class ImageCliquable : public QLabel {
    Q_OBJECT
public:
    explicit ImageCliquable(QWidget* parent = nullptr);
    // Gives the control its picture and the picture's size (an empty picture gives 0 × 0).
    void FixerImage(const QPixmap& image);

signals:
    void clic(QPoint position);

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;

private:
    bool enfoncé = false;
};

#pragma once
// Small widgets that stand for the main window's picture controls and lines.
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

// A grey line between (X1, Y1) and (X2, Y2), in its parent's pixels.
class LigneGrise : public QWidget {
    Q_OBJECT
public:
    explicit LigneGrise(QWidget* parent = nullptr);
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // Moves the line to its end points (and its widget over them).
    void Placer(int x1, int y1, int x2, int y2);

protected:
    void paintEvent(QPaintEvent*) override;
};

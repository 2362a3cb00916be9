#pragma once
// A grey line control: the set-up panel draws its display frame with four of them.
#include <QWidget>

// A grey (#808080) line between (X1, Y1) and (X2, Y2), in its parent's pixels.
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

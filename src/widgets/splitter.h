#pragma once
// A splitter whose bars are filled with a colour of their own and carry a grip of
// dots; while the mouse is over a bar the grip doubles its dots.
#include "colors.h"

#include <QRect>
#include <QSplitter>
#include <QSplitterHandle>
#include <vector>

// Where the grip dots of a bar lie: squares of side thickness - 2, one pixel apart,
// 5 of them around the middle (10 while hovered).
class TSplitterGriff {
public:
    TSplitterGriff() = delete;
    static std::vector<QRect> Punkte(const QRect &aBalken, Qt::Orientation aAusrichtung, bool aMausDrin);
};

class TSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TSplitterHandle(Qt::Orientation aAusrichtung, QSplitter *aEltern);
    bool MouseIn() const { return fMouseIn; }

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void enterEvent(QEnterEvent *aEvent) override;
    void leaveEvent(QEvent *aEvent) override;

private:
    bool fMouseIn = false;
};

class TSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TSplitter(Qt::Orientation aAusrichtung, QWidget *aEltern = nullptr);

    TColor Farbe() const { return fFarbe; }
    void setFarbe(TColor aFarbe);

protected:
    QSplitterHandle *createHandle() override;

private:
    TColor fFarbe = clBtnFace;
};

#pragma once
// The zoom slider of the editor's status bar: minus and plus buttons, the slider and
// a percentage label.
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

class TFrameZoom : public QWidget {
    Q_OBJECT
public:
    explicit TFrameZoom(QWidget *aOwner = nullptr);

    int MaxZoom() const;
    void setMaxZoom(int a);
    int Zoom() const;
    void setZoom(int a);
    int MinZoom() const;
    void setMinZoom(int a);
    // The slider's step for the arrow keys.
    int Increment() const;
    void setIncrement(int a);

    QString Prozenttext() const;
    QToolButton *Minus() const { return fMinus; }
    QToolButton *Plus() const { return fPlus; }
    QSlider *Regler() const { return fRegler; }

signals:
    void OnZoomChanged(int aZoom);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void Geaendert(int aPosition);

    QLabel *fLabel;
    QToolButton *fMinus;
    QSlider *fRegler;
    QToolButton *fPlus;
};

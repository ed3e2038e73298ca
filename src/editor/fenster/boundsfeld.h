#pragma once
// A number field of the bounds frame: reports an arrow step and the Enter key, nothing else.
#include <QSpinBox>

class TBoundsFeld : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    void stepBy(int aSchritte) override;

signals:
    void Gemeldet();

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
};

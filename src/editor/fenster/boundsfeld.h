#pragma once
// A number field of the bounds frame: reports an arrow step and the Enter key, nothing
// else. A number typed beyond the range is taken to its end and then set to the
// nearest limit, which the field shows, instead of losing the keystroke unseen.
#include <QSpinBox>

class TBoundsFeld : public QSpinBox {
    Q_OBJECT
public:
    explicit TBoundsFeld(QWidget *aEltern = nullptr);
    void stepBy(int aSchritte) override;
    QValidator::State validate(QString &aText, int &aPos) const override;
    void fixup(QString &aText) const override;

signals:
    void Gemeldet();

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
};

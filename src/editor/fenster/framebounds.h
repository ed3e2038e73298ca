#pragma once
// Four number fields for position and size (left, top, width, height) with arrows.
// An arrow click or Enter in a field reports the field, then all four values; other
// typing reports nothing, so half-typed numbers never reach an element.
#include <QRect>
#include <QWidget>
#include <array>

class QLabel;
class TBoundsFeld;

enum TChangeTyp : int { ctLinks = 0, ctOben, ctBreit, ctHoch };

class TFrameBounds : public QWidget {
    Q_OBJECT
public:
    explicit TFrameBounds(QWidget *aOwner = nullptr);

    int Links() const { return Wert(0); }
    void setLinks(int a) { setWert(0, a); }
    int Oben() const { return Wert(1); }
    void setOben(int a) { setWert(1, a); }
    int Breite() const { return Wert(2); }
    void setBreite(int a) { setWert(2, a); }
    // Every index other than 0 to 2 is the height field.
    int Hoehe() const { return Wert(4); }
    void setHoehe(int a) { setWert(4, a); }
    int Wert(int aIndex) const;
    void setWert(int aIndex, int aWert);

    // x = left, y = top, width = width field, height = height field.
    QRect Groesse() const;
    // Changes only the fields whose value differs.
    void setGroesse(const QRect &a);
    // The arrow steps in the same order.
    QRect Increment() const { return fIncrement; }
    void setIncrement(const QRect &a);
    QPoint MinBreitHoch() const { return fMinBreitHoch; }
    void setMinBreitHoch(QPoint a);
    // The largest right and bottom coordinate the fields accept (the canvas limits).
    void setGrenzen(int aMaxRechts, int aMaxUnten);

    void ClearGroesse();
    // Non-empty texts replace the captions of the four fields in order.
    void Beschriftung(const QString &aText1, const QString &aText2, const QString &aText3, const QString &aText4);
    QString Caption(int aIndex) const;
    // The field of a TChangeTyp, for tests and focus handling.
    TBoundsFeld *Feld(int aIndex) const;

signals:
    void OnValueChange(TChangeTyp aTyp, int aValue);
    void OnBoundsChange(const QRect &aBounds);

private:
    void Gemeldet(int aIndex);
    void SetzeBereiche();
    static int Index(int aIndex) { return aIndex >= 0 && aIndex <= 2 ? aIndex : 3; }

    std::array<TBoundsFeld *, 4> fFelder{};
    std::array<QLabel *, 4> fCaptions{};
    QRect fIncrement;
    QPoint fMinBreitHoch{1, 1};
    int fMaxRechts = 1920;
    int fMaxUnten = 1080;
};

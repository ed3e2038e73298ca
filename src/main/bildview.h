#pragma once
// One picture file at its own size, with its pixel size; the UC3S preview.
#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QPushButton;

enum TBildViewTyp : int { bvtDefault = 0, bvtUC3S };

// Paints the picture unscaled at its top-left corner.
class TBildFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit TBildFlaeche(QWidget *aEltern = nullptr);
    void setBild(const QImage &aBild);

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QImage fBild;
};

class TBildView : public QDialog {
    Q_OBJECT
public:
    explicit TBildView(QWidget *aEltern = nullptr);

    // aPos.x() == -1 centres the window; otherwise it opens there, kept on screen.
    // A picture that cannot be read raises before the window shows.
    static void Zeige(QWidget *aEltern, const QString &aDatei, TBildViewTyp aTyp, QPoint aPos);

    // Loads the picture and sizes the window to it; raises when it cannot be read.
    void SetDaten(const QString &aDatei, TBildViewTyp aTyp);
    const QImage &Bild() const { return fPic; }

    QLabel *lblTitel;
    QLabel *lblGroesse;
    QPushButton *btnClose;
    TBildFlaeche *pbBild;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void Zentriere();
    QImage fPic;
    QLabel *fSymbol;
    QWidget *fMitte;
};

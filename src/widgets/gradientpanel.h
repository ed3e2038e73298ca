#pragma once
// The panel every window uses for its header and footer bars: a plain panel with
// bevels and a caption that can fill itself with a two-colour gradient instead of
// its background colour. Shared with the slide-show player, so it needs Qt Widgets only.
#include <QColor>
#include <QString>
#include <QWidget>

enum TGradientDirection : int { gdHorizontal, gdVertical };
enum TPanelBevel : int { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor StartColor READ StartColor WRITE setStartColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(bool UseGradient READ UseGradient WRITE setUseGradient)
    Q_PROPERTY(int GradientDirection READ GradientDirectionInt WRITE setGradientDirectionInt)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    explicit TPanel(QWidget *aParent = nullptr);

    // The hot-track blue to dark green of styled desktops, or the plain white to
    // grey of classic ones; read by the constructor.
    static bool VisualStyles();
    static void SetzeVisualStyles(bool aAn);

    QColor StartColor() const { return fStartClr; }
    void setStartColor(const QColor &aFarbe);
    QColor EndColor() const { return fEndClr; }
    void setEndColor(const QColor &aFarbe);
    bool UseGradient() const { return fUseGradient; }
    void setUseGradient(bool aAn);
    TGradientDirection GradientDirection() const { return fGradientDirection; }
    void setGradientDirection(TGradientDirection aRichtung);

    // White to 0xD6D6D6, top to bottom, gradient on: the footer bars of the dialogs.
    void GradientVertical();

    // Background when the gradient is off.
    QColor Color() const;
    void setColor(const QColor &aFarbe);

    QString Caption() const { return fCaption; }
    void setCaption(const QString &aText);
    bool ShowCaption() const { return fShowCaption; }
    void setShowCaption(bool aAn);
    Qt::Alignment Alignment() const { return fAlignment; }
    void setAlignment(Qt::Alignment aAusrichtung);
    // Caption colour; the font is the widget's own.
    QColor FontColor() const;
    void setFontColor(const QColor &aFarbe);

    TPanelBevel BevelOuter() const { return fBevelOuter; }
    void setBevelOuter(TPanelBevel aBevel);
    TPanelBevel BevelInner() const { return fBevelInner; }
    void setBevelInner(TPanelBevel aBevel);
    int BevelWidth() const { return fBevelWidth; }
    void setBevelWidth(int aBreite);
    int BorderWidth() const { return fBorderWidth; }
    void setBorderWidth(int aBreite);

    // The area inside bevels and border, which the gradient fills.
    QRect Innenflaeche() const;

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void changeEvent(QEvent *aEvent) override;

private:
    int GradientDirectionInt() const { return fGradientDirection; }
    void setGradientDirectionInt(int aRichtung) { setGradientDirection(TGradientDirection(aRichtung)); }
    int Randbreite() const;

    QColor fStartClr;
    QColor fEndClr;
    bool fUseGradient = false;
    TGradientDirection fGradientDirection = gdHorizontal;
    QString fCaption;
    bool fShowCaption = true;
    Qt::Alignment fAlignment = Qt::AlignCenter;
    TPanelBevel fBevelOuter = bvRaised;
    TPanelBevel fBevelInner = bvNone;
    int fBevelWidth = 1;
    int fBorderWidth = 0;
};

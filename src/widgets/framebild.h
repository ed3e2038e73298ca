#pragma once
// A picture preview: the picture scaled down into the frame's area (never enlarged),
// centred, with a 1-pixel frame around it. Used by the picture dialog, the image
// choice and the program settings.
#include <QImage>
#include <QString>
#include <QWidget>

class TFrameBild : public QWidget {
    Q_OBJECT
public:
    explicit TFrameBild(QWidget *aEltern = nullptr);

    // Shows a copy of aBild; a null image shows nothing.
    void setBild(const QImage &aBild);
    // Shows the picture of a file. A missing file or one that does not decode shows
    // nothing; the result says whether a picture is shown.
    bool setBildname(const QString &aDatei);
    bool HatBild() const { return fHatBild; }
    // The picture as given (fPic) and the scaled copy that is drawn (fBild).
    const QImage &Pic() const { return fPic; }
    const QImage &Gezeichnet() const;
    // Where the scaled picture sits: centred in the paint area (size less 1 each way).
    QRect Bildrechteck() const;

signals:
    void Klick();

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;

private:
    QImage fPic;
    // Scaled once for the size it was made for, again only after a resize.
    mutable QImage fBild;
    mutable QSize fBildFuer;
    bool fHatBild = false;
};

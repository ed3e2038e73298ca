#pragma once
// The slide-show window: header, picture area and footer over TDiashowSteuerung.
#include "diashowsteuerung.h"

#include <QImage>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

class QLabel;
class TPanel;

// Every picture shown and every unreadable file, for watching a device from its console.
Q_DECLARE_LOGGING_CATEGORY(lcDiashow)

// The paint area: the fitted picture centred on the grey of the preview panel,
// or, while there is nothing to show, a calm line naming the folder.
class TBildflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TBildflaeche(QWidget *aParent = nullptr);
    void setBild(const QImage &aBild);
    const QImage &Bild() const { return fCopy; }
    void setLeerText(const QString &aText);
    QString LeerText() const { return fLeerText; }

signals:
    void GroesseGeaendert();

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    QImage fCopy;
    QString fLeerText;
};

class TDiashowWnd : public QWidget {
    Q_OBJECT
public:
    // aArgumente without the program name; markers are looked for in aMarkerOrdner.
    // Without aTaktgeber the one-second timer is never started (tests tick by hand).
    TDiashowWnd(const QStringList &aArgumente, const QString &aProgrammOrdner,
                const QString &aMarkerOrdner = QDir::currentPath(), bool aTaktgeber = true,
                QWidget *aParent = nullptr);
    ~TDiashowWnd() override;

    const TDiashowSteuerung &Steuerung() const { return fSteuerung; }
    // Another clock for the ranges (tests); the folder is read again with it.
    void setUhr(TDiashowSteuerung::TUhr aUhr);
    TBildflaeche *pbVorschau() const { return fVorschau; }
    TPanel *plKopf() const { return fKopf; }
    TPanel *plFuss() const { return fFuss; }
    QLabel *lblNextBild() const { return fNextBild; }
    QLabel *lblBilder() const { return fBilderLabel; }
    QLabel *lblESC() const { return fEsc; }
    // The one message on screen (unreadable picture, bad argument); hidden when there is none.
    QLabel *lblMeldung() const { return fMeldung; }
    const QTimer &Timer1() const { return fTimer; }

public slots:
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    // The paint area changed its size: fit the current picture to it anew.
    void FormResize();
    void LeseVerzeichnis(const QString &aVerzeichnis);
    void ZeigeBild();
    // Fits the picture in memory to the paint area again, without touching the disk.
    void PasseBildAn();
    void ZeigeMeldung(const QString &aText);
    void VersteckeMeldung();
    void ZeigeLeerlauf();
    void SetzeCountdown();

    TDiashowSteuerung fSteuerung;
    bool fTaktgeber;
    bool fShowPanels = true;
    QImage fBild;
    QTimer fTimer;
    TPanel *fKopf = nullptr;
    TPanel *fFuss = nullptr;
    TBildflaeche *fVorschau = nullptr;
    QLabel *fEsc = nullptr;
    QLabel *fNextBild = nullptr;
    QLabel *fBilderLabel = nullptr;
    QLabel *fMeldung = nullptr;
};

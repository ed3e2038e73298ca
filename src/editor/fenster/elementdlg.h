#pragma once
// What the element dialogs share: caption, coloured header with the title, footer
// with "Ok", "Abbrechen" and "Vorschau", the place on screen kept in the editor
// settings, and the preview rule: with automatic preview every change is written
// into the element at once, otherwise only "Vorschau" and OK write it.
#include <QDialog>
#include <QPoint>
#include <functional>

#include "colors.h"
#include "farbbox.h"

#include <QRect>
#include <QSize>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TBildNode;
class TBoundsFeld;
class TSimpleGraph;

class TElementDlg : public QDialog {
    Q_OBJECT
public:
    // aPosition reads and aMerken stores the dialog's place (-1, -1: centred).
    TElementDlg(QWidget *aEltern, const QString &aTitel, int aHilfe, QPoint aPosition,
                std::function<void(QPoint)> aMerken);

    // Writes the dialog's values into the element.
    virtual void Aendern() = 0;
    // Shows the dialog modally; on OK writes the values (Aendern) and returns true.
    bool Ausfuehren();
    // The preview step: Aendern with automatic preview on and the dialog not being filled.
    void Vorschau();
    static bool AutoVorschau();
    // Text fields show line feeds; elements keep the CR LF pairs of their text.
    static QString FuerMemo(const QString &aText);
    static QString AusMemo(const QString &aText);

    // A number field that reports arrow steps and the Enter key.
    static TBoundsFeld *Zahlfeld(QWidget *aEltern, int aVon, int aBis, int aSchritt = 1);
    // aAktuell with those of the four values that the user changed: aFelder against
    // aGefuellt, what the fields showed when they were filled. Values the fields could
    // not show, or that nobody touched, stay as the element has them.
    static QRect Geaendert(const QRect &aAktuell, const QRect &aGefuellt, const QRect &aFelder);
    // The group " Rahmen: " with "Anzeigen" and the frame colour, as the picture, text and
    // background dialogs show it.
    static QGroupBox *RahmenGruppe(QWidget *aEltern, QCheckBox *&aAnzeigen, TFarbBox *&aFarbe,
                                   TFarbBox::TFarbStile aStile = TFarbBox::StandardStile);
    // The picture or single colour of a picture element or background: with aBild a
    // new picture file (when aNeuesBild names one; it is emptied once loaded) is
    // stretched into the element's bounds, the brush made clear and the frame set by
    // aRahmen; otherwise the picture goes, the brush is aFarbe and the frame shows.
    // Only what differs is written.
    static void SetzeBildOderFarbe(TBildNode *aNode, bool aBild, QString &aNeuesBild, bool aRahmen, TColor aFarbe);

    QPushButton *btnOk;
    QPushButton *btnAbbrechen;
    QPushButton *btnVorschau;

public slots:
    void done(int aErgebnis) override;

protected:
    // The area between header and footer for the dialog's own controls.
    QVBoxLayout *Inhalt() const { return fInhalt; }
    QHBoxLayout *Fuss() const { return fFuss; }
    // Places the dialog once its size is known.
    void Platziere();
    // Runs aSchritt inside one update of the canvas that holds the element.
    static void InUpdate(TSimpleGraph *aGraph, const std::function<void()> &aSchritt);

    bool fSetData = false;

private:
    QVBoxLayout *fInhalt;
    QHBoxLayout *fFuss;
    QPoint fPosition;
    std::function<void(QPoint)> fMerken;
};

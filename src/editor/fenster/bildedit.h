#pragma once
// The dialog of a picture element: its picture or single colour, name, frame, and
// position and size in pixels or in percent of the picture. It works on the element
// itself; the editor restores it from its backup when the dialog is cancelled.
#include "elementdlg.h"

#include <QRect>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBildNode;
class TBoundsFeld;
class TFarbBox;
class TFrameBild;

class TBildEdit : public TElementDlg {
    Q_OBJECT
public:
    explicit TBildEdit(QWidget *aEltern = nullptr);

    void setEditBild(TBildNode *aNode);
    void Aendern() override;

    // Rounding of the size coupling: to the nearest integer, halves to the even one.
    static int Runde(double aWert);
    double OrgFakt() const { return fOrgFakt; }
    double BildFakt() const { return fBildFakt; }
    bool HatBild() const { return fHatBild; }
    // The picture file chosen in the dialog and not yet loaded.
    QString NeuesBild() const { return fBild; }

    // Asks for a picture: from the library (aBibliothek) or from a file; empty when
    // cancelled. Tests put a script here.
    using TBildwahl = std::function<QString(QWidget *, bool aBibliothek)>;
    void setBildwahl(TBildwahl aWahl) { fBildwahl = std::move(aWahl); }
    // Takes a chosen picture as "aus Bibliothek..." or "aus Datei..." would.
    void NimmBild(const QString &aDatei, bool aBibliothek);

    QTabWidget *pcSeiten;
    QLineEdit *edBildname;
    QRadioButton *rbViewBild;
    QPushButton *btnBildAendern;
    QMenu *pmBildAendern;
    QAction *acBibliothek;
    QAction *acDatei;
    TFrameBild *FrameBild1;
    QRadioButton *rbEinfarbig;
    TFarbBox *clrHintergrund;
    QCheckBox *cbViewBorder;
    TFarbBox *clrBorder;
    QLabel *lblOriginal;
    TBoundsFeld *edLinks;
    TBoundsFeld *edOben;
    QRadioButton *rbProzent;
    TBoundsFeld *edProzent;
    QRadioButton *rbAbsolut;
    QCheckBox *cbSeitenverhaeltnis;
    TBoundsFeld *edBreit;
    TBoundsFeld *edHoch;

private:
    void ModusUpdate();
    void Groessenkopplung(bool aBreiteGeaendert);
    void Prozentual();
    void Faktoren(QSize aBild);
    void Freigabe();
    QSize Bildgroesse() const;

    TBildNode *fEdit = nullptr;
    QString fBild;
    QSize fNeueGroesse; // size of the picture in fBild
    double fOrgFakt = 1.0;
    double fBildFakt = 1.0;
    bool fHatBild = false;
    TBildwahl fBildwahl;
    // What the fields showed when filled; unchanged ones are not written back.
    QRect fBounds;
    QString fName;
};

bool BildElementBearbeiten(QWidget *aEltern, TBildNode *aNode);

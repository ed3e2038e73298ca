#pragma once
// The dialog of an arrow: label text and font, line width, style and colour, the
// shapes and sizes of both ends, and its start and end points. It works on the
// element itself; the editor restores it from its backup when it is cancelled.
#include "elementdlg.h"

#include <QFont>
#include <QRect>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TBoundsFeld;
class TBrennwickLink;
class TFarbBox;
class TFrameBounds;

class TLinePfeilEdit : public TElementDlg {
    Q_OBJECT
public:
    explicit TLinePfeilEdit(QWidget *aEltern = nullptr);

    void setLink(TBrennwickLink *aLink);
    void Aendern() override;
    QFont Schrift() const { return fSchrift; }

    // The font dialog; tests put a script here.
    using TSchriftdialog = std::function<std::optional<QFont>(QWidget *, const QFont &)>;
    void setSchriftdialog(TSchriftdialog aDialog) { fSchriftdialog = std::move(aDialog); }
    void WaehleSchrift();

    QTabWidget *pcSeiten;
    QPlainTextEdit *memText;
    QLabel *lblSchriftart;
    QPushButton *btnSchriftart;
    TBoundsFeld *edAbstand;
    QCheckBox *cbViewText;
    TBoundsFeld *edStaerke;
    QComboBox *cbbStil;
    TFarbBox *clrLinie;
    TFarbBox *clrAnfangEnde;
    QComboBox *cbbStilAnfang;
    TBoundsFeld *edAnfangGroesse;
    QComboBox *cbbStilEnde;
    TBoundsFeld *edEndeGroesse;
    TFrameBounds *FrameBounds;
    TBoundsFeld *edBreite;

private:
    void StilFreigabe();
    void Laenge();

    TBrennwickLink *fLink = nullptr;
    QFont fSchrift;
    bool fSchriftGewaehlt = false;
    TSchriftdialog fSchriftdialog;
    // What the controls showed when filled; unchanged ones are not written back.
    struct TGefuellt {
        QString Text;
        int Abstand = 0, Staerke = 1, Stil = -1, Anfang = -1, AnfangGroesse = 1, Ende = -1, EndeGroesse = 1;
        bool Anzeigen = false;
        quint32 Linie = 0, AnfangEnde = 0;
        QRect Punkte;
    } fGefuellt;
};

bool LinieBearbeiten(QWidget *aEltern, TBrennwickLink *aLink);

/*
 * Edits a company's address line as two lists: fields on offer and fields in the line. Each list
 * entry carries its field code, and the stored format is these codes joined by commas. Moving an
 * entry between or within the lists ends in AdresseGeaendert, which rebuilds the format from the
 * list, hands it to the company and refreshes preview and buttons. The separator takes its own
 * path through TrennerGeaendert.
 */
#include "adresszeiledlg.h"

#include "dialograhmen.h"
#include "fenstertools.h"
#include "firma.h"
#include "gradientpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The code is kept apart from the visible text, so sorting or renaming fields does not affect what
// is stored.
constexpr int kCodeRolle = Qt::UserRole + 1;

// Separator and blank may stand in the line any number of times.
bool Mehrfach(int aCode)
{
    return aCode == afTrenner || aCode == afLeer;
}

// aCode indexes the name table directly, so it must be in range; Codes filters stored formats for
// that reason. The caller's list takes ownership of the entry.
QListWidgetItem *Eintrag(int aCode)
{
    auto *e = new QListWidgetItem(AdressFelderNamen()[size_t(aCode)]);
    e->setData(kCodeRolle, aCode);
    e->setSizeHint(QSize(0, 18));
    return e;
}
} // namespace

QList<int> TAdresszeileDlg::Codes(const QString &aFormat)
{
    QList<int> codes;
    // Order and repeats are kept, since both matter for the line. "2,,x, 1" gives 2 and 1,
    // provided the table has names for both: the empty part is skipped, "x" is no number, and the
    // blank before 1 is trimmed.
    for (const QString &teil : aFormat.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = teil.trimmed().toInt(&ok);
        if (ok && code >= 0 && code < int(AdressFelderNamen().size()))
            codes << code;
    }
    return codes;
}

TAdresszeileDlg::TAdresszeileDlg(TFirma &aFirma, QWidget *aEltern)
    : QDialog(aEltern)
    , fFirma(aFirma)
{
    TDialogRahmen::Einrichten(this, 261);
    setFixedSize(400, 420);
    setToolTip(QStringLiteral("Adresszeile bearbeiten"));
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Adresszeile bearbeiten"));

    auto *gruppe = new QGroupBox(QStringLiteral(" Adresse: "), this);
    auto *g = new QGridLayout(gruppe);
    g->addWidget(new QLabel(QStringLiteral("verfügbare Felder:"), gruppe), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Adresszeile:"), gruppe), 0, 2);
    lbFelder = new QListWidget(gruppe);
    lbFelder->setToolTip(QStringLiteral("Liste der verfügbaren Adressfelder"));
    // Sorted by name, so a field that returns from the line finds its place by itself. lbAdresse
    // must stay unsorted, because its row order is the order of the address line.
    lbFelder->setSortingEnabled(true);
    lbAdresse = new QListWidget(gruppe);
    lbAdresse->setToolTip(QStringLiteral("Adresszeile"));
    auto knopf = [gruppe](const QString &aText, const QString &aHinweis) {
        auto *b = new QPushButton(aText, gruppe);
        b->setToolTip(aHinweis);
        b->setFixedWidth(32);
        return b;
    };
    btnAdd = knopf(QStringLiteral(">"), QStringLiteral("gewähltes Feld der Adresszeile hinzufügen"));
    btnDel = knopf(QStringLiteral("<"), QStringLiteral("gewähltes Feld aus der Adresszeile entfernen"));
    btnAuf = knopf(QStringLiteral("▲"), QStringLiteral("gewähltes Feld nach oben verschieben"));
    btnAb = knopf(QStringLiteral("▼"), QStringLiteral("gewähltes Feld nach unten verschieben"));
    auto *mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(btnAdd);
    mitte->addWidget(btnDel);
    mitte->addStretch(1);
    auto *rechts = new QVBoxLayout;
    rechts->addStretch(1);
    rechts->addWidget(btnAuf);
    rechts->addWidget(btnAb);
    rechts->addStretch(1);
    g->addWidget(lbFelder, 1, 0);
    g->addLayout(mitte, 1, 1);
    g->addWidget(lbAdresse, 1, 2);
    g->addLayout(rechts, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Trennzeichen:"), gruppe), 2, 0);
    edTrenner = new QLineEdit(gruppe);
    edTrenner->setMaxLength(10);
    edTrenner->setToolTip(QStringLiteral("Trennzeichen"));
    g->addWidget(edTrenner, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Vorschau Adresszeile:"), gruppe), 3, 0, 1, 4);
    lblVorschau = new QLabel(gruppe);
    lblVorschau->setWordWrap(true);
    QPalette pal = lblVorschau->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    lblVorschau->setPalette(pal);
    g->addWidget(lblVorschau, 4, 0, 1, 4);
    auto *rahmen = new QVBoxLayout;
    rahmen->setContentsMargins(8, 8, 8, 8);
    rahmen->addWidget(gruppe);
    layout->addLayout(rahmen, 1);

    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnCancel = knoepfe[1];

    // Fill: every field offered, minus those the line already has (but separator and blank).
    const QList<int> codes = Codes(fFirma.Adresse().Format());
    for (int code = 0; code < int(AdressFelderNamen().size()); ++code)
        if (Mehrfach(code) || !codes.contains(code))
            lbFelder->addItem(Eintrag(code));
    for (int code : codes)
        lbAdresse->addItem(Eintrag(code));
    const QString trenner = fFirma.Adresse().Trenner();
    // A stored separator with "[" is in the bracketed form that TrennerGeaendert writes, so the
    // field shows TrennerInUse instead. Any other value is shown as stored.
    edTrenner->setText(trenner.contains(QLatin1Char('[')) ? fFirma.Adresse().TrennerInUse() : trenner);
    lblVorschau->setText(fFirma.Adresse().FullText());
    lblVorschau->setToolTip(lblVorschau->text());

    // Connected after the filling, so the slots do not run while the lists are still being built.
    connect(btnAdd, &QPushButton::clicked, this, &TAdresszeileDlg::Hinzufuegen);
    connect(btnDel, &QPushButton::clicked, this, &TAdresszeileDlg::Entfernen);
    connect(btnAuf, &QPushButton::clicked, this, [this] { Verschiebe(-1); });
    connect(btnAb, &QPushButton::clicked, this, [this] { Verschiebe(1); });
    connect(lbFelder, &QListWidget::currentRowChanged, this, &TAdresszeileDlg::Pruefe);
    connect(lbAdresse, &QListWidget::currentRowChanged, this, &TAdresszeileDlg::Pruefe);
    connect(lbFelder, &QListWidget::itemDoubleClicked, this, &TAdresszeileDlg::Hinzufuegen);
    connect(lbAdresse, &QListWidget::itemDoubleClicked, this, &TAdresszeileDlg::Entfernen);
    // textEdited reacts to the user's typing only, not to a setText from code.
    connect(edTrenner, &QLineEdit::textEdited, this, &TAdresszeileDlg::TrennerGeaendert);
    connect(btnOk, &QPushButton::clicked, this, &TAdresszeileDlg::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the buttons for the start, as no selection signal has reached Pruefe yet.
    Pruefe();
}

QList<int> TAdresszeileDlg::AdressCodes() const
{
    QList<int> codes;
    for (int i = 0; i < lbAdresse->count(); ++i)
        codes << lbAdresse->item(i)->data(kCodeRolle).toInt();
    return codes;
}

void TAdresszeileDlg::Hinzufuegen()
{
    QListWidgetItem *feld = lbFelder->currentItem();
    if (!feld)
        return;
    // The code must be read first, because the entry may be deleted below.
    const int code = feld->data(kCodeRolle).toInt();
    lbAdresse->addItem(Eintrag(code));
    // Selecting the new entry lets the user move it with the arrow buttons straight away.
    lbAdresse->setCurrentRow(lbAdresse->count() - 1);
    // takeItem only detaches the entry from the list; the delete frees it.
    if (!Mehrfach(code))
        delete lbFelder->takeItem(lbFelder->row(feld));
    AdresseGeaendert();
}

void TAdresszeileDlg::Entfernen()
{
    const int zeile = lbAdresse->currentRow();
    if (zeile < 0)
        return;
    const int code = lbAdresse->item(zeile)->data(kCodeRolle).toInt();
    delete lbAdresse->takeItem(zeile);
    if (!Mehrfach(code))
        lbFelder->addItem(Eintrag(code));
    AdresseGeaendert();
}

void TAdresszeileDlg::Verschiebe(int aRichtung)
{
    const int zeile = lbAdresse->currentRow();
    const int ziel = zeile + aRichtung;
    // Covers a missing selection as well as the ends of the list: row 0 moved by -1 gives -1, and
    // the last row moved by 1 gives count().
    if (zeile < 0 || ziel < 0 || ziel >= lbAdresse->count())
        return;
    // The entry is taken out before it is inserted, so ziel counts in the shortened list. With A,
    // B, C and row 0 moved by 1, B, C remain and A goes in at 1: B, A, C.
    lbAdresse->insertItem(ziel, lbAdresse->takeItem(zeile));
    lbAdresse->setCurrentRow(ziel);
    AdresseGeaendert();
}

// Reads the whole list again instead of patching the format, so the stored codes match what is
// shown. An empty list gives an empty format.
void TAdresszeileDlg::AdresseGeaendert()
{
    QStringList teile;
    for (int code : AdressCodes())
        teile << QString::number(code);
    fFirma.Adresse().setFormat(teile.join(QLatin1Char(',')));
    lblVorschau->setText(fFirma.Adresse().FullText());
    lblVorschau->setToolTip(lblVorschau->text());
    // The buttons depend on the number of rows too, so they are set again once the list has its
    // final state.
    Pruefe();
}

void TAdresszeileDlg::TrennerGeaendert()
{
    // The brackets mark where the separator begins and ends, which also keeps blanks at its edges
    // visible in the stored value: ", " becomes "[, ]".
    fFirma.Adresse().setTrenner(QLatin1Char('[') + edTrenner->text() + QLatin1Char(']'));
    fFirma.Adresse().FormatText();
    lblVorschau->setText(fFirma.Adresse().FullText());
    lblVorschau->setToolTip(lblVorschau->text());
}

void TAdresszeileDlg::Pruefe()
{
    const int zeile = lbAdresse->currentRow();
    btnAdd->setEnabled(lbFelder->currentRow() >= 0);
    btnDel->setEnabled(zeile >= 0);
    btnAuf->setEnabled(zeile > 0);
    // Moving down needs a row below: with 3 rows, rows 0 and 1 allow it and row 2 does not.
    btnAb->setEnabled(zeile >= 0 && zeile < lbAdresse->count() - 1);
}

void TAdresszeileDlg::accept()
{
    // Both parts are written even if nothing was edited, so after Ok the company holds exactly
    // what the dialog shows.
    TrennerGeaendert();
    AdresseGeaendert();
    QDialog::accept();
}

// The result tells how the dialog was closed, not whether aFirma changed: edits are written while
// it is open.
bool TAdresszeileDlg::Ausfuehren(QWidget *aEltern, TFirma &aFirma)
{
    TAdresszeileDlg dlg(aFirma, aEltern);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    return dlg.exec() == QDialog::Accepted;
}

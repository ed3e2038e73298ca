/*
 * Settings page for sending at a fixed time on chosen weekdays. SetDaten loads the stored plan
 * into the fields, Plan reads the fields back, and GetDaten applies and saves a plan that differs
 * from the stored one. Zeige keeps fields and hint in step with the switch and with fSystemd,
 * which is negative until the first look at the page has settled whether a systemd user session
 * exists.
 */
#include "autosendenseite.h"

#include "einstell.h"
#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

TAutoSendenSeite::TAutoSendenSeite(QWidget *aEltern) : QWidget(aEltern)
{
    auto *v = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral(" Automatisch senden: "), this);
    auto *f = new QFormLayout(gruppe);
    cbAutoSenden = new QCheckBox(QStringLiteral("Automatisch senden"), gruppe);
    cbAutoSenden->setToolTip(QStringLiteral("sendet zur gewählten Zeit die an dem Tag gültigen Bilder jeder aktiven "
                                            "Filiale an die Ziele, deren Bilder sich seit dem letzten Senden geändert haben"));
    f->addRow(cbAutoSenden);
    teUhrzeit = new QTimeEdit(gruppe);
    teUhrzeit->setDisplayFormat(QStringLiteral("HH:mm"));
    f->addRow(QStringLiteral("&Uhrzeit:"), teUhrzeit);
    auto *tage = new QHBoxLayout;
    // The order matters: the box at index 0 is day 1, Monday, and index 6 is day 7, Sunday.
    for (const QString &tag : {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                               QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")}) {
        auto *cb = new QCheckBox(tag, gruppe);
        cbTage << cb;
        tage->addWidget(cb);
    }
    tage->addStretch(1);
    f->addRow(QStringLiteral("an den Tagen:"), tage);
    lblHinweis = new QLabel(gruppe);
    lblHinweis->setWordWrap(true);
    f->addRow(lblHinweis);
    edCrontab = new QLineEdit(gruppe);
    edCrontab->setReadOnly(true);
    edCrontab->setVisible(false);
    f->addRow(edCrontab);
    v->addWidget(gruppe);
    v->addStretch(1);

    // Connected last, because Zeige uses the widgets created above.
    connect(cbAutoSenden, &QCheckBox::toggled, this, &TAutoSendenSeite::Zeige);
    connect(teUhrzeit, &QTimeEdit::timeChanged, this, &TAutoSendenSeite::Zeige);
    for (QCheckBox *cb : std::as_const(cbTage))
        connect(cb, &QCheckBox::toggled, this, &TAutoSendenSeite::Zeige);
}

void TAutoSendenSeite::SetDaten()
{
    // Starts from a default plan, so without settings the page shows defaults and not the values
    // of an earlier call.
    fGespeichert = TAutoSendenPlan();
    if (Einstell)
        fGespeichert.LoadFromIni(TIniFile(Einstell->IniDatei()));
    cbAutoSenden->setChecked(fGespeichert.Aktiv);
    teUhrzeit->setTime(fGespeichert.Uhrzeit);
    // An empty day list means every day, so it checks all seven boxes.
    for (int t = 1; t <= 7; ++t)
        cbTage[t - 1]->setChecked(fGespeichert.Tage.isEmpty() || fGespeichert.Tage.contains(t));
    // Called directly as well, because the signals fire only when a value really changes.
    Zeige();
}

TAutoSendenPlan TAutoSendenSeite::Plan() const
{
    TAutoSendenPlan plan;
    plan.Aktiv = cbAutoSenden->isChecked();
    plan.Uhrzeit = teUhrzeit->time();
    for (int t = 1; t <= 7; ++t)
        if (cbTage[t - 1]->isChecked())
            plan.Tage << t;
    // Monday and Wednesday give 1 and 3; all seven give the empty list. A loaded "every day" thus
    // reads back the same, and GetDaten sees no change.
    if (plan.Tage.size() == 7) // stored as "every day"
        plan.Tage.clear();
    return plan;
}

bool TAutoSendenSeite::Stimmig() const
{
    const bool einTag = std::any_of(cbTage.begin(), cbTage.end(), [](const QCheckBox *cb) { return cb->isChecked(); });
    // Days matter only while automatic sending is on; switched off, the page passes without any.
    if (!cbAutoSenden->isChecked() || einTag)
        return true;
    // No day would read as every day in the plan: the user meant something else.
    Melde(TMeldungsArt::Warnung, QStringLiteral("Bitte für das automatische Senden mindestens einen Wochentag wählen."));
    return false;
}

TAutoSenden TAutoSendenSeite::AutoSenden() const
{
    // lumadeck-cli lies beside the program, in the build and in the package alike.
    return TAutoSenden(MitTrenner(QCoreApplication::applicationDirPath()) + QStringLiteral("lumadeck-cli"),
                       Einstell ? Einstell->ProgrammPfad() : QString(), fAufruf);
}

void TAutoSendenSeite::Zeige()
{
    const bool an = cbAutoSenden->isChecked();
    teUhrzeit->setEnabled(an);
    for (QCheckBox *cb : std::as_const(cbTage))
        cb->setEnabled(an);
    // The line is kept up to date even while hidden, so it is right as soon as the field appears.
    edCrontab->setText(AutoSenden().CrontabZeile(Plan()));
    edCrontab->setCursorPosition(0);
    // Three states: negative is not asked yet and shows no hint, positive announces the timer, and
    // zero offers the crontab line for copying.
    if (fSystemd < 0) {
        lblHinweis->setText(QString());
        edCrontab->setVisible(false);
    } else if (fSystemd > 0) {
        lblHinweis->setText(QStringLiteral("Lumadeck richtet dafür den systemd-Timer \"%1\" des Benutzers ein; "
                                           "er sendet auch, wenn Lumadeck nicht läuft.")
                                .arg(TAutoSenden::TimerName));
        edCrontab->setVisible(false);
    } else {
        lblHinweis->setText(QStringLiteral("Auf diesem Rechner gibt es keine systemd-Benutzersitzung. Tragen Sie "
                                           "stattdessen diese Zeile mit \"crontab -e\" ein:"));
        edCrontab->setVisible(true);
    }
}

void TAutoSendenSeite::PruefeSystemd()
{
    // The answer is kept for the life of the page, so showing it again starts no further check. If
    // the check throws, fSystemd stays negative and the next showing asks again.
    if (fSystemd >= 0)
        return;
    fSystemd = AutoSenden().SystemdDa() ? 1 : 0;
    Zeige();
}

void TAutoSendenSeite::showEvent(QShowEvent *aEvent)
{
    QWidget::showEvent(aEvent);
    // Starting systemctl costs a moment: only when the page is looked at.
    Fehlergrenze([this] { PruefeSystemd(); });
}

void TAutoSendenSeite::GetDaten()
{
    const TAutoSendenPlan plan = Plan();
    // An unchanged plan touches neither the timer nor the file.
    if (plan == fGespeichert || !Einstell)
        return;
    try {
        const TAutoSenden autoSenden = AutoSenden();
        // Applied before saving: if this throws, the file and fGespeichert keep the old plan, and
        // the next call still sees a difference and tries again.
        const TAutoSenden::TErgebnis ergebnis = autoSenden.Anwenden(plan);
        TIniFile ini(Einstell->IniDatei());
        plan.Save2Ini(ini);
        if (!ini.UpdateFile())
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(Einstell->IniDatei(), ini.ErrorString())
                                   .toStdString());
        // Reached only after the file was written. A failed write therefore also leaves the plan
        // counted as changed.
        fGespeichert = plan;
        // Without a user session the plan is saved all the same, but the user has to enter the
        // line for it to take effect.
        if (ergebnis == TAutoSenden::aeCrontab)
            Melde(TMeldungsArt::Information,
                  QStringLiteral("Auf diesem Rechner gibt es keine systemd-Benutzersitzung, der Timer kann nicht "
                                 "eingerichtet werden.\nBitte tragen Sie diese Zeile mit \"crontab -e\" ein:\n\n%1")
                      .arg(autoSenden.CrontabZeile(plan)));
    } catch (const std::exception &e) {
        // toStdString above stores the text as UTF-8, so it is read back as UTF-8 to keep the
        // umlauts.
        MeldeFehler(QStringLiteral("Das automatische Senden kann nicht eingerichtet werden.\n%1").arg(QString::fromUtf8(e.what())));
    }
}

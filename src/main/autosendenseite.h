#pragma once
// Page "Senden" of the program settings: "Automatisch senden" at a time of day on
// chosen days of the week. On "Ok" the plan goes into "Lumadeck.ini" and the user's
// systemd timer is installed or removed (TAutoSenden); where the user has no
// systemd session the page shows the crontab line that does the same instead.
#include "autosenden.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimeEdit;

class TAutoSendenSeite : public QWidget {
    Q_OBJECT
public:
    explicit TAutoSendenSeite(QWidget *aEltern = nullptr);

    // How systemctl is run; tests answer it themselves.
    void setAufruf(TAutoSenden::TAufruf aAufruf) { fAufruf = std::move(aAufruf); }

    // Shows the plan of the settings file.
    void SetDaten();
    // The plan as the controls show it.
    TAutoSendenPlan Plan() const;
    // False (after telling the user) when the plan can't be kept: on, but no day.
    bool Stimmig() const;
    // Stores the plan and installs or removes the timer, when it changed. A failure
    // is shown to the user and leaves the stored plan as it was.
    void GetDaten();
    // Asks once whether the user's systemd answers and shows either the timer or
    // the crontab line. Done when the page is first shown.
    void PruefeSystemd();

    QCheckBox *cbAutoSenden;
    QTimeEdit *teUhrzeit;
    QList<QCheckBox *> cbTage; // Monday first
    QLabel *lblHinweis;
    QLineEdit *edCrontab;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TAutoSenden AutoSenden() const;
    void Zeige();

    TAutoSenden::TAufruf fAufruf;
    TAutoSendenPlan fGespeichert;
    int fSystemd = -1; // -1: not asked yet, 0: no user session, 1: there
};

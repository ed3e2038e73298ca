#pragma once
// The running text of the main window's top band: shows the three items and is
// switched on and off with the settings.
#include <QStringList>
#include <QWidget>

class QLabel;

class TLauftextAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit TLauftextAnzeige(QWidget *aEltern = nullptr);
    void Fuelle(const QStringList &aEintraege);
    QStringList Eintraege() const { return fEintraege; }
    bool Active() const { return fActive; }
    // Visible only while active.
    void setActive(bool aAktiv);

private:
    QStringList fEintraege;
    bool fActive = false;
    QLabel *fText;
};

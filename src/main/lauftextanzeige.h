#pragma once
// The running text of the main window's top band: the marquee with the three items,
// switched on and off with the settings and visible only while it runs.
#include <QStringList>
#include <QWidget>

class TRealTimeMarquee;

class TLauftextAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit TLauftextAnzeige(QWidget *aEltern = nullptr);
    ~TLauftextAnzeige() override;
    // Replaces the marquee's items by aEintraege, each as simple HTML.
    void Fuelle(const QStringList &aEintraege);
    QStringList Eintraege() const;
    bool Active() const;
    void setActive(bool aAktiv);
    TRealTimeMarquee *Marquee() const { return rtmLauftext; }

private:
    TRealTimeMarquee *rtmLauftext;
};

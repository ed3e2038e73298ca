/*
 * Wraps a marquee in a widget and ties its running to its visibility. Fuelle replaces the whole
 * item list, and Eintraege reads the texts back in the same order. The widget starts hidden and
 * shows only after setActive(true).
 */
#include "lauftextanzeige.h"

#include "realtimemarquee.h"

#include <QHBoxLayout>

TLauftextAnzeige::TLauftextAnzeige(QWidget *aEltern)
    : QWidget(aEltern)
    , rtmLauftext(new TRealTimeMarquee(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rtmLauftext);
    rtmLauftext->setColor(clWhite);
    setVisible(false);
}

TLauftextAnzeige::~TLauftextAnzeige()
{
    // The timer thread must be gone before the window it paints.
    rtmLauftext->setActive(false);
}

void TLauftextAnzeige::Fuelle(const QStringList &aEintraege)
{
    TMarqueeCollection *items = rtmLauftext->Items();
    // A new early exit below must not skip the matching EndUpdate.
    items->BeginUpdate();
    items->Clear();
    for (const QString &text : aEintraege) {
        TMarqueeItem *item = items->Add();
        item->setStyle(msHTML);
        item->setText(text);
    }
    items->EndUpdate();
}

QStringList TLauftextAnzeige::Eintraege() const
{
    QStringList s;
    const TMarqueeCollection *items = rtmLauftext->Items();
    for (int i = 0; i < items->Count(); ++i)
        s << items->Items(i)->Text();
    return s;
}

bool TLauftextAnzeige::Active() const
{
    return rtmLauftext->Active();
}

void TLauftextAnzeige::setActive(bool aAktiv)
{
    rtmLauftext->setActive(aAktiv);
    setVisible(aAktiv);
}

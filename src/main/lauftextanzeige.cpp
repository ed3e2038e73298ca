#include "lauftextanzeige.h"

#include <QHBoxLayout>
#include <QLabel>

TLauftextAnzeige::TLauftextAnzeige(QWidget *aEltern)
    : QWidget(aEltern)
    , fText(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    fText->setTextFormat(Qt::RichText);
    fText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(fText);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setVisible(false);
}

void TLauftextAnzeige::Fuelle(const QStringList &aEintraege)
{
    fEintraege = aEintraege;
    // Until the scrolling control is in, the items stand one after the other.
    QStringList teile;
    for (const QString &e : aEintraege)
        if (!e.isEmpty())
            teile << e;
    fText->setText(teile.join(QStringLiteral("&nbsp;&nbsp;&nbsp;")));
}

void TLauftextAnzeige::setActive(bool aAktiv)
{
    fActive = aAktiv;
    setVisible(aAktiv);
}

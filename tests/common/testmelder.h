#pragma once
// Records what the core would tell the user, for tests.
#include "meldung.h"

#include <QList>
#include <QPair>

class TTestMelder : public TMelder {
public:
    TTestMelder() { SetzeMelder(this); }
    ~TTestMelder() override { SetzeMelder(nullptr); }
    void Melde(TMeldungsArt aArt, const QString &aText) override { Meldungen.append({aArt, aText}); }
    QList<QPair<TMeldungsArt, QString>> Meldungen;
};

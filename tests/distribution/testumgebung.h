#pragma once
// A program folder of its own for one test: the global settings object is made on a
// temporary folder and removed again, and messages for the user are recorded.
#include "einstell.h"
#include "meldung.h"
#include "programmpfad.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class TMerkMelder : public TMelder {
public:
    void Melde(TMeldungsArt, const QString &aText) override { Meldungen << aText; }
    QStringList Meldungen;
};

class TTestUmgebung {
public:
    TTestUmgebung()
    {
        SetzeProgrammOrdner(fHome.path());
        Einstell = new TEinstell();
        SetzeMelder(&Melder);
    }
    ~TTestUmgebung()
    {
        SetzeMelder(nullptr);
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }
    TTestUmgebung(const TTestUmgebung &) = delete;
    TTestUmgebung &operator=(const TTestUmgebung &) = delete;

    QString Home() const { return MitTrenner(fHome.path()); }
    // A new empty folder below the test's folder.
    QString Ordner(const QString &aName) const
    {
        const QString p = Home() + aName + QLatin1Char('/');
        QDir().mkpath(p);
        return p;
    }

    TMerkMelder Melder;

private:
    QTemporaryDir fHome;
};

inline QByteArray LeseDatei(const QString &aDatei)
{
    QFile f(aDatei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void SchreibeDatei(const QString &aDatei, const QByteArray &aInhalt)
{
    QFile f(aDatei);
    if (f.open(QIODevice::WriteOnly))
        f.write(aInhalt);
}

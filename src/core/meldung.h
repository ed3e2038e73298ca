#pragma once
// What the user must be told by code that has no window of its own. The program
// installs a melder that shows message boxes; tests install one that records.
#include <QString>

enum class TMeldungsArt { Fehler, Warnung, Information };

class TMelder {
public:
    virtual ~TMelder() = default;
    virtual void Melde(TMeldungsArt aArt, const QString &aText) = 0;
};

// Installs aMelder (not owned; nullptr restores the default, which writes to stderr).
void SetzeMelder(TMelder *aMelder);
void Melde(TMeldungsArt aArt, const QString &aText);
inline void MeldeFehler(const QString &aText) { Melde(TMeldungsArt::Fehler, aText); }

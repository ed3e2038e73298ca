#pragma once
// Where the program keeps its settings and data, and where the data that accompany
// the program come from.
#include <QString>
#include <QStringList>

// The program folder, ending with "/": the folder given by --home; else the folder
// of the executable when it is writable; else the per-user data folder.
QString ProgrammOrdner();
// Sets the folder that --home named (made absolute, with "/"); empty clears it.
void SetzeProgrammOrdner(const QString &aOrdner);
// Takes "--home DIR" or "--home=DIR" out of aArgumente and sets it. False (with
// aFehler) when --home has no folder.
bool UebernimmHomeArgument(QStringList &aArgumente, QString *aFehler = nullptr);

// The folder of the accompanying data ("share"), ending with "/"; empty if none.
QString ShareOrdner();
// Copies every file below aQuelle into aZiel where it is missing there; existing
// files are never touched. Returns the number of files copied.
int KopiereFehlende(const QString &aQuelle, const QString &aZiel);
// Makes aPfad end with "/".
QString MitTrenner(const QString &aPfad);

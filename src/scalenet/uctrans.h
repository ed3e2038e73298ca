#pragma once
// UCTrans's settings file "UCTrans.ini" in the scripts folder: before a scan the
// program writes the address to scan into it and leaves the rest of the file alone.
#include <QString>

class TUCTrans {
public:
    explicit TUCTrans(const QString &aScriptPfad);

    QString IniDatei() const;
    // Writes "sNetmapHostAddress" of [Host], "IP Address00" and "Number of Devices"
    // (1) of [Devices]. Every other line keeps its bytes, and the file keeps its
    // encoding (UTF-8 with or without BOM, UTF-16 with BOM, Windows-1252) and its
    // line ends. False when the file is missing or cannot be replaced; Fehler()
    // then says why.
    bool UpdateIni(const QString &aIP);
    QString Fehler() const { return fFehler; }

private:
    QString fScriptPfad;
    QString fFehler;
};

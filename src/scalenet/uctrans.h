#pragma once
// UCTrans's settings file "UCTrans.ini" in the scripts folder: before a scan the
// program writes the address to scan into it and leaves the rest of the file alone.
#include <QString>

#include <optional>

class TUCTrans {
public:
    explicit TUCTrans(const QString &aScriptPfad);

    QString IniDatei() const;
    // Writes "sNetmapHostAddress" of [Host], "IP Address00" and "Number of Devices"
    // (1) of [Devices]. Every other line keeps its bytes, and the file keeps its
    // encoding (UTF-8 with or without BOM, UTF-16 with BOM, Windows-1252) and its
    // line ends. False when the file is missing or cannot be replaced; Fehler()
    // then says why.
    // An address that PruefeAdresse refuses is not written.
    bool UpdateIni(const QString &aIP);
    QString Fehler() const { return fFehler; }

    // The address to scan as it may go into the file: an IPv4 address (a network
    // length such as "/24" after it is kept for the scanner) or a host name, with
    // the blanks and line breaks around it removed. Anything else (a line break,
    // "=", "[" or a blank inside) could add keys or sections to the file: none is
    // returned and aFehler says why.
    static std::optional<QString> PruefeAdresse(const QString &aEingabe, QString &aFehler);

private:
    QString fScriptPfad;
    QString fFehler;
};

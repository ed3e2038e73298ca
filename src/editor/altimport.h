#pragma once
// Slides of the previous version: a folder with a ".dat" file of 292-byte element
// records, "Hintergrund.bmp", "Memo_n.txt" for texts and "n.bmp" for pictures. Read
// into a list, then built into a new slide document. Nothing is written back.
#include "colors.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TSimpleGraph;

enum TObjektArten : quint8 { oaNone = 0, oaText, oaArtikelbild, oaLogo, oaImportBild };

constexpr int ObjektSaveRecGroesse = 292;

// One element record as the old program stored it (little-endian).
struct Objekt_Save_Rec {
    quint8 Art = oaNone; // TObjektArten; other values are kept as read
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0; // with width the far corner of the rectangle at insertion
    qint32 width = 0;
    quint8 f_Style = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    TColor f_Color = 0;
    qint32 f_Size = 0; // points
    QString f_Name;    // stored as a short string in the ANSI code page
    TColor hg_Color = 0;

    // aDaten holds exactly ObjektSaveRecGroesse bytes.
    static Objekt_Save_Rec AusBytes(const QByteArray &aDaten);
};

class TImportObjekt {
public:
    Objekt_Save_Rec Objekt;
    QString Filename; // not used
    QString Txt;      // text of a text record, each line ended by CR LF
    QString Img;      // full name of the picture file
};

using TImportListe = std::vector<std::unique_ptr<TImportObjekt>>;

// Text of an old text file: the encoding of its byte order mark, else Windows-1252.
QString DekodiereAltText(const QByteArray &aDaten);

// Fills aListe from the ".dat" file: first the background entry, then one entry per
// record. Raises TDateiFehler when the file cannot be read or is not made of whole records.
void LeseImportDatei(const QString &aDatDatei, TImportListe &aListe);

struct TImportErgebnis {
    QString Dokumentname;         // MakeDateiName of the branch's picture folder
    bool HatBild = false;         // the document has at least one element
    bool HatHintergrund = false;  // a background was inserted ("Hintergrundbild..." is disabled)
};

// Builds the document from the list on aGraph. Without "Hintergrund.bmp" the slide is
// imported without a background. Raises TDateiFehler for a missing or unreadable picture.
TImportErgebnis ImportListe(TSimpleGraph &aGraph, const TImportListe &aListe, const QString &aBilderpfad);

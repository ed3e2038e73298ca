#pragma once
// Questions about the whole slide document, asked by the editor and the save pipeline.
#include <QDateTime>
#include <QString>
#include <QStringList>

class TSimpleGraph;
class TBrennwickNode;

class TEditorTools {
public:
    explicit TEditorTools(TSimpleGraph *aEditor) : fEditor(aEditor) {}

    // Deselects every selected element.
    void EntferneMarkierung();
    // Takes the first " aus Zwischenablage" out of the names of text and picture elements.
    void BereinigeNamen();
    // Index of the first background in z-order, or -1.
    int HatHintergrund() const;
    // Number of text elements.
    int TextfeldNr() const;
    // aPfad + the local date and time as 14 digits + ".ftv"; aPfad ends with "/".
    static QString MakeDateiName(const QString &aPfad);
    static QString MakeDateiName(const QString &aPfad, const QDateTime &aZeit);
    // Sizes a text element to its text: aText's lines (left/top aligned) or, without
    // lines, the element's Text as one line.
    static void BerechneTextGroesse(TBrennwickNode *aNode, const QStringList &aText);

private:
    TSimpleGraph *fEditor;
};

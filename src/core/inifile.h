#pragma once
// INI files with the semantics of the Windows profile functions, which the files of
// the Windows version rely on: sections and keys compared without case, values
// trimmed, a write keeps every other section, key, comment and line where it is.
//
// The file is read once when the object is made. Changes are kept in memory and
// written by UpdateFile() (or the destructor), always by replacing the file as a
// whole, so a crash leaves the old file or the new one.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(const QString &aFileName);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    QString FileName() const { return fFileName; }

    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;
    int ReadInteger(const QString &aSection, const QString &aKey, int aDefault) const;
    bool ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const;

    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);
    void WriteInteger(const QString &aSection, const QString &aKey, int aValue);
    void WriteBool(const QString &aSection, const QString &aKey, bool aValue);

    bool SectionExists(const QString &aSection) const;
    bool ValueExists(const QString &aSection, const QString &aKey) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &aSection) const; // the keys, in file order
    void EraseSection(const QString &aSection);
    void DeleteKey(const QString &aSection, const QString &aKey);

    // Writes pending changes. False when the file could not be replaced; the old
    // file is then untouched and ErrorString() says why.
    bool UpdateFile();
    bool Modified() const { return fModified; }
    QString ErrorString() const { return fError; }

    // Integers as Delphi reads them: decimal, "$1F" or "0x1F", optional sign.
    static bool ParseInteger(const QString &aText, int &aValue);
    // Text of an INI file: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
    static QString DecodeText(const QByteArray &aBytes);

private:
    struct Line {
        QString Text;    // the line as it stands in the file (rebuilt when written)
        QString Key;     // empty for comments, blank and other lines
        QString Value;
    };
    struct Section {
        QString Name;
        QString HeaderText; // empty for the lines before the first section
        std::vector<Line> Lines;
        QHash<QString, int> Index; // lower-case key -> first line with it
        void Reindex();
    };

    const Section *FindSection(const QString &aName) const;
    Section *FindSection(const QString &aName);
    const Line *FindLine(const QString &aSection, const QString &aKey) const;
    void Parse(const QString &aText);

    QString fFileName;
    QString fLineEnd = QStringLiteral("\r\n");
    std::vector<Section> fSections; // fSections[0] holds the lines before any section
    QHash<QString, int> fSectionIndex; // lower-case name -> first section with it
    bool fModified = false;
    QString fError;
};

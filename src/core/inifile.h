#pragma once
// INI files with the semantics of the Windows profile functions, which the files of
// the Windows version rely on: sections and keys compared without case, values
// trimmed, a write keeps every other section, key, comment and line where it is.
//
// The file is read once when the object is made. Changes are kept in memory and
// written by UpdateFile() (or the destructor), always by replacing the file as a
// whole, so a crash leaves the old file or the new one.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(const QString &aFileName);
    // Reads no more than aHoechstens bytes of the file (whole characters): for files
    // that are only read and should be small. Such a file that was cut is never written.
    TIniFile(const QString &aFileName, qint64 aHoechstens);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    QString FileName() const { return fFileName; }

    QString ReadString(const QString &aSection, QStringView aKey, const QString &aDefault) const;
    int ReadInteger(const QString &aSection, QStringView aKey, int aDefault) const;
    bool ReadBool(const QString &aSection, QStringView aKey, bool aDefault) const;
    // A count of entries: never more than the section has keys, so a hostile number
    // reads what is there instead of making millions of empty entries. A missing key
    // gives aDefault.
    int ReadCount(const QString &aSection, const QString &aKey, int aDefault) const;
    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
    {
        return ReadString(aSection, QStringView(aKey), aDefault);
    }
    int ReadInteger(const QString &aSection, const QString &aKey, int aDefault) const
    {
        return ReadInteger(aSection, QStringView(aKey), aDefault);
    }
    bool ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const
    {
        return ReadBool(aSection, QStringView(aKey), aDefault);
    }

    void WriteString(const QString &aSection, QStringView aKey, const QString &aValue);
    void WriteInteger(const QString &aSection, QStringView aKey, int aValue);
    void WriteBool(const QString &aSection, QStringView aKey, bool aValue);
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue)
    {
        WriteString(aSection, QStringView(aKey), aValue);
    }
    void WriteInteger(const QString &aSection, const QString &aKey, int aValue)
    {
        WriteInteger(aSection, QStringView(aKey), aValue);
    }
    void WriteBool(const QString &aSection, const QString &aKey, bool aValue)
    {
        WriteBool(aSection, QStringView(aKey), aValue);
    }

    bool SectionExists(const QString &aSection) const;
    bool ValueExists(const QString &aSection, const QString &aKey) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &aSection) const; // the keys, in file order
    // How many different keys the section holds: what a count read from it can mean at most.
    int KeyCount(const QString &aSection) const;
    void EraseSection(const QString &aSection);
    void DeleteKey(const QString &aSection, const QString &aKey);

    // Writes pending changes. False when the file could not be replaced; the old
    // file is then untouched and ErrorString() says why.
    bool UpdateFile();
    bool Modified() const { return fModified; }
    // The file was longer than the limit it was read with.
    bool Gekuerzt() const { return fGekuerzt; }
    QString ErrorString() const { return fError; }

    // Integers as Delphi reads them: decimal, "$1F" or "0x1F", optional sign.
    static bool ParseInteger(QStringView aText, int &aValue);
    // Text of an INI file: UTF-8 (with or without BOM), UTF-16 with BOM, else Windows-1252.
    static QString DecodeText(const QByteArray &aBytes);

private:
    // Keys compare without case; lookups take the caller's text as it is.
    static quint32 KeyHash(QStringView aKey);
    static bool KeyEqual(QStringView a, QStringView b);

    // A line views the file's text as read, or its own text once it was written.
    // Lines move (inside their vector) but are never copied, so the view stays valid.
    struct Line {
        Line() = default;
        Line(Line &&) = default;
        Line &operator=(Line &&) = default;
        Line(const Line &) = delete;
        Line &operator=(const Line &) = delete;

        QString Eigen;
        QStringView Text;
        int KeyStart = 0;
        int KeyLength = 0; // 0 for comments, blank and other lines
        int ValueStart = 0;
        int ValueLength = 0;
        QStringView Key() const { return Text.mid(KeyStart, KeyLength); }
        QStringView Value() const { return Text.mid(ValueStart, ValueLength); }
    };
    struct Section {
        QString Name;
        QString HeaderText; // empty for the lines before the first section
        std::vector<Line> Lines;
        // Open-addressing index of the keys: (hash << 32) | (line + 1), 0 = free.
        // Flat, so a list of many thousand keys is indexed without an allocation per key.
        std::vector<quint64> Slots;
        int Belegt = 0;
        int Finde(QStringView aKey) const; // first line with that key, or -1
        void Trage(int aLine);             // indexes the line's key unless it is there already
        void Reindex();
    };
    // Bytes at the end of a cut file that belong to a character cut in two.
    static int AngebrochenesZeichen(const QByteArray &aBytes);
    static Line MakeLine(QStringView aText);
    // CR and LF become blanks: whatever is written stays on its own line.
    static QString EineZeile(const QString &aText);
    static Line MakeOwnLine(QString aText);

    const Section *FindSection(const QString &aName) const;
    Section *FindSection(const QString &aName);
    const Line *FindLine(const QString &aSection, QStringView aKey) const;
    void Parse();

    QString fFileName;
    QString fInhalt; // the file's text as read; unchanged lines are views of it
    QString fLineEnd = QStringLiteral("\r\n");
    std::vector<Section> fSections; // fSections[0] holds the lines before any section
    // The section found last, and the caller's name for it (held, so its text is
    // recognised by address as long as the caller uses the same string).
    mutable int fLetzteSektion = 0;
    mutable QString fLetzterName;
    bool fModified = false;
    bool fGekuerzt = false;
    QString fError;
    int fOffeneAusnahmen = 0; // exceptions in flight when the object was made
};

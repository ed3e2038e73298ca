/*
 * Reads an INI file into memory, answers lookups from there and writes the whole text back when
 * something has changed. The constructor decodes the bytes, and Parse cuts the text into sections
 * and lines that are views into it. Each section has a hash index from key to line number, which
 * has to be rebuilt whenever line numbers shift. Reads go through FindSection and Finde, and
 * changes set fModified. UpdateFile, called directly or by the destructor, then replaces the file.
 */
#include "inifile.h"

#include "meldung.h"
#include "textkodierung.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <exception>

// Keys that KeyEqual takes as equal must get the same hash, or Finde would miss them; hence the
// case folding before mixing. ASCII letters are folded by arithmetic, so the Unicode lookup is
// left to other characters.
quint32 TIniFile::KeyHash(QStringView aKey)
{
    quint64 h = 1469598103934665603ull;
    for (QChar c : aKey) {
        char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            u = char16_t(u + 32);
        else if (u >= 128)
            u = c.toCaseFolded().unicode();
        h = (h ^ u) * 1099511628211ull;
    }
    // Folds the upper half into the lower one, so that the low bits, which pick the slot, depend
    // on the whole hash.
    return quint32(h ^ (h >> 32));
}

bool TIniFile::KeyEqual(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x < 128 && y < 128) {
            // Upper and lower case of an ASCII letter differ only in bit 0x20. The range check is
            // needed because other pairs differ in that bit too, such as '[' (0x5B) and '{'
            // (0x7B).
            if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')
                return false;
            continue;
        }
        // At the first difference that involves a character outside ASCII, Qt compares the rest;
        // everything before it is already known to match.
        return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
    }
    return true;
}

int TIniFile::Section::Finde(QStringView aKey) const
{
    if (Slots.empty())
        return -1;
    const quint32 h = KeyHash(aKey);
    // The number of slots is a power of two, so the mask stands in for a modulo. With 16 slots,
    // hash 0x2F starts at slot 15 and goes on at slot 0.
    const size_t maske = Slots.size() - 1;
    for (size_t i = h & maske;; i = (i + 1) & maske) {
        const quint64 slot = Slots[i];
        // A free slot ends the search. Trage keeps at least half of the slots free, so the loop
        // always comes to an end.
        if (slot == 0)
            return -1;
        const int line = int(quint32(slot)) - 1;
        // The stored hash is compared first, so the key text is looked at only when the hashes
        // agree.
        if (quint32(slot >> 32) == h && KeyEqual(Lines[size_t(line)].Key(), aKey))
            return line;
    }
}

void TIniFile::Section::Trage(int aLine)
{
    // Grows before more than half of the slots would be taken: with 16 slots the eighth key still
    // fits, and the ninth doubles the table to 32. An empty table starts with 16.
    if (size_t(Belegt + 1) * 2 > Slots.size()) {
        std::vector<quint64> alt = std::move(Slots);
        Slots.assign(std::max<size_t>(16, alt.size() * 2), 0);
        const size_t maske = Slots.size() - 1;
        for (quint64 slot : alt) {
            if (slot == 0)
                continue;
            // The hash kept in the upper half gives the new place, so no key has to be read or
            // hashed again.
            size_t i = quint32(slot >> 32) & maske;
            while (Slots[i] != 0)
                i = (i + 1) & maske;
            Slots[i] = slot;
        }
    }
    const QStringView key = Lines[size_t(aLine)].Key();
    const quint32 h = KeyHash(key);
    const size_t maske = Slots.size() - 1;
    size_t i = h & maske;
    for (; Slots[i] != 0; i = (i + 1) & maske) {
        const int line = int(quint32(Slots[i])) - 1;
        if (quint32(Slots[i] >> 32) == h && KeyEqual(Lines[size_t(line)].Key(), key))
            return; // the first line with a key wins
    }
    Slots[i] = (quint64(h) << 32) | quint64(aLine + 1);
    ++Belegt;
}

TIniFile::Line TIniFile::MakeLine(QStringView aText)
{
    // The lengths start at 0, so each early return below leaves a line without a key: it is kept
    // and written back but never indexed.
    Line l;
    l.Text = aText;
    const QStringView t = aText;
    int anfang = 0;
    while (anfang < t.size() && t[anfang].isSpace())
        ++anfang;
    const int eq = int(t.indexOf(QLatin1Char('=')));
    // Covers a missing '=' (-1), a line that starts with '=' and a comment. The position test has
    // to come first: in a blank line anfang equals the size, and t[anfang] would be out of range.
    if (eq <= anfang || t[anfang] == QLatin1Char(';'))
        return l;
    int keyEnde = eq;
    while (keyEnde > anfang && t[keyEnde - 1].isSpace())
        --keyEnde;
    if (keyEnde == anfang)
        return l;
    int wert = eq + 1;
    int wertEnde = int(t.size());
    while (wert < wertEnde && t[wert].isSpace())
        ++wert;
    while (wertEnde > wert && t[wertEnde - 1].isSpace())
        --wertEnde;
    // For "  Name = Abc " the key starts at 2 with length 4 and the value at 9 with length 3. Only
    // positions are stored; the text itself keeps its blanks.
    l.KeyStart = anfang;
    l.KeyLength = keyEnde - anfang;
    l.ValueStart = wert;
    l.ValueLength = wertEnde - wert;
    return l;
}

TIniFile::Line TIniFile::MakeOwnLine(QString aText)
{
    // The views are set up before the move, because aText is empty afterwards. Moving a QString
    // hands over its buffer, so the characters stay at their address.
    Line l = MakeLine(aText);
    l.Eigen = std::move(aText); // the same characters: the views stay valid
    return l;
}

void TIniFile::Section::Reindex()
{
    Slots.clear();
    Belegt = 0;
    size_t groesse = 16;
    // Makes room for all lines at once, so Trage never has to grow the table in the loop below: 10
    // lines need 22 slots and get 32.
    while (groesse < Lines.size() * 2 + 2)
        groesse *= 2;
    Slots.assign(groesse, 0);
    // Goes through the lines in file order, which is what makes the first of several equal keys
    // win.
    for (int i = 0; i < int(Lines.size()); ++i)
        if (Lines[size_t(i)].KeyLength > 0)
            Trage(i);
}

QString TIniFile::DecodeText(const QByteArray &aBytes)
{
    if (aBytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aBytes.mid(3));
    if (aBytes.startsWith("\xFF\xFE")) {
        auto d = QStringDecoder(QStringDecoder::Utf16LE);
        return d(aBytes.mid(2));
    }
    if (aBytes.startsWith("\xFE\xFF")) {
        auto d = QStringDecoder(QStringDecoder::Utf16BE);
        return d(aBytes.mid(2));
    }
    // Stateless makes an incomplete sequence at the end count as an error instead of being held
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(aBytes);
    if (!utf8.hasError())
        return s;
    // A Windows-1252 "ä" is the single byte 0xE4, which UTF-8 reads as the start of a three-byte
    // sequence. Ordinary text after it breaks that sequence, and the error leads here.
    return Windows1252(aBytes);
}

bool TIniFile::ParseInteger(QStringView aText, int &aValue)
{
    QStringView t = aText.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    unsigned base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // Sixteen hexadecimal digits just fill 64 bits, and sixteen decimal ones stay below the signed
    // limit, so neither the loop nor the later negation can overflow 64 bits.
    if (t.isEmpty() || t.size() > 16)
        return false;
    quint64 v = 0;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        unsigned ziffer = 0;
        if (u >= '0' && u <= '9')
            ziffer = u - '0';
        else if (base == 16 && (u | 0x20) >= 'a' && (u | 0x20) <= 'f')
            ziffer = (u | 0x20) - 'a' + 10;
        else
            return false;
        v = v * base + ziffer;
    }
    // Hexadecimal values fill all 32 bits (colours such as $FF000000), decimal ones must fit.
    if (base == 16) {
        if (v > 0xFFFFFFFFull)
            return false;
        // The bits are reinterpreted as signed: $FF000000 is 4278190080 and gives -16777216.
        const qint32 bits = qint32(quint32(v));
        aValue = negative ? -bits : bits;
        return true;
    }
    const qint64 signedValue = negative ? -qint64(v) : qint64(v);
    // Out of range counts as unreadable, like a foreign character: the result is false and aValue
    // keeps its old content.
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    aValue = int(signedValue);
    return true;
}

TIniFile::TIniFile(const QString &aFileName)
    : TIniFile(aFileName, -1)
{
}

// A negative limit means no limit. A file that cannot be opened is no error here: the object
// starts empty, and a later write creates the file.
TIniFile::TIniFile(const QString &aFileName, qint64 aHoechstens)
    : fFileName(aFileName)
    , fOffeneAusnahmen(std::uncaught_exceptions())
{
    QFile f(aFileName);
    if (f.open(QIODevice::ReadOnly)) {
        if (aHoechstens < 0) {
            fInhalt = DecodeText(f.readAll());
        } else {
            // One byte more tells whether there was more; a device without end
            // (/dev/zero) is read no further either.
            QByteArray bytes = f.read(aHoechstens + 1);
            if (bytes.size() > aHoechstens) {
                fGekuerzt = true;
                bytes.truncate(aHoechstens);
                // A character cut in two would be a UTF-8 error, and DecodeText would then read
                // the whole text as Windows-1252.
                bytes.chop(AngebrochenesZeichen(bytes));
            }
            fInhalt = DecodeText(bytes);
        }
    }
    // Runs even without a file, because the other methods rely on fSections[0] being there.
    Parse();
}

int TIniFile::AngebrochenesZeichen(const QByteArray &aBytes)
{
    const qsizetype n = aBytes.size();
    if (aBytes.startsWith("\xFF\xFE") || aBytes.startsWith("\xFE\xFF"))
        return int(n % 2);
    // UTF-8: the last lead byte and the length its sequence needs. In a file of
    // Windows-1252 text this drops at most three characters more than needed.
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const auto b = quint8(aBytes[i]);
        if ((b & 0xC0) == 0x80)
            continue;
        // If the bytes end in E2 80, the loop skips 80 as a continuation byte and finds E2, which
        // needs 3 bytes but has 2, so 2 bytes are dropped. A complete last character gives 0.
        const qsizetype noetig = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return n - i < noetig ? int(n - i) : 0;
    }
    return 0;
}

TIniFile::~TIniFile()
{
    // Unwinding from a failed save: its changes are half made, the old file stays.
    if (std::uncaught_exceptions() > fOffeneAusnahmen)
        return;
    // A destructor cannot return the failure, so it is reported as a message. Callers that want to
    // handle it themselves call UpdateFile first.
    if (fModified && !UpdateFile())
        Melde(TMeldungsArt::Fehler, fError);
}

void TIniFile::Parse()
{
    fSections.clear();
    fLetzteSektion = 0;
    fLetzterName.clear();
    // The nameless first section takes the lines before any header, so fSections.back() below is
    // always valid.
    fSections.push_back(Section{});
    const QStringView text(fInhalt);
    // A single CRLF is enough to keep CRLF as the line end. UpdateFile uses one line end
    // throughout, so a mixed file comes out uniform.
    if (!text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')))
        fLineEnd = QStringLiteral("\n");
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype ende = text.indexOf(QLatin1Char('\n'), pos);
        if (ende < 0)
            ende = n;
        qsizetype zeilenEnde = ende;
        if (zeilenEnde > pos && text[zeilenEnde - 1] == QLatin1Char('\r'))
            --zeilenEnde;
        const QStringView raw = text.mid(pos, zeilenEnde - pos);
        pos = ende + 1;
        const QStringView t = raw.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            Section s;
            // The name ends at the first ']', so "[Abc] text" gives "Abc"; without a ']' the rest
            // of the line is the name. HeaderText keeps the line as it was for writing back.
            s.Name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed().toString();
            s.HeaderText = raw.toString();
            fSections.push_back(std::move(s));
            continue;
        }
        fSections.back().Lines.push_back(MakeLine(raw));
    }
    // Indexing waits until all lines are in, so each section builds its table once at its final
    // size.
    for (Section &sektion : fSections)
        sektion.Reindex();
}

const TIniFile::Section *TIniFile::FindSection(const QString &aName) const
{
    // Every key lookup names its section; the last one found usually is the one.
    if (fLetzteSektion > 0 && aName.constData() == fLetzterName.constData() && aName.size() == fLetzterName.size())
        return &fSections[size_t(fLetzteSektion)];
    const QStringView name = QStringView(aName).trimmed();
    // Files hold few sections: a scan finds the first one with that name.
    for (int i = 1; i < int(fSections.size()); ++i) {
        if (KeyEqual(fSections[size_t(i)].Name, name)) {
            fLetzteSektion = i;
            fLetzterName = aName;
            return &fSections[size_t(i)];
        }
    }
    return nullptr;
}

TIniFile::Section *TIniFile::FindSection(const QString &aName)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(aName));
}

const TIniFile::Line *TIniFile::FindLine(const QString &aSection, QStringView aKey) const
{
    const Section *s = FindSection(aSection);
    if (!s)
        return nullptr;
    const int line = s->Finde(aKey.trimmed());
    return line < 0 ? nullptr : &s->Lines[size_t(line)];
}

QString TIniFile::ReadString(const QString &aSection, QStringView aKey, const QString &aDefault) const
{
    const Line *l = FindLine(aSection, aKey);
    // A key with an empty value gives the empty text; the default stands for a missing key only.
    return l ? l->Value().toString() : aDefault;
}

int TIniFile::ReadInteger(const QString &aSection, QStringView aKey, int aDefault) const
{
    const Line *l = FindLine(aSection, aKey);
    int v = 0;
    return l && ParseInteger(l->Value(), v) ? v : aDefault;
}

int TIniFile::ReadCount(const QString &aSection, const QString &aKey, int aDefault) const
{
    if (!FindLine(aSection, aKey))
        return aDefault;
    // A count of 1000000 in a section with 5 different keys gives 5, the count's own key included.
    // An unreadable number falls back to the default, which is capped as well; negative numbers
    // pass through.
    return std::min(ReadInteger(aSection, aKey, aDefault), KeyCount(aSection));
}

bool TIniFile::ReadBool(const QString &aSection, QStringView aKey, bool aDefault) const
{
    // Any number other than 0 is true. Text such as "yes" is no number and gives the default.
    return ReadInteger(aSection, aKey, aDefault ? 1 : 0) != 0;
}

QString TIniFile::EineZeile(const QString &aText)
{
    if (!aText.contains(QLatin1Char('\r')) && !aText.contains(QLatin1Char('\n')))
        return aText;
    QString s = aText;
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

void TIniFile::WriteString(const QString &aSection, QStringView aKey, const QString &aValue)
{
    // A line break in a value (or a key) would start a line of its own on reading:
    // a section or key nobody wrote.
    const QString wert = EineZeile(aValue);
    QStringView key = aKey.trimmed();
    QString keyEigen;
    if (key.contains(QLatin1Char('\r')) || key.contains(QLatin1Char('\n'))) {
        keyEigen = EineZeile(key.toString());
        key = keyEigen;
    }
    Section *s = FindSection(aSection);
    if (!s) {
        Section n;
        n.Name = EineZeile(aSection.trimmed());
        n.HeaderText = QLatin1Char('[') + n.Name + QLatin1Char(']');
        // Adding a section may move the others in memory, so s is taken only afterwards. The
        // remembered index stays right because the new section goes at the end.
        fSections.push_back(std::move(n));
        s = &fSections.back();
    }
    QString text;
    text.reserve(key.size() + 1 + wert.size());
    text.append(key).append(QLatin1Char('=')).append(wert);
    const int index = s->Finde(key);
    if (index >= 0) {
        Line &l = s->Lines[size_t(index)];
        // Value() is trimmed, so the new value has to be trimmed for the comparison. Writing "Ulm"
        // over "Ort = Ulm" thus keeps the blanks in the line and does not mark the file as
        // changed.
        if (l.Value() == QStringView(wert).trimmed())
            return; // the same value: the line stays as it stands
        l = MakeOwnLine(std::move(text)); // the same key: its index entry stays right
    } else {
        // New keys go after the last line of the section, before trailing blank lines.
        int pos = int(s->Lines.size());
        while (pos > 0 && s->Lines[size_t(pos - 1)].Text.trimmed().isEmpty())
            --pos;
        s->Lines.insert(s->Lines.begin() + pos, MakeOwnLine(std::move(text)));
        // A line added at the very end shifts no other, so one new index entry will do. Otherwise
        // the blank lines after it move down and the index is rebuilt.
        if (pos == int(s->Lines.size()) - 1)
            s->Trage(pos);
        else
            s->Reindex();
    }
    fModified = true;
}

void TIniFile::WriteInteger(const QString &aSection, QStringView aKey, int aValue)
{
    WriteString(aSection, aKey, QString::number(aValue));
}

void TIniFile::WriteBool(const QString &aSection, QStringView aKey, bool aValue)
{
    WriteString(aSection, aKey, aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString &aSection) const { return FindSection(aSection) != nullptr; }

bool TIniFile::ValueExists(const QString &aSection, const QString &aKey) const
{
    return FindLine(aSection, aKey) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (size_t i = 1; i < fSections.size(); ++i)
        names << fSections[i].Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString &aSection) const
{
    QStringList keys;
    // Lists every line with a key, so a repeated key appears repeatedly here, while KeyCount
    // counts it once.
    if (const Section *s = FindSection(aSection))
        for (const Line &l : s->Lines)
            if (l.KeyLength > 0)
                keys << l.Key().toString();
    return keys;
}

int TIniFile::KeyCount(const QString &aSection) const
{
    const Section *s = FindSection(aSection);
    return s ? s->Belegt : 0;
}

void TIniFile::EraseSection(const QString &aSection)
{
    const QStringView name = QStringView(aSection).trimmed();
    const auto vorher = fSections.size();
    // Removes all sections of that name, not just the first. The search starts after fSections[0],
    // whose empty name would otherwise match an empty request.
    fSections.erase(std::remove_if(fSections.begin() + 1, fSections.end(),
                                   [&](const Section &s) { return KeyEqual(s.Name, name); }),
                    fSections.end());
    if (fSections.size() == vorher)
        return;
    // The sections behind the erased one have moved up, so the remembered index could point to a
    // different one or past the end.
    fLetzteSektion = 0;
    fLetzterName.clear();
    fModified = true;
}

void TIniFile::DeleteKey(const QString &aSection, const QString &aKey)
{
    Section *s = FindSection(aSection);
    if (!s)
        return;
    const int line = s->Finde(QStringView(aKey).trimmed());
    if (line < 0)
        return;
    // Only the first line with the key goes; if the key occurs again further down, that line is
    // found from now on.
    s->Lines.erase(s->Lines.begin() + line);
    s->Reindex();
    fModified = true;
}

bool TIniFile::UpdateFile()
{
    if (!fModified)
        return true;
    // Writing a file that was read in part would lose everything behind the limit.
    if (fGekuerzt) {
        fError = QStringLiteral("Die Datei \"%1\" wurde nur zum Teil gelesen und wird nicht geschrieben.").arg(fFileName);
        return false;
    }
    QString text;
    // Adds up the length first, with two characters for each line end, so the text is built
    // without growing its buffer again and again.
    qsizetype laenge = 0;
    for (const Section &s : fSections) {
        laenge += s.HeaderText.size() + 2;
        for (const Line &l : s.Lines)
            laenge += l.Text.size() + 2;
    }
    text.reserve(laenge);
    for (size_t i = 0; i < fSections.size(); ++i) {
        const Section &s = fSections[i];
        // The first section has no header of its own, so none is written for it.
        if (i > 0)
            text.append(s.HeaderText).append(fLineEnd);
        for (const Line &l : s.Lines)
            text.append(l.Text).append(fLineEnd);
    }
    const QFileInfo info(fFileName);
    QDir().mkpath(info.absolutePath());
    QSaveFile f(fFileName);
    // QSaveFile writes to a temporary file, and commit() puts it in place of the old one. The text
    // goes out as UTF-8 without a BOM, whatever encoding was read.
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        fError = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fFileName, f.errorString());
        // fModified stays set, so a later call or the destructor tries again.
        return false;
    }
    fError.clear();
    fModified = false;
    return true;
}

#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstdio>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(const QByteArray &aBytes)
{
    QString s;
    s.reserve(aBytes.size());
    for (char c : aBytes) {
        const auto b = static_cast<unsigned char>(c);
        s.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return s;
}

} // namespace

void TIniFile::Section::Reindex()
{
    Index.clear();
    for (int i = 0; i < int(Lines.size()); ++i) {
        if (Lines[size_t(i)].Key.isEmpty())
            continue;
        const QString k = Lines[size_t(i)].Key.toLower();
        if (!Index.contains(k))
            Index.insert(k, i);
    }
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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(aBytes);
    if (!utf8.hasError())
        return s;
    return DecodeCp1252(aBytes);
}

bool TIniFile::ParseInteger(const QString &aText, int &aValue)
{
    QString t = aText.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(base == 16 ? isxdigit(c.unicode()) && c.unicode() < 128 : c.isDigit() && c.unicode() < 128))
            return false;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    // Hexadecimal values fill all 32 bits (colours such as $FF000000), decimal ones must fit.
    if (base == 16) {
        if (v > 0xFFFFFFFFull)
            return false;
        const qint32 bits = qint32(quint32(v));
        aValue = negative ? -bits : bits;
        return true;
    }
    const qlonglong signedValue = negative ? -qlonglong(v) : qlonglong(v);
    if (v > 0x80000000ull || signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    aValue = int(signedValue);
    return true;
}

TIniFile::TIniFile(const QString &aFileName)
    : fFileName(aFileName)
{
    QFile f(aFileName);
    QString text;
    if (f.open(QIODevice::ReadOnly))
        text = DecodeText(f.readAll());
    Parse(text);
}

TIniFile::~TIniFile()
{
    if (fModified && !UpdateFile())
        std::fprintf(stderr, "%s\n", qPrintable(fError));
}

void TIniFile::Parse(const QString &aText)
{
    fSections.clear();
    fSectionIndex.clear();
    fSections.push_back(Section{});
    if (!aText.contains(QLatin1String("\r\n")) && aText.contains(QLatin1Char('\n')))
        fLineEnd = QStringLiteral("\n");
    const QStringList lines = aText.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the final line end
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            int close = t.indexOf(QLatin1Char(']'));
            Section s;
            s.Name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            s.HeaderText = raw;
            fSections.push_back(std::move(s));
            continue;
        }
        Line l;
        l.Text = raw;
        const int eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            l.Key = raw.left(eq).trimmed();
            l.Value = raw.mid(eq + 1).trimmed();
        }
        fSections.back().Lines.push_back(std::move(l));
    }
    for (int i = 0; i < int(fSections.size()); ++i) {
        fSections[size_t(i)].Reindex();
        if (i > 0) {
            const QString k = fSections[size_t(i)].Name.toLower();
            if (!fSectionIndex.contains(k))
                fSectionIndex.insert(k, i);
        }
    }
}

const TIniFile::Section *TIniFile::FindSection(const QString &aName) const
{
    auto it = fSectionIndex.constFind(aName.trimmed().toLower());
    return it == fSectionIndex.cend() ? nullptr : &fSections[size_t(*it)];
}

TIniFile::Section *TIniFile::FindSection(const QString &aName)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(aName));
}

const TIniFile::Line *TIniFile::FindLine(const QString &aSection, const QString &aKey) const
{
    const Section *s = FindSection(aSection);
    if (!s)
        return nullptr;
    auto it = s->Index.constFind(aKey.trimmed().toLower());
    return it == s->Index.cend() ? nullptr : &s->Lines[size_t(*it)];
}

QString TIniFile::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    const Line *l = FindLine(aSection, aKey);
    return l ? l->Value : aDefault;
}

int TIniFile::ReadInteger(const QString &aSection, const QString &aKey, int aDefault) const
{
    const Line *l = FindLine(aSection, aKey);
    int v = 0;
    return l && ParseInteger(l->Value, v) ? v : aDefault;
}

bool TIniFile::ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const
{
    return ReadInteger(aSection, aKey, aDefault ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &aSection, const QString &aKey, const QString &aValue)
{
    const QString key = aKey.trimmed();
    const QString value = aValue.trimmed();
    Section *s = FindSection(aSection);
    if (!s) {
        Section n;
        n.Name = aSection.trimmed();
        n.HeaderText = QLatin1Char('[') + n.Name + QLatin1Char(']');
        fSections.push_back(std::move(n));
        fSectionIndex.insert(fSections.back().Name.toLower(), int(fSections.size()) - 1);
        s = &fSections.back();
    }
    const QString text = key + QLatin1Char('=') + aValue;
    auto it = s->Index.constFind(key.toLower());
    if (it != s->Index.cend()) {
        Line &l = s->Lines[size_t(*it)];
        if (l.Value == value)
            return; // the same value: the line stays as it stands
        l.Value = value;
        l.Text = text;
    } else {
        // New keys go after the last key of the section, before trailing blank lines.
        int pos = int(s->Lines.size());
        while (pos > 0 && s->Lines[size_t(pos - 1)].Text.trimmed().isEmpty())
            --pos;
        s->Lines.insert(s->Lines.begin() + pos, Line{text, key, value});
        if (pos == int(s->Lines.size()) - 1)
            s->Index.insert(key.toLower(), pos);
        else
            s->Reindex();
    }
    fModified = true;
}

void TIniFile::WriteInteger(const QString &aSection, const QString &aKey, int aValue)
{
    WriteString(aSection, aKey, QString::number(aValue));
}

void TIniFile::WriteBool(const QString &aSection, const QString &aKey, bool aValue)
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
    if (const Section *s = FindSection(aSection))
        for (const Line &l : s->Lines)
            if (!l.Key.isEmpty())
                keys << l.Key;
    return keys;
}

void TIniFile::EraseSection(const QString &aSection)
{
    const QString name = aSection.trimmed().toLower();
    bool erased = false;
    for (size_t i = fSections.size(); i-- > 1;) {
        if (fSections[i].Name.toLower() == name) {
            fSections.erase(fSections.begin() + long(i));
            erased = true;
        }
    }
    if (!erased)
        return;
    fSectionIndex.clear();
    for (int i = 1; i < int(fSections.size()); ++i) {
        const QString k = fSections[size_t(i)].Name.toLower();
        if (!fSectionIndex.contains(k))
            fSectionIndex.insert(k, i);
    }
    fModified = true;
}

void TIniFile::DeleteKey(const QString &aSection, const QString &aKey)
{
    Section *s = FindSection(aSection);
    if (!s)
        return;
    auto it = s->Index.constFind(aKey.trimmed().toLower());
    if (it == s->Index.cend())
        return;
    s->Lines.erase(s->Lines.begin() + *it);
    s->Reindex();
    fModified = true;
}

bool TIniFile::UpdateFile()
{
    if (!fModified)
        return true;
    QString text;
    for (size_t i = 0; i < fSections.size(); ++i) {
        const Section &s = fSections[i];
        if (i > 0)
            text += s.HeaderText + fLineEnd;
        for (const Line &l : s.Lines)
            text += l.Text + fLineEnd;
    }
    const QFileInfo info(fFileName);
    QDir().mkpath(info.absolutePath());
    QSaveFile f(fFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        fError = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fFileName, f.errorString());
        return false;
    }
    fError.clear();
    fModified = false;
    return true;
}

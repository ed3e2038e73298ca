#pragma once
// Scale job files in tests: literal texts to compare with, and reading a job's bytes.
#include <QByteArray>
#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A literal written with LF line ends, as a job has them: CR LF.
inline QString Crlf(const char *aText) { return QString::fromUtf8(aText).replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

inline QByteArray Utf16MitBom(const QString &aText)
{
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : aText) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The text of a job file; a marker text when the bytes are not UTF-16LE with a byte-order mark.
inline QString JobText(const QByteArray &aBytes)
{
    if (!aBytes.startsWith(QByteArray("\xFF\xFE", 2)) || aBytes.size() % 2 != 0)
        return QStringLiteral("<kein UTF-16LE mit BOM>");
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(aBytes.constData() + 2), (aBytes.size() - 2) / 2);
}

// The launch time of a job sent on aTag.
inline QString Startzeit(const QDate &aTag) { return aTag.toString(QStringLiteral("yyyy-MM-dd'T01:00:00'")); }

// The first capture of every match of aMuster in aText.
inline QStringList Alle(const QString &aText, const QString &aMuster)
{
    QStringList r;
    auto it = QRegularExpression(aMuster).globalMatch(aText);
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

// The job that makes the scale fetch "AnzBilder.js" from aHost, as the scale expects it.
inline QString AnzBilderJob(const QString &aHost, const QString &aAbsender, const QString &aStartzeit)
{
    return Crlf(R"(<?xml version="1.0" encoding="UTF-16"?>
<dat>
  <_/>
  <adm>
    <dvn>u</dvn>
    <trn>
        <nam>AnzBilder.js</nam>
        <ori>%2</ori>
        <lch>%3</lch>
        <iad m="w">
            <src>ftp://%1/Brennwick/AnzBilder.js</src>
            <dst>AnzBilder.js</dst>
            <ctg>Advertisement</ctg>
        </iad>
    </trn>
  </adm>
  <_/>
</dat>
)").arg(aHost, aAbsender, aStartzeit);
}

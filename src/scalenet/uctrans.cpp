/*
 * Puts the address of a scan into an INI file and changes only the lines concerned. UpdateIni
 * checks the address first, so a refused one never touches the file. It then reads all bytes,
 * notes their encoding, splits the decoded text into lines, sets three values and writes the lines
 * back in the same encoding. The reason for a failure is kept in fFehler, which each UpdateIni
 * clears at its start.
 */
#include "uctrans.h"

#include "inifile.h"
#include "textkodierung.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

enum class TKodierung { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

// The encoding the INI reader decodes the bytes in, so that the file goes back in it.
TKodierung Erkenne(const QByteArray &aBytes)
{
    // The byte order marks are tested first. Without one, bytes that decode cleanly count as UTF-8
    // and all others as Windows-1252: a lone byte FC ("ü" in Windows-1252) is an error in UTF-8
    // and so decides for Windows-1252.
    if (aBytes.startsWith("\xEF\xBB\xBF"))
        return TKodierung::Utf8Bom;
    if (aBytes.startsWith("\xFF\xFE"))
        return TKodierung::Utf16LE;
    if (aBytes.startsWith("\xFE\xFF"))
        return TKodierung::Utf16BE;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(aBytes); // decodes only when it becomes a string
    return utf8.hasError() ? TKodierung::Windows1252 : TKodierung::Utf8;
}

// The counterpart of Erkenne. The encoders write no byte order mark unless asked, so it is put in
// front by hand.
QByteArray Kodiere(const QString &aText, TKodierung aKodierung)
{
    switch (aKodierung) {
    case TKodierung::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + aText.toUtf8();
    case TKodierung::Utf16LE:
        return QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(aText));
    case TKodierung::Utf16BE:
        return QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(aText));
    case TKodierung::Windows1252:
        return Windows1252Bytes(aText);
    case TKodierung::Utf8:
        break;
    }
    return aText.toUtf8();
}

// The file's lines, each with its own line end, so that untouched lines go back as
// they came.
class TZeilen {
public:
    explicit TZeilen(const QString &aText)
    {
        qsizetype start = 0;
        while (start < aText.size()) {
            qsizetype ende = aText.indexOf(QLatin1Char('\n'), start);
            // A line runs up to and including its line feed, and the last one may have none.
            // "a\nb" becomes "a\n" and "b", so joining the lines in Text gives the same text
            // again.
            ende = ende < 0 ? aText.size() : ende + 1;
            fZeilen.push_back(aText.mid(start, ende - start));
            start = ende;
        }
        const qsizetype lf = aText.indexOf(QLatin1Char('\n'));
        // New lines take the line end of the first line; a text without any line feed, even an
        // empty one, gets CR LF. The test for lf > 0 keeps the index from becoming -1.
        fEnde = lf < 0 || (lf > 0 && aText[lf - 1] == QLatin1Char('\r')) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }

    // Sets a value in the first section of that name, ignoring case. An existing key is replaced
    // in place, a missing key is added to the section, and a missing section is appended with its
    // key at the end of the file.
    void Setze(const QString &aSektion, const QString &aSchluessel, const QString &aWert)
    {
        int kopf = -1;
        for (int i = 0; i < int(fZeilen.size()); ++i)
            if (const auto name = SektionsName(fZeilen[size_t(i)]); name && name->compare(aSektion, Qt::CaseInsensitive) == 0) {
                kopf = i;
                break;
            }
        if (kopf < 0) {
            SichereZeilenende();
            fZeilen.push_back(QLatin1Char('[') + aSektion + QLatin1Char(']') + fEnde);
            fZeilen.push_back(aSchluessel + QLatin1Char('=') + aWert + fEnde);
            return;
        }
        // A new key goes behind this line, ahead of the blank lines that part the section from the
        // next. With "[Host]", "a=1", "" and "[Devices]" it ends as 1 and the key is inserted at
        // 2.
        int letzte = kopf; // last line with content in the section
        for (int i = kopf + 1; i < int(fZeilen.size()); ++i) {
            const QString &z = fZeilen[size_t(i)];
            if (SektionsName(z))
                break;
            // Stands before the test for ";" so that comment lines count as content and a new key
            // lands behind them.
            if (!z.trimmed().isEmpty())
                letzte = i;
            const qsizetype gleich = z.indexOf(QLatin1Char('='));
            if (gleich < 0 || z.trimmed().startsWith(QLatin1Char(';')))
                continue;
            if (z.left(gleich).trimmed().compare(aSchluessel, Qt::CaseInsensitive) == 0) {
                // The key keeps its spelling and the blanks before "="; everything after "=" gives
                // way to the new value, and the line end stays. "Key = 5\r\n" set to 1 becomes
                // "Key =1\r\n".
                fZeilen[size_t(i)] = z.left(gleich + 1) + aWert + Zeilenende(z);
                return;
            }
        }
        // The last line of the file may lack a line end; without this the new key would be glued
        // to it, as in "a=1b=2".
        if (letzte == int(fZeilen.size()) - 1)
            SichereZeilenende();
        fZeilen.insert(fZeilen.begin() + letzte + 1, aSchluessel + QLatin1Char('=') + aWert + fEnde);
    }

    QString Text() const
    {
        QString t;
        for (const QString &z : fZeilen)
            t += z;
        return t;
    }

private:
    // The name of a section header line; none for any other line.
    static std::optional<QString> SektionsName(const QString &aZeile)
    {
        const QString t = aZeile.trimmed();
        if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
            return std::nullopt;
        return t.mid(1, t.size() - 2).trimmed();
    }
    static QString Zeilenende(const QString &aZeile)
    {
        // CR LF is tested first, since such a line ends with a line feed too.
        if (aZeile.endsWith(QLatin1String("\r\n")))
            return QStringLiteral("\r\n");
        if (aZeile.endsWith(QLatin1Char('\n')))
            return QStringLiteral("\n");
        return QString();
    }
    void SichereZeilenende()
    {
        if (!fZeilen.empty() && Zeilenende(fZeilen.back()).isEmpty())
            fZeilen.back() += fEnde;
    }

    std::vector<QString> fZeilen;
    QString fEnde;
};

} // namespace

TUCTrans::TUCTrans(const QString &aScriptPfad)
    : fScriptPfad(aScriptPfad)
{
}

QString TUCTrans::IniDatei() const
{
    return fScriptPfad + QStringLiteral("UCTrans.ini");
}

namespace {
// ASCII digits only and at least one, so the toInt calls that follow never see a sign, a blank or
// an empty text.
bool IstZahl(const QString &aText)
{
    return !aText.isEmpty() && std::all_of(aText.begin(), aText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IstIPv4(const QString &aText)
{
    QString adresse = aText;
    if (const qsizetype schraeg = adresse.indexOf(QLatin1Char('/')); schraeg >= 0) {
        const QString laenge = adresse.mid(schraeg + 1);
        // The size test comes before toInt and keeps the number small. "/24" passes; "/", "/33"
        // and "/024" do not.
        if (!IstZahl(laenge) || laenge.size() > 2 || laenge.toInt() > 32)
            return false;
        adresse.truncate(schraeg);
    }
    const QStringList teile = adresse.split(QLatin1Char('.'));
    return teile.size() == 4 && std::all_of(teile.begin(), teile.end(), [](const QString &t) {
               return IstZahl(t) && t.size() <= 3 && t.toInt() <= 255;
           });
}

// Letters, digits and hyphens in dot-separated labels of 1 to 63 characters, a
// hyphen neither first nor last; all-digit names are addresses, not host names.
bool IstRechnername(const QString &aText)
{
    if (aText.isEmpty() || aText.size() > 253)
        return false;
    bool nurZiffern = true;
    for (const QString &teil : aText.split(QLatin1Char('.'))) {
        if (teil.isEmpty() || teil.size() > 63 || teil.startsWith(QLatin1Char('-')) || teil.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : teil)
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'))
                return false;
        nurZiffern = nurZiffern && IstZahl(teil);
    }
    return !nurZiffern;
}
} // namespace

std::optional<QString> TUCTrans::PruefeAdresse(const QString &aEingabe, QString &aFehler)
{
    const QString adresse = aEingabe.trimmed();
    if (IstIPv4(adresse) || IstRechnername(adresse))
        return adresse;
    // Line breaks and other control characters shown as what they are.
    QString gezeigt = adresse.left(80);
    // Must run before the loop, which would turn CR and LF into replacement characters as well.
    gezeigt.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    for (QChar &c : gezeigt)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    aFehler = adresse.isEmpty()
        ? QStringLiteral("Bitte geben Sie die Adresse für den Netzscan ein.")
        : QStringLiteral("\"%1\" ist keine gültige Adresse für den Netzscan.\n\nErlaubt sind eine IPv4-Adresse "
                         "(vier Zahlen von 0 bis 255, durch Punkte getrennt, z. B. 192.168.1.20) oder ein "
                         "Rechnername (Buchstaben, Ziffern, Bindestriche und Punkte).")
              .arg(gezeigt);
    return std::nullopt;
}

bool TUCTrans::UpdateIni(const QString &aIP)
{
    fFehler.clear();
    const auto adresse = PruefeAdresse(aIP, fFehler);
    if (!adresse)
        return false;
    QFile datei(IniDatei());
    // A missing file is an error and is not created, although QSaveFile could do so; a folder of
    // that name is refused too.
    if (!QFileInfo(datei).isFile()) {
        fFehler = QStringLiteral("Die Datei \"%1\" fehlt; ohne sie kann das Netzwerk nicht gescannt werden.").arg(IniDatei());
        return false;
    }
    if (!datei.open(QIODevice::ReadOnly)) {
        fFehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(IniDatei(), datei.errorString());
        return false;
    }
    const QByteArray bytes = datei.readAll();
    // Closed before the file is replaced, because Windows does not normally let an open file be
    // replaced.
    datei.close();
    const TKodierung kodierung = Erkenne(bytes);
    TZeilen zeilen(TIniFile::DecodeText(bytes));
    // The checked and trimmed address goes in, not aIP as it was typed.
    zeilen.Setze(QStringLiteral("Host"), QStringLiteral("sNetmapHostAddress"), *adresse);
    zeilen.Setze(QStringLiteral("Devices"), QStringLiteral("IP Address00"), *adresse);
    zeilen.Setze(QStringLiteral("Devices"), QStringLiteral("Number of Devices"), QStringLiteral("1"));

    QSaveFile neu(IniDatei());
    // QSaveFile writes to a temporary file and commit puts it in place of the old one. If a step
    // fails, the old file stays as it was.
    if (!neu.open(QIODevice::WriteOnly) || neu.write(Kodiere(zeilen.Text(), kodierung)) < 0 || !neu.commit()) {
        fFehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(IniDatei(), neu.errorString());
        return false;
    }
    return true;
}

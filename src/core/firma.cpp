/*
 * Holds a company's details and joins chosen ones into a single line of text. TFirma owns a
 * TAdresse, which reads the company's fields back through a plain pointer. The format is a comma
 * text of field codes: FormatText splits it, fetches each text through FeldText and stores the
 * result. That result is a snapshot, so a changed field or separator shows only after FormatText
 * has run again. Loading and saving go through one section of a TIniFile.
 */
#include "firma.h"

#include "inifile.h"

#include <QStringList>

const TAdressFelderArr &AdressFelderNamen()
{
    // The order has to match TAdressFelder, because callers index the array by field code: entry 2
    // is "Haus-Nr.", as afHausNr is 2.
    static const TAdressFelderArr kNamen{
        QStringLiteral("Name"),    QStringLiteral("Straße"),   QStringLiteral("Haus-Nr."),
        QStringLiteral("PLZ"),     QStringLiteral("Ort"),      QStringLiteral("Telefon"),
        QStringLiteral("Internet"), QStringLiteral("Mail"),    QStringLiteral("Mobil"),
        QStringLiteral("Trennzeichen"), QStringLiteral("Leerzeichen")};
    return kNamen;
}

namespace {

// Elements of a comma text: commas and blanks outside double quotes separate,
// an element may be enclosed in double quotes ("" inside stands for one quote).
QStringList CommaTextElemente(const QString &aText)
{
    // The text a, "b ""c""", gives three elements: a, then b "c", then an empty one for the comma
    // at the end. Two commas in a row give an empty element as well. A quote that is never closed
    // takes in the rest of the text.
    QStringList elemente;
    int i = 0;
    const int n = aText.size();
    auto istTrenner = [](QChar c) { return c == QLatin1Char(',') || c <= QLatin1Char(' '); };
    // Blanks are skipped before each element, so the main loop starts on a quote, a comma or text
    // and moves forward on every pass.
    while (i < n && aText[i] <= QLatin1Char(' '))
        ++i;
    while (i < n) {
        QString e;
        if (aText[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (aText[i] == QLatin1Char('"')) {
                    if (i + 1 < n && aText[i + 1] == QLatin1Char('"')) {
                        e += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                e += aText[i++];
            }
        } else {
            while (i < n && !istTrenner(aText[i]))
                e += aText[i++];
        }
        elemente << e;
        while (i < n && aText[i] <= QLatin1Char(' '))
            ++i;
        if (i < n && aText[i] == QLatin1Char(',')) {
            ++i;
            while (i < n && aText[i] <= QLatin1Char(' '))
                ++i;
            // The main loop ends here, so the empty element after a final comma has to be added by
            // hand.
            if (i == n)
                elemente << QString();
        }
    }
    return elemente;
}

} // namespace

TAdresse::TAdresse(TFirma *aFirma)
    : fFirma(aFirma)
{
}

void TAdresse::setFormat(const QString &aFormat)
{
    // An equal format leaves the line as it is, even if fields have changed since; FormatText
    // refreshes it in that case.
    if (aFormat == fFormat)
        return;
    fFormat = aFormat;
    FormatText();
}

void TAdresse::setTrenner(const QString &aTrenner)
{
    fTrenner = aTrenner;
    // Values read from an INI file are trimmed, so brackets are the way to keep blanks around a
    // separator: "[ • ]" has 5 characters, and mid(1, 3) gives " • ". The bracketed form stays in
    // fTrenner, so saving writes it back unchanged.
    fTrenner2 = aTrenner.contains(QLatin1Char('[')) ? aTrenner.mid(1, aTrenner.size() - 2) : aTrenner;
}

void TAdresse::FormatText()
{
    // A format read from a file may name a long field a million times. The line never
    // grows beyond a few times the texts it is made of: far above any real line, and
    // memory stays in proportion to the file.
    qsizetype grenze = fFormat.size();
    for (int code = afName; code <= afLeer; ++code)
        grenze += FeldText(code).size();
    // With format "0,10,9,10,4", name "Abc", town "Ulm", separator "•" and the other fields empty,
    // the limit is (11 + 3 + 3 + 1 + 1) * 4 = 76, while the line "Abc • Ulm" needs 9.
    grenze *= 4;
    QString zeile;
    for (const QString &e : CommaTextElemente(fFormat)) {
        bool ok = false;
        const int code = e.toInt(&ok);
        // An element that is no number contributes nothing.
        if (ok)
            zeile += FeldText(code);
        if (zeile.size() >= grenze) {
            zeile.truncate(grenze);
            break;
        }
    }
    fFullText = zeile;
}

QString TAdresse::FeldText(int aCode) const
{
    // Without a company only the separator and the blank have a text; the other codes give an
    // empty string, as unknown codes do below.
    if (!fFirma)
        return aCode == afTrenner ? fTrenner2 : aCode == afLeer ? QStringLiteral(" ") : QString();
    switch (aCode) {
    case afName: return fFirma->Name();
    case afStrasse: return fFirma->Strasse();
    case afHausNr: return fFirma->HausNr();
    case afPLZ: return fFirma->PLZ();
    case afOrt: return fFirma->Ort();
    case afTelefon: return fFirma->Telefon();
    case afInternet: return fFirma->Internet();
    case afMail: return fFirma->Mail();
    case afMobil: return fFirma->Mobil();
    case afTrenner: return fTrenner2;
    case afLeer: return QStringLiteral(" ");
    default: return QString();
    }
}

void TAdresse::Assign(const TAdresse &aQuelle)
{
    fFormat = aQuelle.fFormat;
    setTrenner(aQuelle.fTrenner);
    fFullText = aQuelle.fFullText;
    // The pointer is taken over too, so a later FormatText here reads the source's company, which
    // must still exist then.
    fFirma = aQuelle.fFirma;
    fAnordnung = aQuelle.fAnordnung;
}

TFirma::TFirma()
    : fAdresse(std::make_unique<TAdresse>(this))
{
}

// Replaces every field: a missing key gives its default, not the value held before. A key that is
// present but empty gives an empty text.
void TFirma::LoadFromIni(const TIniFile &aIni, const QString &aSection)
{
    fName = aIni.ReadString(aSection, QStringLiteral("Firmenname"), QStringLiteral("Brennwick Factory GmbH"));
    fLogo = aIni.ReadString(aSection, QStringLiteral("Logo"), QString());
    fPLZ = aIni.ReadString(aSection, QStringLiteral("PLZ"), QString());
    fOrt = aIni.ReadString(aSection, QStringLiteral("Ort"), QString());
    fStrasse = aIni.ReadString(aSection, QStringLiteral("Strasse"), QString());
    fHausNr = aIni.ReadString(aSection, QStringLiteral("HausNr"), QString());
    fTelefon = aIni.ReadString(aSection, QStringLiteral("Telefon"), QString());
    fMobil = aIni.ReadString(aSection, QStringLiteral("Mobil"), QString());
    fInternet = aIni.ReadString(aSection, QStringLiteral("Internet"), QString());
    fMail = aIni.ReadString(aSection, QStringLiteral("Mail"), QString());
    // The separator is set before the format, because a changed format builds the line at once
    // from the separator and the fields read above.
    fAdresse->setTrenner(aIni.ReadString(aSection, QStringLiteral("AdressTrenner"), QStringLiteral("•")));
    fAdresse->setFormat(aIni.ReadString(aSection, QStringLiteral("Adresszeile"), QStringLiteral("0")));
}

void TFirma::Save2Ini(TIniFile &aIni, const QString &aSection) const
{
    // Erasing first also drops keys that are not written below. The first WriteString then creates
    // the section anew at the end of the file. All this happens in memory until the TIniFile
    // writes itself out.
    aIni.EraseSection(aSection);
    aIni.WriteString(aSection, QStringLiteral("Firmenname"), fName);
    aIni.WriteString(aSection, QStringLiteral("Logo"), fLogo);
    aIni.WriteString(aSection, QStringLiteral("PLZ"), fPLZ);
    aIni.WriteString(aSection, QStringLiteral("Ort"), fOrt);
    aIni.WriteString(aSection, QStringLiteral("Strasse"), fStrasse);
    aIni.WriteString(aSection, QStringLiteral("HausNr"), fHausNr);
    aIni.WriteString(aSection, QStringLiteral("Telefon"), fTelefon);
    aIni.WriteString(aSection, QStringLiteral("Mobil"), fMobil);
    aIni.WriteString(aSection, QStringLiteral("Internet"), fInternet);
    aIni.WriteString(aSection, QStringLiteral("Mail"), fMail);
    aIni.WriteString(aSection, QStringLiteral("AdressTrenner"), fAdresse->Trenner());
    aIni.WriteString(aSection, QStringLiteral("Adresszeile"), fAdresse->Format());
}

/*
 * Reads the devices of a network map from an XML file into a list and looks for the success mark
 * in a status file. Netmap goes down from scaledata through network_maps and network_map to each
 * device_map, skips other elements on the way and lets FeldText collect the text of a device's
 * fields. The caller's list is replaced only at the very end; on any error before that a
 * TXMLFehler is thrown and the list stays as it was. StatusOk throws nothing of its own and
 * answers false for a file it cannot open.
 */
#include "xmllumadeck.h"

#include "inifile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

QString Kurzname(const QString &aDatei)
{
    return QStringLiteral("\"%1\"").arg(aDatei);
}

// The text of the element the reader stands on, with the text of every element
// inside it, read token by token up to its end tag. Qt's own reader for this
// follows each nested element with one more call, so a deeply nested answer would
// run the stack over; counting the depth costs nothing per level.
QString FeldText(QXmlStreamReader &aLeser)
{
    QString text;
    // Starts at 1 because the start tag of the element has been read already. In
    // "<a>x<b>y</b></a>" the depth goes 1, 2, 1, 0 and the text is "xy".
    qint64 tiefe = 1;
    // atEnd is also true after an XML error, so a broken file ends the loop with partial text; the
    // caller has to ask hasError.
    while (tiefe > 0 && !aLeser.atEnd()) {
        switch (aLeser.readNext()) {
        case QXmlStreamReader::StartElement:
            ++tiefe;
            break;
        case QXmlStreamReader::EndElement:
            --tiefe;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += aLeser.text();
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

// A missing child gives an empty text, just like an empty element; callers cannot tell the two
// apart.
QString TXMLLumadeck::LeseElement(const QHash<QString, QString> &aKinder, const QString &aName)
{
    return aKinder.value(aName);
}

bool TXMLLumadeck::Netmap(const QString &aDatei, TNetzmapListe &aListe)
{
    QFile datei(aDatei);
    if (!datei.open(QIODevice::ReadOnly))
        throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 kann nicht gelesen werden: %2")
                             .arg(Kurzname(aDatei), datei.errorString()));
    QXmlStreamReader leser(&datei);
    // Read into a list of its own: a bad device takes over none of the others.
    TNetzmapListe neu;
    bool netzwerke = false;
    // readNextStartElement gives false at the end tag of the enclosing element or on an error, so
    // each nested loop sees the children of one element. This works only if each child is consumed
    // up to its end tag, by a skip or by a loop of its own.
    if (leser.readNextStartElement() && leser.name() == QLatin1String("scaledata")) {
        while (leser.readNextStartElement()) {
            // Only the first network_maps counts, and in it only the first network_map; later ones
            // are skipped.
            if (leser.name() != QLatin1String("network_maps") || netzwerke) {
                leser.skipCurrentElement();
                continue;
            }
            netzwerke = true;
            bool ersteMap = true;
            while (leser.readNextStartElement()) {
                if (leser.name() != QLatin1String("network_map") || !ersteMap) {
                    leser.skipCurrentElement();
                    continue;
                }
                ersteMap = false;
                while (leser.readNextStartElement()) {
                    if (leser.name() != QLatin1String("device_map")) {
                        leser.skipCurrentElement();
                        continue;
                    }
                    QHash<QString, QString> kinder;
                    while (leser.readNextStartElement()) {
                        const QString name = leser.name().toString();
                        // Read even for a repeated name, because this moves the reader past the
                        // element. Of several children with the same name the first one stays.
                        const QString text = FeldText(leser).trimmed();
                        if (!kinder.contains(name))
                            kinder.insert(name, text);
                    }
                    // The device may be incomplete here. Without this break a missing device_no
                    // would be reported instead of the XML error; the outer loops end by
                    // themselves, as the reader stays in its error state.
                    if (leser.hasError())
                        break;
                    bool ok = false;
                    const QString geraet = LeseElement(kinder, QStringLiteral("device_no"));
                    // An empty, missing or non-numeric device_no leaves ok false, and the whole
                    // map is refused.
                    const int geraeteNr = geraet.toInt(&ok);
                    if (!ok)
                        throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 enthält ein Gerät ohne gültige "
                                                        "Gerätenummer (device_no \"%2\"); es wurde nichts übernommen.")
                                             .arg(Kurzname(aDatei), geraet));
                    const QString store = LeseElement(kinder, QStringLiteral("store_no"));
                    // A missing or empty store_no counts as 0. In that case ok keeps the true from
                    // the device number, so the test below passes.
                    const int storeNr = store.isEmpty() ? 0 : store.toInt(&ok);
                    if (!ok)
                        throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 enthält ein Gerät mit ungültiger "
                                                        "Filialnummer (store_no \"%2\"); es wurde nichts übernommen.")
                                             .arg(Kurzname(aDatei), store));
                    auto eintrag = std::make_unique<TFilialBasis>();
                    eintrag->setGeraeteNr(geraeteNr);
                    eintrag->setStoreNr(storeNr);
                    // The store number serves as the entry's number and its name too: store_no 7
                    // gives Nr 7 and "Netscan 7".
                    eintrag->setNr(storeNr);
                    eintrag->setIP(LeseElement(kinder, QStringLiteral("address")));
                    eintrag->setSerienNr(LeseElement(kinder, QStringLiteral("serial_no")));
                    eintrag->setBezeichnung(QStringLiteral("Netscan %1").arg(storeNr));
                    neu.push_back(std::move(eintrag));
                }
            }
        }
        // An XML error goes first: if the file broke off before network_maps, the message further
        // down with the line number says more.
        if (!leser.hasError() && !netzwerke)
            throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 enthält kein Element \"network_maps\"; "
                                            "es wurde nichts übernommen.").arg(Kurzname(aDatei)));
    } else if (!leser.hasError()) {
        throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 enthält kein Element \"scaledata\"; "
                                        "es wurde nichts übernommen.").arg(Kurzname(aDatei)));
    }
    if (leser.hasError())
        throw TXMLFehler(QStringLiteral("Die Netzwerkübersicht %1 ist keine gültige XML-Datei (Zeile %2: %3); "
                                        "es wurde nichts übernommen.")
                             .arg(Kurzname(aDatei))
                             .arg(leser.lineNumber())
                             .arg(leser.errorString()));
    // Replaces the former content and does not append to it. A map without devices is no error and
    // leaves the list empty.
    aListe = std::move(neu);
    return true;
}

bool TXMLLumadeck::StatusOk(const QString &aStatusdatei)
{
    QFile datei(aStatusdatei);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // The text is searched, not parsed: "<status/>" must stand there exactly so, and "<status />"
    // with a blank does not count.
    return TIniFile::DecodeText(datei.readAll()).contains(QLatin1String("<status/>"));
}

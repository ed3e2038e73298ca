#pragma once
// UCTrans's answer files: the network map (one entry per device found) and the
// status file that says whether the scan succeeded.
#include "filialen.h"

#include <QHash>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// An answer file that cannot be taken over; the text says why, in German.
class TXMLFehler : public std::runtime_error {
public:
    explicit TXMLFehler(const QString &aText) : std::runtime_error(aText.toStdString()) {}
    QString Text() const { return QString::fromStdString(what()); }
};

using TNetzmapListe = std::vector<std::unique_ptr<TFilialBasis>>;

class TXMLLumadeck {
public:
    TXMLLumadeck() = delete;

    // Replaces aListe by the devices of the first network_map of aDatei, in file
    // order. A file that cannot be read, is no XML, lacks scaledata or
    // network_maps, or holds a device without a whole-number device_no raises
    // TXMLFehler; aListe is then left as it was.
    static bool Netmap(const QString &aDatei, TNetzmapListe &aListe);
    // True when the status file's text holds "<status/>".
    static bool StatusOk(const QString &aStatusdatei);

private:
    // The text of the child element aName; empty when missing or empty.
    static QString LeseElement(const QHash<QString, QString> &aKinder, const QString &aName);
};

#pragma once
// The three items of the running text: a greeting and the numbered texts of
// "Laufschrift.dat", and a date line composed at start.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

class TLauftext {
public:
    TLauftext() = delete;

    // Bytes of "Laufschrift.dat" read at most, and characters an item keeps at most
    // (markup included); what is cut is said once.
    static constexpr qint64 DateiGrenze = 1 << 20;
    static constexpr int ZeichenGrenze = 10000;

    // The three HTML items from the file aDatei for the day aHeute; a missing file
    // gives two empty items and the date line. Items longer than ZeichenGrenze are cut.
    static QStringList Eintraege(const QString &aDatei, const QDate &aHeute, const QLocale &aLocale = QLocale());
    // "Heute ist <b>Montag</b>, der <b>1. Januar 2024</b>, ..." with day of year,
    // ISO 8601 week and the days left in the year.
    static QString Datumszeile(const QDate &aHeute, const QLocale &aLocale = QLocale());
};

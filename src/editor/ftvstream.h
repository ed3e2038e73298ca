#pragma once
// The binary component-stream coding of the slide document file: typed values and
// property entries. Every read is bounded by the data actually present.
#include "graphbild.h"
#include "graphtypen.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

// Value type bytes of the component stream.
enum TWertTyp : quint8 {
    vaNull = 0x00,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaString = 0x06,
    vaIdent = 0x07,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaBinary = 0x0A,
    vaSet = 0x0B,
    vaLString = 0x0C,
    vaWString = 0x12,
    vaUTF8String = 0x14,
};

class TStreamSchreiber {
public:
    explicit TStreamSchreiber(QByteArray &aZiel) : fZiel(aZiel) {}

    void Roh(const QByteArray &a) { fZiel.append(a); }
    void Byte(quint8 a) { fZiel.append(char(a)); }
    void Int32(qint32 a);
    void ShortString(const QByteArray &aUtf8);
    void UTF16(const QString &a); // 4-byte count of code units, then UTF-16LE

    // Property entries: the path as a short string, then the value.
    void Name(const char *aPfad) { ShortString(QByteArray(aPfad)); }
    void Integer(int aWert);          // smallest of Int8, Int16, Int32
    void String(const QString &aText); // String, LString, UTF8String or WString
    void Ident(const QByteArray &aName);
    void Boolean(bool a) { Byte(a ? vaTrue : vaFalse); }
    void Binary(const QByteArray &aDaten);
    void Set(const QList<QByteArray> &aNamen);
    void Color(TColor aFarbe); // named colours as identifiers, others as integers
    void Charset(int aCharset);

    template <typename E> void Enum(E aWert) { Ident(EnumName(aWert)); }
    template <typename E> void Menge(TMenge<E> aMenge)
    {
        QList<QByteArray> namen;
        for (int i = 0; i < int(TEnumNamen<E>::Namen.size()); ++i)
            if (aMenge.Enthaelt(E(i)))
                namen << QByteArray(TEnumNamen<E>::Namen[size_t(i)]);
        Set(namen);
    }

private:
    QByteArray &fZiel;
};

class TStreamLeser {
public:
    explicit TStreamLeser(const QByteArray &aDaten, qsizetype aPos = 0) : fDaten(aDaten), fPos(aPos) {}

    qsizetype Pos() const { return fPos; }
    qsizetype Rest() const { return fDaten.size() - fPos; }
    const QByteArray &Daten() const { return fDaten; }
    // Raises TStreamFehler when fewer than aAnzahl bytes remain.
    void Brauche(qsizetype aAnzahl) const;

    quint8 Byte();
    qint32 Int32();
    QByteArray Roh(qsizetype aAnzahl);
    QByteArray ShortString();
    QString UTF16(int aMaxEinheiten);

    // Typed values; each raises TStreamFehler ("Ungültiger Eigenschaftswert") when the
    // value has another type.
    TWertTyp Typ();
    int Integer();
    QString String();
    QByteArray Ident();
    bool Boolean();
    QByteArray Binary();
    QList<QByteArray> Set();
    TColor Color();
    int Charset();
    template <typename E> E Enum()
    {
        const QByteArray name = Ident();
        if (auto e = EnumAusName<E>(name))
            return *e;
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
    template <typename E> TMenge<E> Menge()
    {
        TMenge<E> m;
        for (const QByteArray &n : Set()) {
            auto e = EnumAusName<E>(n);
            if (!e)
                throw TStreamFehler(UngueltigerWert().toStdString());
            m.Setze(*e, true);
        }
        return m;
    }

    static QString UngueltigerWert();

    // Pixels the pictures read from this stream may still decode to: the pictures of
    // one document are bounded as a whole.
    qint64 &BildpixelRest() { return fBildpixelRest; }

private:
    const QByteArray &fDaten;
    qsizetype fPos;
    qint64 fBildpixelRest = MaxDokumentBildpixel;
};

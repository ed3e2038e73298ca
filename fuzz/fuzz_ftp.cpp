// What an FTP server sends: its replies, read one after another from the bytes as the
// client does, and its directory listings in both forms. A reply that the parser
// calls complete must lie inside the bytes and make progress; the rest is a find
// for the sanitizers.
#include "ftpclient.h"
#include "fuzzumgebung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StarteFuzzUmgebung();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    const QByteArray daten(reinterpret_cast<const char *>(aDaten), qsizetype(aGroesse));
    QByteArray rest = daten;
    for (;;) {
        TFtpAntwort antwort;
        qsizetype laenge = 0;
        const TFtpAntwortStand stand = TFtpClient::ParseAntwort(rest, antwort, laenge);
        if (stand != TFtpAntwortStand::Vollstaendig)
            break;
        if (laenge <= 0 || laenge > rest.size() || antwort.Code < 0 || antwort.Code > 999)
            std::abort();
        antwort.Zeile();
        rest.remove(0, laenge);
    }
    for (const bool mlsd : {false, true})
        for (const TFtpEintrag &e : TFtpClient::ParseListing(daten, mlsd))
            if (e.Name.isEmpty() || e.Groesse < -1)
                std::abort();
    return 0;
}

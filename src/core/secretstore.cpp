/*
 * Encrypts short texts into prefixed strings and opens them again with one symmetric key kept in a
 * file. Schuetze and Oeffne both get the key through Schluessel, which caches it in the store; the
 * difference is that Schuetze may create a missing key, while Oeffne never does, since a new key
 * could not open an old value. Failures while protecting are thrown, failures while opening come
 * back as nullopt.
 */
#include "secretstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("enc1:");
} // namespace

void InitSodium()
{
    // sodium_init returns 1 when it has already run, so only a negative result is an error.
    if (sodium_init() < 0)
        throw TSecretStoreError("libsodium kann nicht gestartet werden.");
}

void SchreibePrivateDatei(const QString &aDatei, const QByteArray &aInhalt)
{
    QDir().mkpath(QFileInfo(aDatei).absolutePath());
    // Made with mode 0600 from the start and renamed into place, so the key is never
    // readable by others and never half written.
    const QByteArray path = QFile::encodeName(aDatei);
    const QByteArray tmp = path + ".tmp";
    int fd = ::open(tmp.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    // A short write counts as a failure too: a truncated key must not be renamed into place.
    bool ok = fd >= 0 && ::write(fd, aInhalt.constData(), size_t(aInhalt.size())) == aInhalt.size();
    // The data are forced to disk before the rename, so that after a crash the final name does not
    // point at an empty file.
    ok = fd >= 0 && ::fsync(fd) == 0 && ok;
    if (fd >= 0)
        ::close(fd);
    ok = ok && ::rename(tmp.constData(), path.constData()) == 0;
    if (!ok) {
        ::unlink(tmp.constData());
        throw TSecretStoreError(
            QStringLiteral("Die Schlüsseldatei \"%1\" kann nicht angelegt werden.").arg(aDatei).toStdString());
    }
}

QString TSecretStore::DefaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Lumadeck/secret.key");
}

TSecretStore::TSecretStore(QString aKeyFile)
    : fKeyFile(std::move(aKeyFile))
{
}

bool TSecretStore::IstGeschuetzt(const QString &aWert) { return aWert.startsWith(kPrefix); }

// An empty result is not kept as a key: after an Oeffne that found none, a later Schuetze on the
// same store tries again and may create it.
QByteArray TSecretStore::Schluessel(bool aAnlegen) const
{
    if (fSchluessel.isEmpty())
        fSchluessel = LiesOderMacheSchluessel(aAnlegen);
    return fSchluessel;
}

QByteArray TSecretStore::LiesOderMacheSchluessel(bool aAnlegen) const
{
    QFile f(fKeyFile);
    if (f.open(QIODevice::ReadOnly)) {
        // One byte more than a key is asked for, so a file that is too long shows up: 33 bytes
        // read instead of 32.
        const QByteArray key = f.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == int(crypto_secretbox_KEYBYTES))
            return key;
        if (!aAnlegen)
            return {};
        // A damaged file is reported, not replaced, because a new key would make every value
        // protected with the old one unreadable.
        throw TSecretStoreError(QStringLiteral("Die Schlüsseldatei \"%1\" ist beschädigt.").arg(fKeyFile).toStdString());
    }
    if (!aAnlegen)
        return {};
    QByteArray key(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    SchreibePrivateDatei(fKeyFile, key);
    return key;
}

QString TSecretStore::Schuetze(const QString &aKlartext) const
{
    if (aKlartext.isEmpty())
        return {};
    InitSodium();
    const QByteArray key = Schluessel(true);
    const QByteArray plain = aKlartext.toUtf8();
    // One buffer holds nonce, authentication tag and ciphertext in that order. A 10-byte password
    // takes 24 + 16 + 10 = 50 bytes, which is 68 characters in base64 and 73 with the prefix.
    QByteArray out(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    // A nonce must not be used twice with the same key. Drawn afresh for each call, it also makes
    // equal passwords give different values.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), quint64(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> TSecretStore::Oeffne(const QString &aWert) const
{
    if (!IstGeschuetzt(aWert))
        return aWert;
    InitSodium();
    const QByteArray key = Schluessel(false);
    if (key.isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(aWert.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Anything shorter than nonce plus tag (40 bytes) cannot be a box and would make the length of
    // plain negative. Exactly 40 bytes would be an empty text.
    if (!decoded || decoded.decoded.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray &box = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherLen = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherLen - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The tag is checked during opening, so a wrong key or a single changed byte ends here instead
    // of yielding garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherLen), nonce, reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

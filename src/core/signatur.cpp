/*
 * Creates, stores and uses an Ed25519 key pair for detached signatures. Signing and exporting the
 * public key both start from GeheimerSchluessel, which reads the key file anew each time and makes
 * it on the first call. Pruefe is static and needs no key file, only the public key as text. File
 * writing, libsodium start and the error type are shared with the secret store.
 */
#include "signatur.h"

#include "secretstore.h"

#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace {
const unsigned char *Bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }
} // namespace

QString TSignatur::DefaultKeyFile()
{
    // Derived from the secret store's path, so both key files stay in the same folder if that one
    // moves.
    return QFileInfo(TSecretStore::DefaultKeyFile()).absolutePath() + QStringLiteral("/signatur.key");
}

TSignatur::TSignatur(QString aKeyFile)
    : fKeyFile(std::move(aKeyFile))
{
}

QByteArray TSignatur::GeheimerSchluessel() const
{
    InitSodium();
    QFile f(fKeyFile);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray geheim = f.read(crypto_sign_SECRETKEYBYTES + 1);
        // Throws instead of making a new pair, since a new one would no longer match the public
        // key already handed out.
        if (geheim.size() != int(crypto_sign_SECRETKEYBYTES))
            throw TSecretStoreError(
                QStringLiteral("Die Schlüsseldatei \"%1\" ist beschädigt.").arg(fKeyFile).toStdString());
        return geheim;
    }
    // libsodium fills both halves, but only the secret key is saved; the public one can be
    // recovered from it.
    QByteArray oeffentlich(int(crypto_sign_PUBLICKEYBYTES), Qt::Uninitialized);
    QByteArray geheim(int(crypto_sign_SECRETKEYBYTES), Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(oeffentlich.data()),
                        reinterpret_cast<unsigned char *>(geheim.data()));
    SchreibePrivateDatei(fKeyFile, geheim);
    return geheim;
}

QString TSignatur::OeffentlicherSchluessel() const
{
    const QByteArray geheim = GeheimerSchluessel();
    QByteArray oeffentlich(int(crypto_sign_PUBLICKEYBYTES), Qt::Uninitialized);
    // An Ed25519 secret key in libsodium's format contains its public key, so no second file has
    // to be kept in step.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char *>(oeffentlich.data()), Bytes(geheim));
    return QString::fromLatin1(oeffentlich.toBase64());
}

QByteArray TSignatur::Signiere(const QByteArray &aDaten) const
{
    const QByteArray geheim = GeheimerSchluessel();
    QByteArray signatur(int(crypto_sign_BYTES), Qt::Uninitialized);
    // The length output may be null because a detached signature always has crypto_sign_BYTES
    // bytes.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signatur.data()), nullptr, Bytes(aDaten),
                         quint64(aDaten.size()), Bytes(geheim));
    return signatur;
}

bool TSignatur::Pruefe(const QString &aOeffentlich, const QByteArray &aDaten, const QByteArray &aSignatur)
{
    InitSodium();
    // Trimmed first, because the strict decoding would reject a key read from a file with a
    // trailing newline.
    const auto schluessel = QByteArray::fromBase64Encoding(aOeffentlich.trimmed().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
    // The verification reads fixed lengths from both pointers, so the sizes must be right before
    // the call.
    if (!schluessel || schluessel.decoded.size() != int(crypto_sign_PUBLICKEYBYTES)
        || aSignatur.size() != int(crypto_sign_BYTES))
        return false;
    return crypto_sign_verify_detached(Bytes(aSignatur), Bytes(aDaten), quint64(aDaten.size()),
                                       Bytes(schluessel.decoded))
        == 0;
}

#pragma once
// Signs the player program that a send puts on a display stick, so the stick installs
// only a program that comes from this installation: Ed25519 (libsodium), the key pair
// in the user's config folder (mode 0600, made on first use). The stick is given the
// public key once, when it is set up.
#include <QByteArray>
#include <QString>

class TSignatur {
public:
    // Default key file: <config folder>/Lumadeck/signatur.key
    static QString DefaultKeyFile();
    explicit TSignatur(QString aKeyFile = DefaultKeyFile());

    // Base64 of the public key. Raises TSecretStoreError when no key can be made.
    QString OeffentlicherSchluessel() const;
    // Detached signature of aDaten (64 bytes).
    QByteArray Signiere(const QByteArray &aDaten) const;
    // True only when aSignatur is a signature of aDaten by the key aOeffentlich (base64).
    static bool Pruefe(const QString &aOeffentlich, const QByteArray &aDaten, const QByteArray &aSignatur);

private:
    QByteArray GeheimerSchluessel() const;
    QString fKeyFile;
};

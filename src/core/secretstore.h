#pragma once
// Protects secrets at rest (FTP passwords) with a per-user key: libsodium secretbox,
// 32-byte key in the user's config folder, mode 0600, made on first use.
// A protected value is "enc1:" + base64(nonce + box); any other text is a plain value.
#include <QString>
#include <optional>
#include <stdexcept>

class TSecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts libsodium (once is enough, more calls cost nothing). Raises TSecretStoreError
// when it cannot.
void InitSodium();

// Writes a key file readable by its owner only (mode 0600 from the start, renamed into
// place). Raises TSecretStoreError when it cannot.
void SchreibePrivateDatei(const QString &aDatei, const QByteArray &aInhalt);

class TSecretStore {
public:
    // Default key file: <config folder>/Lumadeck/secret.key
    static QString DefaultKeyFile();
    explicit TSecretStore(QString aKeyFile = DefaultKeyFile());

    static bool IstGeschuetzt(const QString &aWert);

    // Empty stays empty. Raises TSecretStoreError when no key can be made.
    QString Schuetze(const QString &aKlartext) const;
    // The plain text; a value without the prefix is returned as it is; nullopt when a
    // protected value cannot be opened (other user's key, damaged value).
    std::optional<QString> Oeffne(const QString &aWert) const;

private:
    QByteArray Schluessel(bool aAnlegen) const;
    QByteArray LiesOderMacheSchluessel(bool aAnlegen) const;
    QString fKeyFile;
    mutable QByteArray fSchluessel; // read once per store: lists open many values in a row
};

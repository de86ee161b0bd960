#pragma once
// The password hash and the program's own reversible cipher of stored
// settings (SMS address, mail passwords).

#include <QString>

namespace velkor {

// MD5 of the trimmed text as 32 upper-case hex digits. Characters outside
// ASCII hash as "?": the stored password hashes were made that way.
QString GeraMd5(const QString &texto);

// Mode "C" enciphers (random seed, two hex digits per character), "D"
// deciphers; any other mode or an empty text gives an empty text. The key is
// the installation's (Instalacao::ChaveCifra), which the start has checked
// against the database; without one it throws ErroComMensagem rather than
// store or show what no other workstation could read.
QString Criptografa(const QString &modo, const QString &texto);
// The same with a key of the caller's (the key's migration).
QString Criptografa(const QString &modo, const QString &texto, const QString &chave);

// A new installation's key: 93 random upper-case letters and digits.
QString GeraChaveCifra();
// What the database keeps to recognise a key without holding it: SHA-256 of
// the key, 64 hex digits.
QString ConferenciaChaveCifra(const QString &chave);

}  // namespace velkor

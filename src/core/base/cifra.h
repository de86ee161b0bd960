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
// the installation's (Instalacao::ChaveCifra).
QString Criptografa(const QString &modo, const QString &texto);

}  // namespace velkor

#pragma once
// Password hashes. Staff passwords are kept as the upper-case MD5 hex of the
// upper-cased, trimmed text with every character above 127 turned into "?"
// first: the rows already stored depend on exactly that form. The support
// login has no built-in password: it exists only while the installation
// settings hold its slow salted hash (PBKDF2-HMAC-SHA256).

#include <QString>

namespace velkor {

// The stored form of a staff password.
QString HashSenha(const QString &senha);
// Compares two hashes without leaking, by timing, where they differ.
bool HashesIguais(const QString &a, const QString &b);
// True when the typed password matches the stored hash.
bool ConfereSenha(const QString &senhaDigitada, const QString &hashGuardado);

// The login name of the support session.
inline const QString UsuarioSuporte = QStringLiteral("SUPORTE");

// True when the installation settings define a support password.
bool SuporteConfigurado();
// True when a support password is configured and the typed one matches it
// exactly (the comparison of the derived keys takes the same time wherever
// they differ).
bool ConfereSenhaSuporte(const QString &senha);
// Work factor of a new support hash.
constexpr int IteracoesSenhaSuporte = 600000;
// Writes a new salted hash for the support password (the command-line option,
// tests); an empty password removes the support login. Throws
// std::runtime_error when no random salt can be had.
void DefineSenhaSuporte(const QString &senha, int iteracoes = IteracoesSenhaSuporte);

}  // namespace velkor

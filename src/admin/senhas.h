#pragma once
// Password hashes. Staff passwords are kept as the upper-case MD5 hex of the
// upper-cased, trimmed text with every character above 127 turned into "?"
// first: the rows already stored depend on exactly that form. The support
// login has no built-in password: it exists only while the database's
// configuration row holds its slow salted hash (PBKDF2-HMAC-SHA256). The
// program's database (Dm()) must be open.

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

// True when the database holds a support password.
bool SuporteConfigurado();
// True when a support password is configured and the typed one matches it
// exactly (the comparison of the derived keys takes the same time wherever
// they differ).
bool ConfereSenhaSuporte(const QString &senha);
// Work factor of a new support hash.
constexpr int IteracoesSenhaSuporte = 600000;
// Writes a new salted hash for the support password (the command-line option,
// tests) with an audit row naming the change and `origem` (no secret), in one
// transaction; an empty password removes the support login. Throws
// std::runtime_error when no random salt can be had, ErroBanco when it cannot
// be written (nothing changes).
void DefineSenhaSuporte(const QString &senha, int iteracoes = IteracoesSenhaSuporte,
                        const QString &origem = QStringLiteral("linha de comando"));
// True when the settings file of an earlier version still holds a support
// hash and the database has none: the file decides nothing by itself (any
// user of the workstation can write it), the database administrator may
// bring it.
bool SenhaSuporteNaInstalacao();
// Once the database administrator confirmed it: the file's hash goes into the
// database when it has none (audited, naming `origem`), and leaves the file
// either way. True when one was brought.
bool TrazSenhaSuporteDaInstalacao(
    const QString &origem = QStringLiteral("trazida das configurações da instalação"));
// The file's support lines go, and nothing is brought.
void DescartaSenhaSuporteDaInstalacao();

}  // namespace velkor

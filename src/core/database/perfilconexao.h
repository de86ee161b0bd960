#pragma once
// The connection profile of the current user: the settings "ZN4SISTEMAS" /
// "Velko" (the registry key of the Windows installations). Value names are
// matched without regard to case, as the registry does: the dialog writes
// "User" and "Senha", the connection reads "user" and "senha" + the suffix.
// The file holds the database password, so it is kept readable by its owner only.

#include <QString>
#include <QVariant>

#include <optional>

namespace velkor {

struct DadosConexao {
    QString database;
    QString usuario;
    QString senha;
};

class PerfilConexao {
public:
    // The profile exists (the key was created, even without values).
    static bool existe();
    // A value by name, whatever its case; nothing when missing.
    static std::optional<QVariant> valor(const QString &nome);
    // "Database", "user" and "senha" with the suffix appended; missing ones read empty.
    static DadosConexao le(const QString &sufixo);
    // Writes one value (creating the profile), replacing any spelling of its name.
    // False when it could not be written.
    static bool grava(const QString &nome, const QVariant &valor);
    static QString arquivo();
};

}  // namespace velkor

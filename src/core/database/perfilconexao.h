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
    // As stored: a path, or a whole "host/port:path" (how earlier versions
    // reached a server).
    QString database;
    QString usuario;
    QString senha;
    // The server "Rede (remoto)" names, and its port; empty for a local file.
    QString host;
    QString porta;
    // What the engine is asked to open: the path on that server and port, or
    // the stored text as it stands when no server was chosen or it already
    // names one.
    QString conexao() const;
};

class PerfilConexao {
public:
    // The profile exists (the key was created, even without values).
    static bool existe();
    // A value by name, whatever its case; nothing when missing.
    static std::optional<QVariant> valor(const QString &nome);
    // "Database", "user", "senha", "Host" and "Porta" with the suffix
    // appended; missing ones read empty.
    static DadosConexao le(const QString &sufixo);
    // Writes one value (creating the profile), replacing any spelling of its name.
    // False when it could not be written.
    static bool grava(const QString &nome, const QVariant &valor);
    // Removes a value, whatever the case of its name. False when it could not.
    static bool remove(const QString &nome);
    static QString arquivo();
};

}  // namespace velkor

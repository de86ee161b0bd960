#pragma once
// Per-user screen profiles (configlista): loaded once after the login, edited
// in memory while the program runs, written back when the main window closes.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace velkor {

struct PerfilLista {
    QString lista;    // form name, trimmed and upper-cased
    QString usuario;  // user code as text
    int filtro = 0;
    int parametro = 0;
    int ordem = 0;
    int direcao = 0;  // 1 ascending, 0 descending
    int detalhe = 0;
    QStringList grid;  // "FIELD;index;visible;width" per column
};

// Loads every profile row of the user (AbreCfgLista).
void AbreCfgLista(int usrCodigo);
// The cached row of a list screen, if any (FiltraCfgLista).
std::optional<PerfilLista> FiltraCfgLista(const QString &form);
// Edits or inserts the cached row; nothing reaches the database yet.
void GravaCfgLista(int filtro, int parametro, int detalhe, int ordem, int direcao, const QStringList &grid,
                   const QString &form);
// Writes the changed rows in one transaction. A failure is logged, not shown:
// losing a screen layout must not stop the program from closing.
void AplicaCfgLista();

}  // namespace velkor

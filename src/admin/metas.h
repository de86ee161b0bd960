#pragma once
// Monthly collection goals: a staff member's own months and the months of a
// goal group. Both editors keep the months in a grid; the save writes only
// the months the grid changed since it was loaded (each month is one row,
// known by its month), so another desk's months stay; removals reach the
// audit log only with that save.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace velkor {

class TDm;

struct MetaMes {
    QString mesAno;  // MM/YYYY as typed
    Money valor;
};

// True for two digits, "/", four digits (the month number itself is not checked).
bool MesAnoCompleto(const QString &mesAno);
// A complete MM/YYYY whose month is one of the year's (01 to 12).
bool MesAnoValido(const QString &mesAno);
// -1 when the year of MM/YYYY is before anoAtual, 1 after, 0 the same;
// nothing when the text has no complete year.
std::optional<int> ComparaAnoMeta(const QString &mesAno, int anoAtual);

class ListaMetas {
public:
    // The months as loaded: the save compares the list with them.
    void carrega(std::vector<MetaMes> itens);
    // Empty when the month was appended, else the message to show.
    QString inclui(const QString &mesAno, Money valor);
    // Removes a row, remembered for the audit rows of the save.
    void remove(int indice);

    const std::vector<MetaMes> &itens() const { return m_itens; }
    const std::vector<MetaMes> &removidas() const { return m_removidas; }
    // As loaded; nothing when the list was never loaded (a new record).
    const std::optional<std::vector<MetaMes>> &lidas() const { return m_lidas; }

private:
    std::vector<MetaMes> m_itens;
    std::vector<MetaMes> m_removidas;
    std::optional<std::vector<MetaMes>> m_lidas;
};

// Where a list of goals is kept: its table, the owner's column and the prefix
// of its own columns (<prefixo>_codigo from gen_<tabela>, _mesano, _valor,
// _dthrinclusao, _microlog).
struct TabelaMetas {
    const char *tabela, *dono, *prefixo;
};
inline constexpr TabelaMetas MetasDoGrupo{"grupometavalor", "grm_codigo", "gmv"};
inline constexpr TabelaMetas MetasDoColaborador{"colaboradormeta", "col_codigo", "cmt"};

// "exclusão de meta MM/YYYY 1.234,56"
QString TextoExclusaoMeta(const MetaMes &meta);

// The months a query reads, its columns named mesano and valor; a staff
// member's and a goal group's are read alike.
std::vector<MetaMes> LeMetas(TDm &dm, const QString &sql, const QVariantList &valores);
// Newest first.
std::vector<MetaMes> CarregaMetasColaborador(TDm &dm, int colCodigo);
// In the caller's transaction, after the owner's row: the months the list
// removed, changed or added since it was loaded (all of them replaced when it
// was never loaded), refused whole when another desk changed one of them
// otherwise; one audit row per removed month with the screen's caption.
Desfecho GravaMetas(TDm &dm, const TabelaMetas &t, qint64 dono, const ListaMetas &metas, const QString &tela);

}  // namespace velkor

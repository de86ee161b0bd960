#pragma once
// Monthly collection goals: a staff member's own months and the months of a
// goal group. Both editors keep the months in a grid and the save deletes the
// stored months and writes the grid again; removals reach the audit log only
// with that save.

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
// -1 when the year of MM/YYYY is before anoAtual, 1 after, 0 the same;
// nothing when the text has no complete year.
std::optional<int> ComparaAnoMeta(const QString &mesAno, int anoAtual);

class ListaMetas {
public:
    void carrega(std::vector<MetaMes> itens);
    // Empty when the month was appended, else the message to show.
    QString inclui(const QString &mesAno, Money valor);
    // Removes a row, remembered for the audit rows of the save.
    void remove(int indice);

    const std::vector<MetaMes> &itens() const { return m_itens; }
    const std::vector<MetaMes> &removidas() const { return m_removidas; }

private:
    std::vector<MetaMes> m_itens;
    std::vector<MetaMes> m_removidas;
};

// "exclusão de meta MM/YYYY 1.234,56"
QString TextoExclusaoMeta(const MetaMes &meta);

// The months a query reads, its columns named mesano and valor; a staff
// member's and a goal group's are read alike.
std::vector<MetaMes> LeMetas(TDm &dm, const QString &sql, const QVariantList &valores);
// Newest first.
std::vector<MetaMes> CarregaMetasColaborador(TDm &dm, int colCodigo);
// In the caller's transaction: the stored months replaced by the list's, and
// one audit row per removed month with the screen's caption.
void GravaMetasColaborador(TDm &dm, int colCodigo, const ListaMetas &metas, const QString &tela);

}  // namespace velkor

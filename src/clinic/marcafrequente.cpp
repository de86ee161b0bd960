/*
 * Each doctor's marks live in a column of his own, so the column name built from his code, not a
 * row filter, decides whose marks are read or flipped. ExpressaoMarca gives the expression that
 * fits as the third column of a select read by LeItensFrequentes, while AlternaMarcaFrequente
 * writes that same column.
 */
#include "clinic/marcafrequente.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

QString ExpressaoMarca(const ColunaMedico &coluna, int colCodigo)
{
    if (colCodigo <= 0) return QStringLiteral("0");
    return QStringLiteral("coalesce(%1, 0)").arg(NomeColunaMedico(coluna.prefixo, colCodigo));
}

QList<ItemFrequente> LeItensFrequentes(TDm &dm, const QString &sql, const QVariantList &valores)
{
    QList<ItemFrequente> itens;
    QSqlQuery q = dm.executa(sql, valores, true);
    // The select must give code, description and mark in this order; only a mark equal to 1 sets
    // the flag.
    while (ProximaLinha(dm, q))
        itens.append({q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toInt() == 1});
    return itens;
}

Desfecho AlternaMarcaFrequente(TDm &dm, const ColunaMedico &coluna, const QString &colunaChave,
                               const QVariant &chave, int colCodigo, const QString &falha)
{
    if (colCodigo <= 0) return Desfecho::recusado(falha);
    // The update below names this column, so it has to exist first; a refusal here ends the call
    // with nothing flipped.
    const Desfecho criada = CriaColunasMedico(dm, {coluna}, colCodigo);
    if (!criada.ok()) return criada;
    const QString marca = NomeColunaMedico(coluna.prefixo, colCodigo);
    // One statement reads and writes the mark, so a click from another
    // workstation in between is not undone by a value read earlier.
    const QString sql = QStringLiteral("update %1 set %2 = case when %2 = 1 then 0 else 1 end where %3 = ?")
                            .arg(coluna.tabela, marca, colunaChave);
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("MarcaFrequente");
    opcoes.falha = falha;
    opcoes.caixa = MsgInformacao;
    opcoes.sqlDoLog = &sql;
    return ExecutaGravacao(dm, opcoes, [&] {
        // A key matching no row changes nothing and is refused with the caller's text.
        if (dm.executaComando(sql, {chave}) != 1) return Desfecho::recusado(falha);
        return Desfecho::feito();
    });
}

}  // namespace velkor

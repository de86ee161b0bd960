/*
 * Searches the diseases by name, finds a name by code and flips a doctor's frequent mark. The
 * search builds one select in steps, and its bound values come from the text filter alone.
 */
#include "clinic/tabelacid.h"

#include "clinic/colunasmedico.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/pesquisa.h"

#include <QSqlQuery>

namespace velkor {

QList<ItemFrequente> PesquisaCid(TDm &dm, const QString &texto, bool soFrequentes, int colCodigo)
{
    // The same expression is both the third column and the filter for frequent ones, so what is
    // listed agrees with the mark shown.
    const QString marca = ExpressaoMarca(ColunaFrequenteCid(), colCodigo);
    QString sql = QStringLiteral("select cid_codigo, cid_descricao, %1 from cid where cid_codigo <> ''").arg(marca);
    FiltroSql filtro;
    filtro = CondicaoComoGravadoAoDigitar(QStringLiteral("cid_descricao"), IniciadoPor, texto);
    sql += filtro.condicao;
    if (soFrequentes) sql += QStringLiteral(" and %1 = 1").arg(marca);
    sql += QStringLiteral(" order by cid_descricao");
    return LeItensFrequentes(dm, sql, filtro.valores);
}

QString DescricaoCid(TDm &dm, const QString &codigo)
{
    // Upper-cased before the exact comparison, so "j45" finds "J45"; a blank text returns without
    // a query.
    const QString c = codigo.trimmed().toUpper();
    if (c.isEmpty()) return {};
    QSqlQuery q = dm.executa(QStringLiteral("select cid_descricao from cid where cid_codigo = ?"), {c});
    return ProximaLinha(dm, q) ? q.value(0).toString() : QString();
}

Desfecho AlternaFrequenteCid(TDm &dm, const QString &cid, int colCodigo)
{
    return AlternaMarcaFrequente(dm, ColunaFrequenteCid(), QStringLiteral("cid_codigo"), cid.trimmed(), colCodigo,
                                 ErroFrequenteCid);
}

}  // namespace velkor

/*
 * Describes the batch record for its registration screen and runs two queries on batches: the
 * totals of one batch per company, and the list of batches to choose from. A deleted batch is only
 * flagged. The list leaves it out, while the totals do not test the flag, so they can still be
 * read for members who name it.
 */
#include "partners/lotesnfs.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QSqlQuery>

namespace velkor {

DescricaoRegistro DescricaoLoteNfs()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("LoteNfs"), QStringLiteral("lotensf"), QStringLiteral("lnf"));
    d.tituloLista = QStringLiteral("Lotes para NFS");
    d.tituloEditor = QStringLiteral("Cadastro de lote para nfs");
    d.menu = QStringLiteral("Administrador > Lotes para NFS");
    d.linhaPermissao = PermissaoLoteNfs;
    ExclusaoLogica(d, QStringLiteral("lnf"));
    // The members keep naming a deleted batch.
    d.exclusaoLogicaComUso = true;
    d.perguntaExclusao = QStringLiteral("Deseja excluir esse lote ?");
    d.auditaGravacao = true;
    d.colunaUsuarioInclusao = QStringLiteral("lnf_microlog");
    return d;
}

QList<ValorLoteNfs> ValoresLoteNfs(TDm &dm, qint64 lote)
{
    FiltroSql f = MontaFiltroEmpresas(QStringLiteral("p.emp_codigo"));
    // The batch comes first because its mark stands before the company filter's in the SQL text.
    QVariantList valores{lote};
    valores << f.valores;
    // The inner joins leave out a person without a plan or company. Three selected people on a
    // 50.00 plan in one company give one row with 3 and 150.00; a batch with nobody selected gives
    // an empty list.
    QSqlQuery q = dm.executa(
        QStringLiteral("select e.emp_razao, n.lnf_descricao, count(p.pes_codigo), sum(pl.pla_valor) from pessoa p "
                       "join empresa e on e.emp_codigo = p.emp_codigo join plano pl on pl.pla_codigo = p.pla_codigo "
                       "join lotensf n on n.lnf_codigo = p.lnf_codigo "
                       "where p.pes_natureza = 1 and coalesce(p.pes_excluido, 0) = 0 and p.pes_sel = 1 "
                       "and p.lnf_codigo = ?") +
            f.condicao + QStringLiteral(" group by e.emp_razao, n.lnf_descricao order by e.emp_razao"),
        valores, true);
    QList<ValorLoteNfs> r;
    while (ProximaLinha(dm, q))
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), Money::fromVariant(q.value(3))});
    return r;
}

QList<LoteNfs> LotesNfs(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select lnf_codigo, lnf_descricao from lotensf "
                                            "where coalesce(lnf_excluido, 0) = 0 order by lnf_codigo"),
                             {}, true);
    QList<LoteNfs> r;
    while (ProximaLinha(dm, q)) r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

}  // namespace velkor

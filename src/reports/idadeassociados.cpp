/*
 * Counts covered people by age band. The database groups them by birth year, and each year's count
 * is then added to the band of the age reached in `anoAtual`, whatever the birthday.
 */
#include "reports/idadeassociados.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "reports/filtrosrelatorio.h"

#include <array>

namespace velkor {

QString PessoasCobertas()
{
    // A dependant takes the company and collector of the person it belongs to, and drops out when
    // that person is excluded.
    return QStringLiteral(
        "(select extract(year from t.pes_dtnascimento) ano, t.emp_codigo, t.col_codcobrador from pessoa t "
        "where t.pes_natureza = 1 and coalesce(t.pes_excluido,0) = 0 and t.pes_dtnascimento is not null "
        "union all "
        "select extract(year from d.dep_dtnascimento), t.emp_codigo, t.col_codcobrador from dependente d "
        "join pessoa t on t.pes_codigo = d.pes_codigo and t.pes_natureza = 1 "
        "where coalesce(d.dep_excluido,0) = 0 and d.dep_dtnascimento is not null "
        "and coalesce(t.pes_excluido,0) = 0) pessoas");
}

int FaixaDaIdade(int idade)
{
    // Bands end on the tens: 10 gives 0, 11 and 20 give 1, 100 gives 9 and 101 gives 10. Negative
    // ages fall in band 0.
    if (idade <= 10) return 0;
    if (idade > 100) return 10;
    return (idade - 1) / 10;
}

QList<FaixaIdade> CarregaFaixasIdade(TDm &dm, const QString &empresas, int anoAtual)
{
    QList<FaixaIdade> faixas;
    // These labels must follow the index order of FaixaDaIdade.
    for (int i = 0; i < 10; ++i)
        faixas.append({QStringLiteral("De %1 a %2 anos").arg(i == 0 ? 0 : i * 10 + 1).arg((i + 1) * 10), 0});
    faixas.append({QStringLiteral("Acima de 100 anos"), 0});
    const FiltroSql filtro = FiltroMarcados(QStringLiteral("pessoas.emp_codigo"), empresas);
    // The fixed condition gives the optional " and ..." filter a where clause to follow.
    QSqlQuery q = dm.executa(QStringLiteral("select pessoas.ano, count(*) from ") + PessoasCobertas() +
                                 QStringLiteral(" where pessoas.emp_codigo > 0") + filtro.condicao +
                                 QStringLiteral(" group by pessoas.ano"),
                             filtro.valores, true);
    while (ProximaLinha(dm, q)) faixas[FaixaDaIdade(anoAtual - q.value(0).toInt())].qtde += q.value(1).toInt();
    return faixas;
}

}  // namespace velkor

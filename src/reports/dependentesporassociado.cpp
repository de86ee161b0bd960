/*
 * Lists dependants under their holder in two steps that share only the rows:
 * DependentesPorAssociado builds one SQL statement from the filter and reads it, and
 * RelatorioDependentes lays those rows out as an A4 report grouped by contract. The second step
 * relies on the field names and the contract order the first produces. The filter values never
 * reach the layout, which prints the texts passed in EcoDependentes; TextoIdade builds such a text
 * for the age.
 */
#include "reports/dependentesporassociado.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"
#include "core/database/pesquisa.h"

namespace velkor {

using namespace relatorio;

Linhas DependentesPorAssociado(TDm &dm, const FiltroDependentes &f)
{
    // The inner select gives each column a single name, so the conditions added outside need no
    // table prefix, although pes_codigo and cid_codigo exist in more than one joined table. The
    // left joins keep people without a city. The closing "where pes_codigo > 0" lets each further
    // condition start with " and".
    QString sql = QStringLiteral(
        "select * from (select d.dep_codigo, d.dep_nome, d.dep_cpf, d.dep_rg, d.dep_fone, cd.cid_descricao as cid_dep, "
        "d.dep_dtnascimento, d.prt_codigo, d.dep_celular, p.pes_codigo, p.pes_nome, p.pes_cpfcnpj, p.pes_rgie, "
        "p.pes_contrato, p.pes_fone, p.cid_codigo, ct.cid_descricao as cid_tit, p.pes_dtcadastro, p.emp_codigo, "
        "p.pes_situacao from dependente d "
        "join pessoa p on p.pes_codigo = d.pes_codigo and p.pes_natureza = 1 "
        "left join cidade cd on cd.cid_codigo = d.cid_codigo left join cidade ct on ct.cid_codigo = p.cid_codigo "
        "where coalesce(d.dep_excluido,0) = 0 and coalesce(p.pes_excluido,0) = 0) x "
        "where pes_codigo > 0");
    // Placeholders are positional: a condition with a "?" and its value must be added in the same
    // step. The status condition brings text only.
    FiltroSql filtro;
    if (f.inicial.isValid()) filtro.acrescenta(" and pes_dtcadastro >= ?", f.inicial);
    const FiltroSql titular = CondicaoComoGravado(QStringLiteral("pes_nome"), Contenha, f.titular);
    filtro.condicao += titular.condicao;
    filtro.valores += titular.valores;
    if (f.final.isValid()) filtro.acrescenta(" and pes_dtcadastro <= ?", f.final);
    filtro.condicao += CondicaoSituacao(f.situacao, QStringLiteral("pes_situacao"));
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("emp_codigo"), f.empresas);
    const FiltroSql parentescos = FiltroMarcados(QStringLiteral("prt_codigo"), f.parentescos);
    const FiltroSql anos = FiltroAnos(QStringLiteral("dep_dtnascimento"), f.comparacao, f.anos);
    // The four conditions are joined in the same order as their values in the call below; changing
    // one order alone would bind values to the wrong columns. Sorting by contract keeps the rows
    // of a PES_CONTRATO group together.
    sql += filtro.condicao + empresas.condicao + parentescos.condicao + anos.condicao +
           QStringLiteral(" order by pes_contrato, dep_codigo");
    return LeLinhas(dm, sql, filtro.valores + empresas.valores + parentescos.valores + anos.valores);
}

QString TextoIdade(ComparacaoAnos comparacao, int anos)
{
    // The enum value is the index into the list of texts, so both must keep the same order; an
    // index outside the list gives an empty text. With 18 years the result ends in " a 18 ano(s)".
    return QStringLiteral("Idade %1 a %2 ano(s)").arg(TextosComparacaoAnos().value(int(comparacao))).arg(anos);
}

std::unique_ptr<Relatorio> RelatorioDependentes(const Linhas &linhas, const EcoDependentes &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Dependentes por associado");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    // The height grows with what EcoaFiltros returns for the echoed filters.
    cab.altura = 20 + EcoaFiltros(cab, 18,
                                  {{QStringLiteral("Período : "), eco.periodo},
                                   {QStringLiteral("Situação : "), eco.situacao},
                                   {QStringLiteral("Empresa : "), eco.empresas},
                                   {QStringLiteral("Parentesco : "), eco.parentescos},
                                   {QStringLiteral("Idade : "), eco.idade}},
                                  l);
    const auto c = ColunasRelatorio({{"Dependente", "DEP_NOME", 0},
                                     {"CPF", "DEP_CPF", 28},
                                     {"RG", "DEP_RG", 24},
                                     {"Nascimento", "DEP_DTNASCIMENTO", 22},
                                     {"Fone", "DEP_FONE", 28},
                                     {"Celular", "DEP_CELULAR", 28}},
                                    l);
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);

    Grupo &titular = r->adicionaGrupo(QStringLiteral("PES_CONTRATO"));
    titular.cabecalho.altura = 14;
    titular.cabecalho
        .calculado(0, 1, l - 50, 5,
                   [](const Registro &x) {
                       return QStringLiteral("Titular ") + x.texto(QStringLiteral("PES_CONTRATO")) + QStringLiteral(" - ") +
                              x.texto(QStringLiteral("PES_NOME"));
                   })
        .fonte.negrito = true;
    // Label and date fill the 50 units left free by the holder's text: 22 from l - 50, then 28
    // from l - 28, ending at l.
    titular.cabecalho.rotulo(l - 50, 1, 22, 5, QStringLiteral("Dt.Cadastro")).fonte.negrito = true;
    titular.cabecalho.campo(l - 28, 1, 28, 5, QStringLiteral("PES_DTCADASTRO"));
    // Uses the same columns and width as the detail band, so titles and values line up.
    TitulosListagem(titular.cabecalho, 7, c, l);
    titular.rodape.altura = 8;
    titular.rodape.linha(0, 0.5, l, 0.5);
    TotalContagem(titular.rodape, 1.5, QStringLiteral("Total de dependente : "), QStringLiteral("0"));

    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("Total de pessoas listadas : "), QStringLiteral("0"));
    return r;
}

}  // namespace velkor

/*
 * Lists the members of the chosen companies and plans, filtered by the years since registration,
 * and builds a landscape report with their number and the sum of their plan values. The query
 * function returns rows by field name and the report function reads the same names, so an alias
 * changed in the SQL must change in the columns too.
 */
#include "reports/associadosempresa.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

// The inner joins leave out a member whose plan or city has no matching row. Address and city
// parts are wrapped in coalesce because joining text to a null gives null: with no street and
// number 12 the address reads "-12" instead of vanishing.
Linhas AssociadosEmpresa(TDm &dm, const FiltroAssociadosEmpresa &f)
{
    QString sql = QStringLiteral(
        "select pessoa.pes_codigo, pessoa.pes_nome, pessoa.pes_dtcadastro, "
        "coalesce(pessoa.pes_endereco,'') || '-' || coalesce(pessoa.pes_numero,'') as pes_endereco, "
        "pessoa.pes_rgie, pessoa.pes_cpfcnpj, plano.pla_valor, "
        "coalesce(cidade.cid_descricao,'') || ' - ' || coalesce(cidade.cid_uf,'') as pes_cidade, pessoa.pes_contrato "
        "from pessoa inner join plano on plano.pla_codigo = pessoa.pla_codigo "
        "inner join cidade on cidade.cid_codigo = pessoa.cid_codigo "
        "where pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0");
    FiltroSql filtro = FiltroEmpresas(QStringLiteral("pessoa.emp_codigo"), f.empresas);
    const FiltroSql planos = FiltroMarcados(QStringLiteral("pessoa.pla_codigo"), f.planos);
    const FiltroSql anos = FiltroAnos(QStringLiteral("pessoa.pes_dtcadastro"), f.comparacao, f.anos);
    // The three conditions are joined in the order companies, plans, years, and the values below
    // are added up in that same order. Swapping one without the other would bind a value to the
    // wrong question mark.
    sql += filtro.condicao + planos.condicao + anos.condicao + QStringLiteral(" order by pessoa.pes_nome");
    return LeLinhas(dm, sql, filtro.valores + planos.valores + anos.valores);
}

QString TextoAnosCadastro(int anos)
{
    return QStringLiteral("Com data de cadastro com diferença de %1 ano(s)").arg(anos);
}

// The companies arrive as ready text and the years as a number, both for the echo alone; nothing
// is filtered here.
std::unique_ptr<Relatorio> RelatorioAssociadosEmpresa(const Linhas &linhas, const QString &empresas, int anos)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Associados por empresa");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.rotulo(0, 18, 40, 5, QStringLiteral("Empresa : ")).fonte.negrito = true;
    cab.rotulo(40, 18, l - 40, 5, empresas);
    cab.rotulo(0, 23, 40, 5, QStringLiteral("Data de cadastro : ")).fonte.negrito = true;
    cab.rotulo(40, 23, l - 40, 5, TextoAnosCadastro(anos));
    const auto c = ColunasRelatorio({{"Contrato", "PES_CONTRATO", 20},
                                     {"Dt.Cad", "PES_DTCADASTRO", 22},
                                     {"Associado", "PES_NOME", 0},
                                     {"Endereço", "PES_ENDERECO", 60},
                                     {"CPF", "PES_CPFCNPJ", 32},
                                     {"RG", "PES_RGIE", 26},
                                     {"Cidade - UF", "PES_CIDADE", 42},
                                     {"Valor", "PLA_VALOR", 22, ",0.00", Qt::AlignRight}},
                                    l);
    // The titles share the page header with the echo, whose second line starts at 23 and is 5
    // high. Starting at 30 clears it, and the band's 37 leaves 7 for the titles.
    TitulosListagem(cab, 30, c, l);
    cab.altura = 37;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 14;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("Qtde de contratos : "));
    // Adds up PLA_VALOR over the rows, so a plan shared by three members counts three times.
    TotalSoma(r->resumo, 8, QStringLiteral("Total : "), QStringLiteral("PLA_VALOR"));
    return r;
}

}  // namespace velkor

/*
 * Lists active members registered in a period whose collector belongs to one company, either the
 * marked ones or the unmarked ones, and prints them with the sum of their plan values. The query
 * takes its filter as a struct, and the report works from the resulting rows alone. The rows come
 * in no set order, and the report does not sort them.
 */
#include "reports/associadosselecionados.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

// The joins on collector and plan are inner, so a member lacking either is not listed. The mark is
// compared through coalesce, which makes a null mark count as 0, that is, as not selected. Both
// ends of the registration period are included.
Linhas AssociadosSelecionados(TDm &dm, const FiltroAssociadosSelecionados &f)
{
    QString sql = QStringLiteral(
        "select pessoa.pes_codigo, pessoa.pes_nome, pessoa.pes_cpfcnpj, pessoa.pes_rgie, "
        "coalesce(pessoa.pes_endereco,'') || ', ' || coalesce(pessoa.pes_numero,'') as pes_log, plano.pla_valor, "
        "pessoa.pes_contrato from pessoa "
        "join colaborador on colaborador.col_codigo = pessoa.col_codcobrador "
        "inner join plano on plano.pla_codigo = pessoa.pla_codigo "
        "where pessoa.pes_situacao = 1 and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido,0) = 0 "
        "and colaborador.emp_codigo = ? and coalesce(pessoa.pes_sel,0) = ? "
        "and pessoa.pes_dtcadastro between ? and ?");
    // In the order of the question marks: company, mark, first and last date. The optional city is
    // appended last, in text and in value, which keeps the two in step.
    QVariantList v{f.empresa, f.selecionados ? 1 : 0, f.inicial, f.final};
    if (f.cidade > 0) {
        sql += QStringLiteral(" and pessoa.cid_codigo = ?");
        v << f.cidade;
    }
    return LeLinhas(dm, sql, v);
}

// Takes no filter texts, so the printed page does not show which company, period or city was asked
// for.
std::unique_ptr<Relatorio> RelatorioAssociadosSelecionados(const Linhas &linhas)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Associados selecionados");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    cab.altura = 16;
    Controle &titulo = cab.rotulo(0, 0, l, 7, QStringLiteral("Associados"));
    titulo.fonte.negrito = true;
    titulo.alinhamento = Qt::AlignHCenter;
    cab.rotulo(0, 8, 60, 5, QStringLiteral("Mês de referência")).fonte.negrito = true;

    const auto c = ColunasRelatorio({{"Contrato", "PES_CONTRATO", 22},
                                     {"Associado", "PES_NOME", 0},
                                     {"Logradouro", "PES_LOG", 80},
                                     {"CPF", "PES_CPFCNPJ", 36},
                                     {"RG", "PES_RGIE", 30},
                                     {"Valor", "PLA_VALOR", 26, ",0.00", Qt::AlignRight}},
                                    l);
    // The titles have a band of their own here, unlike the listings that draw them inside the page
    // header, so the header height stays a fixed 16.
    r->cabecalhoColunas.altura = 7;
    TitulosListagem(r->cabecalhoColunas, 1, c, l);
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 14;
    r->resumo.linha(0, 1, l, 1);
    TotalSoma(r->resumo, 2, QStringLiteral("Valor : "), QStringLiteral("PLA_VALOR"), QStringLiteral("R$ ,0.00"));
    TotalContagem(r->resumo, 8, QStringLiteral("Total de associados listados : "), QStringLiteral("0"));
    return r;
}

}  // namespace velkor

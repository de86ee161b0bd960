/*
 * Lists members' titles in three ways, each with a query function and a report function. The query
 * starts from a fixed statement, collects the optional conditions and their values in a FiltroSql,
 * and returns the rows as Linhas; the report function lays those rows out through ListagemAgrupada
 * without touching the database. The two halves meet only in the column names, so a field renamed
 * in a query must be renamed in its report. The Eco structures carry ready-made text for the
 * heading and filter nothing.
 */
#include "reports/titulosassociados.h"

#include "core/base/money.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "reports/listagemagrupada.h"

#include <QSet>

namespace velkor {

using namespace relatorio;

namespace {

// Adds the condition and its value together, or neither when the date is invalid, so that the
// number of "?" marks stays equal to the number of bound values. An open-ended period is simply
// one bound left out.
void limite(FiltroSql &c, const char *teste, const QDate &d)
{
    if (d.isValid()) c.acrescenta(teste, d);
}

}  // namespace

// The paid list starts from baixa, so a fee settled in two payments gives two rows, each with its
// own amount; the open list starts from recpag and gives one row per title.
Linhas TaxasAdesao(TDm &dm, const FiltroTaxaAdesao &f)
{
    FiltroSql c;
    // Only %1 is filled in here, with the operator; the "?" stays for the bound date. A paid list
    // with a start date gets " and baixa.bxa_dtbaixa >= ?".
    const char *data = f.pagas ? " and baixa.bxa_dtbaixa %1 ?" : " and recpag.rpg_dtvencimento %1 ?";
    if (f.inicial.isValid()) c.acrescenta(QString::fromLatin1(data).arg(QStringLiteral(">=")), f.inicial);
    if (f.final.isValid()) c.acrescenta(QString::fromLatin1(data).arg(QStringLiteral("<=")), f.final);
    JuntaFiltro(c, FiltroEmpresas(QStringLiteral("recpag.emp_codigo"), f.empresas));
    if (f.vendedor > 0) c.acrescenta(" and pessoa.col_codvendedor = ?", f.vendedor);
    if (f.cobrador > 0) c.acrescenta(" and pessoa.col_codcobrador = ?", f.cobrador);
    // In SQL, joining text with a null gives null, so without coalesce a missing house number
    // would blank the whole address; with it, "Rua A" and no number become "Rua A, ".
    const QString campos = QStringLiteral(
        "select pessoa.pes_codigo, pessoa.pes_contrato, pessoa.pes_nome, pessoa.pes_fone, "
        "coalesce(pessoa.pes_endereco,'') || ', ' || coalesce(pessoa.pes_numero,'') as pes_endereco, ");
    // A person is matched by code and natureza together. The text ends inside the where clause,
    // which is why whatever is added later starts with " and".
    const QString deTitulo = QStringLiteral(
        "inner join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = recpag.pes_natureza "
        "where recpag.rpg_natureza = 3");
    // What was received stays paid after a renegotiation absorbed the fee;
    // the fee itself is then no longer open. A fee waived (settled wholly by
    // discount) received nothing: it is no paid row.
    const QString sql =
        f.pagas ? campos + QStringLiteral("baixa.bxa_total as rpg_valor from baixa inner join recpag on "
                                          "recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela ") +
                      deTitulo + SoAReceber + QStringLiteral(" and baixa.bxa_total > 0")
                : campos + QStringLiteral("recpag.rpg_valor from recpag ") + deTitulo +
                      QStringLiteral(" and recpag.rpg_tipo = 1 and recpag.rpg_vlrpendente > 0");
    return LeLinhas(dm, sql + c.condicao + QStringLiteral(" order by pessoa.pes_nome"), c.valores);
}

// Serves open and paid fees alike, because both forms of the query deliver their amount under the
// name rpg_valor.
std::unique_ptr<Relatorio> RelatorioTaxasAdesao(const Linhas &linhas, const EcoTaxaAdesao &eco)
{
    return ListagemAgrupada(QStringLiteral("Taxa de adesão"), linhas,
                            {{QStringLiteral("PERIODO :"), eco.periodo},
                             {QStringLiteral("EMPRESA :"), eco.empresa},
                             {QStringLiteral("VENDEDOR :"), eco.vendedor},
                             {QStringLiteral("NATUREZA :"), eco.natureza}},
                            {{"Contrat.", "PES_CONTRATO", 18},
                             {"Associado", "PES_NOME", 0},
                             {"Endereco", "PES_ENDERECO", 55},
                             {"Fone", "PES_FONE", 28},
                             {"Valor", "RPG_VALOR", 22, ",0.00", Qt::AlignRight}},
                            {},
                            {{QStringLiteral("Total : "), QStringLiteral("RPG_VALOR"), {}},
                             {QStringLiteral("Total de contratos : "), {}, {}}});
}

// The total and document of a renegotiation come from subqueries. If it has two instalments of
// 60.00 and absorbed three titles, there are three rows, each showing 120.00; a plain join would
// give six. Ordering by rpg_agrupamento first keeps the rows of a renegotiation adjacent for the
// report's grouping.
Linhas Renegociacoes(TDm &dm, const FiltroRenegociacoes &f)
{
    FiltroSql c;
    if (f.contrato > 0) c.acrescenta(" and b.pes_contrato = ?", f.contrato);
    limite(c, " and a.rpg_dtemissao >= ?", f.emissaoInicial);
    limite(c, " and a.rpg_dtemissao <= ?", f.emissaoFinal);
    // The issue and due dates tested are those of the absorbed title, not of the new instalments.
    // A period can thus list only some titles of a renegotiation, while its total still covers all
    // its instalments.
    limite(c, " and a.rpg_dtvencimento >= ?", f.vencimentoInicial);
    limite(c, " and a.rpg_dtvencimento <= ?", f.vencimentoFinal);
    JuntaFiltro(c, FiltroMarcados(QStringLiteral("b.emp_codigo"), f.empresas));
    // The renegotiation's own instalments add up apart, so that each absorbed
    // title stays one row.
    return LeLinhas(
        dm,
        QStringLiteral("select a.rpg_dtemissao, a.rpg_agrupamento, a.rpg_dtvencimento, a.rpg_valor, a.rpg_documento, "
                       "a.rpg_historico, b.pes_codigo, b.pes_nome, b.pes_contrato, "
                       "(select sum(c.rpg_valor) from recpag c where c.rpg_codigo = a.rpg_agrupamento) as rpg_vlragrupamento, "
                       "(select min(c.rpg_documento) from recpag c where c.rpg_codigo = a.rpg_agrupamento) as rpg_docagrupamento "
                       "from recpag a inner join pessoa b on b.pes_codigo = a.pes_codigo and b.pes_natureza = a.pes_natureza "
                       "where a.rpg_agrupamento > 0 "
                       "and exists (select 1 from recpag c where c.rpg_codigo = a.rpg_agrupamento)") +
            c.condicao + QStringLiteral(" order by a.rpg_agrupamento, a.rpg_dtvencimento, a.rpg_codigo, a.rpg_parcela"),
        c.valores);
}

std::unique_ptr<Relatorio> RelatorioRenegociacoes(const Linhas &linhas, const EcoRenegociacoes &eco)
{
    auto r = ListagemAgrupada(
        QStringLiteral("Renegociações"), linhas,
        {{QStringLiteral("Cliente :"), eco.cliente},
         {QStringLiteral("Emissão :"), eco.emissao},
         {QStringLiteral("Vencimento :"), eco.vencimento},
         {QStringLiteral("Empresa :"), eco.empresa}},
        {{"Emissão", "RPG_DTEMISSAO", 22},
         {"Vencimento", "RPG_DTVENCIMENTO", 22},
         {"Documento", "RPG_DOCUMENTO", 30},
         {"Histórico", "RPG_HISTORICO", 0},
         {"Valor", "RPG_VALOR", 25, ",0.00", Qt::AlignRight}},
        {{QStringLiteral("RPG_AGRUPAMENTO"),
          [](const Registro &x) {
              // The four-argument arg fills all markers in one pass, so a member's name that
              // happens to contain "%3" is printed as it is and not replaced.
              return QStringLiteral("Cliente %1 %2   Dcto %3   Valor %4")
                  .arg(x.texto(QStringLiteral("PES_CONTRATO")), x.texto(QStringLiteral("PES_NOME")),
                       x.texto(QStringLiteral("RPG_DOCAGRUPAMENTO")),
                       Money::fromVariant(x.valor(QStringLiteral("RPG_VLRAGRUPAMENTO"))).toBr());
          },
          {{QStringLiteral("Parcelas agrupadas : "), {}, {}}}}},
        {});
    // Counts renegotiations, not rows: rows with RPG_AGRUPAMENTO 7, 7, 7, 9, 9 give 2. The line is
    // written here because ListagemAgrupada was given an empty list of overall totals.
    QSet<qint64> grupos;
    for (int i = 0; i < linhas.tamanho(); ++i) grupos.insert(linhas.valor(i, QStringLiteral("RPG_AGRUPAMENTO")).toLongLong());
    r->resumo.altura = 8;
    r->resumo.rotulo(0, 2, 140, 5, QStringLiteral("Total de agrupamentos listados : %1").arg(grupos.size()))
        .fonte.negrito = true;
    return r;
}

// A fee counts as waived whole when its value is above zero, equals its discount and has nothing
// pending: 50.00 with a discount of 50.00 is counted, with 20.00 it is not. Titles absorbed by a
// renegotiation are left out.
Linhas ParcelasAbonadas(TDm &dm, const FiltroAbonadas &f)
{
    FiltroSql c;
    c.acrescenta(" and recpag.rpg_dtvencimento <= ?", f.hoje);
    JuntaFiltro(c, FiltroMarcados(QStringLiteral("pessoa.col_codcobrador"), f.cobradores));
    if (f.bairro > 0) c.acrescenta(" and pessoa.bai_codigo = ?", f.bairro);
    if (f.cidade > 0) c.acrescenta(" and pessoa.cid_codigo = ?", f.cidade);
    limite(c, " and recpag.rpg_dtbaixa >= ?", f.inicial);
    limite(c, " and recpag.rpg_dtbaixa <= ?", f.final);
    JuntaFiltro(c, FiltroMarcados(QStringLiteral("pessoa.emp_codigo"), f.empresas));
    // The person who waived the fee is matched through rpg_microlog, so the collaborator's code is
    // first translated, and only when one was chosen.
    if (f.colaborador > 0)
        c.acrescenta(" and recpag.rpg_microlog = ?", BuscaMicrologColaborador(int(f.colaborador)));
    // "group by 1,2,3,4" refers to positions in the select list: a plain column added before
    // count(*) must be added there too. The left join keeps members without a city, whose
    // CID_DESCRICAO is then null.
    return LeLinhas(dm,
                    QStringLiteral("select pessoa.pes_contrato, pessoa.pes_nome, pessoa.pes_codigo, "
                                   "cidade.cid_descricao || '-' || coalesce(cidade.cid_uf,'') as cid_descricao, "
                                   "count(*) as qtde, sum(recpag.rpg_valor) as total "
                                   "from pessoa inner join recpag on recpag.pes_codigo = pessoa.pes_codigo "
                                   "and recpag.pes_natureza = pessoa.pes_natureza and recpag.rpg_tipo = 1 "
                                   "left join cidade on cidade.cid_codigo = pessoa.cid_codigo "
                                   "where pessoa.pes_natureza = 1 and recpag.rpg_valor > 0 "
                                   "and recpag.rpg_valor = recpag.rpg_desconto and recpag.rpg_natureza = 1 "
                                   "and coalesce(recpag.rpg_agrupamento,0) = 0 and coalesce(pessoa.pes_excluido,0) = 0 "
                                   "and recpag.rpg_vlrpendente = 0 and pessoa.pes_situacao <> 0") +
                        c.condicao + QStringLiteral(" group by 1,2,3,4 order by pessoa.pes_nome"),
                    c.valores);
}

std::unique_ptr<Relatorio> RelatorioParcelasAbonadas(const Linhas &linhas, const EcoAbonadas &eco)
{
    return ListagemAgrupada(QStringLiteral("Parcelas abonadas por período"), linhas,
                            {{QStringLiteral("Período : "), eco.periodo},
                             {QStringLiteral("Cidade : "), eco.cidade},
                             {QStringLiteral("Cobrador :"), eco.cobradores}},
                            {{"Contrato", "PES_CONTRATO", 20},
                             {"Nome", "PES_NOME", 0},
                             {"Cidade", "CID_DESCRICAO", 45},
                             {"Parcelas", "QTDE", 20, "0", Qt::AlignRight},
                             {"Total", "TOTAL", 25, ",0.00", Qt::AlignRight}},
                            {},
                            {{QStringLiteral("Total de Associados : "), {}, {}},
                             {QStringLiteral("Parcelas : "), QStringLiteral("QTDE"), QStringLiteral("0")},
                             {QStringLiteral("Total : "), QStringLiteral("TOTAL"), {}}});
}

}  // namespace velkor

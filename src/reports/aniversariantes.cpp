/*
 * Lists the people born in a given month, holders and dependants together, and lays them out in
 * groups by day of birth. One function builds and runs the query; the other turns the rows it is
 * handed into a report and needs no database. The two meet in the field names and in the row
 * order: groups open on NDIA, so the rows must arrive sorted by it. The day is worked out in SQL,
 * so a birth on 29 February is already moved before the sort and the grouping.
 */
#include "reports/aniversariantes.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"

#include <QDate>

namespace velkor {

using namespace relatorio;

namespace {

// The day of birth as it falls in the report's year: 29 February becomes 28
// when the year has no such day (`?` is 1 in a leap year).
QString diaAniversario(const QString &data)
{
    return QStringLiteral("case when extract(month from %1) = 2 and extract(day from %1) = 29 and ? = 0 then 28 "
                          "else extract(day from %1) end")
        .arg(data);
}

}  // namespace

// The filters sit outside the union, on the column names of x, so one set of conditions serves
// both halves. A dependant takes contract, company, collector and seller from the holder but keeps
// the city of his own record. One with no holder gets contract 0 from the coalesce and is dropped
// by pes_contrato > 0.
Linhas Aniversariantes(TDm &dm, const FiltroAniversariantes &f)
{
    // A year of 0 or less stands for the current one. 2023 gives 0 and puts a birth on 29 February
    // on day 28; 2024 gives 1 and leaves it on 29.
    const int bissexto = QDate::isLeapYear(f.ano > 0 ? f.ano : QDate::currentDate().year()) ? 1 : 0;
    QString sql = QStringLiteral(
        "select * from (select p.pes_contrato, p.pes_nome, p.pes_fone, p.pes_dtnascimento, p.pes_celular, "
        "p.pes_whatsapp, c.cid_descricao, p.emp_codigo, p.cid_codigo, %1 as ndia, "
        "extract(month from p.pes_dtnascimento) as nmes, p.col_codcobrador, p.col_codvendedor "
        "from pessoa p left join cidade c on c.cid_codigo = p.cid_codigo "
        "where p.pes_codigo > 0 and p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 "
        "union "
        "select coalesce(t.pes_contrato,0), d.dep_nome, d.dep_fone, d.dep_dtnascimento, d.dep_celular, "
        "d.dep_celular, c.cid_descricao, coalesce(t.emp_codigo,0), d.cid_codigo, %2, "
        "extract(month from d.dep_dtnascimento), t.col_codcobrador, t.col_codvendedor "
        "from dependente d left join pessoa t on t.pes_codigo = d.pes_codigo and t.pes_natureza = 1 "
        "left join cidade c on c.cid_codigo = d.cid_codigo "
        "where d.pes_codigo > 0 and coalesce(d.dep_excluido,0) = 0) x "
        "where nmes = ? and pes_contrato > 0")
                      .arg(diaAniversario(QStringLiteral("p.pes_dtnascimento")),
                           diaAniversario(QStringLiteral("d.dep_dtnascimento")));
    // Values follow the order of the question marks: one in the holder's day expression, one in
    // the dependant's, then the month. The filter values come after them, so a new condition has
    // to add its text and its value at the same point.
    QVariantList v{bissexto, bissexto, f.mes};
    FiltroSql filtro = FiltroMarcados(QStringLiteral("cid_codigo"), f.cidades);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("emp_codigo"), f.empresas);
    filtro.condicao += empresas.condicao;
    filtro.valores << empresas.valores;
    if (f.cobrador > 0) filtro.acrescenta(" and col_codcobrador = ?", f.cobrador);
    if (f.vendedor > 0) filtro.acrescenta(" and col_codvendedor = ?", f.vendedor);
    sql += filtro.condicao + QStringLiteral(" order by ndia, pes_nome");
    v << filtro.valores;
    return LeLinhas(dm, sql, v);
}

std::unique_ptr<Relatorio> RelatorioAniversariantes(const Linhas &linhas, const EcoAniversariantes &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Relatório de aniversariantes");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    // The echo starts at 18 and its height depends on the filters shown, so the band is sized from
    // what EcoaFiltros returns.
    cab.altura = 20 + EcoaFiltros(cab, 18,
                                  {{QStringLiteral("Mês :"), eco.mes},
                                   {QStringLiteral("Cidade :"), eco.cidades},
                                   {QStringLiteral("Cobrador :"), eco.cobrador},
                                   {QStringLiteral("Vendedor :"), eco.vendedor},
                                   {QStringLiteral("Empresa :"), eco.empresas}},
                                  l);

    const auto c = ColunasRelatorio({{"Contrato", "PES_CONTRATO", 22},
                                     {"Nome", "PES_NOME", 0},
                                     {"Cidade", "CID_DESCRICAO", 50},
                                     {"Fone", "PES_FONE", 30},
                                     {"Celular", "PES_CELULAR", 30},
                                     {"Whatsapp", "PES_WHATSAPP", 30},
                                     {"Aniver.", "PES_DTNASCIMENTO", 24, "", Qt::AlignRight}},
                                    l);
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);

    Grupo &dia = r->adicionaGrupo(QStringLiteral("NDIA"));
    dia.cabecalho.altura = 14;
    dia.cabecalho.calculado(0, 1, 60, 5, [](const Registro &x) { return QStringLiteral("Dia: ") + x.texto(QStringLiteral("NDIA")); })
        .fonte.negrito = true;
    // The column titles go in the day's header, not the page header, so they are repeated under
    // each "Dia:" caption.
    TitulosListagem(dia.cabecalho, 7, c, l);
    dia.rodape.altura = 8;
    dia.rodape.linha(0, 0.5, l, 0.5);
    TotalContagem(dia.rodape, 1.5, QStringLiteral("Total de pessoas listadas : "));

    // The closing total counts everyone listed, over all the days.
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("Total de pessoas listadas : "));
    return r;
}

}  // namespace velkor

/*
 * Holds three collection listings: members with overdue monthly fees, members to be sent for
 * collection, and each collector's target against what is late. Each has a query function that
 * returns rows and a report function that lays them out, linked by field names. The queries share
 * one shape: titles are classified in an inner read, grouped, and only then joined to the display
 * columns. Question marks therefore appear in inner selects first, and the value lists must follow
 * that order. The target rows also pass through a step that computes two more fields before they
 * can be printed.
 */
#include "reports/atrasos.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/report/dados.h"
#include "core/report/mascara.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

namespace {

// Each title is classified once, in a read of the titles alone (open up to
// the base date, paid), then joined to the listed members and counted in one
// grouped pass; the display columns are joined after it. The conditions on the
// titles stay inside those case expressions: written in the where clause they
// let the engine AND the pending-value and due-date indexes into the read of
// each member's titles, a scan of those whole indexes per member. %1 is the
// open-fee condition, %2 the member filters, %3 how the count of open fees
// compares with the number asked for.
const char *const SqlAtrasos =
    "select pessoa.pes_nome, pessoa.pes_codigo, cidade.cid_descricao || '-' || cidade.cid_uf as cid_descricao, "
    "t.qtde, t.total, pessoa.pes_contrato, pessoa.pes_endereco, pessoa.pes_numero, bairro.bai_descricao, "
    "bairro.bai_codigo, cast(pessoa.bai_codigo as varchar(12)) || cast(pessoa.cid_codigo as varchar(12)) as agroup1, "
    "pessoa.pes_fone, pessoa.pes_whatsapp, pessoa.pes_referencia, t.vcto, colaborador.col_nome, t.qtdepagas "
    "from (select pessoa.pes_codigo, count(r.vencimento) as qtde, sum(r.valor) as total, min(r.vencimento) as vcto, "
    "count(r.paga) as qtdepagas "
    "from (select pes_codigo, case when %1 then rpg_dtvencimento end as vencimento, "
    "case when %1 then rpg_valor end as valor, case when rpg_vlrpendente = 0 then 1 end as paga "
    "from recpag where rpg_tipo = 1 and rpg_natureza = 1 and coalesce(pes_natureza, 1) = 1) r "
    "join pessoa on pessoa.pes_codigo = r.pes_codigo "
    "where pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido, 0) = 0 and pessoa.pes_situacao <> 0%2 "
    "group by pessoa.pes_codigo having count(r.vencimento) > 0 and count(r.vencimento) %3 ?) t "
    "join pessoa on pessoa.pes_codigo = t.pes_codigo and pessoa.pes_natureza = 1 "
    "join cidade on cidade.cid_codigo = pessoa.cid_codigo "
    "join colaborador on colaborador.col_codigo = pessoa.col_codcobrador "
    "join bairro on bairro.bai_codigo = pessoa.bai_codigo";

// A title counts as overdue when something is still pending, it belongs to no grouping, and it
// fell due on or before the base date. This text is placed twice in the query above, so its one
// question mark needs the base date bound twice.
const char *const SqlAtrasoAberto =
    "rpg_vlrpendente > 0 and coalesce(rpg_agrupamento, 0) = 0 and rpg_dtvencimento <= ?";

// The numbers are positions in the select list of SqlAtrasos: 3 city, 9 neighbourhood, 1 name, 7
// street, 8 house number. Inserting a column before one of them silently changes the sort. The two
// neighbourhood orders also bring together the rows of a neighbourhood, which the analytic layout
// groups.
QString OrdemAtrasosSql(OrdemAtrasos o)
{
    switch (o) {
    case OrdemAtrasos::Contrato: return QStringLiteral(" order by pessoa.pes_codigo");
    case OrdemAtrasos::Bairro: return QStringLiteral(" order by 3, 9, 1");
    case OrdemAtrasos::BairroEndereco: return QStringLiteral(" order by 3, 9, 7, 8");
    case OrdemAtrasos::Alfabetica: break;
    }
    // Reached by the alphabetical order, and by a value that matches none of the cases.
    return QStringLiteral(" order by pessoa.pes_nome");
}

// Gives a calculation that prints the field through DataRelatorio. The name is copied into the
// lambda because the calculation is kept by the control and runs after this function has returned.
std::function<QString(const Registro &)> CampoData(const char *campo)
{
    return [c = QString::fromLatin1(campo)](const Registro &r) { return DataRelatorio(r.valor(c)); };
}

// The page header of the three layouts: the common header above, the echo below.
double EcoAtraso(Banda &cab, const EcoAtrasos &eco, double largura)
{
    return EcoaFiltros(cab, 18,
                       {{QStringLiteral("Atraso : "), eco.meses + QStringLiteral(" mes(es)")},
                        {QStringLiteral("Filtro : "), eco.filtro},
                        {QStringLiteral("Cobrador :"), eco.cobrador},
                        {QStringLiteral("Base :"), eco.base}},
                       largura);
}

// Serves both the group footer and the closing summary, so the two stay aligned. Positions are
// measured from the right edge: the amount takes the last 38, the number of titles the 20 from 60
// to 40 before the edge, which leaves a gap of 2. Called with y = 1, it ends at 7, inside the
// bands' height of 8.
void TotaisAtraso(Banda &b, double y, double largura)
{
    b.linha(0, y, largura, y);
    TotalContagem(b, y + 1, QStringLiteral("Total de Associados : "));
    Controle &q = b.soma(largura - 60, y + 1, 20, 5, QStringLiteral("QTDE"), QStringLiteral("0"));
    q.alinhamento = Qt::AlignRight;
    q.fonte.negrito = true;
    Controle &t = b.soma(largura - 38, y + 1, 38, 5, QStringLiteral("TOTAL"), QStringLiteral(",0.00"));
    t.alinhamento = Qt::AlignRight;
    t.fonte.negrito = true;
}

}  // namespace

// Runs the command as ConsultaAtrasos builds it; building is kept apart, so the SQL and its values
// can be had without a database.
Linhas AtrasosPorPeriodo(TDm &dm, const FiltroAtrasos &f)
{
    const ComandoSql c = ConsultaAtrasos(f);
    return LeLinhas(dm, c.sql, c.valores);
}

// Builds the overdue query and its values together. The member filters go inside the grouped
// select, before the group by, and so use the pessoa prefix of that level. With 3 months asked
// for, the list holds members with three or more open fees, or exactly three when somenteIgual is
// set. What is compared is the number of open titles, not the age of the oldest.
ComandoSql ConsultaAtrasos(const FiltroAtrasos &f)
{
    FiltroSql filtro = FiltroMarcados(QStringLiteral("pessoa.col_codcobrador"), f.cobradores);
    filtro.condicao += f.documento == FiltroDocumento::ComFuneral ? QStringLiteral(" and pessoa.pes_crtldocassoc = 1")
                                                                  : QStringLiteral(" and pessoa.pes_crtldocassoc <> 1");
    if (f.bairro > 0) filtro.acrescenta(" and pessoa.bai_codigo = ?", f.bairro);
    if (f.cidade > 0) filtro.acrescenta(" and pessoa.cid_codigo = ?", f.cidade);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("pessoa.emp_codigo"), f.empresas);
    // The three texts go in with a single call to arg, which replaces the markers in one pass: %1
    // is filled in both places, and a percent sign inside an inserted text is not taken for a
    // marker.
    const QString sql = QString::fromLatin1(SqlAtrasos)
                            .arg(QString::fromLatin1(SqlAtrasoAberto), filtro.condicao + empresas.condicao,
                                 f.somenteIgual ? QStringLiteral("=") : QStringLiteral(">="));
    // The base date comes twice, for the due date and the amount expressions, then the member
    // filters, the companies, and last the number in the having clause. With a collector and a
    // city chosen the order is base, base, collector, city, companies, months.
    return {sql + OrdemAtrasosSql(f.ordem),
            QVariantList{f.base, f.base} + filtro.valores + empresas.valores + QVariantList{f.meses}};
}

// Hands over the fields and rows as the query returned them, including those that no printed
// layout shows, and without masks or date formatting.
TabelaExportacao TabelaAtrasos(const Linhas &linhas) { return {linhas.campos, linhas.valores}; }

// Builds one of three layouts from the same rows. The analytic one groups by neighbourhood and
// totals each group; the other two are flat lists that differ in their columns. They share the
// echo at the top and the closing totals.
std::unique_ptr<Relatorio> RelatorioAtrasos(ModeloAtrasos modelo, const Linhas &linhas, const EcoAtrasos &eco)
{
    // This model has no printed layout, so the caller has to test the result for null before using
    // it.
    if (modelo == ModeloAtrasos::SinteticoMod2) return nullptr;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Atrasos por período");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    const double alturaEco = EcoAtraso(cab, eco, l);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    if (modelo == ModeloAtrasos::Analitico) {
        // No titles are drawn in the page header here, as they go in each group's header, so the
        // band only has to hold the echo.
        cab.altura = 20 + alturaEco;
        const auto c = ColunasRelatorio({{"Contrato", "PES_CONTRATO", 18},
                                         {"Nome", "PES_NOME", 0},
                                         {"Endereço", "PES_ENDERECO", 50},
                                         {"Nº", "PES_NUMERO", 12},
                                         {"Pcl. Pagas", "QTDEPAGAS", 16, "", Qt::AlignRight},
                                         {"Parcelas", "QTDE", 16, "", Qt::AlignRight},
                                         {"Total", "TOTAL", 22, ",0.00", Qt::AlignRight}},
                                        l);
        // A group lasts while AGROUP1, the neighbourhood and city codes run together, stays the
        // same from row to row. The rows are not sorted here, so the order asked of the query
        // decides whether a neighbourhood comes out in one piece.
        Grupo &g = r->adicionaGrupo(QStringLiteral("AGROUP1"));
        Banda &gc = g.cabecalho;
        gc.altura = 17;
        gc.rotulo(0, 1, 14, 5, QStringLiteral("Bairro ")).fonte.negrito = true;
        gc.campo(14, 1, 70, 5, QStringLiteral("BAI_DESCRICAO"));
        gc.rotulo(86, 1, 14, 5, QStringLiteral("Cidade")).fonte.negrito = true;
        gc.campo(100, 1, 90, 5, QStringLiteral("CID_DESCRICAO"));
        gc.rotulo(0, 6, 10, 5, QStringLiteral("Ref.")).fonte.negrito = true;
        gc.campo(10, 6, 110, 5, QStringLiteral("PES_REFERENCIA"));
        gc.rotulo(122, 6, 10, 5, QStringLiteral("Fone")).fonte.negrito = true;
        gc.campo(132, 6, 58, 5, QStringLiteral("PES_FONE"));
        TitulosListagem(gc, 11, c, l);
        DetalheListagem(r->detalhe, c);
        g.rodape.altura = 8;
        TotaisAtraso(g.rodape, 1, l);
        TotaisAtraso(r->resumo, 1, l);
        return r;
    }
    // The synthetic layout shows the earliest open due date; the other gives that room to the two
    // phone numbers and narrows the columns around them.
    const auto c = modelo == ModeloAtrasos::Sintetico
                       ? ColunasRelatorio({{"Contrato", "PES_CONTRATO", 18},
                                           {"Nome", "PES_NOME", 0},
                                           {"Cidade", "CID_DESCRICAO", 40},
                                           {"P. Dt.Vcto", "VCTO", 20},
                                           {"Pcl. Pagas", "QTDEPAGAS", 16, "", Qt::AlignRight},
                                           {"Pcl", "QTDE", 10, "", Qt::AlignRight},
                                           {"Total", "TOTAL", 22, ",0.00", Qt::AlignRight}},
                                          l)
                       : ColunasRelatorio({{"Contrato", "PES_CONTRATO", 16},
                                           {"Nome", "PES_NOME", 0},
                                           {"Cidade", "CID_DESCRICAO", 34},
                                           {"Fone", "PES_FONE", 24},
                                           {"Whats", "PES_WHATSAPP", 24},
                                           {"Pcl. Pag", "QTDEPAGAS", 14, "", Qt::AlignRight},
                                           {"Pcl", "QTDE", 8, "", Qt::AlignRight},
                                           {"Total", "TOTAL", 20, ",0.00", Qt::AlignRight}},
                                          l);
    TitulosListagem(cab, 19 + alturaEco, c, l);
    cab.altura = 26 + alturaEco;
    DetalheListagem(r->detalhe, c);
    // Only the synthetic layout has the VCTO column. The calculation is attached after
    // DetalheListagem, since that call puts the controls in the band.
    if (modelo == ModeloAtrasos::Sintetico)
        for (Controle &k : r->detalhe.controles)
            if (k.campo == QLatin1String("VCTO")) k.calculo = CampoData("VCTO");
    TotaisAtraso(r->resumo, 1, l);
    return r;
}

// Lists members with at least f.atraso overdue titles, along with the first and last due dates
// among them. The cut-off is the database's current date and is strict, so a title due today is
// not yet late. Unlike the overdue listing, it puts no condition on the nature of the title. The
// final order by 9, 2 means city, then name, by position in the select list.
Linhas EnvioParaCobranca(TDm &dm, const FiltroEnvioCobranca &f)
{
    FiltroSql filtro;
    // Here 0 is a real value to filter by; a negative number is what turns the filter off.
    if (f.documento >= 0) filtro.acrescenta(" and a.pes_crtldocassoc = ?", f.documento);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("a.emp_codigo"), f.empresas);
    // The overdue titles picked out in a read of the titles alone, as for the
    // overdue listing above.
    const QString sql =
        QStringLiteral("select a.pes_codigo, a.pes_nome, "
                       "coalesce(a.pes_endereco, '') || ', ' || coalesce(a.pes_numero, '') as pes_endereco, "
                       "a.pes_rgie, a.pes_cpfcnpj, a.pes_fone, a.pes_celular, c.pla_taxa, "
                       "b.cid_descricao || ' - ' || b.cid_uf as cid_descricao, t.primeira, t.qtde, t.ultima, "
                       "a.pes_contrato "
                       "from (select a.pes_codigo, min(d.vencimento) as primeira, count(*) as qtde, "
                       "max(d.vencimento) as ultima "
                       "from (select pes_codigo, case when rpg_dtvencimento < current_date and rpg_vlrpendente > 0 "
                       "and coalesce(rpg_agrupamento, 0) = 0 then rpg_dtvencimento end as vencimento "
                       "from recpag where rpg_tipo = 1 and coalesce(pes_natureza, 1) = 1) d "
                       "join pessoa a on a.pes_codigo = d.pes_codigo "
                       "where d.vencimento is not null and a.pes_natureza = 1 and coalesce(a.pes_excluido, 0) = 0") +
        filtro.condicao + empresas.condicao +
        QStringLiteral(" group by a.pes_codigo having count(*) >= ?) t "
                       "join pessoa a on a.pes_codigo = t.pes_codigo and a.pes_natureza = 1 "
                       "join cidade b on b.cid_codigo = a.cid_codigo "
                       "join plano c on c.pla_codigo = a.pla_codigo order by 9, 2");
    // The minimum number of titles stands in the having clause, after the filters, so its value is
    // bound last.
    return LeLinhas(dm, sql, filtro.valores + empresas.valores + QVariantList{f.atraso});
}

// The two texts are only echoed. The number of overdue titles is among the rows' fields but gets
// no column; the first and last due dates are shown instead.
std::unique_ptr<Relatorio> RelatorioEnvioCobranca(const Linhas &linhas, const QString &atraso, const QString &documento)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Envio para cobrança");
    r->papel = Papel{{350, 280}, 5, 10, 5, 10};
    const double l = r->papel.larguraUtil();
    Banda &t = r->titulo;
    t.altura = 18 + EcoaFiltros(t, 18,
                                {{QStringLiteral("ATRASO :"), atraso + QStringLiteral(" Mês(s)")},
                                 {QStringLiteral("DOCUMENTO :"), documento}},
                                l);
    const auto c = ColunasRelatorio({{"CONTR.", "PES_CONTRATO", 18},
                                     {"NOME", "PES_NOME", 0},
                                     {"ENDERECO", "PES_ENDERECO", 70},
                                     {"RG", "PES_RGIE", 24},
                                     {"CPF", "PES_CPFCNPJ", 28},
                                     {"FONE", "PES_FONE", 24},
                                     {"CELULAR", "PES_CELULAR", 24},
                                     {"TAXA", "PLA_TAXA", 16, ",0.00", Qt::AlignRight},
                                     {"CIDADE", "CID_DESCRICAO", 40},
                                     {"INICIAL", "PRIMEIRA", 20},
                                     {"FINAL", "ULTIMA", 20}},
                                    l);
    r->cabecalhoColunas.altura = 7;
    TitulosListagem(r->cabecalhoColunas, 0, c, l);
    DetalheListagem(r->detalhe, c);
    // Both due-date columns get the date calculation, again after the detail has been filled. The
    // field is picked as a literal because CampoData takes a plain C string.
    for (Controle &k : r->detalhe.controles)
        if (k.campo == QLatin1String("PRIMEIRA") || k.campo == QLatin1String("ULTIMA"))
            k.calculo = CampoData(k.campo == QLatin1String("ULTIMA") ? "ULTIMA" : "PRIMEIRA");
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    TotalContagem(r->resumo, 2, QStringLiteral("REGISTROS LISTADOS : "), QStringLiteral("0"));
    return r;
}

// Returns no value for a zero target, which avoids dividing by zero and lets the caller show a
// blank instead of a percentage. Units are turned into double before the division, so no fraction
// is lost, and as both amounts use the same unit it cancels out: 50 of 200 gives 25.
std::optional<double> PercentualDaMeta(Money parte, Money meta)
{
    if (meta.isZero()) return std::nullopt;
    return double(parte.units()) * 100.0 / double(meta.units());
}

// Appends the target and the late percentage to the rows in place. The target is the current month
// plus what is late: with 100 in MESATUAL, 50 in IGUAL1, 50 in MAIORIGUAL4 and 0 in the others,
// 100 is late, the target is 200 and the text is "50,00 %". Run it once per result, since a second
// call would append both columns again.
void CalculaMetas(Linhas &linhas)
{
    // Names are added in the same order as the two values below. They go at the end, so the
    // positions of the existing fields do not move.
    linhas.campos << QStringLiteral("COL_META") << QStringLiteral("PERC_ATRASO");
    for (QVariantList &v : linhas.valores) {
        const auto valor = [&](const char *c) { return Money::fromVariant(v.at(linhas.coluna(QString::fromLatin1(c)))); };
        const Money atrasos = valor("IGUAL1") + valor("IGUAL2") + valor("IGUAL3") + valor("MAIORIGUAL4");
        const Money meta = valor("MESATUAL") + atrasos;
        const std::optional<double> perc = PercentualDaMeta(atrasos, meta);
        // The percentage is stored as finished text, with a decimal comma and the sign, so its
        // column has no mask and cannot be summed. A zero target gives an empty text.
        v << meta.toSql() << (perc ? QVariant(QString::number(*perc, 'f', 2).replace(u'.', u',') + QStringLiteral(" %"))
                                   : QVariant(QString()));
    }
}

// Sums the open titles per collector by calendar months overdue. Amounts are split but counts are
// cumulative: a title with m = 2 adds its value to igual2 alone, yet is counted in
// maiorigualqtdeatual, maiorigualqtde1 and maiorigualqtde2. datediff by month ignores the days, so
// a title due on 31 January already has m = 1 on 1 February. Titles that are not open get a null m
// and are filtered out.
Linhas MetaCobranca(TDm &dm, const FiltroMetaCobranca &f)
{
    FiltroSql filtro;
    // The date is bound twice, once for the open test and once for datediff. Both stand in the
    // innermost select, ahead of the filters, so they must be the first values in the list.
    filtro.valores << f.data << f.data;
    if (f.cobrador > 0) filtro.acrescenta(" and pessoa.col_codcobrador = ?", f.cobrador);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("pessoa.emp_codigo"), f.empresas);
    // m: whole months overdue of each open title, picked out in a read of the
    // titles alone (see the overdue listing above); summed per collector code
    // before his name is joined, so that only narrow rows are sorted.
    const QString sql =
        QStringLiteral("select colaborador.col_codigo, colaborador.col_nome, t.mesatual, t.igual1, t.igual2, t.igual3, "
                       "t.maiorigual4, t.maiorigualqtdeatual, t.maiorigualqtde1, t.maiorigualqtde2, "
                       "t.maiorigualqtde3, t.maiorigualqtde4 "
                       "from (select pessoa.col_codcobrador as cobrador, "
                       "coalesce(sum(case when m = 0 then rpg_valor end), 0) as mesatual, "
                       "coalesce(sum(case when m = 1 then rpg_valor end), 0) as igual1, "
                       "coalesce(sum(case when m = 2 then rpg_valor end), 0) as igual2, "
                       "coalesce(sum(case when m = 3 then rpg_valor end), 0) as igual3, "
                       "coalesce(sum(case when m >= 4 then rpg_valor end), 0) as maiorigual4, "
                       "count(*) as maiorigualqtdeatual, "
                       "count(case when m >= 1 then 1 end) as maiorigualqtde1, "
                       "count(case when m >= 2 then 1 end) as maiorigualqtde2, "
                       "count(case when m >= 3 then 1 end) as maiorigualqtde3, "
                       "count(case when m >= 4 then 1 end) as maiorigualqtde4 "
                       "from (select pes_codigo, rpg_valor, case when rpg_dtvencimento <= ? "
                       "and coalesce(rpg_agrupamento, 0) = 0 and rpg_vlrpendente > 0 "
                       "then datediff(month, rpg_dtvencimento, cast(? as date)) end as m "
                       "from recpag where rpg_tipo = 1 and coalesce(pes_natureza, 1) = 1) r "
                       "join pessoa on pessoa.pes_codigo = r.pes_codigo "
                       "where r.m is not null and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_excluido, 0) = 0") +
        filtro.condicao + empresas.condicao +
        QStringLiteral(" group by 1) t join colaborador on colaborador.col_codigo = t.cobrador order by 2");
    Linhas l = LeLinhas(dm, sql, filtro.valores + empresas.valores);
    // Must come before the rows are printed, as the report reads COL_META and PERC_ATRASO, which
    // the query does not return.
    CalculaMetas(l);
    return l;
}

// Expects rows that have been through CalculaMetas. Everything above the detail, echo and titles
// alike, goes in the title band.
std::unique_ptr<Relatorio> RelatorioMetaCobranca(const Linhas &linhas, const EcoMeta &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Meta de cobrança");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &t = r->titulo;
    const double alturaEco = EcoaFiltros(t, 18,
                                         {{QStringLiteral("Data : "), eco.data},
                                          {QStringLiteral("Cobrador : "), eco.cobrador},
                                          {QStringLiteral("Empresa : "), eco.empresas}},
                                         l);
    const auto c = ColunasRelatorio({{"Cobrador", "COL_NOME", 0},
                                     {"Mês atual", "MESATUAL", 28, ",0.00", Qt::AlignRight},
                                     {"1 Mes", "IGUAL1", 28, ",0.00", Qt::AlignRight},
                                     {"2 Meses", "IGUAL2", 28, ",0.00", Qt::AlignRight},
                                     {"3 Meses", "IGUAL3", 28, ",0.00", Qt::AlignRight},
                                     {">=4", "MAIORIGUAL4", 28, ",0.00", Qt::AlignRight},
                                     {"Meta", "COL_META", 30, ",0.00", Qt::AlignRight},
                                     {"% Atraso", "PERC_ATRASO", 22, "", Qt::AlignRight}},
                                    l);
    const double y = 19 + alturaEco;
    // The caption is centred over columns 2 to 5, from one month to four or more. Multiplying one
    // width by 4 works because these four are all 28 wide; if one changes, the span must be added
    // up instead.
    t.rotulo(c[2].x, y, c[2].largura * 4, 5, QStringLiteral("Atrasos")).alinhamento = Qt::AlignHCenter;
    TitulosListagem(t, y + 5, c, l);
    t.altura = y + 12;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    // Skips the first column, the name, and the last, the percentage text. With eight columns i
    // runs from 1 to 6, from the current month to the target. Taking x and width from the columns
    // keeps each sum under its own figures.
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        Controle &s = r->resumo.soma(c[i].x, 2, c[i].largura, 5, c[i].campo, QStringLiteral(",0.00"));
        s.alinhamento = Qt::AlignRight;
        s.fonte.negrito = true;
    }
    return r;
}

}  // namespace velkor

/*
 * Reads contracts per collector or seller in one of four models and lays them out for printing.
 * ContratosPorCobrador picks the model's query, inserts the conditions and binds the values;
 * RelatorioContratosCobrador then turns those rows into a plain listing or a grouped landscape
 * one. Both must get the same model and "Por", because the columns and groups name fields that
 * just the matching query returns. The team layout also feeds its rows to the two breakdown
 * functions and appends their results as sub-reports, without a second query.
 */
#include "reports/contratoscobrador.h"

#include "core/base/money.h"
#include "core/database/dm.h"
#include "core/report/dados.h"

#include <map>
#include <tuple>

namespace velkor {

using namespace relatorio;

// Works out the filter state without touching the screen. The team model overrides the "Por"
// passed in: PorEquipe with Cobrador gives Vendedor, "Por" locked, the city disabled and cleared,
// and the team filter enabled.
EstadoFiltrosCobrador RegraFiltrosCobrador(ModeloCobrador modelo, PorColaborador por)
{
    EstadoFiltrosCobrador e{por};
    if (modelo == ModeloCobrador::PorEquipe) {
        e.por = PorColaborador::Vendedor;
        e.porHabilitado = false;
        e.cidadeHabilitada = false;
        e.limpaCidade = true;
    }
    // Tested on e.por, after the model has had its say, so the team model ends with the team
    // filter enabled even when the caller passed Cobrador. A disabled team filter is also cleared,
    // so that no hidden choice keeps narrowing the rows.
    e.equipeHabilitada = e.por == PorColaborador::Vendedor;
    e.limpaEquipe = !e.equipeHabilitada;
    return e;
}

namespace {

// Used both for the join to colaborador and for the filter on one person, so the two must go
// through here to agree on whose code is compared.
QString colunaColaborador(PorColaborador por)
{
    return por == PorColaborador::Vendedor ? QStringLiteral("p.col_codvendedor") : QStringLiteral("p.col_codcobrador");
}

// In SQL a null operand makes the whole || result null, so each part is coalesced; otherwise a
// member without a number would lose the street as well.
const QString Logradouro = QStringLiteral("coalesce(p.pes_endereco,'') || ', ' || coalesce(p.pes_numero,'')");
// Built from Logradouro during static initialization, so it has to stay below it in this file.
const QString LogradouroCidade =
    Logradouro + QStringLiteral(" || ' - ' || coalesce(cid.cid_descricao,'') || ' - ' || coalesce(cid.cid_uf,'')");

// Conditions shared by the four models. They rely on the aliases p for the member and col for the
// collaborator, which each query in sqlDoModelo must keep. Values are added in the order their
// conditions appear in the text: city, collaborator, companies, teams. A code of 0 adds no
// condition.
FiltroSql condicao(const FiltroCobrador &f)
{
    FiltroSql c;
    if (f.cidade > 0) c.acrescenta(" and p.cid_codigo = ?", f.cidade);
    if (f.colaborador > 0) c.acrescenta(QStringLiteral(" and %1 = ?").arg(colunaColaborador(f.por)), f.colaborador);
    c.condicao += CondicaoSituacao(f.situacao, QStringLiteral("p.pes_situacao"));
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("p.emp_codigo"), f.empresas);
    const FiltroSql equipes = FiltroMarcados(QStringLiteral("col.equ_codigo"), f.equipes);
    c.condicao += empresas.condicao + equipes.condicao;
    c.valores << empresas.valores << equipes.valores;
    return c;
}

// Returns the query with one place marker left, %2, for ContratosPorCobrador to fill with the
// conditions. The synthetic text just leaves %2 unfilled by its single arg. The others use up
// their markers in one multi-argument arg call, which passes the text "%2" through as a value;
// that call replaces all markers at once, so the inserted "%2" is not itself replaced. Any new
// marker must leave exactly one behind.
QString sqlDoModelo(const FiltroCobrador &f)
{
    const QString col = colunaColaborador(f.por);
    switch (f.modelo) {
    // Grouped by name alone, so collaborators sharing a name come out as one row. The inner join
    // on plano leaves out members without a matching plan.
    case ModeloCobrador::Sintetico:
        return QStringLiteral("select col.col_nome, count(p.pes_codigo) as total, sum(pl.pla_valor) as pla_valor "
                              "from pessoa p inner join colaborador col on col.col_codigo = %1 "
                              "inner join plano pl on pl.pla_codigo = p.pla_codigo "
                              "where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 "
                              "and p.pes_dtcadastro between ? and ?%2 group by 1")
            .arg(col);
    // The period applies to the due date here, not to the registration date as in the other
    // models. Two titles of one member due the same day with 0 and 50.00 pending give one row with
    // 50.00 and "*", since max ranks "*" above the empty text. The group by lists output positions
    // and skips 9 and 10, the two aggregates, so adding or moving a column means renumbering it.
    case ModeloCobrador::PorVencimento:
        // one line per member and due date: several titles of one day are one
        // visit, marked while any of them is open
        return QStringLiteral("select col.col_codigo, col.col_nome, r.rpg_dtvencimento, p.pes_codigo, "
                              "p.pes_contrato, p.pes_nome, %2 as pes_logradouro, p.pes_fone, "
                              "sum(r.rpg_vlrpendente) as rpg_vlrpendente, "
                              "max(case when r.rpg_vlrpendente > 0 then cast('*' as varchar(1)) "
                              "else cast('' as varchar(1)) end) as vencido, cid.cid_descricao, cid.cid_uf "
                              "from recpag r inner join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 "
                              "and r.pes_natureza = 1 "
                              "inner join colaborador col on col.col_codigo = %1 "
                              "left join cidade cid on cid.cid_codigo = p.cid_codigo "
                              "where r.rpg_tipo = 1 and coalesce(p.pes_excluido,0) = 0 "
                              "and r.rpg_dtvencimento between ? and ?%3 "
                              "group by 1, 2, 3, 4, 5, 6, 7, 8, 11, 12 "
                              "order by col.col_nome, r.rpg_dtvencimento, p.pes_nome")
            .arg(col, f.por == PorColaborador::Vendedor ? LogradouroCidade : Logradouro, QStringLiteral("%2"));
    // VENCIDO is a constant empty text, which lets this model share the column list of the
    // due-date one in the layout.
    case ModeloCobrador::PorCadastro:
        return QStringLiteral("select col.col_codigo, col.col_nome, p.pes_dtcadastro, p.pes_codigo, p.pes_contrato, "
                              "p.pes_nome, %2 as pes_logradouro, p.pes_fone, cast('' as varchar(1)) as vencido, "
                              "cid.cid_descricao, cid.cid_uf from pessoa p "
                              "inner join colaborador col on col.col_codigo = %1 "
                              "left join cidade cid on cid.cid_codigo = p.cid_codigo "
                              "where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 "
                              "and p.pes_dtcadastro between ? and ?%3 "
                              "order by col.col_nome, p.pes_dtcadastro, p.pes_nome")
            .arg(col, Logradouro, QStringLiteral("%2"));
    case ModeloCobrador::PorEquipe:
        break;
    }
    // The membership fees come from a subquery because joining recpag would repeat the member once
    // per title and inflate the contract counts. The left joins keep members whose team, plan or
    // city is missing. The sort by team, then seller, follows the nesting of the groups in
    // analiticoEquipe.
    return QStringLiteral("select coalesce(e.equ_descricao, 'NAO INFORMADA') as equ_descricao, col.col_codigo, "
                          "col.col_nome, p.pes_codigo, p.pes_contrato, p.pes_nome, %1 as pes_logradouro, p.pes_fone, "
                          "cid.cid_descricao, cid.cid_uf, pl.pla_valor, coalesce((select sum(t.rpg_valor) from recpag t "
                          "where t.pes_codigo = p.pes_codigo and t.rpg_natureza = 3), 0) as rpg_vlradesao "
                          "from pessoa p inner join colaborador col on col.col_codigo = p.col_codvendedor "
                          "left join equipe e on e.equ_codigo = col.equ_codigo "
                          "left join plano pl on pl.pla_codigo = p.pla_codigo "
                          "left join cidade cid on cid.cid_codigo = p.cid_codigo "
                          "where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 "
                          "and p.pes_dtcadastro between ? and ?%2 "
                          "order by 1, col.col_nome, p.pes_nome")
        .arg(Logradouro, QStringLiteral("%2"));
}

}  // namespace

// Reapplies the team model's rules on a copy of the filter, so a caller that skipped
// RegraFiltrosCobrador still gets the seller column and no city condition.
Linhas ContratosPorCobrador(TDm &dm, const FiltroCobrador &f)
{
    FiltroCobrador filtro = f;
    if (f.modelo == ModeloCobrador::PorEquipe) {
        filtro.por = PorColaborador::Vendedor;
        filtro.cidade = 0;
    }
    const FiltroSql c = condicao(filtro);
    // The two dates come first because each query has its "between ? and ?" ahead of the inserted
    // conditions, and no other ? before it. They are bound unconditionally, so unlike
    // CondicaoContratos this period has no open ends.
    return LeLinhas(dm, sqlDoModelo(filtro).arg(c.condicao), QVariantList{f.inicial, f.final} + c.valores);
}

// Expects the team model's rows, one per contract, so counting rows counts contracts. Teams are
// told apart by description, not code: two with the same description are added together. The map
// returns them in description order, and empty input gives the field names with no rows.
Linhas DesmembramentoEquipes(const Linhas &linhas)
{
    std::map<QString, std::pair<int, Money>> equipes;
    const int equipe = linhas.coluna(QStringLiteral("EQU_DESCRICAO"));
    const int adesao = linhas.coluna(QStringLiteral("RPG_VLRADESAO"));
    for (const QVariantList &linha : linhas.valores) {
        auto &e = equipes[linha.value(equipe).toString()];
        ++e.first;
        e.second = e.second + Money::fromVariant(linha.value(adesao));
    }
    Linhas r;
    r.campos = QStringList{QStringLiteral("EQU_DESCRICAO"), QStringLiteral("TOTAL"), QStringLiteral("RPG_VLRADESAO")};
    for (const auto &[equipe, soma] : equipes) r.valores.append(QVariantList{equipe, soma.first, soma.second.toVariant()});
    return r;
}

// Counts plans per team, seller and plan value. The key holds the value and not the plan's code,
// so different plans of one price share a row: contracts at 50.00, 50.00 and 80.00 give 50.00 with
// 2 plans and 100.00 in total, and 80.00 with 1 and 80.00.
Linhas DesmembramentoPlanos(const Linhas &linhas)
{
    struct Soma {
        int planos = 0;
        Money valor, adesao;
    };
    using Chave = std::tuple<QString, QString, qint64, Money>;
    // The name precedes the code in the key so that sellers sort by name, while the code still
    // keeps namesakes apart.
    std::map<Chave, Soma> somas;
    const int equipe = linhas.coluna(QStringLiteral("EQU_DESCRICAO")), nome = linhas.coluna(QStringLiteral("COL_NOME")),
              codigo = linhas.coluna(QStringLiteral("COL_CODIGO")), valor = linhas.coluna(QStringLiteral("PLA_VALOR")),
              adesao = linhas.coluna(QStringLiteral("RPG_VLRADESAO"));
    for (const QVariantList &linha : linhas.valores) {
        const Money plano = Money::fromVariant(linha.value(valor));
        // The first contract of a key creates its entry with a zero count; later ones add to it
        // through the reference.
        Soma &s = somas[{linha.value(equipe).toString(), linha.value(nome).toString(), linha.value(codigo).toLongLong(), plano}];
        ++s.planos;
        s.valor = s.valor + plano;
        s.adesao = s.adesao + Money::fromVariant(linha.value(adesao));
    }
    // A map cannot be reordered, so its entries are copied to a vector for the second sort. That
    // sort is stable and leaves the plan value out of the comparison, so equal counts keep the
    // map's ascending value order. In the example above the 80.00 row, with 1 plan, comes before
    // the 50.00 row with 2.
    std::vector<std::pair<Chave, Soma>> ordem(somas.begin(), somas.end());
    // Within a seller, by the number of plans.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
        const auto &[ea, na, ca, va] = a.first;
        const auto &[eb, nb, cb, vb] = b.first;
        return std::tie(ea, na, ca, a.second.planos) < std::tie(eb, nb, cb, b.second.planos);
    });
    Linhas r;
    r.campos = QStringList{QStringLiteral("EQU_DESCRICAO"), QStringLiteral("COL_CODIGO"), QStringLiteral("COL_NOME"),
                           QStringLiteral("PLA_VALOR"),     QStringLiteral("TOTAL"),      QStringLiteral("PLA_TOTAL"),
                           QStringLiteral("RPG_VLRADESAO")};
    for (const auto &[chave, s] : ordem) {
        const auto &[equipe, nome, codigo, plano] = chave;
        // Values are matched to r.campos by position, and the code goes before the name here, the
        // reverse of the key.
        r.valores.append(QVariantList{equipe, codigo, nome, plano.toVariant(), s.planos, s.valor.toVariant(),
                                      s.adesao.toVariant()});
    }
    return r;
}

namespace {

Controle &legendaGrupo(Banda &b, double l, std::function<QString(const Registro &)> texto)
{
    Controle &c = b.calculado(0, 1, l, 5, std::move(texto));
    c.fonte.negrito = true;
    return c;
}

// Title and column headings share the title band: the text takes 2 to 8 and the headings start at
// 8. The caller may go on adding groups to the returned report, as the plan breakdown does.
std::shared_ptr<Relatorio> subRelatorio(const Papel &papel, const QString &titulo, const Linhas &linhas,
                                        const std::vector<ColunaRelatorio> &colunas)
{
    auto s = std::make_shared<Relatorio>();
    s->papel = papel;
    const double l = papel.larguraUtil();
    s->titulo.altura = 15;
    s->titulo.rotulo(0, 2, l, 6, titulo).fonte.negrito = true;
    const auto c = ColunasRelatorio(colunas, l);
    TitulosListagem(s->titulo, 8, c, l);
    DetalheListagem(s->detalhe, c);
    s->dados = DadosDasLinhas(linhas);
    return s;
}

// Adds the team model's groups, seller inside team, with a contract count and a fee total at
// seller, team and report level. Groups are added from the outside in, matching the sort of the
// rows. The breakdowns are computed from the same rows, so they agree with the totals above them.
void analiticoEquipe(Relatorio &r, const Linhas &linhas, double l)
{
    Grupo &equipe = r.adicionaGrupo(QStringLiteral("EQU_DESCRICAO"));
    equipe.cabecalho.altura = 7;
    legendaGrupo(equipe.cabecalho, l, [](const Registro &x) { return QStringLiteral("Equipe : ") + x.texto(QStringLiteral("EQU_DESCRICAO")); });
    equipe.rodape.altura = 14;
    equipe.rodape.linha(0, 0.5, l, 0.5);
    TotalContagem(equipe.rodape, 1.5, QStringLiteral("Total de Contratos da equipe : "));
    TotalSoma(equipe.rodape, 7.5, QStringLiteral("Total de taxa de adesão da equipe : "), QStringLiteral("RPG_VLRADESAO"));
    Grupo &vendedor = r.adicionaGrupo(QStringLiteral("COL_CODIGO"));
    vendedor.cabecalho.altura = 7;
    legendaGrupo(vendedor.cabecalho, l, [](const Registro &x) { return QStringLiteral("Vendedor : ") + x.texto(QStringLiteral("COL_NOME")); });
    vendedor.rodape.altura = 13;
    TotalContagem(vendedor.rodape, 1, QStringLiteral("Total de Contratos do vendedor : "));
    TotalSoma(vendedor.rodape, 7, QStringLiteral("Total de taxa de adesão do vendedor : "), QStringLiteral("RPG_VLRADESAO"));
    r.resumo.altura = 14;
    r.resumo.linha(0, 1, l, 1);
    TotalContagem(r.resumo, 2, QStringLiteral("Total de Contratos geral : "));
    TotalSoma(r.resumo, 8, QStringLiteral("Total de taxa de adesão geral : "), QStringLiteral("RPG_VLRADESAO"));

    r.adicionaSubRelatorio(subRelatorio(r.papel, QStringLiteral("Desmembramento das equipes"), DesmembramentoEquipes(linhas),
                                        {{"Equipe", "EQU_DESCRICAO", 0},
                                         {"Contratos", "TOTAL", 30, "", Qt::AlignRight},
                                         {"Total Vlr.Adesão", "RPG_VLRADESAO", 40, ",0.00", Qt::AlignRight}}));
    // The first column has no field: it just heads the space where the group heading prints the
    // seller's name.
    auto planos = subRelatorio(r.papel, QStringLiteral("Desmembramento de planos por equipe"), DesmembramentoPlanos(linhas),
                               {{"Vendedor", "", 0},
                                {"Qtde Planos", "TOTAL", 30, "", Qt::AlignRight},
                                {"Vlr.Plano", "PLA_VALOR", 30, ",0.00", Qt::AlignRight},
                                {"Total Vlr.Plano", "PLA_TOTAL", 36, ",0.00", Qt::AlignRight},
                                {"Total Vlr.Adesão", "RPG_VLRADESAO", 36, ",0.00", Qt::AlignRight}});
    Grupo &eq = planos->adicionaGrupo(QStringLiteral("EQU_DESCRICAO"));
    eq.cabecalho.altura = 7;
    legendaGrupo(eq.cabecalho, l, [](const Registro &x) { return QStringLiteral("Equipe : ") + x.texto(QStringLiteral("EQU_DESCRICAO")); });
    Grupo &vend = planos->adicionaGrupo(QStringLiteral("COL_CODIGO"));
    vend.cabecalho.altura = 7;
    legendaGrupo(vend.cabecalho, l, [](const Registro &x) { return x.texto(QStringLiteral("COL_NOME")); });
    vend.rodape.altura = 7;
    // The offsets repeat the column widths above: 30 for the count, 30 for the plan value, then 36
    // and 36, hence x + 60 and x + 96. The plan value gets no sum, as adding unit prices means
    // nothing. A change to those widths has to be carried here too.
    const double x = l - 142;
    vend.rodape.soma(x, 1, 30, 5, QStringLiteral("TOTAL"), QStringLiteral("0")).alinhamento = Qt::AlignRight;
    vend.rodape.soma(x + 60, 1, 36, 5, QStringLiteral("PLA_TOTAL"), QStringLiteral(",0.00")).alinhamento = Qt::AlignRight;
    vend.rodape.soma(x + 96, 1, 36, 5, QStringLiteral("RPG_VLRADESAO"), QStringLiteral(",0.00")).alinhamento =
        Qt::AlignRight;
    r.adicionaSubRelatorio(planos);
}

}  // namespace

std::unique_ptr<Relatorio> RelatorioContratosCobrador(const Linhas &linhas, const FiltroCobrador &f, const EcoCobrador &eco)
{
    // The team model counts as seller whatever f.por says, just as ContratosPorCobrador treats it,
    // so the label matches the rows.
    const bool vendedor = f.por == PorColaborador::Vendedor || f.modelo == ModeloCobrador::PorEquipe;
    const QString rotuloColaborador = vendedor ? QStringLiteral("Vendedor :") : QStringLiteral("Cobrador :");
    const std::vector<EcoFiltro> ecos = {{QStringLiteral("Período :"), eco.periodo},
                                         {QStringLiteral("Situação :"), eco.situacao},
                                         {rotuloColaborador, eco.colaborador},
                                         {QStringLiteral("Cidade :"), eco.cidade}};
    const QString nome = QStringLiteral("Contratos por cobrador / vendedor ( Data de cadastro )");
    // Rows are already totals per person, so this model needs no groups and both totals are sums
    // of fields.
    if (f.modelo == ModeloCobrador::Sintetico)
        return RelatorioContagem(nome, linhas, ecos,
                                 {{vendedor ? "Vedendor" : "Cobrador", "COL_NOME", 0},
                                  {"Contratos", "TOTAL", 26, "", Qt::AlignRight},
                                  {"Total de Mensalidades", "PLA_VALOR", 44, ",0.00", Qt::AlignRight}},
                                 {{QStringLiteral("Total de Contratos : "), QStringLiteral("TOTAL"), QStringLiteral("0000")},
                                  {QStringLiteral("Total de Mensalidades : "), QStringLiteral("PLA_VALOR"),
                                   QStringLiteral("0.00")}});

    // The open-title mark must stay first, since the team model removes it by position.
    std::vector<ColunaRelatorio> colunas = {{"", "VENCIDO", 4},
                                            {"Contrato", "PES_CONTRATO", 20},
                                            {"Associado", "PES_NOME", 70},
                                            {"Endereço", "PES_LOGRADOURO", 0},
                                            {"Fone", "PES_FONE", 30}};
    if (vendedor || f.modelo == ModeloCobrador::PorCadastro) {
        colunas.push_back({"Cidade", "CID_DESCRICAO", 40});
        colunas.push_back({"Estado", "CID_UF", 14});
    }
    if (f.modelo == ModeloCobrador::PorEquipe) {
        // The team query returns no VENCIDO, so the mark's column goes, and the fee and plan value
        // take their place at the end.
        colunas.erase(colunas.begin());
        colunas.push_back({"Vlr.Tx.Adesão", "RPG_VLRADESAO", 26, ",0.00", Qt::AlignRight});
        colunas.push_back({"Vlr.Plano", "PLA_VALOR", 22, ",0.00", Qt::AlignRight});
    }
    auto r = RelatorioContagem(nome, linhas, ecos, colunas, {}, Papel::A4Paisagem());
    const double l = r->papel.larguraUtil();
    // The analytic layouts print plain rows under their group headings.
    r->detalhe.corAlternada = QColor();
    if (f.modelo == ModeloCobrador::PorEquipe) {
        analiticoEquipe(*r, linhas, l);
        return r;
    }
    Grupo &colaborador = r->adicionaGrupo(QStringLiteral("COL_CODIGO"));
    colaborador.cabecalho.altura = 7;
    // The label is captured by copy because the text is produced when the report is printed, after
    // this function has returned.
    legendaGrupo(colaborador.cabecalho, l, [rotuloColaborador](const Registro &x) {
        return rotuloColaborador + QStringLiteral(" ") + x.texto(QStringLiteral("COL_CODIGO")) + QStringLiteral(" - ") +
               x.texto(QStringLiteral("COL_NOME"));
    });
    // Just the due-date and registration models get this far. The inner group's field has to be
    // the date their own query selects and sorts by within each person.
    const bool porVencimento = f.modelo == ModeloCobrador::PorVencimento;
    const QString campoData = porVencimento ? QStringLiteral("RPG_DTVENCIMENTO") : QStringLiteral("PES_DTCADASTRO");
    Grupo &data = r->adicionaGrupo(campoData);
    data.cabecalho.altura = 7;
    data.cabecalho.rotulo(4, 1, 24, 5, porVencimento ? QStringLiteral("Vencimento") : QStringLiteral("Cadastro")).fonte.negrito = true;
    data.cabecalho.campo(28, 1, 30, 5, campoData);
    data.rodape.altura = 7;
    // Counts rows, so in the due-date model a member with two due dates is counted once under
    // each.
    TotalContagem(data.rodape, 1, QStringLiteral("Total de Contratos : "));
    r->resumo.altura = 3;
    return r;
}

}  // namespace velkor

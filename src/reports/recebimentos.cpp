/*
 * Reads and lays out the receipts of closed desks in five groupings, the open amounts per member,
 * and the desks' closing totals per company. `RecebimentosPeriodo` hands open titles to
 * `Pendentes`; otherwise it puts the model's select list and grouping around the shared
 * `DeBaixadas`. `RelatorioRecebimentosPeriodo` repeats the same choice to pick columns and groups,
 * so both need the same filter. `RecebimentosEmpresa` and its report stand apart, reading the desk
 * records without touching settlements.
 */
#include "reports/recebimentos.h"

#include "core/database/dm.h"
#include "reports/listagemagrupada.h"

namespace velkor {

using namespace relatorio;

namespace {

// Each settlement written in a closed desk through a credit movement of that
// desk, once however many means paid it, with what it paid: a title paid in
// parts counts each part on its own desk and day.
const QString DeBaixadas = QStringLiteral(
    " from caixa inner join colaborador on colaborador.col_codigo = caixa.col_codigo "
    "inner join baixa on baixa.cai_codigo = caixa.cai_codigo and exists (select 1 from bancocaixa where bancocaixa.bxa_codigo = baixa.bxa_codigo "
    "and bancocaixa.cai_codigo = caixa.cai_codigo and bancocaixa.bcx_natureza = 'C') "
    "inner join recpag on recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela "
    "inner join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = recpag.pes_natureza "
    "left join cidade on cidade.cid_codigo = pessoa.cid_codigo "
    "left join planoconta on planoconta.plc_codigo = recpag.plc_codigo "
    "where caixa.cai_status = 1 and recpag.pes_natureza = 1");

// Indexed by the value of `NaturezaRecebimento`, so the order must follow that enum; `natureza`
// tests for `Todas` before indexing.
const int CodigoNatureza[] = {1, 2, 3, 20};

// Each end is added when valid, so a period may be open on either side. `coluna` enters the SQL as
// text and must be a name fixed in the code, as in both calls here; the dates are bound.
void periodo(FiltroSql &c, const QString &coluna, const FiltroRecebimentos &f)
{
    if (f.inicial.isValid()) c.acrescenta(QStringLiteral(" and %1 >= ?").arg(coluna), f.inicial);
    if (f.final.isValid()) c.acrescenta(QStringLiteral(" and %1 <= ?").arg(coluna), f.final);
}

void natureza(FiltroSql &c, NaturezaRecebimento n)
{
    if (n != NaturezaRecebimento::Todas) c.acrescenta(" and recpag.rpg_natureza = ?", CodigoNatureza[int(n)]);
}

// The open amounts by the natures of the layout's four columns: a member
// whose open titles are all of other natures (a renegotiation's or a
// funeral's instalments, a receivable typed by hand) has nothing to show in
// them and is not listed; the totals are those of the columns.
Linhas Pendentes(TDm &dm, const FiltroRecebimentos &f)
{
    FiltroSql c;
    periodo(c, QStringLiteral("recpag.rpg_dtvencimento"), f);
    JuntaFiltro(c, FiltroMarcados(QStringLiteral("pessoa.emp_codigo"), f.empresas));
    // The same four codes are summed into columns below. A code filtered for without a column
    // would list members with zeros throughout, so the two sets must change together.
    if (f.natureza == NaturezaRecebimento::Todas)
        c.acrescentaLista(QStringLiteral("recpag.rpg_natureza"), CodigoNatureza);
    else
        natureza(c, f.natureza);
    // One conditional sum per nature turns a member's titles into a single row: open amounts of
    // 50.00 and 30.00 of nature 1 and 20.00 of nature 3 give 80.00, 0, 20.00 and 0. With one
    // nature filtered, the other columns are 0.
    const auto soma = [](int n, const char *nome) {
        return QStringLiteral("coalesce(sum(case when recpag.rpg_natureza = %1 then recpag.rpg_vlrpendente end),0) as %2")
            .arg(n)
            .arg(QString::fromLatin1(nome));
    };
    // The collector is the one on the member's record, and the inner join leaves out a member with
    // none. The columns before the sums are grouped by position, 1 to 7, so inserting one among
    // them means extending that list.
    const QString sql =
        QStringLiteral("select colaborador.col_codigo, colaborador.col_nome, pessoa.pes_nome, pessoa.pes_contrato, "
                       "pessoa.pes_fone, pessoa.pes_celular, pessoa.pes_codigo || '-' || colaborador.col_codigo as agroup2, ") +
        soma(1, "vlrmensalidade") + u',' + soma(2, "vlrremocao") + u',' + soma(3, "vlradesao") + u',' +
        soma(20, "vlrequipamento") +
        QStringLiteral(" from pessoa inner join colaborador on colaborador.col_codigo = pessoa.col_codcobrador "
                       "inner join recpag on recpag.pes_codigo = pessoa.pes_codigo and recpag.pes_natureza = pessoa.pes_natureza "
                       "where pessoa.pes_natureza = 1 and pessoa.pes_codigo > 0 and recpag.rpg_tipo = 1 "
                       "and coalesce(pessoa.pes_excluido,0) = 0 and recpag.rpg_vlrpendente > 0 "
                       "and coalesce(recpag.rpg_agrupamento,0) = 0") +
        c.condicao + QStringLiteral(" group by 1,2,3,4,5,6,7 order by colaborador.col_nome, pessoa.pes_nome");
    return LeLinhas(dm, sql, c.valores);
}

}  // namespace

// The open-titles query never reads the model, so there is nothing to choose there.
bool ModeloRecebimentoHabilitado(bool pendentes) { return !pendentes; }

// True just where the queries read the nature: `Pendentes` and the `Analitico` case. Another model
// that filters by it must be added here as well.
bool NaturezaRecebimentoHabilitada(bool pendentes, ModeloRecebimento modelo)
{
    return pendentes || modelo == ModeloRecebimento::Analitico;
}

// The period is that of the desk's closing, and the staff member is the desk's own, whereas
// `Pendentes` goes by due date and by the member's collector.
Linhas RecebimentosPeriodo(TDm &dm, const FiltroRecebimentos &f)
{
    if (f.pendentes) return Pendentes(dm, f);
    FiltroSql c;
    periodo(c, QStringLiteral("caixa.cai_dtfechamento"), f);
    JuntaFiltro(c, FiltroMarcados(QStringLiteral("pessoa.emp_codigo"), f.empresas));
    QString campos, fim;
    // Each case sets a select list and the tail that goes with it; positions in `group by` and
    // `order by` refer to that case's own list.
    switch (f.modelo) {
    case ModeloRecebimento::Sintetico:
        campos = QStringLiteral("colaborador.col_codigo, colaborador.col_nome, sum(baixa.bxa_total) as total");
        fim = QStringLiteral(" group by colaborador.col_nome, colaborador.col_codigo order by colaborador.col_nome");
        break;
    case ModeloRecebimento::Analitico:
        natureza(c, f.natureza);
        campos = QStringLiteral("colaborador.col_codigo, colaborador.col_nome, planoconta.plc_conta, planoconta.plc_descricao, "
                                "planoconta.plc_codigo, sum(baixa.bxa_total) as total");
        // The left join gives a null account for titles without one, and `nulls last` puts that
        // line at the end of each collector's.
        fim = QStringLiteral(" group by colaborador.col_nome, planoconta.plc_descricao, planoconta.plc_codigo, "
                             "colaborador.col_codigo, planoconta.plc_conta order by colaborador.col_nome, "
                             "colaborador.col_codigo, planoconta.plc_conta nulls last");
        break;
    // The amount itself is a grouping key: three settlements of 50.00 and one of 80.00 become two
    // lines, 3 x 50.00 = 150.00 and 1 x 80.00 = 80.00. Position 3 is that amount, in the grouping
    // and in the sort.
    case ModeloRecebimento::SinteticoValores:
        c.condicao += SoAReceber;
        campos = QStringLiteral("colaborador.col_codigo, colaborador.col_nome, baixa.bxa_total as rpg_vlrpago, "
                                "sum(baixa.bxa_total) as total, count(*) as qtde");
        fim = QStringLiteral(" group by 1,2,3 order by colaborador.col_nome, colaborador.col_codigo, 3");
        break;
    case ModeloRecebimento::AnaliticoCidade:
        c.condicao += SoAReceber;
        // AGROUP2 joins collector and city into one key, so a city served by two collectors makes
        // two groups: collector 7 and city 12 give 7-12. Without `coalesce` a missing city would
        // make the whole key null; with it the key is 7-0.
        campos = QStringLiteral("colaborador.col_codigo, colaborador.col_nome, baixa.bxa_total as rpg_vlrpago, "
                                "cidade.cid_descricao, "
                                "cidade.cid_codigo, colaborador.col_codigo || '-' || coalesce(cidade.cid_codigo,0) as agroup2, "
                                "sum(baixa.bxa_total) as total, count(*) as qtde");
        fim = QStringLiteral(" group by 1,2,3,4,5,6 order by colaborador.col_nome, colaborador.col_codigo, "
                             "cidade.cid_descricao, cidade.cid_codigo, 3");
        break;
    case ModeloRecebimento::SinteticoCidade:
        c.condicao += SoAReceber;
        // The amount is position 1 in this list, hence the closing 1 of the sort.
        campos = QStringLiteral("baixa.bxa_total as rpg_vlrpago, cidade.cid_descricao, cidade.cid_codigo, "
                                "sum(baixa.bxa_total) as total, count(*) as qtde");
        fim = QStringLiteral(" group by 1,2,3 order by cidade.cid_descricao, cidade.cid_codigo, 1");
        break;
    }
    Linhas l = LeLinhas(dm, QStringLiteral("select ") + campos + DeBaixadas + c.condicao + fim, c.valores);
    // What was received on titles of no account has a line of its own, named.
    if (f.modelo == ModeloRecebimento::Analitico) NomeiaSemPlanoDeContas(l);
    return l;
}

// `linhas` must come from `RecebimentosPeriodo` with this same `f`, since the fields differ
// between models. `periodo` is the text echoed in the header and, in this body, hides the helper
// function of that name.
std::unique_ptr<Relatorio> RelatorioRecebimentosPeriodo(const Linhas &linhas, const FiltroRecebimentos &f,
                                                        const QString &periodo)
{
    const QString nome = QStringLiteral("Recebimentos por período");
    std::vector<EcoFiltro> ecos = {{QStringLiteral("Período : "), periodo}};
    const TotalRelatorio geral{QStringLiteral("Total Geral Recebido : "), QStringLiteral("TOTAL"), QStringLiteral(",0.00")};
    const ColunaRelatorio qtde{"Qtde", "QTDE", 30, "0", Qt::AlignRight};
    const ColunaRelatorio valor{"Valor", "RPG_VLRPAGO", 40, ",0.00", Qt::AlignRight};
    const ColunaRelatorio total{"Total", "TOTAL", 40, ",0.00", Qt::AlignRight};
    const TotalRelatorio recebido{QStringLiteral("Total Recebido : "), QStringLiteral("TOTAL"), {}};
    const TotalRelatorio daCidade{QStringLiteral("Total Recebido da cidade : "), QStringLiteral("TOTAL"), {}};
    // Tested before the model, as in the query, so open titles get their own columns whatever
    // `f.modelo` holds. The contracts total has no field and so counts rows, one per member.
    if (f.pendentes) {
        ecos.push_back({QStringLiteral("Situação :"), QStringLiteral("PENDENTE")});
        return ListagemAgrupada(
            nome, linhas, ecos,
            {{"Contrato", "PES_CONTRATO", 20},
             {"Nome", "PES_NOME", 0},
             {"Fone", "PES_FONE", 28},
             {"Men.", "VLRMENSALIDADE", 20, ",0.00", Qt::AlignRight},
             {"Rem.", "VLRREMOCAO", 20, ",0.00", Qt::AlignRight},
             {"Tx.Ade.", "VLRADESAO", 20, ",0.00", Qt::AlignRight},
             {"Equip.", "VLREQUIPAMENTO", 20, ",0.00", Qt::AlignRight}},
            {{QStringLiteral("COL_CODIGO"),
              Legenda(QStringLiteral("Cobrador : "), "COL_NOME"),
              {{QStringLiteral("Total Mensalidade : "), QStringLiteral("VLRMENSALIDADE"), {}},
               {QStringLiteral("Total remoção : "), QStringLiteral("VLRREMOCAO"), {}},
               {QStringLiteral("Total adesão : "), QStringLiteral("VLRADESAO"), {}},
               {QStringLiteral("Total equipamento : "), QStringLiteral("VLREQUIPAMENTO"), {}},
               {QStringLiteral("Total de contratos : "), {}, {}}}}},
            {{QStringLiteral("TOTALIZADORES  Total geral Mensalidade : "), QStringLiteral("VLRMENSALIDADE"), {}},
             {QStringLiteral("Total geral remoção : "), QStringLiteral("VLRREMOCAO"), {}},
             {QStringLiteral("Total geral adesão : "), QStringLiteral("VLRADESAO"), {}},
             {QStringLiteral("Total geral equipamento : "), QStringLiteral("VLREQUIPAMENTO"), {}}});
    }
    switch (f.modelo) {
    case ModeloRecebimento::Sintetico:
        return ListagemAgrupada(nome, linhas, ecos,
                                {{"Cobrador", "COL_NOME", 0}, {"Total recebido", "TOTAL", 40, ",0.00", Qt::AlignRight}},
                                {}, {geral});
    case ModeloRecebimento::Analitico:
        return ListagemAgrupada(nome, linhas, ecos,
                                {{"Conta", "PLC_CONTA", 35}, {"Descrição", "PLC_DESCRICAO", 0}, total},
                                {{QStringLiteral("COL_CODIGO"), Legenda(QStringLiteral("Cobrador : "), "COL_NOME"), {recebido}}},
                                {geral});
    case ModeloRecebimento::SinteticoValores:
        return ListagemAgrupada(nome, linhas, ecos, {qtde, valor, total},
                                {{QStringLiteral("COL_CODIGO"), Legenda(QStringLiteral("Cobrador "), "COL_NOME"), {recebido}}},
                                {geral});
    // Two levels, collector outside and city inside, in the order the query sorts by, which keeps
    // the rows of each key together.
    case ModeloRecebimento::AnaliticoCidade:
        return ListagemAgrupada(
            nome, linhas, ecos, {qtde, valor, total},
            {{QStringLiteral("COL_CODIGO"), Legenda(QStringLiteral("Cobrador "), "COL_NOME"),
              {{QStringLiteral("Total Recebido do cobrador : "), QStringLiteral("TOTAL"), {}}}},
             {QStringLiteral("AGROUP2"), Legenda(QStringLiteral("Cidade "), "CID_DESCRICAO"), {daCidade}}},
            {geral});
    // Leaves for the return after the switch, which serves this model.
    case ModeloRecebimento::SinteticoCidade:
        break;
    }
    return ListagemAgrupada(nome, linhas, ecos, {qtde, valor, total},
                            {{QStringLiteral("CID_CODIGO"), Legenda(QStringLiteral("Cidade "), "CID_DESCRICAO"), {daCidade}}},
                            {geral});
}

// Sums the totals stored on closed desks per user and company, the company being that of the
// desk's staff member. The balance is the stored cai_saldofechamento, not worked out from the
// other columns, so the plus and minus signs in the report's headings are labels only. `coalesce`
// turns a sum over nulls into 0.
Linhas RecebimentosEmpresa(TDm &dm, const QDate &inicial, const QDate &final, const QString &marcadas)
{
    FiltroSql c;
    if (inicial.isValid()) c.acrescenta(" and b.cai_dtfechamento >= ?", inicial);
    if (final.isValid()) c.acrescenta(" and b.cai_dtfechamento <= ?", final);
    JuntaFiltro(c, FiltroEmpresas(QStringLiteral("c.emp_codigo"), marcadas));
    return LeLinhas(dm,
                    QStringLiteral("select a.col_usuario, c.emp_fantasia, c.emp_codigo, "
                                   "coalesce(sum(b.cai_saldofechamento),0) as total, "
                                   "coalesce(sum(b.cai_dinheiro),0) as dinheiro, coalesce(sum(b.cai_cheque),0) as cheque, "
                                   "coalesce(sum(b.cai_cartao),0) as cartao, coalesce(sum(b.cai_debito),0) as debito, "
                                   "coalesce(sum(b.cai_comissao),0) as comissao "
                                   "from colaborador a inner join caixa b on b.col_codigo = a.col_codigo "
                                   "inner join empresa c on c.emp_codigo = a.emp_codigo where b.cai_status = 1") +
                        c.condicao +
                        QStringLiteral(" group by a.col_usuario, c.emp_fantasia, c.emp_codigo "
                                       "order by c.emp_fantasia, a.col_usuario"),
                    c.valores);
}

// The same six fields serve as columns, company totals and final totals, so one more amount needs
// an entry in all three places and in the query.
std::unique_ptr<Relatorio> RelatorioRecebimentosEmpresa(const Linhas &linhas, const QString &periodo, const QString &empresa)
{
    const auto v = [](const char *t, const char *campo) { return ColunaRelatorio{t, campo, 25, ",0.00", Qt::AlignRight}; };
    // Captions are read as UTF-8 because one of them has an accent (CARTÃO); the field names are
    // plain ASCII.
    const auto t = [](const char *legenda, const char *campo) {
        return TotalRelatorio{QString::fromUtf8(legenda), QString::fromLatin1(campo), {}};
    };
    return ListagemAgrupada(
        QStringLiteral("Recebimento por empresa (Caixa)"), linhas,
        {{QStringLiteral("PERIODO :"), periodo}, {QStringLiteral("EMPRESA :"), empresa}},
        {{"CAIXA", "COL_USUARIO", 0}, v("(+) DINHEIRO", "DINHEIRO"), v("(+) CHEQUE", "CHEQUE"), v("(+) CARTAO", "CARTAO"),
         v("(-) DEBITO", "DEBITO"), v("(-) COMISSAO", "COMISSAO"), v("(=) SALDO", "TOTAL")},
        {{QStringLiteral("EMP_CODIGO"), Legenda(QStringLiteral("EMPRESA : "), "EMP_FANTASIA"),
          {t("(+) DINHEIRO : ", "DINHEIRO"), t("(+) CHEQUE : ", "CHEQUE"), t("(+) CARTAO : ", "CARTAO"),
           t("(-) DEBITO : ", "DEBITO"), t("(-) COMISSAO : ", "COMISSAO"), t("(=) SALDO : ", "TOTAL")}}},
        {t("(+) DINHEIRO :", "DINHEIRO"), t("(+) CHEQUE :", "CHEQUE"), t("(+) CARTÃO :", "CARTAO"),
         t("(-) DEBITO :", "DEBITO"), t("(-) COMISSAO :", "COMISSAO"), t("(=) TOTAL :", "TOTAL")});
}

// Exports the whole result unselected, with the raw field names as headings. The overload that
// takes `colunas` is the one for chosen columns and readable headings.
TabelaExportacao TabelaDasLinhas(const Linhas &linhas)
{
    return {linhas.campos, linhas.valores};
}

}  // namespace velkor

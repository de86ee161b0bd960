/*
 * Gathers a company's open titles and due cheques into one ResumoFinanceiro.
 * CarregaResumoFinanceiro takes the day from the server, then runs the title query once and the
 * cheque query twice, for received and for issued. The column maps turn result rows into records,
 * and the loaders add each record to its list and its amount to the matching total in the same
 * pass, so lists and totals agree.
 */
#include "finance/resumofinanceiro.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "finance/financeiro.h"

namespace velkor {

namespace {

const ColunasRegistro<TituloResumo> &colunasTituloResumo()
{
    // Built on the first call and shared by later ones. rpg_tipo is not mapped because the record
    // has no field for it; carregaTitulos reads it from the raw row.
    static const auto c = ColunasRegistro<TituloResumo>()
        .data(QStringLiteral("rpg_dtvencimento"), &TituloResumo::vencimento)
        .texto(QStringLiteral("nome"), &TituloResumo::nome)
        .valor(QStringLiteral("rpg_vlrpendente"), &TituloResumo::pendente);
    return c;
}

const ColunasRegistro<ChequeResumo> &colunasChequeResumo()
{
    using C = ChequeResumo;
    static const auto c = ColunasRegistro<C>()
        .texto(QStringLiteral("cliente"), &C::cliente)
        .texto(QStringLiteral("emi_nome"), &C::emitente)
        .texto(QStringLiteral("bcx_banco"), &C::banco)
        .texto(QStringLiteral("bcx_agencia"), &C::agencia)
        .texto(QStringLiteral("bcx_documento"), &C::conta)
        .texto(QStringLiteral("bcx_ncheque"), &C::numero)
        .data(QStringLiteral("bcx_dtemissao"), &C::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &C::vencimento)
        .valor(QStringLiteral("bcx_valor"), &C::valor);
    return c;
}

void carregaTitulos(TDm &dm, int empresa, const QDate &hoje, ResumoFinanceiro &r)
{
    // Receivables of members excluded from the registry are left out; a
    // title whose person is missing still counts.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral("select r.rpg_tipo, r.rpg_dtvencimento, r.rpg_vlrpendente, "
                       "case when r.rpg_tipo = 0 then coalesce(nullif(trim(p.pes_razao), ''), p.pes_nome) "
                       "else p.pes_nome end nome "
                       "from recpag r left join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = r.pes_natureza) "
                       "where r.rpg_dtvencimento <= ? and r.rpg_vlrpendente > 0 and coalesce(r.rpg_agrupamento,0) = 0 "
                       "and r.rpg_tipo in (0, 1) and r.emp_codigo = ? "
                       "and (r.rpg_tipo = 0 or coalesce(p.pes_excluido,0) = 0) "
                       "order by r.rpg_tipo, r.rpg_dtvencimento desc, r.rpg_codigo, r.rpg_parcela"),
        {hoje, empresa});
    const QList<TituloResumo> titulos = colunasTituloResumo().registros(l);
    for (int i = 0; i < titulos.size(); ++i) {
        TituloResumo t = titulos[i];
        // The query already stops at hoje, so a title that is not overdue is due on hoje itself.
        // With hoje on the 10th, 50,00 due on the 9th goes to atraso and 30,00 due on the 10th to
        // dia, and geral() gives 80,00.
        t.atrasado = t.vencimento < hoje;
        // Row i of the result and record i must be the same title, so nothing may reorder or
        // filter titulos before this.
        const bool pagar = l.valor(i, QStringLiteral("rpg_tipo")).toInt() == financeiro::TituloPagar;
        TotaisResumo &total = pagar ? r.totalPagar : r.totalReceber;
        (t.atrasado ? total.atraso : total.dia) += t.pendente;
        (pagar ? r.pagar : r.receber).push_back(std::move(t));
    }
}

// One line per cheque movement, even when its settlement paid several
// titles, and cheques without a registered issuer too.
void carregaCheques(TDm &dm, const QDate &hoje, bool recebidos, std::vector<ChequeResumo> &linhas, Money &total)
{
    // The comparison sign cannot be a bound parameter, so it is put into the text: ">" for
    // received, "<" for issued, and a movement with zero falls in neither list. The exists clause
    // leaves out cheques that have no settlement.
    const QList<ChequeResumo> cheques = colunasChequeResumo().lista(
        dm,
        QStringLiteral("select (select first 1 coalesce(nullif(trim(p.pes_razao), ''), p.pes_nome) from baixa x "
                       "join recpag r on (r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela) "
                       "left join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = r.pes_natureza) "
                       "where x.bxa_codigo = b.bxa_codigo order by x.rpg_codigo, x.rpg_parcela) cliente, "
                       "e.emi_nome, b.bcx_banco, b.bcx_agencia, b.bcx_documento, b.bcx_ncheque, b.bcx_dtemissao, "
                       "b.bcx_dtvencimento, b.bcx_valor "
                       "from bancocaixa b left join emitente e on (e.emi_codigo = b.emi_codigo) "
                       "where b.bcx_tipo = ? and b.bcx_dtvencimento <= ? and b.bcx_debcred %1 0 "
                       "and exists (select 1 from baixa x where x.bxa_codigo = b.bxa_codigo) "
                       "order by b.bcx_dtvencimento desc, b.bcx_codigo")
            .arg(recebidos ? QStringLiteral(">") : QStringLiteral("<")),
        {financeiro::meio::Cheque, hoje});
    for (const ChequeResumo &c : cheques) {
        total += c.valor;
        linhas.push_back(c);
    }
}

}  // namespace

ResumoFinanceiro CarregaResumoFinanceiro(TDm &dm, int empresa)
{
    ResumoFinanceiro r;
    // Read once and passed to all three loads, so a change of day between queries cannot give them
    // different cut-offs.
    r.dia = financeiro::DataDoServidor(dm);
    carregaTitulos(dm, empresa, r.dia, r);
    carregaCheques(dm, r.dia, true, r.chequesRecebidos, r.totalRecebidos);
    carregaCheques(dm, r.dia, false, r.chequesEmitidos, r.totalEmitidos);
    return r;
}

}  // namespace velkor

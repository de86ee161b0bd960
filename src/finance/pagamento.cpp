/*
 * Finds the open payable instalments, holds the arithmetic of a payment being put together, and
 * turns it into one settlement. The rows come from BuscaTitulosPagar; the caller keeps them in a
 * vector, where MarcaTitulo sets what each one pays. SomaTitulos reduces the marked rows to
 * totals, and PodeIncluirLinha and PodePagar weigh the payment lines against them. PagaTitulos
 * recomputes those totals and repeats the tests before it fills a Liquidacao for GravaLiquidacao,
 * so it does not depend on the screen having called them.
 */
#include "finance/pagamento.h"

#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "finance/lancamentoconta.h"
#include "finance/textoaparado.h"


namespace velkor::financeiro {

namespace {

// Text and bound values grow together: the two initial values belong to rpg_tipo and emp_codigo,
// and each condition added brings its own placeholder and value. The ordering is put on last
// because no condition may follow it.
FiltroSql consultaPagar(const FiltroPagar &f)
{
    FiltroSql r{QStringLiteral(
                    "select recpag.rpg_codigo, recpag.rpg_parcela, recpag.rpg_dtemissao, recpag.rpg_dtvencimento, "
                    "recpag.rpg_valor, recpag.rpg_vlrpago, recpag.rpg_vlrpendente, recpag.rpg_vlrtotal, "
                    "recpag.rpg_pcldesc, recpag.rpg_origem, recpag.rpg_documento, pessoa.pes_codigo, pessoa.pes_nome "
                    "from recpag inner join pessoa on (pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 2) "
                    "where recpag.rpg_codigo > 0 and recpag.rpg_tipo = ? and recpag.rpg_vlrpendente > 0 "
                    "and recpag.emp_codigo = ?"),
                {TituloPagar, f.empresa}};
    if (f.fornecedor > 0) r.acrescenta(" and pessoa.pes_codigo = ?", f.fornecedor);
    if (f.emissaoDe.isValid()) r.acrescenta(" and recpag.rpg_dtemissao >= ?", f.emissaoDe);
    if (f.emissaoAte.isValid()) r.acrescenta(" and recpag.rpg_dtemissao <= ?", f.emissaoAte);
    // A limit of zero or less adds no condition, so valorAte alone, say 100,00, lists every open
    // value up to it.
    if (f.valorDe > Money()) r.acrescenta(" and recpag.rpg_valor >= ?", f.valorDe.toVariant());
    if (f.valorAte > Money()) r.acrescenta(" and recpag.rpg_valor <= ?", f.valorAte.toVariant());
    if (f.vencimentoDe.isValid()) r.acrescenta(" and recpag.rpg_dtvencimento >= ?", f.vencimentoDe);
    if (f.vencimentoAte.isValid()) r.acrescenta(" and recpag.rpg_dtvencimento <= ?", f.vencimentoAte);
    if (!f.documento.trimmed().isEmpty()) r.acrescenta(" and recpag.rpg_documento = ?", f.documento.trimmed());
    if (!f.nossoNumero.trimmed().isEmpty()) r.acrescenta(" and recpag.rpg_nossonumero = ?", f.nossoNumero.trimmed());
    r.condicao += QStringLiteral(" order by recpag.rpg_dtvencimento, pessoa.pes_nome, recpag.rpg_valor");
    return r;
}

const ColunasRegistro<TituloAPagar> &colunasTituloAPagar()
{
    using T = TituloAPagar;
    // Built on the first call and shared afterwards. The names are those of the select list in
    // consultaPagar, so the two have to change together.
    static const auto c = ColunasRegistro<T>()
        .codigo(QStringLiteral("rpg_codigo"), &T::codigo)
        .inteiro(QStringLiteral("rpg_parcela"), &T::parcela)
        .data(QStringLiteral("rpg_dtemissao"), &T::emissao)
        .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
        .valor(QStringLiteral("rpg_valor"), &T::valor)
        .valor(QStringLiteral("rpg_vlrpago"), &T::vlrPago)
        .valor(QStringLiteral("rpg_vlrpendente"), &T::pendente)
        .valor(QStringLiteral("rpg_vlrtotal"), &T::vlrTotal)
        .texto(QStringLiteral("rpg_pcldesc"), &T::pclDesc)
        .inteiro(QStringLiteral("rpg_origem"), &T::origem)
        .texto(QStringLiteral("rpg_documento"), &T::documento)
        .codigo(QStringLiteral("pes_codigo"), &T::fornecedor)
        .texto(QStringLiteral("pes_nome"), &T::nome);
    return c;
}

// The bank as its three-digit code; agency and account without the blanks.
const ColunasRegistro<BancoDaConta> &colunasBancoDaConta()
{
    using B = BancoDaConta;
    // A null or non-numeric cta_banco reaches CodigoBanco as 0, because toInt yields 0 for it.
    static const auto c = ColunasRegistro<B>()
        .leitura(QStringLiteral("cta_banco"), [](B &b, const QVariant &v) { b.banco = CodigoBanco(v.toInt()); })
        .leitura(QStringLiteral("cta_agencia"), TextoAparado(&B::agencia))
        .leitura(QStringLiteral("cta_conta"), TextoAparado(&B::conta));
    return c;
}

// Only a line typed again with every datum the same adds up: two cheques of
// one number but different due dates are two cheques.
bool mesmaLinha(const LinhaPagamento &a, const LinhaPagamento &b)
{
    // The value is left out because it is what gets added up, and contaDescricao because the
    // account code already decides. Texts are compared untrimmed, so a stray blank in a cheque
    // number keeps the lines apart.
    return a.tipo == b.tipo && a.conta == b.conta && a.banco == b.banco && a.agencia == b.agencia &&
           a.contaCheque == b.contaCheque && a.numero == b.numero && a.vencimento == b.vencimento &&
           a.emitente == b.emitente;
}

bool linhaCompleta(const LinhaPagamento &l)
{
    // The account is demanded of cash too, since each line becomes a movement on its own account.
    // A cheque may still lack contaCheque and issuer; those are not tested.
    if (l.conta <= 0) return false;
    if (l.tipo != meio::Cheque) return true;
    return !l.banco.trimmed().isEmpty() && !l.agencia.trimmed().isEmpty() && !l.numero.trimmed().isEmpty() &&
           l.vencimento.isValid();
}

}  // namespace

std::vector<TituloAPagar> BuscaTitulosPagar(TDm &dm, const FiltroPagar &f)
{
    const FiltroSql c = consultaPagar(f);
    const QList<TituloAPagar> r = colunasTituloAPagar().lista(dm, c.condicao, c.valores);
    return {r.begin(), r.end()};
}

void MarcaTitulo(TituloAPagar &t, const Money &juros, const Money &multa, const Money &desconto,
                 const Money &pagamento)
{
    t.marcada = true;
    t.juros = juros;
    t.multa = multa;
    t.desconto = desconto;
    t.pagamento = pagamento;
}

void DesmarcaTitulo(TituloAPagar &t)
{
    // MarcaTitulo sets the mark as well, so it has to be taken off after the call; the other way
    // round the line would stay marked with zero values.
    MarcaTitulo(t, {}, {}, {}, {});
    t.marcada = false;
}

TotaisPagamento SomaTitulos(const std::vector<TituloAPagar> &titulos)
{
    TotaisPagamento s;
    for (const TituloAPagar &t : titulos) {
        // Added before the mark is tested, so unmarked lines count here and in no other total.
        s.aberto += t.pendente;
        if (!t.marcada) continue;
        ++s.marcadas;
        s.juros += t.juros;
        s.multa += t.multa;
        s.desconto += t.desconto;
        s.total += t.pagamento;
    }
    return s;
}

Money SomaLinhas(const std::vector<LinhaPagamento> &linhas)
{
    Money s;
    for (const LinhaPagamento &l : linhas) s += l.valor;
    return s;
}

BancoDaConta DadosBancoConta(TDm &dm, qint64 conta)
{
    const QString sql = QStringLiteral("select cta_banco, cta_agencia, cta_conta from conta where cta_codigo = ?");
    // An account that is not found gives the same empty data as one without a bank, so the caller
    // cannot tell them apart.
    return colunasBancoDaConta().primeiro(dm, sql, {conta}).value_or(BancoDaConta{});
}

bool PodeIncluirLinha(const LinhaPagamento &l, const std::vector<LinhaPagamento> &linhas, const TotaisPagamento &t)
{
    if (!linhaCompleta(l)) return false;
    // The sum leaves the new line out: with 100,00 marked and 60,00 listed, a line of 70,00 gets
    // in, and PodePagar then refuses 130,00 against 100,00.
    if (l.valor > Money() && SomaLinhas(linhas) < t.total) return true;
    // Marked lines discounted in full: a cash line of 0,00 records the payment.
    return l.tipo == meio::Dinheiro && l.valor.isZero() && t.marcadas > 0 && t.total.isZero() && linhas.empty();
}

void IncluiLinha(std::vector<LinhaPagamento> &linhas, const LinhaPagamento &l)
{
    // Two cash lines of 30,00 and 20,00 on one account end as a single line of 50,00; the line
    // already listed keeps its place and its contaDescricao.
    for (LinhaPagamento &x : linhas)
        if (mesmaLinha(x, l)) {
            x.valor += l.valor;
            return;
        }
    linhas.push_back(l);
}

bool PodePagar(const TotaisPagamento &t, const std::vector<LinhaPagamento> &linhas)
{
    if (t.marcadas == 0 || linhas.empty()) return false;
    const Money pago = SomaLinhas(linhas);
    // Amounts above zero must match exactly. Every other pair passes only as zero against zero, so
    // a negative sum on either side is refused.
    if (t.total > Money() && pago > Money()) return t.total == pago;
    return t.total.isZero() && pago.isZero();
}

QString HistoricoPagamento(const std::vector<TituloAPagar> &titulos)
{
    const TituloAPagar *unico = nullptr;
    for (const TituloAPagar &t : titulos) {
        if (!t.marcada) continue;
        // Marked lines are counted, not suppliers: two instalments of the same supplier already
        // give the grouped text.
        if (unico) return PagamentosAgrupados;
        unico = &t;
    }
    return unico ? unico->nome : QString();
}

int CaixaDoPagamento(int modoCaixa, int caixaDia)
{
    constexpr int CaixaGlobal = 2;
    // The mode is tested first, so a global desk ignores the desk of the day even when there is
    // one.
    if (modoCaixa == CaixaGlobal) return SemCaixa;
    return caixaDia > 0 ? caixaDia : SemCaixa;
}

// The first test that fails picks the message, and nothing is written before GravaLiquidacao,
// which makes its own checks of pending values and desk.
Desfecho PagaTitulos(TDm &dm, const Pagamento &p, qint64 *baixa)
{
    const TotaisPagamento t = SomaTitulos(p.titulos);
    if (t.marcadas == 0) return Desfecho::recusado(NenhumTituloMarcado);
    if (p.linhas.empty()) return Desfecho::recusado(NenhumaLinhaPagamento);
    if (!p.data.isValid()) return Desfecho::faltam({QStringLiteral("Baixa")});
    // The day was checked when the field was left; that check can be skipped.
    if (!LancamentoRetroativoPermitido(p.data)) return Desfecho::recusado(LancamentoRetroativo);
    // PodePagar compares only sums, so a cheque without its number or a line without an account
    // has to be caught here.
    for (const LinhaPagamento &l : p.linhas)
        if (!linhaCompleta(l)) return Desfecho::recusado(NenhumaLinhaPagamento);
    if (!PodePagar(t, p.linhas)) return Desfecho::recusado(TotaisNaoConferem);

    Liquidacao l;
    l.tipoTitulo = TituloPagar;
    l.caixa = p.caixa;
    // front() relies on the refusal of an empty list above. This is only the settlement's default
    // account: every means below carries its own, which linhaCompleta has found to be above 0.
    l.conta = p.linhas.front().conta;
    l.origem = origem::Pagamento;
    l.natureza = Debito;
    l.data = p.data;
    l.historico = HistoricoPagamento(p.titulos);
    l.situacaoCheque = p.situacaoCheque;
    l.form = QStringLiteral("TFrmPgto");
    l.falha = ErroPagarTitulos;
    for (const TituloAPagar &x : p.titulos) {
        if (!x.marcada) continue;
        ParcelaLiquidada pl;
        pl.codigo = x.codigo;
        pl.parcela = x.parcela;
        // The pending value goes on as the list read it, not read afresh: comparing it with the
        // stored one is how the settlement notices a payment made meanwhile.
        pl.pendenteListado = x.pendente;
        // The discount is added back because pago() takes it off again. Pending 100,00 with
        // interest 5,00 and discount 10,00 is paid with 95,00: valor is 105,00 and pago() gives
        // 95,00, the amount the payment lines add up to.
        pl.valor = x.pagamento + x.desconto;
        pl.juros = x.juros;
        pl.multa = x.multa;
        pl.desconto = x.desconto;
        l.parcelas.push_back(pl);
    }
    for (const LinhaPagamento &x : p.linhas) {
        MeioLiquidacao m;
        m.tipo = x.tipo;
        m.valor = x.valor;
        m.contaMovimento = x.conta;
        // Bank data left over in a cash line stays behind. For a cheque, the account number serves
        // both as its account and as the movement's document.
        if (x.tipo == meio::Cheque) {
            m.banco = x.banco;
            m.agencia = x.agencia;
            m.conta = x.contaCheque;
            m.documento = x.contaCheque;
            m.numero = x.numero;
            m.vencimento = x.vencimento;
            m.emitente = x.emitente;
        }
        l.meios.push_back(m);
    }
    Desfecho d = GravaLiquidacao(dm, l, baixa);
    // Only success gets this text; a refusal keeps the reason GravaLiquidacao gave.
    if (d.ok()) d.texto = TitulosPagos;
    return d;
}

}  // namespace velkor::financeiro

/*
 * Lists the cheques in the portfolio, moves the marked ones and records returned ones.
 * MovimentaCheques calls MovimentaCheque once per marked cheque, each in its own ExecutaGravacao,
 * so one refusal does not undo the others. Both MovimentaCheque and GravaDevolucao start by
 * reading the row again under lock through leCheque and decide on that, not on what a list or
 * search showed earlier. The situation codes are set per company and reach the moves and returns
 * as parameters. For a return, BuscaChequeDevolvido finds the cheque and GravaDevolucao then
 * writes by its code.
 */
#include "finance/carteiracheques.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

namespace velkor::financeiro {

namespace {

FiltroSql consultaCheques(const FiltroCheques &f)
{
    // The joins through baixa and recpag repeat a cheque for each instalment its settlement paid,
    // and "distinct" folds those rows back into one, so adding a column of the instalment or the
    // person here would bring the repeats back. The coalesce takes the account the cheque is on
    // now and falls back to the one it was written on.
    FiltroSql r{QStringLiteral(
                    "select distinct conta.cta_descricao, bancocaixa.bcx_codigo, bancocaixa.bcx_banco, "
                    "bancocaixa.bcx_agencia, bancocaixa.bcx_conta, bancocaixa.bcx_ncheque, bancocaixa.bcx_dtemissao, "
                    "bancocaixa.bcx_dtvencimento, bancocaixa.bcx_valor, chequesituacao.chs_descricao, "
                    "bancocaixa.bcx_alineadev, bancocaixa.bcx_dtdevolucao, bancocaixa.bxa_codigo, "
                    "conta.cta_codigo, bancocaixa.chs_codigo, bancocaixa.bcx_historico "
                    "from bancocaixa "
                    "inner join conta on (coalesce(bancocaixa.bcx_ctaatual, bancocaixa.cta_codigo) = conta.cta_codigo) "
                    "inner join baixa on (baixa.bxa_codigo = bancocaixa.bxa_codigo) "
                    "inner join recpag on (recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela) "
                    "inner join pessoa on (pessoa.pes_codigo = recpag.pes_codigo) "
                    "left join chequesituacao on (chequesituacao.chs_codigo = bancocaixa.chs_codigo) "
                    "where bancocaixa.bcx_tipo = ? and bancocaixa.bcx_situacao <> ?"),
                {meio::Cheque, SituacaoForaCarteira}};
    if (f.conta > 0) r.acrescenta(" and conta.cta_codigo = ?", f.conta);
    // "containing" finds the text anywhere and ignores case, so "23" finds "1234". The cast gives
    // the parameter a type and length of its own instead of leaving Firebird to derive them from
    // the column.
    if (!f.banco.trimmed().isEmpty()) r.acrescenta(" and bancocaixa.bcx_banco containing cast(? as varchar(100))", f.banco.trimmed());
    if (!f.agencia.trimmed().isEmpty()) r.acrescenta(" and bancocaixa.bcx_agencia containing cast(? as varchar(100))", f.agencia.trimmed());
    // Received cheques keep their account in bcx_conta (the grid's "C/C"),
    // the firm's own ones also in bcx_documento.
    if (!f.contaCheque.trimmed().isEmpty()) {
        // This piece opens a parenthesis that the next one closes, so the two must stay together.
        // Without it, the "or" would let cheques past all the other filters. The same text is
        // bound twice.
        r.acrescenta(" and (bancocaixa.bcx_conta containing cast(? as varchar(100))", f.contaCheque.trimmed());
        r.acrescenta(" or bancocaixa.bcx_documento containing cast(? as varchar(100)))", f.contaCheque.trimmed());
    }
    if (!f.numero.trimmed().isEmpty()) r.acrescenta(" and bancocaixa.bcx_ncheque containing cast(? as varchar(100))", f.numero.trimmed());
    if (f.vencimentoDe.isValid()) r.acrescenta(" and bancocaixa.bcx_dtvencimento >= ?", f.vencimentoDe);
    if (f.vencimentoAte.isValid()) r.acrescenta(" and bancocaixa.bcx_dtvencimento <= ?", f.vencimentoAte);
    if (f.situacao > 0) r.acrescenta(" and bancocaixa.chs_codigo = ?", f.situacao);
    // The numbers are positions in the select list: account description, due date, cheque code. A
    // column inserted before the eighth would change the sort without any error. It goes last,
    // after all the filters.
    r.condicao += QStringLiteral(" order by 1, 8, 2");
    return r;
}

const ColunasRegistro<ChequeCarteira> &colunasChequeCarteira()
{
    using C = ChequeCarteira;
    // The cheque's own account number (bcx_conta) goes to contaCheque, while conta is the firm's
    // account it sits on. No column fills marcado, which SomaCheques and MovimentaCheques read as
    // the selection.
    static const auto c = ColunasRegistro<C>()
        .codigo(QStringLiteral("bcx_codigo"), &C::codigo)
        .codigo(QStringLiteral("cta_codigo"), &C::conta)
        .texto(QStringLiteral("cta_descricao"), &C::contaDescricao)
        .texto(QStringLiteral("bcx_banco"), &C::banco)
        .texto(QStringLiteral("bcx_agencia"), &C::agencia)
        .texto(QStringLiteral("bcx_conta"), &C::contaCheque)
        .texto(QStringLiteral("bcx_ncheque"), &C::numero)
        .data(QStringLiteral("bcx_dtemissao"), &C::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &C::vencimento)
        .valor(QStringLiteral("bcx_valor"), &C::valor)
        .inteiro(QStringLiteral("chs_codigo"), &C::situacao)
        .texto(QStringLiteral("chs_descricao"), &C::situacaoDescricao)
        .texto(QStringLiteral("bcx_alineadev"), &C::alinea)
        .data(QStringLiteral("bcx_dtdevolucao"), &C::devolucao)
        .codigo(QStringLiteral("bxa_codigo"), &C::baixa)
        .texto(QStringLiteral("bcx_historico"), &C::historico);
    return c;
}

const ColunasRegistro<ChequeDevolvido> &colunasChequeDevolvido()
{
    using C = ChequeDevolvido;
    // pessoaTerceiro is not mapped here; BuscaChequeDevolvido fills it with a second query.
    static const auto c = ColunasRegistro<C>()
        .codigo(QStringLiteral("bcx_codigo"), &C::codigo)
        .texto(QStringLiteral("emi_conta"), &C::contaEmitente)
        .texto(QStringLiteral("emi_nome"), &C::emitente)
        .texto(QStringLiteral("pes_razao"), &C::associado)
        .data(QStringLiteral("bcx_dtemissao"), &C::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &C::vencimento)
        .valor(QStringLiteral("bcx_valor"), &C::valor)
        .codigo(QStringLiteral("pes_codigo"), &C::pessoa)
        .inteiro(QStringLiteral("rpg_tipo"), &C::tipoTitulo)
        .inteiro(QStringLiteral("chs_codigo"), &C::situacao);
    return c;
}

// The cheque as a deposit or transfer takes it, with what the movement is checked against.
struct ChequeAtual {
    ChequeTransferivel cheque;
    qint64 conta = 0;
    int situacao = 0;
};

// The cheque's row as it is now, held until the end of this cheque's
// transaction, with the account the cheque is on (the portfolio's moves
// leave its row on the account it was written on).
std::optional<ChequeAtual> leCheque(TDm &dm, qint64 cheque)
{
    // Firebird accepts "with lock" only on a plain single-table select, so joins cannot be added
    // here. The lock lasts as long as the transaction, so this must be called inside
    // ExecutaGravacao to be of use. The test on bcx_tipo makes the code of any other kind of
    // movement come back as not found.
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select bcx_codigo, coalesce(bcx_ctaatual, cta_codigo) as cta_codigo, "
                                             "chs_codigo, bcx_banco, bcx_agencia, "
                                             "bcx_conta, bcx_ncheque, bcx_historico, bcx_valor from bancocaixa "
                                             "where bcx_codigo = ? and bcx_tipo = ? with lock"),
                              {cheque, meio::Cheque});
    if (l.vazio()) return std::nullopt;
    // A null situation becomes 0 here. naSituacao asks for a code above 0, so such a cheque does
    // not match a code that the company left at 0.
    return ChequeAtual{ColunasChequeTransferivel().registros(l).front(),
                       l.valor(0, QStringLiteral("cta_codigo")).toLongLong(),
                       l.valor(0, QStringLiteral("chs_codigo")).toInt()};
}

// A company without the code set has no cheque in that situation.
bool naSituacao(int situacao, int codigo) { return codigo > 0 && situacao == codigo; }

}  // namespace

std::vector<ChequeCarteira> BuscaCheques(TDm &dm, const FiltroCheques &f)
{
    const FiltroSql c = consultaCheques(f);
    const QList<ChequeCarteira> r = colunasChequeCarteira().lista(dm, c.condicao, c.valores);
    return {r.begin(), r.end()};
}

// Every cheque counts in listados and only the marked ones in the other two totals. With 100, 50
// and 25 listed and only the 50 marked, the result is 175 listed, 50 marked and 1 selected.
TotaisCheques SomaCheques(const std::vector<ChequeCarteira> &cheques)
{
    TotaisCheques t;
    for (const ChequeCarteira &c : cheques) {
        t.listados += c.valor;
        if (!c.marcado) continue;
        t.marcados += c.valor;
        ++t.selecionados;
    }
    return t;
}

QStringList TiposMovCheque()
{
    return {QStringLiteral("BAIXA"), QStringLiteral("DEPOSITO"), QStringLiteral("TRANSFERENCIA"),
            QStringLiteral("PENDENTE")};
}

SituacoesCheque SituacoesCheque::daEmpresa()
{
    const auto &e = sessao().InfoEmp;
    // The values are given by position: default, in transit, settled, returned. Reordering the
    // members of SituacoesCheque would swap the codes silently.
    return {e.Chs_padrao, e.Chs_transito, e.Chs_baixado, e.Chs_Devolvido};
}

ResultadoCheque MovimentaCheque(TDm &dm, qint64 cheque, const MovimentacaoCheque &m)
{
    using T = ResultadoCheque::Tipo;
    ResultadoCheque r;
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmMovCheque");
    o.falha = FalhaMovimentacao;
    o.caixa = MsgInformacao;
    const SituacoesCheque &s = m.situacoes;
    // The lambda captures r by reference so that it can mark the in-transit case, which the
    // returned Desfecho alone could not tell apart from other refusals.
    const Desfecho d = ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const std::optional<ChequeAtual> c = leCheque(dm, cheque);
        if (!c) return Desfecho::recusado(ChequeNaoEncontrado);
        switch (m.tipo) {
        case TipoMovCheque::Baixa:
            // The default code is compared directly and not through naSituacao, so in a company
            // whose default is 0 a cheque without a situation can still be settled.
            if (c->situacao != s.padrao && !naSituacao(c->situacao, s.transito)) return Desfecho::recusado(ConciliarSoPendente);
            dm.executa(QStringLiteral("update bancocaixa set bcx_dtconciliacao = ?, chs_codigo = ? where bcx_codigo = ?"),
                       {m.data, s.baixado, cheque});
            // Both moves that touch bcx_dtconciliacao call this after their update, once the row
            // already has its new date and situation.
            AcompanhaConciliacaoCheque(dm, cheque);
            GravaEventoCheque(cheque, cheque, EventoConciliacao,
                              QStringLiteral("CONCILIAÇÃO EM ") + m.data.toString(QStringLiteral("dd/MM/yyyy")));
            break;
        case TipoMovCheque::Deposito:
        case TipoMovCheque::Transferencia: {
            // A cheque in transit is refused without a text and marked with a type of its own, so
            // that the batch can count it instead of listing a reason.
            if (naSituacao(c->situacao, s.transito)) {
                r.tipo = T::EmTransito;
                return Desfecho::recusado({});
            }
            // Compared with the account the cheque is on now: one written on account 3 and since
            // moved to 7 is refused for 7 but may go back to 3.
            if (m.destino == c->conta) return Desfecho::recusado(ChequeMesmaConta);
            // The local string shares its name with the namespace in origem::Cheque below. That
            // still compiles because a name before "::" is looked up only among namespaces and
            // types.
            const QString origem = BuscaDescricaoConta(c->conta);
            GravaSaidaCheque(dm, c->cheque, c->conta, m.destino, origem::Cheque, CaixaDaSaidaCheque(dm, cheque), origem,
                             m.destinoDescricao);
            break;
        }
        case TipoMovCheque::Pendente:
            // Only a settled or in-transit cheque can go back. Both tests use naSituacao, so a
            // code the company has not set lets nothing through.
            if (!naSituacao(c->situacao, s.baixado) && !naSituacao(c->situacao, s.transito))
                return Desfecho::recusado(PendenteSoBaixadoOuTransito);
            // Clearing the date and restoring the default situation go in one update, so the row
            // never has one without the other.
            dm.executa(QStringLiteral("update bancocaixa set bcx_dtconciliacao = null, chs_codigo = ? "
                                      "where bcx_codigo = ?"),
                       {s.padrao, cheque});
            AcompanhaConciliacaoCheque(dm, cheque);
            GravaEventoCheque(cheque, cheque, EventoPendente, QString());
            break;
        }
        return Desfecho::feito();
    });
    // On success r goes back just as it was built, and MovimentaCheques counts it as moved.
    if (d.ok()) return r;
    // This must come before the next line: an in-transit refusal is not ok either and would turn
    // into an ordinary refusal with an empty reason.
    if (r.tipo == T::EmTransito) return r;
    r.tipo = d.falhou() ? T::Falhou : T::Recusado;
    r.motivo = d.texto;
    return r;
}

ResultadoMovimentacao MovimentaCheques(TDm &dm, const std::vector<ChequeCarteira> &cheques,
                                       const MovimentacaoCheque &m)
{
    using T = ResultadoCheque::Tipo;
    ResultadoMovimentacao r;
    // Only these two moves change the account and so need a destination; Baixa needs a date
    // instead, and Pendente needs neither.
    const bool moveConta = m.tipo == TipoMovCheque::Deposito || m.tipo == TipoMovCheque::Transferencia;
    for (const ChequeCarteira &c : cheques) {
        if (!c.marcado) continue;
        const QString rotulo = QStringLiteral("Cheque nº %1: ").arg(c.numero);
        // Checked inside the loop so that each marked cheque gets its own line in the refusals,
        // and before the call so that no transaction is opened for it.
        if (moveConta && m.destino <= 0) {
            r.recusas << rotulo + QStringLiteral("escolha a conta de destino.");
            continue;
        }
        if (m.tipo == TipoMovCheque::Baixa && !m.data.isValid()) {
            r.recusas << rotulo + QStringLiteral("informe a data de conciliação.");
            continue;
        }
        // Only the code is passed on. The situation and account shown in the list may be out of
        // date, and MovimentaCheque reads them again.
        const ResultadoCheque x = MovimentaCheque(dm, c.codigo, m);
        switch (x.tipo) {
        case T::Movido: ++r.movidos; break;
        case T::EmTransito: ++r.emTransito; break;
        // Refusals and failures share one list, each with the cheque's number in front so that the
        // user can tell which one it was.
        case T::Recusado:
        case T::Falhou: r.recusas << rotulo + x.motivo; break;
        }
    }
    return r;
}

QString ResumoMovimentacao(const ResultadoMovimentacao &r)
{
    // The first line is there even when the count is 0. With 2 moved, 1 in transit and 1 refused,
    // the text has the two counts, an empty line and then the refusal.
    QStringList linhas;
    linhas << QStringLiteral("Cheque(s) movimentado(s): %1.").arg(r.movidos);
    if (r.emTransito > 0)
        linhas << QStringLiteral("Cheque(s) em trânsito não movimentado(s): %1.").arg(r.emTransito);
    if (!r.recusas.isEmpty()) linhas << QString() << r.recusas;
    return linhas.join(u'\n');
}

Linhas OrigemDoCheque(TDm &dm, qint64 cheque)
{
    // Gives one row per instalment that the cheque's settlement paid, so bcx_valor repeats on each
    // of them and must not be summed across rows. The case has no else, so a bcx_tipo outside 1 to
    // 4 gives a null tipo.
    return LeLinhas(
        dm,
        QStringLiteral(
            "select conta.cta_descricao, baixa.bxa_codigo, baixa.bxa_dtbaixa, recpag.rpg_valor, baixa.bxa_juros, "
            "baixa.bxa_multa, baixa.bxa_desconto, bancocaixa.bcx_valor, baixa.bxa_valor, "
            "trim(case when bancocaixa.bcx_tipo = 1 then 'DINHEIRO' when bancocaixa.bcx_tipo = 2 then 'CHEQUE' "
            "when bancocaixa.bcx_tipo = 3 then 'CARTÃO' when bancocaixa.bcx_tipo = 4 then 'CHEQUE TERCEIRO' end "
            ") tipo, "
            "baixa.bxa_microlog, recpag.rpg_ocoboleto "
            "from bancocaixa "
            "inner join baixa on (baixa.bxa_codigo = bancocaixa.bxa_codigo) "
            "inner join conta on (coalesce(bancocaixa.bcx_ctaatual, bancocaixa.cta_codigo) = conta.cta_codigo) "
            "inner join recpag on (recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela) "
            "where bancocaixa.bcx_codigo = ? order by baixa.bxa_codigo, baixa.rpg_codigo, baixa.rpg_parcela"),
        {cheque});
}

Linhas EventosDoCheque(TDm &dm, qint64 cheque)
{
    // Events recorded at the same moment are put in order by their code.
    return LeLinhas(dm,
                    QStringLiteral("select bcc_evento, bcc_dthrgerou, bcc_microloggerou, bcc_obs from bancocaixacheque "
                                   "where bcx_codigo = ? order by bcc_dthrgerou, bcc_codigo"),
                    {cheque});
}

std::optional<ChequeDevolvido> BuscaChequeDevolvido(TDm &dm, const BuscaDevolucao &b, QString *motivo)
{
    // Callers may pass a null motivo when they do not need the reason. Each refusal goes through
    // here, so the text and the empty result stay together.
    const auto recusa = [motivo](const QString &t) {
        if (motivo) *motivo = t;
        return std::nullopt;
    };
    // All four fields are required because the search below compares them for equality, unlike the
    // list's partial match. A field with only spaces counts as empty.
    for (const QString *c : {&b.banco, &b.agencia, &b.numero, &b.conta})
        if (c->trimmed().isEmpty()) return recusa(CamposDevolucao);
    // The same four fields can match several cheques, and the join on the person's code alone can
    // double a row. "first 1" therefore depends on the order added below: the highest cheque code
    // first, then the person of the title's own nature.
    QString sql = QStringLiteral(
        "select first 1 bancocaixa.bcx_codigo, emitente.emi_conta, emitente.emi_nome, pessoa.pes_razao, "
        "bancocaixa.bcx_dtemissao, bancocaixa.bcx_dtvencimento, bancocaixa.bcx_valor, pessoa.pes_codigo, "
        "recpag.rpg_tipo, bancocaixa.chs_codigo, bancocaixa.bcx_codcheter "
        "from bancocaixa inner join baixa on (bancocaixa.bxa_codigo = baixa.bxa_codigo) "
        "inner join recpag on (baixa.rpg_codigo = recpag.rpg_codigo and baixa.rpg_parcela = recpag.rpg_parcela) "
        "inner join pessoa on (recpag.pes_codigo = pessoa.pes_codigo) "
        "left join emitente on (bancocaixa.emi_codigo = emitente.emi_codigo) "
        "where bancocaixa.bcx_banco = ? and bancocaixa.bcx_agencia = ? and bancocaixa.bcx_ncheque = ? "
        "and bancocaixa.bcx_conta = ?");
    QVariantList v{b.banco.trimmed(), b.agencia.trimmed(), b.numero.trimmed(), b.conta.trimmed()};
    // A final return looks only among cheques already marked as returned. For a first return the
    // situation stays out of the SQL, so that a cheque already returned can get its own message
    // below instead of "not found".
    if (b.devolucaoFinal) {
        sql += QStringLiteral(" and bancocaixa.chs_codigo = ?");
        v << b.situacaoDevolvido;
    }
    // Member and supplier codes may coincide: the person of the title's own nature.
    sql += QStringLiteral(" order by bancocaixa.bcx_codigo desc, "
                          "iif(pessoa.pes_natureza = recpag.pes_natureza, 0, 1)");
    const Linhas l = LeLinhas(dm, sql, v);
    if (l.vazio()) return recusa(ChequeNaoEncontrado);
    ChequeDevolvido c = colunasChequeDevolvido().registros(l).front();
    // A null becomes 0, which skips the second query.
    const qint64 terceiro = l.valor(0, QStringLiteral("bcx_codcheter")).toLongLong();
    if (!b.devolucaoFinal && c.situacao == b.situacaoDevolvido) return recusa(ChequeJaDevolvido);
    // The value in bcx_codcheter is used as a settlement code: the person comes from an instalment
    // paid by that settlement. If no row is found, pessoaTerceiro keeps its initial value.
    if (!b.devolucaoFinal && terceiro > 0) {
        QSqlQuery t = dm.executa(QStringLiteral("select first 1 recpag.pes_codigo from baixa inner join recpag on "
                                                "(recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = "
                                                "baixa.rpg_parcela) where baixa.bxa_codigo = ?"),
                                 {terceiro});
        if (ProximaLinha(dm, t)) c.pessoaTerceiro = t.value(0).toLongLong();
    }
    return c;
}

Desfecho GravaDevolucao(TDm &dm, const Devolucao &d)
{
    // Everything that can be judged from the input alone is refused here, before a transaction is
    // opened or the row locked.
    if (d.cheque <= 0) return Desfecho::recusado(BusqueChequeDevolucao);
    if (d.devolucaoFinal) return Desfecho::recusado(DevolucaoFinalSemTitulo);
    // Both dates are checked before returning, so the user hears of all the missing fields at
    // once.
    QStringList faltam;
    if (!d.vencimento.isValid()) faltam << QStringLiteral("Vencimento");
    if (!d.data.isValid()) faltam << QStringLiteral("Devolução");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    const QString alinea = d.alinea.trimmed();
    // An empty alínea is allowed, so the flag starts true for it; otherwise toInt sets it. "11"
    // passes, "1a" fails to parse, "123" is too long, and "-1" fits in two characters but is
    // stopped by the test for negatives.
    bool numero = alinea.isEmpty();
    const int codigoAlinea = alinea.isEmpty() ? 0 : alinea.toInt(&numero);
    if (!numero || alinea.size() > 2 || codigoAlinea < 0) return Desfecho::recusado(AlineaInvalida);
    if (d.situacaoDevolvido <= 0) return Desfecho::recusado(SemSituacaoDevolvido);
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmDevolucaoCheque");
    o.caixa = MsgInformacao;
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const std::optional<ChequeAtual> c = leCheque(dm, d.cheque);
        if (!c) return Desfecho::recusado(ChequeNaoEncontrado);
        // Repeats the check made by the search, because another user may have recorded the return
        // since then. The row is now locked, so the answer holds until this write ends.
        if (c->situacao == d.situacaoDevolvido) return Desfecho::recusado(ChequeJaDevolvido);
        const QString sql = QStringLiteral(
            "update bancocaixa set chs_codigo = ?, bcx_dtdevolucao = ?, bcx_alineadev = ? where bcx_codigo = ?");
        // The order follows the four "?" of the update. An empty alínea is bound as a null of
        // integer type, so the column holds no value instead of a 0 that would read as a code.
        const QVariantList valores{d.situacaoDevolvido, d.data,
                                   alinea.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(codigoAlinea),
                                   d.cheque};
        dm.executa(sql, valores);
        // The log receives the very text and values that were run, and only after the update.
        GravaLogSql(sql, valores, d.tela);
        // The note uses the alínea as typed, while the column gets the number: "05" is stored as 5
        // but the event reads "DEVOLVIDO EM 05/03/2026 ALÍNEA 05".
        QString nota = QStringLiteral("DEVOLVIDO EM ") + d.data.toString(QStringLiteral("dd/MM/yyyy"));
        if (!alinea.isEmpty()) nota += QStringLiteral(" ALÍNEA ") + alinea;
        GravaEventoCheque(d.cheque, d.cheque, EventoDevolucao, nota);
        return Desfecho::feito(DevolucaoGravada);
    });
}

}  // namespace velkor::financeiro

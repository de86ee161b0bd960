/*
 * Reconciles bank movements by stamping a date on their bancocaixa rows, from card credits, from a
 * bank statement file or from credits picked by hand. The three routes stamp through carimba
 * inside ExecutaGravacao, and the update's own condition rechecks the row, so a listing that has
 * gone stale is refused. The statement route also stores in extratovinculo which line took which
 * movement, under an identity computed from the whole file. Stored links are read first, and
 * automatic matching sees only the remaining lines and the open, unlinked movements. Removing a
 * link deletes that row and reopens the movement when it still carries the link's date.
 */
#include "finance/conciliacao.h"

#include "core/base/carimbos.h"
#include "core/base/identidadeconta.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "finance/contas.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

namespace velkor::financeiro {

namespace {

const QString TelaCartoes = QStringLiteral("TFrmControleCartoes");
const QString TelaExtrato = QStringLiteral("TFrmConciliacaoBancaria");
const QString TelaManual = QStringLiteral("TFrmConciliacaoBancariaManual");

// Stamps one movement, still open or (by hand) in any state, and records
// the statement. False when the movement is gone or no longer as listed.
bool carimba(TDm &dm, qint64 movimento, const QDate &data, const QString &condicao, const QString &tela,
             const QVariantList &extras = {})
{
    // `condicao` is appended after the two fixed placeholders, so `extras` must hold its values in
    // the order its question marks appear.
    const QString sql =
        QStringLiteral("update bancocaixa set bcx_dtconciliacao = ? where bcx_codigo = ?") + condicao;
    const QVariantList valores = QVariantList{data, movimento} + extras;
    // Zero rows changed means the condition no longer holds; nothing is logged then, and the
    // caller turns the false into a refusal.
    if (dm.executaComando(sql, valores) != 1) return false;
    GravaLogSql(sql, valores, tela);
    return true;
}

QString somenteDigitosSemZeros(const QString &t)
{
    // Lets numbers written differently compare equal: "00123-4" becomes "1234". A text of zeros
    // alone, or without digits, becomes empty, which callers treat as no number. The test against
    // '9' drops digits of other scripts, which isDigit() also accepts.
    QString r;
    for (QChar c : t)
        if (c.isDigit() && c.unicode() <= '9') r += c;
    while (r.startsWith(u'0')) r.remove(0, 1);
    return r;
}

const ColunasRegistro<MovimentoAberto> &colunasMovimentoAberto()
{
    using M = MovimentoAberto;
    // "vencimento" is the alias given by the query in movimentosAbertos, not a column of the
    // table; rename both together.
    static const auto c = ColunasRegistro<M>()
        .codigo(QStringLiteral("bcx_codigo"), &M::codigo)
        .data(QStringLiteral("vencimento"), &M::vencimento)
        .valor(QStringLiteral("bcx_debcred"), &M::valorComSinal)
        .texto(QStringLiteral("bcx_ncheque"), &M::cheque)
        .texto(QStringLiteral("bcx_historico"), &M::historico);
    return c;
}

const ColunasRegistro<MovimentoCartao> &colunasMovimentoCartao()
{
    using M = MovimentoCartao;
    static const auto c = ColunasRegistro<M>()
        .codigo(QStringLiteral("bcx_codigo"), &M::codigo)
        .data(QStringLiteral("bcx_dtemissao"), &M::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &M::vencimento)
        .texto(QStringLiteral("bcx_ncheque"), &M::documento)
        .valor(QStringLiteral("bcx_valor"), &M::valor);
    return c;
}

// A credit without a desk behind it reads as such instead of a collaborator.
const ColunasRegistro<CreditoConta> &colunasCreditoConta()
{
    using C = CreditoConta;
    static const auto c = ColunasRegistro<C>()
        .codigo(QStringLiteral("bcx_codigo"), &C::codigo)
        .data(QStringLiteral("bcx_dtemissao"), &C::emissao)
        .valor(QStringLiteral("bcx_valor"), &C::valor)
        .leitura(QStringLiteral("col_nome"), [](C &r, const QVariant &v) {
            // Null and empty mean different things here: the query in BuscaCreditosConta gives
            // null when there is no desk, and an empty name when there is a desk but no
            // collaborator was found for it.
            r.colaborador = v.isNull() ? CreditoSemOrigem : v.toString();
        });
    return c;
}

// How the statement's writes fail.
OpcoesGravacao gravacaoExtrato()
{
    // Shared by the three statement writes, so they fail with the same screen name and message.
    OpcoesGravacao o;
    o.form = TelaExtrato;
    o.falha = FalhaConciliarExtrato;
    return o;
}

// No statement line holds the movement.
const QString MovimentoLivre = QStringLiteral(
    " and not exists (select 1 from extratovinculo v where v.bcx_codigo = bancocaixa.bcx_codigo)");

// The account's movements not yet reconciled and free; of one signed amount only
// when given, which the server picks out.
std::vector<MovimentoAberto> movimentosAbertos(TDm &dm, qint64 conta, const Money *valorComSinal = nullptr)
{
    // A movement without a due date is matched by its issue date, through the coalesce below.
    QString sql = QStringLiteral("select bcx_codigo, coalesce(bcx_dtvencimento, bcx_dtemissao) as vencimento, "
                                 "bcx_debcred, bcx_ncheque, bcx_historico from bancocaixa "
                                 "where cta_codigo = ? and bcx_dtconciliacao is null") +
                  MovimentoLivre + CondicaoChequeNaConta();
    QVariantList v{conta};
    if (valorComSinal) {
        // Compared in whole cents, so no decimal rounding enters the test: -10.50 is stored as an
        // amount and looked up as -1050, the same unit Money::units() gives. A null amount counts
        // as zero.
        sql += QStringLiteral(" and cast(coalesce(bcx_debcred, 0) * 100 as bigint) = ?");
        v << qint64(valorComSinal->units());
    }
    // The fixed order also settles ties in CandidatosLinhaExtrato, whose sort is stable.
    sql += QStringLiteral(" order by bcx_codigo");
    const QList<MovimentoAberto> r = colunasMovimentoAberto().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

// A stored link as its line shows it.
struct VinculoGravado {
    QString fitid;
    qint64 movimento = 0;
    QString conta, historico;
    QDate data;
    Money valor;
};

const ColunasRegistro<VinculoGravado> &colunasVinculoGravado()
{
    using V = VinculoGravado;
    static const auto c = ColunasRegistro<V>()
        .texto(QStringLiteral("exv_fitid"), &V::fitid)
        .codigo(QStringLiteral("bcx_codigo"), &V::movimento)
        .texto(QStringLiteral("cta_descricao"), &V::conta)
        .texto(QStringLiteral("bcx_historico"), &V::historico)
        .data(QStringLiteral("exv_data"), &V::data)
        .valor(QStringLiteral("exv_valor"), &V::valor);
    return c;
}

VinculoExtrato vinculado(const VinculoGravado &g)
{
    // Builds the text the grid shows, such as "812 - CONTA MOVIMENTO - TARIFA"; an empty account
    // or history is skipped together with its dash.
    VinculoExtrato v{SituacaoLinhaExtrato::Vinculada, g.movimento, QString::number(g.movimento)};
    for (const QString &parte : {g.conta.trimmed(), g.historico.simplified()})
        if (!parte.isEmpty()) v.lancamento += QStringLiteral(" - ") + parte;
    return v;
}

// The statement's lines, bounded by the bank account's number as stored.
QString contaDoBanco(const ExtratoBancario &e) { return e.contaBanco.trimmed().left(40); }

// The identities links were stored under before a line's date and amount
// were part of it: the bare FITID, counted on when repeated in the file.
// Empty for a line without FITID (its identity has not changed).
std::vector<QString> identidadesSoFitid(const std::vector<TOFCItem> &linhas)
{
    // Two lines with FITID "A" give "A" and "A#2". The numbering follows file order, so the
    // complete list of lines has to be passed, not a selection.
    std::vector<QString> r;
    std::map<QString, int> vistas;
    for (const TOFCItem &l : linhas) {
        QString id = l.ID.trimmed();
        if (!id.isEmpty()) {
            const int vez = ++vistas[id];
            if (vez > 1) id += QStringLiteral("#%1").arg(vez);
        }
        // Pushed for lines without FITID too, so that position i here is still line i of the file.
        r.push_back(id.left(300));
    }
    return r;
}

struct VinculoAntigo {
    QString fitid;
    QDate data;
    qint64 centavos = 0;
    bool operator<(const VinculoAntigo &o) const
    {
        // The three fields together form the map key; leaving one out would let an old link attach
        // to a line with another date or amount.
        return std::tie(fitid, data, centavos) < std::tie(o.fitid, o.data, o.centavos);
    }
};

// Per line, its stored link (or Pendente); read in the caller's transaction
// when there is one. Only the links of the file's posting days are read. A
// link stored under the bare FITID is the line's only when its date and
// amount are the line's too.
std::vector<VinculoExtrato> vinculosGravados(TDm &dm, const ExtratoBancario &e, const std::vector<QString> &ids)
{
    // The result has one entry per line in file order, and callers index it by line number.
    std::vector<VinculoExtrato> r(e.linhas.size(), VinculoExtrato{SituacaoLinhaExtrato::Pendente, 0, {}});
    QDate primeiro, ultimo;
    for (const TOFCItem &l : e.linhas) {
        // Undated lines do not widen the period that is queried.
        if (!l.MovDate.isValid()) continue;
        if (!primeiro.isValid() || l.MovDate < primeiro) primeiro = l.MovDate;
        if (!ultimo.isValid() || l.MovDate > ultimo) ultimo = l.MovDate;
    }
    // Without a single dated line there is no period to query, so the lines stay pending.
    if (!primeiro.isValid()) return r;
    const QList<VinculoGravado> gravados = colunasVinculoGravado().lista(
        dm,
        QStringLiteral("select v.exv_fitid, v.bcx_codigo, c.cta_descricao, m.bcx_historico, v.exv_data, "
                       "v.exv_valor from extratovinculo v "
                       "join bancocaixa m on m.bcx_codigo = v.bcx_codigo "
                       "left join conta c on c.cta_codigo = v.cta_codigo "
                       "where v.exv_contabanco = ? and v.exv_data between ? and ?"),
        {contaDoBanco(e), primeiro, ultimo});
    // The same stored rows are indexed twice: by the full text of their identity, and by that text
    // with date and cents for links kept under the bare FITID.
    std::map<QString, VinculoExtrato> porLinha;
    std::map<VinculoAntigo, VinculoExtrato> antigos;
    for (const VinculoGravado &g : gravados) {
        porLinha[g.fitid] = vinculado(g);
        antigos[{g.fitid, g.data, g.valor.units()}] = vinculado(g);
    }
    const std::vector<QString> soFitid = identidadesSoFitid(e.linhas);
    for (size_t i = 0; i < ids.size(); ++i) {
        // The current identity wins. Only when it is not found is the older form tried, for
        // instance "A" with the line's own date and -1050 cents.
        if (const auto it = porLinha.find(ids[i]); it != porLinha.end()) {
            r[i] = it->second;
        } else if (!soFitid[i].isEmpty()) {
            const TOFCItem &l = e.linhas[i];
            if (const auto a = antigos.find({soFitid[i], l.MovDate, l.Value.units()}); a != antigos.end())
                r[i] = a->second;
        }
    }
    return r;
}

// The link of a line, in the caller's transaction; the database refuses a
// second link of the line or of the movement.
void gravaVinculo(TDm &dm, const ExtratoBancario &e, const QString &id, size_t linha, qint64 conta, qint64 movimento)
{
    // `id` must be the identity computed over the whole file, because vinculosGravados looks the
    // row up by it. The posting date saved here is also what that lookup filters on.
    const TOFCItem &l = e.linhas[linha];
    dm.executa(QStringLiteral("insert into extratovinculo (exv_contabanco, exv_fitid, cta_codigo, bcx_codigo, exv_data, "
                              "exv_valor, exv_microloggerou) values (?, ?, ?, ?, ?, ?, ?)"),
               {contaDoBanco(e), id, conta, movimento, l.MovDate, l.Value.toVariant(), UsuarioLog()});
}

}  // namespace

// ---- Card credits --------------------------------------------------------

std::vector<MovimentoCartao> BuscaCartoesNaoConciliados(TDm &dm, const FiltroCartoes &f)
{
    QString sql = QStringLiteral(
        "select bcx_dtemissao, bcx_dtvencimento, bcx_ncheque, bcx_valor, bcx_codigo from bancocaixa "
        "where bcx_tipo = ? and bcx_dtconciliacao is null and bcx_debcred >= 0");
    // Values are appended in the same order as the pieces of SQL that use them; a new condition
    // has to add both at the same point.
    QVariantList v{meio::Cartao};
    // Never beyond the accounts the screen offers; "QUALQUER" (code 0), like
    // no account checked, stands for all of them.
    const FiltroSql oferecidas = CondicaoContasOferecidas(TipoContasCartoes, QStringLiteral("N"), 1);
    // The "1 = 1" gives the offered accounts' condition, which begins with "and", something to
    // attach to, even when it is empty.
    sql += QStringLiteral(" and cta_codigo in (select cta_codigo from conta where 1 = 1") + oferecidas.condicao + u')';
    v << oferecidas.valores;
    // The user's choice can only narrow the offered accounts, since its condition is added to
    // theirs and does not replace it.
    const bool todas = f.contas.empty() || std::find(f.contas.begin(), f.contas.end(), 0) != f.contas.end();
    if (!todas) {
        FiltroSql contas;
        contas.acrescentaLista(QStringLiteral("cta_codigo"), f.contas);
        sql += contas.condicao;
        v << contas.valores;
    }
    // Adds a condition and its value in one go, which keeps placeholders and values in step.
    auto limite = [&](const char *condicao, const QVariant &valor) {
        sql += QString::fromLatin1(condicao);
        v << valor;
    };
    if (f.emissaoIni.isValid()) limite(" and bcx_dtemissao >= ?", f.emissaoIni);
    if (f.emissaoFim.isValid()) limite(" and bcx_dtemissao <= ?", f.emissaoFim);
    if (f.vencimentoIni.isValid()) limite(" and bcx_dtvencimento >= ?", f.vencimentoIni);
    if (f.vencimentoFim.isValid()) limite(" and bcx_dtvencimento <= ?", f.vencimentoFim);
    // A limit of zero or less counts as not filled in, for the lower and the upper value alike.
    if (f.valorIni > Money{}) limite(" and bcx_valor >= ?", f.valorIni.toVariant());
    if (f.valorFim > Money{}) limite(" and bcx_valor <= ?", f.valorFim.toVariant());
    sql += QStringLiteral(" order by bcx_dtemissao, bcx_codigo");

    const QList<MovimentoCartao> r = colunasMovimentoCartao().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

Desfecho ConciliaCartoes(TDm &dm, const std::vector<qint64> &movimentos, const QDate &recebimento)
{
    if (movimentos.empty()) return Desfecho::recusado(CartaoNaoSelecionado);
    if (!recebimento.isValid()) return Desfecho::faltam({QStringLiteral("Recebimento")});
    OpcoesGravacao o;
    o.form = TelaCartoes;
    o.falha = FalhaConciliarCartoes;
    o.caixa = MsgInformacao;
    return ExecutaGravacao(dm, o, [&] {
        // The first card that was reconciled or removed meanwhile refuses the batch, so the user
        // gets all the chosen cards stamped or none.
        for (qint64 m : movimentos)
            if (!carimba(dm, m, recebimento, QStringLiteral(" and bcx_tipo = ? and bcx_dtconciliacao is null"),
                         TelaCartoes, {meio::Cartao}))
                return Desfecho::recusado(MovimentoJaConciliado.arg(m));
        return Desfecho::feito(CartoesConciliados);
    });
}

// ---- Statement file ----------------------------------------------------

std::vector<VinculoExtrato> VinculaExtrato(const std::vector<TOFCItem> &linhas,
                                           const std::vector<MovimentoAberto> &movimentos)
{
    // A line that finds no candidate keeps the structure's default situation; the loop below
    // changes only lines with one or several.
    std::vector<VinculoExtrato> r(linhas.size());
    std::map<qint64, int> procurados;  // movement -> how many lines would take it
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TOFCItem &l = linhas[i];
        std::vector<const MovimentoAberto *> candidatos;
        for (const MovimentoAberto &m : movimentos) {
            // The signed amounts must be equal, so a debit of 50.00 never matches a credit of
            // 50.00, and both dates must exist for the distance to mean anything.
            if (m.valorComSinal != l.Value || !m.vencimento.isValid() || !l.MovDate.isValid()) continue;
            if (std::abs(m.vencimento.daysTo(l.MovDate)) <= ToleranciaDiasExtrato) candidatos.push_back(&m);
        }
        // The document number is consulted only to choose among several candidates. A single
        // candidate is accepted on amount and date even when its cheque number differs.
        if (candidatos.size() > 1) {
            const QString documento = somenteDigitosSemZeros(l.Document);
            std::vector<const MovimentoAberto *> mesmoCheque;
            if (!documento.isEmpty())
                for (const MovimentoAberto *m : candidatos)
                    if (somenteDigitosSemZeros(m->cheque) == documento) mesmoCheque.push_back(m);
            // Accepted only if the number singles out one movement. With none or several matches
            // the full list stays and the line is reported as ambiguous.
            if (mesmoCheque.size() == 1) candidatos = mesmoCheque;
        }
        if (candidatos.size() == 1) {
            // The movement is not taken off the list, so a later line can claim it as well; the
            // counter is what reveals that.
            r[i] = {SituacaoLinhaExtrato::Vinculada, candidatos.front()->codigo};
            ++procurados[candidatos.front()->codigo];
        } else if (candidatos.size() > 1) {
            r[i].situacao = SituacaoLinhaExtrato::VariosLancamentos;
        }
    }
    // Two lines wanting the one movement: neither is sure, the user decides.
    for (VinculoExtrato &v : r)
        if (v.situacao == SituacaoLinhaExtrato::Vinculada && procurados[v.movimento] > 1)
            v = {SituacaoLinhaExtrato::VariosLancamentos, 0};
    return r;
}

QString TextoSituacaoExtrato(SituacaoLinhaExtrato s)
{
    // There is no default label, so a compiler can warn when a new situation lacks its text.
    switch (s) {
    case SituacaoLinhaExtrato::Vinculada: return QStringLiteral("CONCILIADO");
    case SituacaoLinhaExtrato::VariosLancamentos: return QStringLiteral("MAIS DE UM LANÇAMENTO POSSÍVEL");
    case SituacaoLinhaExtrato::Pendente: return {};
    case SituacaoLinhaExtrato::Recusada: return QStringLiteral("NÃO CONCILIADO");
    case SituacaoLinhaExtrato::SemLancamento: break;
    }
    return QStringLiteral("SEM LANÇAMENTO CORRESPONDENTE");
}

std::vector<QString> IdentidadesExtrato(const std::vector<TOFCItem> &linhas)
{
    // Distinguishes lines even when a bank repeats a FITID. FITID "A" on 5 March 2026 for -10.50
    // gives "A 2026-03-05 -1050", and an identical second line gets "#2" at the end. Changing this
    // format would stop stored links from being found by their identity.
    std::vector<QString> r;
    std::map<QString, int> vistas;
    for (const TOFCItem &l : linhas) {
        const QString fitid = l.ID.trimmed();
        const QString data = l.MovDate.toString(Qt::ISODate), centavos = QString::number(l.Value.units());
        // Cutting the FITID at 250 leaves room inside the 300 stored: with the ISO date and two
        // spaces 262 are used, and 38 remain for the cents and the counter.
        QString id = fitid.isEmpty()
                         ? QStringLiteral("SEM FITID %1 %2 %3").arg(data, centavos, l.Document.trimmed())
                         : QStringLiteral("%1 %2 %3").arg(fitid.left(250), data, centavos);
        const int vez = ++vistas[id];
        if (vez > 1) id += QStringLiteral("#%1").arg(vez);
        r.push_back(id.left(300));
    }
    return r;
}

std::vector<VinculoExtrato> VinculosDoExtrato(TDm &dm, const ExtratoBancario &e)
{
    return vinculosGravados(dm, e, IdentidadesExtrato(e.linhas));
}

Desfecho ConfereContaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e)
{
    // The checks run from the account existing, through its kind and its having a number, to that
    // number agreeing with the file, so the user gets the most basic reason first.
    QSqlQuery q = dm.executa(
        QStringLiteral("select cta_descricao, cta_conta, cta_tipo from conta where cta_codigo = ?"), {conta});
    if (!ProximaLinha(dm, q)) return Desfecho::recusado(ExtratoSemConta);
    const QString descricao = q.value(0).toString().trimmed(), numero = q.value(1).toString().trimmed();
    // A null kind is tested apart because toInt() would read it as 0; such an account goes on to
    // the number checks.
    if (!q.value(2).isNull() && q.value(2).toInt() == ContaTipoCaixa)
        return Desfecho::recusado(ExtratoEmCaixa.arg(descricao));
    // Without a number nothing tells the account from another bank's.
    if (NumeroIdentidade(SeparaDigito(numero).numero).isEmpty())
        return Desfecho::recusado(ExtratoContaSemNumero.arg(descricao, e.contaBanco.trimmed()));
    // Its digits alone: some banks write the account with words around it.
    NumeroComDigito doArquivo = SeparaDigito(e.contaBanco);
    // Done after SeparaDigito, so the check digit stays in its own field and is not run into the
    // number.
    doArquivo.numero = somenteDigitosSemZeros(doArquivo.numero);
    if (NumeroConfere(doArquivo, SeparaDigito(numero))) return Desfecho::feito();
    return Desfecho::recusado(ExtratoDeOutraConta.arg(descricao, e.contaBanco.trimmed(), numero));
}

Desfecho ConciliaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e, ResultadoConciliacaoExtrato *resultado)
{
    if (conta <= 0) return Desfecho::recusado(ExtratoSemConta);
    if (e.linhas.empty()) return Desfecho::recusado(ExtratoNaoCarregado);
    if (Desfecho d = ConfereContaExtrato(dm, conta, e); !d.ok()) return d;
    const OpcoesGravacao o = gravacaoExtrato();
    // Computed over the whole file, not over the free lines, because the "#2" counters depend on
    // the lines before.
    const std::vector<QString> ids = IdentidadesExtrato(e.linhas);
    ResultadoConciliacaoExtrato res;
    Desfecho d = ExecutaGravacao(dm, o, [&] {
        // Starts from nothing on entry, so the counters describe just this run of the body.
        res = {};
        // Read in the writing transaction: what it stamps is what it matched.
        res.vinculos = vinculosGravados(dm, e, ids);
        std::vector<TOFCItem> livres;
        std::vector<size_t> indices;
        for (size_t i = 0; i < e.linhas.size(); ++i)
            if (res.vinculos[i].situacao != SituacaoLinhaExtrato::Vinculada) {
                livres.push_back(e.linhas[i]);
                indices.push_back(i);
            }
        const std::vector<VinculoExtrato> novos = VinculaExtrato(livres, movimentosAbertos(dm, conta));
        bool vinculou = false;
        QStringList recusadas;
        for (size_t k = 0; k < novos.size(); ++k) {
            const size_t i = indices[k];
            // Copied before anything is written, so a line that is not linked still shows why.
            res.vinculos[i] = novos[k];
            if (novos[k].situacao != SituacaoLinhaExtrato::Vinculada) {
                ++res.naoVinculados;
                continue;
            }
            // Each line in a savepoint of its own: one that cannot be stored
            // is undone and named, the others go on.
            OpcoesGravacao daLinha = o;
            daLinha.falha = QString();
            const Desfecho d = ExecutaGravacao(dm, daLinha, [&] {
                // The movement is stamped with the line's posting date, not with today's. Stamp
                // and link share the savepoint, so neither remains without the other;
                // ExcluiVinculoExtrato relies on that date.
                if (!carimba(dm, novos[k].movimento, e.linhas[i].MovDate,
                             QStringLiteral(" and bcx_dtconciliacao is null"), TelaExtrato))
                    return Desfecho::recusado(MovimentoJaConciliado.arg(novos[k].movimento));
                gravaVinculo(dm, e, ids[i], i, conta, novos[k].movimento);
                return Desfecho::feito();
            });
            if (!d.ok()) {
                const TOFCItem &l = e.linhas[i];
                // Replaces the link assumed above, since the savepoint was undone, and counts the
                // line as not linked.
                res.vinculos[i] = {SituacaoLinhaExtrato::Recusada, 0, d.texto};
                // The texts go in through one arg call, so a percent sign inside a FITID or a
                // reason is not taken for a placeholder.
                recusadas << LinhaExtratoRecusada.arg(i + 1).arg(l.ID.trimmed(), formataData(l.MovDate),
                                                            l.Value.toBr(), d.texto);
                ++res.naoVinculados;
                continue;
            }
            ++res.conciliados;
            vinculou = true;
        }
        // The new links as the grid shows them.
        if (vinculou) {
            // Read inside the same transaction, which already sees the new rows. It supplies the
            // account and history text that the matching does not have. Only linked entries are
            // copied, so refusals and ambiguous lines keep theirs.
            const std::vector<VinculoExtrato> gravados = vinculosGravados(dm, e, ids);
            for (size_t i = 0; i < gravados.size(); ++i)
                if (gravados[i].situacao == SituacaoLinhaExtrato::Vinculada) res.vinculos[i] = gravados[i];
        }
        if (res.naoVinculados > 0) {
            // Lines left over are not a failure: the outcome is still a success, so the links that
            // worked are kept and the message lists the refused ones.
            QString texto = QStringLiteral("%1 lançamento(s) conciliado(s).\n").arg(res.conciliados);
            for (const QString &r : recusadas) texto += r + QLatin1Char('\n');
            return Desfecho::feito(texto + ExtratoNaoVinculados);
        }
        // With nothing left over and nothing new, the lines were already linked by an earlier run.
        return Desfecho::feito(res.conciliados > 0 ? ExtratoConciliado : ExtratoJaConciliado);
    });
    // The caller's result is left untouched when the write fails, because the local one may
    // describe links that were undone.
    if (resultado && d.ok()) *resultado = res;
    return d;
}

std::vector<MovimentoAberto> CandidatosLinhaExtrato(TDm &dm, qint64 conta, const TOFCItem &linha)
{
    // Here only the amount must agree. The day tolerance of the automatic matching does not apply,
    // since the user makes the choice.
    std::vector<MovimentoAberto> r = movimentosAbertos(dm, conta, &linha.Value);
    auto distancia = [&](const MovimentoAberto &m) {
        // A missing date on either side gives the greatest distance, which sends the movement to
        // the end instead of dropping it.
        return m.vencimento.isValid() && linha.MovDate.isValid() ? std::abs(m.vencimento.daysTo(linha.MovDate))
                                                                 : std::numeric_limits<qint64>::max();
    };
    // The closest date comes first, before or after alike: three days early ties with three days
    // late, and the tie keeps code order.
    std::stable_sort(r.begin(), r.end(),
                     [&](const MovimentoAberto &a, const MovimentoAberto &b) { return distancia(a) < distancia(b); });
    return r;
}

Desfecho VinculaLinhaExtrato(TDm &dm, qint64 conta, const ExtratoBancario &e, size_t linha, qint64 movimento,
                             VinculoExtrato *vinculo)
{
    if (conta <= 0) return Desfecho::recusado(ExtratoSemConta);
    // The bound is tested before the line is indexed. A date is required because it becomes the
    // stamp and the stored link is later searched by it.
    if (linha >= e.linhas.size() || !e.linhas[linha].MovDate.isValid()) return Desfecho::recusado(ExtratoNaoCarregado);
    if (Desfecho d = ConfereContaExtrato(dm, conta, e); !d.ok()) return d;
    const TOFCItem &l = e.linhas[linha];
    const std::vector<QString> ids = IdentidadesExtrato(e.linhas);
    const OpcoesGravacao o = gravacaoExtrato();
    VinculoExtrato feito;
    Desfecho d = ExecutaGravacao(dm, o, [&] {
        // Checked inside the transaction, as the line may have been linked since the screen
        // loaded.
        if (vinculosGravados(dm, e, ids)[linha].situacao == SituacaoLinhaExtrato::Vinculada)
            return Desfecho::recusado(LinhaJaVinculada);
        // The update itself demands the right account, a movement still open and unlinked, and the
        // same cents, so an outdated choice changes no row. MovimentoLivre has no placeholder,
        // which is why two extras suffice.
        if (!carimba(dm, movimento, l.MovDate,
                     QStringLiteral(" and cta_codigo = ? and bcx_dtconciliacao is null "
                                    "and cast(coalesce(bcx_debcred, 0) * 100 as bigint) = ?") +
                         MovimentoLivre,
                     TelaExtrato, {conta, qint64(l.Value.units())}))
            return Desfecho::recusado(MovimentoJaConciliado.arg(movimento));
        gravaVinculo(dm, e, ids[linha], linha, conta, movimento);
        // Read back for the text the grid shows; it reaches the caller only if the whole write
        // succeeds.
        feito = vinculosGravados(dm, e, ids)[linha];
        return Desfecho::feito(LinhaVinculada);
    });
    if (vinculo && d.ok()) *vinculo = feito;
    return d;
}

Desfecho ExcluiVinculoExtrato(TDm &dm, const ExtratoBancario &e, size_t linha, VinculoExtrato *vinculo)
{
    if (linha >= e.linhas.size()) return Desfecho::recusado(ExtratoNaoCarregado);
    const std::vector<QString> ids = IdentidadesExtrato(e.linhas);
    const OpcoesGravacao o = gravacaoExtrato();
    VinculoExtrato livre;
    Desfecho d = ExecutaGravacao(dm, o, [&] {
        // The movement is taken from the stored link and not from the caller, so an outdated
        // screen cannot reopen another one.
        const VinculoExtrato v = vinculosGravados(dm, e, ids)[linha];
        if (v.situacao != SituacaoLinhaExtrato::Vinculada) return Desfecho::recusado(LinhaNaoVinculada);
        // Only the date the link stamped: a later reconciliation by hand stays.
        const QString abre = QStringLiteral(
            "update bancocaixa set bcx_dtconciliacao = null where bcx_codigo = ? and bcx_dtconciliacao = ?");
        const QVariantList valoresAbre{v.movimento, e.linhas[linha].MovDate};
        // No row changed is a valid outcome here: the movement carries another date or none, and
        // only the link is removed.
        const bool abriu = dm.executaComando(abre, valoresAbre) > 0;
        if (abriu) GravaLogSql(abre, valoresAbre, TelaExtrato);
        // Deletes by movement and bank account, not by identity, because the link may be stored
        // under the bare FITID, which differs from the identity computed now.
        const QString exclui =
            QStringLiteral("delete from extratovinculo where bcx_codigo = ? and exv_contabanco = ?");
        const QVariantList valoresExclui{v.movimento, contaDoBanco(e)};
        // If the link has gone meanwhile, the refusal also undoes the reopening above.
        if (dm.executaComando(exclui, valoresExclui) != 1) return Desfecho::recusado(LinhaNaoVinculada);
        GravaLogSql(exclui, valoresExclui, TelaExtrato);
        livre = vinculosGravados(dm, e, ids)[linha];
        if (abriu) return Desfecho::feito(VinculoExcluido);
        // The date was not cleared, so this tells a movement already open from one reconciled on
        // another day; the second is named in the message with its date.
        QSqlQuery q = dm.executa(QStringLiteral("select bcx_dtconciliacao from bancocaixa where bcx_codigo = ?"),
                                 {v.movimento});
        const QDate conciliado = ProximaLinha(dm, q) ? q.value(0).toDate() : QDate();
        if (!conciliado.isValid()) return Desfecho::feito(VinculoExcluido);
        return Desfecho::feito(VinculoExcluidoMovimentoConciliado.arg(v.movimento).arg(formataData(conciliado)));
    });
    if (vinculo && d.ok()) *vinculo = livre;
    return d;
}

// ---- Account credits by hand ----------------------------------------------

std::vector<CreditoConta> BuscaCreditosConta(TDm &dm, const FiltroCreditosConta &f)
{
    // The collaborator is the owner of the desk of the movement this credit
    // was transferred from; without such a desk the credit has no origin.
    QString sql = QStringLiteral(
        "select m.bcx_codigo, m.bcx_dtemissao, m.bcx_valor, "
        "iif(coalesce(o.cai_codigo, 0) = 0, null, coalesce(d.col_nome, '')) as col_nome "
        "from bancocaixa m "
        "left join bancocaixa o on o.bcx_codigo = m.bcx_codtransf "
        "left join caixa c on c.cai_codigo = o.cai_codigo "
        "left join colaborador d on d.col_codigo = c.col_codigo "
        "where m.bcx_natureza = 'C' and m.bcx_codigo > 0 and m.cta_codigo = ?");
    // The iif above yields null when the origin has no desk, and coalesce turns a missing
    // collaborator into an empty name, which colunasCreditoConta depends on.
    QVariantList v{f.conta};
    if (f.emissaoIni.isValid()) {
        sql += QStringLiteral(" and m.bcx_dtemissao >= ?");
        v << f.emissaoIni;
    }
    if (f.emissaoFim.isValid()) {
        sql += QStringLiteral(" and m.bcx_dtemissao <= ?");
        v << f.emissaoFim;
    }
    // The cheque condition applies to open credits only. The remaining choice adds neither
    // condition, so it lists both kinds.
    if (f.natureza == NaturezaConciliacao::NaoConciliados)
        sql += QStringLiteral(" and m.bcx_dtconciliacao is null") + CondicaoChequeNaConta(QStringLiteral("m"));
    if (f.natureza == NaturezaConciliacao::Conciliados) sql += QStringLiteral(" and m.bcx_dtconciliacao is not null");
    // Filtering on the joined collaborator also drops credits without origin, as their col_codigo
    // is null.
    if (f.colaborador > 0) {
        sql += QStringLiteral(" and d.col_codigo = ?");
        v << f.colaborador;
    }
    sql += QStringLiteral(" order by m.bcx_dtemissao, m.bcx_valor, m.bcx_codigo");

    const QList<CreditoConta> r = colunasCreditoConta().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

Desfecho ConciliaManual(TDm &dm, const ConciliacaoManual &c)
{
    // These checks, and the fee lookups below, run before the transaction opens, so a refusal here
    // has written nothing.
    if (!c.data.isValid()) return Desfecho::faltam({QStringLiteral("Data")});
    if (c.movimentos.empty()) return Desfecho::recusado(ManualSemMovimento);
    if (!LancamentoRetroativoPermitido(c.data)) return Desfecho::recusado(LancamentoRetroativo);
    if (c.valorTarifa.isNegative()) return Desfecho::recusado(TarifaNegativa);

    // A zero fee is allowed and means the credits are stamped without any new entry; the plan
    // account and supplier are then not checked.
    const bool tarifa = c.valorTarifa > Money{};
    LancamentoManual l;
    if (tarifa) {
        if (c.planoConta <= 0 || c.fornecedor <= 0) return Desfecho::recusado(TarifaIncompleta);
        const ResultadoBusca plano = BuscaDescricao(QStringLiteral("PlanoConta"), QString::number(c.planoConta));
        if (!plano.achou) return Desfecho::recusado(plano.mensagem);
        const ResultadoBusca fornecedor = BuscaDescricao(QStringLiteral("Fornecedor"), QString::number(c.fornecedor));
        if (!fornecedor.achou) return Desfecho::recusado(fornecedor.mensagem);
        // The centre comes from the company and is marked as not typed by the user; a company
        // without one cannot record the fee.
        l.centroCusto = BuscaCentroCustoEmpresa(c.empresa);
        l.centroCustoDigitado = false;
        if (l.centroCusto <= 0) return Desfecho::recusado(TarifaSemCentroCusto);
        l.conta = c.conta;
        l.origem = origem::ContaCorrente;
        l.planoConta = c.planoConta;
        l.pessoa = c.fornecedor;
        l.pessoaPorContrato = false;
        // One date fills all three fields, so the fee is created already reconciled, on the same
        // day as the credits.
        l.emissao = l.vencimento = l.conciliacao = c.data;
        l.valor = c.valorTarifa;
        // The plan account's description, found by the lookup above, serves as the fee's history.
        l.historico = plano.texto;
        l.empresa = c.empresa;
        l.caixa = c.caixa;  // the entry's own rule (CaixaDoLancamento) decides
    }

    OpcoesGravacao o;
    o.form = TelaManual;
    o.falha = FalhaConciliarManual;
    return ExecutaGravacao(dm, o, [&] {
        // The condition asks only for the account, so a credit that already has a date receives
        // the new one. A movement deleted or moved to another account refuses the batch.
        for (qint64 m : c.movimentos)
            if (!carimba(dm, m, c.data, QStringLiteral(" and cta_codigo = ?"), TelaManual, {c.conta}))
                return Desfecho::recusado(MovimentoJaConciliado.arg(m));
        // Recorded in the same transaction as the stamps: if the fee is refused, the credits do
        // not stay reconciled without it.
        if (tarifa)
            if (Desfecho d = GravaLancamentoManual(dm, l); !d.ok()) return d;
        return Desfecho::feito(ManualConciliado);
    });
}

}  // namespace velkor::financeiro

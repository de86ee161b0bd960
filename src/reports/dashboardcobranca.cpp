#include "reports/dashboardcobranca.h"

#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "reports/conexaopropria.h"
#include "reports/filtrosrelatorio.h"

#include <QHash>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velkor {

namespace {

using Meses = std::array<Money, 12>;
// Member codes from, to (both included); a bound left out: none that side.
struct FaixaCodigos {
    std::optional<qint64> de, ate;
};

// Rows read once, front to back.
QSqlQuery Executa(TDm &dm, const ComandoSql &c) { return dm.executa(c.sql, c.valores, true); }

QString RotuloMes(int mes, int ano) { return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); }

Serie SerieMensal(const Meses &valores, int ano, const QString &rgb)
{
    Serie s;
    for (int m = 0; m < 12; ++m) s.append({RotuloMes(m + 1, ano), valores[size_t(m)], rgb});
    return s;
}

Meses Soma(const Serie &s)
{
    Meses r{};
    for (int m = 0; m < 12 && m < s.size(); ++m) r[size_t(m)] = s[m].valor;
    return r;
}

Money Total(const Serie &s)
{
    Money t;
    for (const LinhaSerie &l : s) t += l.valor;
    return t;
}

QDate PrimeiroDia(int ano) { return QDate(ano, 1, 1); }
QDate UltimoDia(int ano) { return QDate(ano, 12, 31); }

// The month (1-12) of `mes` when `ano` is the page's year; 0 otherwise.
int MesDoAno(const QVariant &ano, const QVariant &mes, int anoPagina)
{
    if (ano.isNull() || ano.toInt() != anoPagina) return 0;
    const int m = mes.toInt();
    return m >= 1 && m <= 12 ? m : 0;
}
int MesDoAno(const QDate &data, int anoPagina) { return data.isValid() && data.year() == anoPagina ? data.month() : 0; }

// Members (nature 1, code above 0) with a collector: the ground of the
// payment, folder and status loaders. Nearly every person is one, so the
// nature and code are kept off their indexes: one plain pass over the people
// is cheaper than merging those indexes.
// `juncao` joins more tables to the people and their collector.
QString AssociadosComCobrador(QLatin1StringView juncao = {})
{
    return QStringLiteral("from pessoa join colaborador on colaborador.col_codigo = pessoa.col_codcobrador ") + juncao +
           QStringLiteral("where pessoa.pes_natureza + 0 = 1 and pessoa.pes_codigo + 0 > 0 ");
}

// The day a title that is not a member's monthly fee was last settled
// (null for a fee, also one a renegotiation absorbed): the expression of the
// index ix_recpag_baixanaomensalidade, written as it stands there so that the
// database reads that index.
const char *const kBaixadoNaoMensalidade =
    "iif(recpag.rpg_natureza = 1 and recpag.rpg_tipo in (1, 3), null, recpag.rpg_dtbaixa)";

// Goals of the year by collaborator and month.
struct MetaColaborador {
    QString nome;
    Meses meses{};
    Money total() const
    {
        Money t;
        for (Money m : meses) t += m;
        return t;
    }
};
ComandoSql ComandoMetas(int ano, const FiltroSql &extra)
{
    return {QStringLiteral("select colaborador.col_codigo, colaborador.col_nome, "
                       "substring(grupometavalor.gmv_mesano from 1 for 2), sum(grupometavalor.gmv_valor) "
                       "from colaborador join grupometavalor on grupometavalor.grm_codigo = colaborador.grm_codigo "
                       "where colaborador.col_codigo > 0 and substring(grupometavalor.gmv_mesano from 4 for 4) = ?") +
                extra.condicao + QStringLiteral(" group by 1, 2, 3"),
            QVariantList{QString::number(ano)} + extra.valores};
}
QMap<int, MetaColaborador> MetasDoAno(TDm &dm, int ano, const FiltroSql &extra)
{
    QMap<int, MetaColaborador> r;
    QSqlQuery q = Executa(dm, ComandoMetas(ano, extra));
    while (ProximaLinha(dm, q)) {
        MetaColaborador &m = r[q.value(0).toInt()];
        m.nome = q.value(1).toString();
        const int mes = q.value(2).toString().toInt();
        if (mes >= 1 && mes <= 12) m.meses[size_t(mes - 1)] += Money::fromVariant(q.value(3));
    }
    return r;
}

// What the settlements of monthly fees from `de` to `ate` paid in each
// collaborator's cash desks, by month: each settlement on its own day and
// desk, so a fee paid in two parts counts each part when it came in, and a
// fee a renegotiation absorbed afterwards keeps what was paid on it.
// Nearly every settlement is of a monthly fee: all the period's settlements
// are summed by desk and day through their date index, without their titles,
// less those of the few other titles (found through the index of
// kBaixadoNaoMensalidade and joined to their settlements by key). Reading
// every settlement's title took twice as long.
ComandoSql ComandoRecebido(const QDate &de, const QDate &ate, const FiltroSql &extra)
{
    // The desks are joined to the few sums, not to every settlement.
    return {QStringLiteral("select colaborador.col_codigo, extract(month from r.dia), sum(r.valor) from "
                           "(select baixa.cai_codigo, baixa.bxa_dtbaixa dia, sum(baixa.bxa_total) valor from baixa "
                           "where baixa.bxa_dtbaixa between ? and ? group by 1, 2 "
                           "union all "
                           "select baixa.cai_codigo, baixa.bxa_dtbaixa, -sum(baixa.bxa_total) from recpag "
                           "join baixa on baixa.rpg_codigo = recpag.rpg_codigo and baixa.rpg_parcela = recpag.rpg_parcela "
                           "where %1 >= ? and baixa.bxa_dtbaixa + 0 between ? and ? group by 1, 2) r "
                           "join caixa on caixa.cai_codigo = r.cai_codigo "
                           "join colaborador on colaborador.col_codigo = caixa.col_codigo where 1 = 1")
                    .arg(QLatin1String(kBaixadoNaoMensalidade)) +
                extra.condicao + QStringLiteral(" group by 1, 2"),
            QVariantList{de, ate, de, de, ate} + extra.valores};
}
ComandoSql ComandoRecebido(int ano, const FiltroSql &extra) { return ComandoRecebido(PrimeiroDia(ano), UltimoDia(ano), extra); }
using RecebidoPorColaborador = QHash<int, Meses>;
RecebidoPorColaborador LeRecebido(TDm &dm, const ComandoSql &comando)
{
    RecebidoPorColaborador r;
    QSqlQuery q = Executa(dm, comando);
    while (ProximaLinha(dm, q)) {
        const int mes = q.value(1).toInt();
        if (mes >= 1 && mes <= 12) r[q.value(0).toInt()][size_t(mes - 1)] += Money::fromVariant(q.value(2));
    }
    return r;
}
RecebidoPorColaborador RecebidoDoAno(TDm &dm, int ano, const FiltroSql &extra)
{
    return LeRecebido(dm, ComandoRecebido(ano, extra));
}

// (current year - year of birth) averaged as whole numbers over the people the
// plans cover (those of PessoasCobertas), narrowed by `extra` on the holder
// ("pessoas"): one pass over the holders, each with the count and the years of
// his dependants summed through the dependants' key. Reaching each dependant's
// holder by his own key read every member's page a second time.
ComandoSql ComandoMediaIdade(const FiltroSql &extra)
{
    return {QStringLiteral("select sum(iif(pessoas.pes_dtnascimento is null, 0, 1) + coalesce(dependentes.qtde, 0)), "
                           "sum(coalesce(extract(year from pessoas.pes_dtnascimento), 0) + coalesce(dependentes.anos, 0)) "
                           "from pessoa pessoas left join "
                           "(select d.pes_codigo, count(*) qtde, sum(extract(year from d.dep_dtnascimento)) anos "
                           "from dependente d where coalesce(d.dep_excluido,0) = 0 and d.dep_dtnascimento is not null "
                           "group by 1) dependentes on dependentes.pes_codigo = pessoas.pes_codigo "
                           "where pessoas.pes_natureza = 1 and coalesce(pessoas.pes_excluido,0) = 0") +
                extra.condicao,
            extra.valores};
}
int MediaIdade(TDm &dm, int anoAtual, const FiltroSql &extra)
{
    QSqlQuery q = Executa(dm, ComandoMediaIdade(extra));
    if (!ProximaLinha(dm, q)) return 0;
    const qint64 n = q.value(0).toLongLong();
    if (n == 0) return 0;
    return int((n * anoAtual - q.value(1).toLongLong()) / n);
}

// Counts the loaders done; stops the work when asked.
class Passos {
public:
    Passos(const ProgressoCarga &p, int total) : m_progresso(p), m_total(total) {}
    void feito()
    {
        ++m_feitos;
        if (m_progresso && !m_progresso(m_feitos, m_total)) throw CargaInterrompida{};
    }
    void inicio()
    {
        if (m_progresso && !m_progresso(0, m_total)) throw CargaInterrompida{};
    }

private:
    const ProgressoCarga &m_progresso;
    int m_total;
    int m_feitos = 0;
};

const QString CorMeta = QStringLiteral("50,161,155");
const QString CorPagamentos = QStringLiteral("29,104,180");

// received x 100 / goal to four decimals; 0 for a goal of 0.
Taxa Percentual(Money recebido, Money meta)
{
    if (meta.isZero()) return {};
    return Taxa::fromUnits(decimal_detail::mulDiv(recebido.units(), 1000000, meta.units()));
}
Taxa EfetividadeExata(Money recebido, Money meta)
{
    if (meta.isZero()) return {};
    return Percentual(recebido, meta) - Taxa::fromInt(100);
}

void Totais(DadosDashboard &d)
{
    d.metaAno = Total(d.meta);
    d.recebidoAno = Total(d.realizado);
    d.percentual = PercentualRealizado(d.recebidoAno, d.metaAno);
}

}  // namespace

const QStringList &CoresDashboard()
{
    static const QStringList c{QStringLiteral("29,104,180"),  QStringLiteral("237,125,49"), QStringLiteral("45,185,134"),
                               QStringLiteral("164,0,0"),     QStringLiteral("50,161,155"), QStringLiteral("229,85,36"),
                               QStringLiteral("60,108,193"),  QStringLiteral("210,210,0"),  QStringLiteral("164,0,164"),
                               QStringLiteral("255,128,0"),   QStringLiteral("165,165,165"), QStringLiteral("91,155,213")};
    return c;
}

namespace {

// What was paid on titles due on one day and settled on one day: on those
// with nothing left open and no discount, on those without discount and on
// those with nothing left open.
struct Pago {
    Money quitadoSemDesconto, semDesconto, quitado;

    static Pago DeUmTitulo(bool quitado, bool semDesconto, Money pago)
    {
        return {quitado && semDesconto ? pago : Money(), semDesconto ? pago : Money(), quitado ? pago : Money()};
    }
    Pago operator-() const { return {-quitadoSemDesconto, -semDesconto, -quitado}; }
};

// The payment series by month while they are summed.
struct SomasPagamentos {
    Meses mes{}, atraso{}, adiantado{}, pendente{};

    // `pago` on `dtBaixa` on titles due on `dtVencimento`: "Pago mês" when
    // paid in the month they were due and nothing is left open nor
    // discounted, "Pago em atraso" when paid in a later month without
    // discount, "Pago adiantado" when paid in an earlier month and nothing is
    // left open; each in the month it was paid, when that is of `ano`.
    void soma(int ano, const QDate &dtVencimento, const QDate &dtBaixa, const Pago &pago)
    {
        const int vencimento = MesDoAno(dtVencimento, ano), baixa = MesDoAno(dtBaixa, ano);
        if (!dtBaixa.isValid()) return;
        // Months from due date to settlement.
        const int diferenca =
            (dtBaixa.year() * 12 + dtBaixa.month()) - (dtVencimento.year() * 12 + dtVencimento.month());
        if (vencimento && diferenca == 0) mes[size_t(vencimento - 1)] += pago.quitadoSemDesconto;
        if (baixa && diferenca > 0) atraso[size_t(baixa - 1)] += pago.semDesconto;
        if (baixa && diferenca < 0) adiantado[size_t(baixa - 1)] += pago.quitado;
    }
    SomasPagamentos &operator+=(const SomasPagamentos &o)
    {
        for (size_t m = 0; m < 12; ++m) {
            mes[m] += o.mes[m];
            atraso[m] += o.atraso[m];
            adiantado[m] += o.adiantado[m];
            pendente[m] += o.pendente[m];
        }
        return *this;
    }
    PagamentosMes series(int ano) const
    {
        return {SerieMensal(mes, ano, CorPagamentos), SerieMensal(atraso, ano, CorPagamentos),
                SerieMensal(adiantado, ano, CorPagamentos), SerieMensal(pendente, ano, CorPagamentos)};
    }
};

// One pass over the members' receivables (rpg_tipo 1), each with its paid
// amount at its last settlement: grouped by due date and last settlement
// date, with what was paid summed the three ways the series tell apart
// (Pago: nothing left open and no discount, no discount, nothing left open)
// and what is left open (a title with nothing open adds 0); each group then
// lands in the series the months of its two dates call for. The pending
// amount and the discount are never null: recpag_biu writes both on every
// write of a title. This is each settlement in its own month for every
// title settled once, or in one month: ComandoBaixasAParte mends the others
// and brings the titles a renegotiation absorbed (rpg_tipo 3). Every column
// the sums read goes through the sort of a million titles: the kind of
// title, or the titles' state as a key, made it slower. Each member with a
// collector (narrowed by `extra`) reaches his titles through their member
// index, so no title outside the members is read and no title is matched
// twice; the dates only filter (kept off their indexes, which would draw the
// titles apart from their members). `faixa` keeps the members of codes in a
// range (a part of the work).
ComandoSql ComandoPagamentos(int ano, const FiltroSql &extra, const FaixaCodigos &faixa = {})
{
    FiltroSql membros = extra;
    if (faixa.de) membros.acrescenta(" and pessoa.pes_codigo >= ?", *faixa.de);
    if (faixa.ate) membros.acrescenta(" and pessoa.pes_codigo <= ?", *faixa.ate);
    return {QStringLiteral("select recpag.rpg_dtvencimento, recpag.rpg_dtbaixa, "
                           "sum(case when recpag.rpg_vlrpendente = 0 and recpag.rpg_desconto = 0 "
                           "then recpag.rpg_vlrpago end), "
                           "sum(case when recpag.rpg_desconto = 0 then recpag.rpg_vlrpago end), "
                           "sum(case when recpag.rpg_vlrpendente = 0 then recpag.rpg_vlrpago end), "
                           "sum(recpag.rpg_vlrpendente) ") +
                AssociadosComCobrador(QLatin1StringView(
                    "join recpag on recpag.pes_codigo = pessoa.pes_codigo and recpag.pes_natureza = 1 ")) +
                QStringLiteral("and recpag.rpg_tipo = 1 and (recpag.rpg_dtvencimento + 0 between ? and ? "
                               "or recpag.rpg_dtbaixa + 0 between ? and ?)") +
                membros.condicao + QStringLiteral(" group by 1, 2"),
            QVariantList{PrimeiroDia(ano), UltimoDia(ano), PrimeiroDia(ano), UltimoDia(ano)} + membros.valores};
}

void LePagamentos(TDm &dm, QSqlQuery &q, int ano, SomasPagamentos &s)
{
    while (ProximaLinha(dm, q)) {
        const QDate dtVencimento = q.value(0).toDate();
        if (const int vencimento = MesDoAno(dtVencimento, ano))
            s.pendente[size_t(vencimento - 1)] += Money::fromVariant(q.value(5));
        s.soma(ano, dtVencimento, q.value(1).toDate(),
               {Money::fromVariant(q.value(2)), Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4))});
    }
}

// The day a title was last settled when ComandoPagamentos cannot place what
// it paid: absorbed by a renegotiation, or settled in more than one month
// (its first settlement before the month of its last); null for the others
// and for a title never settled. The expression of the index
// ix_recpag_pagoaparte, written as it stands there so that the database reads
// that index.
const char *const kBaixadoAParte =
    "iif(recpag.rpg_tipo = 3 or recpag.rpg_dtprimeirabaixa <= recpag.rpg_dtbaixa - extract(day from "
    "recpag.rpg_dtbaixa), recpag.rpg_dtbaixa, null)";

// What ComandoPagamentos left out or put in the wrong month, settlement by
// settlement, summed by due date, last settlement date, renegotiated or not,
// nothing left open, no discount and settlement date: every settlement of a
// title a renegotiation absorbed (which has nothing left open), and the
// parts of a title settled in more than one month (paid in parts, in
// different months or years) that came in a month before its last
// settlement, where ComandoPagamentos put all it paid. The titles are found
// by the index of kBaixadoAParte (the last settlement not before the year,
// the first not after it), each of a member with a collector, with those
// settlements of any year. A title settled in a single month has all it paid
// in the month of its last settlement, as ComandoPagamentos has it.
// The plan is written out: an office whose index was built while it held no
// such title keeps statistics that make it look useless, and the database
// would read every member's titles instead.
ComandoSql ComandoBaixasAParte(int ano, const FiltroSql &extra)
{
    return {QStringLiteral("select recpag.rpg_dtvencimento, recpag.rpg_dtbaixa, iif(recpag.rpg_tipo = 3, 1, 0), "
                           "iif(recpag.rpg_vlrpendente = 0, 1, 0), iif(recpag.rpg_desconto = 0, 1, 0), "
                           "baixa.bxa_dtbaixa, sum(baixa.bxa_total) from recpag "
                           "join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1 "
                           "join colaborador on colaborador.col_codigo = pessoa.col_codcobrador "
                           "join baixa on baixa.rpg_codigo = recpag.rpg_codigo "
                           "and baixa.rpg_parcela = recpag.rpg_parcela and (recpag.rpg_tipo = 3 "
                           "or baixa.bxa_dtbaixa <= recpag.rpg_dtbaixa - extract(day from recpag.rpg_dtbaixa)) "
                           "where %1 >= ? and recpag.rpg_dtprimeirabaixa <= ? "
                           "and recpag.rpg_tipo in (1, 3) and recpag.pes_natureza = 1 and pessoa.pes_codigo > 0")
                    .arg(QLatin1String(kBaixadoAParte)) +
                extra.condicao +
                QStringLiteral(" group by 1, 2, 3, 4, 5, 6 "
                               "plan sort (join (recpag index (ix_recpag_pagoaparte), pessoa index (pk_pessoa), "
                               "colaborador index (pk_colaborador), baixa index (fk_baixa_recpag)))"),
            QVariantList{PrimeiroDia(ano), UltimoDia(ano)} + extra.valores};
}

// Each settlement of ComandoBaixasAParte counts in its own month, and the
// part of a title not renegotiated leaves the month of its last settlement.
void LeBaixasAParte(TDm &dm, QSqlQuery &q, int ano, SomasPagamentos &s)
{
    while (ProximaLinha(dm, q)) {
        const QDate dtVencimento = q.value(0).toDate();
        const bool renegociado = q.value(2).toInt() == 1;
        const Pago pago = Pago::DeUmTitulo(renegociado || q.value(3).toInt() == 1, q.value(4).toInt() == 1,
                                           Money::fromVariant(q.value(6)));
        if (!renegociado) s.soma(ano, dtVencimento, q.value(1).toDate(), -pago);
        s.soma(ano, dtVencimento, q.value(5).toDate(), pago);
    }
}

void LeBaixasAParte(TDm &dm, int ano, const FiltroSql &extra, SomasPagamentos &s)
{
    QSqlQuery q = Executa(dm, ComandoBaixasAParte(ano, extra));
    LeBaixasAParte(dm, q, ano, s);
}

}  // namespace

PagamentosMes CarregaPagamentosMes(TDm &dm, int ano, const FiltroSql &extra)
{
    SomasPagamentos s;
    QSqlQuery q = Executa(dm, ComandoPagamentos(ano, extra));
    LePagamentos(dm, q, ano, s);
    LeBaixasAParte(dm, ano, extra, s);
    return s.series(ano);
}

namespace {

// The members with a collector in one pass, by what the folders and the
// status count: exclusion flag, status (of those still in), year and month of
// registration (of those still in, before the year's end) and month of
// cancellation within the year (of the excluded).
ComandoSql ComandoPastasESituacao(int ano, const FiltroSql &extra)
{
    return {QStringLiteral("select coalesce(pessoa.pes_excluido,0), "
                           "case when coalesce(pessoa.pes_excluido,0) = 0 then pessoa.pes_situacao end, "
                           "case when coalesce(pessoa.pes_excluido,0) = 0 and pessoa.pes_dtcadastro < ? "
                           "then extract(year from pessoa.pes_dtcadastro) end, "
                           "case when coalesce(pessoa.pes_excluido,0) = 0 and pessoa.pes_dtcadastro < ? "
                           "then extract(month from pessoa.pes_dtcadastro) end, "
                           "case when pessoa.pes_excluido = 1 and pessoa.pes_dtcancelamento between ? and ? "
                           "then extract(month from pessoa.pes_dtcancelamento) end, "
                           "count(*) ") +
                AssociadosComCobrador() +
                QStringLiteral("and (coalesce(pessoa.pes_excluido,0) = 0 or pessoa.pes_excluido = 1)") +
                extra.condicao + QStringLiteral(" group by 1, 2, 3, 4, 5"),
            QVariantList{PrimeiroDia(ano + 1), PrimeiroDia(ano + 1), PrimeiroDia(ano), UltimoDia(ano)} +
                extra.valores};
}

EvolucaoPastas Pastas(const std::array<qint64, 12> &cadastradas, const std::array<qint64, 12> &canceladas,
                      qint64 antes, int ano)
{
    Meses existentes{}, novas{}, saidas{};
    for (size_t m = 0; m < 12; ++m) {
        existentes[m] = Money::fromInt(antes);
        novas[m] = Money::fromInt(cadastradas[m]);
        saidas[m] = Money::fromInt(canceladas[m]);
        antes += cadastradas[m];
    }
    return {SerieMensal(existentes, ano, QStringLiteral("29,104,180")),
            SerieMensal(novas, ano, QStringLiteral("45,185,134")),
            SerieMensal(saidas, ano, QStringLiteral("164,0,0"))};
}

Serie Situacao(const QHash<int, qint64> &contagem)
{
    static const struct {
        int situacao;
        const char *texto, *rgb;
    } situacoes[] = {{1, "Ativo", "45,185,134"},
                     {2, "Bloqueado", "164,0,0"},
                     {3, "Bloqueado Funeral", "210,210,0"},
                     {4, "Bloqueado Farmacia", "164,0,164"},
                     {0, "Cancelado no cad.", "255,128,0"}};
    Serie s;
    for (const auto &x : situacoes) {
        const qint64 n = contagem.value(x.situacao);
        s.append({QStringLiteral("%1 - %2").arg(n).arg(QString::fromUtf8(x.texto)), Money::fromInt(n),
                  QString::fromLatin1(x.rgb)});
    }
    return s;
}

}  // namespace

PastasESituacao CarregaPastasESituacao(TDm &dm, int ano, const FiltroSql &extra)
{
    QSqlQuery q = Executa(dm, ComandoPastasESituacao(ano, extra));
    std::array<qint64, 12> cadastradas{}, canceladas{};
    qint64 antes = 0;
    QHash<int, qint64> situacao;
    while (ProximaLinha(dm, q)) {
        const qint64 n = q.value(5).toLongLong();
        if (q.value(0).toInt() == 1) {
            const int mes = q.value(4).toInt();
            if (mes >= 1 && mes <= 12) canceladas[size_t(mes - 1)] += n;
            continue;
        }
        if (!q.value(1).isNull()) situacao[q.value(1).toInt()] += n;
        if (q.value(2).isNull()) continue;
        if (const int mes = MesDoAno(q.value(2), q.value(3), ano)) cadastradas[size_t(mes - 1)] += n;
        else antes += n;
    }
    return {Pastas(cadastradas, canceladas, antes, ano), Situacao(situacao)};
}

EvolucaoPastas CarregaEvolucaoPastas(TDm &dm, int ano, const FiltroSql &extra)
{
    return CarregaPastasESituacao(dm, ano, extra).pastas;
}

Serie CarregaSituacaoAssociados(TDm &dm, const FiltroSql &extra)
{
    // The status does not depend on the year.
    return CarregaPastasESituacao(dm, QDate::currentDate().year(), extra).situacao;
}

Money PercentualRealizado(Money recebido, Money meta)
{
    // To four decimals first, then cut to two.
    return TruncaValor(2, Percentual(recebido, meta)).to<2>();
}

Money Efetividade(Money recebido, Money meta) { return TruncaValor(2, EfetividadeExata(recebido, meta)).to<2>(); }

namespace {

// The checked companies: through the collaborator a row is tied to, or for
// the people through the holder's company.
FiltroSql EmpresasColaborador(const FiltroDashboard &f)
{
    return FiltroMarcados(QStringLiteral("colaborador.emp_codigo"), f.empresas);
}
FiltroSql EmpresasPessoas(const FiltroDashboard &f) { return FiltroMarcados(QStringLiteral("pessoas.emp_codigo"), f.empresas); }

}  // namespace

ComandoSql ComandoRecebidoGlobal(const FiltroDashboard &f) { return ComandoRecebido(f.ano, EmpresasColaborador(f)); }

QList<ComandoSql> ComandosDashboardGlobal(const FiltroDashboard &f)
{
    const FiltroSql empresas = EmpresasColaborador(f);
    return {ComandoMetas(f.ano, empresas), ComandoRecebidoGlobal(f), ComandoPastasESituacao(f.ano, empresas),
            ComandoPagamentos(f.ano, empresas), ComandoBaixasAParte(f.ano, empresas),
            ComandoMediaIdade(EmpresasPessoas(f))};
}

namespace {

// The goals and receipts of the year, their totals and the rankings: every
// collaborator whose goal group has values in the year, by how far beyond
// his goal he went.
void MetasERanking(DadosDashboard &d, const QMap<int, MetaColaborador> &metas, const QHash<int, Meses> &recebido,
                   const FiltroDashboard &f)
{
    Meses meta{}, realizado{};
    for (const MetaColaborador &m : metas)
        for (size_t i = 0; i < 12; ++i) meta[i] += m.meses[i];
    for (const Meses &r : recebido)
        for (size_t i = 0; i < 12; ++i) realizado[i] += r[i];
    d.meta = SerieMensal(meta, f.ano, CorMeta);
    d.realizado = SerieMensal(realizado, f.ano, CorMeta);
    Totais(d);

    struct Posicao {
        QString nome;
        int codigo;
        Taxa exata;
        Money efetividade;
    };
    QList<Posicao> ranking;
    for (auto it = metas.cbegin(); it != metas.cend(); ++it) {
        Money recebidoAno;
        for (Money m : recebido.value(it.key())) recebidoAno += m;
        const Money meta = it->total();
        ranking.append({it->nome, it.key(), EfetividadeExata(recebidoAno, meta), Efetividade(recebidoAno, meta)});
    }
    std::sort(ranking.begin(), ranking.end(), [](const Posicao &a, const Posicao &b) {
        if (a.exata != b.exata) return a.exata > b.exata;
        if (a.nome != b.nome) return a.nome < b.nome;
        return a.codigo < b.codigo;
    });
    const int n = std::min<int>(std::max(f.ranking, 0), int(ranking.size()));
    for (int i = 0; i < n; ++i) {
        const Posicao &melhor = ranking[i];
        const Posicao &pior = ranking[ranking.size() - 1 - i];
        d.melhores.append({melhor.nome.left(25), melhor.efetividade, CorMeta});
        d.piores.append({pior.nome.left(25), pior.efetividade, CorMeta});
    }
}

// The member codes cut in `partes` ranges of equal width, the first and
// last open outwards: a member another workstation adds before the page's
// reading begins falls in one of them. One range of all when there is no
// member.
QList<FaixaCodigos> FaixasDeMembros(TDm &dm, int partes)
{
    QSqlQuery q = dm.executa(QStringLiteral("select min(pes_codigo), max(pes_codigo) from pessoa "
                                            "where pes_natureza = 1 and pes_codigo > 0"));
    if (!ProximaLinha(dm, q) || q.value(0).isNull()) return {FaixaCodigos()};
    const qint64 menor = q.value(0).toLongLong(), maior = q.value(1).toLongLong();
    const qint64 largura = (maior - menor) / partes + 1;
    QList<FaixaCodigos> r;
    for (qint64 de = menor; de <= maior; de += largura) r.append({de, de + largura - 1});
    r.front().de.reset();
    r.back().ate.reset();
    return r;
}

}  // namespace

DadosDashboard CarregaDashboardGlobal(TDm &dm, const FiltroDashboard &f, const ProgressoCarga &progresso)
{
    // Every figure of one moment, whatever the desks commit meanwhile.
    LeituraInstantanea instantanea(dm);
    Passos passos(progresso, 5);
    passos.inicio();
    const FiltroSql empresas = EmpresasColaborador(f);
    DadosDashboard d;
    const QMap<int, MetaColaborador> metas = MetasDoAno(dm, f.ano, empresas);
    passos.feito();
    MetasERanking(d, metas, RecebidoDoAno(dm, f.ano, empresas), f);
    passos.feito();
    PastasESituacao pessoas = CarregaPastasESituacao(dm, f.ano, empresas);
    d.pastas = std::move(pessoas.pastas);
    d.situacao = std::move(pessoas.situacao);
    passos.feito();
    d.pagamentos = CarregaPagamentosMes(dm, f.ano, empresas);
    passos.feito();
    d.mediaIdade = MediaIdade(dm, f.hoje.year(), EmpresasPessoas(f));
    passos.feito();
    return d;
}

const QStringList &TabelasDashboardGlobal()
{
    static const QStringList t = {QStringLiteral("colaborador"), QStringLiteral("grupometavalor"),
                                  QStringLiteral("baixa"),       QStringLiteral("recpag"),
                                  QStringLiteral("caixa"),       QStringLiteral("pessoa"),
                                  QStringLiteral("dependente")};
    return t;
}

namespace {

// The moment the workers begin their reading, tried in rounds: in each the
// workers, all connected and idle, are told to begin their snapshots; once
// all have begun, the round's word says whether they read in them (they
// began at one moment) or end them and wait for the next round. The last
// word given to no round ends the reading.
class Partida {
public:
    explicit Partida(int trabalhadores) : m_total(trabalhadores) {}
    // A worker idle (connected, no snapshot open): waits for the next round
    // after `rodada` (then true, with `rodada` set to it), or for the end.
    bool aguardaRodada(int &rodada)
    {
        std::unique_lock<std::mutex> g(m_trava);
        ++m_prontos;
        m_mudou.notify_all();
        m_mudou.wait(g, [&] { return m_fim || m_rodada > rodada; });
        if (m_fim) return false;
        rodada = m_rodada;
        return true;
    }
    // A worker whose snapshot of round `rodada` began: waits for the round's
    // word, true to read in it.
    bool comecou(int rodada)
    {
        std::unique_lock<std::mutex> g(m_trava);
        ++m_comecaram;
        m_mudou.notify_all();
        m_mudou.wait(g, [&] { return m_fim || m_rodada != rodada || m_palavra.has_value(); });
        return m_rodada == rodada && m_palavra.value_or(false);
    }
    // A worker that failed: no one waits for it any more.
    void falhou()
    {
        const std::lock_guard<std::mutex> g(m_trava);
        ++m_falharam;
        m_mudou.notify_all();
    }

    // Every worker idle, or failed.
    void aguardaProntos()
    {
        std::unique_lock<std::mutex> g(m_trava);
        m_mudou.wait(g, [&] { return m_prontos + m_falharam >= m_total; });
    }
    // The next round begins; returns once every worker has begun its
    // snapshot (or failed).
    void rodada()
    {
        std::unique_lock<std::mutex> g(m_trava);
        ++m_rodada;
        m_prontos = m_comecaram = 0;
        m_palavra.reset();
        m_mudou.notify_all();
        m_mudou.wait(g, [&] { return m_comecaram + m_falharam >= m_total; });
    }
    void da(bool ler)
    {
        const std::lock_guard<std::mutex> g(m_trava);
        m_palavra = ler;
        m_mudou.notify_all();
    }
    // No round more: the workers still waiting leave.
    void encerra()
    {
        const std::lock_guard<std::mutex> g(m_trava);
        m_fim = true;
        m_mudou.notify_all();
    }

private:
    std::mutex m_trava;
    std::condition_variable m_mudou;
    const int m_total;
    int m_rodada = 0, m_prontos = 0, m_comecaram = 0, m_falharam = 0;
    bool m_fim = false;
    std::optional<bool> m_palavra;
};

// Pieces of work shared by a few workers, each on a connection of its own,
// taken in the order they were added (the longest first, so no long piece is
// left for the end). Each piece belongs to a step, reported done when its
// last piece is; a refused report or a failed piece stops the pieces not yet
// taken. Every worker reads in a snapshot of its own, begun in a round the
// coordinator found without any transaction ending (firebird::nenhumaTerminou),
// so all see one state of the database. Nothing is held against the desks'
// writes meanwhile: a workstation that stops answering in the middle (a
// laptop suspended, a link fallen) keeps no one waiting.
class Oficina {
public:
    explicit Oficina(const ProgressoCarga &progresso) : m_progresso(progresso) {}
    int passo()
    {
        m_restantes.push_back(0);
        return int(m_restantes.size()) - 1;
    }
    void acrescenta(int passo, std::function<void(TDm &)> trabalho)
    {
        ++m_restantes[size_t(passo)];
        m_pecas.push_back({passo, std::move(trabalho)});
    }
    // False, with nothing read, when no round within `espera` found the
    // workers' snapshots begun at one moment.
    bool executa(const AcessoBanco &acesso, int trabalhadores, TDm &coordenador, std::chrono::milliseconds espera)
    {
        const int total = int(m_restantes.size());
        if (m_progresso && !m_progresso(0, total)) throw CargaInterrompida{};
        const int n = std::min<int>(trabalhadores, int(m_pecas.size()));
        Partida partida(n);
        std::vector<std::thread> threads;
        // Whatever happens here, no worker is left waiting for a word.
        const auto junta = [&] {
            partida.encerra();
            for (std::thread &t : threads)
                if (t.joinable()) t.join();
        };
        bool lidos = false;
        try {
            for (int i = 0; i < n; ++i)
                threads.emplace_back([this, &acesso, &partida, total] { trabalha(acesso, partida, total); });
            const auto limite = std::chrono::steady_clock::now() + espera;
            for (;;) {
                partida.aguardaProntos();
                if (m_parar) break;
                const firebird::TransacoesAbertas antes = firebird::transacoesAbertas(coordenador.FDConexao());
                partida.rodada();
                if (m_parar) break;
                lidos = firebird::nenhumaTerminou(antes, firebird::transacoesAbertas(coordenador.FDConexao()));
                partida.da(lidos);
                if (lidos || std::chrono::steady_clock::now() >= limite) break;
                // Something another connection did ended meanwhile (a commit,
                // or only a read): the next moment is tried in a while.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } catch (...) {
            junta();
            throw;
        }
        junta();
        if (m_falha) std::rethrow_exception(m_falha);
        if (m_parar) throw CargaInterrompida{};
        return lidos;
    }

private:
    struct Peca {
        int passo;
        std::function<void(TDm &)> trabalho;
    };
    void trabalha(const AcessoBanco &acesso, Partida &partida, int total)
    {
        try {
            ComConexaoPropria(acesso, [&](TDm &dm) {
                for (int rodada = 0; partida.aguardaRodada(rodada);) {
                    // Read only: it holds nothing against anyone's writes.
                    LeituraInstantanea instantanea(dm);
                    if (!partida.comecou(rodada)) continue;
                    for (size_t i = m_proxima++; i < m_pecas.size() && !m_parar; i = m_proxima++) {
                        m_pecas[i].trabalho(dm);
                        concluida(m_pecas[i].passo, total);
                    }
                    return;
                }
            });
        } catch (...) {
            {
                const std::lock_guard<std::mutex> g(m_trava);
                if (!m_falha) m_falha = std::current_exception();
                m_parar = true;
            }
            partida.falhou();
        }
    }
    void concluida(int passo, int total)
    {
        const std::lock_guard<std::mutex> g(m_trava);
        if (--m_restantes[size_t(passo)] > 0) return;
        ++m_feitos;
        if (m_progresso && !m_progresso(m_feitos, total)) m_parar = true;
    }

    const ProgressoCarga &m_progresso;
    std::vector<Peca> m_pecas;
    std::vector<int> m_restantes;
    std::atomic<size_t> m_proxima{0};
    std::atomic<bool> m_parar{false};
    std::mutex m_trava;
    int m_feitos = 0;
    std::exception_ptr m_falha;
};

}  // namespace

DadosDashboard CarregaDashboardGlobalParalelo(const AcessoBanco &acesso, const FiltroDashboard &f,
                                              const ProgressoCarga &progresso, int partes,
                                              std::chrono::milliseconds esperaEscritas)
{
    // On the local file one worker per processor: each connection reads
    // through a page cache of its own (PreparaMotorLocal), so they do not wait
    // on each other. On a server half the processors: a server that shares
    // one cache among its connections makes more of them wait, not go faster.
    const int processadores = QThread::idealThreadCount();
    const int trabalhadores = std::max(firebird::bancoLocal(acesso.database) ? processadores : processadores / 2, 2);
    // More parts than workers: a worker done early takes another one.
    if (partes <= 0) partes = 2 * trabalhadores;
    const FiltroSql empresas = EmpresasColaborador(f);
    // This connection cuts the work and watches the moment the workers begin.
    return ComConexaoPropria(acesso, [&](TDm &coordenador) {
        const QList<FaixaCodigos> faixas = FaixasDeMembros(coordenador, std::max(partes, 1));

        DadosDashboard d;
        QMap<int, MetaColaborador> metas;
        RecebidoPorColaborador recebido;
        // One sum per part of the members, and the titles paid apart.
        std::vector<SomasPagamentos> pagamentos(size_t(faixas.size()) + 1);
        Oficina oficina(progresso);
        const int passoMetas = oficina.passo(), passoPessoas = oficina.passo();
        // The longest pieces first: the year's receipts, the payments, then the
        // people, the titles paid apart (with the first part's step) and the
        // goals. The receipts are one piece: the settlements of a run of months
        // lie on nearly every page of their table (written as the titles were, or
        // in the room freed by earlier ones), so each run read the whole table
        // again.
        oficina.acrescenta(passoMetas, [&](TDm &dm) { recebido = RecebidoDoAno(dm, f.ano, empresas); });
        int passoPrimeiraFaixa = -1;
        for (size_t i = 0; i < size_t(faixas.size()); ++i) {
            const int passo = oficina.passo();
            if (i == 0) passoPrimeiraFaixa = passo;
            oficina.acrescenta(passo, [&, i](TDm &dm) {
                QSqlQuery q = Executa(dm, ComandoPagamentos(f.ano, empresas, faixas[qsizetype(i)]));
                LePagamentos(dm, q, f.ano, pagamentos[i]);
            });
        }
        oficina.acrescenta(passoPessoas,
                           [&](TDm &dm) { d.mediaIdade = MediaIdade(dm, f.hoje.year(), EmpresasPessoas(f)); });
        oficina.acrescenta(passoPessoas, [&](TDm &dm) {
            PastasESituacao pessoas = CarregaPastasESituacao(dm, f.ano, empresas);
            d.pastas = std::move(pessoas.pastas);
            d.situacao = std::move(pessoas.situacao);
        });
        oficina.acrescenta(passoPrimeiraFaixa,
                           [&](TDm &dm) { LeBaixasAParte(dm, f.ano, empresas, pagamentos.back()); });
        oficina.acrescenta(passoMetas, [&](TDm &dm) { metas = MetasDoAno(dm, f.ano, empresas); });
        // The workers' snapshots cannot be one in this engine; begun while no
        // transaction ends, they see the same state. A database where some
        // transaction ends every few milliseconds (many desks at work) may
        // give no such moment: then one connection reads the whole page in
        // one snapshot, slower.
        if (!oficina.executa(acesso, trabalhadores, coordenador, esperaEscritas))
            return CarregaDashboardGlobal(coordenador, f, progresso);

        SomasPagamentos somas;
        for (const SomasPagamentos &parte : pagamentos) somas += parte;
        d.pagamentos = somas.series(f.ano);
        MetasERanking(d, metas, recebido, f);
        return d;
    });
}

DadosDashboard CarregaDashboardCobrador(TDm &dm, const FiltroDashboard &f, const ProgressoCarga &progresso)
{
    LeituraInstantanea instantanea(dm);
    Passos passos(progresso, 7);
    passos.inicio();
    FiltroSql cobrador;
    cobrador.acrescenta(" and colaborador.col_codigo = ?", f.cobrador);
    DadosDashboard d;

    d.meta = SerieMensal(MetasDoAno(dm, f.ano, cobrador).value(f.cobrador).meses, f.ano, CorMeta);
    passos.feito();
    const Meses recebido = RecebidoDoAno(dm, f.ano, cobrador).value(f.cobrador);
    d.realizado = SerieMensal(recebido, f.ano, QStringLiteral("229,85,36"));
    // What is left of each month's goal.
    const Meses meta = Soma(d.meta);
    Meses falta{};
    for (size_t m = 0; m < 12; ++m) falta[m] = std::max(meta[m] - recebido[m], Money());
    d.realizadoMeta = SerieMensal(falta, f.ano, QStringLiteral("45,185,134"));
    Totais(d);
    passos.feito();

    // The folders follow the companies checked on the global page as well.
    FiltroSql pastas = cobrador;
    const FiltroSql empresas = EmpresasColaborador(f);
    pastas.condicao += empresas.condicao;
    pastas.valores += empresas.valores;
    d.pastas = CarregaEvolucaoPastas(dm, f.ano, pastas);
    passos.feito();
    d.situacao = CarregaSituacaoAssociados(dm, cobrador);
    passos.feito();
    d.pagamentos = CarregaPagamentosMes(dm, f.ano, cobrador);
    passos.feito();
    FiltroSql idade;
    idade.acrescenta(" and pessoas.col_codcobrador = ?", f.cobrador);
    d.mediaIdade = MediaIdade(dm, f.hoje.year(), idade);
    passos.feito();

    QSqlQuery q = dm.executa(QStringLiteral("select cidade.cid_descricao, count(*) from pessoa "
                                            "join cidade on cidade.cid_codigo = pessoa.cid_codigo "
                                            "where pessoa.pes_natureza = 1 and pessoa.pes_codigo > 0 "
                                            "and coalesce(pessoa.pes_excluido,0) = 0 and pessoa.col_codcobrador = ? "
                                            "group by 1 order by 1"),
                             {f.cobrador}, true);
    while (ProximaLinha(dm, q)) {
        const int n = q.value(1).toInt();
        d.contratos += n;
        d.associadosCidade.append({q.value(0).toString() + QStringLiteral(" - ") + QString::number(n),
                                   Money::fromInt(n), QStringLiteral("29,104,180")});
    }
    passos.feito();
    return d;
}

namespace {

QList<CartaoDashboard> Cartoes(const DadosDashboard &d, int ano)
{
    const QString a = QString::number(ano);
    return {{QStringLiteral("Meta ano ") + a, d.metaAno.toBr()},
            {QStringLiteral("Valor recebido ") + a, d.recebidoAno.toBr()},
            {QStringLiteral("% Meta realizada  ") + a, d.percentual.toBr() + u'%'},
            {QStringLiteral("Média Idade atual"), QString::number(d.mediaIdade) + QStringLiteral(" anos ")}};
}

SerieGrafico Barra(const char *nome, const char *cor, const Serie &linhas)
{
    return {QString::fromUtf8(nome), TipoSerie::Barra, QString::fromLatin1(cor), true, 1, linhas};
}

SerieGrafico LinhaMeta(const Serie &meta) { return {QStringLiteral("Meta"), TipoSerie::Linha, QStringLiteral("60,108,193"), false, 5, meta}; }

QList<SerieGrafico> SeriesPastas(const EvolucaoPastas &p)
{
    return {Barra("Atual", "29,104,180", p.existentes), Barra("Cadastradas", "45,185,134", p.cadastradas),
            Barra("Canceladas", "164,0,0", p.canceladas)};
}

QList<SerieGrafico> SeriesPagamentos(const PagamentosMes &p)
{
    return {Barra("Pago mês", "29,104,180", p.pgMes), Barra("Pago em atraso", "237,125,49", p.pgAtraso),
            Barra("Pago adiantado", "45,185,134", p.pgAdiantado), Barra("Pendente", "164,0,0", p.pgPendente)};
}

GraficoDashboard Grafico(const char *elemento, TipoGrafico tipo, int colunas, int altura, const QString &titulo,
                         QList<SerieGrafico> series)
{
    GraficoDashboard g;
    g.elemento = QString::fromLatin1(elemento);
    g.tipo = tipo;
    g.colunas = colunas;
    g.altura = altura;
    g.titulo = titulo;
    g.series = std::move(series);
    return g;
}

SerieGrafico Situacao(const Serie &s) { return {QStringLiteral("Ativos x Bloqueados"), TipoSerie::Barra, {}, true, 1, s}; }

}  // namespace

PaginaDashboard PaginaGlobal(const DadosDashboard &d, const FiltroDashboard &f)
{
    const QString ano = QString::number(f.ano);
    const QString n = QString::number(f.ranking);
    PaginaDashboard p;
    p.cartoes = Cartoes(d, f.ano);
    p.linhas.append({Grafico("a1", TipoGrafico::Barras, 6, 0, {},
                             {LinhaMeta(d.meta), Barra("Realizado", "237,125,49", d.realizado)}),
                     Grafico("a2", TipoGrafico::Barras, 6, 150, {}, SeriesPastas(d.pastas))});
    p.linhas.append(
        {Grafico("a3", TipoGrafico::Barras, 4, 250, {},
                 {{n + QStringLiteral(" Cobradores mais efetivos em %"), TipoSerie::Barra, QStringLiteral("91,155,213"),
                   true, 1, d.melhores}}),
         Grafico("a4", TipoGrafico::Barras, 4, 250, {},
                 {{n + QStringLiteral(" Cobradores menos efetivos em %"), TipoSerie::Barra,
                   QStringLiteral("165,165,165"), true, 1, d.piores}}),
         Grafico("a5", TipoGrafico::Rosca, 4, 250, {}, {Situacao(d.situacao)})});
    p.linhas.append({Grafico("a6", TipoGrafico::Barras, 8, 140, QStringLiteral("Análise mensal das parcelas ") + ano,
                             SeriesPagamentos(d.pagamentos))});
    return p;
}

PaginaDashboard PaginaCobrador(const DadosDashboard &d, const FiltroDashboard &f)
{
    const QString ano = QString::number(f.ano);
    PaginaDashboard p;
    p.cartoes = Cartoes(d, f.ano);
    p.linhas.append({Grafico("b1", TipoGrafico::Barras, 4, 200, {},
                             {LinhaMeta(d.meta), Barra("Realizado", "237,125,49", d.realizado),
                              Barra("A realizar", "45,185,134", d.realizadoMeta)}),
                     Grafico("b2", TipoGrafico::Barras, 4, 200, QStringLiteral("Evolução de pastas ") + ano,
                             SeriesPastas(d.pastas)),
                     Grafico("b3", TipoGrafico::Rosca, 4, 200, {}, {Situacao(d.situacao)})});
    GraficoDashboard cidades =
        Grafico("b5", TipoGrafico::BarrasHorizontais, 4, 250,
                QStringLiteral("Associados por cidade | Qtde de contratos = ") + QString::number(d.contratos),
                {{QStringLiteral("Associados por cidade"), TipoSerie::Barra, {}, true, 1, d.associadosCidade}});
    cidades.legenda = false;
    p.linhas.append({Grafico("b4", TipoGrafico::Barras, 8, 140, QStringLiteral("Análise mensal das parcelas ") + ano,
                             SeriesPagamentos(d.pagamentos)),
                     cidades});
    return p;
}

QStringList AnosMetasDashboard(TDm &dm)
{
    QStringList anos;
    QSqlQuery q = dm.executa(QStringLiteral(
        "select distinct substring(grupometavalor.gmv_mesano from 4 for 4) from colaborador "
        "join grupometavalor on grupometavalor.grm_codigo = colaborador.grm_codigo where colaborador.col_codigo > 0 "
        "order by 1 desc"));
    while (ProximaLinha(dm, q)) anos << q.value(0).toString();
    return anos;
}

}  // namespace velkor

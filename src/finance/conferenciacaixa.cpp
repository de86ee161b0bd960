/*
 * Lists closed cash desks for audit, ticks off the instalments paid in a desk, and records the
 * result. A desk from CaixasParaConferencia leads to ParcelasDoCaixa, whose list MarcaParcelas
 * then marks in memory only. ConfirmaConferencia writes that list back, and closes the audit once
 * no instalment is left unmarked. The mark text and time on each instalment are the state the
 * steps share, and the desk's cai_conferido decides which list it appears in.
 * ParcelasBaixadasNosCaixas stands apart: it looks up one contract's instalments over all the
 * desks of one collaborator.
 */
#include "finance/conferenciacaixa.h"

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "finance/financeiro.h"
#include "finance/textoaparado.h"

#include <QSqlQuery>
#include <QTime>

namespace velkor::financeiro {

namespace {

// Column names here must be those the select in CaixasParaConferencia gives: cai_saldo exists only
// as its alias for cai_saldofechamento.
const ColunasRegistro<CaixaConferencia> &colunasCaixaConferencia()
{
    using C = CaixaConferencia;
    // Built on the first call and kept for the life of the program, so returning a reference to it
    // is valid.
    static const auto c = ColunasRegistro<C>()
        .inteiro(QStringLiteral("cai_codigo"), &C::caixa)
        .texto(QStringLiteral("col_nome"), &C::colaborador)
        .data(QStringLiteral("cai_dtabertura"), &C::abertura)
        .data(QStringLiteral("cai_dtfechamento"), &C::fechamento)
        .valor(QStringLiteral("cai_dinheiro"), &C::dinheiro)
        .valor(QStringLiteral("cai_comissao"), &C::comissao)
        .valor(QStringLiteral("cai_cheque"), &C::cheque)
        .valor(QStringLiteral("cai_cartao"), &C::cartao)
        .valor(QStringLiteral("cai_saldo"), &C::saldo)
        .leitura(QStringLiteral("cai_conferido"), [](C &c, const QVariant &v) { c.conferido = v.toInt() > 0; });
    return c;
}

// contrato and barras are read through TextoAparado instead of the plain text reader.
// MarcaParcelas compares barras with the trimmed input character for character, so a stray blank
// kept in the field would stop a match.
const ColunasRegistro<ParcelaConferencia> &colunasParcelaConferencia()
{
    using P = ParcelaConferencia;
    static const auto c = ColunasRegistro<P>()
        .codigo(QStringLiteral("rpg_codigo"), &P::codigo)
        .inteiro(QStringLiteral("rpg_parcela"), &P::parcela)
        .leitura(QStringLiteral("pes_contrato"), TextoAparado(&P::contrato))
        .texto(QStringLiteral("pes_nome"), &P::associado)
        .data(QStringLiteral("rpg_dtvencimento"), &P::vencimento)
        .valor(QStringLiteral("rpg_valor"), &P::valor)
        .valor(QStringLiteral("rpg_vlrpago"), &P::pago)
        .leitura(QStringLiteral("rpg_barras"), TextoAparado(&P::barras))
        .texto(QStringLiteral("rpg_micrologconferencia"), &P::marca)
        .momento(QStringLiteral("rpg_dthrconferencia"), &P::quando);
    return c;
}

const ColunasRegistro<ParcelaBaixadaCaixa> &colunasParcelaBaixadaCaixa()
{
    using P = ParcelaBaixadaCaixa;
    static const auto c = ColunasRegistro<P>()
        .codigo(QStringLiteral("rpg_codigo"), &P::codigo)
        .inteiro(QStringLiteral("rpg_parcela"), &P::parcela)
        .data(QStringLiteral("rpg_dtvencimento"), &P::vencimento)
        .data(QStringLiteral("rpg_dtcobranca"), &P::cobranca)
        .valor(QStringLiteral("rpg_valor"), &P::valor)
        .valor(QStringLiteral("rpg_vlrpago"), &P::pago)
        .data(QStringLiteral("rpg_dtbaixa"), &P::baixa)
        .texto(QStringLiteral("rpg_microlog"), &P::quemBaixou)
        .texto(QStringLiteral("rpg_nossonumero"), &P::nossoNumero);
    return c;
}

}  // namespace

// Only desks with a closing date are listed, oldest closing first. A collaborator of 0 and an
// invalid date each mean no limit, and both date limits are inclusive.
std::vector<CaixaConferencia> CaixasParaConferencia(TDm &dm, const FiltroConferencia &f)
{
    QString sql = QStringLiteral(
        "select c.cai_codigo, o.col_nome, c.cai_dtabertura, c.cai_dtfechamento, c.cai_dinheiro, c.cai_comissao, "
        "c.cai_cheque, c.cai_cartao, c.cai_saldofechamento as cai_saldo, coalesce(c.cai_conferido,0) as cai_conferido "
        "from caixa c "
        "inner join colaborador o on (c.col_codigo = o.col_codigo) "
        "where c.cai_codigo > 0 and c.cai_dtfechamento is not null");
    // Values are bound by position, so each condition added to the text must append its value in
    // the same step.
    QVariantList v;
    if (f.colaborador > 0) {
        sql += QStringLiteral(" and c.col_codigo = ?");
        v << f.colaborador;
    }
    if (f.de.isValid()) {
        sql += QStringLiteral(" and c.cai_dtfechamento >= ?");
        v << f.de;
    }
    if (f.ate.isValid()) {
        sql += QStringLiteral(" and c.cai_dtfechamento <= ?");
        v << f.ate;
    }
    // A null cai_conferido counts as not audited, so every closed desk falls in exactly one of the
    // two lists.
    sql += f.conferidos ? QStringLiteral(" and coalesce(c.cai_conferido,0) > 0")
                        : QStringLiteral(" and coalesce(c.cai_conferido,0) = 0");
    sql += QStringLiteral(" order by c.cai_dtfechamento, c.cai_codigo");
    const QList<CaixaConferencia> r = colunasCaixaConferencia().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

// Takes titles with a paid amount above zero, held by a person of pes_natureza 1. A null
// pes_natureza on the title itself counts as 1, so such titles are kept. The list carries marks
// saved earlier, which lets an unfinished audit be resumed.
std::vector<ParcelaConferencia> ParcelasDoCaixa(TDm &dm, int caixa)
{
    // A title paid here and absorbed by a renegotiation afterwards (kind 3)
    // still brought its money into this desk. A supplier's credit entered in
    // the desk under a member's code is no instalment of his.
    const QList<ParcelaConferencia> r = colunasParcelaConferencia().lista(
        dm,
        QStringLiteral("select r.rpg_codigo, r.rpg_parcela, p.pes_contrato, p.pes_nome, r.rpg_dtvencimento, "
                       "r.rpg_valor, r.rpg_vlrpago, coalesce(r.rpg_barras,'') as rpg_barras, "
                       "coalesce(r.rpg_micrologconferencia,'') as rpg_micrologconferencia, "
                       "r.rpg_dthrconferencia from recpag r "
                       "join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = 1) "
                       "where r.rpg_tipo in (1, 3) and coalesce(r.rpg_vlrpago,0) > 0 and r.cai_codigo = ? "
                       "and coalesce(r.pes_natureza, 1) = 1 "
                       "order by p.pes_nome, r.rpg_dtvencimento, r.rpg_codigo, r.rpg_parcela"),
        {caixa});
    return {r.begin(), r.end()};
}

// Marks in memory every instalment the typed text matches, by barcode or by contract, and returns
// how many matched. One contract number therefore marks all of its instalments in the desk, and
// one already marked takes the new mark and time. Nothing is stored until ConfirmaConferencia.
int MarcaParcelas(std::vector<ParcelaConferencia> &parcelas, const QString &digitado, const QString &marca,
                  const QDateTime &agora)
{
    const QString t = digitado.trimmed();
    if (t.isEmpty()) return 0;
    // A contract typed with leading zeros is still the contract.
    bool numero = false;
    // "00123" gives 123 and matches contract "123". Text that is not a number, or a barcode too
    // long for 64 bits, leaves numero false, so only the barcode comparison can match.
    const qint64 contrato = t.toLongLong(&numero);
    int n = 0;
    for (ParcelaConferencia &p : parcelas) {
        const bool porBarras = !p.barras.isEmpty() && p.barras == t;
        const bool porContrato = numero && !p.contrato.isEmpty() && p.contrato.toLongLong() == contrato;
        if (!porBarras && !porContrato) continue;
        p.marca = marca;
        p.quando = agora;
        ++n;
    }
    return n;
}

// Returns the reason for refusal, or an empty string when the mark may be taken off; the
// instalment itself is not changed. The unmarked case is tested first, since an empty mark would
// otherwise be reported as somebody else's.
QString MotivoNaoDesmarca(const ParcelaConferencia &p, const QString &marca)
{
    if (!p.marcada()) return ParcelaNaoConferida;
    if (p.marca.trimmed() != marca.trimmed()) return SoQuemConferiuEstorna;
    return {};
}

// Gives 0 for an empty list too, so a caller that reads 0 as "all checked" must also test that the
// list is not empty.
int ParcelasAConferir(const std::vector<ParcelaConferencia> &parcelas)
{
    int n = 0;
    for (const ParcelaConferencia &p : parcelas)
        if (!p.marcada()) ++n;
    return n;
}

// Code 12 with name ANA gives "12 - ANA"; the code keeps two users of the same name apart.
QString MarcaUsuario()
{
    const TInfoUsuario &u = sessao().InfoUsuario;
    return QString::number(u.Usr_Codigo) + QStringLiteral(" - ") + u.Usr_Nome;
}

// Saves the marks as they stand in the list, complete or not. A partial audit is accepted: with 10
// of 12 marked, the marks are stored and the desk stays among those not audited.
Desfecho ConfirmaConferencia(TDm &dm, int caixa, const std::vector<ParcelaConferencia> &parcelas)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmConferenciaCaixa");
    o.falha = ErroConferirParcelas;
    o.comMotivo = true;
    o.caixa = MsgInformacao;
    // The block changes none of the variables it captures, so running it again from the start
    // issues the same writes.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Another workstation may have reopened or audited the desk since it
        // was listed; the row stays held until this audit ends.
        if (dm.executaComando(QStringLiteral("update caixa set cai_codigo = cai_codigo where cai_codigo = ? "
                                             "and cai_status = ? and cai_dtfechamento is not null "
                                             "and coalesce(cai_conferido,0) = 0"),
                              {caixa, CaixaFechado}) != 1) {
            // Read only to choose the message: a desk already audited gets its own, while one
            // reopened, or not found at all, is reported as not closed.
            QSqlQuery q = dm.executa(QStringLiteral("select coalesce(cai_conferido,0) from caixa where cai_codigo = ?"),
                                     {caixa});
            return Desfecho::recusado(ProximaLinha(dm, q) && q.value(0).toInt() > 0 ? CaixaJaConferido
                                                                                    : CaixaNaoFechado);
        }
        // Unmarked instalments are written as well, which clears a mark stored earlier and since
        // taken off. Each keeps its own p.marca, so marks by different users survive one save. The
        // time stored is the database's, not p.quando.
        for (const ParcelaConferencia &p : parcelas) {
            if (p.marcada())
                dm.executaComando(QStringLiteral("update recpag set rpg_micrologconferencia = ?, "
                                                 "rpg_dthrconferencia = current_timestamp "
                                                 "where rpg_codigo = ? and rpg_parcela = ?"),
                                  {p.marca, p.codigo, p.parcela});
            else
                dm.executaComando(QStringLiteral("update recpag set rpg_micrologconferencia = null, "
                                                 "rpg_dthrconferencia = null where rpg_codigo = ? and rpg_parcela = ?"),
                                  {p.codigo, p.parcela});
        }
        // Without the test for an empty list, a desk with no instalments would be closed as
        // audited, because the count is 0 there as well. Once cai_conferido is 1, the guard above
        // refuses any further save for this desk.
        if (!parcelas.empty() && ParcelasAConferir(parcelas) == 0)
            dm.executaComando(QStringLiteral("update caixa set cai_conferido = 1, cai_conferenciamicrolog = ?, "
                                             "cai_dtconferencia = current_date, cai_hrconferencia = ? "
                                             "where cai_codigo = ?"),
                              {MarcaUsuario(), QTime::currentTime().toString(QStringLiteral("HH:mm")), caixa});
        return Desfecho::feito();
    });
}

// Searches all desks of the collaborator, open or closed. Unlike ParcelasDoCaixa it takes kind 1
// only, and leaves out titles with a nonzero rpg_agrupamento.
std::vector<ParcelaBaixadaCaixa> ParcelasBaixadasNosCaixas(TDm &dm, const QString &contrato, int colaborador)
{
    bool ok = false;
    const qint64 numero = contrato.trimmed().toLongLong(&ok);
    // Empty, non-numeric or overflowing input returns an empty list without querying the database.
    if (!ok) return {};
    const QList<ParcelaBaixadaCaixa> r = colunasParcelaBaixadaCaixa().lista(
        dm,
        QStringLiteral("select r.rpg_codigo, r.rpg_parcela, r.rpg_dtvencimento, r.rpg_dtcobranca, r.rpg_valor, "
                       "r.rpg_vlrpago, r.rpg_dtbaixa, r.rpg_microlog, r.rpg_nossonumero from recpag r "
                       "join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = 1) "
                       "where p.pes_contrato = ? and r.rpg_tipo = 1 and r.rpg_natureza in (1,3,7,8) "
                       "and coalesce(r.rpg_agrupamento,0) = 0 "
                       "and r.cai_codigo in (select cai_codigo from caixa where col_codigo = ?) "
                       "order by r.rpg_dtvencimento"),
        {numero, colaborador});
    return {r.begin(), r.end()};
}

}  // namespace velkor::financeiro

/*
 * Runs the lists and actions of the member record's lower tabs. A tab's rows come from LeAbaFicha,
 * TituloDaLinha turns one into a TituloFicha, and a Confere function either refuses it or returns
 * the question to ask. After the user agrees, the matching Exclui or Cancela function does the
 * write through ExecutaGravacao. For titles, that write first reads the row again under lock,
 * since the list may be old, then changes it and records a member event. The app password reset
 * stands apart and goes to a web service instead of the database.
 */
#include "members/fichaassociado.h"

#include "core/base/carimbos.h"
#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/network/appcliente.h"
#include "core/network/servicos.h"
#include "members/ajustesparcelas.h"
#include "members/tituloretido.h"

#include <QSqlQuery>

namespace velkor {

namespace {
// A bare carriage return separates the lines of the questions and of the event texts.
const QString CrFicha = QStringLiteral("\r");

QString numeroFicha(qint64 n) { return QString::number(n); }

// The state of a title now, read under lock inside the write.
struct EstadoTituloFicha {
    // Stays false when the title has no row; the other fields are then zero and mean nothing.
    bool existe = false;
    Money pago;
    // Zero means no link, as the query turns null into 0.
    qint64 convenio = 0, remessa = 0, retorno = 0;
};
// Binds result columns to the struct's fields. The names must match the aliases in
// estadoAtualFicha's select, so a new field needs a change in both places.
const ColunasRegistro<EstadoTituloFicha> &colunasEstadoFicha()
{
    // Built once, on the first call, and shared by later ones.
    static const ColunasRegistro<EstadoTituloFicha> c = [] {
        using E = EstadoTituloFicha;
        ColunasRegistro<E> t;
        t.valor(QStringLiteral("rpg_vlrpago"), &E::pago)
            .inteiro(QStringLiteral("fcv_codigo"), &E::convenio)
            .inteiro(QStringLiteral("rem_codigo"), &E::remessa)
            .inteiro(QStringLiteral("ret_codigo"), &E::retorno);
        return t;
    }();
    return c;
}
// Call it inside the write's transaction: "with lock" keeps other transactions from changing the
// row until that transaction ends, which is what makes the tests that follow still true when the
// delete or update runs.
EstadoTituloFicha estadoAtualFicha(TDm &dm, qint64 serie, int parcela)
{
    auto e = colunasEstadoFicha().primeiro(dm,
                                           QStringLiteral("select coalesce(rpg_vlrpago,0) rpg_vlrpago, "
                                                          "coalesce(fcv_codigo,0) fcv_codigo, coalesce(rem_codigo,0) "
                                                          "rem_codigo, coalesce(ret_codigo,0) ret_codigo from recpag "
                                                          "where rpg_codigo = ? and rpg_parcela = ? with lock"),
                                           {serie, parcela});
    // A missing title comes back with a paid amount of zero, just like an unpaid one, so callers
    // have to test existe as well as pago.
    if (!e) return {};
    e->existe = true;
    return *e;
}

// A title the record deletes must be held by nothing: a settlement of 0,00
// by discount, a renegotiation or a closing refuses naming it; a bank slip
// only where the flow warned about it first.
Desfecho recusaRetidaFicha(TDm &dm, qint64 serie, int parcela, bool boletoAvisado)
{
    // Empty when nothing holds the title; otherwise it tells which kind of hold applies.
    const std::optional<TituloRetido> r = TituloRetidoPor(dm, serie, parcela);
    // With boletoAvisado true, a hold is let through only if it has no settlement, no
    // renegotiation and no closing. A slip alone passes, while a slip on a title with closing 12
    // is still refused. With false, whatever hold is found refuses.
    if (!r || (boletoAvisado && !r->baixa && !r->renegociado && r->fechamento <= 0)) return Desfecho::feito();
    return RecusaTituloRetido({*r}, QStringLiteral("Essa parcela não pode ser excluída"));
}

// The title leaves with its cost-centre shares.
void apagaTituloFicha(TDm &dm, qint64 serie, int parcela)
{
    // The shares go before the title, so they never point to a row already gone. Both deletes
    // belong to the caller's transaction and stand or fall together.
    dm.executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"), {serie, parcela});
    dm.executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"), {serie, parcela});
}

// Shared by the instalment and loan checks made before the question.
const QString JaRecebidaFicha = QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la.");
// The answer when the locked row no longer allows what the user confirmed: between the list and
// the write it was deleted, paid or linked elsewhere.
const QString NaoMaisPendenteFicha =
    QStringLiteral("O título mudou desde que a lista foi aberta (foi recebido ou excluído), nada foi feito.");

// The statement of each list; "?" is the member (his CPF for the app notifications).
QString sqlAbaFicha(AbaFicha aba)
{
    using A = AbaFicha;
    // Every statement takes exactly one positional parameter, because LeAbaFicha binds a single
    // value.
    switch (aba) {
    // In the result rpg_tipo is the kind's name, while the where clause still tests the numeric
    // column. A nature 7 title outside any funeral matches no branch and gets null, which
    // ConfereExclusaoMensalidade later words as "parcela". Titles with a nonzero rpg_agrupamento
    // stay off the list.
    case A::Mensalidade:
        return QStringLiteral(
            "select rpg_codigo, rpg_parcela, rpg_desconto, rpg_cobobs, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, "
            "rpg_vlrpago, rpg_vlrpendente, rpg_dtbaixa, rpg_microlog, rpg_nossonumero, rem_codigo, rpg_dtrem, "
            "coalesce(ret_codigo,0) ret_codigo, rpg_dtret, "
            "trim(case rpg_natureza when 1 then 'MENSALIDADE' when 2 then 'REMOCAO' when 3 then 'TAXA DE ADESÃO' "
            "when 4 then 'FUNERAL' when 8 then 'RENEGOCIAÇÃO' when 20 then 'EMPRÉSTIMO' "
            // a funeral's instalments carry the nature of a receivable typed by hand: their series tells them
            "when 7 then (select first 1 'FUNERAL' from funeral f where f.rpg_codigo = recpag.rpg_codigo) end) rpg_tipo, "
            "coalesce(fcv_codigo,0) fcv_codigo "
            "from recpag where rpg_tipo = 1 and rpg_natureza in (1,3,7,8) and coalesce(rpg_agrupamento,0) = 0 "
            "and pes_codigo = ? and coalesce(pes_natureza,1) = 1 order by rpg_dtvencimento, rpg_valor");
    // rpg_parcela is not selected, so TituloDaLinha falls back to instalment 1, the one
    // ExcluiRemocao deletes. Here rem_codigo is the removal's number and not a remittance.
    case A::Remocao:
        return QStringLiteral(
            "select coalesce(a.rem_codigo,0) rem_codigo, rpg_dtremocao, rpg_hrremocao, rpg_microloggerou, rpg_dtvencimento, "
            "rpg_valor, rpg_enderecoremocao, rpg_removido, rpg_dtbaixa, rpg_vlrpendente, rpg_localremocao, rpg_microlog, "
            "rpg_codigo, rpg_desconto, rpg_vlrpago, coalesce(a.fcv_codigo,0) fcv_codigo "
            "from recpag a where pes_codigo = ? and coalesce(pes_natureza,1) = 1 and rpg_natureza = 2 and coalesce(rpg_removido,'') <> '' "
            "order by rpg_dtemissao");
    // The inner join leaves out a title whose loan row does not exist.
    case A::Equipamento:
        return QStringLiteral(
            "select a.rpg_dtemissao, a.rpg_dtvencimento, a.rpg_valor, a.rpg_dtbaixa, a.rpg_microlog, b.ept_dtemprestimo, "
            "a.rpg_vlrpago, a.rpg_vlrpendente, a.rpg_codigo, a.rpg_parcela, a.rpg_desconto "
            "from recpag a inner join emprestimo b on (b.ept_codigo = a.ept_codigo) "
            "where a.rpg_codigo > 0 and a.rpg_parcela > 0 and a.pes_codigo = ? and coalesce(a.pes_natureza,1) = 1 "
            "and a.rpg_tipo = 1 and a.rpg_natureza = 20 "
            "order by a.rpg_dtvencimento");
    // Notes marked by ExcluiHistorico keep their row but drop out here through phi_excluido.
    case A::Historico:
        return QStringLiteral(
            "select phi_data, phi_hora, phi_titulo, phi_codigo, phi_texto, phi_usuario from pessoahistorico "
            "where pes_codigo = ? and coalesce(phi_excluido,0) = 0 order by phi_data desc, phi_hora desc");
    case A::Evento:
        return QStringLiteral(
            "select * from pessoaevento where pes_codigo = ? and pev_mostratelacad = 1 order by pev_data desc, pev_hora desc");
    // The text INCLUÍDO covers every psc_acao other than 0, null included, since a comparison with
    // null falls to the else branch.
    case A::SCPC:
        return QStringLiteral(
            "select psc_dtnegativacao, psc_computador, psc_usuario, psc_hrinclusao, psc_dtinclusao, pes_codigo, psc_codigo, "
            "trim(case when psc_acao = 0 then 'RETIRADO' else 'INCLUÍDO' end) psc_acao "
            "from pessoascpc where pes_codigo = ? order by psc_dtinclusao desc, psc_hrinclusao");
    // One row per collection contact: a title contacted three times shows three times, and one
    // never contacted does not show.
    case A::HistCobranca:
        return QStringLiteral(
            "select r.rpg_dtvencimento, r.rpg_valor, c.cob_data, c.cob_hora, c.cob_dtagendamento, c.cob_microlog, c.cob_obs "
            "from recpag r join cobranca c on (c.rpg_codigo = r.rpg_codigo and c.rpg_parcela = r.rpg_parcela) "
            "where r.pes_codigo = ? order by r.rpg_dtvencimento desc");
    case A::Consulta:
        return QStringLiteral(
            "select c.col_nome, a.agm_data, a.agm_hora, a.agm_pessoa "
            "from agmedica a inner join colaborador c on (a.col_medico = c.col_codigo) "
            "where a.agm_status = 4 and a.pes_codigo = ?");
    // The specialty is optional, so its left join keeps a request without one. A request whose
    // doctor or clinic row is missing is dropped by the inner joins.
    case A::RequisicaoConsulta:
        return QStringLiteral(
            "select r.rme_valor, r.rme_codigo, r.rme_data, r.rme_hora, e.esp_descricao, m.med_nome, c.cli_nome, "
            "r.rme_paciente, r.rme_microlog "
            "from requisicaomedica r inner join medico m on (m.med_codigo = r.med_codigo) "
            "inner join clinica c on (c.cli_codigo = r.cli_codigo) "
            "left join especialidade e on (e.esp_codigo = r.esp_codigo) "
            "where r.rme_codigo > 0 and r.pes_codigo = ? order by r.rme_data desc, r.rme_hora desc");
    // Reads the attachment's description only, without its content, and hides the ones marked as
    // excluded.
    case A::Anexo:
        return QStringLiteral(
            "select pan_codigo, pes_codigo, pan_titulo, pan_data, pan_hora, pan_ext from pessoaanexo "
            "where pes_codigo = ? and coalesce(pan_excluido,0) = 0 order by pan_data desc, pan_hora desc");
    case A::NotificacaoApp:
        return QStringLiteral(
            "select * from pessoappnotificacao where pes_cpf = ? order by pap_data desc, pap_hora desc");
    }
    // Reached only by a value outside the enumeration, as each list returns its own statement.
    return {};
}

// Shows the amount still pending, not the title's face value, followed by the due date. The
// caller's opening words come first, so each action keeps its own verb.
QString perguntaFicha(const QString &inicio, const TituloFicha &t)
{
    return inicio + CrFicha + QStringLiteral("Valor : ") + t.pendente.toBr() + CrFicha + QStringLiteral("Com vencimento em :") +
           formataData(t.vencimento) + QStringLiteral(" ?");
}
}  // namespace

// One reader serves three queries that select different columns, so a field the row's own query
// does not supply carries no information. RET_CODIGO, for example, comes only from the instalments
// query.
TituloFicha TituloDaLinha(const Linhas &l, int linha)
{
    TituloFicha t;
    const auto v = [&](const char *c) { return l.valor(linha, QString::fromLatin1(c)); };
    t.serie = v("RPG_CODIGO").toLongLong();
    // A null instalment number counts as 1.
    t.parcela = v("RPG_PARCELA").isNull() ? 1 : v("RPG_PARCELA").toInt();
    t.tipo = v("RPG_TIPO").toString();
    t.valor = Money::fromVariant(v("RPG_VALOR"));
    t.pago = Money::fromVariant(v("RPG_VLRPAGO"));
    t.pendente = Money::fromVariant(v("RPG_VLRPENDENTE"));
    t.vencimento = v("RPG_DTVENCIMENTO").toDate();
    // On a removals row this holds the removal number, so remessa must not be taken for a
    // remittance there; the removal functions do not read it.
    t.remessa = v("REM_CODIGO").toLongLong();
    t.retorno = v("RET_CODIGO").toLongLong();
    t.convenio = v("FCV_CODIGO").toLongLong();
    // Trimmed so that a number made only of blanks counts as no slip issued when the deletion
    // notice is chosen.
    t.nossoNumero = v("RPG_NOSSONUMERO").toString().trimmed();
    t.remocao = t.remessa;  // the removals' list names the removal number rem_codigo
    t.removido = v("RPG_REMOVIDO").toString();
    t.enderecoRemocao = v("RPG_ENDERECOREMOCAO").toString();
    return t;
}

Linhas LeAbaFicha(TDm &dm, AbaFicha aba, const QVariant &parametro)
{
    // The parameter has to suit the list: the member's code for all of them except NotificacaoApp,
    // which filters by CPF.
    return LeLinhas(dm, sqlAbaFicha(aba), {parametro});
}

QChar StatusTitulo(const Money &valor, const Money &desconto, const Money &pendente)
{
    // Pending is tested first, so a discount does not matter while something is owed. Value 50,
    // discount 50 and pending 0 gives A; discount 5 with pending 0 gives P; discount 50 with
    // pending 10 gives N.
    if (pendente > Money()) return u'N';
    return desconto == valor ? u'A' : u'P';
}

int PrimeiraPendente(const Linhas &m)
{
    // The instalments arrive ordered by due date, so the first hit is the oldest one owed. Pending
    // amounts 0, 0, 50, 50 return row 2.
    for (int i = 0; i < m.tamanho(); ++i)
        if (Money::fromVariant(m.valor(i, QStringLiteral("RPG_VLRPENDENTE"))) > Money()) return i;
    // Four settled rows return 3; an empty list gives 0 - 1, the -1 that callers must not use as a
    // row.
    return m.tamanho() - 1;
}

// Looks only at the row as listed and touches no data; ExcluiMensalidade tests the title's state
// again. The refusals come first, and aviso is written only once they have all passed, so read it
// only when the result is a question.
Desfecho ConfereExclusaoMensalidade(const TituloFicha &t, bool podeQualquerDia, const QDate &dtCadAux, QString *aviso)
{
    if (t.serie == 0) return Desfecho::recusado(QStringLiteral("Selecione uma mensalidade para excluir."));
    // Without the any-day permission, deletion is allowed only while dtCadAux is today by this
    // computer's clock. ExcluiMensalidade does not test this again, so the permission rests on
    // this call.
    if (!podeQualquerDia && QDate::currentDate() != dtCadAux)
        return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir mensalidade."));
    // Any amount paid blocks the deletion, a partial payment included.
    if (!t.pago.isZero()) return Desfecho::recusado(JaRecebidaFicha);
    if (t.convenio != 0)
        return Desfecho::recusado(
            QStringLiteral("Essa parcela não pode ser excluída pois está vinculada ao fechamento de convênio nº ") +
            numeroFicha(t.convenio));
    // The caller may pass null when it does not want the notice.
    if (aviso) {
        aviso->clear();
        // Only one notice is given, and the remittance wins: a title with both a remittance and a
        // slip number gets the remittance text.
        if (t.remessa != 0)
            *aviso = QStringLiteral("Essa parcela está vinculada a uma remessa tenha certeza que você baixou o título "
                                    "no banco para não ter problemas.");
        else if (!t.nossoNumero.isEmpty())
            *aviso = QStringLiteral("Foi emitido um boleto dessa parcela, para um cancelamento mais seguro tenha em "
                                    "mãos o carnê do associado.");
    }
    // A title of no named kind (a receivable typed by hand) is asked about as an instalment.
    return Desfecho::confirmar(
        perguntaFicha(QStringLiteral("Deseja excluir a ") + (t.tipo.trimmed().isEmpty() ? QStringLiteral("parcela") : t.tipo), t));
}

// The title's key, value and due date come from the listed row; whether it may still be deleted is
// decided by the database row. The checks run from the title's own state to its links, and the
// first refusal ends the write before anything is deleted.
Desfecho ExcluiMensalidade(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não é possível excluir a parcela selecionada.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // Locks the row before the other checks, so a payment cannot slip in between them and the
        // delete.
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        if (!e.existe || !e.pago.isZero() || e.convenio != 0) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        // Refuses instalments that belong to a funeral, loan or renegotiation series, whose own
        // screen must handle them.
        if (Desfecho d = ConfereParcelaDeServicoNaExclusao(dm, t.serie, t.parcela); !d.ok()) return d;
        // Passes true because ConfereExclusaoMensalidade has already given the slip or remittance
        // notice.
        if (Desfecho d = recusaRetidaFicha(dm, t.serie, t.parcela, true); !d.ok()) return d;
        apagaTituloFicha(dm, t.serie, t.parcela);
        // Due date and value are taken from the list, remittance and return from the locked read,
        // which still holds them after the row is deleted.
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA EXCLUÍDA"), false, QStringLiteral("0"),
                          QStringLiteral("EXCLUSÃO DE MENSALIDADE") + CrFicha + QStringLiteral("CÓDIGO : ") +
                              numeroFicha(t.serie) + CrFicha + QStringLiteral(" - PARCELA : ") + numeroFicha(t.parcela) + CrFicha +
                              QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) + CrFicha +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr() + CrFicha + QStringLiteral(" - REMESSA : ") +
                              numeroFicha(e.remessa) + CrFicha + QStringLiteral(" - RETORNO : ") + numeroFicha(e.retorno));
        return Desfecho::feito(QStringLiteral("Mensalidade excluída com sucesso."));
    });
}

Desfecho ConfereCancelamentoRemessa(const TituloFicha &t)
{
    // No title selected and a title without remittance get the same answer.
    if (t.serie == 0 || t.remessa == 0)
        return Desfecho::recusado(QStringLiteral("Essa mensalidade não está vinculada a nenhum arqiuvo de remessa."));
    // A return code means the bank's return file has already settled the title, so its remittance
    // link must stay.
    if (t.retorno != 0)
        return Desfecho::recusado(QStringLiteral("Esse título já foi recebido através de uma importação de retorno, "
                                                 "sendo assim não é possível mais excluir a remessa."));
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja remover a remessa do título  ") + t.tipo, t));
}

// Takes the title out of its remittance without deleting it. The locked read repeats both
// conditions of ConfereCancelamentoRemessa, so a return imported after the list was opened stops
// the change.
Desfecho CancelaRemessa(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Erro ao remover título da remessa.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        if (!e.existe || e.remessa == 0 || e.retorno != 0) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        // Clears the remittance number and its date together; amounts, due date and the bank's
        // slip number are left alone.
        dm.executa(QStringLiteral("update recpag set rem_codigo = 0, rpg_dtrem = null where rpg_codigo = ? and "
                                  "rpg_parcela = ?"),
                   {t.serie, t.parcela});
        // Uses e.remessa, read before the update, because the row itself now holds 0.
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA REMOVIDA DA REMESSA"), false,
                          QStringLiteral("1"),
                          QStringLiteral("CÓDIGO : ") + numeroFicha(t.serie) + QStringLiteral(" - PARCELA : ") +
                              numeroFicha(t.parcela) + QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr() + QStringLiteral(" - REMESSA : ") +
                              numeroFicha(e.remessa));
        return Desfecho::feito(QStringLiteral("Título removido da remessa com sucesso."));
    });
}

// Selection and permission are settled before the title's state, so a user without permission is
// told that first. ExcluiRemocao does not receive the permission and relies on this check having
// been made.
Desfecho ConfereExclusaoRemocao(const TituloFicha &t, bool permitido)
{
    if (t.serie == 0) return Desfecho::recusado(QStringLiteral("Selecione uma remoção para excluir."));
    if (!permitido) return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir remoções."));
    if (!t.pago.isZero())
        return Desfecho::recusado(
            QStringLiteral("Essa remoção já foi recebida, sendo assim nâo é possível mais excluí-la."));
    if (t.convenio != 0)
        return Desfecho::recusado(
            QStringLiteral("Essa remoção não pode ser excluída pois está vinculada ao fechamento de convênio nº ") +
            numeroFicha(t.convenio));
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja excluir a remoção"), t));
}

// Does its own locked read instead of calling estadoAtualFicha, since it also has to match the
// value. A removal listed at 200 and since changed to 250 finds no row and is refused, so the user
// never deletes an amount other than the one confirmed.
Desfecho ExcluiRemocao(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Erro ao excluir remoção.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // the removal is the series' first instalment of that value
        QSqlQuery q = dm.executa(QStringLiteral("select 1 from recpag where rpg_codigo = ? and rpg_parcela = 1 and "
                                                "rpg_valor = ? and coalesce(rpg_vlrpago,0) = 0 and "
                                                "coalesce(fcv_codigo,0) = 0 with lock"),
                                 {t.serie, t.valor.toSql()});
        if (!ProximaLinha(dm, q)) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        // Closes the cursor before further statements run; the row lock lasts until the
        // transaction ends.
        q.finish();
        if (Desfecho d = recusaRetidaFicha(dm, t.serie, 1, true); !d.ok()) return d;
        // The instalment is fixed at 1, matching the row just locked, whatever t.parcela holds.
        apagaTituloFicha(dm, t.serie, 1);
        // The person removed and the address are kept in the event text, because the deleted row
        // was the list's source for them.
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("EXCLUSÃO DE REMOÇÃO"), false, QStringLiteral("1"),
                          QStringLiteral("EXCLUSÃO DE REMOÇÃO") + CrFicha + QStringLiteral("CÓDIGO : ") + numeroFicha(t.serie) +
                              CrFicha + QStringLiteral(" - PARCELA : 1") + CrFicha + QStringLiteral(" - VENCIMENTO : ") +
                              formataData(t.vencimento) + CrFicha + QStringLiteral(" - VALOR : ") + t.valor.toBr() + CrFicha +
                              QStringLiteral(" - REMOVIDO : ") + t.removido + CrFicha +
                              QStringLiteral(" - END.REMOÇÃO : ") + t.enderecoRemocao);
        return Desfecho::feito(QStringLiteral("Remoção excluída com sucesso."));
    });
}

// Works like the instalment check, but has no date exception and no notice: permission alone
// decides who may delete.
Desfecho ConfereExclusaoEmprestimo(const TituloFicha &t, bool permitido)
{
    if (t.serie == 0)
        return Desfecho::recusado(
            QStringLiteral("Selecione uma lançamento de financeiro do equipamento para excluir."));
    if (!permitido) return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir mensalidade."));
    if (!t.pago.isZero()) return Desfecho::recusado(JaRecebidaFicha);
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja excluir o valor referente a empréstimo"), t));
}

// Follows ExcluiMensalidade without the service-series check, which would refuse the very loan
// instalments this function is meant to delete.
Desfecho ExcluiEmprestimo(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não é possível excluir a parcela selecionada.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        // Only existence and payment are tested here; closings and other holds are left to the
        // next check.
        if (!e.existe || !e.pago.isZero()) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        // Passes false because the loan question gives no slip warning, so a slip alone is enough
        // to refuse.
        if (Desfecho d = recusaRetidaFicha(dm, t.serie, t.parcela, false); !d.ok()) return d;
        apagaTituloFicha(dm, t.serie, t.parcela);
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA REF EMPRÉSTIMO EXCLUÍDA"), false,
                          QStringLiteral("1"),
                          QStringLiteral("EXCLUSÃO DE VALOR REF. EMPRÉSTIMO ") + CrFicha + QStringLiteral("CÓDIGO : ") +
                              numeroFicha(t.serie) + CrFicha + QStringLiteral(" - PARCELA : ") + numeroFicha(t.parcela) + CrFicha +
                              QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) + CrFicha +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr());
        return Desfecho::feito(QStringLiteral("Mensalidade excluída com sucesso."));
    });
}

// Needs no data from the note: the caller says whether a row is selected and whether the user may
// delete it.
Desfecho ConfereExclusaoHistorico(bool temLinha, bool permitido)
{
    if (!temLinha) return Desfecho::recusado(QStringLiteral("Não existe histórico para exclusão."));
    if (!permitido)
        return Desfecho::recusado(QStringLiteral("Você não possui permissão para exclusão de histórico."));
    return Desfecho::confirmar(QStringLiteral("Confirma exclusão do histórico ?"));
}

Desfecho ExcluiHistorico(TDm &dm, qint64 codigo, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não foi possível excluir o histórico.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // Marks the note instead of deleting it, with the time and the user, so the text remains
        // in the table and only the Historico list stops showing it.
        dm.executa(QStringLiteral("update pessoahistorico set phi_excluido = 1, phi_dthrexclusao = current_timestamp, "
                                  "phi_micrologexc = ? where phi_codigo = ?"),
                   {UsuarioLog(), codigo});
        return Desfecho::feito();
    });
}

// Only a title with nothing pending has a receipt to print again. The caller then gets the
// settlement's code from BaixaDoTitulo.
Desfecho ConfereReimpressaoRecibo(bool temLinha, const Money &pendente)
{
    if (!temLinha) return Desfecho::recusado(QStringLiteral("Selecione um título para imprimir o recibo."));
    if (!pendente.isZero())
        return Desfecho::recusado(QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    return Desfecho::confirmar(QStringLiteral("Deseja re-imprimir o recibo ?"));
}

// A title can have several settlements; the highest code is taken, so codes 10 and 14 give 14. An
// empty result means no settlement was found, and the caller has to handle it before printing.
std::optional<qint64> BaixaDoTitulo(TDm &dm, qint64 serie, int parcela)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select bxa_codigo from baixa where rpg_codigo = ? and rpg_parcela = ? "
                                             "order by bxa_codigo desc"),
                              {serie, parcela});
    if (l.vazio()) return std::nullopt;
    return l.valores.first().value(0).toLongLong();
}

// Builds the address from two installation settings plus the CPF. If either setting is missing or
// blank the result is an empty address, which ZeraSenhaApp must test before sending.
QUrl EnderecoZeraSenhaApp(const QString &cpf)
{
    const QString base = Instalacao::valor(QStringLiteral("servicos/appcliente")).toString().trimmed();
    if (base.isEmpty()) return {};
    // The access segment is the installation's, never one written in the program.
    const QString acesso = Instalacao::valor(QStringLiteral("servicos/appclienteacesso")).toString().trimmed();
    if (acesso.isEmpty()) return {};
    // Trailing slashes are cut so that the joined path has a single one, whether or not the
    // setting ends with a slash.
    QString raiz = base;
    while (raiz.endsWith(u'/')) raiz.chop(1);
    QUrl url(raiz + QStringLiteral("/ws/appcliente/") + acesso + QStringLiteral("/resetpassword.php"));
    // The CPF is percent-encoded first, so a character such as "&" becomes %26 and cannot start
    // another parameter. Strict mode then takes the text as already encoded and does not encode
    // the percent signs again.
    url.setQuery(QStringLiteral("PES_CPF=") + QString::fromLatin1(QUrl::toPercentEncoding(cpf)), QUrl::StrictMode);
    return url;
}

// Reports three kinds of result: refused when the configuration does not allow the call, with
// nothing sent; error when the request was made but did not succeed; done otherwise.
Desfecho ZeraSenhaApp(const QString &cpf)
{
    const ClienteAppCliente cliente(ConfiguracaoAppClienteInstalacao());
    // A non-empty text is the reason the client will not use the configured address, and it is
    // shown to the user as it stands.
    const QString recusa = cliente.recusaEndereco();
    if (!recusa.isEmpty()) return Desfecho::recusado(recusa);
    const QUrl endereco = EnderecoZeraSenhaApp(cpf);
    if (endereco.isEmpty()) return Desfecho::recusado(AcessoAppNaoConfigurado);
    // The CPF travels in the address: https only, the certificate verified.
    const RespostaAppCliente r = cliente.enviaPara(endereco, QByteArrayLiteral("hremissao="));
    // The service's own error, if there is one, goes on a second line under the general message.
    if (!r.ok())
        return Desfecho::erro(QStringLiteral("Não foi possível zerar a senha do aplicativo, tente novamente mais "
                                             "tarde.") +
                              (r.erro.isEmpty() ? QString() : QStringLiteral("\r") + r.erro));
    return Desfecho::feito(QStringLiteral("Senha zerada com sucesso."));
}

}  // namespace velkor

/*
 * Turns a booked consultation into a receivable title and can take that charge back. Both writes
 * meet on the booking's row in agmedica: CobraConsulta starts by marking it and EstornaRecebimento
 * by locking it, and only then do they touch recpag and rpgctcusto. The readings and checks that
 * feed the dialog or the question come earlier and lock nothing, so the writes test the booking
 * again. podeCancelar judges the title both for the question and for the reversal, so the two
 * refuse for the same reasons.
 */
#include "clinic/recebimentoconsulta.h"

#include "clinic/acoesagenda.h"
#include "clinic/marcacao.h"
#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "finance/financeiro.h"
#include "members/parcelas.h"
#include "members/tituloretido.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The conditions sit in the update itself, so the count of rows changed is the verdict: 1 means
// this desk took the booking, 0 sends the caller to motivoRecusa for the reason.
const QString SqlMarca = QStringLiteral(
    "update agmedica set agm_recebido = 1, rpg_codigo = ? where agm_codigo = ? and agm_recebido = 0 "
    "and agm_desmarcado = 0 and coalesce(pes_codigo, 0) > 0 and coalesce(agm_valor, 0) >= 0");

// Why the mark took no row, read after it failed.
Desfecho motivoRecusa(TDm &dm, qint64 agendamento)
{
    QSqlQuery q = dm.executa(QStringLiteral("select agm_recebido, agm_desmarcado, coalesce(pes_codigo, 0), "
                                            "coalesce(agm_valor, 0) from agmedica where agm_codigo = ?"),
                             {agendamento});
    // The order of the tests picks the message: a booking that is gone or has agm_desmarcado set
    // reports AgendamentoMudou even if it is also received.
    if (!ProximaLinha(dm, q) || q.value(1).toInt() != 0) return Desfecho::recusado(AgendamentoMudou);
    if (q.value(0).toInt() != 0) return Desfecho::recusado(ConsultaJaRecebida);
    if (q.value(2).toLongLong() <= 0) return Desfecho::recusado(PacienteNaoCadastrado);
    return Desfecho::recusado(ConsultaValorNegativo);
}

// What a charge's title has become since: only an untouched one is cancelled.
struct TituloConsulta {
    // While false the other fields keep their defaults, and podeCancelar lets such a title
    // through.
    bool existe = false;
    bool recebido = false;  // a settlement or a paid amount
    bool renegociado = false;
    qint64 fechamento = 0;  // agreement closing
    bool boleto = false;    // a slip issued or sent in a remittance
};

// Folds the rows that TitulosRetidosDaSerie gives for the title into one answer: a flag is set
// when one row has it, and the closing is the first that is not 0. Rows with closings 0 and 12
// give 12.
TituloConsulta leTituloConsulta(TDm &dm, qint64 titulo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 1 from recpag where rpg_codigo = ?"), {titulo});
    TituloConsulta t;
    if (!ProximaLinha(dm, q)) return t;
    // Lets go of the open result before the next query runs on the same connection.
    q = QSqlQuery();
    t.existe = true;
    for (const TituloRetido &r : TitulosRetidosDaSerie(dm, titulo)) {
        t.recebido = t.recebido || r.baixa;
        t.renegociado = t.renegociado || r.renegociado;
        if (t.fechamento == 0) t.fechamento = r.fechamento;
        t.boleto = t.boleto || r.boleto();
    }
    return t;
}

// A title gone already leaves only the booking's mark to undo.
Desfecho podeCancelar(const TituloConsulta &t, qint64 titulo)
{
    // Payment is tested first because its refusal sends the user to the cash desk, while the
    // others only say that the agenda can no longer cancel the title.
    if (t.recebido) return Desfecho::recusado(EstornoPeloCaixa(titulo));
    if (t.renegociado) return Desfecho::recusado(TituloNaoCancelavel(titulo, QStringLiteral("foi renegociado")));
    if (t.fechamento != 0)
        return Desfecho::recusado(
            TituloNaoCancelavel(titulo, QStringLiteral("está no fechamento de convênio nº %1").arg(t.fechamento)));
    if (t.boleto) return Desfecho::recusado(TituloNaoCancelavel(titulo, QStringLiteral("tem boleto emitido")));
    return Desfecho::feito();
}

}  // namespace

// The doctor and the procedure are inner joins, so a booking without either gives nothing. The
// member is a left join with pes_natureza = 1 in the join condition: in the where clause it would
// drop the bookings of patients with no member record.
std::optional<ConsultaACobrar> LeConsultaACobrar(TDm &dm, qint64 agendamento)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select a.agm_pessoa, c.col_nome, a.agm_data, a.agm_hora, a.pto_codigo, p.pto_descricao, "
                       "coalesce(a.agm_valor, 0), coalesce(a.pes_codigo, 0), coalesce(a.agm_especialista, 0), "
                       "coalesce(a.agm_convenio, 0), s.pes_contrato, s.emp_codigo, s.pes_dtvencimento, s.pes_diacobranca "
                       "from agmedica a join colaborador c on c.col_codigo = a.col_medico "
                       "join procedimento p on p.pto_codigo = a.pto_codigo "
                       "left join pessoa s on s.pes_codigo = a.pes_codigo and s.pes_natureza = 1 "
                       "where a.agm_codigo = ?"),
        {agendamento});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    ConsultaACobrar c;
    c.agendamento = agendamento;
    c.paciente = q.value(0).toString();
    c.medico = q.value(1).toString();
    c.data = q.value(2).toDate();
    c.hora = q.value(3).toString();
    c.procedimento = q.value(4).toInt();
    c.descricaoProcedimento = q.value(5).toString();
    c.valor = Money::fromVariant(q.value(6));
    c.associado = q.value(7).toLongLong();
    c.especialista = q.value(8).toInt();
    c.convenio = q.value(9).toInt();
    c.contrato = q.value(10).isNull() ? QString() : q.value(10).toString();
    c.empresa = q.value(11).toInt();
    // The arguments go in the reverse order of the columns: pes_diacobranca (13) first, then
    // pes_dtvencimento (12). With no member both are null and arrive as 0 and an invalid date.
    c.diaAssociado = DiaDeCobranca(q.value(13).toInt(), q.value(12).toDate());
    return c;
}

// The result is a piece of SQL to put in a select, not always a bare column name. With porConvenio
// the other two flags are ignored; otherwise (1, 0) gives plc_planoesp and (0, 3) gives
// plc_partcli.
QString ColunaContaReceita(bool porConvenio, int especialista, int convenio)
{
    if (porConvenio) return QStringLiteral("coalesce(plc_codigo, plc_planocli)");
    if (especialista == 1) return convenio == 0 ? QStringLiteral("plc_planoesp") : QStringLiteral("plc_partesp");
    return convenio == 0 ? QStringLiteral("plc_planocli") : QStringLiteral("plc_partcli");
}

// Judges only the texts of the agenda row, which may be out of date; the update in CobraConsulta
// decides. A blank member and "0" both mean a patient without a record.
Desfecho ConfereRecebimento(const LinhaAgenda &linha)
{
    if (linha[CaRecebido] != QLatin1String("0")) return Desfecho::recusado(ConsultaJaRecebida);
    const QString associado = linha[CaAssociado].trimmed();
    if (associado.isEmpty() || associado == QLatin1String("0")) return Desfecho::recusado(PacienteNaoCadastrado);
    return Desfecho::feito();
}

// Sets `titulo` only on success, so after a refusal or failure the caller's value is unchanged.
// `ultimo` is shared with the options by pointer and must outlive the call.
Desfecho CobraConsulta(TDm &dm, qint64 agendamento, qint64 &titulo)
{
    QString ultimo;
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmRecConsulta");
    opcoes.falha = ErroFinalizarConsulta;
    opcoes.sqlDoLog = &ultimo;
    qint64 novo = 0;
    const Desfecho d = ExecutaGravacaoRepetindo(dm, opcoes, [&] {
        // The code is drawn before the mark because the mark's update already stores it in the
        // booking.
        novo = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        // The mark first: the booking's row lock makes a second desk wait and then find it received.
        if (ExecutaRegistrando(dm, ultimo, SqlMarca, {novo, agendamento}).numRowsAffected() != 1)
            return motivoRecusa(dm, agendamento);
        // Read after the mark, in the same transaction, so the price and the member are those of
        // the row now held and not what the dialog showed earlier. A missing company or cost
        // centre becomes 0.
        QSqlQuery a = dm.executa(
            QStringLiteral("select a.agm_data, a.agm_valor, a.pes_codigo, coalesce(s.emp_codigo, 0), "
                           "coalesce(e.ctc_codigo, 0) from agmedica a "
                           "left join pessoa s on s.pes_codigo = a.pes_codigo and s.pes_natureza = 1 "
                           "left join empresa e on e.emp_codigo = s.emp_codigo where a.agm_codigo = ?"),
            {agendamento});
        ProximaLinha(dm, a);
        const Money valor = Money::fromVariant(a.value(1));
        if (valor == Money()) {
            // A free follow-up: received, with no title to take money for.
            dm.executa(QStringLiteral("update agmedica set rpg_codigo = null where agm_codigo = ?"), {agendamento});
            // The drawn code is given up so that `titulo` comes back as 0, which tells the caller
            // there is no title.
            novo = 0;
            return Desfecho::feito(ConsultaSemTitulo);
        }
        const QDate data = a.value(0).toDate();
        // An account of 0 or less is stored as null in plc_codigo.
        const qint64 conta = ContaReceitaAgendamento(dm, agendamento);
        // Sixteen columns take twelve bound values: the instalment, the type, the member's nature
        // and the timestamp are written in the SQL, so a new column must keep both lists in step.
        // Issue, due and charge dates are all the consultation's date, not today's.
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("insert into recpag (rpg_origem, emp_codigo, rpg_codigo, rpg_parcela, plc_codigo, "
                                          "rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_tipo, rpg_natureza, rpg_valor, "
                                          "pes_codigo, pes_natureza, rpg_microloggerou, rpg_dthrgerou, agm_codigo) "
                                          "values (?, ?, ?, 1, ?, ?, ?, ?, 1, ?, ?, ?, 1, ?, current_timestamp, ?)"),
                           {constantes::origem::ConsultaClinica, a.value(3), novo, conta > 0 ? QVariant(conta) : QVariant(),
                            data, data, data, constantes::natureza::ConsultaOuComissao, valor.toVariant(), a.value(2),
                            UsuarioLog(), agendamento});
        // The single share carries the whole value, so the shares add up to the title.
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) "
                                          "values (?, ?, 1, ?)"),
                           {a.value(4), novo, valor.toVariant()});
        return Desfecho::feito();
    });
    if (d.ok()) titulo = novo;
    return d;
}

QString TituloCancelado(qint64 titulo)
{
    return QStringLiteral("O título %1, que não foi pago, foi cancelado.").arg(titulo);
}

QString EstornoPeloCaixa(qint64 titulo)
{
    return QStringLiteral("O título %1 dessa consulta já foi recebido: o recebimento dela é estornado na movimentação "
                          "de caixa.")
        .arg(titulo);
}

// `motivo` continues the sentence after "dessa consulta", so it must start with a verb, as in "foi
// renegociado". It is filled in last, so a percent sign in it is not taken for a placeholder.
QString TituloNaoCancelavel(qint64 titulo, const QString &motivo)
{
    return QStringLiteral("O título %1 dessa consulta %2: ele não pode mais ser cancelado pela agenda.")
        .arg(titulo)
        .arg(motivo);
}

// Takes the received state from the agenda row but the title from the database, as the row's text
// is not used for it. On success the result is a question to confirm, not a finished action.
Desfecho ConfereEstornoRecebimento(TDm &dm, const LinhaAgenda &linha)
{
    if (linha[CaCodigo].trimmed().isEmpty() || linha[CaRecebido] == QLatin1String("0") ||
        linha[CaRecebido].trimmed().isEmpty())
        return Desfecho::recusado(ConsultaNaoRecebida);
    QString pergunta = QStringLiteral("Confirma o estorno do recebimento da consulta de ") + linha[CaPaciente] +
                       QStringLiteral(" ?");
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(rpg_codigo, 0) from agmedica where agm_codigo = ?"),
                             {linha[CaCodigo].toLongLong()});
    // A booking no longer in the table reads as title 0 and still gets the plain question;
    // EstornaRecebimento then refuses it.
    const qint64 titulo = ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
    q = QSqlQuery();
    if (titulo > 0) {
        const TituloConsulta t = leTituloConsulta(dm, titulo);
        if (const Desfecho d = podeCancelar(t, titulo); !d.ok()) return d;
        // A title already deleted is not named, since there is nothing left to cancel.
        if (t.existe)
            pergunta += QStringLiteral("\nO título %1, que ainda não foi pago, será cancelado.").arg(titulo);
    }
    return Desfecho::confirmar(pergunta);
}

Desfecho EstornaRecebimento(TDm &dm, qint64 agendamento, const QString &autorizadoPor)
{
    // Repeats the tests made under the lock, so the count of rows changed confirms that the mark
    // was really undone.
    const QString desmarca = QStringLiteral("update agmedica set agm_recebido = 0, rpg_codigo = null where agm_codigo = ? "
                                            "and agm_recebido = 1 and agm_desmarcado = 0");
    const QString tela = QStringLiteral("FrmAgendaMedica");
    QString nota;
    OpcoesGravacao opcoes;
    opcoes.form = tela;
    opcoes.sqlDoLog = &nota;
    return ExecutaGravacaoRepetindo(dm, opcoes, [&] {
        // Assigned and not appended, so a body that runs again starts a new note instead of
        // doubling the old one.
        nota = SqlComValores(desmarca, {agendamento});
        // The lock is kept until the transaction ends. The booking is locked before the title's
        // rows, the same order in which CobraConsulta touches them.
        QSqlQuery q = dm.executa(QStringLiteral("select coalesce(agm_recebido, 0), coalesce(rpg_codigo, 0), "
                                                "agm_desmarcado from agmedica where agm_codigo = ? with lock"),
                                 {agendamento});
        if (!ProximaLinha(dm, q) || q.value(2).toInt() != 0) return Desfecho::recusado(AgendamentoMudou);
        if (q.value(0).toInt() == 0) return Desfecho::recusado(ConsultaNaoRecebida);
        const qint64 titulo = q.value(1).toLongLong();
        q = QSqlQuery();
        QString feito = RecebimentoEstornado;
        if (titulo > 0) {
            // Its rows locked first (every row read): a receipt of it at the desk waits, or is seen.
            LeLinhas(dm, QStringLiteral("select rpg_parcela from recpag where rpg_codigo = ? with lock"), {titulo});
            // Read again under the locks: the title may have been paid or given a slip while the
            // question was on the screen.
            const TituloConsulta t = leTituloConsulta(dm, titulo);
            if (const Desfecho d = podeCancelar(t, titulo); !d.ok()) return d;
            if (t.existe) {
                // The shares go before the title, so no share is left pointing at a deleted one.
                // Each statement is run, written to the SQL log and added to the note.
                for (const QString &sql : {QStringLiteral("delete from rpgctcusto where rpg_codigo = ?"),
                                           QStringLiteral("delete from recpag where rpg_codigo = ?")}) {
                    dm.executa(sql, {titulo});
                    GravaLogSql(sql, {titulo}, tela);
                    nota += u'\n' + SqlComValores(sql, {titulo});
                }
                feito += u'\n' + TituloCancelado(titulo);
            }
        }
        // A refusal here comes after the deletes, so it depends on a refused write being rolled
        // back whole.
        if (dm.executaComando(desmarca, {agendamento}) != 1) return Desfecho::recusado(AgendamentoMudou);
        if (!autorizadoPor.isEmpty()) nota += QStringLiteral("\n*** Autorizado por ") + autorizadoPor + QStringLiteral(" ***");
        // The note holds the booking's update, then the two deletes when a title was cancelled,
        // then the authorisation line when there is one.
        GravaEventoAgenda(QString::number(agendamento), eventoagenda::EstornoRecebimento, nota);
        return Desfecho::feito(feito);
    });
}

QString HistoricoRecebimentoConsulta(const QString &paciente)
{
    return QStringLiteral("REC. DO PACIENTE  ") + paciente;
}

}  // namespace velkor

/*
 * Builds the rows of one doctor's day from two queries and his weekly hours. MontaDiaAgenda reads
 * bookings and blocked periods in one transaction, then works in memory: linhasDoDia creates the
 * rows, posiciona puts bookings on them and bloqueia marks the blocked ones last. That order
 * matters, since each step relies on the rows the one before left. Times are compared as text
 * throughout, which follows the clock only while hours are written with two digits, as in "09:30".
 * Database failures are logged with the agenda's form name and returned as an outcome.
 */
#include "clinic/diaagenda.h"

#include "clinic/horariosagenda.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {

const QString FormAgenda = QStringLiteral("TFrmAgendaMedica");

// Every live booking of the doctor's day: the slot bookings of every
// speciality (each one holds its time) and the fit-ins of this one.
const QString SqlAgendamentos = QStringLiteral(
    "select a.agm_codigo, a.agm_hora, a.agm_encaixe, a.esp_codigo, a.agm_pessoa, a.agm_fone, p.pto_descricao, "
    "a.agm_status, a.agm_recebido, a.pes_codigo, coalesce(a.dep_codigo, 0), coalesce(a.agm_sms, 0), a.agm_obs, "
    "a.agm_emitiunfs, e.esp_descricao "
    "from agmedica a "
    "left join procedimento p on p.pto_codigo = a.pto_codigo "
    "left join especialidade e on e.esp_codigo = a.esp_codigo "
    "where a.col_medico = ? and a.agm_data = ? and a.agm_desmarcado = 0 "
    "and (a.agm_encaixe = 0 or (a.agm_encaixe = 1 and a.esp_codigo = ? and a.agm_codigo > 0)) "
    "order by a.agm_hora, a.agm_codigo");

// A period covers the day when it starts on or before it and ends on or after it, so the same day
// is bound twice. A period from the 3rd to the 7th is found for the 3rd, the 5th and the 7th.
const QString SqlCompromissos = QStringLiteral(
    "select cco_hrinicial, cco_hrfinal, cco_descricao from colaboradorcompromisso "
    "where col_codigo = ? and cco_dtinicial <= ? and cco_dtfinal >= ?");

// A booking as read, with its grid row already filled in. The fields beside `linha` decide where
// the row goes and are not shown themselves, except `especialidade`, which becomes the blocking
// text when another speciality holds the time.
struct AgendamentoDoDia {
    int codigo = 0;
    QString hora;
    bool encaixe = false;
    bool outraEspecialidade = false;
    LinhaAgenda linha{};
    QString especialidade;
};

struct BloqueioDoDia {
    QString inicio, fim, descricao;
};

// A null value converts to 0 and so gives "0". Where null must stay distinguishable, as with the
// patient's code, the caller tests for it first.
QString numero(const QVariant &v) { return QString::number(v.toLongLong()); }

// Reads columns by position, so the indexes must follow the select list of SqlAgendamentos: a
// column put in the middle shifts those after it. The speciality's name is last, at 14.
AgendamentoDoDia le(const QSqlQuery &q, int especialidade)
{
    AgendamentoDoDia a;
    a.codigo = q.value(0).toInt();
    a.hora = q.value(1).toString();
    a.encaixe = q.value(2).toInt() == 1;
    // A booking without a speciality counts as another's, so it blocks its row instead of showing
    // as a booking of this one.
    a.outraEspecialidade = q.value(3).isNull() || q.value(3).toInt() != especialidade;
    a.especialidade = q.value(14).toString();
    LinhaAgenda &l = a.linha;
    l[CaHora] = a.hora;
    l[CaPaciente] = q.value(4).toString();
    l[CaTelefone] = q.value(5).toString();
    l[CaProcedimento] = q.value(6).toString();
    const int status = q.value(7).toInt();
    l[CaStatus] = TextoStatusAgenda(status);
    l[CaCodigo] = numero(q.value(0));
    l[CaSituacao] = QString::number(status);
    const int recebido = q.value(8).toInt();
    l[CaRecebido] = QString::number(recebido);
    l[CaPago] = recebido != 0 ? QStringLiteral("S") : QStringLiteral("N");
    l[CaAssociado] = q.value(9).isNull() ? QString() : numero(q.value(9));
    l[CaDependente] = numero(q.value(10));
    // Depends on CaAssociado being set two lines above: "S" only when the booking points to a
    // registered patient.
    l[CaCadastro] = l[CaAssociado].isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    l[CaSms] = numero(q.value(11));
    l[CaObs] = q.value(12).toString();
    l[CaNfse] = q.value(13).toInt() != 0 ? QStringLiteral("S") : QStringLiteral("N");
    return a;
}

// The rows of the day: one per booked slot time (two bookings at 10:00 give
// two rows), then every slot of the weekday whose time is not there yet.
QList<LinhaAgenda> linhasDoDia(const QList<AgendamentoDoDia> &agendamentos, const QStringList &horarios)
{
    QStringList horas;
    // Repeated times are kept on purpose, as each slot booking needs a row of its own. Codes of 0
    // or less count here too, which is how they hold their time.
    for (const AgendamentoDoDia &a : agendamentos)
        if (!a.encaixe) horas << a.hora;
    // With bookings at 10:00, 10:00 and 10:15 and slots at 10:00 and 10:30, only 10:30 is added,
    // giving 10:00, 10:00, 10:15 and 10:30.
    for (const QString &h : horarios)
        if (!horas.contains(h)) horas << h;
    std::stable_sort(horas.begin(), horas.end());
    QList<LinhaAgenda> linhas;
    linhas.reserve(horas.size());
    for (const QString &h : horas) {
        LinhaAgenda l{};
        l[CaHora] = h;
        linhas << l;
    }
    return linhas;
}

// Fit-ins go to their own list in the order of the query, by time; the others take the first
// unmarked row of their time. `tomadas` runs parallel to the agenda, so rows must not be added or
// removed while this works.
void posiciona(DiaAgenda &dia, const QList<AgendamentoDoDia> &agendamentos)
{
    QList<bool> tomadas(dia.agenda.size(), false);
    for (const AgendamentoDoDia &a : agendamentos) {
        if (a.encaixe) {
            dia.encaixes << a.linha;
            continue;
        }
        if (a.codigo <= 0) continue;  // holds its time, is no booking to show
        const int i = LocalizaLinhaHorario(dia.agenda, a.hora, tomadas);
        if (i < 0) continue;
        // Marked so that a second booking at the same time moves on to the next row instead of
        // overwriting this one.
        tomadas[i] = true;
        // Only the text and the situation are set: the other booking's code, patient and phone do
        // not reach this grid.
        if (a.outraEspecialidade) {
            // Taken by the doctor in another speciality: not free to book here.
            dia.agenda[i][CaPaciente] = TextoBloqueio(a.especialidade);
            dia.agenda[i][CaSituacao] = QStringLiteral("-1");
        } else {
            dia.agenda[i] = a.linha;
        }
    }
}

// Runs after the bookings are placed, so the block's text replaces a patient's name already there,
// while the row's other columns stay. Fit-ins are not passed in and are never marked.
void bloqueia(QList<LinhaAgenda> &linhas, const QList<BloqueioDoDia> &compromissos)
{
    for (const BloqueioDoDia &c : compromissos)
        for (LinhaAgenda &l : linhas)
            if (l[CaHora] >= c.inicio && l[CaHora] <= c.fim) {
                l[CaPaciente] = TextoBloqueio(c.descricao);
                l[CaSituacao] = QStringLiteral("-1");
            }
}

}  // namespace

const QString &SqlAgendamentosDia() { return SqlAgendamentos; }
const QString &SqlCompromissosDia() { return SqlCompromissos; }

QString TextoStatusAgenda(int status)
{
    switch (status) {
    case 0: return QStringLiteral("PENDENTE");
    case 1: return QStringLiteral("AGUARDANDO");
    case 2: return QStringLiteral("EM ATENDIMENTO");
    case 4: return QStringLiteral("FINALIZADO");
    default: return {};
    }
}

QString TextoBloqueio(const QString &descricao) { return QStringLiteral("XXX ") + descricao + QStringLiteral(" XXX"); }

int LocalizaLinhaHorario(const QList<LinhaAgenda> &linhas, const QString &hora, const QList<bool> &tomadas)
{
    // `value` gives false beyond the end of the list, so a `tomadas` that is empty or shorter than
    // the rows simply leaves the rest unmarked.
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i)[CaHora] == hora && !tomadas.value(i)) return i;
    return -1;
}

Desfecho LeSemanaAgenda(TDm &dm, int medico, int especialidade, std::optional<AgendaSemanal> &semana)
{
    // Cleared before anything else, so neither a failure nor the absence of a doctor leaves the
    // previous doctor's week in the caller's hands.
    semana.reset();
    if (medico <= 0) return Desfecho::feito();
    try {
        semana = LeConfiguracaoAgenda(dm, medico, especialidade);
    } catch (const std::exception &erro) {
        RegistraFalha(erro, {}, FormAgenda);
        return Desfecho::erro(ErroCarregarAgenda);
    }
    return Desfecho::feito();
}

ResultadoDiaAgenda MontaDiaAgenda(TDm &dm, const PedidoDiaAgenda &pedido)
{
    ResultadoDiaAgenda r;
    if (pedido.dia.dayOfWeek() == Qt::Sunday) return r;
    const std::optional<ExpedienteDia> e =
        pedido.medico > 0 && pedido.configuracao ? pedido.configuracao->Expediente(pedido.dia.dayOfWeek())
                                                 : std::nullopt;
    if (!e || e->intervalo <= 0) {
        r.desfecho = Desfecho::recusado(HorariosNaoConfigurados);
        return r;
    }

    QList<AgendamentoDoDia> agendamentos;
    QList<BloqueioDoDia> compromissos;
    // Declared outside the try so that the log gets the statement that was running when the
    // failure came.
    QString sql;
    try {
        Transacao t(dm);
        sql = SqlAgendamentos;
        QSqlQuery q = dm.executa(sql, {pedido.medico, pedido.dia, pedido.especialidade}, true);
        while (ProximaLinha(dm, q)) agendamentos << le(q, pedido.especialidade);
        sql = SqlCompromissos;
        q = dm.executa(sql, {pedido.medico, pedido.dia, pedido.dia}, true);
        while (ProximaLinha(dm, q))
            compromissos << BloqueioDoDia{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        t.confirma();
    } catch (const std::exception &erro) {
        RegistraFalha(erro, sql, FormAgenda);
        r.desfecho = Desfecho::erro(ErroCarregarAgenda);
        return r;
    }

    // Assembled only after the transaction is confirmed, so no database work is held open
    // meanwhile and a failed read never returns a half-built day.
    r.dia.agenda = linhasDoDia(agendamentos, HorariosDoDia(*e));
    posiciona(r.dia, agendamentos);
    bloqueia(r.dia.agenda, compromissos);
    return r;
}

}  // namespace velkor

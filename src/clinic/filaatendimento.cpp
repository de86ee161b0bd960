/*
 * Builds a doctor's queue for one day and the short texts shown with it. MedicosAtendimento gives
 * the doctors a user may pick, CarregaFila reads the bookings of one of them and counts them by
 * status in the same pass, and the text functions work from that loaded result without going back
 * to the database. TempoEspera takes the current time from its caller, so waiting times can be
 * refreshed without another load.
 */
#include "clinic/filaatendimento.h"

#include "clinic/agendamento.h"
#include "core/base/parametrocolaborador.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QSqlQuery>

namespace velkor {

namespace {

const QString FormatoHoraFila = QStringLiteral("HH:mm");

// Gives an invalid time for empty or malformed text, which TempoEspera tests before it subtracts.
QTime horaFila(const QString &texto) { return QTime::fromString(texto.trimmed(), FormatoHoraFila); }

}  // namespace

QList<ItemAgenda> MedicosAtendimento(TDm &dm, int usuario)
{
    const AlcanceAgenda alcance = AlcanceAgendaUsuario(dm, usuario);
    if (alcance == AlcanceAgenda::Nenhuma) return {};
    QString sql = QStringLiteral("select col_codigo, col_nome from colaborador where col_situacao = 1 "
                                 "and col_paramentro like ?");
    // In a like pattern each underscore stands for one character, so this tests one position of
    // the parameter text: a pmt::Agenda of 3 would give __1%.
    QVariantList valores{QString(pmt::Agenda - 1, u'_') + QStringLiteral("1%")};
    if (alcance == AlcanceAgenda::Propria) {
        // Added to the flag test, not put in its place: a restricted user without the flag gets an
        // empty list.
        sql += QStringLiteral(" and col_codigo = ?");
        valores << usuario;
    }
    QSqlQuery q = dm.executa(sql + QStringLiteral(" order by col_nome, col_codigo"), valores);
    QList<ItemAgenda> r;
    while (ProximaLinha(dm, q)) r << ItemAgenda{q.value(0).toInt(), q.value(1).toString()};
    return r;
}

FilaAtendimento CarregaFila(TDm &dm, const QDate &dia, int medico)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select a.agm_codigo, a.pes_codigo, a.dep_codigo, a.agm_hrchegada, a.agm_hrfinalizacao, "
                       "a.agm_pessoa, p.pto_descricao, a.agm_encaixe, a.agm_status from agmedica a "
                       "left join procedimento p on p.pto_codigo = a.pto_codigo "
                       "where a.agm_data = ? and a.col_medico = ? and a.agm_status >= ? "
                       "order by a.agm_hora, a.agm_codigo"),
        {dia, medico, situacaoagenda::Aguardando});
    FilaAtendimento fila;
    // A separate flag is needed because foco 0 is both the default and the index of the first row.
    bool achouFoco = false;
    while (ProximaLinha(dm, q)) {
        LinhaFila l;
        l.agendamento = q.value(0).toLongLong();
        l.associado = q.value(1).toLongLong();
        l.dependente = q.value(2).toInt();
        l.chegada = q.value(3).toString();
        l.finalizacao = q.value(4).toString();
        l.paciente = q.value(5).toString();
        l.procedimento = q.value(6).toString();
        l.encaixe = q.value(7).toInt() == 1;
        l.status = q.value(8).toInt();
        // A status that is neither Aguardando nor Finalizado stays in the list but enters neither
        // count.
        if (l.status == situacaoagenda::Aguardando) {
            ++fila.aguardando;
            if (!achouFoco) fila.foco = int(fila.linhas.size());
            achouFoco = true;
        } else if (l.status == situacaoagenda::Finalizado) {
            ++fila.finalizados;
        }
        fila.linhas << l;
    }
    return fila;
}

QString TempoEspera(const LinhaFila &linha, const QTime &agora)
{
    const QTime chegada = horaFila(linha.chegada);
    const QTime fim = linha.status == situacaoagenda::Aguardando ? agora : horaFila(linha.finalizacao);
    if (!chegada.isValid() || !fim.isValid()) return {};
    constexpr int Dia = 24 * 60;
    // The remainder is brought into 0 to 1439 so that a wait across midnight works: 23:50 to 00:10
    // is -1420 minutes, plus 1440 gives 20, shown as 00:20.
    const int minutos = ((chegada.secsTo(fim) / 60) % Dia + Dia) % Dia;
    return QTime(minutos / 60, minutos % 60).toString(FormatoHoraFila);
}

QString TextoTipoFila(const LinhaFila &linha)
{
    return linha.encaixe ? QStringLiteral("ENCAIXE") : QStringLiteral("AGENDADO");
}

QString TextoStatusFila(const LinhaFila &linha)
{
    if (linha.status == situacaoagenda::Aguardando) return QStringLiteral("PENDENTE");
    if (linha.status == situacaoagenda::Finalizado) return QStringLiteral("FINALIZADO");
    return {};
}

QString TextoAguardando(const FilaAtendimento &fila)
{
    // The wording depends on the rows, not on the count: a list of finished patients only gives "0
    // Paciente(s) aguardando."
    if (fila.linhas.isEmpty()) return QStringLiteral("Nenhum paciente aguardando.");
    return QString::number(fila.aguardando) + QStringLiteral(" Paciente(s) aguardando.");
}

QString TextoAtendidos(const FilaAtendimento &fila)
{
    if (fila.linhas.isEmpty()) return QStringLiteral("Nenhum paciente atendido.");
    return QString::number(fila.finalizados) + QStringLiteral(" Paciente(s) atendido(s).");
}

}  // namespace velkor

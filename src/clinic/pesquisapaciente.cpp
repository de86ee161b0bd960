/*
 * Finds bookings by patient name and cancels one of them. The search returns the booking's code in
 * its last column, which is what the cancel takes. The cancel reads the row again instead of
 * relying on the listed status, then hands the change to the agenda's own action.
 */
#include "clinic/pesquisapaciente.h"

#include "clinic/acoesagenda.h"
#include "clinic/agendamento.h"
#include "core/database/dm.h"
#include "core/database/pesquisa.h"

namespace velkor {

Linhas BuscaAgendamentosPaciente(TDm &dm, const QString &nome, FiltroStatusPaciente filtro)
{
    static const char *const condicoes[] = {"a.agm_status >= 0", "a.agm_status = 0", "a.agm_status = 4"};
    // The patient's name as it is stored, taken literally: no wildcard reaches the search.
    const FiltroSql paciente = CondicaoComoGravado(QStringLiteral("a.agm_pessoa"), Contenha, nome);
    // The inner joins drop a booking whose doctor or procedure has no row.
    const QString sql =
        QStringLiteral("select a.agm_data, a.agm_hora, a.agm_pessoa, c.col_nome, p.pto_descricao, a.agm_status, "
                       "trim(case when a.agm_encaixe = 1 then 'ENCAIXE' else 'AGENDADO' end) as tipo, a.agm_codigo "
                       "from agmedica a join colaborador c on c.col_codigo = a.col_medico "
                       "join procedimento p on p.pto_codigo = a.pto_codigo "
                       "where %1%2 "
                       "order by a.agm_data, a.agm_hora, a.agm_pessoa")
            .arg(QLatin1String(condicoes[static_cast<int>(filtro)]), paciente.condicao);
    return LeLinhas(dm, sql, paciente.valores);
}

Desfecho DesmarcaAgendamentoPaciente(TDm &dm, qint64 agendamento)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select agm_status, coalesce(agm_recebido, 0) from agmedica "
                                             "where agm_codigo = ? and agm_desmarcado = 0"),
                              {agendamento});
    // A booking already cancelled or unknown yields no row and gets the same refusal as one no
    // longer pending.
    if (l.vazio() || l.valores.first().value(0).toInt() != situacaoagenda::Pendente)
        return Desfecho::recusado(SoDesmarcaPendente);
    // A null received mark was read as 0, so it does not block the cancel.
    if (l.valores.first().value(1).toInt() != 0) return Desfecho::recusado(ConsultaRecebidaNaoDesmarca);
    // The agenda's write: it changes the booking only while it is still so.
    return ExecutaAcaoAgenda(dm, AcaoAgenda::Desmarcar, agendamento, QTime::currentTime());
}

}  // namespace velkor

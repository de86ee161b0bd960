/*
 * Reads bookings from the agmedica table for the booking form, with one SQL query per function run
 * through LeLinhas. LeAgendamento turns a single row into a typed record together with the
 * contract of its member, while HistoricoPaciente reshapes a patient's earlier rows into a new
 * table with columns of its own. The functions take the database handle from the caller and keep
 * nothing between calls, so a result is a snapshot of the moment it was read.
 */
#include "clinic/fichaagendamento.h"

#include "core/database/dm.h"

namespace velkor {

QString DescricaoMedicoAgenda(TDm &dm, int medico, int especialidade)
{
    // rdb$database holds a single row, so a code that is not found gives a null name and an empty
    // side of the dash, not a missing row.
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select (select col_nome from colaborador where col_codigo = ?), "
                                             "(select esp_descricao from especialidade where esp_codigo = ?) "
                                             "from rdb$database"),
                              {medico, especialidade});
    if (l.vazio()) return {};
    return l.valores.first().value(0).toString() + QStringLiteral(" - ") + l.valores.first().value(1).toString();
}

std::optional<FichaAgendamento> LeAgendamento(TDm &dm, qint64 codigo)
{
    // The join is a left one so that a booking without a member, or whose person is not of nature
    // 1, is still read; its contract is then null.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral("select a.agm_data, a.agm_hora, a.col_medico, a.esp_codigo, a.agm_encaixe, a.pes_codigo, "
                       "a.dep_codigo, a.agm_pessoa, a.agm_fone, a.agm_obs, a.pto_codigo, a.cvo_codigo, "
                       "a.agm_convenio, a.agm_status, p.pes_contrato, coalesce(a.agm_recebido, 0) as recebido, "
                       "a.agm_valor from agmedica a "
                       "left join pessoa p on p.pes_codigo = a.pes_codigo and p.pes_natureza = 1 where a.agm_codigo = ?"),
        {codigo});
    if (l.vazio()) return std::nullopt;
    const auto v = [&](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    FichaAgendamento f;
    Agendamento &a = f.agendamento;
    a.codigo = codigo;
    a.data = v("AGM_DATA").toDate();
    a.hora = v("AGM_HORA").toString();
    a.medico = v("COL_MEDICO").toInt();
    a.especialidade = v("ESP_CODIGO").toInt();
    a.encaixe = v("AGM_ENCAIXE").toInt() == 1;
    // Without a member the dependant and the contract keep their defaults, even if the row holds a
    // dependant code.
    if (!v("PES_CODIGO").isNull()) {
        a.associado = v("PES_CODIGO").toLongLong();
        a.dependente = v("DEP_CODIGO").toInt();  // null: the holder
        f.contrato = v("PES_CONTRATO").toLongLong();
    }
    a.paciente = v("AGM_PESSOA").toString();
    a.fone = v("AGM_FONE").toString();
    a.obs = v("AGM_OBS").toString();
    a.procedimento = v("PTO_CODIGO").toInt();
    a.convenio = v("CVO_CODIGO").toInt();
    a.particular = v("AGM_CONVENIO").toInt() == 1;
    f.status = v("AGM_STATUS").toInt();
    f.recebido = v("RECEBIDO").toInt() != 0;
    f.valor = Money::fromVariant(v("AGM_VALOR"));
    return f;
}

Linhas HistoricoPaciente(TDm &dm, qint64 associado, int dependente, int medico, const QDate &hoje)
{
    // The coalesce lets dependant 0 match rows stored with null as well as with 0, and the inner
    // join drops bookings that have no procedure.
    Linhas l = LeLinhas(dm,
                        QStringLiteral("select p.pto_descricao as tipo, a.agm_data, a.agm_obs as obs from agmedica a "
                                       "join procedimento p on p.pto_codigo = a.pto_codigo "
                                       "where a.pes_codigo = ? and coalesce(a.dep_codigo, 0) = ? and a.col_medico = ? "
                                       "and a.agm_status not in (0, 7) and a.agm_desmarcado = 0 and a.agm_data <= ? "
                                       "order by a.agm_data desc, a.agm_hora desc"),
                        {associado, dependente, medico, hoje});
    Linhas h;
    h.campos = {QStringLiteral("TIPO"), QStringLiteral("DIAS"), QStringLiteral("DATA"), QStringLiteral("OBS")};
    for (int i = 0; i < l.tamanho(); ++i) {
        const QDate data = l.valor(i, QStringLiteral("AGM_DATA")).toDate();
        // Counts forward from the booking: 1 March read on 11 March gives 10. The query stops at
        // hoje, so the result is not negative.
        const qint64 dias = data.daysTo(hoje);
        h.valores << QVariantList{l.valor(i, QStringLiteral("TIPO")),
                                  dias == 0 ? QStringLiteral("HOJE") : QString::number(dias),
                                  data.toString(QStringLiteral("dd/MM/yyyy")), l.valor(i, QStringLiteral("OBS"))};
    }
    return h;
}

}  // namespace velkor

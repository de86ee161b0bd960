/*
 * Stores, lists and guards the reprint of referrals. Saving checks and prepares the typed texts
 * here, then leaves the transaction and the new code to GravaDocumentoAgendamento.
 */
#include "clinic/encaminhamentos.h"

#include "clinic/documentoatendimento.h"
#include "clinic/prescricoes.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/base/textos.h"

namespace velkor {

// The values follow the placeholders of the select: recipient, date, hour and reason, with the new
// code put before them and the booking after. Patient, dependant and doctor are columns of the
// booking and are not bound. A missing dependant is stored as 0, which is what the patient's list
// searches for.
Desfecho GravaEncaminhamento(TDm &dm, qint64 agendamento, const QString &para, const QString &motivo, qint64 &codigo,
                             const QDateTime &quando)
{
    // Trimmed before the test, so a recipient made of spaces is refused as missing and no code is
    // drawn.
    const QString destino = EmMaiusculas(para.trimmed());
    if (destino.isEmpty()) return Desfecho::faltam({RotuloEncaminhouPara.trimmed()});
    // Kept as a named local so that it stays alive until the write below has returned. It gives
    // the screen labels of the two typed columns and an empty string for the others.
    const RotulosDaGravacao rotulos(dm, [](const QString &coluna) {
        if (coluna == QLatin1String("enc_obs")) return RotuloMotivoEncaminhamento;
        return coluna == QLatin1String("enc_encaminhoupara") ? RotuloEncaminhouPara.trimmed() : QString();
    });
    // The doctor is the booking's too, whoever is logged in.
    return GravaDocumentoAgendamento(
        dm, {QStringLiteral("TFrmEncaminhamento"), ErroGravacaoEncaminhamento, QStringLiteral("gen_encaminhamento")},
        agendamento,
        QStringLiteral("insert into encaminhamento (enc_codigo, col_codigo, enc_encaminhoupara, enc_data, enc_hora, "
                       "enc_obs, pes_codigo, dep_codigo) "
                       "select ?, col_medico, ?, ?, ?, ?, pes_codigo, coalesce(dep_codigo, 0) "
                       "from agmedica where agm_codigo = ?"),
        {CortaComoGravado(destino, TamanhoEncaminhouPara), quando.date(), quando.time().toString(QStringLiteral("HH:mm")),
         TextoValor(EmMaiusculas(motivo), true)},
        codigo);
}

// The left join keeps a referral whose doctor is not found, with an empty name. A null dependant
// would match no number, so the filter counts on the 0 stored when saving.
Linhas EncaminhamentosDoPaciente(TDm &dm, qint64 associado, int dependente)
{
    return LeLinhas(dm,
                    QStringLiteral("select e.enc_codigo, e.col_codigo, e.enc_data, e.enc_hora, c.col_nome, "
                                   "e.enc_encaminhoupara, e.enc_obs from encaminhamento e "
                                   "left join colaborador c on c.col_codigo = e.col_codigo "
                                   "where e.pes_codigo = ? and e.dep_codigo = ? "
                                   "order by e.enc_data, e.enc_hora, e.enc_codigo"),
                    {associado, dependente});
}

Desfecho PodeImprimirEncaminhamento(int medicoDoEncaminhamento, int usuario)
{
    return PodeImprimirDocumento(medicoDoEncaminhamento, usuario, EncaminhamentoDeOutroMedico);
}

}  // namespace velkor

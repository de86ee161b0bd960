#include "clinic/encaminhamentos.h"

#include "clinic/prescricoes.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

Desfecho GravaEncaminhamento(TDm &dm, qint64 agendamento, const QString &para, const QString &motivo, qint64 &codigo,
                             const QDateTime &quando)
{
    const QString destino = para.trimmed().toUpper();
    if (destino.isEmpty()) return Desfecho::faltam({RotuloEncaminhouPara.trimmed()});
    QString ultimo;
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("TFrmEncaminhamento");
    opcoes.falha = ErroGravacaoEncaminhamento;
    opcoes.sqlDoLog = &ultimo;
    qint64 novo = 0;
    const Desfecho d = ExecutaGravacao(dm, opcoes, [&] {
        novo = dm.GeraCodigo(QStringLiteral("gen_encaminhamento"));
        // The booking's doctor and patient as the booking holds them now.
        const QSqlQuery q = ExecutaRegistrando(
            dm, ultimo,
            QStringLiteral("insert into encaminhamento (enc_codigo, col_codigo, enc_encaminhoupara, enc_data, enc_hora, "
                           "enc_obs, pes_codigo, dep_codigo) "
                           "select ?, col_medico, ?, ?, ?, ?, pes_codigo, coalesce(dep_codigo, 0) "
                           "from agmedica where agm_codigo = ?"),
            {novo, destino.left(TamanhoEncaminhouPara), quando.date(), quando.time().toString(QStringLiteral("HH:mm")),
             TextoValor(motivo.toUpper(), true), agendamento});
        if (q.numRowsAffected() != 1) return Desfecho::recusado(AgendamentoInexistente);
        return Desfecho::feito();
    });
    if (d.ok()) codigo = novo;
    return d;
}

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
    if (medicoDoEncaminhamento != usuario) return Desfecho::recusado(EncaminhamentoDeOutroMedico);
    return Desfecho::feito();
}

}  // namespace velkor

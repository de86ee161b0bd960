#include "clinic/alertasprontuario.h"

#include "core/database/dm.h"
#include "core/database/gravacao.h"

namespace velkor {

namespace {

QVariant textoOuNulo(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

AlertasProntuario CarregaAlertas(TDm &dm, qint64 associado, int dependente)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pro_alertaprontuario, pro_alertaprescricao from prontuario "
                                            "where pes_codigo = ? and dep_codigo = ? order by pro_codigo"),
                             {associado, dependente});
    AlertasProntuario a;
    if (q.next()) {
        a.prontuario = q.value(0).toString();
        a.prescricao = q.value(1).toString();
    }
    return a;
}

Desfecho GravaAlertas(TDm &dm, qint64 associado, int dependente, const AlertasProntuario &alertas)
{
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmCadAlerta");
    opcoes.falha = ErroGravacaoAlertas;
    return ExecutaGravacao(dm, opcoes, [&] {
        const int gravados = dm.executaComando(
            QStringLiteral("update prontuario set pro_alertaprontuario = ?, pro_alertaprescricao = ? "
                           "where pes_codigo = ? and dep_codigo = ?"),
            {textoOuNulo(alertas.prontuario.toUpper()), textoOuNulo(alertas.prescricao), associado, dependente});
        // Without a record there is nowhere to keep them: never a silent "saved".
        return gravados > 0 ? Desfecho::feito() : Desfecho::recusado(PacienteSemProntuario);
    });
}

}  // namespace velkor

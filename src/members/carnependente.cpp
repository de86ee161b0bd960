/*
 * Keeps the list of members whose automatic booklet is due, makes the booklets and sums up the run
 * for the user. Members enter the list in the caller's transaction and leave it when their outcome
 * is ok.
 */
#include "members/carnependente.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/preparados.h"
#include "members/parcelas.h"

namespace velkor {

void RegistraCarnePendente(ComandosPreparados &sql, int conta, qint64 origem, qint64 membro)
{
    sql.executa(QStringLiteral("insert into carnependente (cta_codigo, ret_codigo, pes_codigo, cpd_conexao) "
                               "values (?, ?, ?, current_connection)"),
                {conta, origem, membro});
}

QList<Desfecho> GeraCarnesPendentes(TDm &dm, const QList<qint64> &membros, const QString &form)
{
    // Removes all of the member's rows, whatever money brought them, since one run covers what he
    // owes.
    const QString sai = QStringLiteral("delete from carnependente where pes_codigo = ?");
    const QList<Desfecho> desfechos =
        ParcelamentoAutomatico(dm, membros, [&](qint64 membro) { dm.executa(sai, {membro}); });
    QList<qint64> semCarne;  // nothing was due: no booklet transaction took them off
    // Outcomes match members by position. Those whose booklet was made are included too; their
    // rows are already gone, so the second delete does no harm.
    for (qsizetype i = 0; i < desfechos.size(); ++i)
        if (desfechos[i].ok()) semCarne << membros[i];
    try {
        Transacao t(dm);
        for (const qint64 m : std::as_const(semCarne)) dm.executa(sai, {m});
        t.confirma();
    } catch (const ErroBanco &e) {
        // Left on the list: the next run finds nothing due for them either.
        RegistraFalha(e, e.sql(), form);
    }
    return desfechos;
}

Desfecho DesfechoDosCarnes(const QList<Desfecho> &desfechos)
{
    QStringList recusados;
    bool falhou = false;
    for (const Desfecho &d : desfechos) {
        if (d.recusou()) recusados << d.texto;
        falhou = falhou || d.falhou();
    }
    if (recusados.isEmpty() && !falhou) return Desfecho::feito();
    QString texto = ErroParcelamentoAutomatico;
    if (!recusados.isEmpty()) {
        // With 53 refused, 50 are listed and the line below reports 3 more.
        texto += u'\n' + recusados.mid(0, MaximoCarnesNaMensagem).join(u'\n');
        if (const qsizetype resto = recusados.size() - MaximoCarnesNaMensagem; resto > 0)
            texto += QStringLiteral("\n... e mais %1 associado(s) com o carnê recusado.").arg(resto);
        texto += u'\n' + CarnesFicamPendentes;
    }
    return falhou ? Desfecho::erro(texto) : Desfecho::recusado(texto, MsgAlerta);
}

}  // namespace velkor

#include "core/database/gravacao.h"

#include "core/base/logerro.h"
#include "core/database/dm.h"

namespace velkor {

void RegistraFalha(const std::exception &erro, const QString &sql, const QString &form)
{
    try {
        GravaLogErro(QString::fromUtf8(erro.what()), sql, form);
    } catch (const std::exception &) {
    }
}

Desfecho ExecutaGravacao(TDm &dm, const OpcoesGravacao &opcoes, const std::function<Desfecho()> &escrita)
{
    try {
        Transacao t(dm);
        Desfecho d = escrita();
        if (d.ok()) t.confirma();
        return d;
    } catch (const std::exception &e) {
        const auto *banco = dynamic_cast<const ErroBanco *>(&e);
        const QString sql = opcoes.sqlDoLog && !opcoes.sqlDoLog->isEmpty() ? *opcoes.sqlDoLog
                                                                            : (banco ? banco->sql() : QString());
        RegistraFalha(e, sql, opcoes.form);
        QString texto = opcoes.falha;
        if (texto.isEmpty()) texto = banco ? banco->mensagem() : QString::fromUtf8(e.what());
        Desfecho d = Desfecho::erro(texto);
        d.caixa = opcoes.caixa;
        return d;
    }
}

Desfecho ExecutaGravacao(TDm &dm, const QString &form, const std::function<Desfecho()> &escrita)
{
    OpcoesGravacao o;
    o.form = form;
    return ExecutaGravacao(dm, o, escrita);
}

}  // namespace velkor

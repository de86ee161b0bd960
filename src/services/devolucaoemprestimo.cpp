#include "services/devolucaoemprestimo.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>
#include <QTime>

namespace velkor {

QStringList FaltamDevolucao(const DevolucaoEmprestimo &d)
{
    QStringList faltam;
    if (!d.data.isValid()) faltam << QStringLiteral("Data da devolução");
    if (!QTime::fromString(d.hora.trimmed(), QStringLiteral("hh:mm")).isValid())
        faltam << QStringLiteral("Hora da devolução");
    return faltam;
}

Desfecho DevolveEmprestimo(TDm &dm, const DevolucaoEmprestimo &d, int *excluidas)
{
    const QStringList faltam = FaltamDevolucao(d);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmDevolucaoEmprestimo");
    o.falha.clear();  // the database's own message
    o.caixa = MsgErro;
    int apagadas = 0;
    const Desfecho r = ExecutaGravacaoRepetindo(dm, o, [&] {
        apagadas = 0;
        QSqlQuery q = dm.executa(QStringLiteral("select coalesce(ept_finalizado, 0) from emprestimo where ept_codigo = ?"),
                                 {d.emprestimo});
        if (!q.next()) return Desfecho::recusado(QStringLiteral("Empréstimo não encontrado."));
        const int finalizando = dm.executaComando(
            QStringLiteral("update emprestimo set ept_dtdevolucao = ?, ept_hrdevolucao = ?, ept_obsdevolucao = ?, "
                           "ept_finalizado = 1, ept_micrologdevolucao = ? "
                           "where ept_codigo = ? and coalesce(ept_finalizado, 0) = 0"),
            {d.data, d.hora.trimmed().left(5), TextoValor(d.obs.toUpper().left(5000), true), UsuarioLog(),
             d.emprestimo});
        if (finalizando != 1) return Desfecho::recusado(EmprestimoJaDevolvido);
        if (d.excluiParcelasAVencer)
            apagadas = dm.executaComando(
                QStringLiteral("delete from recpag where ept_codigo = ? and rpg_tipo = 1 and rpg_natureza = ? "
                               "and rpg_origem = ? and coalesce(rpg_vlrpago, 0) = 0 and rpg_dtvencimento > ?"),
                {d.emprestimo, constantes::natureza::Emprestimo, constantes::origem::Emprestimo, d.data});
        return Desfecho::feito(EmprestimoFinalizado);
    });
    if (excluidas) *excluidas = r.ok() ? apagadas : 0;
    return r;
}

}  // namespace velkor

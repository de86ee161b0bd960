/*
 * Finishes an equipment loan on a given return date and, when asked, deletes its unpaid
 * instalments due after that date. ConfereDevolucao is a check that writes nothing, made ahead of
 * the user's confirmation; DevolveEmprestimo does not rely on it and repeats the tests inside its
 * own transaction, since the loan may have changed in between. There the loan is marked first,
 * then the titles are locked, listed and deleted one by one, leaving out the held ones. Both paths
 * share the same field and date rules.
 */
#include "services/devolucaoemprestimo.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "members/tituloretido.h"
#include "core/base/textos.h"

#include <QSqlQuery>
#include <QTime>

#include <algorithm>

namespace velkor {

// An hour that does not parse, such as "25:00", is reported just like an empty one.
QStringList FaltamDevolucao(const DevolucaoEmprestimo &d)
{
    QStringList faltam;
    if (!d.data.isValid()) faltam << QStringLiteral("Data da devolução");
    if (!QTime::fromString(d.hora.trimmed(), QStringLiteral("hh:mm")).isValid())
        faltam << QStringLiteral("Hora da devolução");
    return faltam;
}

// Expects a valid return date, which both callers ensure through FaltamDevolucao. With a loan of
// 10/03 and today 20/03, both of those days pass, while 09/03 and 21/03 are refused. A loan stored
// without a date has no lower limit.
Desfecho ConfereDataDevolucao(const QDate &devolucao, const QDate &emprestimo, const QDate &hoje)
{
    if (emprestimo.isValid() && devolucao < emprestimo)
        return Desfecho::recusado(DevolucaoAntesDoEmprestimo.arg(formataData(devolucao), formataData(emprestimo)));
    if (devolucao > hoje) return Desfecho::recusado(DevolucaoDepoisDeHoje.arg(formataData(devolucao), formataData(hoje)));
    return Desfecho::feito();
}

Desfecho ConfereDevolucao(TDm &dm, const DevolucaoEmprestimo &d)
{
    const QStringList faltam = FaltamDevolucao(d);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    QSqlQuery q = dm.executa(QStringLiteral("select ept_dtemprestimo from emprestimo where ept_codigo = ?"), {d.emprestimo});
    if (!ProximaLinha(dm, q)) return Desfecho::recusado(QStringLiteral("Empréstimo não encontrado."));
    Desfecho r = ConfereDataDevolucao(d.data, q.value(0).toDate(), d.hoje);
    if (!r.ok()) r.campos = QStringList{QStringLiteral("Data da devolução")};
    return r;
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
    // The body may run more than once, so all it works out is set inside it; `apagadas` starts
    // again at 0, or the deletions of an undone attempt would be counted too.
    const Desfecho r = ExecutaGravacaoRepetindo(dm, o, [&] {
        apagadas = 0;
        QSqlQuery q = dm.executa(QStringLiteral("select ept_dtemprestimo, coalesce(ept_finalizado, 0) from emprestimo "
                                                "where ept_codigo = ?"),
                                 {d.emprestimo});
        if (!ProximaLinha(dm, q)) return Desfecho::recusado(QStringLiteral("Empréstimo não encontrado."));
        if (q.value(1).toInt() != 0) return Desfecho::recusado(EmprestimoJaDevolvido);
        // A date before the loan would delete instalments of months the
        // equipment was still out; one still to come would keep some it must.
        if (Desfecho r = ConfereDataDevolucao(d.data, q.value(0).toDate(), d.hoje); !r.ok()) return r;
        // Lets go of the finished select before the next statement runs.
        q = QSqlQuery();
        // The condition on ept_finalizado decides between two workstations that both read the loan
        // as open: the second update matches no row, the count is 0 instead of 1, and that return
        // is refused before any title is touched.
        const int finalizando = dm.executaComando(
            QStringLiteral("update emprestimo set ept_dtdevolucao = ?, ept_hrdevolucao = ?, ept_obsdevolucao = ?, "
                           "ept_finalizado = 1, ept_micrologdevolucao = ? "
                           "where ept_codigo = ? and coalesce(ept_finalizado, 0) = 0"),
            {d.data, d.hora.trimmed().left(5), TextoValor(CortaComoGravado(EmMaiusculas(d.obs), 5000), true), UsuarioLog(),
             d.emprestimo});
        if (finalizando != 1) return Desfecho::recusado(EmprestimoJaDevolvido);
        if (!d.excluiParcelasAVencer) return Desfecho::feito(EmprestimoFinalizado);
        // An instalment something else holds (a slip at the bank, a closing
        // that bills it, a settlement of 0,00 by discount) stays as it is.
        const QString aVencer = QStringLiteral(
            "r.ept_codigo = ? and r.rpg_tipo = 1 and r.rpg_natureza = ? and r.rpg_origem = ? "
            "and coalesce(r.rpg_vlrpago, 0) = 0 and r.rpg_dtvencimento > ?");
        // In the order of the four marks in `aVencer`; the two travel together through the lock,
        // the list and the delete. The due date is compared strictly: with a return on 15/03, an
        // instalment due that day stays and one due on 10/04 is a candidate.
        const QVariantList valores{d.emprestimo, constantes::natureza::Emprestimo, constantes::origem::Emprestimo,
                                   d.data};
        // Locked before the rule answers: a closing or a slip of the same
        // moment either came first and keeps its instalment, or waits.
        const QList<TituloRetido> mantidas = TitulosRetidosTravando(dm, aVencer, valores);
        // The keys are gathered first so that the select is closed before rows of the same table
        // are deleted.
        QList<std::pair<qint64, int>> chaves;
        q = dm.executa(QStringLiteral("select r.rpg_codigo, r.rpg_parcela from recpag r where ") + aVencer, valores);
        while (ProximaLinha(dm, q)) chaves.append({q.value(0).toLongLong(), q.value(1).toInt()});
        q = QSqlQuery();
        for (const auto &[serie, parcela] : chaves) {
            // Series and instalment are compared together: if only instalment 2 of a series is
            // held, 1 and 3 can still be deleted.
            const bool retida = std::any_of(mantidas.begin(), mantidas.end(), [&](const TituloRetido &t) {
                return t.serie == serie && t.parcela == parcela;
            });
            // The conditions again in the statement: a payment taken meanwhile keeps its title.
            if (!retida)
                apagadas += dm.executaComando(
                    QStringLiteral("delete from recpag r where r.rpg_codigo = ? and r.rpg_parcela = ? and ") + aVencer,
                    QVariantList{serie, parcela} + valores);
        }
        // One line is added for each held title, so the user learns which instalments remain
        // although the return succeeded.
        QString texto = EmprestimoFinalizado;
        for (const TituloRetido &t : mantidas) texto += u'\n' + ParcelaMantidaNaDevolucao.arg(t.texto());
        return Desfecho::feito(texto);
    });
    // A refused or failed return reports 0, even if some deletes had run before the failure.
    if (excluidas) *excluidas = r.ok() ? apagadas : 0;
    return r;
}

}  // namespace velkor

/*
 * Plans, checks and writes the instalments of a loan as receivable titles. The plan fills a list
 * of lines, which is checked as a whole before the transaction opens, whether or not it was
 * changed since. All titles of one run share a generated series number, which the caller receives
 * only after the write succeeded.
 */
#include "services/financeiroemprestimo.h"

#include "core/base/sqlliterals.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "members/buscasassociado.h"
#include "members/titulosmembro.h"

#include <QSqlQuery>

namespace velkor {

Desfecho GeraParcelasEmprestimo(Money valor, int parcelas, const QDate &primeiroVencimento, QList<LinhaParcela> &linhas)
{
    // The old lines are cleared too, so that a plan made for an earlier date does not remain
    // beside the refusal.
    if (!primeiroVencimento.isValid()) {
        linhas.clear();
        return Desfecho::recusado(PrimeiroVencimentoObrigatorio);
    }
    return PlanoParcelas(valor, parcelas, primeiroVencimento, Absorcao::Primeira, linhas);
}

Desfecho ConfereFinanceiroEmprestimo(const FinanceiroEmprestimo &f)
{
    // The sum must match to the cent: three lines of 33,33 give 99,99 and are refused for a loan
    // of 100,00. The test for an empty list is separate because no lines would add up to a value
    // of zero.
    if (f.linhas.isEmpty() || SomaParcelas(f.linhas) != f.valor) return Desfecho::recusado(SomaParcelasEmprestimo);
    for (const LinhaParcela &l : f.linhas)
        if (!l.vencimento.isValid() || l.valor <= Money())
            return Desfecho::recusado(QStringLiteral("Cada parcela precisa de vencimento e valor, por favor verifique."));
    return Desfecho::feito();
}

Desfecho LancaFinanceiroEmprestimo(TDm &dm, const FinanceiroEmprestimo &f, qint64 *serie)
{
    const Desfecho conferido = ConfereFinanceiroEmprestimo(f);
    if (!conferido.ok()) return conferido;
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmLancaFinanceiroEmprestimo");
    o.falha = ErroFinanceiroEmprestimo;
    // Declared outside the block so that it can be handed over once the transaction has ended.
    qint64 gerada = 0;
    const Desfecho d = ExecutaGravacao(dm, o, [&] {
        // Titles of a loan deleted meanwhile would belong to nothing.
        QSqlQuery q = dm.executa(QStringLiteral("select 1 from emprestimo where ept_codigo = ?"), {f.emprestimo});
        if (!ProximaLinha(dm, q)) return Desfecho::recusado(EmprestimoNaoEncontrado);
        gerada = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        // A member that cannot be read leaves the titles without collector and
        // the share on the cost centre of company 0, as the lookups answer.
        const int cobrador = BuscaCobradorAssociado(f.membro).value_or(0);
        const int centroCusto = BuscaCentroCustoEmpresa(BuscaEmpresaAssociado(f.membro).value_or(0));
        const QString historico = QStringLiteral("REF. EMPRESTIMO ") + f.nome.trimmed();
        const int quantidade = int(f.linhas.size());
        QList<TituloMembro> titulos;
        // Three lines become instalments 1, 2 and 3 of the same series, numbered by their place in
        // the list and not by due date.
        for (int i = 0; i < quantidade; ++i) {
            TituloMembro t;
            t.serie = gerada;
            t.parcela = i + 1;
            t.origem = constantes::origem::Emprestimo;
            t.natureza = constantes::natureza::Emprestimo;
            // The company is the one of the user's session, while the cost centre above comes from
            // the member's company; the two can differ.
            t.empresa = sessao().InfoUsuario.Usr_EmpCodigo;
            t.membro = f.membro;
            t.planoConta = sessao().InfoCfg.Cfg_PlcEmprestimo;
            t.cobrador = cobrador;
            t.vencimento = f.linhas[i].vencimento;
            t.valor = f.linhas[i].valor;
            t.rotulo = RotuloParcela(i + 1, quantidade);
            t.historico = CortaComoGravado(historico, 1000);
            t.documento = QStringLiteral("EMPRESTIMO");
            t.emprestimo = f.emprestimo;
            titulos << t;
        }
        InsereTitulosMembro(dm, titulos, centroCusto);
        return Desfecho::feito(FinanceiroEmprestimoGerado);
    });
    // On a refusal or failure the caller's variable is left untouched. The pointer may be null
    // when the series is not wanted.
    if (d.ok() && serie) *serie = gerada;
    return d;
}

}  // namespace velkor

#pragma once
// "Lançar financeiro para ...": splits a loan's value into instalments (by
// the automatic split or line by line) and writes them as the member's
// receivable titles. Opened from the loan list for its current loan.

#include "core/base/money.h"
#include "core/forms/frmauxpadrao.h"
#include "services/telas/entradaparcelas.h"
#include "services/financeiroemprestimo.h"

#include <memory>

class QLabel;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class TFrmLancaFinanceiroEmprestimo : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmLancaFinanceiroEmprestimo(QWidget *owner, Money valor, qint64 emprestimo, qint64 membro, const QString &nome);

    QLabel *lbTitulo;
    TZNEdit *edValorEmprestimo;
    TData *edPrimeiroVencimento;
    TZNEdit *edParcelas;
    QPushButton *btGerarParcelas;
    TData *edVencimento;
    TZNEdit *edValor;
    QPushButton *btIncluirParcela;
    TZNStg *grdParcelas;
    QLabel *lbSoma;

    const QList<LinhaParcela> &parcelas() const { return m_parcelas->linhas(); }

    void btGerarParcelasClick();
    void edValorEnter();
    void btIncluirParcelaClick();
    void ExcluiParcela();
    void btGravarClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    qint64 m_emprestimo;
    qint64 m_membro;
    QString m_nome;
    std::unique_ptr<EntradaParcelas> m_parcelas;
};

}  // namespace velkor

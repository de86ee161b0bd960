#pragma once
// "Devolução de empréstimos": records the return of a loan's equipment,
// finishes the loan and, when ticked, deletes its instalments still to fall
// due after the return. Opened from the loan list, which searches again after.

#include "core/forms/frmauxpadrao.h"

class QCheckBox;
class QLabel;

namespace velkor {

class TData;
class TMemoFormatado;
class TZNHora;

class TFrmDevolucaoEmprestimo : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // `acao` is what the list passes; the return does not depend on it.
    TFrmDevolucaoEmprestimo(QWidget *owner, int acao, qint64 emprestimo);

    QLabel *lbTitulo;
    TData *edData;
    TZNHora *edHora;
    TMemoFormatado *mmObs;
    QCheckBox *ckExcluirParcelas;

    void btGravarClick();

private:
    qint64 m_emprestimo;
};

}  // namespace velkor

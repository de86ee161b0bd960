#pragma once
// "Empréstimo": the equipment loans, the return data of the current one, the
// loan record in include, alter or read-only mode, its delete, and the
// actions of a loan's life: promissory note, Word contract (two models),
// return receipt, instalments and return.

#include "core/forms/frmpadrao.h"

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace velkor {

class TFrmEmprestimo : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmEmprestimo(QWidget *owner);

    // "&1 - Informações da devolução"
    QLabel *lbDtDevolucao, *lbHrDevolucao, *lbResponsavel;
    QPlainTextEdit *mmObs;
    QMenu *mnContrato;
    QAction *mmContratoModelo2, *mmComprovante;

    void btPromissoriaClick();
    // Model 1 or 2 of the Word contract.
    void btContratoClick(int modelo);
    void btComprovanteClick();
    void btFinanceiroClick();
    void btDevolverClick();

private:
    void mostraDevolucao();
    QString campoLinha(const char *campo) const;
};

}  // namespace velkor

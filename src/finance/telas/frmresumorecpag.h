#pragma once
// "Resumo gerencial de Pagamentos e Recebimentos": the open titles of the
// logged user's company due today (the database server's day) or earlier,
// with the overdue and the day's totals and the cash flow, and the cheques
// received and issued that are due. Read-only; everything is read when it
// opens.

#include "core/shell/dialogopadrao.h"
#include "finance/resumofinanceiro.h"

class QLabel;
class QTabWidget;

namespace velkor {

class TZNStg;

class TFrmResumoRecPag : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmResumoRecPag(QWidget *owner);

    const ResumoFinanceiro &resumo() const { return m_resumo; }

    QTabWidget *pcResumo;
    TZNStg *sgPagar, *sgReceber, *sgChequesRecebidos, *sgChequesEmitidos;
    QLabel *lbPagarAtraso, *lbPagarDia, *lbPagarGeral;
    QLabel *lbReceberAtraso, *lbReceberDia, *lbReceberGeral, *lbFluxoCaixa;
    QLabel *lbTotalRecebidos, *lbTotalEmitidos;

private:
    ResumoFinanceiro m_resumo;
};

// The cash flow's colour: navy above zero, maroon otherwise.
QColor CorFluxoCaixa(const Money &fluxo);

}  // namespace velkor

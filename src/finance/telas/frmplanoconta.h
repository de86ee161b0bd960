#pragma once
// "Plano de contas": the chart list (permission line 1010, lookup kind 2),
// drawn blue for posting accounts and bold black for grouping ones, with its
// printout, and the editor "Cadastro de plano de contas".

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/vinculos.h"
#include "finance/planocontas.h"

#include <QVariantList>

#include <vector>

class QComboBox;

namespace velkor {

class TZNEdit;

class TFrmPlanoConta : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmPlanoConta(QWidget *owner);

    // The listed rows in the grid's order: code, number, description.
    std::vector<QVariantList> linhasListadas() const;
    void btImprimirClick();
};

class TFrmCadPlanoConta : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadPlanoConta(QWidget *owner);

    TZNEdit *edConta;
    QComboBox *cbNatureza;
    TZNEdit *edDescricao;
    TZNEdit *edMeta;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    Vinculos<PlanoConta> m_campos;
    PlanoConta m_lido;  // as loaded; empty for a new one
};

}  // namespace velkor

#pragma once
// Base of the movement lists (payables and receivables, funerals): the list
// base's grid, profile, sort and toolbar, with a filter panel of the
// descendant's own instead of the search row, no permission line and no
// selection mode. Descendants override Pesquisa (fill the grid with
// CarregaConsulta, then AplicaOrdenacao), Incluir, Alterar, SomenteLeitura
// and Excluir.

#include "core/forms/frmpadrao.h"

namespace velkor {

class TFrmPadraoMov : public TFrmPadrao {
    Q_OBJECT
public:
    // The configuration's permission line is not used.
    TFrmPadraoMov(QWidget *owner, ConfiguracaoLista configuracao);

    QWidget *pnFiltro;  // the descendant's filter controls

    void Pesquisa() override {}

public slots:
    void btIncluirClick() override;
    void btAlterarClick() override;
    void btLeituraClick() override;
    void dbResultadoDblClick() override;

protected:
    void Incluir() override {}
    void Alterar() override {}
    void SomenteLeitura() override {}
    void Excluir() override {}
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

}  // namespace velkor

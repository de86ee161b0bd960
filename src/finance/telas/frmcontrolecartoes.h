#pragma once
// "Controle de Cartões": the card credits not yet reconciled; the ones the
// card company paid are marked and stamped with the receipt date.

#include "core/forms/frmauxpadrao.h"
#include "finance/conciliacao.h"
#include "finance/telas/grademarcada.h"

#include <vector>

class QLabel;
class QPushButton;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmControleCartoes : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmControleCartoes(QWidget *owner);

    TData *edEmissaoIni, *edEmissaoFim, *edVencimentoIni, *edVencimentoFim, *edRecebimento;
    TZNEdit *edValorIni, *edValorFim;
    TZNCombo *cbConta;
    QPushButton *btBuscar, *btBaixar, *btSair;
    TZNStg *stCartoes;
    QLabel *lbRegistros, *lbTotal, *lbSelecionados, *lbTotalSelecionados;

public slots:
    void btBuscarClick();
    void btBaixarClick();
    void Alterna(int linha);

private:
    void mostraTotais();

    std::vector<financeiro::MovimentoCartao> m_movs;
    Marcas m_marcas;
};

}  // namespace velkor

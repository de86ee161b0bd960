#pragma once
// "Cadastro de contas a pagar em lote": one payable for many suppliers, each
// with its own value and its own default cost centre, saved as a title per
// supplier in one transaction.

#include "core/forms/frmcadpadrao.h"
#include "finance/titulos.h"

#include <vector>

class QLabel;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmCadContaPagarLote : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadContaPagarLote(QWidget *owner);

    TZNEdit *edParcela;
    TZNEdit *edDocumento;
    TZNCombo *cbEmpresa;
    TCampoConsulta *edFornecedor;
    TCampoConsulta *edPlanoConta;
    TData *edEmissao;
    TData *edVencimento;
    TZNEdit *edValor;
    TMemoFormatado *mmHistorico;
    QToolButton *btIncluirFornecedor;
    TZNStg *sgFornecedores;
    QLabel *lbTotal;

    const std::vector<LinhaLote> &linhas() const { return m_linhas; }
    // "Incluir fornecedor na lista.": the supplier typed with his default
    // cost centre, the value and the history as they stand now.
    void btIncluirFornecedorClick();
    // The Delete key on the grid (asks first).
    void ExcluiFornecedor(int linha);

protected:
    Desfecho Grava() override;
    void Prepara() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void atualizaGrade();
    std::vector<LinhaLote> m_linhas;
};

}  // namespace velkor

#pragma once
// "Pagamento": the open payables are searched, marked one by one through the
// settlement-values dialog, paid by cash or the firm's own cheque lines on
// accounts, and settled together when the lines equal the amount marked.

#include "core/forms/consultas.h"
#include "core/shell/dialogopadrao.h"
#include "finance/pagamento.h"

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmPgto : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmPgto(QWidget *owner);

    // How the settlement-values dialog is shown; tests replace it.
    static std::function<int(QDialog &)> ExibeDialogo;

    TCampoConsulta *edFornecedor;
    QLineEdit *edDcto, *edNN;
    TData *edEmissaoDe, *edEmissaoAte, *edVencimentoDe, *edVencimentoAte, *edBaixa, *edVencimento;
    TZNEdit *edValorDe, *edValorAte, *edValor;
    TZNCombo *cbEmpresa, *cbConta;
    QComboBox *cbFpgto;
    QLineEdit *edBanco, *edAgencia, *edConta, *edNumero, *edEmitente, *edCpf, *edRg;
    TZNStg *stTitulos, *stPagamentos;
    QLabel *lbTitulos, *lbAberto, *lbDesc, *lbMulta, *lbJuros, *lbTotal;
    QPushButton *btBuscar, *btIncluir, *btPagar, *btSair;

    const std::vector<financeiro::TituloAPagar> &titulos() const { return m_titulos; }
    const std::vector<financeiro::LinhaPagamento> &linhas() const { return m_linhas; }

public slots:
    void btBuscarClick();
    void marca(int linha);
    void cbFpgtoChange();
    void cbContaChange();
    void AtualizaIncluir();
    void btIncluirClick();
    void excluiLinha();
    void btPagarClick();
    void btSairClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool cheque() const;
    std::optional<financeiro::LinhaPagamento> linhaDigitada() const;  // nothing while the value is refused
    void limpaListas();
    void mostraTitulo(int linha);
    void mostraTotais();
    void mostraLinhas();
    void buscaEmitente();

    std::vector<financeiro::TituloAPagar> m_titulos;
    std::vector<financeiro::LinhaPagamento> m_linhas;
    int m_caixaDia = -1;
    EmitenteDoCheque m_emitente;
};

}  // namespace velkor

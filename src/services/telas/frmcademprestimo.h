#pragma once
// "Cadastro de empréstimo": one loan of a member's holder or dependant with
// its item lines. The loan list opens it in include, alter or read-only mode.

#include "core/forms/frmcadpadrao.h"
#include "services/emprestimos.h"
#include "services/telas/entradaitens.h"

class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmCadEmprestimo : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadEmprestimo(QWidget *owner);

    TZNEdit *edCodigo;
    TData *edData, *edVencimento;
    TCampoConsulta *edContrato;
    TZNCombo *cbAssociado;
    TCampoConsulta *edProduto;
    TZNEdit *edQtde, *edUnitario, *edTotalItem;
    QPushButton *btAdicionar;
    TZNStg *grdItens;
    TZNEdit *edTotal;

    const QList<ItemEmprestimo> &itens() const { return m_itens; }

    // Leaving "Contrato": the holder and his dependants in the borrower list.
    void edContratoExit();
    void edProdutoExit();
    void RecalculaItem();
    void btAdicionarClick();
    // Double-click on a line: it goes back to the entry fields for change.
    void grdItensDblClick(int linha);
    void ExcluiItem();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void limpaEntrada();
    void mostraItens();

    EntradaItens<2> m_entrada;
    QList<ItemEmprestimo> m_itens;
    DadosEmprestimo m_lido;  // the loan as loaded; empty for a new one
    qint64 m_membro = 0;
    QString m_contratoMembro;  // the contract m_membro and the borrower were loaded for
    int m_linhaAlterada = -1;  // the line a double-click chose; -1 appends
};

}  // namespace velkor

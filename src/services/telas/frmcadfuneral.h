#pragma once
// "Cadastro de funeral": one funeral of a member's holder or dependant with
// its items, instalments, burial and transfer data, responsible person and
// payer; the member's titles for reference. The funeral list opens it in
// include, alter or read-only mode.

#include "core/forms/frmcadpadrao.h"
#include "services/telas/entradaitens.h"
#include "services/telas/entradaparcelas.h"
#include "members/tituloretido.h"
#include "services/funerais.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNHora;
class TZNStg;

class TFrmCadFuneral : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadFuneral(QWidget *owner);

    TZNEdit *edCodigo;
    TData *edData;
    TCampoConsulta *edFuneraria;
    TCampoConsulta *edContrato;
    TZNCombo *cbFalecido;
    TZNEdit *edNome, *edCep, *edEndereco, *edNumero, *edBairro, *edCidade, *edFone;
    QComboBox *cbFormaPgto, *cbSituacao, *cbTerceirizado, *cbPreparacao;
    TZNEdit *edParcelas;
    TData *edPrimeiroVencimento;
    TZNEdit *edComplementacao, *edNomeResp, *edFoneResp;
    TData *edDtSep;
    TZNHora *edHrSep;
    TZNEdit *edLocalSep, *edQuadra, *edLote, *edTransladoDe, *edTransladoPara;
    QTabWidget *pcFuneral;
    // Items
    TCampoConsulta *edProduto;
    TZNEdit *edQtde, *edUnitario, *edTotalItem;
    QPushButton *btAdicionarItem;
    TZNStg *grdItens;
    TZNEdit *edSubtotal, *edDesconto, *edTotal;
    // Instalments
    QPushButton *btGerarParcelas, *btIncluirParcela;
    TData *edVencimento;
    TZNEdit *edValorParcela;
    TZNStg *grdParcelas;
    QLabel *lbSomaParcelas;
    TMemoFormatado *mmObs, *mmObsTranslado;
    TZNStg *grdMensalidades;
    TZNEdit *edPagNome, *edPagCpf, *edPagRg, *edPagFone;

    const QList<ItemFuneral> &itens() const { return m_itens; }
    const QList<LinhaParcela> &parcelas() const { return m_parcelas->linhas(); }

    // The member step on leaving "Contrato".
    void edContratoExit();
    void edProdutoExit();
    void RecalculaItem();
    void btAdicionarItemClick();
    void ExcluiItem();
    void edDescontoExit();
    void cbFormaPgtoChange();
    void btGerarParcelasClick();
    void edValorParcelaEnter();
    void btIncluirParcelaClick();
    void ExcluiParcela();
    void edPagCpfExit();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    // Closing after a save: the list of the slips it left to print again
    // first, once its message was read.
    void accept() override;

private:
    void limpaMembro();
    // "Parcelas" open only for "A PRAZO".
    void aplicaFormaPgto();
    void mostraItens();
    void mostraTotais();
    void carregaMensalidades(qint64 membro);
    DadosFuneral dados() const;

    EntradaItens<3> m_entrada;
    QList<ItemFuneral> m_itens;
    DadosFuneral m_lido;  // the funeral as loaded; empty for a new one
    std::unique_ptr<EntradaParcelas> m_parcelas;
    qint64 m_membro = 0;
    QString m_contratoMembro;  // the contract m_membro and the deceased were loaded for
    Money m_desconto;  // the discount in force
    QList<BoletoParaReimprimir> m_reimprimir;  // of the save committed
};

}  // namespace velkor

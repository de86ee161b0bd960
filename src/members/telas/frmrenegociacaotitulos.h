#pragma once
// "Renegociação de títulos": a member's open titles are marked, a discount
// given and an editable preview of the new instalments confirmed before they
// replace the marked titles. "Origem da renegociação" lists the titles a
// renegotiation instalment absorbed.

#include "core/forms/frmauxpadrao.h"
#include "members/renegociacao.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class TFrmRenegociacaoTitulos : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmRenegociacaoTitulos(QWidget *owner);

    TZNEdit *edPessoa;
    QPushButton *btConPessoa;
    QLineEdit *edPessoaDesc;
    QPushButton *btBuscar;
    QLineEdit *edAberto, *edPagos, *edAtraso, *edMedio;
    TZNStg *stTitulos;
    QLineEdit *edQtdeSel, *edTotSel;
    TZNEdit *edDesconto;
    QLineEdit *edTotGeral;
    TZNEdit *edParcela;
    TData *edVencimento;
    QPushButton *BitBtn1;
    QLineEdit *edSubTotal, *edTotal;
    QWidget *pnPrevia;
    QLabel *Label15, *Label20, *Label21;
    QTableWidget *dbgDesmembramento;
    QPushButton *Button1;
    QPushButton *btOrigem;

    void edPessoaExit();
    void btBuscarClick();
    void alterna(int linha);
    void BitBtn1Click();
    void Button1Click();
    void btGravarClick();
    void btOrigemClick();
    void btCancelarClick();

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    PedidoRenegociacao pedido() const;
    // Any change to the selection, discount, count or date throws the preview away.
    void invalidaPrevia();
    void atualizaSelecao();
    // The preview as the user edited it; a value that is no amount is refused
    // naming its instalment, never read as zero.
    Desfecho lePrevia(QList<ParcelaPrevia> &previa) const;

    qint64 m_membro = 0;
    PosicaoTitulos m_posicao;
    bool m_previa = false;
};

class TFrmOrigemRenegociacao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmOrigemRenegociacao(QWidget *owner, qint64 serie);
    TZNStg *grade;
};

}  // namespace velkor

#pragma once
// "Conferência de caixa": closed desks audited by reading the receipts'
// barcodes or the members' contracts; and "Corrigir mensalidades baixadas
// erradas de outro caixa": a member's instalments settled in the user's desks.

#include "core/forms/frmauxpadrao.h"
#include "finance/conferenciacaixa.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNEdit;
class TZNStg;

class TFrmConferenciaCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConferenciaCaixa(QWidget *owner);

    TCampoConsulta *edColaborador;
    QComboBox *cbTipo;
    TData *edDataIni, *edDataFim;
    QPushButton *btBuscar, *btConferir, *btConfirmar, *btSair, *btBuscarParcela;
    TZNStg *stCaixas, *stParcelas;
    TZNEdit *edBarras;
    QLabel *lbFaltam;
    QTabWidget *pcAbas;

public slots:
    void btBuscarClick();
    void btConferirClick();
    void btBuscarParcelaClick();
    void btConfirmarClick();
    void DesmarcaAtual();

private:
    void mostraAba(bool conferencia);
    void mostraParcelas();

    std::vector<financeiro::CaixaConferencia> m_caixas;
    std::vector<financeiro::ParcelaConferencia> m_parcelas;
    int m_caixa = 0;
};

class TFrmCorrigirParcelasBaixadasEmOutroCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmCorrigirParcelasBaixadasEmOutroCaixa(QWidget *owner);

    TCampoConsulta *edAssociado;
    QPushButton *btBuscar;
    TZNStg *stParcelas;

public slots:
    void btBuscarClick();
};

}  // namespace velkor

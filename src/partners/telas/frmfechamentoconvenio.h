#pragma once
// "Fechamento de convênio": loads an agreement's month (the stored closing or
// the month's titles for a new one), lets the user drop and restore rows
// (Delete/Insert) and add a member's further open titles, and stores,
// closes, re-opens, deletes or prints the closing. The picker
// (TFrmFechamentoConvenioSelTitulo) adds one title of the current row's member.

#include "core/forms/frmcadpadrao.h"
#include "partners/fechamentoconvenio.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
class TZNCompetencia;
class TZNStg;

class TFrmFechamentoConvenio : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmFechamentoConvenio(QWidget *owner);

    TCampoConsulta *edConvenio;
    TZNCompetencia *edRef;
    QPushButton *btCarregar;
    TZNStg *grdTitulos;
    QLineEdit *edNfs;
    QLineEdit *edNossoNumero;
    TZNCombo *cbConta;
    QLineEdit *edMensalidades, *edPercDesconto, *edVlrDesconto, *edOutros, *edTotal;
    QTabWidget *pgcInfo;
    QPlainTextEdit *memObs;
    QLineEdit *edResMensalidades, *edRemocao, *edTxAdesao, *edFuneral, *edRenegociacao, *edEmprestimo, *edConsulta,
        *edOutrosItens;
    QPushButton *btFechar, *btExcluir, *btReabrir, *btLimpar, *btImprimir;
    QMenu *mnImprimir;
    QAction *acIncluirParcelas;

    const FechamentoConvenio &fechamento() const { return m_f; }
    // 1 a new closing on the grid, 2 a stored one.
    int acao() const { return m_acao; }

    void btCarregarClick();
    void GravarClick();
    void FecharClick();
    void ReabrirClick();
    void ExcluirClick();
    void LimparClick();
    void SairClick();
    void IncluirParcelasClick();
    // The Delete/Insert keys on the current row.
    void AlternaLinhaAtual();
    void Imprime(int modelo);

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void reject() override;

private:
    void mostraLinhas();
    void mostraTotais();
    void ajustaBotoes();
    // The bill references as typed, into `f`.
    void colhe(FechamentoConvenio &f) const;
    void limpa();
    void liberaFiltro(bool livre);

    FechamentoConvenio m_f;
    FechamentoConvenio m_carregado;  // as loaded, to know whether leaving loses anything
    int m_acao = 1;
    bool m_saindo = false;
};

}  // namespace velkor

#pragma once
// "Recebimento de mensalidade": the cashier finds a member (contract, booklet
// barcode or slip number), marks the open instalments, enters the means of
// payment and receives them into his desk of the day in one settlement;
// then the receipt and the member's automatic booklet. The "PAGAS" list
// reprints a receipt or sends the authentication line to the receipt printer.

#include "core/base/money.h"
#include "core/forms/consultas.h"
#include "core/shell/dialogopadrao.h"
#include "finance/recebimentomensalidade.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class TFrmRecMensalidade : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmRecMensalidade(QWidget *owner);

    // Single-title mode for the clinic: the consultation series `pSql`, the
    // member's contract and the movements' description.
    void setSQLAuxConsulta(const QString &pSql, const QString &pAssociado, const QString &pHist);

    // How the settlement-values dialog is shown; tests replace it.
    static std::function<int(QDialog &)> ExibeDialogo;
    // How the cashier picks one of the members or accounts a slip number
    // names (the index of the choice, -1 none); tests replace it.
    static std::function<int(QWidget *, const QStringList &)> EscolheDono;

    TZNEdit *edAssociado, *edNossoNumero, *edVlrPago;
    QToolButton *btConsultaAssociado;
    QLineEdit *edNome, *edBanco, *edAgencia, *edConta, *edNcheque, *edEmitente, *edCpf, *edRg;
    QComboBox *cbTipo, *cbFpgto;
    TData *edVencimento;
    TZNStg *stMensalidade, *stFinanceiro;
    QWidget *pnFiltro, *pnRecebimento;
    QLabel *lbPendente, *lbCaixa, *lbParcelas, *lbSelecionado, *lbAjuda;
    QPushButton *btBuscar, *btIncluir, *btAutent, *btRecibo, *btReceber, *btSair;

    const std::vector<financeiro::ParcelaListada> &parcelas() const { return m_parcelas; }
    const std::vector<financeiro::MeioLiquidacao> &meios() const { return m_meios; }
    Money totalSelecionado() const { return m_selecionado; }
    Money totalRecebido() const { return m_recebido; }
    qint64 codigoAssociado() const { return iCodAssoc; }

public slots:
    void edAssociadoExit();
    void btBuscarClick();
    void cbTipoChange();
    void marca(int linha);
    void cbFpgtoChange();
    void AtualizaIncluir();
    void btIncluirClick();
    void excluiMeio();
    void btReceberClick();
    void btReciboClick();
    void btAutentClick();
    void btSairClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool aVencer() const;
    // The member found by contract, barcode or slip number onto the screen;
    // false when outside the user's portfolio or barred.
    bool aceitaMembro(const financeiro::MembroRecebimento &membro);
    void limpaListas();
    void limpaTela();
    void mostraTotais();
    void atualizaReceber();
    void preencheLinha(int linha);
    void buscaEmitente();

    std::vector<financeiro::ParcelaListada> m_parcelas;
    std::vector<financeiro::MeioLiquidacao> m_meios;
    Money m_selecionado, m_pendente, m_recebido;
    qint64 iCodAssoc = 0;
    EmitenteDoCheque m_emitente;
    QString sBarrasAux;
    qint64 m_serieConsulta = 0;  // single-title mode
    QString sHisticoBxClinica;
    QString m_banco, m_agencia, m_conta, m_numero;  // bank data of the last means
};

}  // namespace velkor

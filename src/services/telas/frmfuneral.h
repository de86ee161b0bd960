#pragma once
// "Funeral": the funerals found by six filters, the details of the current
// one, the record in include, alter or read-only mode, the delete of a
// funeral with its items and titles, and its printouts and free receipt.

#include "core/forms/frmpadraomov.h"
#include "services/funerais.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNEdit;
class TZNStg;

class TFrmFuneral : public TFrmPadraoMov {
    Q_OBJECT
public:
    explicit TFrmFuneral(QWidget *owner);

    TZNEdit *edFalecido, *edCodigo;
    TCampoConsulta *edFuneraria;
    TData *edEmissaoDe, *edEmissaoAte, *edSepDe, *edSepAte;
    QComboBox *cbTerceirizado, *cbSituacao;
    // Details
    QLabel *lbData, *lbHora, *lbLocal, *lbQuadra, *lbLote, *lbPreparacao, *lbComplementacao, *lbTransladoDe,
        *lbTransladoPara;
    TZNStg *grdItens;
    QPlainTextEdit *mmObs;
    QLabel *lbPagNome, *lbPagCpf, *lbPagRg, *lbPagFone;

    FiltroFunerais filtro() const;
    void Pesquisa() override;
    void btAutorizacaoClick();
    void btPromissoriaClick();
    void btReciboClick();

protected:
    void Incluir() override;
    void Alterar() override;
    void SomenteLeitura() override;
    void Excluir() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void mostraDetalhe();
    QString campoLinha(const char *campo) const;
    void imprime(int tipo);
};

}  // namespace velkor

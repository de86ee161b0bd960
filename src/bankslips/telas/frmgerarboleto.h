#pragma once
// "Gerar boleto": the user lists members of one slip account; their open
// titles get slip numbers and their slips are previewed (emissaoboleto.h).

#include "bankslips/contaboleto.h"
#include "bankslips/titulo.h"
#include "core/forms/frmauxpadrao.h"

#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velkor {

class TZNEdit;
class TZNStg;

class TFrmGerarBoleto : public TFrmAuxPadrao {
    Q_OBJECT
public:
    enum Coluna { Contrato, Associado, Codigo, Colunas };

    explicit TFrmGerarBoleto(QWidget *owner);

    QComboBox *cbConta;
    QLineEdit *edBanco, *edAgencia, *edConta;
    TZNEdit *edAssociado;
    QPushButton *btConAssociado;
    QLineEdit *edNomeAssociado;
    QPushButton *btIncluir;
    TZNStg *stAssociados;
    QLabel *lbAssociados;

    // The slips' preview; tests take the records instead.
    std::function<void(TRLBTitulo &titulo, QWidget *dono)> visualiza;

    void cbContaChange();
    void edAssociadoExit();
    void btIncluirClick();
    void excluiAssociado();
    void btGravarClick();
    void btCancelarClick();
    int quantidade() const { return int(m_codigos.size()); }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    const TInfoCta &contaAtual() const;
    void reiniciaGrade();
    void acompanhaLista();

    QList<TInfoCta> m_contas;
    QList<qint64> m_codigos;  // the grid's members, in its order
    qint64 m_codigoDigitado = 0;
};

}  // namespace velkor

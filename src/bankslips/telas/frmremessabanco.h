#pragma once
// "Gerar remessa": lists the unsent titles of a slip account, lets the user
// mark them and writes their remittance file into a folder (geracaoremessa.h).

#include "bankslips/contaboleto.h"
#include "bankslips/geracaoremessa.h"
#include "core/forms/frmauxpadrao.h"

#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class TFrmRemessaBanco : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // The grid's columns, as the bank file's fields are gathered from them.
    enum Coluna {
        Marca, Associado, Documento, Pcl, Emissao, Vencimento, Valor, NossoNumero, Endereco, Cidade, CpfCnpj,
        Bairro, Uf, Cep, RpgCodigo, RpgParcela, CtaCodigo, Col17, Col18, Col19, Avalista, Col21, AvalistaCpf,
        Numero, Col24, Colunas
    };

    explicit TFrmRemessaBanco(QWidget *owner);

    QComboBox *cbConta;
    QLineEdit *edBanco, *edAgencia, *edConta, *edCedente;
    QLabel *lbCnab;
    TZNEdit *edAssociado;
    QPushButton *btConAssociado;
    QLineEdit *edNomeAssociado;
    TData *edEmissaoIni, *edEmissaoFim, *edVencimentoIni, *edVencimentoFim;
    QPushButton *btBuscar;
    TZNStg *stTitulos;
    QLineEdit *edLocal;
    QPushButton *btDiretorio;
    QLabel *lbTitulos, *lbValorTotal;
    QPushButton *btTodas, *btNenhuma;

    // The folder dialog; tests answer it.
    std::function<QString(QWidget *dono, const QString &inicio)> escolhePasta;

    void cbContaChange();
    void edAssociadoExit();
    void btBuscarClick();
    void alterna(int linha);
    void btTodasClick();
    void btNenhumaClick();
    void btDiretorioClick();
    void btGravarClick();
    void btCancelarClick();
    int marcadas() const;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    const TInfoCta &contaAtual() const;
    void limpaGrade();
    void atualizaTotais();

    QList<TInfoCta> m_contas;
    QList<TituloRemessa> m_titulos;
};

}  // namespace velkor

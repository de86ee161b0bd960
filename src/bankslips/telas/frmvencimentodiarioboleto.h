#pragma once
// "Vencimentos diários boleto": the open slip titles by due date, with the
// days late and the members' phones, and their printed list.

#include "bankslips/consultasboleto.h"
#include "core/forms/frmauxpadrao.h"
#include "core/report/relatorio.h"

#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

// The filter's lines of the printed list.
struct CabecalhoVencimentoDiario {
    QString associado, contas, periodo, empresas;
};
std::unique_ptr<relatorio::Relatorio> RelatorioVencimentoDiario(const QList<TituloVencimentoDiario> &titulos,
                                                                const CabecalhoVencimentoDiario &cabecalho);

class TFrmVencimentoDiarioBoleto : public TFrmAuxPadrao {
    Q_OBJECT
public:
    enum Coluna { Vazia, Contrato, Associado, Vencimento, Valor, Atraso, Titulo, Parcela, Fone, Celular, Pessoa, Colunas };

    explicit TFrmVencimentoDiarioBoleto(QWidget *owner);

    TZNEdit *edAssociado;
    QPushButton *btConAssociado;
    QLineEdit *edNomeAssociado;
    TData *edDe, *edAte;
    TZNCombo *cbEmpresa, *cbConta;
    QPushButton *btBuscar;
    TZNStg *stTitulos;
    QLabel *lbTotal, *lbQuantidade;
    QPushButton *btImprimir;

    // The preview of the printed list; tests take the document instead.
    std::function<void(const relatorio::Documento &doc, QWidget *dono)> visualiza;

    void edAssociadoExit();
    void btBuscarClick();
    void btImprimirClick();
    void btSairClick();
    const QList<TituloVencimentoDiario> &titulos() const { return m_titulos; }

private:
    QList<TituloVencimentoDiario> m_titulos;
    // The filters of the search that found them, as the printout echoes them.
    CabecalhoVencimentoDiario m_cabecalho;
};

}  // namespace velkor

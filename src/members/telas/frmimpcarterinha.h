#pragma once
// "Carterinhas modelo Cartão": members picked by contract into a list, rows
// marked and their cards printed in the company's card layout.

#include "core/forms/frmauxpadrao.h"
#include "members/carterinhas.h"

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace velkor {

class TFrmImpCarterinha : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmImpCarterinha(QWidget *owner);

    QComboBox *cbTipo, *cbImpressora;
    QLineEdit *edAssociado, *edAssociadoDesc;
    QPushButton *btIncluirAssociado;
    QTableWidget *stContratos;
    QCheckBox *cbImprimirVerso;
    QLabel *lbAndamento;

    void edAssociadoExit();
    void btIncluirAssociadoClick();
    void alternaMarca(int linha);
    void btGravarClick();
    int iQtdeSel = 0;

private:
    void limpa();
    bool emLote() const;
    int m_leiaute = 0;
    int m_tipoAnterior = 0;
    std::vector<CartaoMembro> m_linhas;                      // one per grid row
    std::multimap<qint64, CartaoMembro> m_dependentes;       // held back in batch mode (cdsDep)
};

}  // namespace velkor

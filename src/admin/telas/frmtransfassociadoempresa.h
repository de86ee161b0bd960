#pragma once
// "Transfência de associados entre empresas": moves one member and his open
// monthly fees to another company.

#include "admin/manutencao.h"
#include "core/forms/frmauxpadrao.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TZNCombo;

class TFrmTransfAssociadoEmpresa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmTransfAssociadoEmpresa(QWidget *owner);

    // Leaving the contract edit: name, code and current company.
    void edAssociadoExit();
    void btIniciarClick();

    QLineEdit *edAssociado;
    QPushButton *btConAssociado;
    QLineEdit *edAssociadoDesc;
    QLineEdit *edEmpresa;
    TZNCombo *cbTransferir;
    QLabel *lbPasso1;
    QLabel *lbPasso2;
    QPushButton *btIniciar;  // Gravar and Cancelar of the process dialog
    QPushButton *btSair;

private:
    void limpa();

    std::optional<AssociadoTransferencia> m_associado;
};

}  // namespace velkor

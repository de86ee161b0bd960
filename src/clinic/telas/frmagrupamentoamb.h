#pragma once
// "Cadastro de agrupamento da tabela AMB": a group's name and its exams, each
// typed by its AMB code and added to the list "Exames vinculados". The list
// "Agrupamento AMB" (permission line 1084, F2 kind 19) is the registry's own.

#include "core/forms/frmregistros.h"

class QPushButton;

namespace velkor {

class GradeCodigos;
class TCampoConsulta;
class TZNStg;

class TFrmCadAgrupamentoAmb : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadAgrupamentoAmb(QWidget *owner);

    TCampoConsulta *edExame;
    QPushButton *btIncluirExame;
    TZNStg *stExames;
    GradeCodigos *exames;

    // The exam typed goes to the list (refused when already there).
    void btIncluirExameClick();

protected:
    void Carrega() override;
    GravacaoDependente dependente() const override;

private:
    QList<qint64> m_examesLidos;  // the exams as the group was loaded
};

}  // namespace velkor

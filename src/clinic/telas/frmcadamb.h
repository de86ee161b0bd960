#pragma once
// "Cadastro tabela AMB": an exam's code, typed by the user, and its name. The
// exam request opens it to include an exam or to alter the current one's
// name (the code of a saved exam stays as it is).

#include "clinic/tabelaamb.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/vinculos.h"

namespace velkor {

class TZNEdit;

class TFrmCadAmb : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadAmb(QWidget *owner);

    TZNEdit *edCodigo;
    TZNEdit *edDescricao;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    // Leaving the code of a new exam: a code already in the table is told at once.
    void confereCodigo();

    Vinculos<DadosAmb> m_campos;
    DadosAmb m_lido;  // as loaded; empty for a new one
};

}  // namespace velkor

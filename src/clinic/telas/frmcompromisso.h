#pragma once
// "Cadastro de compromisso": a doctor's blocked period, its dates and hours
// and the reason the agenda shows on the rows it takes. The list
// "Compromisso" (permission line 1074) is the registry's own.

#include "clinic/compromissos.h"
#include "core/forms/frmregistros.h"
#include "core/forms/vinculos.h"

namespace velkor {

class TCampoConsulta;
class TData;
class TZNHora;

class TFrmCadCompromisso : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadCompromisso(QWidget *owner);

    TCampoConsulta *edColaborador;
    TData *edDataInicial;
    TData *edDataFinal;
    TZNHora *edHoraInicial;
    TZNHora *edHoraFinal;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    Vinculos<Compromisso> m_vinculos;
    Compromisso m_lido;  // as loaded; empty for a new one
};

}  // namespace velkor

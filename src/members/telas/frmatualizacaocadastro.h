#pragma once
// "Atualização de cadastro": the member confirms his address and phones; the
// save stamps the confirmation date the status check looks at.

#include "core/forms/frmauxpadrao.h"

namespace velkor {

class TCampoConsulta;
class TZNEdit;

class TFrmAtualizacaoCadastro : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmAtualizacaoCadastro(QWidget *owner, const QString &nome, qint64 codAssoc);

    TZNEdit *edCep, *edEndereco, *edNumero, *edReferencia, *edFone, *edWathsapp;
    TCampoConsulta *edBairro, *edCidade;
    qint64 iCodAssoc;

    void btGravarClick();
    void btCancelarClick();
};

}  // namespace velkor

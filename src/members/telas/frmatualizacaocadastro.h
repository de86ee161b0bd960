#pragma once
// "Atualização de cadastro": the member confirms his address and phones; the
// save stamps the confirmation date the status check looks at.

#include "core/forms/frmauxpadrao.h"
#include "members/notasassociado.h"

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

private:
    // The contact as the controls hold it.
    ContatoAssociado naTela() const;

    ContatoAssociado m_contato;  // as loaded
    ContatoAssociado m_mostrado;  // as the controls showed it once loaded
};

}  // namespace velkor

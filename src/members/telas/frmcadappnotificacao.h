#pragma once
// "Cadastro de notificação": a notification sent to the member's client app.

#include "core/forms/frmauxpadrao.h"

namespace velkor {

class TData;
class TMemoFormatado;
class TZNEdit;
class TZNHora;

class TFrmCadAppNotificacao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCadAppNotificacao(QWidget *owner, const QString &nome, const QString &cpf);

    TZNEdit *edPessoa, *edTitulo, *edImagem, *edVideo;
    TZNHora *edHora;
    TData *edData;
    TMemoFormatado *edDescricao;
    bool bConfirmou = false;

    void btGravarClick();
    void btCancelarClick();

private:
    QString m_cpf;
};

}  // namespace velkor

#pragma once
// "Consulta CPF": the captcha shown, typed, and the name the tax authority
// holds for the CPF written into the caller's name field.

#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TZNEdit;

class TFrmConsultaCPF : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmConsultaCPF(QWidget *owner, QLineEdit *edResp, const QString &dtNasc, const QString &cpf);

    TZNEdit *EditCNPJ, *EditCaptcha;
    QLabel *Image1, *lbAtualizar;
    QPushButton *btConsultar, *btSair;
    QLineEdit *tEdResp;
    QString sDtNasc;

    void AtualizaCaptcha();
    void btConsultarClick();
};

}  // namespace velkor

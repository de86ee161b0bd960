#pragma once
// "ZN4 - Mail": the small composer through which a screen mails a document it
// has just produced, over the company's own account.

#include "core/network/email.h"
#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velkor {

// The mail of the dialog's fields: "Para" in lower case; "CC" visible as
// typed; "CCo" a blind copy (envelope only); one attachment per non-empty line.
MensagemEmail MontaEmailDialogo(const QString &para, const QString &cc, const QString &cco, const QString &assunto,
                                const QString &texto, const QStringList &anexos);

// Tells the user how the send went: "E-Mail enviado com sucesso." or, with a
// line in the error log (never the password), "Falha no envio de e-mail.".
bool InformaEnvioEmail(const ResultadoEmail &resultado);

class TFrmEmail : public TDialogoPadrao {
    Q_OBJECT
public:
    // The caller fills the attachments, subject and text before showing it.
    explicit TFrmEmail(QWidget *owner, const ContaEmail &conta);

    QLineEdit *edtPara;
    QLineEdit *edtCC;
    QLineEdit *edtCCO;
    QLineEdit *edtAssunto;
    QPlainTextEdit *mmMensagem;
    QPlainTextEdit *mmAnexos;
    QPushButton *btGravar;
    QPushButton *btCancelar;
    QWidget *pnAviso;
    QLabel *lblStatus;

private:
    void btGravarClick();

    ContaEmail m_conta;
};

}  // namespace velkor

#pragma once
// "Olá, <login> por favor troque sua senha": current password, new password
// and its confirmation.

#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TFrmTrocaSenha : public TDialogoPadrao {
    Q_OBJECT
public:
    // sSenha is the stored hash the current password is checked against.
    TFrmTrocaSenha(QWidget *owner, bool obrigatorio, const QString &senha, const QString &login, int codigo);

    bool bObrigatorio = false;
    QString sSenha;
    int iCodigo = 0;
    bool bConfirmou = false;

    QLabel *lbTitulo;
    QLineEdit *edSenha;
    QLineEdit *edNovaSenha;
    QLineEdit *edCNovaSenha;
    QLabel *lbdAtual;
    QLabel *lbDNova;
    QLabel *LbDR;
    QPushButton *btTroca;
    QPushButton *btSair;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void atualizaContadores();
    void btTrocaClick();
};

// "Trocar senha" of "Utilitários": refused for the support login; otherwise
// the dialog, not mandatory, over the owner.
void rocarsenha1Click(QWidget *owner);

}  // namespace velkor

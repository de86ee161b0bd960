#pragma once
// "Olá, <login> por favor troque sua senha": current password, new password
// and its confirmation.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TFrmTrocaSenha : public QDialog {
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
    void keyPressEvent(QKeyEvent *e) override;

private:
    void atualizaContadores();
    void btTrocaClick();
};

}  // namespace velkor

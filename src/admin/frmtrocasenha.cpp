/*
 * Lets a user replace his password. Each change of text refreshes the character counts and decides
 * whether OK is enabled; OK hands the three texts, the stored hash and the user's code to
 * AlteraSenha. Its result tells whether the dialog closes, with which dialog code, and where the
 * focus goes when it stays open. The caller can read the outcome from that code or from
 * bConfirmou.
 */
#include "admin/frmtrocasenha.h"
#include "core/shell/cores.h"

#include "admin/campos.h"
#include "admin/trocasenha.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The label starts without text; atualizaContadores fills it once its field has characters.
QLabel *contador(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
}  // namespace

TFrmTrocaSenha::TFrmTrocaSenha(QWidget *owner, bool obrigatorio, const QString &senha, const QString &login,
                               int codigo)
    : QDialog(owner), bObrigatorio(obrigatorio), sSenha(senha), iCodigo(codigo)
{
    setObjectName(QStringLiteral("FrmTrocaSenha"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);

    lbTitulo = new QLabel(QStringLiteral("Olá, ") + login + QStringLiteral(" por favor troque sua senha"), this);
    lbTitulo->setAutoFillBackground(true);
    lbTitulo->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:8px; font-weight:bold")
                                .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));

    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edNovaSenha = new QLineEdit(this);
    edNovaSenha->setObjectName(QStringLiteral("edNovaSenha"));
    edCNovaSenha = new QLineEdit(this);
    edCNovaSenha->setObjectName(QStringLiteral("edCNovaSenha"));
    for (QLineEdit *e : {edSenha, edNovaSenha, edCNovaSenha}) ConfiguraEditSenha(e);
    lbdAtual = contador(this, "lbdAtual");
    lbDNova = contador(this, "lbDNova");
    LbDR = contador(this, "LbDR");

    btTroca = new QPushButton(QStringLiteral("OK"), this);
    btTroca->setObjectName(QStringLiteral("btTroca"));
    // textChanged has not fired yet at this point, so the disabled state of the empty dialog has
    // to be set here.
    btTroca->setEnabled(false);
    btTroca->setAutoDefault(false);
    btSair = new QPushButton(QStringLiteral("Cancelar"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Senha Atual"), edSenha);
    form->addRow(QString(), lbdAtual);
    form->addRow(QStringLiteral("Nova senha"), edNovaSenha);
    form->addRow(QString(), lbDNova);
    form->addRow(QStringLiteral("Redigite a nova senha"), edCNovaSenha);
    form->addRow(QString(), LbDR);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btTroca);
    botoes->addWidget(btSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo);
    layout->addLayout(form);
    layout->addLayout(botoes);

    for (QLineEdit *e : {edSenha, edNovaSenha, edCNovaSenha})
        connect(e, &QLineEdit::textChanged, this, &TFrmTrocaSenha::atualizaContadores);
    connect(btTroca, &QPushButton::clicked, this, &TFrmTrocaSenha::btTrocaClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTrocaSenha::atualizaContadores()
{
    const auto conta = [](QLineEdit *e, QLabel *l) {
        // The count includes blanks, while the test for OK below trims them: three spaces show "3
        // caractere(s)" and still keep OK disabled.
        l->setText(e->text().isEmpty() ? QString() : QString::number(e->text().size()) + QStringLiteral(" caractere(s)"));
    };
    conta(edSenha, lbdAtual);
    conta(edNovaSenha, lbDNova);
    conta(edCNovaSenha, LbDR);
    btTroca->setEnabled(!edSenha->text().trimmed().isEmpty() && !edNovaSenha->text().trimmed().isEmpty() &&
                        !edCNovaSenha->text().trimmed().isEmpty());
}

void TFrmTrocaSenha::btTrocaClick()
{
    // Keeps OK from being pressed again while AlteraSenha is at work.
    btTroca->setEnabled(false);
    const ResultadoTrocaSenha r =
        AlteraSenha(Dm(), sSenha, iCodigo, edSenha->text(), edNovaSenha->text(), edCNovaSenha->text());
    btTroca->setEnabled(true);
    // Set apart from the closing below, so a stored password is on record even if the dialog stays
    // open.
    if (r.gravou) bConfirmou = true;
    if (r.fecha) {
        // Closing without a stored password counts as a rejection, so the caller sees
        // QDialog::Accepted only after a successful change.
        r.gravou ? accept() : reject();
        return;
    }
    if (r.focoAtual) edSenha->setFocus();
}

// Receives the keys that the focused child does not consume. Enter moves to the next control
// instead of reaching QDialog, which would look for a default button to press, so OK is not
// triggered by Enter in a password field. Keys without a case here keep QDialog's handling.
void TFrmTrocaSenha::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        // The mandatory change's caller logs the user off and ends the program.
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

}  // namespace velkor

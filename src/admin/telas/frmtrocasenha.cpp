/*
 * Dialog that replaces a user's password, plus the menu handler that opens it for the logged user.
 * Typing in any of the three edits refreshes the character counters and decides whether the OK
 * button is enabled. The button passes the stored hash and the three texts to AlteraSenha, whose
 * outcome decides whether the dialog closes. Callers learn of a completed change from bConfirmou
 * or from the accepted result.
 */
#include "admin/telas/frmtrocasenha.h"
#include "core/shell/cores.h"

#include "admin/telas/campos.h"
#include "admin/trocasenha.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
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
QLabel *contador(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
}  // namespace

TFrmTrocaSenha::TFrmTrocaSenha(QWidget *owner, bool obrigatorio, const QString &senha, const QString &login,
                               int codigo)
    : TDialogoPadrao(owner), bObrigatorio(obrigatorio), sSenha(senha), iCodigo(codigo)
{
    setObjectName(QStringLiteral("FrmTrocaSenha"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);

    lbTitulo = new QLabel(QStringLiteral("Olá, ") + login + QStringLiteral(" por favor troque sua senha"), corpo);
    lbTitulo->setAutoFillBackground(true);
    lbTitulo->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:8px; font-weight:bold")
                                .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));

    edSenha = new QLineEdit(corpo);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edNovaSenha = new QLineEdit(corpo);
    edNovaSenha->setObjectName(QStringLiteral("edNovaSenha"));
    edCNovaSenha = new QLineEdit(corpo);
    edCNovaSenha->setObjectName(QStringLiteral("edCNovaSenha"));
    for (QLineEdit *e : {edSenha, edNovaSenha, edCNovaSenha}) ConfiguraEditSenha(e);
    lbdAtual = contador(corpo, "lbdAtual");
    lbDNova = contador(corpo, "lbDNova");
    LbDR = contador(corpo, "LbDR");

    btTroca = AdicionaBotao(QStringLiteral("OK"), QStringLiteral("btTroca"), {});
    // Starts disabled because the edits are empty; atualizaContadores is what enables it.
    btTroca->setEnabled(false);
    btSair = AdicionaBotao(QStringLiteral("Cancelar"), QStringLiteral("btSair"), {});
    DefineTeclas(nullptr, btSair, false);

    auto *form = new QFormLayout;
    form->addRow(RotuloSenhaAtual, edSenha);
    form->addRow(QString(), lbdAtual);
    form->addRow(QStringLiteral("Nova senha"), edNovaSenha);
    form->addRow(QString(), lbDNova);
    form->addRow(QStringLiteral("Redigite a nova senha"), edCNovaSenha);
    form->addRow(QString(), LbDR);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(lbTitulo);
    layout->addLayout(form);

    for (QLineEdit *e : {edSenha, edNovaSenha, edCNovaSenha})
        connect(e, &QLineEdit::textChanged, this, &TFrmTrocaSenha::atualizaContadores);
    connect(btTroca, &QPushButton::clicked, this, &TFrmTrocaSenha::btTrocaClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTrocaSenha::atualizaContadores()
{
    // Shows the length as typed, spaces included: "abc " gives "4 caractere(s)". An empty edit
    // blanks its label instead of showing zero.
    const auto conta = [](QLineEdit *e, QLabel *l) {
        l->setText(e->text().isEmpty() ? QString() : QString::number(e->text().size()) + QStringLiteral(" caractere(s)"));
    };
    conta(edSenha, lbdAtual);
    conta(edNovaSenha, lbDNova);
    conta(edCNovaSenha, LbDR);
    // Trimming serves only this test, so an edit holding nothing but spaces counts as empty. The
    // texts handed over in btTrocaClick are untrimmed.
    btTroca->setEnabled(!edSenha->text().trimmed().isEmpty() && !edNovaSenha->text().trimmed().isEmpty() &&
                        !edCNovaSenha->text().trimmed().isEmpty());
}

void TFrmTrocaSenha::btTrocaClick()
{
    // Disabled during the call so that the same change cannot be started twice.
    btTroca->setEnabled(false);
    const Desfecho d = AlteraSenha(Dm(), sSenha, iCodigo, edSenha->text(), edNovaSenha->text(), edCNovaSenha->text());
    btTroca->setEnabled(true);
    Apresenta(d, this);
    // Three ways out: success records the confirmation and accepts, a failure closes the dialog as
    // rejected, and any other outcome keeps it open with the typed texts for another attempt.
    if (d.ok()) {
        bConfirmou = true;
        accept();
    } else if (d.falhou()) {
        reject();
    }
}

// F4 leaves by the same route as the Cancelar button, with bConfirmou still false, even when the
// change is mandatory. Returning true marks the key as handled; other keys follow the base
// dialog's rules.
bool TFrmTrocaSenha::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // The mandatory change's caller logs the user off and ends the program.
    if (e->key() == Qt::Key_F4) {
        reject();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

void rocarsenha1Click(QWidget *owner)
{
    const auto &u = sessao().InfoUsuario;
    // Tested before the stored hash is read, so the support session never reaches the database or
    // the dialog.
    if (sessao().SessaoSuporte) {
        Mensagem(QStringLiteral("O usuário SUPORTE não permite troca de senha."), MsgInformacao);
        return;
    }
    TFrmTrocaSenha dlg(owner, false, HashSenhaGuardada(Dm(), u.Usr_Codigo), u.Usr_Nome, u.Usr_Codigo);
    dlg.exec();
}

}  // namespace velkor

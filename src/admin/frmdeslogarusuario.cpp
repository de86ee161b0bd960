/*
 * Logs off one user or, with the check box, all of them. Leaving the code field runs
 * edColaboradorExit(), which looks up the name and shows whether that user is logged in.
 * btGravarClick() then passes the code and the check box to DeslogaUsuario() and shows the message
 * it returns. After a success the dialog stays open with its fields emptied, ready for the next
 * user.
 */
#include "admin/frmdeslogarusuario.h"
#include "core/shell/cores.h"

#include "admin/campos.h"
#include "admin/logoff.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znedit.h"
#include "core/forms/consultaf2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmDeslogarUsuario::TFrmDeslogarUsuario(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmDeslogarUsuario"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *titulo = new QLabel(QStringLiteral("Deslogar usuário"), this);
    titulo->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:8px; font-weight:bold")
                              .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));
    edColaborador = new TZNEdit(this);
    edColaborador->setObjectName(QStringLiteral("edColaborador"));
    // The upper limit of nine digits fits in an int, so the toInt() calls below can't overflow on
    // typed codes.
    edColaborador->setValidator(new QIntValidator(0, 999999999, edColaborador));
    edColaborador->setToolTip(QStringLiteral("Pressione F2 para efetuar a consulta."));
    btConColaborador = new QToolButton(this);
    btConColaborador->setObjectName(QStringLiteral("btConColaborador"));
    btConColaborador->setText(QStringLiteral("..."));
    btConColaborador->setFocusPolicy(Qt::NoFocus);
    edColaborador->btConsulta = btConColaborador;
    edColaboradorDesc = new QLineEdit(this);
    edColaboradorDesc->setObjectName(QStringLiteral("edColaboradorDesc"));
    edColaboradorDesc->setReadOnly(true);
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    cbTodos = new QCheckBox(QStringLiteral("Deslogar todos"), this);
    cbTodos->setObjectName(QStringLiteral("cbTodos"));
    btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setAutoDefault(false);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto *linha = new QHBoxLayout;
    linha->addWidget(edColaborador, 1);
    linha->addWidget(btConColaborador);
    linha->addWidget(edColaboradorDesc, 3);
    form->addRow(QStringLiteral("Colaborador"), linha);
    form->addRow(QString(), lbStatus);
    form->addRow(QString(), cbTodos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(form);
    layout->addLayout(botoes);

    connect(edColaborador, &QLineEdit::editingFinished, this, &TFrmDeslogarUsuario::edColaboradorExit);
    connect(btConColaborador, &QToolButton::clicked, this, [this] { ConsultaF2(5, edColaborador); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmDeslogarUsuario::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Clears the name, the status and iSituacao before anything is looked up, so an empty or unknown
// code never keeps the data of the user before it. The status is queried only after a name was
// found.
void TFrmDeslogarUsuario::edColaboradorExit()
{
    edColaboradorDesc->clear();
    lbStatus->clear();
    iSituacao = 0;
    if (edColaborador->text().trimmed().isEmpty()) return;
    const int codigo = edColaborador->text().toInt();
    const QString nome = BuscaNomeUsuario(codigo);
    if (nome.isEmpty()) {
        Mensagem(QStringLiteral("Usuário não encontrado."), MsgInformacao);
        // Puts the user back in the field to correct the code, which is left as typed.
        edColaborador->setFocus();
        return;
    }
    edColaboradorDesc->setText(nome);
    // Any value other than 0 is shown as logged in.
    iSituacao = SituacaoLogado(codigo);
    lbStatus->setText(QStringLiteral("Status do usuário : ") +
                      (iSituacao != 0 ? QStringLiteral("Logado") : QStringLiteral("Deslogado")));
}

void TFrmDeslogarUsuario::btGravarClick()
{
    btGravar->setEnabled(false);
    const bool todos = cbTodos->isChecked();
    // The code is required only when a single user is to be logged off. An empty list stands for
    // nothing missing; the early return has to enable the button again itself.
    if (!todos && AvisaObrigatorios(edColaborador->text().trimmed().isEmpty() ? QStringList{QStringLiteral("Colaborador")}
                                                                              : QStringList{})) {
        btGravar->setEnabled(true);
        return;
    }
    const ResultadoDeslogar r = DeslogaUsuario(edColaborador->text().toInt(), todos);
    Mensagem(r.mensagem, r.erro ? MsgErro : MsgInformacao);
    // The two result flags have separate jobs: erro picks the kind of message, ok decides whether
    // the fields are emptied. Without ok the input stays for another try.
    if (r.ok) {
        edColaborador->clear();
        edColaboradorDesc->clear();
        lbStatus->clear();
        cbTodos->setChecked(false);
        // Clearing the field by code doesn't emit editingFinished, so edColaboradorExit() doesn't
        // run and the state is reset here.
        iSituacao = 0;
    }
    edColaborador->setFocus();
    btGravar->setEnabled(true);
}

void Deslogarusurio1Click(QWidget *owner)
{
    TFrmDeslogarUsuario dlg(owner);
    dlg.exec();
}

}  // namespace velkor

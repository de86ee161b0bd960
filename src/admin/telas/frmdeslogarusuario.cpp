/*
 * Releases the logged-in mark of one user or of all users. Confirming a code in the staff lookup
 * fires conferido, which makes mostraSituacao read and show whether that user is logged in. Saving
 * checks that there is a target, calls DeslogaUsuario with a wait-window wrapper, reports the
 * outcome and resets the controls only on success. The wrapper is a free function, so other
 * screens can use the same wait window.
 */
#include "admin/telas/frmdeslogarusuario.h"
#include "core/shell/cores.h"

#include "admin/logoff.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeDeslogando = 57;
}  // namespace

TFrmDeslogarUsuario::TFrmDeslogarUsuario(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmDeslogarUsuario"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *titulo = new QLabel(QStringLiteral("Deslogar usuário"), corpo);
    titulo->setStyleSheet(QStringLiteral("background:%1; color:%2; padding:8px; font-weight:bold")
                              .arg(constantes::CorTitulo.name(), constantes::CorFonteTitulo.name()));
    campoColaborador = new TCampoConsulta(corpo, QStringLiteral("edColaborador"), QStringLiteral("Usuario"), 5);
    // These pointers are shortcuts to the lookup's own child widgets, not new controls; they are
    // valid only as long as campoColaborador lives.
    edColaborador = campoColaborador->edCodigo;
    btConColaborador = campoColaborador->btConsulta;
    btConColaborador->setObjectName(QStringLiteral("btConColaborador"));
    edColaboradorDesc = campoColaborador->edDescricao;
    edColaboradorDesc->setObjectName(QStringLiteral("edColaboradorDesc"));
    lbStatus = new QLabel(corpo);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    cbTodos = CriaCaixa(corpo, QStringLiteral("cbTodos"), QStringLiteral("Deslogar todos"));
    AdicionaGravarCancelar(btGravar, btCancelar, false);
    DefineDicas(Dicas::Processo);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Colaborador"), campoColaborador);
    form->addRow(QString(), lbStatus);
    form->addRow(QString(), cbTodos);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(titulo);
    layout->addLayout(form);

    // The lookup signals after it has checked a code, so the status follows both the typed code
    // and the consultation without code of its own for each.
    connect(campoColaborador, &TCampoConsulta::conferido, this, &TFrmDeslogarUsuario::mostraSituacao);
    connect(btGravar, &QPushButton::clicked, this, &TFrmDeslogarUsuario::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDeslogarUsuario::mostraSituacao(bool achou)
{
    lbStatus->clear();
    // The old status is wiped before the early return, so a code that is not found never keeps the
    // previous user's mark on screen.
    iSituacao = 0;
    if (!achou) return;
    // Zero means logged out and any other value logged in; a result of 1 shows "Status do usuário
    // : Logado".
    iSituacao = SituacaoLogado(int(campoColaborador->codigo()));
    lbStatus->setText(QStringLiteral("Status do usuário : ") +
                      (iSituacao != 0 ? QStringLiteral("Logado") : QStringLiteral("Deslogado")));
}

void TFrmDeslogarUsuario::edColaboradorExit() { campoColaborador->busca(); }

void TFrmDeslogarUsuario::btGravarClick()
{
    // Disabled while the work runs, so a second click cannot start it again; both ways out of the
    // method must enable it once more.
    btGravar->setEnabled(false);
    const bool todos = cbTodos->isChecked();
    if (!todos && edColaborador->text().trimmed().isEmpty()) {
        Apresenta(Desfecho::faltam({QStringLiteral("Colaborador")}), this);
        btGravar->setEnabled(true);
        return;
    }
    const ResultadoDeslogar r = DeslogaUsuario(int(campoColaborador->codigo()), todos, AguardaDeslogar);
    Mensagem(r.mensagem, r.erro ? MsgErro : MsgInformacao);
    // After a failure the code and the checkbox stay as they were, so the user can try again
    // without retyping.
    if (r.ok) {
        campoColaborador->limpa();
        lbStatus->clear();
        cbTodos->setChecked(false);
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

// ComAguarde receives the write as a callable, so the window is tied to that piece of work and not
// to this dialog.
void AguardaDeslogar(const std::function<void()> &grava) { ComAguarde(AguardeDeslogando, grava); }

}  // namespace velkor

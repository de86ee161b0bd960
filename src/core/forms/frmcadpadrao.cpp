#include "core/forms/frmcadpadrao.h"

#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace velkor {

TFrmCadPadrao::TFrmCadPadrao(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadPadrao"));
    setWindowTitle(QStringLiteral("Cadastro Padrão"));
    resize(607, 482);
    AdicionaGravarCancelar(btGravar, btCancelar, true);
    for (QPushButton *b : {btGravar, btCancelar}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadPadrao::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmCadPadrao::btCancelarClick);
    DefineDicas(Dicas::Cadastro);
}

void TFrmCadPadrao::DefineModo(ModoCadastro modo, qint64 chave)
{
    m_modo = modo;
    m_codigo = chave;
}

void TFrmCadPadrao::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    FormataFormulario(this);
    // One font for edits, memos and buttons; combos drop twelve lines.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QAbstractButton *>(w)) {
            QFont f = w->font();
            f.setFamily(QStringLiteral("tahoma"));
            w->setFont(f);
        }
    }
    for (QComboBox *c : findChildren<QComboBox *>()) c->setMaxVisibleItems(12);
    mostraModo();
    if (m_modo == ModoCadastro::Alteracao || m_modo == ModoCadastro::Leitura || m_modo == ModoCadastro::Arquivo) {
        try {
            Carrega();
        } catch (const std::exception &erro) {
            RegistraFalha(erro, QString(), objectName());
            Mensagem(m_erroAbertura, m_tipoErroAbertura);
            m_fechando = true;
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
    }
    Prepara();
    if (m_modo == ModoCadastro::Leitura) somenteLeituraFrm();
}

void TFrmCadPadrao::mostraModo()
{
    switch (m_modo) {
    case ModoCadastro::Inclusao: setWindowTitle(windowTitle() + QStringLiteral(" - modo de inclusão")); break;
    case ModoCadastro::Alteracao: setWindowTitle(windowTitle() + QStringLiteral(" - modo de alteração")); break;
    case ModoCadastro::Leitura: setWindowTitle(windowTitle() + QStringLiteral(" - modo somente leitura")); break;
    default: break;
    }
}

bool TFrmCadPadrao::confereCampos() { return !VerificaObrigatorios(this) && ConfereValores(this) && ConfereCodigos(this); }

void TFrmCadPadrao::btGravarClick()
{
    if (!editando()) {
        accept();
        return;
    }
    if (!ConcluiEdicao() || !confereCampos()) return;
    btGravar->setEnabled(false);
    m_confirmado = false;
    if (const Desfecho antes = AntesGravar(); !antes.ok()) {
        btGravar->setEnabled(true);
        Apresenta(antes, this);
        return;
    }
    Desfecho d = ExecutaGravacao(Dm(), objectName(), [this] { return Grava(); });
    if (d.pedeConfirmacao() && Pergunta(d.texto)) {
        m_confirmado = true;
        d = ExecutaGravacao(Dm(), objectName(), [this] { return Grava(); });
        m_confirmado = false;
    }
    btGravar->setEnabled(true);
    if (!Apresenta(d, this)) return;
    bConfirmou = true;
    accept();
}

void TFrmCadPadrao::btCancelarClick()
{
    if (editando()) {
        if (!Pergunta(QStringLiteral("Deseja cancelar a operação "))) return;
        bConfirmou = false;
    }
    m_fechando = true;
    QDialog::reject();
}

void TFrmCadPadrao::reject()
{
    // The window's own close goes through the cancel question too.
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    btCancelarClick();
}

void TFrmCadPadrao::somenteLeituraFrm()
{
    auto realca = [](QWidget *w) {
        w->setEnabled(false);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        w->setPalette(p);
    };
    for (QLabel *l : corpo->findChildren<QLabel *>()) l->setEnabled(false);
    for (QLineEdit *e : corpo->findChildren<QLineEdit *>()) realca(e);
    for (QPlainTextEdit *m : corpo->findChildren<QPlainTextEdit *>()) realca(m);
    for (QTextEdit *m : corpo->findChildren<QTextEdit *>()) realca(m);
    for (QAbstractItemView *g : corpo->findChildren<QAbstractItemView *>()) g->setEnabled(false);
    // A lookup would still put a code into the field, with nothing to save it.
    for (TCampoConsulta *c : corpo->findChildren<TCampoConsulta *>()) c->btConsulta->setEnabled(false);
}

}  // namespace velkor

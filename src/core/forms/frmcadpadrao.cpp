#include "core/forms/frmcadpadrao.h"

#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <utility>

namespace velkor {

namespace {
// What a control of a kind the user types or picks in holds; invalid for
// any other widget (a container, a grid, a label).
QVariant estadoControle(const QWidget *w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        QVariantList estado{combo->currentIndex(), combo->currentText()};
        if (const auto *zn = qobject_cast<const TZNCombo *>(w)) {
            estado << zn->VetSel;
            for (bool marcado : zn->Selected) estado << marcado;
        }
        return estado;
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w)) return memo->toPlainText();
    if (const auto *texto = qobject_cast<const QTextEdit *>(w)) return texto->toHtml();
    if (const auto *data = qobject_cast<const QDateTimeEdit *>(w)) return data->dateTime();
    if (const auto *numero = qobject_cast<const QAbstractSpinBox *>(w)) return numero->text();
    if (const auto *botao = qobject_cast<const QAbstractButton *>(w); botao && botao->isCheckable())
        return botao->isChecked();
    return {};
}
}  // namespace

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
    // What Prepara selects (a combo filled there) is still the record as loaded.
    if (m_modo == ModoCadastro::Alteracao) guardaMostrado();
    if (m_modo == ModoCadastro::Leitura) somenteLeituraFrm();
}

void TFrmCadPadrao::guardaMostrado()
{
    m_controles.clear();
    for (const QWidget *w : findChildren<QWidget *>())
        if (QVariant estado = estadoControle(w); estado.isValid()) m_controles.insert(w, std::move(estado));
}

bool TFrmCadPadrao::alterado(const QWidget *controle) const
{
    if (m_controles.isEmpty() || !controle) return true;
    if (const auto it = m_controles.constFind(controle); it != m_controles.constEnd())
        return estadoControle(controle) != it.value();
    // A composite (a code with its lookup): changed when a control inside
    // it changed, or when none of them was noted.
    bool algum = false;
    for (const QWidget *w : controle->findChildren<QWidget *>()) {
        const auto it = m_controles.constFind(w);
        if (it == m_controles.constEnd()) continue;
        if (estadoControle(w) != it.value()) return true;
        algum = true;
    }
    return !algum;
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

bool TFrmCadPadrao::confereCampos()
{
    // What a stored record holds and the user left as it was is not judged
    // again: the save writes only his changes.
    return !VerificaObrigatorios(this, alterados()) && ConfereValores(this, alterados()) &&
           ConfereCodigos(this, alterados());
}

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
    // A row another desk's write of the same moment holds: the record's own
    // is locked first and read again once that write ends, but one written
    // without a lock (a funeral's instalment a cash desk is receiving) fails
    // on the engine's conflict; Grava then runs again and its checks see it.
    OpcoesGravacao opcoes;
    opcoes.form = objectName();
    const auto grava = [this] {
        m_aoConcluir.clear();  // of an earlier run, undone with its transaction
        return Grava();
    };
    Desfecho d = ExecutaGravacaoRepetindo(Dm(), opcoes, grava);
    if (d.pedeConfirmacao() && Pergunta(d.texto)) {
        m_confirmado = true;
        d = ExecutaGravacaoRepetindo(Dm(), opcoes, grava);
        m_confirmado = false;
    }
    // Committed: only now is what the save wrote the record as loaded.
    const auto concluir = std::exchange(m_aoConcluir, {});
    if (d.ok())
        for (const auto &f : concluir) f();
    btGravar->setEnabled(true);
    if (!Apresenta(d, this)) return;
    bConfirmou = true;
    accept();
}

void TFrmCadPadrao::btCancelarClick()
{
    if (editando()) {
        if (!Pergunta(QStringLiteral("Deseja cancelar a operação "))) {
            VoltaAoCampoDeixado();
            return;
        }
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

/*
 * Warns about a member's status and takes unblock requests. VerificaSituacaoAssociado gets the
 * facts from AvaliaSituacaoAssociado, shows the dialog with the lines received, then starts the
 * registration update when that is due, and returns the blocked flag. Two replaceable functions,
 * the one held by exibicao and PedeJustificativa, stand between this flow and its modal windows.
 */
#include "members/telas/frmavisoassociado.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/titulopainel.h"
#include "members/associado.h"
#include "members/situacaoassociado.h"
#include "members/situacaocontrato.h"

#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace velkor {

namespace {
// A function-local static is built on the first call, so DefineExibicaoAviso can set it whatever
// the order of static initialisation. It is empty until set.
ExibeDialogo &exibicao()
{
    static ExibeDialogo e;
    return e;
}
}  // namespace

std::function<QString(QWidget *)> TFrmAvisoAssociado::PedeJustificativa = [](QWidget *owner) {
    return QInputDialog::getText(owner, QStringLiteral("Justificativa do bloqueio"),
                                 QStringLiteral("Digite a justificativa"));
};

void DefineExibicaoAviso(ExibeDialogo exibe) { exibicao() = std::move(exibe); }

TFrmAvisoAssociado::TFrmAvisoAssociado(QWidget *owner, const QString &codigo, const QString &nome)
    : TDialogoPadrao(owner), sCodAssoc(codigo)
{
    setObjectName(QStringLiteral("FrmAvisoAssociado"));
    setWindowTitle(constantes::TituloSistema);
    resize(560, 360);
    auto *l = new QVBoxLayout(corpo);
    pnImagem = CriaTituloPainel(QStringLiteral("Mensagens para ") + nome, corpo);
    pnImagem->setObjectName(QStringLiteral("pnImagem"));
    Label1 = RotuloTituloPainel(pnImagem);
    l->addWidget(pnImagem);
    edObs = new QPlainTextEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setReadOnly(true);
    edObs->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(edObs, 1);
    btDesbloqueio = AdicionaBotao(QStringLiteral("Solicitar desbloqueio"), QStringLiteral("btDesbloqueio"),
                                  QStringLiteral("Solicitar desbloqueio."));
    btGravar = AdicionaBotao(QStringLiteral("OK"), QStringLiteral("btGravar"), QString());
    DefineTeclas(nullptr, btGravar, false);
    connect(btGravar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btDesbloqueio, &QPushButton::clicked, this, &TFrmAvisoAssociado::btDesbloqueioClick);
    btDesbloqueio->setVisible(SituacaoAtualAssociado(Dm(), codigo.toLongLong()) == Bloqueado);
}

void TFrmAvisoAssociado::btDesbloqueioClick()
{
    // Not enabled again in this method: after a pending or failed request the dialog stays open,
    // but the button cannot be clicked a second time.
    btDesbloqueio->setEnabled(false);
    const qint64 codigo = sCodAssoc.toLongLong();
    if (AguardandoLiberacao(Dm(), codigo)) {
        Mensagem(QStringLiteral("Esse associado já está aguardando liberação."), MsgInformacao);
        return;
    }
    // Without a function set, the request goes on with an empty justification and
    // SolicitaDesbloqueio decides what to make of it.
    const QString justificativa = PedeJustificativa ? PedeJustificativa(this) : QString();
    const Desfecho d = SolicitaDesbloqueio(Dm(), codigo, justificativa);
    Apresenta(d, this);
    if (d.ok()) accept();
}

bool VerificaSituacaoAssociado(QWidget *owner, qint64 codigo, bool)
{
    const AvisoAssociado a = AvaliaSituacaoAssociado(Dm(), codigo);
    if (a.mostraAviso) {
        TFrmAvisoAssociado f(owner, QString::number(codigo), a.nome);
        f.edObs->setPlainText(a.linhas.join(u'\n'));
        // The function set replaces exec altogether. The dialog lives only in this block, so the
        // reference must not be kept after the call.
        if (exibicao()) {
            exibicao()(f);
        } else {
            f.raise();
            f.exec();
        }
    }
    // Independent of the warning: a member with nothing to warn about can still be due, and when
    // both apply this one comes second.
    if (a.revisaoDevida) {
        QVariantMap arg;
        arg.insert(QStringLiteral("pes_codigo"), codigo);
        arg.insert(QStringLiteral("pes_nome"), a.nome);
        ExecutaAcao(QStringLiteral("TFrmAtualizacaoCadastro"), owner, arg);
    }
    return a.bloqueado;
}

}  // namespace velkor

/*
 * Collects one notification and sends it for the member identified by CPF. The constructor fills
 * in the person, today's date and the current hour; btGravarClick checks the fields, copies them
 * into a NotificacaoApp and passes it to IncluiNotificacaoApp with a client built from the
 * installation's settings. bConfirmou and the dialog's result tell the caller whether it went
 * through.
 */
#include "members/telas/frmcadappnotificacao.h"

#include "core/base/carimbos.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/network/appcliente.h"
#include "core/shell/aguarde.h"
#include "members/notificacaoapp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velkor {

TFrmCadAppNotificacao::TFrmCadAppNotificacao(QWidget *owner, const QString &nome, const QString &cpf)
    : TFrmAuxPadrao(owner), m_cpf(cpf)
{
    setObjectName(QStringLiteral("FrmCadAppNotificacao"));
    setWindowTitle(QStringLiteral("Cadastro de notificação"));
    resize(640, 420);
    auto *g = new QGridLayout(corpo);
    edPessoa = CriaEdit(corpo, QStringLiteral("edPessoa"));
    // For display only: the notification takes its CPF from m_cpf, not from this text.
    edPessoa->setReadOnly(true);
    edPessoa->setText(cpf + QStringLiteral(" - ") + nome);
    edData = CriaData(corpo, QStringLiteral("edData"));
    MostraData(edData, QDate::currentDate());
    edHora = CriaHora(corpo, QStringLiteral("edHora"));
    edHora->setText(HoraAtual());
    edTitulo = CriaEdit(corpo, QStringLiteral("edTitulo"), 100);
    edDescricao = new TMemoFormatado(corpo);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edImagem = CriaEdit(corpo, QStringLiteral("edImagem"), 5000);
    edVideo = CriaEdit(corpo, QStringLiteral("edVideo"), 5000);
    LinhaNaGrade(g, 0, {{QStringLiteral("Pessoa"), edPessoa, 5}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Data"), edData}, {QStringLiteral("Hora"), edHora}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Título"), edTitulo, 5}});
    // Placed by hand instead of by LinhaNaGrade, so that the label sits at the top of a tall box;
    // row 3 takes the spare height of the grid.
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Descrição"), edDescricao, false), 3, 0, Qt::AlignTop);
    g->addWidget(edDescricao, 3, 1, 1, 5);
    LinhaNaGrade(g, 4, {{QStringLiteral("Imagem"), edImagem, 5}});
    LinhaNaGrade(g, 5, {{QStringLiteral("Vídeo"), edVideo, 5}});
    g->setRowStretch(3, 1);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadAppNotificacao::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmCadAppNotificacao::btCancelarClick);
}

void TFrmCadAppNotificacao::btGravarClick()
{
    // A date or hour its field refuses is named, never sent as none.
    if (!ConfereValores(this)) return;
    // Off during the send, so that a second click cannot submit the same notification again.
    btGravar->setEnabled(false);
    NotificacaoApp n;
    n.cpf = m_cpf;
    n.data = edData->data();
    n.hora = TextoDigitado(edHora);
    n.titulo = edTitulo->text();
    n.descricao = edDescricao->toPlainText();
    n.imagem = edImagem->text();
    n.video = edVideo->text();
    MostraAguarde(67);
    const Desfecho d = IncluiNotificacaoApp(Dm(), ClienteAppCliente(ConfiguracaoAppClienteInstalacao()), n);
    // Closed before Apresenta, so the wait notice is gone when the outcome appears.
    FechaAguarde();
    btGravar->setEnabled(true);
    // On failure the form stays open with its contents, ready for another attempt.
    if (!Apresenta(d, this)) return;
    bConfirmou = true;
    accept();
}

void TFrmCadAppNotificacao::btCancelarClick()
{
    // Answering no returns to the form with nothing lost.
    if (!Pergunta(QStringLiteral("Deseja cancelar notificação ?"))) return;
    bConfirmou = false;
    reject();
}

}  // namespace velkor

/*
 * Modal dialog that runs AtualizaEmpresaPeloCobrador after a confirmation and shows its progress.
 * The work runs in the click handler on the interface thread, so the window stays alive only
 * through the two callbacks, which update the widgets and then let Qt process pending events. The
 * outcome is told in message boxes.
 */
#include "admin/frmatempcadassoc.h"

#include "admin/manutencao.h"
#include "core/shell/aparencia.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmAtEmpCadAssoc::TFrmAtEmpCadAssoc(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAtEmpCadAssoc"));
    setWindowTitle(constantes::TituloCurto);
    setModal(true);
    auto *painel = CriaPainelTitulo(this, QStringLiteral("Atualizar codigo da empresa no associado de acordo com o cobrador"));
    lbStatus = new QLabel(QStringLiteral("Aguardando inicio . . ."), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    btIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    // Push buttons in a QDialog are auto-default, so Enter could start the long process by
    // accident; this prevents it.
    btIniciar->setAutoDefault(false);
    btSair = new QPushButton(QStringLiteral("Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar);
    botoes->addWidget(btSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addWidget(lbStatus);
    layout->addWidget(pbProgresso);
    layout->addLayout(botoes);
    connect(btIniciar, &QPushButton::clicked, this, &TFrmAtEmpCadAssoc::btIniciarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAtEmpCadAssoc::btIniciarClick()
{
    if (!Pergunta(QStringLiteral("Esse processo pode demorar vários minutos, deseja prosseguir ?"))) return;
    // The callbacks process events during the run, so a second click would otherwise start another
    // run inside the first.
    btIniciar->setEnabled(false);
    Progresso p;
    // A phase changes only the text; the bar keeps its last position.
    p.fase = [this](const QString &t) {
        lbStatus->setText(t);
        QCoreApplication::processEvents();
    };
    p.passo = [this](const QString &t, int pos, int max) {
        lbStatus->setText(t);
        // The maximum goes first because QProgressBar ignores a value outside its range: step 150
        // of 300 would be lost against the default maximum of 100.
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        QCoreApplication::processEvents();
    };
    const ResultadoManutencao r = AtualizaEmpresaPeloCobrador(Dm(), p);
    if (r.ok) {
        Mensagem(r.mensagem, MsgInformacao);
    } else {
        // On failure the label keeps the summary after the boxes are closed; the error detail is
        // shown first, then the same summary.
        lbStatus->setText(r.mensagem);
        Mensagem(r.erro, MsgInformacao);
        Mensagem(r.mensagem, MsgInformacao);
    }
    // Reached after success and reported failure alike, so the process can be started again
    // without reopening the dialog.
    btIniciar->setEnabled(true);
}

}  // namespace velkor

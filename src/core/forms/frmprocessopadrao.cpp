/*
 * Runs one batch task inside the click of btIniciar and shows its progress in a modal window. The
 * constructor lays out the body and takes over the two inherited buttons; btIniciarClick asks the
 * optional question, locks both buttons and passes Executa two callbacks that write to the labels
 * and the bar.
 */
#include "core/forms/frmprocessopadrao.h"

#include "core/base/mensagem.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmProcessoPadrao::TFrmProcessoPadrao(QWidget *owner, const QString &titulo, const QString &statusInicial)
    : TFrmAuxPadrao(owner)
{
    setModal(true);
    resize(520, 240);
    layoutCorpo = new QVBoxLayout(corpo);
    layoutCorpo->addWidget(CriaPainelTitulo(corpo, titulo));
    lbStatus = new QLabel(statusInicial, corpo);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbPasso = new QLabel(corpo);
    lbPasso->setObjectName(QStringLiteral("lbPasso"));
    lbPasso->hide();
    pbProgresso = new QProgressBar(corpo);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    layoutCorpo->addStretch();
    layoutCorpo->addWidget(lbStatus);
    layoutCorpo->addWidget(lbPasso);
    layoutCorpo->addWidget(pbProgresso);
    BotoesIniciarSair();
    btIniciar = btGravar;
    btSair = btCancelar;
    connect(btIniciar, &QPushButton::clicked, this, &TFrmProcessoPadrao::btIniciarClick);
}

// The position before lbStatus is the stretch's own, so the control pushes the stretch down and
// successive calls keep their order. With just the title above, the stretch is at 1 and the first
// control goes in at 1.
void TFrmProcessoPadrao::AdicionaControle(QWidget *controle, int estica)
{
    // Above the stretch that keeps the status line at the bottom.
    layoutCorpo->insertWidget(layoutCorpo->indexOf(lbStatus) - 1, controle, estica);
}

void TFrmProcessoPadrao::btIniciarClick()
{
    if (!perguntaInicio.isEmpty() && !Pergunta(perguntaInicio)) return;
    btIniciar->setEnabled(false);
    btSair->setEnabled(false);
    Progresso p;
    p.fase = [this](const QString &t) {
        lbStatus->setText(t);
        DeixaPintar();
    };
    // A step's text replaces the phase in lbStatus unless lbPasso was shown.
    p.passo = [this](const QString &t, int pos, int max) {
        (lbPasso->isVisibleTo(this) ? lbPasso : lbStatus)->setText(t);
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        DeixaPintar();
    };
    Executa(p);
    btIniciar->setEnabled(true);
    btSair->setEnabled(true);
}

}  // namespace velkor

/*
 * Runs the company maintenance fixes that the user ticks and shows their progress, trace and final
 * summary. The constructor makes one check box for each entry of ItensManutencaoEmpresa(), and
 * btIniciarClick walks the same list again, so box and entry are matched by index alone. Each
 * ticked fix runs in the interface thread and reports back through the callbacks in Progresso,
 * which update the labels and the bar.
 */
#include "admin/frmmanutencaoempresa.h"

#include "admin/manutencao.h"
#include "core/shell/aparencia.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmManutencaoEmpresa::TFrmManutencaoEmpresa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmManutencaoEmpresa"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *painel = CriaPainelTitulo(corpo, QStringLiteral("Manutenção das empresas"));
    auto *nota = new QLabel(QStringLiteral("Essa atualização pode demorar vários minutos . . ."), corpo);

    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(painel);
    layout->addWidget(nota);
    // cbCorrecoes must keep the order and length of this list, because box i decides whether entry
    // i runs.
    for (const auto &item : ItensManutencaoEmpresa()) {
        auto *cb = new QCheckBox(item.rotulo, corpo);
        cbCorrecoes.push_back(cb);
        layout->addWidget(cb);
    }
    lbFase = new QLabel(QStringLiteral("Preparando. . ."), corpo);
    lbFase->setObjectName(QStringLiteral("lbFase"));
    lbProgresso = new QLabel(QStringLiteral("Preparando. . ."), corpo);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    mmRastro = new QPlainTextEdit(corpo);
    mmRastro->setObjectName(QStringLiteral("mmRastro"));
    mmRastro->setReadOnly(true);
    pbProgresso = new QProgressBar(corpo);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    // The inherited buttons are reused under new names and captions, so btIniciar and btGravar are
    // the same widget.
    btIniciar = btGravar;
    btIniciar->setText(QStringLiteral("Iniciar"));
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));
    layout->addWidget(lbFase);
    layout->addWidget(lbProgresso);
    layout->addWidget(mmRastro, 1);
    layout->addWidget(pbProgresso);
    connect(btIniciar, &QPushButton::clicked, this, &TFrmManutencaoEmpresa::btIniciarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmManutencaoEmpresa::btIniciarClick()
{
    if (!Pergunta(QStringLiteral("Confirma início da manutenção do BD ?"))) return;
    // Disabled before the run because the progress callbacks process events; a second click could
    // otherwise start another run inside this one.
    btIniciar->setEnabled(false);
    Progresso p;
    p.fase = [this](const QString &t) {
        lbFase->setText(t);
        // The fix holds the interface thread, so pending events are handled here to let the new
        // text be painted.
        QCoreApplication::processEvents();
    };
    p.passo = [this](const QString &t, int pos, int max) {
        lbProgresso->setText(t);
        // The maximum goes first because QProgressBar ignores a value outside its range: with a
        // maximum of 100, step 150 of 200 would be dropped if setValue() came before.
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        QCoreApplication::processEvents();
    };
    const auto &itens = ItensManutencaoEmpresa();
    std::vector<ResultadoItemManutencao> resultados;
    for (int i = 0; i < int(itens.size()); ++i) {
        if (!cbCorrecoes[i]->isChecked()) continue;
        ResultadoManutencao r = ExecutaCorrecao(Dm(), itens[i].correcao, itens[i].modo, p);
        // The trace is written before r is moved into resultados, since r may no longer be read
        // after that. A fix that returns with ok false does not stop the ones after it.
        for (const QString &linha : r.rastro) mmRastro->appendPlainText(linha);
        mmRastro->appendPlainText(itens[i].rotulo + QStringLiteral(": ") + r.mensagem);
        resultados.push_back({itens[i].rotulo, std::move(r)});
    }
    const QString resumo = ResumoManutencaoEmpresa(resultados);
    // One failed fix turns the summary into an alert. With no box ticked the list is empty,
    // tudoCerto stays true and the summary is shown as information.
    bool tudoCerto = true;
    for (const auto &r : resultados) tudoCerto = tudoCerto && r.resultado.ok;
    Mensagem(resumo, tudoCerto ? MsgInformacao : MsgAlerta);
    btIniciar->setEnabled(true);
}

}  // namespace velkor

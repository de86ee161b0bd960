#include "admin/frmmanutencaoempresa.h"

#include "admin/manutencao.h"
#include "core/aparencia.h"
#include "core/dm.h"
#include "core/mensagem.h"
#include "core/sessao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmManutencaoEmpresa::TFrmManutencaoEmpresa(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmManutencaoEmpresa"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *painel = new QWidget(this);
    auto *titulo = new QLabel(QStringLiteral("Manutenção das empresas"), painel);
    (new QVBoxLayout(painel))->addWidget(titulo);
    FormataPainelTopo(painel, titulo);
    auto *nota = new QLabel(QStringLiteral("Essa atualização pode demorar vários minutos . . ."), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addWidget(nota);
    for (const auto &item : ItensManutencaoEmpresa()) {
        auto *cb = new QCheckBox(item.rotulo, this);
        cbCorrecoes.push_back(cb);
        layout->addWidget(cb);
    }
    lbFase = new QLabel(QStringLiteral("Preparando. . ."), this);
    lbFase->setObjectName(QStringLiteral("lbFase"));
    lbProgresso = new QLabel(QStringLiteral("Preparando. . ."), this);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    mmRastro = new QPlainTextEdit(this);
    mmRastro->setObjectName(QStringLiteral("mmRastro"));
    mmRastro->setReadOnly(true);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    btIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btIniciar->setAutoDefault(false);
    btSair = new QPushButton(QStringLiteral("Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar);
    botoes->addWidget(btSair);
    layout->addWidget(lbFase);
    layout->addWidget(lbProgresso);
    layout->addWidget(mmRastro, 1);
    layout->addWidget(pbProgresso);
    layout->addLayout(botoes);
    connect(btIniciar, &QPushButton::clicked, this, &TFrmManutencaoEmpresa::btIniciarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmManutencaoEmpresa::btIniciarClick()
{
    if (!Pergunta(QStringLiteral("Confirma início da manutenção do BD ?"))) return;
    btIniciar->setEnabled(false);
    Progresso p;
    p.fase = [this](const QString &t) {
        lbFase->setText(t);
        QCoreApplication::processEvents();
    };
    p.passo = [this](const QString &t, int pos, int max) {
        lbProgresso->setText(t);
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        QCoreApplication::processEvents();
    };
    const auto &itens = ItensManutencaoEmpresa();
    std::vector<ResultadoItemManutencao> resultados;
    for (int i = 0; i < int(itens.size()); ++i) {
        if (!cbCorrecoes[i]->isChecked()) continue;
        ResultadoManutencao r = ExecutaCorrecao(Dm(), itens[i].correcao, itens[i].modo, p);
        for (const QString &linha : r.rastro) mmRastro->appendPlainText(linha);
        mmRastro->appendPlainText(itens[i].rotulo + QStringLiteral(": ") + r.mensagem);
        resultados.push_back({itens[i].rotulo, std::move(r)});
    }
    const QString resumo = ResumoManutencaoEmpresa(resultados);
    bool tudoCerto = true;
    for (const auto &r : resultados) tudoCerto = tudoCerto && r.resultado.ok;
    Mensagem(resumo, tudoCerto ? MsgInformacao : MsgAlerta);
    btIniciar->setEnabled(true);
}

}  // namespace velkor

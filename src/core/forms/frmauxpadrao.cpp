#include "core/forms/frmauxpadrao.h"

#include "core/components/funcoescomponentes.h"
#include "core/forms/aviso.h"
#include "core/forms/teclado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmAuxPadrao::TFrmAuxPadrao(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAuxPadrao"));
    setWindowTitle(QStringLiteral("Formulario Auxiliar"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(609, 480);
    auto *layout = new QVBoxLayout(this);
    corpo = new QWidget(this);
    layout->addWidget(corpo, 1);
    const BarraBotoes barra = CriaBarraBotoes(this);
    pnBotoes = barra.painel;
    imAviso = barra.imAviso;
    lbAviso = barra.lbAviso;
    btGravar = AdicionaBotao(barra, QStringLiteral("Gravar"), QStringLiteral("btGravar"),
                             QStringLiteral("Confirmar informações do cadastro."));
    btCancelar = AdicionaBotao(barra, QStringLiteral("Cancelar"), QStringLiteral("btCancelar"),
                               QStringLiteral("Sair do formulário de cadastro."));
    layout->addWidget(pnBotoes);

    InstalaRodaMouse();
    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        if (novo && novo->window() == this) Aviso(novo, imAviso, lbAviso);
    });
    FormataFormulario(this);
}

TFrmAuxPadrao::~TFrmAuxPadrao()
{
    // The focus moves while the children go: the hint handler must not see it.
    disconnect(qApp, nullptr, this, nullptr);
}

bool TFrmAuxPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        ProximoControle(this, alvo);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        btCancelar->click();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        if (btGravar->isEnabled()) btGravar->click();
        return true;
    }
    return false;
}

}  // namespace velkor

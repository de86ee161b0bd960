/*
 * Turns the plain list into one driven by a filter panel that descendants fill. Construction swaps
 * the panels once; afterwards a toolbar click, a double click or Enter on the grid ends in the
 * virtual Incluir, Alterar or SomenteLeitura, which do nothing until overridden. Alterar and
 * SomenteLeitura are reached from their buttons only when the list has rows.
 */
#include "core/forms/frmpadraomov.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znstg.h"
#include "core/shell/teclado.h"
#include "core/base/mensagem.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

namespace velkor {

namespace {
// Works on its own copy inside the base initializer, so the base constructor already receives the
// zeroed permission.
ConfiguracaoLista semPermissao(ConfiguracaoLista c)
{
    c.permissao = 0;  // the movement lists gate nothing
    return c;
}
}  // namespace

TFrmPadraoMov::TFrmPadraoMov(QWidget *owner, ConfiguracaoLista configuracao)
    : TFrmPadrao(owner, semPermissao(std::move(configuracao)))
{
    resize(1040, 562);
    pnFiltros->hide();
    semLinhaPesquisa = true;
    pnFiltro = new QWidget(corpo);
    pnFiltro->setObjectName(QStringLiteral("pnFiltro"));
    pnFiltro->setFixedHeight(100);
    DefineFiltrosProprios(pnFiltro);
    SpeedButton1->setParent(pnFiltro);
    SpeedButton1->move(0, 0);
    // The hidden pnFiltros still has its index in the layout: at index 1, pnFiltro goes in at 2,
    // directly below. Were it not in the layout, indexOf would give -1 and pnFiltro would come
    // first.
    if (auto *l = qobject_cast<QBoxLayout *>(corpo->layout())) l->insertWidget(l->indexOf(pnFiltros) + 1, pnFiltro);
    pcDetalhe->setFixedHeight(175);
    btImprimir->setToolTip(QStringLiteral("Imprimir resultado da consulta."));
    btAux1->setText(QStringLiteral("Auxiliar1"));
    btDetalhe->setVisible(true);
    FormataFormulario(this);
}

void TFrmPadraoMov::showEvent(QShowEvent *e)
{
    DimensionaPelaJanelaPrincipal(this);
    TFrmPadrao::showEvent(e);
}

void TFrmPadraoMov::btIncluirClick() { EnquantoDesabilitado(btIncluir, [this] { Incluir(); }); }

void TFrmPadraoMov::btAlterarClick()
{
    EnquantoDesabilitado(btAlterar, [this] {
        // An empty list stops here, so an override of Alterar can count on at least one row.
        if (linhas() == 0)
            Mensagem(QStringLiteral("Selecione um registro para alterar."), MsgInformacao);
        else
            Alterar();
    });
}

void TFrmPadraoMov::btLeituraClick()
{
    EnquantoDesabilitado(btLeitura, [this] {
        if (linhas() == 0)
            Mensagem(QStringLiteral("Selecione um registro para leitura."), MsgInformacao);
        else
            SomenteLeitura();
    });
}

void TFrmPadraoMov::dbResultadoDblClick() { AbrePeloBotaoPermitido(); }

bool TFrmPadraoMov::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // The base's FormKeyDown is not called, so a descendant needing other keys must handle them in
    // its own override.
    if (TeclaEnter(e)) {
        if (alvo == dbResultado)
            dbResultadoDblClick();
        else
            ProximoControle(this, alvo);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

}  // namespace velkor

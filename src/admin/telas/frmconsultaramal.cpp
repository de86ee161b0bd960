/*
 * Searches the phone extensions and lists them in a two-column grid of description and number. The
 * constructor builds the search line and the grid in the base dialog's body and wires the buttons.
 * Buscar queries through BuscaRamais and refills the grid, while an event filter on that grid
 * offers typed keys to the search edit. AbreConsultaRamal runs the whole thing modally from the
 * stack.
 */
#include "admin/telas/frmconsultaramal.h"

#include "admin/cadastros.h"
#include "core/components/funcoescomponentes.h"
#include "core/shell/aparencia.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmConsultaRamal::TFrmConsultaRamal(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmConsultaRamal"));
    setWindowTitle(constantes::TituloSistema);
    auto *painel = CriaPainelTitulo(corpo, QStringLiteral("Ramais"));
    edConteudo = new TZNEdit(corpo);
    edConteudo->setObjectName(QStringLiteral("edConteudo"));
    ForcaMaiusculas(edConteudo);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    // QDialog makes its push buttons auto-default, so without this Enter in the search edit could
    // press Buscar.
    btBuscar->setAutoDefault(false);
    dbgRamal = new TZNStg(corpo);
    dbgRamal->setObjectName(QStringLiteral("dbgRamal"));
    dbgRamal->setColumnCount(2);
    dbgRamal->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Ramal")});
    dbgRamal->horizontalHeader()->setStretchLastSection(true);
    dbgRamal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key presses go to the focused grid, so the dialog sees them only through this filter.
    dbgRamal->installEventFilter(this);

    // The process dialog's buttons: only the exit is used here.
    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de consulta de ramais."));

    auto *linha = new QHBoxLayout;
    linha->addWidget(edConteudo, 1);
    linha->addWidget(btBuscar);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(painel);
    layout->addLayout(linha);
    layout->addWidget(dbgRamal, 1);

    connect(btBuscar, &QPushButton::clicked, this, &TFrmConsultaRamal::btBuscarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmConsultaRamal::btCancelarClick);
}

void TFrmConsultaRamal::btBuscarClick()
{
    btBuscar->setEnabled(false);
    const QList<Ramal> ramais = BuscaRamais(Dm(), edConteudo->text());
    // Resizing first drops rows of a longer earlier result: 5 rows and then 2 found leaves 2, and
    // none found leaves the grid empty.
    dbgRamal->setRowCount(int(ramais.size()));
    for (int r = 0; r < int(ramais.size()); ++r) {
        dbgRamal->setItem(r, 0, new QTableWidgetItem(ramais[r].descricao));
        dbgRamal->setItem(r, 1, new QTableWidgetItem(ramais[r].ramal));
    }
    btBuscar->setEnabled(true);
    if (ramais.isEmpty()) {
        Mensagem(SemRamais, MsgInformacao);
        edConteudo->setFocus();
        return;
    }
    // Row 0 exists here because an empty result has already returned above.
    dbgRamal->setCurrentCell(0, 0);
    dbgRamal->setFocus();
}

void TFrmConsultaRamal::btCancelarClick() { reject(); }

bool TFrmConsultaRamal::eventFilter(QObject *o, QEvent *e)
{
    // Returning true swallows a key that LetraParaPesquisa took, so the grid does not act on it
    // too; other events go on to the base class.
    if (o == dbgRamal && e->type() == QEvent::KeyPress && LetraParaPesquisa(static_cast<QKeyEvent *>(e), edConteudo))
        return true;
    return TFrmAuxPadrao::eventFilter(o, e);
}

void AbreConsultaRamal(QWidget *owner)
{
    TFrmConsultaRamal dlg(owner);
    dlg.exec();
}

}  // namespace velkor

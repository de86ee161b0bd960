/*
 * Finds the members behind a typed slip number and lists them in a read-only grid. The constructor
 * builds the search row and the grid, and btBuscarClick does the rest: it empties the grid, checks
 * the number, runs BuscaAssociadoNossoNumero behind the wait window and writes one row for each
 * record found. The screen saves nothing, so btGravar is hidden and btCancelar becomes the exit
 * button.
 */
#include "bankslips/telas/frmconsultanossonumero.h"

#include "bankslips/telas/controlesboleto.h"

#include "bankslips/consultasboleto.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeAssociados = 35;
}  // namespace

TFrmConsultaAssociadoNossoNumero::TFrmConsultaAssociadoNossoNumero(QWidget *owner) : TFrmAuxPadrao(owner)
{
    auto *layout = IniciaTelaBoleto(this, QStringLiteral("FrmConsultaAssociadoNossoNumero"),
                                    QStringLiteral("Buscar associado pelo nosso número"));

    auto *linha = new QHBoxLayout;
    edNossoNumero = CriaEditDigitos(corpo, QStringLiteral("edNossoNumero"));
    btBuscar = BotaoBoleto(corpo, QStringLiteral("Buscar"), QStringLiteral("btBuscar"),
                           QStringLiteral("Iniciar a busca do associado."));
    linha->addWidget(CriaRotulo(corpo, QStringLiteral("Digite o nosso número"), edNossoNumero, false));
    linha->addWidget(edNossoNumero, 1);
    linha->addWidget(btBuscar);
    // With stretch 1 on the field and 2 here, the field takes about a third of the row's spare
    // width.
    linha->addStretch(2);
    layout->addLayout(linha);

    // The ten captions, the ten widths and the ten values put together in btBuscarClick go by
    // position; a new column has to enter the three lists at the same place.
    stResultado = CriaGrade(corpo, QStringLiteral("stResultado"),
                            {QStringLiteral("Matrícula"), QStringLiteral("Associado"), QStringLiteral("Fone"),
                             QStringLiteral("Cobrador"), QStringLiteral("Ativo / Cancelado"), QStringLiteral("Empresa"),
                             QStringLiteral("Conta"), QStringLiteral("Dt.Vencimento"), QStringLiteral("Valor"),
                             QStringLiteral("Vlr.Pago")},
                            {70, 285, 90, 237, 130, 281, 150, 90, 89, 106});
    stResultado->setZebrado(true);
    stResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stResultado->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(stResultado, 1);

    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de consulta associado pelo nosso número."));
    resize(1000, 420);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmConsultaAssociadoNossoNumero::btBuscarClick);
    // Esc clicks it too: without this the screen could not be left at all.
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmConsultaAssociadoNossoNumero::btBuscarClick()
{
    // Emptied before the checks, so an empty number or a search without result does not leave the
    // previous member's rows on screen.
    stResultado->setRowCount(0);
    const QString numero = edNossoNumero->text().trimmed();
    if (numero.isEmpty()) {
        Mensagem(NossoNumeroVazio, MsgInformacao);
        edNossoNumero->setFocus();
        return;
    }
    QList<AssociadoNossoNumero> r;
    // The lambda captures by reference and runs before AguardandoBoleto returns, so r is filled
    // when it is tested below.
    AguardandoBoleto(btBuscar, AguardeAssociados, [&] { r = BuscaAssociadoNossoNumero(Dm(), numero); });
    if (r.isEmpty()) {
        Mensagem(AssociadoNaoEncontrado, MsgInformacao);
        edNossoNumero->setFocus();
        return;
    }
    // The rows must exist before setItem is called, since a table widget does not grow to take an
    // item.
    stResultado->setRowCount(int(r.size()));
    for (int i = 0; i < r.size(); ++i) {
        const AssociadoNossoNumero &a = r.at(i);
        const QStringList c{a.contrato, a.nome,   a.fone, a.cobrador, a.situacao, a.empresa, a.conta,
                            formataData(a.vencimento), a.valor.toBr(), a.pago.toBr()};
        // The flag is true for columns 8 and 9, Valor and Vlr.Pago, the two that hold money.
        for (int col = 0; col < c.size(); ++col) stResultado->setItem(i, col, CelulaGrade(c.at(col), col >= 8));
    }
}

}  // namespace velkor

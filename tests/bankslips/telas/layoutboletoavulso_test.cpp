// A title's slip on its own through the windows of the shell: the prepared
// slips in the preview, and the print dialog the title asks for.

#include "impressao/impressaoboletos.h"
#include "telas/janelamodal.h"

#include "bankslips/impressao/layoutboletoavulso.h"
#include "core/shell/visualizacao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

using namespace velkor;
using namespace velkor::teste;

// Checks single slips that are prepared one by one and then shown or printed together. Each
// Preparar() call adds the title's current state as a slip, so the title can be changed between
// calls. As in the other window tests, a queued callback reads and closes the modal window while
// Visualizar() or Imprimir() blocks.
TEST_F(ImpressaoBoletos, BoletosAvulsosPreparadosNaVisualizacao)
{
    TRLBTitulo t = tituloImpressao();
    TLayoutBoleto layout(t);
    layout.Preparar();
    t.NossoNumero = QStringLiteral("12345679");
    t.Sacado.Nome = QStringLiteral("Maria Souza");
    layout.Preparar();
    // Taken after the second Preparar(), so this line belongs to Maria Souza's slip, expected on
    // page 2.
    const QString linha = t.CodigoBarra().LinhaDigitavel();
    int paginas = -1, paginaDaLinha = -1;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget());
        if (!dlg) return fechaJanelaModal();
        paginas = dlg->documento().quantidadePaginas();
        paginaDaLinha = dlg->documento().paginaCom(linha);
        titulo = dlg->documento().titulo;
        dlg->reject();
    });
    layout.Visualizar();
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(paginaDaLinha, 2);
    // The document title keeps the payer of the first slip, although the title object already
    // names the second.
    EXPECT_EQ(titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: João da Silva"));
    // Showing the slips also empties the layout: its count is back at -1, not 0.
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ImpressaoBoletos, BoletoAvulsoPeloDialogoDaImpressora)
{
    TRLBTitulo t = tituloImpressao();
    t.PrintDialog = true;
    TLayoutBoleto layout(t);
    bool dialogo = false;
    QTimer::singleShot(0, [&] {
        dialogo = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()) != nullptr;
        fechaJanelaModal();
    });
    layout.Imprimir();
    EXPECT_TRUE(dialogo);
}

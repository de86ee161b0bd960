// The slips through the windows of the shell: the preview and the print dialog.

#include "impressao/impressaoboletos.h"
#include "telas/janelamodal.h"

#include "bankslips/impressao/saidaboleto.h"
#include "core/shell/visualizacao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

using namespace velkor;
using namespace velkor::teste;

// Drives the preview and the print dialog with no user present. Each test builds a title, inserts
// records and queues a zero-delay callback before the blocking call that opens the window. The
// callback then runs in that window's own event loop, inspects or fills it and closes it, which
// lets the call return to the expectations.
TEST_F(ImpressaoBoletos, VisualizacaoAbreComAsPaginasEFecha)
{
    TRLBTitulo t = tituloImpressao();
    t.BoletoLayout = TBoletoLayout::blCarne;
    insere(t, 4);
    // Starts at a count no document can have, so the test fails if the callback never reaches the
    // preview.
    int paginas = -1;
    bool temParcela = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget());
        if (!dlg) return fechaJanelaModal();
        paginas = dlg->documento().quantidadePaginas();
        // Four slips in this layout take two pages, so the text of the fourth must be found on
        // page 2.
        temParcela = dlg->documento().paginaCom(QStringLiteral("4/ 4")) == 2;
        dlg->reject();
    });
    PreviewModal(t);
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(temParcela);
    EXPECT_TRUE(t.Records().empty());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ImpressaoBoletos, ImpressaoPeloDialogoDaImpressora)
{
    TRLBTitulo t = tituloImpressao();
    t.PrintDialog = true;
    insere(t, 2);
    bool dialogo = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        dialogo = dlg != nullptr;
        fechaJanelaModal();
    });
    Print(t);
    EXPECT_TRUE(dialogo);
    EXPECT_TRUE(t.Records().empty()) << "the records are taken even when the dialog is cancelled";
}

TEST_F(ImpressaoBoletos, ImpressaoAceitaSaiNaImpressoraEscolhida)
{
    TRLBTitulo t = tituloImpressao();
    t.BoletoLayout = TBoletoLayout::blCarne;
    insere(t, 4);
    const QString saida = arquivo(QStringLiteral("impresso.pdf"));
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dlg) return fechaJanelaModal();
        // No printer on the test machine: the dialog's "print to file" with our file.
        auto *impressoras = dlg->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *nome = dlg->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!impressoras || !nome) return dlg->reject();
        // Picks the last entry, which this test relies on being the file one; the path is filled
        // in before accept() starts the printing.
        impressoras->setCurrentIndex(impressoras->count() - 1);
        nome->setText(saida);
        dlg->accept();
    });
    Print(t);
    EXPECT_EQ(paginasDoPdf(saida), 2);
}

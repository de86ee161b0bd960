/*
 * Takes a three-page sample report through its two ways out, a QPrinter writing PDF and a preview
 * dialog that pages, zooms and saves. The fixture rebuilds the document for each test and gives it
 * a temporary directory for the output. Printed pages are checked by reading the PDF text back
 * through the external pdftotext program, which must therefore be installed.
 */
#include "../report/amostra.h"

#include "core/base/mensagem.h"
#include "core/report/saida.h"
#include "core/shell/impressora.h"
#include "core/shell/visualizacao.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::relatorio;
using velkor::teste::montaAmostra;

namespace {
QString textoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    // The marker holds no page footer, so a missing or hung pdftotext makes the positive page
    // checks fail instead of passing unnoticed.
    if (!p.waitForFinished(60000)) return QStringLiteral("<falhou>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Visualizacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        amostra = montaAmostra(120);
        doc = amostra.relatorio->gera();
        // Both tests use fixed page numbers, so a sample that paginates differently stops here.
        ASSERT_EQ(doc.quantidadePaginas(), 3);
    }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    velkor::teste::Amostra amostra;
    Documento doc;
};
}  // namespace

TEST_F(Visualizacao, ImpressoraRecebeAsPaginasEscolhidas)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo(QStringLiteral("impresso.pdf")));
    impressora.setFromTo(2, 3);
    imprime(doc, impressora);
    const QString t = textoDoPdf(arquivo(QStringLiteral("impresso.pdf")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pagina.: 1 de 3")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina.: 2 de 3")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina.: 3 de 3")));
    // No copies: nothing is printed and nothing fails.
    EXPECT_NO_THROW(imprimeNaImpressora(doc, QStringLiteral("IMPRESSORA INEXISTENTE"), 0));
}

TEST_F(Visualizacao, VisualizacaoMostraPaginasEZoomESalvaOsQuatroFormatos)
{
    DlgVisualizacao dlg(doc);
    dlg.show();
    EXPECT_EQ(dlg.paginaAtual(), 1);
    dlg.mostraPagina(3);
    EXPECT_EQ(dlg.paginaAtual(), 3);
    // Past the end: the dialog stays on page 3.
    dlg.mostraPagina(9);
    EXPECT_EQ(dlg.paginaAtual(), 3);
    dlg.defineZoom(2.0);
    const QLabel *imagem = nullptr;
    for (auto *l : dlg.findChildren<QLabel *>())
        if (!l->pixmap().isNull()) imagem = l;
    ASSERT_TRUE(imagem);
    // 210 mm at 96 dpi and zoom 2 is 210 / 25.4 * 96 * 2, about 1587.4 pixels; the margin of 2
    // absorbs rounding.
    EXPECT_NEAR(imagem->pixmap().width(), 210 / 25.4 * 96 * 2, 2);
    EXPECT_EQ(dlg.findChild<QSpinBox *>()->value(), 3);

    std::vector<std::pair<QString, int>> mensagens;
    DefineCapturaMensagem([&](const QString &t, int k) {
        mensagens.emplace_back(t, k);
        return 0;
    });
    EXPECT_FALSE(dlg.emitiu()) << "looked at, neither printed nor saved";
    EXPECT_FALSE(dlg.salvarComo(arquivo(QStringLiteral("sem.formato")), QString()));
    EXPECT_FALSE(dlg.emitiu());
    // Drops whatever the refused save reported, so the final count covers only the exports and the
    // blank name.
    mensagens.clear();
    int n = 0;
    for (const auto &f : filtrosExportacao()) {
        const QString nome = arquivo(QStringLiteral("v%1.%2").arg(++n).arg(f.extensao));
        EXPECT_TRUE(dlg.salvarComo(nome, f.nome + QStringLiteral(" (*.") + f.extensao + u')'));
        EXPECT_GT(QFileInfo(nome).size(), 1000) << nome.toStdString();
    }
    EXPECT_TRUE(dlg.emitiu());
    EXPECT_FALSE(dlg.salvarComo(QStringLiteral(" "), QStringLiteral("Documento PDF (*.pdf)")));
    // The handler refers to the local vector, so it is removed before the ASSERT below can leave
    // the test early.
    DefineCapturaMensagem({});
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Nome do arquivo inválido."));
    EXPECT_EQ(mensagens[0].second, MsgErro);
}

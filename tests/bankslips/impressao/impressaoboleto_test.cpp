/*
 * Tests the printing of bank slips from the filled title to the finished page. Most tests set the
 * fields of one TRLBTitulo, queue a slip with InsertRecord, keep the bar code it should carry,
 * write a PDF with GerarPDF and read the file back as text and as scanned bars. The kept codes
 * stand in insertion order, which is also the page order, so code and page are matched by index.
 * Two tests skip the file and measure the page model that DocumentoBoletos builds, and two others
 * cover an empty queue and bad file names.
 */
#include "impressaoboletos.h"

#include "bankslips/impressao/layoutboleto.h"
#include "bankslips/impressao/saidaboleto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

using namespace velkor;
using namespace velkor::teste;

TEST_F(ImpressaoBoletos, PdfDeTresBoletosPadraoComAsLinhasEAsBarrasDeCadaUm)
{
    TRLBTitulo t = tituloImpressao();
    // The returned codes follow the order of insertion; below, page p is compared with codigos[p].
    const auto codigos = insere(t, 3);
    const QString pdf = arquivo(QStringLiteral("boletos.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    // A successful GerarPDF empties the queue, so a second call would have nothing to print. A
    // failed one keeps it, as NomeDeArquivoEmBrancoFalhaAntesDeTudo checks.
    EXPECT_TRUE(t.Records().empty());

    const QString info = roda(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(paginasDoPdf(pdf), 3) << info.toStdString();
    // pdfinfo pads its labels with blanks, hence the pattern; the closing line break makes sure
    // nothing follows the author's name.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Velkor Assistência Familiar\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    const auto lidos = lidosPorPagina(pdf, 3);
    for (int p = 0; p < 3; ++p) {
        // The same number for -f and -l limits pdftotext to one page, counted from 1, and the
        // final "-" sends the text to standard output. Reading the whole file at once would not
        // show on which page a line was printed.
        const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p + 1),
                                                                 QStringLiteral("-l"), QString::number(p + 1), pdf,
                                                                 QStringLiteral("-")});
        const TRLCobCodBar &c = codigos[size_t(p)];
        EXPECT_TRUE(texto.contains(c.LinhaDigitavel())) << "página " << p + 1;
        for (const char *t : {"Comprovante de Entrega", "Recibo do Pagador", "Ficha de Compensação", "341-7",
                              "341 Banco Itaú S.A.", "CPF: 123.456.789-01"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << " na página " << p + 1;
        // Comparing with a set of one code also fails when a page carries a neighbour's bars in
        // addition to its own.
        EXPECT_EQ(lidos[size_t(p)], QSet<QString>{c.Codigo}) << "página " << p + 1;
        // What the bars say is what the line says.
        TRLCobCodBar lido;
        // Only Codigo is filled in, so the typed line must follow from the bar code digits alone.
        lido.Codigo = c.Codigo;
        EXPECT_EQ(lido.LinhaDigitavel(), c.LinhaDigitavel());
    }
}

TEST_F(ImpressaoBoletos, PdfDeBoletosDo237EDo748ComBarrasQueSeLeem)
{
    TRLBTitulo t = tituloImpressao("237");
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("2");  // its digit is "P"
    t.InsertRecord();
    // The code has to be taken before the fields change below, because the same title object is
    // reused for the second slip.
    std::vector<TRLCobCodBar> codigos{t.CodigoBarra()};
    // Switching banks between two inserts puts both in one PDF. Page 1 must still show 237, so a
    // queued record may not follow later changes to the title. Fields not set again here carry
    // over to the second slip.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("748"));
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("05");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = QStringLiteral("200001");
    t.InsertRecord();
    codigos.push_back(t.CodigoBarra());
    const QString pdf = arquivo(QStringLiteral("boletos.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    ASSERT_EQ(paginasDoPdf(pdf), 2);

    const auto lidos = lidosPorPagina(pdf, 2);
    // One list per page, in insertion order. On the first page number 2 is filled to eleven digits
    // after portfolio 09, giving 09/00000000002-P; on the second, the 05 set as DigitoAgencia
    // appears between branch and account in 0057.05/01234.
    const std::vector<QStringList> textos = {
        {QStringLiteral("237-2"), QStringLiteral("09/00000000002-P"),
         QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO.")},
        {QStringLiteral("748-X"), QStringLiteral("0057.05/01234"), QStringLiteral("26/200001-2")}};
    for (int p = 0; p < 2; ++p) {
        const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p + 1),
                                                                 QStringLiteral("-l"), QString::number(p + 1), pdf,
                                                                 QStringLiteral("-")});
        const TRLCobCodBar &c = codigos[size_t(p)];
        EXPECT_TRUE(texto.contains(c.LinhaDigitavel())) << "página " << p + 1;
        for (const QString &x : textos[size_t(p)]) EXPECT_TRUE(texto.contains(x)) << x.toStdString();
        EXPECT_EQ(lidos[size_t(p)], QSet<QString>{c.Codigo}) << "página " << p + 1;
    }
}

TEST_F(ImpressaoBoletos, PdfDeBoletoDo001ComBarrasQueSeLeem)
{
    TRLBTitulo t = tituloImpressao("001");
    t.Carteira = QStringLiteral("17");
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
    // This layout joins the seven digits of the agreement and the number filled to ten: 1234567
    // and 0000000089 print as 12345670000000089, the last text looked for below.
    t.LayoutNN = TLayoutNN::lnC7_N10;
    t.NossoNumero = QStringLiteral("89");
    t.InsertRecord();
    const TRLCobCodBar c = t.CodigoBarra();
    const QString pdf = arquivo(QStringLiteral("boleto001.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    ASSERT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(c.LinhaDigitavel()));
    for (const char *x : {"001-9", "BANCO DO BRASIL", "0057.00000001234.5", "12345670000000089"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(x))) << x;
    EXPECT_EQ(lidosPorPagina(pdf, 1).front(), QSet<QString>{c.Codigo});
}

// Santander prints its number without the digit, and the slip number weighed whole.
TEST_F(ImpressaoBoletos, PdfDeBoletoDo033ComBarrasQueSeLeem)
{
    TRLBTitulo t = tituloImpressao("033");
    t.Carteira = QStringLiteral("101");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    // The branch digit and the seven-digit CodigoCedente meet in the printed 0057-4/1234567.
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    t.InsertRecord();
    const TRLCobCodBar c = t.CodigoBarra();
    const QString pdf = arquivo(QStringLiteral("boleto033.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    ASSERT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(c.LinhaDigitavel()));
    for (const char *x : {"033", "0057-4/1234567", "000012345678-9", "101"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(x))) << x;
    // The search for "033" above would also succeed on a bank code printed with a digit, so the
    // missing hyphen needs its own check.
    EXPECT_FALSE(texto.contains(QStringLiteral("033-")));
    EXPECT_EQ(lidosPorPagina(pdf, 1).front(), QSet<QString>{c.Codigo});
}

TEST_F(ImpressaoBoletos, PdfDeBoletosDo399Do409Do275EDo356ComBarrasQueSeLeem)
{
    // The bank given here is only a start, since the loop sets it anew for each slip; the other
    // fields are shared by all four.
    TRLBTitulo t = tituloImpressao("399");
    // Seven digits: the most banks 275 and 356 carry in their files.
    t.NossoNumero = QStringLiteral("1234567");
    // Each row holds the bank code, the code as printed with its digit, and a text expected on
    // that slip. Texts ending in a hyphen leave the check digit of the number open.
    const struct {
        const char *banco, *digito, *texto;
    } bancos[] = {{"399", "399-9", "CNR"},
                  {"409", "409-0", "000000001234567-"},
                  {"275", "275-5", "000000001234567-"},
                  {"356", "356-5", "0057/0012345-"}};
    std::vector<TRLCobCodBar> codigos;
    for (const auto &b : bancos) {
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(b.banco));
        // Only 275 gets portfolio 1; the other three use 9.
        t.Carteira = QString::fromLatin1(b.banco) == QStringLiteral("275") ? QStringLiteral("1") : QStringLiteral("9");
        t.InsertRecord();
        codigos.push_back(t.CodigoBarra());
    }
    const QString pdf = arquivo(QStringLiteral("boletos.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    // Stops the test on a wrong page count, since the loop below pairs page p with row p of the
    // table.
    ASSERT_EQ(paginasDoPdf(pdf), 4);
    const auto lidos = lidosPorPagina(pdf, 4);
    for (int p = 0; p < 4; ++p) {
        const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p + 1),
                                                                 QStringLiteral("-l"), QString::number(p + 1), pdf,
                                                                 QStringLiteral("-")});
        const TRLCobCodBar &c = codigos[size_t(p)];
        EXPECT_TRUE(texto.contains(c.LinhaDigitavel())) << "página " << p + 1;
        EXPECT_TRUE(texto.contains(QString::fromLatin1(bancos[p].digito))) << bancos[p].digito;
        EXPECT_TRUE(texto.contains(QString::fromLatin1(bancos[p].texto))) << bancos[p].texto;
        EXPECT_EQ(lidos[size_t(p)], QSet<QString>{c.Codigo}) << "página " << p + 1;
    }
}

TEST_F(ImpressaoBoletos, CarneDeDozeParcelasTresPorFolha)
{
    TRLBTitulo t = tituloImpressao();
    // GerarPDF takes the layout from the title; with three slips to a sheet, twelve make four
    // pages.
    t.BoletoLayout = TBoletoLayout::blCarne;
    const auto codigos = insere(t, 12);
    const QString pdf = arquivo(QStringLiteral("carne.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor"));
    ASSERT_EQ(paginasDoPdf(pdf), 4);

    const QString texto = roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Instalments are printed from 1 while the codes are indexed from 0, hence i - 1.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_TRUE(texto.contains(QStringLiteral("%1/ 12").arg(i))) << i;
        EXPECT_TRUE(texto.contains(codigos[size_t(i - 1)].LinhaDigitavel())) << i;
    }
    const auto lidos = lidosPorPagina(pdf, 4);
    for (int p = 0; p < 4; ++p) {
        QSet<QString> esperados;
        // Sheet p holds codes 3p to 3p + 2, so the second sheet has indexes 3, 4 and 5. As sets
        // are compared, the order of the slips within a sheet is not checked.
        for (int k = 0; k < 3; ++k) esperados.insert(codigos[size_t(p * 3 + k)].Codigo);
        EXPECT_EQ(lidos[size_t(p)], esperados) << "folha " << p + 1;
    }
}

TEST_F(ImpressaoBoletos, BarrasSaoRetangulosDosElementosDeGerarBarras)
{
    // Narrow bars one unit wide and wide ones three, in the Part's box; never a picture.
    for (auto [layout, largura] : {std::pair{TBoletoLayout::blPadrao, 490.0}, std::pair{TBoletoLayout::blCarne, 467.0}}) {
        TRLBTitulo t = tituloImpressao();
        t.InsertRecord();
        const TRLCobCodBar codigo = t.CodigoBarra();
        // Builds the pages in memory, so sizes can be measured without rendering a file.
        const relatorio::Documento doc = DocumentoBoletos(t.Records(), layout);
        ASSERT_EQ(doc.quantidadePaginas(), 1);
        const relatorio::BarrasPagina *barras = nullptr;
        for (const auto &item : doc.paginas[0].itens) {
            EXPECT_FALSE(std::holds_alternative<relatorio::FiguraPagina>(item));
            // The pointer refers to an item inside doc and is valid only while doc lives, here
            // until the end of this round.
            if (auto *b = std::get_if<relatorio::BarrasPagina>(&item)) barras = b;
        }
        ASSERT_NE(barras, nullptr);
        EXPECT_NEAR(barras->caixa.width(), relatorio::px(largura), 1e-6);
        EXPECT_NEAR(barras->caixa.height(), relatorio::px(56), 1e-6);
        const QString elementos = codigo.GerarBarras();
        // The elements alternate between bar and space, beginning and ending with a bar, so only
        // even positions are drawn: seven elements would give four bars, from positions 0, 2, 4
        // and 6.
        ASSERT_EQ(barras->barras.size(), size_t(elementos.size() + 1) / 2);
        // The first bar serves as the unit, which requires the first element to be narrow; were it
        // '1', the check for i = 0 would fail.
        const double estreita = barras->barras.front().width();
        for (size_t i = 0; i < barras->barras.size(); ++i)
            EXPECT_NEAR(barras->barras[i].width(), estreita * (elementos[qsizetype(2 * i)] == u'1' ? 3 : 1), 1e-9) << i;
        // The bars fill the box from edge to edge, so any blank margin has to lie outside it.
        EXPECT_NEAR(barras->barras.back().right() - barras->barras.front().left(), barras->caixa.width(), 1e-6);
    }
}

TEST_F(ImpressaoBoletos, ValorZeroSomeDaFichaDoCarneSoNaquelaParcela)
{
    // The stub always shows the value; the form hides a zero value of its own slip only.
    TRLBTitulo t = tituloImpressao();
    // The zero slip goes first so that it is also the one on page 0 of the standard layout checked
    // at the end.
    t.ValorDocumento = Money();
    t.NossoNumero = QStringLiteral("1");
    t.InsertRecord();
    t.ValorDocumento = *Money::fromBr(u"87,65");
    t.NossoNumero = QStringLiteral("2");
    t.InsertRecord();
    const relatorio::Documento doc = DocumentoBoletos(t.Records(), TBoletoLayout::blCarne);
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const QStringList textos = doc.paginas[0].textos();
    // QStringList::count matches whole entries only. The zero appears once, on the stub, while
    // 87,65 appears on both stub and form, which shows that hiding one slip's value leaves its
    // neighbour on the sheet alone.
    EXPECT_EQ(textos.count(QStringLiteral("0,00")), 1);
    EXPECT_EQ(textos.count(QStringLiteral("87,65")), 2);

    // In the standard slip every box keeps its value.
    const QStringList padrao = DocumentoBoletos(t.Records(), TBoletoLayout::blPadrao).paginas[0].textos();
    // A standard page holds a single slip, so all three zeros belong to the first record.
    EXPECT_EQ(padrao.count(QStringLiteral("0,00")), 3);
}

TEST_F(ImpressaoBoletos, SemRegistrosNadaEhCriado)
{
    TRLBTitulo t = tituloImpressao();
    // With an empty queue, preview and print each report a message and return, while GerarPDF
    // raises an error for its caller to handle.
    PreviewModal(t);
    Print(t);
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("Não há boletos para imprimir."),
                                      QStringLiteral("Não há boletos para imprimir.")}));
    EXPECT_EQ(mensagemDeErro([&] { GerarPDF(t, arquivo(QStringLiteral("x.pdf")), {}); }),
              QStringLiteral("Não há boletos para imprimir."));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(ImpressaoBoletos, NomeDeArquivoEmBrancoFalhaAntesDeTudo)
{
    TRLBTitulo t = tituloImpressao();
    t.InsertRecord();
    // A null name and one of blanks alone must both be refused with the same message.
    for (const QString &nome : {QString(), QStringLiteral("   ")})
        EXPECT_EQ(mensagemDeErro([&] { GerarPDF(t, nome, QStringLiteral("Velkor")); }),
                  QStringLiteral("Nome do arquivo inválido."));
    EXPECT_EQ(t.Records().size(), 1u) << "the records wait for a good name";
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    // The working directory is checked too, as a relative name would end up there. It must hold no
    // PDF before the test starts.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.pdf")}).isEmpty());

    // A folder that does not exist: the write fails, no file is left.
    const QString semPasta = arquivo(QStringLiteral("nao/existe/b.pdf"));
    // The slip is still queued after the refused names, so this error comes from the path and not
    // from an empty queue. Its wording is left open; it only has to be there.
    EXPECT_FALSE(mensagemDeErro([&] { GerarPDF(t, semPasta, QStringLiteral("Velkor")); }).isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));
}

TEST_F(ImpressaoBoletos, PdfDeBoletoDo756ComBarrasQueSeLeem)
{
    TRLBTitulo t = tituloImpressao("756");
    t.Carteira = QStringLiteral("01");
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456-7");
    t.NossoNumero = QStringLiteral("89");
    t.InsertRecord();
    const TRLCobCodBar c = t.CodigoBarra();
    const QString pdf = arquivo(QStringLiteral("boleto756.pdf"));
    GerarPDF(t, pdf, QStringLiteral("Velkor Assistência Familiar"));
    ASSERT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(c.LinhaDigitavel()));
    // The number 89 is filled to seven digits, and its check digit is asked of the title, whose
    // current fields remain usable after GerarPDF has emptied the queue.
    for (const QString &x : {QStringLiteral("BANCOOB"), QStringLiteral("0000089-") + t.DigitoNossoNumero(),
                             QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO.")})
        EXPECT_TRUE(texto.contains(x)) << x.toStdString();
    EXPECT_EQ(lidosPorPagina(pdf, 1).front(), QSet<QString>{c.Codigo});
}

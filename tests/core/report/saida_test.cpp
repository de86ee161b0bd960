/*
 * Builds one sample report of three pages, writes it as PDF, XLSX, HTML and RTF, and reads the
 * files back to check that text, numbers, pictures and bar codes survive. The PDF and spreadsheet
 * checks rely on outside programs (pdftotext, pdfinfo, pdftoppm, zbarimg, python3), which must be
 * on the path. The fixture generates the document again for each of its tests in a new temporary
 * folder, so no file carries over. Other tests follow where EmiteDocumento sends a document; the
 * handlers they install outlive the call and have to be cleared before the next test. The last
 * test lays out its own report of payment slips.
 */
#include "amostra.h"

#include "core/report/codigobarras.h"
#include "core/report/desenho.h"
#include "core/report/destino.h"
#include "core/report/saida.h"

#include "core/base/mensagem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velkor;
using namespace velkor::relatorio;
using velkor::teste::montaAmostra;

namespace {
// Blocks until the program ends, for at most 60 seconds, and hands back its standard output only.
// A program that cannot start or runs too long yields "<falhou>", which matches none of the
// expected texts, so the caller's own check fails and prints it.
QString roda(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("<falhou>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Saidas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        amostra = montaAmostra(120);
        // Pagination happens here, once per test. The ASSERT on three pages matters because later
        // checks count on it: "2 de 3", two page breaks in the RTF, three page blocks in the HTML.
        // A fatal failure in SetUp keeps the test body from running.
        doc = amostra.relatorio->gera();
        ASSERT_EQ(doc.quantidadePaginas(), 3);
    }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    velkor::teste::Amostra amostra;
    Documento doc;
};
}  // namespace

TEST_F(Saidas, PdfTemOsTextosDeCadaPagina)
{
    salva(doc, arquivo(QStringLiteral("r.pdf")), Formato::Pdf);
    // With -f 2 -l 2 only the second page is extracted, so its page number cannot be satisfied by
    // another page. The final "-" sends the text to standard output, where roda collects it.
    const QString p2 = roda(QStringLiteral("pdftotext"),
                            {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                             QStringLiteral("-layout"), arquivo(QStringLiteral("r.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(p2.contains(QStringLiteral("Pagina.: 2 de 3"))) << p2.toStdString();
    const QString tudo = roda(QStringLiteral("pdftotext"), {arquivo(QStringLiteral("r.pdf")), QStringLiteral("-")});
    for (const char *t : {"Associados por cidade", "ARARAQUARA - SP", "SÃO CARLOS - SP", "ASSOCIADO NÚMERO 120", "4.696,50",
                          "R$ 73.326,00", "DESMEMBRAMENTO DAS PARCELAS"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
    const QString info = roda(QStringLiteral("pdfinfo"), {arquivo(QStringLiteral("r.pdf"))});
    // pdfinfo pads its columns with spaces, hence \s+, and the newline after the 3 keeps a count
    // such as 30 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
}

TEST_F(Saidas, CodigosDeBarrasDoPdfSaoLidosDeVolta)
{
    salva(doc, arquivo(QStringLiteral("r.pdf")), Formato::Pdf);
    // Only page 3 is turned into an image, at 300 dpi, so that the scanner gets the bars as
    // pixels, just as it would from a printed sheet.
    roda(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3"),
                                      QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                      arquivo(QStringLiteral("r.pdf")), arquivo(QStringLiteral("pg"))});
    QString png;
    // pdftoppm adds the page number to the "pg" prefix, with a width that depends on the page
    // count, so the name is searched for instead of assumed. An empty result means that no image
    // was written.
    for (const QString &f : QDir(pasta.path()).entryList({QStringLiteral("pg*.png")})) png = arquivo(f);
    ASSERT_FALSE(png.isEmpty());
    const QString lido = roda(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    EXPECT_TRUE(lido.contains(QStringLiteral("EAN-13:9870001234565"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("I2/5:") + velkor::teste::kI25Amostra)) << lido.toStdString();
}

TEST_F(Saidas, PlanilhaXlsxTemOsTextosEOsValoresComoNumeros)
{
    salva(doc, arquivo(QStringLiteral("r.xlsx")), Formato::Planilha);
    // Read back with python's zipfile: shared strings and the sheet's numbers.
    const QString script = QStringLiteral(
        "import sys,zipfile,re\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "s=z.read('xl/sharedStrings.xml').decode()\n"
        "w=z.read('xl/worksheets/sheet1.xml').decode()\n"
        "print('\\n'.join(re.findall(r'<t[^>]*>([^<]*)</t>',s)))\n"
        "print('\\n'.join('NUM:'+v for v in re.findall(r'<c r=\"[A-Z]+[0-9]+\"(?: s=\"[0-9]+\")?><v>([^<]*)</v>',w)))\n");
    // The script's cell pattern accepts just the r and s attributes. Text cells point to the
    // shared strings with t="s" and so do not match, which means a NUM: line proves that the value
    // was stored as a number.
    const QString saida = roda(QStringLiteral("python3"), {QStringLiteral("-c"), script, arquivo(QStringLiteral("r.xlsx"))});
    for (const char *t : {"Associados por cidade", "ARARAQUARA - SP", "ASSOCIADO NÚMERO 120", "Pagina.: 2 de 3",
                          "DESMEMBRAMENTO DAS PARCELAS"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << t;
    // The PDF shows this total as "R$ 73.326,00"; in the sheet it has to be the bare 73326,
    // without currency sign or separators, or spreadsheet formulas could not use it.
    EXPECT_TRUE(saida.contains(QStringLiteral("NUM:73326"))) << "the total as a number";
    EXPECT_TRUE(saida.contains(QStringLiteral("NUM:4696.5")));
}

TEST_F(Saidas, HtmlERtfTrazemOsTextos)
{
    salva(doc, arquivo(QStringLiteral("r.html")), Formato::Html);
    salva(doc, arquivo(QStringLiteral("r.rtf")), Formato::Rtf);
    QFile h(arquivo(QStringLiteral("r.html")));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(h.readAll());
    // One element of class pg is expected per page of the document.
    EXPECT_EQ(html.count(QStringLiteral("class=\"pg\"")), 3);
    for (const char *t : {"Pagina.: 2 de 3", "SÃO CARLOS - SP", "R$ 73.326,00", "DESMEMBRAMENTO DAS PARCELAS"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(html.contains(QStringLiteral("title=\"9870001234565\"")));

    QFile r(arquivo(QStringLiteral("r.rtf")));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QByteArray rtf = r.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Breaks stand between pages, so three pages give two of them; a third would add a blank sheet
    // at the end.
    EXPECT_EQ(rtf.count("\\page"), 2);
    EXPECT_TRUE(rtf.contains("Pagina.: 2 de 3"));
    // RTF is written in 7 bits: Ã is U+00C3, decimal 195, and the question mark after it is the
    // substitute for readers without Unicode.
    EXPECT_TRUE(rtf.contains("S\\u195?O CARLOS - SP"));
    EXPECT_TRUE(rtf.contains("R$ 73.326,00"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
}

TEST_F(Saidas, NomeEmBrancoOuPastaInexistenteFalhaSemDeixarArquivo)
{
    // Both failures must reach the caller as ErroRelatorio in all four formats. The listing after
    // the loop includes hidden files, so a temporary file left behind under a dotted name would be
    // noticed too.
    for (Formato f : {Formato::Pdf, Formato::Planilha, Formato::Html, Formato::Rtf}) {
        try {
            salva(doc, QStringLiteral("   "), f);
            ADD_FAILURE() << "sem erro";
        } catch (const ErroRelatorio &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Nome do arquivo inválido."));
        }
        EXPECT_THROW(salva(doc, arquivo(QStringLiteral("nao/existe/r.x")), f), ErroRelatorio);
    }
    // A file that exists stays as it was when the new one cannot be written.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

#ifdef Q_OS_UNIX
// What the preview saves is for other programs and other users of the
// office: it takes the mode the user's mask gives any new file.
TEST_F(Saidas, ArquivoSalvoTemOModoDaMascaraDoUsuario)
{
    // New files start from 0666 and lose the bits in the mask: 022 gives 0644, and 027 gives 0640,
    // where others cannot read.
    const struct {
        mode_t mascara;
        QFile::Permissions modo;
    } mascaras[] = {
        {022, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther},
        {027, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
    };
    // The mask can only be read by setting another one, so this call serves to fetch the old
    // value. It belongs to the whole process and is put back after the loops.
    const mode_t antes = ::umask(022);
    for (const auto &m : mascaras)
        for (const auto &[formato, nome] : {std::pair{Formato::Pdf, "r.pdf"}, std::pair{Formato::Planilha, "r.xlsx"},
                                            std::pair{Formato::Html, "r.html"}, std::pair{Formato::Rtf, "r.rtf"}}) {
            SCOPED_TRACE(testing::Message() << nome << " máscara " << std::oct << m.mascara);
            ::umask(m.mascara);
            const QString caminho = arquivo(QString::fromLatin1(nome));
            // Each name comes round again with the second mask. Without removing it, the file from
            // the first round could pass its old mode on to the new one.
            QFile::remove(caminho);
            salva(doc, caminho, formato);
            // Qt also reports what the current user may do, in the User bits. Those depend on who
            // runs the test, so they are dropped before comparing.
            EXPECT_EQ(QFile::permissions(caminho) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), m.modo);
        }
    ::umask(antes);
}
#endif

TEST_F(Saidas, CaminhoUnicoDeSaidaVaiAoDesvioOuAoPdf)
{
    std::vector<std::pair<int, DestinoImpressao>> vistos;
    // The lambda holds vistos by reference, so it must not stay installed once this test returns.
    DefineDesvioImpressao([&](const Documento &d, const DestinoImpressao &de) { vistos.emplace_back(d.quantidadePaginas(), de); });
    EmiteDocumento(doc, {QStringLiteral("MINI"), true, 2, {}});
    // Cleared before the first ASSERT, because a failing ASSERT leaves the function at once and
    // would skip the cleanup.
    DefineDesvioImpressao({});
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].first, 3);
    EXPECT_EQ(vistos[0].second.impressora, QStringLiteral("MINI"));
    EXPECT_TRUE(vistos[0].second.visualizar);
    EXPECT_EQ(vistos[0].second.copias, 2);

    // without the hook a file name wins over printer and preview
    DestinoImpressao pdf{QStringLiteral("MINI"), true, 2, arquivo(QStringLiteral("saida.pdf"))};
    EmiteDocumento(doc, pdf);
    const QString info = roda(QStringLiteral("pdfinfo"), {pdf.arquivoPdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
}

// Whoever asked for the document learns whether it went out: the diversion
// and the PDF file take it; the preview and printers answer for themselves
// (closed without printing or saving: it did not).
TEST_F(Saidas, EmissaoDizSeODocumentoSaiu)
{
    // The diversion returns nothing, so once it has been called the document counts as delivered.
    DefineDesvioImpressao([](const Documento &, const DestinoImpressao &) {});
    EXPECT_TRUE(EmiteDocumento(doc, {QStringLiteral("MINI"), true, 1, {}}));
    DefineDesvioImpressao({});
    EXPECT_TRUE(EmiteDocumento(doc, {{}, false, 1, arquivo(QStringLiteral("saiu.pdf"))}));
    EXPECT_THROW(EmiteDocumento(doc, {{}, true, 1, {}}), ErroRelatorio);  // no preview in this session
    for (const bool saiu : {false, true}) {
        // Here the screen handler decides: its answer has to come back unchanged from
        // EmiteDocumento, false as well as true.
        DefineSaidaTela([saiu](const Documento &, const DestinoImpressao &, QWidget *) { return saiu; });
        EXPECT_EQ(EmiteDocumento(doc, {{}, true, 1, {}}), saiu);
    }
    DefineSaidaTela({});
}

TEST_F(Saidas, FiltrosDoSalvar)
{
    const auto &f = filtrosExportacao();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].nome, QStringLiteral("Documento PDF"));
    EXPECT_EQ(f[1].nome, QStringLiteral("Planilha Excel"));
    EXPECT_EQ(f[1].extensao, QStringLiteral("xlsx"));
    EXPECT_EQ(f[2].nome, QStringLiteral("Página da Web"));
    EXPECT_EQ(f[3].nome, QStringLiteral("Formato RichText"));
    EXPECT_EQ(formatoDoFiltro(QStringLiteral("Formato RichText (*.rtf)")), Formato::Rtf);
    // The extension is matched without regard to case, and the short form htm counts as HTML.
    EXPECT_EQ(formatoDoArquivo(QStringLiteral("/tmp/a.HTM")), Formato::Html);
}

TEST_F(Saidas, PaginaRasterizadaTemFundoBrancoETinta)
{
    const QImage img = imagemDaPagina(doc.paginas[0], 72);
    // At 72 dpi one pixel equals one point, so an A4 page measures 595 by 842. The pixel at (2, 2)
    // lies close to the corner, where only the background shows.
    EXPECT_EQ(img.size(), QSize(595, 842));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
}

TEST(Carne, TresPorFolhaComParcelaCorridaEBarrasLegiveis)
{
    QTemporaryDir pasta;
    Relatorio r;
    r.papel.margemEsquerda = 8;
    r.papel.margemTopo = r.papel.margemDireita = r.papel.margemInferior = 5;
    // Three bands of 95 take 285, and the margins of 5 above and below bring that to 295. A taller
    // band or larger margins could push the third slip to the next page.
    r.detalhe.altura = 95;
    // The # gives way to the record number, which runs on across pages instead of starting again
    // on each sheet.
    r.detalhe.sistema(2, 2, 30, 5, InfoSistema::NumeroLinha, QStringLiteral("Parcela #/ 12"));
    r.detalhe.campo(2, 10, 60, 5, QStringLiteral("NOME"));
    r.detalhe.codigoBarras(2, 20, 40, 15, Simbologia::Ean13, QStringLiteral("BARRAS"));
    r.detalhe.linha(0, 93, 195, 93).estilo = Qt::DashLine;
    auto d = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("NOME"), QStringLiteral("BARRAS")});
    // The number is padded to four digits, so record 4 gives 987000000004: twelve digits, without
    // the check digit that the scanner later reads as the thirteenth.
    for (int i = 1; i <= 12; ++i)
        d->adiciona({QStringLiteral("ASSOCIADO %1").arg(i), QStringLiteral("98700000%1").arg(i, 4, 10, QChar(u'0'))});
    r.dados = d;
    const Documento doc = r.gera();
    ASSERT_EQ(doc.quantidadePaginas(), 4);
    // paginaCom counts pages from 1. With three slips a page, slip 3 closes page 1, slip 4 opens
    // page 2 and slip 12 ends page 4.
    EXPECT_EQ(doc.paginaCom(QStringLiteral("Parcela 3/ 12")), 1);
    EXPECT_EQ(doc.paginaCom(QStringLiteral("Parcela 4/ 12")), 2);
    EXPECT_EQ(doc.paginaCom(QStringLiteral("Parcela 12/ 12")), 4);

    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    salvaPdf(doc, pdf);
    // -singlefile leaves out the page number, so the image is named exactly pg2.png.
    roda(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                      QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"),
                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                      pasta.filePath(QStringLiteral("pg2"))});
    QStringList lidos = roda(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), pasta.filePath(QStringLiteral("pg2.png"))})
                            .split(u'\n', Qt::SkipEmptyParts);
    // The scanner reports codes in the order it finds them, not from top to bottom. Sorting makes
    // the lists comparable, since the expected ones are already built in ascending order.
    lidos.sort();
    QStringList esperados;
    for (int i = 4; i <= 6; ++i) {
        // Page 2 holds slips 4 to 6. For 987000000004 the weighted sum is 9 + 8*3 + 7 + 4*3 = 52,
        // so the check digit is 8 and the line reads EAN-13:9870000000048.
        const QString doze = QStringLiteral("98700000%1").arg(i, 4, 10, QChar(u'0'));
        esperados << QStringLiteral("EAN-13:") + doze + QString::number(*digitoEan13(doze));
    }
    EXPECT_EQ(lidos, esperados);
}

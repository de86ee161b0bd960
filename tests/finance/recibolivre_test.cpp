// The free receipt: the company header, the member lookup, the parties of
// each nature, the amount in words, and the printout with one or two copies.

#include "momentoservidor.h"
#include "recibolivreteste.h"

#include "core/base/extenso.h"
#include "core/report/destino.h"
#include "core/report/relatorio.h"
#include "finance/recibolivre.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

class RecibosLivres : public teste::ComRecibosLivres {
protected:
    // The text of the receipt's PDF as pdftotext reads it; `paginas` counts its pages.
    QString textoPdf(const Recibo &r, const CabecalhoRecibo &c, int vias)
    {
        // The name is fixed, so each call replaces the previous PDF, just as paginas keeps only
        // the last call's count.
        const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
        relatorio::DestinoImpressao destino;
        destino.arquivoPdf = pdf;
        relatorio::EmiteDocumento(RelatorioRecibo(r, c, vias)->gera(), destino);
        QProcess p;
        // The dash as output file makes pdftotext write to standard output, where it is read
        // below.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // This is also false when the program cannot be started, so a missing pdftotext fails the
        // test here instead of showing only as absent text.
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends every page with a form feed, so their number is the number of pages.
        paginas = int(texto.count(u'\f'));
        return texto;
    }
    QTemporaryDir pasta;
    int paginas = 0;
};

TEST_F(RecibosLivres, CabecalhoEAssociado)
{
    const CabecalhoRecibo c = CarregaCabecalhoRecibo(dm(), 1);
    EXPECT_EQ(c.empresa, QStringLiteral("ASSISTENCIA FAMILIAR LTDA"));
    EXPECT_EQ(c.endereco, QStringLiteral("RUA UM, 100"));
    EXPECT_EQ(c.cepCidade, QStringLiteral("14800-000      ARARAQUARA - SP"));
    EXPECT_EQ(c.fone, QStringLiteral("F O N E : (16)3333-4444"));  // the empty fax mask is left out
    EXPECT_EQ(c.local, QStringLiteral("ARARAQUARA - SP , "));
    // With a real fax number the line joins both with a slash, and a new load must pick up the
    // change.
    dm().executa(QStringLiteral("update empresa set emp_fax = '(16)3333-5555'"));
    EXPECT_EQ(CarregaCabecalhoRecibo(dm(), 1).fone, QStringLiteral("F O N E : (16)3333-4444/(16)3333-5555"));

    const auto a = BuscaAssociadoRecibo(dm(), QStringLiteral("5010"));
    // The optional is dereferenced below, so the test has to stop here if the member was not
    // found.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(a->endereco, QStringLiteral("RUA DOIS, 20 - CENTRO  ARARAQUARA - SP"));
    // In order: the deleted member, a contract nobody has, no contract, a number that must not be
    // squeezed into 5010, and a text that would hold for every row if it became part of the SQL.
    for (const char *contrato : {"5011", "9999", "", "50 10", "1 or 1=1"})
        EXPECT_FALSE(BuscaAssociadoRecibo(dm(), QString::fromLatin1(contrato))) << contrato;
}

TEST_F(RecibosLivres, QuandoGerar)
{
    DadosRecibo d = dados(NaturezaRecibo::Recebimento);
    EXPECT_TRUE(PodeGerarRecibo(d));
    const struct {
        const char *caso;
        std::function<void(DadosRecibo &)> ajusta;
    } casos[] = {
        {"sem nome", [](DadosRecibo &x) { x.nome = QStringLiteral("  "); }},
        {"sem endereço", [](DadosRecibo &x) { x.endereco.clear(); }},
        {"sem referente", [](DadosRecibo &x) { x.referente.clear(); }},
        {"valor zero", [](DadosRecibo &x) { x.valor = Money(); }},
    };
    // Each case spoils a single field of a fresh copy of the valid data, so a refusal can only
    // come from that field. A name made of blanks counts as missing.
    for (const auto &c : casos) {
        DadosRecibo x = d;
        c.ajusta(x);
        EXPECT_FALSE(PodeGerarRecibo(x)) << c.caso;
    }
    // Typed by hand, without a member.
    d.contrato.clear();
    // The cases worked on copies, so d still has its address, text and amount; only the contract
    // is gone and the name replaced.
    d.nome = QStringLiteral("JOSE");
    EXPECT_TRUE(PodeGerarRecibo(d));
}

TEST_F(RecibosLivres, PartesDeCadaNatureza)
{
    const CabecalhoRecibo c = CarregaCabecalhoRecibo(dm(), 1);
    // On a receipt the member is the one who pays, named with his contract, and the company is the
    // one who signs.
    const Recibo rec = MontaRecibo(dados(NaturezaRecibo::Recebimento), c);
    EXPECT_EQ(rec.recebi, QStringLiteral("MARIA DA SILVA -Contrato 5010"));
    EXPECT_EQ(rec.endereco, QStringLiteral("RUA DOIS, 20 - CENTRO  ARARAQUARA - SP"));
    EXPECT_EQ(rec.pessoa, c.empresa);
    EXPECT_EQ(rec.importancia,
              QStringLiteral("1.234,56 ( ") + ValorExtenso(*Money::fromBr(u"1.234,56")).trimmed() + QStringLiteral(" )"));
    EXPECT_TRUE(rec.importancia.contains(QStringLiteral("cinquenta e seis centavos"))) << rec.importancia.toStdString();
    // The header's place already ends in " , ", so the issue date 2026-12-14 written out follows
    // it directly.
    EXPECT_EQ(rec.linhaData, QStringLiteral("ARARAQUARA - SP , 14 de dezembro de 2026"));
    // On a payment the two parties change places, and the signing member appears without his
    // contract.
    const Recibo pag = MontaRecibo(dados(NaturezaRecibo::Pagamento), c);
    EXPECT_EQ(pag.recebi, c.empresa);
    EXPECT_EQ(pag.endereco, QStringLiteral("RUA UM, 100"));
    EXPECT_EQ(pag.pessoa, QStringLiteral("MARIA DA SILVA"));
}

TEST_F(RecibosLivres, PdfComPartesTrocadasEDuasVias)
{
    const CabecalhoRecibo c = CarregaCabecalhoRecibo(dm(), 1);
    const Recibo pag = MontaRecibo(dados(NaturezaRecibo::Pagamento), c);
    const QString uma = textoPdf(pag, c, 1);
    // pdftotext reads the spaced banner "R E C I B O" as one word.
    for (const char *t : {"RECIBO", "ASSISTENCIA FAMILIAR LTDA", "F O N E : (16)3333-4444", "Recebi de :",
                          "A importância de :", "1.234,56 (", "AUXILIO FUNERAL", "14 de dezembro de 2026",
                          "Sendo só para o momento,", "Atenciosamente", "MARIA DA SILVA"})
        EXPECT_TRUE(uma.contains(QString::fromUtf8(t))) << t << "\n" << uma.toStdString();
    // Paying: the company after "Recebi de :", the member signs.
    const QString depoisRecebi = uma.mid(uma.indexOf(QStringLiteral("Recebi de :")));
    EXPECT_LT(depoisRecebi.indexOf(QStringLiteral("ASSISTENCIA FAMILIAR LTDA")),
              depoisRecebi.indexOf(QStringLiteral("MARIA DA SILVA")));
    // A single banner for one copy gives the measure for the count of two below.
    EXPECT_EQ(uma.count(QStringLiteral("RECIBO")), 1);

    // The receipt data were built for one copy; the number given to RelatorioRecibo is what
    // decides how many are printed.
    const QString duas = textoPdf(pag, c, 2);
    EXPECT_EQ(duas.count(QStringLiteral("RECIBO")), 2);
    EXPECT_EQ(duas.count(QStringLiteral("Atenciosamente")), 2);
    EXPECT_EQ(paginas, 1);  // both copies on one page

    // A long "Referente" grows its copy; the date line still follows it.
    Recibo longo = pag;
    // Twelve repeats of 37 characters make 444, far more than one line holds, and FIM marks where
    // the text ends.
    longo.referente = QString(QStringLiteral("DESPESAS DE TRANSLADO E SEPULTAMENTO ")).repeated(12) + QStringLiteral("FIM");
    const QString t = textoPdf(longo, c, 1);
    EXPECT_LT(t.indexOf(QStringLiteral("FIM")), t.indexOf(QStringLiteral("14 de dezembro de 2026"))) << t.toStdString();
}

// The configuration's logo heads each copy.
TEST_F(RecibosLivres, LogoDaConfiguracao)
{
    // The logo is drawn and encoded in memory, so the test needs no image file and has the exact
    // bytes to compare with the loaded header.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    // Row 1 is updated if the configuration already has it and inserted otherwise, so the test
    // does not depend on what the fixture left there.
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_logo) values (1, ?) matching (cfg_codigo)"),
                 {png});
    const CabecalhoRecibo c = CarregaCabecalhoRecibo(dm(), 1);
    EXPECT_EQ(c.logo, png);
    // The pages are inspected before any PDF is made, because pdftotext would show nothing of a
    // picture.
    const relatorio::Documento doc = RelatorioRecibo(MontaRecibo(dados(NaturezaRecibo::Recebimento, 2), c), c, 2)->gera();
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    int figuras = 0;
    // An item counts only if it is a figure with an image in it, so an empty frame would not pass
    // for a logo. Two copies must give two.
    for (const relatorio::ItemPagina &i : doc.paginas[0].itens)
        if (const auto *f = std::get_if<relatorio::FiguraPagina>(&i); f && !f->imagem.isNull()) ++figuras;
    EXPECT_EQ(figuras, 2);
}


// Against a server of the test's own, another workstation at work.
class RecibosLivresNoServidor : public RecibosLivres {
protected:
    void SetUp() override
    {
        // The base fills the database first, since muda works from that database's path. If the
        // change to the server fails, the test is skipped with the reason.
        RecibosLivres::SetUp();
        QString erro;
        if (!momento.muda(dm(), banco().caminho(), &erro)) GTEST_SKIP() << qPrintable(erro);
    }
    teste::MomentoNoServidor momento;
};

// The receipt's header reads the company and the logo at one moment: the
// office's new name and logo, saved together by another workstation between
// the two, head no receipt apart; the next receipt shows both.
TEST_F(RecibosLivresNoServidor, EmpresaELogoDoMesmoMomento)
{
    // The header only carries these bytes and nothing is drawn here, so they need not form a real
    // image.
    const QByteArray logoAntigo("LOGO ANTIGO"), logoNovo("LOGO NOVO");
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_logo) values (1, ?) matching (cfg_codigo)"),
                 {logoAntigo});
    CabecalhoRecibo c;
    // The writer works through its own connection o and the reader through dm(). The header is
    // kept in c, outside the lambda, to be examined afterwards.
    ASSERT_TRUE(momento.gravaDuranteLeitura(
        1,
        [&](TDm &o) {
            o.executa(QStringLiteral("update empresa set emp_razao = 'FAMILIA UNIDA LTDA' where emp_codigo = 1"));
            o.executa(QStringLiteral("update config set cfg_logo = ? where cfg_codigo = 1"), {logoNovo});
        },
        [&] { c = CarregaCabecalhoRecibo(dm(), 1); }))
        << "the company and the logo were not read at one moment";
    // Both values must be the old ones: the old name beside the new logo would mean that the two
    // were read at different moments.
    EXPECT_EQ(c.empresa, QStringLiteral("ASSISTENCIA FAMILIAR LTDA"));
    EXPECT_EQ(c.logo, logoAntigo);
    // The second load proves that the other workstation's change was really saved, so the old
    // values above came from the reading moment and not from a lost write.
    c = CarregaCabecalhoRecibo(dm(), 1);
    EXPECT_EQ(c.empresa, QStringLiteral("FAMILIA UNIDA LTDA"));
    EXPECT_EQ(c.logo, logoNovo);
}

}  // namespace

// A title's slip on its own: its document, the slips prepared one after
// another, the printer's way out and the pictures of the slip.

#include "impressaoboletos.h"

#include "bankslips/erroboleto.h"
#include "bankslips/impressao/layoutboleto.h"
#include "bankslips/impressao/layoutboletoavulso.h"

#include "core/base/locale.h"
#include "core/report/destino.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace velkor;
using namespace velkor::teste;

namespace {

// One output as the printing handed it over, copied so the tests can read it after the call
// returns.
struct Saida {
    relatorio::Documento doc;
    relatorio::DestinoImpressao destino;
};

// What would have gone out, kept while the test runs.
class Desvio {
public:
    // The diversion holds a pointer to this object, so it has to stay where it was built and
    // outlive the printing calls made under it. Outputs pile up in call order: `saidas[1]` is the
    // second call's.
    Desvio()
    {
        relatorio::DefineDesvioImpressao(
            [this](const relatorio::Documento &d, const relatorio::DestinoImpressao &s) { saidas.push_back({d, s}); });
    }
    // An empty function takes the diversion away, or the next printing call would run it on an
    // object that is gone.
    ~Desvio() { relatorio::DefineDesvioImpressao({}); }
    std::vector<Saida> saidas;
};

// The top of the first text holding `texto`, in millimetres; -1 when none.
double topoDe(const relatorio::Pagina &p, const QString &texto)
{
    // The items are walked in the order they sit in the page, so with repeated texts the first one
    // stored counts, not the highest. The match is by part of the text.
    for (const auto &item : p.itens)
        if (auto *t = std::get_if<relatorio::TextoPagina>(&item); t && t->texto.contains(texto)) return t->caixa.top();
    return -1;
}

QString barrasDe(const relatorio::Pagina &p)
{
    for (const auto &item : p.itens)
        if (auto *b = std::get_if<relatorio::BarrasPagina>(&item)) return b->digitos;
    return {};
}

const QString kEntrega = QStringLiteral("Comprovante de Entrega");

// A module whose texts for the slip fail with no slip error.
class ModuloQueFalha : public TRLBancoModulo {
public:
    int GetImagem() const override { return 1; }
    QString CalcularDigitoNossoNumero(const TRLBTitulo &) const override { return QStringLiteral("0"); }
    void FormatarBoleto(const TRLBTitulo &, QString &, QString &, QString &, QString &) const override
    {
        throw std::runtime_error("falha do módulo");
    }
};

}  // namespace

TEST_F(ImpressaoBoletos, BoletoAvulsoComTituloDataDeHojeECnpjComoGuardado)
{
    TRLBTitulo t = tituloImpressao();
    t.DataProcessamento = QDate(2001, 2, 3);
    const TRLCobCodBar codigo = t.CodigoBarra();
    TLayoutBoleto layout(t);
    Desvio desvio;
    const QDate hoje = QDate::currentDate();
    layout.Visualizar();
    ASSERT_EQ(desvio.saidas.size(), 1u);
    const Saida &s = desvio.saidas.front();
    EXPECT_TRUE(s.destino.visualizar);
    EXPECT_EQ(s.doc.titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: João da Silva"));
    ASSERT_EQ(s.doc.quantidadePaginas(), 1);
    const relatorio::Pagina &p = s.doc.paginas.front();
    EXPECT_TRUE(p.contem(formataData(hoje)) || p.contem(formataData(QDate::currentDate())));  // past midnight
    EXPECT_FALSE(p.contem(QStringLiteral("03/02/2001"))) << "the title's processing date is not the slip's";
    // The page carries the CNPJ as bare digits, while the record further down has the mask: the
    // slip on its own departs from the title's records in this field and in the processing date.
    EXPECT_TRUE(p.textos().contains(QStringLiteral("12345678000195")));
    EXPECT_FALSE(p.contem(QStringLiteral("12.345.678/0001-95")));
    EXPECT_TRUE(p.contem(codigo.LinhaDigitavel()));
    EXPECT_EQ(barrasDe(p), codigo.Codigo);
    for (const QString &parte : {kEntrega, QStringLiteral("Recibo do Pagador"), QStringLiteral("Ficha de Compensação"),
                                 QStringLiteral("341 Banco Itaú S.A."), QStringLiteral("0057/01234-5")})
        EXPECT_TRUE(p.contem(parte)) << parte.toStdString();

    // The title's print records keep their processing date and the mask.
    const RegistroBoleto registro = MontaRegistroBoleto(t);
    EXPECT_EQ(registro.DataProcessamento, QStringLiteral("03/02/2001"));
    EXPECT_EQ(registro.CpfCnpjCedente, QStringLiteral("12.345.678/0001-95"));
    EXPECT_TRUE(t.Records().empty());
}

TEST_F(ImpressaoBoletos, MarcaDoTituloDeixaDeForaOComprovanteDeEntrega)
{
    TRLBTitulo t = tituloImpressao();
    TLayoutBoleto layout(t);
    Desvio desvio;
    layout.Visualizar();
    // Set after the layout was built: the layout reads the title at each preview, so the mark
    // counts for the second output and not for the first.
    t.Tag = 1;
    layout.Visualizar();
    ASSERT_EQ(desvio.saidas.size(), 2u);
    const relatorio::Pagina &com = desvio.saidas[0].doc.paginas.front();
    ASSERT_EQ(desvio.saidas[1].doc.quantidadePaginas(), 1);
    const relatorio::Pagina &sem = desvio.saidas[1].doc.paginas.front();
    EXPECT_TRUE(com.contem(kEntrega));
    EXPECT_TRUE(com.contem(QStringLiteral("Motivos de não entrega")));
    EXPECT_FALSE(sem.contem(kEntrega));
    EXPECT_FALSE(sem.contem(QStringLiteral("Motivos de não entrega")));
    // The other two parts whole, moved up by the receipt's place: every text
    // below the receipt's start is there, that much higher, and nothing else.
    const PartesBoletoPadrao comEntrega = PartesDoBoletoPadrao(), semEntrega = PartesDoBoletoPadrao(false);
    // How far the parts move when the delivery receipt is left out: the payer's receipt goes from
    // its usual start to 5 mm from the top. The end of the slip must move by the same amount, so
    // the two parts keep their height.
    const double subida = comEntrega.recibo - semEntrega.recibo;
    EXPECT_NEAR(semEntrega.recibo, 5, 1e-9) << "the payer's receipt heads the page";
    EXPECT_NEAR(comEntrega.fim - semEntrega.fim, subida, 1e-9);
    // Turns the texts from `topo` down into lines of text and position, with `deslocamento` taken
    // off, so two pages compare as lists. The 1e-6 keeps a text right on the boundary from being
    // lost to rounding.
    auto textosAbaixo = [](const relatorio::Pagina &p, double topo, double deslocamento) {
        QStringList r;
        for (const auto &item : p.itens)
            if (auto *x = std::get_if<relatorio::TextoPagina>(&item); x && x->caixa.top() >= topo - 1e-6)
                r << QStringLiteral("%1 @ %2").arg(x->texto).arg(x->caixa.top() - deslocamento, 0, 'f', 4);
        return r;
    };
    const QStringList esperados = textosAbaixo(com, comEntrega.recibo, subida);
    // Guards the comparison below: two empty lists would be equal too.
    EXPECT_GT(esperados.size(), 60);
    // The shorter page is read from its very top, so a leftover of the receipt would show as an
    // extra line.
    EXPECT_EQ(textosAbaixo(sem, 0, 0).join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    EXPECT_NEAR(topoDe(com, QStringLiteral("Recibo do Pagador")) - topoDe(sem, QStringLiteral("Recibo do Pagador")),
                subida, 1e-6);
    EXPECT_EQ(barrasDe(sem), t.CodigoBarra().Codigo);
}

TEST_F(ImpressaoBoletos, BoletosPreparadosSaemNumSoDocumentoNaOrdem)
{
    TRLBTitulo t = tituloImpressao();
    t.Tag = 1;
    TLayoutBoleto layout(t);
    // QtdeBoletos is the index of the last prepared slip, not a count: -1 with none, 0 after the
    // first, 2 after the third.
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    std::vector<TRLCobCodBar> codigos;
    const QStringList sacados{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")};
    for (int i = 0; i < 3; ++i) {
        // Number, value and payer differ in each round, 30000000 to 30000002 and R$ 100,00 to R$
        // 100,02, so a page out of place or made from the wrong slip fails below.
        t.NossoNumero = QString::number(30000000 + i);
        t.ValorDocumento = Money::fromUnits(10000 + i);
        t.Sacado.Nome = sacados[i];
        layout.Preparar();
        codigos.push_back(t.CodigoBarra());
        EXPECT_EQ(layout.QtdeBoletos(), i);
    }
    ASSERT_EQ(layout.Agrupamento().size(), 3u);
    // The record holds the payer's name in capitals, while the document title keeps it as typed.
    EXPECT_EQ(layout.Agrupamento()[1].registro.NomeSacado, QStringLiteral("BRUNO"));
    EXPECT_EQ(layout.Agrupamento()[2].titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: Carla"));

    Desvio desvio;
    t.Sacado.Nome = QStringLiteral("Depois");  // the slips went as they were prepared
    layout.Visualizar();
    ASSERT_EQ(desvio.saidas.size(), 1u);
    const relatorio::Documento &doc = desvio.saidas.front().doc;
    EXPECT_TRUE(desvio.saidas.front().destino.visualizar);
    EXPECT_EQ(doc.titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: Ana"));
    ASSERT_EQ(doc.quantidadePaginas(), 3);
    for (int p = 0; p < 3; ++p) {
        const relatorio::Pagina &pagina = doc.paginas[size_t(p)];
        EXPECT_TRUE(pagina.contem(codigos[size_t(p)].LinhaDigitavel())) << "página " << p + 1;
        EXPECT_EQ(barrasDe(pagina), codigos[size_t(p)].Codigo) << "página " << p + 1;
        EXPECT_TRUE(pagina.contem(sacados[p].toUpper())) << "página " << p + 1;
        // The title's mark leaves out the first slip's receipt only.
        EXPECT_EQ(pagina.contem(kEntrega), p > 0) << "página " << p + 1;
    }
    // The preview used up the prepared slips, which is what lets the next preview fall back to the
    // title itself.
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    EXPECT_TRUE(layout.Agrupamento().empty());

    // With nothing prepared again, the title's own slip as it is now.
    layout.Visualizar();
    ASSERT_EQ(desvio.saidas.size(), 2u);
    ASSERT_EQ(desvio.saidas[1].doc.quantidadePaginas(), 1);
    EXPECT_TRUE(desvio.saidas[1].doc.paginas.front().contem(QStringLiteral("DEPOIS")));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ImpressaoBoletos, PreparoQueFalhaDescartaOsPreparados)
{
    RegistraModuloBanco(QStringLiteral("TRLBanco998"), [] { return std::make_unique<ModuloQueFalha>(); });
    TRLBTitulo t = tituloImpressao();
    TLayoutBoleto layout(t);
    // Starts each case from two good slips. The title is set anew because the case before left a
    // bad bank or value in it, and the layout sees this since it works on the same title. The
    // index must come to 1: had a failed Preparar left its two slips behind, it would be 3.
    auto preparaDois = [&] {
        t = tituloImpressao();
        layout.Preparar();
        t.NossoNumero = QStringLiteral("12345679");
        layout.Preparar();
        ASSERT_EQ(layout.QtdeBoletos(), 1);
    };

    // A bank without a module.
    preparaDois();
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(mensagemDeErro([&] { layout.Preparar(); }), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    EXPECT_TRUE(layout.Agrupamento().empty());

    // A value the barcode cannot carry.
    preparaDois();
    // In cents this is 10000000000, eleven digits, and the barcode's amount field has ten; R$
    // 99.999.999,99 is the largest that fits.
    t.ValorDocumento = *Money::fromBr(u"100.000.000,00");
    EXPECT_THROW(layout.Preparar(), ErroBoleto);
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    EXPECT_TRUE(layout.Agrupamento().empty());

    // Any other failure of the bank's module.
    preparaDois();
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("998"));
    // The module's own exception comes out of Preparar as a runtime_error, yet the prepared slips
    // are dropped just as for a slip error.
    EXPECT_THROW(layout.Preparar(), std::runtime_error);
    EXPECT_EQ(layout.QtdeBoletos(), -1);
    EXPECT_TRUE(layout.Agrupamento().empty());

    // Nothing went out, and the chain starts again from nothing.
    Desvio desvio;
    t = tituloImpressao();
    layout.Preparar();
    EXPECT_EQ(layout.QtdeBoletos(), 0);
    layout.Visualizar();
    ASSERT_EQ(desvio.saidas.size(), 1u);
    EXPECT_EQ(desvio.saidas.front().doc.quantidadePaginas(), 1);
}

TEST_F(ImpressaoBoletos, ImpressaoDoBoletoAvulsoVaiParaAImpressora)
{
    TRLBTitulo t = tituloImpressao();
    t.Tag = 1;  // the mark is the preview's: the printed slip is whole
    TLayoutBoleto layout(t);
    layout.Preparar();
    Desvio desvio;
    // The title's PrintDialog is read at each call: output 0 goes without the choice of printer,
    // output 1 with it, which is what `i == 1` checks below.
    for (bool dialogo : {false, true}) {
        t.PrintDialog = dialogo;
        layout.Imprimir();
    }
    ASSERT_EQ(desvio.saidas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Saida &s = desvio.saidas[i];
        EXPECT_FALSE(s.destino.visualizar);
        EXPECT_TRUE(s.destino.arquivoPdf.isEmpty());
        EXPECT_TRUE(s.destino.impressora.isEmpty());
        EXPECT_EQ(s.destino.copias, 1);
        EXPECT_EQ(s.destino.escolherImpressora, i == 1);
        EXPECT_EQ(s.doc.titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: João da Silva"));
        ASSERT_EQ(s.doc.quantidadePaginas(), 1);
        EXPECT_TRUE(s.doc.paginas.front().contem(kEntrega));
        EXPECT_EQ(barrasDe(s.doc.paginas.front()), t.CodigoBarra().Codigo);
    }
    EXPECT_EQ(layout.QtdeBoletos(), 0) << "printing leaves the prepared slips alone";
}

TEST_F(ImpressaoBoletos, ImagensDoBoletoEDaFichaDeCompensacao)
{
    TRLBTitulo t = tituloImpressao();
    const TRLCobCodBar codigo = t.CodigoBarra();
    const TLayoutBoleto layout(t);
    const QImage boleto = layout.ImagemBoleto();
    ASSERT_FALSE(boleto.isNull());
    EXPECT_NEAR(double(boleto.width()) / boleto.height(), 210.0 / 297.0, 1e-3);
    EXPECT_GE(boleto.width(), 1000) << "fine enough for the bars";

    const QImage ficha = layout.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.width(), boleto.width());
    const PartesBoletoPadrao partes = PartesDoBoletoPadrao();
    // Pixels per millimetre, from the 297 mm height of the page. A picture 1000 wide would be
    // about 1414 high, some 4.76 pixels to the millimetre.
    const double porMm = boleto.height() / 297.0;
    EXPECT_NEAR(ficha.height(), (partes.fim - partes.compensacao) * porMm, 1.0);
    const int topo = int(std::lround(partes.compensacao * porMm));
    // The form's picture has to equal this cut of the page's, pixel for pixel, so a top rounded
    // another way, one row off, would fail.
    EXPECT_EQ(ficha, boleto.copy(0, topo, boleto.width(), ficha.height()));

    // The whole page reads back as its one barcode, and so does the form alone;
    // the form's picture starts below the cut line: its first rows are blank.
    const QString pagina = arquivo(QStringLiteral("boleto.pgm")), so = arquivo(QStringLiteral("ficha.pgm"));
    ASSERT_TRUE(boleto.convertToFormat(QImage::Format_Grayscale8).save(pagina, "PGM"));
    ASSERT_TRUE(ficha.convertToFormat(QImage::Format_Grayscale8).save(so, "PGM"));
    // The set must hold the one code and nothing else. When zbarimg cannot be run, roda answers
    // "<falhou>", which lands in the set and fails the test instead of passing it by.
    EXPECT_EQ(lidosNaImagem(pagina), QSet<QString>{codigo.Codigo});
    EXPECT_EQ(lidosNaImagem(so), QSet<QString>{codigo.Codigo});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < ficha.width(); ++x) ASSERT_EQ(ficha.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The medical record's printout on the page model: the title band of the
// first page, then the stored text of the record over as many pages as it takes.

#include "bancoteste.h"
#include "figurateste.h"

#include "clinic/impressoprontuario.h"
#include "clinic/prontuario.h"
#include "core/database/dm.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace velkor;
using namespace velkor::relatorio;

namespace {

// Finds the first text item equal to `igual`, trailing spaces included. The pointer refers to the
// page's own item and is valid while the document lives.
const TextoPagina *texto(const Pagina &p, const QString &igual)
{
    for (const auto &i : p.itens)
        if (auto *t = std::get_if<TextoPagina>(&i); t && t->texto == igual) return t;
    return nullptr;
}

// `n` numbered paragraphs in the record's face, a picture after the first.
QByteArray fichaLonga(int n)
{
    // RTF font sizes are in half-points, so \fs22 is 11 pt.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs22 ";
    for (int i = 1; i <= n; ++i) {
        // The bold group ends before the word, so the date and "consulta 001" become separate
        // texts on the page. The number is padded to three digits, 7 as "007", to match the list
        // the test expects.
        rtf += "{\\b 15/12/2026} consulta " + QByteArray::number(i).rightJustified(3, '0') + "\\par ";
        // RTF carries the picture's bytes as hexadecimal digits inside the \pict group.
        if (i == 1) rtf += "{\\pict\\pngblip\\picw120\\pich90 " + teste::PngDeTeste(120, 90).toHex() + "}\\par ";
    }
    return rtf + "}";
}

class ImpressoProntuario : public teste::ComBanco {
protected:
    // The trailing space of the patient line counts, because the texts are compared exactly.
    const CabecalhoProntuario cabecalho{QStringLiteral("JOANA SOUZA - 40 ANOS "),
                                        QStringLiteral("RUA DAS FLORES, 12 - CENTRO"), QStringLiteral("ASSIS - SP")};
    // A fixed moment with a one-digit hour and minute, so that the padding to "09:05" is checked
    // too.
    const QDateTime agora{QDate(2026, 12, 15), QTime(9, 5)};
};

// Prints one of two stored records and checks the title band, the complete body across page
// breaks, the picture, and that nothing of the other record shows up.
TEST_F(ImpressoProntuario, TextoLongoDoProntuarioGravadoSeguePelasPaginas)
{
    // BuscaProntuario has to leave a stored record behind for these patients; otherwise the
    // updates below would touch no row.
    const qint64 joana = clinica::BuscaProntuario(dm(), 30, 0, QStringLiteral("JOANA SOUZA"));
    const qint64 outro = clinica::BuscaProntuario(dm(), 31, 0, QStringLiteral("ANA"));
    dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"), {fichaLonga(120), joana});
    dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                 {QByteArray("{\\rtf1 OUTRO PACIENTE\\par}"), outro});

    const Documento d = RelatorioProntuario(dm(), joana, cabecalho, agora)->gera();
    // An assertion, because the second page is indexed further down.
    ASSERT_GE(d.quantidadePaginas(), 2);
    for (const Pagina &p : d.paginas) EXPECT_EQ(p.tamanho, QSizeF(210, 297));

    // The title band, on the first page only.
    const Pagina &primeira = d.paginas.front();
    // The body repeats 15/12/2026 in Courier New. texto() returns the first match, so the Tahoma
    // check also shows that the date found is the band's.
    for (const char *legenda : {"Paciente....:", "Endereço...:", "Cidade.......:", "P R O N T U Á R I O ", "09:05",
                                "15/12/2026"}) {
        const TextoPagina *t = texto(primeira, QString::fromUtf8(legenda));
        ASSERT_TRUE(t) << legenda;
        EXPECT_TRUE(t->fonte.negrito) << legenda;
        EXPECT_EQ(t->fonte.familia, QStringLiteral("Tahoma")) << legenda;
    }
    for (const QString &linha : {cabecalho.paciente, cabecalho.endereco, cabecalho.cidade})
        EXPECT_TRUE(texto(primeira, linha)) << linha.toStdString();
    // Pages are counted from 1 here; the check for the other patient's text at the end expects 0
    // for a text found nowhere.
    EXPECT_EQ(d.paginaCom(QStringLiteral("P R O N T U Á R I O")), 1);
    EXPECT_EQ(texto(d.paginas[1], QStringLiteral("Paciente....:")), nullptr);
    const TextoPagina *hora = texto(primeira, QStringLiteral("09:05"));
    const TextoPagina *data = texto(primeira, QStringLiteral("15/12/2026"));
    EXPECT_LT(hora->caixa.top(), data->caixa.top());
    // 200 mm leaves 10 mm to the right edge of the 210 mm page, the same end as the rule checked
    // below.
    EXPECT_NEAR(hora->caixa.right(), 200, 1e-6);
    EXPECT_TRUE(hora->alinhamento & Qt::AlignRight);
    const TextoPagina *titulo = texto(primeira, QStringLiteral("P R O N T U Á R I O "));
    EXPECT_TRUE(titulo->alinhamento & Qt::AlignHCenter);
    bool regua = false;
    // One line from 10 to 200 mm is enough; other lines on the page do not matter.
    for (const auto &i : primeira.itens)
        if (auto *l = std::get_if<LinhaPagina>(&i)) regua = regua || (l->de.x() == 10 && l->ate.x() == 200);
    EXPECT_TRUE(regua);

    // Every consultation line once, in order, after the title band; the picture too.
    QStringList lidas;
    // Collected over the pages in order and compared as one list, which reveals a line lost,
    // repeated or moved at a page break.
    for (const Pagina &p : d.paginas)
        for (const QString &t : p.textos())
            if (t.startsWith(u"consulta ")) lidas << t;
    QStringList esperadas;
    for (int i = 1; i <= 120; ++i) esperadas << QStringLiteral("consulta %1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(lidas, esperadas);
    // The picture follows the first paragraph, so it belongs on the first page, below the band and
    // at its original pixel size.
    int figuras = 0;
    for (const auto &i : primeira.itens)
        if (auto *f = std::get_if<FiguraPagina>(&i)) {
            ++figuras;
            EXPECT_EQ(f->imagem.size(), QSize(120, 90));
            EXPECT_GT(f->caixa.top(), data->caixa.bottom());
        }
    EXPECT_EQ(figuras, 1);
    EXPECT_EQ(d.paginaCom(QStringLiteral("OUTRO PACIENTE")), 0);
}

// A record without text still prints its title band on one page; the same record is then given
// plain text and printed again.
TEST_F(ImpressoProntuario, ProntuarioCurtoOuVazioNumaPagina)
{
    const qint64 vazio = clinica::BuscaProntuario(dm(), 40, 0, QStringLiteral("MARIA"));
    Documento d = RelatorioProntuario(dm(), vazio, cabecalho, agora)->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_TRUE(d.paginas[0].contem(QStringLiteral("Paciente....:")));

    // These bytes have no RTF header and so name no font: the printout has to supply Courier New
    // 11 itself.
    dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                 {QByteArray("texto simples de uma linha"), vazio});
    d = RelatorioProntuario(dm(), vazio, cabecalho, agora)->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const TextoPagina *t = texto(d.paginas[0], QStringLiteral("texto simples de uma linha"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fonte.familia, QStringLiteral("Courier New"));
    EXPECT_EQ(t->fonte.tamanho, 11);
}

}  // namespace

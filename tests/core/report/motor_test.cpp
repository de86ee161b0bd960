/*
 * Generates reports and checks the resulting Documento: its pages, and on them a flat list of
 * items (text, rectangles, bars, pictures) with boxes in millimetres from the corner of the sheet.
 * Layouts come from montaAmostra, simples or comTextoRico, or are built in the test; gera() lays
 * them out, and textos, texto, quantos and figuras search the result. Expected positions are built
 * from the margin and the heights of the bands above. The pointers these helpers return lead into
 * the document, so it must outlive them.
 */
#include "amostra.h"
#include "figurateste.h"

#include "core/report/cabecalho.h"
#include "core/report/fontes.h"
#include "core/base/sessao.h"
#include "core/report/layout.h"
#include "core/base/money.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QBuffer>

#include <set>

using namespace velkor;
using namespace velkor::relatorio;
using velkor::teste::montaAmostra;

namespace {
// Matches the whole text, not a part, so "4" doesn't find "42,50".
std::vector<const TextoPagina *> textos(const Pagina &p, const QString &igual)
{
    std::vector<const TextoPagina *> r;
    for (const auto &i : p.itens)
        if (auto *t = std::get_if<TextoPagina>(&i); t && t->texto == igual) r.push_back(t);
    return r;
}

// First match in page order, or null when no page has the text.
const TextoPagina *texto(const Documento &d, const QString &igual)
{
    for (const auto &p : d.paginas)
        if (auto v = textos(p, igual); !v.empty()) return v.front();
    return nullptr;
}

int quantos(const Documento &d, const QString &igual)
{
    int n = 0;
    for (const auto &p : d.paginas) n += int(textos(p, igual).size());
    return n;
}

// A plain layout over `n` rows with the field "N" (1..n).
std::unique_ptr<Relatorio> simples(int n, double alturaDetalhe = 5)
{
    auto r = std::make_unique<Relatorio>();
    r->detalhe.altura = alturaDetalhe;
    // As tall as the band, so with nothing above, row k starts at 10 + (k - 1) * alturaDetalhe on
    // the first page.
    r->detalhe.campo(0, 0, 30, alturaDetalhe, QStringLiteral("N"));
    auto d = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("N")});
    for (int i = 1; i <= n; ++i) d->adiciona({i});
    r->dados = d;
    return r;
}
}  // namespace

TEST(MotorRelatorio, AmostraComGruposSomasEPaginaDeTotal)
{
    auto a = montaAmostra(120);
    const Documento d = a.relatorio->gera();
    ASSERT_EQ(d.quantidadePaginas(), 3);
    EXPECT_TRUE(d.paginas[0].contem(QStringLiteral("Pagina.: 1 de 3")));
    EXPECT_TRUE(d.paginas[1].contem(QStringLiteral("Pagina.: 2 de 3")));
    EXPECT_TRUE(d.paginas[2].contem(QStringLiteral("Pagina.: 3 de 3")));
    EXPECT_EQ(quantos(d, QStringLiteral("Associados por cidade")), 3);  // header on every page
    EXPECT_EQ(quantos(d, QStringLiteral("Contrato")), 3);               // column header while the rows run

    // Two levels of groups with their sums and counts.
    EXPECT_EQ(quantos(d, QStringLiteral("ARARAQUARA - SP")), 1);
    // Both cities have both districts, so a district header occurs twice. The four groups of 30
    // rows give "0030" four times, and a contract such as "000030" doesn't match it.
    EXPECT_EQ(quantos(d, QStringLiteral("Bairro CENTRO")), 2);
    EXPECT_EQ(quantos(d, QStringLiteral("Bairro VILA XAVIER")), 2);
    EXPECT_EQ(quantos(d, QStringLiteral("0030")), 4);
    // Row i pays 10,10 * i: rows 1 to 30 add up to 465 * 10,10 = 4.696,50, and all 120 to 7260 *
    // 10,10 = 73.326,00.
    EXPECT_NE(texto(d, QStringLiteral("4.696,50")), nullptr);   // rows 1..30
    EXPECT_NE(texto(d, QStringLiteral("13.786,50")), nullptr);  // rows 31..60
    EXPECT_NE(texto(d, QStringLiteral("18.483,00")), nullptr);  // Araraquara
    EXPECT_NE(texto(d, QStringLiteral("54.843,00")), nullptr);  // São Carlos
    EXPECT_EQ(d.paginaCom(QStringLiteral("R$ 73.326,00")), 3);
    EXPECT_NE(texto(d, QStringLiteral("120")), nullptr);

    // The district footer comes after its last row and before the next header.
    const QStringList p1 = [&] {
        // p1 runs through the texts of all the pages in order, not those of page 1 alone.
        QStringList t;
        for (const auto &p : d.paginas) t += p.textos();
        return t;
    }();
    const auto ultimaLinha = p1.indexOf(QStringLiteral("ASSOCIADO NÚMERO 30"));
    // After the member's name come its value, the count and then the sum: three places on. The
    // next district header follows directly.
    EXPECT_EQ(p1.indexOf(QStringLiteral("4.696,50")), ultimaLinha + 3);
    EXPECT_EQ(p1.indexOf(QStringLiteral("Bairro VILA XAVIER")), ultimaLinha + 4);

    // Every second detail row is shaded.
    int sombreadas = 0;
    // The shade is recognised by the colour that montaAmostra sets in corAlternada; half of 120
    // rows gives 60.
    for (const auto &p : d.paginas)
        for (const auto &i : p.itens)
            if (auto *r = std::get_if<RetanguloPagina>(&i); r && r->preenchimento == QColor(238, 242, 254)) ++sombreadas;
    EXPECT_EQ(sombreadas, 60);

    // The sub-report follows the summary on the last page and totals its own rows.
    EXPECT_EQ(d.paginaCom(QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")), 3);
    const QStringList ultima = d.paginas[2].textos();
    EXPECT_LT(ultima.indexOf(QStringLiteral("R$ 73.326,00")), ultima.indexOf(QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("10")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("42,50")));

    // Barcodes as bars.
    int barras = 0;
    for (const auto &i : d.paginas[2].itens)
        if (auto *b = std::get_if<BarrasPagina>(&i)) {
            ++barras;
            EXPECT_FALSE(b->barras.empty());
        }
    EXPECT_EQ(barras, 2);
}

TEST(MotorRelatorio, GerarDeNovoDaOMesmoDocumento)
{
    // Counters, group sums and page numbers must start afresh in gera(), or the second document
    // would differ from the first.
    auto a = montaAmostra(40);
    const Documento d1 = a.relatorio->gera();
    const Documento d2 = a.relatorio->gera();
    ASSERT_EQ(d1.quantidadePaginas(), d2.quantidadePaginas());
    // The header's clock may tick between the two runs: compare without it.
    const auto semHora = [](QStringList t) {
        t.replaceInStrings(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
        return t;
    };
    for (int i = 0; i < d1.quantidadePaginas(); ++i)
        EXPECT_EQ(semHora(d1.paginas[i].textos()), semHora(d2.paginas[i].textos()));
}

TEST(MotorRelatorio, CabecalhoDePaginaSoNaPrimeiraETituloUmaVez)
{
    // At 5 mm a row, the 249 mm left on the first page hold 49 rows and the 269 mm of later pages
    // hold 53, so 200 rows need four pages.
    auto r = simples(200);
    r->cabecalhoPagina.altura = 10;
    r->cabecalhoPagina.rotulo(0, 0, 50, 5, QStringLiteral("CABEÇALHO"));
    r->titulo.altura = 10;
    r->titulo.rotulo(0, 0, 50, 5, QStringLiteral("TÍTULO"));
    r->rodapePagina.altura = 8;
    r->rodapePagina.sistema(0, 0, 50, 5, InfoSistema::Pagina, QStringLiteral("Página | #"));
    r->cabecalhoSoNaPrimeiraPagina = true;
    const Documento d = r->gera();
    ASSERT_GE(d.quantidadePaginas(), 4);
    EXPECT_EQ(quantos(d, QStringLiteral("CABEÇALHO")), 1);
    EXPECT_EQ(quantos(d, QStringLiteral("TÍTULO")), 1);
    for (int i = 0; i < d.quantidadePaginas(); ++i) {
        const auto rodape = textos(d.paginas[i], QStringLiteral("Página | %1").arg(i + 1));
        ASSERT_EQ(rodape.size(), 1u) << i;
        // The footer sits on the bottom margin: 297 - 10 - 8 = 279.
        EXPECT_NEAR(rodape.front()->caixa.top(), 297 - 10 - 8, 1e-6);
    }
    // Rows never run into the footer.
    for (const auto &p : d.paginas)
        for (const auto &i : p.itens)
            if (auto *t = std::get_if<TextoPagina>(&i); t && !t->texto.startsWith(u"Página")) {
                EXPECT_LE(t->caixa.bottom(), 297 - 10 - 8 + 1e-6);
            }
}

TEST(MotorRelatorio, ColunasPreenchidasColunaPorColuna)
{
    auto r = simples(130, 10);
    r->colunas = 3;
    r->espacoColunas = 5;
    r->papel = Papel::A4();
    const Documento d = r->gera();
    // 277 mm of body hold 27 rows of 10 mm per column.
    ASSERT_EQ(d.quantidadePaginas(), 2);
    // (190 - 10) / 3 gives columns 60 mm wide, starting at 10, 75 and 140. Row 28 opens the second
    // column back at the top, row 55 the third, and row 82, after 3 * 27, the next page.
    const double largura = (190 - 2 * 5) / 3.0;
    EXPECT_NEAR(texto(d, QStringLiteral("27"))->caixa.left(), 10, 1e-6);
    EXPECT_NEAR(texto(d, QStringLiteral("28"))->caixa.left(), 10 + largura + 5, 1e-6);
    EXPECT_NEAR(texto(d, QStringLiteral("28"))->caixa.top(), 10, 1e-6);
    EXPECT_NEAR(texto(d, QStringLiteral("55"))->caixa.left(), 10 + 2 * (largura + 5), 1e-6);
    EXPECT_EQ(d.paginaCom(QStringLiteral("82")), 2);
}

TEST(MotorRelatorio, ContadorDeLinhasSegueNosRelatoriosEncadeados)
{
    // The row counter carries on in the chained report: rows 1 to 3 in the first, 4 and 5 in the
    // second, which opens on a new page.
    auto primeiro = simples(3);
    auto segundo = simples(2);
    for (Relatorio *r : {primeiro.get(), segundo.get()})
        r->detalhe.sistema(40, 0, 30, 5, InfoSistema::NumeroLinha, QStringLiteral("Parcela #"));
    segundo->titulo.altura = 5;
    segundo->titulo.rotulo(0, 0, 50, 5, QStringLiteral("SEGUNDO"));
    segundo->rodapePagina.altura = 5;
    // The first # becomes the page and the second the total, both counted over the two reports
    // together.
    segundo->rodapePagina.sistema(0, 0, 50, 5, InfoSistema::PaginaDeTotal, QStringLiteral("Pag.: # de #"));
    // proximo receives a bare pointer; segundo keeps the ownership and has to live until gera()
    // returns.
    primeiro->proximo = segundo.get();
    const Documento d = primeiro->gera();
    ASSERT_EQ(d.quantidadePaginas(), 2);
    EXPECT_EQ(d.paginaCom(QStringLiteral("Parcela 3")), 1);
    EXPECT_EQ(d.paginaCom(QStringLiteral("SEGUNDO")), 2);
    EXPECT_EQ(d.paginaCom(QStringLiteral("Parcela 4")), 2);
    EXPECT_EQ(d.paginaCom(QStringLiteral("Parcela 5")), 2);
    EXPECT_EQ(d.paginaCom(QStringLiteral("Pag.: 2 de 2")), 2);
}

TEST(MotorRelatorio, GanchosMudamTextoCorVisibilidadeEAltura)
{
    auto r = simples(4);
    r->detalhe.rotulo(40, 0, 30, 5, {}).nome = QStringLiteral("saldo");
    r->detalhe.rotulo(80, 0, 30, 5, QStringLiteral("OCULTO")).nome = QStringLiteral("oculto");
    r->resumo.altura = 5;
    r->resumo.rotulo(0, 0, 30, 5, QStringLiteral("FIM"));
    Money saldo;
    // Runs before a detail row is printed. Odd rows subtract and even rows add, so the balance
    // goes -1, 1, -2, 2: row 1 prints red and row 2 blue. saldo is captured by reference, so it
    // must outlive gera().
    r->detalhe.antesImprimir = [&saldo](ContextoImpressao &c) {
        const int n = c.valor(QStringLiteral("N")).toInt();
        saldo += Money::fromInt(n % 2 ? -n : n);
        c.controle(QStringLiteral("saldo")).texto = saldo.toBr();
        c.controle(QStringLiteral("saldo")).cor = saldo.isNegative() ? Qt::red : Qt::blue;
        c.controle(QStringLiteral("oculto")).visivel = false;
        c.altura = n == 2 ? 12 : 5;  // one taller row
        c.imprimir = n != 4;
    };
    const Documento d = r->gera();
    const auto *s1 = texto(d, QStringLiteral("-1,00"));
    const auto *s2 = texto(d, QStringLiteral("1,00"));
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->cor, QColor(Qt::red));
    EXPECT_EQ(s2->cor, QColor(Qt::blue));
    EXPECT_EQ(quantos(d, QStringLiteral("OCULTO")), 0);
    EXPECT_EQ(quantos(d, QStringLiteral("4")), 0);
    EXPECT_NEAR(texto(d, QStringLiteral("3"))->caixa.top(), 10 + 5 + 12, 1e-6);
    // A suppressed row takes no space: the summary comes right after row 3, at 10 + 5 + 12 + 5 =
    // 32.
    EXPECT_NEAR(texto(d, QStringLiteral("FIM"))->caixa.top(), 10 + 5 + 12 + 5, 1e-6);
}

TEST(MotorRelatorio, TextoQueCresceEmpurraAProximaLinha)
{
    auto r = std::make_unique<Relatorio>();
    r->detalhe.altura = 5;
    // memo() makes a control that wraps its text and grows downwards, taking the height of the row
    // with it.
    r->detalhe.memo(0, 0, 40, 5, QStringLiteral("HIST"));
    r->detalhe.campo(50, 0, 20, 5, QStringLiteral("N"));
    const QString longo = QStringLiteral("PAGAMENTO DA MENSALIDADE DE DEZEMBRO COM DESCONTO CONCEDIDO PELO GERENTE DA UNIDADE");
    r->dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("HIST"), QStringLiteral("N")},
                                              std::vector<QVariantList>{{longo, 1}, {QStringLiteral("CURTO"), 2}});
    const Documento d = r->gera();
    const QStringList t = d.paginas[0].textos();
    // The memo keeps the default font, so wrapping with a default Fonte and the same 40 mm gives
    // the line count to expect.
    const Fonte f;
    const int linhas = int(quebraLinhas(f, longo, 40).size());
    ASSERT_GT(linhas, 1);
    EXPECT_EQ(t.join(u' ').count(QStringLiteral("PAGAMENTO")), 1);
    // The second row starts below the taller of the 5 mm band and the wrapped text.
    EXPECT_NEAR(texto(d, QStringLiteral("2"))->caixa.top(), 10 + std::max(5.0, linhas * alturaLinha(f)), 1e-6);
}

TEST(MotorRelatorio, GruposAteCincoNiveisComGanchoDeInicio)
{
    Relatorio r;
    for (int i = 0; i < Relatorio::kMaximoGrupos; ++i) r.adicionaGrupo(QStringLiteral("G%1").arg(i));
    EXPECT_THROW(r.adicionaGrupo(QStringLiteral("G6")), std::invalid_argument);

    // Only the layout of simples is used; its empty data is replaced by seven rows, 1 to 3 in A
    // and 4 to 7 in B.
    auto s = simples(0);
    auto d = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("SETOR"), QStringLiteral("N")});
    for (int i = 1; i <= 7; ++i) d->adiciona({i <= 3 ? QStringLiteral("A") : QStringLiteral("B"), i});
    s->dados = d;
    Grupo &g = s->adicionaGrupo(QStringLiteral("SETOR"));
    g.cabecalho.altura = 5;
    g.cabecalho.campo(0, 0, 30, 5, QStringLiteral("SETOR")).nome = QStringLiteral("titulo");
    QStringList inicios;
    // Called when a group starts, not for each of its rows: inicios receives A and B once, from a
    // record of the group that is opening.
    g.aoIniciar = [&](ContextoImpressao &c) {
        inicios << c.valor(QStringLiteral("SETOR")).toString();
        c.controle(QStringLiteral("titulo")).mascara.clear();
    };
    g.rodape.altura = 5;
    // For a sum, texto is a prefix: 1 + 2 + 3 prints "SUBTOTAL 6" and 4 + 5 + 6 + 7 prints
    // "SUBTOTAL 22".
    g.rodape.soma(0, 0, 30, 5, QStringLiteral("N"), QStringLiteral("0")).texto = QStringLiteral("SUBTOTAL ");
    const Documento doc = s->gera();
    EXPECT_EQ(inicios, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(quantos(doc, QStringLiteral("SUBTOTAL 6")), 1);
    EXPECT_EQ(quantos(doc, QStringLiteral("SUBTOTAL 22")), 1);
}

TEST(MotorRelatorio, CincoGruposAninhadosComCabecalhoERodapeCada)
{
    // Keys of five levels and a value; a change at one level closes the levels inside it.
    const QStringList campos{QStringLiteral("G0"), QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"),
                             QStringLiteral("G4"), QStringLiteral("V")};
    auto d = std::make_shared<DadosMemoria>(campos);
    // The values are powers of two, so a total shows exactly which rows entered it: 15 is the
    // first four and 7 the first three.
    d->adiciona({"a1", "b1", "c1", "d1", "e1", 1});
    d->adiciona({"a1", "b1", "c1", "d1", "e2", 2});
    d->adiciona({"a1", "b1", "c1", "d2", "e1", 4});
    // G1 changes while c1 and e1 stay the same as in the previous row; those inner groups must
    // still close and reopen, giving "F2 7", "F1 7", then "H1 b2", "H2 c1".
    d->adiciona({"a1", "b2", "c1", "d1", "e1", 8});
    d->adiciona({"a2", "b1", "c1", "d1", "e1", 16});
    Relatorio r;
    r.dados = d;
    for (int k = 0; k < Relatorio::kMaximoGrupos; ++k) {
        Grupo &g = r.adicionaGrupo(campos[k]);
        g.cabecalho.altura = 5;
        // k and the field name are captured by value, since the function runs in gera(), after
        // this loop has ended.
        g.cabecalho.calculado(k * 5, 0, 40, 5, [k, c = campos[k]](const Registro &reg) {
            return QStringLiteral("H%1 ").arg(k) + reg.texto(c);
        });
        g.rodape.altura = 5;
        g.rodape.soma(k * 5, 0, 40, 5, QStringLiteral("V"), QStringLiteral("0")).texto = QStringLiteral("F%1 ").arg(k);
    }
    r.detalhe.altura = 5;
    r.detalhe.calculado(30, 0, 20, 5, [](const Registro &reg) { return QStringLiteral("V ") + reg.texto(QStringLiteral("V")); });
    const Documento doc = r.gera();
    // The 39 bands of 5 mm take 195 mm, so one page holds them and its list of texts shows the
    // full order: headers from the outside in, footers from the inside out.
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const QStringList esperado{
        "H0 a1", "H1 b1", "H2 c1", "H3 d1", "H4 e1", "V 1", "F4 1", "H4 e2", "V 2", "F4 2", "F3 3",
        "H3 d2", "H4 e1", "V 4", "F4 4", "F3 4", "F2 7", "F1 7",
        "H1 b2", "H2 c1", "H3 d1", "H4 e1", "V 8", "F4 8", "F3 8", "F2 8", "F1 8", "F0 15",
        "H0 a2", "H1 b1", "H2 c1", "H3 d1", "H4 e1", "V 16", "F4 16", "F3 16", "F2 16", "F1 16", "F0 16"};
    EXPECT_EQ(doc.paginas[0].textos(), esperado);
}

TEST(MotorRelatorio, PapelPersonalizadoPaisagemEA5)
{
    // esquerda serves for both the left and the top position, as the two margins are equal; the
    // custom paper passes its own 5 mm.
    struct Caso {
        Papel papel;
        QSizeF tamanho;
        double esquerda;
    } casos[] = {
        {Papel::personalizado(350, 280, 5), {350, 280}, 5},
        {Papel::A4Paisagem(), {297, 210}, 10},
        {Papel::A5(), {148, 210}, 10},
    };
    for (const auto &c : casos) {
        auto r = simples(1);
        r->papel = c.papel;
        const Documento d = r->gera();
        ASSERT_EQ(d.quantidadePaginas(), 1);
        EXPECT_EQ(d.paginas[0].tamanho, c.tamanho);
        EXPECT_NEAR(texto(d, QStringLiteral("1"))->caixa.left(), c.esquerda, 1e-9);
        EXPECT_NEAR(texto(d, QStringLiteral("1"))->caixa.top(), c.esquerda, 1e-9);
    }
}

TEST(MotorRelatorio, SemLinhasImprimeTituloEResumo)
{
    // With no rows the detail band prints nothing, but the page is still produced and the count
    // shows 0 through its mask.
    auto r = simples(0);
    r->titulo.altura = 5;
    r->titulo.rotulo(0, 0, 30, 5, QStringLiteral("TÍTULO"));
    r->resumo.altura = 5;
    r->resumo.contagem(0, 0, 30, 5, QStringLiteral("0000"));
    const Documento d = r->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_EQ(d.paginas[0].textos(), (QStringList{QStringLiteral("TÍTULO"), QStringLiteral("0000")}));
}

TEST(MotorRelatorio, FiguraDoLogoGuardadoEmBytes)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "JPEG");
    auto r = simples(0);
    r->titulo.altura = 20;
    // The picture is given as JPEG bytes. An image of 40 x 20 pixels in a 40 x 40 mm box is
    // limited by the width, so its height becomes 20 mm.
    r->titulo.imagem(0, 0, 40, 40, bytes);
    const Documento d = r->gera();
    const FiguraPagina *f = nullptr;
    for (const auto &i : d.paginas[0].itens)
        if (auto *x = std::get_if<FiguraPagina>(&i)) f = x;
    ASSERT_TRUE(f);
    EXPECT_EQ(f->imagem.size(), QSize(40, 20));
    EXPECT_NEAR(f->caixa.width(), 40, 1e-9);  // kept its proportion inside the 40 x 40 box
    EXPECT_NEAR(f->caixa.height(), 20, 1e-9);
}

TEST(CabecalhoRelatorio, OitoControlesRefeitosACadaGeracao)
{
    reiniciaSessao();
    sessao().InfoUsuario.Usr_Codigo = 7;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("MARIA");
    sessao().InfoEmp.Emp_Razao = QStringLiteral("EMPRESA TESTE LTDA");
    auto r = simples(1);
    r->cabecalhoPagina.rotulo(0, 20, 40, 5, QStringLiteral("Período :"));
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, QStringLiteral("Relação de contratos"), r->papel.larguraUtil());
    // The second call replaces the eight controls of the first and leaves the label added above
    // alone: 8 + 1 = 9, not 17.
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, QStringLiteral("Relação de contratos"), r->papel.larguraUtil());
    EXPECT_EQ(r->cabecalhoPagina.controles.size(), 9u);
    const Documento d = r->gera();
    const QStringList t = d.paginas[0].textos();
    for (const QString &esperado : {QStringLiteral("EMPRESA TESTE LTDA"), QStringLiteral("Pagina.: 1 de 1"),
                                    QStringLiteral("Relação de contratos"), QStringLiteral("ZN4 - Velkor"),
                                    QStringLiteral("07 - MARIA"), QStringLiteral("Período :")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString();
    const auto titulo = textos(d.paginas[0], QStringLiteral("Relação de contratos"));
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_TRUE(titulo.front()->fonte.negrito);
    EXPECT_EQ(titulo.front()->fonte.tamanho, 11);
    EXPECT_TRUE(titulo.front()->alinhamento & Qt::AlignHCenter);
    // Takes out the eight header controls; the one left is the layout's own label.
    LiberaCabecalhoRelatorio(r->cabecalhoPagina);
    EXPECT_EQ(r->cabecalhoPagina.controles.size(), 1u);
    reiniciaSessao();
}

namespace {

// A layout whose one row holds `rtf` in the rich-text field "FICHA", under a
// page header repeated on every page.
std::unique_ptr<Relatorio> comTextoRico(const QByteArray &rtf)
{
    auto r = std::make_unique<Relatorio>();
    // These heights enter the expected positions in the tests below: text starts no higher than 10
    // + 12 + 20 + 2 = 44 on the first page, and right under the header, at 22, on a continued one.
    r->cabecalhoPagina.altura = 12;
    r->cabecalhoPagina.rotulo(0, 0, 60, 5, QStringLiteral("CABEÇALHO"));
    r->titulo.altura = 20;
    r->titulo.rotulo(0, 0, 60, 5, QStringLiteral("TÍTULO"));
    r->rodapePagina.altura = 8;
    r->rodapePagina.sistema(0, 0, 50, 5, InfoSistema::Pagina, QStringLiteral("Página #"));
    r->detalhe.altura = 10;
    Controle &c = r->detalhe.textoRico(0, 2, r->papel.larguraUtil(), 6, QStringLiteral("FICHA"));
    c.fonte.familia = QStringLiteral("Courier New");
    c.fonte.tamanho = 11;
    r->resumo.altura = 6;
    r->resumo.rotulo(0, 0, 30, 5, QStringLiteral("FIM"));
    r->dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("FICHA")},
                                              std::vector<QVariantList>{{rtf}});
    return r;
}

// RTF text of n paragraphs, "Linha 001" onwards. It ends in the closing brace, so a caller that
// appends more text removes that with chopped(1) and closes the group again itself. \fs22 counts
// half points, which is 11 pt.
QByteArray paragrafos(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs22 ";
    for (int i = 1; i <= n; ++i) rtf += "Linha " + QByteArray::number(i).rightJustified(3, '0') + "\\par ";
    return rtf + "}";
}

// A picture group for the middle of an RTF text: PNG bytes written as hex, with the size in
// pixels. No size on paper is given, and the tests expect 96 pixels to the inch: 200 pixels become
// about 52,9 mm.
QByteArray figuraRtf(int largura, int altura)
{
    const QByteArray png = teste::PngDeTeste(largura, altura);
    return "{\\pict\\pngblip\\picw" + QByteArray::number(largura) + "\\pich" + QByteArray::number(altura) + " " +
           png.toHex() + "}";
}

// Page numbers start at 1, to compare directly with paginaCom().
std::vector<std::pair<int, const FiguraPagina *>> figuras(const Documento &d)
{
    std::vector<std::pair<int, const FiguraPagina *>> r;
    for (size_t p = 0; p < d.paginas.size(); ++p)
        for (const auto &i : d.paginas[p].itens)
            if (auto *f = std::get_if<FiguraPagina>(&i)) r.emplace_back(int(p) + 1, f);
    return r;
}

constexpr double LimiteCorpo = 297 - 10 - 8;  // above the page footer

// A text line counts as above the footer when its middle is, so its box may reach a little below
// the limit; a picture must end above it. The footer's own text is left out by its first word.
void nadaNoRodape(const Documento &d)
{
    for (const auto &p : d.paginas)
        for (const auto &i : p.itens) {
            if (auto *t = std::get_if<TextoPagina>(&i); t && !t->texto.startsWith(u"Página")) {
                EXPECT_LE(t->caixa.top() + 0.5 * t->caixa.height(), LimiteCorpo) << t->texto.toStdString();
            }
            if (auto *f = std::get_if<FiguraPagina>(&i)) {
                EXPECT_LE(f->caixa.bottom(), LimiteCorpo + 1e-6);
            }
        }
}

}  // namespace

TEST(MotorRelatorio, TextoRicoLongoSeguePelasPaginasSemPerderNemRepetirLinha)
{
    // Short paragraphs, then one long paragraph wrapped over many lines.
    QStringList palavras;
    for (int i = 1; i <= 600; ++i) palavras << QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
    auto r = comTextoRico(paragrafos(150).chopped(1) + palavras.join(u' ').toLatin1() + "\\par}");
    const Documento d = r->gera();
    ASSERT_GE(d.quantidadePaginas(), 4);
    // Every line and word once, in order, and the page header on every page.
    QStringList lidas, lidasLongo;
    std::set<int> paginasLongo;
    for (size_t i = 0; i < d.paginas.size(); ++i)
        for (const QString &t : d.paginas[i].textos()) {
            if (t.startsWith(u"Linha ")) lidas << t;
            // The lower-case p picks the long paragraph; "Página" in the footer starts with a
            // capital.
            if (t.startsWith(u'p')) {
                lidasLongo << t.split(u' ');
                paginasLongo.insert(int(i));
            }
        }
    QStringList esperadas;
    for (int i = 1; i <= 150; ++i) esperadas << QStringLiteral("Linha %1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(lidas, esperadas);
    EXPECT_EQ(lidasLongo, palavras);
    EXPECT_GE(paginasLongo.size(), 2u);  // the paragraph itself breaks between its lines
    EXPECT_EQ(quantos(d, QStringLiteral("CABEÇALHO")), d.quantidadePaginas());
    EXPECT_EQ(quantos(d, QStringLiteral("TÍTULO")), 1);
    nadaNoRodape(d);
    // A continued page starts right under its header; the summary follows the text.
    EXPECT_NEAR(texto(d, QStringLiteral("CABEÇALHO"))->caixa.top(), 10, 1e-6);
    // Starts at the second page, since the first also has the title.
    for (int p = 1; p < d.quantidadePaginas(); ++p) {
        // Stays at 1e9 when a page has no such text, and then the upper limit below fails.
        double primeira = 1e9;
        for (const auto &i : d.paginas[size_t(p)].itens)
            if (auto *t = std::get_if<TextoPagina>(&i); t && (t->texto.startsWith(u"Linha ") || t->texto.startsWith(u'p')))
                primeira = std::min(primeira, t->caixa.top());
        EXPECT_GE(primeira, 10 + 12 - 1e-6);
        // Strictly under 24: the 2 mm offset of the control isn't applied again on a continued
        // page.
        EXPECT_LT(primeira, 10 + 12 + 2);
    }
    EXPECT_EQ(d.paginaCom(QStringLiteral("FIM")), d.paginaCom(QStringLiteral("p600")));
    EXPECT_EQ(d.paginaCom(QStringLiteral("FIM")), d.quantidadePaginas());
}

TEST(MotorRelatorio, TextoRicoCurtoFicaNumaPaginaComSeusFormatos)
{
    // Runs of different format come out as separate texts, without the spaces between them, so
    // they can be found by their exact word.
    auto r = comTextoRico("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                          "\\f0\\fs22 {\\b NEGRITO} normal {\\cf1\\i vermelho}\\par\\qc centro\\par}");
    const Documento d = r->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const auto *negrito = texto(d, QStringLiteral("NEGRITO"));
    const auto *normal = texto(d, QStringLiteral("normal"));
    const auto *vermelho = texto(d, QStringLiteral("vermelho"));
    ASSERT_TRUE(negrito && normal && vermelho);
    EXPECT_TRUE(negrito->fonte.negrito);
    EXPECT_FALSE(normal->fonte.negrito);
    EXPECT_EQ(normal->fonte.familia, QStringLiteral("Courier New"));
    EXPECT_EQ(normal->fonte.tamanho, 11);
    EXPECT_TRUE(vermelho->fonte.italico);
    EXPECT_EQ(vermelho->cor, QColor(Qt::red));
    // One line, left to right, under the title band at the control's offset.
    EXPECT_NEAR(negrito->caixa.top(), normal->caixa.top(), 0.1);
    EXPECT_NEAR(negrito->caixa.left(), 10, 1e-6);
    EXPECT_LT(negrito->caixa.right(), normal->caixa.left());
    EXPECT_LT(normal->caixa.right(), vermelho->caixa.left());
    EXPECT_GE(negrito->caixa.top(), 10 + 12 + 20 + 2 - 1e-6);
    // The centred paragraph sits in the middle of the text's width.
    const auto *centro = texto(d, QStringLiteral("centro"));
    ASSERT_TRUE(centro);
    // The middle of the usable width: 10 + 190 / 2 = 105.
    EXPECT_NEAR(centro->caixa.center().x(), 105, 1);
}

TEST(MotorRelatorio, FiguraDoTextoRicoPassaParaAPaginaSeguinteOuEncolhe)
{
    // Text nearly to the foot of the first page, then a picture that fits a
    // page only on the next one, then one taller than a page and wider than the text.
    const QByteArray rtf = paragrafos(48).chopped(1) + figuraRtf(200, 300) + "\\par depois\\par " +
                           figuraRtf(1200, 2400) + "\\par fim do texto}";
    auto r = comTextoRico(rtf);
    const Documento d = r->gera();
    const auto f = figuras(d);
    ASSERT_EQ(f.size(), 2u);
    // The 79,4 mm of the first picture no longer fit under the 48 lines, so it moves whole to the
    // next page.
    EXPECT_EQ(f[0].first, d.paginaCom(QStringLiteral("Linha 048")) + 1);
    EXPECT_NEAR(f[0].second->caixa.top(), 10 + 12, 1e-6);  // the top of the next page's body
    EXPECT_NEAR(f[0].second->caixa.width(), 200 * 25.4 / 96, 0.1);
    EXPECT_NEAR(f[0].second->caixa.height(), 300 * 25.4 / 96, 0.1);
    EXPECT_EQ(f[0].second->imagem.size(), QSize(200, 300));
    // The tall one shrinks to a page, keeping its proportions, at the top of the page after.
    EXPECT_EQ(f[1].first, f[0].first + 1);
    // The body is 279 - 22 = 257 mm high. At 96 pixels to the inch the picture would be 317,5 x
    // 635 mm, so height is the tighter limit, and with the ratio of 2 its width stays at most
    // about 128,5 mm.
    EXPECT_LE(f[1].second->caixa.height(), LimiteCorpo - 10 - 12);
    EXPECT_GT(f[1].second->caixa.height(), 0.8 * (LimiteCorpo - 10 - 12));
    EXPECT_NEAR(f[1].second->caixa.height() / f[1].second->caixa.width(), 2, 0.01);
    EXPECT_EQ(d.paginaCom(QStringLiteral("depois")), f[0].first);
    EXPECT_NEAR(f[1].second->caixa.top(), 10 + 12, 1e-6);
    EXPECT_GE(d.paginaCom(QStringLiteral("fim do texto")), f[1].first);
    nadaNoRodape(d);
}

// The bill of an agreement's closing in its three models: every printed line,
// the discount share of each monthly fee, the column subtotals that add up to
// the closing's figures, the sector groups, and agreements without a city.

#include "fixtureimpressaoconvenio.h"

#include "core/base/sessao.h"
#include "partners/fechamentoconvenio.h"
#include "partners/impressaoconvenio.h"
#include "partners/itensfaturaconvenio.h"
#include "core/report/saida.h"
#include "palavraspdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace relatorio;

// Adds the step from a stored closing to comparable text: load by code, build the report of the
// model, generate it and split it into lines with `linhas`.
class ImpressaoConvenioTeste : public FixtureImpressaoConvenio {
protected:
    // The printed lines of the model, dated 15/03/2024 in the company's city.
    QStringList impresso(qint64 codigo, int modelo)
    {
        // The city before the printed date is the company's, held in the session, not the
        // agreement's.
        sessao().InfoEmp.Emp_Cidade = QStringLiteral("MARINGA");
        auto dados = CarregaImpressaoConvenio(dm(), codigo);
        // An unknown closing gives no lines, so a comparison fails instead of dereferencing an
        // empty result.
        if (!dados) return {};
        // Replaces the current day, or the date line would change with the day the test runs.
        dados->hoje = QDate(2024, 3, 15);
        // The model must be a known one: for others RelatorioConvenio returns null.
        return linhas(RelatorioConvenio(*dados, modelo)->gera());
    }

    // Rectangles drawn without a fill colour, such as plain frames, are not counted.
    static int sombreados(const Documento &doc)
    {
        int n = 0;
        for (const Pagina &p : doc.paginas)
            for (const auto &item : p.itens)
                if (auto *r = std::get_if<RetanguloPagina>(&item); r && r->preenchimento.isValid()) ++n;
        return n;
    }
};

// Each string is one height of the page, its pieces joined by a blank. The address line is put
// together from the agreement's row and its city's.
const QStringList Cabecalho = {
    QStringLiteral("TALIVEX PLANO DE ASSISTÊNCIA FAMILIAR"),
    QStringLiteral("CONVÊNIO EMPRESARIAL: METALURGICA ACO FORTE LTDA"),
    QStringLiteral("CNPJ:12.345.678/0001-90 | AV. BRASIL,100 | 87000-000 | MARINGA | (44) 3222-1000")};
// The heading of the models without discount columns; the other has its own, with the percent in
// it.
const QString Colunas = QStringLiteral("CONTRATO ASSOCIADO (A) COMPETÊNCIA A PAGAR TIPO");
// The figures follow `fechamentoMarco`: 80,00 + 50,00 + 20,00 of fees, 30,00 of nature 20 and
// 45,50 of nature 2. Lines at 0,00 are printed too, and the dropped 99,00 is nowhere in them.
const QStringList Resumo = {QStringLiteral("RESUMO FATURAMENTO MARCO/2024"),
                            QStringLiteral("DESCRIÇÃO VALORES"),
                            QStringLiteral("TOTAL MENSALIDADE 150,00"),
                            QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS 30,00"),
                            QStringLiteral("TOTAL REMOÇÃO 45,50"),
                            QStringLiteral("TOTAL TX. ADESÃO 0,00"),
                            QStringLiteral("TOTAL FUNERAL 0,00"),
                            QStringLiteral("TOTAL RENEGOCIAÇÃO 0,00"),
                            QStringLiteral("TOTAL CONSULTA 0,00"),
                            QStringLiteral("TOTAL OUTROS RECEBIMENTOS 0,00")};
// 150,00 - 15,00 + 75,50 = 210,50. The remark and the legend stand side by side, so the remark
// shares its line with the first legend entry.
const QStringList Notas = {QStringLiteral("TOTAL A PAGAR 210,50"),
                           QStringLiteral("INFORMAÇÕES ADICIONAIS LEGENDA PARA O TIPO"),
                           QStringLiteral("PAGAMENTO ATÉ O DIA 10 M - MENSALIDADE"),
                           QStringLiteral("R - REMOÇÃO / RENEGOCIAÇÃO"),
                           QStringLiteral("TX - TAXA DE ADESÃO"),
                           QStringLiteral("F - FUNERAL"),
                           QStringLiteral("E - EMPRÉSTIMO DE MATERIAIS"),
                           QStringLiteral("C - CONSULTA"),
                           QStringLiteral("O - OUTROS RECEBIMENTOS")};
// Kept apart from the summary above, but expected in each model, including the one whose rows show
// no discount.
const QStringList Desconto = {QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES 15,00")};
// Printed under a row whose holder's name differs from the member's own.
const QString TitularBruno = QStringLiteral("Tit.BRUNO COSTA");

// The words of `rotulo` on the paper and, when given, `valor` on their line to the right.
bool NaLinhaDoPdf(const QList<PalavraPdf> &palavras, const QString &rotulo, const QString &valor)
{
    // The positions of the label's words in `palavras`; an empty list means that the label is not
    // on the paper.
    const QList<int> achadas = SequenciaNoPdf(palavras, rotulo);
    if (achadas.isEmpty()) return false;
    // Legend entries have no figure, so finding the label is enough.
    if (valor.isEmpty()) return true;
    // The value is looked for after the label's last word, so a number before it or inside it does
    // not count.
    const PalavraPdf &fim = palavras[achadas.last()];
    // Same page, tops less than 0.5 apart, further right, and the whole word equal: "5,00" does
    // not match "105,00".
    for (const PalavraPdf &p : palavras)
        if (p.pagina == fim.pagina && std::abs(p.caixa.top() - fim.caixa.top()) < 0.5 &&
            p.caixa.left() > fim.caixa.right() && p.texto == valor)
            return true;
    return false;
}

// Monthly fees show the percent and pay their share of the 15,00 discount
// (8,00 + 5,00 + 2,00); the loan and the removal pay in full; the dropped
// title is not printed; a holder differing only by accents is not repeated.
TEST_F(ImpressaoConvenioTeste, OsTresModelosLinhaALinha)
{
    // One closing serves the three models, which shows that they differ in layout and not in the
    // data they load.
    const qint64 codigo = fechamentoMarco();
    // A model with the whole page expected from it, from the first line to the last.
    struct Caso {
        int modelo;
        QStringList linhas;
    };
    // The first model shows gross, percent and net: 72,00 + 30,00 + 45,00 + 45,50 + 18,00 =
    // 210,50. The second lists gross values and totals 225,50, leaving the discount to the
    // summary. The third lists net values by sector, 63,50 + 75,00 + 72,00 = 210,50, with the
    // members without a sector first and then the sectors by name. In each, Bruno's loan, due
    // 10/03, comes before his fee, due 12/03.
    const Caso casos[] = {
        {ConvenioComDesconto,
         Cabecalho + QStringList{QStringLiteral("CONTRATO ASSOCIADO (A) COMPETÊNCIA FATURAMENTO DESCONTO 10% A PAGAR TIPO"),
                                 QStringLiteral("1001 ANA SILVA MARCO/2024 80,00 10,00 72,00 M"),
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 30,00 0,00 30,00 E"), TitularBruno,
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 50,00 10,00 45,00 M"), TitularBruno,
                                 QStringLiteral("1003 CARLOS LIMA MARCO/2024 45,50 0,00 45,50 R"),
                                 QStringLiteral("1004 JOSÉ SOUZA MARCO/2024 20,00 10,00 18,00 M"),
                                 QStringLiteral("MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 225,50 15,00 210,50"),
                                 QStringLiteral("TOTAL A PAGAR 210,50")} +
             Resumo + Desconto + Notas},
        {ConvenioSemDesconto,
         Cabecalho + QStringList{Colunas, QStringLiteral("1001 ANA SILVA MARCO/2024 80,00 M"),
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 30,00 E"), TitularBruno,
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 50,00 M"), TitularBruno,
                                 QStringLiteral("1003 CARLOS LIMA MARCO/2024 45,50 R"),
                                 QStringLiteral("1004 JOSÉ SOUZA MARCO/2024 20,00 M"),
                                 QStringLiteral("MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 225,50"),
                                 QStringLiteral("TOTAL 225,50")} +
             Resumo + Desconto + Notas},
        {ConvenioPorSetor,
         Cabecalho + QStringList{SetorNaoInformado, Colunas,
                                 QStringLiteral("1003 CARLOS LIMA MARCO/2024 45,50 R"),
                                 QStringLiteral("1004 JOSÉ SOUZA MARCO/2024 18,00 M"),
                                 QStringLiteral("SUBTOTAIS 63,50"),
                                 QStringLiteral("SETOR ADMINISTRATIVO"), Colunas,
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 30,00 E"), TitularBruno,
                                 QStringLiteral("1002 MARIA COSTA MARCO/2024 45,00 M"), TitularBruno,
                                 QStringLiteral("SUBTOTAIS 75,00"),
                                 QStringLiteral("SETOR PRODUCAO"), Colunas,
                                 QStringLiteral("1001 ANA SILVA MARCO/2024 72,00 M"),
                                 QStringLiteral("SUBTOTAIS 72,00"),
                                 QStringLiteral("MARINGA, 15 DE MARCO DE 2024"),
                                 QStringLiteral("TOTAL A PAGAR 210,50")} +
             Resumo + Desconto + Notas},
    };
    // Joined, so a difference reads as text.
    for (const Caso &c : casos)
        EXPECT_EQ(impresso(codigo, c.modelo).join(u'\n').toStdString(), c.linhas.join(u'\n').toStdString())
            << "model " << c.modelo;
}

// Shading is seen through the filled rectangles of the document, so a fill added anywhere else on
// the page would also change these counts.
TEST_F(ImpressaoConvenioTeste, SoOModeloSemDescontoSombreiaLinhasAlternadas)
{
    // The dropped sixth title is not a row, which leaves five.
    auto dados = CarregaImpressaoConvenio(dm(), fechamentoMarco());
    ASSERT_TRUE(dados);
    // Five rows: the second and the fourth are shaded.
    const int esperados[] = {0, 0, 2, 0};
    // The models are numbered 1 to 3, so the first entry of `esperados` is a filler that is not
    // compared.
    for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo)
        EXPECT_EQ(sombreados(RelatorioConvenio(*dados, modelo)->gera()), esperados[modelo]) << "model " << modelo;
}

// Three fees of 33,33 at 10 %: the closing stores 10,00 off 99,99. Each row's
// share rounds to 3,33 and the last takes the cent left over, so the column
// pays exactly the closing's 89,99 (not 3 x 30,00).
TEST_F(ImpressaoConvenioTeste, ArredondamentoDoDescontoFechaComOTotalDoFechamento)
{
    // 10 % of 99,99 is 9,999, stored as 10,00; rounding each fee by itself would take off just
    // 9,99.
    const qint64 codigo = fechamento(ConvenioMaringa, QStringLiteral("04/2024"), "10.00",
                                     {{Ana, "ANA SILVA", 1, "33.33"},
                                      {Bruno, "BRUNO COSTA", 1, "33.33"},
                                      {Carlos, "CARLOS LIMA", 1, "33.33"}});
    // Checks the stored total first, so a wrong figure in the fixture is not taken for a wrong
    // printout.
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio where fcv_codigo = ?"),
                                         {codigo}))
                  .toBr(),
              QStringLiteral("89,99"));
    // Carlos is the last row here and pays 33,33 - 3,34 = 29,99, while the percent column still
    // reads 10,00 for him.
    const QStringList m1 = impresso(codigo, ConvenioComDesconto);
    for (const char *linha : {"1001 ANA SILVA ABRIL/2024 33,33 10,00 30,00 M", "1002 BRUNO COSTA ABRIL/2024 33,33 10,00 30,00 M",
                              "1003 CARLOS LIMA ABRIL/2024 33,33 10,00 29,99 M",
                              "MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 99,99 10,00 89,99", "TOTAL A PAGAR 89,99"})
        EXPECT_TRUE(m1.contains(QString::fromUtf8(linha))) << linha;
    // The group without a sector is printed first, yet Carlos still bears the extra cent: the
    // shares do not follow the printed order of the groups.
    const QStringList m3 = impresso(codigo, ConvenioPorSetor);
    // Carlos has no sector; Ana and Bruno one each.
    EXPECT_EQ(m3.count(QStringLiteral("SUBTOTAIS 29,99")), 1);
    // One for each sector, as Ana and Bruno are alone in theirs.
    EXPECT_EQ(m3.count(QStringLiteral("SUBTOTAIS 30,00")), 2);
}

// Calls the sharing rule directly on titles in memory, without a stored closing or a printed page,
// so each share can be checked to the cent.
TEST_F(ImpressaoConvenioTeste, RateioDoDescontoSoNasMensalidades)
{
    struct Caso {
        // In the order the rule receives them, which decides who takes the remainder.
        std::vector<std::pair<int, const char *>> titulos;  // (nature, value)
        const char *desconto;
        QStringList partes;
    };
    // In the first case each fee's part is 3,333, so two get 3,33 and the last gets 10,00 - 6,66 =
    // 3,34. In the third, 3,00 over 30,00 of fees gives 1,00 and 2,00, and the titles between them
    // get nothing. With three fees of 0,01 the parts round to zero and the whole cent falls on the
    // last. The closing without fees must come through with no sum to divide by.
    const Caso casos[] = {
        {{{1, "33.33"}, {1, "33.33"}, {1, "33.33"}}, "10.00", {"3,33", "3,33", "3,34"}},
        {{{1, "80.00"}, {2, "45.50"}}, "8.00", {"8,00", "0,00"}},
        {{{1, "10.00"}, {20, "20.00"}, {1, "20.00"}, {3, "5.00"}}, "3.00", {"1,00", "0,00", "2,00", "0,00"}},
        {{{1, "0.01"}, {1, "0.01"}, {1, "0.01"}}, "0.01", {"0,00", "0,00", "0,01"}},
        {{{2, "45.50"}, {8, "10.00"}}, "0.00", {"0,00", "0,00"}},
        {{{1, "50.00"}}, "0.00", {"0,00"}},
    };
    for (const Caso &c : casos) {
        QList<TituloImpressoConvenio> titulos;
        for (const auto &[natureza, valor] : c.titulos) {
            TituloImpressoConvenio t;
            t.natureza = natureza;
            t.valor = *Money::fromSql(QString::fromLatin1(valor));
            t.desconto = Money::fromInt(99);  // a share left from before is replaced
            titulos << t;
        }
        // The rule writes the shares into the list it is given; the loop below reads them back
        // from there.
        RateiaDescontoConvenio(titulos, *Money::fromSql(QString::fromLatin1(c.desconto)));
        QStringList partes;
        for (const auto &t : titulos) partes << t.desconto.toBr();
        // Compared as a list, so a share that lands on the wrong title fails even when the sum is
        // right.
        EXPECT_EQ(partes, c.partes) << c.desconto;
    }
}

// The agreement's city is only part of the address line: without it the rows
// print all the same; a closing whose titles were all dropped prints its
// header and figures without rows.
TEST_F(ImpressaoConvenioTeste, SemCidadeOuSemTitulosNoBoleto)
{
    // `situacao` goes to the one title of the closing, and an empty `linhaDoTitulo` means that no
    // row is expected.
    struct Caso {
        qint64 convenio;
        int situacao;
        QString endereco, linhaDoTitulo;
    };
    // Without a city the address line keeps its separators, which leaves two blanks between the
    // bars. The second case has a city but its single title is dropped.
    const Caso casos[] = {
        {ConvenioSemCidade, 1, QStringLiteral("CNPJ:98.765.432/0001-10 | RUA B,5 | 87000-001 |  | (44) 3000-0000"),
         QStringLiteral("1003 CARLOS LIMA MARCO/2024 60,00 0,00 60,00 M")},
        {ConvenioMaringa, 0, Cabecalho[2], {}},
    };
    for (const Caso &c : casos) {
        // With a percent of 0 the net equals the gross, and the heading below reads 0%.
        const qint64 codigo = fechamento(c.convenio, QStringLiteral("03/2024"), "0.00",
                                         {{Carlos, "CARLOS LIMA", 1, "60.00", c.situacao}});
        const QStringList l = impresso(codigo, ConvenioComDesconto);
        // Stops here if the page is too short, because the next lines index up to 4: three header
        // lines, the column headings, then the first row.
        ASSERT_GT(l.size(), 4) << c.convenio;
        EXPECT_EQ(l[2].toStdString(), c.endereco.toStdString());
        EXPECT_EQ(l[3].toStdString(), "CONTRATO ASSOCIADO (A) COMPETÊNCIA FATURAMENTO DESCONTO 0% A PAGAR TIPO");
        if (c.linhaDoTitulo.isEmpty()) {
            // With no rows the date and subtotal line moves up to the place of the first row, and
            // its sums are zero.
            EXPECT_EQ(l[4].toStdString(), "MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 0,00 0,00 0,00") << "no rows";
        } else {
            EXPECT_EQ(l[4].toStdString(), c.linhaDoTitulo.toStdString());
            // The total is the full 60,00, since the percent is 0.
            EXPECT_TRUE(l.contains(QStringLiteral("TOTAL A PAGAR 60,00")));
        }
    }
}

// A funeral instalment, written as 7 in its funeral's series, prints the
// funeral's type letter and pays in full; a receivable typed by hand, also
// 7, is no funeral's and prints the others' letter.
TEST_F(ImpressaoConvenioTeste, ParcelaDeFuneralComOTipoF)
{
    // Nature 7 is no monthly fee, so the agreement's 10 % takes nothing off it.
    const qint64 codigo = fechamento(ConvenioMaringa, QStringLiteral("03/2024"), "10.00",
                                     {{Carlos, "CARLOS LIMA", 7, "200.00"}});
    // The closing's titles are series 100 + its code.
    dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (1, ?, ?)"),
                 {Carlos, 100 + codigo});
    // Loaded after the funeral row exists; printing before it would show the others' letter.
    const QStringList l = impresso(codigo, ConvenioComDesconto);
    ASSERT_GT(l.size(), 4);
    EXPECT_EQ(l[4].toStdString(), "1003 CARLOS LIMA MARCO/2024 200,00 0,00 200,00 F");
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL A PAGAR 200,00")));

    // This closing has code 2 and so series 102, which no funeral carries, although the member is
    // the same one who has a funeral.
    const qint64 digitado = fechamento(ConvenioMaringa, QStringLiteral("04/2024"), "10.00",
                                       {{Carlos, "CARLOS LIMA", 7, "45.00"}});
    const QStringList d = impresso(digitado, ConvenioComDesconto);
    ASSERT_GT(d.size(), 4);
    EXPECT_EQ(d[4].toStdString(), "1003 CARLOS LIMA ABRIL/2024 45,00 0,00 45,00 O");
}

// A bill closed by the closing itself, for an agreement of 5 % off the
// monthly fees: its summary lists the funeral and the renegotiation it
// stored, so its lines add up to what the firm pays. Worked by hand:
// 95,00 + 95,00 fees less 9,50, a funeral's 320,00 (and a renegotiated
// 60,00) make 500,50 (560,50) in every model.
TEST_F(ImpressaoConvenioTeste, ResumoSomaOFuneralEARenegociacaoDoFechamento)
{
    // The account that the closings below are saved with; the fixture's own account 1 does not set
    // cta_boleto.
    executa("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (9, 'BANCO FATURA', 1)");
    // No list of natures is given, so fees, funeral and renegotiation can all enter its closing.
    executa("insert into convenio (cvo_codigo, cid_codigo, cvo_nome, cvo_descontoperc) "
            "values (3, 1, 'FRIGORIFICO BOI BOM', 5)");
    // Codes apart from the fixture's members 10 to 14, who belong to agreement 1 and must not
    // enter this closing.
    const qint64 Eva = 30, Ivo = 31, Rui = 32;
    const std::pair<qint64, const char *> membros[] = {{Eva, "EVA"}, {Ivo, "IVO"}, {Rui, "RUI"}};
    // The contract is 2000 plus the code, which gives the 2030, 2031 and 2032 of the expected
    // rows.
    for (const auto &[codigo, nome] : membros)
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cvo_codigo) "
                                    "values (?, 1, ?, ?, 3)"),
                     {codigo, 2000 + codigo, QString::fromLatin1(nome)});
    // Here the titles are real receivables, which the closing has to find by itself, unlike those
    // that `fechamento` stores directly.
    struct Titulo {
        qint64 serie, membro;
        int natureza;
        const char *valor;
    };
    // One month's closing, with the rows looked for in the first model and the summary expected in
    // each model.
    struct Caso {
        const char *referencia;
        std::vector<Titulo> titulos;
        QStringList linhasDosTitulos, resumo;
    };
    // Both months share the fees, the funeral and the 9,50 of discount, so just the month, the
    // renegotiation and the total vary.
    const auto resumo = [](const char *mes, const char *renegociacao, const char *total) {
        return QStringList{QStringLiteral("RESUMO FATURAMENTO ") + QString::fromUtf8(mes),
                           QStringLiteral("DESCRIÇÃO VALORES"),
                           QStringLiteral("TOTAL MENSALIDADE 190,00"),
                           QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS 0,00"),
                           QStringLiteral("TOTAL REMOÇÃO 0,00"),
                           QStringLiteral("TOTAL TX. ADESÃO 0,00"),
                           QStringLiteral("TOTAL FUNERAL 320,00"),
                           QStringLiteral("TOTAL RENEGOCIAÇÃO ") + QString::fromLatin1(renegociacao),
                           QStringLiteral("TOTAL CONSULTA 0,00"),
                           QStringLiteral("TOTAL OUTROS RECEBIMENTOS 0,00"),
                           QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES 9,50"),
                           QStringLiteral("TOTAL A PAGAR ") + QString::fromLatin1(total)};
    };
    // 5 % of 95,00 is 4,75, hence 90,25 a fee. May: 190,00 - 9,50 + 320,00 = 500,50. June adds the
    // renegotiated 60,00, which takes no discount, and reaches 560,50.
    const Caso casos[] = {
        {"05/2024",
         {{500, Eva, 1, "95.00"}, {501, Ivo, 7, "320.00"}, {502, Rui, 1, "95.00"}},
         {"2030 EVA MAIO/2024 95,00 5,00 90,25 M", "2031 IVO MAIO/2024 320,00 0,00 320,00 F",
          "2032 RUI MAIO/2024 95,00 5,00 90,25 M"},
         resumo("MAIO/2024", "0,00", "500,50")},
        {"06/2024",
         {{600, Eva, 1, "95.00"}, {601, Ivo, 7, "320.00"}, {602, Rui, 1, "95.00"}, {603, Rui, 8, "60.00"}},
         {"2031 IVO JUNHO/2024 320,00 0,00 320,00 F", "2032 RUI JUNHO/2024 60,00 0,00 60,00 R"},
         resumo("JUNHO/2024", "60,00", "560,50")},
    };
    for (const Caso &c : casos) {
        const QString referencia = QString::fromLatin1(c.referencia);
        // All titles fall on the 10th of the reference month, so each closing gathers its own
        // month's titles and not the other's.
        const QDate vencimento = QDate::fromString(QStringLiteral("10/") + referencia, QStringLiteral("dd/MM/yyyy"));
        for (const Titulo &t : c.titulos) {
            dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                        "rpg_dtvencimento, rpg_valor) values (?, 1, 1, ?, ?, ?, ?)"),
                         {t.serie, t.natureza, t.membro, vencimento, QString::fromLatin1(t.valor)});
            // The nature alone does not make a title a funeral's: it also needs a funeral row that
            // carries its series, or it would be summed with the others.
            if (t.natureza == constantes::natureza::Digitado)
                dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (?, ?, ?)"),
                             {t.serie, t.membro, t.serie});
        }
        FechamentoConvenio f;
        // The load gathers the month's titles into f and the save stores them; ASSERT stops the
        // test, since printing needs the stored closing.
        ASSERT_TRUE(CarregaFechamentoConvenio(dm(), 3, referencia, f).ok()) << c.referencia;
        // Set between the load and the save, because the load starts from an agreement and a month
        // and is given no account.
        f.conta = 9;
        ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok()) << c.referencia;

        for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo) {
            // f.codigo is read after the save, so it names the closing just stored.
            const QStringList l = impresso(f.codigo, modelo);
            // indexOf gives -1 when the heading is missing, which the next line turns into a clear
            // failure.
            const qsizetype inicio = l.indexOf(c.resumo.first());
            ASSERT_GE(inicio, 0) << c.referencia << " model " << modelo;
            // The summary is compared as one unbroken block, so an extra, missing or moved line in
            // it fails.
            EXPECT_EQ(l.mid(inicio, c.resumo.size()).join(u'\n').toStdString(), c.resumo.join(u'\n').toStdString())
                << c.referencia << " model " << modelo;
            EXPECT_TRUE(l.contains(QStringLiteral("F - FUNERAL"))) << c.referencia << " model " << modelo;
            EXPECT_TRUE(l.contains(QStringLiteral("R - REMOÇÃO / RENEGOCIAÇÃO"))) << c.referencia << " model " << modelo;
            // The expected rows have gross, percent and net columns, which the other two models do
            // not print.
            if (modelo == ConvenioComDesconto) {
                for (const QString &linha : c.linhasDosTitulos) EXPECT_TRUE(l.contains(linha)) << linha.toStdString();
            }
        }
    }
}

// Every nature the closing can bill (the agreement lists none, so all are
// billed) has its summary line and its type letter, alone and all together,
// in every model: a bill closed by the closing itself, 10 % off the monthly
// fees. The summary's lines are the hand sums below, and the item lines less
// the discount make the "TOTAL A PAGAR" the closing stored.
TEST_F(ImpressaoConvenioTeste, ResumoTemALinhaDeCadaNaturezaFaturada)
{
    // The closings of this test are saved by the rule itself and use this account.
    executa("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (9, 'BANCO FATURA', 1)");
    // The summary's lines and the legend as the office reads them.
    const QStringList linhasDoResumo = {
        QStringLiteral("TOTAL MENSALIDADE"),   QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS"),
        QStringLiteral("TOTAL REMOÇÃO"),       QStringLiteral("TOTAL TX. ADESÃO"),
        QStringLiteral("TOTAL FUNERAL"),       QStringLiteral("TOTAL RENEGOCIAÇÃO"),
        QStringLiteral("TOTAL CONSULTA"),      QStringLiteral("TOTAL OUTROS RECEBIMENTOS")};
    // Also in printed order. Some letters cover two kinds, so there are fewer entries than summary
    // lines.
    const QStringList legenda = {QStringLiteral("M - MENSALIDADE"),     QStringLiteral("R - REMOÇÃO / RENEGOCIAÇÃO"),
                                 QStringLiteral("TX - TAXA DE ADESÃO"), QStringLiteral("F - FUNERAL"),
                                 QStringLiteral("E - EMPRÉSTIMO DE MATERIAIS"), QStringLiteral("C - CONSULTA"),
                                 QStringLiteral("O - OUTROS RECEBIMENTOS")};
    // A title to bill together with the letter its row must show.
    struct Titulo {
        int natureza;
        bool funeral;  // of a funeral's series
        const char *valor, *letra;
    };
    // Letters are shared: natures 2 and 8 both print R, nature 4 and a funeral's 7 both print F,
    // and a typed 7 and the unknown 9 both print O. The summary still keeps removal and
    // renegotiation on separate lines.
    const Titulo mensalidade{1, false, "95.00", "M"}, remocao{2, false, "45.50", "R"}, adesao{3, false, "30.00", "TX"},
        funeralAntigo{4, false, "80.00", "F"}, consulta{5, false, "105.00", "C"}, funeral{7, true, "320.00", "F"},
        digitado{7, false, "12.34", "O"}, renegociacao{8, false, "60.00", "R"}, emprestimo{20, false, "25.00", "E"},
        semTela{9, false, "7.00", "O"};
    // What one closing bills and the figures expected from it, as they are printed.
    struct Caso {
        const char *nome;
        std::vector<Titulo> titulos;
        std::map<QString, const char *> resumo;  // the lines not 0,00
        const char *desconto, *total;
    };
    const Caso casos[] = {
        {"mensalidade", {mensalidade}, {{"TOTAL MENSALIDADE", "95,00"}}, "9,50", "85,50"},
        {"remoção", {remocao}, {{"TOTAL REMOÇÃO", "45,50"}}, "0,00", "45,50"},
        {"taxa de adesão", {adesao}, {{"TOTAL TX. ADESÃO", "30,00"}}, "0,00", "30,00"},
        {"funeral gravado como 4", {funeralAntigo}, {{"TOTAL FUNERAL", "80,00"}}, "0,00", "80,00"},
        {"consulta da clínica", {consulta}, {{"TOTAL CONSULTA", "105,00"}}, "0,00", "105,00"},
        {"parcela de funeral", {funeral}, {{"TOTAL FUNERAL", "320,00"}}, "0,00", "320,00"},
        {"recebível digitado", {digitado}, {{"TOTAL OUTROS RECEBIMENTOS", "12,34"}}, "0,00", "12,34"},
        {"renegociação", {renegociacao}, {{"TOTAL RENEGOCIAÇÃO", "60,00"}}, "0,00", "60,00"},
        {"empréstimo", {emprestimo}, {{"TOTAL EMPRÉSTIMO DE MATERIAIS", "25,00"}}, "0,00", "25,00"},
        {"natureza que nenhuma tela grava", {semTela}, {{"TOTAL OUTROS RECEBIMENTOS", "7,00"}}, "0,00", "7,00"},
        // 190,00 of fees less 19,00, and 684,84 of the others: 855,84.
        {"todas juntas",
         {mensalidade, mensalidade, remocao, adesao, funeralAntigo, consulta, funeral, digitado, renegociacao, emprestimo,
          semTela},
         {{"TOTAL MENSALIDADE", "190,00"},
          {"TOTAL EMPRÉSTIMO DE MATERIAIS", "25,00"},
          {"TOTAL REMOÇÃO", "45,50"},
          {"TOTAL TX. ADESÃO", "30,00"},
          {"TOTAL FUNERAL", "400,00"},
          {"TOTAL RENEGOCIAÇÃO", "60,00"},
          {"TOTAL CONSULTA", "105,00"},
          {"TOTAL OUTROS RECEBIMENTOS", "19,34"}},
         "19,00",
         "855,84"},
    };
    const Money zero;
    // Each case bills its own month of 2025, so a closing finds no titles of the case before.
    // Eleven cases fit; more than twelve would run out of months.
    int mes = 0;
    // Raised before each use and not reset between cases, so no two titles share a series.
    qint64 serie = 7000;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Padded to two digits, as in "01/2025", the form the reference takes elsewhere.
        const QString referencia = QStringLiteral("%1/2025").arg(++mes, 2, 10, QLatin1Char('0'));
        QStringList letras;
        for (const Titulo &t : c.titulos) {
            ++serie;
            // All titles belong to Carlos, so each row of the printout can be recognised by the
            // same beginning.
            dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                        "pes_natureza, rpg_dtvencimento, rpg_valor) values (?, 1, 1, ?, ?, 1, ?, ?)"),
                         {serie, t.natureza, Carlos, QDate(2025, mes, 10), QString::fromLatin1(t.valor)});
            // Tells apart the two titles written as 7: just the one with a funeral row is billed
            // as a funeral's.
            if (t.funeral)
                dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (?, ?, ?)"),
                             {serie, Carlos, serie});
            letras << QString::fromLatin1(t.letra);
        }
        FechamentoConvenio f;
        ASSERT_TRUE(CarregaFechamentoConvenio(dm(), ConvenioMaringa, referencia, f).ok());
        // Every title must have been gathered, the one of nature 9 included, before the figures
        // are worth checking.
        ASSERT_EQ(f.linhas.size(), qsizetype(c.titulos.size()));
        f.conta = 9;
        ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
        // The stored total is checked before the printed one, which separates a fault of the
        // closing from one of the printout.
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio where fcv_codigo = ?"),
                                             {f.codigo}))
                      .toBr(),
                  QString::fromLatin1(c.total));

        QStringList resumo;
        // Lines the case does not name are expected at 0,00, so an amount that lands on a wrong
        // line shows up twice: missing there and extra here.
        for (const QString &linha : linhasDoResumo)
            resumo << linha + u' ' + (c.resumo.count(linha) ? QString::fromUtf8(c.resumo.at(linha)) : QStringLiteral("0,00"));
        // These two lines follow the items directly in the printout, so they belong to the same
        // compared block.
        resumo << QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES ") + QString::fromLatin1(c.desconto)
               << QStringLiteral("TOTAL A PAGAR ") + QString::fromLatin1(c.total);
        for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo) {
            SCOPED_TRACE(modelo);
            const QStringList l = impresso(f.codigo, modelo);
            // One past the heading, where the first item line is. A missing heading gives -1 + 1 =
            // 0, which the assertion below rejects.
            const qsizetype inicio = l.indexOf(QStringLiteral("DESCRIÇÃO VALORES")) + 1;
            ASSERT_GT(inicio, 0);
            EXPECT_EQ(l.mid(inicio, resumo.size()).join(u'\n').toStdString(), resumo.join(u'\n').toStdString());
            // The item lines less the discount are the total, read as printed.
            Money itens;
            // Takes the last word of each item line as its amount. The second bound keeps a short
            // page from being read past its end, and text that is not an amount counts as zero.
            for (qsizetype i = inicio; i < inicio + linhasDoResumo.size() && i < l.size(); ++i)
                itens += Money::fromBr(l[i].section(u' ', -1)).value_or(zero);
            const Money desconto = *Money::fromBr(QString::fromLatin1(c.desconto));
            // Adds what the page shows, not what the test expects, so the printed lines must agree
            // among themselves.
            EXPECT_EQ((itens - desconto).toBr(), QString::fromLatin1(c.total));
            // Every row of the detail carries its nature's letter, and the legend names it.
            QStringList vistas;
            // The row's last word is its type letter; headings and subtotals do not start with the
            // contract and name.
            for (const QString &linha : l)
                if (linha.startsWith(QStringLiteral("1003 CARLOS LIMA "))) vistas << linha.section(u' ', -1);
            QStringList esperadas = letras;
            // Both lists are sorted because the order of rows is not what is checked here;
            // repeated letters still count, as with the two fees.
            vistas.sort();
            esperadas.sort();
            EXPECT_EQ(vistas, esperadas);
            // The heading shares its height with the remarks' heading, so both are found as one
            // line.
            const qsizetype titulo = l.indexOf(QStringLiteral("INFORMAÇÕES ADICIONAIS LEGENDA PARA O TIPO"));
            ASSERT_GE(titulo, 0);
            // These closings have no remark, so the first entry stands alone on its line.
            EXPECT_EQ(l.mid(titulo + 1, legenda.size()).join(u'\n').toStdString(), legenda.join(u'\n').toStdString());
        }
    }

    // The bill of every nature on paper: its summary and legend are on the page.
    FechamentoConvenio todas;
    // November is the month of the last case, with all natures together. Loading it again after
    // the save brings the stored closing's code, which the printout is loaded by.
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), ConvenioMaringa, QStringLiteral("11/2025"), todas).ok());
    auto dados = CarregaImpressaoConvenio(dm(), todas.codigo);
    ASSERT_TRUE(dados);
    // The PDFs are removed with the folder at the end of the test.
    QTemporaryDir pasta;
    for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo) {
        const QString pdf = pasta.filePath(QStringLiteral("fatura%1.pdf").arg(modelo));
        relatorio::salvaPdf(RelatorioConvenio(*dados, modelo)->gera(), pdf);
        QString falta;
        const QList<PalavraPdf> palavras = PalavrasDoPdf(pdf, &falta);
        // When the words cannot be read from the PDF, the reason is shown and the rest is skipped;
        // the checks on the lines above have already run.
        if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        // A null value becomes an empty string, for which NaLinhaDoPdf checks the label alone.
        const std::pair<const char *, const char *> linhas[] = {{"TOTAL CONSULTA", "105,00"},
                                                                {"TOTAL OUTROS RECEBIMENTOS", "19,34"},
                                                                {"TOTAL FUNERAL", "400,00"},
                                                                {"( - ) DESCONTO SOBRE MENSALIDADES", "19,00"},
                                                                {"C - CONSULTA", nullptr},
                                                                {"O - OUTROS RECEBIMENTOS", nullptr}};
        for (const auto &[rotulo, valor] : linhas)
            EXPECT_TRUE(NaLinhaDoPdf(palavras, QString::fromUtf8(rotulo), QString::fromLatin1(valor)))
                << rotulo << " model " << modelo;
    }
}

// No title falls outside the summary: whatever its nature, funeral's or not,
// it has a line and a letter the legend names.
TEST(ItensFatura, TodaNaturezaTemLinhaELetraNaLegenda)
{
    // Needs no database: the table of items and the legend are read directly.
    const QStringList legenda = LegendaItensFatura();
    // Goes past the natures in use on both sides, -1 and up to 100, so unknown ones must fall on
    // an item too.
    for (int natureza = -1; natureza <= 100; ++natureza)
        for (bool funeral : {false, true}) {
            const DescricaoItemFatura &d = DescricaoDoItem(ItemDoTitulo(natureza, funeral));
            EXPECT_FALSE(d.resumo.isEmpty()) << natureza;
            // Stops here because an empty letter would make the search in the legend below
            // meaningless.
            ASSERT_FALSE(d.letra.isEmpty()) << natureza;
            int nomeada = 0;
            // The separator is part of the search, so a letter matches a whole entry, not merely a
            // text that begins with it.
            for (const QString &linha : legenda) nomeada += linha.startsWith(d.letra + QStringLiteral(" - "));
            EXPECT_EQ(nomeada, 1) << natureza;
        }
    // Each entry must sit at the position of its own item, so looking one up by its number returns
    // the right line and letter.
    for (int i = 0; i < QuantidadeItensFatura; ++i)
        EXPECT_EQ(int(DescricaoDoItem(ItemFatura(i)).item), i) << "the table holds each item once, in order";
}

TEST_F(ImpressaoConvenioTeste, FechamentoOuModeloDesconhecidoNaoImprime)
{
    // No closing has been stored yet, so the code 999 cannot exist and the load must come back
    // empty.
    EXPECT_FALSE(CarregaImpressaoConvenio(dm(), 999));
    auto dados = CarregaImpressaoConvenio(dm(), fechamentoMarco());
    ASSERT_TRUE(dados);
    // 0 and 4 are the nearest numbers outside the models 1 to 3; each gives a null report instead
    // of falling back on a model.
    for (int modelo : {0, 4}) EXPECT_EQ(RelatorioConvenio(*dados, modelo), nullptr) << modelo;
}

}  // namespace
}  // namespace velkor::teste

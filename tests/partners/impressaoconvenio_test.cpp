// The bill of an agreement's closing in its three models: every printed line,
// the discount share of each monthly fee, the column subtotals that add up to
// the closing's figures, the sector groups, and agreements without a city.

#include "fixtureimpressaoconvenio.h"

#include "core/base/sessao.h"
#include "partners/fechamentoconvenio.h"
#include "partners/impressaoconvenio.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace relatorio;

class ImpressaoConvenioTeste : public FixtureImpressaoConvenio {
protected:
    // The printed lines of the model, dated 15/03/2024 in the company's city.
    QStringList impresso(qint64 codigo, int modelo)
    {
        sessao().InfoEmp.Emp_Cidade = QStringLiteral("MARINGA");
        auto dados = CarregaImpressaoConvenio(dm(), codigo);
        if (!dados) return {};
        dados->hoje = QDate(2024, 3, 15);
        return linhas(RelatorioConvenio(*dados, modelo)->gera());
    }

    static int sombreados(const Documento &doc)
    {
        int n = 0;
        for (const Pagina &p : doc.paginas)
            for (const auto &item : p.itens)
                if (auto *r = std::get_if<RetanguloPagina>(&item); r && r->preenchimento.isValid()) ++n;
        return n;
    }
};

const QStringList Cabecalho = {
    QStringLiteral("TALIVEX PLANO DE ASSISTÊNCIA FAMILIAR"),
    QStringLiteral("CONVÊNIO EMPRESARIAL: METALURGICA ACO FORTE LTDA"),
    QStringLiteral("CNPJ:12.345.678/0001-90 | AV. BRASIL,100 | 87000-000 | MARINGA | (44) 3222-1000")};
const QString Colunas = QStringLiteral("CONTRATO ASSOCIADO (A) COMPETÊNCIA A PAGAR TIPO");
const QStringList Resumo = {QStringLiteral("RESUMO FATURAMENTO MARCO/2024"),
                            QStringLiteral("DESCRIÇÃO VALORES"),
                            QStringLiteral("TOTAL MENSALIDADE 150,00"),
                            QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS 30,00"),
                            QStringLiteral("TOTAL REMOÇÃO 45,50"),
                            QStringLiteral("TOTAL TX. ADESÃO 0,00"),
                            QStringLiteral("TOTAL FUNERAL 0,00"),
                            QStringLiteral("TOTAL RENEGOCIAÇÃO 0,00")};
const QStringList Notas = {QStringLiteral("TOTAL A PAGAR 210,50"),
                           QStringLiteral("INFORMAÇÕES ADICIONAIS LEGENDA PARA O TIPO"),
                           QStringLiteral("PAGAMENTO ATÉ O DIA 10 M - MENSALIDADE"),
                           QStringLiteral("R - REMOÇÃO / RENEGOCIAÇÃO"),
                           QStringLiteral("TX - TAXA DE ADESÃO"),
                           QStringLiteral("F - FUNERAL"),
                           QStringLiteral("E - EMPRÉSTIMO DE MATERIAIS")};
const QStringList Desconto = {QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES 15,00")};
const QString TitularBruno = QStringLiteral("Tit.BRUNO COSTA");

// Monthly fees show the percent and pay their share of the 15,00 discount
// (8,00 + 5,00 + 2,00); the loan and the removal pay in full; the dropped
// title is not printed; a holder differing only by accents is not repeated.
TEST_F(ImpressaoConvenioTeste, OsTresModelosLinhaALinha)
{
    const qint64 codigo = fechamentoMarco();
    struct Caso {
        int modelo;
        QStringList linhas;
    };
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

TEST_F(ImpressaoConvenioTeste, SoOModeloSemDescontoSombreiaLinhasAlternadas)
{
    auto dados = CarregaImpressaoConvenio(dm(), fechamentoMarco());
    ASSERT_TRUE(dados);
    // Five rows: the second and the fourth are shaded.
    const int esperados[] = {0, 0, 2, 0};
    for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo)
        EXPECT_EQ(sombreados(RelatorioConvenio(*dados, modelo)->gera()), esperados[modelo]) << "model " << modelo;
}

// Three fees of 33,33 at 10 %: the closing stores 10,00 off 99,99. Each row's
// share rounds to 3,33 and the last takes the cent left over, so the column
// pays exactly the closing's 89,99 (not 3 x 30,00).
TEST_F(ImpressaoConvenioTeste, ArredondamentoDoDescontoFechaComOTotalDoFechamento)
{
    const qint64 codigo = fechamento(ConvenioMaringa, QStringLiteral("04/2024"), "10.00",
                                     {{Ana, "ANA SILVA", 1, "33.33"},
                                      {Bruno, "BRUNO COSTA", 1, "33.33"},
                                      {Carlos, "CARLOS LIMA", 1, "33.33"}});
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio where fcv_codigo = ?"),
                                         {codigo}))
                  .toBr(),
              QStringLiteral("89,99"));
    const QStringList m1 = impresso(codigo, ConvenioComDesconto);
    for (const char *linha : {"1001 ANA SILVA ABRIL/2024 33,33 10,00 30,00 M", "1002 BRUNO COSTA ABRIL/2024 33,33 10,00 30,00 M",
                              "1003 CARLOS LIMA ABRIL/2024 33,33 10,00 29,99 M",
                              "MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 99,99 10,00 89,99", "TOTAL A PAGAR 89,99"})
        EXPECT_TRUE(m1.contains(QString::fromUtf8(linha))) << linha;
    const QStringList m3 = impresso(codigo, ConvenioPorSetor);
    // Carlos has no sector; Ana and Bruno one each.
    EXPECT_EQ(m3.count(QStringLiteral("SUBTOTAIS 29,99")), 1);
    EXPECT_EQ(m3.count(QStringLiteral("SUBTOTAIS 30,00")), 2);
}

TEST_F(ImpressaoConvenioTeste, RateioDoDescontoSoNasMensalidades)
{
    struct Caso {
        std::vector<std::pair<int, const char *>> titulos;  // (nature, value)
        const char *desconto;
        QStringList partes;
    };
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
        RateiaDescontoConvenio(titulos, *Money::fromSql(QString::fromLatin1(c.desconto)));
        QStringList partes;
        for (const auto &t : titulos) partes << t.desconto.toBr();
        EXPECT_EQ(partes, c.partes) << c.desconto;
    }
}

// The agreement's city is only part of the address line: without it the rows
// print all the same; a closing whose titles were all dropped prints its
// header and figures without rows.
TEST_F(ImpressaoConvenioTeste, SemCidadeOuSemTitulosNoBoleto)
{
    struct Caso {
        qint64 convenio;
        int situacao;
        QString endereco, linhaDoTitulo;
    };
    const Caso casos[] = {
        {ConvenioSemCidade, 1, QStringLiteral("CNPJ:98.765.432/0001-10 | RUA B,5 | 87000-001 |  | (44) 3000-0000"),
         QStringLiteral("1003 CARLOS LIMA MARCO/2024 60,00 0,00 60,00 M")},
        {ConvenioMaringa, 0, Cabecalho[2], {}},
    };
    for (const Caso &c : casos) {
        const qint64 codigo = fechamento(c.convenio, QStringLiteral("03/2024"), "0.00",
                                         {{Carlos, "CARLOS LIMA", 1, "60.00", c.situacao}});
        const QStringList l = impresso(codigo, ConvenioComDesconto);
        ASSERT_GT(l.size(), 4) << c.convenio;
        EXPECT_EQ(l[2].toStdString(), c.endereco.toStdString());
        EXPECT_EQ(l[3].toStdString(), "CONTRATO ASSOCIADO (A) COMPETÊNCIA FATURAMENTO DESCONTO 0% A PAGAR TIPO");
        if (c.linhaDoTitulo.isEmpty()) {
            EXPECT_EQ(l[4].toStdString(), "MARINGA, 15 DE MARCO DE 2024 SUBTOTAIS 0,00 0,00 0,00") << "no rows";
        } else {
            EXPECT_EQ(l[4].toStdString(), c.linhaDoTitulo.toStdString());
            EXPECT_TRUE(l.contains(QStringLiteral("TOTAL A PAGAR 60,00")));
        }
    }
}

// A funeral instalment, written as 7 in its funeral's series, prints the
// funeral's type letter and pays in full; a receivable typed by hand, also
// 7, is no funeral's and prints no letter.
TEST_F(ImpressaoConvenioTeste, ParcelaDeFuneralComOTipoF)
{
    const qint64 codigo = fechamento(ConvenioMaringa, QStringLiteral("03/2024"), "10.00",
                                     {{Carlos, "CARLOS LIMA", 7, "200.00"}});
    // The closing's titles are series 100 + its code.
    dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (1, ?, ?)"),
                 {Carlos, 100 + codigo});
    const QStringList l = impresso(codigo, ConvenioComDesconto);
    ASSERT_GT(l.size(), 4);
    EXPECT_EQ(l[4].toStdString(), "1003 CARLOS LIMA MARCO/2024 200,00 0,00 200,00 F");
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL A PAGAR 200,00")));

    const qint64 digitado = fechamento(ConvenioMaringa, QStringLiteral("04/2024"), "10.00",
                                       {{Carlos, "CARLOS LIMA", 7, "45.00"}});
    const QStringList d = impresso(digitado, ConvenioComDesconto);
    ASSERT_GT(d.size(), 4);
    EXPECT_EQ(d[4].toStdString(), "1003 CARLOS LIMA ABRIL/2024 45,00 0,00 45,00");
}

// A bill closed by the closing itself, for an agreement of 5 % off the
// monthly fees: its summary lists the funeral and the renegotiation it
// stored, so its lines add up to what the firm pays. Worked by hand:
// 95,00 + 95,00 fees less 9,50, a funeral's 320,00 (and a renegotiated
// 60,00) make 500,50 (560,50) in every model.
TEST_F(ImpressaoConvenioTeste, ResumoSomaOFuneralEARenegociacaoDoFechamento)
{
    executa("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (9, 'BANCO FATURA', 1)");
    executa("insert into convenio (cvo_codigo, cid_codigo, cvo_nome, cvo_descontoperc) "
            "values (3, 1, 'FRIGORIFICO BOI BOM', 5)");
    const qint64 Eva = 30, Ivo = 31, Rui = 32;
    const std::pair<qint64, const char *> membros[] = {{Eva, "EVA"}, {Ivo, "IVO"}, {Rui, "RUI"}};
    for (const auto &[codigo, nome] : membros)
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cvo_codigo) "
                                    "values (?, 1, ?, ?, 3)"),
                     {codigo, 2000 + codigo, QString::fromLatin1(nome)});
    struct Titulo {
        qint64 serie, membro;
        int natureza;
        const char *valor;
    };
    struct Caso {
        const char *referencia;
        std::vector<Titulo> titulos;
        QStringList linhasDosTitulos, resumo;
    };
    const auto resumo = [](const char *mes, const char *renegociacao, const char *total) {
        return QStringList{QStringLiteral("RESUMO FATURAMENTO ") + QString::fromUtf8(mes),
                           QStringLiteral("DESCRIÇÃO VALORES"),
                           QStringLiteral("TOTAL MENSALIDADE 190,00"),
                           QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS 0,00"),
                           QStringLiteral("TOTAL REMOÇÃO 0,00"),
                           QStringLiteral("TOTAL TX. ADESÃO 0,00"),
                           QStringLiteral("TOTAL FUNERAL 320,00"),
                           QStringLiteral("TOTAL RENEGOCIAÇÃO ") + QString::fromLatin1(renegociacao),
                           QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES 9,50"),
                           QStringLiteral("TOTAL A PAGAR ") + QString::fromLatin1(total)};
    };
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
        const QDate vencimento = QDate::fromString(QStringLiteral("10/") + referencia, QStringLiteral("dd/MM/yyyy"));
        for (const Titulo &t : c.titulos) {
            dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                        "rpg_dtvencimento, rpg_valor) values (?, 1, 1, ?, ?, ?, ?)"),
                         {t.serie, t.natureza, t.membro, vencimento, QString::fromLatin1(t.valor)});
            if (t.natureza == constantes::natureza::Digitado)
                dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (?, ?, ?)"),
                             {t.serie, t.membro, t.serie});
        }
        FechamentoConvenio f;
        ASSERT_TRUE(CarregaFechamentoConvenio(dm(), 3, referencia, f).ok()) << c.referencia;
        f.conta = 9;
        ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok()) << c.referencia;

        for (int modelo = ConvenioComDesconto; modelo <= ConvenioPorSetor; ++modelo) {
            const QStringList l = impresso(f.codigo, modelo);
            const qsizetype inicio = l.indexOf(c.resumo.first());
            ASSERT_GE(inicio, 0) << c.referencia << " model " << modelo;
            EXPECT_EQ(l.mid(inicio, c.resumo.size()).join(u'\n').toStdString(), c.resumo.join(u'\n').toStdString())
                << c.referencia << " model " << modelo;
            EXPECT_TRUE(l.contains(QStringLiteral("F - FUNERAL"))) << c.referencia << " model " << modelo;
            EXPECT_TRUE(l.contains(QStringLiteral("R - REMOÇÃO / RENEGOCIAÇÃO"))) << c.referencia << " model " << modelo;
            if (modelo == ConvenioComDesconto) {
                for (const QString &linha : c.linhasDosTitulos) EXPECT_TRUE(l.contains(linha)) << linha.toStdString();
            }
        }
    }
}

TEST_F(ImpressaoConvenioTeste, FechamentoOuModeloDesconhecidoNaoImprime)
{
    EXPECT_FALSE(CarregaImpressaoConvenio(dm(), 999));
    auto dados = CarregaImpressaoConvenio(dm(), fechamentoMarco());
    ASSERT_TRUE(dados);
    for (int modelo : {0, 4}) EXPECT_EQ(RelatorioConvenio(*dados, modelo), nullptr) << modelo;
}

}  // namespace
}  // namespace velkor::teste

// One month of two companies' titles as the program writes them (fees,
// renegotiation and funeral instalments, removals, membership fees, loans,
// a supplier's bill and a desk's commission) through the collectors' sheet
// and its dot-matrix text, an agreement's closing with each nature ticked
// and the general result analysis by company. Every total is worked out by
// hand below.

#include "fixtureanalise.h"

#include "core/base/textos.h"
#include "partners/convenios.h"
#include "partners/fechamentoconvenio.h"
#include "reports/analiseresultado.h"
#include "reports/cobranca.h"

#include <gtest/gtest.h>

#include <iterator>

namespace velkor::teste {
namespace {

Money reais(const char *v) { return *Money::fromSql(QString::fromLatin1(v)); }

// March 2026. Collector 9 in MARINGA; both members in agreement 40.
//
// ANA LIMA, member 501, company 1:
//   11 fee (1)                    89.90 due 05/03
//   12 removal (2)                45.50 due 08/03
//   13 renegotiation (8)         120.00 due 10/03
//   14 funeral instalment (7)    300.00 due 15/03, of funeral 1
//   15 fee (1) absorbed by 13     89.90 due 01/03
// EVA ROCHA, member 505, company 2:
//   21 fee (1)                    49.90 due 06/03, paid 07/03
//   22 membership fee (3)         30.00 due 02/03
//   23 renegotiation (8)          60.00 due 12/03
//   24 funeral instalment (7)    150.00 due 18/03, of funeral 2
//   25 loan (20)                  25.00 due 20/03
// Payables of supplier 803 (no company of its own):
//   31 electricity bill (7), company 1    75.50 due 20/03, paid 25/03
//   32 desk commission (5), company 2     10.00 due 31/03, paid 31/03
class TitulosDeCadaEmpresa : public FixtureAnalise {
protected:
    static constexpr int Remocao = 20, Emprestimo = 21, Comissao = 22;
    static constexpr int Fornecedora = 803, Firma = 40;

    void SetUp() override
    {
        FixtureAnalise::SetUp();
        plano(Remocao, "1.01.02.0002", "REMOCOES", "C");
        plano(Emprestimo, "1.01.02.0003", "EMPRESTIMOS", "C");
        plano(Comissao, "2.01.01.0002", "COMISSOES", "D");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao) "
                "values (803, 2, 'LUZ NORTE', 'LUZ NORTE S.A.')");
        membro(505, 1505, "EVA ROCHA", "1988-05-05", 2, 1, 9, 8, 1, "2026-01-10", 2);
        executa("insert into convenio (cvo_codigo, cvo_nome) values (40, 'FIRMA')");
        executa("update pessoa set cvo_codigo = 40 where pes_codigo in (501, 505) and pes_natureza = 1");

        lanca(11, 1, 1, 501, 1, Mensalidade, "2026-03-05", "89.90");
        lanca(12, 1, 2, 501, 1, Remocao, "2026-03-08", "45.50");
        lanca(13, 1, 8, 501, 1, Mensalidade, "2026-03-10", "120.00");
        lanca(14, 1, 7, 501, 1, Funeral, "2026-03-15", "300.00");
        executa("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (1, 501, 14)");
        lanca(15, 1, 1, 501, 1, Mensalidade, "2026-03-01", "89.90");
        executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 13 where rpg_codigo = 15");

        lanca(21, 1, 1, 505, 2, Mensalidade, "2026-03-06", "49.90");
        baixaDe(1, 21, "2026-03-07", "49.90");
        lanca(22, 1, 3, 505, 2, Adesao, "2026-03-02", "30.00");
        lanca(23, 1, 8, 505, 2, Mensalidade, "2026-03-12", "60.00");
        lanca(24, 1, 7, 505, 2, Funeral, "2026-03-18", "150.00");
        executa("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (2, 505, 24)");
        lanca(25, 1, 20, 505, 2, Emprestimo, "2026-03-20", "25.00");

        lanca(31, 0, 7, Fornecedora, 1, Energia, "2026-03-20", "75.50");
        baixaDe(2, 31, "2026-03-25", "75.50");
        lanca(32, 0, 5, Fornecedora, 2, Comissao, "2026-03-31", "10.00");
        baixaDe(3, 32, "2026-03-31", "10.00");
    }

    // Instalment 1 of a title of that kind (1 receivable, 0 payable) and
    // nature, issued, due and collected on `dia`.
    void lanca(int serie, int tipo, int natureza, int pessoa, int empresa, int conta, const char *dia, const char *valor)
    {
        const QDate d = QDate::fromString(QString::fromLatin1(dia), Qt::ISODate);
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                               "emp_codigo, plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, "
                               "rpg_pcldesc) values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '01/01')"),
                {serie, tipo, natureza, pessoa, empresa, conta, d, d, d, QString::fromLatin1(valor)});
    }

    static FiltroCobranca rota()
    {
        FiltroCobranca f;
        f.final = QDate(2026, 3, 31);
        f.cobrador = 9;
        f.cidade = 1;
        return f;
    }

    static Money soma(const Linhas &l, const QString &campo)
    {
        Money t;
        for (int i = 0; i < l.tamanho(); ++i) t += Money::fromVariant(l.valor(i, campo));
        return t;
    }
};

TEST_F(TitulosDeCadaEmpresa, FolhaDoCobradorContaMensalidadeRemocaoRenegociacaoEFuneral)
{
    // ANA: 89.90 + 45.50 + 120.00 + 300.00 = 555.40 in 4 (the absorbed fee
    // is owed by the renegotiation). EVA: 60.00 + 150.00 = 210.00 in 2 (her
    // fee is paid; the membership fee and the loan are not the collector's).
    const Linhas l = ListaCobranca(dm(), rota());
    EXPECT_EQ(coluna(l, "PES_CODIGO"), (QStringList{"501", "505"}));
    EXPECT_EQ(coluna(l, "TOTPCL"), (QStringList{"4", "2"}));
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(Money::fromVariant(l.valor(0, QStringLiteral("TOTAL"))), reais("555.40"));
    EXPECT_EQ(Money::fromVariant(l.valor(1, QStringLiteral("TOTAL"))), reais("210.00"));
    EXPECT_EQ(l.valor(0, QStringLiteral("PVENCIMENTO")).toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(l.valor(0, QStringLiteral("ULTIMA")).toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(l.valor(1, QStringLiteral("PVENCIMENTO")).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(l.valor(1, QStringLiteral("ULTIMA")).toDate(), QDate(2026, 3, 18));

    // The same six instalments by value, one each.
    const Linhas d = DesmembramentoParcelas(dm(), rota());
    QStringList valores;
    for (int i = 0; i < d.tamanho(); ++i) valores << Money::fromVariant(d.valor(i, QStringLiteral("RPG_VALOR"))).toSql();
    EXPECT_EQ(valores, (QStringList{"45.50", "60.00", "89.90", "120.00", "150.00", "300.00"}));
    EXPECT_EQ(coluna(d, "QTDE"), (QStringList{"1", "1", "1", "1", "1", "1"}));

    // Up to the renegotiation's due day: the fee, the removal and the
    // renegotiation's instalment that replaced the absorbed fee.
    FiltroCobranca ate10 = rota();
    ate10.final = QDate(2026, 3, 10);
    const Linhas cedo = ListaCobranca(dm(), ate10);
    ASSERT_EQ(coluna(cedo, "PES_CODIGO"), QStringList{"501"});
    EXPECT_EQ(Money::fromVariant(cedo.valor(0, QStringLiteral("TOTAL"))), reais("255.40"));
}

// The text the dot-matrix printer receives, typed from its layout.
TEST_F(TitulosDeCadaEmpresa, TextoDoMatricialTrazOMesmoTotal)
{
    const auto col = [](const char *t, int largura) { return QByteArray(t).leftJustified(largura, ' ', true); };
    const QByteArray fone = col("(44) 3000-0000", 20) + col("(44) 99000-0000", 20);
    const QByteArray vazio = QByteArray(20 + 65, ' ');  // no district, no reference
    QByteArrayList esperado{"ASSISTENCIA LTDA",
                            "",
                            "  A RECEBER - ACUMULADO ",
                            "  COBRADOR.: CARLOS COBRADOR",
                            "  CIDADE...: MARINGA",
                            "  ATE......: 31/03/2026",
                            "  PAG 1 DE 1",
                            ""};
    esperado << "MAT    CLIENTE                             ENDERECO                              NUMERO BAIRRO"
                "              REFERENCIA                                                       TELEFONE            "
                "CELULAR             PCL  VLR. PARCELA GR         DT. COBRANCA      VENCIMENTO"
             << QByteArray(255, '-');
    esperado << col("501", 7) + col("ANA LIMA", 36) + col("RUA A", 38) + col("501", 7) + vazio + fone + col("4", 5) +
                    col("555,40", 13) + col("1", 11) + col("15/03/2026", 18) + "05/03/2026";
    esperado << col("505", 7) + col("EVA ROCHA", 36) + col("RUA A", 38) + col("505", 7) + vazio + fone + col("2", 5) +
                    col("210,00", 13) + col("2", 11) + col("18/03/2026", 18) + "12/03/2026";
    esperado << " " << QByteArray(159, ' ') + "TOTAL A RECEBER 765,40" << "\f";
    const CabecalhoCobranca cab{QStringLiteral("ASSISTENCIA LTDA"), QStringLiteral("CARLOS COBRADOR"),
                                QStringLiteral("MARINGA"), QDate(2026, 3, 31)};
    EXPECT_EQ(TextoCobranca(ListaCobranca(dm(), rota()), cab), esperado.join("\r\n") + "\r\n");
}

// Each entry the agreement's editor offers, ticked alone, then all of them:
// the month's receivables of that nature of both members, paid or open.
TEST_F(TitulosDeCadaEmpresa, FechamentoDoConvenioComCadaNaturezaMarcada)
{
    const struct {
        const char *rotulo;
        const char *total, *funeral, *renegociacao;
        int linhas;
    } casos[] = {
        {"MENSALIDADE", "139.80", "0.00", "0.00", 2},  // 89.90 + 49.90; the absorbed fee is not billed
        {"REMOÇÃO", "45.50", "0.00", "0.00", 1},
        {"TX.ADESÃO", "30.00", "0.00", "0.00", 1},
        {"FUNERAL", "450.00", "450.00", "0.00", 2},          // 300.00 + 150.00
        {"RENEGOCIAÇÃO", "180.00", "0.00", "180.00", 2},  // 120.00 + 60.00
        {"EMPRÉSTIMO", "25.00", "0.00", "0.00", 1},
    };
    ASSERT_EQ(NaturezasRecebiveis().size(), int(std::size(casos)));
    for (int i = 0; i < NaturezasRecebiveis().size(); ++i) {
        const int natureza = NaturezasRecebiveis()[i];
        const auto &c = casos[i];
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(DescricaoRecebivel(natureza), QString::fromUtf8(c.rotulo));
        executa(QStringLiteral("update convenio set cvo_recebiveis = ? where cvo_codigo = 40"),
                {TextoRecebiveis({natureza})});
        FechamentoConvenio f;
        ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Firma, QStringLiteral("03/2026"), f).ok());
        EXPECT_EQ(f.linhas.size(), c.linhas);
        const TotaisConvenio t = f.totais();
        EXPECT_EQ(t.total, reais(c.total));
        EXPECT_EQ(t.itens[ItemFatura::Funeral], reais(c.funeral));
        EXPECT_EQ(t.itens[ItemFatura::Renegociacao], reais(c.renegociacao));
    }
    // All ticked: 139.80 + 45.50 + 30.00 + 450.00 + 180.00 + 25.00; no payable.
    executa(QStringLiteral("update convenio set cvo_recebiveis = ? where cvo_codigo = 40"),
            {TextoRecebiveis(NaturezasRecebiveis())});
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Firma, QStringLiteral("03/2026"), f).ok());
    EXPECT_EQ(f.linhas.size(), 9);
    const TotaisConvenio t = f.totais();
    EXPECT_EQ(t.mensalidades, reais("139.80"));
    EXPECT_EQ(t.outros, reais("730.50"));
    EXPECT_EQ(t.itens[ItemFatura::Funeral], reais("450.00"));
    EXPECT_EQ(t.total, reais("870.30"));

    // A "2A VIA DE CARTEIRINHA" of 45.00 typed for Ana in "Contas a receber"
    // (nature 7, as funeral instalments) is no funeral's: ticking FUNERAL, or
    // every entry, bills what it did; naming no nature bills every title,
    // the typed one among the others, not under "Funeral".
    lanca(16, 1, 7, 501, 1, Mensalidade, "2026-03-10", "45.00");
    const struct {
        const char *caso;
        QList<int> naturezas;
        int linhas;
        const char *outros, *funeral, *total;
    } tipos[] = {
        {"FUNERAL", {constantes::natureza::Digitado}, 2, "450.00", "450.00", "450.00"},
        {"todas marcadas", NaturezasRecebiveis(), 9, "730.50", "450.00", "870.30"},
        {"nenhuma marcada", {}, 10, "775.50", "450.00", "915.30"},
    };
    for (const auto &c : tipos) {
        SCOPED_TRACE(c.caso);
        executa(QStringLiteral("update convenio set cvo_recebiveis = ? where cvo_codigo = 40"),
                {c.naturezas.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(TextoRecebiveis(c.naturezas))});
        ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Firma, QStringLiteral("03/2026"), f).ok());
        EXPECT_EQ(f.linhas.size(), c.linhas);
        EXPECT_EQ(f.totais().outros, reais(c.outros));
        EXPECT_EQ(f.totais().itens[ItemFatura::Funeral], reais(c.funeral));
        EXPECT_EQ(f.totais().total, reais(c.total));
        for (const LinhaFechamento &l : f.linhas)
            EXPECT_EQ(NaturezaDaLinha(l), l.serie == 16 ? QString() : l.serie == 14 || l.serie == 24
                                                                        ? QStringLiteral("FUNERAL")
                                                                        : DescricaoNatureza(l.natureza))
                << l.serie;
    }
}

// The result of each company holds its own payables, in every reading and
// both models; none ticked and both ticked give the whole result.
TEST_F(TitulosDeCadaEmpresa, AnaliseGeralPorEmpresaDoTitulo)
{
    const struct {
        const char *leitura;
        TipoAnalise tipo;
        MovimentoAnalise movimento;
        const char *empresa1, *empresa2, *ambas;
    } casos[] = {
        // 1: 89.90 + 45.50 + 120.00 + 300.00 - 75.50; 2: 49.90 + 30.00 + 60.00 + 150.00 + 25.00 - 10.00
        {"todos pela emissao", TipoAnalise::Todos, MovimentoAnalise::Emissao, "479.90", "304.90", "784.80"},
        {"todos pelo vencimento", TipoAnalise::Todos, MovimentoAnalise::Vencimento, "479.90", "304.90", "784.80"},
        // 1: the four open receivables; 2: 30.00 + 60.00 + 150.00 + 25.00
        {"pendentes", TipoAnalise::Pendentes, MovimentoAnalise::Vencimento, "555.40", "265.00", "820.40"},
        // 1: -75.50; 2: 49.90 - 10.00
        {"baixados pela baixa", TipoAnalise::Baixados, MovimentoAnalise::Baixa, "-75.50", "39.90", "-35.60"},
    };
    for (const auto &c : casos)
        for (const ModeloAnalise modelo : {ModeloAnalise::Sintetico, ModeloAnalise::Analitico}) {
            SCOPED_TRACE(std::string(c.leitura) + (modelo == ModeloAnalise::Sintetico ? " sintetico" : " analitico"));
            FiltroAnalise f = filtroMarco(c.tipo, c.movimento);
            const auto resultado = [&](const char *empresas) {
                f.empresas = QString::fromLatin1(empresas);
                return soma(AnaliseGeral(dm(), modelo, f), CampoValorGeral(c.tipo));
            };
            EXPECT_EQ(resultado("1"), reais(c.empresa1));
            EXPECT_EQ(resultado("2"), reais(c.empresa2));
            EXPECT_EQ(resultado("1,2"), reais(c.ambas));
            EXPECT_EQ(resultado(""), reais(c.ambas));
        }
}

}  // namespace
}  // namespace velkor::teste

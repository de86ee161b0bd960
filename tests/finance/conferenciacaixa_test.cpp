// Audit of closed desks: marking by barcode and by contract, storing the
// marks, the desk audited only when every instalment is; the list of desks;
// the instalments settled in the user's desks found by contract.

#include "conferenciacaixateste.h"

#include "finance/conferenciacaixa.h"

#include <algorithm>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class ConferenciaCaixa : public teste::ComConferenciaCaixa {};

TEST_F(ConferenciaCaixa, MarcaPorBarrasOuContrato)
{
    const QDateTime agora = QDateTime::currentDateTime();
    struct Caso {
        const char *digitado;
        int marcadas;
    };
    const Caso casos[] = {
        {"81600009001", 1},    // barcode of 900/1
        {"5010", 3},           // the contract: every instalment of the member in this desk
        {"0005010", 3},        // the same contract typed with zeros
        {"10", 0},             // the member's own code is no contract
        {"8160000009101", 0},  // settled in another desk
        {"", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        auto parcelas = ParcelasDoCaixa(dm(), Caixa);
        ASSERT_EQ(parcelas.size(), 3u);
        EXPECT_EQ(MarcaParcelas(parcelas, QString::fromLatin1(c.digitado), QStringLiteral("3 - ANA"), agora),
                  c.marcadas);
        EXPECT_EQ(ParcelasAConferir(parcelas), 3 - c.marcadas);
    }
}

TEST_F(ConferenciaCaixa, ConfirmaGuardaMarcasECaixaSoQuandoTodas)
{
    const QString ana = MarcaUsuario();
    EXPECT_EQ(ana, QStringLiteral("3 - ANA"));
    auto parcelas = ParcelasDoCaixa(dm(), Caixa);
    ASSERT_EQ(MarcaParcelas(parcelas, QStringLiteral("5010"), ana, QDateTime::currentDateTime()), 3);
    // Another user's mark cannot be taken off; one's own can.
    EXPECT_EQ(MotivoNaoDesmarca(parcelas[0], QStringLiteral("4 - BIA")), SoQuemConferiuEstorna);
    EXPECT_EQ(MotivoNaoDesmarca(parcelas[0], ana), QString());
    parcelas[0].marca.clear();
    EXPECT_EQ(MotivoNaoDesmarca(parcelas[0], ana), ParcelaNaoConferida);
    const qint64 semMarca = parcelas[0].codigo;
    const int parcelaSemMarca = parcelas[0].parcela;
    ASSERT_TRUE(ConfirmaConferencia(dm(), Caixa, parcelas).ok());
    EXPECT_EQ(conferido(Caixa), 0);
    EXPECT_EQ(valor("select count(*) from recpag where cai_codigo = 1 and rpg_micrologconferencia = '3 - ANA' "
                    "and rpg_dthrconferencia is not null").toInt(), 2);
    EXPECT_TRUE(valor("select rpg_micrologconferencia from recpag where rpg_codigo = ? and rpg_parcela = ?",
                      {semMarca, parcelaSemMarca}).isNull());

    // A second audit starts with the stored marks.
    parcelas = ParcelasDoCaixa(dm(), Caixa);
    EXPECT_EQ(ParcelasAConferir(parcelas), 1);
    MarcaParcelas(parcelas, QStringLiteral("5010"), ana, QDateTime::currentDateTime());
    ASSERT_TRUE(ConfirmaConferencia(dm(), Caixa, parcelas).ok());
    EXPECT_EQ(conferido(Caixa), 1);
    EXPECT_EQ(valor("select cai_conferenciamicrolog from caixa where cai_codigo = 1").toString(), ana);

    // The list by state.
    FiltroConferencia f;
    auto pendentes = CaixasParaConferencia(dm(), f);
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0].caixa, 2);
    f.conferidos = true;
    ASSERT_EQ(CaixasParaConferencia(dm(), f).size(), 1u);
    f.colaborador = 4;
    EXPECT_TRUE(CaixasParaConferencia(dm(), f).empty());
}

// Every column of both lists in its member: the desk's amounts, the
// instalment's contract, barcode, stored mark and moment.
TEST_F(ConferenciaCaixa, ColunasDasListas)
{
    // The balance is the one its closing stored.
    exec("update caixa set cai_dinheiro = 1.10, cai_comissao = 2.20, cai_cheque = 3.30, cai_cartao = 4.40, "
         "cai_saldofechamento = 5.50 where cai_codigo = 1");
    FiltroConferencia f;
    std::vector<CaixaConferencia> caixas = CaixasParaConferencia(dm(), f);
    ASSERT_EQ(caixas.size(), 2u);
    const CaixaConferencia &c = caixas[0];
    EXPECT_EQ(c.caixa, Caixa);
    EXPECT_EQ(c.colaborador, QStringLiteral("ANA"));
    EXPECT_EQ(c.abertura, Hoje);
    EXPECT_EQ(c.fechamento, Hoje);
    EXPECT_EQ(c.dinheiro, mt("1,10"));
    EXPECT_EQ(c.comissao, mt("2,20"));
    EXPECT_EQ(c.cheque, mt("3,30"));
    EXPECT_EQ(c.cartao, mt("4,40"));
    EXPECT_EQ(c.saldo, mt("5,50"));
    EXPECT_FALSE(c.conferido);
    exec("update caixa set cai_conferido = 1 where cai_codigo = 1");
    f.conferidos = true;
    caixas = CaixasParaConferencia(dm(), f);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].conferido);

    exec("update recpag set rpg_micrologconferencia = '4 - BIA', rpg_dthrconferencia = '2026-03-01 10:20:30' "
         "where rpg_codigo = 900 and rpg_parcela = 1");
    exec("update recpag set rpg_barras = null where rpg_codigo = 901");
    const auto parcelas = ParcelasDoCaixa(dm(), Caixa);
    ASSERT_EQ(parcelas.size(), 3u);
    const ParcelaConferencia &p = parcelas[0];
    EXPECT_EQ(p.codigo, 900);
    EXPECT_EQ(p.parcela, 1);
    EXPECT_EQ(p.contrato, QStringLiteral("5010"));
    EXPECT_EQ(p.associado, QStringLiteral("MARIA"));
    EXPECT_EQ(p.vencimento, QDate(2026, 1, 10));
    EXPECT_EQ(p.valor, mt("89,90"));
    EXPECT_EQ(p.pago, mt("89,90"));
    EXPECT_EQ(p.barras, QStringLiteral("81600009001"));
    EXPECT_EQ(p.marca, QStringLiteral("4 - BIA"));
    EXPECT_EQ(p.quando, QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)));
    EXPECT_EQ(parcelas[1].codigo, 901);
    EXPECT_TRUE(parcelas[1].barras.isEmpty());
    EXPECT_TRUE(parcelas[1].marca.isEmpty());
    EXPECT_FALSE(parcelas[1].quando.isValid());
}

// The confirmation checks the desk again in its own transaction: one another
// workstation reopened or audited since it was listed is refused, and
// nothing of the audit is written.
TEST_F(ConferenciaCaixa, ConfirmaSoCaixaAindaFechadoENaoConferido)
{
    struct Caso {
        const char *nome;
        const char *antes;  // what another workstation did meanwhile
        QString motivo;     // empty: stored
    };
    const Caso casos[] = {
        {"reaberto", "update caixa set cai_status = 0, cai_dtfechamento = null where cai_codigo = 1", CaixaNaoFechado},
        {"conferido", "update caixa set cai_conferido = 1 where cai_codigo = 1", CaixaJaConferido},
        {"reaberto e fechado de novo", "update caixa set cai_status = 1 where cai_codigo = 1", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura, cai_conferido = 0, "
             "cai_conferenciamicrolog = null where cai_codigo = 1");
        exec("update recpag set rpg_micrologconferencia = null, rpg_dthrconferencia = null");
        auto parcelas = ParcelasDoCaixa(dm(), Caixa);
        ASSERT_EQ(MarcaParcelas(parcelas, QStringLiteral("5010"), MarcaUsuario(), QDateTime::currentDateTime()), 3);
        exec(c.antes);
        const Desfecho d = ConfirmaConferencia(dm(), Caixa, parcelas);
        const int marcadas = valor("select count(*) from recpag where rpg_micrologconferencia is not null").toInt();
        const QVariant quem = valor("select cai_conferenciamicrolog from caixa where cai_codigo = 1");
        if (c.motivo.isEmpty()) {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            EXPECT_EQ(marcadas, 3);
            EXPECT_EQ(quem.toString(), MarcaUsuario());
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
        EXPECT_EQ(marcadas, 0);
        EXPECT_TRUE(quem.isNull());
    }
}

TEST_F(ConferenciaCaixa, CaixaSemParcelasOuReabertoNaoConta)
{
    exec("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, cai_status, cai_dtfechamento) "
         "values (3, 3, current_date - 1, '08:00', 1, current_date - 1)");
    EXPECT_TRUE(ParcelasDoCaixa(dm(), 3).empty());
    ASSERT_TRUE(ConfirmaConferencia(dm(), 3, {}).ok());
    EXPECT_EQ(conferido(3), 0);
    // A reopened desk has no closing day and leaves the list.
    exec("update caixa set cai_status = 0, cai_dtfechamento = null where cai_codigo = 2");
    FiltroConferencia f;
    f.de = Hoje.addDays(-1);
    f.ate = Hoje;
    std::vector<int> caixas;
    for (const auto &c : CaixasParaConferencia(dm(), f)) caixas.push_back(c.caixa);
    EXPECT_EQ(caixas, (std::vector<int>{3, 1}));
}

// 902/1 (100,00) paid 40,00 in desk 1 before its closing and absorbed by a
// renegotiation afterwards: the money came into that desk, so the instalment
// stays on its audit, is marked like the others and counts for the desk.
TEST_F(ConferenciaCaixa, PagaNoCaixaERenegociadaDepoisContinuaNaConferencia)
{
    exec("update caixa set cai_status = 0, cai_dtfechamento = null where cai_codigo = 1");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_barras) values (902, 1, 1, 1, 10, '2026-03-10', 100.00, '8160000009021')");
    financeiro::Liquidacao l = recebimento({{902, 1}});
    l.parcelas[0].valor = mt("40,00");
    l.meios = {dinheiro(mt("40,00"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura, cai_saldofechamento = cai_saldoatual "
         "where cai_codigo = 1");
    exec("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 902");

    struct Caso {
        std::vector<const char *> digitados;
        int aConferir;
        int conferido;
    };
    const Caso casos[] = {
        {{"81600009001", "81600009002", "81600009011"}, 1, 0},  // the renegotiated one left unmarked
        {{"8160000009021"}, 3, 0},                               // only the renegotiated one
        {{"5010"}, 0, 1},                                        // the contract marks all four
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitados.front());
        exec("update recpag set rpg_micrologconferencia = null, rpg_dthrconferencia = null");
        auto parcelas = ParcelasDoCaixa(dm(), Caixa);
        ASSERT_EQ(parcelas.size(), 4u);
        const auto renegociada = std::find_if(parcelas.begin(), parcelas.end(),
                                              [](const ParcelaConferencia &p) { return p.codigo == 902; });
        ASSERT_NE(renegociada, parcelas.end());
        EXPECT_EQ(renegociada->valor, mt("100,00"));
        EXPECT_EQ(renegociada->pago, mt("40,00"));
        for (const char *d : c.digitados)
            EXPECT_GT(MarcaParcelas(parcelas, QString::fromLatin1(d), MarcaUsuario(), QDateTime::currentDateTime()), 0);
        EXPECT_EQ(ParcelasAConferir(parcelas), c.aConferir);
        ASSERT_TRUE(ConfirmaConferencia(dm(), Caixa, parcelas).ok());
        EXPECT_EQ(conferido(Caixa), c.conferido);
        EXPECT_EQ(valor("select count(*) from recpag where rpg_micrologconferencia is not null").toInt(),
                  4 - c.aConferir);
    }
}

TEST_F(ConferenciaCaixa, ParcelasBaixadasNosCaixasPeloContrato)
{
    // Contract 5010 is member 10: the contract is what the field holds.
    EXPECT_EQ(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5010"), 3).size(), 2u);  // natures 1 only (901 is 2)
    EXPECT_TRUE(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("10"), 3).empty());
    EXPECT_TRUE(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5010"), 4).empty());
    const auto joao = ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5011"), 4);
    ASSERT_EQ(joao.size(), 1u);
    EXPECT_EQ(joao[0].pago, mt("50,00"));
    EXPECT_EQ(joao[0].codigo, 910);
    EXPECT_EQ(joao[0].parcela, 1);
    EXPECT_EQ(joao[0].vencimento, QDate(2026, 1, 10));
    EXPECT_EQ(joao[0].valor, mt("50,00"));
    EXPECT_EQ(joao[0].baixa, Hoje);
    EXPECT_EQ(joao[0].quemBaixou, valor("select rpg_microlog from recpag where rpg_codigo = 910").toString());
}

}  // namespace

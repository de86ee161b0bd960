// Audit of closed desks: marking by barcode and by contract, storing the
// marks, the desk audited only when every instalment is; the list of desks;
// the instalments settled in the user's desks found by contract.

#include "conferenciacaixateste.h"

#include "finance/conferenciacaixa.h"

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

TEST_F(ConferenciaCaixa, ParcelasBaixadasNosCaixasPeloContrato)
{
    // Contract 5010 is member 10: the contract is what the field holds.
    EXPECT_EQ(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5010"), 3).size(), 2u);  // natures 1 only (901 is 2)
    EXPECT_TRUE(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("10"), 3).empty());
    EXPECT_TRUE(ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5010"), 4).empty());
    const auto joao = ParcelasBaixadasNosCaixas(dm(), QStringLiteral("5011"), 4);
    ASSERT_EQ(joao.size(), 1u);
    EXPECT_EQ(joao[0].pago, mt("50,00"));
    EXPECT_EQ(joao[0].quemBaixou, valor("select rpg_microlog from recpag where rpg_codigo = 910").toString());
}

}  // namespace

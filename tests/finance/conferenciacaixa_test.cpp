// Audit of closed desks: marking by barcode and by contract, storing the
// marks, the desk audited only when every instalment is; the list of desks;
// the instalments settled in the user's desks found by contract.

#include "caixateste.h"

#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/conferenciacaixa.h"
#include "finance/telas/frmconferenciacaixa.h"
#include "finance/telas/telasfinanceiro.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class ConferenciaCaixa : public teste::ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("update recpag set rpg_barras = '8160000' || rpg_codigo || rpg_parcela");
        // A second member settled in another user's desk.
        exec("insert into colaborador (col_codigo, col_nome, col_usuario) values (4, 'BIA', 'BIA')");
        exec("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) values (2, 4, "
             "current_date, '08:00')");
        exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (11, 1, "
             "'JOAO', 5011, 1)");
        exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
             "rpg_valor, rpg_barras) values (910, 1, 1, 1, 11, '2026-01-10', 50.00, '8160000009101')");
        Liquidacao l = recebimento({{900, 1}, {900, 2}, {901, 1}});
        l.meios = {dinheiro(mt("269,70"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), l).ok());
        Liquidacao o = recebimento({{910, 1}});
        o.caixa = 2;
        o.meios = {dinheiro(mt("50,00"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), o).ok());
        exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura");
    }
    int conferido(int caixa) { return valor("select coalesce(cai_conferido,0) from caixa where cai_codigo = ?", {caixa}).toInt(); }
};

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

TEST_F(ConferenciaCaixa, TelaConfereCaixaPeloContratoEPelasBarras)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmConferenciaCaixa", "TFrmCorrigirParcelasBaixadasEmOutroCaixa"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TFrmConferenciaCaixa tela(nullptr);
    tela.btBuscarClick();
    ASSERT_EQ(tela.stCaixas->rowCount(), 2);
    tela.stCaixas->setCurrentCell(0, 0);
    const int caixa = tela.stCaixas->item(0, 0)->text().toInt();
    tela.btConferirClick();
    ASSERT_EQ(tela.pcAbas->currentIndex(), 1);
    EXPECT_FALSE(tela.pcAbas->isTabVisible(0));
    EXPECT_EQ(tela.btConferir->text(), QStringLiteral("Cancelar"));

    const bool desk1 = caixa == Caixa;
    QTest::keyClicks(tela.edBarras, desk1 ? QStringLiteral("5010") : QStringLiteral("5011"));
    tela.btBuscarParcelaClick();
    EXPECT_EQ(tela.lbFaltam->text(), QStringLiteral("Faltam 0 (s) para conferir."));
    QTest::keyClicks(tela.edBarras, QStringLiteral("999"));
    tela.btBuscarParcelaClick();
    EXPECT_EQ(mensagens.back().first, ParcelaNaoEncontradaCaixa);
    tela.btConfirmarClick();
    EXPECT_EQ(conferido(caixa), 1);
    EXPECT_EQ(tela.pcAbas->currentIndex(), 0);
    EXPECT_EQ(tela.stCaixas->rowCount(), 1);  // searched again: the audited desk left the pending list
}

TEST_F(ConferenciaCaixa, TelaDeParcelasBaixadasSemEstornar)
{
    TFrmCorrigirParcelasBaixadasEmOutroCaixa tela(nullptr);
    EXPECT_FALSE(tela.btGravar->isVisibleTo(&tela));
    QTest::keyClicks(tela.edAssociado->edCodigo, QStringLiteral("5010"));
    tela.btBuscarClick();
    EXPECT_EQ(tela.stParcelas->rowCount(), 2);
}

}  // namespace

// The monthly-fee receipt's rules without its screen: the totals that allow
// "Receber", and the receipt of a settlement asked of the members' printout.

#include "caixateste.h"

#include "core/base/sessao.h"
#include "finance/recebimentomensalidade.h"
#include "finance/reciborecebimento.h"

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

TEST(RecebimentoMensalidade, ReceberSoQuandoOsTotaisConferem)
{
    struct Caso {
        const char *selecionado, *recebido;
        bool aVencer, pode;
    };
    const Caso casos[] = {{"150,00", "149,99", true, false}, {"150,00", "150,00", true, true},
                          {"150,00", "150,01", true, false}, {"150,00", "150,00", false, false},
                          {"0,00", "0,00", true, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(PodeReceber(mt(c.selecionado), mt(c.recebido), c.aVencer), c.pode) << c.selecionado << " " << c.recebido;
}

class Mensalidades : public teste::ComCaixa {};

// The member's instalments as the list shows them: the nature's letter, the
// removal's number, the filter's name and contract on every row; paid ones
// with their day and amount.
TEST_F(Mensalidades, ParcelasDoMembro)
{
    exec("update recpag set rem_codigo = 77 where rpg_codigo = 901");
    FiltroParcelas f;
    f.membro = 10;
    f.nome = QStringLiteral("MARIA");
    f.contrato = QStringLiteral("05010");
    const std::vector<ParcelaListada> abertas = BuscaParcelas(dm(), f);
    ASSERT_EQ(abertas.size(), 3u);
    const ParcelaListada &p = abertas[0];
    EXPECT_EQ(p.codigo, 900);
    EXPECT_EQ(p.parcela, 1);
    EXPECT_EQ(p.vencimento, QDate(2026, 1, 10));
    EXPECT_EQ(p.valor, mt("89,90"));
    EXPECT_EQ(p.pendente, mt("89,90"));
    EXPECT_EQ(p.vlrPago, Money{});
    EXPECT_FALSE(p.dtBaixa.isValid());
    EXPECT_EQ(p.letra, QStringLiteral("M"));
    EXPECT_EQ(p.remocao, 0);
    EXPECT_EQ(p.nome, QStringLiteral("MARIA"));
    EXPECT_EQ(p.contrato, QStringLiteral("05010"));
    EXPECT_EQ(abertas[1].codigo, 901);
    EXPECT_EQ(abertas[1].letra, QStringLiteral("R"));
    EXPECT_EQ(abertas[1].remocao, 77);
    EXPECT_EQ(abertas[1].referencia(), QStringLiteral("77"));

    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    f.pagas = true;
    const std::vector<ParcelaListada> pagas = BuscaParcelas(dm(), f);
    ASSERT_EQ(pagas.size(), 1u);
    EXPECT_EQ(pagas[0].codigo, 900);
    EXPECT_EQ(pagas[0].dtBaixa, Hoje);
    EXPECT_EQ(pagas[0].vlrPago, mt("89,90"));
    EXPECT_EQ(pagas[0].pendente, Money{});
}

// The printout's arguments: the settlement, receipt layout 8, no dependant, no text.
TEST(ReciboRecebimento, PedidoDaImpressaoDoMembro)
{
    const QVariantList pedido = PedidoReciboBaixa(4711);
    ASSERT_EQ(pedido.size(), 4);
    EXPECT_EQ(pedido[0].toLongLong(), 4711);
    EXPECT_EQ(pedido[1].toInt(), 8);
    EXPECT_EQ(pedido[2].toInt(), 0);
    EXPECT_TRUE(pedido[3].toString().isEmpty());
}

// Offered after a receipt only when the company and the user both ask for it.
TEST(ReciboRecebimento, OferecidoQuandoEmpresaEUsuarioPedem)
{
    const struct {
        int empresa, usuario;
        bool oferece;
    } casos[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const auto &c : casos) {
        sessao().InfoCfg.Cfg_ImpReciboRec = c.empresa;
        sessao().InfoUsuario.Usr_ImpAposRecebimento = c.usuario;
        EXPECT_EQ(OfereceReciboAposRecebimento(), c.oferece) << c.empresa << " " << c.usuario;
    }
    reiniciaSessao();
}

}  // namespace

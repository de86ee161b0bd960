// The monthly-fee receipt's rules without its screen: the totals that allow
// "Receber", and the receipt of a settlement asked of the members' printout.

#include "financeteste.h"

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

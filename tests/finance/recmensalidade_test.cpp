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

// A bank-slip number alone names the member of its receivable title, so
// that the search finds the title with no member typed.
TEST_F(Mensalidades, NossoNumeroAchaOMembroDoTitulo)
{
    exec("update recpag set rpg_nossonumero = '0000123' where rpg_codigo = 900 and rpg_parcela = 2");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_excluido) values (12, 1, "
         "'EXCLUIDO', 5012, 1)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_nossonumero) values (902, 1, 1, 1, 12, '2026-01-10', 10.00, '0000124')");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_nossonumero) values (903, 1, 0, 7, 30, '2026-01-10', 10.00, '0000125')");
    struct Caso {
        const char *nossoNumero;
        qint64 membro;  // 0: none
    };
    const Caso casos[] = {
        {"0000123", 10},  // member 10's instalment 900/2
        {" 0000123 ", 10},
        {"0000124", 0},  // a deleted member's
        {"0000125", 0},  // a payable's
        {"9999999", 0},
        {"", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        const auto m = MembroDoNossoNumero(dm(), QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(m ? m->codigo : 0, c.membro);
        if (!m) continue;
        EXPECT_EQ(m->nome, QStringLiteral("MARIA"));
        EXPECT_EQ(m->contrato, QStringLiteral("5010"));
    }
    // The member's contract lookup reads the contract too.
    EXPECT_EQ(MembroDoContrato(dm(), QStringLiteral("5010"))->contrato, QStringLiteral("5010"));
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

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

// A bank-slip number alone names the members of its receivable titles, each
// with the slip account of his titles: each account numbers from its own
// generator, so a number may belong to several members or accounts, and all
// of them are given for the cashier to choose.
TEST_F(Mensalidades, NossoNumeroAchaOsDonosDoTitulo)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (21, 'BANCO A', 1)");
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (22, 'BANCO B', 1)");
    exec("update recpag set rpg_nossonumero = '0000123', cta_codigo = 21 where rpg_codigo = 900 and rpg_parcela = 2");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_excluido) values (12, 1, "
         "'EXCLUIDO', 5012, 1)");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (13, 1, 'JOAO', 5013, 1)");
    const char *titulos[] = {
        "(902, 1, 1, 1, 12, 10.00, '0000124', null)",  // a deleted member's
        "(903, 1, 0, 7, 30, 10.00, '0000125', null)",  // a payable's
        "(904, 1, 1, 1, 13, 10.00, '0000126', 21)",    // the same number on two accounts, two members
        "(905, 1, 1, 1, 10, 10.00, '0000126', 22)",
        "(906, 1, 1, 1, 10, 10.00, '0000127', 21)",    // one member, two accounts
        "(906, 2, 1, 1, 10, 10.00, '0000127', 22)",
        "(907, 1, 1, 1, 10, 10.00, '0000128', 21)",    // one member, one account, two titles
        "(907, 2, 1, 1, 10, 10.00, '0000128', 21)",
    };
    for (const char *t : titulos)
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_valor, rpg_nossonumero, cta_codigo) values ") +
                     QString::fromLatin1(t));
    struct Caso {
        const char *nossoNumero;
        std::vector<const char *> donos;  // the choices, as the cashier sees them
    };
    const Caso casos[] = {
        {"0000123", {"5010 - MARIA - CONTA BANCO A"}},
        {" 0000123 ", {"5010 - MARIA - CONTA BANCO A"}},
        {"0000124", {}},
        {"0000125", {}},
        {"0000126", {"5010 - MARIA - CONTA BANCO B", "5013 - JOAO - CONTA BANCO A"}},
        {"0000127", {"5010 - MARIA - CONTA BANCO A", "5010 - MARIA - CONTA BANCO B"}},
        {"0000128", {"5010 - MARIA - CONTA BANCO A"}},
        {"9999999", {}},
        {"", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        QStringList esperado, achados;
        for (const char *d : c.donos) esperado << QString::fromUtf8(d);
        for (const DonoNossoNumero &d : DonosDoNossoNumero(dm(), QString::fromLatin1(c.nossoNumero)))
            achados << TextoDonoNossoNumero(d);
        EXPECT_EQ(achados, esperado);
    }
    const std::vector<DonoNossoNumero> joao = DonosDoNossoNumero(dm(), QStringLiteral("0000126"));
    ASSERT_EQ(joao.size(), 2u);
    EXPECT_EQ(joao[1].codigo, 13);
    EXPECT_EQ(joao[1].conta, 21);
    // The member's contract lookup reads the contract too.
    EXPECT_EQ(MembroDoContrato(dm(), QStringLiteral("5010"))->contrato, QStringLiteral("5010"));
}

// A supplier's receivable under a member's code is no title of the member:
// its slip number names nobody the fee receipt can take money from.
TEST_F(Mensalidades, NossoNumeroDeTituloDoFornecedorNaoNomeiaOAssociado)
{
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'FORNECEDOR')");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, pes_natureza, rpg_valor, "
         "rpg_nossonumero) values (908, 1, 1, 1, 10, 2, 10.00, '0000129')");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, pes_natureza, rpg_valor, "
         "rpg_nossonumero) values (909, 1, 1, 1, 10, 1, 10.00, '0000130')");
    EXPECT_TRUE(DonosDoNossoNumero(dm(), QStringLiteral("0000129")).empty());
    const std::vector<DonoNossoNumero> maria = DonosDoNossoNumero(dm(), QStringLiteral("0000130"));
    ASSERT_EQ(maria.size(), 1u);
    EXPECT_EQ(maria[0].codigo, 10);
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

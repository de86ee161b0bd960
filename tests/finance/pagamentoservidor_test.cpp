// Two workstations on one Firebird server pay the same payable at the same
// moment: one pays, the other is told why and writes nothing.

#include "bancoteste.h"
#include "estacoes.h"
#include "servidorfirebird.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "finance/pagamento.h"

#include <QDate>
#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;

namespace {
// The parent test hands this prefix to ambiente and each station process hands it to
// EnderecoDaEstacao, so both sides must use the same one for the station to find its address.
const char *const Prefixo = "VELKOR_PGTO";

// What both workstations listed and marked: payable 700/1 of 120,00 in cash on account 1, no desk.
Pagamento pagamentoListado()
{
    TituloAPagar t;
    t.codigo = 700;
    t.parcela = 1;
    t.nome = QStringLiteral("PAPELARIA");
    t.pendente = *Money::fromBr(u"120,00");
    // The title is filled by hand instead of being read from the database, so each station still
    // believes 120,00 is pending even if the other has paid by then.
    MarcaTitulo(t, {}, {}, {}, t.pendente);
    LinhaPagamento l;
    l.conta = 1;
    l.valor = t.pendente;
    Pagamento p;
    p.titulos = {t};
    p.linhas = {l};
    p.data = QDate::currentDate();
    p.caixa = SemCaixa;
    return p;
}

}  // namespace

// The workstation's side, started by the test below, never on its own.
TEST(EstacaoDePagamento, PagaTituloListado)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    // In an ordinary run of the suite no address is given, so the test skips itself and touches no
    // database.
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    // The connection and the session are ready before this wait, so that little more than the
    // payment itself follows the start and the two payments really meet.
    teste::AguardaLargada(e.largada);
    const Desfecho d = PagaTitulos(dm, pagamentoListado());
    DefineDm(nullptr);
    // The station judges nothing, since either one may win. It prints its outcome, which the
    // parent collects through DesfechosDasEstacoes.
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

class PagamentoEmDuasEstacoes : public teste::ComEstacoes {};

TEST_F(PagamentoEmDuasEstacoes, MesmoTituloPagoAoMesmoTempo)
{
    {
        // The rows are confirmed before the stations start, because other connections cannot see
        // uncommitted ones.
        Transacao t(*conferencia);
        for (const char *s :
             {"insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)",
              "insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'PAPELARIA')",
              "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
              "rpg_valor) values (700, 1, 0, 7, 40, '2026-01-10', 120.00)"})
            conferencia->executa(QString::fromLatin1(s));
        t.confirma();
    }
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDePagamento.PagaTituloListado"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    // Which station wins is open, so the outcomes are counted and searched, not compared by
    // position.
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    EXPECT_TRUE(desfechos.contains(ParcelaNaoPendente.arg(1).arg(700))) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from baixa"), 1);
    EXPECT_EQ(conta("select count(*) from bancocaixa"), 1);
    // The sum is compared in whole cents: 120.00 * 100 gives 12000, where a payment added twice
    // would give 24000.
    EXPECT_EQ(conta("select cast(rpg_vlrpago * 100 as integer) from recpag"), 12000);
}

// Two workstations on one Firebird server: one transfers money out of the
// user's desk while the other closes that desk at the same moment. The
// transfer lands in the desk while it is open (and the closing counts it) or
// in no desk at all; a closed desk never changes after its closing.

#include "bancoteste.h"
#include "estacoes.h"
#include "servidorfirebird.h"

#include "core/database/dm.h"
#include "finance/caixadiario.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"

#include <QDate>
#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;

namespace {
const char *const Prefixo = "VELKOR_TRANSF_FECHA";
constexpr int Caixa = 1;
}  // namespace

// The workstations' side, started by the test below, never on its own: the
// first transfers 50,00 of the desk's money to the bank, the second closes the desk.
TEST(EstacaoDeTransferencia, TransfereOuFecha)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ComoUsuarioDaEstacao(dm, e, 60, 3, QStringLiteral("ANA"));
    const bool transfere = teste::NumeroDaEstacao() == 0;
    teste::AguardaLargada(e.largada);
    Desfecho d;
    if (transfere) {
        TransferenciaConta t;
        t.origem = 1;
        t.destino = 2;
        t.emissao = t.vencimento = QDate::currentDate();
        t.historico = QStringLiteral("DEPOSITO");
        t.valor = *Money::fromBr(u"50,00");
        t.caixa = Caixa;
        d = GravaTransferencia(dm, t);
    } else {
        d = FechaCaixa(dm, Caixa, QStringLiteral("18:00"), true);
    }
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

class TransferenciaEmDuasEstacoes : public teste::ComEstacoes {};

TEST_F(TransferenciaEmDuasEstacoes, TransferenciaEFechamentoAoMesmoTempo)
{
    {
        Transacao t(*conferencia);
        for (const char *s :
             {"insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)",
              "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO', 1)",
              "insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) values (3, 'ANA', 'ANA', 1)",
              "insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
              "values (1, 3, current_date, '08:00')",
              "insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
              "bcx_origem, bcx_caixa) values (gen_id(gen_bancocaixa, 1), 1, 1, 'C', 1, 89.90, 2, 1)"})
            conferencia->executa(QString::fromLatin1(s));
        t.confirma();
    }
    const QList<teste::SaidaEstacao> estacoes = teste::RodaEstacoesJuntas(
        QStringLiteral("EstacaoDeTransferencia.TransfereOuFecha"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    EXPECT_EQ(desfechos, (QStringList{QStringLiteral("FEITO"), QStringLiteral("FEITO")}))
        << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select cai_status from caixa"), int(CaixaFechado));
    // The closing's figures are what the desk holds now: its money in and out.
    EXPECT_EQ(conta("select cast(cai_dinheiro * 100 as integer) from caixa"),
              conta("select cast(coalesce(sum(bcx_valor), 0) * 100 as integer) from bancocaixa "
                    "where cai_codigo = 1 and cta_codigo = 1 and bcx_natureza = 'C' and bcx_tipo in (1, 6)"));
    EXPECT_EQ(conta("select cast(cai_debito * 100 as integer) from caixa"),
              conta("select cast(coalesce(sum(bcx_valor), 0) * 100 as integer) from bancocaixa "
                    "where cai_codigo = 1 and cta_codigo = 1 and bcx_natureza = 'D'"));
    EXPECT_EQ(conta("select count(*) from bancocaixa where bcx_natureza = 'D' and bcx_ctaaux = 2 and cai_codigo in (1, -1)"), 1);
}

// Two workstations on one Firebird server load the same new month of an
// agreement and save it at the same moment: one closing comes out, the other
// workstation is told the month is already closed by someone else.

#include "estacoes.h"
#include "fixturefechamento.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "partners/fechamentoconvenio.h"

#include <gtest/gtest.h>

using namespace velkor;

namespace {
const char *const Prefixo = "VELKOR_FECHAMENTO";
}

// The workstation's side, started by the test below, never on its own.
TEST(EstacaoDeFechamento, GravaFevereiroDaMetalurgica)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    teste::SessaoFechamento();
    FechamentoConvenio f;
    const Desfecho carregou = CarregaFechamentoConvenio(dm, 10, QStringLiteral("02/2024"), f);
    f.conta = 5;
    // Each drops a different row, so a mixed result would show.
    if (teste::NumeroDaEstacao() == 1) AlternaLinha(f.linhas, 0);
    teste::AguardaLargada(e.largada);
    const Desfecho d = carregou.ok() ? GravaFechamentoConvenio(dm, f) : carregou;
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

class FechamentoEmDuasEstacoes : public teste::ComEstacoes {};

TEST_F(FechamentoEmDuasEstacoes, MesmoMesGravadoAoMesmoTempo)
{
    {
        Transacao t(*conferencia);
        teste::PreparaConvenios(*conferencia);
        t.confirma();
    }
    const QList<teste::SaidaEstacao> estacoes = teste::RodaEstacoesJuntas(
        QStringLiteral("EstacaoDeFechamento.GravaFevereiroDaMetalurgica"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    const int recusada = desfechos.indexOf(QStringLiteral("FEITO")) == 0 ? 1 : 0;
    EXPECT_TRUE(desfechos.value(recusada).startsWith(
        QStringLiteral("Já existe um fechamento desse convênio para a referência 02/2024")))
        << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from fechamentoconvenio"), 1);
    EXPECT_EQ(conta("select count(*) from fechamentoconveniorpg"), 3);
    // The links are the saved closing's own: its rows in the bill, nothing else.
    EXPECT_EQ(conta("select count(*) from recpag r where r.fcv_codigo is not null and not exists (select 1 from "
                    "fechamentoconveniorpg f where f.fcv_codigo = r.fcv_codigo and f.rpg_codigo = r.rpg_codigo and "
                    "f.rpg_parcela = r.rpg_parcela and f.fcr_situacao = 1)"),
              0);
    EXPECT_EQ(conta("select count(*) from recpag where fcv_codigo is not null"),
              conta("select count(*) from fechamentoconveniorpg where fcr_situacao = 1"));
}

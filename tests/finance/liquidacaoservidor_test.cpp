// Two workstations on one Firebird server and the settlement writer: both
// receive the same instalment at the same moment, and one dies in the
// middle of its receipt.

#include "bancoteste.h"
#include "estacoes.h"
#include "servidorfirebird.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "finance/liquidacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using namespace velkor;
using namespace velkor::financeiro;

namespace {
const char *const Prefixo = "VELKOR_BAIXA";
constexpr int Caixa = 1;

// The receipt both workstations listed: title 900/1 of 89,90 in cash.
Liquidacao recebimentoListado()
{
    Liquidacao l;
    l.caixa = Caixa;
    l.conta = 1;
    l.data = QDate::currentDate();
    l.historico = QStringLiteral("5010 REF. 10/01/2026 MARIA");
    ParcelaLiquidada p;
    p.codigo = 900;
    p.parcela = 1;
    p.pendenteListado = *Money::fromBr(u"89,90");
    p.valor = p.pendenteListado;
    l.parcelas = {p};
    MeioLiquidacao m;
    m.valor = p.valor;
    l.meios = {m};
    return l;
}

class Estacoes : public teste::ComEstacoes {
protected:
    void SetUp() override
    {
        ComEstacoes::SetUp();
        if (HasFatalFailure()) return;
        Transacao t(*conferencia);
        for (const char *s :
             {"insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)",
              "insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) values (3, 'ANA', 'ANA', 1)",
              "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) values (10, 1, 'MARIA', 5010)",
              "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
              "rpg_valor) values (900, 1, 1, 1, 10, '2026-01-10', 89.90)"})
            conferencia->executa(QString::fromLatin1(s));
        conferencia->executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                            "values (?, 3, current_date, '08:00')"),
                             {Caixa});
        t.confirma();
    }

    QProcessEnvironment ambiente() const { return ComEstacoes::ambiente(Prefixo); }
    void inicia(QProcess &p)
    {
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EstacaoDeBaixa.RecebeParcelaListada")});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
};

}  // namespace

// The workstation's side, started by the tests below, never on its own: it
// says it is ready, waits for the start and receives the listed instalment.
// Its outcome is the line it prints.
TEST(EstacaoDeBaixa, RecebeParcelaListada)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    teste::AguardaLargada(e.largada);
    const Desfecho d = GravaLiquidacao(dm, recebimentoListado());
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

TEST_F(Estacoes, MesmaParcelaRecebidaAoMesmoTempoEmDuasEstacoes)
{
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeBaixa.RecebeParcelaListada"), ambiente(), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    // Exactly one receives; the other is told why and writes nothing.
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    EXPECT_TRUE(desfechos.contains(ParcelaNaoPendente.arg(1).arg(900))) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from baixa"), 1);
    EXPECT_EQ(conta("select count(*) from bancocaixa"), 1);
    EXPECT_EQ(conta("select cast(cai_saldo * 100 as integer) from caixa"), 8990);
    EXPECT_EQ(conta("select cast(rpg_vlrpago * 100 as integer) from recpag"), 8990);
}

// The desk row is held here, so the workstation stops inside its receipt,
// after its settlement and before its movement; then it is killed.
TEST_F(Estacoes, EstacaoMortaNoMeioDoRecebimentoNaoDeixaNada)
{
    conferencia->IniciaTransacao();
    conferencia->executa(QStringLiteral("update caixa set cai_microlog = 'CONFERENCIA' where cai_codigo = ?"), {Caixa});
    QFile(largada).open(QIODevice::WriteOnly);
    QProcess estacao;
    inicia(estacao);
    // Waiting for the lock: its statement stays active on the server. The
    // monitoring tables hold still within a transaction, so another
    // connection reads them, each time afresh.
    TDm vigia(QStringLiteral("vigia"));
    vigia.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    bool parada = false;
    for (int i = 0; i < 600 && !parada; ++i) {
        QThread::msleep(50);
        QSqlQuery q = vigia.executa(QStringLiteral(
            "select count(*) from mon$statements s where s.mon$state = 1 "
            "and s.mon$attachment_id <> current_connection and s.mon$sql_text containing 'bancocaixa'"));
        parada = q.next() && q.value(0).toInt() > 0;
    }
    ASSERT_TRUE(parada) << estacao.readAll().toStdString();
    estacao.kill();  // SIGKILL
    ASSERT_TRUE(estacao.waitForFinished(10000));
    conferencia->CancelaTransacao();

    EXPECT_EQ(conta("select count(*) from baixa"), 0);
    EXPECT_EQ(conta("select count(*) from bancocaixa"), 0);
    EXPECT_EQ(conta("select cast(rpg_vlrpendente * 100 as integer) from recpag"), 8990);
    EXPECT_EQ(conta("select cast(cai_saldo * 100 as integer) from caixa"), 0);
    // Nothing of the dead workstation holds the title any longer.
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(10);
    DefineDm(conferencia.get());
    const Desfecho d = GravaLiquidacao(*conferencia, recebimentoListado());
    DefineDm(nullptr);
    firebird::defineEsperaBloqueio(espera);
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(conta("select count(*) from baixa"), 1);
}

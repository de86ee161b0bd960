// Workstations on one Firebird server and the settlement writer: two
// receive the same instalment at the same moment, one dies in the middle of
// its receipt, eight keep receiving different instalments into one desk
// together, and one closes the desk while another is receiving into it.

#include "bancoteste.h"
#include "estacoes.h"
#include "recebimentodinheiro.h"
#include "recebimentoservidor.h"
#include "servidorfirebird.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "finance/caixadiario.h"
#include "finance/liquidacao.h"
#include "finance/recebimentomensalidade.h"
#include "members/parcelas.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <memory>

using namespace velkor;
using namespace velkor::financeiro;

namespace {
const char *const Prefixo = "VELKOR_BAIXA";
const char *const PrefixoRodadas = "VELKOR_BAIXA_RODADAS";
const char *const PrefixoFechamento = "VELKOR_BAIXA_FECHAMENTO";
const char *const PrefixoVaga = "VELKOR_BAIXA_VAGA";
const char *const VariavelVaga = "VELKOR_BAIXA_VAGA_DESEJADA";
const char *const PrefixoMesmaVaga = "VELKOR_BAIXA_MESMA_VAGA";
const char *const PrefixoCarne = "VELKOR_BAIXA_CARNE";
constexpr int RecebimentosNaVaga = 5;
constexpr int Caixa = 1;
constexpr int EstacoesJuntas = 8, Rodadas = 20;
constexpr qint64 TituloDasRodadas = 901;

// Instalment n of title 901: 10,00 plus n cents, so every one differs.
Money valorDaParcela(int parcela) { return Money::fromUnits(1000 + parcela); }

// The receipt both workstations listed: title 900/1 of 89,90 in cash.
Liquidacao recebimentoListado()
{
    return teste::RecebimentoEmDinheiro(Caixa, 900, QStringLiteral("5010 REF. 10/01/2026 MARIA"));
}

// The workstation's side: connected as the desk's cashier, with `espera`
// seconds of lock wait, it waits for the start and runs `corpo`.
template <class Corpo>
void comoEstacao(const teste::EnderecoEstacao &e, int espera, Corpo corpo)
{
    TDm dm(QStringLiteral("estacao"));
    teste::ComoUsuarioDaEstacao(dm, e, espera, 3, QStringLiteral("ANA"));
    teste::AguardaLargada(e.largada);
    corpo(dm);
    DefineDm(nullptr);
}

// The desk slot a connection falls on when nothing holds it.
int vagaPropria(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select mod(current_connection, 16) from rdb$database"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Instalments 1 to `quantas` of title 901, open.
void insereParcelasDasRodadas(TDm &dm, int quantas)
{
    Transacao t(dm);
    QSqlQuery q = dm.prepara(QStringLiteral(
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
        "rpg_valor) values (?, ?, 1, 1, 10, '2026-01-10', ?)"));
    for (int p = 1; p <= quantas; ++p) dm.executaPreparado(q, {TituloDasRodadas, p, valorDaParcela(p).toVariant()});
    t.confirma();
}

class Estacoes : public teste::ComEstacoes {
protected:
    void SetUp() override
    {
        ComEstacoes::SetUp();
        if (HasFatalFailure()) return;
        Transacao t(*conferencia);
        teste::CadastraAnaDoCaixa(*conferencia);
        for (const char *s :
             {"insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) values (10, 1, 'MARIA', 5010)",
              "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
              "rpg_valor) values (900, 1, 1, 1, 10, '2026-01-10', 89.90)"})
            conferencia->executa(QString::fromLatin1(s));
        teste::AbreCaixaDaAna(*conferencia, Caixa);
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

// The workstation's side of the rounds, started by the test below: in each
// round it receives its own instalment of title 901 in cash into the one desk,
// with the installation's usual lock wait, and prints the outcome.
TEST(EstacaoDeBaixa, RecebeUmaParcelaPorRodada)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoRodadas);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, 5, [&](TDm &dm) {
        const int estacao = teste::NumeroDaEstacao();
        for (int rodada = 0; rodada < Rodadas; ++rodada) {
            teste::AguardaRodada(e.largada, rodada, EstacoesJuntas);
            Liquidacao l = recebimentoListado();
            ParcelaLiquidada &p = l.parcelas.front();
            p.codigo = TituloDasRodadas;
            p.parcela = rodada * EstacoesJuntas + estacao + 1;
            p.pendenteListado = p.valor = valorDaParcela(p.parcela);
            l.meios.front().valor = p.valor;
            const Desfecho d = GravaLiquidacao(dm, l);
            teste::ImprimeDesfecho(d.ok(), d.texto);
        }
    });
}

// The workstation's side, started by the tests below, never on its own: it
// says it is ready, waits for the start and receives the listed instalment.
// Its outcome is the line it prints.
TEST(EstacaoDeBaixa, RecebeParcelaListada)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, 60, [](TDm &dm) {
        const Desfecho d = GravaLiquidacao(dm, recebimentoListado());
        teste::ImprimeDesfecho(d.ok(), d.texto);
    });
}

// The other workstation of the closing test: closes the desk, waiting as
// long as a receipt holds it.
TEST(EstacaoDeBaixa, FechaOCaixa)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoFechamento);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, 60, [](TDm &dm) {
        const Desfecho d = FechaCaixa(dm, Caixa, QStringLiteral("18:00"), true);
        teste::ImprimeDesfecho(d.ok(), d.texto);
    });
}

namespace {
// A connection of the workstation that falls on the desk slot the test
// names: it connects again until it does.
std::unique_ptr<TDm> conectaNaVagaDesejada(const teste::EnderecoEstacao &e)
{
    const int desejada = qEnvironmentVariableIntValue(VariavelVaga);
    std::unique_ptr<TDm> dm;
    for (int i = 0; i < 200; ++i) {
        dm.reset();
        dm = std::make_unique<TDm>(QStringLiteral("estacao"));
        teste::ConectaEstacao(*dm, e);
        if (vagaPropria(*dm) == desejada) break;
    }
    return dm;
}
}  // namespace

// The workstation of the long-import test: connects again until its
// connection falls on the slot the test names (the one the import holds),
// then receives instalments 1 to 5 of title 901 one by one, each with a
// short lock wait, and prints each outcome.
TEST(EstacaoDeBaixa, RecebeNaVagaDaImportacao)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoVaga);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    std::unique_ptr<TDm> dm = conectaNaVagaDesejada(e);
    ASSERT_EQ(vagaPropria(*dm), qEnvironmentVariableIntValue(VariavelVaga));
    firebird::defineEsperaBloqueio(3);
    teste::SessaoDaAna();
    teste::AguardaLargada(e.largada);
    for (int parcela = 1; parcela <= RecebimentosNaVaga; ++parcela) {
        Liquidacao l = recebimentoListado();
        ParcelaLiquidada &p = l.parcelas.front();
        p.codigo = TituloDasRodadas;
        p.parcela = parcela;
        p.pendenteListado = p.valor = valorDaParcela(parcela);
        l.meios.front().valor = p.valor;
        const Desfecho d = GravaLiquidacao(*dm, l);
        teste::ImprimeDesfecho(d.ok(), d.texto);
    }
    DefineDm(nullptr);
}

// The workstation of the same-instant test: on the slot the test names, it
// takes a slot of the desk for its transaction, writes down which, and holds
// it a moment, as a long import does.
TEST(EstacaoDeBaixa, TomaVagaESegura)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoMesmaVaga);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    std::unique_ptr<TDm> dm = conectaNaVagaDesejada(e);
    ASSERT_EQ(vagaPropria(*dm), qEnvironmentVariableIntValue(VariavelVaga));
    firebird::defineEsperaBloqueio(30);
    teste::AguardaLargada(e.largada);
    QString erro;
    try {
        dm->IniciaTransacao();
        dm->executa(QStringLiteral("execute procedure caixa_ocupa_vaga(?)"), {Caixa});
        dm->executa(QStringLiteral("insert into t_vaga_tomada select rdb$get_context('USER_TRANSACTION', "
                                   "'VELKOR_VAGA_1') from rdb$database"));
        QThread::sleep(2);
        dm->ConfirmaTransacao();
    } catch (const ErroBanco &x) {
        erro = x.mensagem();
    }
    teste::ImprimeDesfecho(erro.isEmpty(), erro);
    DefineDm(nullptr);
}

// Two transactions reach the same free slot at the same instant (both wait
// on its row, held here without a mark, and are let go together): each
// takes a slot of its own, none waits for the other, none fails.
TEST_F(Estacoes, DuasTransacoesNaMesmaVagaNoMesmoInstanteTomamVagasDiferentes)
{
    constexpr int Vaga = 5;
    conferencia->executa(QStringLiteral("create table t_vaga_tomada (vaga integer)"));
    TDm trava(QStringLiteral("trava"));
    trava.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    trava.IniciaTransacao();
    trava.executa(QStringLiteral("update caixavaga set cvg_transacao = cvg_transacao where cai_codigo = ? and "
                                 "cvg_vaga = ?"),
                  {Caixa, Vaga});

    QFile(largada).open(QIODevice::WriteOnly);
    QProcessEnvironment env = ComEstacoes::ambiente(PrefixoMesmaVaga);
    env.insert(QString::fromLatin1(VariavelVaga), QString::number(Vaga));
    QProcess estacoes[2];
    for (QProcess &p : estacoes) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoDeBaixa.TomaVagaESegura")});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    TDm vigia(QStringLiteral("vigia"));
    vigia.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    int esperando = 0;
    for (int i = 0; i < 1200 && esperando < 2; ++i) {
        QThread::msleep(50);
        QSqlQuery q = vigia.executa(QStringLiteral("select count(*) from mon$statements s where s.mon$state = 1 "
                                                   "and s.mon$attachment_id <> current_connection "
                                                   "and s.mon$sql_text containing 'caixa_ocupa_vaga'"));
        esperando = q.next() ? q.value(0).toInt() : 0;
    }
    trava.CancelaTransacao();
    ASSERT_EQ(esperando, 2);
    QList<teste::SaidaEstacao> saidas;
    for (QProcess &p : estacoes) {
        EXPECT_TRUE(p.waitForFinished(60000));
        saidas.append({p.exitCode(), p.readAll()});
    }
    const QStringList desfechos = teste::DesfechosDasEstacoes(saidas);
    EXPECT_EQ(desfechos, (QStringList{QStringLiteral("FEITO"), QStringLiteral("FEITO")}))
        << saidas[0].saida.toStdString() << saidas[1].saida.toStdString();
    EXPECT_EQ(conta("select count(distinct vaga) from t_vaga_tomada"), 2);
    EXPECT_EQ(conta("select count(*) from caixavaga where cvg_ocupante is not null"), 0);
}

// A long import holds its desk slot until it ends (here a movement into the
// desk not yet committed). Receipts of another workstation whose connection
// falls on that same slot take another free slot of the desk: none waits for
// the import, none is refused.
TEST_F(Estacoes, RecebimentoNaVagaDeUmaImportacaoLongaNaoEspera)
{
    insereParcelasDasRodadas(*conferencia, RecebimentosNaVaga);
    TDm importacao(QStringLiteral("importacao"));
    importacao.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    importacao.IniciaTransacao();
    importacao.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bcx_valor, "
                                      "bcx_debcred) values (gen_id(gen_bancocaixa, 1), ?, 1, 7, 7)"),
                       {Caixa});
    const int vaga = vagaPropria(importacao);
    ASSERT_GE(vaga, 0);

    QProcessEnvironment env = ComEstacoes::ambiente(PrefixoVaga);
    env.insert(QString::fromLatin1(VariavelVaga), QString::number(vaga));
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeBaixa.RecebeNaVagaDaImportacao"), env, largada, 1);
    ASSERT_EQ(estacoes.size(), 1);
    const QStringList desfechos = teste::DesfechosDaEstacao(estacoes.front());
    importacao.ConfirmaTransacao();

    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), RecebimentosNaVaga)
        << QString::fromLocal8Bit(estacoes.front().saida).toStdString();
    EXPECT_EQ(conta("select count(*) from baixa"), RecebimentosNaVaga);
    // The desk counts the import's movement and every receipt; no slot stays marked.
    EXPECT_EQ(conta("select count(*) from bancocaixa where cai_codigo = 1"), RecebimentosNaVaga + 1);
    EXPECT_EQ(conta("select cast(cai_saldoatual * 100 as integer) from caixa"),
              conta("select cast(sum(bcx_debcred) * 100 as integer) from bancocaixa where cai_codigo = 1"));
    EXPECT_EQ(conta("select count(*) from caixavaga where cvg_ocupante is not null"), 0);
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
    EXPECT_EQ(conta("select cast(cai_saldoatual * 100 as integer) from caixa"), 8990);
    EXPECT_EQ(conta("select cast(rpg_vlrpago * 100 as integer) from recpag"), 8990);
}

// The code the workstation's movement will take is held here by a row not
// yet committed (of no desk, so it holds no desk slot), so the workstation
// stops inside its receipt, after its settlement and before its movement;
// then it is killed.
TEST_F(Estacoes, EstacaoMortaNoMeioDoRecebimentoNaoDeixaNada)
{
    conferencia->IniciaTransacao();
    conferencia->executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_valor, bcx_debcred) "
                                        "values (gen_id(gen_bancocaixa, 0) + 1, 1, 0, 0)"));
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
    EXPECT_EQ(conta("select cast(cai_saldoatual * 100 as integer) from caixa"), 0);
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

// A receipt that has read its desk open is held on its instalment (locked
// here) while another workstation closes that desk; when the instalment is
// let go, the receipt either went into the closing's figures or was refused:
// a closed desk never gains money its closing did not count.
TEST_F(Estacoes, CaixaFechadoDuranteORecebimentoContaOuRecusaORecebimento)
{
    conferencia->IniciaTransacao();
    conferencia->executa(QStringLiteral("update recpag set rpg_valor = rpg_valor where rpg_codigo = 900"));
    QFile(largada).open(QIODevice::WriteOnly);
    QProcess recebe;
    inicia(recebe);
    TDm vigia(QStringLiteral("vigia"));
    vigia.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    // Active statements of other connections on `trecho`, read afresh each time.
    const auto esperando = [&](const char *trecho) {
        QSqlQuery q = vigia.executa(QStringLiteral("select count(*) from mon$statements s where s.mon$state = 1 "
                                                   "and s.mon$attachment_id <> current_connection "
                                                   "and s.mon$sql_text containing ?"),
                                    {QString::fromLatin1(trecho)});
        return q.next() && q.value(0).toInt() > 0;
    };
    bool parado = false;
    for (int i = 0; i < 600 && !parado; ++i) {
        QThread::msleep(50);
        parado = esperando("recpag");
    }
    ASSERT_TRUE(parado) << recebe.readAll().toStdString();

    QProcess fecha;
    QProcessEnvironment env = ComEstacoes::ambiente(PrefixoFechamento);
    fecha.setProcessEnvironment(env);
    fecha.setProcessChannelMode(QProcess::MergedChannels);
    fecha.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoDeBaixa.FechaOCaixa")});
    ASSERT_TRUE(fecha.waitForStarted(10000));
    // The closing either ends at once or waits for the receipt's hold on the desk.
    bool fechouOuEspera = false;
    for (int i = 0; i < 600 && !fechouOuEspera; ++i) {
        fechouOuEspera = fecha.waitForFinished(50) || esperando("caixa_ocupa_vagas");
    }
    ASSERT_TRUE(fechouOuEspera) << fecha.readAll().toStdString();
    conferencia->CancelaTransacao();
    ASSERT_TRUE(recebe.waitForFinished(60000));
    ASSERT_TRUE(fecha.state() == QProcess::NotRunning || fecha.waitForFinished(60000));

    const QStringList desfechos =
        teste::DesfechosDasEstacoes({{recebe.exitCode(), recebe.readAll()}, {fecha.exitCode(), fecha.readAll()}});
    EXPECT_EQ(desfechos.value(1), QStringLiteral("FEITO")) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select cai_status from caixa"), int(CaixaFechado));
    EXPECT_EQ(conta("select cast(cai_dinheiro * 100 as integer) from caixa"),
              conta("select cast(coalesce(sum(bcx_debcred), 0) * 100 as integer) from bancocaixa where cai_codigo = 1"))
        << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from baixa where rpg_codigo = 900"),
              desfechos.value(0) == QStringLiteral("FEITO") ? 1 : 0);
}

// Eight workstations receive different instalments into one desk in twenty
// rounds: none may be told the record is in use, and the desk's figures are
// the sum of its movements.
TEST_F(Estacoes, OitoEstacoesRecebemNoMesmoCaixaAoMesmoTempo)
{
    const int parcelas = EstacoesJuntas * Rodadas;
    insereParcelasDasRodadas(*conferencia, parcelas);
    Money total;
    for (int p = 1; p <= parcelas; ++p) total += valorDaParcela(p);
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeBaixa.RecebeUmaParcelaPorRodada"),
                                  ComEstacoes::ambiente(PrefixoRodadas), largada, EstacoesJuntas);
    ASSERT_EQ(estacoes.size(), EstacoesJuntas);
    QStringList recusas;
    int feitas = 0;
    for (const teste::SaidaEstacao &e : estacoes)
        for (const QString &d : teste::DesfechosDaEstacao(e)) {
            if (d == QStringLiteral("FEITO")) ++feitas;
            else recusas << d;
        }
    EXPECT_EQ(feitas, parcelas) << recusas.join(u'|').toStdString();
    EXPECT_TRUE(recusas.isEmpty()) << recusas.size() << " recusas: " << recusas.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from baixa"), feitas);
    EXPECT_EQ(conta("select count(*) from recpag where rpg_codigo = 901 and rpg_vlrpendente = 0"), feitas);
    // The desk's figures against its movements, and all the money received.
    EXPECT_EQ(conta("select count(*) from caixa c where c.cai_saldoatual = (select sum(b.bcx_debcred) from bancocaixa b "
                    "where b.cai_codigo = c.cai_codigo and b.cta_codigo = 1) and c.cai_transfchequeatual = 0"),
              1);
    EXPECT_EQ(conta("select cast(cai_saldoatual * 100 as integer) from caixa"),
              conta("select cast(sum(bxa_valor) * 100 as integer) from baixa"));
    if (recusas.isEmpty()) {
        EXPECT_EQ(conta("select cast(cai_saldoatual * 100 as integer) from caixa"), int(total.units()));
    }
}

// Desk 1 of the booklet test: receives the member's last open fee, which
// leaves his automatic booklet due, and runs it, as the receipt's screen does.
TEST(EstacaoDeBaixa, RecebeEGeraOCarneAutomatico)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoCarne);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, 60, [](TDm &dm) {
        teste::SessaoDosCarnes();
        Liquidacao l = recebimentoListado();
        l.carne = 10;
        Desfecho d = GravaLiquidacao(dm, l);
        if (d.ok()) d = GeraCarneDoRecebimento(dm, 10);
        teste::ImprimeDesfecho(d.ok(), d.texto);
    });
}

// Desk 2 of the booklet test: generates the member's booklet by hand from
// the first due date the screen proposes.
TEST(EstacaoDeBaixa, GeraOCarneManual)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoCarne);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, 60, [](TDm &dm) {
        teste::SessaoDosCarnes();
        const std::optional<MembroGeracao> m = CarregaMembroGeracao(dm, 10);
        const Desfecho d = m ? GeraParcelasManual(dm, *m, PedidoGeracao{12, m->vencimento, false},
                                                  QStringLiteral("TFrmGerarParcela"))
                             : Desfecho::erro(QStringLiteral("sem associado"));
        teste::ImprimeDesfecho(d.ok(), d.texto);
    });
}

// Desk 1's receipt is committing the member's automatic booklet for 2027
// (held here on the first title it writes, the member's row already its
// own) when desk 2 generates his booklet by hand from 01/2027 and waits for
// that row. Desk 1 then commits: every month of 2027 is billed once, and
// desk 2 is refused as a booklet over months already billed is.
TEST_F(Estacoes, CarneManualDuranteOCarneAutomaticoDoRecebimentoNaoCobraOMesDuasVezes)
{
    {
        Transacao t(*conferencia);
        for (const char *s :
             {"insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')",
              "insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (1, 'MATRIZ', 7)",
              "insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'FAMILIA', 89.90)",
              "update pessoa set emp_codigo = 1, pla_codigo = 1, pes_qtdepcl = 12, pes_dtvencimento = '2027-01-10' "
              "where pes_codigo = 10",
              "update recpag set rpg_dtvencimento = '2026-12-10' where rpg_codigo = 900"})
            conferencia->executa(QString::fromLatin1(s));
        t.confirma();
    }
    // The series the automatic booklet takes, held by a title not yet committed.
    conferencia->IniciaTransacao();
    conferencia->executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, "
                                        "rpg_valor) values (gen_id(gen_recpag, 0) + 1, 1, 1, 1, 0)"));
    QFile(largada).open(QIODevice::WriteOnly);
    TDm vigia(QStringLiteral("vigia"));
    vigia.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    const auto paradaEm = [&](const char *trecho) {
        for (int i = 0; i < 600; ++i) {
            QThread::msleep(50);
            QSqlQuery q = vigia.executa(QStringLiteral("select count(*) from mon$statements s where s.mon$state = 1 "
                                                       "and s.mon$attachment_id <> current_connection "
                                                       "and s.mon$sql_text containing ?"),
                                        {QString::fromLatin1(trecho)});
            if (q.next() && q.value(0).toInt() > 0) return true;
        }
        return false;
    };
    const auto inicia = [&](QProcess &p, const char *teste) {
        p.setProcessEnvironment(ComEstacoes::ambiente(PrefixoCarne));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EstacaoDeBaixa.") + QString::fromLatin1(teste)});
        return p.waitForStarted(10000);
    };
    QProcess mesa1, mesa2;
    ASSERT_TRUE(inicia(mesa1, "RecebeEGeraOCarneAutomatico"));
    ASSERT_TRUE(paradaEm("insert into recpag")) << mesa1.readAll().toStdString();
    ASSERT_TRUE(inicia(mesa2, "GeraOCarneManual"));
    ASSERT_TRUE(paradaEm("with lock")) << mesa2.readAll().toStdString();
    conferencia->CancelaTransacao();
    ASSERT_TRUE(mesa1.waitForFinished(60000));
    ASSERT_TRUE(mesa2.waitForFinished(60000));

    const QStringList desfechos =
        teste::DesfechosDasEstacoes({{mesa1.exitCode(), mesa1.readAll()}, {mesa2.exitCode(), mesa2.readAll()}});
    EXPECT_EQ(desfechos, (QStringList{QStringLiteral("FEITO"), ParcelasSobrepostas}));
    EXPECT_EQ(conta("select count(*) from recpag where pes_codigo = 10 and rpg_natureza = 1 "
                    "and rpg_dtvencimento between '2027-01-01' and '2027-12-31'"),
              12);
    EXPECT_EQ(conta("select count(distinct extract(month from rpg_dtvencimento)) from recpag where pes_codigo = 10 "
                    "and rpg_dtvencimento between '2027-01-01' and '2027-12-31' and rpg_origem = 30"),
              12);
    EXPECT_EQ(conta("select cast(sum(rpg_valor) * 100 as integer) from recpag where pes_codigo = 10 "
                    "and rpg_dtvencimento between '2027-01-01' and '2027-12-31'"),
              107880);
    EXPECT_EQ(conta("select count(*) from pessoa where pes_codigo = 10 and pes_dtvencimento = '2028-01-10'"), 1);
}

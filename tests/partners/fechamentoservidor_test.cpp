// Two workstations on one Firebird server load the same new month of an
// agreement and save it at the same moment: one closing comes out, the other
// workstation is told the month is already closed by someone else. Two
// workstations load the same stored closing; after one adds a title and
// saves, the other's save (or close) cannot put back the totals it loaded;
// after one records the bill's references, the other's note cannot put back
// the ones it loaded.

#include "estacoes.h"
#include "fixturefechamento.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "partners/fechamentoconvenio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace velkor;

namespace {
const char *const Prefixo = "VELKOR_FECHAMENTO";

// A workstation connected to the test's server loads February of agreement 10.
Desfecho CarregaFevereiro(TDm &dm, const teste::EnderecoEstacao &e, FechamentoConvenio &f)
{
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    teste::SessaoFechamento();
    return CarregaFechamentoConvenio(dm, 10, QStringLiteral("02/2024"), f);
}
}  // namespace

// The workstation's side, started by the test below, never on its own.
TEST(EstacaoDeFechamento, GravaFevereiroDaMetalurgica)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    FechamentoConvenio f;
    const Desfecho carregou = CarregaFevereiro(dm, e, f);
    f.conta = 5;
    // Each drops a different row, so a mixed result would show.
    if (teste::NumeroDaEstacao() == 1) AlternaLinha(f.linhas, 0);
    teste::AguardaLargada(e.largada);
    const Desfecho d = carregou.ok() ? GravaFechamentoConvenio(dm, f) : carregou;
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

namespace {
using Alteracao = std::function<Desfecho(TDm &, FechamentoConvenio &)>;

// Both workstations load February's stored closing; the first changes it
// and saves; the second, which loaded it before, changes it and saves once
// the first is done. Each prints its outcome.
void AlteraEmDuasRodadas(const teste::EnderecoEstacao &e, const Alteracao &primeira, const Alteracao &segunda)
{
    TDm dm(QStringLiteral("estacao"));
    FechamentoConvenio f;
    Desfecho d = CarregaFevereiro(dm, e, f);
    teste::AguardaLargada(e.largada);
    const bool primeiraEstacao = teste::NumeroDaEstacao() == 0;
    if (!primeiraEstacao) teste::AguardaRodada(e.largada, 1, 2);
    if (d.ok()) d = (primeiraEstacao ? primeira : segunda)(dm, f);
    teste::ImprimeDesfecho(d.ok(), d.texto);
    if (primeiraEstacao) teste::AguardaRodada(e.largada, 1, 2);
    DefineDm(nullptr);
}
}  // namespace

// The workstation's side: the first adds BRUNO's April fee of 60,00 to the
// stored February closing and saves; the second saves (or closes, with
// VELKOR_FECHAMENTO_FECHA) what it loaded.
TEST(EstacaoDeFechamento, AlteraFevereiroGravado)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    AlteraEmDuasRodadas(
        e,
        [](TDm &dm, FechamentoConvenio &f) {
            for (const LinhaFechamento &t : TitulosAbertosMembro(dm, 102, f.naturezas, f.codigo))
                if (t.serie == 2000 && t.parcela == 3) IncluiTituloFechamento(f.linhas, t);
            return AlteraFechamentoConvenio(dm, f);
        },
        [](TDm &dm, FechamentoConvenio &f) {
            return qEnvironmentVariableIsSet("VELKOR_FECHAMENTO_FECHA") ? AlteraFechamentoConvenio(dm, f, UsuarioLog())
                                                                       : AlteraFechamentoConvenio(dm, f);
        });
}

// The workstation's side: the first records the invoice, the slip number and
// another slip account and saves; the second then saves only a note.
TEST(EstacaoDeFechamento, CabecalhoDeFevereiro)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    AlteraEmDuasRodadas(
        e,
        [](TDm &dm, FechamentoConvenio &f) {
            f.nfs = QStringLiteral("NF 1001");
            f.nossoNumero = QStringLiteral("0004567");
            f.conta = 7;
            return AlteraFechamentoConvenio(dm, f);
        },
        [](TDm &dm, FechamentoConvenio &f) {
            f.obs = QStringLiteral("Enviar a fatura ao RH");
            return AlteraFechamentoConvenio(dm, f);
        });
}

class FechamentoEmDuasEstacoes : public teste::ComEstacoes {};

// The late workstation's note does not take back the first one's invoice,
// slip number and slip account: it is refused, and told to use "Limpar".
TEST_F(FechamentoEmDuasEstacoes, EstacaoAtrasadaNaoDesfazOCabecalho)
{
    {
        Transacao t(*conferencia);
        teste::PreparaConvenios(*conferencia);
        conferencia->executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_boleto) "
                                            "values (7, 'OUTRO BANCO', 1)"));
        t.confirma();
    }
    teste::SessaoFechamento();
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(*conferencia, 10, QStringLiteral("02/2024"), f).ok());
    f.conta = 5;
    ASSERT_TRUE(GravaFechamentoConvenio(*conferencia, f).ok());
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeFechamento.CabecalhoDeFevereiro"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    EXPECT_EQ(desfechos.value(0), QStringLiteral("FEITO")) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(desfechos.value(1), FechamentoAlteradoOutraEstacao) << desfechos.join(u'|').toStdString();
    EXPECT_TRUE(FechamentoAlteradoOutraEstacao.contains(QStringLiteral("\"Limpar\"")));
    EXPECT_EQ(conta("select count(*) from fechamentoconvenio where fcv_nfs = 'NF 1001' and "
                    "fcv_nossonumero = '0004567' and cta_codigo = 7 and fcv_obs is null"),
              1);
}

// February's stored closing: 150,00 + 150,00 monthly fees and an 80,00 loan,
// 10 % off the fees: total 350,00. With the 60,00 fee: 360,00 of fees, 36,00
// off, subtotal 440,00, total 404,00.
TEST_F(FechamentoEmDuasEstacoes, EstacaoAtrasadaNaoRegravaOsTotais)
{
    for (const bool fecha : {false, true}) {
        SCOPED_TRACE(fecha ? "Fechar" : "Gravar");
        {
            Transacao t(*conferencia);
            if (fecha) {
                conferencia->executa(QStringLiteral("update recpag set fcv_codigo = null"));
                conferencia->executa(QStringLiteral("delete from fechamentoconveniorpg"));
                conferencia->executa(QStringLiteral("delete from fechamentoconvenio"));
            } else {
                teste::PreparaConvenios(*conferencia);
            }
            t.confirma();
        }
        teste::SessaoFechamento();
        FechamentoConvenio f;
        ASSERT_TRUE(CarregaFechamentoConvenio(*conferencia, 10, QStringLiteral("02/2024"), f).ok());
        f.conta = 5;
        const Desfecho gravou = GravaFechamentoConvenio(*conferencia, f);
        ASSERT_TRUE(gravou.ok()) << gravou.texto.toStdString();
        QProcessEnvironment env = ambiente(Prefixo);
        if (fecha) env.insert(QStringLiteral("VELKOR_FECHAMENTO_FECHA"), QStringLiteral("1"));
        // A run starts from no start file and no round marks of the last one.
        const QDir pasta = QFileInfo(largada).dir();
        for (const QString &marca : pasta.entryList({QFileInfo(largada).fileName() + u'*'}, QDir::Files))
            QFile::remove(pasta.filePath(marca));
        const QList<teste::SaidaEstacao> estacoes =
            teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeFechamento.AlteraFevereiroGravado"), env, largada);
        ASSERT_EQ(estacoes.size(), 2);
        const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
        EXPECT_EQ(desfechos.value(0), QStringLiteral("FEITO")) << desfechos.join(u'|').toStdString();
        EXPECT_EQ(desfechos.value(1), FechamentoAlteradoOutraEstacao) << desfechos.join(u'|').toStdString();
        EXPECT_EQ(conta("select count(*) from fechamentoconveniorpg where fcr_situacao = 1"), 4);
        EXPECT_EQ(conta("select cast(fcv_vlrmensalidade * 100 as integer) from fechamentoconvenio"), 36000);
        EXPECT_EQ(conta("select cast(fcv_vlrsubtotal * 100 as integer) from fechamentoconvenio"), 44000);
        EXPECT_EQ(conta("select cast(fcv_vlrdesconto * 100 as integer) from fechamentoconvenio"), 3600);
        EXPECT_EQ(conta("select cast(fcv_total * 100 as integer) from fechamentoconvenio"), 40400);
        // Still open: the late workstation did not close what it had not seen.
        EXPECT_EQ(conta("select count(*) from fechamentoconvenio where fcv_micrologfechamento is null"), 1);
    }
}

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

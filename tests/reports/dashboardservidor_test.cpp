// The collection dashboard of one workstation and the desks of the others on
// one Firebird server: a workstation that stops answering (frozen) while its
// page is being read keeps no desk from recording a receipt.

#include "estacoes.h"
#include "recebimentodinheiro.h"
#include "recebimentoservidor.h"
#include "servidorfirebird.h"

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "reports/conexaopropria.h"
#include "reports/dashboardcobranca.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace velkor;

namespace {
const char *const Prefixo = "VELKOR_DASHBOARD_PARADO";
constexpr int Caixa = 1;
constexpr int CongelamentosAoAcaso = 8;

// The page of 2025, as the manager's screen reads it.
FiltroDashboard de2025()
{
    FiltroDashboard f;
    f.ano = 2025;
    f.ranking = 5;
    f.hoje = QDate(2026, 3, 1);
    return f;
}

// The state letter of process `pid` ("T" while stopped), empty once it is gone.
QByteArray estadoDoProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray linha = f.readAll();
    // "pid (name) S ...": the name may hold spaces and parentheses.
    const qsizetype fecha = linha.lastIndexOf(')');
    return fecha < 0 ? QByteArray() : linha.mid(fecha + 2, 1);
}

// Until process `pid` is stopped (a minute at most, however busy the machine).
bool aguardaParado(qint64 pid)
{
    for (int i = 0; i < 30000; ++i) {
        const QByteArray estado = estadoDoProcesso(pid);
        if (estado == "T" || estado.isEmpty()) return estado == "T";
        QThread::msleep(2);
    }
    return false;
}

class DashboardParado : public teste::ComEstacoes {
protected:
    static constexpr qint64 PrimeiroTitulo = 900;

    void SetUp() override
    {
        ComEstacoes::SetUp();
        if (HasFatalFailure()) return;
        Transacao t(*conferencia);
        teste::CadastraAnaDoCaixa(*conferencia);
        conferencia->executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, "
                                            "col_codcobrador, pes_dtcadastro) "
                                            "values (10, 1, 'MARIA', 5010, 3, '2024-01-01')"));
        teste::AbreCaixaDaAna(*conferencia, Caixa);
        for (int i = 0; i <= CongelamentosAoAcaso; ++i)
            conferencia->executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, "
                                                "pes_codigo, pes_natureza, rpg_dtvencimento, rpg_valor) "
                                                "values (?, 1, 1, 1, 10, 1, '2025-01-10', 89.90)"),
                                 {PrimeiroTitulo + i});
        t.confirma();
        teste::SessaoDaAna();
    }

    // A desk that may not wait receives title `titulo` while the page's
    // workstation is frozen: recorded, once.
    void recebeComODashboardParado(qint64 titulo)
    {
        SCOPED_TRACE(titulo);
        const int esperaAntes = firebird::esperaBloqueio();
        firebird::defineEsperaBloqueio(0);
        const Desfecho d = financeiro::GravaLiquidacao(
            *conferencia, teste::RecebimentoEmDinheiro(Caixa, titulo, QStringLiteral("5010 REF. 10/01/2025 MARIA")));
        firebird::defineEsperaBloqueio(esperaAntes);
        EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
        QSqlQuery q = conferencia->executa(QStringLiteral("select count(*) from baixa where rpg_codigo = ?"), {titulo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
};

}  // namespace

// The workstation's side, started by the test below, never on its own: it
// reads the global page on its several connections over and over, and
// freezes itself (as a suspended laptop does) the first time a step of the
// reading is done, its connections' snapshots open; whoever continues it
// finds it reading on, until the test ends it.
TEST(EstacaoDoDashboard, LeAPaginaSemParar)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    teste::AguardaLargada(e.largada);
    const pid_t teste = ::getppid();
    bool congelou = false;
    const ProgressoCarga congelaUmaVez = [&](int feito, int) {
        if (feito > 0 && !congelou) {
            congelou = true;
            std::raise(SIGSTOP);
        }
        return true;
    };
    const AcessoBanco acesso = AcessoBanco::De(dm);
    while (::getppid() == teste) CarregaDashboardGlobalParalelo(acesso, de2025(), congelaUmaVez);
}

// Frozen in the middle of its reading, then at moments drawn at random
// while it reads nonstop, the page's workstation keeps no receipt of
// another workstation waiting: each one, by a desk that may not wait for a
// row, is recorded at once.
TEST_F(DashboardParado, RecebimentoNaoEsperaPelaEstacaoDoDashboardCongelada)
{
    QProcess pagina;
    pagina.setProcessEnvironment(ambiente(Prefixo));
    pagina.setProcessChannelMode(QProcess::MergedChannels);
    pagina.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=EstacaoDoDashboard.LeAPaginaSemParar")});
    ASSERT_TRUE(pagina.waitForStarted(10000));
    const qint64 pid = pagina.processId();
    {
        QFile f(largada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto termina = [&] {
        ::kill(pid_t(pid), SIGKILL);
        pagina.waitForFinished(10000);
    };

    if (!aguardaParado(pid)) {
        termina();
        FAIL() << "a estação do dashboard não chegou ao meio da leitura: " << pagina.readAll().toStdString();
    }
    recebeComODashboardParado(PrimeiroTitulo);

    for (int i = 1; i <= CongelamentosAoAcaso; ++i) {
        ::kill(pid_t(pid), SIGCONT);
        QThread::msleep(QRandomGenerator::global()->bounded(5, 60));
        ::kill(pid_t(pid), SIGSTOP);
        ASSERT_TRUE(aguardaParado(pid)) << pagina.readAll().toStdString();
        recebeComODashboardParado(PrimeiroTitulo + i);
    }
    termina();
}

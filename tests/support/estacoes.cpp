/*
 * Runs one test in several processes of the same executable and lines them up through files. The
 * parent passes the database address in environment variables, starts the processes, and creates
 * the start file once each has left a marker named by its process id, or one has ended. A
 * workstation reads the address back, connects, calls AguardaLargada and then does its work;
 * connecting after that call would put the connection time inside the race. Outcomes return as
 * marked text in the captured output.
 */
#include "estacoes.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

#include <unistd.h>

#include <memory>
#include <vector>

namespace velkor::teste {

namespace {
// Both sides build the name here, the workstation from its own process id and the parent from
// QProcess: with id 4711, "largada" gives "largada.4711".
QString marcaPronta(const QString &largada, qint64 pid) { return largada + u'.' + QString::number(pid); }
QString variavel(const char *prefixo, const char *nome) { return QString::fromLatin1(prefixo) + u'_' + QLatin1String(nome); }
const char *const VariavelNumero = "VELKOR_ESTACAO_NUMERO";
const QString MarcaDesfecho = QStringLiteral("DESFECHO[");
}  // namespace

QProcessEnvironment AmbienteEstacao(const char *prefixo, const EnderecoEstacao &e)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A workstation runs the one test it is named for, whatever shard of its
    // executable started it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(variavel(prefixo, "BANCO"), e.banco);
    env.insert(variavel(prefixo, "SENHA"), e.senha);
    env.insert(variavel(prefixo, "LARGADA"), e.largada);
    return env;
}

EnderecoEstacao EnderecoDaEstacao(const char *prefixo)
{
    // A variable that is not set reads as an empty text, not as an error.
    const auto le = [prefixo](const char *nome) { return qEnvironmentVariable(qPrintable(variavel(prefixo, nome))); };
    return {le("BANCO"), le("SENHA"), le("LARGADA")};
}

void ConectaEstacao(TDm &dm, const EnderecoEstacao &e)
{
    dm.ConectaBanco(e.banco, QStringLiteral("SYSDBA"), e.senha);
    DefineDm(&dm);
}

void ComoUsuarioDaEstacao(TDm &dm, const EnderecoEstacao &e, int esperaBloqueio, int usuario, const QString &nome)
{
    ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(esperaBloqueio);
    sessao().InfoUsuario.Usr_Codigo = usuario;
    sessao().InfoUsuario.Usr_Nome = nome;
}

void ComEstacoes::SetUp()
{
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    banco = servidor.copiaModelo();
    ASSERT_FALSE(banco.isEmpty());
    // This connection is not handed to DefineDm here; conta() uses it directly.
    conferencia = std::make_unique<TDm>(QStringLiteral("conferencia"));
    conferencia->ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    largada = servidor.pasta() + QStringLiteral("/largada");
}

int ComEstacoes::conta(const char *sql)
{
    QSqlQuery q = conferencia->executa(QString::fromLatin1(sql));
    return q.next() ? q.value(0).toInt() : -1;
}

void AguardaLargada(const QString &largada)
{
    // Only the file's existence counts, so it is closed empty. The wait below has no time limit:
    // it ends with the start file or when the parent process id changes.
    QFile pronto(marcaPronta(largada, QCoreApplication::applicationPid()));
    if (pronto.open(QIODevice::WriteOnly)) pronto.close();
    // However busy the machine, while the test that started it waits.
    const pid_t teste = ::getppid();
    while (!QFileInfo::exists(largada) && ::getppid() == teste) QThread::msleep(2);
}

void AguardaRodada(const QString &largada, int rodada, int quantas)
{
    const QFileInfo base(largada);
    // The dot after the number keeps rounds apart: "largada.rodada1.*" does not match
    // "largada.rodada10.55".
    const QString prefixo = base.fileName() + QStringLiteral(".rodada%1.").arg(rodada);
    QFile chegou(base.dir().filePath(prefixo + QString::number(QCoreApplication::applicationPid())));
    if (chegou.open(QIODevice::WriteOnly)) chegou.close();
    // The caller's own file is among those counted. After 30000 sleeps of 2 ms, a minute or more,
    // it returns even if some are absent.
    for (int i = 0; i < 30000 && base.dir().entryList({prefixo + u'*'}, QDir::Files).size() < quantas; ++i)
        QThread::msleep(2);
}

// Gives 0 when the variable is not set, the same as for the first workstation.
int NumeroDaEstacao() { return qEnvironmentVariableIntValue(VariavelNumero); }

QList<SaidaEstacao> RodaEstacoesJuntas(const QString &filtro, const QProcessEnvironment &env, const QString &largada,
                                       int quantas)
{
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < quantas; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment daEstacao = env;
        daEstacao.insert(QString::fromLatin1(VariavelNumero), QString::number(i));
        p->setProcessEnvironment(daEstacao);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        // Returning here destroys the QProcess objects, which kills the workstations already
        // started.
        if (!p->waitForStarted(-1)) return {};
        estacoes.push_back(std::move(p));
    }
    // Every one connected and waiting (however long a busy machine takes to
    // start them), or one ended before: off they go together.
    std::vector<qint64> pids;
    // Taken now because processId() gives 0 once a process has ended, and the marker's name needs
    // the id.
    for (const auto &p : estacoes) pids.push_back(p->processId());
    for (bool todas = false, terminou = false; !todas && !terminou;) {
        todas = true;
        for (size_t i = 0; i < estacoes.size(); ++i) {
            if (QFileInfo::exists(marcaPronta(largada, pids[i]))) continue;
            todas = false;
            QProcess &p = *estacoes[i];
            // The 10 ms wait paces the loop and lets QProcess notice an end. The state is tested
            // first because waitForFinished returns false for a process already finished.
            terminou = terminou || p.state() == QProcess::NotRunning || p.waitForFinished(10);
        }
    }
    // Created even when one ended early, so that the others stop waiting and can be collected
    // below.
    QFile(largada).open(QIODevice::WriteOnly);
    QList<SaidaEstacao> r;
    for (const auto &p : estacoes) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(-1)) return {};
        r.append({p->exitCode(), p->readAll()});
    }
    return r;
}

void ImprimeDesfecho(bool feito, const QString &texto)
{
    printf("DESFECHO[%s]\n", feito ? "FEITO" : qPrintable(texto));
    // Standard output into a pipe is held in a buffer; flushing hands the line over even if the
    // process later ends abruptly.
    fflush(stdout);
}

QStringList DesfechosDaEstacao(const SaidaEstacao &estacao)
{
    const QString saida = QString::fromUtf8(estacao.saida);
    QStringList r;
    // In "DESFECHO[FEITO]" the mark is at 0 and takes 9 characters, and "]" is at 14, so mid(9, 5)
    // gives "FEITO". A text containing "]" is cut at the first one.
    for (qsizetype i = saida.indexOf(MarcaDesfecho); i >= 0; i = saida.indexOf(MarcaDesfecho, i + 1))
        r << saida.mid(i + MarcaDesfecho.size(), saida.indexOf(u']', i) - i - MarcaDesfecho.size());
    return r;
}

QStringList DesfechosDasEstacoes(const QList<SaidaEstacao> &estacoes)
{
    QStringList r;
    // Takes the first outcome only; value(0) gives an empty text for an empty list, which keeps
    // positions matched to workstations.
    for (const SaidaEstacao &e : estacoes) r << DesfechosDaEstacao(e).value(0);
    return r;
}

}  // namespace velkor::teste

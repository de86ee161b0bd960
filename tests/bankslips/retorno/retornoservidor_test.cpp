// Two workstations on one Firebird server import the same return at the same
// moment, first the same file, then two copies under different names: each
// paid title is settled once with one credit, and the other workstation is
// refused with a clear message, having written nothing. Two returns of the
// same name for two accounts, imported at the same moment, both go in. One
// killed in its booklet step leaves the booklets it had not made to the next run.

#include "bancosteste.h"
#include "estacaoboleto.h"
#include "fixtureretorno.h"
#include "servidorfirebird.h"

#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using namespace velkor;

namespace retorno_servidor {
const char *const VarArquivo = "VELKOR_RETORNO_ARQUIVO";
// Set: each workstation imports a copy of the file named by its process.
const char *const VarCopia = "VELKOR_RETORNO_COPIA";
// Account 3's file, and the file the first workstation creates to take account 2.
const char *const VarArquivoConta3 = "VELKOR_RETORNO_ARQUIVO_CONTA3";
const char *const VarVezConta2 = "VELKOR_RETORNO_VEZ_CONTA2";
// Seconds the workstation waits for a locked row.
const char *const VarEspera = "VELKOR_RETORNO_ESPERA";

// Rows of `sql` (one count) read by `dm`.
int conta(TDm &dm, const char *sql)
{
    QSqlQuery q = dm.executa(QString::fromLatin1(sql));
    return q.next() ? q.value(0).toInt() : -1;
}
}  // namespace retorno_servidor

// The workstation's side: started twice by the test below, never on its own.
TEST(RetornoServidor, EstacaoImportaRetorno)
{
    using namespace retorno_servidor;
    if (!teste::EstacaoBoleto::ativa()) GTEST_SKIP() << "só como processo da estação";
    teste::EstacaoBoleto estacao;
    teste::SessaoRetorno();
    if (qEnvironmentVariableIsSet(VarEspera)) firebird::defineEsperaBloqueio(qEnvironmentVariableIntValue(VarEspera));
    QString arquivo = qEnvironmentVariable(VarArquivo);
    if (qEnvironmentVariableIsSet(VarCopia)) {
        const QString copia = QFileInfo(arquivo).path() +
                              QStringLiteral("/retorno_%1.ret").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(QFile::copy(arquivo, copia));
        arquivo = copia;
    }
    retorno::LeituraRetorno leitura;
    const Desfecho lido = retorno::LeRetorno(estacao.dm, arquivo, 2, retorno::Modo::Importacao, &leitura);
    ASSERT_TRUE(lido.ok()) << qPrintable(lido.texto);
    ASSERT_EQ(leitura.pagos, 2);

    estacao.aguardaLargada();
    const Desfecho d = retorno::ImportaRetorno(estacao.dm, leitura);
    estacao.termina(d);
    EXPECT_TRUE(d.ok() || d.recusou()) << qPrintable(d.texto);
}

TEST(RetornoServidor, DuasEstacoesAoMesmoTempoBaixamUmaVez)
{
    using namespace retorno_servidor;
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);

    const struct {
        const char *nome;
        bool copia;
        QString recusa;  // how the refused workstation's message begins
    } casos[] = {
        {"mesmo arquivo", false, retorno::ArquivoJaImportadoMsg},
        {"copias com outro nome", true, QStringLiteral("O título de nosso número 00000")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A database of its own for each case.
        const QString copia = servidor.pasta() + QStringLiteral("/RETORNO%1.FDB").arg(int(c.copia));
        ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), copia));
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        const QString banco = servidor.database(copia);
        {
            TDm dm(QStringLiteral("preparo"));
            dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
            teste::PreparaDadosRetorno(dm);
        }
        const QString pasta = servidor.pasta() + QStringLiteral("/retornos_") + QString::number(c.copia);
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString arquivo = pasta + u'/' + QString::fromLatin1(teste::ArquivoRetorno);
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(teste::fixtureBoleto(teste::ArquivoRetorno));
        }
        const QString largada = pasta + QStringLiteral("/largada");
        QProcessEnvironment env = teste::AmbienteEstacaoBoleto(banco, servidor.senha(), largada);
        env.insert(QString::fromLatin1(VarArquivo), arquivo);
        if (c.copia) env.insert(QString::fromLatin1(VarCopia), QStringLiteral("1"));
        const QList<teste::SaidaEstacao> estacoes =
            teste::RodaEstacoesJuntas(QStringLiteral("RetornoServidor.EstacaoImportaRetorno"), env, largada);
        ASSERT_EQ(estacoes.size(), 2);
        // A workstation that failed ends with an error code: what it printed is a refusal.
        int feitas = 0, recusadas = 0;
        for (const teste::SaidaEstacao &e : estacoes) EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
        for (const QString &desfecho : teste::DesfechosDasEstacoes(estacoes)) {
            if (desfecho == QStringLiteral("FEITO")) {
                ++feitas;
            } else if (!desfecho.isEmpty()) {
                ++recusadas;
                EXPECT_TRUE(desfecho.startsWith(c.recusa)) << desfecho.toStdString();
            }
        }
        EXPECT_EQ(feitas, 1);
        EXPECT_EQ(recusadas, 1);

        // Each paid title once: one settlement, one credit; one file recorded with its lines.
        TDm dm(QStringLiteral("conferencia"));
        dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
        for (qint64 titulo : {700, 702}) {
            QSqlQuery q = dm.executa(QStringLiteral("select count(*), min(bxa_codigo) from baixa where rpg_codigo = ?"),
                                     {titulo});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 1) << titulo;
            q = dm.executa(QStringLiteral("select count(*) from bancocaixa where bxa_codigo = ?"), {q.value(1)});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 1) << titulo;
        }
        QSqlQuery q = dm.executa(QStringLiteral("select (select count(*) from bancocaixa), "
                                                "(select count(*) from retornobanco), "
                                                "(select count(*) from retornobancoevento) from rdb$database"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);  // two credits and the debit of the bank's charge on 700
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 4);
    }
}

// The workstation's side of the test below: the first to start takes
// account 2 and its file, the other account 3 and its own.
TEST(RetornoServidor, EstacaoImportaRetornoDeUmaDasContas)
{
    using namespace retorno_servidor;
    if (!teste::EstacaoBoleto::ativa()) GTEST_SKIP() << "só como processo da estação";
    teste::EstacaoBoleto estacao;
    teste::SessaoRetorno();
    QFile vez(qEnvironmentVariable(VarVezConta2));
    const bool conta2 = vez.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    const QString arquivo = qEnvironmentVariable(conta2 ? VarArquivo : VarArquivoConta3);
    retorno::LeituraRetorno leitura;
    const Desfecho lido =
        retorno::LeRetorno(estacao.dm, arquivo, conta2 ? 2 : 3, retorno::Modo::Importacao, &leitura);
    ASSERT_TRUE(lido.ok()) << qPrintable(lido.texto);
    ASSERT_EQ(leitura.pagos, 2);

    estacao.aguardaLargada();
    const Desfecho d = retorno::ImportaRetorno(estacao.dm, leitura);
    estacao.termina(d);
    EXPECT_TRUE(d.ok() || d.recusou()) << qPrintable(d.texto);
}

TEST(RetornoServidor, MesmoNomeEmDuasContasAoMesmoTempoImportaNasDuas)
{
    using namespace retorno_servidor;
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString copia = servidor.pasta() + QStringLiteral("/RETORNOCONTAS.FDB");
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    const QString banco = servidor.database(copia);
    {
        TDm dm(QStringLiteral("preparo"));
        dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
        teste::PreparaDadosRetorno(dm);
        // Account 3 is another bank account whose slips reuse account 2's numbers.
        dm.executa(QStringLiteral("update conta set cta_conta = '54321-0' where cta_codigo = 3"));
        teste::TituloRetorno(dm, 720, 601, "123", 100.00, 3);
        teste::TituloRetorno(dm, 722, 600, "1236", 89.90, 3);
    }
    // Each account's return under the same name, in folders of their own.
    QList<QByteArray> linhas3 = teste::linhasFixture(teste::ArquivoRetorno);
    teste::poe(linhas3[0], 33, "54321");
    teste::poe(linhas3[0], 38, "0");
    const QString pasta = servidor.pasta() + QStringLiteral("/retornos_contas");
    QString arquivos[2];
    for (int i = 0; i < 2; ++i) {
        const QString dir = pasta + QStringLiteral("/conta%1").arg(i + 2);
        ASSERT_TRUE(QDir().mkpath(dir));
        arquivos[i] = dir + u'/' + QString::fromLatin1(teste::ArquivoRetorno);
        QFile f(arquivos[i]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(i == 0 ? teste::fixtureBoleto(teste::ArquivoRetorno) : teste::juntaLinhas(linhas3));
    }
    const QString largada = pasta + QStringLiteral("/largada");
    QProcessEnvironment env = teste::AmbienteEstacaoBoleto(banco, servidor.senha(), largada);
    env.insert(QString::fromLatin1(VarArquivo), arquivos[0]);
    env.insert(QString::fromLatin1(VarArquivoConta3), arquivos[1]);
    env.insert(QString::fromLatin1(VarVezConta2), pasta + QStringLiteral("/vez_da_conta2"));
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("RetornoServidor.EstacaoImportaRetornoDeUmaDasContas"), env, largada);
    ASSERT_EQ(estacoes.size(), 2);
    for (const teste::SaidaEstacao &e : estacoes) EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
    EXPECT_EQ(teste::DesfechosDasEstacoes(estacoes), (QStringList{QStringLiteral("FEITO"), QStringLiteral("FEITO")}));

    // Each account's paid titles once; the name recorded once for each account.
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    for (qint64 titulo : {700, 702, 720, 722}) {
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from baixa where rpg_codigo = ?"), {titulo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << titulo;
    }
    QSqlQuery q = dm.executa(QStringLiteral("select cta_codigo, ret_arquivo from retornobanco order by cta_codigo"));
    for (int conta : {2, 3}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), conta);
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(teste::ArquivoRetorno));
    }
    EXPECT_FALSE(q.next());
}

// A workstation killed in the booklet step, after the money was committed:
// the members whose booklet it had not made yet stay recorded, and the next
// run makes their booklets and says so.
TEST(RetornoServidor, EstacaoMortaNosCarnesDeixaOsQueFaltamParaDepois)
{
    using namespace retorno_servidor;
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString banco = servidor.copiaModelo();
    ASSERT_FALSE(banco.isEmpty());
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    teste::PreparaDadosRetorno(dm);
    const QString arquivo = servidor.pasta() + u'/' + QString::fromLatin1(teste::ArquivoRetorno);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(teste::fixtureBoleto(teste::ArquivoRetorno));
    }
    // The booklet of 601, the second member of the file, moves his next due
    // date: held here, it stops the workstation after the first booklet.
    dm.IniciaTransacao();
    dm.executa(QStringLiteral("update pessoa set pes_nome = pes_nome where pes_codigo = 601"));

    const QString largada = servidor.pasta() + QStringLiteral("/largada");
    QFile(largada).open(QIODevice::WriteOnly);
    QProcessEnvironment env = teste::AmbienteEstacaoBoleto(banco, servidor.senha(), largada);
    env.insert(QString::fromLatin1(VarArquivo), arquivo);
    env.insert(QString::fromLatin1(VarEspera), QStringLiteral("120"));
    QProcess estacao;
    estacao.setProcessEnvironment(env);
    estacao.setProcessChannelMode(QProcess::MergedChannels);
    estacao.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=RetornoServidor.EstacaoImportaRetorno")});
    ASSERT_TRUE(estacao.waitForStarted(10000));
    bool noSegundo = false;
    for (int i = 0; i < 2400 && !noSegundo && estacao.state() == QProcess::Running; ++i) {
        QThread::msleep(50);
        noSegundo = conta(dm, "select count(*) from carnependente") == 2 &&
                    conta(dm, "select count(*) from carnependente where pes_codigo = 600") == 0;
    }
    ASSERT_TRUE(noSegundo) << estacao.readAll().toStdString();
    estacao.kill();  // SIGKILL
    ASSERT_TRUE(estacao.waitForFinished(10000));
    dm.CancelaTransacao();
    // The money is in; the booklets of 601 and 602 are not.
    EXPECT_EQ(conta(dm, "select count(*) from baixa where rpg_codigo in (700, 701, 702)"), 2);
    EXPECT_EQ(conta(dm, "select count(*) from recpag where rpg_origem = 30 and pes_codigo = 600"), 12);
    EXPECT_EQ(conta(dm, "select count(*) from recpag where rpg_origem = 30 and pes_codigo in (601, 602)"), 0);
    // Once the server has let the dead workstation's connection go.
    for (int i = 0; i < 600 && conta(dm, "select count(*) from mon$attachments where mon$attachment_id <> "
                                         "current_connection and mon$remote_pid is not null") > 0;
         ++i)
        QThread::msleep(50);

    DefineDm(&dm);
    teste::SessaoRetorno();
    const QString texto = retorno::ConcluiCarnesPendentes(dm);
    DefineDm(nullptr);
    EXPECT_TRUE(texto.contains(QStringLiteral("carnê automático de 2 associado(s)"))) << texto.toStdString();
    EXPECT_EQ(conta(dm, "select count(*) from recpag where rpg_origem = 30 and pes_codigo = 601"), 12);
    EXPECT_EQ(conta(dm, "select count(*) from recpag where rpg_origem = 30 and pes_codigo = 602"), 12);
    EXPECT_EQ(conta(dm, "select count(*) from recpag where rpg_origem = 30 and pes_codigo = 600"), 12);
    EXPECT_EQ(conta(dm, "select count(*) from carnependente"), 0);
    // Nothing left: the next start says nothing.
    DefineDm(&dm);
    EXPECT_TRUE(retorno::ConcluiCarnesPendentes(dm).isEmpty());
    DefineDm(nullptr);
}

// Two workstations on one Firebird server send the same titles into the same
// folder at the same moment: one file comes out, its titles marked with its
// number, and the other workstation is refused with nothing left behind; two
// sending different titles at the same moment each get a file of their own;
// one killed before its commit leaves no file under a remittance's name, and
// one killed while giving a recorded file the day's next free name leaves the
// record for the next generation to complete.

#include "bancoteste.h"
#include "estacaoboleto.h"
#include "servidorfirebird.h"

#include "bankslips/contaboleto.h"
#include "bankslips/geracaoremessa.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

using namespace velkor;

namespace remessa_servidor {
const char *const VarPasta = "VELKOR_REMESSA_PASTA";
const char *const VarEspera = "VELKOR_REMESSA_ESPERA";
// Set: each workstation sends only its own title (instalment 1 the first, 2 the second).
const char *const VarSoASua = "VELKOR_REMESSA_SO_A_SUA";

// An account of bank 341 with two open titles of one member.
void preparaBanco(const QString &banco, const QString &senha)
{
    TDm dm(QStringLiteral("preparo"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), senha);
    dm.executa(QStringLiteral("create generator gen_remcta1"));
    Transacao t(dm);
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
    dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                              "cta_agencia, cta_conta, cta_carteira, cta_cedente, cta_cedentecnpj, cta_cnab) "
                              "values (1, 'ITAU', 1, 1, 4, '0057-1', '12345-7', '109', 'VELKOR', "
                              "'12.345.678/0001-95', 1)"));
    dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_situacao, cid_codigo, "
                              "pes_contrato) values (700, 1, 'MARIA', 1, 1, 1700)"));
    for (int parcela : {1, 2})
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, "
                                  "pes_codigo, rpg_dtvencimento, rpg_valor, rpg_nossonumero, cta_codigo) "
                                  "values (90, ?, 1, 1, 700, ?, 89.90, ?, 1)"),
                   {parcela, QDate(2026, parcela, 10), QString::number(9000 + parcela)});
    t.confirma();
}

// A Firebird server of its own holding the account's database, the folder of
// the files and the workstations' start file.
struct ServidorDeRemessa {
    teste::ServidorFirebird servidor;
    QString banco, pasta, largada;

    void inicia()
    {
        QString erro;
        ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
        banco = servidor.copiaModelo();
        ASSERT_FALSE(banco.isEmpty());
        preparaBanco(banco, servidor.senha());
        pasta = servidor.pasta() + QStringLiteral("/remessas");
        ASSERT_TRUE(QDir().mkpath(pasta));
        largada = servidor.pasta() + QStringLiteral("/largada");
    }
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = teste::AmbienteEstacaoBoleto(banco, servidor.senha(), largada);
        env.insert(QString::fromLatin1(VarPasta), pasta);
        return env;
    }
};

// The account's request for its titles still to send, into `pasta`.
PedidoRemessa pedidoDaConta(TDm &dm, const QString &pasta, const QString &usuario)
{
    PedidoRemessa p;
    p.conta = CarregaContasBoleto().value(1);
    FiltroRemessa f;
    f.conta = p.conta.cta_codigo;
    p.titulos = BuscaTitulosRemessa(dm, f);
    p.pasta = pasta;
    p.usuario = usuario;
    p.agora = QDateTime::currentDateTime();
    return p;
}

// The workstation test `estacao` started on the server and killed (SIGKILL)
// while its commit waits: a commit trigger that finds `quando` true says so,
// committed apart, and then waits on a row `dm` holds meanwhile. The folder's
// files at that moment in `escritos`; the trigger is gone afterwards.
void mataNaConfirmacao(const ServidorDeRemessa &s, TDm &dm, const QString &quando, const QString &estacao,
                       QStringList *escritos)
{
    dm.executa(QStringLiteral("create table t_na_confirmacao (x integer)"));
    dm.executa(QStringLiteral("create trigger t_espera_confirmacao on transaction commit as begin if (") + quando +
               QStringLiteral(") then begin in autonomous transaction do insert into t_na_confirmacao values (1); "
                              "update cidade set cid_uf = cid_uf where cid_codigo = 1; end end"));
    dm.IniciaTransacao();
    dm.executa(QStringLiteral("update cidade set cid_uf = cid_uf where cid_codigo = 1"));

    QFile(s.largada).open(QIODevice::WriteOnly);
    QProcessEnvironment env = s.ambiente();
    env.insert(QString::fromLatin1(VarEspera), QStringLiteral("120"));
    QProcess processo;
    processo.setProcessEnvironment(env);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + estacao});
    ASSERT_TRUE(processo.waitForStarted(10000));
    bool naConfirmacao = false;
    for (int i = 0; i < 1200 && !naConfirmacao && processo.state() == QProcess::Running; ++i) {
        QThread::msleep(50);
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from t_na_confirmacao"));
        naConfirmacao = q.next() && q.value(0).toInt() > 0;
    }
    ASSERT_TRUE(naConfirmacao) << processo.readAll().toStdString();
    *escritos = QDir(s.pasta).entryList(QDir::Files | QDir::Hidden);
    processo.kill();  // SIGKILL
    ASSERT_TRUE(processo.waitForFinished(10000));
    dm.CancelaTransacao();
    dm.executa(QStringLiteral("drop trigger t_espera_confirmacao"));
}

// The next generation, by this test on its connection, of the account's titles still to send.
Desfecho geraAqui(TDm &dm, const QString &pasta, QString *arquivo)
{
    DefineDm(&dm);
    RegistraBancos();
    sessao().InfoUsuario.Usr_Codigo = 3;
    const Desfecho d = GeraArquivoRemessa(dm, pedidoDaConta(dm, pasta, QStringLiteral("OPERADOR")), arquivo);
    for (const QString &n : ModulosBancoRegistrados()) RetiraModuloBanco(n);
    DefineDm(nullptr);
    return d;
}
}  // namespace remessa_servidor

// The workstation's side: started twice by the test below, never on its own.
TEST(RemessaServidor, EstacaoGeraRemessa)
{
    using namespace remessa_servidor;
    if (!teste::EstacaoBoleto::ativa()) GTEST_SKIP() << "só como processo da estação";
    teste::EstacaoBoleto estacao;
    sessao().InfoUsuario.Usr_Codigo = 3;
    if (qEnvironmentVariableIsSet(VarEspera)) firebird::defineEsperaBloqueio(qEnvironmentVariableIntValue(VarEspera));
    PedidoRemessa p = pedidoDaConta(estacao.dm, qEnvironmentVariable(VarPasta),
                                    QStringLiteral("ESTACAO%1").arg(QCoreApplication::applicationPid()));
    ASSERT_EQ(p.titulos.size(), 2);
    if (qEnvironmentVariableIsSet(VarSoASua)) p.titulos = {p.titulos.at(teste::NumeroDaEstacao())};

    estacao.aguardaLargada();
    p.agora = QDateTime::currentDateTime();
    const Desfecho d = GeraArquivoRemessa(estacao.dm, p);
    estacao.termina(d);
    EXPECT_TRUE(d.ok() || d.recusou()) << qPrintable(d.texto);
}

// The workstation that completes what interrupted generations left in the folder.
TEST(RemessaServidor, EstacaoConcluiRemessas)
{
    using namespace remessa_servidor;
    if (!teste::EstacaoBoleto::ativa()) GTEST_SKIP() << "só como processo da estação";
    teste::EstacaoBoleto estacao;
    if (qEnvironmentVariableIsSet(VarEspera)) firebird::defineEsperaBloqueio(qEnvironmentVariableIntValue(VarEspera));
    estacao.aguardaLargada();
    const QStringList avisos = ConcluiRemessasInterrompidas(estacao.dm, qEnvironmentVariable(VarPasta));
    estacao.termina(Desfecho::feito(avisos.join(u'\n')));
}

TEST(RemessaServidor, DuasEstacoesAoMesmoTempoUmArquivoSo)
{
    using namespace remessa_servidor;
    ServidorDeRemessa s;
    s.inicia();
    if (::testing::Test::HasFatalFailure()) return;
    const QString &banco = s.banco, &pasta = s.pasta;
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("RemessaServidor.EstacaoGeraRemessa"), s.ambiente(), s.largada);
    ASSERT_EQ(estacoes.size(), 2);
    // A workstation that failed ends with an error code: what it printed is a refusal.
    int feitas = 0, recusadas = 0;
    for (const teste::SaidaEstacao &e : estacoes) EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
    for (const QString &desfecho : teste::DesfechosDasEstacoes(estacoes)) {
        feitas += desfecho == QStringLiteral("FEITO");
        recusadas += !desfecho.isEmpty() && desfecho != QStringLiteral("FEITO");
    }
    EXPECT_EQ(feitas, 1);
    EXPECT_EQ(recusadas, 1);

    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(u' ').toStdString();
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), s.servidor.senha());
    QSqlQuery q = dm.executa(QStringLiteral("select count(*), max(rem_codigo), max(rem_arquivo) from remessabanco"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    const int numero = q.value(1).toInt();
    EXPECT_EQ(QFileInfo(q.value(2).toString()).fileName(), arquivos.front());
    q = dm.executa(QStringLiteral("select count(*) from recpag where rpg_codigo = 90 and rem_codigo = ?"), {numero});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

// Each workstation sends its own title into the one folder, both reaching
// the record at the same moment (each waits there, a few seconds at most,
// for the other): each gets a file of its own under its own name, its record
// names that file and its title carries its number; nothing is left under a
// temporary name.
TEST(RemessaServidor, DuasEstacoesTitulosDiferentesUmArquivoCada)
{
    using namespace remessa_servidor;
    ServidorDeRemessa s;
    s.inicia();
    if (::testing::Test::HasFatalFailure()) return;
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(s.banco, QStringLiteral("SYSDBA"), s.servidor.senha());
    dm.executa(QStringLiteral("create table t_chegada (x integer)"));
    dm.executa(QStringLiteral(
        "create trigger t_encontro for remessabanco before insert as "
        "declare variable ate timestamp; begin "
        "in autonomous transaction do insert into t_chegada values (1); "
        "ate = dateadd(3 second to cast('now' as timestamp)); "
        "while ((select count(*) from t_chegada) < 2 and cast('now' as timestamp) < ate) do ate = ate; end"));

    QProcessEnvironment env = s.ambiente();
    env.insert(QString::fromLatin1(VarSoASua), QStringLiteral("1"));
    env.insert(QString::fromLatin1(VarEspera), QStringLiteral("30"));
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("RemessaServidor.EstacaoGeraRemessa"), env, s.largada);
    ASSERT_EQ(estacoes.size(), 2);
    for (const teste::SaidaEstacao &e : estacoes) EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
    EXPECT_EQ(teste::DesfechosDasEstacoes(estacoes), (QStringList{QStringLiteral("FEITO"), QStringLiteral("FEITO")}));

    const QString dia = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(QDir(s.pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{dia + QStringLiteral("-2.REM"), dia + QStringLiteral(".REM")}));
    QSqlQuery q = dm.executa(QStringLiteral("select r.rem_codigo, r.rem_arquivo, t.rpg_parcela from remessabanco r "
                                            "left join recpag t on t.rem_codigo = r.rem_codigo and t.rpg_codigo = 90 "
                                            "order by r.rem_arquivo"));
    QStringList nomes;
    QList<int> parcelas;
    while (q.next()) {
        nomes << QFileInfo(q.value(1).toString()).fileName();
        parcelas << q.value(2).toInt();
    }
    EXPECT_EQ(nomes, (QStringList{dia + QStringLiteral("-2.REM"), dia + QStringLiteral(".REM")}));
    EXPECT_EQ(QSet<int>(parcelas.begin(), parcelas.end()), (QSet<int>{1, 2}));
}

// A workstation killed while its commit waits (a commit trigger held on a row
// this test locks): its file is still under the temporary name, never under
// a remittance's name the database does not know. The next generation in the
// folder deletes it, says so, and writes its own.
TEST(RemessaServidor, EstacaoMortaAntesDaConfirmacaoNaoDeixaArquivoComNome)
{
    using namespace remessa_servidor;
    ServidorDeRemessa s;
    s.inicia();
    if (::testing::Test::HasFatalFailure()) return;
    const QString &banco = s.banco, &pasta = s.pasta;
    teste::ServidorFirebird &servidor = s.servidor;
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    QStringList escritos;
    mataNaConfirmacao(s, dm, QStringLiteral("exists(select 1 from remessabanco)"),
                      QStringLiteral("RemessaServidor.EstacaoGeraRemessa"), &escritos);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(escritos.size(), 1) << escritos.join(u' ').toStdString();
    EXPECT_TRUE(escritos.front().startsWith(u'.')) << escritos.front().toStdString();

    {
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from remessabanco"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QString arquivo;
    const Desfecho d = geraAqui(dm, pasta, &arquivo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QDir::toNativeSeparators(QDir(pasta).filePath(escritos.front())) +
                                 QStringLiteral(", de uma geração de remessa interrompida antes de ser registrada, foi "
                                                "apagado")))
        << d.texto.toStdString();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(arquivo).fileName()});
}

// Remittances 5 and 6 were both recorded under the day's first name, and 6's
// file was left under its temporary name. A workstation giving it the day's
// next free name is killed while its commit waits (a commit trigger held on a
// row this test locks): the file is still under a temporary name, never under
// a name its record does not give. The next generation gives the record and
// the file the name together, and writes its own file under the one after.
TEST(RemessaServidor, EstacaoMortaAoRenomearARegistradaDeixaAProximaConcluir)
{
    using namespace remessa_servidor;
    ServidorDeRemessa s;
    s.inicia();
    if (::testing::Test::HasFatalFailure()) return;
    const QDir dir(s.pasta);
    const QString dia = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString primeiro = dia + QStringLiteral(".REM"), segundo = dia + QStringLiteral("-2.REM");
    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(s.banco, QStringLiteral("SYSDBA"), s.servidor.senha());
    for (const int numero : {5, 6})
        dm.executa(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_data, rem_hora, usu_nome, "
                                  "rem_arquivo) values (?, 1, current_date, '09:00', 'OPERADOR', ?)"),
                   {numero, QDir::toNativeSeparators(dir.filePath(primeiro))});
    const auto deixa = [&](const QString &nome, const QByteArray &bytes) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::NewOnly));
        f.write(bytes);
    };
    deixa(primeiro, "quinta");
    deixa(u'.' + primeiro + QStringLiteral("-remessa1n6-Ab12Cd"), "sexta");

    QStringList escritos;
    mataNaConfirmacao(s, dm,
                      QStringLiteral("exists(select 1 from remessabanco where rem_codigo = 6 "
                                     "and rem_arquivo containing '-2.REM')"),
                      QStringLiteral("RemessaServidor.EstacaoConcluiRemessas"), &escritos);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(escritos, (QStringList{u'.' + segundo + QStringLiteral("-remessa1n6-Ab12Cd"), primeiro}))
        << escritos.join(u' ').toStdString();
    const auto arquivoDaRemessa = [&](int numero) {
        QSqlQuery q = dm.executa(QStringLiteral("select rem_arquivo from remessabanco where rem_codigo = ?"), {numero});
        return q.next() ? q.value(0).toString() : QString();
    };
    EXPECT_EQ(arquivoDaRemessa(6).toStdString(), QDir::toNativeSeparators(dir.filePath(primeiro)).toStdString());

    QString arquivo;
    const Desfecho d = geraAqui(dm, s.pasta, &arquivo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const QString terceiro = dia + QStringLiteral("-3.REM");
    EXPECT_EQ(QFileInfo(arquivo).fileName(), terceiro);
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), (QStringList{segundo, terceiro, primeiro}));
    EXPECT_EQ(arquivoDaRemessa(5).toStdString(), QDir::toNativeSeparators(dir.filePath(primeiro)).toStdString());
    EXPECT_EQ(arquivoDaRemessa(6).toStdString(), QDir::toNativeSeparators(dir.filePath(segundo)).toStdString());
    QFile sexta(dir.filePath(segundo));
    ASSERT_TRUE(sexta.open(QIODevice::ReadOnly));
    EXPECT_EQ(sexta.readAll(), QByteArray("sexta"));
    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from remessabanco where rem_arquivo = ?"),
                             {QDir::toNativeSeparators(dir.filePath(terceiro))});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

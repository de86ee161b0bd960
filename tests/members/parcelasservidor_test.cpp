// Two workstations on one Firebird server run the automatic booklet for the
// same member at the same moment (a cashier's receipt and a bank return):
// exactly one booklet may come out of it.

#include "bancoteste.h"
#include "servidorfirebird.h"

#include "core/base/logerro.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "members/parcelas.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using namespace velkor;

namespace {
const char *const VarBanco = "VELKOR_CARNE_BANCO";
const char *const VarSenha = "VELKOR_CARNE_SENHA";
const char *const VarLargada = "VELKOR_CARNE_LARGADA";
constexpr qint64 Membro = 700;

void configuraSessao()
{
    auto &s = sessao();
    s.InfoUsuario.Usr_Codigo = 3;
    s.InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
    s.InfoUsuario.Usr_EmpCodigo = 1;
    s.InfoCfg.Cfg_PclRecebimento = 11;
    s.InfoCfg.Cfg_QtdePclAut = 2;
}
}  // namespace

// The workstation's side: started twice by the test below, never on its own.
TEST(CarneServidor, EstacaoGeraCarneAutomatico)
{
    const QString banco = qEnvironmentVariable(VarBanco);
    if (banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), qEnvironmentVariable(VarSenha));
    DefineDm(&dm);
    configuraSessao();
    const QString largada = qEnvironmentVariable(VarLargada);
    QFile pronto(largada + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid()));
    ASSERT_TRUE(pronto.open(QIODevice::WriteOnly));
    pronto.close();
    for (int i = 0; i < 3000 && !QFileInfo::exists(largada); ++i) QThread::msleep(2);
    const Desfecho d = ParcelamentoAutomatico(dm, Membro);
    DefineDm(nullptr);
    QFile log(ArquivoLogErro());
    log.open(QIODevice::ReadOnly);
    EXPECT_TRUE(d.ok()) << qPrintable(d.texto) << log.readAll().toStdString();
}

TEST(CarneServidor, DuasEstacoesAoMesmoTempoGeramUmCarneSo)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString arquivo = servidor.pasta() + QStringLiteral("/VELKOR.FDB");
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), arquivo));
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    const QString banco = servidor.database(arquivo);
    {
        TDm dm(QStringLiteral("preparo"));
        dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')"));
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (1, 'MATRIZ', 7)"));
        dm.executa(QStringLiteral("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'P', 89.90)"));
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo, pla_codigo, "
                                  "pes_qtdepcl) values (?, 1, 'MARIA', 1, 1, 12)"),
                   {Membro});
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                  "rpg_dtvencimento, rpg_valor) values (900000, 1, 1, 1, ?, ?, 89.90)"),
                   {Membro, QDate(2025, 12, 10)});
        t.confirma();
    }

    const QString largada = servidor.pasta() + QStringLiteral("/largada");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(VarBanco), banco);
    env.insert(QString::fromLatin1(VarSenha), servidor.senha());
    env.insert(QString::fromLatin1(VarLargada), largada);
    QProcess estacoes[2];
    for (QProcess &p : estacoes) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CarneServidor.EstacaoGeraCarneAutomatico")});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Both connected and waiting: off they go together.
    for (int i = 0; i < 3000; ++i) {
        int prontas = 0;
        for (QProcess &p : estacoes)
            if (QFileInfo::exists(largada + QStringLiteral(".") + QString::number(p.processId()))) ++prontas;
        if (prontas == 2) break;
        QThread::msleep(10);
    }
    QFile(largada).open(QIODevice::WriteOnly);
    for (QProcess &p : estacoes) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }

    TDm dm(QStringLiteral("conferencia"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    QSqlQuery q = dm.executa(QStringLiteral("select count(*), count(distinct rpg_codigo) from recpag "
                                            "where pes_codigo = ? and rpg_origem = 30"),
                             {Membro});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 12);
    EXPECT_EQ(q.value(1).toInt(), 1);
    q = dm.executa(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ?"), {Membro});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

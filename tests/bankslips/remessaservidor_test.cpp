// Two workstations on one Firebird server send the same titles into the same
// folder at the same moment: one file comes out, its titles marked with its
// number, and the other workstation is refused with nothing left behind.

#include "bancoteste.h"
#include "estacaoboleto.h"
#include "servidorfirebird.h"

#include "bankslips/contaboleto.h"
#include "bankslips/geracaoremessa.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlQuery>

using namespace velkor;

namespace remessa_servidor {
const char *const VarPasta = "VELKOR_REMESSA_PASTA";
}  // namespace remessa_servidor

// The workstation's side: started twice by the test below, never on its own.
TEST(RemessaServidor, EstacaoGeraRemessa)
{
    using namespace remessa_servidor;
    if (!teste::EstacaoBoleto::ativa()) GTEST_SKIP() << "só como processo da estação";
    teste::EstacaoBoleto estacao;
    sessao().InfoUsuario.Usr_Codigo = 3;
    PedidoRemessa p;
    p.conta = CarregaContasBoleto().value(1);
    FiltroRemessa f;
    f.conta = p.conta.cta_codigo;
    p.titulos = BuscaTitulosRemessa(estacao.dm, f);
    p.pasta = qEnvironmentVariable(VarPasta);
    p.usuario = QStringLiteral("ESTACAO%1").arg(QCoreApplication::applicationPid());
    ASSERT_EQ(p.titulos.size(), 2);

    estacao.aguardaLargada();
    p.agora = QDateTime::currentDateTime();
    const Desfecho d = GeraArquivoRemessa(estacao.dm, p);
    estacao.termina(d);
    EXPECT_TRUE(d.ok() || d.recusou()) << qPrintable(d.texto);
}

TEST(RemessaServidor, DuasEstacoesAoMesmoTempoUmArquivoSo)
{
    using namespace remessa_servidor;
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString banco = servidor.copiaModelo();
    ASSERT_FALSE(banco.isEmpty());
    {
        TDm dm(QStringLiteral("preparo"));
        dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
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

    const QString pasta = servidor.pasta() + QStringLiteral("/remessas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString largada = servidor.pasta() + QStringLiteral("/largada");
    QProcessEnvironment env = teste::AmbienteEstacaoBoleto(banco, servidor.senha(), largada);
    env.insert(QString::fromLatin1(VarPasta), pasta);
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("RemessaServidor.EstacaoGeraRemessa"), env, largada);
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
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    QSqlQuery q = dm.executa(QStringLiteral("select count(*), max(rem_codigo), max(rem_arquivo) from remessabanco"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    const int numero = q.value(1).toInt();
    EXPECT_EQ(QFileInfo(q.value(2).toString()).fileName(), arquivos.front());
    q = dm.executa(QStringLiteral("select count(*) from recpag where rpg_codigo = 90 and rem_codigo = ?"), {numero});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

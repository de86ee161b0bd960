/*
 * Checks the version history: a worker thread that reads one version's notes over its own
 * connection, a screen that lists and filters the entries, and the formatting of the notes. The
 * fixture builds a small Firebird database in a temporary folder and points the installation
 * settings at it. Worker and screen take their access from those settings, so the tests provoke
 * failures by changing the configured path. Messages are captured in a list, which lets the
 * failure case check what the user is told.
 */
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/custodia/reservalocal.h"
#include "core/shell/historicoversao.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace velkor;

namespace {
// Two header lines, each followed by ordinary text, so the formatting tests can tell one from the
// other.
const QString Notas1000 = QStringLiteral(
    "*** ATUALIZAÇÃO EXECUTAVEL ***\nFechamento de caixa mais rápido.\n*** ATUALIZAÇÃO DO BANCO DE DADOS ***\nNovo índice.");

// The maker's version database, in a folder of the test.
class BancoDoFabricante : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: the defineValor calls further down write to the ini chosen here.
        Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
        const QString caminho = pasta.filePath(QStringLiteral("VERSOES.FDB"));
        firebird::criaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        TDm dm(QStringLiteral("fabricante"));
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        dm.executa(QStringLiteral("create table historicoat (sis_codigo integer, hat_versao integer, hat_versaoaux "
                                  "integer, hat_data date, hat_hora varchar(5), hat_microlog varchar(200), "
                                  "hat_descricao blob sub_type text, hat_cliente blob sub_type text)"));
        const QString ins = QStringLiteral("insert into historicoat values (?, ?, ?, ?, ?, ?, ?, ?)");
        // Three rows belong to product 15 and one to 16. Version 1000 has two entries, 9 and 10,
        // so the order within a version can be checked too.
        dm.executa(ins, {15, 1000, 9, QDate(2026, 12, 1), QStringLiteral("10:00"), QStringLiteral("ANA"), Notas1000,
                         QStringLiteral("Agora o caixa fecha mais rápido.")});
        dm.executa(ins, {15, 1000, 10, QDate(2026, 12, 5), QStringLiteral("11:00"), QStringLiteral("ANA"),
                         QStringLiteral("Correção de CAIXA."), QStringLiteral("Correção.")});
        dm.executa(ins, {15, 999, 9, QDate(2026, 11, 1), QStringLiteral("09:00"), QStringLiteral("BIA"),
                         QStringLiteral("Versão anterior."), QStringLiteral("Antes.")});
        // Same version and entry number as a row of product 15: if the product were not filtered,
        // it would show up in the row counts.
        dm.executa(ins, {16, 1000, 9, QDate(2026, 12, 1), QStringLiteral("09:00"), QStringLiteral("X"),
                         QStringLiteral("Outro produto."), QStringLiteral("Outro.")});
        Instalacao::defineValor(QStringLiteral("versoes/database"), caminho);
        Instalacao::defineValor(QStringLiteral("versoes/usuario"), QStringLiteral("SYSDBA"));
        Instalacao::defineValor(QStringLiteral("versoes/senha"), QStringLiteral("x"));
        // The session is reset before the current version is set, otherwise the reset could undo
        // it.
        reiniciaSessao();
        sessao().InfoCfg.Cfg_VersaoSistema = 1000;
        DefineCapturaMensagem([this](const QString &t, int) {
            mensagens.append(t);
            return 0;
        });
    }
    void TearDown() override
    {
        // The capture holds a pointer to this fixture, so it must not outlive the test.
        DefineCapturaMensagem({});
        Instalacao::defineArquivo({});
    }

    // Runs the worker to its end and returns the notes. The text "<falhou>" marks that no notes
    // were delivered, which keeps a failure apart from a version without a row, whose notes are
    // empty.
    QString leNotas(int versao)
    {
        THistorioVersao worker(AcessoHistoricoConfigurado(), versao);
        // The spies are attached before start, or a quick worker could emit unseen. They are read
        // only after wait, when the thread no longer writes to them.
        QSignalSpy lidas(&worker, &THistorioVersao::notasLidas);
        QSignalSpy falhas(&worker, &THistorioVersao::falhou);
        worker.start();
        worker.wait(30000);
        if (lidas.isEmpty()) return QStringLiteral("<falhou>");
        return lidas.first().first().toString();
    }

    QTemporaryDir pasta;
    QStringList mensagens;
};

// Looks at the first match only, and find ignores case by default. A text that is not found also
// gives false, so a negative check does not prove that the text is there.
bool negrito(QTextDocument *doc, const QString &alvo, QColor cor)
{
    QTextCursor c = doc->find(alvo);
    if (c.isNull()) return false;
    return c.charFormat().fontWeight() == QFont::Bold && c.charFormat().foreground().color() == cor;
}
}  // namespace

TEST_F(BancoDoFabricante, TrabalhadorLeAsNotasDaVersaoEmConexaoPropria)
{
    // Version 1000 has two rows: the text returned is the hat_cliente of entry 9, not the
    // "Correção." of entry 10.
    EXPECT_EQ(leNotas(1000), QStringLiteral("Agora o caixa fecha mais rápido."));
    EXPECT_EQ(leNotas(1234), QString());  // no row: an empty text
    Instalacao::defineValor(QStringLiteral("versoes/database"), pasta.filePath(QStringLiteral("NAO_EXISTE.FDB")));
    EXPECT_EQ(leNotas(1000), QStringLiteral("<falhou>"));
    Instalacao::defineValor(QStringLiteral("versoes/database"), QString());
    EXPECT_EQ(leNotas(1000), QStringLiteral("<falhou>"));  // nothing configured: no built-in account
}

TEST_F(BancoDoFabricante, UmArquivoLocalQueOutraExecucaoTemAbertoNaoEAbertoAoMesmoTempo)
{
    // The maker's database as a local file another run of the program holds
    // (a second user's, whose engine may keep other lock tables): the notes
    // are not read meanwhile, and are once that run is gone.
    const QString copia = pasta.filePath(QStringLiteral("VERSOES LOCAL.FDB"));
    ASSERT_TRUE(QFile::copy(pasta.filePath(QStringLiteral("VERSOES.FDB")), copia));
    Instalacao::defineValor(QStringLiteral("versoes/database"), copia);
    QProcess outra;
    // With -o the command does not inherit the lock, so flock alone holds it and killing flock
    // releases it, even if sleep lives on. Without it, sleep would keep the file reserved after
    // the kill.
    outra.start(QStringLiteral("flock"), {QStringLiteral("-o"), QStringLiteral("-x"), copia + QStringLiteral(".reserva"),
                                          QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("echo reservado; exec sleep 600")});
    ASSERT_TRUE(outra.waitForStarted()) << "flock (util-linux) não instalado";
    // The echo runs only once flock has the lock, so the first output means the file is already
    // reserved. Starting the worker earlier would be a race.
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    {
        THistorioVersao worker(AcessoHistoricoConfigurado(), 1000);
        QSignalSpy falhas(&worker, &THistorioVersao::falhou);
        worker.start();
        worker.wait(30000);
        ASSERT_EQ(falhas.size(), 1);
        // Only the start is compared, so the message may go on with details.
        EXPECT_TRUE(falhas.first().first().toString().startsWith(firebird::MotivoBancoReservado()))
            << falhas.first().first().toString().toStdString();
    }
    outra.kill();
    // Waits for the process to be gone, and the lock with it, before the notes are read again.
    outra.waitForFinished(30000);
    EXPECT_EQ(leNotas(1000), QStringLiteral("Agora o caixa fecha mais rápido."));
}

TEST_F(BancoDoFabricante, TelaListaVersoesMaisNovasPrimeiro)
{
    // The constructor already searches, so the rows are there without a call to buscar.
    TFrmHistoricoVersao tela;
    ASSERT_TRUE(tela.disponivel());
    EXPECT_EQ(tela.modelo()->rowCount(), 2);  // current version only, at start
    EXPECT_EQ(tela.modelo()->index(0, 0).data().toString(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(tela.modelo()->index(0, 1).data().toInt(), 10);
    EXPECT_EQ(tela.modelo()->index(1, 1).data().toInt(), 9);

    // The search is run explicitly after the filters change, as after each change below.
    tela.somenteVersaoAtual()->setChecked(false);
    tela.buscar();
    ASSERT_EQ(tela.modelo()->rowCount(), 3);  // every version of this product
    EXPECT_EQ(tela.modelo()->index(2, 0).data().toString(), QStringLiteral("9.9.9"));

    tela.descricao()->setText(QStringLiteral("CAIXA"));  // the database's containing ignores case
    tela.buscar();
    // Both entries of version 1000 match, one with "caixa" and the other with "CAIXA". The 999
    // entry does not mention it.
    EXPECT_EQ(tela.modelo()->rowCount(), 2);
    // The quote and the SQL after it must be searched for as plain text, which no note contains.
    // The two rows found at the end show that nothing was deleted.
    tela.descricao()->setText(QStringLiteral("'; delete from historicoat; --"));
    tela.buscar();
    EXPECT_EQ(tela.modelo()->rowCount(), 0);
    tela.descricao()->clear();
    tela.somenteVersaoAtual()->setChecked(true);
    tela.buscar();
    ASSERT_EQ(tela.modelo()->rowCount(), 2);
}

TEST_F(BancoDoFabricante, NotasComCabecalhosEmNegritoEPalavraFiltradaEmVermelho)
{
    QTextDocument doc;
    FormataNotas(&doc, Notas1000, QStringLiteral("caixa"));
    EXPECT_TRUE(negrito(&doc, QStringLiteral("*** ATUALIZAÇÃO EXECUTAVEL ***"), Qt::black));
    EXPECT_TRUE(negrito(&doc, QStringLiteral("*** ATUALIZAÇÃO DO BANCO DE DADOS ***"), Qt::black));
    EXPECT_TRUE(negrito(&doc, QStringLiteral("caixa"), QColor(255, 0, 0)));
    // "Novo" is ordinary text right after a header, so the bold must stop at the end of the header
    // line.
    EXPECT_FALSE(negrito(&doc, QStringLiteral("Novo"), Qt::black));

    // The same document is filled again: the red of the previous filter must be gone, while the
    // headers stay bold.
    FormataNotas(&doc, Notas1000, QStringLiteral("inexistente"));
    EXPECT_FALSE(negrito(&doc, QStringLiteral("caixa"), QColor(255, 0, 0)));
    EXPECT_TRUE(negrito(&doc, QStringLiteral("*** ATUALIZAÇÃO EXECUTAVEL ***"), Qt::black));
}

TEST_F(BancoDoFabricante, SemAcessoATelaAvisaEFica_vazia)
{
    Instalacao::defineValor(QStringLiteral("versoes/database"), pasta.filePath(QStringLiteral("NAO_EXISTE.FDB")));
    // The failed access shows up during construction: one captured message and an empty list, with
    // no exception reaching the test.
    TFrmHistoricoVersao tela;
    EXPECT_FALSE(tela.disponivel());
    EXPECT_EQ(tela.modelo()->rowCount(), 0);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(),
              QStringLiteral("Histórico de atualizações indisponível no momento, tente novamente mais tarde."));
    // Needs no database: 2147 becomes 2.1.4.7.
    EXPECT_EQ(VersaoTexto(2147), QStringLiteral("2.1.4.7"));
}

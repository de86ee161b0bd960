/*
 * Checks the audit writers: the SQL log, person events, the application log, agenda events and the
 * error log. The fixture first puts a known user in the shared session, since that user must come
 * back as the author of the rows. The database tests write through a Grava function, with or
 * without a transaction open, and read the row back by column name. Two of them also check what a
 * rollback or a failed log write does to the caller's own work.
 */
#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/base/extenso.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"

#include <QRegularExpression>

using namespace velkor;
using velkor::teste::ComBanco;

class Auditoria : public ComBanco {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the user is then put over whatever session it
        // left. Code 7 and name MARIA are read back joined, as "7 - MARIA", so changing either
        // breaks the author checks below.
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("MARIA");
    }
};

TEST_F(Auditoria, LogSqlGuardaAcaoUsuarioEInstrucaoSemApostrofo)
{
    Transacao t;
    // The logged text has the values in place of the question marks, text in quotes and numbers
    // bare. Every apostrophe then becomes an acute accent, the quotes included, so the value
    // D'ÁVILA is logged as ´D´ÁVILA´ and 3 stays 3.
    GravaLogSql(QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
                {QStringLiteral("D'ÁVILA"), 3}, QStringLiteral("Cadastro de Cidades"));
    GravaLogSql(QStringLiteral(" delete from cidade"), QStringLiteral("Cidades"));
    t.confirma();

    // Ordered by log_codigo so that row 0 is the update and row 1 the delete, the order they were
    // written in.
    const Linhas l = LeLinhas(dm(), QStringLiteral("select * from logsql order by log_codigo"));
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(l.valor(0, QStringLiteral("log_acao")).toString(), QStringLiteral("U"));
    EXPECT_EQ(l.valor(0, QStringLiteral("log_usuario")).toString(), QStringLiteral("7 - MARIA"));
    EXPECT_EQ(LeColunaTexto(l.valor(0, QStringLiteral("log_sql"))),
              QStringLiteral("update cidade set cid_descricao = ´D´ÁVILA´ where cid_codigo = 3"));
    EXPECT_EQ(l.valor(0, QStringLiteral("log_tela")).toString(), QStringLiteral("Cadastro de Cidades"));
    EXPECT_EQ(l.valor(0, QStringLiteral("LOG_DATA")).toDate(), QDate::currentDate());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(l.valor(0, QStringLiteral("log_hora")).toString())
                    .hasMatch());
    EXPECT_TRUE(l.valor(1, QStringLiteral("LOG_ACAO")).isNull());  // statement began with a blank
    // An empty statement is an error for the caller, not a blank row in the log.
    EXPECT_THROW(GravaLogSql(QString(), QStringLiteral("x")), ErroBanco);
}

TEST_F(Auditoria, EventoDePessoaComTransacaoPropriaNaoConfirmaOTrabalhoDoChamador)
{
    dm().IniciaTransacao();
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'DO CHAMADOR')"));
    // If this call committed by itself, the city inserted above would outlive the cancel below.
    // Both counts at 0 show that it joined the open transaction.
    GravaEventoPessoa(QStringLiteral("15"), QStringLiteral("FrmCadAssociado"), QStringLiteral("ABONAR PARCELA"), true,
                      QStringLiteral("1"), QStringLiteral("Parcela 3 abonada"));
    dm().CancelaTransacao();

    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade")).toInt(), 0);
    // The event went with the caller's rollback: it was part of the caller's work.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoaevento")).toInt(), 0);

    // The same call with no transaction open: the event is stored without the test confirming
    // anything.
    GravaEventoPessoa(QStringLiteral("15"), QStringLiteral("FrmCadAssociado"), QStringLiteral("ABONAR PARCELA"), true,
                      QStringLiteral("1"), QStringLiteral("Parcela 3 abonada"));
    const QVariantMap ev = umaLinha(QStringLiteral("select * from pessoaevento"));
    EXPECT_EQ(ev.value(QStringLiteral("PES_CODIGO")).toInt(), 15);
    EXPECT_EQ(ev.value(QStringLiteral("PEV_EVENTO")).toString(), QStringLiteral("ABONAR PARCELA"));
    EXPECT_EQ(ev.value(QStringLiteral("PEV_TEXTO")).toString(), QStringLiteral("Parcela 3 abonada"));
    EXPECT_EQ(ev.value(QStringLiteral("PEV_MOSTRATELACAD")).toInt(), 1);
    EXPECT_EQ(ev.value(QStringLiteral("PEV_DATA")).toDate(), QDate::currentDate());
    // The person's code travels as text. Text that is more than a number is refused whole with
    // ErroConversao, instead of being read as its leading 15.
    EXPECT_THROW(GravaEventoPessoa(QStringLiteral("15 or 1=1"), QStringLiteral("F"), QStringLiteral("X"), true,
                                   QStringLiteral("1"), QString()),
                 ErroConversao);
}

TEST_F(Auditoria, FalhaNoLogDoAppNaoDesfazOTrabalhoDoChamador)
{
    Transacao t;
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'FICA')"));
    auto outra = banco().outraConexao();
    // Prepares the collision from a second connection: after the restart the next key handed out
    // is 1, and the row inserted here already holds it.
    outra->executa(QStringLiteral("alter sequence gen_logapp restart with 0"));
    outra->executa(QStringLiteral("insert into logapp (lap_codigo) values (1)"));
    // The error log must start empty, so that the text found in it later can only come from the
    // failed write.
    EXPECT_TRUE(logErro().isEmpty());
    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"), true);  // key 1 taken: fails
    t.confirma();
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_descricao = 'FICA'")).toInt(), 1);
    EXPECT_TRUE(logErro().contains(QStringLiteral("logapp não gravado (ATUALIZAÇÃO DO APLICATIVO CLIENTE)")))
        << logErro().toStdString();

    // The failed insert did not give its key back, as generators stand outside transactions, so
    // this second try gets key 2 and is stored.
    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"), true);
    const QVariantMap app = umaLinha(QStringLiteral("select * from logapp where lap_codigo = 2"));
    EXPECT_EQ(app.value(QStringLiteral("LAP_EVENTO")).toString(), QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"));
    EXPECT_FALSE(app.value(QStringLiteral("LAP_IP")).toString().isEmpty());
}

TEST_F(Auditoria, EventoDaAgendaNaTransacaoDoChamador)
{
    Transacao t;
    // Written with the caller's transaction open and read only after it is confirmed. The code
    // given as the text "44" reads back as the number 44.
    GravaEventoAgenda(QStringLiteral("44"), QStringLiteral("AGENDAMENTO CANCELADO"), QStringLiteral("a pedido"));
    t.confirma();
    const QVariantMap ev = umaLinha(QStringLiteral("select * from agmedicaevento"));
    EXPECT_EQ(ev.value(QStringLiteral("AGM_CODIGO")).toInt(), 44);
    EXPECT_EQ(ev.value(QStringLiteral("AGE_COLABORADOR")).toString(), QStringLiteral("7 - MARIA"));
    EXPECT_EQ(ev.value(QStringLiteral("AGE_TEXTO")).toString(), QStringLiteral("a pedido"));
}

TEST_F(Auditoria, LogDeErroNoFormatoDoEscritorio)
{
    // The blanks around the error and the statement are there to be trimmed, and the line break
    // inside the statement to be stored as a carriage return and line feed.
    GravaLogErro(QStringLiteral("  violação de chave  "), QStringLiteral(" insert into x\nvalues (1) "),
                 QStringLiteral("FrmCidade"));
    const QString log = logErro();
    // Anchored at both ends, so the log must hold this one entry and nothing else: date, time, a
    // dotted address, the form, then the error and the statement in brackets, closed by a line
    // end.
    const QRegularExpression linha(QStringLiteral(
        "^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d \\d+\\.\\d+\\.\\d+\\.\\d+ Form: FrmCidade Erro: \\[violação de chave\\] "
        "Sql: \\[insert into x\r\nvalues \\(1\\)\\]\r\n$"));
    EXPECT_TRUE(linha.match(log).hasMatch()) << log.toStdString();
}

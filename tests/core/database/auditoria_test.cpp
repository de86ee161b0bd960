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
#include "core/database/sqlcompartilhada.h"

#include <QRegularExpression>

using namespace velkor;
using velkor::teste::ComBanco;

class Auditoria : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("MARIA");
    }
};

TEST_F(Auditoria, LogSqlGuardaAcaoUsuarioEInstrucaoSemApostrofo)
{
    Transacao t;
    GravaLogSql(QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
                {QStringLiteral("D'ÁVILA"), 3}, QStringLiteral("Cadastro de Cidades"));
    GravaLogSql(QStringLiteral(" delete from cidade"), QStringLiteral("Cidades"));
    t.confirma();

    AbreSql(QStringLiteral("select * from logsql order by log_codigo"));
    EXPECT_EQ(CampoTexto(QStringLiteral("log_acao")), QStringLiteral("U"));
    EXPECT_EQ(CampoTexto(QStringLiteral("log_usuario")), QStringLiteral("7 - MARIA"));
    EXPECT_EQ(CampoTexto(QStringLiteral("log_sql")),
              QStringLiteral("update cidade set cid_descricao = ´D´ÁVILA´ where cid_codigo = 3"));
    EXPECT_EQ(CampoTexto(QStringLiteral("log_tela")), QStringLiteral("Cadastro de Cidades"));
    EXPECT_EQ(dm().qBd().valor(QStringLiteral("LOG_DATA")).toDate(), QDate::currentDate());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(CampoTexto(QStringLiteral("log_hora"))).hasMatch());
    ASSERT_TRUE(dm().qBd().proxima());
    EXPECT_TRUE(dm().qBd().valor(QStringLiteral("LOG_ACAO")).isNull());  // statement began with a blank
    EXPECT_THROW(GravaLogSql(QString(), QStringLiteral("x")), ErroBanco);
}

TEST_F(Auditoria, EventoDePessoaComTransacaoPropriaNaoConfirmaOTrabalhoDoChamador)
{
    IniciaTransacao();
    ExecutaSql(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'DO CHAMADOR')"));
    GravaEventoPessoa(QStringLiteral("15"), QStringLiteral("FrmCadAssociado"), QStringLiteral("ABONAR PARCELA"), true,
                      QStringLiteral("1"), QStringLiteral("Parcela 3 abonada"));
    CancelaTransacao();

    AbreSql(QStringLiteral("select count(*) from cidade"));
    EXPECT_EQ(dm().qBd().valor(0).toInt(), 0);
    // The event went with the caller's rollback: it was part of the caller's work.
    AbreSql(QStringLiteral("select count(*) from pessoaevento"));
    EXPECT_EQ(dm().qBd().valor(0).toInt(), 0);

    GravaEventoPessoa(QStringLiteral("15"), QStringLiteral("FrmCadAssociado"), QStringLiteral("ABONAR PARCELA"), true,
                      QStringLiteral("1"), QStringLiteral("Parcela 3 abonada"));
    AbreSql(QStringLiteral("select * from pessoaevento"));
    EXPECT_EQ(CampoInteiro(QStringLiteral("pes_codigo")), 15);
    EXPECT_EQ(CampoTexto(QStringLiteral("pev_evento")), QStringLiteral("ABONAR PARCELA"));
    EXPECT_EQ(CampoTexto(QStringLiteral("pev_texto")), QStringLiteral("Parcela 3 abonada"));
    EXPECT_EQ(CampoInteiro(QStringLiteral("pev_mostratelacad")), 1);
    EXPECT_EQ(dm().qBd().valor(QStringLiteral("PEV_DATA")).toDate(), QDate::currentDate());
    EXPECT_THROW(GravaEventoPessoa(QStringLiteral("15 or 1=1"), QStringLiteral("F"), QStringLiteral("X"), true,
                                   QStringLiteral("1"), QString()),
                 ErroConversao);
}

TEST_F(Auditoria, FalhaNoLogDoAppNaoDesfazOTrabalhoDoChamador)
{
    Transacao t;
    ExecutaSql(QStringLiteral("insert into cidade (cid_codigo, cid_descricao) values (1, 'FICA')"));
    auto outra = banco().outraConexao();
    outra->executa(QStringLiteral("alter sequence gen_logapp restart with 0"));
    outra->executa(QStringLiteral("insert into logapp (lap_codigo) values (1)"));
    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"), true);  // key 1 taken: fails quietly
    t.confirma();
    AbreSql(QStringLiteral("select count(*) from cidade where cid_descricao = 'FICA'"));
    EXPECT_EQ(dm().qBd().valor(0).toInt(), 1);

    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"), true);
    AbreSql(QStringLiteral("select * from logapp where lap_codigo = 2"));
    EXPECT_EQ(CampoTexto(QStringLiteral("lap_evento")), QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"));
    EXPECT_FALSE(CampoTexto(QStringLiteral("lap_ip")).isEmpty());
}

TEST_F(Auditoria, EventoDaAgendaNaTransacaoDoChamador)
{
    Transacao t;
    GravaEventoAgenda(QStringLiteral("44"), QStringLiteral("AGENDAMENTO CANCELADO"), QStringLiteral("a pedido"));
    t.confirma();
    AbreSql(QStringLiteral("select * from agmedicaevento"));
    EXPECT_EQ(CampoInteiro(QStringLiteral("agm_codigo")), 44);
    EXPECT_EQ(CampoTexto(QStringLiteral("age_colaborador")), QStringLiteral("7 - MARIA"));
    EXPECT_EQ(CampoTexto(QStringLiteral("age_texto")), QStringLiteral("a pedido"));
}

TEST_F(Auditoria, LogDeErroNoFormatoDoEscritorio)
{
    GravaLogErro(QStringLiteral("  violação de chave  "), QStringLiteral(" insert into x\nvalues (1) "),
                 QStringLiteral("FrmCidade"));
    const QString log = logErro();
    const QRegularExpression linha(QStringLiteral(
        "^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d \\d+\\.\\d+\\.\\d+\\.\\d+ Form: FrmCidade Erro: \\[violação de chave\\] "
        "Sql: \\[insert into x\r\nvalues \\(1\\)\\]\r\n$"));
    EXPECT_TRUE(linha.match(log).hasMatch()) << log.toStdString();
}

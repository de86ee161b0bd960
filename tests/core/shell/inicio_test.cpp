#include "ambienteinicio.h"

#include "core/shell/inicio.h"
#include "core/database/perfilconexao.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"

#include <QFile>
#include <QMenuBar>
#include <QSqlQuery>

using namespace velkor;

class Inicio : public velkor::teste::AmbienteInicio {};

TEST_F(Inicio, BancoLocalAbreEJanelaMostraCaminhoVersaoETitulo)
{
    const QString local = criaBancoLocal();
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_TRUE(p.dm->conectado());
    EXPECT_EQ(p.dm->database(), local);
    EXPECT_EQ(&Dm(), p.dm.get());
    ASSERT_NE(DmAssociado(), nullptr);
    QSqlQuery q = Dm().executa(QStringLiteral("select count(*) from config"));
    EXPECT_TRUE(q.next());

    TFrmVelkor &j = *p.janela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    EXPECT_EQ(j.painelStatus[0]->text(), local);
    EXPECT_TRUE(j.painelStatus[1]->text().startsWith(QStringLiteral("Versão: ")));
    EXPECT_TRUE(j.painelStatus[1]->text().endsWith(QStringLiteral(" - 9")));
    EXPECT_EQ(j.menuBar()->actions().size(), 13);
    EXPECT_EQ(j.lbUsuario->text(), QStringLiteral("Usuario não logado no sistema"));
    EXPECT_EQ(sessao().InfoCfg.Cfg_VersaoSistema, 1000);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Inicio, BancoLocalQueNaoAbreAvisaEEncerra)
{
    errosEsperados = true;
    const QString local = criaBancoLocal();
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Não foi possível abrir o banco de dados local")));
    EXPECT_TRUE(EncerramentoPedido());
    EXPECT_FALSE(p.janela);
}

TEST_F(Inicio, SemConexaoNaoDeixaJanelaAbertaSemBanco)
{
    errosEsperados = true;
    // A profile that names no database: nothing connects.
    PerfilConexao::grava(QStringLiteral("Usuario"), QStringLiteral("MARIA"));
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    EXPECT_TRUE(mostrou(QStringLiteral("Não foi possível conectar ao banco de dados. O sistema será fechado.")));
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(Inicio, SufixoSemValoresNaoDeixaOProgramaSemBanco)
{
    const QString banco = copiaTemplate(QStringLiteral("PERFIL.FDB"));
    PerfilConexao::grava(QStringLiteral("Database"), banco);
    PerfilConexao::grava(QStringLiteral("User"), QStringLiteral("SYSDBA"));
    PerfilConexao::grava(QStringLiteral("Senha"), QStringLiteral("masterkey"));
    Programa p;
    EXPECT_FALSE(IniciaPrograma(p, {QStringLiteral("velkor"), QStringLiteral("matriz")}));
    EXPECT_FALSE(mensagens.empty());
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(Inicio, SemServicoDeAtualizacaoOInicioSegue)
{
    criaBancoLocal();
    Programa p;
    ASSERT_TRUE(IniciaPrograma(p, {QStringLiteral("velkor")}));
    TFSpashScreen splash;
    splash.procedimento(QStringLiteral("Verificando atualização em nossos servidores."));
    splash.verificaatualizacao();  // nothing configured: as unreachable, quietly
    EXPECT_EQ(splash.LbProcedimento->text(), QStringLiteral("Verificando atualização em nossos servidores."));
    EXPECT_TRUE(splash.PbProgresso->isHidden());
    EXPECT_FALSE(EncerramentoPedido());
}

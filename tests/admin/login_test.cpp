/*
 * Runs the staff login and what surrounds it against a Firebird database: the gate's refusals, the
 * session it fills, the mandatory password change, the support login, the second authentication
 * and the mark that limits an employee to one session. Tests insert rows through ComLogin, call
 * TLogin::imEntrarClick and compare the reply with the stored row and the session. The mark is
 * col_logado plus an attachment number in col_logadoconexao; later tests open more connections to
 * see who may take it over, and the last lets writes collide with a held row.
 */
#include "fixturelogin.h"
#include "gravacaoemcurso.h"
#include "servidorfirebird.h"

#include "admin/autenticacao.h"
#include "admin/expediente.h"
#include "admin/colaborador.h"
#include "core/custodia/verificacaobanco.h"
#include "admin/login.h"
#include "admin/logoff.h"
#include "admin/permissao.h"
#include "admin/trocasenha.h"
#include "core/base/mensagem.h"
#include "core/database/cfglista.h"
#include "core/database/listagem.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ComLogin;

namespace {
// Given alike for a wrong password, a name that does not match and a missing level, so the reply
// does not tell which one it was.
const QString Incorreto = QStringLiteral("Usuário ou senha incorreto, por favor verifique");
const QString Inativo = QStringLiteral("O Usuário não esta ativo, entre em contato com o administrador.");
const QString Fora = QStringLiteral("Horário fora do expediente, verifique o horário liberado para utilizar o sistema.");
const QString Domingo = QStringLiteral("Verifique seu horario de expediente.");
const QString Feriado = QStringLiteral("Hoje é feriado, portanto o sistema não está disponível para uso.");
const QString JaLogado = QStringLiteral(
    "Seu usuário ja está logado no sistema, entre em contato com o administrativo para liberação.");
}  // namespace

class PortaLogin : public ComLogin {};

// The cases cover empty fields, login and password, the active state, working hours with holidays,
// and a session already open. An admitted case must end with the mark at 1 and no message; a
// refused one must return its text and focus, show nothing itself and leave the mark as it was
// inserted.
TEST_F(PortaLogin, MensagensDaPortaNaOrdem)
{
    struct Caso {
        const char *nome;
        std::function<void(Colaborador &)> ajusta;
        QString usuario, senha;
        int expediente;
        QDateTime quando;
        QString mensagem;  // empty: admitted
        FocoLogin foco = FocoLogin::Nenhum;
        // -1 inserts no holiday. Company 0 stands for a holiday that also binds the employee of
        // company 2, while one of company 3 does not.
        int feriadoEmpresa = -1;
        QDate feriadoData = QDate(2026, 12, 14);
    };
    const auto nada = [](Colaborador &) {};
    // Weekday hours only, with both ends admitted: 07:59 and 18:01 are refused, 08:00 and 18:00
    // are let in. The Saturday fields stay empty, so the same employee is refused on a Saturday at
    // 10:00.
    const auto horas = [](Colaborador &c) {
        c.hrInicial = QStringLiteral("08:00");
        c.hrFinal = QStringLiteral("18:00");
    };
    const QString u = QStringLiteral("ANA"), s = QStringLiteral("SEGREDO");
    const QDateTime seg10 = segunda(QStringLiteral("10:00"));
    const std::vector<Caso> casos = {
        {"usuário vazio", nada, QStringLiteral("  "), s, 0, seg10,
         QStringLiteral("Por favor entre com o nome de usuário"), FocoLogin::Usuario},
        {"senha vazia", nada, u, QStringLiteral(" "), 0, seg10, QStringLiteral("Por favor digite uma senha válida"),
         FocoLogin::Senha},
        {"senha errada", nada, u, QStringLiteral("OUTRA"), 0, seg10, Incorreto, FocoLogin::Usuario},
        {"nome com espaço no fim", nada, QStringLiteral("ANA "), s, 0, seg10, Incorreto, FocoLogin::Usuario},
        {"senha com espaços é aparada", nada, u, QStringLiteral(" segredo "), 0, seg10, {}},
        {"nível inexistente", [](Colaborador &c) { c.nivel = 99; }, u, s, 0, seg10, Incorreto, FocoLogin::Usuario},
        {"excluído", [](Colaborador &c) { c.excluido = 1; }, u, s, 0, seg10, Inativo},
        {"bloqueado", [](Colaborador &c) { c.situacao = 0; }, u, s, 0, seg10, Inativo},
        {"07:59 recusado", horas, u, s, 1, segunda(QStringLiteral("07:59")), Fora, FocoLogin::Usuario},
        {"08:00 admitido", horas, u, s, 1, segunda(QStringLiteral("08:00")), {}},
        {"18:00 admitido", horas, u, s, 1, segunda(QStringLiteral("18:00")), {}},
        {"18:01 recusado", horas, u, s, 1, segunda(QStringLiteral("18:01")), Fora, FocoLogin::Usuario},
        {"horário não exigido", horas, u, s, 0, segunda(QStringLiteral("23:00")), {}},
        {"domingo", horas, u, s, 1, dia(QDate(2026, 12, 20), QStringLiteral("10:00")), Domingo, FocoLogin::Usuario},
        {"feriado da empresa 0", horas, u, s, 1, seg10, Feriado, FocoLogin::Usuario, 0},
        {"feriado da empresa do usuário", horas, u, s, 1, seg10, Feriado, FocoLogin::Usuario, 2},
        {"feriado de outra empresa", horas, u, s, 1, seg10, {}, FocoLogin::Nenhum, 3},
        {"feriado de outro dia", horas, u, s, 1, seg10, {}, FocoLogin::Nenhum, 0, QDate(2026, 12, 15)},
        {"sábado só com horário de semana", horas, u, s, 1, dia(QDate(2026, 12, 19), QStringLiteral("10:00")), Fora,
         FocoLogin::Usuario},
        {"sábado dentro do horário de sábado",
         [](Colaborador &c) {
             // Saturday has a range of its own: 11:00 lies within 08:00 to 12:00, while 13:00 in
             // the next case is refused although the weekday range would cover it.
             c.hrInicial = QStringLiteral("08:00");
             c.hrFinal = QStringLiteral("18:00");
             c.hrSabInicial = QStringLiteral("08:00");
             c.hrSabFinal = QStringLiteral("12:00");
         },
         u, s, 1, dia(QDate(2026, 12, 19), QStringLiteral("11:00")), {}},
        {"sábado depois do horário de sábado",
         [](Colaborador &c) {
             c.hrInicial = QStringLiteral("08:00");
             c.hrFinal = QStringLiteral("18:00");
             c.hrSabInicial = QStringLiteral("08:00");
             c.hrSabFinal = QStringLiteral("12:00");
         },
         u, s, 1, dia(QDate(2026, 12, 19), QStringLiteral("13:00")), Fora, FocoLogin::Usuario},
        {"sem horário de semana não testa nada", [](Colaborador &c) { c.hrInicial = QStringLiteral("8"); }, u, s, 1,
         dia(QDate(2026, 12, 20), QStringLiteral("03:00")), {}},
        {"sessão única (qualquer coisa além de 0) já aberta",
         [](Colaborador &c) {
             // insere writes no connection number, so this mark cannot be recognised as left by a
             // dead connection and the login has to refuse. Position 2 holds a 2 to show that a
             // value other than 0 and 1 also means a single session.
             c.logado = 1;
             c.paramentro = QStringLiteral("02011000");
         },
         u, s, 0, seg10, JaLogado},
        {"várias sessões permitidas",
         [](Colaborador &c) {
             c.logado = 1;
             c.paramentro = QStringLiteral("00011000");
         },
         u, s, 0, seg10, {}},
        {"sessão única com flag 1",
         [](Colaborador &c) {
             c.logado = 1;
             c.paramentro = QStringLiteral("01011000");
         },
         u, s, 0, seg10, JaLogado},
    };
    for (const Caso &c : casos) {
        // The previous case's rows must go first, because both the employee and the holiday are
        // inserted with code 1 again.
        dm().executa(QStringLiteral("delete from colaborador"));
        dm().executa(QStringLiteral("delete from feriado"));
        Colaborador col;
        c.ajusta(col);
        insere(col);
        if (c.feriadoEmpresa >= 0)
            dm().executa(QStringLiteral("insert into feriado (fer_codigo, fer_data, emp_codigo) values (1, ?, ?)"),
                         {c.feriadoData, c.feriadoEmpresa});
        expediente(c.expediente);
        agora = c.quando;
        mensagens.clear();
        // An admitted case leaves VigiaExpediente at 1. Without the reset, the check for 0 after a
        // refusal would read the earlier case's session.
        reiniciaSessao();
        TLogin login(dm());
        login.TrocaSenhaObrigatoria = [](const PedidoTrocaSenha &) { return true; };
        const RespostaLogin r = login.imEntrarClick(c.usuario, c.senha);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(r.resultado, ResultadoLogin::Concluido) << c.nome << " " << textos().join(u'|').toStdString();
            EXPECT_TRUE(mensagens.empty()) << c.nome;
            EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1) << c.nome;
        } else {
            EXPECT_EQ(r.resultado, ResultadoLogin::Recusado) << c.nome;
            EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
            EXPECT_TRUE(mensagens.empty()) << c.nome << ": the gate shows nothing itself";
            EXPECT_EQ(r.foco, c.foco) << c.nome;
            // Compared with the inserted value rather than 0, since the single-session cases start
            // with the mark at 1 and must keep it.
            EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), col.logado) << c.nome << ": nada gravado";
            EXPECT_EQ(sessao().VigiaExpediente, 0) << c.nome;
        }
    }
}

TEST_F(PortaLogin, ConclusaoPreencheASessao)
{
    Colaborador c;
    c.paramentro = QStringLiteral("00012000");  // position 3 collector, 5 account mode
    c.hrInicial = QStringLiteral("8");            // fewer than two characters
    c.hrFinal = QStringLiteral("18:00");
    // Holds just the separator of a time. Like the one-character start above, it reaches the
    // session as 00:00.
    c.hrSabInicial = QStringLiteral("  :  ");
    insere(c);
    QStringList linhas(179, QString(30, u'1'));
    linhas[97] = QString(30, u'0');  // line 98: "Cobrança"
    dm().executa(QStringLiteral("update nivelpermissao set nvp_acesso = ? where nvp_codigo = 1"),
                 {linhas.mid(0, 120).join(u'\r')});
    dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (7, 1, ?)"),
                 {QDate(2026, 12, 14)});
    // Scheduled for the database's own current_date, not for the 14/12/2026 of the fixture's
    // clock, and still counted as one of today.
    dm().executa(QStringLiteral("insert into cobranca (cob_codigo, emp_codigo, col_codigo, cob_dtagendamento) "
                                "values (1, 2, 1, current_date)"));
    // Set beforehand, so that the 0 expected below proves a reset by the login.
    sessao().AvisoDezMinutos = 1;

    TLogin login(dm());
    ASSERT_EQ(login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Concluido);
    const auto &u = sessao().InfoUsuario;
    EXPECT_EQ(u.Usr_Codigo, 1);
    EXPECT_EQ(u.Usr_Nome, QStringLiteral("ANA"));
    EXPECT_EQ(u.Usr_nomeCompleto, QStringLiteral("NOME ANA"));
    EXPECT_EQ(u.Usr_EmpCodigo, 2);
    EXPECT_EQ(u.Usr_EmpVisualiza, QStringLiteral("1,2"));
    EXPECT_EQ(u.Usr_Cobrador, 0);
    EXPECT_EQ(u.Usr_TpCaixa, 2);
    EXPECT_EQ(u.Usr_hrInicial, QStringLiteral("00:00"));
    EXPECT_EQ(u.usr_hrsabInicial, QStringLiteral("00:00"));
    EXPECT_EQ(u.Usr_hrFinal, QStringLiteral("18:00"));
    EXPECT_EQ(u.Usr_ImpAposRecebimento, 1) << "vazio vale 1";
    EXPECT_EQ(u.Usr_PreviewCarne, 0);
    EXPECT_EQ(u.Usr_CaiCodigo, 7);
    // The watch starts although SetUp stored cfg_hrexpediente as 0, so its start does not hang on
    // that switch.
    EXPECT_EQ(sessao().VigiaExpediente, 1);
    EXPECT_EQ(sessao().AvisoDezMinutos, 0);
    EXPECT_EQ(sessao().TabelaPermissao[1], QString(30, u'1'));
    EXPECT_EQ(sessao().TabelaPermissao[121], QString(30, u'0')) << "linha que falta nega";
    EXPECT_EQ(rotuloUsuario, QStringLiteral("Olá, ANA - CAIXA"));
    EXPECT_FALSE(supervisorVisivel);
    EXPECT_EQ(cobrancasHoje, 1);
    EXPECT_FALSE(iconeCobranca) << "o item Cobrança foi negado";
    EXPECT_EQ(QSettings().value(QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(UltimoUsuario(), QStringLiteral("ANA"));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1);
}

// Three characters are too few for the flags the login reads, of which position 5 is one. It
// throws instead of assuming values, and does so before the row is marked or the session gets a
// user, so the employee is not left shown as logged in.
TEST_F(PortaLogin, ParametroQuebradoNaoAbreSessao)
{
    Colaborador c;
    c.paramentro = QStringLiteral("000");
    insere(c);
    TLogin login(dm());
    EXPECT_THROW(login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), std::runtime_error);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, 0);
}

// A 1 in position 1 sends the login through TrocaSenhaObrigatoria before it finishes. The hook
// here changes no password, so the new flags in the row are the login's own write: 10011000
// becomes 00011000, with the other positions kept.
TEST_F(PortaLogin, TrocaObrigatoria)
{
    Colaborador c;
    c.paramentro = QStringLiteral("10011000");
    insere(c);
    TLogin login(dm());
    PedidoTrocaSenha pedido;
    login.TrocaSenhaObrigatoria = [&](const PedidoTrocaSenha &p) {
        pedido = p;
        return true;
    };
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Concluido);
    EXPECT_EQ(pedido.login, QStringLiteral("ANA"));
    EXPECT_EQ(pedido.colCodigo, 1);
    EXPECT_EQ(pedido.hashAtual, HashSenha(QStringLiteral("SEGREDO"))) << "compara com o hash, não com o digitado";
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 1).toString(), QStringLiteral("00011000"));
    EXPECT_EQ(encerrou, 0);
}

// A false from the hook means that the change was given up. The login then calls Encerra once and
// leaves position 1 set, so the next login asks for the change again; the mark stays at 0, so a
// single-session employee would not be shut out by the attempt.
TEST_F(PortaLogin, TrocaObrigatoriaCanceladaEncerraSemGravarMais)
{
    Colaborador c;
    c.paramentro = QStringLiteral("10011000");
    insere(c);
    TLogin login(dm());
    login.TrocaSenhaObrigatoria = [](const PedidoTrocaSenha &) { return false; };
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Encerrado);
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 1).toString(), QStringLiteral("10011000"));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);
    EXPECT_EQ(sessao().VigiaExpediente, 0);
}

// The flags 11011000 ask for both a password change and a single session. The mark has to be taken
// before the change is shown; taken afterwards, both workstations could pass the check while the
// first one's dialog is open. When the change is given up, the mark has to be released again.
TEST_F(PortaLogin, SessaoUnicaReservadaAntesDaTrocaDeSenha)
{
    // Two workstations on one database: the second logs ANA in while the
    // first still shows her mandatory password change.
    Colaborador c;
    c.paramentro = QStringLiteral("11011000");
    insere(c);
    const auto outra = banco().outraConexao();
    struct Caso {
        bool trocou;
        ResultadoLogin primeira;
        int logado;  // the mark once the first is done
    } casos[] = {{true, ResultadoLogin::Concluido, 1}, {false, ResultadoLogin::Encerrado, 0}};
    for (const Caso &k : casos) {
        // The first case ends with the mark taken and position 1 cleared. Without setting them
        // back, the second case would have no password change to give up.
        dm().executa(QStringLiteral("update colaborador set col_logado = 0, col_paramentro = '11011000'"));
        TLogin login(dm());
        RespostaLogin segunda;
        // The second login runs inside the hook, the moment when the first has passed its checks
        // and waits for the new password. It is over before the hook returns, so its refusal
        // cannot depend on how the first one ends.
        login.TrocaSenhaObrigatoria = [&](const PedidoTrocaSenha &) {
            TLogin outraEstacao(*outra);
            outraEstacao.TrocaSenhaObrigatoria = [](const PedidoTrocaSenha &) { return true; };
            segunda = outraEstacao.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
            return k.trocou;
        };
        EXPECT_EQ(login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado, k.primeira);
        EXPECT_EQ(segunda.resultado, ResultadoLogin::Recusado) << k.trocou;
        EXPECT_EQ(segunda.mensagem, JaLogado) << k.trocou;
        EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), k.logado) << k.trocou;
    }
    // The cancelled change let the mark go: the other workstation gets in.
    TLogin outraEstacao(*outra);
    outraEstacao.TrocaSenhaObrigatoria = [](const PedidoTrocaSenha &) { return true; };
    EXPECT_EQ(outraEstacao.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Concluido);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1);
}

// Four logins in one process (ANA, BIA, support, ANA again), so that whatever one user loaded has
// to be replaced or emptied by the next. The employees differ in company, visible companies,
// level, cash mode, contract setting and list profile. Going back to ANA shows that the support
// session leaves nothing behind either.
TEST_F(PortaLogin, CadaLoginRecarregaEmpresaNivelMenusEPerfis)
{
    for (int e : {1, 2, 3})
        dm().executa(QStringLiteral("update or insert into empresa (emp_codigo, emp_fantasia) values (?, ?) "
                                    "matching (emp_codigo)"),
                     {e, QStringLiteral("EMPRESA %1").arg(e)});
    Colaborador ana;
    ana.paramentro = QStringLiteral("00011000");
    ana.impContrato = QStringLiteral("LASER DA ANA");
    insere(ana);
    Colaborador bia{2, QStringLiteral("BIA"), QStringLiteral("B1")};
    // Position 5 is 2 here and 1 for ANA; that digit is the mode HabilitaCaixa receives.
    bia.paramentro = QStringLiteral("00012000");
    bia.empresa = 3;
    bia.nivel = 77;
    insere(bia);
    dm().executa(QStringLiteral("update colaborador set emp_visualiza = '3' where col_codigo = 2"));
    QStringList linhas(179, QString(30, u'1'));
    linhas[4] = QString(30, u'0');
    insereNivel(77, QStringLiteral("RESTRITO"), linhas.join(u'\r'));
    // One list profile per employee, with ten times the code as its filter: 10 for ANA, 20 for
    // BIA, none for support. The list name is stored in capitals and asked for as FrmTeste below,
    // so the search must not depend on case.
    for (int usuario : {1, 2})
        dm().executa(QStringLiteral("insert into configlista (cfl_lista, usr_codigo, cfl_filtro) values ('FRMTESTE', ?, ?)"),
                     {QString::number(usuario), usuario * 10});
    DefineSenhaSuporte(QStringLiteral("M4STER"));
    QList<int> modos;
    int permissoes = 0;
    int empresas = 0;
    auto &g = ganchosLogin();
    g.AplicaPermissoes = [&] { ++permissoes; };
    g.HabilitaCaixa = [&](int modo) { modos << modo; };
    g.CarregaEmp = [&] { ++empresas; };
    // Sorted, so that the comparison does not depend on the order in which the companies were
    // loaded.
    const auto codigosEmpresas = [this] {
        QList<int> r;
        for (int i = 0; i < dm().empresas().tamanho(); ++i)
            r << dm().empresas().valor(i, QStringLiteral("EMP_CODIGO")).toInt();
        std::sort(r.begin(), r.end());
        return r;
    };

    struct Passo {
        QString usuario, senha;
        int codigo, empresa;
        QList<int> empresasVistas;
        int modoCaixa;
        QString linha5;  // the level's line 5 in the session
        int filtro;      // the profile loaded (0: none)
    } passos[] = {
        {QStringLiteral("ANA"), QStringLiteral("SEGREDO"), 1, 2, {1, 2}, 1, QString(30, u'1'), 10},
        {QStringLiteral("BIA"), QStringLiteral("B1"), 2, 3, {3}, 2, QString(30, u'0'), 20},
        {QStringLiteral("SUPORTE"), QStringLiteral("M4STER"), 0, 0, {1, 2, 3}, ModoCaixaLivre, QString(), 0},
        {QStringLiteral("ANA"), QStringLiteral("SEGREDO"), 1, 2, {1, 2}, 1, QString(30, u'1'), 10},
    };
    int vez = 0;
    for (const Passo &p : passos) {
        ++vez;
        // Logs the previous user off first. On the first step and after the support login the code
        // is 0, which belongs to neither employee.
        GravaLogoff(sessao().InfoUsuario.Usr_Codigo);
        TLogin login(dm());
        ASSERT_NE(login.imEntrarClick(p.usuario, p.senha).resultado, ResultadoLogin::Recusado) << vez;
        const auto &u = sessao().InfoUsuario;
        EXPECT_EQ(u.Usr_Codigo, p.codigo) << vez;
        EXPECT_EQ(u.Usr_EmpCodigo, p.empresa) << vez;
        EXPECT_EQ(codigosEmpresas(), p.empresasVistas) << vez;
        EXPECT_EQ(u.Usr_ImpContrato, p.codigo == 1 ? QStringLiteral("LASER DA ANA") : QString()) << vez;
        EXPECT_EQ(sessao().TabelaPermissao[5], p.linha5) << vez;
        // modos grows by one entry per login, so index vez - 1 is this step's call and a skipped
        // call would shift the later ones.
        EXPECT_EQ(modos.value(vez - 1), p.modoCaixa) << vez;
        EXPECT_EQ(permissoes, vez) << "the menus follow every login";
        const auto perfil = FiltraCfgLista(QStringLiteral("FrmTeste"));
        EXPECT_EQ(perfil ? perfil->filtro : 0, p.filtro) << vez;
    }
    // Four logins, three calls: the support login has company 0 and loads no row for it.
    EXPECT_EQ(empresas, 3) << "the company row of every staff login";
}

// A staff row bears the support login's name, to show that the password decides which of the two
// is meant. The support password opens a supervisor session with code 0 and leaves the staff row
// unmarked; the row's own password opens an ordinary session with code 1 and takes the supervisor
// view away again.
TEST_F(PortaLogin, SuporteSoComSenhaDaInstalacao)
{
    Colaborador c;
    c.usuario = QStringLiteral("SUPORTE");
    c.senha = QStringLiteral("DOBANCO");
    insere(c);
    TLogin login(dm());
    const RespostaLogin semSenha = login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("KP4LIRVON"));
    EXPECT_EQ(semSenha.resultado, ResultadoLogin::Recusado);
    EXPECT_EQ(semSenha.mensagem, Incorreto) << "sem senha de suporte instalada não há login mestre";

    DefineSenhaSuporte(QStringLiteral("M4STER"));
    mensagens.clear();
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("M4STER")).resultado,
              ResultadoLogin::Suporte);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, 0);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Nome, QStringLiteral("SUPORTE"));
    EXPECT_EQ(rotuloUsuario, QStringLiteral("SUPORTE - SUPERVISOR"));
    EXPECT_TRUE(supervisorVisivel);
    EXPECT_EQ(sessao().VigiaExpediente, 0);
    EXPECT_TRUE(sessao().SessaoSuporte);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);

    // The staff row named SUPORTE still logs in with its own password, as
    // staff: the name grants nothing.
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("DOBANCO")).resultado,
              ResultadoLogin::Concluido);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, 1);
    EXPECT_FALSE(sessao().SessaoSuporte) << "um login de colaborador encerra a sessão de suporte";
    EXPECT_FALSE(supervisorVisivel);
}

// The hash an earlier version kept in the settings file opens nothing at the
// login, which never reads the file (its workstation's user can write it):
// only once the database administrator brought it into the database. From
// then on the file's lines count for nothing, and removing them removes
// nothing.
TEST_F(PortaLogin, SuporteComOHashDoBanco)
{
    insere(Colaborador{});
    // Set through the ordinary call just to obtain a real hash. It is read from cfg_senhasuporte,
    // the column is emptied and the hash goes into the installation file, which gives the starting
    // state: a hash in the file and none in the database.
    DefineSenhaSuporte(QStringLiteral("ANTIGA"), 1000);
    const QString hash = umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).toString();
    dm().executa(QStringLiteral("update config set cfg_senhasuporte = null where cfg_codigo = 1"));
    Instalacao::defineValor(QStringLiteral("suporte/senha"), hash);

    TLogin login(dm());
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("ANTIGA")).mensagem, Incorreto);
    EXPECT_TRUE(umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).isNull());
    EXPECT_EQ(Instalacao::valor(QStringLiteral("suporte/senha")).toString(), hash) << "left for the administrator";
    EXPECT_FALSE(sessao().SessaoSuporte);

    // What the command-line options do once his password was typed.
    EXPECT_TRUE(TrazSenhaSuporteDaInstalacao());
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("ANTIGA")).resultado,
              ResultadoLogin::Suporte);
    // The transfer carries the hash over as it is, without hashing it again, and removes the key
    // from the file.
    EXPECT_EQ(umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).toString(), hash);
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/senha")).isValid());

    // Another hash written into the file later opens nothing.
    DefineSenhaSuporte(QStringLiteral("DOARQUIVO"), 1000);
    // DefineSenhaSuporte writes over the column, so the second hash is copied out and the first
    // put back. File and database then hold different hashes, and the two logins that follow show
    // which one counts.
    const QString outro = umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).toString();
    dm().executa(QStringLiteral("update config set cfg_senhasuporte = ? where cfg_codigo = 1"), {hash});
    Instalacao::defineValor(QStringLiteral("suporte/senha"), outro);
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("DOARQUIVO")).resultado,
              ResultadoLogin::Recusado);
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("SUPORTE"), QStringLiteral("ANTIGA")).resultado,
              ResultadoLogin::Suporte);
}

TEST_F(PortaLogin, ExisteUsuarioComLoginMesmoExcluido)
{
    EXPECT_FALSE(ExisteUsuarioComLogin());
    Colaborador c;
    c.usuario = QStringLiteral("  ");
    insere(c);
    EXPECT_FALSE(ExisteUsuarioComLogin()) << "nome em branco não é login";
    c.codigo = 2;
    c.usuario = QStringLiteral("ANA");
    c.excluido = 1;
    insere(c);
    EXPECT_TRUE(ExisteUsuarioComLogin()) << "uma linha excluída com login basta";
    // Two rows are in the table by now, an undeleted one with a blank login and the deleted ANA.
    // The count is still 1, so it follows another rule than the check above.
    EXPECT_EQ(QtdeUsuarios(), 1);
}

// Two rows may hold the same login name. The row is settled first, an active one before inactive
// or deleted ones and then the lowest code, and the typed password is compared with that row
// alone. This is why the second row's own password is refused while both are active, instead of
// opening the second row's session.
TEST_F(PortaLogin, SoALinhaDoLoginEntraEAAtivaVence)
{
    // Twins of an older database: rows 1 and 2 share the login "ANA".
    struct Caso {
        const char *nome;
        std::function<void(Colaborador &um, Colaborador &dois)> ajusta;
        QString senha;
        int codigo;  // the session's code; 0 when refused
        QString mensagem;
    } casos[] = {
        {"excluída com a mesma senha não tranca a ativa", [](Colaborador &um, Colaborador &) { um.excluido = 1; },
         QStringLiteral("SEGREDO"), 2, {}},
        {"inativa com a mesma senha não tranca a ativa", [](Colaborador &um, Colaborador &) { um.situacao = 0; },
         QStringLiteral("SEGREDO"), 2, {}},
        {"a senha da excluída não abre nada",
         [](Colaborador &um, Colaborador &dois) {
             // With row 1 deleted, row 2 owns the name and has another password, so the deleted
             // row's password gets the ordinary wrong-password reply.
             um.excluido = 1;
             um.senha = QStringLiteral("ANTIGA");
             dois.senha = QStringLiteral("NOVA");
         },
         QStringLiteral("ANTIGA"), 0, Incorreto},
        {"duas ativas: a de menor código", [](Colaborador &, Colaborador &) {}, QStringLiteral("SEGREDO"), 1, {}},
        {"a senha da segunda não abre a sessão da primeira nem a sua",
         [](Colaborador &, Colaborador &dois) { dois.senha = QStringLiteral("DELA"); }, QStringLiteral("DELA"), 0,
         Incorreto},
        {"só inativas: a de menor código diz que não está ativa",
         [](Colaborador &um, Colaborador &dois) {
             // No row is active, so row 1 answers as the lowest code. Its password fits, which is
             // why the reply is the inactive one and not the wrong-password one.
             um.situacao = 0;
             dois.excluido = 1;
         },
         QStringLiteral("SEGREDO"), 0, Inativo},
    };
    for (const Caso &c : casos) {
        dm().executa(QStringLiteral("delete from colaborador"));
        Colaborador um;
        Colaborador dois;
        dois.codigo = 2;
        // A company of its own for row 2 lets the last check tell whose row filled the session: 2
        // for row 1, 3 for row 2.
        dois.empresa = 3;
        c.ajusta(um, dois);
        insere(um);
        insere(dois);
        reiniciaSessao();
        TLogin login(dm());
        const RespostaLogin r = login.imEntrarClick(QStringLiteral("ANA"), c.senha);
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, c.codigo) << c.nome;
        if (c.codigo) {
            EXPECT_EQ(sessao().InfoUsuario.Usr_EmpCodigo, c.codigo == 1 ? 2 : 3) << c.nome;
        }
    }
}

class Reautenticacao : public ComLogin {};

// A typed user and password are confirmed in two modes. Without gerente it must be the employee
// whose session is open, so BIA's correct password fails while ANA is logged in; with gerente
// another employee may confirm, provided gerenteExclusao is set on the row. CAIO, deleted, and
// DANI, blocked, fail in the second mode despite the right password and that flag.
TEST_F(Reautenticacao, SoColaboradorAtivoNaoExcluidoComDireito)
{
    Colaborador ana;
    insere(ana);
    Colaborador bia{2, QStringLiteral("BIA"), QStringLiteral("B1")};
    bia.gerenteExclusao = 1;
    insere(bia);
    Colaborador gerenteExcluido{3, QStringLiteral("CAIO"), QStringLiteral("C1")};
    gerenteExcluido.gerenteExclusao = 1;
    gerenteExcluido.excluido = 1;
    insere(gerenteExcluido);
    Colaborador gerenteBloqueado{4, QStringLiteral("DANI"), QStringLiteral("D1")};
    gerenteBloqueado.gerenteExclusao = 1;
    gerenteBloqueado.situacao = 0;
    insere(gerenteBloqueado);
    sessao().InfoUsuario.Usr_Codigo = 1;

    const QString nao = QStringLiteral("Usuário não autenticado.");
    struct Caso {
        QString usuario, senha;
        bool gerente, ok;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("ANA"), QStringLiteral("segredo"), false, true, {}},
        {QStringLiteral("ANA"), QStringLiteral("ERRADA"), false, false, nao},
        {QStringLiteral("BIA"), QStringLiteral("B1"), false, false, nao},  // not the logged user
        {QStringLiteral("ANA"), QString(), false, false, QStringLiteral("Preencha o usuário e senha para autenticação.")},
        {QStringLiteral("BIA"), QStringLiteral("B1"), true, true, {}},
        {QStringLiteral("ANA"), QStringLiteral("SEGREDO"), true, false,
         QStringLiteral("Usuário não autentica, verifique se o usuário é gerente de exclusão.")},
        {QStringLiteral("CAIO"), QStringLiteral("C1"), true, false, nao},  // deleted
        {QStringLiteral("DANI"), QStringLiteral("D1"), true, false, nao},  // blocked
    };
    for (const Caso &c : casos) {
        const ResultadoAutenticacao r = AutenticaColaborador(dm(), c.usuario, c.senha, c.gerente);
        EXPECT_EQ(r.autenticado, c.ok) << c.usuario.toStdString() << c.gerente;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.usuario.toStdString() << c.gerente;
    }
    // The result names who confirmed, BIA with code 2, not the session's ANA, so a caller can tell
    // who gave the authorisation.
    const ResultadoAutenticacao r = AutenticaColaborador(dm(), QStringLiteral("BIA"), QStringLiteral("B1"), true);
    EXPECT_EQ(r.nome, QStringLiteral("NOME BIA"));
    EXPECT_EQ(r.codigo, 2);

    sessao().InfoUsuario.Usr_Codigo = 0;  // support session: nobody is the logged user
    EXPECT_FALSE(AutenticaColaborador(dm(), QStringLiteral("ANA"), QStringLiteral("SEGREDO"), false).autenticado);
}

// The login's rule on who owns a name holds here too, with the session on row 2. If row 1 is
// deleted, row 2 owns the name and passes. If both are active, row 1 owns it, and the same
// password fails because the session's code 2 is not the owner's.
TEST_F(Reautenticacao, SoALinhaDoLogin)
{
    // Rows 1 and 2 share the login "ANA"; the session is row 2's.
    struct Caso {
        const char *nome;
        std::function<void(Colaborador &um, Colaborador &dois)> ajusta;
        QString senha;
        bool gerente, ok;
    } casos[] = {
        {"a excluída não conta", [](Colaborador &um, Colaborador &) { um.excluido = 1; }, QStringLiteral("SEGREDO"),
         false, true},
        {"o gerente excluído com a mesma senha não autoriza",
         [](Colaborador &um, Colaborador &) {
             // The right of a deleted row must not carry over: row 2 owns the name now, and its
             // gerenteExclusao is 0 although the password fits both rows.
             um.excluido = 1;
             um.gerenteExclusao = 1;
         },
         QStringLiteral("SEGREDO"), true, false},
        {"a senha da segunda não é a da dona do nome",
         [](Colaborador &, Colaborador &dois) { dois.senha = QStringLiteral("DELA"); }, QStringLiteral("DELA"), false,
         false},
        {"duas ativas: a sessão da segunda não é a dona do nome", [](Colaborador &, Colaborador &) {},
         QStringLiteral("SEGREDO"), false, false},
    };
    for (const Caso &c : casos) {
        dm().executa(QStringLiteral("delete from colaborador"));
        Colaborador um;
        Colaborador dois;
        dois.codigo = 2;
        c.ajusta(um, dois);
        insere(um);
        insere(dois);
        sessao().InfoUsuario.Usr_Codigo = 2;
        const ResultadoAutenticacao r = AutenticaColaborador(dm(), QStringLiteral("ANA"), c.senha, c.gerente);
        EXPECT_EQ(r.autenticado, c.ok) << c.nome;
        if (c.ok) {
            EXPECT_EQ(r.codigo, 2) << c.nome;
        }
    }
}

class TrocaDeSenha : public ComLogin {};

// Each refused case would pass the other tests, so its message comes from the one it is about. The
// cases share one row and the saving one has to stay last, since after it the current password is
// a different one.
TEST_F(TrocaDeSenha, TestesNaOrdemEGravacaoSemLog)
{
    insere(Colaborador{});
    const QString hash = HashSenha(QStringLiteral("SEGREDO"));
    struct Caso {
        QString atual, nova, confirmacao, mensagem;
        bool gravou;
    } casos[] = {
        {QStringLiteral("ERRADA"), QStringLiteral("NOVA"), QStringLiteral("NOVA"), QStringLiteral("A senha atual não confere"), false},
        {QStringLiteral("SEGREDO"), QStringLiteral("SEGREDO"), QStringLiteral("SEGREDO"),
         QStringLiteral("A nova senha não pode ser igual a senha anterior."), false},
        {QStringLiteral("SEGREDO"), QStringLiteral("NOVA"), QStringLiteral("NOVB"),
         QStringLiteral("A senha e a confirmação da senha não conferem"), false},
        {QStringLiteral("SEGREDO"), QStringLiteral("NOVA"), QStringLiteral("NOVA"), QStringLiteral("Senha alterada com sucesso."), true},
    };
    for (const Caso &c : casos) {
        mensagens.clear();
        const Desfecho r = AlteraSenha(dm(), hash, 1, c.atual, c.nova, c.confirmacao);
        EXPECT_EQ(r.ok(), c.gravou);
        EXPECT_EQ(r.texto, c.mensagem);
        EXPECT_TRUE(textos().isEmpty()) << "the rule shows nothing itself";
    }
    EXPECT_EQ(HashSenhaGuardada(dm(), 1), HashSenha(QStringLiteral("NOVA")));
    // A screen that read the password before it changed: the typed current
    // password is checked against the one stored now.
    const Desfecho velha = AlteraSenha(dm(), hash, 1, QStringLiteral("SEGREDO"), QStringLiteral("OUTRA"),
                                       QStringLiteral("OUTRA"));
    // The hash the screen holds still matches the typed password here, so a check against that
    // hash alone would have let the change through.
    EXPECT_TRUE(velha.recusou());
    EXPECT_EQ(velha.texto, QStringLiteral("A senha atual não confere"));
    EXPECT_EQ(HashSenhaGuardada(dm(), 1), HashSenha(QStringLiteral("NOVA")));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from logsql"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0) << "a troca de senha não vai para o logsql";
}

class MarcaDeLogado : public ComLogin {};

// ANA (one session) logged in on another workstation whose program then died
// without logging off: her next login takes over the mark the dead
// connection left. While that workstation's session is alive she is refused,
// and so is a mark no connection is known for.
TEST_F(MarcaDeLogado, SessaoUnicaDeProgramaQueMorreuEntraDeNovo)
{
    Colaborador c;
    c.paramentro = QStringLiteral("01011000");
    insere(c);
    // Logs in through the given connection, so the mark it writes names that connection's
    // attachment.
    const auto entra = [](TDm &banco) {
        TLogin login(banco);
        return login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
    };
    auto outra = banco().outraConexao();
    ASSERT_EQ(entra(*outra).resultado, ResultadoLogin::Concluido);

    const RespostaLogin viva = entra(dm());
    EXPECT_EQ(viva.resultado, ResultadoLogin::Recusado);
    EXPECT_EQ(viva.mensagem, JaLogado);

    const QVariant conexaoMorta = campo(QStringLiteral("col_logadoconexao"), 1);
    outra.reset();  // the program dies: its connection goes, the mark stays
    // The mark is still at 1, so the admission that follows can come only from finding its
    // attachment gone, not from a cleared mark.
    ASSERT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1);
    EXPECT_EQ(entra(dm()).resultado, ResultadoLogin::Concluido);
    EXPECT_NE(campo(QStringLiteral("col_logadoconexao"), 1), conexaoMorta) << "a marca é da nova conexão";

    // Now hers is the live one: another workstation is refused.
    auto terceira = banco().outraConexao(QStringLiteral("terceira"));
    const RespostaLogin recusada = entra(*terceira);
    EXPECT_EQ(recusada.resultado, ResultadoLogin::Recusado);
    EXPECT_EQ(recusada.mensagem, JaLogado);

    // A mark without its connection cannot be told dead.
    dm().executa(QStringLiteral("update colaborador set col_logadoconexao = null where col_codigo = 1"));
    // With no number to look up, a mark at 1 counts as a live session. In doubt the login refuses
    // rather than allow a second one.
    EXPECT_EQ(entra(*terceira).resultado, ResultadoLogin::Recusado);
}

// ANA (one session) is logged in when the program's connection is opened
// again (here by the database check, which closes it): her mark follows the
// new attachment, so the old one's end does not let a second session of hers in.
TEST_F(MarcaDeLogado, SessaoUnicaSegueAConexaoReaberta)
{
    Colaborador c;
    c.paramentro = QStringLiteral("01011000");
    insere(c);
    const auto entra = [](TDm &banco) {
        return TLogin(banco).imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
    };
    ASSERT_EQ(entra(dm()).resultado, ResultadoLogin::Concluido);
    const QVariant antes = campo(QStringLiteral("col_logadoconexao"), 1);

    // The check closes and reopens this connection, and Firebird gives the new attachment another
    // number. Unless reopening rewrites the mark, the row would name an attachment that no longer
    // exists.
    VerificacaoDoBanco(dm());
    ASSERT_TRUE(dm().conectado());
    QSqlQuery q = dm().executa(QStringLiteral("select current_connection from rdb$database"));
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(0), antes) << "the check opened another attachment";
    // With the old number still stored, the login from the other connection below would take the
    // mark for a dead one and be let in.
    EXPECT_EQ(campo(QStringLiteral("col_logadoconexao"), 1).toLongLong(), q.value(0).toLongLong());

    auto outra = banco().outraConexao();
    const RespostaLogin segunda = entra(*outra);
    EXPECT_EQ(segunda.resultado, ResultadoLogin::Recusado);
    EXPECT_EQ(segunda.mensagem, JaLogado);
}

// ANA (one session) works on workstation A when its link falls and the
// server drops its connection; she logs in on B, which takes the dead
// connection's mark over. A's link comes back: at its next tick it is told
// and ends, and its logoff leaves B's mark, so a third login is still
// refused; B's own logoff clears it.
TEST_F(MarcaDeLogado, SessaoTomadaEAvisadaEEncerradaESeuLogoffNaoLiberaAOutra)
{
    Colaborador c;
    c.paramentro = QStringLiteral("01011000");
    insere(c);
    // GravaLogoff and tmPrincipalTimer take no connection and work through the current data
    // module. The test plays several programs in one process, so the module is switched for a
    // station's steps and put back afterwards.
    TDm *const programa = DmAtual();
    // Each workstation's program has its own data module.
    const auto naEstacao = [&](TDm &estacao, const std::function<void()> &faz) {
        DefineDm(&estacao);
        faz();
        DefineDm(programa);
    };
    const auto entra = [&](TDm &estacao) {
        RespostaLogin r;
        naEstacao(estacao, [&] { r = TLogin(estacao).imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")); });
        return r;
    };
    ASSERT_EQ(entra(dm()).resultado, ResultadoLogin::Concluido);
    const qint64 conexaoA = campo(QStringLiteral("col_logadoconexao"), 1).toLongLong();
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:00"))), AcaoExpediente::Nenhuma) << "the mark is hers";

    auto b = banco().outraConexao(QStringLiteral("estacaoB"));
    // Deleting a row of mon$attachments makes the Firebird server end that attachment, which plays
    // the broken link. B has to do it, as A's own connection is the one that goes.
    b->executa(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"), {conexaoA});
    ASSERT_EQ(entra(*b).resultado, ResultadoLogin::Concluido) << "the dead connection's mark is taken over";
    QSqlQuery q = b->executa(QStringLiteral("select current_connection from rdb$database"));
    ASSERT_TRUE(q.next());
    const qint64 conexaoB = q.value(0).toLongLong();
    q = QSqlQuery();

    // A's link comes back with its next statement ("TENTAR RECONEXÃO"): the
    // next tick reads the mark at once, not a minute later.
    int perguntas = 0;
    // Answers the question about the lost connection with yes and counts how often it is asked,
    // which must be once. It is emptied again below because it refers to a local variable.
    TDm::DefineAvisoConexaoPerdida([&] { return ++perguntas > 0; });
    mensagens.clear();
    // A's first statement since its attachment ended: it meets the lost link, reconnects and reads
    // B's number. Reconnecting therefore did not move the mark back to A, as it would have done
    // had the mark still been A's.
    EXPECT_EQ(campo(QStringLiteral("col_logadoconexao"), 1).toLongLong(), conexaoB);
    TDm::DefineAvisoConexaoPerdida({});
    EXPECT_EQ(perguntas, 1);
    ASSERT_TRUE(dm().conectado());
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:00")).addSecs(10)), AcaoExpediente::SessaoTomada);
    EXPECT_EQ(textos(), QStringList{MensagemSessaoTomada()});
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:05"))), AcaoExpediente::Nenhuma) << "told once";

    // Its closing logs off: B's mark stays.
    GravaLogoff(1);
    // The logoff has to leave a mark that names another connection. Clearing it by the employee's
    // code alone would let a third login in while B's session is running.
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1);
    EXPECT_EQ(campo(QStringLiteral("col_logadoconexao"), 1).toLongLong(), conexaoB);
    auto terceira = banco().outraConexao(QStringLiteral("terceira"));
    const RespostaLogin recusada = entra(*terceira);
    EXPECT_EQ(recusada.resultado, ResultadoLogin::Recusado);
    EXPECT_EQ(recusada.mensagem, JaLogado);

    // The same call under B's module, whose attachment the mark names, so this time it does clear
    // the mark.
    naEstacao(*b, [] { GravaLogoff(1); });
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);
    EXPECT_EQ(entra(*terceira).resultado, ResultadoLogin::Concluido);
}

// A mark the release screen cleared leaves the session running; once a login
// elsewhere holds it, the session reads it within a minute, is told and ends.
TEST_F(MarcaDeLogado, SessaoLiberadaSegueAteOutroLoginTomarAMarca)
{
    Colaborador c;
    c.paramentro = QStringLiteral("01011000");
    insere(c);
    ASSERT_EQ(TLogin(dm()).imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Concluido);
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:00"))), AcaoExpediente::Nenhuma);
    // The release sets col_logado to 0 without ending the session. A cleared mark belongs to no
    // other login, so the tick at 09:01 lets ANA go on.
    ASSERT_TRUE(DeslogaUsuario(1, false).ok);
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:01"))), AcaoExpediente::Nenhuma) << "released, not taken";

    auto b = banco().outraConexao(QStringLiteral("estacaoB"));
    TDm *const programa = DmAtual();
    // B's login runs with B's module current, as in a program of its own. The first program's
    // module has to be back before its timer is tried again.
    DefineDm(b.get());
    ASSERT_EQ(TLogin(*b).imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO")).resultado,
              ResultadoLogin::Concluido);
    DefineDm(programa);
    mensagens.clear();
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:01")).addSecs(30)), AcaoExpediente::Nenhuma)
        << "read again only after a minute";
    // 09:02:01 is 61 seconds after the reading at 09:01, so the mark is read again and found to be
    // B's. The tick before came after just 30 seconds.
    EXPECT_EQ(tmPrincipalTimer(segunda(QStringLiteral("09:02")).addSecs(1)), AcaoExpediente::SessaoTomada);
    EXPECT_EQ(textos(), QStringList{MensagemSessaoTomada()});
    EXPECT_EQ(encerrou, 1);
}

TEST_F(MarcaDeLogado, LogoffELiberacao)
{
    insereTresUsuarios();
    // insere stored this mark without a connection number, and the logoff clears it all the same;
    // what it leaves alone is a mark naming another connection.
    GravaLogoff(1);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);

    EXPECT_EQ(DeslogaUsuario(3, false).mensagem, QStringLiteral("Esse usuário não está logado."));
    const ResultadoDeslogar um = DeslogaUsuario(2, false);
    EXPECT_TRUE(um.ok);
    EXPECT_EQ(um.mensagem, QStringLiteral("Usuário deslogado com sucesso."));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 2).toInt(), 0);
    EXPECT_EQ(BuscaNomeUsuario(2), QStringLiteral("NOME U2"));
    EXPECT_EQ(BuscaNomeUsuario(99), QString());

    dm().executa(QStringLiteral("update colaborador set col_logado = 1"));
    // With true as the second argument the code selects nobody: 0 matches no employee, and the
    // marks of all three rows go.
    EXPECT_TRUE(DeslogaUsuario(0, true).ok);
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_logado <> 0"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// On a server the workstations come in with a database user that sees only
// his own connections: a mark left by a dead connection of the same user is
// taken over; one of another user cannot be told dead, and still refuses.
TEST_F(MarcaDeLogado, NoServidorSoAMarcaQueOUsuarioDoBancoVeMortaETomada)
{
    // The rule depends on separate database users, so the test starts a server of its own and
    // works on a copy of the model database. The rows that SetUp stored are not in that copy and
    // are inserted again by hand.
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    {
        TDm administrador(QStringLiteral("administrador"));
        administrador.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
        for (const char *sql : {"create user OPERADOR password 'operador1'", "create user OUTRO password 'outro1'"})
            administrador.executa(QString::fromLatin1(sql));
        // The new users own none of the tables. The block walks the catalogue and grants rights on
        // whatever is not a system object, first tables and views, then generators. A null
        // rdb$system_flag counts as 0, and the quotes around each name keep its exact spelling.
        administrador.executa(QStringLiteral(
            "execute block as declare n varchar(63); begin "
            "for select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$system_flag, 0) = 0 into n do "
            "execute statement 'grant all on \"' || n || '\" to public'; "
            "for select trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0 into n do "
            "execute statement 'grant usage on generator \"' || n || '\" to public'; end"));
        administrador.executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_hrexpediente) "
                                             "values (1, 0) matching (cfg_codigo)"));
        administrador.executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) "
                                             "values (1, 'CAIXA', ?)"),
                              {QStringList(179, QString(30, u'1')).join(u'\r')});
        administrador.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, "
                                             "col_paramentro, col_situacao, col_excluido, col_logado, emp_codigo, "
                                             "nvp_codigo, emp_visualiza) values (1, 'NOME ANA', 'ANA', ?, '01011000', "
                                             "1, 0, 0, 2, 1, '1,2')"),
                              {HashSenha(QStringLiteral("SEGREDO"))});
    }
    TDm *const antes = DmAtual();
    const auto entra = [&](TDm &estacao) {
        DefineDm(&estacao);
        const RespostaLogin r = TLogin(estacao).imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
        DefineDm(antes);
        return r.resultado;
    };
    // Each workstation gets a connection of its own name. primeira and segunda come in as the same
    // database user, outra as a different one.
    const auto estacao = [&](const QString &nome, const QString &usuario, const QString &senha) {
        auto dm = std::make_unique<TDm>(nome);
        dm->ConectaBanco(database, usuario, senha);
        return dm;
    };
    auto primeira = estacao(QStringLiteral("primeira"), QStringLiteral("OPERADOR"), QStringLiteral("operador1"));
    auto segunda = estacao(QStringLiteral("segunda"), QStringLiteral("OPERADOR"), QStringLiteral("operador1"));
    auto outra = estacao(QStringLiteral("outra"), QStringLiteral("OUTRO"), QStringLiteral("outro1"));
    ASSERT_EQ(entra(*primeira), ResultadoLogin::Concluido);
    EXPECT_EQ(entra(*segunda), ResultadoLogin::Recusado) << "a sessão está viva";
    EXPECT_EQ(entra(*outra), ResultadoLogin::Recusado);

    primeira.reset();  // its program dies
    // A dead attachment is as invisible to this user as the live one was, so the two cannot be
    // told apart and the login refuses. The next one, with the first one's database user, can see
    // that the attachment is gone and takes the mark over.
    EXPECT_EQ(entra(*outra), ResultadoLogin::Recusado) << "outro usuário do banco não vê a conexão dela";
    EXPECT_EQ(entra(*segunda), ResultadoLogin::Concluido);
    EXPECT_EQ(entra(*outra), ResultadoLogin::Recusado) << "a sessão da segunda está viva";
}

class EscritasDoColaborador : public ComLogin {};

// The staff editor is saving ANA's name, her row held, when the login, her
// password change, a release, a delete or the password flags write to her
// row: each waits for the save, runs again and both stay, instead of failing
// on the held row (or, at the login, leaving the flag as it was).
TEST_F(EscritasDoColaborador, EsperamASalvaDoCadastroEGuardamAsDuas)
{
    insere(Colaborador{});
    Colaborador bia;
    bia.codigo = 2;
    bia.usuario = QStringLiteral("BIA");
    insere(bia);
    const auto entra = [&] {
        TLogin login(dm());
        login.TrocaSenhaObrigatoria = [](const PedidoTrocaSenha &) { return true; };
        const RespostaLogin r = login.imEntrarClick(QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
        return r.resultado == ResultadoLogin::Concluido ? Desfecho::feito() : Desfecho::erro(r.mensagem);
    };
    struct Caso {
        const char *nome;
        const char *antes;       // her flags and mark before
        const char *espera;      // the statement the write waits in, and no other of it
        const char *paramentro;  // the flags the editor saves with her name
        std::function<Desfecho()> escreve;
        const char *conferencia;  // besides her new name
    };
    // The order counts: both login cases need the first password, which the third case changes,
    // and the deletion comes last because a deleted employee could not log in.
    const Caso casos[] = {
        {"login de sessão única", "col_paramentro = '01011000', col_logado = 0", "coalesce(col_logado,0) = 0",
         "01011000", entra, "col_logado = 1"},
        // The editor set another flag: the login clears the change flag on the flags it saved.
        {"login com troca obrigatória", "col_paramentro = '10011000', col_logado = 0",
         "col_paramentro from colaborador where", "10011001", entra, "col_paramentro = '00011001' and col_logado = 1"},
        {"troca de senha", "col_logado = 0", "col_senha from colaborador where", "00011000",
         [&] {
             return AlteraSenha(dm(), HashSenha(QStringLiteral("SEGREDO")), 1, QStringLiteral("SEGREDO"),
                                QStringLiteral("NOVA"), QStringLiteral("NOVA"));
         },
         "col_senha is not null"},
        {"saída", "col_logado = 1", "set col_logado = 0", "00011000",
         [] {
             // GravaLogoff returns nothing, so this case is judged by the row alone.
             GravaLogoff(1);
             return Desfecho::feito();
         },
         "col_logado = 0"},
        {"liberação", "col_logado = 1", "set col_logado = 0", "00011000",
         [] {
             const ResultadoDeslogar r = DeslogaUsuario(1, false);
             return r.ok ? Desfecho::feito() : Desfecho::erro(r.mensagem);
         },
         "col_logado = 0"},
        {"exigir troca de todos", "col_logado = 0", "set col_paramentro", "00011001",
         [] { return ExigeTrocaSenhaTodos(true); }, "col_paramentro = '10011001'"},
        {"exclusão", "col_logado = 0", "set col_excluido", "00011000",
         [&] { return ExcluiColaborador(dm(), 1, teste::TelaColaborador); }, "col_excluido = 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Becomes the name the editor saves. It differs from case to case, so the count at the end
        // cannot be met by an earlier save.
        const QString nome = QString::fromUtf8(c.nome).toUpper();
        // Sets the starting flags and mark before the editor takes the row; afterwards this update
        // would itself run into the held row.
        dm().executa(QStringLiteral("update colaborador set %1 where col_codigo = 1").arg(QLatin1String(c.antes)));
        // The editor works on another connection, b: it locks the row and updates name and flags
        // there, while the write under test uses dm(). The last argument is the piece of SQL by
        // which the waiting statement is recognised.
        teste::GravacaoEmCurso editor(
            banco(), dm(),
            [&](TDm &b) {
                b.executa(QStringLiteral("select col_codigo from colaborador where col_codigo = 1 with lock"));
                b.executa(QStringLiteral("update colaborador set col_nome = ?, col_paramentro = ? "
                                         "where col_codigo = 1"),
                          {nome, QString::fromLatin1(c.paramentro)});
            },
            QString::fromLatin1(c.espera));
        ASSERT_TRUE(editor.segura()) << editor.erro().toStdString();
        const Desfecho d = c.escreve();
        // Must be true, or the write got through without meeting the held row and the case would
        // say nothing about the collision.
        EXPECT_TRUE(editor.libera()) << "the write did not meet the save: " << editor.erro().toStdString();
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        // One row has to show both writes, the editor's name and the effect of the other. In the
        // mandatory change that effect is 00011001: the final 1 comes from the editor, the leading
        // 0 from the login. Flags computed from the row as it was before the save would have given
        // 00011000.
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_codigo = 1 and "
                                                  "col_nome = ? and %1")
                                       .arg(QLatin1String(c.conferencia)),
                                   {nome});
        EXPECT_TRUE(q.next() && q.value(0).toInt() == 1);
    }
    // Checked here because the table's condition for the password change asks just for a column
    // that is not null. It also shows that the writes after it kept the new password.
    EXPECT_TRUE(ConfereSenha(QStringLiteral("NOVA"), HashSenhaGuardada(dm(), 1)));
}

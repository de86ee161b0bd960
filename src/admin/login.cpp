#include "admin/login.h"

#include "core/base/textos.h"
#include "admin/expediente.h"
#include "admin/ganchos.h"
#include "admin/loginunico.h"
#include "admin/logoff.h"
#include "admin/parametrocolaborador.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/cfglista.h"
#include "core/database/listagem.h"
#include "admin/permissao.h"
#include "admin/relogio.h"
#include "admin/senhas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <QSettings>
#include <QSqlRecord>

namespace velkor {

namespace {
const QString SqlUsuario = QStringLiteral(
    "select b.nvp_acesso, b.nvp_descricao, a.col_codigo, a.emp_codigo, a.col_paramentro, a.col_usuario, "
    "a.col_nome, a.col_senha, a.emp_visualiza, a.cta_codigo, a.plc_codigo, a.pes_codigo, a.col_comissao, "
    "a.col_impcontrato, a.col_impcarterinha, a.col_impcarne, a.col_miniimpressora, a.col_hrinicial, "
    "a.col_hrfinal, a.col_hrsabinicial, a.col_hrsabfinal, a.col_crm, a.col_atsolicitacaocad, a.col_bxcarteira, "
    "a.col_telacobranca, a.col_alterahist, a.col_pcimpreq, a.col_msgboas, a.col_previewcontrato, "
    "a.col_previewcarne, a.col_previewcarterinha, a.col_previewremautrec, a.col_impaposreceber, "
    "a.col_situacao, a.col_logado, a.col_excluido, a.col_dtnascimento "
    "from colaborador a inner join nivelpermissao b on b.nvp_codigo = a.nvp_codigo "
    "where a.col_usuario = ? order by ");

QString texto(const QSqlQuery &q, const char *campo) { return q.value(QString::fromLatin1(campo)).toString(); }
QString blob(const QSqlQuery &q, const char *campo)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : QString::fromUtf8(v.toByteArray());
}
int inteiro(const QSqlQuery &q, const char *campo, int seNulo = 0)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    return v.isNull() ? seNulo : v.toInt();
}

LinhaLogin leLinha(const QSqlQuery &q)
{
    LinhaLogin l;
    l.nvp_acesso = blob(q, "nvp_acesso");
    l.nvp_descricao = texto(q, "nvp_descricao");
    l.col_codigo = inteiro(q, "col_codigo");
    l.emp_codigo = inteiro(q, "emp_codigo");
    l.col_paramentro = texto(q, "col_paramentro");
    l.col_usuario = texto(q, "col_usuario");
    l.col_nome = texto(q, "col_nome");
    l.col_senha = texto(q, "col_senha");
    l.emp_visualiza = texto(q, "emp_visualiza");
    l.cta_codigo = texto(q, "cta_codigo");
    l.plc_codigo = inteiro(q, "plc_codigo");
    l.pes_codigo = inteiro(q, "pes_codigo");
    l.col_comissao = q.value(QStringLiteral("col_comissao"));
    l.col_impcontrato = texto(q, "col_impcontrato");
    l.col_impcarterinha = texto(q, "col_impcarterinha");
    l.col_impcarne = texto(q, "col_impcarne");
    l.col_miniimpressora = texto(q, "col_miniimpressora");
    l.col_hrinicial = texto(q, "col_hrinicial");
    l.col_hrfinal = texto(q, "col_hrfinal");
    l.col_hrsabinicial = texto(q, "col_hrsabinicial");
    l.col_hrsabfinal = texto(q, "col_hrsabfinal");
    l.col_crm = texto(q, "col_crm");
    l.col_atsolicitacaocad = inteiro(q, "col_atsolicitacaocad");
    l.col_bxcarteira = inteiro(q, "col_bxcarteira");
    l.col_telacobranca = inteiro(q, "col_telacobranca");
    l.col_alterahist = inteiro(q, "col_alterahist");
    l.col_pcimpreq = texto(q, "col_pcimpreq");
    l.col_msgboas = blob(q, "col_msgboas");
    l.col_previewcontrato = inteiro(q, "col_previewcontrato");
    l.col_previewcarne = inteiro(q, "col_previewcarne");
    l.col_previewcarterinha = inteiro(q, "col_previewcarterinha");
    l.col_previewremautrec = inteiro(q, "col_previewremautrec");
    l.col_impaposreceber = inteiro(q, "col_impaposreceber", 1);
    l.col_situacao = inteiro(q, "col_situacao");
    l.col_logado = inteiro(q, "col_logado");
    l.col_excluido = inteiro(q, "col_excluido");
    l.col_dtnascimento = q.value(QStringLiteral("col_dtnascimento")).toDate();
    return l;
}

void carregaConf(TDm &dm)
{
    if (ganchosLogin().CarregaConf) {
        ganchosLogin().CarregaConf();
        return;
    }
    QSqlQuery q = dm.executa(QStringLiteral("select cfg_hrexpediente from config where cfg_codigo = 1"));
    sessao().InfoCfg.Cfg_HrExpediente = ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
}

void mostraUsuario(const QString &texto)
{
    if (ganchosLogin().MostraUsuario) ganchosLogin().MostraUsuario(texto);
}

void mostraSupervisor(bool visivel)
{
    if (ganchosLogin().MostraSupervisor) ganchosLogin().MostraSupervisor(visivel);
}

// Writes the flag or the mark; the session starts all the same when it fails
// (the error log has it). A save of the staff row at the same moment (his
// editor's) holds it: the write waits for it and runs again.
void gravaSemAviso(TDm &dm, const std::function<void()> &escrita)
{
    ExecutaGravacaoRepetindo(dm, OpcoesGravacao{.form = QStringLiteral("FrmLogin")}, [&] {
        escrita();
        return Desfecho::feito();
    });
}
void executaSemAviso(TDm &dm, const QString &sql, const QVariantList &valores)
{
    gravaSemAviso(dm, [&] { dm.executa(sql, valores); });
}

RespostaLogin recusa(const QString &mensagem, FocoLogin foco)
{
    return {ResultadoLogin::Recusado, foco, mensagem};
}
}  // namespace

int PosicaoParametro(const QString &parametro, int posicao)
{
    const int digito = DigitoNaPosicao(parametro, posicao, -1);
    if (digito < 0)
        throw std::runtime_error(
            QStringLiteral("Parâmetros do usuário inválidos, entre em contato com o administrador.").toStdString());
    return digito;
}

QString UltimoUsuario()
{
    QSettings s;
    if (s.contains(QStringLiteral("Usuario"))) return s.value(QStringLiteral("Usuario")).toString();
    GravaUltimoUsuario(QString());
    return {};
}

void GravaUltimoUsuario(const QString &usuario)
{
    QSettings s;
    s.setValue(QStringLiteral("Usuario"), usuario);
}

TLogin::TLogin(TDm &dm) : m_dm(dm) {}

std::optional<LinhaLogin> TLogin::BuscaUsuario(const QString &usuario, const QString &senha)
{
    QSqlQuery q = m_dm.executa(SqlUsuario + OrdemLinhaDoLogin(QStringLiteral("a.")), {usuario});
    // Only the row that owns the name is weighed: a homonym's password never
    // opens another row's session.
    while (ProximaLinha(m_dm, q)) {
        LinhaLogin l = leLinha(q);
        // The database ignores trailing blanks; the name is taken as typed
        // and as the database keeps it (an accent typed apart is composed).
        if (l.col_usuario != TextoPlano(usuario)) continue;
        if (!ConfereSenha(senha, l.col_senha)) return std::nullopt;
        return l;
    }
    return std::nullopt;
}

RespostaLogin TLogin::imEntrarClick(const QString &usuario, const QString &senha)
{
    if (usuario.trimmed().isEmpty())
        return recusa(QStringLiteral("Por favor entre com o nome de usuário"), FocoLogin::Usuario);
    if (senha.trimmed().isEmpty()) return recusa(QStringLiteral("Por favor digite uma senha válida"), FocoLogin::Senha);
    // Only the database's hash counts: a settings file any user of the
    // workstation can write is brought in by the database administrator alone.
    if (usuario == UsuarioSuporte && ConfereSenhaSuporte(senha)) {
        try {
            AbreSessaoSuporte();
        } catch (const std::exception &e) {
            return recusa(QStringLiteral("Não foi possível registrar a sessão de suporte; ela não foi aberta.\n") +
                              QString::fromUtf8(e.what()),
                          FocoLogin::Nenhum);
        }
        return {ResultadoLogin::Suporte, FocoLogin::Nenhum, {}};
    }
    const std::optional<LinhaLogin> linha = BuscaUsuario(usuario, senha);
    if (!linha) return recusa(QStringLiteral("Usuário ou senha incorreto, por favor verifique"), FocoLogin::Usuario);
    // A deleted staff member is no longer active, whatever his status says.
    if (linha->col_excluido == 1 || linha->col_situacao != 1)
        return recusa(QStringLiteral("O Usuário não esta ativo, entre em contato com o administrador."), FocoLogin::Nenhum);
    carregaConf(m_dm);
    const QDateTime agora = Agora();
    sessao().HoraRelogio = formataHora(agora.time());
    const QString foraDoHorario =
        VerificaExpedienteLogin(m_dm, linha->emp_codigo, agora, linha->col_hrinicial, linha->col_hrfinal,
                                linha->col_hrsabinicial, linha->col_hrsabfinal);
    if (!foraDoHorario.isEmpty()) return recusa(foraDoHorario, FocoLogin::Usuario);
    return ConcluiLogin(*linha, usuario);
}

void TLogin::AbreSessaoSuporte()
{
    // Nothing of a session before a log-off stays: the company, the level and
    // the menus it restricted.
    NovaSessao();
    auto &u = sessao().InfoUsuario;
    u.Usr_Codigo = 0;
    u.Usr_Nome = UsuarioSuporte;
    // The session skips every permission: it is written down before it opens.
    try {
        GravaSessaoSuporte(QStringLiteral("login com a senha de suporte"));
    } catch (...) {
        u.Usr_Nome.clear();
        throw;
    }
    sessao().SessaoSuporte = true;
    mostraUsuario(UsuarioSuporte + QStringLiteral(" - SUPERVISOR"));
    mostraSupervisor(true);
    carregaConf(m_dm);
    const auto &g = ganchosLogin();
    if (g.AplicaPermissoes) g.AplicaPermissoes();
    if (g.HabilitaCaixa) g.HabilitaCaixa(ModoCaixaLivre);
    CarregaListasUsuario();
}

void TLogin::NovaSessao()
{
    auto &s = sessao();
    s.InfoUsuario = TInfoUsuario{};
    s.InfoEmp = TInfoEmp{};
    s.TabelaPermissao = TTabelaPermissao{};
}

void TLogin::CarregaListasUsuario()
{
    AbreCfgLista(sessao().InfoUsuario.Usr_Codigo);
    AbreEmpresasUsuario();
}

namespace {
// A mark is free when it is off, or when the engine no longer has its
// connection (the program died without logging off). The engine shows a
// user only his own connections unless he is SYSDBA or the database's owner:
// another user's mark is not taken for dead just because it cannot be seen.
// A mark without a connection (an earlier version's) tells nothing.
const QString MarcaLivre = QStringLiteral(
    " and (coalesce(col_logado,0) = 0 or (col_logadoconexao is not null "
    "and (col_logadousuario = current_user or current_user = 'SYSDBA' "
    "or current_user = (select trim(d.mon$owner) from mon$database d)) "
    "and not exists (select 1 from mon$attachments a where a.mon$attachment_id = colaborador.col_logadoconexao)))");

// Position 2 of the flags: "0" allows several sessions.
bool sessaoUnica(const QString &parametro) { return parametro.mid(pmt::PersisteLogado - 1, 1) != QStringLiteral("0"); }
}  // namespace

Desfecho TLogin::MarcaLogado(int codigo)
{
    // One statement claims the mark: of two workstations only one finds it
    // free; a save of his row at the same moment is waited for, then it is
    // read again.
    const Desfecho d = ExecutaGravacaoRepetindo(m_dm, OpcoesGravacao{.form = QStringLiteral("FrmLogin")}, [&] {
        const int linhas = m_dm.executaComando(SqlMarcaLogado() + MarcaLivre, {codigo});
        if (linhas == 1) return Desfecho::feito();
        return Desfecho::recusado(QStringLiteral("Seu usuário ja está logado no sistema, entre em contato com o "
                                                 "administrativo para liberação."));
    });
    if (d.ok()) AssumeMarcaDaSessao(m_dm, codigo, true);
    return d;
}

void TLogin::LiberaMarca(int codigo)
{
    executaSemAviso(m_dm, SqlDesmarcaLogado(), {codigo});
    EsqueceMarcaDaSessao(m_dm);
}

RespostaLogin TLogin::ConcluiLogin(const LinhaLogin &linha, const QString &usuario)
{
    const QString parametro = linha.col_paramentro;
    // A broken flag string stops the login before anything is written.
    PosicaoParametro(parametro, pmt::TipoCaixa);
    PosicaoParametro(parametro, pmt::Cobrador);
    const bool unica = sessaoUnica(parametro);
    // The single session's mark is claimed before the password change, so a
    // second login meanwhile is refused.
    if (unica)
        if (const Desfecho marca = MarcaLogado(linha.col_codigo); !marca.ok())
            return recusa(marca.texto, FocoLogin::Nenhum);
    try {
        return CompletaSessao(linha, usuario);
    } catch (...) {
        if (unica) LiberaMarca(linha.col_codigo);
        throw;
    }
}

RespostaLogin TLogin::CompletaSessao(const LinhaLogin &linha, const QString &usuario)
{
    auto &s = sessao();
    const QString parametro = linha.col_paramentro;
    NovaSessao();
    CarregaUsuarioSessao(linha);
    mostraUsuario(QStringLiteral("Olá, ") + linha.col_usuario + QStringLiteral(" - ") + linha.nvp_descricao);
    GravaUltimoUsuario(usuario);
    CarregaTabelaPermissao(linha.nvp_acesso);
    const auto &g = ganchosLogin();
    if (g.AplicaPermissoes) g.AplicaPermissoes();
    const int titulos = AtualizaCobrancasHoje();
    mostraSupervisor(false);
    // The collection icon follows the "Cobrança" item of "Financeiro" (line 98).
    if (g.MostraCobrancasHoje) g.MostraCobrancasHoje(titulos, Permissao(1, 98) != 0);

    if (parametro.mid(pmt::TrocaSenha - 1, 1) == QStringLiteral("1")) {
        const bool trocou = TrocaSenhaObrigatoria && TrocaSenhaObrigatoria({linha.col_usuario, linha.col_codigo,
                                                                            linha.col_senha});
        if (!trocou) {
            LiberaMarca(linha.col_codigo);
            EncerraPrograma();
            return {ResultadoLogin::Encerrado, FocoLogin::Nenhum, {}};
        }
        // The flags as stored now: his editor may have saved others since the login read them.
        gravaSemAviso(m_dm, [&] {
            QSqlQuery q = m_dm.executa(QStringLiteral("select col_paramentro from colaborador where col_codigo = ? "
                                                      "with lock"),
                                       {linha.col_codigo});
            if (!ProximaLinha(m_dm, q)) return;
            const QString guardado = q.value(0).toString();
            q.finish();
            m_dm.executa(QStringLiteral("update colaborador set col_paramentro = ? where col_codigo = ?"),
                         {TextoValor(DefinePosicaoParametro(guardado, pmt::TrocaSenha, u'0'), true), linha.col_codigo});
        });
    }
    if (g.HabilitaCaixa) g.HabilitaCaixa(s.InfoUsuario.Usr_TpCaixa);
    if (g.CarregaEmp) g.CarregaEmp();
    CarregaListasUsuario();
    s.VigiaExpediente = 1;
    s.AvisoDezMinutos = 0;
    // Several sessions allowed: the mark only tells that one is open.
    executaSemAviso(m_dm, SqlMarcaLogado(), {linha.col_codigo});
    AssumeMarcaDaSessao(m_dm, linha.col_codigo, sessaoUnica(parametro));
    DefineCaixaDaSessao(m_dm, CaixaDoDia(m_dm, linha.col_codigo, Agora().date()));
    return {ResultadoLogin::Concluido, FocoLogin::Nenhum, {}};
}

void TLogin::CarregaUsuarioSessao(const LinhaLogin &l)
{
    // Read before anything is written: a broken flag string stops the login here.
    const int tpCaixa = PosicaoParametro(l.col_paramentro, pmt::TipoCaixa);
    const int cobrador = PosicaoParametro(l.col_paramentro, pmt::Cobrador);
    sessao().SessaoSuporte = false;
    auto &u = sessao().InfoUsuario;
    u.Usr_Codigo = l.col_codigo;
    u.Usr_EmpCodigo = l.emp_codigo;
    u.Usr_TpCaixa = tpCaixa;
    u.Usr_Cobrador = cobrador;
    u.Usr_Nome = l.col_usuario;
    u.Usr_nomeCompleto = l.col_nome;
    u.Usr_EmpVisualiza = l.emp_visualiza;
    u.Usr_CC = l.cta_codigo;
    u.Usr_Plc = l.plc_codigo;
    u.Usr_CodForn = l.pes_codigo;
    u.Usr_Comissao = Taxa::fromVariant(l.col_comissao);
    DefineCaixaDaSessao(m_dm, CaixaDoDia(m_dm, l.col_codigo, Agora().date()));
    u.Usr_ImpContrato = l.col_impcontrato;
    u.Usr_impCarterinha = l.col_impcarterinha;
    u.Usr_impCarne = l.col_impcarne;
    u.Usr_MiniImpressora = l.col_miniimpressora;
    u.Usr_hrInicial = NormalizaHora(l.col_hrinicial);
    u.Usr_hrFinal = NormalizaHora(l.col_hrfinal);
    u.usr_hrsabInicial = NormalizaHora(l.col_hrsabinicial);
    u.usr_hrsabfinal = NormalizaHora(l.col_hrsabfinal);
    u.Usr_crm = l.col_crm;
    u.Usr_SolAtCadastral = l.col_atsolicitacaocad;
    u.Usr_BxCarteira = l.col_bxcarteira;
    u.Usr_telaCobranca = l.col_telacobranca;
    u.Usr_AlteraHist = l.col_alterahist;
    u.Usr_ComputadorImpGuia = l.col_pcimpreq;
    u.Usr_MsgBoasVindas = l.col_msgboas;
    u.Usr_PreviewContrato = l.col_previewcontrato;
    u.Usr_PreviewCarne = l.col_previewcarne;
    u.Usr_PreviewCarterinha = l.col_previewcarterinha;
    u.Usr_PreviewRemRecAut = l.col_previewremautrec;
    u.Usr_ImpAposRecebimento = l.col_impaposreceber;
    u.Usr_Dtnascimento = l.col_dtnascimento;
}

int TLogin::AtualizaCobrancasHoje()
{
    const auto &u = sessao().InfoUsuario;
    QSqlQuery q = m_dm.executa(QStringLiteral("select count(cobranca.cob_codigo) titulos from cobranca where "
                                              "cobranca.cob_dtagendamento = current_date and emp_codigo = ? and "
                                              "col_codigo = ?"),
                               {u.Usr_EmpCodigo, u.Usr_Codigo});
    return ProximaLinha(m_dm, q) ? q.value(0).toInt() : 0;
}

}  // namespace velkor

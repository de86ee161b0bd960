/*
 * Loads, checks, saves, deletes and logs off the staff members kept in `colaborador`. One column
 * table converts between a row and DadosColaborador, and it serves the load, the insert and the
 * comparison made by a change. A load keeps the row as read in `lido`; the save compares the
 * screen with it, writes the row, then the links and goals, and loads everything again. The
 * password travels outside that table, as a digest, and is masked in what goes to the logs. Save
 * and delete share one rule: the last user able to log in must stay able to.
 */
#include "admin/colaborador.h"

#include "admin/expediente.h"
#include "admin/loginunico.h"
#include "admin/logoff.h"
#include "admin/senhas.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/registros.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

#include <QSqlRecord>

#include <tuple>
#include <utility>
#include <vector>

namespace velkor {

// The texts 'SIM' and 'NÃO' are more than display: DeslogaColaborador compares the list's value
// with "SIM". A null col_logado shows as 'NÃO'. The inner join leaves out a member whose level
// does not exist, and codes of 0 or below are not listed.
const QString SqlListaColaborador =
    QStringLiteral("select a.col_codigo, a.col_nome, "
                   "cast(case when a.col_logado = 1 then 'SIM' else 'NÃO' end as varchar(3)) as col_logado, "
                   "cast(case a.col_situacao when 0 then 'INATIVO' when 1 then 'ATIVO' when 2 then 'BLOQUEADO' end "
                   "as varchar(9)) as col_situacaodesc, "
                   "a.col_usuario, b.nvp_descricao, ") +
    ExpressaoLoginRepetido(QStringLiteral("a.")) +
    QStringLiteral(" as col_loginrepetido "
                   "from colaborador a inner join nivelpermissao b on (a.nvp_codigo = b.nvp_codigo) "
                   "where a.col_codigo > 0 and coalesce(a.col_excluido,0) = 0");

namespace {
const QString FormCadColaborador = QStringLiteral("FrmCadColaborador");
// Takes the place of a password in the logged values. A null password stays null there, so the log
// still tells a password that was set from one that was not.
const QString MarcaSegredo = QStringLiteral("***");

// A row the login can open: a login name, a password some typed text matches
// (a cleared field used to be stored as the digest of the empty text, which
// the login never hashes), "ATIVO", not deleted, and the level the login
// joins. One parameter: that digest.
const QString CondicaoPodeEntrar =
    QStringLiteral("trim(coalesce(col_usuario,'')) <> '' and trim(coalesce(col_senha,'')) <> '' "
                   "and upper(trim(col_senha)) <> ? and col_situacao = 1 and coalesce(col_excluido,0) = 0 "
                   "and exists (select 1 from nivelpermissao n where n.nvp_codigo = colaborador.nvp_codigo)");

// Must come in capitals: both places that use it put the stored password in upper case before they
// compare.
QString hashSenhaVazia() { return HashSenha(QString()); }

// A stored password the login can match.
bool senhaQueEntra(const QVariant &senha)
{
    // Trims and raises the case as CondicaoPodeEntrar does in SQL. This one judges the value about
    // to be saved, the SQL the rows already stored, so the two must change together.
    const QString h = senha.toString().trimmed().toUpper();
    return !senha.isNull() && !h.isEmpty() && h != hashSenhaVazia();
}

bool nivelExiste(TDm &dm, int nivel)
{
    // CondicaoPodeEntrar asks for the same level row. The save uses this to tell whether the
    // member could still log in with the level now chosen.
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from nivelpermissao where nvp_codigo = ?"), {nivel});
    return ProximaLinha(dm, q);
}

Desfecho recusaNoCampo(const QString &motivo, const QString &campo)
{
    // The refusal carries the field's caption in `campos` besides the message.
    Desfecho r = Desfecho::recusado(motivo);
    r.campos = {campo};
    return r;
}

// The row as the editor shows it; the password is written apart.
const ColunasRegistro<DadosColaborador> &colunasColaborador()
{
    // Built once, on the first call. A column added here takes part in the load, the insert and
    // the change comparison at the same time, and needs a caption in rotuloColaborador.
    static const ColunasRegistro<DadosColaborador> c = [] {
        using D = DadosColaborador;
        ColunasRegistro<D> t;
        t.inteiro(QStringLiteral("col_codigo"), &D::codigo);
        const std::pair<const char *, QString D::*> textos[] = {
            {"col_endereco", &D::endereco}, {"col_numero", &D::numero},       {"col_cep", &D::cep},
            {"col_ctps", &D::ctps},         {"col_cnh", &D::cnh},             {"col_funcao", &D::funcao},
            {"col_fone", &D::fone},         {"col_celular", &D::celular},     {"col_cpf", &D::cpf},
            {"col_rg", &D::rg},             {"col_titeleitor", &D::titEleitor}, {"col_ctmilitar", &D::ctMilitar},
            {"col_complemento", &D::complemento}, {"col_bairro", &D::bairro}, {"col_pcimpreq", &D::pcImpReq},
            {"col_hrinicial", &D::hrInicial}, {"col_hrfinal", &D::hrFinal},   {"col_hrsabinicial", &D::hrSabInicial},
            {"col_hrsabfinal", &D::hrSabFinal}, {"col_msgboas", &D::msgBoas}, {"col_senhatablet", &D::senhaTablet},
            {"col_crm", &D::crm},
        };
        for (const auto &[coluna, membro] : textos) t.texto(QString::fromLatin1(coluna), membro);
        const std::pair<const char *, int D::*> codigos[] = {
            {"pes_codigo", &D::fornecedor}, {"cid_codigo", &D::cidade},     {"equ_codigo", &D::equipe},
            {"nvp_codigo", &D::nivel},      {"cta_codigo", &D::conta},      {"plc_codigo", &D::planoConta},
            {"emp_codigo", &D::empresa},    {"reg_codigo", &D::regiao},     {"col_gestor", &D::gestor},
            {"grm_codigo", &D::grupoMeta},
        };
        for (const auto &[coluna, membro] : codigos) t.codigo(QString::fromLatin1(coluna), membro);
        const std::pair<const char *, bool D::*> marcas[] = {
            {"col_alterahist", &D::alteraHist},     {"col_geratarefa", &D::geraTarefa},
            {"col_telacobranca", &D::telaCobranca}, {"col_relglobal", &D::relGlobal},
            {"col_bxcarteira", &D::bxCarteira},     {"col_atsolicitacaocad", &D::solAtCadastral},
            {"col_gerenteexclusao", &D::gerenteExclusao},
        };
        for (const auto &[coluna, membro] : marcas) t.marca(QString::fromLatin1(coluna), membro);
        for (const auto &[coluna, membro] : {std::pair{"col_dtadmissao", &D::dtAdmissao},
                                             std::pair{"col_dtdemissao", &D::dtDemissao},
                                             std::pair{"col_dtnascimento", &D::dtNascimento}})
            t.data(QString::fromLatin1(coluna), membro);
        t.inteiro(QStringLiteral("col_situacao"), &D::situacao);
        t.valor(QStringLiteral("col_rendimento"), &D::rendimento);
        // The lambdas stay in the table after the loop ends, so they copy `membro` instead of
        // referring to it.
        for (const auto &[coluna, membro] :
             {std::pair{"col_comissao", &D::comissao}, std::pair{"col_comissaovenda", &D::comissaoVenda}})
            t.liga(QString::fromLatin1(coluna), [membro](const D &d) { return (d.*membro).toVariant(); },
                   [membro](D &d, const QVariant &v) { d.*membro = Taxa::fromVariant(v); });
        // Names in capitals, the e-mail in small letters.
        t.liga(QStringLiteral("col_nome"), [](const D &d) { return ColunaTexto(EmMaiusculas(d.nome)); },
               [](D &d, const QVariant &v) { d.nome = v.toString(); });
        // GravaColaborador builds the login for its duplicate check with this same expression. If
        // only one of them changed, the check would look for a text other than the one stored.
        t.liga(QStringLiteral("col_usuario"), [](const D &d) { return ColunaTexto(EmMaiusculas(d.usuario)); },
               [](D &d, const QVariant &v) { d.usuario = v.toString(); });
        t.liga(QStringLiteral("col_email"), [](const D &d) { return ColunaTexto(d.email.toLower()); },
               [](D &d, const QVariant &v) { d.email = v.toString(); });
        // The flags of `parametro` share one text column, whose name is really spelled this way in
        // the database.
        t.liga(QStringLiteral("col_paramentro"), [](const D &d) { return QVariant(MontaParametroColaborador(d.parametro)); },
               [](D &d, const QVariant &v) { d.parametro = LeParametroColaborador(v.toString()); });
        t.liga(QStringLiteral("emp_visualiza"), [](const D &d) { return ColunaTexto(TextoEmpresasVisualiza(d.empVisualiza)); },
               [](D &d, const QVariant &v) { d.empVisualiza = LeEmpresasVisualiza(v.toString()); });
        // A null column loads as 1, while a stored 0 stays 0. The loaded and the current values
        // both pass through here, so the null alone is not seen as a change.
        t.liga(QStringLiteral("col_impaposreceber"), [](const D &d) { return QVariant(d.impAposReceber); },
               [](D &d, const QVariant &v) { d.impAposReceber = v.isNull() ? 1 : v.toInt(); });
        using I = ImpressorasColaborador;
        // These members belong to the nested `impressoras`, so the plain helpers over
        // DadosColaborador members do not reach them.
        for (const auto &[coluna, membro] :
             {std::pair{"col_impcontrato", &I::contrato}, std::pair{"col_impcarne", &I::carne},
              std::pair{"col_impcarterinha", &I::carterinha}, std::pair{"col_miniimpressora", &I::autenticacao}})
            t.liga(QString::fromLatin1(coluna), [membro](const D &d) { return ColunaTexto(d.impressoras.*membro); },
                   [membro](D &d, const QVariant &v) { d.impressoras.*membro = v.toString(); });
        for (const auto &[coluna, membro] :
             {std::pair{"col_previewremautrec", &I::previewAutenticacao}, std::pair{"col_previewcontrato", &I::previewContrato},
              std::pair{"col_previewcarne", &I::previewCarne}, std::pair{"col_previewcarterinha", &I::previewCarterinha}})
            t.liga(QString::fromLatin1(coluna), [membro](const D &d) { return QVariant(d.impressoras.*membro); },
                   [membro](D &d, const QVariant &v) { d.impressoras.*membro = v.toInt(); });
        return t;
    }();
    return c;
}

// The captions of the editor's fields, for the messages that name them.
QString rotuloColaborador(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"col_nome", "Nome"},                 {"col_cep", "Cep"},                   {"col_endereco", "Endereco"},
        {"col_numero", "Nº"},                 {"col_complemento", "Comp."},          {"col_bairro", "Bairro"},
        {"cid_codigo", "Cidade"},             {"col_cpf", "CPF"},                   {"col_rg", "RG"},
        {"col_cnh", "CNH"},                   {"col_fone", "Fone"},                 {"col_celular", "Celular"},
        {"col_ctps", "CTPS"},                 {"col_titeleitor", "Tit.Eleitor"},    {"col_ctmilitar", "Cert. Militar"},
        {"col_funcao", "Função"},             {"col_email", "E-Mail"},              {"col_dtadmissao", "Admissão"},
        {"col_dtdemissao", "Demissão"},       {"col_dtnascimento", "Nascimento"},   {"col_situacao", "Situação"},
        {"emp_codigo", "Empresa"},            {"emp_visualiza", "Visualiza"},       {"col_usuario", "Usuário"},
        {"col_senha", "senha"},               {"col_senhatablet", "Senha do tablet"},
        {"col_paramentro", "Parâmetros"},     {"nvp_codigo", "Nível de Segurança"}, {"cta_codigo", "Conta"},
        {"plc_codigo", "Plc.Conta"},          {"pes_codigo", "Fornecedor"},         {"reg_codigo", "Região"},
        {"col_gestor", "Gestor"},             {"equ_codigo", "Equipe"},             {"grm_codigo", "Grupo de meta"},
        {"col_rendimento", "Rendimento"},     {"col_comissao", "% Comissão"},       {"col_comissaovenda", "% Comissão"},
        {"col_relglobal", "Relatório Global"}, {"col_alterahist", "Altera histórico"},
        {"col_geratarefa", "Gera tarefa"},    {"col_telacobranca", "Tela de cobrança"},
        {"col_bxcarteira", "Baixa em carteira"}, {"col_atsolicitacaocad", "Atualização cadastral"},
        {"col_gerenteexclusao", "Gerente de exclusão"}, {"col_pcimpreq", "Impressora da requisição"},
        {"col_hrinicial", "Hora inicial (Segunda a Sexta)"}, {"col_hrfinal", "Hora final (Segunda a Sexta)"},
        {"col_hrsabinicial", "Hora inicial (Sabado)"}, {"col_hrsabfinal", "Hora final (Sabado)"},
        {"col_msgboas", "Boas-vindas"},       {"col_crm", "CRM"},                   {"col_impaposreceber", "Imprime após receber"}});
    // The eight printer and preview columns are left out of the map on purpose of this default.
    // Any other column without a caption would also be named "Impressoras" in the messages.
    return rotulos.value(coluna, QStringLiteral("Impressoras"));
}

// What a staff member's row loads as: a collector's and a seller's own
// columns only while he is one (emptied otherwise).
void ajustaLido(DadosColaborador &d)
{
    if (!d.parametro.cobrador) {
        d.planoConta = 0;
        d.fornecedor = 0;
        d.comissao = {};
    }
    // For example, a row stored with team 4 and the seller flag off loads with team 0, and the
    // next save finds 0 against the 4 kept in `lido`.
    if (!d.parametro.vendedor) d.equipe = 0;
}

// The row's values as the save compares them: the columns and the password.
ValoresColunas comoGravado(const DadosColaborador &d, const QVariant &senha)
{
    ValoresColunas v = PorColuna(colunasColaborador().valores(d));
    // The column table has no col_senha, so it is added by hand. Without it a new password would
    // not show up as a difference.
    v.insert(QStringLiteral("col_senha"), senha);
    return v;
}

// The statement with two value lists in the same order, one to run and one to log.
struct Comando {
    QString sql;
    QVariantList valores;
    QVariantList valoresLog;  // the same without the passwords
};

// The insert of a new staff member.
Comando montaInsercao(const DadosColaborador &d, const QVariant &senha)
{
    ColunasValores colunas = colunasColaborador().valores(d);
    // Appended before the command is built, so the statement, its values and the masked list below
    // all follow the same order of columns.
    colunas.emplace_back(QStringLiteral("col_senha"), senha);
    const ComandoSql sql = ComandoInsercao(QStringLiteral("colaborador"), colunas);
    Comando c{sql.sql, sql.valores, {}};
    for (const auto &[nome, valor] : colunas) {
        // The tablet's password is an ordinary text column in the table, so it has to be named
        // here to stay out of the log.
        const bool segredo = nome == QStringLiteral("col_senha") || nome == QStringLiteral("col_senhatablet");
        c.valoresLog << (segredo && !valor.isNull() ? QVariant(MarcaSegredo) : valor);
    }
    return c;
}

}  // namespace

DadosColaborador NovoColaborador(const QDate &hoje)
{
    DadosColaborador d;
    d.dtAdmissao = hoje;
    // 1 is 'ATIVO' in the list and the only situation CondicaoPodeEntrar accepts.
    d.situacao = 1;
    d.relGlobal = true;
    return d;
}

std::optional<DadosColaborador> CarregaColaborador(TDm &dm, int cod)
{
    // The row is found by its code alone, so a member marked as deleted still loads.
    QSqlQuery q = dm.executa(QStringLiteral("select * from colaborador where col_codigo = ?"), {cod});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    DadosColaborador d;
    colunasColaborador().le(q.record(), d);
    // Set before `lido` takes its copy, because the save reads the stored password from `lido` to
    // see whether it changed.
    d.senhaGuardada = q.value(QStringLiteral("col_senha")).toString();
    // Compared with the row as stored: the emptied fields of the load are
    // the program's change, written by the next save.
    d.lido.guarda(d);
    ajustaLido(d);
    return d;
}

ListasColaborador CarregaListasColaborador(TDm &dm, int cod, bool carregaEspecialidades)
{
    ListasColaborador l;
    l.contas.carrega(CarregaVinculos(dm, TipoVinculo::Conta, cod));
    l.fornecedores.carrega(CarregaVinculos(dm, TipoVinculo::Fornecedor, cod));
    l.planosConta.carrega(CarregaVinculos(dm, TipoVinculo::PlanoConta, cod));
    l.centrosCusto.carrega(CarregaVinculos(dm, TipoVinculo::CentroCusto, cod));
    l.metas.carrega(CarregaMetasColaborador(dm, cod));
    if (carregaEspecialidades) l.especialidades.carrega(CarregaVinculos(dm, TipoVinculo::Especialidade, cod));
    // Tells the save whether the specialties were loaded. Without it, a list left empty because
    // nobody read it would reach GravaVinculos as if it were the screen's content.
    l.gravaEspecialidades = carregaEspecialidades;
    return l;
}

QVariant ValorSenhaColaborador(const QString &senhaGuardada, bool editada, const QString &digitada)
{
    // An untouched password goes back exactly as stored, since it is already a digest and hashing
    // it again would ruin it. An empty one becomes null.
    if (!editada) return senhaGuardada.isEmpty() ? QVariant() : QVariant(senhaGuardada);
    // Typing only blanks where there was no password keeps the column null. Clearing a password
    // that existed goes on to the next line and gives the digest of the empty text, which the save
    // refuses when the member has a login name.
    if (senhaGuardada.isEmpty() && digitada.trimmed().isEmpty()) return {};
    return HashSenha(digitada);
}

QString TextoEmpresasVisualiza(const QList<int> &empresas)
{
    // The companies 1 and 3 become "1,3"; an empty list gives an empty text. LeEmpresasVisualiza
    // reads it back.
    QStringList t;
    for (int e : empresas) t << QString::number(e);
    return t.join(u',');
}

QList<int> LeEmpresasVisualiza(const QString &texto)
{
    QList<int> r;
    // Empty parts, parts that are not numbers and repeated companies are dropped, and the first
    // order is kept: "2, x,2,5" gives 2 and 5.
    for (const QString &p : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int e = p.trimmed().toInt(&ok);
        if (ok && !r.contains(e)) r << e;
    }
    return r;
}

bool HoraExpedienteVazia(const QString &hora) { return hora.trimmed().isEmpty() || HoraVazia(hora); }

QString RecusaFimExpediente(const QString &inicio, const QString &fim, const QString &rotulo)
{
    const QTime de = LeHora(inicio), ate = LeHora(fim);
    // An end that cannot be read gives no refusal here; empty times are reported by
    // ObrigatoriosColaborador.
    if (!ate.isValid()) return {};
    // Tested before the comparison: with a start of 08:00, midnight would otherwise be refused as
    // earlier than the start, and the user would not learn about 23:59.
    if (ate == QTime(0, 0))
        return QStringLiteral("%1: o expediente não pode terminar às 00:00, que no horário do colaborador quer dizer "
                              "\"sem horário definido\". Para um expediente até a meia-noite, informe 23:59.")
            .arg(rotulo);
    // Equal times are refused too: 08:00 to 18:00 passes, 08:00 to 08:00 and 18:00 to 08:00 do
    // not. When the start cannot be read there is nothing to compare.
    if (de.isValid() && ate <= de)
        return QStringLiteral("%1: %2 não é posterior à hora inicial %3. O expediente começa e termina no mesmo dia.")
            .arg(rotulo, fim.trimmed(), inicio.trimmed());
    return {};
}

QStringList ObrigatoriosColaborador(const DadosColaborador &d)
{
    QStringList f;
    if (d.nome.trimmed().isEmpty()) f << QStringLiteral("Nome");
    if (d.cidade == 0) f << QStringLiteral("Cidade");
    if (d.nivel == 0) f << QStringLiteral("Nível de Segurança");
    if (HoraExpedienteVazia(d.hrInicial)) f << RotuloHoraInicial;
    if (HoraExpedienteVazia(d.hrFinal)) f << RotuloHoraFinal;
    if (HoraExpedienteVazia(d.hrSabInicial)) f << RotuloHoraSabInicial;
    if (HoraExpedienteVazia(d.hrSabFinal)) f << RotuloHoraSabFinal;
    // The counterpart of ajustaLido: the fields it empties when the role is off are demanded here
    // when it is on. The commission is the exception, as it may stay empty.
    if (d.parametro.cobrador) {
        if (d.planoConta == 0) f << QStringLiteral("Plc.Conta");
        if (d.fornecedor == 0) f << QStringLiteral("Fornecedor");
    }
    if (d.parametro.vendedor && d.equipe == 0) f << QStringLiteral("Equipe");
    // A cashier's receipts are booked on her own account: without it they
    // would land on no account and her desk would close empty.
    if (d.parametro.tipoCaixa != 0 && d.conta <= 0) f << RotuloContaCaixa;
    return f;
}

// Checks what the screen holds first, then what needs the database, and only then writes. The
// first refusal ends the call, and `d` changes only after a successful save, so the screen keeps
// what was typed when anything fails.
Desfecho GravaColaborador(TDm &dm, ModoCadastro modo, DadosColaborador &d, const ListasColaborador &listas,
                          const QString &tela)
{
    // Worked out early but, when a company is chosen, returned only after the login name checks. A
    // reserved login with an empty name is therefore refused for the login first.
    QStringList faltam = ObrigatoriosColaborador(d);
    if (d.empVisualiza.isEmpty()) {
        // With other fields missing too, one message lists them all.
        if (!faltam.isEmpty()) return Desfecho::faltam(faltam << RotuloVisualiza);
        Desfecho r = Desfecho::recusado(QStringLiteral("Selecione pelo menos uma empresa que o colaborador pode visualizar."));
        r.campos = {RotuloVisualiza};
        return r;
    }
    // The login rules need no database, so they also run when the mode does not write.
    if (LoginReservado(d.usuario))
        return recusaNoCampo(
            QStringLiteral("O usuário SUPORTE é reservado ao suporte do sistema, escolha outro nome de usuário."),
            RotuloUsuario);
    if (const QString c = CaractereAlteradoNoLogin(d.usuario); !c.isEmpty())
        return recusaNoCampo(QStringLiteral("O nome de usuário não pode ter o caractere \"%1\": o banco de dados o "
                                            "guardaria de outra forma e esse usuário nunca conseguiria entrar. "
                                            "Escolha outro nome de usuário.")
                                 .arg(TextoComCaractereVisivel(c, c)),
                             RotuloUsuario);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // A birth date typed (not the one loaded) is never after today.
    if (Desfecho n = ConfereNascimentoDigitado(
            d.dtNascimento, d.lido ? std::optional<QDate>(d.lido->dtNascimento) : std::nullopt,
            RotuloNascimentoColaborador);
        !n.ok())
        return n;
    for (const auto &[inicio, fim, rotulo] : {std::tuple{d.hrInicial, d.hrFinal, RotuloHoraFinal},
                                              std::tuple{d.hrSabInicial, d.hrSabFinal, RotuloHoraSabFinal}})
        if (const QString recusa = RecusaFimExpediente(inicio, fim, rotulo); !recusa.isEmpty())
            return recusaNoCampo(recusa, rotulo);
    // When the mode does not edit, the checks above have run and the call succeeds without
    // writing.
    if (!Editando(modo)) return Desfecho::feito();
    // Compared as stored, the way the login will find it.
    const QString login = ColunaTexto(EmMaiusculas(d.usuario)).toString();
    // A new member has no code yet, so 0 is passed. On a change the member's own code is passed,
    // so that keeping one's login is not taken for a clash.
    if (LoginDeOutroColaborador(dm, login, modo == ModoCadastro::Inclusao ? 0 : d.codigo))
        return recusaNoCampo(
            QStringLiteral("O usuário %1 já pertence a outro colaborador, escolha outro nome de usuário.").arg(login),
            RotuloUsuario);
    // Worked out once, so the value judged by senhaQueEntra is the very one written below.
    const QVariant senha = ValorSenhaColaborador(d.senhaGuardada, d.senhaEditada, d.senhaDigitada);
    // No typed text matches an empty password: the login would be a dead one.
    if (!login.isEmpty() && !senhaQueEntra(senha))
        return recusaNoCampo(QStringLiteral("O usuário %1 precisa de uma senha: sem ela ninguém consegue entrar com "
                                            "ele. Digite a senha ou deixe o nome de usuário em branco.")
                                 .arg(login),
                             RotuloSenha);
    // Saved so that he can no longer log in, the last active user would leave
    // nobody able to: refused as his delete is.
    if (modo == ModoCadastro::Alteracao && (d.situacao != 1 || login.isEmpty() || !nivelExiste(dm, d.nivel)))
        if (const Desfecho pode = PodeExcluirColaborador(dm, d.codigo); !pode.ok()) return pode;

    QString ultimo;  // the statement last run, for the error log (passwords left out)
    OpcoesGravacao o;
    o.form = FormCadColaborador;
    // The lambda below changes `ultimo` as it goes, and the pointer lets the error log see its
    // latest text.
    o.sqlDoLog = &ultimo;
    // A local copy: an insert puts the generated code here, and `d` keeps its own if the save
    // fails.
    int codigo = d.codigo;
    const RotulosDaGravacao rotulos(dm, rotuloColaborador);
    const Desfecho r = ExecutaGravacao(dm, o, [&] {
        if (modo == ModoCadastro::Inclusao) {
            codigo = int(dm.GeraCodigo(QStringLiteral("gen_colaborador")));
            // The new code goes into a copy of the record for the same reason.
            DadosColaborador linha = d;
            linha.codigo = codigo;
            const Comando c = montaInsercao(linha, senha);
            // Set before the insert runs, so that a failure is logged with the masked values and
            // not with the real ones.
            ultimo = SqlComValores(c.sql, c.valoresLog);
            dm.executa(c.sql, c.valores);
            GravaLogSql(c.sql, c.valoresLog, tela);
        } else {
            AlteracaoLinha a;
            a.tabela = QStringLiteral("colaborador");
            a.chave = QStringLiteral("col_codigo");
            a.valorChave = codigo;
            // Deleted by another desk while open: refused, never saved into a row no list shows.
            a.colunaExcluido = QStringLiteral("col_excluido");
            // The stored password passes through ValorSenhaColaborador as not edited, which turns
            // an empty one into null just as the current side does. An untouched password then
            // compares equal.
            if (d.lido) a.lidos = comoGravado(*d.lido, ValorSenhaColaborador(d.lido->senhaGuardada, false, {}));
            a.agora = comoGravado(d, senha);
            // Gives a stored row the same conversions as `lidos` and `agora`. A name stored as
            // "Ana" becomes "ANA" on all sides, so the case alone does not look like another
            // desk's change.
            a.comoLidos = [](const Linhas &l, int linha) {
                // The column table converts whole results, so the wanted row is put alone in one
                // with the same fields.
                Linhas uma{l.campos, {l.valores.value(linha)}};
                const DadosColaborador gravado = colunasColaborador().registros(uma).front();
                return comoGravado(gravado, ValorSenhaColaborador(
                                                LeColunaTexto(l.valor(linha, QStringLiteral("col_senha"))), false, {}));
            };
            a.rotulo = rotuloColaborador;
            ComandoSql c;
            if (Desfecho dd = GravaAlteracaoLinha(dm, a, &c); !dd.ok()) return dd;
            // The log never gets a password.
            QVariantList valoresLog;
            // These values come without their column names, so passwords are recognized by value.
            // Another column with the same value is masked as well: with "123" as the tablet's
            // password, a house number "123" is also logged as the mark.
            for (const QVariant &v : c.valores)
                valoresLog << (!v.isNull() && (v == senha || v == a.agora.value(QStringLiteral("col_senhatablet")))
                                   ? QVariant(MarcaSegredo)
                                   : v);
            // With no statement in `c` there is nothing to log.
            if (!c.sql.isEmpty()) GravaLogSql(c.sql, valoresLog, tela);
        }

        ultimo.clear();  // from here on the failing statement itself carries no secret
        // The links come after the row because an insert has its code only from there on. The
        // first list that fails ends the lambda with its own outcome, and the lists after it are
        // not tried.
        for (const ListaVinculo *lista : {&listas.contas, &listas.fornecedores, &listas.planosConta,
                                          &listas.centrosCusto})
            if (Desfecho v = GravaVinculos(dm, codigo, *lista); !v.ok()) return v;
        if (Desfecho m = GravaMetas(dm, MetasDoColaborador, codigo, listas.metas, tela); !m.ok()) return m;
        if (listas.gravaEspecialidades) return GravaVinculos(dm, codigo, listas.especialidades);
        return Desfecho::feito();
    });
    if (!r.ok()) return r;
    // Gives `d` the new code, the values as stored and a fresh `lido`, so a second save from the
    // same screen compares with what this one wrote. If the row cannot be found again, `d` stays
    // as it was.
    if (auto gravado = CarregaColaborador(dm, codigo)) d = *gravado;

    // Only one's own record changes the printers of the running session.
    auto &u = sessao().InfoUsuario;
    // Runs after the reload, so the session gets the names as stored. A session with user code 0
    // is left alone.
    if (u.Usr_Codigo != 0 && u.Usr_Codigo == d.codigo) {
        u.Usr_ImpContrato = d.impressoras.contrato;
        u.Usr_impCarterinha = d.impressoras.carterinha;
        u.Usr_impCarne = d.impressoras.carne;
    }
    return r;
}

// Case and outer blanks make no difference to the match.
bool LoginReservado(const QString &usuario) { return EmMaiusculas(usuario.trimmed()) == UsuarioSuporte; }

// Returns the first character the database would store differently, for the message of the save,
// or an empty text when the login is stored as typed.
QString CaractereAlteradoNoLogin(const QString &usuario)
{
    // As the write keeps it: an accent pasted apart from its letter is the one letter.
    const QString digitado = EmMaiusculas(usuario).trimmed().normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < digitado.size(); ++i) {
        // A character outside the basic plane takes two units in a QString and must be tested
        // whole, since half of it is no character.
        const QString c = digitado.mid(i, digitado.at(i).isHighSurrogate() ? 2 : 1);
        // Stored otherwise ("'" as "´", a curly quote plain), or not at all.
        if (TextoComApostrofoGravado(c) != c || !CaractereForaDoBanco(c).isEmpty()) return c;
        // Steps over the second unit of a pair: with one at positions 2 and 3, i becomes 3 here
        // and the loop goes on at 4.
        i += c.size() - 1;
    }
    return {};
}

bool UltimoUsuarioAtivo(TDm &dm, int cod)
{
    // arg() below fills both %1 with the condition, and each copy brings its own placeholder for
    // this digest. Hence the order of the values: code, digest, code, digest.
    const QString vazia = hashSenhaVazia();
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select (select count(*) from colaborador where col_codigo = ? and %1) este, "
                                             "(select count(*) from colaborador where col_codigo <> ? and %1) outros "
                                             "from rdb$database")
                                  .arg(CondicaoPodeEntrar),
                              {cod, vazia, cod, vazia});
    // Both counts must agree: este 1 and outros 0 is the last user, este 1 and outros 2 is not. A
    // member who cannot log in now gives este 0 and so is never held back by this rule.
    return l.valor(0, QStringLiteral("este")).toInt() > 0 && l.valor(0, QStringLiteral("outros")).toInt() == 0;
}

Desfecho PodeExcluirColaborador(TDm &dm, qint64 cod)
{
    // Judges the row as stored, not the screen. That is why the save can also ask here before it
    // writes a change that takes the login away.
    if (!UltimoUsuarioAtivo(dm, int(cod))) return Desfecho::feito();
    return Desfecho::recusado(QStringLiteral("Esse colaborador é o último usuário ativo do sistema e não pode ser "
                                             "excluído: sem ele ninguém mais consegue entrar."));
}

Desfecho ExcluiColaborador(TDm &dm, qint64 cod, const QString &tela)
{
    if (const Desfecho pode = PodeExcluirColaborador(dm, cod); !pode.ok()) return pode;
    // Only marks the row: the list and CondicaoPodeEntrar leave it out from then on, while
    // CarregaColaborador still finds it.
    return ExcluiComAuditoria(
        dm, QStringLiteral("update colaborador set col_excluido = 1,col_dthrexclusao = current_timestamp where col_codigo = ?"),
        cod, QStringLiteral("FrmColaborador"), tela);
}

Desfecho DeslogaColaborador(int cod, const QString &logadoNaLista, bool confirmado, const EsperaDeslogar &espera)
{
    const QString naoLogado = QStringLiteral("Esse usuário não está logado no sistema.");
    // Tested before the question, so nobody is asked to confirm logging off a user the list shows
    // as logged off.
    if (logadoNaLista != QStringLiteral("SIM")) return Desfecho::recusado(naoLogado);
    // The screen calls twice: the first call returns the question, and the second, with
    // `confirmado` true, does the work.
    if (!confirmado) return Desfecho::confirmar(QStringLiteral("Deseja deslogar esse usuário ?"));
    const ResultadoDeslogar r = DeslogaUsuario(cod, false, espera);
    if (r.erro) return Desfecho::erro(QStringLiteral("Erro ao deslogar o usuário selecionado."));
    // Released elsewhere since the list was read: the list is out of date.
    return Desfecho::feito(r.ok ? QString() : naoLogado);
}

}  // namespace velkor

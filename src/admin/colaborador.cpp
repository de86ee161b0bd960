#include "admin/colaborador.h"

#include "admin/campos.h"
#include "admin/logoff.h"
#include "admin/senhas.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

#include <QSqlRecord>

#include <utility>
#include <vector>

namespace velkor {

const QString SqlListaColaborador = QStringLiteral(
    "select a.col_codigo, a.col_nome, "
    "cast(case when a.col_logado = 1 then 'SIM' else 'NÃO' end as varchar(3)) as col_logado, "
    "cast(case a.col_situacao when 0 then 'INATIVO' when 1 then 'ATIVO' when 2 then 'BLOQUEADO' end as varchar(9)) "
    "as col_situacaodesc, "
    "a.col_usuario, b.nvp_descricao "
    "from colaborador a inner join nivelpermissao b on (a.nvp_codigo = b.nvp_codigo) "
    "where a.col_codigo > 0 and coalesce(a.col_excluido,0) = 0");

namespace {
const QString FormCadColaborador = QStringLiteral("FrmCadColaborador");
const QString MarcaSegredo = QStringLiteral("***");

QVariant codigo(int v) { return v == 0 ? QVariant() : QVariant(v); }
QVariant flag(bool v) { return v ? 1 : 0; }
QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant texto(const QString &t) { return TextoValor(t, true); }

int inteiro(const QSqlRecord &r, const char *campo)
{
    const QVariant v = r.value(QString::fromLatin1(campo));
    return v.isNull() ? 0 : v.toInt();
}
QString textoDe(const QSqlRecord &r, const char *campo) { return r.value(QString::fromLatin1(campo)).toString(); }

// The row's columns in the order of the insert; the update leaves col_codigo out.
std::vector<std::pair<QString, QVariant>> colunas(const DadosColaborador &d, const QVariant &senha)
{
    const auto &i = d.impressoras;
    const auto &p = d.parametro;
    return {
        {QStringLiteral("col_comissaovenda"), d.comissaoVenda.toVariant()},
        {QStringLiteral("col_codigo"), d.codigo},
        {QStringLiteral("col_previewremautrec"), i.previewAutenticacao},
        {QStringLiteral("col_previewcontrato"), i.previewContrato},
        {QStringLiteral("col_previewcarne"), i.previewCarne},
        {QStringLiteral("col_previewcarterinha"), i.previewCarterinha},
        {QStringLiteral("col_rendimento"), d.rendimento.toVariant()},
        {QStringLiteral("col_alterahist"), flag(d.alteraHist)},
        {QStringLiteral("col_geratarefa"), flag(d.geraTarefa)},
        {QStringLiteral("col_telacobranca"), flag(d.telaCobranca)},
        {QStringLiteral("col_relglobal"), flag(d.relGlobal)},
        {QStringLiteral("col_bxcarteira"), flag(d.bxCarteira)},
        {QStringLiteral("pes_codigo"), codigo(d.fornecedor)},
        {QStringLiteral("col_crm"), texto(d.crm)},
        {QStringLiteral("cid_codigo"), codigo(d.cidade)},
        {QStringLiteral("equ_codigo"), codigo(d.equipe)},
        {QStringLiteral("nvp_codigo"), codigo(d.nivel)},
        {QStringLiteral("cta_codigo"), codigo(d.conta)},
        {QStringLiteral("plc_codigo"), codigo(d.planoConta)},
        {QStringLiteral("col_nome"), texto(d.nome.toUpper())},
        {QStringLiteral("col_endereco"), texto(d.endereco)},
        {QStringLiteral("col_numero"), texto(d.numero)},
        {QStringLiteral("col_cep"), texto(d.cep)},
        {QStringLiteral("col_comissao"), d.comissao.toVariant()},
        {QStringLiteral("col_situacao"), d.situacao},
        {QStringLiteral("col_ctps"), texto(d.ctps)},
        {QStringLiteral("col_cnh"), texto(d.cnh)},
        {QStringLiteral("col_funcao"), texto(d.funcao)},
        {QStringLiteral("col_fone"), texto(d.fone)},
        {QStringLiteral("col_celular"), texto(d.celular)},
        {QStringLiteral("col_cpf"), texto(d.cpf)},
        {QStringLiteral("col_rg"), texto(d.rg)},
        {QStringLiteral("col_titeleitor"), texto(d.titEleitor)},
        {QStringLiteral("col_ctmilitar"), texto(d.ctMilitar)},
        {QStringLiteral("col_usuario"), texto(d.usuario.toUpper())},
        {QStringLiteral("col_senha"), senha},
        {QStringLiteral("col_dtadmissao"), data(d.dtAdmissao)},
        {QStringLiteral("col_complemento"), texto(d.complemento)},
        {QStringLiteral("col_bairro"), texto(d.bairro)},
        {QStringLiteral("col_impcontrato"), texto(i.contrato)},
        {QStringLiteral("col_impcarne"), texto(i.carne)},
        {QStringLiteral("col_impcarterinha"), texto(i.carterinha)},
        {QStringLiteral("col_miniimpressora"), texto(i.autenticacao)},
        {QStringLiteral("col_dtdemissao"), data(d.dtDemissao)},
        {QStringLiteral("col_paramentro"), MontaParametroColaborador(p)},
        {QStringLiteral("emp_codigo"), codigo(d.empresa)},
        {QStringLiteral("col_dtnascimento"), data(d.dtNascimento)},
        {QStringLiteral("col_pcimpreq"), texto(d.pcImpReq)},
        {QStringLiteral("col_hrinicial"), texto(d.hrInicial)},
        {QStringLiteral("col_hrfinal"), texto(d.hrFinal)},
        {QStringLiteral("col_hrsabinicial"), texto(d.hrSabInicial)},
        {QStringLiteral("col_hrsabfinal"), texto(d.hrSabFinal)},
        {QStringLiteral("col_msgboas"), texto(d.msgBoas)},
        {QStringLiteral("col_senhatablet"), texto(d.senhaTablet)},
        {QStringLiteral("col_atsolicitacaocad"), flag(d.solAtCadastral)},
        {QStringLiteral("col_impaposreceber"), d.impAposReceber},
        {QStringLiteral("col_email"), texto(d.email.toLower())},
        {QStringLiteral("reg_codigo"), codigo(d.regiao)},
        {QStringLiteral("col_gestor"), codigo(d.gestor)},
        {QStringLiteral("grm_codigo"), codigo(d.grupoMeta)},
        {QStringLiteral("col_gerenteexclusao"), flag(d.gerenteExclusao)},
        {QStringLiteral("emp_visualiza"), texto(TextoEmpresasVisualiza(d.empVisualiza))},
    };
}

struct Comando {
    QString sql;
    QVariantList valores;
    QVariantList valoresLog;  // the same without the passwords
};

Comando montaComando(int modo, const DadosColaborador &d, const QVariant &senha)
{
    Comando c;
    QStringList nomes;
    for (const auto &[nome, valor] : colunas(d, senha)) {
        if (modo == 2 && nome == QStringLiteral("col_codigo")) continue;
        nomes << nome;
        c.valores << valor;
        const bool segredo = nome == QStringLiteral("col_senha") || nome == QStringLiteral("col_senhatablet");
        c.valoresLog << (segredo && !valor.isNull() ? QVariant(MarcaSegredo) : valor);
    }
    if (modo == 1) {
        QStringList marcas;
        for (int n = 0; n < nomes.size(); ++n) marcas << QStringLiteral("?");
        c.sql = QStringLiteral("insert into colaborador (") + nomes.join(u',') + QStringLiteral(") values (") +
                marcas.join(u',') + u')';
    } else {
        QStringList sets;
        for (const QString &n : nomes) sets << n + QStringLiteral(" = ?");
        c.sql = QStringLiteral("update colaborador set ") + sets.join(u',') + QStringLiteral(" where col_codigo = ?");
        c.valores << d.codigo;
        c.valoresLog << d.codigo;
    }
    return c;
}

void logaErro(const std::exception &e, const QString &sql, const QString &form)
{
    try {
        GravaLogErro(QString::fromUtf8(e.what()), sql, form);
    } catch (const std::exception &) {
    }
}
}  // namespace

DadosColaborador NovoColaborador(const QDate &hoje)
{
    DadosColaborador d;
    d.dtAdmissao = hoje;
    d.situacao = 1;
    d.relGlobal = true;
    return d;
}

std::optional<DadosColaborador> CarregaColaborador(TDm &dm, int cod)
{
    QSqlQuery q = dm.executa(QStringLiteral("select * from colaborador where col_codigo = ?"), {cod});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    DadosColaborador d;
    d.codigo = inteiro(r, "col_codigo");
    d.nome = textoDe(r, "col_nome");
    d.cep = textoDe(r, "col_cep");
    d.endereco = textoDe(r, "col_endereco");
    d.numero = textoDe(r, "col_numero");
    d.complemento = textoDe(r, "col_complemento");
    d.bairro = textoDe(r, "col_bairro");
    d.cidade = inteiro(r, "cid_codigo");
    d.cpf = textoDe(r, "col_cpf");
    d.rg = textoDe(r, "col_rg");
    d.fone = textoDe(r, "col_fone");
    d.celular = textoDe(r, "col_celular");
    d.cnh = textoDe(r, "col_cnh");
    d.ctps = textoDe(r, "col_ctps");
    d.titEleitor = textoDe(r, "col_titeleitor");
    d.ctMilitar = textoDe(r, "col_ctmilitar");
    d.funcao = textoDe(r, "col_funcao");
    d.email = textoDe(r, "col_email");
    d.dtAdmissao = r.value(QStringLiteral("col_dtadmissao")).toDate();
    d.dtDemissao = r.value(QStringLiteral("col_dtdemissao")).toDate();
    d.dtNascimento = r.value(QStringLiteral("col_dtnascimento")).toDate();
    d.situacao = inteiro(r, "col_situacao");
    d.empresa = inteiro(r, "emp_codigo");
    d.empVisualiza = LeEmpresasVisualiza(textoDe(r, "emp_visualiza"));
    d.usuario = textoDe(r, "col_usuario");
    d.senhaTablet = textoDe(r, "col_senhatablet");
    d.parametro = LeParametroColaborador(textoDe(r, "col_paramentro"));
    d.nivel = inteiro(r, "nvp_codigo");
    d.gerenteExclusao = inteiro(r, "col_gerenteexclusao") != 0;
    d.solAtCadastral = inteiro(r, "col_atsolicitacaocad") != 0;
    d.rendimento = Money::fromVariant(r.value(QStringLiteral("col_rendimento")));
    d.bxCarteira = inteiro(r, "col_bxcarteira") != 0;
    d.telaCobranca = inteiro(r, "col_telacobranca") != 0;
    d.geraTarefa = inteiro(r, "col_geratarefa") != 0;
    d.planoConta = inteiro(r, "plc_codigo");
    d.comissao = Taxa::fromVariant(r.value(QStringLiteral("col_comissao")));
    d.fornecedor = inteiro(r, "pes_codigo");
    d.regiao = inteiro(r, "reg_codigo");
    d.gestor = inteiro(r, "col_gestor");
    d.equipe = inteiro(r, "equ_codigo");
    d.comissaoVenda = Taxa::fromVariant(r.value(QStringLiteral("col_comissaovenda")));
    d.conta = inteiro(r, "cta_codigo");
    d.relGlobal = inteiro(r, "col_relglobal") != 0;
    d.alteraHist = inteiro(r, "col_alterahist") != 0;
    auto &i = d.impressoras;
    i.contrato = textoDe(r, "col_impcontrato");
    i.carterinha = textoDe(r, "col_impcarterinha");
    i.carne = textoDe(r, "col_impcarne");
    i.autenticacao = textoDe(r, "col_miniimpressora");
    i.previewContrato = inteiro(r, "col_previewcontrato");
    i.previewCarterinha = inteiro(r, "col_previewcarterinha");
    i.previewCarne = inteiro(r, "col_previewcarne");
    i.previewAutenticacao = inteiro(r, "col_previewremautrec");
    const QVariant apos = r.value(QStringLiteral("col_impaposreceber"));
    d.impAposReceber = apos.isNull() ? 1 : apos.toInt();
    d.pcImpReq = textoDe(r, "col_pcimpreq");
    d.hrInicial = textoDe(r, "col_hrinicial");
    d.hrFinal = textoDe(r, "col_hrfinal");
    d.hrSabInicial = textoDe(r, "col_hrsabinicial");
    d.hrSabFinal = textoDe(r, "col_hrsabfinal");
    const QVariant boas = r.value(QStringLiteral("col_msgboas"));
    d.msgBoas = boas.isNull() ? QString() : QString::fromUtf8(boas.toByteArray());
    d.grupoMeta = inteiro(r, "grm_codigo");
    d.crm = textoDe(r, "col_crm");
    d.senhaGuardada = textoDe(r, "col_senha");

    if (!d.parametro.cobrador) {
        d.planoConta = 0;
        d.fornecedor = 0;
        d.comissao = {};
    }
    if (!d.parametro.vendedor) d.equipe = 0;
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
    l.gravaEspecialidades = carregaEspecialidades;
    return l;
}

QVariant ValorSenhaColaborador(const QString &senhaGuardada, bool editada, const QString &digitada)
{
    if (!editada) return senhaGuardada.isEmpty() ? QVariant() : QVariant(senhaGuardada);
    if (senhaGuardada.isEmpty() && digitada.trimmed().isEmpty()) return {};
    return HashSenha(digitada);
}

QString TextoEmpresasVisualiza(const QList<int> &empresas)
{
    QStringList t;
    for (int e : empresas) t << QString::number(e);
    return t.join(u',');
}

QList<int> LeEmpresasVisualiza(const QString &texto)
{
    QList<int> r;
    for (const QString &p : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int e = p.trimmed().toInt(&ok);
        if (ok && !r.contains(e)) r << e;
    }
    return r;
}

bool HoraExpedienteVazia(const QString &hora)
{
    return hora.trimmed().isEmpty() || HoraVazia(hora) || hora == QStringLiteral("00:00");
}

QStringList ObrigatoriosColaborador(const DadosColaborador &d)
{
    QStringList f;
    if (d.nome.trimmed().isEmpty()) f << QStringLiteral("Nome");
    if (d.cidade == 0) f << QStringLiteral("Cidade");
    if (d.nivel == 0) f << QStringLiteral("Nível de Segurança");
    if (HoraExpedienteVazia(d.hrInicial)) f << QStringLiteral("Hora inicial (Segunda a Sexta)");
    if (HoraExpedienteVazia(d.hrFinal)) f << QStringLiteral("Hora final (Segunda a Sexta)");
    if (HoraExpedienteVazia(d.hrSabInicial)) f << QStringLiteral("Hora inicial (Sabado)");
    if (HoraExpedienteVazia(d.hrSabFinal)) f << QStringLiteral("Hora final (Sabado)");
    if (d.parametro.cobrador) {
        if (d.planoConta == 0) f << QStringLiteral("Plc.Conta");
        if (d.fornecedor == 0) f << QStringLiteral("Fornecedor");
    }
    if (d.parametro.vendedor && d.equipe == 0) f << QStringLiteral("Equipe");
    return f;
}

ResultadoGravacao GravaColaborador(TDm &dm, int modo, DadosColaborador &d, const ListasColaborador &listas,
                                   const QString &tela)
{
    if (d.empVisualiza.isEmpty()) {
        Mensagem(QStringLiteral("Selecione pelo menos uma empresa que o colaborador pode visualizar."), MsgInformacao);
        return ResultadoGravacao::SemEmpresa;
    }
    if (LoginReservado(d.usuario)) {
        Mensagem(QStringLiteral("O usuário SUPORTE é reservado ao suporte do sistema, escolha outro nome de usuário."),
                 MsgInformacao);
        return ResultadoGravacao::LoginReservado;
    }
    if (AvisaObrigatorios(ObrigatoriosColaborador(d))) return ResultadoGravacao::Obrigatorio;

    const QVariant senha = ValorSenhaColaborador(d.senhaGuardada, d.senhaEditada, d.senhaDigitada);
    QString ultimo;  // the statement last run, for the error log (passwords left out)
    const int codigoAntes = d.codigo;
    try {
        Transacao t(dm);
        if (modo == 1) d.codigo = int(dm.GeraCodigo(QStringLiteral("gen_colaborador")));
        const Comando c = montaComando(modo, d, senha);
        ultimo = SqlComValores(c.sql, c.valoresLog);
        dm.executa(c.sql, c.valores);
        GravaLogSql(c.sql, c.valoresLog, tela);

        ultimo.clear();  // from here on the failing statement itself carries no secret
        GravaVinculos(dm, d.codigo, listas.contas);
        GravaVinculos(dm, d.codigo, listas.fornecedores);
        GravaVinculos(dm, d.codigo, listas.planosConta);
        GravaVinculos(dm, d.codigo, listas.centrosCusto);
        GravaMetasColaborador(dm, d.codigo, listas.metas, tela);
        if (listas.gravaEspecialidades) GravaVinculos(dm, d.codigo, listas.especialidades);
        t.confirma();
    } catch (const std::exception &e) {
        d.codigo = codigoAntes;
        const auto *erroBanco = dynamic_cast<const ErroBanco *>(&e);
        logaErro(e, ultimo.isEmpty() && erroBanco ? erroBanco->sql() : ultimo, FormCadColaborador);
        Mensagem(QStringLiteral("Erro ao concluir essa operação"), MsgErro);
        return ResultadoGravacao::Erro;
    }
    d.senhaGuardada = senha.toString();
    d.senhaEditada = false;
    d.senhaDigitada.clear();

    // Only one's own record changes the printers of the running session.
    auto &u = sessao().InfoUsuario;
    if (u.Usr_Codigo != 0 && u.Usr_Codigo == d.codigo) {
        u.Usr_ImpContrato = d.impressoras.contrato;
        u.Usr_impCarterinha = d.impressoras.carterinha;
        u.Usr_impCarne = d.impressoras.carne;
    }
    return ResultadoGravacao::Gravado;
}

bool LoginReservado(const QString &usuario) { return usuario.trimmed().toUpper() == UsuarioSuporte; }

bool UltimoUsuarioAtivo(TDm &dm, int cod)
{
    // Active and able to log in: a login name, status "ATIVO", not deleted.
    const QString ativo = QStringLiteral("col_usuario is not null and trim(col_usuario) <> '' and col_situacao = 1 and "
                                         "coalesce(col_excluido,0) = 0");
    QSqlQuery q = dm.executa(QStringLiteral("select (select count(*) from colaborador where col_codigo = ? and %1), "
                                            "(select count(*) from colaborador where col_codigo <> ? and %1) "
                                            "from rdb$database")
                                 .arg(ativo),
                             {cod, cod});
    return q.next() && q.value(0).toInt() > 0 && q.value(1).toInt() == 0;
}

bool ExcluiColaborador(TDm &dm, int cod, const QString &tela)
{
    if (UltimoUsuarioAtivo(dm, cod)) {
        Mensagem(QStringLiteral("Esse colaborador é o último usuário ativo do sistema e não pode ser excluído: sem "
                                "ele ninguém mais consegue entrar."),
                 MsgInformacao);
        return false;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir esse colaborador ?"))) return false;
    const QString sql = QStringLiteral(
        "update colaborador set col_excluido = 1,col_dthrexclusao = current_timestamp where col_codigo = ?");
    try {
        Transacao t(dm);
        dm.executa(sql, {cod});
        GravaLogSql(sql, {cod}, tela);
        t.confirma();
    } catch (const std::exception &e) {
        logaErro(e, SqlComValores(sql, {cod}), QStringLiteral("FrmColaborador"));
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
        return false;
    }
    Mensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao);
    return true;
}

bool DeslogaColaborador(int cod, const QString &logadoNaLista)
{
    const QString naoLogado = QStringLiteral("Esse usuário não está logado no sistema.");
    if (logadoNaLista != QStringLiteral("SIM")) {
        Mensagem(naoLogado, MsgInformacao);
        return false;
    }
    if (!Pergunta(QStringLiteral("Deseja deslogar esse usuário ?"))) return false;
    const ResultadoDeslogar r = DeslogaUsuario(cod, false);
    if (r.erro) {
        Mensagem(QStringLiteral("Erro ao deslogar o usuário selecionado."), MsgErro);
        return false;
    }
    // Released elsewhere since the list was read: the list is out of date.
    if (!r.ok) Mensagem(naoLogado, MsgInformacao);
    return true;
}

}  // namespace velkor

/*
 * Turns codes typed on screens into descriptions, and answers small questions about the logged-in
 * user's accounts, daily cash registers and companies. A look-up goes by name: BuscaDescricao
 * finds the function in one registry, built on first use from a table of definitions plus staff,
 * product and chart-of-accounts variants, and RegistraBusca can add to it or replace an entry.
 * Most of those functions end in one shared query builder, which adds the soft-delete test and the
 * user's own restrictions. Codes are bound as values, while lists pasted into a statement are made
 * from whole numbers read from link tables. The user's identity, account and register come from
 * the session, so that must be filled before the per-user functions run.
 */
#include "core/database/listagem.h"
#include "core/database/linhas.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/parametrocolaborador.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>

namespace velkor {

namespace {

// One single-table look-up as data, from which busca builds its select. The strings other than the
// message go into the statement as they are, so they must be constants of the program and never
// typed text.
struct DefinicaoBusca {
    QString tabela;
    // Compared with the typed code. It need not be the table's own code: "Associado" searches
    // pessoa by pes_contrato.
    QString chave;
    QString excluido;   // soft-delete flag column, empty when the lookup finds every row
    // Appended straight after the key test, so it must start with " and " and hold no placeholder,
    // since busca binds the key alone.
    QString condicao;   // fixed extra condition
    QString colunas;    // one or two columns joined by " - "
    // Left empty by definitions whose caller hands busca a message for each kind.
    QString mensagem;
    // When true the code is bound as text; otherwise it must read as a whole number or the look-up
    // fails without a query.
    bool chaveTexto = false;
};

const std::map<QString, DefinicaoBusca> &definicoes()
{
    // Each key is also the public look-up name, since buscas() registers every entry under it.
    // Several names may share a table: pessoa serves "Fornecedor", "Associado" and
    // "CentroCustoFornecedor", told apart by key and condition. The last takes a supplier's code
    // and gives back its ctc_codigo, a code and not a description.
    static const std::map<QString, DefinicaoBusca> tabela = {
        {"Regiao", {"regiao", "reg_codigo", "reg_excluido", {}, "reg_descricao", "Região não encontrada."}},
        {"TipoUnidade", {"unidadetipo", "uti_codigo", {}, {}, "uti_descricao", "Tipo de unidade não encontrada."}},
        {"Medico", {"medico", "med_codigo", {}, {}, "med_nome", "Médico não encontrado."}},
        {"Plano", {"plano", "pla_codigo", "pla_excluido", {}, "pla_descricao,pla_valor", "Plano não encontrado."}},
        {"Cidade", {"cidade", "cid_codigo", "cid_excluido", {}, "cid_descricao,cid_uf", "Cidade não encontrada."}},
        {"Bairro", {"bairro", "bai_codigo", "bai_excluido", {}, "bai_descricao", "Bairro não encontrado."}},
        {"NivelPermissao",
         {"nivelpermissao", "nvp_codigo", {}, {}, "nvp_descricao", "Nivel de permissão não encontrado."}},
        {"Equipe", {"equipe", "equ_codigo", {}, {}, "equ_descricao", "Equipe não encontrada."}},
        {"Conta", {"conta", "cta_codigo", {}, {}, "cta_descricao", "Conta não encontrada."}},
        {"Fornecedor", {"pessoa", "pes_codigo", {}, " and pes_natureza = 2", "pes_nome", "Fornecedor não encontrado."}},
        {"Associado",
         {"pessoa", "pes_contrato", "pes_excluido", " and pes_natureza = 1", "pes_nome", "Associado não encontrado."}},
        {"Especialidade", {"especialidade", "esp_codigo", {}, {}, "esp_descricao", "Especialidade não encontrada."}},
        {"Clinica", {"clinica", "cli_codigo", {}, {}, "cli_nome", "Clínica não encontrada."}},
        {"CentroCusto",
         {"centrocusto", "ctc_codigo", {}, " and ctc_codigo > 0", "ctc_descricao", "Centro de custo não encontrado."}},
        {"CentroCustoFornecedor",
         {"pessoa", "pes_codigo", {}, " and pes_natureza = 2", "ctc_codigo", "Centro de custo não encontrado."}},
        {"Convenio", {"convenio", "cvo_codigo", {}, {}, "cvo_nome", "Convênio não encontrado."}},
        {"Setor", {"setor", "set_codigo", "set_excluido", {}, "set_descricao", "Setor não encontrado."}},
        {"Procedimento", {"procedimento", "pto_codigo", {}, {}, "pto_descricao", "Procedimento não encontrado."}},
        {"Cid", {"cid", "cid_codigo", {}, {}, "cid_descricao", "CID não encontrado.", true}},
        {"Amb", {"amb", "amb_codigo", {}, {}, "amb_descricao", "AMB não encontrado."}},
        {"Funeraria", {"funeraria", "fun_codigo", {}, {}, "fun_nome", "Funerária não encontrada."}},
        {"GrupoMeta", {"grupometa", "grm_codigo", "grm_excluido", {}, "grm_descricao", "Grupo de meta não encontrado."}},
    };
    return tabela;
}

// A code typed into a numeric field; a text that is no whole number finds nothing.
std::optional<qlonglong> codigoNumerico(const QString &codigo)
{
    // Tells a typed 0 from a text that failed, as both convert to 0. " 12 " gives 12; "12a", "1.5"
    // and a number beyond 64 bits give none.
    bool ok = false;
    const qlonglong v = codigo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

// The codes of a link table, built from whole numbers only, so the list can
// stand inside an "in (...)".
QString listaDoUsuario(const QString &coluna, const QString &tabela)
{
    // Column and table names cannot be bound, so they are spliced in and must be constants, as in
    // the four callers; the user's code is bound.
    QSqlQuery q = Dm().executa(QStringLiteral("select %1 from %2 where col_codigo = ?").arg(coluna, tabela),
                               {sessao().InfoUsuario.Usr_Codigo});
    // Each code leaves a comma behind it, which the closing 0 completes: codes 3 and 7 build
    // "3,7," and come back as "0,3,7,0".
    QString lista;
    while (ProximaLinha(Dm(), q)) lista += QString::number(q.value(0).toLongLong()) + u',';
    // Empty means the user has no link rows, which callers read as no restriction at all, not as
    // nothing allowed. The zeros also let a row coded 0 through the "in (...)", so a query that
    // must leave it out needs its own "> 0" test.
    return lista.isEmpty() ? QString() : QStringLiteral("0,") + lista + u'0';
}

// The current row as one text, its columns joined in select order, so a city reads like "Recife -
// PE". The query must already stand on a row. A null column leaves an empty piece but keeps its
// separator.
QString juntaColunas(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    QStringList partes;
    for (int i = 0; i < r.count(); ++i) {
        const QVariant v = q.value(i);
        // The plan's price is the one column shown as money; matching ignores case because the
        // engine reports unquoted names in upper case.
        if (r.field(i).name().compare(QStringLiteral("PLA_VALOR"), Qt::CaseInsensitive) == 0)
            partes << Money::fromVariant(v).toBr();
        else
            partes << v.toString();
    }
    return partes.join(QStringLiteral(" - "));
}

// Shared by the table, staff and product look-ups. `extra` follows the rules of `condicao`: it
// starts with " and " and brings no placeholder. A `mensagem` given here wins over the
// definition's own.
ResultadoBusca busca(const DefinicaoBusca &d, const QString &codigo, const QString &extra, QString mensagem = {})
{
    if (mensagem.isEmpty()) mensagem = d.mensagem;
    // A blank field is not a failed search: it returns a default result with no message, before
    // any query.
    if (codigo.trimmed().isEmpty()) return {};
    QVariant valor;
    if (d.chaveTexto) {
        valor = TextoValor(codigo, true);
    } else {
        const auto n = codigoNumerico(codigo);
        if (!n) return {false, {}, mensagem};
        valor = *n;
    }
    QString sql = QStringLiteral("select %1 from %2 where %3 = ?").arg(d.colunas, d.tabela, d.chave) + d.condicao;
    // coalesce makes a null flag count as not deleted, so rows that never had it set are still
    // found.
    if (!d.excluido.isEmpty()) sql += QStringLiteral(" and coalesce(%1,0) = 0").arg(d.excluido);
    sql += extra;
    QSqlQuery q = Dm().executa(sql, {valor});
    // A row ruled out by the flag, the fixed condition or the user's list gets the same message as
    // a code that does not exist.
    if (!ProximaLinha(Dm(), q)) return {false, {}, mensagem};
    return {true, juntaColunas(q), {}};
}

// Adds the user's own restriction to the two look-ups that have one. `nome` must be a key of
// definicoes(), since at() throws otherwise; buscas() passes only such keys.
ResultadoBusca buscaNaTabela(const QString &nome, const QString &codigo)
{
    const DefinicaoBusca &d = definicoes().at(nome);
    QString extra;
    if (nome == QStringLiteral("Conta")) {
        const QString lista = ListaContasUsuario();
        // Users whose Usr_TpCaixa is 1 are not held to their account list;
        // CondicaoContasOferecidas makes the same exception, so the two must change together.
        if (!lista.isEmpty() && sessao().InfoUsuario.Usr_TpCaixa != 1)
            extra = QStringLiteral(" and cta_codigo in (") + lista + u')';
    } else if (nome == QStringLiteral("CentroCusto")) {
        const QString lista = ListaCentrosCustoUsuario();
        if (!lista.isEmpty()) extra = QStringLiteral(" and ctc_codigo in (") + lista + u')';
    }
    return busca(d, codigo, extra);
}

// The position of a name is the staff kind: 0 "Usuario", 1 "Cobrador", up to 5 "Colaborador". The
// messages in buscaColaborador and the flag positions in condicaoTipoColaborador follow this
// order, so a name put in the middle would shift them all.
const QStringList &nomesColaborador()
{
    static const QStringList nomes = {QStringLiteral("Usuario"), QStringLiteral("Cobrador"),
                                      QStringLiteral("Vendedor"), QStringLiteral("Caixa"),
                                      QStringLiteral("ColaboradorMedico"), QStringLiteral("Colaborador")};
    return nomes;
}

QString condicaoTipoColaborador(int tipo)
{
    // kinds 1 to 4 (collector, seller, cashier, doctor) test the flag positions
    // from the collector's on
    if (tipo < 1 || tipo > 4) return {};
    // Kind 1 tests position pmt::Cobrador, kind 4 the one three further on. The flags must
    // therefore stay adjacent and in the order of the kinds.
    return QStringLiteral(" and SubString(col_paramentro from %1 for 1) = '1'").arg(pmt::Cobrador + tipo - 1);
}

// Kinds 0 and 5 run the same unfiltered query and differ only in the message; a kind outside the
// list gets the last one.
ResultadoBusca buscaColaborador(int tipo, const QString &codigo)
{
    static const QStringList mensagens = {
        QStringLiteral("Usuário não encontrado."),  QStringLiteral("Cobrador não encontrado."),
        QStringLiteral("Vendedor não encontrado."), QStringLiteral("Caixa não encontrado."),
        QStringLiteral("Médico não encontrado."),   QStringLiteral("Colaborador não encontrado."),
    };
    const DefinicaoBusca d{"colaborador", "col_codigo", "col_excluido", {}, "col_nome", {}};
    return busca(d, codigo, condicaoTipoColaborador(tipo), mensagens.value(tipo, mensagens.last()));
}

// Products are keyed by text, so a code with letters or leading zeros reaches the query instead of
// failing as a non-number.
ResultadoBusca buscaProduto(int tipo, const QString &codigo)
{
    struct Tipo {
        const char *condicao;
        const char *mensagem;
    };
    // Indexed by kind, in the order of the `produtos` names in buscas(). Kind 2 has no condition
    // and so finds both products and services.
    static const Tipo tipos[] = {
        {" and pro_natureza = 0", "Produto não encontrado."},
        {" and pro_natureza = 1", "Serviço não encontrado."},
        {"", "Produto/Serviço não encontrado."},
        {" and pro_emprestimo = 1 and pro_natureza = 0", "Produto liberado para empréstimo não encontrado."},
    };
    // A kind out of range takes the nearest end: -1 reads as 0 and 9 as 3.
    const Tipo &t = tipos[std::clamp(tipo, 0, 3)];
    const DefinicaoBusca d{"produto", "pro_codigo", {}, {}, "pro_descricao", {}, true};
    return busca(d, codigo, QString::fromUtf8(t.condicao), QString::fromUtf8(t.mensagem));
}

// Declared early because buscas() refers to it; the definition below sits in the same unnamed
// namespace, reopened after the public functions.
ResultadoBusca buscaPlanoConta(const QString &codigo, bool qualquer);

// The registry itself, returned by mutable reference so that RegistraBusca can write into it. The
// built-in look-ups are put in on the first call, whichever function makes it.
std::map<QString, FuncaoBusca> &buscas()
{
    static std::map<QString, FuncaoBusca> r = [] {
        std::map<QString, FuncaoBusca> m;
        // The name is copied into the function, which outlives the loop; the definition is then
        // fetched again by name at each search.
        for (const auto &[nome, d] : definicoes())
            m[nome] = [nome = nome](const QString &codigo) { return buscaNaTabela(nome, codigo); };
        for (int tipo = 0; tipo < nomesColaborador().size(); ++tipo)
            m[nomesColaborador()[tipo]] = [tipo](const QString &codigo) { return buscaColaborador(tipo, codigo); };
        // Order matters: the index becomes the kind given to buscaProduto.
        const char *produtos[] = {"Produto", "Servico", "ProdutoServico", "ProdutoEmprestimo"};
        for (int tipo = 0; tipo < 4; ++tipo)
            m[QString::fromLatin1(produtos[tipo])] = [tipo](const QString &codigo) { return buscaProduto(tipo, codigo); };
        m[QStringLiteral("PlanoConta")] = [](const QString &codigo) { return buscaPlanoConta(codigo, false); };
        m[QStringLiteral("PlanoContaQualquer")] = [](const QString &codigo) { return buscaPlanoConta(codigo, true); };
        return m;
    }();
    return r;
}

}  // namespace

// An unknown name gives a failed result with a message instead of throwing, so a screen can show
// it like any other miss.
ResultadoBusca BuscaDescricao(const QString &nome, const QString &codigo)
{
    const auto it = buscas().find(nome);
    if (it == buscas().end()) return {false, {}, QStringLiteral("Consulta não disponível.")};
    return it->second(codigo);
}

bool BuscaRegistrada(const QString &nome) { return buscas().count(nome) > 0; }

// An existing name is replaced, built-in ones included: buscas() fills them in before this
// assignment, so a later registration is not overwritten.
void RegistraBusca(const QString &nome, FuncaoBusca busca) { buscas()[nome] = std::move(busca); }

// Kind 2 gives "Vendedor"; a kind outside the list gives "Colaborador", the unfiltered search.
QString BuscaColaboradorDoTipo(int tipo) { return nomesColaborador().value(tipo, nomesColaborador().last()); }

// The staff filter of a look-up name, for queries built elsewhere. A name that is not a staff
// look-up has index -1 and gives an empty condition, just as "Usuario" and "Colaborador" do.
QString CondicaoColaboradorDaBusca(const QString &busca)
{
    return condicaoTipoColaborador(int(nomesColaborador().indexOf(busca)));
}

// Exactly nine digits, as left by SomenteDigitos, mark an account that can be used;
// buscaPlanoConta refuses any other length as a grouping one.
bool ValidaContaAnalitica(const QString &conta) { return SomenteDigitos(conta).size() == 9; }

namespace {
// A chart-of-accounts entry as the look-up checks it.
struct PlanoContaLido {
    QString conta, descricao, natureza;
};
// Ties the columns selected in buscaPlanoConta to the struct's fields; a field added to one needs
// its column in the other.
const ColunasRegistro<PlanoContaLido> &colunasPlanoConta()
{
    static const ColunasRegistro<PlanoContaLido> c = [] {
        ColunasRegistro<PlanoContaLido> t;
        t.texto(QStringLiteral("plc_conta"), &PlanoContaLido::conta)
            .texto(QStringLiteral("plc_descricao"), &PlanoContaLido::descricao)
            .texto(QStringLiteral("plc_natureza"), &PlanoContaLido::natureza);
        return t;
    }();
    return c;
}

// Stands apart from busca because the row found must still pass checks. With `qualquer` both are
// skipped, so grouping accounts and those without a nature are accepted too.
ResultadoBusca buscaPlanoConta(const QString &codigo, bool qualquer)
{
    const QString &naoEncontrado = PlanoContaNaoEncontrado;
    if (codigo.trimmed().isEmpty()) return {};
    const auto n = codigoNumerico(codigo);
    if (!n) return {false, {}, naoEncontrado};
    QString sql = QStringLiteral("select plc_conta, plc_descricao, plc_natureza from planoconta where plc_codigo = ?");
    const QString lista = ListaPlanosContaUsuario();
    // An entry outside the user's list is reported as not found, the same as a code that does not
    // exist.
    if (!lista.isEmpty()) sql += QStringLiteral(" and plc_codigo in (") + lista + u')';
    const auto plano = colunasPlanoConta().primeiro(Dm(), sql, {*n});
    if (!plano) return {false, {}, naoEncontrado};
    const QString &conta = plano->conta;
    const QString texto = conta + QStringLiteral(" - ") + plano->descricao;
    if (!qualquer) {
        // Tested before the nature, so a grouping account that also lacks one is reported as
        // grouping.
        if (!ValidaContaAnalitica(conta))
            return {false, {},
                    QStringLiteral("Não é permitido utilizar um plano de contas agrupador, por favor verifique.")};
        if (plano->natureza.trimmed().isEmpty())
            return {false, {}, PlanoContaSemNatureza};
    }
    return {true, texto, {}};
}
}  // namespace

// These four run a query at each call and keep nothing, so a change in the links shows at once. An
// empty text means no links for the user; test for it before building an "in (...)".
QString ListaFornecedoresUsuario() { return listaDoUsuario(QStringLiteral("pes_codigo"), QStringLiteral("colaboradorfornecedor")); }
QString ListaContasUsuario() { return listaDoUsuario(QStringLiteral("cta_codigo"), QStringLiteral("colaboradorconta")); }
QString ListaPlanosContaUsuario() { return listaDoUsuario(QStringLiteral("plc_codigo"), QStringLiteral("colaboradorplanoconta")); }
QString ListaCentrosCustoUsuario() { return listaDoUsuario(QStringLiteral("ctc_codigo"), QStringLiteral("colaboradorcentrocusto")); }

// True just when ListaContasUsuario would not be empty, as both look at the same rows.
bool UsuarioPossuiContas()
{
    return PrimeiroValor(Dm(), QStringLiteral("select count(*) from colaboradorconta where col_codigo = ?"),
                         {sessao().InfoUsuario.Usr_Codigo})
               .toInt() > 0;
}

// Builds the conditions for the accounts a screen may offer. They start with " and ", so the
// caller's statement needs a where before them, and the bound values must follow the order of
// their placeholders.
FiltroSql CondicaoContasOferecidas(const QString &tipo, const QString &restricao, int disponivel)
{
    const TInfoUsuario &u = sessao().InfoUsuario;
    FiltroSql f;
    f.acrescenta(" and cta_codigo > 0 and cta_disponiveluso = ?", disponivel);
    // Anything but "N" pins the choice to the session's account and ignores `tipo`. A Usr_CC that
    // is empty or no number converts to 0, which contradicts the "cta_codigo > 0" above, so no
    // account is offered. With "N", an unlisted `tipo` adds no condition.
    if (restricao != QStringLiteral("N"))
        f.acrescenta(" and cta_codigo = ?", u.Usr_CC.toLongLong());
    else if (tipo == QStringLiteral("B"))
        f.condicao += QStringLiteral(" and cta_tipo = 1 ");
    else if (tipo == QStringLiteral("C"))
        f.condicao += QStringLiteral(" and cta_tipo = 0 and coalesce(cta_funeraria,0) = 0 ");
    else if (tipo == QStringLiteral("L"))
        f.acrescenta(" and coalesce(cta_funeraria,0) = 0 and cta_codigo = ?", u.Usr_CC.toLongLong());
    else if (tipo == QStringLiteral("T"))
        f.condicao += QStringLiteral(" and coalesce(cta_funeraria,0) = 0 ");
    else if (tipo == QStringLiteral("F"))
        f.condicao += QStringLiteral(" and coalesce(cta_funeraria,0) = 1 ");
    // Whole numbers read from the database (see listaDoUsuario).
    const QString lista = ListaContasUsuario();
    // Applies on top of the choice above, so even the session's own account drops out when the
    // user's list lacks it.
    if (!lista.isEmpty() && u.Usr_TpCaixa != 1) f.condicao += QStringLiteral(" and cta_codigo in (") + lista + u')';
    return f;
}

// The register a staff member opened on that day, or -1 when there is none. With several on one
// day the lowest code wins, the same row VerificaSituacaoCaixa judges.
int CaixaDoDia(TDm &dm, int colCodigo, const QDate &dia)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select cai_codigo from caixa where col_codigo = ? and cai_dtabertura = ? order by cai_codigo"),
        {colCodigo, dia});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : -1;
}

int BuscaCaixaDia(const QDate &data) { return CaixaDoDia(Dm(), sessao().InfoUsuario.Usr_Codigo, data); }

void DefineCaixaDaSessao(TDm &dm, int caixa)
{
    TInfoUsuario &u = sessao().InfoUsuario;
    // Stored even when it is -1 from CaixaDoDia, which leaves the session without a register; the
    // account in Usr_CC then stays as it was.
    u.Usr_CaiCodigo = caixa;
    if (caixa <= 0) return;
    QSqlQuery q = dm.executa(QStringLiteral("select cta_codigo from caixa_conta(?)"), {caixa});
    // The account changes only for a positive code; no row, a null or 0 keeps the previous one.
    if (ProximaLinha(dm, q) && q.value(0).toLongLong() > 0) u.Usr_CC = QString::number(q.value(0).toLongLong());
}

// Today's register of the logged-in user: 0 open, 1 closed, and 2, made up here, when none exists.
// MensagemPortaoCaixa and MensagemAberturaCaixa take this number.
int VerificaSituacaoCaixa()
{
    const QVariant status = PrimeiroValor(
        Dm(),
        QStringLiteral("select cai_status from caixa where col_codigo = ? and cai_dtabertura = ? order by cai_codigo"),
        {sessao().InfoUsuario.Usr_Codigo, QDate::currentDate()});
    // Tests for a missing row and not for zero, since 0 is the status of an open register.
    return status.isValid() ? status.toInt() : 2;
}

// Why work that needs an open register cannot go on; empty for state 0, which lets it through.
QString MensagemPortaoCaixa(int estado, const QDate &hoje)
{
    if (estado == 1) return QStringLiteral("O Caixa do dia %1 já foi fechado.").arg(formataData(hoje));
    if (estado == 2) return QStringLiteral("O Caixa do dia %1 ainda não foi aberto.").arg(formataData(hoje));
    return {};
}

// The opposite gate, for opening a register: only a day without one (state 2) gives an empty text,
// so a closed register is not opened a second time.
QString MensagemAberturaCaixa(int estado, const QDate &hoje)
{
    if (estado == 0) return QStringLiteral("O caixa do dia ") + formataData(hoje) + QStringLiteral(" já foi Aberto. ");
    if (estado == 1) return QStringLiteral("O caixa do dia ") + formataData(hoje) + QStringLiteral(" já foi Fechado.");
    return {};
}

// Warns of registers left open on earlier days, oldest first. Today's is left out by the strict
// "<", and an empty text means nothing stands in the way.
QString ListaCaixasAbertos(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cai_dtabertura from caixa where col_codigo = ? and cai_status = 0 "
                                              "and cai_dtabertura < ? order by cai_dtabertura"),
                               {colCodigo, QDate::currentDate()});
    QString texto;
    while (ProximaLinha(Dm(), q)) texto += QStringLiteral("\nData = ") + formataData(q.value(0).toDate());
    if (texto.isEmpty()) return {};
    return QStringLiteral("Você possui caixa(s) aberto(s) com a(s) seguinte(s) data(s) :") + texto +
           QStringLiteral("\nFeche esse(s) caixa(s) antes de abrir um novo caixa.");
}

// No value means the company does not exist; one on file with a null name gives an empty text
// instead.
std::optional<QString> BuscaEmpresa(int empCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select emp_razao from empresa where emp_codigo = ?"), {empCodigo});
    return ProximaLinha(Dm(), q) ? std::optional<QString>(q.value(0).toString()) : std::nullopt;
}

// The code of a city by its exact name in upper case, or 0 when none matches. Deleted cities are
// skipped, and among namesakes the lowest code is taken.
qint64 BuscaCodigoCidade(const QString &descricao)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select cid_codigo from cidade where cid_descricao = ? and "
                                        "coalesce(cid_excluido,0) = 0 order by cid_codigo"),
                         {TextoValor(EmMaiusculas(descricao), true)})
        .toLongLong();
}

// Same rules as BuscaCodigoCidade. The search does not look at the city, so a district name used
// in two cities gives the lower code.
qint64 BuscaCodigoBairro(const QString &descricao)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select bai_codigo from bairro where bai_descricao = ? and "
                                        "coalesce(bai_excluido,0) = 0 order by bai_codigo"),
                         {TextoValor(EmMaiusculas(descricao), true)})
        .toLongLong();
}

// Empty both for an unknown account and for one without a nature; the caller cannot tell them
// apart.
QString BuscaNaturezaPlanoConta(qint64 plcCodigo)
{
    return PrimeiroValor(Dm(), QStringLiteral("select plc_natureza from planoconta where plc_codigo = ?"), {plcCodigo})
        .toString();
}

QString BuscaDescricaoConta(qint64 ctaCodigo)
{
    return PrimeiroValor(Dm(), QStringLiteral("select cta_descricao from conta where cta_codigo = ?"), {ctaCodigo})
        .toString();
}

// 0 stands for an unknown company as well as for one with no cost centre set.
int BuscaCentroCustoEmpresa(int empCodigo)
{
    return PrimeiroValor(Dm(), QStringLiteral("select ctc_codigo from empresa where emp_codigo = ?"), {empCodigo})
        .toInt();
}

int BuscaColaboradorTarefaEmpresa(int empCodigo)
{
    return PrimeiroValor(Dm(), QStringLiteral("select emp_coltarefa from empresa where emp_codigo = ?"), {empCodigo})
        .toInt();
}

// sum() answers with one row even when nothing matches, so a register without commissions hands a
// null to fromVariant.
Money SomaComissoesCaixa(qint64 caiCodigo)
{
    return Money::fromVariant(PrimeiroValor(
        Dm(), QStringLiteral("select sum(rpg_vlrcomissao) from recpag where cai_codigo = ?"), {caiCodigo}));
}

// Adds up every row of type 1 under this code, so one payment among several rows is enough; a
// total of zero or less counts as unpaid.
bool TituloPossuiPagamento(qint64 rpgCodigo)
{
    const Money pago = Money::fromVariant(
        PrimeiroValor(Dm(), QStringLiteral("select sum(rpg_vlrpago) from recpag where rpg_codigo = ? and rpg_tipo = 1"),
                      {rpgCodigo}));
    return pago > Money{};
}

// A text such as "12 - CAIXA1". In SQL, joining with a null gives null, so a staff member without
// a user name comes back empty, as does an unknown code.
QString BuscaMicrologColaborador(int colCodigo)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select col_codigo || ' - ' || col_usuario microlog from colaborador "
                                        "where col_codigo = ?"),
                         {colCodigo})
        .toString();
}

// Counts staff rows with a user name that is not blank, whatever their col_excluido says.
int QtdeUsuarios()
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select count(*) from colaborador where col_usuario is not null and "
                                        "trim(col_usuario) <> ''"),
                         {})
        .toInt();
}

std::optional<Emitente> BuscaDadosEmitente(const QString &banco, const QString &agencia, const QString &conta)
{
    // All three parts are needed to identify a cheque's account, so one left blank ends here
    // without a query.
    if (banco.trimmed().isEmpty() || agencia.trimmed().isEmpty() || conta.trimmed().isEmpty()) return std::nullopt;
    static const ColunasRegistro<Emitente> colunas = [] {
        ColunasRegistro<Emitente> t;
        t.inteiro(QStringLiteral("emi_codigo"), &Emitente::codigo)
            .texto(QStringLiteral("emi_nome"), &Emitente::nome)
            .texto(QStringLiteral("emi_cpfcnpj"), &Emitente::cpfCnpj)
            .texto(QStringLiteral("emi_rgie"), &Emitente::rgIe);
        return t;
    }();
    // An issuer not on file comes back empty; only a missing bank, branch or account gives none.
    return colunas
        .primeiro(Dm(),
                  QStringLiteral("select emi_codigo, emi_nome, emi_cpfcnpj, emi_rgie from emitente "
                                 "where emi_banco = ? and emi_agencia = ? and emi_conta = ?"),
                  {TextoValor(banco, false), TextoValor(agencia, false), TextoValor(conta, false)})
        .value_or(Emitente{});
}

// "1, 2,,3" gives 1, 2 and 3: spaces are trimmed and empty pieces skipped. An empty text gives an
// empty list, which is not the same as the no-value result of a bad one.
std::optional<QVariantList> CodigosDaLista(const QString &lista)
{
    QVariantList codigos;
    for (const QString &parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        // One bad piece rejects the whole list, so "1,x" does not pass as just 1.
        if (!ok) return std::nullopt;
        codigos.append(c);
    }
    return codigos;
}

// Loads into the data module the companies the user may see. The session's user must be set first,
// and it has to run again when the user or the list changes.
void AbreEmpresasUsuario()
{
    TDm &dm = Dm();
    const auto &u = sessao().InfoUsuario;
    // User code 0 sees every company, whatever its list holds.
    if (u.Usr_Codigo == 0) {
        dm.defineEmpresas(LeLinhas(dm, QStringLiteral("select * from empresa order by emp_fantasia")));
        return;
    }
    // The list comes from the staff row; it is bound code by code, never pasted into the statement.
    const auto codigos = CodigosDaLista(u.Usr_EmpVisualiza).value_or(QVariantList());
    // An empty or unreadable list shows no company at all. It must stop here, because "in ()" is
    // not valid SQL.
    if (codigos.isEmpty()) {
        dm.defineEmpresas({});
        return;
    }
    // One placeholder for each code, so three codes make "?,?,?" and match the bound values in
    // number.
    QStringList marcas;
    for (int i = 0; i < codigos.size(); ++i) marcas << QStringLiteral("?");
    dm.defineEmpresas(LeLinhas(
        dm, QStringLiteral("select * from empresa where emp_codigo in (%1) order by emp_fantasia").arg(marcas.join(u',')),
        codigos));
}

}  // namespace velkor

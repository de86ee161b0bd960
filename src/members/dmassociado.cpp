/*
 * Keeps one select statement per tab of the member record and runs it on request. Each opening
 * method passes its statement and its own query object to abre, which executes it through Dm()
 * with a single bound parameter and returns a reference to that object. The dependants' statement
 * is the exception in that the caller can extend it. Titles get their status letter afterwards,
 * row by row, from StatusDaLinha, which reads the amounts and leaves the decision to StatusTitulo.
 * The first module created is the one DmAssociado() gives out.
 */
#include "members/dmassociado.h"

#include "core/database/dm.h"

#include <QHash>
#include <QSqlRecord>

namespace velkor {

namespace {
// Set by the constructor and cleared by the destructor; it does not own the module.
TDmAssociado *g_dmAssociado = nullptr;
}

TDmAssociado *DmAssociado() { return g_dmAssociado; }

// The pending amount decides first: 40 pending gives N whatever the discount. With nothing
// pending, value 100 and discount 100 give A, while value 100 and discount 10 give P. A title with
// value 0 and discount 0 gives A, as the two are equal.
QChar StatusTitulo(const Money &valor, const Money &desconto, const Money &pendente)
{
    if (pendente > Money()) return u'N';
    return desconto == valor ? u'A' : u'P';
}

// The result's rpg_tipo is the caption built from rpg_natureza, while the rpg_tipo in the where
// clause is the table's own numeric column. A null rpg_agrupamento counts as 0, so those titles
// are listed too.
const QString TDmAssociado::SqlMensalidade = QStringLiteral(
    "select rpg_codigo, rpg_parcela, rpg_desconto, rpg_cobobs, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, "
    "rpg_vlrpago, rpg_vlrpendente, rpg_dtbaixa, rpg_microlog, rpg_nossonumero, rem_codigo, rpg_dtrem, "
    "coalesce(ret_codigo,0) ret_codigo, rpg_dtret, "
    "trim(case rpg_natureza when 1 then 'MENSALIDADE' when 2 then 'REMOCAO' when 3 then 'TAXA DE ADESÃO' "
    "when 4 then 'FUNERAL' when 8 then 'RENEGOCIAÇÃO' when 20 then 'EMPRÉSTIMO' end) rpg_tipo, "
    "coalesce(fcv_codigo,0) fcv_codigo "
    "from recpag where rpg_tipo = 1 and rpg_natureza in (1,3,7,8) and coalesce(rpg_agrupamento,0) = 0 "
    "and pes_codigo = ? order by rpg_dtvencimento, rpg_valor");

const QString TDmAssociado::SqlEvento = QStringLiteral(
    "select * from pessoaevento where pes_codigo = ? and pev_mostratelacad = 1 order by pev_data desc, pev_hora desc");

// The result's psc_acao is a caption that replaces the stored number. Only 0 reads as RETIRADO; a
// null falls to the else branch and reads as INCLUÍDO.
const QString TDmAssociado::SqlSCPC = QStringLiteral(
    "select psc_dtnegativacao, psc_computador, psc_usuario, psc_hrinclusao, psc_dtinclusao, pes_codigo, psc_codigo, "
    "trim(case when psc_acao = 0 then 'RETIRADO' else 'INCLUÍDO' end) psc_acao "
    "from pessoascpc where pes_codigo = ? order by psc_dtinclusao desc, psc_hrinclusao");

// Titles whose rpg_removido is null or empty are left out by the one coalesce test. Value,
// discount and pending amount are all selected because StatusDaLinha needs the three.
const QString TDmAssociado::SqlRemocao = QStringLiteral(
    "select coalesce(a.rem_codigo,0) rem_codigo, rpg_dtremocao, rpg_hrremocao, rpg_microloggerou, rpg_dtvencimento, "
    "rpg_valor, rpg_enderecoremocao, rpg_removido, rpg_dtbaixa, rpg_vlrpendente, rpg_localremocao, rpg_microlog, "
    "rpg_codigo, rpg_desconto, rpg_vlrpago, coalesce(a.fcv_codigo,0) fcv_codigo "
    "from recpag a where pes_codigo = ? and rpg_natureza = 2 and coalesce(rpg_removido,'') <> '' "
    "order by rpg_dtemissao");

// Must go on ending in its where clause, because abreDependente appends text directly to it. The
// left join keeps a dependant whose kinship has no match, under the caption NÃO ENCONTRADO.
const QString TDmAssociado::SqlDependente = QStringLiteral(
    "select d.pes_codigo, d.dep_codigo, d.prt_codigo, d.dep_nome, d.dep_dtnascimento, d.dep_qtderemocao, d.dep_tipo, "
    "d.dep_dtcadastro, d.dep_situacao, d.dep_obs, d.pro_codigo, d.dep_sexo, d.dep_endereco, d.bai_codigo, "
    "d.dep_estcivil, d.dep_profissao, d.dep_cep, d.cid_codigo, d.dep_fone, d.dep_celular, d.dep_email, d.dep_numero, "
    "d.dep_dtcarencia, d.dep_rg, d.dep_cpf, d.dep_limite, d.dep_excluido, d.dep_appverprecomed, d.dep_foto, "
    "coalesce(p.prt_descricao,'NÃO ENCONTRADO') prt_descricao, p.prt_idadelimite, "
    "trim(case d.dep_tipo when 0 then 'DEPENDENTE' when 1 then 'ADICIONAL' when 2 then 'ADICIONAL + 2' "
    "when 3 then 'DEFICIENTE' when 4 then 'FALECIDO(A)' end) dep_tipoDesc "
    "from dependente d left join parentesco p on (p.prt_codigo = d.prt_codigo) where d.pes_codigo = ?");

const QString TDmAssociado::SqlAnexo = QStringLiteral(
    "select pan_codigo, pes_codigo, pan_titulo, pan_data, pan_hora, pan_ext from pessoaanexo "
    "where pes_codigo = ? and coalesce(pan_excluido,0) = 0 order by pan_data desc, pan_hora desc");

// The inner join leaves out a title whose ept_codigo matches no loan.
const QString TDmAssociado::SqlEquipamento = QStringLiteral(
    "select a.rpg_dtemissao, a.rpg_dtvencimento, a.rpg_valor, a.rpg_dtbaixa, a.rpg_microlog, b.ept_dtemprestimo, "
    "a.rpg_vlrpago, a.rpg_vlrpendente, a.rpg_codigo, a.rpg_parcela, a.rpg_desconto "
    "from recpag a inner join emprestimo b on (b.ept_codigo = a.ept_codigo) "
    "where a.rpg_codigo > 0 and a.rpg_parcela > 0 and a.pes_codigo = ? and a.rpg_tipo = 1 and a.rpg_natureza = 20 "
    "order by a.rpg_dtvencimento");

// Doctor and clinic are inner joins, so a request lacking either is not listed. The specialty is a
// left join: without one the request still appears, with a null esp_descricao.
const QString TDmAssociado::SqlRequisicaoConsulta = QStringLiteral(
    "select r.rme_valor, r.rme_codigo, r.rme_data, r.rme_hora, e.esp_descricao, m.med_nome, c.cli_nome, "
    "r.rme_paciente, r.rme_microlog "
    "from requisicaomedica r inner join medico m on (m.med_codigo = r.med_codigo) "
    "inner join clinica c on (c.cli_codigo = r.cli_codigo) "
    "left join especialidade e on (e.esp_codigo = r.esp_codigo) "
    "where r.rme_codigo > 0 and r.pes_codigo = ? order by r.rme_data desc, r.rme_hora desc");

const QString TDmAssociado::SqlConsulta = QStringLiteral(
    "select c.col_nome, a.agm_data, a.agm_hora, a.agm_pessoa "
    "from agmedica a inner join colaborador c on (a.col_medico = c.col_codigo) "
    "where a.agm_status = 4 and a.pes_codigo = ?");

const QString TDmAssociado::SqlHistorico = QStringLiteral(
    "select phi_data, phi_hora, phi_titulo, phi_codigo, phi_texto, phi_usuario from pessoahistorico "
    "where pes_codigo = ? and coalesce(phi_excluido,0) = 0 order by phi_data desc, phi_hora desc");

// The parameter is compared with pes_cpf, so the text passed has to be written the way that column
// stores it.
const QString TDmAssociado::SqlNotificacaoApp = QStringLiteral(
    "select * from pessoappnotificacao where pes_cpf = ? order by pap_data desc, pap_hora desc");

// Joined on code and instalment together, since the code alone would attach one instalment's
// contacts to the others. A title with three cobranca rows appears three times, and one with none
// does not appear.
const QString TDmAssociado::SqlHistCobranca = QStringLiteral(
    "select r.rpg_dtvencimento, r.rpg_valor, c.cob_data, c.cob_hora, c.cob_dtagendamento, c.cob_microlog, c.cob_obs "
    "from recpag r join cobranca c on (c.rpg_codigo = r.rpg_codigo and c.rpg_parcela = r.rpg_parcela) "
    "where r.pes_codigo = ? order by r.rpg_dtvencimento desc");

TDmAssociado::TDmAssociado(QObject *parent) : QObject(parent), sSqlDepAux(SqlDependente)
{
    // A second module leaves the registered one in place, so callers of DmAssociado() keep the
    // same object.
    if (!g_dmAssociado) g_dmAssociado = this;
}

TDmAssociado::~TDmAssociado()
{
    // Only the registered module clears the pointer; destroying another one must not take it away.
    // Afterwards it is null until a new module is constructed.
    if (g_dmAssociado == this) g_dmAssociado = nullptr;
}

QSqlQuery &TDmAssociado::abre(QSqlQuery &q, const QString &sql, const QVariant &parametro)
{
    // Assigning replaces the previous result. Since the reference returned is to the module's own
    // member, opening the same tab for another member also changes what earlier holders of that
    // reference see.
    q = Dm().executa(sql, {parametro});
    return q;
}

QSqlQuery &TDmAssociado::abreMensalidade(int pesCodigo) { return abre(qMensalidade, SqlMensalidade, pesCodigo); }
QSqlQuery &TDmAssociado::abreEvento(int associado) { return abre(qEvento, SqlEvento, associado); }
QSqlQuery &TDmAssociado::abreSCPC(int associado) { return abre(qSCPC, SqlSCPC, associado); }
QSqlQuery &TDmAssociado::abreRemocao(int codigo) { return abre(qRemocao, SqlRemocao, codigo); }
QSqlQuery &TDmAssociado::abreDependente(int codigo, const QString &complemento)
{
    // The complement goes into the SQL as it is, so it needs a leading space and "and" or "order
    // by", for example " order by d.dep_codigo". The only bound value is the member's code.
    return abre(qDependente, sSqlDepAux + complemento, codigo);
}
QSqlQuery &TDmAssociado::abreAnexo(int codigo) { return abre(qAnexo, SqlAnexo, codigo); }
QSqlQuery &TDmAssociado::abreEquipamento(int codigo) { return abre(qEquipamento, SqlEquipamento, codigo); }
QSqlQuery &TDmAssociado::abreRequisicaoConsulta(int codigo)
{
    return abre(qRequisicaoConsulta, SqlRequisicaoConsulta, codigo);
}
QSqlQuery &TDmAssociado::abreConsulta(int codigo) { return abre(qConsulta, SqlConsulta, codigo); }
QSqlQuery &TDmAssociado::abreHistorico(int pessoa) { return abre(qHistorico, SqlHistorico, pessoa); }
QSqlQuery &TDmAssociado::abreNotificacaoApp(const QString &cpf) { return abre(qNotificacaoApp, SqlNotificacaoApp, cpf); }
QSqlQuery &TDmAssociado::abreHistCobranca(int pessoa) { return abre(qHistCobranca, SqlHistCobranca, pessoa); }

QList<QPair<QString, QString>> TDmAssociado::Rotulos(const QString &consulta)
{
    using L = QList<QPair<QString, QString>>;
    static const QHash<QString, L> rotulos = {
        {QStringLiteral("qMensalidade"),
         {{"RPG_PARCELA", "Parcela"}, {"RPG_DESCONTO", "Desconto"}, {"RPG_DTVENCIMENTO", "Vencimento"},
          {"RPG_DTCOBRANCA", "Dt.Cobrança"}, {"RPG_VALOR", "Valor"}, {"RPG_VLRPAGO", "Vlr.Pago"},
          {"RPG_VLRPENDENTE", "Vlr.Pendente"}, {"RPG_DTBAIXA", "Dt.Baixa"}, {"RPG_MICROLOG", "Microlog"},
          {"RPG_NOSSONUMERO", "Nosso Numero"}, {"RPG_STATUS", "Status"}, {"RPG_TIPO", "Tipo"},
          {"REM_CODIGO", "Cód.Remessa"}, {"RPG_DTREM", "Dt.Remessa"}, {"RET_CODIGO", "Cód.Retorno"},
          {"RPG_DTRET", "Dt.Retorno"}}},
        {QStringLiteral("qEvento"),
         {{"PEV_DATA", "Data"}, {"PEV_HORA", "Hora"}, {"PEV_COMPUTADOR", "Computador"}, {"PEV_IP", "IP"},
          {"PEV_EVENTO", "Evento"}, {"PEV_TEXTO", "Texto"}, {"PEV_USUARIO", "Usuário"}, {"PEV_TELA", "Tela"}}},
        {QStringLiteral("qSCPC"),
         {{"PSC_DTINCLUSAO", "Data"}, {"PSC_HRINCLUSAO", "Hora"}, {"PSC_USUARIO", "Autor"},
          {"PSC_COMPUTADOR", "Computador"}, {"PSC_DTNEGATIVACAO", "Dt.Acão"}, {"PSC_ACAO", "Ação"}}},
        {QStringLiteral("qRemocao"),
         {{"RPG_DTREMOCAO", "Data"}, {"RPG_HRREMOCAO", "Hora"}, {"RPG_MICROLOGGEROU", "Autor"},
          {"RPG_DTVENCIMENTO", "Vencimento"}, {"RPG_VALOR", "Valor"}, {"RPG_REMOVIDO", "Nome"},
          {"RPG_DTBAIXA", "Pago em"}, {"RPG_LOCALREMOCAO", "Endereço"}, {"RPG_MICROLOG", "Microlog"}}},
        {QStringLiteral("qAnexo"),
         {{"PAN_TITULO", "Título"}, {"PAN_DATA", "Data"}, {"PAN_HORA", "Hora"}, {"PAN_EXT", "Extensão"}}},
        {QStringLiteral("qNotificacaoApp"),
         {{"PAP_TITULO", "Título"}, {"PAP_DESCRICAO", "Texto"}, {"PAP_DATA", "Data"}, {"PAP_HORA", "Hora"}}},
    };
    // A name that is not in the table, such as "qDependente", gives an empty list.
    return rotulos.value(consulta);
}

// The query has to stand on a row already. Upper case names find the lower case columns because
// QSqlRecord ignores case in field names. Any query passed here must select value, discount and
// pending amount, as SqlMensalidade, SqlRemocao and SqlEquipamento do.
QChar TDmAssociado::StatusDaLinha(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    return StatusTitulo(Money::fromVariant(r.value(QStringLiteral("RPG_VALOR"))),
                        Money::fromVariant(r.value(QStringLiteral("RPG_DESCONTO"))),
                        Money::fromVariant(r.value(QStringLiteral("RPG_VLRPENDENTE"))));
}

}  // namespace velkor

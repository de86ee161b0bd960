/*
 * Builds the SQL text and bound values for searching holders, dependants and cancelled members,
 * and runs the last two searches. Each statement constant ends inside its where clause, so a
 * condition function can return text starting with " and" together with the values for its
 * markers; the order by comes after that. Names go through textoBuscado before they reach a
 * condition, so holders, dependants and cancelled members are searched by the same spelling.
 */
#include "members/pesquisaassociado.h"

#include "core/base/textos.h"
#include "core/database/pesquisa.h"

namespace velkor {

// The descriptions come from subselects so that the custom filter's bare
// column names stay unambiguous. "+ 0" keeps the engine off the index of the
// nature, which nearly all rows share: walking it doubles a name search.
const QString SqlListaAssociados = QStringLiteral(
    "select '' pes_sit, pessoa.pes_contrato || ' - ' || coalesce(pessoa.pes_nome,'') pes_nomecod, "
    "pessoa.pes_situacao, pessoa.pes_codigo, pessoa.pes_contrato, pessoa.pes_nome, pessoa.pes_endereco, "
    "coalesce(pessoa.pes_endereco,'') || ', ' || coalesce(pessoa.pes_numero,'') pes_logradouro, "
    "(select b.bai_descricao from bairro b where b.bai_codigo = pessoa.bai_codigo) bai_descricao, "
    "(select c.cid_descricao || ' - ' || coalesce(c.cid_uf,'') from cidade c where c.cid_codigo = pessoa.cid_codigo) "
    "cid_descricao, "
    "pessoa.pes_cep, pessoa.pes_cpfcnpj, pessoa.pes_fone, pessoa.pes_dtcadastro, pessoa.pes_numero, "
    "pessoa.pes_dtvencimento, pessoa.pes_celular, pessoa.pes_referencia, pessoa.pes_dtcarencia, pessoa.bai_codigo, "
    "pessoa.cid_codigo, pessoa.pes_vobs pes_observacao, pessoa.pes_tpcarne, pessoa.col_codcobrador col_codigo, "
    "(select k.col_nome from colaborador k where k.col_codigo = pessoa.col_codcobrador) col_cobrador, "
    "trim(case pessoa.pes_situacao when 0 then 'CANCELADO' when 1 then 'ATIVO' when 2 then 'BLOQUEADO' "
    "when 3 then 'BLOQ. FUNE' when 4 then 'BLOQ. FARM' end) pes_situacaodesc, pessoa.pes_dtnascimento, "
    "trim(case when coalesce(pessoa.pes_sel,0) = 0 then 'NÃO' else 'SIM' end) pes_selnfs, "
    "(select v.col_nome from colaborador v where v.col_codigo = pessoa.col_codvendedor) col_vendedor, "
    "pessoa.pes_atcadastro from pessoa "
    "where pessoa.pes_natureza + 0 = 1 and coalesce(pessoa.pes_excluido,0) = 0");

// The left join keeps a dependant whose kinship has no row in parentesco; prt_descricao is then
// null.
const QString SqlListaDependentes = QStringLiteral(
    "select dependente.pes_codigo, dependente.dep_codigo, parentesco.prt_descricao, dependente.dep_nome, "
    "dependente.dep_dtnascimento from dependente "
    "left join parentesco on parentesco.prt_codigo = dependente.prt_codigo "
    "where dependente.dep_codigo > 0 and coalesce(dependente.dep_excluido,0) = 0");

// Kept apart from the statement because the search condition has to go between the two; the
// leading space separates it from whatever text comes before.
const QString OrdemListaDependentes = QStringLiteral(" order by dependente.dep_nome");

namespace {
// A name searched as it is stored (TextoNome, the apostrophe as "´"), for
// holders and dependants alike; commas dropped, as the search always did.
QString textoBuscado(const QString &texto) { return TextoNome(texto).remove(u','); }
}  // namespace

// origem and modo count only when the text is not a whole number. " 0123 " is trimmed and searches
// contract 123, while "12a", or digits too large for an int, fails toInt and is matched as text.
FiltroSql CondicaoTitular(const QString &origem, int modo, const QString &texto)
{
    bool inteiro = false;
    const int contrato = texto.trimmed().toInt(&inteiro);
    if (inteiro) return {QStringLiteral(" and pessoa.pes_contrato = ?"), {contrato}};
    return CondicaoLiteral(origem, modo, textoBuscado(texto));
}

FiltroSql CondicaoDependente(int modo, const QString &texto)
{
    return CondicaoLiteral(QStringLiteral("dependente.dep_nome"), modo, textoBuscado(texto));
}

Linhas PesquisaDependentes(TDm &dm, int modo, const QString &texto)
{
    // Blank text gives an empty condition and no values, so the statement runs with just its own
    // where clause.
    const FiltroSql f = texto.trimmed().isEmpty() ? FiltroSql{} : CondicaoDependente(modo, texto);
    return LeLinhas(dm, SqlListaDependentes + f.condicao + OrdemListaDependentes, f.valores);
}

// The district and city tables are joined here, not read by subselects, because CondicaoCancelados
// filters on bairro.bai_descricao and cidade.cid_descricao. The left joins keep a member without
// either one in the unfiltered list.
const QString SqlAssociadosCancelados = QStringLiteral(
    "select pessoa.pes_codigo, pessoa.pes_contrato, pessoa.pes_nome, "
    "coalesce(pessoa.pes_endereco,'') || coalesce(pessoa.pes_numero,'') pes_endereco, pessoa.pes_cpfcnpj, "
    "pessoa.pes_fone, pessoa.pes_celular, pessoa.pes_dtcancelamento, bairro.bai_descricao, cidade.cid_descricao, "
    "pessoa.pes_dtcadastro, pessoa.mco_codigo from pessoa "
    "left join bairro on bairro.bai_codigo = pessoa.bai_codigo "
    "left join cidade on cidade.cid_codigo = pessoa.cid_codigo "
    "where pessoa.pes_natureza = 1 and pessoa.pes_excluido = 1");

FiltroSql CondicaoCancelados(const FiltroCancelados &f)
{
    FiltroSql r;
    // Adds text and values in one step, so the first "?" in the condition still meets the first
    // value in the list, whichever filters are in use.
    auto junta = [&r](const FiltroSql &c) {
        r.condicao += c.condicao;
        r.valores += c.valores;
    };
    // The period applies only with both dates valid, and includes both ends; a single date is
    // ignored.
    if (f.de.isValid() && f.ate.isValid())
        junta({QStringLiteral(" and pessoa.pes_dtcancelamento >= ? and pessoa.pes_dtcancelamento <= ?"), {f.de, f.ate}});
    // "SANTA BÁRBARA D´OESTE" is found as it is typed, "d'oeste".
    junta(CondicaoComoGravado(QStringLiteral("bairro.bai_descricao"), Contenha, f.bairro));
    junta(CondicaoComoGravado(QStringLiteral("cidade.cid_descricao"), Contenha, f.cidade));
    bool inteiro = false;
    const int contrato = f.texto.trimmed().toInt(&inteiro);
    // The CPF choice is tested before the number, otherwise a CPF typed as digits that fit an int
    // would be searched as a contract.
    if (f.porCpf)
        junta({QStringLiteral(" and pessoa.pes_cpfcnpj = ?"), {f.texto.trimmed()}});
    else if (inteiro)
        junta({QStringLiteral(" and pessoa.pes_contrato = ?"), {contrato}});
    else
        junta(CondicaoLiteral(QStringLiteral("pessoa.pes_nome"), Contenha, textoBuscado(f.texto)));
    // The order closes the text, so nothing more can be joined to the condition after this point.
    r.condicao += QStringLiteral(" order by pessoa.pes_nome");
    return r;
}

Linhas PesquisaCancelados(TDm &dm, const FiltroCancelados &f)
{
    const FiltroSql c = CondicaoCancelados(f);
    return LeLinhas(dm, SqlAssociadosCancelados + c.condicao, c.valores);
}

}  // namespace velkor

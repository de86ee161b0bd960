/*
 * Keeps the lists of accounts, suppliers, account plans, cost centres and specialities linked to a
 * staff member, from loading to saving. CarregaVinculos reads the rows of one kind and
 * ListaVinculo::carrega takes them as both the working list and the reference of loaded codes.
 * Edits change only the working list, and the difference between the two gives what to insert and
 * delete. GravaVinculos hands both sets of codes to the shared save routine and then clears agenda
 * rows of removed specialities.
 */
#include "admin/vinculoscolaborador.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/rotinasbanco.h"

#include <algorithm>

namespace velkor {

namespace {
struct Tabela {
    const char *tabela;
    const char *coluna;
};

// Table and column names cannot be bound as SQL parameters, so they come from these fixed
// literals, whose pointers stay valid for the whole run.
Tabela tabelaDo(TipoVinculo tipo)
{
    switch (tipo) {
    case TipoVinculo::Conta: return {"colaboradorconta", "cta_codigo"};
    case TipoVinculo::Fornecedor: return {"colaboradorfornecedor", "pes_codigo"};
    case TipoVinculo::PlanoConta: return {"colaboradorplanoconta", "plc_codigo"};
    case TipoVinculo::CentroCusto: return {"colaboradorcentrocusto", "ctc_codigo"};
    case TipoVinculo::Especialidade: return {"colaboradorespecialidade", "esp_codigo"};
    }
    // Reached only by a value outside the enumeration; a new kind needs its own case here, in
    // TextosDoVinculo and in CarregaVinculos.
    return {"", ""};
}

bool contem(const std::vector<int> &v, int codigo) { return std::find(v.begin(), v.end(), codigo) != v.end(); }
}  // namespace

TextosVinculo TextosDoVinculo(TipoVinculo tipo)
{
    switch (tipo) {
    case TipoVinculo::Conta:
        return {QStringLiteral("Essa conta já esta em sua lista."), QStringLiteral("Deseja excluir essa conta ?"),
                QStringLiteral("Selecione uma conta para excluir.")};
    case TipoVinculo::Fornecedor:
        return {QStringLiteral("Esse fornecedor já esta em sua lista."),
                QStringLiteral("Deseja excluir esse fornecedor ?"),
                QStringLiteral("Selecione um fornecedor para excluir.")};
    case TipoVinculo::PlanoConta:
        return {QStringLiteral("Essa conta já esta em sua lista."),
                QStringLiteral("Deseja excluir esse plano de contas ?"),
                QStringLiteral("Selecione um plano de contas para excluir.")};
    case TipoVinculo::CentroCusto:
        return {QStringLiteral("Esse centro de custo já esta em sua lista."),
                QStringLiteral("Deseja excluir esse centro de custo ?"),
                QStringLiteral("Selecione um centro de custos para excluir.")};
    case TipoVinculo::Especialidade:
        return {QStringLiteral("Essa especialidade já está vinculado a esse médico."),
                QStringLiteral("Deseja desvincular essa especialidade do médico ?"),
                QStringLiteral("Selecione uma especialidade para excluir.")};
    }
    return {};
}

void ListaVinculo::carrega(std::vector<ItemVinculo> itens)
{
    m_itens = std::move(itens);
    // The loaded codes stay fixed until the next call of carrega, whatever inclui and remove do,
    // because aInserir and aExcluir compare against them.
    m_carregados.clear();
    for (auto &i : m_itens) {
        i.novo = false;
        m_carregados.push_back(i.codigo);
    }
}

bool ListaVinculo::existe(int codigo) const
{
    return std::any_of(m_itens.begin(), m_itens.end(), [codigo](const ItemVinculo &i) { return i.codigo == codigo; });
}

// Returns false and changes nothing when the code is already listed. A code removed and included
// again is marked new, yet aInserir leaves it out because it was loaded.
bool ListaVinculo::inclui(int codigo, const QString &descricao)
{
    if (existe(codigo)) return false;
    m_itens.push_back({codigo, descricao, true});
    return true;
}

// Takes the position in the list, not the code; a position outside the list, such as -1 for no
// selection, does nothing.
void ListaVinculo::remove(int indice)
{
    if (indice < 0 || indice >= int(m_itens.size())) return;
    m_itens.erase(m_itens.begin() + indice);
}

// With 1 and 2 loaded, removing 2 and including 3 gives 3 here and 2 in aExcluir. Removing 2 and
// including it again gives nothing in either.
std::vector<int> ListaVinculo::aInserir() const
{
    std::vector<int> r;
    for (const auto &i : m_itens)
        if (!contem(m_carregados, i.codigo) && !contem(r, i.codigo)) r.push_back(i.codigo);
    return r;
}

std::vector<int> ListaVinculo::aExcluir() const
{
    std::vector<int> r;
    // The loaded codes may hold the same code twice, as carrega does not filter them; each is
    // returned once.
    for (int c : m_carregados)
        if (!existe(c) && !contem(r, c)) r.push_back(c);
    return r;
}

std::vector<ItemVinculo> CarregaVinculos(TDm &dm, TipoVinculo tipo, int colCodigo)
{
    // Each query names its columns codigo and descricao, which lets one column mapping serve all
    // kinds. The inner joins drop links whose target row is gone, so those never enter the loaded
    // codes.
    QString sql;
    switch (tipo) {
    case TipoVinculo::Conta:
        sql = QStringLiteral("select conta.cta_codigo codigo, conta.cta_descricao descricao from colaboradorconta "
                             "inner join conta on (colaboradorconta.cta_codigo = conta.cta_codigo) "
                             "where colaboradorconta.col_codigo = ?");
        break;
    case TipoVinculo::Fornecedor:
        sql = QStringLiteral("select pessoa.pes_codigo codigo, pessoa.pes_nome descricao from colaboradorfornecedor "
                             "inner join pessoa on (colaboradorfornecedor.pes_codigo = pessoa.pes_codigo) "
                             "where pessoa.pes_natureza = 2 and colaboradorfornecedor.col_codigo = ?");
        break;
    case TipoVinculo::PlanoConta:
        // Joining text with null gives null in SQL, so without coalesce a missing description
        // would also lose the account number.
        sql = QStringLiteral("select planoconta.plc_codigo codigo, planoconta.plc_conta || ' - ' || "
                             "coalesce(planoconta.plc_descricao,'') descricao from colaboradorplanoconta "
                             "inner join planoconta on (colaboradorplanoconta.plc_codigo = planoconta.plc_codigo) "
                             "where colaboradorplanoconta.col_codigo = ?");
        break;
    case TipoVinculo::CentroCusto:
        sql = QStringLiteral("select centrocusto.ctc_codigo codigo, centrocusto.ctc_descricao descricao from colaboradorcentrocusto "
                             "inner join centrocusto on (colaboradorcentrocusto.ctc_codigo = centrocusto.ctc_codigo) "
                             "where colaboradorcentrocusto.col_codigo = ?");
        break;
    case TipoVinculo::Especialidade:
        // The speciality registry comes with the clinic; until then the codes
        // are listed without their description.
        if (CampoExiste(QStringLiteral("ESPECIALIDADE"), QStringLiteral("ESP_DESCRICAO")))
            sql = QStringLiteral("select a.esp_codigo codigo, b.esp_descricao descricao from colaboradorespecialidade a "
                                 "inner join especialidade b on (a.esp_codigo = b.esp_codigo) "
                                 "where a.col_codigo = ?");
        else
            sql = QStringLiteral("select a.esp_codigo codigo, cast(null as varchar(1)) descricao from colaboradorespecialidade a "
                                 "where a.col_codigo = ?");
        break;
    }
    // Built on the first call and reused afterwards, as the mapping does not depend on the kind.
    static const ColunasRegistro<ItemVinculo> colunas = [] {
        ColunasRegistro<ItemVinculo> t;
        t.inteiro(QStringLiteral("codigo"), &ItemVinculo::codigo).texto(QStringLiteral("descricao"), &ItemVinculo::descricao);
        return t;
    }();
    const QList<ItemVinculo> itens = colunas.lista(dm, sql, {colCodigo});
    return {itens.begin(), itens.end()};
}

Desfecho GravaVinculos(TDm &dm, int colCodigo, const ListaVinculo &lista)
{
    const Tabela t = tabelaDo(lista.tipo());
    const QString coluna = QString::fromLatin1(t.coluna);
    // Both sets are passed on: the codes wanted now and those read at loading, so the save can
    // tell a code removed here from one that was never in this list.
    QList<qint64> agora, lidos;
    for (const ItemVinculo &i : lista.itens()) agora << i.codigo;
    for (const int c : lista.carregados()) lidos << c;
    const ColunasValores colaborador{{QStringLiteral("col_codigo"), colCodigo}};
    // A refusal returns at once, before the agenda rows of removed specialities are deleted.
    if (Desfecho d = GravaCodigosLigados(dm, QString::fromLatin1(t.tabela), {}, colaborador, coluna, agora, lidos);
        !d.ok())
        return d;
    // The list is const and keeps its old loaded codes after the save; only another carrega gives
    // a new reference for later edits.
    const std::vector<int> sair = lista.aExcluir();
    if (lista.tipo() == TipoVinculo::Especialidade && !sair.empty()
        && CampoExiste(QStringLiteral("COLABORADORAGENDA"), QStringLiteral("ESP_CODIGO"))) {
        // The staff code goes in first because its placeholder comes first in the statement; the
        // speciality codes follow in the appended condition.
        FiltroSql f{{}, {colCodigo}};
        f.acrescentaLista(QStringLiteral("esp_codigo"), sair);
        dm.executa(QStringLiteral("delete from colaboradoragenda where col_codigo = ?") + f.condicao, f.valores);
    }
    return Desfecho::feito();
}

}  // namespace velkor

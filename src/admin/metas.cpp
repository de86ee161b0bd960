/*
 * Reads, edits and saves monthly goals. Rows pass through a column map into MetaMes; ListaMetas
 * then keeps the edited list, the removed months and a copy of what was loaded. GravaMetas hands
 * the loaded and the edited list to the generic list save, then logs the removals. Loading must
 * come before editing, since carrega replaces the items and forgets earlier removals.
 */
#include "admin/metas.h"

#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"

#include <QSqlQuery>
#include "core/base/sqlliterals.h"

namespace velkor {

namespace {
const ColunasRegistro<MetaMes> &colunasMeta()
{
    // Built once, on the first call. The names are aliases, so a query passed to LeMetas has to
    // rename its columns to mesano and valor.
    static const ColunasRegistro<MetaMes> c = [] {
        ColunasRegistro<MetaMes> t;
        t.texto(QStringLiteral("mesano"), &MetaMes::mesAno)
            .valor(QStringLiteral("valor"), &MetaMes::valor);
        return t;
    }();
    return c;
}
}  // namespace

std::vector<MetaMes> LeMetas(TDm &dm, const QString &sql, const QVariantList &valores)
{
    const QList<MetaMes> metas = colunasMeta().lista(dm, sql, valores);
    return {metas.begin(), metas.end()};
}

bool MesAnoCompleto(const QString &mesAno)
{
    // The length test comes first because at(2) needs at least three characters. "03/2024" passes,
    // "3/2024" already fails on its size.
    if (mesAno.size() != 7 || mesAno.at(2) != u'/') return false;
    for (int i : {0, 1, 3, 4, 5, 6})
        if (!mesAno.at(i).isDigit()) return false;
    return true;
}

bool MesAnoValido(const QString &mesAno)
{
    // Putting day 01 in front lets the date parser judge the month: "13/2024" becomes
    // "01/13/2024", which is no date.
    return MesAnoCompleto(mesAno) && lerData(QStringLiteral("01/") + mesAno).isValid();
}

std::optional<int> ComparaAnoMeta(const QString &mesAno, int anoAtual)
{
    if (!MesAnoCompleto(mesAno)) return std::nullopt;
    // Position 3 is the first character after "MM/": "05/2023" gives 2023, so against 2024 the
    // result is -1.
    const int ano = mesAno.mid(3, 4).toInt();
    return ano < anoAtual ? -1 : (ano > anoAtual ? 1 : 0);
}

void ListaMetas::carrega(std::vector<MetaMes> itens)
{
    m_itens = std::move(itens);
    // Setting m_lidas even for an empty list keeps "loaded with no months" apart from "never
    // loaded".
    m_lidas = m_itens;
    m_removidas.clear();
}

QString ListaMetas::inclui(const QString &mesAno, Money valor)
{
    // The slash is dropped before the test, so a mask left blank, such as "  /    ", counts as
    // empty.
    if (mesAno.trimmed().remove(u'/').trimmed().isEmpty())
        return QStringLiteral("O Mês e ano é obrigatório para a inclusão da meta.");
    // An incomplete month could never match the month the dashboard looks for.
    if (!MesAnoCompleto(mesAno)) return QStringLiteral("Informe o mês e o ano no formato MM/AAAA.");
    // A month 13 would be a goal no month of the dashboard ever reads.
    if (!MesAnoValido(mesAno)) return MensagemDataInvalida(QStringLiteral("Mês"), mesAno);
    // The save knows a row by its month, so the list must not hold the same month twice.
    for (const auto &m : m_itens)
        if (m.mesAno == mesAno) return QStringLiteral("Uma meta para esse mês e ano ja foi incluida");
    m_itens.push_back({mesAno, valor});
    return {};
}

void ListaMetas::remove(int indice)
{
    if (indice < 0 || indice >= int(m_itens.size())) return;
    // Copied before the erase, after which the index would point at the next row.
    m_removidas.push_back(m_itens.at(std::size_t(indice)));
    m_itens.erase(m_itens.begin() + indice);
}

QString TextoExclusaoMeta(const MetaMes &meta)
{
    return QStringLiteral("exclusão de meta ") + meta.mesAno + u' ' + meta.valor.toBr();
}

std::vector<MetaMes> CarregaMetasColaborador(TDm &dm, int colCodigo)
{
    return LeMetas(dm,
                   QStringLiteral("select cmt_mesano mesano, cmt_valor valor from colaboradormeta where col_codigo = ? "
                                  "order by cmt_codigo desc"),
                   {colCodigo});
}

Desfecho GravaMetas(TDm &dm, const TabelaMetas &t, qint64 dono, const ListaMetas &metas, const QString &tela)
{
    const QString prefixo = QString::fromLatin1(t.prefixo);
    const QString tabela = QString::fromLatin1(t.tabela);
    const QString mesAno = prefixo + QStringLiteral("_mesano");
    // Built for each call because the real column names depend on the prefix: "cmt" gives
    // cmt_mesano and cmt_valor.
    ColunasRegistro<MetaMes> colunas;
    colunas.texto(mesAno, &MetaMes::mesAno)
        .rotulo(QStringLiteral("Mês/Ano"))
        .valor(prefixo + QStringLiteral("_valor"), &MetaMes::valor)
        .rotulo(QStringLiteral("Valor"));
    const auto lista = [](const std::vector<MetaMes> &v) { return QList<MetaMes>(v.begin(), v.end()); };
    std::optional<QList<MetaMes>> lidas;
    if (metas.lidas()) lidas = lista(*metas.lidas());
    AlteracaoLista a = AlteracaoDaLista(colunas, tabela, QStringLiteral("Metas"),
                                        {{QString::fromLatin1(t.dono), dono}}, {mesAno}, lidas, lista(metas.itens()));
    a.descreve = [mesAno](const ValoresColunas &l) { return l.value(mesAno).toString(); };
    // Supplies the columns of a new row that the map lacks. It captures locals by reference, so it
    // must not outlive this call.
    a.insercao = [&](TDm &banco, const ValoresColunas &) {
        return ColunasValores{
            {prefixo + QStringLiteral("_codigo"), banco.GeraCodigo(QStringLiteral("gen_") + tabela)},
            {prefixo + QStringLiteral("_dthrinclusao"),
             PrimeiroValor(banco, QStringLiteral("select current_timestamp from rdb$database"))},
            {prefixo + QStringLiteral("_microlog"), TextoValor(UsuarioLog(), true)}};
    };
    const Desfecho d = GravaAlteracaoLista(dm, a);
    // A refused or failed save returns here, before a removal is logged.
    if (!d.ok()) return d;
    for (const auto &m : metas.removidas()) GravaLogSql(TextoExclusaoMeta(m), tela);
    return d;
}

}  // namespace velkor

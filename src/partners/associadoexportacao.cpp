/*
 * Reads the members for the partner exports, keeps the user's list of them and walks through their
 * open monthly fees. One shared select feeds both the single member and the full list, and a
 * single function turns its rows into records. The lists stay in the order of the member code, and
 * the fee reading depends on that: it decides from the first and last code how to split the work,
 * then matches each row read to its member by binary search.
 */
#include "partners/associadoexportacao.h"

#include "core/base/arquivotexto.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "members/buscasassociado.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <vector>

namespace velkor {

namespace {
// Ends with a space after an open "where", so callers append further "and" conditions directly.
// The inner joins drop a member whose city, district or plan is missing.
const QString SqlAssociado = QStringLiteral(
    "select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_cpfcnpj, p.pes_endereco, p.pes_numero, "
    "b.bai_descricao, c.cid_descricao, c.cid_uf, p.pes_cep, p.pes_fone, p.pes_celular, p.pes_rgie, "
    "p.pes_dtnascimento, p.pes_sexo, pl.pla_codigo, pl.pla_taxa "
    "from pessoa p join cidade c on c.cid_codigo = p.cid_codigo join bairro b on b.bai_codigo = p.bai_codigo "
    "join plano pl on pl.pla_codigo = p.pla_codigo "
    "where p.pes_natureza = 1 and coalesce(p.pes_excluido, 0) = 0 ");

// Reads by position: the numbers follow the column order of SqlAssociado, so a column inserted in
// the middle of that select shifts the ones after it.
AssociadoExportacao associadoDaLinha(const QSqlQuery &q)
{
    AssociadoExportacao a;
    a.codigo = q.value(0).toLongLong();
    a.contrato = q.value(1).toLongLong();
    a.nome = q.value(2).toString();
    a.cpf = q.value(3).toString();
    a.endereco = q.value(4).toString();
    a.numero = q.value(5).toString();
    a.bairro = q.value(6).toString();
    a.cidade = q.value(7).toString();
    a.uf = q.value(8).toString();
    a.cep = q.value(9).toString();
    a.fone = q.value(10).toString();
    a.celular = q.value(11).toString();
    a.rg = q.value(12).toString();
    a.nascimento = q.value(13).toDate();
    // 0 is male. A null sex converts to 0 as well, so it is exported as male.
    a.masculino = q.value(14).toInt() == 0;
    a.plano = q.value(15).toLongLong();
    a.taxa = Taxa::fromVariant(q.value(16));
    return a;
}
}  // namespace

Desfecho AssociadoParaExportacao(TDm &dm, qint64 contrato, AssociadoExportacao &associado)
{
    // The output record is written only when a row is found; on a refusal the caller's record
    // keeps what it had.
    QSqlQuery q = dm.executa(SqlAssociado + QStringLiteral("and p.pes_contrato = ?"), {contrato}, true);
    if (ProximaLinha(dm, q)) {
        associado = associadoDaLinha(q);
        return Desfecho::feito();
    }
    // The select above also comes back empty when a join fails, so this second lookup tells an
    // unknown contract apart from a member with an incomplete registration.
    if (BuscaCodigoAssociado(dm, contrato) == 0) return Desfecho::recusado(QStringLiteral("Associado não encontrado."));
    return Desfecho::recusado(
        QStringLiteral("O associado desse contrato não tem cidade, bairro ou plano no cadastro: não pode ser exportado."));
}

QList<AssociadoExportacao> TodosAssociadosParaExportacao(TDm &dm)
{
    QList<AssociadoExportacao> todos;
    // The order by is part of the contract with PercorreMensalidadesAbertas, whose binary search
    // needs ascending codes.
    QSqlQuery q = dm.executa(SqlAssociado + QStringLiteral("and p.pes_situacao > 0 order by p.pes_codigo"), {}, true);
    while (ProximaLinha(dm, q)) todos.append(associadoDaLinha(q));
    return todos;
}

bool ListaExportacao::temContrato(qint64 contrato) const
{
    // A plain scan, because the list is sorted by member code and not by contract.
    return std::any_of(m_linhas.begin(), m_linhas.end(),
                       [contrato](const AssociadoExportacao &a) { return a.contrato == contrato; });
}

Desfecho ListaExportacao::inclui(const AssociadoExportacao &a)
{
    if (temContrato(a.contrato)) return Desfecho::recusado(AssociadoJaListado);
    // Finds the first row with a greater code and inserts before it, which keeps the list sorted
    // without a new sort. With codes 10, 20 and 30, a member with code 25 goes to position 2,
    // between 20 and 30.
    const auto pos = std::upper_bound(m_linhas.begin(), m_linhas.end(), a.codigo,
                                      [](qint64 c, const AssociadoExportacao &l) { return c < l.codigo; });
    m_linhas.insert(pos, a);
    return Desfecho::feito();
}

void ListaExportacao::remove(qsizetype linha)
{
    // A row outside the list, such as -1 for no selection, is ignored.
    if (linha >= 0 && linha < m_linhas.size()) m_linhas.removeAt(linha);
}

namespace {
// Without indicePendente the test becomes "rpg_vlrpendente + 0 > 0", an expression with the same
// result that an index on the plain column does not serve.
QString sqlMensalidadesAbertas(const QString &condicaoPessoa, bool indicePendente)
{
    // No order: the engine's sort costs more than reading the rows; the
    // caller orders them.
    return QStringLiteral("select pes_codigo, rpg_dtvencimento from recpag where %1 "
                          "and rpg_tipo = 1 and rpg_natureza = 1 and rpg_vlrpendente%2 > 0 "
                          "and coalesce(rpg_agrupamento, 0) = 0")
        .arg(condicaoPessoa, indicePendente ? QString() : QStringLiteral(" + 0"));
}

// True when the span of codes is less than twice the number of members. Three members with codes
// 10, 12 and 15 span 5, below 6, and count as close; with 16 as the last code the span is 6 and
// they do not. Needs a sorted, non-empty range, since it reads the rows at inicio and fim - 1.
bool codigosProximos(const QList<AssociadoExportacao> &lista, qsizetype inicio, qsizetype fim)
{
    return lista[fim - 1].codigo - lista[inicio].codigo < 2 * (fim - inicio);
}

ConsultaMensalidades consultaMensalidades(const QList<AssociadoExportacao> &lista, qsizetype inicio, qsizetype fim)
{
    // Codes close together are read as one range (the engine tests an "in"
    // list item by item on every row); the rows of members not listed are
    // passed over. A range of many members also goes through the index of
    // pending values, so the engine visits only the open titles, not every
    // title of those members (most are paid); for a few members one pass
    // over that index would cost more than their titles ("+ 0" keeps the
    // engine off it).
    if (codigosProximos(lista, inicio, fim))
        return {inicio, fim,
                sqlMensalidadesAbertas(QStringLiteral("pes_codigo between ? and ?"), fim - inicio > AssociadosPorConsulta),
                {lista[inicio].codigo, lista[fim - 1].codigo}};
    // One marker and one value per member, both taken from the same list so that their counts
    // agree.
    QVariantList codigos;
    codigos.reserve(fim - inicio);
    for (qsizetype i = inicio; i < fim; ++i) codigos << lista[i].codigo;
    return {inicio, fim,
            sqlMensalidadesAbertas(QStringLiteral("pes_codigo in (%1)").arg(MarcadoresSql(codigos.size())), false),
            codigos};
}

// Holds the position in the list rather than the member, so sorting moves little data and follows
// the order of the list.
struct MensalidadeLida {
    qsizetype associado;  // the list row
    QDate vencimento;
    bool operator<(const MensalidadeLida &o) const
    {
        return std::tie(associado, vencimento) < std::tie(o.associado, o.vencimento);
    }
};
}  // namespace

QList<ConsultaMensalidades> ConsultasMensalidadesAbertas(const QList<AssociadoExportacao> &lista)
{
    if (lista.isEmpty()) return {};
    // The whole list is tried as one range before any split. This is the one path that can cover
    // more than AssociadosPorConsulta members, and so the one that can use the index of pending
    // values.
    if (codigosProximos(lista, 0, lista.size())) return {consultaMensalidades(lista, 0, lista.size())};
    QList<ConsultaMensalidades> consultas;
    // Blocks are half open: 1200 scattered members give [0, 500), [500, 1000) and [1000, 1200).
    // Each block is tested again for closeness, so a dense block may still be read as a range.
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += AssociadosPorConsulta)
        consultas << consultaMensalidades(lista, inicio, std::min(lista.size(), inicio + AssociadosPorConsulta));
    return consultas;
}

void PercorreMensalidadesAbertas(TDm &dm, const QList<AssociadoExportacao> &lista,
                                 const std::function<void(const AssociadoExportacao &, const QDate &)> &titulo)
{
    std::vector<qint64> codigos;  // the list's codes side by side: searched for every row
    codigos.reserve(size_t(lista.size()));
    for (const AssociadoExportacao &a : lista) codigos.push_back(a.codigo);
    std::vector<MensalidadeLida> lidas;
    // Every run of members of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    for (const ConsultaMensalidades &c : ConsultasMensalidadesAbertas(lista)) {
        QSqlQuery q = dm.executa(c.sql, c.valores, true);
        // The search stays inside the rows this statement covers.
        const auto de = codigos.cbegin() + c.inicio, ate = codigos.cbegin() + c.fim;
        auto achado = ate;  // a member's rows mostly come one after another
        lidas.clear();
        while (ProximaLinha(dm, q)) {
            const qint64 codigo = q.value(0).toLongLong();
            // The last position found is tried first, so a run of rows of one member costs a
            // single search. ate stands for "nothing found yet" and must be tested before it is
            // dereferenced.
            if (achado == ate || *achado != codigo) {
                achado = std::lower_bound(de, ate, codigo);
                if (achado == ate || *achado != codigo) continue;
            }
            lidas.push_back({achado - codigos.cbegin(), q.value(1).toDate()});
        }
        // Sorting per statement is enough for the overall order, because the statements cover
        // consecutive stretches of the list. The callback runs only after the statement's rows
        // have been read.
        std::sort(lidas.begin(), lidas.end());
        for (const MensalidadeLida &m : lidas) titulo(lista[m.associado], m.vencimento);
    }
}

QString TextoExportacaoConcluida(qsizetype associados, qint64 substituidos)
{
    QString t = QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) %1 registro(s).").arg(associados);
    // The notice about replaced characters becomes a third line, added only when the count is
    // above zero.
    if (substituidos > 0) t += u'\n' + AvisoSubstituidos(substituidos);
    return t;
}

}  // namespace velkor

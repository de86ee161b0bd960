/*
 * Sorts a bill's titles into items, adds their values up per item and supplies the texts the bill
 * prints for them. An item's enum value is also its index, both in the table of descriptions and
 * in the array of sums, so the enum, the table and the item count must change together. The legend
 * is built from the same table, which keeps its letters equal to those of the type column.
 */
#include "partners/itensfaturaconvenio.h"

#include "core/base/sessao.h"

#include <iterator>

namespace velkor {

const QList<DescricaoItemFatura> &ItensFatura()
{
    using I = ItemFatura;
    // The rows must follow the order of the enum, since DescricaoDoItem looks them up by position:
    // Funeral is 4 and reads the fifth row. The table is built on the first call and then shared
    // by reference.
    static const QList<DescricaoItemFatura> itens = {
        {I::Mensalidade, QStringLiteral("TOTAL MENSALIDADE"), QStringLiteral("M"), QStringLiteral("MENSALIDADE")},
        {I::Emprestimo, QStringLiteral("TOTAL EMPRÉSTIMO DE MATERIAIS"), QStringLiteral("E"),
         QStringLiteral("EMPRÉSTIMO DE MATERIAIS")},
        {I::Remocao, QStringLiteral("TOTAL REMOÇÃO"), QStringLiteral("R"), QStringLiteral("REMOÇÃO")},
        {I::TaxaAdesao, QStringLiteral("TOTAL TX. ADESÃO"), QStringLiteral("TX"), QStringLiteral("TAXA DE ADESÃO")},
        {I::Funeral, QStringLiteral("TOTAL FUNERAL"), QStringLiteral("F"), QStringLiteral("FUNERAL")},
        {I::Renegociacao, QStringLiteral("TOTAL RENEGOCIAÇÃO"), QStringLiteral("R"), QStringLiteral("RENEGOCIAÇÃO")},
        {I::Consulta, QStringLiteral("TOTAL CONSULTA"), QStringLiteral("C"), QStringLiteral("CONSULTA")},
        {I::Outros, QStringLiteral("TOTAL OUTROS RECEBIMENTOS"), QStringLiteral("O"),
         QStringLiteral("OUTROS RECEBIMENTOS")},
    };
    return itens;
}

const DescricaoItemFatura &DescricaoDoItem(ItemFatura item) { return ItensFatura()[static_cast<qsizetype>(item)]; }

ItemFatura ItemDoTitulo(int natureza, bool funeral)
{
    namespace n = constantes::natureza;
    // Tested before the nature, so a title of a funeral's series that has the monthly-fee nature
    // counts under the funeral and not under the fees.
    if (funeral) return ItemFatura::Funeral;
    switch (natureza) {
    case n::Mensalidade: return ItemFatura::Mensalidade;
    case n::Remocao: return ItemFatura::Remocao;
    case n::TaxaAdesao: return ItemFatura::TaxaAdesao;
    case n::Funeral: return ItemFatura::Funeral;
    case n::ConsultaOuComissao: return ItemFatura::Consulta;
    case n::Renegociacao: return ItemFatura::Renegociacao;
    case n::Emprestimo: return ItemFatura::Emprestimo;
    default: return ItemFatura::Outros;
    }
}

QStringList LegendaItensFatura()
{
    // The legend keeps the order the bills always printed it in, the newer
    // letters last; the summary lists the items in its own order.
    using I = ItemFatura;
    static const ItemFatura ordem[] = {I::Mensalidade, I::Remocao, I::Renegociacao, I::TaxaAdesao,
                                       I::Funeral,     I::Emprestimo, I::Consulta,  I::Outros};
    // Stops the build when an item is added to the count but not to this list; it would not notice
    // one listed twice.
    static_assert(std::size(ordem) == QuantidadeItensFatura);
    QStringList letras, nomes;
    for (ItemFatura item : ordem) {
        const DescricaoItemFatura &d = DescricaoDoItem(item);
        // Both lists run in parallel, one entry per letter. Remocao adds "R"; Renegociacao then
        // finds it and extends the name, which ends as "R - REMOÇÃO / RENEGOCIAÇÃO", so eight
        // items give seven lines.
        const qsizetype i = letras.indexOf(d.letra);
        if (i >= 0) {
            nomes[i] += QStringLiteral(" / ") + d.legenda;
            continue;
        }
        letras << d.letra;
        nomes << d.legenda;
    }
    QStringList r;
    for (qsizetype i = 0; i < letras.size(); ++i) r << letras[i] + QStringLiteral(" - ") + nomes[i];
    return r;
}

void SomasItensFatura::soma(int natureza, bool funeral, Money valor)
{
    m_somas[static_cast<size_t>(ItemDoTitulo(natureza, funeral))] += valor;
}

Money SomasItensFatura::total() const
{
    // Equals the sum of all values passed to soma, because each title lands in exactly one item.
    Money t;
    for (const Money &m : m_somas) t += m;
    return t;
}

}  // namespace velkor

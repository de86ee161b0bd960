/*
 * Searches and lists the texts of laid-out pages without changing them. Only TextoPagina items
 * count, so the digits of a barcode are not found. Documento::paginaCom asks each page through
 * Pagina::contem and stops at the first match, while Pagina::textos sorts pointers, leaving the
 * items in their stored order.
 */
#include "core/report/modelo.h"

#include <algorithm>

namespace velkor::relatorio {

QStringList Pagina::textos() const
{
    std::vector<const TextoPagina *> t;
    for (const auto &item : itens)
        if (auto *texto = std::get_if<TextoPagina>(&item)) t.push_back(texto);
    std::stable_sort(t.begin(), t.end(), [](const TextoPagina *a, const TextoPagina *b) {
        // Texts whose tops differ by less than half a millimetre share a line.
        if (std::abs(a->caixa.top() - b->caixa.top()) >= 0.5) return a->caixa.top() < b->caixa.top();
        return a->caixa.left() < b->caixa.left();
    });
    QStringList r;
    for (auto *texto : t) r << texto->texto;
    return r;
}

bool Pagina::contem(const QString &texto) const
{
    for (const auto &item : itens)
        if (auto *t = std::get_if<TextoPagina>(&item); t && t->texto.contains(texto)) return true;
    return false;
}

int Documento::paginaCom(const QString &texto) const
{
    for (size_t i = 0; i < paginas.size(); ++i)
        if (paginas[i].contem(texto)) return int(i) + 1;
    return 0;
}

}  // namespace velkor::relatorio

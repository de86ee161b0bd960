#pragma once
// A stored rich text (RTF or plain) broken into the lines of the page model at
// a given width: each line holds its texts (one per run of one format), its
// pictures and its bullet, so the engine can place the lines one by one and
// break pages between them.

#include "core/report/modelo.h"

#include <QByteArray>

#include <vector>

namespace velkor::relatorio {

struct LinhaRica {
    double topo = 0;    // millimetres from the top of the text
    double altura = 0;  // millimetres
    std::vector<ItemPagina> itens;  // positions relative to the text's top-left corner
};

// `padrao` and `cor` are the face and colour of the text that sets none of
// its own. Pictures wider than `largura` or taller than `alturaMaxima` (0: no
// limit) are scaled down, keeping their proportions.
std::vector<LinhaRica> LinhasTextoRico(const QByteArray &fonte, double largura, double alturaMaxima,
                                       const Fonte &padrao, const QColor &cor = Qt::black);

// Height of the whole text: the bottom of its last line.
double AlturaLinhas(const std::vector<LinhaRica> &linhas);

ItemPagina Deslocado(ItemPagina item, const QPointF &d);

}  // namespace velkor::relatorio

#pragma once
// Draws pages of the page model with a painter: the preview, the printer and
// the PDF writer all come through here.

#include "core/report/modelo.h"

class QPainter;

namespace velkor::relatorio {

// Draws `pagina` with its top-left corner at the painter's origin, scaled so that
// `pontosPorPolegada` device pixels make an inch.
void desenhaPagina(QPainter &p, const Pagina &pagina, double pontosPorPolegada);

// The page as a picture (preview, tests), white background.
QImage imagemDaPagina(const Pagina &pagina, double pontosPorPolegada);

}  // namespace velkor::relatorio

/*
 * Turns the items of a page into painter calls in their stored order, so later items cover earlier
 * ones. Millimetres become page units through mmParaUnidade, and a scale on the painter takes
 * those units to device pixels. desenhaPagina restores the painter's state when done;
 * imagemDaPagina prepares a white image of the right size and draws through it.
 */
#include "core/report/desenho.h"

#include "core/report/fontes.h"

#include <QFont>

#include <algorithm>
#include <vector>
#include <QPainter>

namespace velkor::relatorio {

namespace {
QRectF un(const QRectF &mm)
{
    return QRectF(mmParaUnidade(mm.left()), mmParaUnidade(mm.top()), mmParaUnidade(mm.width()),
                  mmParaUnidade(mm.height()));
}
QPointF un(const QPointF &mm) { return QPointF(mmParaUnidade(mm.x()), mmParaUnidade(mm.y())); }
}  // namespace

void desenhaPagina(QPainter &p, const Pagina &pagina, double pontosPorPolegada)
{
    p.save();
    // The factor is 1 when the device resolution equals kResolucao, and 0.5 at half of it.
    p.scale(pontosPorPolegada / kResolucao, pontosPorPolegada / kResolucao);
    // The faces of the page, compared field by field: a layout alternates a few
    // fonts on every line, and building a key for each text cost more than drawing it.
    std::vector<std::pair<Fonte, QFont>> fontes;
    // Points into the page's items, not into the font list, whose elements may move when it grows.
    const Fonte *ultimaFonte = nullptr;
    QColor ultimaCor;
    // True while the painter's pen is still the one set for text. Rectangles and lines set their
    // own pen and must clear this, or the next text of the same colour would be drawn with theirs.
    bool canetaDeTexto = false;
    for (const ItemPagina &item : pagina.itens) {
        if (auto *t = std::get_if<TextoPagina>(&item)) {
            if (!ultimaFonte || !(*ultimaFonte == t->fonte)) {
                auto it = std::find_if(fontes.begin(), fontes.end(), [&](const auto &f) { return f.first == t->fonte; });
                if (it == fontes.end()) it = fontes.insert(fontes.end(), {t->fonte, fonteQt(t->fonte)});
                p.setFont(it->second);
                ultimaFonte = &t->fonte;
            }
            if (!canetaDeTexto || ultimaCor != t->cor) {
                p.setPen(t->cor);
                ultimaCor = t->cor;
                canetaDeTexto = true;
            }
            QRectF r = un(t->caixa);
            // Texts wider than their box spill over instead of vanishing.
            p.drawText(r, int(t->alinhamento) | Qt::TextDontClip | Qt::TextSingleLine, t->texto);
            continue;
        }
        if (auto *r = std::get_if<RetanguloPagina>(&item)) {
            canetaDeTexto = false;
            // An invalid colour means none: no outline here, no fill below. Both are set for each
            // rectangle, so nothing carries over from the one before.
            p.setPen(r->borda.isValid() ? QPen(r->borda, mmParaUnidade(r->espessura)) : QPen(Qt::NoPen));
            p.setBrush(r->preenchimento.isValid() ? QBrush(r->preenchimento) : QBrush(Qt::NoBrush));
            p.drawRect(un(r->caixa));
        } else if (auto *l = std::get_if<LinhaPagina>(&item)) {
            QPen caneta(l->cor, mmParaUnidade(l->espessura));
            caneta.setStyle(l->estilo);
            canetaDeTexto = false;
            p.setPen(caneta);
            p.drawLine(un(l->de), un(l->ate));
        } else if (auto *f = std::get_if<FiguraPagina>(&item)) {
            p.drawImage(un(f->caixa), f->imagem);
        } else if (auto *b = std::get_if<BarrasPagina>(&item)) {
            // fillRect uses neither the pen nor the current brush, so the remembered text pen
            // stays valid.
            for (const QRectF &barra : b->barras) p.fillRect(un(barra), Qt::black);
        }
    }
    p.restore();
}

QImage imagemDaPagina(const Pagina &pagina, double pontosPorPolegada)
{
    // Millimetres to pixels, with 0.5 added to round to nearest: 210 mm at 96 per inch is 793.7,
    // giving 794.
    const QSize tamanho(int(pagina.tamanho.width() / 25.4 * pontosPorPolegada + 0.5),
                        int(pagina.tamanho.height() / 25.4 * pontosPorPolegada + 0.5));
    QImage img(tamanho, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(pontosPorPolegada / 0.0254));
    img.setDotsPerMeterY(int(pontosPorPolegada / 0.0254));
    // A new QImage holds uninitialised pixels, so it has to be filled before drawing.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    desenhaPagina(p, pagina, pontosPorPolegada);
    return img;
}

}  // namespace velkor::relatorio

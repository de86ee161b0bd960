#include "core/report/desenho.h"

#include "core/report/fontes.h"

#include <QHash>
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
    p.scale(pontosPorPolegada / kResolucao, pontosPorPolegada / kResolucao);
    QHash<QString, QFont> fontes;  // one QFont per face used on the page
    const Fonte *ultimaFonte = nullptr;
    for (const ItemPagina &item : pagina.itens) {
        if (auto *t = std::get_if<TextoPagina>(&item)) {
            if (!ultimaFonte || !(*ultimaFonte == t->fonte)) {
                const QString chave = t->fonte.familia + QString::number(t->fonte.tamanho) + QChar(t->fonte.negrito ? 'b' : '-') +
                                      QChar(t->fonte.italico ? 'i' : '-') + QChar(t->fonte.sublinhado ? 'u' : '-');
                auto it = fontes.find(chave);
                if (it == fontes.end()) it = fontes.insert(chave, fonteQt(t->fonte));
                p.setFont(it.value());
                ultimaFonte = &t->fonte;
            }
            p.setPen(t->cor);
            QRectF r = un(t->caixa);
            // Texts wider than their box spill over instead of vanishing.
            p.drawText(r, int(t->alinhamento) | Qt::TextDontClip | Qt::TextSingleLine, t->texto);
        } else if (auto *r = std::get_if<RetanguloPagina>(&item)) {
            p.setPen(r->borda.isValid() ? QPen(r->borda, mmParaUnidade(r->espessura)) : QPen(Qt::NoPen));
            p.setBrush(r->preenchimento.isValid() ? QBrush(r->preenchimento) : QBrush(Qt::NoBrush));
            p.drawRect(un(r->caixa));
        } else if (auto *l = std::get_if<LinhaPagina>(&item)) {
            QPen caneta(l->cor, mmParaUnidade(l->espessura));
            caneta.setStyle(l->estilo);
            p.setPen(caneta);
            p.drawLine(un(l->de), un(l->ate));
        } else if (auto *f = std::get_if<FiguraPagina>(&item)) {
            p.drawImage(un(f->caixa), f->imagem);
        } else if (auto *b = std::get_if<BarrasPagina>(&item)) {
            for (const QRectF &barra : b->barras) p.fillRect(un(barra), Qt::black);
        }
    }
    p.restore();
}

QImage imagemDaPagina(const Pagina &pagina, double pontosPorPolegada)
{
    const QSize tamanho(int(pagina.tamanho.width() / 25.4 * pontosPorPolegada + 0.5),
                        int(pagina.tamanho.height() / 25.4 * pontosPorPolegada + 0.5));
    QImage img(tamanho, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(pontosPorPolegada / 0.0254));
    img.setDotsPerMeterY(int(pontosPorPolegada / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    desenhaPagina(p, pagina, pontosPorPolegada);
    return img;
}

}  // namespace velkor::relatorio

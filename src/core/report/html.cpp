// The web-page export: one block per page, every text, box, picture and bar
// placed absolutely in millimetres with CSS, so the page looks as printed.

#include "core/report/fontes.h"
#include "core/report/saida.h"

#include <QBuffer>
#include <QHash>

namespace velkor::relatorio {

namespace {
// QString::number ignores the locale, so the decimal mark is the point CSS requires.
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString cor(const QColor &c) { return c.name(QColor::HexRgb); }

QString caixa(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

// The family is the one the text was measured in, so the browser's widths agree with the layout's;
// the size can stay in points because CSS knows the unit.
QString estiloFonte(const Fonte &f)
{
    return QStringLiteral("font:%1%2%3pt '%4',sans-serif;%5")
        .arg(f.italico ? QStringLiteral("italic ") : QString(), f.negrito ? QStringLiteral("bold ") : QString(),
             QString::number(f.tamanho), familiaInstalada(f.familia),
             f.sublinhado ? QStringLiteral("text-decoration:underline;") : QString());
}

QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}
}  // namespace

QByteArray html(const Documento &doc)
{
    // Each distinct picture once, as a CSS class.
    QHash<qint64, int> figuras;
    QString estilosFiguras;
    for (const auto &p : doc.paginas)
        for (const auto &item : p.itens)
            if (auto *f = std::get_if<FiguraPagina>(&item); f && !figuras.contains(f->imagem.cacheKey())) {
                // The number is the count before the insert, so the first picture is .f0. Copies
                // of one QImage share a cacheKey, so a logo repeated on fifty pages is encoded
                // once; equal pictures decoded separately have different keys and get a class
                // each.
                const int n = int(figuras.size());
                figuras.insert(f->imagem.cacheKey(), n);
                // The bare percent signs of "100% 100%" survive arg(), which replaces only those
                // followed by a digit.
                estilosFiguras += QStringLiteral(".f%1{background:url(data:image/png;base64,%2) center/100% 100% no-repeat}\n")
                                      .arg(n)
                                      .arg(QString::fromLatin1(png(f->imagem).toBase64()));
            }

    QString h;
    h.reserve(int(doc.paginas.size()) * 8192);
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
         doc.titulo.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n");
    // border-box keeps a frame inside the width and height given for its box, and white-space:pre
    // stops the browser from breaking a text again or joining its blanks.
    h += QStringLiteral(
        "body{margin:0;background:#808080}\n"
        ".pg{position:relative;overflow:hidden;background:#fff;margin:8mm auto;page-break-after:always;break-after:page}\n"
        ".pg>div{position:absolute;box-sizing:border-box}\n"
        ".t{white-space:pre;line-height:1.15}\n.b{background:#000}\n"
        "@media print{body{background:#fff}.pg{margin:0}}\n");
    h += estilosFiguras;
    h += QStringLiteral("</style>\n</head>\n<body>\n");
    int numero = 0;
    for (const auto &p : doc.paginas) {
        h += QStringLiteral("<div class=\"pg\" id=\"pagina%1\" style=\"width:%2;height:%3\">\n")
                 .arg(++numero)
                 .arg(mm(p.tamanho.width()), mm(p.tamanho.height()));
        for (const auto &item : p.itens) {
            if (auto *t = std::get_if<TextoPagina>(&item)) {
                // Flags with neither right nor centre, justified ones included, fall to left.
                const char *alinha = t->alinhamento & Qt::AlignRight ? "right"
                                     : t->alinhamento & Qt::AlignHCenter ? "center"
                                                                          : "left";
                // The values go in through a single arg() call, so a text that itself holds "%1"
                // is not taken for a place marker, as it could be in a chain of calls.
                h += QStringLiteral("<div class=\"t\" style=\"%1%2color:%3;text-align:%4\">%5</div>\n")
                         .arg(caixa(t->caixa), estiloFonte(t->fonte), cor(t->cor), QLatin1String(alinha),
                              t->texto.toHtmlEscaped());
            } else if (auto *r = std::get_if<RetanguloPagina>(&item)) {
                QString s = caixa(r->caixa);
                // An invalid colour means no fill or no frame, and the matching CSS is left out.
                if (r->preenchimento.isValid()) s += QStringLiteral("background:%1;").arg(cor(r->preenchimento));
                if (r->borda.isValid()) s += QStringLiteral("border:%1 solid %2;").arg(mm(r->espessura), cor(r->borda));
                h += QStringLiteral("<div style=\"%1\"></div>\n").arg(s);
            } else if (auto *l = std::get_if<LinhaPagina>(&item)) {
                // Lines of the layouts are horizontal or vertical.
                const QRectF r = QRectF(l->de, l->ate).normalized();
                // A line from (60, 20) to (10, 20) was normalized to left 10, width 50, height 0,
                // since CSS takes no negative width. It becomes a box without height whose top
                // border is the line, so the thickness grows downwards from the coordinate, or to
                // the right for a vertical line.
                const bool horizontal = r.height() < r.width();
                const QString estilo = l->estilo == Qt::SolidLine ? QStringLiteral("solid") : QStringLiteral("dotted");
                h += QStringLiteral("<div style=\"%1%2:%3 %4 %5\"></div>\n")
                         .arg(caixa(QRectF(r.left(), r.top(), horizontal ? r.width() : 0, horizontal ? 0 : r.height())),
                              horizontal ? QStringLiteral("border-top") : QStringLiteral("border-left"), mm(l->espessura),
                              estilo, cor(l->cor));
            } else if (auto *f = std::get_if<FiguraPagina>(&item)) {
                // The first pass numbered the pictures of all pages, so the lookup finds its class
                // here.
                h += QStringLiteral("<div class=\"f%1\" style=\"%2\"></div>\n")
                         .arg(figuras.value(f->imagem.cacheKey()))
                         .arg(caixa(f->caixa));
            } else if (auto *b = std::get_if<BarrasPagina>(&item)) {
                h += QStringLiteral("<div title=\"%1\" style=\"%2\">").arg(b->digitos, caixa(b->caixa));
                // Bars are in page coordinates, but a child is placed from its parent's corner, so
                // the box's corner is taken off: a bar at 32 mm in a box at 30 mm goes to 2 mm.
                for (const QRectF &barra : b->barras)
                    h += QStringLiteral("<i class=\"b\" style=\"position:absolute;%1\"></i>")
                             .arg(caixa(barra.translated(-b->caixa.topLeft())));
                h += QStringLiteral("</div>\n");
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    // Has to stay UTF-8, the charset declared in the head.
    return h.toUtf8();
}

}  // namespace velkor::relatorio

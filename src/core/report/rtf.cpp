// Our own small rich-text writer: each text of a page becomes a paragraph in a
// frame positioned on the page (twips from the paper's corner); pictures and
// barcodes go in as PNG pictures. Boxes and shading are left out.

#include "core/report/desenho.h"
#include "core/report/escapartf.h"
#include "core/report/fontes.h"
#include "core/report/saida.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace velkor::relatorio {

namespace {
// There are 1440 twips in an inch of 25.4 mm: 210 mm gives 11905.5, rounded to 11906.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

// The numbers are the \f entries of the font table that rtf() writes, so both must change
// together. Any other family falls back to 0, Liberation Sans.
int indiceFonte(const Fonte &f)
{
    const QString fam = familiaInstalada(f.familia);
    if (fam == u"Liberation Serif") return 1;
    if (fam == u"Liberation Mono") return 2;
    return 0;
}

QByteArray pngHex(const QImage &img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes.toHex();
}

// Draws the bars at 600 dots an inch, about 23.6 pixels a millimetre, so a box 50 mm wide becomes
// 1181 pixels. Each side is at least one pixel, since an image of size zero could not be painted.
QImage imagemBarras(const BarrasPagina &b)
{
    constexpr double dpi = 600;
    const double escala = dpi / 25.4;
    QImage img(std::max(1, int(b.caixa.width() * escala)), std::max(1, int(b.caixa.height() * escala)),
               QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const QRectF &r : b.barras) {
        // Bars are placed in page coordinates; the image starts at the corner of their box.
        const QRectF d = r.translated(-b.caixa.topLeft());
        p.fillRect(QRectF(d.left() * escala, d.top() * escala, d.width() * escala, d.height() * escala), Qt::black);
    }
    return img;
}

// The frame and the picture get the same size: \picw and \pich count pixels, while \picwgoal and
// \pichgoal give the printed size in twips. The minus after \absh makes the frame's height exact
// instead of a minimum.
void figura(QByteArray &r, const QRectF &caixa, const QImage &img)
{
    r += "{\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(twips(caixa.left())) + "\\posy" +
         QByteArray::number(twips(caixa.top())) + "\\absw" + QByteArray::number(twips(caixa.width())) + "\\absh-" +
         QByteArray::number(twips(caixa.height())) + "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) +
         "\\pich" + QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(twips(caixa.width())) +
         "\\pichgoal" + QByteArray::number(twips(caixa.height())) + "\n" + pngHex(img) + "}\\par}\n";
}
}  // namespace

QByteArray rtf(const Documento &doc)
{
    // Colour table: index 0 is the default colour, then every text colour used.
    QList<QRgb> cores;
    for (const auto &p : doc.paginas)
        for (const auto &item : p.itens)
            if (auto *t = std::get_if<TextoPagina>(&item); t && !cores.contains(t->cor.rgb())) cores << t->cor.rgb();

    QByteArray r;
    r += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
         "{\\fonttbl{\\f0\\fswiss Liberation Sans;}{\\f1\\froman Liberation Serif;}{\\f2\\fmodern Liberation Mono;}}\n"
         "{\\colortbl;";
    // Written in the order of the list, after the empty entry 0, so the colour at position i is
    // \cf i+1.
    for (QRgb c : cores)
        r += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
             QByteArray::number(qBlue(c)) + ";";
    r += "}\n{\\info{\\title " + EscapaRtf(doc.titulo) + "}}\n";
    if (!doc.paginas.empty()) {
        const QSizeF t = doc.paginas.front().tamanho;
        r += "\\paperw" + QByteArray::number(twips(t.width())) + "\\paperh" + QByteArray::number(twips(t.height())) +
             "\\margl0\\margr0\\margt0\\margb0" + (t.width() > t.height() ? "\\landscape" : "") + "\n";
    }
    for (size_t i = 0; i < doc.paginas.size(); ++i) {
        const Pagina &p = doc.paginas[i];
        // \page keeps the paper of the current section, so a page of another size has to open a
        // new section that states its own.
        if (i > 0 && p.tamanho == doc.paginas[i - 1].tamanho) {
            r += "\\page\n";
        } else if (i > 0) {
            r += "\\sect\\sbkpage\\pgwsxn" + QByteArray::number(twips(p.tamanho.width())) + "\\pghsxn" +
                 QByteArray::number(twips(p.tamanho.height())) + "\n";
        }
        r += "{\\pard\\plain\\fs2\\par}\n";  // anchor of this page's frames
        for (const auto &item : p.itens) {
            if (auto *t = std::get_if<TextoPagina>(&item)) {
                const char *alinha = t->alinhamento & Qt::AlignRight ? "\\qr" : t->alinhamento & Qt::AlignHCenter ? "\\qc" : "\\ql";
                // \fs counts half points, so 9.5 pt is written as 19. The blank before the text
                // ends the last control word; without it, letters of the text would be read as
                // part of that word. No \absh is given, which leaves the frame's height to its
                // text.
                r += "{\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(twips(t->caixa.left())) + "\\posy" +
                     QByteArray::number(twips(t->caixa.top())) + "\\absw" + QByteArray::number(twips(t->caixa.width())) +
                     alinha + "\\f" + QByteArray::number(indiceFonte(t->fonte)) + "\\fs" +
                     QByteArray::number(int(std::lround(t->fonte.tamanho * 2))) + "\\cf" +
                     QByteArray::number(cores.indexOf(t->cor.rgb()) + 1) + (t->fonte.negrito ? "\\b" : "") +
                     (t->fonte.italico ? "\\i" : "") + (t->fonte.sublinhado ? "\\ul" : "") + " " + EscapaRtf(t->texto) +
                     "\\par}\n";
            } else if (auto *f = std::get_if<FiguraPagina>(&item)) {
                figura(r, f->caixa, f->imagem);
            } else if (auto *b = std::get_if<BarrasPagina>(&item)) {
                figura(r, b->caixa, imagemBarras(*b));
            }
        }
    }
    r += "}\n";
    return r;
}

}  // namespace velkor::relatorio

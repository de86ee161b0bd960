/*
 * Lays stored rich text out at a given width and turns each line into page items in millimetres.
 * LinhasTextoRico reads the bytes into a QTextDocument, preparaDocumento sets its runs and
 * pictures in layout units, and Montador cuts the lines Qt breaks into texts, backgrounds,
 * pictures and bullets. The order matters: fonts, picture sizes and wrapping must be in place
 * before lines are read. Positions count from the top of the text, and Deslocado shifts an item by
 * an offset.
 */
#include "core/report/linhasricas.h"

#include "core/report/fontes.h"
#include "core/report/textorico.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <algorithm>

namespace velkor::relatorio {

namespace {

// The face of a run, kept on its format once the document is set in layout units.
constexpr int PropriedadeFamilia = QTextFormat::UserProperty + 1;
constexpr int PropriedadeTamanho = QTextFormat::UserProperty + 2;

// Picture sizes of the stored text are pixels of 96 dots an inch.
constexpr double UnidadesPorPixel = kResolucao / 96.0;

// The format overrides the default only where it sets a property, so a run that says nothing of
// its size keeps the size of padrao. Weights from DemiBold up count as bold.
Fonte fonteDoFormato(const QTextCharFormat &f, const Fonte &padrao)
{
    Fonte r = padrao;
    const QStringList familias = f.fontFamilies().toStringList();
    if (!familias.isEmpty() && !familias.front().isEmpty()) r.familia = familias.front();
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) r.tamanho = f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontWeight)) r.negrito = f.fontWeight() >= QFont::DemiBold;
    if (f.hasProperty(QTextFormat::FontItalic)) r.italico = f.fontItalic();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle)) r.sublinhado = f.fontUnderline();
    return r;
}

// The run in the very font the pages are drawn with, so lines measured here
// are the lines printed.
QTextCharFormat formatoDeLayout(QTextCharFormat f, const Fonte &padrao)
{
    const Fonte fonte = fonteDoFormato(f, padrao);
    // fonteQt sizes in pixels, and setFont would leave an old point size standing beside them. The
    // font is read first because it needs that point size.
    f.clearProperty(QTextFormat::FontPointSize);
    f.setFont(fonteQt(fonte), QTextCharFormat::FontPropertiesAll);
    // The layout font carries the installed face in pixels, so the family and points asked for are
    // kept here: a Tahoma 8 run is measured as Liberation Sans at 80 pixels and still reaches the
    // page as Tahoma 8.
    f.setProperty(PropriedadeFamilia, fonte.familia);
    f.setProperty(PropriedadeTamanho, fonte.tamanho);
    return f;
}

// Only for formats that went through formatoDeLayout; on others the two properties are missing,
// and the family comes out empty and the size 0.
Fonte fonteDeLayout(const QTextCharFormat &f, const Fonte &padrao)
{
    Fonte r = fonteDoFormato(f, padrao);
    r.familia = f.property(PropriedadeFamilia).toString();
    r.tamanho = f.property(PropriedadeTamanho).toDouble();
    return r;
}

QImage imagemDe(const QTextDocument &doc, const QString &nome)
{
    // The resource may hold a decoded image or its raw bytes; a missing one ends as a null image.
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    return QImage::fromData(v.toByteArray());
}

// Layout units; never wider than the text nor taller than `alturaMaxima`.
QSizeF tamanhoFigura(const QTextDocument &doc, const QTextImageFormat &f, double largura, double alturaMaxima)
{
    const bool temLargura = f.hasProperty(QTextFormat::ImageWidth), temAltura = f.hasProperty(QTextFormat::ImageHeight);
    QSizeF s(f.width(), f.height());
    // With one side given, the other follows the picture's proportions: width 100 for a picture of
    // 400 by 200 gives 100 by 50. The 16 by 16 for an undecodable picture also keeps the divisions
    // away from zero.
    if (!temLargura || !temAltura) {
        const QImage img = imagemDe(doc, f.name());
        const QSizeF natural = img.isNull() ? QSizeF(16, 16) : QSizeF(img.size());
        if (temLargura) s = QSizeF(f.width(), f.width() * natural.height() / natural.width());
        else if (temAltura) s = QSizeF(f.height() * natural.width() / natural.height(), f.height());
        else s = natural;
    }
    s *= UnidadesPorPixel;
    // One factor for both sides keeps the proportions. For 200 by 100 mm in a space of 100 by 40,
    // the width gives 0.5; the height would still be 50, so 0.4 replaces it and the result is 80
    // by 40. The height's factor is the smaller one whenever it applies, so it need not be
    // multiplied by the first.
    double escala = 1;
    const double larguraMaxima = mmParaUnidade(largura);
    if (s.width() > larguraMaxima) escala = larguraMaxima / s.width();
    if (alturaMaxima > 0 && s.height() * escala > mmParaUnidade(alturaMaxima))
        escala = mmParaUnidade(alturaMaxima) / s.height();
    return s * escala;
}

// An alturaMaxima of 0 means no limit. That is why LinhasTextoRico keeps a positive limit at 1 mm
// or more after taking a line's height off it. Run this once per document: a second pass would
// take the layout units of the pictures for pixels and scale them again.
void preparaDocumento(QTextDocument &doc, double largura, double alturaMaxima, const Fonte &padrao)
{
    struct Troca {
        int inicio, tamanho;
        QTextCharFormat formato;
    };
    // Changes are collected first and applied afterwards, since setting a format can split or join
    // the fragments being walked. Formats do not alter the text, so the saved positions stay good.
    std::vector<Troca> trocas;
    std::vector<std::pair<int, QTextCharFormat>> blocos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        blocos.emplace_back(b.position(), formatoDeLayout(b.charFormat(), padrao));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                QTextImageFormat img = f.toImageFormat();
                const QSizeF s = tamanhoFigura(doc, img, largura, alturaMaxima);
                img.setWidth(s.width());
                img.setHeight(s.height());
                f = formatoDeLayout(img, padrao);
            } else {
                f = formatoDeLayout(f, padrao);
            }
            trocas.push_back({fr.position(), fr.length(), f});
        }
    }
    QTextCursor c(&doc);
    for (const auto &[posicao, formato] : blocos) {
        c.setPosition(posicao);
        // An empty paragraph has no fragments and takes its line height from this format; marcador
        // reads the bullet's font from it too.
        c.setBlockCharFormat(formato);
    }
    for (const Troca &t : trocas) {
        c.setPosition(t.inicio);
        c.setPosition(t.inicio + t.tamanho, QTextCursor::KeepAnchor);
        // Replaces the whole format; merging would bring the cleared point size back.
        c.setCharFormat(t.formato);
    }
}

QRectF mm(double x, double y, double l, double a)
{
    return QRectF(unidadeParaMm(x), unidadeParaMm(y), unidadeParaMm(l), unidadeParaMm(a));
}

// Makes the items of one line at a time. linha() stores the block, the line and their origin in
// members that trecho, figura and marcador read, so those three work only when called from it. The
// document is held by reference and must outlive this object.
class Montador {
public:
    Montador(const QTextDocument &doc, const Fonte &padrao, const QColor &cor) : m_doc(doc), m_padrao(padrao), m_cor(cor) {}

    LinhaRica linha(const QTextBlock &b, const QTextLine &l, bool primeira)
    {
        const QPointF origem = b.layout()->position();
        // A line's position is relative to its block, and the block's to the document.
        m_topo = origem.y() + l.y();
        m_x = origem.x();
        m_bloco = b;
        m_linha = l;
        LinhaRica r;
        r.topo = unidadeParaMm(m_topo);
        r.altura = unidadeParaMm(l.height());
        // Only the first line of a list item gets the bullet, whatever the list's style.
        if (primeira && b.textList()) marcador(r);
        const int inicio = l.textStart(), fim = l.textStart() + l.textLength();
        const bool justificada = (b.blockFormat().alignment() & Qt::AlignJustify) == Qt::AlignJustify;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Fragments count from the start of the document and lines from the start of the
            // block, so the block's position is taken off first. The overlap is this line's share
            // of the run: a run over 10 to 30 on a line over 20 to 40 gives 20 to 30.
            const int a = std::max(inicio, fr.position() - b.position());
            const int z = std::min(fim, fr.position() - b.position() + fr.length());
            if (a >= z) continue;
            const QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                // Equal pictures side by side can share one fragment, so each character in it is a
                // picture of its own.
                for (int k = a; k < z; ++k) figura(r, f.toImageFormat(), k);
                continue;
            }
            // Tabs (and the stretched blanks of a justified line) leave gaps the
            // page's single-line texts cannot hold: each piece goes apart.
            const QString texto = b.text();
            int de = a;
            for (int k = a; k < z; ++k) {
                const QChar ch = texto[k];
                if (ch == u'\t' || ch == QChar::LineSeparator || (justificada && ch == u' ')) {
                    trecho(r, f, de, k);
                    de = k + 1;
                }
            }
            // The last piece has no separator after it; when nothing is left, trecho adds nothing.
            trecho(r, f, de, z);
        }
        return r;
    }

private:
    double ascendente(const Fonte &f)
    {
        auto it = std::find_if(m_metricas.begin(), m_metricas.end(), [&](const auto &e) { return e.first == f; });
        if (it == m_metricas.end()) it = m_metricas.insert(m_metricas.end(), {f, QFontMetricsF(fonteQt(f)).ascent()});
        return it->second;
    }

    QColor corDe(const QTextCharFormat &f) const
    {
        return f.foreground().style() != Qt::NoBrush ? f.foreground().color() : m_cor;
    }

    // Blanks at both ends go before the x positions are asked for, so the box starts at the first
    // visible character. A piece of blanks alone adds nothing, not even its background.
    void trecho(LinhaRica &r, const QTextCharFormat &f, int de, int ate)
    {
        const QString texto = m_bloco.text();
        while (de < ate && texto[de].isSpace()) ++de;
        while (ate > de && texto[ate - 1].isSpace()) --ate;
        if (de >= ate) return;
        const Fonte fonte = fonteDeLayout(f, m_padrao);
        const double x0 = m_x + m_linha.cursorToX(de), x1 = m_x + m_linha.cursorToX(ate);
        if (f.background().style() != Qt::NoBrush)
            r.itens.push_back(RetanguloPagina{mm(x0, m_topo, x1 - x0, m_linha.height()), f.background().color(), {}, 0});
        // The box starts one ascent above the baseline: on a line with an ascent of 120 units, a
        // run with an ascent of 80 starts 40 units below the line's top.
        TextoPagina t;
        // Runs of different sizes share the line's baseline.
        t.caixa = QRectF(unidadeParaMm(x0), unidadeParaMm(m_topo + m_linha.ascent() - ascendente(fonte)),
                         unidadeParaMm(x1 - x0), alturaLinha(fonte));
        t.texto = texto.mid(de, ate - de);
        t.fonte = fonte;
        t.cor = corDe(f);
        r.itens.push_back(std::move(t));
    }

    void figura(LinhaRica &r, const QTextImageFormat &f, int k)
    {
        const QImage img = imagemDe(m_doc, f.name());
        if (img.isNull()) return;
        // The size is already in layout units from preparaDocumento. A picture taller than the
        // line's ascent is held at the line's top instead of rising into the line above.
        const double x0 = m_x + m_linha.cursorToX(k);
        // Its foot on the line's baseline.
        const double topo = std::max(m_topo, m_topo + m_linha.ascent() - f.height());
        r.itens.push_back(FiguraPagina{mm(x0, topo, f.width(), f.height()), img});
    }

    void marcador(LinhaRica &r)
    {
        const QTextCharFormat f = m_bloco.charFormat();
        const Fonte fonte = fonteDeLayout(f, m_padrao);
        const QFontMetricsF m(fonteQt(fonte));
        const QString bola = QStringLiteral("\u2022");
        // The bullet hangs left of the text by its own width plus one blank, inside the list's
        // indent.
        const double x = m_x + m_linha.x() - m.horizontalAdvance(bola) - m.horizontalAdvance(u' ');
        TextoPagina t;
        t.caixa = QRectF(unidadeParaMm(x), unidadeParaMm(m_topo + m_linha.ascent() - m.ascent()),
                         unidadeParaMm(m.horizontalAdvance(bola)), alturaLinha(fonte));
        t.texto = bola;
        t.fonte = fonte;
        t.cor = corDe(f);
        r.itens.push_back(std::move(t));
    }

    const QTextDocument &m_doc;
    Fonte m_padrao;
    QColor m_cor;
    std::vector<std::pair<Fonte, double>> m_metricas;
    QTextBlock m_bloco;
    QTextLine m_linha;
    double m_topo = 0, m_x = 0;
};

}  // namespace

std::vector<LinhaRica> LinhasTextoRico(const QByteArray &fonte, double largura, double alturaMaxima,
                                       const Fonte &padrao, const QColor &cor)
{
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    LeTextoRico(fonte, doc);
    doc.setDefaultFont(fonteQt(padrao));
    doc.setDocumentMargin(0);
    // 40 pixels at 96 to the inch become 300 units, about 10.6 mm; unscaled, the indent would
    // shrink to 1.4 mm. The tab stops below are scaled for the same reason.
    doc.setIndentWidth(40 * UnidadesPorPixel);
    QTextOption opcao = doc.defaultTextOption();
    opcao.setTabStopDistance(80 * UnidadesPorPixel);
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(opcao);
    // A picture as tall as the limit still needs the descent of its line.
    preparaDocumento(doc, largura, alturaMaxima > 0 ? std::max(1.0, alturaMaxima - alturaLinha(padrao)) : 0, padrao);
    doc.setTextWidth(mmParaUnidade(largura));

    std::vector<LinhaRica> linhas;
    Montador montador(doc, padrao, cor);
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b);  // lays the text out down to this block
        const QTextLayout *l = b.layout();
        if (!l) continue;
        // An empty paragraph still has a line, which goes in without texts and keeps its height.
        for (int i = 0; i < l->lineCount(); ++i) linhas.push_back(montador.linha(b, l->lineAt(i), i == 0));
    }
    return linhas;
}

double AlturaLinhas(const std::vector<LinhaRica> &linhas)
{
    // Takes the foot of the last line instead of adding heights, so gaps between paragraphs count:
    // lines of 4 mm at 0 and 6 give 10, not 8.
    return linhas.empty() ? 0 : linhas.back().topo + linhas.back().altura;
}

// Works on its own copy and returns it. Bars hold positions of their own beside the box, so both
// have to move or they would drift apart. A new item type needs a caixa or a branch here, or this
// will not compile.
ItemPagina Deslocado(ItemPagina item, const QPointF &d)
{
    std::visit(
        [&](auto &i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LinhaPagina>) {
                i.de += d;
                i.ate += d;
            } else if constexpr (std::is_same_v<T, BarrasPagina>) {
                i.caixa.translate(d);
                for (QRectF &b : i.barras) b.translate(d);
            } else {
                i.caixa.translate(d);
            }
        },
        item);
    return item;
}

}  // namespace velkor::relatorio

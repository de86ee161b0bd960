#pragma once
// The laid-out pages of a report, independent of any device: every position is
// in millimetres from the page's top-left corner. The layout engine fills it
// once; the preview, the printer and every file writer only read it.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace velkor::relatorio {

// Millimetres from the pixels of a 96 dpi layout (sizes quoted that way).
constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double tamanho = 8;  // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool operator==(const Fonte &) const = default;
};

// One line of text: the engine has already broken longer texts into lines.
struct TextoPagina {
    QRectF caixa;
    QString texto;
    Fonte fonte;
    QColor cor = Qt::black;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
};

struct RetanguloPagina {
    QRectF caixa;
    QColor preenchimento;  // invalid: not filled
    QColor borda;          // invalid: no border
    double espessura = 0.2;
};

struct LinhaPagina {
    QPointF de, ate;
    QColor cor = Qt::black;
    double espessura = 0.2;
    Qt::PenStyle estilo = Qt::SolidLine;
};

struct FiguraPagina {
    QRectF caixa;
    QImage imagem;
};

// A barcode as its bars, so every output draws it as vectors.
struct BarrasPagina {
    QRectF caixa;
    QString digitos;
    QString simbologia;          // "EAN-13", "I2/5"
    std::vector<QRectF> barras;  // absolute, in millimetres
};

using ItemPagina = std::variant<TextoPagina, RetanguloPagina, LinhaPagina, FiguraPagina, BarrasPagina>;

struct Pagina {
    QSizeF tamanho;  // millimetres
    std::vector<ItemPagina> itens;

    // Every text of the page in reading order (top to bottom, left to right).
    QStringList textos() const;
    bool contem(const QString &texto) const;
};

struct Documento {
    QString titulo;
    std::vector<Pagina> paginas;

    int quantidadePaginas() const { return int(paginas.size()); }
    // Number (1-based) of the first page holding a text containing `texto`; 0 when none.
    int paginaCom(const QString &texto) const;
};

}  // namespace velkor::relatorio

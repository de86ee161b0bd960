/*
 * Turns the layouts' font descriptions into Qt fonts and measures text with them. fonteQt maps the
 * family to a Liberation face and sizes it in layout units; the measuring functions work in those
 * units and convert to and from millimetres. Line height and text width share one cache of
 * metrics, while quebraLinhas leaves the breaking to QTextLayout with the same font.
 */
#include "core/report/fontes.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <cmath>

namespace velkor::relatorio {

QString familiaInstalada(const QString &familia)
{
    const QString f = familia.trimmed().toLower();
    if (f == u"times new roman" || f == u"times") return QStringLiteral("Liberation Serif");
    if (f == u"courier new" || f == u"courier") return QStringLiteral("Liberation Mono");
    // Tahoma, Arial, MS Sans Serif, Verdana, Segoe UI and the rest: one sans face.
    return QStringLiteral("Liberation Sans");
}

Fonte Tahoma(double tamanho, bool negrito)
{
    Fonte f;
    f.familia = QStringLiteral("Tahoma");
    f.tamanho = tamanho;
    f.negrito = negrito;
    return f;
}

QFont fonteQt(const Fonte &f)
{
    QFont q(familiaInstalada(f.familia));
    // 8.25 points give 82.5, rounded to 83. The floor of 1 is there because setPixelSize refuses
    // zero and negative sizes.
    q.setPixelSize(std::max(1, int(std::lround(f.tamanho * kResolucao / 72.0))));
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setUnderline(f.sublinhado);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

namespace {
struct ChaveFonte {
    Fonte f;
    bool operator==(const ChaveFonte &o) const { return f == o.f; }
};
size_t qHash(const ChaveFonte &k, size_t seed = 0)
{
    return ::qHash(k.f.familia, seed) ^ ::qHash(k.f.tamanho) ^ (k.f.negrito ? 1 : 0) ^ (k.f.italico ? 2 : 0) ^
           (k.f.sublinhado ? 4 : 0);
}

// The reference points into the hash and a later insert may move it, so use it at once and don't
// keep it.
const QFontMetricsF &metricas(const Fonte &f)
{
    // Main thread only, like the rest of the report code.
    static QHash<ChaveFonte, QFontMetricsF> cache;
    auto it = cache.find(ChaveFonte{f});
    if (it == cache.end()) it = cache.insert(ChaveFonte{f}, QFontMetricsF(fonteQt(f)));
    return it.value();
}
}  // namespace

double alturaLinha(const Fonte &f) { return unidadeParaMm(metricas(f).height()); }

double larguraTexto(const Fonte &f, const QString &texto)
{
    return unidadeParaMm(metricas(f).horizontalAdvance(texto));
}

QStringList quebraLinhas(const Fonte &f, const QString &texto, double largura)
{
    QStringList linhas;
    const QFont qf = fonteQt(f);
    const double limite = mmParaUnidade(largura);
    QString normalizado = texto;
    // The pair goes first: replacing lone carriage returns before it would turn one break into
    // two.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &paragrafo : normalizado.split(u'\n')) {
        if (paragrafo.isEmpty()) {
            // An empty paragraph still takes a line, so an empty text gives one empty line, not an
            // empty list.
            linhas << QString();
            continue;
        }
        QTextLayout layout(paragrafo, qf);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(limite);
            linhas << paragrafo.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return linhas;
}

}  // namespace velkor::relatorio

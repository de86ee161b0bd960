#pragma once
// The words of a PDF as the poppler tools read them back ("pdftotext
// -bbox"), each with its page and its box in millimetres from the page's
// top-left corner: where the paper shows it. A text drawn past the paper's
// edge is not read at all.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace velkor::teste {

struct PalavraPdf {
    int pagina = 0;  // from 1
    QString texto;
    QRectF caixa;  // millimetres
};

// Empty when the tool is missing (`falta` says so) or the file cannot be read.
inline QList<PalavraPdf> PalavrasDoPdf(const QString &pdf, QString *falta = nullptr)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) {
        if (falta) *falta = QStringLiteral("pdftotext missing (scripts/deps)");
        return {};
    }
    QProcess p;
    p.start(programa, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marca(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
                       "([^<]*)</word>"));
    constexpr double mm = 25.4 / 72.0;
    QList<PalavraPdf> r;
    int pagina = 0;
    for (auto it = marca.globalMatch(saida); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pagina;
            continue;
        }
        QString texto = m.captured(5);
        texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        r.append({pagina, texto, QRectF(QPointF(x0 * mm, y0 * mm), QPointF(x1 * mm, y1 * mm))});
    }
    return r;
}

// The words of a text, in order, from the first word at or after `de`
// that starts them: their positions in `palavras`, empty when they are not
// all there one after the other.
inline QList<int> SequenciaNoPdf(const QList<PalavraPdf> &palavras, const QString &texto, int de = 0)
{
    const QStringList procuradas = texto.split(u' ', Qt::SkipEmptyParts);
    if (procuradas.isEmpty()) return {};
    for (int i = de; i + procuradas.size() <= palavras.size(); ++i) {
        QList<int> achadas;
        for (int k = 0; k < procuradas.size() && palavras[i + k].texto == procuradas[k]; ++k) achadas << i + k;
        if (achadas.size() == procuradas.size()) return achadas;
    }
    return {};
}

}  // namespace velkor::teste

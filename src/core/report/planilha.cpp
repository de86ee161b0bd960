// The spreadsheet export (.xlsx through libxlsxwriter). Every page's texts go to
// one sheet: a row per text line of the page, a column per distinct left edge
// of the layout's controls; amounts written as "1.234,56" become numbers.

#include "core/report/saida.h"

#include "core/base/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace velkor::relatorio {

namespace {
// Left edges closer than this share a column; tops closer than this share a row.
constexpr double kToleranciaColuna = 1.5;
constexpr double kToleranciaLinha = 0.8;

// Sorts every text's left edge and keeps one only when it lies more than 1.5 past the last edge
// kept, not the last edge seen, so a chain of close edges cannot merge without limit. Edges 10,
// 11, 11.8 and 20 give the columns 10, 11.8 and 20.
std::vector<double> colunasDe(const Documento &doc)
{
    std::vector<double> x;
    for (const auto &p : doc.paginas)
        for (const auto &item : p.itens)
            if (auto *t = std::get_if<TextoPagina>(&item)) x.push_back(t->caixa.left());
    std::sort(x.begin(), x.end());
    std::vector<double> colunas;
    for (double v : x)
        if (colunas.empty() || v - colunas.back() > kToleranciaColuna) colunas.push_back(v);
    return colunas;
}

// Picks the last column whose edge is at most x + 1.5. With columns 10 and 19, an edge at 20
// searches for 21.5 and gets index 1. The max keeps the index at 0 when no column qualifies.
int colunaDe(const std::vector<double> &colunas, double x)
{
    auto it = std::upper_bound(colunas.begin(), colunas.end(), x + kToleranciaColuna);
    return std::max(0, int(it - colunas.begin()) - 1);
}

// Takes an optional minus, an optional "R$", digits plain or grouped in threes, and exactly two
// decimals. "-R$ 1.234,56" loses its dots, becomes "1234.56" and returns -1234.56; "12.34,00" and
// "7,5" do not match and stay text.
std::optional<double> numeroBr(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(?:R\\$ ?)?(\\d{1,3}(?:\\.\\d{3})*|\\d+),(\\d{2})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString n = m.captured(2).remove(u'.') + u'.' + m.captured(3);
    double v = n.toDouble();
    return m.captured(1).isEmpty() ? v : -v;
}
}  // namespace

void salvaPlanilha(const Documento &doc, const QString &arquivo)
{
    if (arquivo.trimmed().isEmpty()) throw ErroRelatorio(QStringLiteral("Nome do arquivo inválido."));
    const QString falha = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo));
    // Written beside the target and renamed at the end: a failure leaves no half file.
    const QFileInfo destino(arquivo);
    QString temporario;
    {
        // The same directory matters because std::rename cannot move a file between file systems.
        QTemporaryFile t(destino.absolutePath() + QStringLiteral("/.velkor-XXXXXX.xlsx"));
        if (!t.open()) throw ErroRelatorio(falha);
        temporario = t.fileName();
        // The name must outlive this object, whose destructor would otherwise delete the file.
        // From here on each failure path has to remove it by hand.
        t.setAutoRemove(false);
    }
    const QByteArray nome = QFile::encodeName(temporario);
    lxw_workbook *wb = workbook_new(nome.constData());
    if (!wb) {
        QFile::remove(temporario);
        throw ErroRelatorio(falha);
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Relatorio");
    lxw_format *valor = workbook_add_format(wb);
    format_set_num_format(valor, "#,##0.00");

    const std::vector<double> colunas = colunasDe(doc);
    for (size_t c = 0; c < colunas.size(); ++c) {
        const double largura = c + 1 < colunas.size() ? colunas[c + 1] - colunas[c] : 40.0;
        // Roughly two millimetres per character of the default font.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(largura / 2.0, 4.0, 60.0), nullptr);
    }
    lxw_row_t linha = 0;
    for (const auto &p : doc.paginas) {
        std::vector<const TextoPagina *> textos;
        for (const auto &item : p.itens)
            if (auto *t = std::get_if<TextoPagina>(&item)) textos.push_back(t);
        // A stable sort keeps document order among equal tops, which decides the order of texts
        // joined in one cell.
        std::stable_sort(textos.begin(), textos.end(),
                         [](auto *a, auto *b) { return a->caixa.top() < b->caixa.top(); });
        double topo = -1e9;
        bool primeira = true;
        std::map<int, QString> celulas;
        // Writes the gathered cells as one row and moves on. The row counter lives outside the
        // page loop, so the next page continues below this one.
        auto descarrega = [&] {
            for (auto &[col, texto] : celulas) {
                const QByteArray utf8 = texto.toUtf8();
                // The test sees the joined text of the cell: two amounts that share a cell stay a
                // string.
                if (auto n = numeroBr(texto)) worksheet_write_number(ws, linha, lxw_col_t(col), *n, valor);
                else worksheet_write_string(ws, linha, lxw_col_t(col), utf8.constData(), nullptr);
            }
            celulas.clear();
            ++linha;
        };
        for (const TextoPagina *t : textos) {
            // The top is compared with that of the row's first text, and changes only when a row
            // starts. Tops 10.0 and 10.5 share a row; 10.9 opens another.
            if (!primeira && t->caixa.top() - topo > kToleranciaLinha) descarrega();
            if (primeira || t->caixa.top() - topo > kToleranciaLinha) topo = t->caixa.top();
            primeira = false;
            QString &celula = celulas[colunaDe(colunas, t->caixa.left())];
            celula = celula.isEmpty() ? t->texto : celula + u' ' + t->texto;
        }
        if (!celulas.empty()) descarrega();
    }
    // The file is assembled here, and the workbook is freed even on error, so wb must not be used
    // afterwards.
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR || !PoeModoDeArquivoNovo(temporario)) {
        QFile::remove(temporario);
        throw ErroRelatorio(falha);
    }
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        QFile::remove(temporario);
        throw ErroRelatorio(falha);
    }
}

}  // namespace velkor::relatorio

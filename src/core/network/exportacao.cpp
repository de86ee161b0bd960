/*
 * Turns rows from an SQL query or an item model into an .xlsx sheet opened on the desktop, or into
 * a JSON array of string members. Most routes first flatten their source into a TabelaExportacao,
 * labels beside raw QVariant values; ClientDataSetParaJson reads its model directly because it
 * also needs the field name and tag roles. TextoCampo turns values into display text for both
 * outputs, and the length of that text also sets the column widths. A failed query fetch or file
 * write is thrown, while a failure to open the finished sheet is only a flag.
 */
#include "core/network/exportacao.h"

#include "core/base/erros.h"
#include "core/base/locale.h"
#include "core/network/servicos.h"
#include "core/base/textos.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace velkor {

namespace {

// Only these types become number cells. Digits held in a QString are written as text, so a code
// such as 00123 keeps its leading zeros.
bool numerico(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Text inside a JSON string: quotes and backslashes escaped, control
// characters written as \uXXXX, so a value can never end the string early.
QString textoJson(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'"' || c == u'\\') {
            r += u'\\';
            r += c;
        } else if (c.unicode() < 0x20) {
            // Four hex digits padded with zeros: a tab (9) is written with 0009 and a line feed
            // (10) with 000a.
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            r += c;
        }
    }
    return r;
}

// Cells are read by the position of the name, so each row needs at least as many texts as there
// are names. Names A and B with one row 1, 2 give [{"A":"1","B":"2"}], and no rows give [].
// Numbers are quoted too.
QString montaJson(const QStringList &nomes, const QList<QStringList> &linhas)
{
    QString json = QStringLiteral("[");
    for (qsizetype l = 0; l < linhas.size(); ++l) {
        if (l > 0) json += u',';
        json += u'{';
        for (qsizetype c = 0; c < nomes.size(); ++c) {
            if (c > 0) json += u',';
            json += u'"' + textoJson(nomes[c]) + QStringLiteral("\":\"") + textoJson(linhas[l][c]) + u'"';
        }
        json += u'}';
    }
    json += u']';
    return json;
}

// In the user's documents, named by the report as it reads (only what no file
// name may hold is replaced) and the moment it was made.
QString nomeArquivo(const QString &titulo)
{
    // simplified() folds line breaks and runs of blanks into one space before control characters
    // are replaced, so a title on two lines gets a space there and not a hyphen.
    QString base = titulo.simplified();
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("-"));
    // The cut at 60 characters can leave a blank at the end, hence the second trim.
    base = base.left(60).trimmed();
    if (base.isEmpty()) base = QStringLiteral("planilha");
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty()) pasta = QDir::homePath();
    QDir().mkpath(pasta);
    // The milliseconds tell apart two exports of one title made within the same second. The time
    // uses dots because a colon is among the characters replaced above.
    return QDir(pasta).filePath(base + QStringLiteral(" - ") +
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss.zzz")) +
                                QStringLiteral(".xlsx"));
}

// Drops the aberta flag: callers of ExportaExcel get the path even when no program opened the
// sheet.
QString exportaEAbre(const QString &titulo, const TabelaExportacao &tabela)
{
    return GravaEAbrePlanilha(tabela, titulo).caminho;
}

}  // namespace

QString TextoCampo(const QVariant &valor)
{
    // Nulls leave before the switch; a null number would otherwise convert to 0 and read as a real
    // value.
    if (valor.isNull() || !valor.isValid()) return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return formataData(valor.toDate());
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // Without the group separator 1234.5 reads 1234,5 and not 1.234,5. The shortest form
        // prints only the digits needed to get the same double back, so 0.1 reads 0,1.
        QLocale l = ptBR();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}

// Labels and values are picked through the same list of column indexes, so position n of rotulos
// matches position n of each row. Hidden names are compared without regard to case. An inactive
// query yields no rows. The caller's cursor is moved: after a full read it is left on the first
// row, if there is one.
TabelaExportacao TabelaDaConsulta(QSqlQuery &consulta, const QStringList &camposOcultos)
{
    TabelaExportacao t;
    const QSqlRecord rec = consulta.record();
    QList<int> campos;
    for (int i = 0; i < rec.count(); ++i) {
        if (camposOcultos.contains(rec.fieldName(i), Qt::CaseInsensitive)) continue;
        campos << i;
        t.rotulos << rec.fieldName(i);
    }
    if (!consulta.isActive()) return t;
    // next() moves before it reads, so without this rewind the rows up to the caller's current one
    // would be left out.
    consulta.seek(QSql::BeforeFirstRow);
    while (consulta.next()) {
        QVariantList linha;
        for (int i : campos) linha << consulta.value(i);
        t.linhas << linha;
    }
    // A fetch that fails ends the loop as the last row does: the table would
    // go out short (to a sheet, to the app's site) as if it were whole.
    if (const QSqlError erro = consulta.lastError(); erro.isValid()) {
        // The database's own message is preferred; when it is blank, Qt's full error text takes
        // its place.
        const QString texto = erro.databaseText().trimmed();
        throw ErroBanco(texto.isEmpty() ? erro.text().trimmed() : texto, consulta.lastQuery());
    }
    consulta.first();
    return t;
}

// Reads top-level rows only and keeps the display values untouched: a QDate from the model can
// still become a date cell, while a date the model already formatted stays text.
TabelaExportacao TabelaDoModelo(const QAbstractItemModel &modelo, const QList<int> &colunasOcultas)
{
    TabelaExportacao t;
    QList<int> colunas;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        if (colunasOcultas.contains(c)) continue;
        colunas << c;
        t.rotulos << modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    for (int l = 0; l < modelo.rowCount(); ++l) {
        QVariantList linha;
        for (int c : colunas) linha << modelo.data(modelo.index(l, c), Qt::DisplayRole);
        t.linhas << linha;
    }
    return t;
}

void GravaPlanilha(const QString &caminho, const QString &titulo, const TabelaExportacao &tabela)
{
    const QByteArray arquivo = QFile::encodeName(caminho);
    lxw_workbook *wb = workbook_new(arquivo.constData());
    if (!wb) throw std::runtime_error(QStringLiteral("Não foi possível criar a planilha %1").arg(caminho).toStdString());
    // The bytes need a named variable because props.title is a bare pointer into them; a temporary
    // would be gone before the properties are set.
    const QByteArray tituloUtf8 = titulo.toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char *>(tituloUtf8.constData());
    workbook_set_properties(wb, &props);
    // With no name given the library picks its default, so the title need not obey the limits on
    // sheet names.
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format *formatoData = workbook_add_format(wb);
    format_set_num_format(formatoData, "dd/mm/yyyy");

    // The library cannot auto-fit: the width follows the longest text of each column.
    QList<qsizetype> larguras;
    for (qsizetype c = 0; c < tabela.rotulos.size(); ++c) {
        worksheet_write_string(ws, 0, lxw_col_t(c), tabela.rotulos[c].toUtf8().constData(), negrito);
        larguras << tabela.rotulos[c].size();
    }
    for (qsizetype l = 0; l < tabela.linhas.size(); ++l) {
        const QVariantList &linha = tabela.linhas[l];
        const auto r = lxw_row_t(l + 1);
        // Values beyond the last label are dropped, since larguras has one entry for each label.
        for (qsizetype c = 0; c < linha.size() && c < larguras.size(); ++c) {
            const QVariant &v = linha[c];
            const QString texto = TextoCampo(v);
            larguras[c] = std::max(larguras[c], texto.size());
            // A null writes no cell at all, so it shows blank and does not count as 0 in formulas.
            if (v.isNull() || !v.isValid()) continue;
            if (numerico(v)) {
                worksheet_write_number(ws, r, lxw_col_t(c), v.toDouble(), nullptr);
            } else if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                // Only a plain QDate becomes a date cell; a QDateTime goes as text with its time.
                // The sheet stores a date as a serial number, so without formatoData it would show
                // as a number.
                const QDate d = v.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r, lxw_col_t(c), &dt, formatoData);
            } else {
                worksheet_write_string(ws, r, lxw_col_t(c), texto.toUtf8().constData(), nullptr);
            }
        }
    }
    for (qsizetype c = 0; c < larguras.size(); ++c) {
        // Ten characters give 10 * 1.1 + 2 = 13 units. From 90 characters on the formula passes
        // 100 (90 gives 101) and the cap applies.
        const double largura = std::min<double>(double(larguras[c]) * 1.1 + 2.0, 100.0);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura, nullptr);
    }
    // The library writes the file here, so an unwritable folder or a full disk shows in this
    // result and not in workbook_new. The call also frees the workbook with its sheet and formats,
    // even on failure, so none of them may be used after it.
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(caminho, QString::fromUtf8(lxw_strerror(erro))).toStdString());
}

// The sheet is opened only after GravaPlanilha has closed the file. A write failure throws before
// that point, so a returned path is that of a written file.
PlanilhaGravada GravaEAbrePlanilha(const TabelaExportacao &tabela, const QString &titulo)
{
    PlanilhaGravada p;
    p.caminho = nomeArquivo(titulo);
    GravaPlanilha(p.caminho, titulo, tabela);
    p.aberta = AbreUrl(QUrl::fromLocalFile(p.caminho));
    return p;
}

QString ExportaExcel(QSqlQuery &consulta, const QString &titulo, const QStringList &camposOcultos)
{
    return exportaEAbre(titulo, TabelaDaConsulta(consulta, camposOcultos));
}

QString ExportaExcelCds(const QAbstractItemModel &modelo, const QString &titulo, const QList<int> &colunasOcultas)
{
    return exportaEAbre(titulo, TabelaDoModelo(modelo, colunasOcultas));
}

QString ExportaExcel(const TabelaExportacao &tabela, const QString &titulo) { return exportaEAbre(titulo, tabela); }

JsonDados DataSetParaJson(QSqlQuery &consulta, const QStringList &camposOcultos)
{
    const TabelaExportacao t = TabelaDaConsulta(consulta, camposOcultos);
    QList<QStringList> linhas;
    for (const QVariantList &l : t.linhas) {
        QStringList textos;
        // Trimming comes before the quote swap, so a value wrapped in quotes keeps one blank at
        // each end.
        for (const QVariant &v : l) textos << TextoCampo(v).trimmed().replace(u'"', u' ');
        linhas << textos;
    }
    return {montaJson(t.rotulos, linhas), QString::number(t.linhas.size())};
}

// A column without a field name falls back to its label, and one without a tag counts as tag 0, so
// its text is normalized. colunas, nomes and tags grow together and share one index.
JsonDados ClientDataSetParaJson(const QAbstractItemModel &modelo, const QList<int> &colunasOcultas)
{
    QStringList nomes;
    QList<int> colunas, tags;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        if (colunasOcultas.contains(c)) continue;
        colunas << c;
        const QVariant nome = modelo.headerData(c, Qt::Horizontal, PapelNomeCampo);
        nomes << (nome.isValid() ? nome.toString() : modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        tags << modelo.headerData(c, Qt::Horizontal, PapelTagCampo).toInt();
    }
    QList<QStringList> linhas;
    for (int l = 0; l < modelo.rowCount(); ++l) {
        QStringList textos;
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            QString texto = TextoCampo(modelo.data(modelo.index(l, colunas[i]), Qt::DisplayRole)).trimmed();
            // Quotes are removed here, not turned into blanks as in DataSetParaJson. The pair of
            // carriage return and line feed must be replaced first, or it would leave two blanks.
            // Text with another tag skips this block, and textoJson escapes its quotes and breaks.
            if (tags[i] == 0) {
                texto.remove(u'"');
                texto = RemoveAcentos(texto).trimmed();
                texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                texto.replace(u'\r', u' ');
                texto.replace(u'\n', u' ');
            }
            textos << texto;
        }
        linhas << textos;
    }
    return {montaJson(nomes, linhas), QString::number(linhas.size())};
}

}  // namespace velkor

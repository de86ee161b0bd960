#pragma once
// Grid exports: a spreadsheet opened in the desktop's spreadsheet program, and
// rows as a JSON array of text members for the client-app web service.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;
class QSqlQuery;

namespace velkor {

// Header roles an in-memory table (a model) uses to describe its fields:
// the field name of the JSON members, and a Tag other than 0 that keeps the
// value as typed in ClientDataSetParaJson.
constexpr int PapelNomeCampo = 0x0100 + 40;  // Qt::UserRole + 40
constexpr int PapelTagCampo = 0x0100 + 41;

// Rows ready to be written: labels and values of the visible fields.
struct TabelaExportacao {
    QStringList rotulos;
    QList<QVariantList> linhas;
};

TabelaExportacao TabelaDaConsulta(QSqlQuery &consulta, const QStringList &camposOcultos = {});
TabelaExportacao TabelaDoModelo(const QAbstractItemModel &modelo, const QList<int> &colunasOcultas = {});

// Writes the .xlsx: labels in row 1, values from row 2, numbers and dates as
// such, column widths from the longest text. Throws std::runtime_error.
void GravaPlanilha(const QString &caminho, const QString &titulo, const TabelaExportacao &tabela);

// Writes the rows to a spreadsheet in the user's documents folder, named by
// the title as it reads and the moment, and opens it with the default
// program; `aberta` is false when the desktop had no program for it. Throws
// std::runtime_error when it could not be written.
struct PlanilhaGravada {
    QString caminho;
    bool aberta = false;
};
PlanilhaGravada GravaEAbrePlanilha(const TabelaExportacao &tabela, const QString &titulo);
// The same, returning the file written.
QString ExportaExcel(QSqlQuery &consulta, const QString &titulo, const QStringList &camposOcultos = {});
QString ExportaExcelCds(const QAbstractItemModel &modelo, const QString &titulo, const QList<int> &colunasOcultas = {});
QString ExportaExcel(const TabelaExportacao &tabela, const QString &titulo);

// The JSON array text and the row count in decimal.
struct JsonDados {
    QString json;
    QString linhas;
};
// One object per row, one string member per visible field: the trimmed text
// with double quotes turned into blanks.
JsonDados DataSetParaJson(QSqlQuery &consulta, const QStringList &camposOcultos = {});
// The same over a model; fields whose Tag is 0 also lose accents and line breaks.
JsonDados ClientDataSetParaJson(const QAbstractItemModel &modelo, const QList<int> &colunasOcultas = {});

// The text a field shows: dates dd/mm/yyyy, numbers with the decimal comma.
QString TextoCampo(const QVariant &valor);

}  // namespace velkor

/*
 * Serves the agenda rows to a table view. defineLinhas swaps the data while telling the view which
 * rows appeared or vanished, and data() reads cells back through linha(), which tolerates rows
 * beyond the list. The placeholder row for an empty day is counted by rowCount but is not stored
 * in m_linhas, so row counts must come from rowCount and not from the list.
 */
#include "clinic/telas/modeloagenda.h"

#include "core/shell/aparencia.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace velkor {

namespace {

struct ColunaModeloAgenda {
    const char *titulo;
    int largura;  // -1: hidden
};

// Indexed by the same column number as the cells of LinhaAgenda, so the order here must follow the
// Ca constants; moving one entry puts a title over another column's data.
constexpr ColunaModeloAgenda Colunas[ColunasAgenda] = {
    {"Hora", 35},  {"Paciente", 311}, {"Telefone", 94}, {"Procedimento", 200}, {"Status", 85},
    {"", -1},      {"", -1},          {"", -1},         {"Pago", 40},          {"", -1},
    {"", -1},      {"Cad.", 40},      {"", -1},         {"Obs", 200},          {"NFS-e", 80}};

}  // namespace

ModeloAgenda::ModeloAgenda(QObject *pai) : QAbstractTableModel(pai) {}

void ModeloAgenda::defineLinhas(QList<LinhaAgenda> linhas)
{
    // Rows come and go without a reset, so the grid keeps its column design.
    const int antes = rowCount(), depois = linhas.isEmpty() ? 1 : int(linhas.size());
    // Counts include the placeholder row. Going from no data to three rows gives antes 1 and
    // depois 3, so rows 1 to 2 are inserted and row 0 is reused.
    if (depois > antes) {
        beginInsertRows({}, antes, depois - 1);
        m_linhas = std::move(linhas);
        endInsertRows();
    } else if (depois < antes) {
        beginRemoveRows({}, depois, antes - 1);
        m_linhas = std::move(linhas);
        endRemoveRows();
    } else {
        m_linhas = std::move(linhas);
    }
    // Rows that were kept may hold new content, so the whole range is announced as changed.
    emit dataChanged(index(0, 0), index(depois - 1, ColunasAgenda - 1));
}

// QList::value returns the given default for a negative or too large index, which covers both the
// placeholder row and a view with no current row.
LinhaAgenda ModeloAgenda::linha(int linha) const { return m_linhas.value(linha, LinhaAgenda{}); }

void ModeloAgenda::ConfiguraGrade(QTableView *grade)
{
    for (int c = 0; c < ColunasAgenda; ++c) grade->setColumnHidden(c, Colunas[c].largura < 0);
    AjustaLarguras(grade);
}

void ModeloAgenda::AjustaLarguras(QTableView *grade)
{
    // The design's widths are a floor: a time or a status wider in this font still shows whole.
    for (int c = 0; c < ColunasAgenda; ++c) {
        if (Colunas[c].largura < 0) continue;
        // The view first fits the column to its contents, then the larger width wins: "Hora"
        // fitted to 42 stays 42, fitted to 30 goes back to 35.
        grade->resizeColumnToContents(c);
        grade->setColumnWidth(c, std::max(Colunas[c].largura, grade->columnWidth(c)));
    }
}

QColor ModeloAgenda::CorAguardando() { return QColor(0x00, 0x80, 0x00); }
QColor ModeloAgenda::CorFinalizado() { return CorHex(QStringLiteral("F78073")); }

int ModeloAgenda::rowCount(const QModelIndex &pai) const
{
    // A table has no child rows, so a valid parent gets 0.
    if (pai.isValid()) return 0;
    return m_linhas.isEmpty() ? 1 : int(m_linhas.size());
}

int ModeloAgenda::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(ColunasAgenda); }

QVariant ModeloAgenda::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid()) return {};
    const LinhaAgenda l = linha(indice.row());
    switch (papel) {
    case Qt::DisplayRole: return l[std::size_t(indice.column())];
    case Qt::ForegroundRole: {
        // The time keeps the view's default colour whatever the status.
        if (indice.column() == CaHora) return {};
        const QString status = l[CaStatus].trimmed();
        if (status == QLatin1String("AGUARDANDO")) return CorAguardando();
        if (status == QLatin1String("FINALIZADO")) return CorFinalizado();
        return {};
    }
    default: return {};
    }
}

QVariant ModeloAgenda::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= ColunasAgenda) return {};
    return QString::fromUtf8(Colunas[secao].titulo);
}

}  // namespace velkor

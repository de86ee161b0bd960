#include "clinic/telas/modeloagenda.h"

#include "core/shell/aparencia.h"

#include <QHeaderView>
#include <QTableView>

namespace velkor {

namespace {

struct ColunaGrade {
    const char *titulo;
    int largura;  // -1: hidden
};

constexpr ColunaGrade Colunas[ColunasAgenda] = {
    {"Hora", 35},  {"Paciente", 311}, {"Telefone", 94}, {"Procedimento", 200}, {"Status", 85},
    {"", -1},      {"", -1},          {"", -1},         {"Pago", 40},          {"", -1},
    {"", -1},      {"Cad.", 40},      {"", -1},         {"Obs", 200},          {"NFS-e", 80}};

}  // namespace

ModeloAgenda::ModeloAgenda(QObject *pai) : QAbstractTableModel(pai) {}

void ModeloAgenda::defineLinhas(QList<LinhaAgenda> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

LinhaAgenda ModeloAgenda::linha(int linha) const { return m_linhas.value(linha, LinhaAgenda{}); }

void ModeloAgenda::ConfiguraGrade(QTableView *grade)
{
    for (int c = 0; c < ColunasAgenda; ++c) {
        if (Colunas[c].largura < 0) {
            grade->setColumnHidden(c, true);
            continue;
        }
        grade->setColumnHidden(c, false);
        grade->setColumnWidth(c, Colunas[c].largura);
    }
}

QColor ModeloAgenda::CorAguardando() { return QColor(Qt::green); }
QColor ModeloAgenda::CorFinalizado() { return CorHex(QStringLiteral("F78073")); }

int ModeloAgenda::rowCount(const QModelIndex &pai) const
{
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

/*
 * Serves a query's rows to a table view and formats them only when a cell is asked for.
 * defineColunas comes first: it sets the fields and columns and empties the rows. defineLinhas
 * then finds where each column sits in the new rows, and acrescentaLinhas adds more rows that are
 * read through those same positions. Formats and titles are looked up by field name on each call,
 * so a changed title needs only a signal, not a reset.
 */
#include "core/forms/modelolista.h"

#include "core/base/locale.h"
#include "core/base/money.h"

#include <QFont>

namespace velkor {

QString FormataValorLista(const QVariant &v, const QString &formato)
{
    // Tested first so that a missing amount shows blank whatever its format. The format then comes
    // before the type: with ",0.00" a value of any stored type goes through Money.
    if (v.isNull()) return {};
    if (formato == QStringLiteral(",0.00")) return Money::fromVariant(v).toBr();
    if (v.typeId() == QMetaType::QDate) return formataData(v.toDate());
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

ModeloLista::ModeloLista(QObject *pai) : QAbstractTableModel(pai) {}

// The pointer goes into m_campos, which defineColunas replaces, so callers must not keep it across
// that call.
const CampoLista *ModeloLista::campo(const QString &nome) const
{
    for (const auto &c : m_campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void ModeloLista::defineColunas(const std::vector<CampoLista> &campos, const QStringList &colunas)
{
    beginResetModel();
    m_campos = campos;
    m_colunas = colunas;
    m_linhas = {};
    m_origem.clear();
    endResetModel();
}

void ModeloLista::defineLinhas(Linhas linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    m_origem.clear();
    // Resolved once per result, so data fetches a cell by position instead of searching for the
    // name.
    for (const QString &c : m_colunas) m_origem << m_linhas.coluna(c);
    endResetModel();
}

void ModeloLista::acrescentaLinhas(const Linhas &mais)
{
    if (mais.vazio()) return;
    const int inicio = m_linhas.tamanho();
    // The range is inclusive: 20 rows added after 50 are rows 50 to 69. An empty batch would end
    // before it starts, hence the return above.
    beginInsertRows({}, inicio, inicio + mais.tamanho() - 1);
    // The new rows must have their fields in the same order as the current ones, because m_origem
    // is not worked out again.
    m_linhas.valores += mais.valores;
    endInsertRows();
}

QVariant ModeloLista::valor(int linha, const QString &campo) const { return m_linhas.valor(linha, campo); }

QString ModeloLista::texto(int linha, const QString &nome) const
{
    const CampoLista *c = campo(nome);
    return FormataValorLista(valor(linha, nome), c ? c->formato : QString());
}

void ModeloLista::marcaOrdem(const QString &campo, bool ascendente)
{
    m_ordem = campo;
    m_ascendente = ascendente;
    if (!m_colunas.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
}

void ModeloLista::defineTitulo(const QString &campo, const QString &titulo)
{
    // The title changes in the model's own copy of the fields, so restauraTitulos does not undo
    // it; it lasts until the next defineColunas.
    for (CampoLista &c : m_campos)
        if (c.nome.compare(campo, Qt::CaseInsensitive) == 0) c.rotulo = titulo;
    if (!m_colunas.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
}

int ModeloLista::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_linhas.tamanho(); }

int ModeloLista::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant ModeloLista::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.tamanho() || indice.column() >= m_colunas.size()) return {};
    const int origem = m_origem.value(indice.column(), -1);
    const QVariant v = origem >= 0 ? m_linhas.valores[indice.row()].value(origem) : QVariant();
    switch (papel) {
    case Qt::DisplayRole: {
        const CampoLista *c = campo(m_colunas[indice.column()]);
        return FormataValorLista(v, c ? c->formato : QString());
    }
    // Sorting gets the raw value, so 10 follows 9, where the shown texts "10,00" and "9,00" would
    // compare the other way. A null goes out as an empty string.
    case PapelOrdem: return v.isNull() ? QVariant(QString()) : v;
    case PapelCampo: return m_colunas[indice.column()];
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const QString &nome = m_colunas[secao];
    // An exact comparison, unlike the one in campo: marcaOrdem needs the name spelled as in the
    // column list, case included, for the title to be marked.
    const bool ordem = !m_ordem.isEmpty() && nome == m_ordem;
    if (papel == Qt::DisplayRole) {
        const CampoLista *c = campo(nome);
        const QString titulo = c ? c->rotulo : nome;
        return ordem ? titulo + (m_ascendente ? QStringLiteral(" ▲") : QStringLiteral(" ▼")) : titulo;
    }
    if (papel == Qt::FontRole && ordem) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (papel == PapelCampo) return nome;
    return {};
}

}  // namespace velkor

#pragma once
// The rows of a list query as the grid's table model: each column is a field
// of the rows, shown formatted by the screen's field list ("1.234,56" for
// amounts, dates in the pt-BR form) and sorted by its stored value.

#include "core/database/linhas.h"
#include "core/database/pesquisa.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace velkor {

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PapelOrdem = Qt::UserRole + 1;  // the stored value, for sorting
    static constexpr int PapelCampo = Qt::UserRole + 2;  // the column's field name

    explicit ModeloLista(QObject *pai = nullptr);

    // The fields of the list (titles and formats) and the columns shown, in order.
    void defineColunas(const std::vector<CampoLista> &campos, const QStringList &colunas);
    void defineLinhas(Linhas linhas);
    // More rows of the same statement, after those shown.
    void acrescentaLinhas(const Linhas &mais);
    const Linhas &linhas() const { return m_linhas; }
    const QStringList &colunas() const { return m_colunas; }
    const CampoLista *campo(const QString &nome) const;

    // A row's stored value and its text as shown.
    QVariant valor(int linha, const QString &campo) const;
    QString texto(int linha, const QString &campo) const;
    // Titles: every column its field's label, the sort column bold with its mark.
    void marcaOrdem(const QString &campo, bool ascendente);
    void restauraTitulos() { marcaOrdem({}, false); }
    // Another title for a field's column (a view that puts other data in it).
    void defineTitulo(const QString &campo, const QString &titulo);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    std::vector<CampoLista> m_campos;
    QStringList m_colunas;
    QList<int> m_origem;  // position of each column's field in the rows; -1 when absent
    Linhas m_linhas;
    QString m_ordem;
    bool m_ascendente = false;
};

// How a list shows a stored value: amounts "1.234,56", dates "dd/mm/yyyy",
// blobs as text, null as nothing.
QString FormataValorLista(const QVariant &valor, const QString &formato);

}  // namespace velkor

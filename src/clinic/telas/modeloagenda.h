#pragma once
// The rows of a day grid (slots or fit-ins) as a table model: fifteen
// columns, the hidden ones included; a patient waiting shows green, a finished
// one salmon. With no rows it shows one empty row, as the desk is used to.

#include "clinic/diaagenda.h"

#include <QAbstractTableModel>

class QTableView;

namespace velkor {

class ModeloAgenda : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloAgenda(QObject *pai = nullptr);

    void defineLinhas(QList<LinhaAgenda> linhas);
    const QList<LinhaAgenda> &linhas() const { return m_linhas; }
    // The row shown at `linha` (an empty one past the data).
    LinhaAgenda linha(int linha) const;

    // Titles, widths and hidden columns of the grid.
    static void ConfiguraGrade(QTableView *grade);
    // Each shown column as wide as its design or its widest text, whichever is more.
    static void AjustaLarguras(QTableView *grade);

    static QColor CorAguardando();
    static QColor CorFinalizado();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QList<LinhaAgenda> m_linhas;
};

}  // namespace velkor

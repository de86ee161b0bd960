#pragma once
// String grid of the edit screens, with optional alternate-row shading.
// Its first row (row 0) is the first data row: the column titles live in the
// header, not in a row.

#include <QTableWidget>

namespace velkor {

class TZNStg : public QTableWidget {
    Q_OBJECT
public:
    explicit TZNStg(QWidget *parent = nullptr);

    bool Zebrado() const { return m_zebrado; }
    void setZebrado(bool zebrado);

    // The brush a cell is painted with; counting the title row as row 0, odd
    // rows stay white and even rows are shaded. An invalid colour means the
    // platform's own drawing (a selected cell while the grid has the focus).
    QColor corFundo(int linha, bool selecionada, bool gradeFocada) const;

private:
    bool m_zebrado = false;
};

// Data grid of the list screens: every other record shaded, whole-row
// selection, no editing and no row indicator.
class TZNDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TZNDBGrid(QWidget *parent = nullptr);

    // Kept for the screens' designs; the shading does not depend on it.
    bool Zebrado = true;

    static QColor corFundo(int linha);
};

}  // namespace velkor

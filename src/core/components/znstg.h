#pragma once
// String grid of the edit screens, with optional alternate-row shading; its
// cells are not edited unless the screen sets edit triggers.
// Its first row (row 0) is the first data row: the column titles live in the
// header, not in a row.

#include <QHash>
#include <QList>
#include <QSet>
#include <QTableWidget>

namespace velkor {

// Columns whose width no one chose fit their contents (title included) when
// rows arrive, so titles and accented capitals show whole. A width set by the
// screen, restored from a saved profile or dragged by the user is kept.
class LargurasPorConteudo : public QObject {
    Q_OBJECT
public:
    static constexpr int LarguraMinima = 24;
    static constexpr int LarguraMaxima = 400;

    explicit LargurasPorConteudo(QTableView *grade);
    void acompanha(QAbstractItemModel *modelo);
    // The width the screen's design gives a column: a floor, not a limit, so
    // a value wider than the design still shows whole.
    void defineMinima(int coluna, int largura);

private:
    void recomeca();
    void agenda();
    void ajusta();

    QTableView *m_grade;
    QSet<int> m_escolhidas;  // widths set by someone else
    QSet<int> m_ajustadas;   // fitted at least once
    QHash<int, int> m_minimas;  // the design's widths
    QList<QMetaObject::Connection> m_conexoes;
    bool m_ajustando = false;
    bool m_pendente = false;
};

class TZNStg : public QTableWidget {
    Q_OBJECT
public:
    explicit TZNStg(QWidget *parent = nullptr);

    bool Zebrado() const { return m_zebrado; }
    // The design's width of a column: it widens to fit what it shows.
    void larguraMinima(int coluna, int largura);
    void setZebrado(bool zebrado);

    // The brush a cell is painted with; counting the title row as row 0, odd
    // rows stay white and even rows are shaded. An invalid colour means the
    // platform's own drawing (a selected cell while the grid has the focus).
    QColor corFundo(int linha, bool selecionada, bool gradeFocada) const;

private:
    bool m_zebrado = false;
    LargurasPorConteudo *m_larguras;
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

    void setModel(QAbstractItemModel *modelo) override;

private:
    LargurasPorConteudo *m_larguras;
};

}  // namespace velkor

/*
 * Gives both grids their row shading and columns that fit their contents. Each grid installs a
 * delegate that asks a colour function about every cell it paints, and owns a LargurasPorConteudo
 * that listens to the model and the header. Model changes queue one fit for the next turn of the
 * event loop, and that fit passes over columns resized by someone else. m_ajustando is what tells
 * the helper's own resizes from those, so each resize made here has to run with it set.
 */
#include "core/components/znstg.h"
#include "core/shell/cores.h"

#include "core/base/sessao.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace velkor {

namespace {

// Paints a cell over the colour its function returns; an invalid colour hands the cell to the
// standard drawing untouched.
class DelegadoZebra : public QStyledItemDelegate {
public:
    using Cor = std::function<QColor(const QModelIndex &, bool selecionada)>;
    DelegadoZebra(QObject *pai, Cor cor) : QStyledItemDelegate(pai), m_cor(std::move(cor)) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const QColor fundo = m_cor(indice, opcao.state & QStyle::State_Selected);
        if (!fundo.isValid()) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Without these states the style draws no highlight or focus frame over the chosen colour;
        // the black text then replaces the palette's.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = fundo;
        o.palette.setColor(QPalette::Text, Qt::black);
        p->fillRect(o.rect, fundo);
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    Cor m_cor;
};

}  // namespace

LargurasPorConteudo::LargurasPorConteudo(QTableView *grade) : QObject(grade), m_grade(grade)
{
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int nova) {
        if (m_ajustando) return;
        // Hiding a column also reports a resize, to 0; that is no choice of width.
        if (nova == 0 && m_grade->horizontalHeader()->isSectionHidden(coluna)) return;
        m_escolhidas.insert(coluna);
    });
}

void LargurasPorConteudo::acompanha(QAbstractItemModel *modelo)
{
    // The former model may outlive the change, so its signals are cut before the new one is
    // followed. A null model leaves nothing connected.
    for (const auto &c : std::as_const(m_conexoes)) disconnect(c);
    m_conexoes.clear();
    recomeca();
    if (!modelo) return;
    // Columns come and go with their numbers: the choices made so far no longer apply.
    const auto novasColunas = [this] {
        recomeca();
        agenda();
    };
    // Column changes forget the choices before fitting; row, data and title changes keep them and
    // just ask for a fit.
    m_conexoes << connect(modelo, &QAbstractItemModel::modelReset, this, novasColunas)
               << connect(modelo, &QAbstractItemModel::columnsInserted, this, novasColunas)
               << connect(modelo, &QAbstractItemModel::columnsRemoved, this, novasColunas)
               << connect(modelo, &QAbstractItemModel::columnsMoved, this, novasColunas)
               << connect(modelo, &QAbstractItemModel::rowsInserted, this, &LargurasPorConteudo::agenda)
               << connect(modelo, &QAbstractItemModel::layoutChanged, this, &LargurasPorConteudo::agenda)
               << connect(modelo, &QAbstractItemModel::headerDataChanged, this, &LargurasPorConteudo::agenda)
               << connect(modelo, &QAbstractItemModel::dataChanged, this, &LargurasPorConteudo::agenda);
    agenda();
}

void LargurasPorConteudo::defineMinima(int coluna, int largura)
{
    m_minimas.insert(coluna, largura);
    // Resized under the flag so the column does not count as chosen and can still grow past this
    // width.
    m_ajustando = true;
    m_grade->horizontalHeader()->resizeSection(coluna, largura);
    m_ajustando = false;
    agenda();
}

// The design's widths in m_minimas stay, so they apply again to the same column numbers.
void LargurasPorConteudo::recomeca()
{
    m_escolhidas.clear();
    m_ajustadas.clear();
}

void LargurasPorConteudo::agenda()
{
    if (m_pendente) return;
    m_pendente = true;
    // Once for a whole batch of rows, when control gets back to the event loop.
    QMetaObject::invokeMethod(this, &LargurasPorConteudo::ajusta, Qt::QueuedConnection);
}

void LargurasPorConteudo::ajusta()
{
    // Cleared before anything can return, or agenda() would ignore all later requests.
    m_pendente = false;
    QAbstractItemModel *modelo = m_grade->model();
    if (!modelo) return;
    QHeaderView *cabecalho = m_grade->horizontalHeader();
    // sizeHintForColumn() is protected in QTableView but public in its base class, hence the base
    // pointer.
    const QAbstractItemView *visao = m_grade;
    m_ajustando = true;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (m_escolhidas.contains(c) || cabecalho->isSectionHidden(c)) continue;
        // The limits bind the content, not the design: a hint of 520 is cut to 400, yet a design
        // width of 450 gives 450. A column without one reads 0 from m_minimas, which changes
        // nothing.
        const int largura = qMax(m_minimas.value(c), std::clamp(qMax(visao->sizeHintForColumn(c), cabecalho->sectionSizeHint(c)),
                                                                LarguraMinima, LarguraMaxima));
        // The first fit sets the width; later rows only widen it, so columns do
        // not jump at every search.
        if (!m_ajustadas.contains(c) || largura > cabecalho->sectionSize(c)) cabecalho->resizeSection(c, largura);
        m_ajustadas.insert(c);
    }
    m_ajustando = false;
}

TZNStg::TZNStg(QWidget *parent) : QTableWidget(parent)
{
    // Its rows are what the screen shows and keeps: a cell is typed into only
    // where the screen asks for it, and reads it back.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model's rows start at 0 and corFundo() counts from 1, hence the + 1. Focus is read at
    // each paint.
    setItemDelegate(new DelegadoZebra(this, [this](const QModelIndex &i, bool sel) {
        return corFundo(i.row() + 1, sel, hasFocus());
    }));
    m_larguras = new LargurasPorConteudo(this);
    // Once is enough: QTableWidget keeps its own model and does not let another be set.
    m_larguras->acompanha(model());
}

void TZNStg::larguraMinima(int coluna, int largura) { m_larguras->defineMinima(coluna, largura); }

void TZNStg::setZebrado(bool zebrado)
{
    m_zebrado = zebrado;
    // Colours are worked out while painting, so a repaint is all the change needs.
    viewport()->update();
}

// Without the focus a selected cell looks like its neighbours: model row 1 arrives as 2 and is
// shaded when m_zebrado is on. With the focus, the invalid colour goes to selected cells and, when
// m_zebrado is off, to all cells.
QColor TZNStg::corFundo(int linha, bool selecionada, bool gradeFocada) const
{
    const QColor branco = palette().color(QPalette::Base);
    if (!gradeFocada) return (!m_zebrado || linha % 2 == 1) ? branco : constantes::CorLinhaAlternada;
    if (m_zebrado && !selecionada) return linha % 2 == 1 ? QColor(Qt::white) : constantes::CorLinhaAlternada;
    return {};
}

TZNDBGrid::TZNDBGrid(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Unlike TZNStg, a selected row keeps the platform's highlight even when the grid lacks the
    // focus.
    setItemDelegate(new DelegadoZebra(this, [](const QModelIndex &i, bool sel) {
        return sel ? QColor() : corFundo(i.row() + 1);
    }));
    m_larguras = new LargurasPorConteudo(this);
}

void TZNDBGrid::setModel(QAbstractItemModel *modelo)
{
    // The base goes first, so any resize the header reports while taking the model is forgotten
    // when acompanha() starts over.
    QTableView::setModel(modelo);
    m_larguras->acompanha(modelo);
}

QColor TZNDBGrid::corFundo(int linha) { return linha % 2 == 1 ? QColor(Qt::white) : constantes::CorLinhaAlternada; }

}  // namespace velkor

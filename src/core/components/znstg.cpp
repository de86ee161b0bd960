#include "core/components/znstg.h"
#include "core/shell/cores.h"

#include "core/base/sessao.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace velkor {

namespace {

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

TZNStg::TZNStg(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new DelegadoZebra(this, [this](const QModelIndex &i, bool sel) {
        return corFundo(i.row() + 1, sel, hasFocus());
    }));
}

void TZNStg::setZebrado(bool zebrado)
{
    m_zebrado = zebrado;
    viewport()->update();
}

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
    setItemDelegate(new DelegadoZebra(this, [](const QModelIndex &i, bool sel) {
        return sel ? QColor() : corFundo(i.row() + 1);
    }));
}

QColor TZNDBGrid::corFundo(int linha) { return linha % 2 == 1 ? QColor(Qt::white) : constantes::CorLinhaAlternada; }

}  // namespace velkor

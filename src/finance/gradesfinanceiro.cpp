/*
 * Builds the grids, cells and captions with shared settings; grid and caption are created under
 * `pai`, while a cell has no owner until the caller places it in a table.
 */
#include "finance/gradesfinanceiro.h"

#include "core/components/znstg.h"
#include "core/shell/teclado.h"

#include <QLabel>

namespace velkor {

TZNStg *CriaGradeFinanceiro(QWidget *pai, const QString &nome, const QStringList &titulos, const QList<int> &larguras)
{
    auto *g = new TZNStg(pai);
    g->setObjectName(nome);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    // Columns beyond the widths given keep their default: {90, 0} with three titles sets column 0
    // to 90, hides column 1 and leaves column 2 alone.
    for (int c = 0; c < larguras.size(); ++c) {
        if (larguras[c] == 0)
            g->setColumnHidden(c, true);
        else
            g->setColumnWidth(c, larguras[c]);
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QTableWidgetItem *CelulaGrade(const QString &texto, bool valor)
{
    auto *i = new QTableWidgetItem(texto);
    if (valor) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QLabel *RotuloCampo(QWidget *pai, const QString &texto, QWidget *campo, bool obrigatorio)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(campo);
    if (obrigatorio) DefineTag(l, 1);
    return l;
}

}  // namespace velkor

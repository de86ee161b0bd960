#pragma once
// The clinic's lists: read-only, zebra rows, one row picked at a time.

#include "core/components/criacampos.h"
#include "core/components/znstg.h"

namespace velkor {

inline TZNStg *CriaGradeClinica(QWidget *pai, const QString &nome, const QStringList &titulos,
                                const QList<int> &larguras = {})
{
    TZNStg *g = CriaGrade(pai, nome, titulos, larguras);
    g->setZebrado(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

}  // namespace velkor

#pragma once
// The small widget makers the title screens share: a read-only string grid
// with its titles and widths, a cell, and a caption that marks its control
// as mandatory.

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidgetItem;
class QWidget;

namespace velkor {

class TZNStg;

// Whole rows selected, no editing; a width of 0 hides the column.
TZNStg *CriaGradeFinanceiro(QWidget *pai, const QString &nome, const QStringList &titulos, const QList<int> &larguras);
// A cell's text; amounts are aligned to the right.
QTableWidgetItem *CelulaGrade(const QString &texto, bool valor = false);
// The caption of a control; with `obrigatorio` the save's mandatory check covers it.
QLabel *RotuloCampo(QWidget *pai, const QString &texto, QWidget *campo, bool obrigatorio = true);

}  // namespace velkor

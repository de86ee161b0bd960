#pragma once
// Rows marked in a string grid: the first column holds "-" when the row is
// marked; a double click or Space toggles the current row.

#include <functional>

class QTableWidget;

namespace velkor {

// Double click and Space on the grid call `alterna` with the row.
void LigaMarcacao(QTableWidget *grade, std::function<void(int linha)> alterna);
void AlternaMarca(QTableWidget *grade, int linha);
bool Marcada(const QTableWidget *grade, int linha);

}  // namespace velkor

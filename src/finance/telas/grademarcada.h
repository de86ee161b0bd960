#pragma once
// The reconciliation grids: column 0 marks a row, toggled by a double click
// or the Space key on the current row; a footer with the count and total of
// the marked rows.

#include "core/base/money.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace velkor {

class TZNStg;

// Calls `alterna` with the current row on a double click or Space.
void LigaMarcacao(TZNStg *grade, std::function<void(int linha)> alterna);
void MostraMarca(TZNStg *grade, int linha, bool marcada);
// The footer's captions, each followed by its value label named as given;
// the value labels in order.
std::vector<QLabel *> LinhaDeTotais(QWidget *pai, QHBoxLayout *linha,
                                    std::initializer_list<std::pair<QString, QString>> rotulosENomes);

// The marks of a list of rows and their values.
class Marcas {
public:
    void reinicia(std::vector<Money> valores);
    // False for a row that does not exist (an empty grid has none to mark).
    bool alterna(int linha);
    bool marcada(int linha) const { return linha >= 0 && size_t(linha) < m_marcas.size() && m_marcas[size_t(linha)]; }
    int quantidade() const;
    Money total() const;
    Money totalListado() const;
    int linhas() const { return int(m_valores.size()); }
    // The rows marked, in grid order.
    std::vector<int> marcadas() const;

private:
    std::vector<Money> m_valores;
    std::vector<bool> m_marcas;
};

}  // namespace velkor

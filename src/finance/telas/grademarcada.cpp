/*
 * Supplies the marking of grid rows in two independent halves. LigaMarcacao turns a double click
 * or Space into a callback with the row, and MostraMarca draws the result; Marcas holds the marks
 * and values without knowing the grid. The screen joins them: its callback toggles the mark,
 * redraws the cell and refreshes the labels made by LinhaDeTotais.
 */
#include "finance/telas/grademarcada.h"

#include "core/components/znstg.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace velkor {

void LigaMarcacao(TZNStg *grade, std::function<void(int linha)> alterna)
{
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, grade, [alterna](int linha, int) { alterna(linha); });
    // The widget context limits Space to when the grid itself has focus, so it can still be typed
    // in other fields. Without a current row the callback receives -1.
    auto *espaco = new QShortcut(QKeySequence(Qt::Key_Space), grade, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(espaco, &QShortcut::activated, grade, [grade, alterna] { alterna(grade->currentRow()); });
}

void MostraMarca(TZNStg *grade, int linha, bool marcada)
{
    QTableWidgetItem *item = grade->item(linha, 0);
    // The cell is created on first use, without the editable flag, so a double click marks instead
    // of opening an editor.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grade->setItem(linha, 0, item);
    }
    item->setText(marcada ? QStringLiteral("✔") : QString());
    item->setTextAlignment(Qt::AlignCenter);
}

std::vector<QLabel *> LinhaDeTotais(QWidget *pai, QHBoxLayout *linha,
                                    std::initializer_list<std::pair<QString, QString>> rotulosENomes)
{
    std::vector<QLabel *> valores;
    for (const auto &[rotulo, nome] : rotulosENomes) {
        auto *valor = new QLabel(pai);
        valor->setObjectName(nome);
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
        linha->addWidget(new QLabel(rotulo, pai));
        linha->addWidget(valor);
        linha->addSpacing(12);
        valores.push_back(valor);
    }
    return valores;
}

void Marcas::reinicia(std::vector<Money> valores)
{
    m_valores = std::move(valores);
    // Both vectors get the same length, which total relies on when it indexes them together.
    m_marcas.assign(m_valores.size(), false);
}

bool Marcas::alterna(int linha)
{
    if (linha < 0 || size_t(linha) >= m_marcas.size()) return false;
    m_marcas[size_t(linha)] = !m_marcas[size_t(linha)];
    return true;
}

int Marcas::quantidade() const { return int(std::count(m_marcas.begin(), m_marcas.end(), true)); }

Money Marcas::total() const
{
    Money t;
    for (size_t i = 0; i < m_marcas.size(); ++i)
        if (m_marcas[i]) t += m_valores[i];
    return t;
}

Money Marcas::totalListado() const
{
    Money t;
    for (const Money &v : m_valores) t += v;
    return t;
}

std::vector<int> Marcas::marcadas() const
{
    std::vector<int> r;
    for (size_t i = 0; i < m_marcas.size(); ++i)
        if (m_marcas[i]) r.push_back(int(i));
    return r;
}

}  // namespace velkor

/*
 * Keeps a row's mark in the text of its column 0 cell, so the grid is the only store of what is
 * marked. LigaMarcacao only turns input into calls of the caller's function, which decides whether
 * to go on to AlternaMarca; Marcada reads the same text back.
 */
#include "members/telas/marcacaograde.h"

#include <QIcon>
#include <QKeyEvent>
#include <QTableWidget>

namespace velkor {

namespace {
class TeclaEspaco : public QObject {
public:
    TeclaEspaco(QObject *pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
            m_acao();
            // Returning true consumes the key, so the table does not also act on Space.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};
}  // namespace

void LigaMarcacao(QTableWidget *grade, std::function<void(int)> alterna)
{
    // The filter is a child of the grid and is deleted with it. With no current cell currentRow()
    // is -1, which AlternaMarca ignores.
    grade->installEventFilter(new TeclaEspaco(grade, [grade, alterna] { alterna(grade->currentRow()); }));
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, grade, [alterna](int l, int) { alterna(l); });
}

void AlternaMarca(QTableWidget *grade, int linha)
{
    if (linha < 0 || linha >= grade->rowCount()) return;
    QTableWidgetItem *marca = grade->item(linha, 0);
    // A cell never filled has no item; setItem hands the new one to the grid, and its empty text
    // counts as unmarked.
    if (!marca) grade->setItem(linha, 0, marca = new QTableWidgetItem);
    const bool marcar = marca->text().isEmpty();
    marca->setText(marcar ? QStringLiteral("-") : QString());
    marca->setIcon(marcar ? QIcon::fromTheme(QStringLiteral("object-select")) : QIcon());
}

bool Marcada(const QTableWidget *grade, int linha)
{
    const QTableWidgetItem *marca = grade->item(linha, 0);
    return marca && !marca->text().isEmpty();
}

}  // namespace velkor

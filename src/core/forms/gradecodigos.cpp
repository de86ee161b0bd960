/*
 * Keeps a list of codes directly in the rows of a table widget, with no copy of its own: codigos
 * reads the cell texts back each time. The constructor sets up the two columns and leaves one
 * blank row through limpa. inclui and excluiSelecionado both ask vazia first, since that blank row
 * stands for an empty list and is neither kept beside real codes nor removed.
 */
#include "core/forms/gradecodigos.h"

#include "core/base/mensagem.h"
#include "core/components/znstg.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace velkor {

GradeCodigos::GradeCodigos(TZNStg *grade, TextosGradeCodigos textos)
    : QObject(grade), m_grade(grade), m_textos(std::move(textos))
{
    m_grade->setColumnCount(2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), m_textos.titulo});
    m_grade->setColumnWidth(0, 60);
    m_grade->setColumnWidth(1, 360);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->setZebrado(true);
    m_grade->installEventFilter(this);
    limpa();
}

void GradeCodigos::celula(int linha, int coluna, const QString &texto)
{
    auto *item = m_grade->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        m_grade->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

void GradeCodigos::limpa()
{
    // Row 0 survives setRowCount(1) with its old cells, so both texts are blanked by hand.
    m_grade->setRowCount(1);
    celula(0, 0, {});
    celula(0, 1, {});
}

bool GradeCodigos::vazia() const { return codigos().value(0) == 0 && m_grade->rowCount() <= 1; }

QList<qint64> GradeCodigos::codigos() const
{
    QList<qint64> r;
    for (int l = 0; l < m_grade->rowCount(); ++l) {
        const auto *item = m_grade->item(l, 0);
        r << (item ? item->text().trimmed().toLongLong() : 0);
    }
    return r;
}

bool GradeCodigos::inclui(qint64 codigo, const QString &descricao)
{
    if (codigos().contains(codigo)) {
        Mensagem(m_textos.repetido, MsgInformacao);
        return false;
    }
    // The blank row is reused for the first code; otherwise the row goes at the end, so with 3
    // rows linha is 3 and the count becomes 4. The row must exist before celula puts items in it.
    const int linha = vazia() ? 0 : m_grade->rowCount();
    m_grade->setRowCount(linha + 1);
    celula(linha, 0, QString::number(codigo));
    celula(linha, 1, descricao);
    m_grade->setCurrentCell(linha, 0);
    return true;
}

void GradeCodigos::excluiSelecionado()
{
    const int linha = m_grade->currentRow();
    if (vazia() || linha < 0) {
        Mensagem(m_textos.selecione, MsgInformacao);
        return;
    }
    if (!Pergunta(m_textos.pergunta, m_textos.tituloPergunta)) return;
    // The last row is blanked instead of removed, which keeps the one-row minimum.
    if (m_grade->rowCount() > 1)
        m_grade->removeRow(linha);
    else
        limpa();
}

bool GradeCodigos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        excluiSelecionado();
        // True stops the key here, so the grid does not handle Delete as well.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace velkor

/*
 * Binds table widgets to the in-memory lists of links and monthly goals. Each binder changes its
 * list first and then redraws the whole grid from it, so row n of the grid is item n of the list,
 * and removal relies on that. An empty list still shows one blank row, which is why deletion
 * checks the row against the list and not the grid. Delete reaches the binders through an event
 * filter.
 */
#include "admin/telas/gradescolaborador.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/vinculos.h"
#include "core/base/mensagem.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

namespace velkor {

// Only the entry row is added to the layout. The grid is created but left for the caller to place,
// and the "+" button is returned without a connection.
EntradaMetas CriaEntradaMetas(QWidget *pai, QBoxLayout *layout)
{
    EntradaMetas e;
    e.mesAno = new TZNCompetencia(pai);
    e.mesAno->setObjectName(QStringLiteral("edMetaMesAno"));
    e.valor = new TZNEdit(pai);
    e.valor->setObjectName(QStringLiteral("edMetaValor"));
    e.valor->SomenteNumero = true;
    e.valor->FormataDec = true;
    e.valor->QtdeCasaDec = 2;
    e.valor->setText(QStringLiteral("0,00"));
    // The month and amount add a goal to the grid: the record's save neither
    // checks them nor waits on them.
    DefineEntradaDeLinha(e.mesAno);
    DefineEntradaDeLinha(e.valor);
    e.incluir = new QPushButton(QStringLiteral("+"), pai);
    e.incluir->setObjectName(QStringLiteral("btIncMeta"));
    e.incluir->setToolTip(QStringLiteral("Incluir meta para o mês e ano."));
    e.incluir->setAutoDefault(false);
    auto *linha = new QHBoxLayout;
    // The captions name the fields in what they refuse.
    auto *mes = new QLabel(QStringLiteral("Mês"), pai);
    mes->setBuddy(e.mesAno);
    auto *valor = new QLabel(QStringLiteral("Valor"), pai);
    valor->setBuddy(e.valor);
    linha->addWidget(mes);
    linha->addWidget(e.mesAno);
    linha->addWidget(valor);
    linha->addWidget(e.valor);
    linha->addWidget(e.incluir);
    linha->addStretch();
    layout->addLayout(linha);
    e.grade = new TZNStg(pai);
    e.grade->setObjectName(QStringLiteral("stMeta"));
    return e;
}

namespace {
void preparaGrade(TZNStg *g, int colunas)
{
    g->setColumnCount(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->setZebrado(true);
}

void defineCelula(TZNStg *g, int linha, int coluna, const QString &texto)
{
    // A table cell has no item until one is set, so it is created on first use; setItem passes its
    // ownership to the table.
    auto *item = g->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        g->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

// Rows of the list, or one empty row; the selection stays near where it was.
void redimensiona(TZNStg *g, int linhas)
{
    // Read before the row count changes, since removing rows can move the current cell.
    const int atual = g->currentRow();
    g->setRowCount(std::max(1, linhas));
    // Blanks every cell, so text from a longer or earlier list cannot survive in the rows that
    // stay.
    for (int l = 0; l < g->rowCount(); ++l)
        for (int c = 0; c < g->columnCount(); ++c) defineCelula(g, l, c, QString());
    // Deleting the last of five rows: atual is 4 and linhas is 4, so row 3 becomes current. With
    // an empty list the blank row is not selected here.
    if (atual >= 0 && linhas > 0) g->setCurrentCell(std::min(atual, linhas - 1), 0);
}

bool teclaDelete(QObject *objeto, QObject *grade, QEvent *evento)
{
    return objeto == grade && evento->type() == QEvent::KeyPress
           && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete;
}
}  // namespace

// The grid is the QObject parent and deletes the binder with itself, so callers must not delete it
// separately or keep it past the grid.
GradeVinculo::GradeVinculo(TZNStg *grade, TipoVinculo tipo) : QObject(grade), m_grade(grade), m_lista(tipo)
{
    m_grade->installEventFilter(this);
}

// Accounts and suppliers keep the code in hidden column 1 and the description in column 0; the
// other kinds have the code first. Must agree with the titles and hidden columns set in
// ConfiguraGrade.
int GradeVinculo::colunaCodigo() const
{
    const auto t = m_lista.tipo();
    return t == TipoVinculo::Conta || t == TipoVinculo::Fornecedor ? 1 : 0;
}

int GradeVinculo::colunaDescricao() const { return colunaCodigo() == 1 ? 0 : 1; }

// Call this before loading or adding items: it sets up the columns that mostra writes to. It ends
// with a redraw, so items already in the list appear as well.
void GradeVinculo::ConfiguraGrade()
{
    const auto t = m_lista.tipo();
    const bool especialidade = t == TipoVinculo::Especialidade;
    preparaGrade(m_grade, especialidade ? 4 : 3);
    QStringList titulos(m_grade->columnCount());
    switch (t) {
    case TipoVinculo::Conta:
        titulos[0] = QStringLiteral("Conta");
        m_grade->setColumnWidth(0, 500);
        m_grade->setColumnHidden(1, true);
        break;
    case TipoVinculo::Fornecedor:
        titulos[0] = QStringLiteral("Fornecedor");
        m_grade->setColumnWidth(0, 500);
        m_grade->setColumnHidden(1, true);
        break;
    case TipoVinculo::PlanoConta:
        titulos[0] = QStringLiteral("Código");
        titulos[1] = QStringLiteral("Conta");
        m_grade->setColumnWidth(0, 60);
        m_grade->setColumnWidth(1, 420);
        break;
    case TipoVinculo::CentroCusto:
        titulos[1] = QStringLiteral("Centro de custo");
        m_grade->setColumnHidden(0, true);
        m_grade->setColumnWidth(1, 500);
        break;
    case TipoVinculo::Especialidade:
        titulos[0] = QStringLiteral("Código");
        titulos[1] = QStringLiteral("Especialidade");
        m_grade->setColumnWidth(0, 60);
        m_grade->setColumnWidth(1, 360);
        // The fourth column exists for this kind alone. mostra writes nothing to it, and each
        // redraw blanks its text.
        m_grade->setColumnWidth(3, 22);
        break;
    }
    m_grade->setColumnHidden(2, true);  // the "I" marker
    m_grade->setHorizontalHeaderLabels(titulos);
    mostra();
}

void GradeVinculo::carrega(std::vector<ItemVinculo> itens)
{
    m_lista.carrega(std::move(itens));
    mostra();
}

bool GradeVinculo::inclui(int codigo, const QString &descricao)
{
    if (!m_lista.inclui(codigo, descricao)) {
        Mensagem(TextosDoVinculo(m_lista.tipo()).repetido, MsgInformacao);
        return false;
    }
    mostra();
    // Selects the last row: with three items that is row 2.
    m_grade->setCurrentCell(int(m_lista.itens().size()) - 1, 0);
    return true;
}

void GradeVinculo::excluiSelecionado()
{
    const TextosVinculo textos = TextosDoVinculo(m_lista.tipo());
    // Without items the blank row may still be current, so Delete on it does nothing, not even a
    // message.
    if (m_lista.itens().empty()) return;
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= int(m_lista.itens().size())) {
        Mensagem(textos.selecione, MsgInformacao);
        return;
    }
    if (!Pergunta(textos.pergunta)) return;
    // The grid row serves directly as the list index, so sorting the grid on its own would remove
    // the wrong item.
    m_lista.remove(linha);
    mostra();
}

bool GradeVinculo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (teclaDelete(objeto, m_grade, evento)) {
        excluiSelecionado();
        // Consumes the key whatever the user answers, so the table does not handle Delete too.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void GradeVinculo::mostra()
{
    const auto &itens = m_lista.itens();
    redimensiona(m_grade, int(itens.size()));
    for (int l = 0; l < int(itens.size()); ++l) {
        const auto &i = itens.at(std::size_t(l));
        defineCelula(m_grade, l, colunaCodigo(), QString::number(i.codigo));
        defineCelula(m_grade, l, colunaDescricao(), i.descricao);
        // Marks items whose novo flag is set; the column is hidden, so the marker is never seen by
        // the user.
        defineCelula(m_grade, l, 2, i.novo ? QStringLiteral("I") : QString());
    }
}

GradeMetas::GradeMetas(TZNStg *grade) : QObject(grade), m_grade(grade) { m_grade->installEventFilter(this); }

void GradeMetas::ConfiguraGrade()
{
    preparaGrade(m_grade, 2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Mês/Ano"), QStringLiteral("Valor")});
    m_grade->setColumnWidth(0, 180);
    m_grade->setColumnWidth(1, 180);
    mostra();
}

void GradeMetas::carrega(std::vector<MetaMes> itens)
{
    m_lista.carrega(std::move(itens));
    mostra();
}

// An empty string from the list means the goal was accepted; any other text is the refusal to
// show. Unlike GradeVinculo, the new row is not selected: the selection keeps its row number.
bool GradeMetas::inclui(const QString &mesAno, Money valor)
{
    const QString erro = m_lista.inclui(mesAno, valor);
    if (!erro.isEmpty()) {
        Mensagem(erro, MsgInformacao);
        return false;
    }
    mostra();
    return true;
}

bool GradeMetas::incluiDaEntrada(const EntradaMetas &e)
{
    // The month is checked first, and a bad month skips the check of the amount. Neither refusal
    // reaches the list or clears the row.
    if (!ConfereValor(e.mesAno) || !ConfereValor(e.valor)) return false;
    const bool incluiu = inclui(e.mesAno->displayText(), LeValorConferido(e.valor));
    if (incluiu) {
        e.mesAno->clear();
        e.valor->setText(QStringLiteral("0,00"));
    }
    // Runs for a refused goal as well as an included one, so typing resumes at the month in both
    // cases.
    e.mesAno->setFocus();
    return incluiu;
}

void GradeMetas::excluiSelecionado()
{
    if (m_lista.itens().empty()) return;
    const int linha = m_grade->currentRow();
    // Guards against no selection: currentRow is -1 when the grid has no current cell.
    if (linha < 0 || linha >= int(m_lista.itens().size())) {
        Mensagem(QStringLiteral("Selecione uma meta para excluir."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir essa meta ?"))) return;
    m_lista.remove(linha);
    mostra();
}

bool GradeMetas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (teclaDelete(objeto, m_grade, evento)) {
        excluiSelecionado();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// Rewrites the grid in list order, with the amount formatted as text by toBr; the numeric value
// stays in the list.
void GradeMetas::mostra()
{
    const auto &itens = m_lista.itens();
    redimensiona(m_grade, int(itens.size()));
    for (int l = 0; l < int(itens.size()); ++l) {
        defineCelula(m_grade, l, 0, itens.at(std::size_t(l)).mesAno);
        defineCelula(m_grade, l, 1, itens.at(std::size_t(l)).valor.toBr());
    }
}

}  // namespace velkor

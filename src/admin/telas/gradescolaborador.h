#pragma once
// The string grids of the staff and goal-group editors bound to their lists:
// the grid shows the list (always one data row, empty when the list is), the
// include adds to it with the list's refusal message, and Delete on the grid
// asks and removes the selected row. The list is what the save writes.

#include "admin/metas.h"
#include "admin/vinculoscolaborador.h"

#include <QObject>

class QBoxLayout;
class QPushButton;

namespace velkor {

class TZNCompetencia;
class TZNEdit;
class TZNStg;

class GradeVinculo : public QObject {
    Q_OBJECT
public:
    GradeVinculo(TZNStg *grade, TipoVinculo tipo);

    // Titles, widths and hidden columns of the list's kind.
    void ConfiguraGrade();
    void carrega(std::vector<ItemVinculo> itens);
    // False, after the list's message, when the code is already listed.
    bool inclui(int codigo, const QString &descricao);
    // Delete on the grid: the question, then the selected row leaves.
    void excluiSelecionado();

    ListaVinculo &lista() { return m_lista; }
    const ListaVinculo &lista() const { return m_lista; }
    TZNStg *grade() const { return m_grade; }
    int colunaCodigo() const;
    int colunaDescricao() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostra();

    TZNStg *m_grade;
    ListaVinculo m_lista;
};

// The goal entry row (month/year, value, "+") above its grid, as the staff
// editor and the goal-group editor both show it.
struct EntradaMetas {
    TZNCompetencia *mesAno;
    TZNEdit *valor;
    QPushButton *incluir;
    TZNStg *grade;
};
EntradaMetas CriaEntradaMetas(QWidget *pai, QBoxLayout *layout);

class GradeMetas : public QObject {
    Q_OBJECT
public:
    explicit GradeMetas(TZNStg *grade);

    void ConfiguraGrade();
    void carrega(std::vector<MetaMes> itens);
    // After the list's message the refusal returns false.
    bool inclui(const QString &mesAno, Money valor);
    // The entry row's month and value: a refusal leaves them for the user to
    // mend; an included goal empties the row for the next one.
    bool incluiDaEntrada(const EntradaMetas &entrada);
    void excluiSelecionado();

    ListaMetas &lista() { return m_lista; }
    const ListaMetas &lista() const { return m_lista; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostra();

    TZNStg *m_grade;
    ListaMetas m_lista;
};

}  // namespace velkor

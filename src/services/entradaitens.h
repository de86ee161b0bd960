#pragma once
// The item entry the service records share: the product code with its
// lookup, quantity, unit price, the line's total, the add button and the
// grid of the lines (code, description, quantity, unit price, total).

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QPushButton;
class QWidget;

namespace velkor {

class TCampoConsulta;
class TZNEdit;
class TZNStg;

struct EntradaItens {
    TCampoConsulta *produto = nullptr;
    TZNEdit *qtde = nullptr, *unitario = nullptr, *total = nullptr;
    QPushButton *adicionar = nullptr;
    TZNStg *grade = nullptr;
};

// The entry on row 0 of `g`, the grid on row 1; the add button starts disabled.
EntradaItens CriaEntradaItens(QWidget *pai, QGridLayout *g, const QString &busca, int tipoF2);
// The grid filled with those lines, amounts to the right.
void MostraLinhasItens(TZNStg *grade, const QList<QStringList> &linhas);

}  // namespace velkor

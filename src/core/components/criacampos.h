#pragma once
// The controls of a screen made with their object name, as every editor
// builds them, and a caption placed beside its control.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;
class QWidget;

namespace velkor {

class TData;
class TZNHora;
class TZNEdit;
class TZNStg;

// A text edit; `tamanho` 0 for no limit; `maiusculas`: what is typed turns to capitals.
TZNEdit *CriaEdit(QWidget *pai, const QString &nome, int tamanho = 0, bool maiusculas = false);
// An edit holding only the mask's characters (blanks shown as spaces).
// The phone masks "(99) 9999-9999" and "(99) 99999-9999" give a phone field
// (CampoFone): either takes a landline or a mobile.
TZNEdit *CriaEditMascara(QWidget *pai, const QString &nome, const QString &mascara);
// A phone field: what the user types is laid out as a landline or a mobile
// by its number of digits, none dropped or moved; a stored text is shown as
// it stands, so a record saved unchanged keeps it.
void CampoFone(QLineEdit *edit);
// Digits only: no decimal comma.
TZNEdit *CriaEditNumero(QWidget *pai, const QString &nome, int tamanho = 0);
// Digits only, however many: a code (a slip number, or a slip's bar code
// read into it), never taken for an amount.
TZNEdit *CriaEditDigitos(QWidget *pai, const QString &nome);
// An amount with two decimals, "0,00" when new; left empty it is refused
// before a save, naming it.
TZNEdit *CriaEditDecimal(QWidget *pai, const QString &nome);
// The same for an amount whose absence means none (a discount, interest, a
// limit, a filter's bound): left empty it reads as 0,00.
TZNEdit *CriaEditDecimalOpcional(QWidget *pai, const QString &nome);
TData *CriaData(QWidget *pai, const QString &nome);
TZNHora *CriaHora(QWidget *pai, const QString &nome);
QCheckBox *CriaCaixa(QWidget *pai, const QString &nome, const QString &texto);
// A push button that Enter does not press by default.
QPushButton *CriaBotao(QWidget *pai, const QString &nome, const QString &texto);
QComboBox *CriaCombo(QWidget *pai, const QString &nome, const QStringList &itens = {});
// The caption at (linha, coluna) of the grid, its control after it over
// `largura` columns; the caption's shortcut moves to the control.
void RotuloNaGrade(QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *campo, int largura = 1);
struct RotuloCampo {
    QString texto;
    QWidget *campo;
    int largura = 1;
};
// Captions and their controls side by side on one row, from the first column.
void LinhaNaGrade(QGridLayout *g, int linha, std::initializer_list<RotuloCampo> itens);
// The caption of a control; with `obrigatorio` the save's mandatory check covers it.
QLabel *CriaRotulo(QWidget *pai, const QString &texto, QWidget *campo, bool obrigatorio = true);

// A read-only string grid: whole rows selected, no editing; a width of 0
// hides the column, a negative one leaves it as the grid sizes it.
TZNStg *CriaGrade(QWidget *pai, const QString &nome, const QStringList &titulos, const QList<int> &larguras);
// A cell's text; amounts are aligned to the right.
QTableWidgetItem *CelulaGrade(const QString &texto, bool valor = false);

}  // namespace velkor

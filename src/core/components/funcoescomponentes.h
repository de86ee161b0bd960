#pragma once
// Shared routines over the own components: the mandatory-field check before a
// save, the look of a form, the code combos and the string-grid rows.

#include <QString>

class QLineEdit;
class QObject;
class QWidget;

namespace velkor {

class TZNCombo;
class TZNStg;

// A label's Tag (dynamic property "Tag"): 1 marks its buddy as mandatory. On
// a TZNStg the Tag chooses the line reported when its first row is empty.
int Tag(const QObject *objeto);
void DefineTag(QObject *objeto, int tag);

// True when a mandatory field of the form is empty; the missing captions were
// then listed in one information box.
bool VerificaObrigatorios(QWidget *form);
// The lines VerificaObrigatorios would list, in the form's order.
QStringList CamposObrigatoriosVazios(QWidget *form);

// Title panel and caption ("pnTopoCaption", "lbTopoCaption") in the title
// colours; string grids with rows of 19 pixels.
void FormataFormulario(QWidget *form);

// Index of the last item whose code is the text; 0 when none.
int IndiceComboValor(const TZNCombo *combo, const QString &codigo);
// Appends the companies the user may see (code and trade name); selects item 0.
void CarregaEmpresas(TZNCombo *combo);
// Appends every company, or only the active ones, by trade name.
void CarregaEmpresasAtivas(TZNCombo *combo, bool somenteAtivas);

void LimpaPrimeiraLinhaGrid(TZNStg *grade);
// Removes the current row; one (emptied) row always remains.
void ExcluiLinhaGrid(TZNStg *grade);
// The text of a masked edit, or empty when it holds only the mask's separators.
QString TextoDigitado(const QLineEdit *edit);

}  // namespace velkor

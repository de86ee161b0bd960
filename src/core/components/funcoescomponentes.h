#pragma once
// Shared routines over the own components: the mandatory-field check before a
// save, the look of a form, the code combos and the string-grid rows.

#include "core/components/comportamento.h"  // RegraValor
#include "core/shell/teclado.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace velkor {

class TZNCombo;
class TZNStg;

// A label's Tag (dynamic property "Tag", core/shell/teclado.h): 1 marks its
// buddy as mandatory. On a TZNStg the Tag chooses the line reported when its
// first row is empty.

// True when a mandatory field of the form is empty; the missing captions were
// then listed in one information box and the first of them took the focus.
// Also true for a mandatory field holding a text its own check refuses (an
// impossible date): that refusal was said and the field took the focus.
// With `alterado`, that refusal only for the fields it names (see
// ConfereValores).
bool VerificaObrigatorios(QWidget *form, const std::function<bool(const QWidget *)> &alterado = {});
// False (after telling the user) when a field of the form holds what its
// own check refuses (an amount that is no number, an impossible date or
// hour...). The fields of an entry row are left out: they are no part of
// the record. With `alterado`, only the fields it names (those the user
// changed on a stored record): a stored text left as it was (an hour
// written before hours were checked) is not the user's typing, and a save
// that writes only the user's changes leaves it as it is.
bool ConfereValores(QWidget *form, const std::function<bool(const QWidget *)> &alterado = {});
// Before what the user typed in `area` is read to run a search or a report:
// the field he is still in is left as leaving it would (completed and
// checked), then every field of `area` passes its own check (ConfereValores).
// False, after telling him and focusing the field, when one refuses what it
// holds: a date left as "31/11/2026" is never read as a date left empty.
bool ConfereDigitacao(QWidget *area);
// The same for the given fields only: the filters of a search that shares its
// window with fields of another purpose.
bool ConfereDigitacao(std::initializer_list<QLineEdit *> campos);
// The same for one field (TZNEdit, TeditNumerico, TData, TZNHora,
// TZNCompetencia): false, after telling the user, naming it, and focusing
// it, when its text is refused or it is an amount empty where it may not be.
bool ConfereValor(QLineEdit *campo);
// Why the field refuses what it holds, as its own check on leaving says it;
// empty when it takes it, and for any other control.
QString RecusaDoCampo(const QWidget *controle);
// The text of a date, month or hour field as leaving it completes it; null
// for any other control.
QString CompletoDoCampo(const QWidget *controle);
// What a number field takes (TZNEdit decimal or number, TeditNumerico);
// nothing for any other control.
std::optional<RegraValor> RegraDoCampo(const QWidget *controle);
// False while an amount field holds a text it refuses (no number, more
// decimals than it keeps, a sign it does not take): the readers give no
// value for it then, as the field refuses it on exit.
bool ValorDoCampoLegivel(const QWidget *controle);
// Runs `saida` each time the user leaves the field: for the program's own
// edits once their check took what they hold (never for a text they refused,
// so a handler derives nothing from it), for any other control as it loses
// the focus; never when he leaves it for the window's cancel button (a
// cancel taken back returns him to the field). The connection lives as long
// as the field and `contexto`.
void AoSairDoCampo(QWidget *campo, QObject *contexto, std::function<void()> saida);
// The lines VerificaObrigatorios would list, in the form's order.
QStringList CamposObrigatoriosVazios(QWidget *form);
// Brings the control's tab pages forward and gives it the focus.
void MostraControle(QWidget *controle);
// The control a refusal names by that caption ("&" and a closing ":"
// ignored): the one whose accessible name it is (a field the rule names
// otherwise than its label, or one of two fields of the same label), else the
// one whose label reads it, one the user can reach first (not on a tab page
// kept hidden), else the tab page of that title, else the field a label of
// that caption stands beside without leading to it (the next cell of its
// grid row or form row, the widget after it in its box); null when none.
QWidget *ControleDoRotulo(QWidget *form, const QString &rotulo);
// The other way: the caption of a control, from the label whose shortcut
// leads to it or the one a form layout shows beside it ("&" and a closing
// ":" dropped); without one, its accessible name (empty when it has none).
QString RotuloDoCampo(const QWidget *controle);

// What is typed in the edit turns into capitals the database can store
// (EmMaiusculas: "µ", "ÿ" and "ß" stay as typed); the cursor stays.
void ForcaMaiusculas(QLineEdit *edit);
// The edit takes at most `caracteres` characters as the database keeps them:
// what is typed or pasted is made plain (TextoPlano) before it is counted, so
// a name pasted from a PDF, its accents apart from their letters, fits as it
// will be stored, and is shown so. Past the limit the end of what was just
// put in is cut, as a maximum length does. A password edit is only counted.
// The edit's own validator, if any, still judges the text.
void LimitaCaracteres(QLineEdit *edit, int caracteres);
// The text plain (TextoPlano) with the cursor where it was, then cut to
// `caracteres` (0: no limit) just before the cursor, the end of what was
// typed or pasted; true when it changed. What LimitaCaracteres does.
bool AjustaAoLimite(QString &texto, int &cursor, int caracteres, bool tornaPlano = true);
// A letter (and with `digitos` a digit) typed in a grid goes on in its
// search text, in capitals, with the focus; true when the key was such.
bool LetraParaPesquisa(const QKeyEvent *e, QLineEdit *pesquisa, bool digitos = false);
// A box the user cannot type in, and that looks it: no focus, button-face colour.
void SomenteLeitura(QLineEdit *edit);

// Title panel and caption ("pnTopoCaption", "lbTopoCaption") in the title
// colours; string grids with rows of 19 pixels.
void FormataFormulario(QWidget *form);

// Index of the last item whose code is the text; 0 when none.
int IndiceComboValor(const TZNCombo *combo, const QString &codigo);
// Selects the item of a stored code; one the combo no longer lists gets an
// item of its own, shown with what `texto` gives, so a save keeps the
// record's code until the user picks another rather than taking item 0 for it.
void SelecionaValorGuardado(TZNCombo *combo, const QString &codigo, const std::function<QString()> &texto);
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

#pragma once
// The keyboard and wheel conventions every dialog shares: the form sees a
// key before its controls (key preview) unless a control switched that off
// through the window's "KeyPreview" property, and the mouse wheel moves the
// focused control like the arrow keys. A control's "Tag" (a dynamic property)
// tells the dialogs what it offers (1: an F2 lookup, 2: its own tooltip...).

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace velkor {

// The window property a control clears while it wants Enter and Esc itself.
inline constexpr const char *PropriedadeKeyPreview = "KeyPreview";

// A window's cancel button: pressing it is no leaving of the field the user
// was in, so the field's checks on leaving (a refused amount or date, a code
// looked up) do not run and cannot stop the cancel.
inline constexpr const char *PropriedadeCancela = "BotaoCancela";
// A field of an entry row (the due date and value that add an instalment,
// the month and amount that add a goal): it fills a list, not the record, so
// the record's save neither checks it nor lets its check stop the save.
inline constexpr const char *PropriedadeEntradaDeLinha = "EntradaDeLinha";
// Set on a field while the window leaves it without its checks (a save
// ending the editing of an entry row).
inline constexpr const char *PropriedadeSemConferencia = "SaidaSemConferencia";

int Tag(const QObject *objeto);
void DefineTag(QObject *objeto, int tag);
// Marks the field (or a composite: every field in it) as part of an entry row.
void DefineEntradaDeLinha(QWidget *campo);
// True for a field of an entry row, or one inside such a composite.
bool EntradaDeLinha(const QWidget *campo);
// True when the focus went to a window's cancel button.
bool FocoNoCancelar();

// Turns every wheel turn of the program into an Up (away from the user) or
// Down arrow for the focused control, one per event. Installed once; it holds
// nothing of the form that asked and is never removed.
void InstalaRodaMouse();

// Hands the key presses aimed at a form's controls to the form first, with
// the control they were aimed at. The handler returns true when it consumed
// the key.
class PreVisualizacaoTeclas : public QObject {
public:
    PreVisualizacaoTeclas(QWidget *form, std::function<bool(QWidget *alvo, QKeyEvent *)> trata);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *m_form;
    std::function<bool(QWidget *alvo, QKeyEvent *)> m_trata;
};

// Enter moves on: the next control of the form after `de` (the focused one
// when null) that takes the focus.
void ProximoControle(QWidget *form, QWidget *de = nullptr);
bool TeclaEnter(const QKeyEvent *e);


}  // namespace velkor

#pragma once
// The keyboard and wheel conventions every base form shares: the form sees a
// key before its controls (key preview) unless a control switched that off
// through the window's "KeyPreview" property, and the mouse wheel moves the
// focused control like the arrow keys.

#include <QObject>

#include <functional>

class QDialog;
class QKeyEvent;
class QWidget;

namespace velkor {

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

// The keys of a screen that is a dialog of its own: Enter moves on, Esc
// leaves, F5 saves when the screen saves. False for any other key, which the
// caller passes on.
bool TeclaDeDialogo(QDialog *dialogo, QKeyEvent *e, const std::function<void()> &salvar = {});

}  // namespace velkor

#pragma once
// The numbered wait window shown during long work on the main thread.

#include <QString>
#include <QWidget>

class QLabel;

namespace velkor {

// Text n of the wait window (1..73); empty for any other number.
QString TextoAguarde(int n);

class TFrmWait : public QWidget {
    Q_OBJECT
public:
    TFrmWait(QWidget *owner, int mensagem);
    // Any number without a text leaves the label as it is.
    void setDisplayLabel(int mensagem);
    QString texto() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QLabel *m_lbAviso;
};

// Lets the screens paint what changed (a progress bar, a step's text). While
// the program's transaction is open nothing else is delivered: no timer (the
// main window's working-hours watch ends the program), no input, no queued
// work that could write inside the caller's transaction or end it; nor while
// a document reads at one moment (LeituraDeUmMomento).
void DeixaPintar();
// Shows the wait window with text n (only changes the text when it is up) and
// lets it paint (DeixaPintar) before the caller's work goes on.
void MostraAguarde(int mensagem);
// Removes it; harmless when there is none.
void FechaAguarde();
// The window on screen, or null.
TFrmWait *JanelaAguarde();

// Runs `trabalho` under wait window n; the window goes also when it throws.
template <class F>
auto ComAguarde(int mensagem, F &&trabalho)
{
    struct Fecha {
        ~Fecha() { FechaAguarde(); }
    } fecha;
    MostraAguarde(mensagem);
    return trabalho();
}

}  // namespace velkor

#pragma once
// The frame every dialog of the program shares. The form sees a key before its
// controls: Enter moves to the next control, Esc leaves through the exit
// button, F5 clicks the save button, F4 is swallowed where the screen says so
// (F2 belongs to the code fields: it opens their lookup). The mouse wheel
// moves the focused control like the arrows. At the bottom a bar holds the
// screen's buttons beside a hint line that tells what the focused control
// offers, read from its Tag.

#include <QDialog>
#include <QMargins>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRect;

namespace velkor {

// Keeps a top-level window whole on the screen it opens on (its available
// area, without the task bar), frame and title bar included: no larger than
// the area and moved inside it. Windows that size themselves after Qt placed
// them run off small screens. A window manager frames a window only after it
// shows: until its frame is known the frame of the program's other windows
// is kept free for it, and once known the window is placed again.
void CabeNaTela(QWidget *janela);
void CabeNaTela(QWidget *janela, const QRect &area);

// The frame the window system puts around a top-level window (title bar and
// borders), as far as it is known: null until the window manager framed it.
// The tests stand in for a window manager here.
extern std::function<QMargins(const QWidget *)> MargensMoldura;

class TDialogoPadrao : public QDialog {
    Q_OBJECT
public:
    // How the hint line reads the Tag of the focused control.
    enum class Dicas {
        Nenhuma,
        // Edit forms: 1 "Pressione F2 para efetuar a consulta.", 2 its tooltip,
        // 3 "Pressione F2 para buscar o cep.", 4 the line's own text. Entering
        // a field never fills it. Buttons leave the line as it is.
        Cadastro,
        // Process, report and chart dialogs: a tab stop with 1 "Pressione F2
        // para abrir a tela de consulta.", with 2 its tooltip; others hide it.
        Processo,
    };

    explicit TDialogoPadrao(QWidget *owner);
    ~TDialogoPadrao() override;

    QWidget *corpo;      // the descendant's controls
    QWidget *pnBotoes;   // the bottom bar
    QLabel *imAviso;     // the hint's icon and text, hidden until a hint shows
    QLabel *lbAviso;

    // A button appended to the bar (never the dialog's default button).
    QPushButton *AdicionaBotao(const QString &texto, const QString &nome, const QString &dica);
    void MostraAviso(QWidget *controle);
    void OcultaAviso();
    // Ends what is still being typed before a save or a confirmation, as
    // leaving it would: the cell editors still open in the window's grids
    // write into their cells, and the focused field is left, running its exit
    // checks. False when the field refused its text: it said so, naming
    // itself, and took the focus back. F5 runs it before clicking the save
    // button; a button's handler runs it for the other ways it is pressed.
    bool ConcluiEdicao();
    // Shown, and then kept on the screen whatever size its show gave it.
    void setVisible(bool visivel) override;

protected:
    // F5 clicks `salvar` (when enabled), Esc clicks `sair` (rejects without
    // one); with `engoleF4` the F4 key does nothing. Pressing `sair` is no
    // leaving of the field the user was in (PropriedadeCancela).
    void DefineTeclas(QAbstractButton *salvar, QAbstractButton *sair, bool engoleF4);
    // A cancel the user took back: the focus returns to the field he left
    // for the cancel button, unchecked then, so its checks run as he leaves it.
    void VoltaAoCampoDeixado();
    // "Gravar" and "Cancelar" with their hints, on F5 and Esc.
    void AdicionaGravarCancelar(QPushButton *&gravar, QPushButton *&cancelar, bool engoleF4);
    void DefineDicas(Dicas dicas) { m_dicas = dicas; }
    // The form's key preview: true when the key was handled.
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);

private:
    void aoMudarFoco(QWidget *antigo, QWidget *novo);

    QHBoxLayout *m_barra;
    QPointer<QAbstractButton> m_salvar;
    QPointer<QAbstractButton> m_sair;
    bool m_engoleF4 = false;
    Dicas m_dicas = Dicas::Nenhuma;
    QPointer<QWidget> m_ultimoFoco;
    QPointer<QWidget> m_deixadoParaSair;  // the field the user left for `m_sair`
};

}  // namespace velkor

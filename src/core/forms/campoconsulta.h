#pragma once
// A code field with its lookup: the code, the "..." button that opens the list
// of an F2 kind in selection mode (F2 in the code clicks it) and the read-only
// description beside it. Leaving the code looks it up by the lookup's name: a
// known code shows its description; an unknown one empties it, keeps the
// focus in the code and shows the lookup's message, once for that text.
// Leaving a code as it was (as the program showed it or as last looked up,
// with what that lookup filled still on the screen) looks up nothing. The
// lookup runs after the code's own check, never for a code it refused, and
// never when the user leaves the field for the window's cancel button. The
// edit forms check such fields again before saving (those the user changed).

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velkor {

class TZNEdit;

class TCampoConsulta : public QWidget {
    Q_OBJECT
public:
    // `nome` names the code edit ("edCidade"); the description is nome + "Desc".
    TCampoConsulta(QWidget *pai, const QString &nome, const QString &busca, int tipoF2);

    TZNEdit *edCodigo;
    QToolButton *btConsulta;
    QLineEdit *edDescricao;
    // Asked before the button or F2 opens the lookup; false keeps it closed
    // (the screen says why).
    std::function<bool()> podeConsultar;

    QString busca() const { return m_busca; }
    // The code typed; 0 when empty or not a number.
    qint64 codigo() const;
    // Shows a stored code and its description, without any message (0: empty).
    void defineCodigo(qint64 codigo);
    void limpa();
    // Read-only: the code can be neither typed nor picked from the lookup,
    // and the field takes no focus (as in a read-only screen); leaving a
    // read-only code never runs the lookup nor emits conferido.
    void defineSomenteLeitura(bool somenteLeitura);
    // The not-found message of the code typed; empty when it is known or empty.
    QString confere() const;
    // Leaving the field: the lookup, and its message when the code is unknown.
    void busca();
    // What the screen fills from a lookup besides the description (the
    // member's dependants, the doctor's clinics): `limpa` empties it as soon
    // as the user types over the code, and the next leave looks the code up
    // again to fill it, even the code it held before. A description emptied
    // by the screen counts the same.
    void aoDigitar(std::function<void()> limpa);

signals:
    // After each lookup of a code the user typed or picked: leaving the
    // field with the code changed, or busca().
    void conferido(bool achou);

private:
    void mostra(bool avisa);
    void saiu();

    QString m_busca;
    int m_tipoF2;
    QString m_avisado;  // the text whose message was already shown
    QString m_conferido;  // the code as the program showed it or as last looked up
    bool m_consultando = false;  // the list is putting in the code chosen
    bool m_preenchido = true;  // what the last lookup filled is still shown
    bool m_mostrando = false;  // the lookup itself is filling the description
};

// Every code field of the form that the screen shows, looked up again: the
// first unknown code's message is shown and it takes the focus. True when
// all are known or empty. With `alterado`, only the fields it names (those the
// user changed): a stored code left as it was is not checked again, whatever
// became of what it names (a seller deleted since, a list the user does not see).
bool ConfereCodigos(QWidget *form, const std::function<bool(const QWidget *)> &alterado = {});

}  // namespace velkor

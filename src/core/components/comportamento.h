#pragma once
// What the own edits share: the decimal display format, the focus step back
// after a refused value and the texts of the empty input masks.

#include "core/base/sqlliterals.h"  // TextoDoValorDigitado

#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace velkor {

// "1234,5" -> "1.234,50" with two decimals: read as TextoDoValorDigitado
// gives it, grouped by thousands; no number gives "0," and the zeros.
QString FormataDecimal(const QString &texto, int casas);

// Gives the focus back to the control the user just left (with Tab, Enter
// or a click anywhere) once it refused what it holds.
void VoltaFoco(QWidget *controle);

// Focus changes caused by another window or a popup are not the user leaving
// the control: the exit checks ignore them.
bool SaidaDoUsuario(const QFocusEvent *evento);
// Whether leaving the field by `evento` runs its checks: the user left it,
// and not for the window's cancel button (cancelling never checks a field),
// nor while the window leaves it without them (an entry row's field as a
// save begins). A field left unchecked keeps its text, unjudged, and gives
// no exit signal: what hangs on its exit waits for a real one.
bool ConfereAoSair(const QWidget *campo, const QFocusEvent *evento);
// The same as the field is being left, for what hangs on its exit signal.
bool SaidaSemConferencia(const QWidget *campo);
// Tells the user why `campo` refuses what it holds. A refusal said as a
// mouse press on a button takes the focus from the field is said once for
// that click: the check the button's own click runs (Gerar, Gravar, Buscar)
// refuses the same text of the same field without a second box. Any other
// way of pressing the button (F5, a key, a later click) says it again.
void DizRecusa(const QWidget *campo, const QString &recusa);

// How a masked edit of the program's (date, month, time) is left: the text
// completed as `completo` when the field takes it, then `saidaDaLinha` (the
// line edit's own exit, which finishes the editing only for a text taken);
// a refused text stays as typed, its `recusa` said and the focus back,
// unless the user left for the cancel. True when the field took its text on
// a leave its exit signal tells.
bool SaidaMascarada(QLineEdit *campo, const QFocusEvent *evento, const QString &completo, const QString &recusa,
                    const std::function<void()> &saidaDaLinha);

// A key that types something: printable text or a Ctrl shortcut. Enter, Esc,
// Tab and the arrows are not typing and pass the input filters untouched.
bool Digitacao(const QKeyEvent *evento);
bool TeclaDeCopia(const QKeyEvent *evento);  // Ctrl+C, Ctrl+V, Ctrl+X

// Entering a field with a click selects its whole text once the click is
// over, as entering it with Tab does: typing then replaces what the field
// shows ("0,00", a name filled in for the user) instead of being appended to
// it. A second click places the cursor; a selection dragged by the user stays.
class SelecaoNoClique {
public:
    void entrou(const QFocusEvent *evento);
    void soltou(QLineEdit *edit);

private:
    bool m_pendente = false;
};

// What an amount field takes: the decimals it keeps; a sign only where the
// field is declared signed (no key types "-", so only a paste brings one);
// an empty text, read as 0,00, only where the field may be left empty.
struct RegraValor {
    int casas = 2;
    bool comSinal = false;
    bool aceitaVazio = false;
};

// True for an empty text or one that reads as a number ("1.234,5", "0,29")
// with no more decimals than `casas` (and no sign unless `regra` takes one).
bool ValorLegivel(const QString &texto, int casas);
bool ValorLegivel(const QString &texto, const RegraValor &regra);

// Why a number field refuses its text (no number, more decimals than it
// keeps, a sign it does not take), naming it by its caption; empty when the
// text is taken.
QString TextoValorInvalido(const QLineEdit *edit, const RegraValor &regra);
// Why an empty field that may not be empty is refused; empty otherwise.
QString TextoValorVazio(const QLineEdit *edit, const RegraValor &regra);
// Refuses a text that is no number (or has more decimals than the field
// keeps, or a sign the field does not take) on leaving a numeric field: says
// so, naming the field by its caption, and gives the field the focus back,
// leaving the text for the user to correct. True when the text was refused.
bool RecusaValorInvalido(QLineEdit *edit, const RegraValor &regra);
// An empty field that may not be empty: says so, naming it, and focuses it.
// True when refused.
bool RecusaValorVazio(QLineEdit *edit, const RegraValor &regra);

// What a field holds while its own check refuses it is not yet an input:
// the edit then gives no editingFinished (nor returnPressed), so nothing
// wired to them reads the refused text, or writes over it, before the
// refusal runs. `aceita` tells whether the field takes a text at that moment.
class TextoAceitavel : public QValidator {
public:
    TextoAceitavel(QObject *campo, std::function<bool(const QString &)> aceita);
    State validate(QString &texto, int &posicao) const override;

private:
    std::function<bool(const QString &)> m_aceita;
};
// The same for a number field: `regra` tells what it takes at that moment,
// or nothing while it takes any text.
class ValorAceitavel : public TextoAceitavel {
public:
    ValorAceitavel(QLineEdit *campo, std::function<std::optional<RegraValor>()> regra);
};

namespace mascara {
inline const QString DataVazia = QStringLiteral("  /  /    ");
inline const QString HoraVazia = QStringLiteral("  :  ");
inline const QString CompetenciaVazia = QStringLiteral("  /    ");
}  // namespace mascara

}  // namespace velkor

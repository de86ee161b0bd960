#include "core/components/comportamento.h"

#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/components/funcoescomponentes.h"
#include "core/shell/teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace velkor {

QString FormataDecimal(const QString &texto, int casas)
{
    casas = std::clamp(casas, 0, 6);
    const auto unidades =
        decimal_detail::parse(TextoDoValorDigitado(texto), casas, true, decimal_detail::Excesso::Arredonda);
    if (!unidades) return casas > 0 ? QStringLiteral("0,") + QString(casas, u'0') : QStringLiteral("0");
    return decimal_detail::format(*unidades, casas, true, u',', u'.');
}

void VoltaFoco(QWidget *controle)
{
    // The control itself, not the one before where the focus went: that is
    // it after a Tab, but a click on a button lands far from it.
    controle->setFocus(Qt::OtherFocusReason);
}

bool Digitacao(const QKeyEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) return e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z;
    const QString t = e->text();
    return !t.isEmpty() && (t[0].unicode() >= 0x20 || e->key() == Qt::Key_Backspace);
}

bool TeclaDeCopia(const QKeyEvent *e)
{
    return (e->modifiers() & Qt::ControlModifier) &&
           (e->key() == Qt::Key_C || e->key() == Qt::Key_V || e->key() == Qt::Key_X);
}

void SelecaoNoClique::entrou(const QFocusEvent *evento) { m_pendente = evento->reason() == Qt::MouseFocusReason; }

void SelecaoNoClique::soltou(QLineEdit *edit)
{
    if (m_pendente && !edit->hasSelectedText()) edit->selectAll();
    m_pendente = false;
}

bool ValorLegivel(const QString &texto, int casas) { return ValorLegivel(texto, RegraValor{casas, true, true}); }

bool ValorLegivel(const QString &texto, const RegraValor &regra)
{
    if (texto.trimmed().isEmpty()) return true;
    using namespace decimal_detail;
    return parse(TextoDoValorDigitado(texto), std::clamp(regra.casas, 0, 6), true, Excesso::Recusa,
                 regra.comSinal ? Sinal::Aceita : Sinal::Recusa)
        .has_value();
}

namespace {
QString emCampo(const QString &campo) { return campo.isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(campo); }
}  // namespace

QString TextoValorInvalido(const QLineEdit *edit, const RegraValor &regra)
{
    if (ValorLegivel(edit->text(), regra)) return {};
    const QString t = TextoDoValorDigitado(edit->text());
    const int casas = std::clamp(regra.casas, 0, 6);
    const QString campo = RotuloDoCampo(edit);
    const QString digitado = edit->text().trimmed();
    const bool sinalRecusado = !regra.comSinal && (digitado.startsWith(u'-') || digitado.startsWith(u'+'));
    if (!sinalRecusado && decimal_detail::parse(t, casas, true, decimal_detail::Excesso::Arredonda))
        return ExcessoDeCasas(edit->text(), casas, campo);
    return QStringLiteral("\"%1\"%2 não é um valor válido.\n%3%4%5")
        .arg(digitado, emCampo(campo),
             casas > 0 ? QStringLiteral("Digite somente números, com a vírgula antes das casas decimais.")
                       : QStringLiteral("Digite somente números, sem vírgula nem sinal."),
             // A pasted "150.50": the dot is never read as the decimal mark.
             edit->text().contains(u'.') && casas > 0
                 ? QStringLiteral("\nO ponto só separa os milhares, em grupos de três algarismos (1.234,56).")
                 : QString(),
             // A pasted "-300,00": a price or a payment is never negative.
             sinalRecusado ? QStringLiteral("\nEste campo não leva sinal: o valor não pode ser negativo.") : QString());
}

QString TextoValorVazio(const QLineEdit *edit, const RegraValor &regra)
{
    if (regra.aceitaVazio || !edit->text().trimmed().isEmpty()) return {};
    return QStringLiteral("Informe o valor%1: o campo não pode ficar vazio.\nDigite 0,00 para um valor zero.")
        .arg(emCampo(RotuloDoCampo(edit)));
}

namespace {
// The refusal a field said as a mouse press on `botao` took the focus from
// it. The press goes on to the button once the box is closed; the release
// then clicks it, and the click's check finds the field refusing the same
// text. Only that click keeps the refusal silent: the press must reach the
// button before control goes back to the event loop, and the release must
// follow it (a second press, a drag off the button or the end of the click
// forget it).
struct RecusaDoClique {
    QPointer<const QWidget> campo;
    QString recusa;
    QPointer<QAbstractButton> botao;
    bool pressionado = false, soltando = false;
    unsigned geracao = 0;
    QList<QMetaObject::Connection> ligacoes;
};

RecusaDoClique &recusaDoClique()
{
    static RecusaDoClique r;
    return r;
}

void esqueceRecusaDoClique()
{
    RecusaDoClique &r = recusaDoClique();
    for (const QMetaObject::Connection &c : std::as_const(r.ligacoes)) QObject::disconnect(c);
    r.ligacoes.clear();
    r.campo = nullptr;
    r.botao = nullptr;
    r.recusa.clear();
    r.pressionado = r.soltando = false;
    ++r.geracao;
}

void lembraRecusaDoClique(const QWidget *campo, const QString &recusa, QAbstractButton *botao)
{
    esqueceRecusaDoClique();
    RecusaDoClique &r = recusaDoClique();
    r.campo = campo;
    r.recusa = recusa;
    r.botao = botao;
    const unsigned geracao = r.geracao;
    const auto vale = [geracao] { return recusaDoClique().geracao == geracao; };
    r.ligacoes << QObject::connect(botao, &QAbstractButton::pressed, botao, [vale] {
        if (!vale()) return;
        if (recusaDoClique().pressionado) esqueceRecusaDoClique();  // another press: another click
        else recusaDoClique().pressionado = true;
    });
    r.ligacoes << QObject::connect(botao, &QAbstractButton::released, botao, [vale, botao] {
        if (!vale()) return;
        if (!recusaDoClique().pressionado) {
            esqueceRecusaDoClique();
            return;
        }
        recusaDoClique().soltando = true;
        // The click, when one follows, runs at once: whatever comes later is no part of it.
        QTimer::singleShot(0, botao, [vale] {
            if (vale()) esqueceRecusaDoClique();
        });
    });
    // Connected after the screen's own handler, so it runs once that handler is done.
    r.ligacoes << QObject::connect(botao, &QAbstractButton::clicked, botao, [vale] {
        if (vale()) esqueceRecusaDoClique();
    });
    QTimer::singleShot(0, botao, [vale] {
        if (vale() && !recusaDoClique().pressionado) esqueceRecusaDoClique();
    });
}

bool ditaNoClique(const QWidget *campo, const QString &recusa)
{
    const RecusaDoClique &r = recusaDoClique();
    return r.soltando && r.botao && r.campo && r.campo == campo && r.recusa == recusa;
}
}  // namespace

void DizRecusa(const QWidget *campo, const QString &recusa)
{
    if (ditaNoClique(campo, recusa)) return;
    // Where the focus went as the field was left: a button being pressed.
    QPointer<QAbstractButton> botao = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    Mensagem(recusa, MsgInformacao);
    if (botao && botao != campo) lembraRecusaDoClique(campo, recusa, botao);
}

bool RecusaValorInvalido(QLineEdit *edit, const RegraValor &regra)
{
    const QString recusa = TextoValorInvalido(edit, regra);
    if (recusa.isEmpty()) return false;
    DizRecusa(edit, recusa);
    // Back to this field wherever the user went, by Tab or by a click.
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RecusaValorVazio(QLineEdit *edit, const RegraValor &regra)
{
    const QString recusa = TextoValorVazio(edit, regra);
    if (recusa.isEmpty()) return false;
    DizRecusa(edit, recusa);
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

TextoAceitavel::TextoAceitavel(QObject *campo, std::function<bool(const QString &)> aceita)
    : QValidator(campo), m_aceita(std::move(aceita))
{
}

QValidator::State TextoAceitavel::validate(QString &texto, int &) const
{
    return m_aceita(texto) ? Acceptable : Intermediate;
}

ValorAceitavel::ValorAceitavel(QLineEdit *campo, std::function<std::optional<RegraValor>()> regra)
    : TextoAceitavel(campo, [regra = std::move(regra)](const QString &texto) {
          const std::optional<RegraValor> r = regra();
          return !r || ValorLegivel(texto, *r);
      })
{
}

bool SaidaDoUsuario(const QFocusEvent *evento)
{
    return evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason;
}

bool SaidaSemConferencia(const QWidget *campo)
{
    return FocoNoCancelar() || campo->property(PropriedadeSemConferencia).toBool();
}

bool ConfereAoSair(const QWidget *campo, const QFocusEvent *evento)
{
    return SaidaDoUsuario(evento) && !SaidaSemConferencia(campo);
}

bool SaidaMascarada(QLineEdit *campo, const QFocusEvent *evento, const QString &completo, const QString &recusa,
                    const std::function<void()> &saidaDaLinha)
{
    const bool conferir = ConfereAoSair(campo, evento);
    // Emptied, a refused text would read as a field left blank.
    if (recusa.isEmpty() && completo != campo->displayText()) campo->setText(completo);
    saidaDaLinha();
    if (!conferir) return false;  // left for the cancel: unjudged, and no leave
    if (recusa.isEmpty()) return true;
    DizRecusa(campo, recusa);
    VoltaFoco(campo);
    return false;
}

}  // namespace velkor

#include "core/components/comportamento.h"

#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/components/funcoescomponentes.h"
#include "core/shell/teclado.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace velkor {

QString FormataDecimal(const QString &texto, int casas)
{
    casas = std::clamp(casas, 0, 6);
    const auto unidades =
        decimal_detail::parse(TextoDoValorDigitado(texto), casas, true, decimal_detail::Excesso::Arredonda);
    if (!unidades) return casas > 0 ? QStringLiteral("0,") + QString(casas, u'0') : QStringLiteral("0");
    return decimal_detail::format(*unidades, casas, true, u',', u'.');
}

namespace {
bool aceitaTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && w->focusProxy() == nullptr;
}
}  // namespace

void VoltaFoco(QWidget *controle)
{
    QWidget *atual = QApplication::focusWidget();
    if (!atual || atual == controle || atual->window() != controle->window()) {
        controle->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = atual->previousInFocusChain(); w && w != atual; w = w->previousInFocusChain()) {
        if (w->window() == controle->window() && aceitaTab(w)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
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

bool RecusaValorInvalido(QLineEdit *edit, const RegraValor &regra)
{
    const QString recusa = TextoValorInvalido(edit, regra);
    if (recusa.isEmpty()) return false;
    Mensagem(recusa, MsgInformacao);
    // Back to this field wherever the user went, by Tab or by a click.
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RecusaValorVazio(QLineEdit *edit, const RegraValor &regra)
{
    const QString recusa = TextoValorVazio(edit, regra);
    if (recusa.isEmpty()) return false;
    Mensagem(recusa, MsgInformacao);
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
    Mensagem(recusa, MsgInformacao);
    VoltaFoco(campo);
    return false;
}

}  // namespace velkor

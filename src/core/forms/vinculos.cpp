/*
 * Converts between what a control holds and the value of a record's field: the Mostra functions
 * write what the Le functions read. The control's kind is found by trying casts in order, the
 * program's own widgets before the general Qt ones. Money and dates are shown as text through
 * MostraTexto. A control of no known kind reads as empty or 0 and is left as it is when shown.
 */
#include "core/forms/vinculos.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/components/comportamento.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/forms/campoconsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velkor {

QString LeTexto(const QWidget *c)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(c)) return combo->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(c)) return memo->toPlainText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(c))
        return edit->inputMask().isEmpty() ? edit->text() : TextoDigitado(edit);
    return {};
}

void MostraTexto(QWidget *c, const QString &texto)
{
    if (auto *combo = qobject_cast<QComboBox *>(c)) {
        // findText gives -1 for a text that is not in the list, which leaves the combo with
        // nothing selected.
        combo->setCurrentIndex(combo->findText(texto.trimmed()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) {
        memo->setPlainText(texto);
    } else if (auto *edit = qobject_cast<QLineEdit *>(c)) {
        edit->setText(texto);
    }
}

qint64 LeNumero(const QWidget *c)
{
    if (const auto *campo = qobject_cast<const TCampoConsulta *>(c)) return campo->codigo();
    // A combo with a Vetor stands for the value at its row, not for the row number: with 5 and 8
    // in Vetor and the second row chosen, the result is 8. With an empty Vetor the casts below
    // decide.
    if (const auto *combo = qobject_cast<const TZNCombo *>(c); combo && !combo->Vetor.isEmpty())
        return combo->Vetor.value(combo->currentIndex()).toLongLong();
    // No selection is index -1 and reads as 0, the same as the first row.
    if (const auto *combo = qobject_cast<const QComboBox *>(c)) return std::max(0, combo->currentIndex());
    if (const auto *caixa = qobject_cast<const QCheckBox *>(c)) return caixa->isChecked() ? 1 : 0;
    if (const auto *edit = qobject_cast<const QLineEdit *>(c)) return edit->text().trimmed().toLongLong();
    return 0;
}

void MostraNumero(QWidget *c, qint64 numero)
{
    if (auto *campo = qobject_cast<TCampoConsulta *>(c)) {
        campo->defineCodigo(numero);
    } else if (auto *combo = qobject_cast<TZNCombo *>(c); combo && !combo->Vetor.isEmpty()) {
        combo->setCurrentIndex(IndiceComboValor(combo, QString::number(numero)));
    } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
        // A number beyond the rows falls on the first one: 7 in a combo of 3 rows selects index 0.
        combo->setCurrentIndex(numero >= 0 && numero < combo->count() ? int(numero) : 0);
    } else if (auto *caixa = qobject_cast<QCheckBox *>(c)) {
        caixa->setChecked(numero != 0);
    } else if (auto *edit = qobject_cast<QLineEdit *>(c)) {
        edit->setText(numero == 0 ? QString() : QString::number(numero));
    }
}

// Vinculos::semValor asks this when a control is bound. For a combo it stores no test, so the
// partial le reads that combo only when alterado names it.
bool MostraPadraoDoValorVazio(const QWidget *c) { return !qobject_cast<const QComboBox *>(c); }

QString TextoDoValorDoCampo(const QWidget *c) { return TextoDoValorDigitado(LeTexto(c).trimmed()); }

std::optional<Money> LeValor(const QWidget *c) { return LeDecimal<2>(c); }

Money LeValorConferido(const QWidget *c)
{
    if (const auto valor = LeValor(c)) return *valor;
    // Thrown in the middle of Vinculos::le, this leaves the record with its earlier fields filled
    // and the later ones untouched, so the caller must not take that record as complete.
    throw ErroConversao(TextoDoValorDoCampo(c));
}

void MostraValor(QWidget *c, const Money &valor) { MostraTexto(c, valor.toBr()); }

QDate LeData(const QWidget *c)
{
    if (const auto *d = qobject_cast<const TData *>(c)) return d->data();
    return lerData(LeTexto(c));
}

void MostraData(QWidget *c, const QDate &data)
{
    MostraTexto(c, data.isValid() ? formataData(data) : QString());
}

}  // namespace velkor

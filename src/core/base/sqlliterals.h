#pragma once
// Rules for typed values. Statements bind their values as parameters; the
// Valor functions turn what was typed into the value stored (trimmed texts
// with "´" for the apostrophe, null for blank fields and empty masks, numbers
// from the pt-BR form), and SqlComValores renders the text kept in the audit
// log.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace velkor {

// A typed number that is no number.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString &texto);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// Typographic quotes, dashes and spaces as their plain equivalents ("’" is
// "'", "“" is '"', "–" is "-", a no-break or thin space a blank, "…" three
// dots, the ligature "ﬁ" the two letters, the Greek "μ" of "50 μg" the micro
// sign "µ", an arrow as typed without it: "→" is "->", "⇐" is "<=", "↔"
// is "<->"), zero-width characters left out, an accent typed or pasted as a
// mark after its letter composed with it (Unicode NFC: "A" + U+0303 is "Ã"):
// what phone keyboards, word processors and PDF files put into a text,
// written as the database's character set holds it.
QString TextoPlano(const QString &texto);
// At most `maximo` characters of the text as the database keeps it
// (TextoPlano), for a column the text is cut to: an accent pasted apart from
// its letter takes no room of its own, and a character beyond the set is
// never cut in half.
QString CortaComoGravado(const QString &texto, qsizetype maximo);
// True when neither TextoPlano nor TextoInformativo would change the text and
// CaractereForaDoBanco finds nothing (ISO-8859-1 throughout, no no-break
// space, no NUL): nearly every text, looked at without copying it.
bool TextoJaPlano(const QString &texto);
// TextoPlano with every apostrophe as the stored texts keep it, "´".
QString TextoComApostrofoGravado(const QString &texto);
// The first character (a whole code point) of the text that the database's
// character set (ISO-8859-1) cannot hold once the text is plain, or a NUL
// (which no reader of a stored text expects); empty when every one fits.
QString CaractereForaDoBanco(const QString &texto);
// How a message shows a character: "😀" (U+1F600), an accent left alone on a
// dotted circle "◌̃" (U+0303), a NUL as nulo (U+0000).
QString DescreveCaractere(const QString &caractere);
// The text as a message quotes it beside such a character: a NUL shown as
// "␀", and a text longer than `maximo` cut around the character, "..." where
// it was cut.
QString TextoComCaractereVisivel(const QString &texto, const QString &caractere, qsizetype maximo = 80);
// A text kept for information only (a history line, an audit statement): plain,
// and a character the database cannot hold as "?", so the line never stops
// the work it records.
QString TextoInformativo(const QString &texto);

// The text trimmed and plain, with every apostrophe turned into "´"; blank or
// an empty input mask (phone, postcode, CNPJ, CPF) gives null or "" as the
// caller asks. A character the database cannot hold stays: the write refuses
// it, naming it (TDm::executa), rather than storing something else.
QVariant TextoValor(const QString &texto, bool nulo);
// A typed amount in the form the pt-BR reader takes. A dot typed into a
// number field becomes a comma, so the last comma is the decimal mark and any
// comma before it a thousands mark ("1,234,56" is 1.234,56). Dots are left for
// the reader, which takes one only between complete groups of three digits
// ("1.234,56", "12.345"): a pasted "150.50", "1.5" or "1.23456" reads as no
// amount, never as another one.
QString TextoDoValorDigitado(const QString &texto);
// "1.234,56" -> 1234.56, read as TextoDoValorDigitado gives it; zero or blank
// gives null or 0; throws ErroConversao for a text that is no amount.
QVariant NumeroValor(const QString &texto, bool nulo);
// "dd/mm/yyyy" -> the date; anything else gives null.
QVariant DataValor(const QString &texto);

// A typed amount with more decimals than its field keeps is refused, never
// rounded in silence: the text that says so ("1,234" for 2), naming the field
// when given; empty when the amount fits.
QString ExcessoDeCasas(const QString &texto, int casas, const QString &campo = {});

// The statement with its "?" placeholders replaced by literals, for the audit log.
QString SqlComValores(const QString &sql, const QVariantList &valores);

}  // namespace velkor

#pragma once
// SQL literal rules. Statements bind their values as parameters; the Valor
// functions apply the literal rules to those values so stored data stay the
// same as the literal form would give, and the Sql functions render the text
// kept in the audit log.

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

// 'text' trimmed with every apostrophe turned into "´"; blank or an empty input
// mask (phone, postcode, CNPJ, CPF) gives null or '' as the caller asks.
QString TextoSql(const QString &texto, bool nulo);
// "1.234,56" -> 1234.56; zero or blank gives null or 0; throws ErroConversao.
QString NumeroSql(const QString &texto, bool nulo);
// "dd/mm/yyyy" -> 'yyyy-mm-dd'; anything else gives null.
QString DataSql(const QString &texto);

// The same rules for bound values: a null QVariant where the literal is null.
QVariant TextoValor(const QString &texto, bool nulo);
QVariant NumeroValor(const QString &texto, bool nulo);
QVariant DataValor(const QString &texto);

// The statement with its "?" placeholders replaced by literals, for the audit log.
QString SqlComValores(const QString &sql, const QVariantList &valores);

}  // namespace velkor

/*
 * Reduces account numbers to bare digits and decides whether a file's number and an account's
 * agree. The check digit is kept apart from the number, so that one missing on either side is not
 * taken as a difference.
 */
#include "core/base/identidadeconta.h"

namespace velkor {

QString NumeroIdentidade(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            // Zeros are dropped only until another digit has been kept: "00120-5" gives "1205".
            if (!digitos.isEmpty() || c != u'0') digitos += c;
        } else if (c != u' ' && c != u'.' && c != u'/' && c != u'-') {
            return {};
        }
    }
    return digitos;
}

NumeroComDigito SeparaDigito(const QString &texto)
{
    // The last hyphen separates the digit: "12-345-6" gives "12-345" and "6".
    const qsizetype hifen = texto.lastIndexOf(u'-');
    if (hifen < 0) return {texto.trimmed(), {}};
    return {texto.left(hifen).trimmed(), texto.mid(hifen + 1).trimmed()};
}

bool NumeroConfere(const NumeroComDigito &arquivo, const NumeroComDigito &conta)
{
    const QString lido = NumeroIdentidade(arquivo.numero), nosso = NumeroIdentidade(conta.numero);
    // Tested before the account's number, so two empty numbers agree.
    if (lido.isEmpty()) return true;
    if (nosso.isEmpty()) return false;
    const QString digitoLido = arquivo.digito.trimmed().toUpper(), digitoNosso = conta.digito.trimmed().toUpper();
    if (lido == nosso) return digitoLido.isEmpty() || digitoNosso.isEmpty() || digitoLido == digitoNosso;
    // "556671" for the account 55667-1: the digit written on as the number's last.
    return arquivo.digito.trimmed().isEmpty() && !digitoNosso.isEmpty() && lido == nosso + digitoNosso;
}

}  // namespace velkor

#pragma once
// The place and date line of the certificates and referral letters:
// "CIDADE - UF,13 DE DEZEMBRO DE 2026", month names always in Portuguese
// and in capitals, whatever the workstation's language.

#include <QDate>
#include <QString>

namespace velkor {

// "13 DE MARÇO DE 2026".
QString DataPorExtenso(const QDate &data);
// The company's city and state, a comma and the date written out.
QString LinhaLocalData(const QString &cidadeUF, const QDate &data);

}  // namespace velkor

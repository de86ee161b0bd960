#pragma once
// The routines on the shared read query and the program's transaction, for
// the callers that use them by name.

#include "core/base/money.h"

#include <QString>
#include <QVariantList>

namespace velkor {

// Opens the shared read query on its first row.
void AbreSql(const QString &sql, const QVariantList &valores = {});
void FechaSql();
// Runs a command on a query of its own; returns the rows it changed.
int ExecutaSql(const QString &sql, const QVariantList &valores = {});

// Fields of the shared read query's current row.
// CampoTexto gives dates as dd/MM/yyyy (timestamps with " hh:mm:ss") and
// throws ErroBanco for a field the query does not have.
QString CampoTexto(const QString &campo);
// 0 when the field is missing, null or not a whole number.
qint64 CampoInteiro(const QString &campo);
// 0 when the field is missing, null or not a number.
double CampoFloat(const QString &campo);
// Exact amount of a NUMERIC field; zero when missing or null.
Money CampoValor(const QString &campo);
// True when the shared query has a current row.
bool SqlTemLinha();

void IniciaTransacao();
void ConfirmaTransacao();
void CancelaTransacao();
qint64 GeraCodigo(const QString &gerador);

}  // namespace velkor

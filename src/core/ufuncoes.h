#pragma once
// The shared routines every screen uses to reach the database, report and log,
// as free functions over the program's data module.

#include "core/aparencia.h"
#include "core/auditoria.h"
#include "core/carimbos.h"
#include "core/cifra.h"
#include "core/datas.h"
#include "core/dm.h"
#include "core/exportacao.h"
#include "core/extenso.h"
#include "core/logerro.h"
#include "core/mensagem.h"
#include "core/money.h"
#include "core/rotinasbanco.h"
#include "core/servicos.h"
#include "core/sqlliterals.h"
#include "core/textos.h"
#include "core/validacoes.h"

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

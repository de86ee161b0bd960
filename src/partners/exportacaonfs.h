#pragma once
// The service-invoice export: the members of one company (by their
// collector's company) and one batch, selected for it, into
// "EXPORTACAOZN4.TXT" for the invoicing program, 834 characters a line; a
// row of logexportacaonfs for every file written, and the log's reading.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/progresso.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

inline constexpr int LarguraNfs = 834;
inline const QString ArquivoNfs = QStringLiteral("EXPORTACAOZN4.TXT");
inline const QString AvisoMesmoMesNfs =
    QStringLiteral("Você já gerou uma exportação para esse mês, essa empresa e esse lote.");

struct AssociadoNfs {
    qint64 contrato = 0;
    QString nome, cpf, rg, endereco, numero;
    Money valor;  // the plan's value
    QString cidade, bairro, cep, fone, email;
};

// Active members, not deleted, selected (pes_sel 1), of the batch, whose
// collector belongs to the company, with plan, district and city; by contract.
QList<AssociadoNfs> AssociadosNfs(TDm &dm, qint64 empresa, qint64 lote);

// What "Carregar" found, with the company and batch it was asked for: the
// export and its log row name those, whatever the combos show afterwards.
struct CargaNfs {
    qint64 empresa = 0, lote = 0;
    QList<AssociadoNfs> associados;
};
CargaNfs CarregaNfs(TDm &dm, qint64 empresa, qint64 lote);

QString LinhaNfs(const AssociadoNfs &a);
// "mm/yyyy" of the day.
QString MesReferenciaNfs(const QDate &dia);
// True when the log already has an export of the company and batch in the month.
bool ExportacaoNfsNoMes(TDm &dm, qint64 empresa, qint64 lote, const QString &mes);

// Writes the file into `pasta` (an earlier one is replaced only once the new
// one is whole), then its log row in a transaction of its own. Done:
// "Exportação concluída com sucesso.". A failure of the file is an error
// and logs nothing; a failure of the log row is an error naming the file,
// which stays.
Desfecho ExportaNfs(TDm &dm, qint64 empresa, qint64 lote, const QList<AssociadoNfs> &associados, const QString &pasta,
                    const QDate &hoje, const Progresso &progresso = {});
Desfecho ExportaNfs(TDm &dm, const CargaNfs &carga, const QString &pasta, const QDate &hoje,
                    const Progresso &progresso = {});

// The export log ("Monitor de exportação"), most recent export first; an
// empty filter part keeps every row.
struct FiltroMonitorNfs {
    QList<qint64> empresas, lotes;
    QString referencia;  // "mm/yyyy"
};
struct LinhaMonitorNfs {
    QDateTime dataHora;
    QString referencia;
    int quantidade = 0;
    Money valor;
    QString quemFez, local, empresa, lote;
};
QList<LinhaMonitorNfs> ExportacoesNfs(TDm &dm, const FiltroMonitorNfs &filtro);

}  // namespace velkor

#pragma once
// The member batches of the service-invoice export ("Lotes para NFS"): a
// registry with soft delete (members keep the code of a deleted batch) and
// what each batch holds, company by company.

#include "core/base/money.h"
#include "core/database/registros.h"

#include <QList>
#include <QString>

namespace velkor {

class TDm;

inline constexpr int PermissaoLoteNfs = 1178;

DescricaoRegistro DescricaoLoteNfs();

// The "Valores" page: the members selected for the export, not deleted, of
// the batch, whose own company the user may see, by company.
struct ValorLoteNfs {
    QString empresa, lote;
    int contratos = 0;
    Money total;
};
QList<ValorLoteNfs> ValoresLoteNfs(TDm &dm, qint64 lote);

// The batches not deleted, by code, for the combos.
struct LoteNfs {
    qint64 codigo = 0;
    QString descricao;
};
QList<LoteNfs> LotesNfs(TDm &dm);

}  // namespace velkor

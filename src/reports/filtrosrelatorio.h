#pragma once
// What the member and contract reports share: the companies a report covers,
// the columns of a listing placed side by side and the filters echoed on the
// page header under the common header.

#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/report/layout.h"
#include "services/impressos.h"

#include <QString>
#include <QVariantList>

#include <utility>
#include <vector>

namespace velkor {

// The checked company codes, or the user's whole list when none is checked;
// empty when neither holds a code (the report then lists nothing).
QVariantList EmpresasDoRelatorio(const QString &marcadas);
// " and coluna in (?,...)" over those companies.
FiltroSql FiltroEmpresas(const QString &coluna, const QString &marcadas);
// " and coluna in (?,...)" over the checked codes; nothing when none is checked.
FiltroSql FiltroMarcados(const QString &coluna, const QString &marcadas);
// The receivables whose received money a report counts: also those a
// renegotiation absorbed after part of them was received, since that money
// came into the desk all the same.
inline const QString SoAReceber = QStringLiteral(" and recpag.rpg_tipo in (1, 3)");
// Rows read through a left join of the chart of accounts whose titles are on
// no account (PLC_CONTA and PLC_DESCRICAO both empty) are named: their
// PLC_DESCRICAO becomes financeiro::SemPlanoDeContas, a line of their own.
void NomeiaSemPlanoDeContas(Linhas &linhas);

// Columns given by heading, field and width, placed left to right; a width
// of 0 takes what the others leave of `largura`.
struct ColunaRelatorio {
    const char *titulo;
    const char *campo;
    double largura;
    const char *mascara = "";
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
std::vector<ColunaListagem> ColunasRelatorio(const std::vector<ColunaRelatorio> &colunas, double largura);

// The filters echoed as "caption value" pairs from `y` on, two pairs a line.
using EcoFiltro = std::pair<QString, QString>;
// The height the echoes take below `y`.
double EcoaFiltros(relatorio::Banda &banda, double y, const std::vector<EcoFiltro> &ecos, double largura);

// A date as "dd/mm/yyyy" (empty when null).
QString DataRelatorio(const QVariant &valor);

// A count or sum line of a summary or group footer: bold caption then value.
relatorio::Controle &TotalContagem(relatorio::Banda &b, double y, const QString &legenda,
                                   const QString &mascara = QStringLiteral("0000"));
relatorio::Controle &TotalSoma(relatorio::Banda &b, double y, const QString &legenda, const QString &campo,
                               const QString &mascara = QStringLiteral(",0.00"));

}  // namespace velkor

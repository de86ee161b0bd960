#pragma once
// The reads of the titles browser: the open instalments ("Pendente", one
// line per instalment) or the settled ones ("Baixado", one line per
// settlement row) of the typed titles, with the browser's filters bound;
// the settlement detail of one instalment with the remittance and the
// return file that carried it; and the browser's printout.

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace velkor {

class TDm;

namespace relatorio {
class Relatorio;
}

struct FiltroTitulos {
    int tipo = 0;           // 0 payables, 1 receivables
    bool baixados = false;  // the settled view
    QString nome;           // payables: company or trade name; receivables: the name
    QString documento;
    QDate emissaoDe, emissaoAte;
    QDate vencimentoDe, vencimentoAte;  // the settlement date in the settled view
    Money valorDe, valorAte;            // the title's value; zero: no limit
    QString empresas;                   // codes ticked ("1,3"); empty: the companies the user may see
};

// The statement of the view with the conditions, values bound.
FiltroSql ConsultaTitulos(const FiltroTitulos &f);
Linhas CarregaTitulos(TDm &dm, const FiltroTitulos &f);

// The lines of the settlement detail: every movement of each settlement of
// the instalment, in settlement order (the means is bcx_tipo: DescricaoMeio).
Linhas CarregaDetalheBaixa(TDm &dm, qint64 codigo, int parcela);
// "Total do título": value + interest + fine - discount.
Money TotalDoTitulo(const Money &valor, const Money &juros, const Money &multa, const Money &desconto);

// The browser's printout of the listed rows (code, instalment, due date,
// document, name, value) under the filters' lines.
std::unique_ptr<relatorio::Relatorio> RelatorioRecPag(const std::vector<QVariantList> &linhas, const QStringList &filtros);

}  // namespace velkor

/*
 * Turns the rows read into the spreadsheet's table: headings in the order of `colunas`, then each
 * row's values looked up by field name.
 */
#include "reports/linhasplanilha.h"

namespace velkor {

TabelaExportacao TabelaDasLinhas(const Linhas &linhas, const std::vector<ColunaPlanilha> &colunas)
{
    TabelaExportacao t;
    for (const ColunaPlanilha &c : colunas) t.rotulos << c.first;
    for (int i = 0; i < linhas.tamanho(); ++i) {
        QVariantList linha;
        for (const ColunaPlanilha &c : colunas) linha << linhas.valor(i, c.second);
        t.linhas << linha;
    }
    return t;
}

}  // namespace velkor

#pragma once
// A listing under the common header with the filters' echo, its rows in
// groups (a heading and the column titles on top, totals below) and the
// report's totals at the end: the shape of most financial reports.

#include "core/database/linhas.h"
#include "core/report/layout.h"
#include "reports/contratos.h"

#include <functional>
#include <memory>

namespace velkor {

struct GrupoListagem {
    QString campo;                                              // key field
    std::function<QString(const relatorio::Registro &)> titulo;  // heading
    std::vector<TotalRelatorio> totais;
};

// `grupos` outermost first; the column titles go under the innermost
// heading (on the page header when there is no group).
std::unique_ptr<relatorio::Relatorio> ListagemAgrupada(const QString &nome, const Linhas &linhas,
                                                       const std::vector<EcoFiltro> &ecos,
                                                       const std::vector<ColunaRelatorio> &colunas,
                                                       const std::vector<GrupoListagem> &grupos,
                                                       const std::vector<TotalRelatorio> &totais);

// `e`'s conditions and values after `c`'s.
void JuntaFiltro(FiltroSql &c, const FiltroSql &e);

// What a text field holds, prefixed.
std::function<QString(const relatorio::Registro &)> Legenda(const QString &prefixo, const char *campo);

}  // namespace velkor

/*
 * Lays rows out as a grouped report: the filters' echo on the page header, a heading per group,
 * the detail line, and totals in the group footers and the summary. `JuntaFiltro` helps callers
 * build the query beforehand, and `Legenda` makes the function that a group calls for its heading.
 */
#include "reports/listagemagrupada.h"

#include "core/report/dados.h"

namespace velkor {

using namespace relatorio;

namespace {

// Each total takes 6 of height below a rule at 1, so two totals give 3 + 12 = 15, with lines at 2
// and 8. A total with no field counts rows; the others sum theirs.
void Totais(Banda &b, const std::vector<TotalRelatorio> &totais, double largura)
{
    b.altura = 3 + 6 * double(totais.size());
    b.linha(0, 1, largura, 1);
    double y = 2;
    for (const TotalRelatorio &t : totais) {
        if (t.campo.isEmpty())
            TotalContagem(b, y, t.legenda, t.mascara.isEmpty() ? QStringLiteral("0000") : t.mascara);
        else
            TotalSoma(b, y, t.legenda, t.campo, t.mascara.isEmpty() ? QStringLiteral(",0.00") : t.mascara);
        y += 6;
    }
}

}  // namespace

std::unique_ptr<Relatorio> ListagemAgrupada(const QString &nome, const Linhas &linhas, const std::vector<EcoFiltro> &ecos,
                                            const std::vector<ColunaRelatorio> &colunas,
                                            const std::vector<GrupoListagem> &grupos,
                                            const std::vector<TotalRelatorio> &totais)
{
    if (grupos.empty()) return RelatorioContagem(nome, linhas, ecos, colunas, totais);
    auto r = std::make_unique<Relatorio>();
    r->nome = nome;
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    r->cabecalhoPagina.altura = 20 + EcoaFiltros(r->cabecalhoPagina, 18, ecos, l);
    const auto c = ColunasRelatorio(colunas, l);
    for (size_t i = 0; i < grupos.size(); ++i) {
        Grupo &g = r->adicionaGrupo(grupos[i].campo);
        g.cabecalho.altura = 7;
        g.cabecalho.calculado(0, 1, l, 5, grupos[i].titulo).fonte.negrito = true;
        // Just the last, innermost group carries the column titles, and its heading grows from 7
        // to 14 to hold them.
        if (i + 1 == grupos.size()) {
            TitulosListagem(g.cabecalho, 7, c, l);
            g.cabecalho.altura = 14;
        }
        if (!grupos[i].totais.empty()) Totais(g.rodape, grupos[i].totais, l);
    }
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    Totais(r->resumo, totais, l);
    return r;
}

void JuntaFiltro(FiltroSql &c, const FiltroSql &e)
{
    // Placeholders are positional, so conditions and values must grow together, in the same order.
    c.condicao += e.condicao;
    c.valores << e.valores;
}

std::function<QString(const Registro &)> Legenda(const QString &prefixo, const char *campo)
{
    const QString f = QString::fromLatin1(campo);
    return [prefixo, f](const Registro &x) { return prefixo + x.texto(f); };
}

}  // namespace velkor

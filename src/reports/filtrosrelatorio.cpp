/*
 * Helpers for building reports: they turn checked code lists into SQL filters, place columns and
 * filter captions by arithmetic on the available width, and add total lines. The two filter
 * builders differ in what an empty list means, so they are not interchangeable.
 */
#include "reports/filtrosrelatorio.h"

#include "core/base/sessao.h"
#include "core/database/listagem.h"
#include "finance/financeiro.h"

namespace velkor {

using namespace relatorio;

QVariantList EmpresasDoRelatorio(const QString &marcadas)
{
    QVariantList emp = CodigosDaLista(marcadas).value_or(QVariantList());
    // A list that cannot be read counts as empty, so it too falls back to the user's companies.
    if (emp.isEmpty()) emp = CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList());
    return emp;
}

FiltroSql FiltroEmpresas(const QString &coluna, const QString &marcadas)
{
    FiltroSql f;
    // Added even when empty, so that having no company does not lift the restriction;
    // FiltroMarcados skips an empty list instead.
    f.acrescentaLista(coluna, EmpresasDoRelatorio(marcadas));
    return f;
}

FiltroSql FiltroMarcados(const QString &coluna, const QString &marcadas)
{
    FiltroSql f;
    const QVariantList codigos = CodigosDaLista(marcadas).value_or(QVariantList());
    if (!codigos.isEmpty()) f.acrescentaLista(coluna, codigos);
    return f;
}

std::vector<ColunaListagem> ColunasRelatorio(const std::vector<ColunaRelatorio> &colunas, double largura)
{
    double ocupado = 0;
    for (const ColunaRelatorio &c : colunas) ocupado += c.largura;
    std::vector<ColunaListagem> r;
    double x = 0;
    for (const ColunaRelatorio &c : colunas) {
        // With widths 30, 0 and 40 in 190, the middle column gets 120. Use one zero at most, as
        // each would take the whole remainder.
        const double l = c.largura > 0 ? c.largura : largura - ocupado;
        r.push_back({x, l, QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo), QString::fromLatin1(c.mascara),
                     c.alinhamento});
        x += l;
    }
    return r;
}

double EcoaFiltros(Banda &banda, double y, const std::vector<EcoFiltro> &ecos, double largura)
{
    const double metade = largura / 2;
    for (size_t i = 0; i < ecos.size(); ++i) {
        // Even entries go left and odd ones right: entry 3 lands in the right half, one line (5)
        // below `y`.
        const double x = (i % 2) * metade;
        const double yl = y + double(i / 2) * 5;
        banda.rotulo(x, yl, 26, 5, ecos[i].first).fonte.negrito = true;
        banda.rotulo(x + 26, yl, metade - 28, 5, ecos[i].second);
    }
    // Rounded up to whole lines: three entries take 10.
    return double((ecos.size() + 1) / 2) * 5;
}

QString DataRelatorio(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

Controle &TotalContagem(Banda &b, double y, const QString &legenda, const QString &mascara)
{
    Controle &c = b.contagem(0, y, 140, 5, mascara);
    c.texto = legenda;
    c.fonte.negrito = true;
    return c;
}

Controle &TotalSoma(Banda &b, double y, const QString &legenda, const QString &campo, const QString &mascara)
{
    Controle &c = b.soma(0, y, 140, 5, campo, mascara);
    c.texto = legenda;
    c.fonte.negrito = true;
    return c;
}

void NomeiaSemPlanoDeContas(Linhas &linhas)
{
    const int conta = linhas.coluna(QStringLiteral("PLC_CONTA"));
    const int descricao = linhas.coluna(QStringLiteral("PLC_DESCRICAO"));
    // Rows read without both columns are left as they are.
    if (conta < 0 || descricao < 0) return;
    for (QVariantList &v : linhas.valores)
        if (v[conta].toString().isEmpty() && v[descricao].toString().isEmpty()) {
            v[conta] = QString();
            v[descricao] = financeiro::SemPlanoDeContas;
        }
}

}  // namespace velkor

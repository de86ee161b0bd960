/*
 * Counts cancelled members per reason and month and turns the counts into columns, cells, totals,
 * pie slices and a spreadsheet table. AnalisaCancelamentos fills an AnaliseCancelamentos whose
 * quantidades lists run parallel to meses, so a month is addressed by its position everywhere.
 * ColunasAnalise then describes the matrix, and the cell functions take one of its columns plus a
 * reason's position. Shares are not stored but worked out from the counts on each request.
 */
#include "reports/analisecancelamentos.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

namespace {
constexpr int LarguraDescricao = 300;
constexpr int LarguraMes = 80;
}  // namespace

// A month outside the period adds 0 for each reason, since value() returns 0 beyond the list's
// end.
int AnaliseCancelamentos::total(int mes) const
{
    int t = 0;
    for (const MotivoAnalise &m : motivos) t += m.quantidades.value(mes);
    return t;
}

int AnaliseCancelamentos::totalDoMotivo(int motivo) const
{
    int t = 0;
    for (int q : motivos.value(motivo).quantidades) t += q;
    return t;
}

// The base is the month's total over all reasons: with counts of 5 and 15 in a month, the first
// reason's share is taken from 5 and 20.
Percentual AnaliseCancelamentos::av(int motivo, int mes) const
{
    return PercentualAV(motivos.value(motivo).quantidades.value(mes), total(mes));
}

// Compares the month with the one before it in the list; the first month has none and is compared
// with 0. Unlike av, this indexes motivos directly, so the reason's position must exist.
Percentual AnaliseCancelamentos::ah(int motivo, int mes) const
{
    const QList<int> &q = motivos[motivo].quantidades;
    return PercentualAH(mes > 0 ? q.value(mes - 1) : 0, q.value(mes));
}

AnaliseCancelamentos AnalisaCancelamentos(TDm &dm, const FiltroAnaliseCancelamentos &f)
{
    // The reasons and their counts of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    AnaliseCancelamentos a;
    a.meses = MesesDoPeriodo(f.inicio, f.fim);
    const Linhas motivos =
        LeLinhas(dm, QStringLiteral("select mco_codigo, mco_descricao from motivocancelamento order by mco_descricao"));
    // Each reason starts with a zero for every month, because the grouped query returns no row
    // where nothing was cancelled.
    for (int i = 0; i < motivos.tamanho(); ++i)
        a.motivos.push_back({motivos.valor(i, QStringLiteral("MCO_CODIGO")).toInt(),
                             motivos.valor(i, QStringLiteral("MCO_DESCRICAO")).toString(),
                             QList<int>(a.meses.size(), 0)});
    // Without months the first() and last() below would have nothing to read. The reasons already
    // loaded are still returned.
    if (a.meses.isEmpty() || a.motivos.isEmpty()) return a;

    FiltroSql filtro;
    // The period is widened to whole months: for a last month of 01/02/2024, adding a month and
    // taking a day off gives 29/02/2024. These two dates must stay first in the list, since their
    // placeholders precede those of the optional conditions.
    filtro.valores << a.meses.first() << a.meses.last().addMonths(1).addDays(-1);
    if (f.cobrador > 0) filtro.acrescenta(" and pessoa.col_codcobrador = ?", f.cobrador);
    if (f.vendedor > 0) filtro.acrescenta(" and pessoa.col_codvendedor = ?", f.vendedor);
    // Each condition is appended together with its values, which keeps the placeholders and the
    // values in the same order. The team is that of the seller, the collaborator joined in the
    // query.
    for (const FiltroSql &l : {FiltroMarcados(QStringLiteral("colaborador.equ_codigo"), f.equipes),
                               FiltroEmpresas(QStringLiteral("pessoa.emp_codigo"), f.empresas)}) {
        filtro.condicao += l.condicao;
        filtro.valores += l.valores;
    }
    // One count per reason and month of the whole period at once.
    const Linhas contagens = LeLinhas(
        dm,
        QStringLiteral("select pessoa.mco_codigo, extract(year from pessoa.pes_dtcancelamento) as ano, "
                       "extract(month from pessoa.pes_dtcancelamento) as mes, count(*) as qtde "
                       "from pessoa inner join colaborador on colaborador.col_codigo = pessoa.col_codvendedor "
                       "where pessoa.pes_excluido = 1 and pessoa.pes_natureza = 1 "
                       "and pessoa.pes_dtcancelamento between ? and ?") +
            filtro.condicao +
            QStringLiteral(" group by pessoa.mco_codigo, extract(year from pessoa.pes_dtcancelamento), "
                           "extract(month from pessoa.pes_dtcancelamento)"),
        filtro.valores);
    for (int i = 0; i < contagens.tamanho(); ++i) {
        // Year and month are rebuilt as the first day of the month, the form held in meses, so
        // that indexOf can find the column: 2024 and 3 become 01/03/2024.
        const QDate mes(contagens.valor(i, QStringLiteral("ANO")).toInt(),
                        contagens.valor(i, QStringLiteral("MES")).toInt(), 1);
        const int m = int(a.meses.indexOf(mes));
        const int codigo = contagens.valor(i, QStringLiteral("MCO_CODIGO")).toInt();
        // A count whose reason has no row, or whose month is not in the list, is left out, and so
        // doesn't enter the totals either.
        for (MotivoAnalise &motivo : a.motivos)
            if (motivo.codigo == codigo && m >= 0) motivo.quantidades[m] = contagens.valor(i, QStringLiteral("QTDE")).toInt();
    }
    return a;
}

// Hidden columns stay in the list with width 0, so positions don't depend on the two options:
// month m has its count at 2 + 3 * m, followed by AV and AH. For the second month (m = 1) these
// are 5, 6 and 7.
QList<ColunaAnalise> ColunasAnalise(const AnaliseCancelamentos &a, bool mostraAV, bool mostraAH)
{
    QList<ColunaAnalise> c{{TipoColunaAnalise::Codigo, -1, QStringLiteral("Código"), 0},
                           {TipoColunaAnalise::Descricao, -1, QStringLiteral("Descrição"), LarguraDescricao}};
    for (int m = 0; m < a.meses.size(); ++m) {
        c.push_back({TipoColunaAnalise::Quantidade, m, CabecalhoMes(a.meses[m]), LarguraMes});
        c.push_back({TipoColunaAnalise::AV, m, QStringLiteral("AV(%)"), mostraAV ? LarguraMes : 0});
        c.push_back({TipoColunaAnalise::AH, m, QStringLiteral("AH(%)"), mostraAH && m > 0 ? LarguraMes : 0});
    }
    return c;
}

// The reason's position must be valid, as it is used without a check; the month comes from the
// column.
QVariant ValorAnalise(const AnaliseCancelamentos &a, int motivo, const ColunaAnalise &c)
{
    const MotivoAnalise &m = a.motivos[motivo];
    switch (c.tipo) {
    case TipoColunaAnalise::Codigo: return m.codigo;
    case TipoColunaAnalise::Descricao: return m.descricao;
    case TipoColunaAnalise::Quantidade: return m.quantidades.value(c.mes);
    // The share as a number, already exact to the cent.
    case TipoColunaAnalise::AV: return double(a.av(motivo, c.mes).units()) / 100;
    // units() counts hundredths of a percent, so 1250 becomes 12.5.
    case TipoColunaAnalise::AH: return double(a.ah(motivo, c.mes).units()) / 100;
    }
    return {};
}

// Only the shares need their own formatting; the other cells are the text of ValorAnalise, so the
// two functions can't disagree on them.
QString TextoAnalise(const AnaliseCancelamentos &a, int motivo, const ColunaAnalise &c)
{
    switch (c.tipo) {
    case TipoColunaAnalise::AV: return TextoPercentual(a.av(motivo, c.mes));
    case TipoColunaAnalise::AH: return TextoPercentual(a.ah(motivo, c.mes));
    default: return ValorAnalise(a, motivo, c).toString();
    }
}

// Shares stay blank in the total row, and the hidden code column gets "0" because no reason stands
// behind the row.
QString TextoTotalAnalise(const AnaliseCancelamentos &a, const ColunaAnalise &c)
{
    switch (c.tipo) {
    case TipoColunaAnalise::Codigo: return QStringLiteral("0");
    case TipoColunaAnalise::Descricao: return TotalCancelamentos;
    case TipoColunaAnalise::Quantidade: return QString::number(a.total(c.mes));
    default: return {};
    }
}

// Months with a total of 0 keep their slice, so slice positions match those in meses.
QList<FatiaAnalise> FatiasAnalise(const AnaliseCancelamentos &a)
{
    QList<FatiaAnalise> fatias;
    for (int m = 0; m < a.meses.size(); ++m) fatias.push_back({CabecalhoMes(a.meses[m]), a.total(m)});
    return fatias;
}

// Titles and cells are both taken from the same visible columns, so each row has as many values as
// there are titles. Two months with both options on give six: the description, count and AV of the
// first month, then count, AV and AH of the second. The total row is not included.
TabelaExportacao TabelaAnalise(const AnaliseCancelamentos &a, const QList<ColunaAnalise> &colunas)
{
    TabelaExportacao t;
    QList<ColunaAnalise> visiveis;
    for (const ColunaAnalise &c : colunas)
        if (c.visivel()) visiveis << c;
    for (const ColunaAnalise &c : visiveis) t.rotulos << c.titulo;
    for (int m = 0; m < a.motivos.size(); ++m) {
        QVariantList linha;
        for (const ColunaAnalise &c : visiveis) linha << ValorAnalise(a, m, c);
        t.linhas << linha;
    }
    return t;
}

}  // namespace velkor

/*
 * Finds the members cancelled between two dates, counts them per collector, per city and per
 * seller, and lays the three results out as one landscape report. The three queries share one
 * from/where text with its bound values, so they keep the same rule for period and exclusion and
 * differ in the staff member joined. City and seller counts come ready from the database, while
 * the collector rows are built here member by member to spread them over buckets of paid fees. The
 * report runs no query: it takes the rows already read and finds their values by field name.
 */
#include "reports/cancelamentosperiodo.h"

#include "core/database/dm.h"
#include "core/report/dados.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

namespace {

// Largest number of paid fees with a bucket of its own; one more bucket after it takes the higher
// counts, hence the loops up to MaiorBalde + 1. The name PGMAIOR12 and the report's captions are
// written out for 12 and must change together with it.
constexpr int MaiorBalde = 12;

// The cancelled members of the period: " from ... where ..." joined to the
// staff member of `colunaColaborador`, whose company is the one filtered.
QString OrigemCancelados(const QString &juncoes, FiltroSql &filtro, const FiltroCancelamentosPeriodo &f,
                         const QString &colunaEmpresa)
{
    // `filtro` must arrive empty: values are bound by position, and the two dates answer the
    // question marks of "between", which stand before the company condition.
    filtro.valores << f.inicial << f.final;
    const FiltroSql empresas = FiltroEmpresas(colunaEmpresa, f.empresas);
    // Glued on right after the date condition, so a company condition that is not empty has to
    // bring its own leading "and".
    filtro.condicao += empresas.condicao;
    filtro.valores += empresas.valores;
    return QStringLiteral(" from pessoa ") + juncoes +
           QStringLiteral(" where pessoa.pes_natureza = 1 and pessoa.pes_excluido = 1 "
                          "and pessoa.pes_dtcancelamento between ? and ?") +
           filtro.condicao;
}

// The from/where text goes in at the %1 of `agrupamento`, between its select list and its "group
// by". `juncoes` must join colaborador under that name, because the company filter is put on its
// emp_codigo.
Linhas Contagem(TDm &dm, const FiltroCancelamentosPeriodo &f, const char *juncoes, const char *agrupamento)
{
    FiltroSql filtro;
    const QString origem = OrigemCancelados(QString::fromLatin1(juncoes), filtro, f,
                                            QStringLiteral("colaborador.emp_codigo"));
    return LeLinhas(dm, QString::fromLatin1(agrupamento).arg(origem), filtro.valores);
}

}  // namespace

QString CampoPagas(int pagas)
{
    // 12 gives "PG12"; 13 and 40 both give "PGMAIOR12".
    return pagas > MaiorBalde ? QStringLiteral("PGMAIOR12") : QStringLiteral("PG") + QString::number(pagas);
}

QStringList CamposPagas()
{
    // Gives 14 names, and the position of a name is its bucket number; the collector rows and the
    // report's captions both rely on that order.
    QStringList r;
    for (int i = 0; i <= MaiorBalde + 1; ++i) r << CampoPagas(i);
    return r;
}

Linhas CancelamentosPorCobrador(TDm &dm, const FiltroCancelamentosPeriodo &f)
{
    FiltroSql filtro;
    const QString origem = OrigemCancelados(
        QStringLiteral("inner join colaborador on colaborador.col_codigo = pessoa.col_codcobrador"), filtro, f,
        QStringLiteral("colaborador.emp_codigo"));
    // Brings one row per cancelled member, with his paid fees counted in a subquery; a fee with
    // part of its value still pending is not counted as paid.
    const Linhas membros = LeLinhas(
        dm,
        QStringLiteral("select pessoa.col_codcobrador, colaborador.col_nome, pessoa.pes_situacao, "
                       "(select count(*) from recpag where recpag.pes_codigo = pessoa.pes_codigo "
                       "and recpag.pes_natureza = pessoa.pes_natureza and recpag.rpg_tipo = 1 "
                       "and recpag.rpg_natureza = 1 and recpag.rpg_vlrpendente = 0) as pagas") +
            origem + QStringLiteral(" order by colaborador.col_nome, pessoa.col_codcobrador"),
        filtro.valores);
    Linhas r;
    r.campos = QStringList{QStringLiteral("COBRADOR"), QStringLiteral("QTDE")} + CamposPagas();
    QVariant cobrador;
    for (int i = 0; i < membros.tamanho(); ++i) {
        // A new row opens when the collector code changes. Sorting by name and then by code keeps
        // the members of one collector together even when two collectors share a name; the test
        // for an empty result opens the first row.
        if (r.vazio() || membros.valor(i, QStringLiteral("COL_CODCOBRADOR")) != cobrador) {
            cobrador = membros.valor(i, QStringLiteral("COL_CODCOBRADOR"));
            QVariantList linha{membros.valor(i, QStringLiteral("COL_NOME")), 0};
            for (int b = 0; b <= MaiorBalde + 1; ++b) linha << 0;
            r.valores << linha;
        }
        QVariantList &linha = r.valores.last();
        linha[1] = linha[1].toInt() + 1;
        // Members of another status count in the total but in no bucket.
        if (membros.valor(i, QStringLiteral("PES_SITUACAO")).toInt() != 0) continue;
        // The buckets start after COBRADOR and QTDE, hence the offset of 2: 3 paid fees add to
        // linha[5], PG3, while 20 are held to 13 and add to linha[15], PGMAIOR12.
        const int balde = std::min(membros.valor(i, QStringLiteral("PAGAS")).toInt(), MaiorBalde + 1);
        linha[2 + balde] = linha[2 + balde].toInt() + 1;
    }
    return r;
}

Linhas CancelamentosPorCidade(TDm &dm, const FiltroCancelamentosPeriodo &f)
{
    // The company filtered is the collector's, as in the list per collector. Both joins are inner,
    // so a member without a matching city or collector is left out; grouping by code keeps two
    // cities of the same name apart.
    return Contagem(dm, f,
                    "inner join cidade on cidade.cid_codigo = pessoa.cid_codigo "
                    "inner join colaborador on colaborador.col_codigo = pessoa.col_codcobrador",
                    "select cidade.cid_descricao as cidade, count(*) as total %1 "
                    "group by cidade.cid_codigo, cidade.cid_descricao order by cidade.cid_descricao");
}

Linhas CancelamentosPorVendedor(TDm &dm, const FiltroCancelamentosPeriodo &f)
{
    return Contagem(dm, f, "inner join colaborador on colaborador.col_codigo = pessoa.col_codvendedor",
                    "select colaborador.col_nome as vendedor, count(*) as total %1 "
                    "group by pessoa.col_codvendedor, colaborador.col_nome order by colaborador.col_nome");
}

namespace {

// "Listagem de ..." with its two columns and its total line.
std::shared_ptr<Relatorio> ListaTotal(const Linhas &linhas, const QString &titulo, const char *coluna,
                                      const char *campo, const QString &total, const QString &nota, double l)
{
    auto r = std::make_shared<Relatorio>();
    r->papel = Papel::A4Paisagem();
    Banda &cab = r->cabecalhoColunas;
    cab.rotulo(0, 2, l, 6, titulo).fonte.negrito = true;
    const auto c = ColunasRelatorio({{coluna, campo, 120}, {"Total", "TOTAL", 25, "0", Qt::AlignRight}}, l);
    TitulosListagem(cab, 9, c, 145);
    cab.altura = 16;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(linhas);
    // The note sits at 8 and is 5 high, so the band grows from 8 to 14 to hold it.
    r->resumo.altura = nota.isEmpty() ? 8 : 14;
    r->resumo.linha(0, 1, 145, 1);
    TotalSoma(r->resumo, 2, total, QStringLiteral("TOTAL"), QStringLiteral("0"));
    if (!nota.isEmpty()) r->resumo.rotulo(0, 8, l, 5, nota).fonte.tamanho = 7;
    return r;
}

}  // namespace

std::unique_ptr<Relatorio> RelatorioCancelamentosPeriodo(const Linhas &cobradores, const Linhas &cidades,
                                                         const Linhas &vendedores, const QString &periodo,
                                                         const QString &empresas)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Cancelamentos por período");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    Banda &cab = r->cabecalhoPagina;
    // The returned height moves the column titles and the end of the band down, so they stay clear
    // of the echoed filters.
    const double eco = EcoaFiltros(cab, 18, {{QStringLiteral("Período :"), periodo},
                                             {QStringLiteral("Empresa :"), empresas}}, l);
    std::vector<ColunaRelatorio> colunas{{"Cobrador", "COBRADOR", 0}, {"Qtde", "QTDE", 14, "0", Qt::AlignRight}};
    // The captions as the printed form has always shown them.
    static const char *const titulos[] = {"Pagou 0",  "Pagou 1",  "Pagou 2",  "Pagou 3",  "Pagou 4 ",
                                          "Pagou 5 ", "Pagou 6 ", "Pagou 7",  "Pagou 8",  "Pagou 9",
                                          "Pagou 10", "Pagou 11", "Pagou 12", "Pg > 12"};
    // Static because the columns receive bare pointers into these byte arrays, which therefore
    // have to outlive the loop below.
    static const QList<QByteArray> campos = [] {
        QList<QByteArray> c;
        for (const QString &campo : CamposPagas()) c << campo.toLatin1();
        return c;
    }();
    for (int i = 0; i < campos.size(); ++i)
        colunas.push_back({titulos[i], campos[i].constData(), 15, "0", Qt::AlignRight});
    const auto c = ColunasRelatorio(colunas, l);
    TitulosListagem(cab, 20 + eco, c, l);
    cab.altura = 27 + eco;
    DetalheListagem(r->detalhe, c);
    r->dados = DadosDasLinhas(cobradores);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    // Starts at 1 because column 0 holds the collector's name, whose place in this band goes to
    // the "Total :" label. The sums reuse x and width of the columns to stand right under them.
    for (size_t i = 1; i < c.size(); ++i) {
        Controle &s = r->resumo.soma(c[i].x, 2, c[i].largura, 5, c[i].campo, QStringLiteral("0"));
        s.alinhamento = Qt::AlignRight;
        s.fonte.negrito = true;
    }
    r->resumo.rotulo(0, 2, c[0].largura, 5, QStringLiteral("Total :")).fonte.negrito = true;
    r->adicionaSubRelatorio(ListaTotal(cidades, QStringLiteral("Listagem de cidades"), "Cidade", "CIDADE",
                                       QStringLiteral("Total  : "), {}, l));
    r->adicionaSubRelatorio(ListaTotal(
        vendedores, QStringLiteral("Listagem de vendedor"), "Vendedor", "VENDEDOR", QStringLiteral("Total : "),
        QStringLiteral("* Essa listagem pode dar divergência no total devido ao vendedor não se encontrar "
                       "vinculado a mesma empresa selecionada no filtro."),
        l));
    return r;
}

}  // namespace velkor

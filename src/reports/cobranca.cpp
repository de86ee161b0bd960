/*
 * Lists what a collector has to receive in one city: the members of his route with open titles up
 * to a date, with the number of titles, their sum and the first and last collection dates. One
 * statement is put together from shared conditions and its rows feed either a fixed-width text or
 * a graphic report with two row layouts. A second query counts the same route's titles by value
 * and can be appended to the graphic report. Values are bound by position, so the order of the
 * question marks in the SQL texts and the value lists must change together.
 */
#include "reports/cobranca.h"

#include "admin/permissao.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/report/dados.h"
#include "core/report/mascara.h"
#include "reports/filtrosrelatorio.h"

namespace velkor {

using namespace relatorio;

namespace {

// Street, number and district of the collection address when the member is
// collected there, else of his home. The open titles are picked out in a read
// of the titles alone, joined to the members of the route and counted in one
// grouped pass: the conditions on the titles stay inside case expressions,
// since in the where clause they let the engine AND the pending-value and
// collection-date indexes into the read of each member's titles, a scan of
// those whole indexes per member. %1 is the open-title condition, %2 the
// members of the route.
const char *const SqlCobranca =
    "select b.pes_codigo, b.pes_contrato, b.pes_nome, b.pes_endereco, b.pes_numero, b.pes_cobendereco, "
    "b.pes_cobnumero, b.pes_localcobassoc, b.pes_referencia, b.pes_fone, b.pes_celular, b.pes_nrota, b.pla_codigo, "
    "case when coalesce(b.pes_localcobassoc, 0) > 0 "
    "then coalesce(b.pes_cobendereco, '') || ', ' || coalesce(b.pes_cobnumero, '') "
    "else coalesce(b.pes_endereco, '') || ', ' || coalesce(b.pes_numero, '') end as pes_endnum, "
    "case when coalesce(b.pes_localcobassoc, 0) > 0 then d.bai_descricao else c.bai_descricao end as pes_bairro, "
    "e.col_nome as col_vendedor, t.total, t.totpcl, t.ultima, t.pvencimento "
    "from (select b.pes_codigo, sum(a.pendente) as total, count(*) as totpcl, max(a.cobranca) as ultima, "
    "min(a.cobranca) as pvencimento "
    "from (select pes_codigo, pes_natureza, case when %1 then rpg_dtcobranca end as cobranca, "
    "case when %1 then rpg_vlrpendente end as pendente from recpag) a "
    "join pessoa b on b.pes_codigo = a.pes_codigo and b.pes_natureza = a.pes_natureza "
    "where a.cobranca is not null and %2 "
    "group by b.pes_codigo having count(*) >= ?) t "
    "join pessoa b on b.pes_codigo = t.pes_codigo and b.pes_natureza = 1 "
    "left join bairro c on c.bai_codigo = b.bai_codigo "
    "left join bairro d on d.bai_codigo = b.bai_cobcodigo "
    "join colaborador e on e.col_codigo = b.col_codvendedor";

// The members of the route (collector and city bound), %1 the alias.
const char *const SqlRota =
    "%1.pes_natureza = 1 and %1.pes_situacao in (1, 2) and %1.col_codcobrador = ? and %1.cid_codigo = ? "
    "and coalesce(%1.pes_excluido, 0) = 0";

// A title still open up to the bound date of the column %1, of what a
// collector collects: fees, removals, funeral instalments and receivables
// typed for a member (both written 7; 4, the funeral label, still read as
// before) and a renegotiation's instalments, which owe again the fees it
// absorbed.
const char *const SqlTituloAberto =
    "rpg_vlrpendente > 0 and %1 <= ? and rpg_natureza in (1, 2, 4, 7, 8) and coalesce(rpg_agrupamento, 0) = 0";

// Titles counted per member name and value, read the same way: %1 the
// open-title condition (on the due date), %2 the members of the route.
const char *const SqlDesmembramento =
    "select valor as rpg_valor, sum(qtde) as qtde from ("
    "select p.pes_nome, r.valor, count(*) as qtde "
    "from (select pes_codigo, pes_natureza, case when %1 then rpg_valor end as valor "
    "from recpag where rpg_tipo = 1) r "
    "join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = r.pes_natureza "
    "where r.valor is not null and %2 "
    "group by 1, 2 having count(*) >= ?) group by 1 order by 1";

// Sorts by names of the outer select: pes_bairro exists there as the result of the case
// expression, so the district order follows the address where the member is collected. Contrato
// leaves the switch and shares the final return, which also serves a value outside the enum.
QString OrdemCobrancaSql(OrdemCobranca o)
{
    switch (o) {
    case OrdemCobranca::Nome: return QStringLiteral(" order by pes_nome");
    case OrdemCobranca::Endereco: return QStringLiteral(" order by pes_endereco");
    case OrdemCobranca::Bairro: return QStringLiteral(" order by pes_bairro");
    case OrdemCobranca::Contrato: break;
    }
    return QStringLiteral(" order by pes_contrato");
}

// Leaves two question marks to bind, the collector and then the city. The alias must be the one
// pessoa has in the statement that receives the text.
QString Rota(const char *apelido) { return QString::fromLatin1(SqlRota).arg(QString::fromLatin1(apelido)); }

// Leaves one question mark, the bound date. A statement that uses this text twice needs the date
// twice.
QString TituloAberto(const char *data) { return QString::fromLatin1(SqlTituloAberto).arg(QString::fromLatin1(data)); }

// Cut to `largura` characters or filled with blanks up to it.
QString ColunaTexto(const QString &texto, int largura) { return texto.left(largura).leftJustified(largura, u' '); }

// A page of the text list is 66 lines: 10 of heading, these 52 members and 4 blank ones. Pages
// advance by line count, so a change in one of the three has to be made up in the others.
constexpr int MembrosPorPagina = 52;

QString TitulosTexto()
{
    // The widths must match those of LinhaTexto column by column: 7, 36, 38, 7, 20, 65, 20, 20, 5,
    // 13, 11, 18. The literals not passed through ColunaTexto carry their own blanks, as "PCL  "
    // with its 5 characters.
    return QStringLiteral("MAT    ") + ColunaTexto(QStringLiteral("CLIENTE"), 36) + ColunaTexto(QStringLiteral("ENDERECO"), 38) +
           QStringLiteral("NUMERO ") + ColunaTexto(QStringLiteral("BAIRRO"), 20) + ColunaTexto(QStringLiteral("REFERENCIA"), 65) +
           ColunaTexto(QStringLiteral("TELEFONE"), 20) + ColunaTexto(QStringLiteral("CELULAR"), 20) + QStringLiteral("PCL  ") +
           QStringLiteral("VLR. PARCELA ") + ColunaTexto(QStringLiteral("GR"), 11) + ColunaTexto(QStringLiteral("DT. COBRANCA"), 18) +
           QStringLiteral("VENCIMENTO");
}

QString LinhaTexto(const Linhas &l, int i)
{
    auto v = [&](const char *campo) { return l.valor(i, QString::fromLatin1(campo)); };
    // One flag picks both street and number, so the two cannot come from different addresses. They
    // are read apart instead of from PES_ENDNUM because the number has its own column here.
    const bool cobranca = v("PES_LOCALCOBASSOC").toInt() != 0;
    const QString rua = (cobranca ? v("PES_COBENDERECO") : v("PES_ENDERECO")).toString();
    const QString numero = (cobranca ? v("PES_COBNUMERO") : v("PES_NUMERO")).toString();
    // Text longer than its column is cut, so one long name or reference cannot push the rest of
    // the line to the right. TOTAL is the sum of the member's open titles, and ULTIMA and
    // PVENCIMENTO are the latest and the earliest of their collection dates.
    return ColunaTexto(v("PES_CODIGO").toString(), 7) + ColunaTexto(RemoveAcentos(v("PES_NOME").toString()), 36) +
           ColunaTexto(RemoveAcentos(rua), 38) + ColunaTexto(numero, 7) + ColunaTexto(RemoveAcentos(v("PES_BAIRRO").toString()), 20) +
           ColunaTexto(RemoveAcentos(v("PES_REFERENCIA").toString()), 65) + ColunaTexto(v("PES_FONE").toString(), 20) +
           ColunaTexto(v("PES_CELULAR").toString(), 20) + ColunaTexto(v("TOTPCL").toString(), 5) +
           ColunaTexto(formataMascara(QStringLiteral(",0.00"), Money::fromVariant(v("TOTAL"))), 13) +
           ColunaTexto(v("PLA_CODIGO").toString(), 11) + ColunaTexto(DataRelatorio(v("ULTIMA")), 18) + DataRelatorio(v("PVENCIMENTO"));
}

}  // namespace

ComandoSql ConsultaCobranca(const FiltroCobranca &f)
{
    // The open-title condition stands twice in the statement, once for the date and once for the
    // pending value, so f.final is bound twice before collector, city and minimum. Both texts go
    // in through a single arg call, which replaces both places of %1 together.
    return {QString::fromLatin1(SqlCobranca).arg(TituloAberto("rpg_dtcobranca"), Rota("b")) +
                OrdemCobrancaSql(f.ordem),
            {f.final, f.final, f.cobrador, f.cidade, f.minimoParcelas}};
}

Linhas ListaCobranca(TDm &dm, const FiltroCobranca &f)
{
    // A member needs at least minimoParcelas open titles to be listed, and the inner join on the
    // seller also requires his seller code to exist in colaborador.
    const ComandoSql c = ConsultaCobranca(f);
    return LeLinhas(dm, c.sql, c.valores);
}

Linhas DesmembramentoParcelas(TDm &dm, const FiltroCobranca &f)
{
    // Goes by due date instead of collection date, and the condition stands once here, so the date
    // is bound once. The minimum applies per member name and value: with a minimum of 2, a member
    // with three titles of 30.00 and one of 45.00 adds 3 to the 30.00 row and nothing to the
    // other.
    return LeLinhas(dm, QString::fromLatin1(SqlDesmembramento).arg(TituloAberto("rpg_dtvencimento"), Rota("p")),
                    {f.final, f.cobrador, f.cidade, f.minimoParcelas});
}

bool FlagCobranca(int posicao)
{
    // The row is indexed before `posicao` is looked at and without a range check, so LinhaDaTag
    // must return a row that exists in the table.
    const QString &linha = sessao().TabelaPermissao[size_t(LinhaDaTag(TagCobranca))];
    // Positions count from 1. One past the end of the string yields an empty text and so false,
    // the same answer as for 0 or a negative position.
    return posicao >= 1 && linha.mid(posicao - 1, 1) == QLatin1String("1");
}

// True when the parameter begins with "0"; an empty parameter gives false.
bool CobrancaMatricial(const QString &empParametro) { return empParametro.startsWith(u'0'); }

QByteArray TextoCobranca(const Linhas &linhas, const CabecalhoCobranca &cab)
{
    QStringList saida;
    // Rounds up: 52 members make 1 page, 53 make 2. An empty list makes 0 pages and gets no
    // heading, just the total line and the form feed.
    const int paginas = (linhas.tamanho() + MembrosPorPagina - 1) / MembrosPorPagina;
    Money total;
    for (int i = 0; i < linhas.tamanho(); ++i) {
        // Opens a page before members 0, 52, 104 and so on; the ten entries added here are the
        // heading lines counted in the page length.
        if (i % MembrosPorPagina == 0)
            saida << cab.empresa << QString() << QStringLiteral("  A RECEBER - ACUMULADO ")
                  << QStringLiteral("  COBRADOR.: ") + cab.cobrador << QStringLiteral("  CIDADE...: ") + cab.cidade
                  << QStringLiteral("  ATE......: ") + cab.limite.toString(QStringLiteral("dd/MM/yyyy"))
                  << QStringLiteral("  PAG %1 DE %2").arg(i / MembrosPorPagina + 1).arg(paginas) << QString()
                  << TitulosTexto() << QString(255, u'-');
        saida << LinhaTexto(linhas, i);
        total += Money::fromVariant(linhas.valor(i, QStringLiteral("TOTAL")));
        // Four lines fill up a page whose 52 members are complete. A last page with fewer members
        // gets none, and the total follows its last member directly.
        if (i % MembrosPorPagina == MembrosPorPagina - 1)
            for (int k = 0; k < 4; ++k) saida << QStringLiteral(" ");
    }
    // The total comes after the last member without a page check, so with exactly 52 members it
    // falls after the 66 lines of the full page. Character 12 is the form feed that ejects the
    // last sheet.
    saida << QStringLiteral(" ")
          << QString(159, u' ') + QStringLiteral("TOTAL A RECEBER ") + formataMascara(QStringLiteral("0.00"), total)
          << QString(QChar(12));
    QByteArray bytes;
    // Latin-1 writes one byte per character, which keeps the columns aligned in the output; a
    // character outside it cannot be represented and is replaced.
    for (const QString &l : saida) bytes += l.toLatin1() + "\r\n";
    return bytes;
}

namespace {

// "MAT", "CLIENTE" ... as columns at x and width.
struct ColCobranca {
    const char *titulo;
    double x, largura;
};

void TitulosCobranca(Banda &b, double y, std::initializer_list<ColCobranca> cols)
{
    for (const ColCobranca &c : cols) b.rotulo(c.x, y, c.largura, 4.5, QString::fromUtf8(c.titulo)).fonte.negrito = true;
}

// Adds the counts by value as a list of its own after the total, on the same paper as the main
// report. Its titles and fields share the positions 0 and 22, so a column has to be moved in both.
void SubDesmembramento(Relatorio &r, const Linhas &linhas)
{
    auto sub = std::make_shared<Relatorio>();
    sub->papel = r.papel;
    sub->titulo.altura = 12;
    sub->titulo.rotulo(0, 1, 120, 5, QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")).fonte.negrito = true;
    TitulosCobranca(sub->titulo, 7, {{"QTDE", 0, 20}, {"VALOR", 22, 30}});
    sub->detalhe.altura = 4.5;
    sub->detalhe.campo(0, 0, 20, 4.5, QStringLiteral("QTDE"));
    sub->detalhe.campo(22, 0, 30, 4.5, QStringLiteral("RPG_VALOR"), QStringLiteral(",0.00"));
    sub->dados = DadosDasLinhas(linhas);
    r.adicionaSubRelatorio(sub, PosicaoSubRelatorio::DepoisDoResumo);
}

}  // namespace

// Model 1 prints a member on two lines; other values of `modelo` print him on one. `vendedor` has
// an effect in model 1 alone, and a null `desmembramento` leaves the breakdown out, while an empty
// list still adds its title.
std::unique_ptr<Relatorio> RelatorioCobranca(int modelo, const Linhas &linhas, const CabecalhoCobranca &cab,
                                             bool vendedor, const Linhas *desmembramento)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Cobrança");
    r->papel = Papel::A4Paisagem();
    const double l = r->papel.larguraUtil();
    // In model 1 the heading goes into the title band and the column titles into a band of their
    // own. The other layout keeps both in the page header, which the next line limits to the first
    // page.
    Banda &t = modelo == 1 ? r->titulo : r->cabecalhoPagina;
    r->cabecalhoSoNaPrimeiraPagina = modelo != 1;
    t.rotulo(0, 0, l, 5, cab.empresa).fonte.negrito = true;
    t.rotulo(0, 5, l, 5, QStringLiteral("A RECEBER - ACUMULADO")).fonte.negrito = true;
    t.rotulo(0, 10, l, 5, QStringLiteral("COBRADOR.: ") + cab.cobrador);
    t.rotulo(0, 15, l, 5, QStringLiteral("CIDADE........: ") + cab.cidade);
    t.rotulo(0, 20, l, 5, QStringLiteral("EMISSÃO.....:  ATE ") + cab.limite.toString(QStringLiteral("dd/MM/yyyy")));
    auto data = [](const char *campo) {
        // The field name is copied into the returned function, which the report keeps and calls
        // later, when rows are printed.
        return [c = QString::fromLatin1(campo)](const Registro &reg) { return DataRelatorio(reg.valor(c)); };
    };
    if (modelo == 1) {
        t.altura = 26;
        Banda &c = r->cabecalhoColunas;
        c.altura = 10;
        // The two title lines at 0 and 5 mirror the two lines of the detail below; x and width
        // must stay equal in both places.
        TitulosCobranca(c, 0, {{"MAT", 0, 18}, {"CLIENTE", 20, 80}, {"ENDERECO", 102, 90}, {"BAIRRO", 194, 83}});
        TitulosCobranca(c, 5, {{"REFERENCIA", 0, 70}, {"TELEFONE", 110, 28}, {"CELULAR", 140, 28}, {"PCL", 170, 10},
                       {"VALOR", 182, 22}, {"GR", 206, 10}, {"COBRAN.", 218, 20}, {"VENCTO", 240, 20}});
        // The seller takes 72 to 108, the gap left between REFERENCIA, which ends at 70, and
        // TELEFONE, which starts at 110. The matching field in the detail hangs on the same flag.
        if (vendedor) TitulosCobranca(c, 5, {{"VENDEDOR", 72, 36}});
        Banda &d = r->detalhe;
        d.altura = 10;
        d.campo(0, 0, 18, 5, QStringLiteral("PES_CONTRATO"));
        d.campo(20, 0, 80, 5, QStringLiteral("PES_NOME"));
        d.campo(102, 0, 90, 5, QStringLiteral("PES_ENDNUM"));
        d.campo(194, 0, 83, 5, QStringLiteral("PES_BAIRRO"));
        d.campo(0, 5, 70, 5, QStringLiteral("PES_REFERENCIA"));
        if (vendedor) d.campo(72, 5, 36, 5, QStringLiteral("COL_VENDEDOR"));
        d.campo(110, 5, 28, 5, QStringLiteral("PES_FONE"));
        d.campo(140, 5, 28, 5, QStringLiteral("PES_CELULAR"));
        d.campo(170, 5, 10, 5, QStringLiteral("TOTPCL"));
        d.campo(182, 5, 22, 5, QStringLiteral("TOTAL"), QStringLiteral(",0.00"));
        d.campo(206, 5, 10, 5, QStringLiteral("PLA_CODIGO"));
        d.calculado(218, 5, 20, 5, data("ULTIMA"));
        d.calculado(240, 5, 20, 5, data("PVENCIMENTO"));
        // Drawn at 9.8 to stay inside the band height of 10, separating one member from the next.
        d.linha(0, 9.8, l, 9.8, 0.1);
    } else {
        // One line per member: the columns are narrower and end at 265 + 12 = 277. The titles
        // start at 26, below the last heading line, which ends at 25, and fit the band height of
        // 31.
        TitulosCobranca(t, 26, {{"MAT", 0, 14}, {"CLIENTE", 15, 50}, {"ENDERECO", 66, 50}, {"BAIRRO", 117, 28},
                        {"REFERENCIA", 146, 30}, {"TELEFONE", 177, 22}, {"CELULAR", 200, 22}, {"PCL", 223, 7},
                        {"VALOR", 231, 14}, {"GR", 246, 6}, {"COBRAN.", 253, 12}, {"VENCTO", 265, 12}});
        t.altura = 31;
        Banda &d = r->detalhe;
        d.altura = 4.5;
        d.campo(0, 0, 14, 4.5, QStringLiteral("PES_CONTRATO"));
        d.campo(15, 0, 50, 4.5, QStringLiteral("PES_NOME"));
        d.campo(66, 0, 50, 4.5, QStringLiteral("PES_ENDNUM"));
        d.campo(117, 0, 28, 4.5, QStringLiteral("PES_BAIRRO"));
        d.campo(146, 0, 30, 4.5, QStringLiteral("PES_REFERENCIA"));
        d.campo(177, 0, 22, 4.5, QStringLiteral("PES_FONE"));
        d.campo(200, 0, 22, 4.5, QStringLiteral("PES_CELULAR"));
        d.campo(223, 0, 7, 4.5, QStringLiteral("TOTPCL"));
        d.campo(231, 0, 14, 4.5, QStringLiteral("TOTAL"), QStringLiteral(",0.00"));
        d.campo(246, 0, 6, 4.5, QStringLiteral("PLA_CODIGO"));
        d.calculado(253, 0, 12, 4.5, data("ULTIMA"));
        d.calculado(265, 0, 12, 4.5, data("PVENCIMENTO"));
    }
    // Has to come after both branches, since it changes the controls already placed in the detail
    // band; titles and totals keep their own font.
    for (Controle &c : r->detalhe.controles) c.fonte.familia = QStringLiteral("Tahoma");
    r->dados = DadosDasLinhas(linhas);
    r->resumo.altura = 8;
    r->resumo.linha(0, 1, l, 1);
    // Sums TOTAL over the listed members, so titles of members below the minimum number are not
    // part of it.
    TotalSoma(r->resumo, 2, QStringLiteral("Total a receber : "), QStringLiteral("TOTAL"));
    if (desmembramento) SubDesmembramento(*r, *desmembramento);
    return r;
}

}  // namespace velkor

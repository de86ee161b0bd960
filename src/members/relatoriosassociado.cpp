/*
 * Builds the members' reports as tables: listings taken from a screen, a member's paid fees, his
 * dependents, the outcome of a fee adjustment and the boletos to print again. Each public function
 * describes its columns as a list of Coluna, gathers the rows into a DadosMemoria from a query, a
 * callback or a list, and passes both to `tabela`, which lays out the bands. The field names tie
 * the two sides together, so a column and its data must use the same one. The caller owns the
 * Relatorio returned; nothing is printed here.
 */
#include "members/relatoriosassociado.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/relatorio.h"
#include "members/ajustesparcelas.h"
#include "members/dependentes.h"
#include "members/desenhoimpresso.h"
#include "members/tituloretido.h"
#include "members/valoressql.h"

namespace velkor {

using namespace relatorio;

namespace {
// One column of a table, tying a heading to the record field printed under it.
struct Coluna {
    const char *titulo;
    const char *campo;
    // Zero takes what is left of the page. It belongs in the last column, since a column after it
    // would start at the right edge.
    double largura;
    // Null prints the field with an empty mask, as for text or values already formatted.
    const char *mascara = nullptr;
};

// A table: the common header, the column titles, a row per record and,
// when `total` is given, the record count after it.
std::unique_ptr<Relatorio> tabela(const QString &titulo, const Papel &papel, const std::vector<Coluna> &colunas,
                                  std::shared_ptr<FonteDados> dados, const QString &total)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = titulo;
    r->papel = papel;
    const double largura = r->papel.larguraUtil();
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, titulo, largura);
    r->cabecalhoColunas.altura = 6;
    r->detalhe.altura = 5;
    double x = 0;
    for (const auto &c : colunas) {
        // `x` is the sum of the widths so far. In the members' listing the first seven columns add
        // up to 255, so the last one, of width 0, gets the usable width less 255.
        const double l = c.largura > 0 ? c.largura : largura - x;
        // The 1 taken off the width keeps a gap between neighbouring columns, in the headings and
        // in the rows alike.
        r->cabecalhoColunas.rotulo(x, 0.5, l - 1, 5, QString::fromUtf8(c.titulo)).fonte.negrito = true;
        r->detalhe.campo(x, 0.5, l - 1, 4.5, QString::fromLatin1(c.campo),
                         c.mascara ? QString::fromLatin1(c.mascara) : QString());
        x += l;
    }
    r->cabecalhoColunas.linha(0, 5.8, largura, 5.8);
    // The closing line is drawn in either case; the taller band makes room for the count, which
    // goes from 2 to 7.
    r->resumo.altura = total.isEmpty() ? 3 : 8;
    r->resumo.linha(0, 0.5, largura, 0.5);
    if (!total.isEmpty()) {
        r->resumo.rotulo(0, 2, 60, 5, total).fonte.negrito = true;
        r->resumo.contagem(60, 2, 30, 5);
    }
    r->dados = std::move(dados);
    return r;
}

// "01/02 do título 123": the instalment as a list's column names it.
QString parcelaListada(const TituloRetido &t) { return t.nome().mid(QStringLiteral("a parcela ").size()); }

// The names keep the order of the columns. Rows are added to a DadosMemoria by position, so this
// order is also the one their values must follow.
QStringList nomes(const std::vector<Coluna> &colunas)
{
    QStringList n;
    for (const auto &c : colunas) n << QString::fromLatin1(c.campo);
    return n;
}

// The same list serves the data and the layout of the listing, so a column added here reaches
// both. The screen's callback must then answer for its field as well.
const std::vector<Coluna> &colunasAssociados()
{
    static const std::vector<Coluna> c = {{"Matrícula", "PES_CONTRATO", 20}, {"Nome", "PES_NOME", 70},
                                          {"Endereço", "PES_LOGRADOURO", 60}, {"CPF", "PES_CPFCNPJ", 30},
                                          {"Fone", "PES_FONE", 25},          {"Celular", "PES_CELULAR", 25},
                                          {"Referência", "PES_REFERENCIA", 25}, {"Dt.Cadastro", "PES_DTCADASTRO", 0}};
    return c;
}

// The field names differ from those of the members' listing: the address here is PES_ENDERECO, not
// PES_LOGRADOURO.
const std::vector<Coluna> &colunasCancelados()
{
    static const std::vector<Coluna> c = {{"Contrato", "PES_CONTRATO", 20}, {"Nome", "PES_NOME", 75},
                                          {"Endereço", "PES_ENDERECO", 70}, {"Fone", "PES_FONE", 25},
                                          {"Celular", "PES_CELULAR", 25},   {"Dt.Cancelamento", "PES_DTCANCELAMENTO", 28},
                                          {"Cpf", "PES_CPFCNPJ", 0}};
    return c;
}

// Runs the query and turns its rows into records. `ajusta`, when given, changes each row in place
// before that, and finds the values by their position in the select list, not by name.
std::shared_ptr<DadosMemoria> daConsulta(TDm &dm, const QString &sql, const QVariantList &valores,
                                         const std::function<void(QVariantList &)> &ajusta = {})
{
    Linhas l = LeLinhas(dm, sql, valores);
    if (ajusta)
        for (auto &r : l.valores) ajusta(r);
    return impresso::DadosDasLinhas(l);
}
// The rows a screen lists, field by field as the columns name them.
std::shared_ptr<DadosMemoria> listados(const std::vector<Coluna> &colunas, int linhas, const ValorListado &valor)
{
    const QStringList campos = nomes(colunas);
    auto dados = std::make_shared<DadosMemoria>(campos);
    for (int i = 0; i < linhas; ++i) {
        QVariantList l;
        // Asked in the order of `campos`, so each value falls under its own field.
        for (const QString &c : campos) l << valor(i, c);
        dados->adiciona(l);
    }
    return dados;
}
}  // namespace

// The callback is called for every row and column while the report is being built. The report
// keeps the values, so it no longer depends on the screen once this returns.
std::unique_ptr<Relatorio> RelatorioListagemAssociados(int linhas, const ValorListado &valor)
{
    return tabela(QStringLiteral("Listagem de associados"), Papel::A4Paisagem(), colunasAssociados(),
                  listados(colunasAssociados(), linhas, valor), QStringLiteral("Total de associados : "));
}

// Works as the listing above, with the columns of the cancelled members.
std::unique_ptr<Relatorio> RelatorioListagemCancelados(int linhas, const ValorListado &valor)
{
    return tabela(QStringLiteral("Associados cancelados"), Papel::A4Paisagem(), colunasCancelados(),
                  listados(colunasCancelados(), linhas, valor), QStringLiteral("Total de associados : "));
}

// Builds the table of fees first and then fills its title band with the member's data, which takes
// a second query.
std::unique_ptr<Relatorio> RelatorioFichaAssociado(TDm &dm, qint64 codigo)
{
    // The fees and the member's data above them of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    static const std::vector<Coluna> parcelas = {{"Documento", "RPG_CODIGO", 25},
                                                 {"Parcela", "RPG_PARCELA", 20},
                                                 {"Vencimento", "RPG_DTVENCIMENTO", 30},
                                                 {"Pagamento", "RPG_DTBAIXA", 30},
                                                 {"Valor", "RPG_VALOR", 30, ",0.00"},
                                                 {"Pago", "RPG_VLRPAGO", 0, ",0.00"}};
    // Only fees with nothing pending are listed: one paid in part stays out until its pending
    // value reaches 0. A null grouping counts as none. The empty last argument leaves the record
    // count out of the summary.
    auto r = tabela(QStringLiteral("Relatório de mensalidades pagas"), Papel::A4(), parcelas,
                    daConsulta(dm,
                               QStringLiteral("select rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_dtbaixa, rpg_valor, "
                                              "rpg_vlrpago from recpag where pes_codigo = ? and pes_natureza = 1 and "
                                              "rpg_tipo = 1 and rpg_natureza = 1 and coalesce(rpg_agrupamento,0) = 0 and "
                                              "rpg_vlrpendente = 0 order by rpg_dtvencimento"),
                               {codigo}),
                    QString());
    // the member's data above the fees
    const Linhas a = LeLinhas(dm,
                              QStringLiteral("select p.pes_contrato, p.pes_nome, p.pes_cpfcnpj, p.pes_rgie, "
                                             "p.pes_dtnascimento, p.pes_endereco, p.pes_numero, b.bai_descricao, "
                                             "c.cid_descricao, c.cid_uf, p.pes_cep, p.pes_fone, p.pes_celular, "
                                             "p.pes_dtcadastro from pessoa p "
                                             "left join bairro b on b.bai_codigo = p.bai_codigo "
                                             "left join cidade c on c.cid_codigo = p.cid_codigo "
                                             "where p.pes_natureza = 1 and p.pes_codigo = ?"),
                              {codigo});
    // Gives a column of the member's row as text. A null becomes an empty text, so its label stays
    // with nothing after it, and a date is written by formataData instead of the general
    // conversion.
    auto v = [&a](const char *c) {
        const QVariant x = a.valor(0, QString::fromLatin1(c));
        if (x.isNull()) return QString();
        return x.typeId() == QMetaType::QDate ? formataData(x.toDate()) : sqlvalor::textoDe(x);
    };
    const double largura = r->papel.larguraUtil();
    // `tabela` leaves the title band untouched, so all of its content is set here.
    Banda &t = r->titulo;
    const QStringList linhas = {
        QStringLiteral("Matrícula: ") + v("PES_CONTRATO") + QStringLiteral("    Nome: ") + v("PES_NOME"),
        QStringLiteral("CPF: ") + v("PES_CPFCNPJ") + QStringLiteral("    RG: ") + v("PES_RGIE") +
            QStringLiteral("    Nascimento: ") + v("PES_DTNASCIMENTO"),
        QStringLiteral("Endereço: ") + v("PES_ENDERECO") + QStringLiteral(", ") + v("PES_NUMERO") +
            QStringLiteral(" - ") + v("BAI_DESCRICAO"),
        QStringLiteral("Cidade: ") + v("CID_DESCRICAO") + QStringLiteral(" - ") + v("CID_UF") +
            QStringLiteral("    Cep: ") + v("PES_CEP"),
        QStringLiteral("Fone: ") + v("PES_FONE") + QStringLiteral("    Celular: ") + v("PES_CELULAR") +
            QStringLiteral("    Cadastro: ") + v("PES_DTCADASTRO"),
    };
    // Five lines give 34: the heading stands at 0, the lines at 5, 11, 17, 23 and 29, and the last
    // one, 5 high, ends exactly at 34. Height and positions both follow from the list, so a line
    // added to it finds its room.
    t.altura = 6.0 * linhas.size() + 4;
    t.rotulo(0, 0, largura, 5, QStringLiteral("Ficha cadastral")).fonte.negrito = true;
    for (int i = 0; i < linhas.size(); ++i) t.rotulo(0, 6.0 * (i + 1) - 1, largura, 5, linhas[i]);
    return r;
}

// Lists the dependents not marked as excluded, a null mark counting as not excluded. The inner
// join also leaves out one whose kinship is not registered.
std::unique_ptr<Relatorio> RelatorioDependentesAssociado(TDm &dm, qint64 codigo)
{
    static const std::vector<Coluna> colunas = {{"Nome", "DEP_NOME", 80},
                                                {"Dt.Nascimento", "DEP_DTNASCIMENTO", 28},
                                                {"Parentesco", "PRT_DESCRICAO", 35},
                                                {"Tipo", "DEP_TIPO", 25},
                                                {"Dt.Cadastro", "DEP_DTCADASTRO", 0}};
    // The adjustment replaces the type's number with its name. Index 3 is the place of dep_tipo in
    // the select list, so a column put before it there must move the index too.
    auto dados = daConsulta(dm,
                            QStringLiteral("select d.dep_nome, d.dep_dtnascimento, t.prt_descricao, d.dep_tipo, "
                                           "d.dep_dtcadastro from dependente d "
                                           "inner join parentesco t on t.prt_codigo = d.prt_codigo "
                                           "where d.pes_codigo = ? and d.dep_codigo > 0 and "
                                           "coalesce(d.dep_excluido,0) = 0 order by d.dep_nome"),
                            {codigo},
                            [](QVariantList &l) { l[3] = TiposDependente().value(l[3].toInt()); });
    return tabela(QStringLiteral("Dependentes do associado"), Papel::A4(), colunas, dados,
                  QStringLiteral("Total de dependentes : "));
}

// Puts two lists in one table, first the instalments that kept their former value and then those
// whose boleto must be printed again. The first column tells them apart, and the total counts
// both: 3 kept and 2 to print give 5.
std::unique_ptr<Relatorio> RelatorioReajusteMensalidades(const ResultadoReajuste &r)
{
    static const std::vector<Coluna> colunas = {{"Situação", "SITUACAO", 42}, {"Contrato", "CONTRATO", 22},
                                                {"Nome", "NOME", 70},         {"Parcela", "PARCELA", 48},
                                                {"Por que", "MOTIVO", 0}};
    auto dados = std::make_shared<DadosMemoria>(nomes(colunas));
    const auto acrescenta = [&dados](const QList<MensalidadeNomeada> &lista, const QString &situacao) {
        for (const MensalidadeNomeada &m : lista) {
            // The values follow the order of `colunas`, as records are filled by position.
            dados->adiciona({situacao, m.contrato, m.nome, parcelaListada(m.titulo), m.titulo.motivo()});
        }
    };
    acrescenta(r.mantidas, QStringLiteral("VALOR ANTERIOR MANTIDO"));
    acrescenta(r.reimprimir, QStringLiteral("IMPRIMIR BOLETO DE NOVO"));
    return tabela(QStringLiteral("Reajuste das mensalidades do plano ") + r.plano + QStringLiteral(" para ") +
                      r.valor.toBr(),
                  Papel::A4Paisagem(), colunas, dados, QStringLiteral("Total de mensalidades : "));
}

// The caller gives the title, so the same table can serve different occasions for printing boletos
// again.
std::unique_ptr<Relatorio> RelatorioBoletosAReimprimir(const QString &titulo, const QList<BoletoParaReimprimir> &boletos)
{
    static const std::vector<Coluna> colunas = {
        {"Contrato", "CONTRATO", 22},  {"Nome", "NOME", 70},       {"Parcela", "PARCELA", 48},
        {"Vencimento", "VENCIMENTO", 24}, {"Nosso número", "NOSSONUMERO", 30}, {"Valor anterior", "ANTERIOR", 28},
        {"Valor novo", "VALOR", 0}};
    auto dados = std::make_shared<DadosMemoria>(nomes(colunas));
    for (const BoletoParaReimprimir &b : boletos) {
        // Date and amounts go in already as text in the Brazilian form, which is why these columns
        // carry no mask, unlike the amounts of the paid fees. The order is that of `colunas`.
        dados->adiciona({b.contrato, b.nome, parcelaListada(b.titulo), formataData(b.vencimento), b.titulo.nossoNumero,
                         b.anterior.toBr(), b.valor.toBr()});
    }
    return tabela(titulo, Papel::A4Paisagem(), colunas, dados, QStringLiteral("Total de boletos : "));
}

}  // namespace velkor

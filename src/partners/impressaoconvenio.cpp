/*
 * Prints a stored closing of a partner agreement in one of three models. The loader reads the
 * closing's header and the titles still in the bill, then spreads the stored discount over the
 * monthly fees; the report builder turns that into bands and rows, and the preview function runs
 * both in turn. One list of columns per model drives the headings, the detail, the subtotals and
 * the position of the totals, so they stay aligned. Its field names must match those of the
 * in-memory rows. The header's totals are printed as stored, while the summary by item is added up
 * from the loaded titles.
 */
#include "partners/impressaoconvenio.h"
#include "core/database/dm.h"

#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/report/dados.h"
#include "core/report/destino.h"
#include "members/titulofuneral.h"
#include "partners/itensfaturaconvenio.h"

#include <algorithm>
#include <tuple>

namespace velkor {

using namespace relatorio;

namespace {

constexpr double AlturaLinha = 4;  // millimetres a line of the detail takes
const QString MascaraValor = QStringLiteral(",0.00");
const QColor CorSombreada(224, 240, 224);

// Maps each column of the header select in CarregaImpressaoConvenio to a member of
// ImpressaoConvenio. The table is built once, on the first call, and shared afterwards. A new
// printed figure needs both its column in the select and its pair here; the names are matched as
// text, so "fcv_refente" is spelled as in the select.
const ColunasRegistro<ImpressaoConvenio> &colunasFechamento()
{
    static const ColunasRegistro<ImpressaoConvenio> t = [] {
        using I = ImpressaoConvenio;
        ColunasRegistro<I> c;
        const std::pair<const char *, Money I::*> valores[] = {
            {"fcv_vlrsubtotal", &I::subtotal},
            {"fcv_percdesconto", &I::percentualDesconto},
            {"fcv_vlrdesconto", &I::desconto},
            {"fcv_total", &I::total}};
        for (const auto &[coluna, membro] : valores) c.valor(QString::fromLatin1(coluna), membro);
        const std::pair<const char *, QString I::*> textos[] = {
            {"fcv_refente", &I::referencia}, {"fcv_obs", &I::obs},         {"cvo_nome", &I::convenio},
            {"cvo_cnpj", &I::cnpj},          {"cvo_endereco", &I::endereco}, {"cvo_numero", &I::numero},
            {"cvo_cep", &I::cep},            {"cid_descricao", &I::cidade}, {"cvo_fone", &I::fone}};
        for (const auto &[coluna, membro] : textos) c.texto(QString::fromLatin1(coluna), membro);
        return c;
    }();
    return t;
}

const ColunasRegistro<TituloImpressoConvenio> &colunasTitulo()
{
    static const ColunasRegistro<TituloImpressoConvenio> t = [] {
        using T = TituloImpressoConvenio;
        ColunasRegistro<T> c;
        // "funeral" is no stored column but the alias the select gives to the expression from
        // SqlColunaTituloDeFuneral; 1 means true and any other value false.
        c.inteiro(QStringLiteral("pes_contrato"), &T::contrato)
            .texto(QStringLiteral("rpg_titular"), &T::titular)
            .texto(QStringLiteral("pes_associado"), &T::associado)
            .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
            .valor(QStringLiteral("rpg_valor"), &T::valor)
            .inteiro(QStringLiteral("rpg_natureza"), &T::natureza)
            .leitura(QStringLiteral("funeral"), [](T &t, const QVariant &v) { t.funeral = v.toInt() == 1; })
            .inteiro(QStringLiteral("set_codigo"), &T::setor)
            .texto(QStringLiteral("set_descricao"), &T::descricaoSetor);
        return c;
    }();
    return t;
}

// The holder's name over the member's when they differ apart from accents.
QString NomeTitularAssociado(const TituloImpressoConvenio &t)
{
    const QString titular = t.titular.trimmed();
    // A blank holder, or the same name on both sides, prints the member alone. Both names are
    // trimmed for the comparison only, so the member's name is returned as it was read.
    if (titular.isEmpty() || RemoveAcentos(titular) == RemoveAcentos(t.associado.trimmed())) return t.associado;
    return titular + QStringLiteral("\nTit.") + t.associado;
}

// The month is a variant because the callers pass either a due date or the two digits of the
// reference. When MesExtenso has no name for it the whole text is empty, so a year never prints
// without its month.
QString MesAno(const QVariant &mes, const QString &ano)
{
    const QString nome = MesExtenso(mes);
    return nome.isEmpty() ? QString() : nome + u'/' + ano;
}

// The letter comes from the same item classification that feeds the summary and its legend. The
// funeral flag goes along because a title of a funeral's series counts as such whatever its
// nature.
QString LetraTipo(const TituloImpressoConvenio &t)
{
    return DescricaoDoItem(ItemDoTitulo(t.natureza, t.funeral)).letra;
}

// The day is padded to two digits: day 5 prints as "05".
QString CidadeEData(const QString &cidade, const QDate &d)
{
    return cidade + QStringLiteral(", ") + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" DE ") + MesExtenso(d) + QStringLiteral(" DE ") + QString::number(d.year());
}

// Every separator is written even when its part is blank, so the parts keep their order and
// number.
QString LinhaEndereco(const ImpressaoConvenio &d)
{
    const QString barra = QStringLiteral(" | ");
    return QStringLiteral("CNPJ:") + d.cnpj + barra + d.endereco + u',' + d.numero + barra + d.cep + barra + d.cidade +
           barra + d.fone;
}

// Returns the control it was given, so a call can go on to set alignment or size on that same
// control.
Controle &negrito(Controle &c)
{
    c.fonte.negrito = true;
    return c;
}

// A column of the printed table. campo names a field of dadosDosTitulos, largura is in
// millimetres, and right alignment also marks the column as money for detalhe.
struct Coluna {
    QString titulo, campo;
    double largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Both layouts add up to 190 mm (18+64+24+24+24+22+14 and 20+90+32+28+20), so widening one column
// means narrowing another to keep that total.
QList<Coluna> colunasDoModelo(int modelo, const ImpressaoConvenio &d)
{
    const Qt::Alignment direita = Qt::AlignRight, centro = Qt::AlignHCenter;
    // The discount heading carries the percentage without decimals: 10.00 gives "DESCONTO 10%".
    if (modelo == ConvenioComDesconto)
        return {{QStringLiteral("CONTRATO"), QStringLiteral("CONTRATO"), 18},
                {QStringLiteral("ASSOCIADO (A)"), QStringLiteral("NOMETIT"), 64},
                {QStringLiteral("COMPETÊNCIA"), QStringLiteral("COMPETENCIA"), 24},
                {QStringLiteral("FATURAMENTO"), QStringLiteral("VALOR"), 24, direita},
                {QStringLiteral("DESCONTO ") + d.percentualDesconto.to<0>().toSql() + u'%',
                 QStringLiteral("PERCDESCONTO"), 24, direita},
                {QStringLiteral("A PAGAR"), QStringLiteral("APAGAR"), 22, direita},
                {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 14, centro}};
    // Model 2 shows the values as billed, model 3 as paid.
    return {{QStringLiteral("CONTRATO"), QStringLiteral("CONTRATO"), 20},
            {QStringLiteral("ASSOCIADO (A)"), QStringLiteral("NOMETIT"), 90},
            {QStringLiteral("COMPETÊNCIA"), QStringLiteral("COMPETENCIA"), 32},
            {QStringLiteral("A PAGAR"), modelo == ConvenioSemDesconto ? QStringLiteral("VALOR") : QStringLiteral("APAGAR"),
             28, direita},
            {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 20, centro}};
}

// Left edge of the column showing the field.
double xDaColuna(const QList<Coluna> &colunas, const QString &campo)
{
    // Adds the widths of the columns before the wanted one: in model 1, VALOR starts at 18+64+24 =
    // 106. A field that is not in the layout gives the right edge of the table, 190.
    double x = 0;
    for (const Coluna &c : colunas) {
        if (c.campo == campo) return x;
        x += c.largura;
    }
    return x;
}

// Gives 0 for a field the layout lacks.
double larguraDaColuna(const QList<Coluna> &colunas, const QString &campo)
{
    for (const Coluna &c : colunas)
        if (c.campo == campo) return c.largura;
    return 0;
}

// The positions are fixed: name at 0, agreement at 8, address at 14, rule at 20. The height of 22
// just holds them, so another line needs a larger one.
void cabecalho(Banda &b, const ImpressaoConvenio &d, double largura)
{
    b.altura = 22;
    Controle &t = negrito(b.rotulo(0, 0, largura, 7, QStringLiteral("TALIVEX PLANO DE ASSISTÊNCIA FAMILIAR")));
    t.fonte.tamanho = 12;
    t.alinhamento = Qt::AlignHCenter;
    negrito(b.rotulo(0, 8, largura, 6, QStringLiteral("CONVÊNIO EMPRESARIAL: ") + d.convenio)).fonte.tamanho = 10;
    b.rotulo(0, 14, largura, 5, LinhaEndereco(d));
    b.linha(0, 20, largura, 20);
}

// Steps through the widths exactly as detalhe does, which keeps each heading over its values.
// After the loop x is the full width, so the rule spans the table. y lets the group header of
// model 3 put the sector's name above the headings.
void titulosDasColunas(Banda &b, const QList<Coluna> &colunas, double y)
{
    double x = 0;
    for (const Coluna &c : colunas) {
        negrito(b.rotulo(x, y, c.largura, AlturaLinha, c.titulo)).alinhamento = c.alinhamento;
        x += c.largura;
    }
    b.linha(0, y + AlturaLinha + 0.5, x, y + AlturaLinha + 0.5);
}

void detalhe(Banda &b, const QList<Coluna> &colunas, bool sombreado)
{
    b.altura = AlturaLinha + 1;
    if (sombreado) b.corAlternada = CorSombreada;
    double x = 0;
    for (const Coluna &c : colunas) {
        // Money columns are recognised by their right alignment alone; a right-aligned text column
        // would get the money mask too.
        const bool valor = c.alinhamento == Qt::AlignRight;
        Controle &campo = b.campo(x, 0.5, c.largura, AlturaLinha, c.campo, valor ? MascaraValor : QString());
        campo.alinhamento = c.alinhamento;
        // The holder over the member, or a long name, makes the row taller.
        campo.cresce = c.campo == QStringLiteral("NOMETIT");
        x += c.largura;
    }
}

// Builds the rows the report reads. Values are matched to names by position, so a new field must
// go in the same place in both lists. The columns, the sector group and the sums all refer to
// these names.
std::shared_ptr<DadosMemoria> dadosDosTitulos(const QList<TituloImpressoConvenio> &titulos,
                                              const ImpressaoConvenio &d)
{
    auto dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("CONTRATO"), QStringLiteral("NOMETIT"), QStringLiteral("COMPETENCIA"),
                    QStringLiteral("VALOR"), QStringLiteral("PERCDESCONTO"), QStringLiteral("VLRDESCONTO"),
                    QStringLiteral("APAGAR"), QStringLiteral("TIPO"), QStringLiteral("SET_CODIGO"),
                    QStringLiteral("SETOR")});
    for (const TituloImpressoConvenio &t : titulos) {
        // Only monthly fees show the percentage; every other title shows zero, in line with the
        // discount that RateiaDescontoConvenio gives it.
        const bool mensalidade = t.natureza == constantes::natureza::Mensalidade;
        dados->adiciona({t.contrato, NomeTitularAssociado(t),
                         t.vencimento.isValid() ? MesAno(t.vencimento, QString::number(t.vencimento.year())) : QString(),
                         t.valor.toVariant(), (mensalidade ? d.percentualDesconto : Money()).toVariant(),
                         t.desconto.toVariant(), t.aPagar().toVariant(), LetraTipo(t), t.setor,
                         t.setor == 0 ? SetorNaoInformado : QStringLiteral("SETOR ") + t.descricaoSetor});
    }
    return dados;
}

// The closing's figures at the end of every model: the city and date line
// (with the column subtotals where the model has them), the total, the
// billing summary, the notes and the legend. The summary has a line for
// every item of the bill, summed from the titles printed above it, and the
// closing's discount, in all models; every title falls in one item, so its
// lines add up to what the firm pays. The legend names every letter.
void resumo(Banda &b, int modelo, const ImpressaoConvenio &d, const QList<Coluna> &colunas, double largura)
{
    // y runs down the band, each block leaving it where the next one starts, so a block can be
    // added without moving the others by hand.
    double y = 2;
    const QString colunaPaga = modelo == ConvenioSemDesconto ? QStringLiteral("VALOR") : QStringLiteral("APAGAR");
    const double xPaga = xDaColuna(colunas, colunaPaga), lPaga = larguraDaColuna(colunas, colunaPaga);
    // The city line ends before the subtotal label, which stands left of the first summed column.
    // In model 1 that column starts at 106, leaving the city 74 mm; in the others it starts at
    // 142, leaving 110.
    const double xValores = modelo == ConvenioComDesconto ? xDaColuna(colunas, QStringLiteral("VALOR")) : xPaga;
    b.rotulo(0, y, xValores - 32, AlturaLinha, CidadeEData(d.cidadeEmpresa, d.hoje));
    // Model 3 has its subtotals in the footer of each sector instead.
    if (modelo != ConvenioPorSetor) {
        negrito(b.rotulo(xValores - 30, y, 28, AlturaLinha, QStringLiteral("SUBTOTAIS"))).alinhamento = Qt::AlignRight;
        // Under the percentage column goes the sum of the discount amounts, since added
        // percentages mean nothing: two fees at 10% would show 20.
        QList<std::pair<QString, QString>> somas;  // (column, field summed under it)
        if (modelo == ConvenioComDesconto)
            somas = {{QStringLiteral("VALOR"), QStringLiteral("VALOR")},
                     {QStringLiteral("PERCDESCONTO"), QStringLiteral("VLRDESCONTO")},
                     {QStringLiteral("APAGAR"), QStringLiteral("APAGAR")}};
        else
            somas = {{QStringLiteral("VALOR"), QStringLiteral("VALOR")}};
        for (const auto &[coluna, campo] : somas)
            negrito(b.soma(xDaColuna(colunas, coluna), y, larguraDaColuna(colunas, coluna), AlturaLinha, campo, MascaraValor))
                .alinhamento = Qt::AlignRight;
    }
    y += AlturaLinha + 3;

    // Model 2 shows the undiscounted values in its column, so the figure below them is the
    // subtotal; the other models show the total after the discount.
    const bool soSubtotal = modelo == ConvenioSemDesconto;
    negrito(b.rotulo(xPaga - 52, y, 50, AlturaLinha, soSubtotal ? QStringLiteral("TOTAL") : QStringLiteral("TOTAL A PAGAR")))
        .alinhamento = Qt::AlignRight;
    negrito(b.rotulo(xPaga, y, lPaga, AlturaLinha, (soSubtotal ? d.subtotal : d.total).toBr())).alinhamento = Qt::AlignRight;
    y += AlturaLinha + 5;

    negrito(b.rotulo(0, y, 45, AlturaLinha, QStringLiteral("RESUMO FATURAMENTO")));
    // Splits "02/2024" into "02" and "2024", skipping the slash at position 2.
    negrito(b.rotulo(45, y, 40, AlturaLinha, MesAno(d.referencia.left(2), d.referencia.mid(3))));
    y += AlturaLinha + 1;
    const double lDescricao = 100, lValores = 40;
    negrito(b.rotulo(0, y, lDescricao, AlturaLinha, QStringLiteral("DESCRIÇÃO")));
    negrito(b.rotulo(lDescricao, y, lValores, AlturaLinha, QStringLiteral("VALORES"))).alinhamento = Qt::AlignRight;
    b.linha(0, y + AlturaLinha + 0.5, lDescricao + lValores, y + AlturaLinha + 0.5);
    y += AlturaLinha + 1;
    // Titles are summed at their full value, with the discount on a line of its own: items of 300
    // and 50 with a discount of 30 stand above a total of 320. The discount and the total are the
    // stored ones, not worked out here.
    SomasItensFatura somas;
    for (const TituloImpressoConvenio &t : d.titulos) somas.soma(t.natureza, t.funeral, t.valor);
    QList<std::pair<QString, Money>> linhas;
    for (const DescricaoItemFatura &item : ItensFatura()) linhas.append({item.resumo, somas[item.item]});
    linhas.append({QStringLiteral("( - ) DESCONTO SOBRE MENSALIDADES"), d.desconto});
    linhas.append({QStringLiteral("TOTAL A PAGAR"), d.total});
    for (const auto &[descricao, valor] : linhas) {
        b.rotulo(0, y, lDescricao, AlturaLinha, descricao);
        b.rotulo(lDescricao, y, lValores, AlturaLinha, valor.toBr()).alinhamento = Qt::AlignRight;
        y += AlturaLinha;
    }
    y += 5;

    // The notes grow downwards; the legend stands beside them.
    const double lNotas = 120, xLegenda = 130;
    negrito(b.rotulo(0, y, lNotas, AlturaLinha, QStringLiteral("INFORMAÇÕES ADICIONAIS")));
    negrito(b.rotulo(xLegenda, y, largura - xLegenda, AlturaLinha, QStringLiteral("LEGENDA PARA O TIPO")));
    y += AlturaLinha + 1;
    b.rotulo(0, y, lNotas, AlturaLinha, d.obs).cresce = true;
    const QStringList legenda = LegendaItensFatura();
    for (int i = 0; i < legenda.size(); ++i) b.rotulo(xLegenda, y + i * AlturaLinha, largura - xLegenda, AlturaLinha, legenda[i]);
    // y is the first line of the legend, so the height follows its number of entries: five would
    // need y + 22.
    b.altura = y + legenda.size() * AlturaLinha + 2;
}

// Model 3: the sectors in order of their descriptions, members without one first.
QList<TituloImpressoConvenio> porSetor(QList<TituloImpressoConvenio> titulos)
{
    // The code comes last in the key so that two sectors with the same description don't mix their
    // rows, which would split the groups made on SET_CODIGO. The stable sort keeps the loaded
    // order, by member and due date, inside each sector. The list is a copy, so the caller's order
    // is untouched.
    std::stable_sort(titulos.begin(), titulos.end(), [](const auto &a, const auto &b) {
        return std::tuple(a.setor != 0, a.descricaoSetor, a.setor) < std::tuple(b.setor != 0, b.descricaoSetor, b.setor);
    });
    return titulos;
}

}  // namespace

// Spreads the closing's discount over the monthly fees in proportion to their values, the last fee
// taking what is left. With fees of 100, 100 and 200 and a discount of 40, the first two get 10
// each and the last gets 40 - 20 = 20. Whatever mulDiv rounds away on the earlier fees ends up in
// the last, so the shares add up to exactly the discount.
void RateiaDescontoConvenio(QList<TituloImpressoConvenio> &titulos, Money desconto)
{
    Money base;
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        // Every title is cleared first, so titles that are not monthly fees carry no discount and
        // a second call starts afresh.
        titulos[i].desconto = {};
        if (titulos[i].natureza != constantes::natureza::Mensalidade) continue;
        base += titulos[i].valor;
        ultimo = i;
    }
    // Without fees, or with fees adding up to zero, there is nothing to share by and the division
    // below would be by zero; all shares stay zero.
    if (ultimo < 0 || base.isZero()) return;
    Money rateado;
    // Stops before the last fee, whose share is the remainder; the titles after it are not monthly
    // fees.
    for (qsizetype i = 0; i < ultimo; ++i) {
        TituloImpressoConvenio &t = titulos[i];
        if (t.natureza != constantes::natureza::Mensalidade) continue;
        t.desconto = desconto.mulDiv(t.valor.units(), base.units());
        rateado += t.desconto;
    }
    titulos[ultimo].desconto = desconto - rateado;
}

// Gives nothing when the closing is not found, or when its agreement's row is missing, because of
// the inner join. A missing city only leaves its text blank.
std::optional<ImpressaoConvenio> CarregaImpressaoConvenio(TDm &dm, qint64 fechamento)
{
    auto d = colunasFechamento().primeiro(
        dm,
        QStringLiteral("select f.fcv_refente, f.fcv_vlrsubtotal, f.fcv_percdesconto, f.fcv_vlrdesconto, "
                       "f.fcv_total, f.fcv_obs, c.cvo_nome, c.cvo_cnpj, c.cvo_endereco, c.cvo_numero, c.cvo_cep, "
                       "c.cvo_fone, cid.cid_descricao "
                       "from fechamentoconvenio f join convenio c on (c.cvo_codigo = f.cvo_codigo) "
                       "left join cidade cid on (cid.cid_codigo = c.cid_codigo) where f.fcv_codigo = ?"),
        {fechamento});
    if (!d) return std::nullopt;
    // Only rows in state 1 are printed. The test on pes_natureza belongs to the join: in the where
    // clause it would drop titles whose member row doesn't match, and the bill would no longer add
    // up. The order ends with the title's code and instalment so that ties always fall the same
    // way, which also fixes which fee takes the remainder of the discount.
    d->titulos = colunasTitulo().lista(
        dm,
        QStringLiteral("select r.pes_contrato, r.rpg_titular, r.pes_associado, r.rpg_dtvencimento, r.rpg_valor, "
                       "r.rpg_natureza, %1 as funeral, s.set_codigo, s.set_descricao from fechamentoconveniorpg r ")
                .arg(SqlColunaTituloDeFuneral(QStringLiteral("r"))) +
            QStringLiteral("left join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = 1) "
                           "left join setor s on (s.set_codigo = p.set_codigo) "
                           "where r.fcv_codigo = ? and r.fcr_situacao = 1 "
                           "order by r.pes_associado, r.rpg_dtvencimento, r.rpg_codigo, r.rpg_parcela"),
        {fechamento});
    // A sector without a description is shown and grouped as none.
    for (TituloImpressoConvenio &t : d->titulos)
        if (t.descricaoSetor.trimmed().isEmpty()) {
            // The code is cleared along with the text because the groups go by code: two sectors
            // with blank descriptions would otherwise print as two groups under the same heading.
            t.setor = 0;
            t.descricaoSetor.clear();
        }
    // Done here, before any sorting by sector, so that a title has the same share in every model.
    RateiaDescontoConvenio(d->titulos, d->desconto);
    d->cidadeEmpresa = sessao().InfoEmp.Emp_Cidade;
    // The date line shows the day of printing, not the day the closing was stored.
    d->hoje = QDate::currentDate();
    return d;
}

// Builds the report without touching the database; gives null for a model outside the three. The
// range test relies on ConvenioComDesconto being the lowest model number and ConvenioPorSetor the
// highest.
std::unique_ptr<Relatorio> RelatorioConvenio(const ImpressaoConvenio &d, int modelo)
{
    if (modelo < ConvenioComDesconto || modelo > ConvenioPorSetor) return nullptr;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Fechamento de convênio");
    r->papel = Papel::A4();
    const double largura = r->papel.larguraUtil();
    const QList<Coluna> colunas = colunasDoModelo(modelo, d);

    cabecalho(r->cabecalhoPagina, d, largura);
    // Grouping needs the rows of a sector together, so only model 3 reorders them.
    r->dados = dadosDosTitulos(modelo == ConvenioPorSetor ? porSetor(d.titulos) : d.titulos, d);
    // Only model 2 shades alternate rows.
    detalhe(r->detalhe, colunas, modelo == ConvenioSemDesconto);
    if (modelo == ConvenioPorSetor) {
        Grupo &g = r->adicionaGrupo(QStringLiteral("SET_CODIGO"));
        // 12 mm: the sector's name at 1, the headings at 6 and their rule at 10.5.
        g.cabecalho.altura = 2 * AlturaLinha + 4;
        negrito(g.cabecalho.campo(0, 1, largura, AlturaLinha, QStringLiteral("SETOR")));
        titulosDasColunas(g.cabecalho, colunas, AlturaLinha + 2);
        g.rodape.altura = 2 * AlturaLinha + 3;  // the subtotal and a blank line
        const double xPaga = xDaColuna(colunas, QStringLiteral("APAGAR"));
        g.rodape.linha(xPaga, 0.5, xPaga + larguraDaColuna(colunas, QStringLiteral("APAGAR")), 0.5);
        negrito(g.rodape.rotulo(xPaga - 32, 1, 30, AlturaLinha, QStringLiteral("SUBTOTAIS"))).alinhamento = Qt::AlignRight;
        negrito(g.rodape.soma(xPaga, 1, larguraDaColuna(colunas, QStringLiteral("APAGAR")), AlturaLinha,
                              QStringLiteral("APAGAR"), MascaraValor))
            .alinhamento = Qt::AlignRight;
    } else {
        // 6 mm, enough for the headings at 0 and their rule at 4.5.
        r->cabecalhoColunas.altura = AlturaLinha + 2;
        titulosDasColunas(r->cabecalhoColunas, colunas, 0);
    }
    resumo(r->resumo, modelo, d, colunas, largura);
    return r;
}

// Loads, builds and previews a closing. A model outside the three counts as done, with nothing
// read or shown, while a closing that is not found is refused with a message.
Desfecho VisualizaImpressaoConvenio(TDm &dm, int modelo, qint64 fechamento, QWidget *pai)
{
    if (modelo < ConvenioComDesconto || modelo > ConvenioPorSetor) return Desfecho::feito();
    // All its blocks of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    const auto dados = CarregaImpressaoConvenio(dm, fechamento);
    if (!dados) return Desfecho::recusado(FechamentoConvenioNaoEncontrado);
    DestinoImpressao destino;
    destino.visualizar = true;
    // RelatorioConvenio can't return null here, because the model passed the same range test at
    // the top; the result is dereferenced on the strength of that test.
    EmiteDocumento(RelatorioConvenio(*dados, modelo)->gera(), destino, pai);
    return Desfecho::feito();
}

}  // namespace velkor

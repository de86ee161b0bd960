/*
 * Loads a member's open titles and turns them into a printable booklet whose detail band holds one
 * title. CarregaCarne returns the rows under the column names the layouts print and adds three
 * derived columns; RelatorioCarne picks a builder by document number and then attaches the rows to
 * the layout. The builders draw through shared box helpers at absolute positions inside the band,
 * so moving or widening one box means checking its neighbours, the cut lines and the band's
 * height. Renaming a column in the query means renaming it in the builders too.
 */
#include "members/carneassociado.h"

#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "members/desenhoimpresso.h"
#include "members/documentosassociado.h"

namespace velkor {

using namespace relatorio;

namespace {

// A boxed field with its caption above the value, as the bank-slip look draws them.
void caixa(Banda &b, double x, double y, double l, double a, const QString &legenda, const QString &campo,
           Qt::Alignment alinhamento = Qt::AlignLeft)
{
    // The caption hangs from the top edge and the value is measured from the bottom one. In the
    // usual box of height 9 the caption covers 0.3 to 3.1 and the value 4 to 8.5, so a box much
    // lower than that would print them over each other.
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = impresso::FonteLegenda;
    Controle &c = b.campo(x + 0.5, y + a - 5, l - 1, 4.5, campo);
    c.fonte = impresso::FonteValor;
    c.alinhamento = alinhamento;
}

// The same box for a text that is fixed while the layout is built, such as the place of payment,
// where caixa names a column that is read from the row.
void caixaTexto(Banda &b, double x, double y, double l, double a, const QString &legenda, const QString &texto)
{
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = impresso::FonteLegenda;
    b.rotulo(x + 0.5, y + a - 5, l - 1, 4.5, texto).fonte = impresso::FonteValor;
}

// The same box for a value worked out from the row by a function. The function is moved into the
// control and runs after the builder has returned, so it must not capture the builder's local
// variables by reference; the ones passed here capture nothing.
void caixaCalculada(Banda &b, double x, double y, double l, double a, const QString &legenda,
                    std::function<QString(const Registro &)> f, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = impresso::FonteLegenda;
    Controle &c = b.calculado(x + 0.5, y + a - 5, l - 1, 4.5, std::move(f));
    c.fonte = impresso::FonteValor;
    c.alinhamento = alinhamento;
}

// Starts a booklet layout. The height given is that of one title's band, and whatever the builder
// draws has to stay within it, the cut line at the foot included.
std::unique_ptr<Relatorio> novoCarne(const QString &nome, double altura, const Papel &papel = Papel::A4())
{
    auto r = std::make_unique<Relatorio>();
    r->nome = nome;
    r->papel = papel;
    r->detalhe.altura = altura;
    return r;
}

// Shared by the boxes that print a title's amount, so that stub and slip show it in the same
// format.
QString valorTitulo(const Registro &r) { return impresso::ValorBr(r.valor(QStringLiteral("RPG_VALOR"))); }

// Layout 1: a stub and a main part per title, barcode on both.
std::unique_ptr<Relatorio> carneLaser()
{
    auto r = novoCarne(QStringLiteral("Carnê"), 70, Papel::personalizado(210, 280, 5));
    Banda &b = r->detalhe;
    // Draws one of the two parts from its left edge and width. Capturing the band by reference is
    // fine because the lambda is called only while the layout is being built.
    auto parte = [&b](double x, double l, bool canhoto) {
        b.retangulo(x, 1, l, 66, Qt::black);
        b.campo(x + 2, 2, l - 4, 5, QStringLiteral("RPG_MESEXTENSO")).fonte = impresso::FonteTitulo;
        caixa(b, x + 2, 8, 22, 9, QStringLiteral("Plano"), QStringLiteral("PLA_CODIGO"));
        // The same box carries the member's code on the stub and his contract number on the main
        // part.
        caixa(b, x + 25, 8, l - 27, 9, canhoto ? QStringLiteral("Código") : QStringLiteral("Contrato"),
              canhoto ? QStringLiteral("PES_CODIGO") : QStringLiteral("PES_CONTRATO"));
        caixa(b, x + 2, 18, l - 4, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
        caixa(b, x + 2, 28, l - 4, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
        // The due date and the rate share the row with a gap of 1 between them. In the stub, 60
        // wide, each is 27.5: the first runs from 2 to 29.5 and the second from 30.5 to 58, which
        // is the right edge of the boxes above.
        caixa(b, x + 2, 38, (l - 5) / 2, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
        caixaCalculada(b, x + 3 + (l - 5) / 2, 38, (l - 5) / 2, 9, QStringLiteral("Taxa"), [](const Registro &g) {
            return impresso::ValorBr(g.valor(QStringLiteral("PLA_TAXA"))) + QStringLiteral(" %");
        });
        // The cap gives both barcodes the same width: the stub has 56 free and the main part 122,
        // and each gets 45.
        b.codigoBarras(x + 2, 49, std::min(l - 4, 45.0), 16, Simbologia::Ean13, QStringLiteral("RPG_BARRAS"));
    };
    // The stub ends at 60, the vertical cut runs at 62 and the main part goes from 64 to 190,
    // where the horizontal cut line also ends.
    parte(0, 60, true);
    b.linha(62, 0, 62, 68).estilo = Qt::DashLine;
    parte(64, 126, false);
    b.linha(0, 69, 190, 69).estilo = Qt::DashLine;
    return r;
}

// What varies between the slips drawn by carneBoleto. RelatorioCarne fills it by position, so the
// order of the fields matters; a style that leaves out the last one gets the collector and no
// amount.
struct EstiloBoleto {
    QString tituloFicha;   // caption of the slip
    QString localPagamento;
    QString cedente;
    bool vendedorEValor = false;  // the seller in place of the collector, and the title's value
};

// Layouts 2, 3 and 5: a "Recibo do Sacado" stub and the "Ficha de Compensação".
std::unique_ptr<Relatorio> carneBoleto(const EstiloBoleto &e, const QByteArray &logo = {})
{
    auto r = novoCarne(QStringLiteral("Carnê"), 92);
    // The content is 194 wide, 49 for the stub and 145 for the slip. With 8 on the left and 5 on
    // the right it takes 207 of the 210 of an A4 sheet.
    r->papel.margemEsquerda = 8;
    r->papel.margemTopo = r->papel.margemDireita = r->papel.margemInferior = 5;
    Banda &b = r->detalhe;
    // The column and its caption are chosen by the same flag and must change together, since both
    // are used on the stub and again on the slip.
    const QString pessoa = e.vendedorEValor ? QStringLiteral("VENDEDOR") : QStringLiteral("COBRADOR");
    const QString rotuloPessoa = e.vendedorEValor ? QStringLiteral("Vendedor") : QStringLiteral("Cobrador");
    // stub
    b.rotulo(0, 0, 45, 4, QStringLiteral("Recibo do Sacado")).fonte = impresso::FonteValor;
    caixa(b, 0, 5, 45, 9, QStringLiteral("Parcela/Ano"), QStringLiteral("PARCELAANO"));
    caixa(b, 0, 15, 45, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, 0, 25, 45, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATODT"));
    caixa(b, 0, 35, 45, 9, QStringLiteral("Nosso Número"), QStringLiteral("RPG_NN"));
    caixa(b, 0, 45, 45, 9, rotuloPessoa, pessoa);
    // Without the amount this row of the stub stays blank; the payer's box keeps its place at 65
    // in both cases.
    if (e.vendedorEValor) caixaCalculada(b, 0, 55, 45, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    caixa(b, 0, 65, 45, 9, QStringLiteral("Pagador"), QStringLiteral("PES_NOME"));
    b.linha(47, 0, 47, 88).estilo = Qt::DotLine;
    // slip
    const double x = 49, l = 145;
    // The caption starts 27 from the slip's left edge whether or not a logo fills the 25 before
    // it.
    if (!logo.isEmpty()) b.imagem(x, 0, 25, 5, logo);
    b.rotulo(x + 27, 0, l - 27, 5, e.tituloFicha).fonte = impresso::FonteValor;
    caixaTexto(b, x, 5, l - 40, 9, QStringLiteral("Local de Pagamento"), e.localPagamento);
    caixa(b, x + l - 40, 5, 40, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"), Qt::AlignRight);
    caixaTexto(b, x, 15, l - 40, 9, QStringLiteral("Cedente"), e.cedente);
    caixa(b, x + l - 40, 15, 40, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATODT"), Qt::AlignRight);
    caixa(b, x, 25, 30, 9, QStringLiteral("Data do Documento"), QStringLiteral("RPG_DTEMISSAO"));
    caixa(b, x + 30, 25, 30, 9, QStringLiteral("Data do Processamento"), QStringLiteral("RPG_DTEMISSAO"));
    // CONTAGEM is the title's place in this booklet, as in 3/12, not its instalment number. The
    // width l - 100 is 45, which fills the row between the two date boxes and the right column of
    // 40.
    caixa(b, x + 60, 25, l - 100, 9, QStringLiteral("Parcela"), QStringLiteral("CONTAGEM"));
    caixa(b, x + l - 40, 25, 40, 9, QStringLiteral("Nosso Número"), QStringLiteral("RPG_NN"), Qt::AlignRight);
    caixa(b, x, 35, l - 40, 9, QStringLiteral("Plano"), QStringLiteral("PLA_DESCRICAO"));
    // One cell with two uses. A slip without the amount shows the instalment and year here, and
    // then no amount is printed anywhere on it.
    if (e.vendedorEValor)
        caixaCalculada(b, x + l - 40, 35, 40, 9, QStringLiteral("( = ) Valor do Documento"), valorTitulo, Qt::AlignRight);
    else
        caixa(b, x + l - 40, 35, 40, 9, QStringLiteral("Parcela/Ano"), QStringLiteral("PARCELAANO"), Qt::AlignRight);
    caixa(b, x, 45, l, 9, rotuloPessoa, pessoa);
    // The payer's block is one frame from 55 to 71 with three lines of 4 inside it, at 58, 62 and
    // 66; another line would not fit without moving the barcode below.
    b.retangulo(x, 55, l, 16, Qt::black);
    b.rotulo(x + 0.5, 55.3, 30, 2.8, QStringLiteral("Sacado")).fonte = impresso::FonteLegenda;
    b.campo(x + 0.5, 58, l - 1, 4, QStringLiteral("PES_NOME")).fonte = impresso::FonteValor;
    b.campo(x + 0.5, 62, l - 1, 4, QStringLiteral("PES_LOGNUMERO")).fonte = impresso::FonteValor;
    b.campo(x + 0.5, 66, l - 1, 4, QStringLiteral("PES_BAIRRO")).fonte = impresso::FonteValor;
    b.rotulo(x + l - 40, 71.5, 40, 3, QStringLiteral("Ficha de Compensação")).fonte = impresso::FonteLegenda;
    // The barcode ends at 87, which leaves 3 before the cut line at 90 and 5 before the end of the
    // band.
    b.codigoBarras(x, 72, 50, 15, Simbologia::Ean13, QStringLiteral("RPG_BARRAS"));
    b.linha(0, 90, 194, 90).estilo = Qt::DashLine;
    return r;
}

// Layout 7: the "RECIBO DO SACADO" stub and the slip with the value twice.
std::unique_ptr<Relatorio> carneTormix()
{
    // The company's name, address and phone are taken from the session while the layout is built
    // and go in as fixed texts, the same on all the slips.
    const TInfoEmp &emp = sessao().InfoEmp;
    auto r = novoCarne(QStringLiteral("Carnê"), 92);
    Banda &b = r->detalhe;
    b.rotulo(0, 0, 45, 4, QStringLiteral("RECIBO DO SACADO")).fonte = impresso::FonteValor;
    caixa(b, 0, 5, 45, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, 0, 15, 45, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
    // The box captioned Parcela prints RPG_NN here, the title's code and instalment together, such
    // as 4512/3, while carneKirvo and carneDastem print RPG_PARCELA alone.
    caixa(b, 0, 25, 45, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_NN"));
    caixaCalculada(b, 0, 35, 45, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    caixa(b, 0, 45, 45, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
    b.linha(47, 0, 47, 88).estilo = Qt::DotLine;
    // The slip begins 2 to the right of the dotted line at 47 and ends at 49 + 141 = 190, the
    // length of the cut line.
    const double x = 49, l = 141;
    b.rotulo(x, 0, l, 5, QStringLiteral("TORMIX - ") + emp.Emp_Razao).fonte = impresso::FonteTitulo;
    b.rotulo(x, 5, l, 4, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_CidadeUF + QStringLiteral("  Fone: ") +
                                 emp.Emp_Fone)
        .fonte = impresso::FonteLegenda;
    caixa(b, x, 10, l - 40, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
    caixa(b, x + l - 40, 10, 40, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"), Qt::AlignRight);
    caixa(b, x, 20, l - 40, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
    caixa(b, x + l - 40, 20, 40, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"), Qt::AlignRight);
    caixa(b, x, 30, l - 40, 9, QStringLiteral("Bairro"), QStringLiteral("PES_BAIRRO"));
    caixa(b, x + l - 40, 30, 40, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_NN"), Qt::AlignRight);
    caixa(b, x, 40, l - 40, 9, QStringLiteral("Data de Emissão"), QStringLiteral("RPG_DTEMISSAO"));
    caixaCalculada(b, x + l - 40, 40, 40, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    b.codigoBarras(x, 55, 50, 15, Simbologia::Ean13, QStringLiteral("RPG_BARRAS"));
    b.linha(0, 90, 190, 90).estilo = Qt::DashLine;
    return r;
}

// Layout 6: two receipt stubs per title.
std::unique_ptr<Relatorio> carneKirvo()
{
    auto r = novoCarne(QStringLiteral("Carnê"), 70);
    Banda &b = r->detalhe;
    // Draws one receipt from its left edge and width, so both copies of a title carry the same
    // fields and a change to one reaches the other.
    auto via = [&b](double x, double l) {
        caixa(b, x, 0, l, 9, QStringLiteral("Cliente"), QStringLiteral("PES_NOME"));
        caixa(b, x, 10, l / 3, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_PARCELA"));
        caixa(b, x + l / 3, 10, l / 3, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
        caixaCalculada(b, x + 2 * l / 3, 10, l / 3, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
        caixa(b, x, 20, l, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
        caixa(b, x, 30, l, 9, QStringLiteral("Bairro"), QStringLiteral("PES_BAIRRO"));
        caixa(b, x, 40, l / 2, 9, QStringLiteral("Cidade/UF"), QStringLiteral("CID_DESCUF"));
        caixa(b, x + l / 2, 40, l / 2, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
        // Two signature lines with a gap of 4 at the middle. In a receipt 92 wide they run from 0
        // to 44 and from 48 to 92, each with its caption just below.
        b.linha(x, 58, x + l / 2 - 2, 58);
        b.rotulo(x, 59, l / 2 - 2, 4, QStringLiteral("Recebedor")).fonte = impresso::FonteLegenda;
        b.linha(x + l / 2 + 2, 58, x + l, 58);
        b.rotulo(x + l / 2 + 2, 59, l / 2 - 2, 4, QStringLiteral("Assinatura")).fonte = impresso::FonteLegenda;
    };
    // Two receipts of 92 with 6 between them: the first ends at 92, the dotted line stands at 95
    // and the second runs from 98 to 190.
    via(0, 92);
    b.linha(95, 0, 95, 66).estilo = Qt::DotLine;
    via(98, 92);
    b.linha(0, 68, 190, 68).estilo = Qt::DashLine;
    return r;
}

// Layout 7 of the company: a receipt stub and the "RECIBO".
std::unique_ptr<Relatorio> carneDastem()
{
    const TInfoEmp &emp = sessao().InfoEmp;
    auto r = novoCarne(QStringLiteral("Carnê"), 62);
    Banda &b = r->detalhe;
    caixa(b, 0, 0, 50, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
    caixa(b, 0, 10, 50, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_PARCELA"));
    caixa(b, 0, 20, 50, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixaCalculada(b, 0, 30, 50, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    caixa(b, 0, 40, 50, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
    b.linha(52, 0, 52, 58).estilo = Qt::DotLine;
    // The receipt proper takes what the stub leaves: from 54, just after the dotted line at 52, to
    // 190.
    const double x = 54, l = 136;
    b.rotulo(x, 0, l - 30, 5, emp.Emp_Razao).fonte = impresso::FonteTitulo;
    b.rotulo(x + l - 30, 0, 30, 5, QStringLiteral("RECIBO")).fonte = impresso::FonteTitulo;
    b.rotulo(x, 5, l, 4, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_CidadeUF + QStringLiteral("  CNPJ: ") +
                              emp.Emp_cnpj)
        .fonte = impresso::FonteLegenda;
    // Computed for each row because the fixed words and the payer's name form one line of text; a
    // plain field could print just the name.
    b.calculado(x, 11, l, 5, [](const Registro &g) {
         return QStringLiteral("Recebi de ") + g.texto(QStringLiteral("PES_NOME"));
     }).fonte = impresso::FonteValor;
    caixa(b, x, 17, l, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
    caixa(b, x, 27, l / 2, 9, QStringLiteral("Cidade/UF"), QStringLiteral("CID_DESCUF"));
    caixa(b, x + l / 2, 27, l / 2, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
    caixa(b, x, 37, l / 3, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, x + l / 3, 37, l / 3, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_PARCELA"));
    caixaCalculada(b, x + 2 * l / 3, 37, l / 3, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    b.linha(x + l / 2, 54, x + l, 54);
    b.rotulo(x + l / 2, 55, l / 2, 4, QStringLiteral("Assinatura")).fonte = impresso::FonteLegenda;
    b.linha(0, 61, 190, 61).estilo = Qt::DashLine;
    return r;
}

}  // namespace

Linhas CarregaCarne(TDm &dm, qint64 membro, int quantidade, bool maisRecentes)
{
    // A count of zero or less loads nothing and does not reach the "first (?)" of the query.
    if (quantidade <= 0) return {};
    // Left joins: a member without district, city, plan, collector or seller still gets his booklet.
    const QString sql = QStringLiteral(
        "select * from (select first (?) p.pes_codigo, pl.pla_codigo, p.pes_endereco, p.pes_numero, p.pes_nome, "
        "r.rpg_dtvencimento, pl.pla_taxa, r.rpg_barras, r.rpg_dtemissao, r.rpg_parcela, "
        "trim(coalesce(p.pes_cep, '') || ' ' || coalesce(b.bai_descricao, '') || ' ' || "
        "coalesce(c.cid_descricao, '') || ' - ' || coalesce(c.cid_uf, '')) as pes_bairro, "
        "p.pes_contrato || '/' || extract(year from r.rpg_dtvencimento) as pes_contratodt, "
        "r.rpg_codigo || '/' || r.rpg_parcela as rpg_nn, "
        "r.rpg_parcela || '/' || extract(year from r.rpg_dtvencimento) as parcelaano, "
        "iif(cob.col_codigo is null, '', cob.col_codigo || ' - ' || coalesce(cob.col_nome, '')) as cobrador, "
        "iif(ven.col_codigo is null, '', ven.col_codigo || ' - ' || coalesce(ven.col_nome, '')) as vendedor, "
        "p.pes_contrato, iif(c.cid_codigo is null, '', coalesce(c.cid_descricao, '') || ' - ' || "
        "coalesce(c.cid_uf, '')) as cid_descuf, pl.pla_descricao, r.rpg_valor, r.rpg_codigo "
        "from recpag r join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 "
        "left join plano pl on pl.pla_codigo = p.pla_codigo left join bairro b on b.bai_codigo = p.bai_codigo "
        "left join cidade c on c.cid_codigo = p.cid_codigo "
        "left join colaborador cob on cob.col_codigo = p.col_codcobrador "
        "left join colaborador ven on ven.col_codigo = p.col_codvendedor "
        "where r.pes_codigo = ? and coalesce(r.pes_natureza, 1) = 1 and r.rpg_tipo = 1 and r.rpg_natureza = 1 "
        "and r.rpg_vlrpendente > 0 "
        "and coalesce(r.rpg_agrupamento, 0) = 0 "
        "order by r.rpg_dtvencimento %1, r.rpg_parcela %1) order by rpg_dtvencimento, rpg_parcela");
    // The inner select chooses the titles and the outer one puts them back in due-date order. With
    // twelve open titles and a count of 3, "desc" picks the 12th, 11th and 10th, and they are
    // printed as 10, 11, 12. The one arg fills both places of %1, so due date and instalment turn
    // round together. The count is bound before the member because its placeholder comes first in
    // the text.
    Linhas l = LeLinhas(dm, sql.arg(maisRecentes ? QStringLiteral("desc") : QString()), {quantidade, membro});
    // The names of the derived columns are added once and their values row by row below; both
    // lists must keep the same order.
    l.campos << QStringLiteral("RPG_MESEXTENSO") << QStringLiteral("PES_LOGNUMERO") << QStringLiteral("CONTAGEM");
    const int n = l.tamanho();
    for (int i = 0; i < n; ++i) {
        QVariantList &v = l.valores[i];
        const QVariantMap m = l.registro(i);
        // CONTAGEM counts the rows loaded, not the number asked for: when twelve are requested and
        // two are open, the rows get 1/2 and 2/2.
        v << MesExtenso(m.value(QStringLiteral("RPG_DTVENCIMENTO")))
          << m.value(QStringLiteral("PES_ENDERECO")).toString() + QStringLiteral(", ") +
                 m.value(QStringLiteral("PES_NUMERO")).toString()
          << QStringLiteral("%1/%2").arg(i + 1).arg(n);
    }
    return l;
}

std::unique_ptr<Relatorio> RelatorioCarne(int documento, const Linhas &titulos)
{
    using namespace impresso;
    // The companies that share the collector's slip differ in their name alone, which goes into
    // the caption, the place of payment and the payee. The last field is left out and so stays
    // false.
    auto firma = [](const QString &f) {
        return EstiloBoleto{QStringLiteral("BOLETO DE COBRANÇA DE MENSALIDADE ") + f,
                            QStringLiteral("PAGÁVEL SOMENTE NAS UNIDADES %1 OU COM COBRADORES").arg(f),
                            f + QStringLiteral(" PLANO DE ASSISTÊNCIA FAMILIAR")};
    };
    std::unique_ptr<Relatorio> r;
    switch (documento) {
    case CarneLaser:
        r = carneLaser();
        break;
    case CarneBoleto:
        r = carneBoleto(firma(QStringLiteral("TALIVEX")));
        break;
    case CarneGandrel:
        r = carneBoleto(firma(QStringLiteral("GANDREL")));
        break;
    case CarneCorvash:
        // This slip has wording of its own and sets the flag, which brings in the seller and the
        // title's amount.
        r = carneBoleto({QStringLiteral("BOLETO DE MENSALIDADE CARTÃO SAÚDE CORVASH"),
                         QStringLiteral("PAGÁVEL SOMENTE NAS UNIDADES CORVASH OU COM REPRESENTANTES"),
                         QStringLiteral("CARTÃO SAÚDE CORVASH"), true});
        break;
    case CarneTormix:
        r = carneTormix();
        break;
    case CarneKirvo:
        r = carneKirvo();
        break;
    case CarneDastem:
        r = carneDastem();
        break;
    default:
        // Leaves before any rows are attached, so the caller has to test for null.
        return nullptr;
    }
    // Done once for all the layouts: the builders know column names but do not see the rows.
    r->dados = impresso::DadosDasLinhas(titulos);
    return r;
}

}  // namespace velkor

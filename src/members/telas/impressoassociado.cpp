/*
 * Loads, lays out and prints a member's documents: booklets, removal voucher, receipt, letters and
 * consultation guide. Creating a TFrmImpAssociado is the whole act: its constructor picks one
 * method by document code, and that method reads the rows, builds the report and sends it to the
 * destination chosen by DestinoDocumento. Except for the receipt, an entry in the person's history
 * is written before the printout goes out. Loaders and layouts meet only through upper-case column
 * names, so a column renamed in a query must be renamed in the layouts as well. Company, user and
 * settings come from sessao().
 */
#include "members/telas/impressoassociado.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/report/figuras.h"
#include "core/report/saida.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmimpcarterinha.h"

namespace velkor {

using namespace relatorio;

namespace impresso {
// Decides both the route in the constructor and the printer in DestinoDocumento. A further booklet
// code has to be added here and in RelatorioCarne's switch, because carne() relies on both knowing
// the same codes.
bool ehCarne(int d)
{
    return d == CarneLaser || d == CarneBoleto || d == CarneGandrel || d == CarneCorvash || d == CarneTormix ||
           d == CarneKirvo || d == CarneDastem;
}
// Turns a layout number of 1 to 7 into its document code through the table's order: 3 takes
// documentos[2], CarneGandrel. Anything outside the range, such as 0 or 8, gives 0.
int DocumentoDoLeiauteCarne(int leiaute)
{
    static const int documentos[] = {CarneLaser, CarneBoleto, CarneGandrel, CarneCorvash, CarneTormix, CarneKirvo,
                                     CarneDastem};
    return leiaute >= 1 && leiaute <= 7 ? documentos[leiaute - 1] : 0;
}
}  // namespace impresso

namespace {

// Serves both as the name under which the print action is registered and as the screen name stored
// with the guide's event, so changing it affects callers as well as new history entries.
const QString Tela = QStringLiteral("TFrmImpAssociado");
const QString ErroRemocao =
    QStringLiteral("Erro ao imprimir remoção, verifique se a impressora está instalada corretamente.");

// Copies the rows into a vector of their own and hands that to the report's data source, so the
// caller's Linhas stay unchanged.
std::shared_ptr<DadosMemoria> dadosDe(const Linhas &l)
{
    std::vector<QVariantList> linhas(l.valores.begin(), l.valores.end());
    return std::make_shared<DadosMemoria>(l.campos, std::move(linhas));
}

// "14 de dezembro de 2026"
QString dataPorExtenso(const QDate &d, bool zeroAEsquerda = true)
{
    // The day is padded only on request: 5 March 2026 gives "05 de março de 2026", or "5 de março
    // de 2026" with false. All three texts go into one arg call, so they are replaced in a single
    // pass.
    return QStringLiteral("%1 de %2 de %3")
        .arg(zeroAEsquerda ? d.toString(QStringLiteral("dd")) : QString::number(d.day()), ptBR().monthName(d.month()),
             QString::number(d.year()));
}

// Goes through Money so that amounts in all the layouts are written the same Brazilian way.
QString valorBr(const QVariant &v) { return Money::fromVariant(v).toBr(); }

const Fonte FonteLegenda{QStringLiteral("Arial"), 6};
const Fonte FonteValor{QStringLiteral("Arial"), 8, true};
const Fonte FonteTitulo{QStringLiteral("Arial"), 10, true};

// A boxed field with its caption above the value, as the bank-slip look draws them.
void caixa(Banda &b, double x, double y, double l, double a, const QString &legenda, const QString &campo,
           Qt::Alignment alinhamento = Qt::AlignLeft)
{
    // The caption hangs from the top edge and the value stands on the bottom one. With y = 5 and a
    // = 9 the caption starts at 5.3, the value runs from 9 to 13.5 and the frame ends at 14. A
    // much lower box would let the two overlap.
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = FonteLegenda;
    Controle &c = b.campo(x + 0.5, y + a - 5, l - 1, 4.5, campo);
    c.fonte = FonteValor;
    c.alinhamento = alinhamento;
}

// Same frame as caixa, but the value is a fixed text that is equal on each slip and not a column
// of the title.
void caixaTexto(Banda &b, double x, double y, double l, double a, const QString &legenda, const QString &texto)
{
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = FonteLegenda;
    b.rotulo(x + 0.5, y + a - 5, l - 1, 4.5, texto).fonte = FonteValor;
}

// Same frame again, with the value worked out by f from the current record at print time. Money
// and percentages use it because the raw column would print unformatted.
void caixaCalculada(Banda &b, double x, double y, double l, double a, const QString &legenda,
                    std::function<QString(const Registro &)> f, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    b.retangulo(x, y, l, a, Qt::black);
    b.rotulo(x + 0.5, y + 0.3, l - 1, 2.8, legenda).fonte = FonteLegenda;
    Controle &c = b.calculado(x + 0.5, y + a - 5, l - 1, 4.5, std::move(f));
    c.fonte = FonteValor;
    c.alinhamento = alinhamento;
}

// A slip of the receipt printer (80 mm roll): lines one under another in the title band.
class Bobina {
public:
    // Holds a reference to the report's title band, so the Relatorio must outlive this object. The
    // usual order is constructor, then lines and gaps, then fecha.
    Bobina(Relatorio &r, const QString &nome, double altura, double passo) : m_t(r.titulo), m_passo(passo)
    {
        r.nome = nome;
        r.papel = Papel::personalizado(80, altura, 3);
        // Read only after the paper is set, since the usable width comes from it; lines would
        // otherwise be laid out for the report's former paper.
        m_largura = r.papel.larguraUtil();
    }
    void linha(const QString &texto, const Fonte &f = Fonte{QStringLiteral("Arial"), 8})
    {
        // Each call moves the cursor down by the same step, however long the text is. The control
        // may grow with its text, but m_y does not learn of that.
        Controle &c = m_t.rotulo(0, m_y, m_largura, 4, texto);
        c.fonte = f;
        c.cresce = true;
        m_y += m_passo;
    }
    // The company's name, address, postcode and city, phone.
    void empresa(const QString &antesDaCidade)
    {
        // antesDaCidade is only the gap between postcode and city: the receipt passes one space
        // and the removal voucher three.
        const TInfoEmp &emp = sessao().InfoEmp;
        linha(emp.Emp_Razao, FonteValor);
        linha(emp.Emp_Logradouro);
        linha(emp.Emp_Cep + antesDaCidade + emp.Emp_CidadeUF);
        linha(emp.Emp_Fone);
        m_y += 2;
    }
    void espaco(double mm) { m_y += mm; }
    // Sets the band height from the cursor, so it has to come after the last linha or espaco; text
    // added later would lie beyond the height given here.
    void fecha(double margem) { m_t.altura = m_y + margem; }
    double largura() const { return m_largura; }

private:
    Banda &m_t;
    double m_passo, m_largura = 0, m_y = 0;
};

// Starts a booklet whose detail band is printed once per title. altura is therefore the height of
// one slip and decides how many fit on a page; each layout has to keep its drawing, cutting line
// included, within it.
std::unique_ptr<Relatorio> novoCarne(const QString &nome, double altura, const Papel &papel = Papel::A4())
{
    auto r = std::make_unique<Relatorio>();
    r->nome = nome;
    r->papel = papel;
    r->detalhe.altura = altura;
    return r;
}

// Kept as a named function so that the booklet layouts can pass it straight to caixaCalculada for
// the title's value.
QString valorTitulo(const Registro &r) { return valorBr(r.valor(QStringLiteral("RPG_VALOR"))); }

// Layout 1: a stub and a main part per title, barcode on both.
std::unique_ptr<Relatorio> carneLaser()
{
    auto r = novoCarne(QStringLiteral("Carnê"), 70, Papel::personalizado(210, 280, 5));
    Banda &b = r->detalhe;
    // Draws one half at offset x with width l; canhoto only changes the second box, from contract
    // to member code. The paired boxes are (l - 5) / 2 wide: on the stub, with x = 0 and l = 60,
    // they run from 2 to 29.5 and from 30.5 to 58, which leaves 2 free at the frame.
    auto parte = [&b](double x, double l, bool canhoto) {
        b.retangulo(x, 1, l, 66, Qt::black);
        b.campo(x + 2, 2, l - 4, 5, QStringLiteral("RPG_MESEXTENSO")).fonte = FonteTitulo;
        caixa(b, x + 2, 8, 22, 9, QStringLiteral("Plano"), QStringLiteral("PLA_CODIGO"));
        caixa(b, x + 25, 8, l - 27, 9, canhoto ? QStringLiteral("Código") : QStringLiteral("Contrato"),
              canhoto ? QStringLiteral("PES_CODIGO") : QStringLiteral("PES_CONTRATO"));
        caixa(b, x + 2, 18, l - 4, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
        caixa(b, x + 2, 28, l - 4, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
        caixa(b, x + 2, 38, (l - 5) / 2, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
        caixaCalculada(b, x + 3 + (l - 5) / 2, 38, (l - 5) / 2, 9, QStringLiteral("Taxa"), [](const Registro &g) {
            return valorBr(g.valor(QStringLiteral("PLA_TAXA"))) + QStringLiteral(" %");
        });
        // The width is capped at 45, so stub and main part carry a barcode of the same size:
        // min(56, 45) and min(122, 45) both give 45.
        b.codigoBarras(x + 2, 49, std::min(l - 4, 45.0), 16, Simbologia::Ean13, QStringLiteral("RPG_BARRAS"));
    };
    parte(0, 60, true);
    // The dashed line at 62 lies in the gap between the stub, which ends at 60, and the main part,
    // which starts at 64.
    b.linha(62, 0, 62, 68).estilo = Qt::DashLine;
    parte(64, 126, false);
    b.linha(0, 69, 190, 69).estilo = Qt::DashLine;
    return r;
}

// Holds what differs between the slips drawn by carneBoleto. The flag changes two things at once:
// the seller replaces the collector on stub and slip, and the title's value is printed on both.
struct EstiloBoleto {
    QString tituloFicha;   // caption of the slip
    QString localPagamento;
    QString cedente;
    bool vendedorEValor = false;  // the seller in place of the collector, and the title's value
};

// Layouts 2, 3 and 5: a "Recibo do Sacado" stub and the "Ficha de Compensação".
std::unique_ptr<Relatorio> carneBoleto(const EstiloBoleto &e, const QByteArray &logo = {})
{
    // The band is 92 high and the top and bottom margins are 5, so an A4 page of 297 leaves 287
    // and takes three slips (276). Across, 8 and 5 leave 197 of 210, and the drawing uses 194.
    auto r = novoCarne(QStringLiteral("Carnê"), 92);
    r->papel.margemEsquerda = 8;
    r->papel.margemTopo = r->papel.margemDireita = r->papel.margemInferior = 5;
    Banda &b = r->detalhe;
    // Column and caption are chosen by the same flag and used on both stub and slip, so a name can
    // never appear under the wrong caption.
    const QString pessoa = e.vendedorEValor ? QStringLiteral("VENDEDOR") : QStringLiteral("COBRADOR");
    const QString rotuloPessoa = e.vendedorEValor ? QStringLiteral("Vendedor") : QStringLiteral("Cobrador");
    // stub
    b.rotulo(0, 0, 45, 4, QStringLiteral("Recibo do Sacado")).fonte = FonteValor;
    caixa(b, 0, 5, 45, 9, QStringLiteral("Parcela/Ano"), QStringLiteral("PARCELAANO"));
    caixa(b, 0, 15, 45, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, 0, 25, 45, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATODT"));
    caixa(b, 0, 35, 45, 9, QStringLiteral("Nosso Número"), QStringLiteral("RPG_NN"));
    caixa(b, 0, 45, 45, 9, rotuloPessoa, pessoa);
    // Without the value this place on the stub stays blank; the payer box keeps its position at 65
    // either way, so the stub lines up in all variants.
    if (e.vendedorEValor) caixaCalculada(b, 0, 55, 45, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    caixa(b, 0, 65, 45, 9, QStringLiteral("Pagador"), QStringLiteral("PES_NOME"));
    b.linha(47, 0, 47, 88).estilo = Qt::DotLine;
    // slip
    const double x = 49, l = 145;
    // The caption next to the logo starts at x + 27 with or without a picture, so nothing moves
    // when logo is empty.
    if (!logo.isEmpty()) b.imagem(x, 0, 25, 5, logo);
    b.rotulo(x + 27, 0, l - 27, 5, e.tituloFicha).fonte = FonteValor;
    caixaTexto(b, x, 5, l - 40, 9, QStringLiteral("Local de Pagamento"), e.localPagamento);
    caixa(b, x + l - 40, 5, 40, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"), Qt::AlignRight);
    caixaTexto(b, x, 15, l - 40, 9, QStringLiteral("Cedente"), e.cedente);
    caixa(b, x + l - 40, 15, 40, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATODT"), Qt::AlignRight);
    caixa(b, x, 25, 30, 9, QStringLiteral("Data do Documento"), QStringLiteral("RPG_DTEMISSAO"));
    caixa(b, x + 30, 25, 30, 9, QStringLiteral("Data do Processamento"), QStringLiteral("RPG_DTEMISSAO"));
    caixa(b, x + 60, 25, l - 100, 9, QStringLiteral("Parcela"), QStringLiteral("CONTAGEM"));
    caixa(b, x + l - 40, 25, 40, 9, QStringLiteral("Nosso Número"), QStringLiteral("RPG_NN"), Qt::AlignRight);
    caixa(b, x, 35, l - 40, 9, QStringLiteral("Plano"), QStringLiteral("PLA_DESCRICAO"));
    // The same box shows the value or the instalment and year. With the value shown, PARCELAANO
    // remains on the stub only.
    if (e.vendedorEValor)
        caixaCalculada(b, x + l - 40, 35, 40, 9, QStringLiteral("( = ) FonteValor do Documento"), valorTitulo, Qt::AlignRight);
    else
        caixa(b, x + l - 40, 35, 40, 9, QStringLiteral("Parcela/Ano"), QStringLiteral("PARCELAANO"), Qt::AlignRight);
    caixa(b, x, 45, l, 9, rotuloPessoa, pessoa);
    b.retangulo(x, 55, l, 16, Qt::black);
    b.rotulo(x + 0.5, 55.3, 30, 2.8, QStringLiteral("Sacado")).fonte = FonteLegenda;
    b.campo(x + 0.5, 58, l - 1, 4, QStringLiteral("PES_NOME")).fonte = FonteValor;
    b.campo(x + 0.5, 62, l - 1, 4, QStringLiteral("PES_LOGNUMERO")).fonte = FonteValor;
    b.campo(x + 0.5, 66, l - 1, 4, QStringLiteral("PES_BAIRRO")).fonte = FonteValor;
    b.rotulo(x + l - 40, 71.5, 40, 3, QStringLiteral("Ficha de Compensação")).fonte = FonteLegenda;
    // The payer frame ends at 71 (55 + 16) and the barcode runs from 72 to 87, which keeps it
    // clear of the cutting line at 90.
    b.codigoBarras(x, 72, 50, 15, Simbologia::Ean13, QStringLiteral("RPG_BARRAS"));
    b.linha(0, 90, 194, 90).estilo = Qt::DashLine;
    return r;
}

// Layout 7: the "RECIBO DO SACADO" stub and the slip with the value twice.
std::unique_ptr<Relatorio> carneTormix()
{
    const TInfoEmp &emp = sessao().InfoEmp;
    auto r = novoCarne(QStringLiteral("Carnê"), 92);
    Banda &b = r->detalhe;
    b.rotulo(0, 0, 45, 4, QStringLiteral("RECIBO DO SACADO")).fonte = FonteValor;
    caixa(b, 0, 5, 45, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, 0, 15, 45, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
    // The box captioned "Parcela" prints RPG_NN, which the query builds as title code and
    // instalment: title 1234, instalment 3 gives "1234/3".
    caixa(b, 0, 25, 45, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_NN"));
    caixaCalculada(b, 0, 35, 45, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    caixa(b, 0, 45, 45, 9, QStringLiteral("Nome"), QStringLiteral("PES_NOME"));
    b.linha(47, 0, 47, 88).estilo = Qt::DotLine;
    // The slip starts 2 beyond the dotted line at 47 and ends at 49 + 141 = 190. Its right-hand
    // boxes are always 40 wide, and the left ones take the remaining 101.
    const double x = 49, l = 141;
    b.rotulo(x, 0, l, 5, QStringLiteral("TORMIX - ") + emp.Emp_Razao).fonte = FonteTitulo;
    b.rotulo(x, 5, l, 4, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_CidadeUF + QStringLiteral("  Fone: ") +
                                 emp.Emp_Fone)
        .fonte = FonteLegenda;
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
    // Draws one complete copy, so the two halves cannot differ in content. With x = 0 and l = 92
    // the three boxes of the second row are a third of 92 each, and the signature lines run from 0
    // to 44 and from 48 to 92.
    auto via = [&b](double x, double l) {
        caixa(b, x, 0, l, 9, QStringLiteral("Cliente"), QStringLiteral("PES_NOME"));
        caixa(b, x, 10, l / 3, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_PARCELA"));
        caixa(b, x + l / 3, 10, l / 3, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
        caixaCalculada(b, x + 2 * l / 3, 10, l / 3, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
        caixa(b, x, 20, l, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
        caixa(b, x, 30, l, 9, QStringLiteral("Bairro"), QStringLiteral("PES_BAIRRO"));
        caixa(b, x, 40, l / 2, 9, QStringLiteral("Cidade/UF"), QStringLiteral("CID_DESCUF"));
        caixa(b, x + l / 2, 40, l / 2, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
        b.linha(x, 58, x + l / 2 - 2, 58);
        b.rotulo(x, 59, l / 2 - 2, 4, QStringLiteral("Recebedor")).fonte = FonteLegenda;
        b.linha(x + l / 2 + 2, 58, x + l, 58);
        b.rotulo(x + l / 2 + 2, 59, l / 2 - 2, 4, QStringLiteral("Assinatura")).fonte = FonteLegenda;
    };
    // The copies cover 0 to 92 and 98 to 190, with the tear line at 95 in the middle of the gap.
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
    // The slip covers 54 to 190. The company name gives up its last 30 so that "RECIBO" can stand
    // at 160 on the same line.
    const double x = 54, l = 136;
    b.rotulo(x, 0, l - 30, 5, emp.Emp_Razao).fonte = FonteTitulo;
    b.rotulo(x + l - 30, 0, 30, 5, QStringLiteral("RECIBO")).fonte = FonteTitulo;
    b.rotulo(x, 5, l, 4, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_CidadeUF + QStringLiteral("  CNPJ: ") +
                              emp.Emp_cnpj)
        .fonte = FonteLegenda;
    // Needs a calculated control because a fixed wording and the record's name share one line; a
    // plain field prints only its column.
    b.calculado(x, 11, l, 5, [](const Registro &g) {
         return QStringLiteral("Recebi de ") + g.texto(QStringLiteral("PES_NOME"));
     }).fonte = FonteValor;
    caixa(b, x, 17, l, 9, QStringLiteral("Endereço"), QStringLiteral("PES_LOGNUMERO"));
    caixa(b, x, 27, l / 2, 9, QStringLiteral("Cidade/UF"), QStringLiteral("CID_DESCUF"));
    caixa(b, x + l / 2, 27, l / 2, 9, QStringLiteral("Contrato"), QStringLiteral("PES_CONTRATO"));
    caixa(b, x, 37, l / 3, 9, QStringLiteral("Vencimento"), QStringLiteral("RPG_DTVENCIMENTO"));
    caixa(b, x + l / 3, 37, l / 3, 9, QStringLiteral("Parcela"), QStringLiteral("RPG_PARCELA"));
    caixaCalculada(b, x + 2 * l / 3, 37, l / 3, 9, QStringLiteral("Valor"), valorTitulo, Qt::AlignRight);
    b.linha(x + l / 2, 54, x + l, 54);
    b.rotulo(x + l / 2, 55, l / 2, 4, QStringLiteral("Assinatura")).fonte = FonteLegenda;
    b.linha(0, 61, 190, 61).estilo = Qt::DashLine;
    return r;
}

// The header of the letters: logo, the company's name, address and phone.
void cabecalhoCarta(Relatorio &r, TDm &dm)
{
    const TInfoEmp &emp = sessao().InfoEmp;
    Banda &c = r.cabecalhoPagina;
    c.altura = 26;
    // An empty image holds the place, and CarregaLogo fills it; that is the only use of dm here.
    // As this is the page header, it is printed again on each further page of a long letter.
    Controle &logo = c.imagem(0, 0, 35, 20, QImage());
    CarregaLogo(logo, dm);
    Controle &t = c.rotulo(38, 0, 150, 7, emp.Emp_Razao);
    t.fonte = FonteTitulo;
    c.rotulo(38, 8, 150, 5, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_Bairro + QStringLiteral("-") +
                                emp.Emp_CidadeUF);
    c.rotulo(38, 13, 150, 5, QStringLiteral("Telefone: ") + emp.Emp_Fone);
    c.linha(0, 24, 190, 24);
}

// A paragraph that grows with its text.
Controle &paragrafo(Banda &b, double y, const QString &texto, double altura = 5)
{
    Controle &c = b.rotulo(0, y, 190, altura, texto);
    c.cresce = true;
    c.fonte = Fonte{QStringLiteral("Arial"), 10};
    return c;
}

// Builds the sentence that identifies the holder in all four letters, from the row of
// carregaTitular. The eight texts are replaced in a single pass, so a percent sign inside a name
// or address cannot be taken for another placeholder.
QString textoDoTitular(const QVariantMap &t)
{
    auto v = [&t](const char *c) { return t.value(QString::fromLatin1(c)).toString(); };
    return QStringLiteral("%1, portador(a) do CPF %2 e RG %3, residente à %4, %5 - %6, titular do contrato nº %7, "
                          "cadastrado em %8")
        .arg(v("PES_NOME"), v("PES_CPFCNPJ"), v("PES_RGIE"), v("PES_ENDERECO"), v("CID_DESCRICAO"), v("CID_UF"),
             v("PES_CONTRATO"), formataData(t.value(QStringLiteral("PES_DTCADASTRO")).toDate()));
}

// Reads the holder by member code, restricted to pes_natureza = 1, and gives no row otherwise.
// Street and number are coalesced because in SQL joining a null would make the whole address null;
// the city is a left join so that its absence does not lose the letter.
Linhas carregaTitular(TDm &dm, qint64 membro)
{
    return LeLinhas(dm,
                    QStringLiteral(
                        "select p.pes_nome, p.pes_cpfcnpj, p.pes_rgie, "
                        "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_endereco, "
                        "c.cid_descricao, c.cid_uf, p.pes_contrato, p.pes_dtcadastro "
                        "from pessoa p left join cidade c on c.cid_codigo = p.cid_codigo "
                        "where p.pes_codigo = ? and p.pes_natureza = 1"),
                    {membro});
}

// A dependant is found by member and dependant code together, so a dependant code belonging to
// another member gives no row. RelatorioCarta uses it for the text and carta() for the event
// title.
Linhas carregaDependente(TDm &dm, qint64 membro, int dependente)
{
    return LeLinhas(
        dm,
        QStringLiteral(
            "select d.dep_codigo, d.dep_nome, pr.prt_descricao, d.dep_dtcadastro, "
            "case when d.dep_sexo = 0 then 'MASCULINO' else 'FEMININO' end as dep_sexo, d.dep_cpf, d.dep_rg, "
            "d.dep_rgorgexp, d.dep_dtnascimento, d.dep_estcivil, d.dep_profissao, d.dep_religiao, d.dep_endereco, "
            "d.dep_numero, d.dep_cep, b.bai_descricao, c.cid_descricao, c.cid_uf, d.dep_fone, d.dep_celular "
            "from dependente d left join parentesco pr on pr.prt_codigo = d.prt_codigo "
            "left join bairro b on b.bai_codigo = d.bai_codigo left join cidade c on c.cid_codigo = d.cid_codigo "
            "where d.pes_codigo = ? and d.dep_codigo = ?"),
        {membro, dependente});
}

}  // namespace

// ---- booklets

Linhas CarregaCarne(TDm &dm, qint64 membro, int quantidade, bool maisRecentes)
{
    // A quantity of zero or less asks for nothing and skips the query. Otherwise the inner select
    // picks that many open, ungrouped titles and the outer one puts them in due-date order. With
    // twelve titles due January to December, a quantity of 3 and maisRecentes, the inner part
    // takes December, November and October, and the booklet comes out October, November, December.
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
        "where r.pes_codigo = ? and r.rpg_tipo = 1 and r.rpg_natureza = 1 and r.rpg_vlrpendente > 0 "
        "and coalesce(r.rpg_agrupamento, 0) = 0 "
        "order by r.rpg_dtvencimento %1, r.rpg_parcela %1) order by rpg_dtvencimento, rpg_parcela");
    // The one argument fills both %1 places, so due date and instalment sort in the same
    // direction. The bound values follow the order of the question marks: "first (?)" comes before
    // the member code.
    Linhas l = LeLinhas(dm, sql.arg(maisRecentes ? QStringLiteral("desc") : QString()), {quantidade, membro});
    // Three columns are added that the query does not return. Each row must get exactly three
    // values in this same order, or the names and values would no longer match.
    l.campos << QStringLiteral("RPG_MESEXTENSO") << QStringLiteral("PES_LOGNUMERO") << QStringLiteral("CONTAGEM");
    const int n = l.tamanho();
    for (int i = 0; i < n; ++i) {
        QVariantList &v = l.valores[i];
        const QVariantMap m = l.registro(i);
        // CONTAGEM is the place within this booklet and not the instalment number: the third of 12
        // loaded titles gets "3/12", even if it is instalment 27.
        v << MesExtenso(m.value(QStringLiteral("RPG_DTVENCIMENTO")))
          << m.value(QStringLiteral("PES_ENDERECO")).toString() + QStringLiteral(", ") +
                 m.value(QStringLiteral("PES_NUMERO")).toString()
          << QStringLiteral("%1/%2").arg(i + 1).arg(n);
    }
    return l;
}

// Picks the layout by document code and attaches the titles as its data. An unknown code gives
// null. The layouts differ in the columns they use, and all of those come from CarregaCarne, its
// three added ones included.
std::unique_ptr<Relatorio> RelatorioCarne(int documento, const Linhas &titulos)
{
    using namespace impresso;
    // Builds the three captions for slips that differ only in the brand name f. The flag is left
    // at its default, so these slips show the collector and no value.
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
        // Written out in full because its wording differs; the closing true switches it to the
        // seller and to printing the title's value.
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
        return nullptr;
    }
    // Attached once for all layouts; the report prints one slip for each row of titulos, in the
    // order CarregaCarne gave them.
    r->dados = dadosDe(titulos);
    return r;
}

// ---- receipt

std::optional<DadosRecibo> CarregaRecibo(TDm &dm, qint64 baixa)
{
    // One settlement can cover several titles, so this gives a row for each, oldest due date
    // first. The sum comes from a subselect on the settlement code and is thus repeated in each
    // row as the full amount paid.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select r.rpg_dtvencimento, p.pes_nome, p.pes_contrato, "
            "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_logradouro, "
            "coalesce(c.cid_descricao, '') || ' - ' || coalesce(c.cid_uf, '') as pes_cidade, "
            "col.col_codigo, col.col_nome, "
            "(select sum(x.bcx_valor) from bancocaixa x where x.bxa_codigo = b.bxa_codigo) as soma "
            "from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
            "join pessoa p on p.pes_codigo = r.pes_codigo left join cidade c on c.cid_codigo = p.cid_codigo "
            "left join caixa cx on cx.cai_codigo = b.cai_codigo left join colaborador col on col.col_codigo = cx.col_codigo "
            "where b.bxa_codigo = ? and r.rpg_tipo = 1 order by r.rpg_dtvencimento, r.rpg_parcela"),
        {baixa});
    // No row means the settlement does not exist or has no title of rpg_tipo 1; ImprimeRecibo then
    // returns false.
    if (l.vazio()) return std::nullopt;
    DadosRecibo d;
    auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    d.nome = v("PES_NOME").toString();
    d.contrato = v("PES_CONTRATO").toString();
    d.endereco = v("PES_LOGRADOURO").toString();
    d.cidade = v("PES_CIDADE").toString();
    d.caixa = v("COL_CODIGO").toString() + QStringLiteral(" - ") + v("COL_NOME").toString();
    // Taken from the first row only. Adding it up over the rows would multiply the payment: 100
    // paid for three titles would become 300.
    d.valorPago = Money::fromVariant(v("SOMA"));
    for (int i = 0; i < l.tamanho(); ++i) d.vencimentos << l.valor(i, QStringLiteral("RPG_DTVENCIMENTO")).toDate();
    return d;
}

relatorio::Documento DocumentoRecibo(const DadosRecibo &d, const QDate &hoje)
{
    const TInfoEmp &emp = sessao().InfoEmp;
    Relatorio r;
    // The roll grows by 5 for each due date, a little more than the 4.5 each detail line takes:
    // three dates give a paper length of 135.
    Bobina b(r, QStringLiteral("Recibo"), 120 + 5 * d.vencimentos.size(), 4.5);
    const double l = b.largura();
    b.empresa(QStringLiteral(" "));
    b.linha(QStringLiteral("RECIBO "), FonteTitulo);
    b.linha(QStringLiteral("Recebi de: ") + d.nome);
    b.linha(QStringLiteral("Contrato nº:") + d.contrato);
    b.linha(QStringLiteral("Residente a:") + d.endereco);
    b.linha(QStringLiteral("Cidade - Uf:") + d.cidade);
    b.linha(QStringLiteral("A importância de: ") + d.valorPago.toBr(), FonteValor);
    // With the step of 4.5 the company block ends at 20 (four lines and the gap of 2) and the six
    // lines after it at 47, so the band closes at 48.
    b.fecha(1);
    QStringList campos{QStringLiteral("VENCIMENTO")};
    // The due dates become one-column rows, so the detail band repeats itself once for each
    // settled title and the summary with cashier and date follows the last one.
    auto dados = std::make_shared<DadosMemoria>(campos);
    for (const QDate &v : d.vencimentos) dados->adiciona({formataData(v)});
    r.dados = dados;
    r.detalhe.altura = 4.5;
    r.detalhe.calculado(0, 0, l, 4, [](const Registro &g) {
        return QStringLiteral("Com vencimento em : ") + g.texto(QStringLiteral("VENCIMENTO"));
    });
    r.resumo.altura = 14;
    r.resumo.rotulo(0, 2, l, 4, QStringLiteral("Caixa : ") + d.caixa);
    r.resumo.rotulo(0, 7, l, 4,
                    emp.Emp_CidadeUF + QStringLiteral(" ,") + dataPorExtenso(hoje) + QStringLiteral("."));
    // gera() builds the finished document here, while r still exists; r and the band that b refers
    // to end with this function.
    return r.gera();
}

void ImprimeRecibo(const DadosRecibo &recibo, bool visualizar, QWidget *pai)
{
    // Printer and number of copies come from the receipt's usual destination; only the preview
    // choice is replaced by the caller's.
    DestinoImpressao destino = DestinoDocumento(impresso::Recibo);
    destino.visualizar = visualizar;
    EmiteDocumento(DocumentoRecibo(recibo), destino, pai);
}

bool ImprimeRecibo(TDm &dm, qint64 baixa, QWidget *pai)
{
    const auto d = CarregaRecibo(dm, baixa);
    // False means that nothing was printed: either the settlement gave no data or the company is
    // set to no receipt copies. The check belongs here because DestinoDocumento uses that same
    // number as its copies.
    if (!d || sessao().InfoEmp.Emp_qtdeViaRecibo <= 0) return false;
    ImprimeRecibo(*d, false, pai);
    return true;
}

// ---- guide

QString TextoProcedimento(int procedimento)
{
    // The code is used as an index, so it is checked first: 1 gives "PROCEDIMENTO", and -1 or 3
    // gives an empty text.
    static const char *const textos[] = {"CONSULTA", "PROCEDIMENTO", "CONSULTA + PROCEDIMENTO"};
    return procedimento >= 0 && procedimento <= 2 ? QString::fromLatin1(textos[procedimento]) : QString();
}

std::optional<DadosGuia> CarregaGuia(TDm &dm, qint64 requisicao)
{
    // Left joins throughout: a doctor or clinic removed since must not make the guide vanish.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select r.rme_codigo, r.pes_codigo, r.rme_data, r.rme_hora, r.rme_paciente, r.rme_valor, r.rme_microlog, "
            "r.rme_procedimento, m.med_nome, e.esp_descricao, c.cli_nome, "
            "iif(c.cli_codigo is null, '', coalesce(c.cli_endereco, '') || ', ' || coalesce(c.cli_numero, '')) "
            "as cli_logradouro, "
            "iif(cid.cid_codigo is null, '', coalesce(cid.cid_descricao, '') || ' - ' || coalesce(cid.cid_uf, '')) "
            "as cli_cidade "
            "from requisicaomedica r left join medico m on m.med_codigo = r.med_codigo "
            "left join clinica c on c.cli_codigo = r.cli_codigo "
            "left join especialidade e on e.esp_codigo = r.esp_codigo "
            "left join cidade cid on cid.cid_codigo = c.cid_codigo "
            "where r.rme_codigo = ?"),
        {requisicao});
    // Only a missing requisition ends up here, as the other tables are joined in a way that cannot
    // drop its row.
    if (l.vazio()) return std::nullopt;
    auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    DadosGuia g;
    g.numero = v("RME_CODIGO").toLongLong();
    g.pesCodigo = v("PES_CODIGO").toLongLong();
    g.data = v("RME_DATA").toDate();
    g.hora = v("RME_HORA").toString();
    g.paciente = v("RME_PACIENTE").toString();
    g.medico = v("MED_NOME").toString();
    g.especialidade = v("ESP_DESCRICAO").toString();
    g.clinica = v("CLI_NOME").toString();
    g.endereco = v("CLI_LOGRADOURO").toString();
    g.cidade = v("CLI_CIDADE").toString();
    g.atendente = v("RME_MICROLOG").toString();
    // The null test matters: toInt() turns null into 0, and the guide would then say "CONSULTA"
    // for a requisition that names no procedure.
    if (!v("RME_PROCEDIMENTO").isNull()) g.procedimento = TextoProcedimento(v("RME_PROCEDIMENTO").toInt());
    g.valor = Money::fromVariant(v("RME_VALOR"));
    return g;
}

std::unique_ptr<Relatorio> RelatorioGuia(const DadosGuia &g, int modelo)
{
    // Only two models exist, and they differ in the heading and in the brand within the closing
    // text. Any other number gives null, which guia() checks before printing.
    if (modelo != 1 && modelo != 2) return nullptr;
    const QString firma = modelo == 1 ? QStringLiteral("TALIVEX") : QStringLiteral("GANDREL");
    auto r = std::make_unique<Relatorio>();
    Bobina b(*r, QStringLiteral("Guia de consulta"), 150, 5);
    b.linha(modelo == 1 ? QStringLiteral("TALIVEX CLÍNICA MÉDICA") : QStringLiteral("GANDREL"), FonteTitulo);
    b.linha(QStringLiteral("GUIA DE CONSULTA Nº ") + QString::number(g.numero), FonteValor);
    b.linha(QStringLiteral("Data: ") + formataData(g.data) + QStringLiteral("  Hora: ") + g.hora);
    b.linha(QStringLiteral("Paciente: ") + g.paciente);
    b.linha(QStringLiteral("Médico: ") + g.medico);
    // This is the only line left out when it has no value; the others keep their caption even if
    // the text after it is empty.
    if (!g.especialidade.isEmpty()) b.linha(QStringLiteral("Especialidade: ") + g.especialidade);
    b.linha(QStringLiteral("Atendimento: ") + g.procedimento);
    b.linha(QStringLiteral("Clínica: ") + g.clinica);
    b.linha(g.endereco);
    b.linha(g.cidade);
    b.linha(QStringLiteral("Valor: ") + g.valor.toBr(), FonteValor);
    b.linha(QStringLiteral("Atendente: ") + g.atendente);
    b.espaco(3);
    b.linha(QStringLiteral("A FARMÁCIA %1 TEM O MENOR PREÇO ECONOMIZE TAMBÉM NA HORA DE COMPRAR O SEU MEDICAMENTO "
                           "COM DESCONTOS DE ATÉ 60%")
                .arg(firma));
    // The advertising text is longer than one line of the roll and grows beyond its own step, so
    // the band leaves 10 beneath it.
    b.fecha(10);
    return r;
}

// ---- letters and declarations

std::unique_ptr<Relatorio> RelatorioCarta(TDm &dm, int documento, qint64 membro, int dependente,
                                          const QString &motivo, const QDate &hoje)
{
    using namespace impresso;
    const TInfoEmp &emp = sessao().InfoEmp;
    const Linhas tit = carregaTitular(dm, membro);
    // Without a holder there is no letter. The dependant branch below returns null in the same
    // way, and carta() then stops before it writes an event.
    if (tit.vazio()) return nullptr;
    const QVariantMap t = tit.registro(0);
    auto r = std::make_unique<Relatorio>();
    cabecalhoCarta(*r, dm);
    Banda &b = r->titulo;
    double y = 2;
    // Each call places a paragraph and moves y down by 12, so the order of the calls is the order
    // on the page. y and b are captured by reference, which lets the signature part below go on
    // where the text stopped.
    auto par = [&](const QString &texto) {
        paragrafo(b, y, texto);
        y += 12;
    };
    const QString data = emp.Emp_CidadeUF + QStringLiteral(", ") + dataPorExtenso(hoje);
    switch (documento) {
    case ExclusaoDependente:
    case InclusaoDependente: {
        const Linhas dep = carregaDependente(dm, membro, dependente);
        if (dep.vazio()) return nullptr;
        const QVariantMap d = dep.registro(0);
        auto v = [&d](const char *c) { return d.value(QString::fromLatin1(c)).toString(); };
        const bool exclusao = documento == ExclusaoDependente;
        r->nome = exclusao ? QStringLiteral("Exclusão de dependente") : QStringLiteral("Inclusão de dependente");
        par(QStringLiteral("Á: ") + emp.Emp_Razao);
        par(QStringLiteral("Eu, %1, venho por meio desta solicitar a %2 do dependente abaixo relacionado.")
                .arg(textoDoTitular(t), exclusao ? QStringLiteral("exclusão") : QStringLiteral("inclusão")));
        // An exclusion needs only enough to identify the dependant, so it prints one line; an
        // inclusion prints the full record in three paragraphs.
        if (exclusao) {
            par(QStringLiteral("Código: %1   Nome: %2   Grau: %3   Inclusão: %4")
                    .arg(v("DEP_CODIGO"), v("DEP_NOME"), v("PRT_DESCRICAO"),
                         formataData(d.value(QStringLiteral("DEP_DTCADASTRO")).toDate())));
        } else {
            // A null marital status has to stay blank; toInt() would turn it into 0 and
            // EstadoCivil would be asked for the text of a status that was never entered.
            const QString estadoCivil = d.value(QStringLiteral("DEP_ESTCIVIL")).isNull()
                                            ? QString()
                                            : EstadoCivil(d.value(QStringLiteral("DEP_ESTCIVIL")).toInt());
            par(QStringLiteral("Nome: %1   Sexo: %2   CPF: %3   RG: %4   Órgão emissor: %5")
                    .arg(v("DEP_NOME"), v("DEP_SEXO"), v("DEP_CPF"), v("DEP_RG"), v("DEP_RGORGEXP")));
            par(QStringLiteral("Nascimento: %1   Estado civil: %2   Profissão: %3   Parentesco: %4   Religião: %5")
                    .arg(formataData(d.value(QStringLiteral("DEP_DTNASCIMENTO")).toDate()), estadoCivil,
                         v("DEP_PROFISSAO"), v("PRT_DESCRICAO"), v("DEP_RELIGIAO")));
            par(QStringLiteral("Endereço: %1, %2   CEP: %3   Bairro: %4   Cidade: %5 - %6   Fone: %7   Celular: %8")
                    .arg(v("DEP_ENDERECO"), v("DEP_NUMERO"), v("DEP_CEP"), v("BAI_DESCRICAO"), v("CID_DESCRICAO"),
                         v("CID_UF"), v("DEP_FONE"), v("DEP_CELULAR")));
        }
        break;
    }
    case DeclaracaoTransferencia:
        r->nome = QStringLiteral("Declaração de transferência");
        par(QStringLiteral("DECLARAÇÃO DE TRANSFERÊNCIA DE PLANO"));
        par(QStringLiteral("Eu, %1, declaro que solicito a transferência do meu plano para a empresa %2.")
                .arg(textoDoTitular(t), emp.Emp_Razao));
        break;
    case DeclaracaoCancelamento:
        r->nome = QStringLiteral("Declaração de cancelamento");
        par(QStringLiteral("Á: ") + emp.Emp_Razao);
        par(QStringLiteral("Eu, %1, venho por meio desta solicitar o cancelamento do meu contrato pelo motivo abaixo.")
                .arg(textoDoTitular(t)));
        // The reason is printed in capitals, as carta() also stores it in the event title. An
        // empty reason leaves an empty paragraph in its place.
        par(motivo.toUpper());
        break;
    default:
        return nullptr;
    }
    // The closing part is placed relative to the text. For a cancellation, three paragraphs bring
    // y from 2 to 38, the date stands at 44, the signature line at 64 and the holder's name at 65,
    // and the band ends at 72.
    y += 6;
    paragrafo(b, y, data);
    y += 20;
    b.linha(50, y, 140, y);
    Controle &assina = b.rotulo(50, y + 1, 90, 5, t.value(QStringLiteral("PES_NOME")).toString());
    assina.alinhamento = Qt::AlignHCenter;
    b.altura = y + 8;
    return r;
}

// ---- removal voucher

Linhas CarregaRemocao(TDm &dm, qint64 remocao)
{
    // rem_codigo also holds remittance codes of slips: only rows carrying a removal count.
    return LeLinhas(
        dm,
        QStringLiteral(
            "select first 1 r.rpg_dtvencimento, r.rpg_dtremocao, r.rpg_localremocao, r.rpg_hrremocao, r.rpg_valor, "
            "r.rpg_enderecoremocao, r.rpg_removido, p.pes_nome, p.pes_contrato, p.pes_codigo, r.rem_codigo, "
            "r.rpg_microloggerou, r.rpg_dthrgerou, p.pes_fone, p.pes_celular, r.rpg_historico, r.rpg_foneremocao, "
            "r.rpg_celularremocao, "
            "iif(c.col_codigo is null, '', c.col_codigo || ' ' || coalesce(c.col_nome, '')) as col_cobrador "
            "from recpag r join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 "
            "left join colaborador c on c.col_codigo = p.col_codcobrador "
            "where r.rem_codigo = ? and (r.rpg_dtremocao is not null or r.rpg_removido is not null)"),
        {remocao});
}

std::unique_ptr<Relatorio> RelatorioRemocao(const Linhas &rem)
{
    // No removal row gives null, which remocao() takes as the sign to leave without a message.
    if (rem.vazio()) return nullptr;
    const QVariantMap m = rem.registro(0);
    auto v = [&m](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    auto r = std::make_unique<Relatorio>();
    Bobina b(*r, QStringLiteral("Remoção"), 200, 5);
    const double l = b.largura();
    b.empresa(QStringLiteral("   "));
    b.linha(QStringLiteral("REMOÇÃO Nº ") + v("REM_CODIGO"), FonteTitulo);
    // The removal date is formatted once and printed twice, as "Emissão" near the top and again
    // beside the hour further down.
    const QString dataRemocao = formataData(m.value(QStringLiteral("RPG_DTREMOCAO")).toDate());
    b.linha(QStringLiteral("Emissão: ") + dataRemocao);
    b.linha(QStringLiteral("Funcionário: ") + v("RPG_MICROLOGGEROU"));
    b.linha(QStringLiteral("Representante: ") + v("COL_COBRADOR"));
    b.linha(QStringLiteral("Titular: ") + v("PES_NOME"));
    b.linha(QStringLiteral("Removido: ") + v("RPG_REMOVIDO"));
    b.linha(QStringLiteral("Endereço: ") + v("RPG_ENDERECOREMOCAO"));
    b.linha(QStringLiteral("Fone: ") + v("RPG_FONEREMOCAO"));
    b.linha(QStringLiteral("Celular: ") + v("RPG_CELULARREMOCAO"));
    b.linha(QStringLiteral("Local: ") + v("RPG_LOCALREMOCAO"));
    b.linha(QStringLiteral("Contrato: ") + v("PES_CONTRATO"));
    b.linha(QStringLiteral("Data: ") + dataRemocao + QStringLiteral("  Hora: ") + v("RPG_HRREMOCAO"));
    b.linha(QStringLiteral("Valor: ") + valorBr(m.value(QStringLiteral("RPG_VALOR"))), FonteValor);
    b.linha(QStringLiteral("Obs.: ") + v("RPG_HISTORICO"));
    b.fecha(2);
    // The signature goes into the summary band, below the voucher's text: a line at 12 with its
    // caption centred just beneath.
    r->resumo.altura = 18;
    r->resumo.linha(5, 12, l - 5, 12);
    r->resumo.rotulo(0, 13, l, 4, QStringLiteral("ASSINATURA DO REMOVIDO")).alinhamento = Qt::AlignHCenter;
    return r;
}

// ---- event

void GravaEventoImpressao(TDm &dm, qint64 membro, const QString &titulo, const QString &texto, const QString &tela)
{
    // The event has a transaction of its own, confirmed only after the write went through. A
    // std::exception on the way is swallowed here, so callers cannot tell whether the event was
    // stored and go on to print.
    try {
        Transacao t(dm);
        // The event's title column holds 100 characters: a longer title would lose the whole event.
        GravaEventoPessoa(QString::number(membro), tela, titulo.left(100), false, QStringLiteral("1"), texto);
        t.confirma();
    } catch (const std::exception &) {
        // History only: the printout goes on.
    }
}

// Collects in one place where each document goes: printer, preview and copies. What a branch does
// not set keeps DestinoImpressao's own default.
DestinoImpressao DestinoDocumento(int documento)
{
    using namespace impresso;
    const TInfoUsuario &u = sessao().InfoUsuario;
    DestinoImpressao d;
    if (ehCarne(documento)) {
        d.impressora = u.Usr_impCarne;
        // Two layouts are always previewed; the other booklets follow the user's setting, where
        // any value except 0 means preview.
        d.visualizar = documento == CarneKirvo || documento == CarneDastem || u.Usr_PreviewCarne != 0;
    } else if (documento == Remocao || documento == GuiaConsulta || documento == GuiaConsulta2) {
        d.impressora = u.Usr_MiniImpressora;
        // Here the setting must be exactly 1; unlike the booklet setting, another non-zero value
        // sends the paper straight to the printer.
        d.visualizar = u.Usr_PreviewRemRecAut == 1;
        d.copias = documento == Remocao ? 2 : 1;
    } else if (documento == Recibo) {
        d.impressora = u.Usr_MiniImpressora;
        // This number can be zero. ImprimeRecibo by settlement code stops before that matters, but
        // the overload that takes DadosRecibo does not check it.
        d.copias = sessao().InfoEmp.Emp_qtdeViaRecibo;
    } else {
        d.visualizar = true;  // letters and declarations: the current printer, from the preview
    }
    return d;
}

// ---- the entry

TFrmImpAssociado::TFrmImpAssociado(QWidget *pformulario, qint64 pCodAssociado, int pImpresso, int pDependente,
                                   const QString &pAux)
    : m_pai(pformulario), m_codigo(pCodAssociado), m_impresso(pImpresso), m_dependente(pDependente), m_aux(pAux)
{
    using namespace impresso;
    // The printing happens inside the constructor, so the object is finished with once it exists.
    // m_codigo changes its meaning with the document: member for booklets and letters, removal for
    // the voucher, settlement for the receipt, requisition for the guide. The letters are tested
    // as a range, so their codes must stay next to each other. A code that matches no branch
    // prints nothing.
    if (ehCarne(m_impresso)) carne();
    else if (m_impresso == Remocao) remocao();
    else if (m_impresso == Recibo) recibo();
    else if (m_impresso >= ExclusaoDependente && m_impresso <= DeclaracaoCancelamento) carta();
    else if (m_impresso == GuiaConsulta || m_impresso == GuiaConsulta2) guia();
}

void TFrmImpAssociado::carne()
{
    const TInfoCfg &cfg = sessao().InfoCfg;
    // The settings give the number of titles and which end of the list to take them from. A
    // quantity of 0 or a member without open titles gives no rows, and the method ends without
    // event or message.
    const Linhas l = CarregaCarne(Dm(), m_codigo, cfg.Cfg_QtdePclImpCarne, cfg.Cfg_tpOrdemCarne != 0);
    if (l.vazio()) return;
    GravaEventoImpressao(Dm(), m_codigo, QStringLiteral("IMPRESSÃO DE CARNÊ"), l.valor(0, QStringLiteral("PES_NOME")).toString());
    // The result can be used unchecked because this method runs only for codes accepted by
    // ehCarne, and RelatorioCarne has a case for each of those.
    EmiteDocumento(RelatorioCarne(m_impresso, l)->gera(), DestinoDocumento(m_impresso), m_pai);
}

void TFrmImpAssociado::remocao()
{
    try {
        const Linhas l = CarregaRemocao(Dm(), m_codigo);
        auto r = RelatorioRemocao(l);
        if (!r) return;
        // m_codigo is the removal here, so the member for the history entry has to come from the
        // loaded row.
        GravaEventoImpressao(Dm(), l.valor(0, QStringLiteral("PES_CODIGO")).toLongLong(),
                             QStringLiteral("IMPRESSÃO DE REMOÇÃO Nº ") + QString::number(m_codigo),
                             l.valor(0, QStringLiteral("PES_NOME")).toString());
        EmiteDocumento(r->gera(), DestinoDocumento(impresso::Remocao), m_pai);
    } catch (const std::exception &) {
        // Covers loading, layout and printing alike: a std::exception from any of them ends in
        // this one message and does not reach the caller.
        Mensagem(ErroRemocao, MsgInformacao);
    }
}

// The result is ignored, so an unknown settlement or a company set to no copies ends without a
// message. No history entry is written for a receipt.
void TFrmImpAssociado::recibo() { ImprimeRecibo(Dm(), m_codigo, m_pai); }

void TFrmImpAssociado::carta()
{
    using namespace impresso;
    auto r = RelatorioCarta(Dm(), m_impresso, m_codigo, m_dependente, m_aux);
    if (!r) return;
    QString titulo;
    const QString texto = QString::number(m_codigo);
    if (m_impresso == ExclusaoDependente || m_impresso == InclusaoDependente) {
        // Read again because RelatorioCarta hands back only the finished layout. It returned a
        // letter, so it had found this dependant a moment ago.
        const Linhas d = carregaDependente(Dm(), m_codigo, m_dependente);
        // GravaEventoImpressao cuts titles at 100 characters. The fixed text with its line break
        // takes 58 here, which leaves 42 for the dependant's name; a longer name loses its end.
        titulo = (m_impresso == ExclusaoDependente ? QStringLiteral("IMPRESSÃO DE DOCTO DE EXCLUSÃO DE DEPENDENTE")
                                                   : QStringLiteral("IMPRESSÃO DE DOCTO DE INCLUSÃO DE DEPENDENTE")) +
                 QStringLiteral("\rDEPENDENTE : ") + d.valor(0, QStringLiteral("DEP_NOME")).toString();
    } else if (m_impresso == DeclaracaoTransferencia) {
        titulo = QStringLiteral("IMPRESSÃO DE DECLARAÇÃO DE TRANSFERÊNCIA");
    } else {
        // Only the cancellation can still arrive here, as RelatorioCarta gave null for unknown
        // codes. The fixed part takes 36 characters, so 64 of the reason are kept in the event
        // title.
        titulo = QStringLiteral("IMPRESSÃO DE CANCELAMENTO \rMOTIVO : ") + m_aux.toUpper();
    }
    GravaEventoImpressao(Dm(), m_codigo, titulo, texto);
    EmiteDocumento(r->gera(), DestinoDocumento(m_impresso), m_pai);
}

void TFrmImpAssociado::guia()
{
    const auto g = CarregaGuia(Dm(), m_codigo);
    if (!g) return;
    // The guide's event goes through the writer's own transaction: a failure there reaches the caller.
    GravaEventoPessoa(QString::number(g->pesCodigo), Tela,
                      QStringLiteral("IMPRESSÃO DE GUIA DE CONSULTA Nº ") + QString::number(g->numero), true,
                      QStringLiteral("1"), g->paciente);
    // Model 0 is told to the user as not configured. Other unknown models are caught by the null
    // result of RelatorioGuia and end without a message.
    const int modelo = sessao().InfoEmp.Emp_ModGuiaConsulta;
    if (modelo == 0) {
        Mensagem(QStringLiteral("Impresso não configurado."), MsgInformacao);
        return;
    }
    auto r = RelatorioGuia(*g, modelo);
    if (!r) return;
    // The try covers only building and sending the document; an error while loading the guide or
    // writing its event goes on to the caller.
    try {
        EmiteDocumento(r->gera(), DestinoDocumento(m_impresso), m_pai);
    } catch (const std::exception &) {
        Mensagem(ErroRemocao, MsgInformacao);
    }
}

void RegistraImpressosAssociado()
{
    RegistraTela(QStringLiteral("TFrmImpCarterinha"),
                 [](QWidget *janela, const QVariant &) -> QDialog * { return new TFrmImpCarterinha(janela); });
    // The list names the arguments by position for callers that pass a plain list: {57, 4} arrives
    // as codigo = 57 and documento = 4. Callers may pass a map with the same names instead.
    RegistraImpressao(Tela, {QStringLiteral("codigo"), QStringLiteral("documento"), QStringLiteral("dependente"),
                             QStringLiteral("motivo")},
                      [](QWidget *janela, const QVariantMap &m) {
        using namespace impresso;
        const int documento = m.value(QStringLiteral("documento")).toInt();
        // The voucher, the receipt and the guide read a key of their own: removal, settlement, requisition.
        const bool chavePropria =
            documento == Remocao || documento == Recibo || documento == GuiaConsulta || documento == GuiaConsulta2;
        // For documents with a key of their own, "chave" comes first. With chave = 90 and codigo =
        // 12 a receipt uses 90, while a booklet uses 12; without "chave" both fall back to codigo
        // and then to pes_codigo.
        const QVariant chave = chavePropria && m.value(QStringLiteral("chave")).isValid()
                                   ? m.value(QStringLiteral("chave"))
                                   : ArgumentoImpressao(m, "codigo", "pes_codigo");
        // A temporary on purpose: its constructor does the printing and the object is gone at the
        // end of the statement, so nothing has to be kept or freed.
        TFrmImpAssociado(janela, chave.toLongLong(), documento,
                         ArgumentoImpressao(m, "dependente", "dep_codigo").toInt(),
                         ArgumentoImpressao(m, "motivo", "aux").toString());
    });
}

QVariant ArgumentoImpressao(const QVariantMap &m, const char *chave, const char *alternativa)
{
    // The alternative name counts only when the first is absent. A first key that is present with
    // 0 or an empty text still wins.
    const QVariant v = m.value(QString::fromLatin1(chave));
    return v.isValid() ? v : m.value(QString::fromLatin1(alternativa));
}

void RegistraImpressao(const QString &nome, const QStringList &posicoes,
                       std::function<void(QWidget *, const QVariantMap &)> imprime)
{
    // The names are copied and the function is moved into the action, because it runs long after
    // the parameters of this registration are gone.
    RegistraAcao(nome, [posicoes, imprime = std::move(imprime)](QWidget *janela, const QVariant &arg) {
        QVariantMap m = arg.toMap();
        if (arg.typeId() == QMetaType::QVariantList) {
            const QVariantList l = arg.toList();
            // Positions are matched up to the shorter of the two lists: surplus arguments are
            // ignored, and missing ones leave their key out, so that ArgumentoImpressao can still
            // try the alternative name.
            for (int i = 0; i < std::min(l.size(), posicoes.size()); ++i) m.insert(posicoes[i], l[i]);
        }
        try {
            // A report error is shown to the user here for each action registered this way; other
            // exceptions pass through to whoever started the action.
            imprime(janela, m);
        } catch (const ErroRelatorio &e) {
            Mensagem(e.mensagem(), MsgErro);
        }
    });
}

}  // namespace velkor

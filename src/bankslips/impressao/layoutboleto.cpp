// Positions are pixels of a 96 dpi page (as the slip forms were drawn), turned
// into millimetres as they are placed.

#include "bankslips/impressao/layoutboleto.h"

#include "bankslips/erroboleto.h"

#include "core/report/fontes.h"

#include <QHash>

namespace velkor {

using namespace relatorio;

namespace {

// Lays out payment slips as a report of one detail band, from records to a generated document. The
// records are copied into a data table whose columns carry the field names, and the two layouts
// place controls bound to those names through Desenho, which turns pixels into millimetres. Both
// layouts share boxesFicha for the block of boxes, driven by a Ficha that holds sizes and
// captions. Controls that need more than a field's text are computed by lambdas or filled in by
// the band's hook. DocumentoBoletos picks the layout and runs the report.
const QString kTesoura = QStringLiteral("\u2702");
// The standard slip's band, in pixels: where the payer's receipt and the
// compensation form start (each 12 below the cut line before it), and its end.
constexpr double kInicioRecibo = 222, kInicioCompensacao = 662, kFimBoleto = 1076;
// Added to the band's positions by PartesDoBoletoPadrao, which answers from the top of the page.
// It also bounds the band: 1076 pixels are 284.7 mm, so the full slip ends at 289.7 mm, just above
// the 5 mm bottom margin of an A4 page (292 mm).
constexpr double kMargemTopo = 5;  // millimetres, of both layouts
// The height of a caption, in pixels per point of its font (a point is 4/3 of
// a pixel, and a line a little more than its font).
constexpr double kLinhaPorPonto = 1.6;

// The text of the logo box, by the three digits of NumeroBanco: the bank's
// code and name, until the layouts get the banks' pictures.
QHash<QString, QString> nomesDosBancos(const std::vector<RegistroBoleto> &registros)
{
    QHash<QString, QString> nomes;
    for (const RegistroBoleto &r : registros) {
        const QString codigo = r.NumeroBanco.left(3);
        // A run of slips mostly repeats few banks, so a code already in the table is not looked up
        // again.
        if (nomes.contains(codigo)) continue;
        TRLBanco banco;
        banco.setCodigo(codigo);
        QString nome;
        try {
            // A bank whose Nome() raises ErroBoleto still gets an entry, with the generic word
            // after its code, so one unknown bank does not stop the whole run.
            nome = banco.Nome();
        } catch (const ErroBoleto &) {
            nome = QStringLiteral("Banco");
        }
        nomes.insert(codigo, codigo + u' ' + nome);
    }
    return nomes;
}

// Places controls of one band, in pixels from an origin.
class Desenho {
public:
    // Keeps a reference to the band, so a Desenho must not outlive it. The origin stays in pixels
    // and is added before the conversion to millimetres, so parts can be moved without touching
    // the positions inside them.
    Desenho(Banda &b, double x0 = 0, double y0 = 0) : m_b(b), m_x0(x0), m_y0(y0) {}

    // The same band from another origin (in pixels from the band's corner).
    Desenho em(double x0, double y0) const { return Desenho(m_b, x0, y0); }
    // The same band from an origin this far from this one's.
    Desenho desloca(double dx, double dy) const { return Desenho(m_b, m_x0 + dx, m_y0 + dy); }

    // Returns the control it placed, as do the other placing methods that return one, so the
    // caller can set a name or hide it straight away.
    Controle &texto(double x, double y, double l, double a, const QString &t, double pt, bool negrito = false,
                    Qt::Alignment al = Qt::AlignLeft)
    {
        return estilo(m_b.rotulo(mx(x), my(y), px(l), px(a), t), pt, negrito, al);
    }
    Controle &campo(double x, double y, double l, double a, const QString &campo, double pt, bool negrito = false,
                    Qt::Alignment al = Qt::AlignLeft)
    {
        return estilo(m_b.campo(mx(x), my(y), px(l), px(a), campo), pt, negrito, al);
    }
    // The function is kept by the control and runs when the report is generated, after the layout
    // function has returned. Whatever it needs must be captured by value.
    Controle &calculado(double x, double y, double l, double a, std::function<QString(const Registro &)> f,
                        double pt, bool negrito = false, Qt::Alignment al = Qt::AlignLeft)
    {
        return estilo(m_b.calculado(mx(x), my(y), px(l), px(a), std::move(f)), pt, negrito, al);
    }
    void moldura(double x, double y, double l, double a) { m_b.retangulo(mx(x), my(y), px(l), px(a), Qt::black); }
    // A framed box: its caption at the top, then the field (or a fixed text).
    Controle &caixa(double x, double y, double l, double a, const QString &legenda, const QString &campo,
                    double ptLegenda, double ptValor, bool negrito = false, Qt::Alignment al = Qt::AlignLeft)
    {
        // The value takes what the caption leaves. In a box 24 high with a 6 pt caption, the
        // caption's line is 6 * 1.6 = 9.6, the field starts 10.6 below the top and has 13.4 left,
        // enough for an 8 pt line of 12.8.
        moldura(x, y, l, a);
        texto(x + 2, y + 1, l - 4, ptLegenda * kLinhaPorPonto, legenda, ptLegenda);
        const double topo = y + 1 + ptLegenda * kLinhaPorPonto;
        // The parameter `campo` hides the method of the same name, hence `this->`. The control
        // returned is the value, not the frame or the caption, so naming or hiding it leaves the
        // box standing.
        return this->campo(x + 3, topo, l - 6, a - (topo - y), campo, ptValor, negrito, al);
    }
    Controle &caixaFixa(double x, double y, double l, double a, const QString &legenda, const QString &valor,
                        double ptLegenda, double ptValor)
    {
        moldura(x, y, l, a);
        texto(x + 2, y + 1, l - 4, ptLegenda * kLinhaPorPonto, legenda, ptLegenda);
        return texto(x + 3, y + 1 + ptLegenda * kLinhaPorPonto, l - 6, a - 2 - ptLegenda * kLinhaPorPonto, valor, ptValor);
    }
    void linha(double x1, double y1, double x2, double y2, double espessura = 0.2)
    {
        m_b.linha(mx(x1), my(y1), mx(x2), my(y2), espessura);
    }
    // A dotted cut line with the scissors at its start.
    void corte(double x1, double y1, double x2, double y2)
    {
        // The scissors' box is 14 square and is shifted back by about half across the line, so the
        // sign sits on it: 6 to the left of a vertical cut, 7 above a horizontal one. A line
        // counts as vertical when both x are equal.
        Controle &c = m_b.linha(mx(x1), my(y1), mx(x2), my(y2), 0.2);
        c.estilo = Qt::DotLine;
        const bool vertical = x1 == x2;
        texto(vertical ? x1 - 6 : x1, vertical ? y1 : y1 - 7, 14, 14, kTesoura, 9);
    }
    void barras(double x, double y, double l, double a)
    {
        // Interleaved 2 of 5 codes digits in pairs, so CodigoBarra has to hold an even number of
        // digits. The bars are bound to the field and change with each record.
        m_b.codigoBarras(mx(x), my(y), px(l), px(a), Simbologia::Intercalado2de5, QStringLiteral("CodigoBarra"));
    }

private:
    static Controle &estilo(Controle &c, double pt, bool negrito, Qt::Alignment al)
    {
        c.fonte.tamanho = pt;
        c.fonte.negrito = negrito;
        c.alinhamento = al;
        return c;
    }
    // For positions only. Widths and heights go through px alone, since adding the origin would
    // stretch them.
    double mx(double x) const { return px(m_x0 + x); }
    double my(double y) const { return px(m_y0 + y); }

    Banda &m_b;
    double m_x0, m_y0;
};

// The logo box: the bank's code and name, broken into at most two lines.
void logo(Desenho d, double x, double y, double l, double a, const QHash<QString, QString> &nomes, double pt)
{
    // The font used to measure must match the one the control prints with (same size, bold), or
    // the lines would break at the wrong width. A third line and those after it are dropped.
    Fonte fonte;
    fonte.tamanho = pt;
    fonte.negrito = true;
    const double largura = px(l);
    d.calculado(x, y, l, a,
                [nomes, fonte, largura](const Registro &r) {
                    const QString nome = nomes.value(r.texto(QStringLiteral("NumeroBanco")).left(3));
                    return quebraLinhas(fonte, nome, largura).mid(0, 2).join(u'\n');
                },
                pt, true)
        .nome = QStringLiteral("Logo");
}

// How the payer's receipt and the compensation forms differ.
struct Ficha {
    // The layouts fill this struct by position, so a field added or moved here has to be moved in
    // their initialisers too. Sizes are pixels, except the two font sizes in points.
    double largura;        // the whole form
    double direita;        // the right column of due date, slip number and values
    double linha;          // a row of boxes
    double ptLegenda, ptValor;
    bool compensacao;      // discount, fine and write-off code filled in
    QString agencia;       // caption of the agency and beneficiary code
    QString inscricaoPagador;
};

// The boxes from "Local de Pagamento" to "Sacador:"; returns the height used.
double boxesFicha(Desenho d, const Ficha &f)
{
    // X is where the right column starts and the width of the left part. With the standard slip's
    // 764 and 170 it is 594. Everything below is placed from X, W and h, so the same code serves
    // the narrower form of the booklet.
    const double L = f.largura, X = L - f.direita, W = f.direita, h = f.linha;
    const double pl = f.ptLegenda, pv = f.ptValor;
    double y = 0;
    d.caixa(0, y, X, h, QStringLiteral("Local de Pagamento"), QStringLiteral("LocalPagamento"), pl, pv);
    d.caixa(X, y, W, h, QStringLiteral("Vencimento"), QStringLiteral("DataVencimento"), pl, pv, true, Qt::AlignRight);
    y += h;

    // The beneficiary takes two lines: name and address.
    const double lv = pv * kLinhaPorPonto;  // a line of values
    const double topo = 1 + pl * kLinhaPorPonto;
    // Room for the caption and two value lines: with 6 and 8 pt, 10.6 + 25.6 + 2 = 38.2. The
    // name's control spans both lines, and the address is placed over its lower half, one line
    // down and a point smaller.
    const double hb = topo + 2 * lv + 2;
    const double xCpf = X - X * 0.26;
    d.caixa(0, y, xCpf, hb, QStringLiteral("Beneficiário"), QStringLiteral("NomeCedente"), pl, pv);
    d.campo(3, y + topo + lv, xCpf - 6, lv, QStringLiteral("EnderecoCedente"), pv - 1);
    d.caixa(xCpf, y, X - xCpf, hb, QStringLiteral("CPF / CNPJ"), QStringLiteral("CpfCnpjCedente"), pl, pv);
    d.caixa(X, y, W, hb, f.agencia, QStringLiteral("CodigoCedente"), pl, pv, false, Qt::AlignRight);
    y += hb;

    // Six boxes across, at shares of the left part.
    const double a1 = X * 0.17, a2 = X * 0.42, a3 = X * 0.55, a4 = X * 0.63;
    d.caixa(0, y, a1, h, QStringLiteral("Data do Documento"), QStringLiteral("DataDocumento"), pl, pv);
    d.caixa(a1, y, a2 - a1, h, QStringLiteral("Número do Documento"), QStringLiteral("NumeroDocumento"), pl, pv);
    d.caixa(a2, y, a3 - a2, h, QStringLiteral("Espécie Doc."), QStringLiteral("EspecieDoc"), pl, pv);
    d.caixa(a3, y, a4 - a3, h, QStringLiteral("Aceite"), QStringLiteral("Aceite"), pl, pv);
    d.caixa(a4, y, X - a4, h, QStringLiteral("Data do Processamento"), QStringLiteral("DataProcessamento"), pl, pv);
    d.caixa(X, y, W, h, QStringLiteral("Nosso Número"), QStringLiteral("NossoNumero"), pl, pv, false, Qt::AlignRight);
    y += h;

    const double b1 = X * 0.17, b2 = X * 0.30, b3 = X * 0.43, b4 = X * 0.71;
    d.caixa(0, y, b1, h, QStringLiteral("Uso do Banco"), QStringLiteral("UsoBanco"), pl, pv);
    d.caixa(b1, y, b2 - b1, h, QStringLiteral("Carteira"), QStringLiteral("Carteira"), pl, pv);
    d.caixaFixa(b2, y, b3 - b2, h, QStringLiteral("Espécie"), QStringLiteral("R$"), pl, pv);
    d.caixa(b3, y, b4 - b3, h, QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), pl, pv);
    // The multiplication sign straddles the border of the two boxes, from 8 before it to 4 after,
    // so it reads as quantity times value.
    d.texto(b4 - 8, y + h / 2 - 4, 12, 10, QStringLiteral("x"), pl);
    d.caixa(b4, y, X - b4, h, QStringLiteral("Valor"), QStringLiteral("ValorMoeda"), pl, pv);
    // The name lets the booklet's hook find this value and hide it when it is zero. It must stay
    // the same as the one used in BoletoCarne.
    d.caixa(X, y, W, h, QStringLiteral("( = ) Valor do Documento"), QStringLiteral("ValorDocumento"), pl, pv, true,
            Qt::AlignRight)
        .nome = QStringLiteral("ValorDocumentoFicha");
    y += h;

    // Instructions at the left, the three value boxes at the right.
    const double hi = 3 * h;
    d.moldura(0, y, X, hi);
    d.texto(2, y + 1, X - 4, pl * kLinhaPorPonto,
            QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                           "beneficiário.)"),
            pl);
    const Fonte fonteInstrucoes{QStringLiteral("Arial"), pv};
    // The number of whole lines that fit under the caption, and at least one even in a very low
    // box. Instruction lines past that number are not printed, so a long text cannot run into the
    // payer's box.
    const int cabem = std::max(1, int((px(hi - pl * kLinhaPorPonto - 2)) / alturaLinha(fonteInstrucoes)));
    d.calculado(3, y + 1 + pl * kLinhaPorPonto, X - 6, hi - pl * kLinhaPorPonto - 2,
                [cabem](const Registro &r) {
                    // Trailing blank lines are dropped before the cut. An empty text splits into
                    // one empty line, which the loop removes as well.
                    QStringList l = r.texto(QStringLiteral("Instrucoes")).split(u'\n');
                    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
                    return l.mid(0, cabem).join(u'\n');
                },
                pv)
        .nome = QStringLiteral("Instrucoes");
    const QString vazio;
    d.caixa(X, y, W, h, QStringLiteral("( - ) Desconto / Abatimento"), f.compensacao ? QStringLiteral("Desconto") : vazio,
            pl, pv, false, Qt::AlignRight);
    d.caixa(X, y + h, W, h, QStringLiteral("( + ) Mora / Multa"), f.compensacao ? QStringLiteral("MoraMulta") : vazio,
            pl, pv, false, Qt::AlignRight);
    d.caixa(X, y + 2 * h, W, h, QStringLiteral("( = ) Valor Cobrado"), vazio, pl, pv);
    y += hi;

    // The payer: three lines at the left; registration and write-off code at the right.
    const double hp = 2 * (topo + lv) + 2;
    d.moldura(0, y, L, hp);
    d.texto(2, y + 1, 40, pl * kLinhaPorPonto, QStringLiteral("Pagador:"), pl);
    const double passo = (hp - 4) / 3;
    d.campo(42, y + 2, X - 44, lv, QStringLiteral("NomeSacado"), pv);
    d.campo(42, y + 2 + passo, X - 44, lv, QStringLiteral("EnderecoSacado"), pv);
    d.campo(42, y + 2 + 2 * passo, X - 44, lv, QStringLiteral("CidadeSacado"), pv);
    d.texto(X + 2, y + 1, W - 4, pl * kLinhaPorPonto, f.inscricaoPagador, pl);
    d.campo(X + 3, y + topo, W - 6, lv, QStringLiteral("CpfCnpjSacado"), pv);
    const double yb = y + topo + lv;
    d.texto(X + 2, yb, W - 4, pl * kLinhaPorPonto, QStringLiteral("Código de Baixa"), pl);
    // The payer's receipt shows the slip number under this caption, and the compensation forms
    // show the write-off code. This caption starts at yb itself, not a pixel below, which is why
    // the field starts at topo - 1.
    d.campo(X + 3, yb + topo - 1, W - 6, lv, f.compensacao ? QStringLiteral("CodigoBaixa") : QStringLiteral("NossoNumero"),
            pv);
    y += hp;

    d.texto(2, y + 1, 40, pl * kLinhaPorPonto, QStringLiteral("Sacador:"), pl);
    d.campo(42, y + 1, X - 44, lv, QStringLiteral("SacadorAvalista"), pv);
    // The guarantor's line lies below the frame but counts in the height, so the caller can place
    // its text and bars right after it. The standard slip's boxes come to 243.8.
    return y + pv * kLinhaPorPonto;
}

// The heading row of a part: logo, bank number and a text at the right.
void cabecalhoParte(Desenho d, double largura, const QHash<QString, QString> &nomes, double ptNumero)
{
    // The row ends with the rule at 40. Callers start their boxes at that same 40, so both have to
    // change together.
    logo(d, 0, 4, 150, 34, nomes, 9);
    d.linha(155, 8, 155, 40, 0.4);
    d.campo(158, 10, 92, 30, QStringLiteral("NumeroBanco"), ptNumero, true, Qt::AlignHCenter);
    d.linha(252, 8, 252, 40, 0.4);
    d.linha(0, 40, largura, 40, 0.4);
}

std::shared_ptr<DadosMemoria> dadosDosRegistros(const std::vector<RegistroBoleto> &registros)
{
    // Columns and rows walk the same field table in the same order, so each value lands under its
    // own name. A field is available to the layouts under the name that table gives it. The values
    // are copied, so the report does not depend on the records afterwards.
    QStringList campos;
    for (const CampoRegistroBoleto &c : CamposRegistroBoleto()) campos << QString::fromLatin1(c.nome);
    auto dados = std::make_shared<DadosMemoria>(campos);
    for (const RegistroBoleto &r : registros) {
        QVariantList linha;
        linha.reserve(campos.size());
        for (const CampoRegistroBoleto &c : CamposRegistroBoleto()) linha << r.*c.membro;
        dados->adiciona(std::move(linha));
    }
    return dados;
}

std::unique_ptr<Relatorio> novoRelatorio(const std::vector<RegistroBoleto> &registros, double esquerda)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Boletos");
    r->papel = Papel::A4();
    // The left margin is the one setting of the page that differs between the layouts: 3 mm for
    // the standard slip, 8 mm for the booklet.
    r->papel.margemEsquerda = esquerda;
    r->papel.margemTopo = kMargemTopo;
    r->papel.margemDireita = 5;
    r->papel.margemInferior = 5;
    r->dados = dadosDosRegistros(registros);
    return r;
}

}  // namespace

std::unique_ptr<Relatorio> BoletoPadrao(const std::vector<RegistroBoleto> &registros, bool comEntrega)
{
    auto rel = novoRelatorio(registros, 3);
    const auto nomes = nomesDosBancos(registros);
    Banda &b = rel->detalhe;
    // Without the delivery receipt the other two parts move up by its place.
    const double acima = comEntrega ? 0 : kInicioRecibo;
    b.altura = px(kFimBoleto - acima);
    constexpr double L = 764;
    Desenho d(b, 0, -acima);

    // Delivery receipt: captions of 8 pt; the reasons for a failed delivery at the right.
    if (comEntrega) {
        Desenho p = d;
        cabecalhoParte(p, L, nomes, 18);
        p.texto(260, 16, L - 262, 20, QStringLiteral("Comprovante de Entrega"), 10, true, Qt::AlignRight);
        const double h = 30, E = 544, pl = 8, pv = 8;
        double y = 40;
        p.caixa(0, y, 384, h, QStringLiteral("Beneficiário"), QStringLiteral("NomeCedente"), pl, pv);
        p.caixa(384, y, E - 384, h, QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("CodigoCedente"), pl,
                pv);
        y += h;
        p.caixa(0, y, 384, h, QStringLiteral("Pagador"), QStringLiteral("NomeSacado"), pl, pv);
        p.caixa(384, y, E - 384, h, QStringLiteral("Nosso Número"), QStringLiteral("NossoNumero"), pl, pv);
        y += h;
        p.caixa(0, y, 110, h, QStringLiteral("Vencimento"), QStringLiteral("DataVencimento"), pl, pv);
        p.caixa(110, y, 160, h, QStringLiteral("Número do Documento"), QStringLiteral("NumeroDocumento"), pl, pv);
        p.caixaFixa(270, y, 60, h, QStringLiteral("Espécie"), QStringLiteral("R$"), pl, pv);
        p.caixa(330, y, E - 330, h, QStringLiteral("Valor do Documento"), QStringLiteral("ValorDocumento"), pl, pv, false,
                Qt::AlignRight);
        y += h;
        double x = 0;
        // The widths add up to E: 150 + 80 + 154 + 70 + 90 = 544. The first three make 384, which
        // keeps the border in line with the boxes above and below.
        for (auto [largura, legenda] : {std::pair{150.0, "Recebi(emos) o bloqueto"}, std::pair{80.0, "Data"},
                                         std::pair{154.0, "Assinatura"}, std::pair{70.0, "Data"},
                                         std::pair{E - 454.0, "Entregador"}}) {
            p.caixaFixa(x, y, largura, h, QString::fromUtf8(legenda), {}, pl, pv);
            x += largura;
        }
        y += h;
        p.caixa(0, y, 384, h, QStringLiteral("Local de Pagamento"), QStringLiteral("LocalPagamento"), pl, pv);
        p.caixa(384, y, E - 384, h, QStringLiteral("Data do Processamento"), QStringLiteral("DataProcessamento"), pl, pv);
        y += h;
        // The frame spans the five rows at the left, from 40 to 190. The ten reasons start at 56
        // and are 13 apart, so the last ends at 185. One more would cross the frame.
        p.moldura(E, 40, L - E, y - 40);
        p.texto(E + 4, 42, L - E - 8, 13, QStringLiteral("Motivos de não entrega"), pl, true);
        double ym = 56;
        for (const char *motivo : {"(   ) Mudou-se", "(   ) Recusado", "(   ) Desconhecido", "(   ) Ausente",
                                   "(   ) Não procurado", "(   ) Endereço insuficiente", "(   ) Não existe n.º indicado",
                                   "(   ) Falecido", "(   ) Outros (especificar)", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"}) {
            p.texto(E + 6, ym, L - E - 10, 12, QString::fromUtf8(motivo), 7);
            ym += 13;
        }
    }
    // Without the delivery receipt there is nothing to cut off here, and the line would fall 12
    // pixels above the band.
    if (comEntrega) d.corte(0, kInicioRecibo - 12, L, kInicioRecibo - 12);

    const Ficha recibo{L, 170, 24, 6, 8, false, QStringLiteral("Agência / Código do beneficiário"),
                       QStringLiteral("CPF / CNPJ")};
    // Payer's receipt.
    {
        Desenho p = d.desloca(0, kInicioRecibo);
        cabecalhoParte(p, L, nomes, 18);
        p.texto(260, 16, L - 262, 20, QStringLiteral("Recibo do Pagador"), 10, true, Qt::AlignRight);
        const double fim = 40 + boxesFicha(p.desloca(0, 40), recibo);
        p.texto(2, fim + 4, 560, 11,
                QStringLiteral("Recebimento através do cheque número                         do banco"), 7);
        p.texto(2, fim + 15, 560, 11, QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
                7);
        p.texto(2, fim + 26, 560, 11, QStringLiteral("banco sacado."), 7);
        p.texto(L - 170, fim + 4, 168, 11, QStringLiteral("Autenticação Mecânica"), 7);
    }
    d.corte(0, kInicioCompensacao - 12, L, kInicioCompensacao - 12);

    // Compensation form, the bars at the bottom left.
    {
        Desenho p = d.desloca(0, kInicioCompensacao);
        cabecalhoParte(p, L, nomes, 18);
        p.campo(258, 14, L - 260, 24, QStringLiteral("LinhaDigitavel"), 12, true, Qt::AlignRight);
        // The same sizes and captions with one flag turned on, so the boxes of both parts line up
        // and have the same height.
        Ficha compensacao = recibo;
        compensacao.compensacao = true;
        const double fim = 40 + boxesFicha(p.desloca(0, 40), compensacao);
        p.texto(L - 300, fim + 2, 298, 11, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 7, false,
                Qt::AlignRight);
        // With the boxes ending at 283.8, the bars go from 299.8 to 355.8 within the part, which
        // is 1017.8 in the full band and still inside its 1076.
        p.barras(12, fim + 16, 490, 56);
    }
    // Bound to the record like the other fields but not printed, so its place over the corner does
    // not matter. It goes straight to the band, without the shifted origin.
    Controle &referencia = b.campo(0, 0, px(100), px(12), QStringLiteral("Referencia"));
    referencia.visivel = false;
    return rel;
}

// Where the payer's receipt and the compensation form start and where the slip ends, in
// millimetres from the top of the page. With the delivery receipt they are about 63.7, 180.2 and
// 289.7; without it 5, 121.4 and 231. `comEntrega` must be the value BoletoPadrao was given, or
// the positions will not match the printed slip.
PartesBoletoPadrao PartesDoBoletoPadrao(bool comEntrega)
{
    const double acima = comEntrega ? 0 : kInicioRecibo;
    return {kMargemTopo + px(kInicioRecibo - acima), kMargemTopo + px(kInicioCompensacao - acima),
            kMargemTopo + px(kFimBoleto - acima)};
}

std::unique_ptr<Relatorio> BoletoCarne(const std::vector<RegistroBoleto> &registros)
{
    auto rel = novoRelatorio(registros, 8);
    const auto nomes = nomesDosBancos(registros);
    Banda &b = rel->detalhe;
    // 360 pixels are 95.25 mm, so three slips take 285.75 mm of the 287 mm between the margins of
    // an A4 page. A taller band would leave room for only two.
    b.altura = px(360);
    Desenho d(b);
    const double pl = 6, pv = 7, h = 21;

    // The stub.
    {
        constexpr double S = 140;
        logo(d, 0, 2, S, 22, nomes, 8);
        d.moldura(0, 24, 56, h);
        d.texto(2, 25, 52, 10, QStringLiteral("Parcela"), pl);
        // Placed empty and found by its name: the hook at the end writes the text for each slip.
        // That is why this box is built by hand rather than with caixa.
        d.texto(3, 34, 52, 10, {}, pv, true).nome = QStringLiteral("Parcela");
        d.caixa(56, 24, S - 56, h, QStringLiteral("Vencimento"), QStringLiteral("DataVencimento"), pl, pv, true);
        double y = 24 + h;
        d.caixa(0, y, S, h, QStringLiteral("Agência / Código do Beneficiário"), QStringLiteral("CodigoCedente"), pl, pv);
        y += h;
        d.caixaFixa(0, y, 50, h, QStringLiteral("Espécie"), QStringLiteral("R$"), pl, pv);
        d.caixa(50, y, S - 50, h, QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), pl, pv);
        y += h;
        d.caixa(0, y, S, h, QStringLiteral("( = ) Valor do Documento"), QStringLiteral("ValorDocumento"), pl, pv, true,
                Qt::AlignRight);
        y += h;
        for (const char *legenda : {"( - ) Desconto / Abatimento", "( + ) Mora / Multa", "( = ) Valor Cobrado"}) {
            d.caixaFixa(0, y, S, h, QString::fromUtf8(legenda), {}, pl, pv);
            y += h;
        }
        d.caixa(0, y, S, h, QStringLiteral("Nosso Número"), QStringLiteral("NossoNumero"), pl, pv);
        y += h;
        const double hp = 46;
        d.moldura(0, y, S, hp);
        d.texto(2, y + 1, S - 4, 10, QStringLiteral("Pagador"), pl);
        Fonte fonteNome;
        fonteNome.tamanho = pv;
        const double largura = px(S - 6);
        // A long name is broken to the stub's width and cut after two lines, which end at 32, just
        // above the tax number at 33. The measuring font has the same size as the control's.
        d.calculado(3, y + 10, S - 6, 22,
                    [fonteNome, largura](const Registro &r) {
                        return quebraLinhas(fonteNome, r.texto(QStringLiteral("NomeSacado")), largura).mid(0, 2).join(u'\n');
                    },
                    pv);
        d.campo(3, y + 33, S - 6, 11, QStringLiteral("CpfCnpjSacado"), pv);
        y += hp;
        d.texto(0, y + 4, S, 12, QStringLiteral("Recibo do Sacado"), 8, true);
        d.texto(0, y + 18, S, 12, QStringLiteral("Autenticar no Verso"), pv);
    }
    // Runs in the gap between the stub, which ends at 140, and the form, which starts at 154. It
    // stops 10 short of the band's end, so the cuts of slips printed one below the other do not
    // join.
    d.corte(146, 0, 146, 350);

    // The compensation form.
    {
        constexpr double X0 = 154, L = 745 - X0;
        Desenho f = d.em(X0, 0);
        logo(f, 0, 2, 124, 22, nomes, 8);
        f.linha(126, 4, 126, 24, 0.4);
        f.campo(128, 6, 60, 18, QStringLiteral("NumeroBanco"), 12, true, Qt::AlignHCenter);
        f.linha(190, 4, 190, 24, 0.4);
        f.campo(192, 8, L - 192, 16, QStringLiteral("LinhaDigitavel"), 10, true, Qt::AlignRight);
        const Ficha ficha{L, 150, h, pl, pv, true, QStringLiteral("Agência / Código do Beneficiário"),
                          QStringLiteral("CPF / CNPJ do Pagador")};
        // `em` counts from the band's corner, not from f, so X0 has to be given again. The 24 is
        // the height of this form's heading row.
        const double fim = 24 + boxesFicha(f.em(X0, 24), ficha);
        f.texto(L - 140, fim + 2, 138, 10, QStringLiteral("Autenticação Mecânica"), pl, false, Qt::AlignRight);
        f.texto(L - 140, fim + 12, 138, 12, QStringLiteral("Ficha de Compensação"), pv, true, Qt::AlignRight);
        f.barras(6, fim + 4, 467, 56);
    }

    // The run's numbering, and a zero value left out of the form slip by slip.
    const int total = int(registros.size());
    // Runs for each slip before it is printed. The count is captured by value because the records
    // may be gone by then. The text is the slip's place in this run over the number of slips, not
    // an instalment taken from the record.
    b.antesImprimir = [total](ContextoImpressao &ctx) {
        ctx.controle(QStringLiteral("Parcela")).texto = QStringLiteral("%1/ %2").arg(ctx.linhaRelatorio).arg(total);
        // Set for each slip, true or false, so a zero value hidden on one does not stay hidden on
        // the next. The comparison is with the formatted text, so it depends on zero being written
        // exactly "0,00". The stub's value is not touched.
        ctx.controle(QStringLiteral("ValorDocumentoFicha")).visivel =
            ctx.valor(QStringLiteral("ValorDocumento")).toString() != QStringLiteral("0,00");
    };
    return rel;
}

Documento DocumentoBoletos(const std::vector<RegistroBoleto> &registros, TBoletoLayout layout)
{
    // A layout other than blCarne gets the standard slip, with the default choice for the delivery
    // receipt. The report lives until gera() has returned, so the functions stored in its controls
    // and band can run.
    auto rel = layout == TBoletoLayout::blCarne ? BoletoCarne(registros) : BoletoPadrao(registros);
    return rel->gera();
}

}  // namespace velkor

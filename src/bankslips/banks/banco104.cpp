/*
 * Works out the check digit, barcode free field and printed texts of a Caixa slip, and writes and
 * reads its files in CNAB 240 and CNAB 400. The slip side turns the carteira into a number first
 * and branches on it: 12, 14 and 24 share the 15-digit slip number, 80 has the 8-digit one. On the
 * file side the methods supply only this bank's field positions, as lambdas handed to the shared
 * helpers that build or walk the lines. Results go into the strings, the line list or the
 * container the caller passes in. Refusals are thrown as ErroBoleto.
 */
#include "bankslips/banks/banco104.h"

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas104.h"
#include "bankslips/banks/tabelas341.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

namespace {
// Goes into the records and is also what titles and return headers are checked against, so a
// change here alters both writing and reading.
const QString kBanco104 = QStringLiteral("104");
// The name for the screen and for the bank checks; the file headers carry their own spellings of
// it.
const QString kNome104 = QStringLiteral("Caixa Econ. Federal");

// The carteira as a number; a text that is none is refused.
int carteiraDe(const TRLBTitulo &t)
{
    // toInt gives 0 for a text that is no number, so only this flag tells a bad carteira from a
    // real 0. An empty carteira fails too.
    bool ok = false;
    const int c = t.Carteira.trimmed().toInt(&ok);
    if (!ok)
        throw ErroBoleto(QStringLiteral("A carteira \"%1\" do título de nosso número %2 não é um número. A Caixa "
                                        "Econômica Federal atende as carteiras 12, 14, 24 e 80: corrija a conta do "
                                        "boleto.")
                             .arg(t.Carteira.trimmed(), t.NossoNumero.trimmed()));
    // Comparing numbers rather than texts makes "12", " 12 " and "012" the same carteira for the
    // callers.
    return c;
}

// These three share one number format, so a carteira added here also takes the 15-digit branch of
// the check digit, the free field, the printed texts and ModalidadeDaCarteira. prefixo15 would
// then give it "14" unless it is changed as well.
bool comNumero15(int carteira) { return carteira == 12 || carteira == 14 || carteira == 24; }

// The attribute lets GetCampoLivreCodigoBarra end on this call without a return value; the
// function must therefore keep throwing on every path.
[[noreturn]] void carteiraSemCodigoBarra(const TRLBTitulo &t)
{
    throw ErroBoleto(QStringLiteral("A Caixa Econômica Federal não tem código de barras para a carteira \"%1\" (título "
                                    "de nosso número %2): ela atende as carteiras 12, 14, 24 e 80. Corrija a conta do "
                                    "boleto.")
                         .arg(t.Carteira.trimmed(), t.NossoNumero.trimmed()));
}

// "14" for carteiras 12 and 14, "24" for 24.
QString prefixo15(int carteira) { return carteira == 24 ? QStringLiteral("24") : QStringLiteral("14"); }

// "1", the days to the protest N 2, "2", "000" for a protest date after the
// due date; "3", "00", "1", "030" otherwise.
QString protesto(const TRLBTitulo &t)
{
    // A count of zero means there is no protest date to honour and falls through to the fixed
    // text. Five days give "1" + "05" + "2000", that is "1052000"; both outcomes are seven
    // characters, the width of the field at 221 in segment P.
    if (const qint64 dias = DiasAposVencimento(t, t.DataProtesto))
        return u'1' + FormatarNumero(dias, 2, t.NossoNumero, QStringLiteral("dias para protesto")) +
               QStringLiteral("2000");
    return QStringLiteral("3001030");
}

// The parts are joined with single spaces even when one is empty, so a missing complement leaves a
// trailing space. The CNAB 400 detail gives the result 40 positions.
QString endereco(const TRLEndereco &e) { return e.Rua + u' ' + e.Numero + u' ' + e.Complemento; }
}  // namespace

// Unlike carteiraDe this never throws for a bad carteira: "abc" and "80" both give an empty text,
// while "012" gives "14". Callers can therefore use it to ask whether a carteira has such a
// prefix.
QString TRLBanco104::ModalidadeDaCarteira(const QString &carteira)
{
    bool ok = false;
    const int c = carteira.trimmed().toInt(&ok);
    return ok && comNumero15(c) ? prefixo15(c) : QString();
}

QString TRLBanco104::GetNomeBanco() const { return kNome104; }
int TRLBanco104::GetImagem() const { return 4; }

// The prefix is part of the digits weighed, so the number is first brought to its full width and
// the prefix put in front: 17 digits for carteiras 12, 14 and 24, and 10 for 80. Carteira 14 with
// number 19 weighs "14000000000000019". A carteira that is no number throws in carteiraDe before
// that.
QString TRLBanco104::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const int c = carteiraDe(titulo);
    if (comNumero15(c)) return Modulo11(prefixo15(c) + NumeroDoTitulo(titulo, titulo.NossoNumero, 15, "nosso número"), 9);
    if (c == 80) return Modulo11(QStringLiteral("80") + NumeroDoTitulo(titulo, titulo.NossoNumero, 8, "nosso número"), 9);
    return {};
}

// Both branches make 25 characters. The 15-digit one adds 6 of beneficiary code, 1 digit, 3 + 1 +
// 3 + 1 + 9 of slip number mixed with the prefix, and a final check digit; carteira 80 adds 2 + 8
// + 4 + 3 + 8 and has no such digit.
QString TRLBanco104::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const int c = carteiraDe(titulo);
    const TRLCedente &ced = titulo.Cedente;
    if (comNumero15(c)) {
        const QString dv = ced.DigitoCodigoCedente.trimmed();
        // The beneficiary digit holds exactly one position in the field. An empty or longer one
        // would shift all that follows and change the length, so it is refused here.
        if (dv.size() != 1)
            throw ErroBoleto(QStringLiteral("O dígito do código do cedente \"%1\" deve ter um caractere (título de "
                                            "nosso número %2). Corrija a conta do boleto.")
                                 .arg(dv, titulo.NossoNumero.trimmed()));
        // Carteira 12 goes out under "14", as in the check digit. For 14 and 24 the carteira's own
        // text serves as the prefix.
        const QString p = c == 12 ? QStringLiteral("14") : FormatarCampo(titulo.Carteira.trimmed(), 2, true, u' ');
        const QString s = p + NumeroDoTitulo(titulo, titulo.NossoNumero, 15, "nosso número");
        // In s, positions 0 and 1 are the prefix and 2 to 16 the slip number, which is cut in 3, 3
        // and 9 digits with one prefix digit after each of the first two cuts. Carteira 14,
        // beneficiary 123456 with digit 0 and number 123456789012345 give "1234560" + "123" + "1"
        // + "456" + "4" + "789012345", 24 characters.
        const QString campo = NumeroDoTitulo(titulo, ced.CodigoCedente, 6, "código do cedente") + dv + s.mid(2, 3) + p[0] +
                              s.mid(5, 3) + p[1] + s.mid(8, 9);
        // The last digit weighs the 24 characters before it, so it has to be worked out after the
        // field is complete.
        return campo + Modulo11(campo, 9);
    }
    if (c == 80)
        return QStringLiteral("80") + NumeroDoTitulo(titulo, titulo.NossoNumero, 8, "nosso número") +
               NumeroDoTitulo(titulo, ced.ContaBancaria.CodigoAgencia, 4, "agência") + QStringLiteral("870") +
               NumeroDoTitulo(titulo, ced.CodigoCedente, 8, "código do cedente");
    carteiraSemCodigoBarra(titulo);
}

// The carteira is parsed after the document kind is set, so a carteira that is no number throws
// with only that output changed. For a numeric carteira outside the four, the other three texts
// keep what the caller put in them.
void TRLBanco104::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    especieDocumento = tabelas341::SiglaEspecie(titulo.EspecieDocumento);
    const int c = carteiraDe(titulo);
    const TRLCedente &ced = titulo.Cedente;
    // Pads with zeros on the left, so the printed agency, beneficiary code and slip number show
    // the same fixed widths the barcode uses: agency "12" prints as "0012".
    const auto zeros = [](const QString &v, int largura) { return FormatarCampo(v.trimmed(), largura, false, u'0'); };
    const QString agencia = zeros(ced.ContaBancaria.CodigoAgencia, 4);
    const QString dv = ced.DigitoCodigoCedente.trimmed();
    if (comNumero15(c)) {
        agenciaCodigoCedente = agencia + u'/' + zeros(ced.CodigoCedente, 6) + u'-' + dv;
        const QString n15 = zeros(titulo.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(titulo);
        // Carteira 12 prints its prefix joined to the number and the text "CR", while 14 and 24
        // put a slash between them and print the carteira itself: number 19 starts
        // "14000000000000019-" for 12 and "24/000000000000019-" for 24.
        if (c == 12) {
            nossoNumero = QStringLiteral("14") + n15;
            carteira = QStringLiteral("CR");
        } else {
            nossoNumero = prefixo15(c) + u'/' + n15;
            carteira = FormatarCampo(titulo.Carteira.trimmed(), 2, true, u' ');
        }
    } else if (c == 80) {
        agenciaCodigoCedente = agencia + QStringLiteral(".870.") + zeros(ced.CodigoCedente, 8) + u'-' + dv;
        nossoNumero = QStringLiteral("80") + zeros(titulo.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(titulo);
        carteira = QStringLiteral("SR");
    }
}

// Fills in the bank's own parts of the file, and GeraRemessa240 then assembles them. The header
// lambdas hold cobranca by reference, so p must not outlive this call.
bool TRLBanco104::GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const
{
    PartesRemessa240 p;
    p.banco = kBanco104;
    p.nome = kNome104;
    // Each pair of numbers is a start counted from 1 and a width, and a field starts where the one
    // before it ends: 53 + 5 = 58, 58 + 1 = 59. Changing a width means moving every later start,
    // up to the last field, which must end at 240.
    p.cabecalhoArquivo = [&](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        LinhaCnab l = CabecalhoArquivo240(kBanco104, t.NossoNumero);
        l.Pronto(18, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(19, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .Z(33, 20)
            .N(53, 5, cb.CodigoAgencia, QStringLiteral("agência"))
            .Pronto(58, 1, DigitoCnab(cb.DigitoAgencia))
            .N(59, 6, c.CodigoCedente, QStringLiteral("código do cedente"))
            .Z(65, 8)
            .A(73, 30, c.Nome);
        // The fields written above stop at 102 and the chain takes up again at 164; the positions
        // between them belong to this helper.
        return GeracaoArquivo240(l, QStringLiteral("CAIXA ECONOMICA FEDERAL"), cobranca)
            .A(164, 3, QStringLiteral("050"))
            .Z(167, 5)
            .B(172, 20)
            .A(192, 20, QStringLiteral("REMESSA-PRODUCAO"))
            .B(212, 29)
            .Texto();
    };
    // The batch header gives the CPF/CNPJ 15 positions where the file header gives it 14, so the
    // starts of one cannot be copied to the other. The file number and date come from the
    // container, the remaining data from the title passed in.
    p.cabecalhoLote = [&](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        return LinhaCnab(240, t.NossoNumero)
            .A(1, 3, kBanco104)
            .A(4, 4, QStringLiteral("0001"))
            .A(8, 1, QStringLiteral("1"))
            .A(9, 1, QStringLiteral("R"))
            .A(10, 2, QStringLiteral("01"))
            .A(12, 2, QStringLiteral("00"))
            .A(14, 3, QStringLiteral("030"))
            .B(17, 1)
            .Pronto(18, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(19, 15, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .N(34, 6, cb.NumeroConta, QStringLiteral("conta"))
            .Z(40, 14)
            .N(54, 5, cb.CodigoAgencia, QStringLiteral("agência"))
            .Pronto(59, 1, DigitoCnab(cb.DigitoAgencia))
            .N(60, 6, cb.NumeroConta, QStringLiteral("conta"))
            .Z(66, 8)
            .A(74, 30, c.Nome)
            .B(104, 80)
            .N(184, 8, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .Data(192, 8, cobranca.DataArquivo.date())
            .Z(200, 8)
            .B(208, 33)
            .Texto();
    };
    p.segmentos = [this](const TRLBTitulo &t, int sequencia) { return segmentos(t, sequencia); };
    // Starts at 24 because TrailerLote240 takes the positions before it, record count included; 69
    // zeros and 148 blanks then reach 240.
    p.trailerLote = [](const TRLBTitulo &t, int registros) {
        return TrailerLote240(kBanco104, t.NossoNumero, registros)
            .Z(24, 69)
            .B(93, 148)
            .Texto();
    };
    return GeraRemessa240(cobranca, remessa, p);
}

// Gives the two or three records of one title, numbered on from sequencia: 4 makes P 4, Q 5 and,
// with a fine, R 6. The size of the list thus varies from title to title, and numbering must go on
// from it, not from a fixed step.
QStringList TRLBanco104::segmentos(const TRLBTitulo &t, int sequencia) const
{
    const QString movimento = tabelas104::CodigoOcorrenciaRemessa(t.TipoOcorrencia);
    // Checked before any record is built, so a title whose command has no code in the table yields
    // no partial set of segments.
    if (movimento.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    const QString &nn = t.NossoNumero;
    // One flag drives the code at 118, the date and the amount together, so they cannot contradict
    // each other: "1" with date and amount, or "3" with an empty date and zero.
    const bool juros = t.ValorMoraJuros > Money();
    // Works like juros for the code and the amount, but the date at 143 is always given one: the
    // due date stands in when there is no discount or its own date is not valid.
    const bool desconto = t.ValorDesconto > Money();
    QStringList r;
    r << Segmento240(kBanco104, sequencia, u'P', nn)
             .B(15, 1)
             .Pronto(16, 2, movimento)
             .N(18, 5, cb.CodigoAgencia, QStringLiteral("agência"))
             .Pronto(23, 1, DigitoCnab(cb.DigitoAgencia))
             .N(24, 6, cb.NumeroConta, QStringLiteral("conta"))
             .Z(30, 11)
             .N(41, 2, t.Carteira, QStringLiteral("carteira"))
             .N(43, 15, nn, QStringLiteral("nosso número"))
             .A(58, 5, QStringLiteral("11220"))
             .A(63, 11, t.SeuNumero)
             .B(74, 4)
             .Data(78, 8, t.DataVencimento)
             .Valor(86, 15, t.ValorDocumento, QStringLiteral("valor do documento"))
             .Z(101, 5)
             .A(106, 1, QStringLiteral("0"))
             .Pronto(107, 2, tabelas104::CodigoEspecie240(t.EspecieDocumento))
             .A(109, 1, Aceite(t))
             .Data(110, 8, t.DataDocumento)
             .A(118, 1, juros ? QStringLiteral("1") : QStringLiteral("3"))
             .Data(119, 8, juros ? t.DataMoraJuros : QDate())
             .Valor(127, 15, juros ? t.ValorMoraJuros : Money(), QStringLiteral("juros de mora"))
             .A(142, 1, desconto ? QStringLiteral("1") : QStringLiteral("0"))
             .Data(143, 8, desconto && t.DataDesconto.isValid() ? t.DataDesconto : t.DataVencimento)
             .Valor(151, 15, desconto ? t.ValorDesconto : Money(), QStringLiteral("desconto"))
             .Valor(166, 15, t.ValorIOF, QStringLiteral("IOF"))
             .Valor(181, 15, t.ValorAbatimento, QStringLiteral("abatimento"))
             .A(196, 25, t.SeuNumero)
             .Pronto(221, 7, protesto(t))
             .A(228, 2, QStringLiteral("09"))
             .Z(230, 10)
             .B(240, 1)
             .Texto();
    // Q repeats the movement code of P, so the records of a title all ask for the same thing.
    r << SegmentoQ240(kBanco104, sequencia + 1, t, movimento).B(170, 71).Texto();
    // The fine travels in ValorOutrasDespesas and is dated at the due date. With zero there,
    // segment R is left out and the title takes two records.
    if (t.ValorOutrasDespesas > Money())
        r << Segmento240(kBanco104, sequencia + 2, u'R', nn)
                 .B(15, 1)
                 .Pronto(16, 2, movimento)
                 .Z(18, 48)
                 .A(66, 1, QStringLiteral("1"))
                 .Data(67, 8, t.DataVencimento)
                 .Valor(75, 15, t.ValorOutrasDespesas, QStringLiteral("multa"))
                 .B(90, 151)
                 .Texto();
    return r;
}

bool TRLBanco104::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // The header takes its agency and account from the first title, so that title's bank is
    // checked before its data is used. The same check runs again for each title ahead of its
    // detail line.
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        ConfereBancoDoTitulo(primeiro, kBanco104, kNome104);
        const TRLCedente &c = primeiro.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.N(27, 4, cb.CodigoAgencia, QStringLiteral("agência"))
            .N(31, 11, cb.NumeroConta, QStringLiteral("conta"))
            .Pronto(42, 1, FormatarCampo(cb.DigitoConta.trimmed(), 1, true, u' '))
            .B(43, 4);
        return EmpresaRemessa400(l, primeiro, QStringLiteral("C ECON FEDERAL"), cobranca.DataArquivo.date())
            .B(101, 289)
            .N(390, 5, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .A(395, 6, QStringLiteral("000001"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, [this](const TRLBTitulo &t, QStringList &linhas) {
        ConfereBancoDoTitulo(t, kBanco104, kNome104);
        detalheRemessa400(t, linhas);
    });
}

// Appends one line of 400 positions to linhas. The slip number has 10 positions here and its digit
// one more, against 15 and no digit in segment P, so the two layouts cannot share a field list.
// The line's number is the count already in the list plus one: with three lines there it is 4,
// which is why the line must be appended last.
void TRLBanco104::detalheRemessa400(const TRLBTitulo &t, QStringList &linhas) const
{
    const TRLCedente &c = t.Cedente;
    const TRLContaBancaria &cb = c.ContaBancaria;
    const TRLPessoa &s = t.Sacado;
    const TRLEndereco &e = s.Endereco;
    const QString &nn = t.NossoNumero;
    LinhaCnab(400, nn)
        .A(1, 1, QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(c.TipoInscricao))
        .N(4, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .N(18, 4, cb.CodigoAgencia, QStringLiteral("agência"))
        .N(22, 11, cb.NumeroConta, QStringLiteral("conta"))
        .Pronto(33, 1, FormatarCampo(cb.DigitoConta.trimmed(), 1, true, u' '))
        .B(34, 2)
        .A(36, 2, QStringLiteral("00"))
        .A(38, 25, t.SeuNumero)
        .N(63, 10, nn, QStringLiteral("nosso número"))
        .N(73, 1, t.DigitoNossoNumero(), QStringLiteral("dígito do nosso número"))
        .B(74, 3)
        .A(77, 30, t.Instrucoes.join(QStringLiteral("  ")))
        .N(107, 2, t.Carteira, QStringLiteral("carteira"))
        .A(109, 2, QStringLiteral("01"))
        .A(111, 10, t.SeuNumero)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .N(140, 3, cb.Banco.Codigo(), QStringLiteral("banco"))
        .Z(143, 5)
        .A(148, 2, QStringLiteral("09"))
        .A(150, 1, QStringLiteral("N"))
        .Data(151, 6, t.DataDocumento)
        .B(157, 4)
        .Z(161, 58)
        .Pronto(219, 2, InscricaoCnab(s.TipoInscricao))
        .N(221, 14, SemMascara(s.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(235, 40, s.Nome)
        .A(275, 40, endereco(e))
        .A(315, 12, e.Bairro)
        .Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .A(335, 15, e.Cidade)
        .Pronto(350, 2, FormatarCampo(e.Estado(), 2, false, u' '))
        .Z(352, 16)
        .B(368, 22)
        .A(390, 4, QStringLiteral("0000"))
        .A(394, 1, QStringLiteral("1"))
        .N(395, 6, linhas.size() + 1, QStringLiteral("número da linha"))
        .AnexaA(linhas);
}

bool TRLBanco104::LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    IniciaLeituraRetorno(cobranca, retorno);
    // The size is tested before retorno[0] is read below. Four lines are the two headers and two
    // trailers that a CNAB 240 file has even without titles.
    if (retorno.size() < 4) throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    ConfereCabecalhoRetorno240(cobranca, retorno, kBanco104, kNome104);
    // The template each title starts from. Its beneficiary must be complete before
    // LeSegmentosRetorno240 runs, since the lambda below never sets it.
    TRLBTitulo base = CedenteRetorno240(cobranca, retorno);
    // This bank's beneficiary code carries its digit at 48.
    CamposLinha h(retorno[0], 1, cobranca);
    // Replaces what CedenteRetorno240 put in the beneficiary code, so these two lines have to come
    // after that call.
    base.Cedente.CodigoCedente = h.Aparado(33, 15);
    base.Cedente.DigitoCodigoCedente = h.Aparado(48, 1);

    // A pair "28" is the bank's tariff debit, no movement of a title: it is
    // left out, and every other pair is one title with its own values.
    LeSegmentosRetorno240(cobranca, retorno, base, [](CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo) {
        // Tested on both segments and before anything is read into titulo; false tells the walker
        // to leave the pair out.
        if (t.Trecho(16, 2) == u"28" || u.Trecho(16, 2) == u"28") return false;
        // LeMovimentoT240 sets TipoOcorrencia, which the tests after it rely on, so it has to stay
        // first in the condition. The reason at 214 is looked up for the two refusals alone; for
        // other movements no reason text is set from it.
        if (LeMovimentoT240(t, titulo, tabelas104::TextoOcorrencia240) &&
            (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado ||
             titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoComandoRecusado))
            titulo.MotivoRejeicaoComando = MotivoRejeicao240(t.Texto(214, 2));
        // Widths count from the given start: the number takes 47 to 56 and the title's own number
        // 59 to 69.
        titulo.NossoNumero = t.Aparado(47, 10);
        titulo.SeuNumero = t.Aparado(59, 11);
        titulo.DataVencimento = t.Data(74, 8, QStringLiteral("data de vencimento"));
        titulo.ValorDocumento = t.Valor(82, 15, QStringLiteral("valor do título"));
        TRLPessoa &s = titulo.Sacado;
        s.TipoInscricao = InscricaoLida240(t.Trecho(133, 1));
        s.NumeroCPFCGC = t.Aparado(135, 14);
        s.Nome = t.Aparado(149, 40);
        titulo.ValorDespesaCobranca = t.Valor(199, 15, QStringLiteral("despesa de cobrança"));
        // The amounts and dates of segment U come from the shared reader, into the same title that
        // segment T began.
        LeSegmentoU240(u, titulo);
        return true;
    });
    return true;
}

bool TRLBanco104::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    IniciaLeituraRetorno(cobranca, retorno);
    // A CNAB 400 return needs a header, one detail and a trailer, so a file with no detail line is
    // refused as empty.
    if (retorno.size() < 3) throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    ConfereCabecalhoRetornoCNAB400(cobranca, retorno, kBanco104, kNome104);
    // The lambda fills one title per detail line. Beneficiary and account are read from the line
    // itself, unlike in CNAB 240, where they come from the template.
    LeDetalhesRetorno400(cobranca, retorno, kBanco104, 390, 5, [](CamposLinha &l, TRLBTitulo &t) {
        TRLCedente &c = t.Cedente;
        c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
        c.NumeroCPFCGC = l.Aparado(4, 14);
        c.ContaBancaria.CodigoAgencia = l.Aparado(18, 4);
        c.ContaBancaria.NumeroConta = l.Aparado(22, 11);
        c.ContaBancaria.DigitoConta = l.Aparado(33, 1);
        t.NumeroDocumento = l.Aparado(38, 25);
        t.NossoNumero = l.Aparado(63, 10);
        t.Carteira = l.Aparado(107, 2);
        // The raw text is kept before the code is read as a number, so the title still shows what
        // the bank sent when no code can be made of it.
        t.OcorrenciaOriginal = l.Texto(109, 2);
        // Without a readable code the type, the description, the settled flag and the rejection
        // reason are left untouched, while the dates and amounts further down are still read.
        if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
            t.TipoOcorrencia = tabelas104::TipoOcorrenciaRetorno400(*ocorrencia);
            t.DescricaoOcorrenciaOriginal = tabelas104::TextoOcorrencia400(*ocorrencia);
            // 21 is the payment; 06 only tells of altered data.
            t.Liquidado = *ocorrencia == 21;
            // Depends on the type set just above. The three-digit reason is read only for
            // refusals, and looked up in the CNAB 400 list, which is separate from the CNAB 240
            // one.
            if (t.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado ||
                t.TipoOcorrencia == TTipoOcorrencia::toRetornoComandoRecusado)
                t.MotivoRejeicaoComando = MotivoRejeicao400(l.Texto(80, 3));
        }
        t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
        t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
        t.ValorDespesaCobranca = l.Valor(176, 13, QStringLiteral("despesa de cobrança"));
        // The amount paid, 254-266, between the discount and the interest.
        LeValoresRetorno400(l, t);
        t.DataCredito = l.Data(294, 6, QStringLiteral("data de crédito"));
    });
    return true;
}

// Static, so the reading lambda, which captures nothing, can call it without an object.
QString TRLBanco104::MotivoRejeicao240(const QString &codigo)
{
    return tabelas104::TextoRejeicao240(codigo);
}

QString TRLBanco104::MotivoRejeicao400(const QString &codigo)
{
    return tabelas104::TextoRejeicao400(codigo);
}

}  // namespace velkor

/*
 * Turns titles of bank 756 into check digits, free fields, slip texts and remittance files, and
 * fills titles from the bank's returns. The shared CNAB helpers drive both file layouts: the
 * remittance methods hand them functions that write single records or one title's lines, and the
 * return methods hand them functions that read one title's detail. Columns count from 1 and a
 * field starts where the one before it ends, so changing one width moves all that follow. Nothing
 * is remembered between calls; what a record needs comes from the title or from the container
 * being written or filled.
 */
#include "bankslips/banks/banco756.h"

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas001.h"
#include "bankslips/banks/tabelas341.h"
#include "bankslips/banks/tabelas756.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"
#include "core/base/textos.h"

namespace velkor {

namespace {
// The same code is written into the CNAB 240 records and used to check that a title or a return
// file belongs to this bank.
const QString kBanco756 = QStringLiteral("756");
const QString kNome756 = QStringLiteral("BANCOOB");

// No free field exists for this wallet: its slips could never be paid.
void recusaCarteira23709de756(const TRLBTitulo &t) { RecusaCarteira23709(t, QStringLiteral("a carteira 01")); }

// The beneficiary's inscription in the CNAB 240 headers: "1" for the eleven
// characters of a CPF, "2" for anything else.
QString inscricaoCedente756(const TRLCedente &c) { return c.NumeroCPFCGC.size() == 11 ? QStringLiteral("1") : QStringLiteral("2"); }

// Agency N 5, its digit, the agreement's number N 12 and its digit: the
// beneficiary as every CNAB 240 record of this bank names it.
QString agenciaConvenio756(const TRLBTitulo &t)
{
    // The four parts add up to 5 + 1 + 12 + 1 = 19 characters, the width its callers reserve with
    // Pronto. Agency 3509 gives 03509, and agreement 123456-7 gives 000000123456 followed by 7. An
    // agreement without a hyphen still fills its last column, with 0.
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    return NumeroDoTitulo(t, cb.CodigoAgencia, 5, "agência") + DigitoCnab(cb.DigitoAgencia) +
           NumeroDoTitulo(t, TRLBanco756::TextoAntesHifen(cb.Convenio.trimmed()), 12, "convênio") +
           NumeroDoTitulo(t, TRLBanco756::TextoAposHifen(cb.Convenio.trimmed()), 1, "dígito do convênio");
}

// The office's agency 3509 is known to the bank as 4379 in CNAB 400 files
// alone, by an arrangement of that office with its bank: the number is
// swapped there and nowhere else (slips and CNAB 240 files keep 3509).
const QString kAgencia3509 = QStringLiteral("0000003509");
// Kept short, without the zeros of the constant above, because the header and the detail pad it to
// different widths, 13 and 10.
const QString kAgencia3509NoCnab400 = QStringLiteral("4379");

// The yes or no flag of a CNAB 240 field; segment R uses it to say whether there is a fine.
QString codigo756(bool sim) { return sim ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

QString TRLBanco756::GetNomeBanco() const { return kNome756; }
int TRLBanco756::GetImagem() const { return 18; }

QString TRLBanco756::TextoAntesHifen(const QString &texto) { return ParteAntesHifen(texto); }

// The agency is padded to ten digits just for the comparison, so 3509 and 03509 both match and
// both become 4379. Any other agency comes back trimmed but not padded, and the caller's numeric
// field gives it its width. The header and the detail must both go through here, or one file would
// name two agencies.
QString TRLBanco756::AgenciaCnab400(const TRLContaBancaria &cb)
{
    const QString agencia = cb.CodigoAgencia.trimmed();
    return FormatarCampo(agencia, 10, false, u'0') == kAgencia3509 ? kAgencia3509NoCnab400 : agencia;
}
QString TRLBanco756::TextoAposHifen(const QString &texto) { return ParteDepoisHifen(texto); }

// Weighs the agency, the beneficiary code with its digit and the slip number, and takes the sum
// modulo 11. The slip number enters with seven digits, even though the CNAB 400 detail carries six
// of them in its own column.
QString TRLBanco756::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    recusaCarteira23709de756(titulo);
    const TRLCedente &c = titulo.Cedente;
    const QString base = NumeroDoTitulo(titulo, c.ContaBancaria.CodigoAgencia, 4, "agência") +
                         NumeroDoTitulo(titulo, c.CodigoCedente, 9, "código do cedente") +
                         NumeroDoTitulo(titulo, c.DigitoCodigoCedente, 1, "dígito do código do cedente") +
                         NumeroDoTitulo(titulo, titulo.NossoNumero, 7, "nosso número");
    // One weight for each of the 4 + 9 + 1 + 7 = 21 digits of the base. The loop reads both
    // strings with the same index, so a change to one of those widths needs a change to this
    // string too.
    static const QString pesos = QStringLiteral("319731973197319731973");
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base[i].digitValue() * pesos[i].digitValue();
    // Agency 0001, code 000000001, digit 9 and slip number 0000021 sum to 7 + 3 + 9 + 14 + 3 = 36;
    // the remainder is 3 and the digit 8. Remainders 0 and 1 would give 11 and 10, which do not
    // fit one column, so both become 0.
    const int digito = 11 - soma % 11;
    return QString::number(digito >= 10 ? 0 : digito);
}

// Builds the 25 digits of the free field: wallet 1, agency 4, the fixed 01, beneficiary code 7,
// slip number 7, its check digit 1 and the fixed 001. Each part has to keep its width, since the
// bar code has no separators to find them by.
QString TRLBanco756::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    recusaCarteira23709de756(titulo);
    bool ok = false;
    // Reading the wallet as a number drops its leading zeros before the first digit is taken: 01
    // gives 1, where the text itself would give 0. An empty wallet is no number either and is
    // refused.
    const int carteira = titulo.Carteira.trimmed().toInt(&ok);
    if (!ok || carteira < 0)
        throw ErroBoleto(QStringLiteral("A carteira \"%1\" do título de nosso número %2 não é um número: o código de "
                                        "barras não foi gerado.")
                             .arg(titulo.Carteira.trimmed(), titulo.NossoNumero.trimmed()));
    const TRLCedente &c = titulo.Cedente;
    // The code and its digit are joined before padding, so they share the seven columns: code
    // 12345 with digit 6 becomes 0123456. The check digit above pads the two separately instead.
    const QString codigo = c.CodigoCedente.trimmed() + c.DigitoCodigoCedente.trimmed();
    return QString::number(carteira).left(1) + NumeroDoTitulo(titulo, c.ContaBancaria.CodigoAgencia, 4, "agência") +
           QStringLiteral("01") + NumeroDoTitulo(titulo, codigo, 7, "código do cedente") +
           NumeroDoTitulo(titulo, titulo.NossoNumero, 7, "nosso número") + titulo.DigitoNossoNumero() +
           QStringLiteral("001");
}

void TRLBanco756::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    recusaCarteira23709de756(titulo);
    const TRLCedente &c = titulo.Cedente;
    // The code is padded with blanks and not zeros, so agency 3509, code 12345 and digit 6 print
    // as "3509/  12345-6". The final trim reaches just the ends of the text: it drops the blank
    // left by an empty digit but keeps those after the slash.
    agenciaCodigoCedente = (FormatarCampo(c.ContaBancaria.CodigoAgencia.trimmed(), 4, false, u'0') + u'/' +
                            FormatarCampo(c.CodigoCedente.trimmed(), 7, false, u' ') + u'-' +
                            FormatarCampo(c.DigitoCodigoCedente.trimmed(), 1, false, u' '))
                               .trimmed();
    nossoNumero = FormatarCampo(titulo.NossoNumero.trimmed(), 7, false, u'0') + u'-' + titulo.DigitoNossoNumero();
    carteira = titulo.Carteira;
    especieDocumento = tabelas341::SiglaEspecie(titulo.EspecieDocumento);
}

QString TRLBanco756::LocalPagamento(const TRLBTitulo &) const
{
    return QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO.");
}

// Collects one function for each kind of record in p and lets GeraRemessa240 put the file together
// from them. Some of these functions hold references to cobranca, so p must not outlive this call.
bool TRLBanco756::GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const
{
    PartesRemessa240 p;
    p.banco = kBanco756;
    p.nome = kNome756;
    p.cabecalhoArquivo = [&](const TRLBTitulo &t) {
        recusaCarteira23709de756(t);
        const TRLCedente &c = t.Cedente;
        LinhaCnab l = CabecalhoArquivo240(kBanco756, t.NossoNumero);
        l.Pronto(18, 1, inscricaoCedente756(c))
            .N(19, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .B(33, 20)
            .Pronto(53, 19, agenciaConvenio756(t))
            .A(72, 1, QStringLiteral("0"))
            .A(73, 30, c.Nome);
        // The header names the bank SICOOB here, while p.nome carries BANCOOB; the two texts are
        // not interchangeable.
        return GeracaoArquivo240(l, QStringLiteral("SICOOB"), cobranca)
            .A(164, 3, QStringLiteral("081"))
            .Z(167, 5)
            .B(172, 69)
            .Texto();
    };
    // The inscription takes 15 columns here against 14 in the file header, so the agency and
    // agreement start at 54 and not at 53. Copying fields from one header to the other without
    // that shift would misplace them.
    p.cabecalhoLote = [&](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        return CabecalhoLote240(kBanco756, t.NossoNumero, QStringLiteral("040"))
            .Pronto(18, 1, inscricaoCedente756(c))
            .N(19, 15, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .B(34, 20)
            .Pronto(54, 19, agenciaConvenio756(t))
            .B(73, 1)
            .A(74, 30, c.Nome)
            .A(104, 80, t.Instrucoes.join(u' '))
            .N(184, 8, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .Data(192, 8, cobranca.DataArquivo.date())
            .A(200, 8, QStringLiteral("0"))
            .B(208, 33)
            .Texto();
    };
    // Segment lines are numbered from the sequence passed in, and one title uses four numbers in a
    // row.
    p.segmentos = [this](const TRLBTitulo &t, int sequencia) { return segmentosPQRS(t, sequencia); };
    p.trailerLote = [](const TRLBTitulo &t, int registros) {
        return TrailerLote240(kBanco756, t.NossoNumero, registros)
            .Z(24, 92)
            .B(116, 125)
            .Texto();
    };
    p.trailerArquivo = [](const TRLBTitulo &t, int registros) {
        return TrailerArquivo240(kBanco756, t.NossoNumero, registros)
            .Z(30, 6)
            .B(36, 205)
            .Texto();
    };
    return GeraRemessa240(cobranca, remessa, p);
}

// Writes the four lines of one title, P, Q, R and S, numbered sequencia to sequencia + 3. All four
// carry the same movement code, which is looked up first so that a title with an unsupported
// command is refused before a line is made.
QStringList TRLBanco756::segmentosPQRS(const TRLBTitulo &t, int sequencia) const
{
    recusaCarteira23709de756(t);
    const QString movimento = tabelas001::CodigoOcorrenciaRemessa240(t.TipoOcorrencia);
    if (movimento.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const QString &nn = t.NossoNumero;
    const QString instrucoes = t.Instrucoes.join(u' ');
    QStringList r;
    // The fields written on p end at column 77 and the chain goes on at 196; the columns between
    // them, with due date and amounts, are left to ValoresSegmentoP240.
    LinhaCnab p = Segmento240(kBanco756, sequencia, u'P', nn);
    p.B(15, 1)
        .Pronto(16, 2, movimento)
        .Pronto(18, 19, agenciaConvenio756(t))
        .B(37, 1)
        .N(38, 9, nn, QStringLiteral("nosso número"))
        .Pronto(47, 1, DigitoCnab(t.DigitoNossoNumero()))
        .A(48, 2, QStringLiteral("01"))
        .A(50, 2, QStringLiteral("01"))
        .A(52, 1, QStringLiteral("1"))
        .B(53, 5)
        .A(58, 1, QStringLiteral("1"))
        .A(59, 1, QStringLiteral("0"))
        .B(60, 1)
        .Pronto(61, 2, EmissaoSegmentoP240(t))
        .A(63, 15, t.SeuNumero);
    r << ValoresSegmentoP240(p, t, tabelas001::CodigoEspecie240(t.EspecieDocumento), QStringLiteral("0"))
             .Pronto(196, 25, FormatarCampo(t.SeuNumero, 25, false, u' '))
             .A(221, 1, QStringLiteral("3"))
             .A(222, 2, QStringLiteral("00"))
             .A(224, 1, QStringLiteral("0"))
             .B(225, 3)
             .A(228, 2, QStringLiteral("09"))
             .Z(230, 10)
             .B(240, 1)
             .Texto();
    r << SegmentoQ240(kBanco756, sequencia + 1, t, movimento).B(170, 40).Z(210, 3).B(213, 28).Texto();
    // The fine travels in ValorOutrasDespesas. An amount other than zero turns the flag at column
    // 66 to 1, and the fine's date is the due date itself.
    const bool multa = !t.ValorOutrasDespesas.isZero();
    r << Segmento240(kBanco756, sequencia + 2, u'R', nn)
             .B(15, 1)
             .Pronto(16, 2, movimento)
             .A(18, 1, QStringLiteral("0"))
             .Z(19, 8)
             .Z(27, 15)
             .A(42, 1, QStringLiteral("0"))
             .Z(43, 8)
             .Z(51, 15)
             .A(66, 1, codigo756(multa))
             .Data(67, 8, t.DataVencimento)
             .Valor(75, 15, t.ValorOutrasDespesas, QStringLiteral("multa"))
             .B(90, 110)
             .Z(200, 16)
             .B(216, 1)
             .Z(217, 12)
             .B(229, 2)
             .Z(231, 10)
             .Texto();
    // The instructions are joined by blanks into one text, which takes the line from column 19 to
    // its end: 19 + 222 - 1 = 240.
    r << Segmento240(kBanco756, sequencia + 3, u'S', nn)
             .B(15, 1)
             .Pronto(16, 2, movimento)
             .A(18, 1, QStringLiteral("3"))
             .A(19, 222, instrucoes)
             .Texto();
    return r;
}

// The header is checked before anything is taken from the file, so a return of another kind throws
// before its beneficiary or its titles are read.
bool TRLBanco756::LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetorno240(cobranca, retorno, kBanco756, kNome756);
    const TRLBTitulo base = CedenteRetorno240(cobranca, retorno);

    // Every pair starts from the beneficiary alone: nothing of one payer
    // reaches the next, and a T without its U is a bad line.
    LeSegmentosRetorno240(cobranca, retorno, base, leSegmentosTU);
    return true;
}

// Fills one title from a T line and its U line. The movement is read first because its code, which
// may be absent when it cannot be read, decides about the credit date at the end.
void TRLBanco756::leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo)
{
    // 17 and the bank's other ways of paying are shown, never settled.
    const auto movimento = LeMovimentoT240(t, titulo, TextoOcorrencia240);
    titulo.NossoNumero = t.Aparado(38, 9);
    titulo.SeuNumero = t.Texto(106, 25);
    titulo.ValorDespesaCobranca = t.Valor(199, 15, QStringLiteral("despesa de cobrança"));
    titulo.MotivoRejeicaoComando = t.Texto(214, 10);
    LeSegmentoU240(u, titulo);
    // A credit date is meaningful for movement 6 alone; for any other, or an unreadable one, it is
    // set to the occurrence date. This has to come last, after both segments have been read, or a
    // later read could replace it.
    if (!movimento || *movimento != 6) titulo.DataCredito = titulo.DataOcorrencia;
}

// Builds the header from the first title and lets GeraRemessa400 call detalheRemessa400 for the
// details. The header's date is that title's DataProcessamento, not the date of the file, and its
// line number is the fixed 000001.
bool TRLBanco756::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        ConfereBancoDoTitulo(primeiro, kBanco756, kNome756);
        const TRLCedente &c = primeiro.Cedente;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.N(27, 13, AgenciaCnab400(c.ContaBancaria), QStringLiteral("agência"))
            .N(40, 7, c.CodigoCedente, QStringLiteral("código do cedente"));
        return EmpresaRemessa400(l, primeiro, kNome756, primeiro.DataProcessamento)
            .B(101, 8)
            .A(109, 2, QStringLiteral("SX"))
            .N(111, 7, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .B(118, 277)
            .A(395, 6, QStringLiteral("000001"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho,
                          [this](const TRLBTitulo &t, QStringList &linhas) { detalheRemessa400(t, linhas); });
}

// Adds the title's line to linhas instead of returning it. Bank, wallet and command are checked
// before the line is begun, so a refused title adds nothing.
void TRLBanco756::detalheRemessa400(const TRLBTitulo &t, QStringList &linhas) const
{
    ConfereBancoDoTitulo(t, kBanco756, kNome756);
    recusaCarteira23709de756(t);
    const QString comando = tabelas756::CodigoOcorrenciaRemessa400(t.TipoOcorrencia);
    if (comando.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const TRLCedente &c = t.Cedente;
    const TRLPessoa &s = t.Sacado;
    const TRLEndereco &e = s.Endereco;
    const QString &nn = t.NossoNumero;
    LinhaCnab l(400, nn);
    // Columns 71 to 82 hold the bank's long slip number: a document of 2024 with number 123456
    // gives 24, 950, 123456 and the check digit. Without a document date the year is written as
    // 00. The return is read from the same six columns, 76 to 81, so the two must move together.
    l.A(1, 1, QStringLiteral("1"))
        .Z(2, 19)
        .N(21, 10, AgenciaCnab400(c.ContaBancaria), QStringLiteral("agência"))
        .N(31, 7, c.CodigoCedente, QStringLiteral("código do cedente"))
        .B(38, 25)
        .Z(63, 8)
        .Pronto(71, 2, t.DataDocumento.isValid() ? t.DataDocumento.toString(QStringLiteral("yy")) : QStringLiteral("00"))
        .A(73, 3, QStringLiteral("950"))
        .N(76, 6, nn, QStringLiteral("nosso número"))
        .Pronto(82, 1, DigitoCnab(t.DigitoNossoNumero()))
        .Z(83, 10)
        .A(93, 2, QStringLiteral("2N"))
        .B(95, 14)
        .Pronto(109, 2, comando)
        .A(111, 10, t.NumeroDocumento)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .Z(140, 8)
        .Pronto(148, 2, tabelas756::CodigoEspecie400(t.EspecieDocumento))
        .A(150, 1, Aceite(t))
        .Data(151, 6, t.DataDocumento)
        .A(157, 2, QStringLiteral("02"))
        .A(159, 2, QStringLiteral("00"));
    // ValoresRemessa400 takes over from column 161 and the chain resumes at 219. The postcode is
    // filled with zeros on its right, so 01310 becomes 01310000. The line number is the count of
    // lines already in the list plus one, which makes it 2 when just the header is there.
    ValoresRemessa400(l, t, false)
        .Pronto(219, 2, InscricaoCnab(s.TipoInscricao))
        .N(221, 14, SemMascara(s.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(235, 40, s.Nome)
        .A(275, 40, e.Rua + u' ' + e.Numero + u' ' + e.Complemento)
        .B(315, 12)
        .Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .B(335, 1)
        .N(336, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .A(350, 2, QStringLiteral("02"))
        .A(352, 43, c.Nome)
        .N(395, 6, linhas.size() + 1, QStringLiteral("número da linha"))
        .AnexaA(linhas);
}

bool TRLBanco756::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetornoCNAB400(cobranca, retorno, kBanco756, kNome756);
    // Each detail starts from the header's beneficiary alone.
    LeDetalhesRetorno400(cobranca, retorno, kBanco756, 101, 7, [](CamposLinha &l, TRLBTitulo &t) { leDetalhe400(l, t); });
    return true;
}

// Reads one detail into a title that already holds the header's beneficiary, and replaces its
// inscription and agency with those of the line.
void TRLBanco756::leDetalhe400(CamposLinha &l, TRLBTitulo &t)
{
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Aparado(4, 14);
    c.ContaBancaria.CodigoAgencia = l.Aparado(18, 4);
    t.SeuNumero = l.Texto(38, 25);
    t.NossoNumero = l.Aparado(76, 6);
    t.Carteira = l.Aparado(107, 2);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // When the two characters do not read as a number, the type and Liquidado keep the values the
    // title came with; the raw text and its description have been stored before.
    if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
        t.TipoOcorrencia = TipoOcorrenciaRetorno400(*ocorrencia);
        // Only a plain payment settles; the bank's other ways are shown.
        t.Liquidado = *ocorrencia == 6;
    }
    t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    t.NumeroDocumento = l.Aparado(117, 10);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDespesaCobranca = l.Valor(189, 13, QStringLiteral("despesa de cobrança"));
    LeValoresRetorno400(l, t);
    t.MotivoRejeicaoComando = l.Texto(319, 2);
    // The number itself is not used: the call is made to have the characters checked as a code.
    // Blanks mean that no reason was given, so they skip the check.
    if (!l.Trecho(319, 2).trimmed().isEmpty()) l.Codigo(319, 2, QStringLiteral("código de rejeição"));
    t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    t.Sacado.Nome = l.Aparado(347, 30);
}

QString TRLBanco756::VerificaOcorrenciaOriginal(const QString &ocorrencia)
{
    // These five texts belong to the two characters as the bank writes them
    // ("06", never " 6"); the others to the code read as a number.
    static const QStringList proprios{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06"),
                                      QStringLiteral("14"), QStringLiteral("28")};
    // "06" is answered here straight from the table. " 6" falls through, is read as the number 6
    // and gets a text beginning with 06; the test on those two first characters then turns it into
    // an empty answer. This relies on the table's texts starting with their code.
    if (proprios.contains(ocorrencia)) return tabelas756::TextoOcorrencia400(ocorrencia.toInt());
    const QString texto = TextoDoCodigo(ocorrencia, tabelas756::TextoOcorrencia400);
    return proprios.contains(texto.left(2)) ? QString() : texto;
}

QString TRLBanco756::VerificaMotivoRejeicaoComando(const QString &motivo)
{
    return TextoDoCodigo(motivo, tabelas756::TextoRejeicao);
}

// Handed to LeMovimentoT240 as the source of movement texts. A code without a case, 17 among them,
// gets the 99 text and not an empty one, unlike the CNAB 400 lookup above.
QString TRLBanco756::TextoOcorrencia240(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("02 - ENT.CONFIRMADA");
    case 3: return QStringLiteral("03 - ENT.REJEITADA");
    case 6: return QStringLiteral("06 - LIQUIDAÇÃO");
    case 11: return QStringLiteral("11 - TÍTULO EM CARTEIRA ");
    default: return QStringLiteral("99 - NÃO TRATADA ");
    }
}

}  // namespace velkor

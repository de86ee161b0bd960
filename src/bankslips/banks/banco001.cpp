/*
 * Builds the digit, barcode field, slip texts and bank files of bank 001. The remittance methods
 * fill in the line builders that GeraRemessa240 and GeraRemessa400 take, and every line is laid
 * out by absolute column, so a changed width moves nothing after it and leaves a gap or an
 * overlap. The return methods check the header first, then hand each detail to a static reader
 * that fills one title. TRLBTitulo is the shared carrier in both directions, and its LayoutNN
 * decides how the agreement and the slip number are joined.
 */
#include "bankslips/banks/banco001.h"

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas001.h"
#include "bankslips/banks/tabelas341.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

namespace {
const QString kBanco001 = QStringLiteral("001");
const QString kNome001 = QStringLiteral("BANCO DO BRASIL");

// The files' wallet and agreement: carteira 17, seven digits.
void confereCarteira17(const TRLBTitulo &t)
{
    // Throws instead of returning a flag, so the callers go on without a test of their own. Both
    // file headers and both detail builders call it, because each title brings its own wallet and
    // agreement and a good first title says nothing about the next.
    const QString convenio = t.Cedente.ContaBancaria.Convenio.trimmed();
    if (t.Carteira.trimmed() != QStringLiteral("17") || convenio.size() != 7)
        throw ErroBoleto(QStringLiteral("O Banco do Brasil é atendido somente na carteira 17 com convênio de 7 dígitos: "
                                        "o título de nosso número %1 tem carteira \"%2\" e convênio \"%3\". Corrija a "
                                        "conta do boleto.")
                             .arg(t.NossoNumero.trimmed(), t.Carteira.trimmed(), convenio));
}

// The agreement and the slip number as the files identify the title: N 7 and N 10.
QString convenioENumero(const TRLBTitulo &t)
{
    // The result is 17 characters, the width of the fields at 38 in segment P and at 64 in the
    // CNAB 400 detail. Agreement 1234567 with slip number 0000000042 gives 12345670000000042. The
    // readers split it at the same place, seven and ten.
    return FormatarNumero(t.Cedente.ContaBancaria.Convenio, 7, t.NossoNumero, QStringLiteral("convênio")) +
           FormatarNumero(t.NossoNumero, 10, t.NossoNumero, QStringLiteral("nosso número"));
}

// The agreement N 9, "0014", the wallet N 2 and its variation "019" from
// `posicao`: the beneficiary's agreement as both headers carry it.
LinhaCnab &convenioCarteira(LinhaCnab &l, int posicao, const TRLBTitulo &t)
{
    // Fills 9 + 4 + 2 + 3 = 18 columns: from 33 it ends at 50 in the file header, from 34 at 51 in
    // the batch header. The agreement goes into nine columns here, not the seven of
    // convenioENumero.
    return l.N(posicao, 9, t.Cedente.ContaBancaria.Convenio, QStringLiteral("convênio"))
        .A(posicao + 9, 4, QStringLiteral("0014"))
        .N(posicao + 13, 2, t.Carteira, QStringLiteral("carteira"))
        .A(posicao + 15, 3, QStringLiteral("019"));
}

// The agency N 5, its digit, the account N 12 and its digit from `posicao`,
// as the headers and segment P carry the beneficiary's account.
LinhaCnab &agenciaConta(LinhaCnab &l, int posicao, const TRLContaBancaria &cb)
{
    // Fills 5 + 1 + 12 + 1 = 19 columns, so the callers go on at posicao + 19: 72 in the file
    // header, 71 in the batch header and 37 in segment P.
    return l.N(posicao, 5, cb.CodigoAgencia, QStringLiteral("agência"))
        .Pronto(posicao + 5, 1, DigitoCnab(cb.DigitoAgencia))
        .N(posicao + 6, 12, cb.NumeroConta, QStringLiteral("conta"))
        .Pronto(posicao + 18, 1, DigitoCnab(cb.DigitoConta));
}

// The day after the due date, a weekend moved to the Monday.
QDate dataMulta(const QDate &vencimento)
{
    // The weekend test is made on the day after, not on the due date. Due on a Friday, d is
    // Saturday and moves two days to Monday; due on a Saturday, d is Sunday and moves one day to
    // the same Monday. Holidays are not considered.
    const QDate d = vencimento.addDays(1);
    if (d.dayOfWeek() == Qt::Saturday) return d.addDays(2);
    if (d.dayOfWeek() == Qt::Sunday) return d.addDays(1);
    return d;
}
}  // namespace

QString TRLBanco001::GetNomeBanco() const { return kNome001; }
int TRLBanco001::GetImagem() const { return 0; }

TLayoutNN TRLBanco001::LayoutNossoNumero(const QString &carteira, const QString &convenio)
{
    // Seven digits decide the layout before the wallet is looked at, so any wallet with such an
    // agreement gets lnC7_N10.
    const qsizetype l = convenio.trimmed().size();
    if (l == 7) return TLayoutNN::lnC7_N10;
    const QString k = carteira.trimmed();
    // After this line the length is 1 to 6 and the wallet is 16, 17 or 18. Five digits with wallet
    // 17 then give lnC6_N5, while the same agreement with another wallet stops here with lnN11.
    if (l == 0 || l > 7 || (k != u"16" && k != u"17" && k != u"18")) return TLayoutNN::lnN11;
    return l <= 4 ? TLayoutNN::lnC4_N7 : TLayoutNN::lnC6_N5;
}

QString TRLBanco001::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const QString &nn = titulo.NossoNumero;
    const QString convenio = titulo.Cedente.ContaBancaria.Convenio.trimmed();
    QString base;
    // The base must hold the same digits FormatarBoleto prints for the layout, or the digit would
    // not match the number on the slip. The short agreements give 4 + 7 or 6 + 5 digits, 11 in
    // all, the same length as the number alone.
    switch (titulo.LayoutNN) {
    case TLayoutNN::lnC7_N10:
        // The width is the agreement's own length, so it enters the base without padding: seven
        // digits and the ten of the number make 17.
        base = FormatarNumero(convenio, int(convenio.size()), nn, QStringLiteral("convênio")) +
               FormatarNumero(nn, 10, nn, QStringLiteral("nosso número"));
        break;
    // The digit checks the number the slip shows: the agreement and the title.
    case TLayoutNN::lnC4_N7:
        base = FormatarNumero(convenio, 4, nn, QStringLiteral("convênio")) +
               FormatarNumero(nn, 7, nn, QStringLiteral("nosso número"));
        break;
    case TLayoutNN::lnC6_N5:
        base = FormatarNumero(convenio, 6, nn, QStringLiteral("convênio")) +
               FormatarNumero(nn, 5, nn, QStringLiteral("nosso número"));
        break;
    default:
        base = FormatarNumero(nn, 11, nn, QStringLiteral("nosso número"));
    }
    // 11 - r, where the remainders 0 and 1 give 0: the digit is never above 9.
    return Modulo11(base, 9, false);
}

QString TRLBanco001::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const QString &nn = titulo.NossoNumero;
    const TRLContaBancaria &c = titulo.Cedente.ContaBancaria;
    const QString carteira = FormatarCampo(titulo.Carteira.trimmed(), 2, true, u' ');
    const QString convenio = c.Convenio.trimmed();
    const qsizetype l = convenio.size();
    // The wallet decides whether the agreement is part of the free field. With 16, 17 or 18 it
    // stands before the slip number; with another wallet the number alone takes the 11 digits.
    const bool comConvenio = carteira == QStringLiteral("16") || carteira == QStringLiteral("17") ||
                             carteira == QStringLiteral("18");
    // The two shapes that would not make 25 digits.
    if ((comConvenio && l > 7) || (!comConvenio && l == 7))
        throw ErroBoleto(QStringLiteral("O Banco do Brasil não tem código de barras para a carteira \"%1\" com convênio "
                                        "de %2 dígitos: a conta do boleto deve ter a carteira 17 com convênio de 7 "
                                        "dígitos.")
                             .arg(titulo.Carteira.trimmed())
                             .arg(l));
    // Up to six digits of agreement, primeira is 11 long: 11 alone, 4 + 7 or 6 + 5. With seven it
    // is 7 + 10 = 17. The refusal above keeps out the lengths that break this: an agreement of
    // eight with wallet 17 would end at 17 + 4 + 8 + 2 = 31 digits, and one of seven with a wallet
    // outside the three at 6 + 11 + 2 = 19.
    QString primeira;
    if (!comConvenio)
        primeira = NumeroDoTitulo(titulo, nn, 11, "nosso número");
    else if (l <= 4)
        primeira = NumeroDoTitulo(titulo, convenio, 4, "convênio") + NumeroDoTitulo(titulo, nn, 7, "nosso número");
    else if (l <= 6)
        primeira = NumeroDoTitulo(titulo, convenio, 6, "convênio") + NumeroDoTitulo(titulo, nn, 5, "nosso número");
    else
        primeira = NumeroDoTitulo(titulo, convenio, 7, "convênio") + NumeroDoTitulo(titulo, nn, 10, "nosso número");
    // Six zeros, 17 digits and the wallet make 25. There is no room left for the agency and the
    // beneficiary's code, which appear only in the other shape: 11 + 4 + 8 + 2, also 25.
    if (l == 7) return QStringLiteral("000000") + primeira + carteira;
    return primeira + NumeroDoTitulo(titulo, c.CodigoAgencia, 4, "agência") +
           NumeroDoTitulo(titulo, titulo.Cedente.CodigoCedente, 8, "código do cedente") + carteira;
}

void TRLBanco001::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const TRLCedente &c = titulo.Cedente;
    const auto zeros = [](const QString &v, int largura) { return FormatarCampo(v.trimmed(), largura, false, u'0'); };
    const QString agencia = zeros(c.ContaBancaria.CodigoAgencia, 4);
    const QString codigo = zeros(c.CodigoCedente, 11);
    const QString digitoAgencia = c.ContaBancaria.DigitoAgencia.trimmed();
    // The separators change with the agency digit. Agency 1234, code 00000005678 and code digit 9
    // give "1234.00000005678.9" when the agency digit is blank, and "1234-5/00000005678-9" when it
    // is 5.
    agenciaCodigoCedente = digitoAgencia.isEmpty()
                               ? agencia + u'.' + codigo + u'.' + c.DigitoCodigoCedente
                               : agencia + u'-' + digitoAgencia + u'/' + codigo + u'-' + c.DigitoCodigoCedente;
    const QString &nn = titulo.NossoNumero;
    const QString &convenio = c.ContaBancaria.Convenio;
    // The digit is computed from the title, not from the text passed in; numero is only what is
    // printed before it. A change of width in one of the cases below must therefore be made in
    // CalcularDigitoNossoNumero too.
    const auto comDigito = [&](const QString &numero) { return numero + u'.' + CalcularDigitoNossoNumero(titulo); };
    switch (titulo.LayoutNN) {
    case TLayoutNN::lnN11: nossoNumero = comDigito(zeros(nn, 11)); break;
    case TLayoutNN::lnN16: break;
    case TLayoutNN::lnN17: nossoNumero = comDigito(zeros(nn, 17)); break;
    // Agreement and number are printed as one run of 17 digits, without the check digit the
    // shorter agreements carry.
    case TLayoutNN::lnC7_N10: nossoNumero = zeros(convenio, 7) + zeros(nn, 10); break;
    case TLayoutNN::lnC4_N7: nossoNumero = comDigito(zeros(convenio, 4) + zeros(nn, 7)); break;
    // The check digit in the place the bank's manual marks "X".
    case TLayoutNN::lnC6_N5: nossoNumero = comDigito(zeros(convenio, 6) + zeros(nn, 5)); break;
    }
    carteira = FormatarCampo(titulo.Carteira, 2, true, u' ');
    especieDocumento = tabelas341::SiglaEspecie(titulo.EspecieDocumento);
}

bool TRLBanco001::GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const
{
    PartesRemessa240 p;
    p.banco = kBanco001;
    p.nome = kNome001;
    // The lambda holds cobranca by reference, so p must not be kept beyond this call. The wallet
    // check comes first because the agreement and wallet are written into this very line.
    p.cabecalhoArquivo = [&](const TRLBTitulo &t) {
        confereCarteira17(t);
        const TRLCedente &c = t.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        LinhaCnab l = CabecalhoArquivo240(kBanco001, t.NossoNumero);
        l.Pronto(18, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(19, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"));
        convenioCarteira(l, 33, t)
            .B(51, 2);
        agenciaConta(l, 53, cb).B(72, 1).A(73, 30, c.Nome);
        // The chain goes on with the line l already begun: the name ends at 102 and the fields set
        // here start again at 164. From there the widths run without a gap to column 240.
        return GeracaoArquivo240(l, kNome001, cobranca)
            .A(164, 3, QStringLiteral("000"))
            .Z(167, 5)
            .B(172, 51)
            .A(223, 3, QStringLiteral("CSP"))
            .A(226, 3, QStringLiteral("0"))
            .B(229, 12)
            .Texto();
    };
    p.cabecalhoLote = [](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        LinhaCnab l = CabecalhoLote240(kBanco001, t.NossoNumero, QStringLiteral("042"));
        l.Pronto(18, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(19, 15, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"));
        // The CPF/CNPJ has 15 columns in this line against 14 in the file header, so the agreement
        // starts one column later, at 34. It ends at 51 and the agency follows at once at 52,
        // without the two blanks the file header has between them.
        convenioCarteira(l, 34, t);
        return agenciaConta(l, 52, cb)
            .B(71, 1)
            .A(72, 30, c.Nome)
            .B(102, 70)
            .Z(172, 5)
            .B(177, 35)
            .Z(212, 5)
            .Z(217, 3)
            .B(220, 3)
            .A(223, 8, QStringLiteral("0"))
            .B(231, 10)
            .Texto();
    };
    p.segmentos = [this](const TRLBTitulo &t, int sequencia) { return segmentosPQ(t, sequencia); };
    p.trailerLote = [](const TRLBTitulo &t, int registros) {
        return TrailerLote240(kBanco001, t.NossoNumero, registros)
            .Z(24, 23)
            .B(47, 23)
            .Z(70, 23)
            .B(93, 148)
            .Texto();
    };
    return GeraRemessa240(cobranca, remessa, p);
}

QStringList TRLBanco001::segmentosPQ(const TRLBTitulo &t, int sequencia) const
{
    // Repeated for each title, since the header's check saw only the title it was built from.
    confereCarteira17(t);
    // An empty text means the table has no movement code for the command. The title is then
    // refused before a line is built, instead of going out with a blank command.
    const QString movimento = tabelas001::CodigoOcorrenciaRemessa240(t.TipoOcorrencia);
    if (movimento.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    const QString &nn = t.NossoNumero;
    // One count feeds both protest fields of segment P, so the flag and the days cannot disagree:
    // 5 gives flag 1 and 5 days, 0 gives flag 3 and no days.
    const qint64 protesto = DiasAposVencimento(t, t.DataProtesto);
    QStringList r;
    LinhaCnab p = Segmento240(kBanco001, sequencia, u'P', nn);
    p.B(15, 1).Pronto(16, 2, movimento);
    // The account ends at 36, and the 17 characters of agreement and number fill 38 to 54, the
    // columns leSegmentosTU reads back as 38-44 and 45-54.
    agenciaConta(p, 18, cb)
        .B(37, 1)
        .Pronto(38, 17, convenioENumero(t))
        .B(55, 3)
        .A(58, 3, QStringLiteral("111"))
        .Pronto(61, 2, EmissaoSegmentoP240(t))
        // The document number is the beneficiary's text ("01/12"), written as it stands.
        .Pronto(63, 10, FormatarCampo(t.SeuNumero, 10, false, u'0'))
        .Z(73, 5);
    r << ValoresSegmentoP240(p, t, tabelas001::CodigoEspecie240(t.EspecieDocumento), QStringLiteral("0"))
             .A(196, 25, t.SeuNumero)
             .A(221, 1, protesto > 0 ? QStringLiteral("1") : QStringLiteral("3"))
             .N(222, 2, protesto, QStringLiteral("dias para protesto"))
             .B(224, 4)
             .A(228, 2, QStringLiteral("09"))
             .B(230, 11)
             .Texto();
    // P and Q are two records of the same title: Q takes the next sequence number and repeats the
    // movement code. When P is 1, Q is 2, so each title uses up two numbers.
    r << SegmentoQ240(kBanco001, sequencia + 1, t, movimento)
             .B(170, 71)
             .Texto();
    return r;
}

bool TRLBanco001::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // The header takes the beneficiary from the title it is given, so that title is checked for
    // bank, wallet and agreement before any of its fields is written. The line number is fixed at
    // 1, as this is the first line of the file.
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        ConfereBancoDoTitulo(primeiro, kBanco001, kNome001);
        confereCarteira17(primeiro);
        const TRLCedente &c = primeiro.Cedente;
        const TRLContaBancaria &cb = c.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.Pronto(27, 4, FormatarCampo(cb.CodigoAgencia.trimmed(), 4, false, u' '))
            .Pronto(31, 1, FormatarCampo(cb.DigitoAgencia.trimmed(), 1, false, u' '))
            .N(32, 8, c.CodigoCedente, QStringLiteral("código do cedente"))
            .Pronto(40, 1, DigitoCnab(c.DigitoCodigoCedente))
            .Z(41, 6);
        return EmpresaRemessa400(l, primeiro, kNome001, cobranca.DataArquivo.date())
            .N(101, 7, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .B(108, 22)
            .N(130, 7, cb.Convenio, QStringLiteral("convênio"))
            .B(137, 258)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    // The detail builder appends to linhas itself instead of returning text, because a title
    // yields two or three records and each takes its number from the current length of the list.
    return GeraRemessa400(cobranca, remessa, cabecalho,
                          [this](const TRLBTitulo &t, QStringList &linhas) { detalhesRemessa400(t, linhas); });
}

void TRLBanco001::detalhesRemessa400(const TRLBTitulo &t, QStringList &linhas) const
{
    ConfereBancoDoTitulo(t, kBanco001, kNome001);
    confereCarteira17(t);
    // Command and document kind are both looked up before the first record is appended, so a title
    // the layout has no code for is refused without leaving half of its records in linhas.
    const QString comando = tabelas001::CodigoOcorrenciaRemessa400(t.TipoOcorrencia);
    if (comando.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const QString especie = tabelas001::CodigoEspecie400(t.EspecieDocumento);
    if (especie.isEmpty())
        throw ErroBoleto(QStringLiteral("Espécie de documento inválida em remessa - Nosso número: %1 / Seu número: %2")
                             .arg(t.NossoNumero, t.SeuNumero));
    const TRLCedente &c = t.Cedente;
    const TRLContaBancaria &cb = c.ContaBancaria;
    const TRLPessoa &s = t.Sacado;
    const TRLEndereco &e = s.Endereco;
    const QString &nn = t.NossoNumero;
    const int carteira = t.Carteira.trimmed().toInt();
    // The wallet check above lets only 17 through, so this field goes out as three blanks, and
    // column 147, chosen by the same number, as one blank.
    const QString variacao = carteira == 12   ? QStringLiteral("AIU")
                             : carteira == 17 ? QStringLiteral("   ")
                             : carteira == 31 || carteira == 51 ? QStringLiteral("SD ")
                                                                : QStringLiteral("AI ");
    // Columns 157 to 160 come from this count: 5 writes 5 days and instruction 01, 0 writes no
    // days and 00. Columns 392 and 393 take the title's own DiaProtesto instead.
    const qint64 protesto = DiasAposVencimento(t, t.DataProtesto);
    LinhaCnab l(400, nn);
    // The record type follows LayoutNN, not the agreement checked above, so LayoutNN must be set
    // beforehand. LayoutNossoNumero returns lnC7_N10 for a seven-digit agreement, which makes the
    // record type 7, the one LerRetornoCNAB400 asks for when it reads.
    l.A(1, 1, t.LayoutNN == TLayoutNN::lnC7_N10 ? QStringLiteral("7") : QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(c.TipoInscricao))
        .N(4, 14, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .N(18, 4, cb.CodigoAgencia, QStringLiteral("agência"))
        .Pronto(22, 1, DigitoCnab(cb.DigitoAgencia))
        .N(23, 8, c.CodigoCedente, QStringLiteral("código do cedente"))
        .Pronto(31, 1, DigitoCnab(c.DigitoCodigoCedente))
        .N(32, 7, cb.Convenio, QStringLiteral("convênio"))
        .A(39, 25, t.NumeroDocumento)
        .Pronto(64, 17, convenioENumero(t))
        .Z(81, 4)
        .B(85, 4)
        .Pronto(89, 3, variacao)
        .A(92, 3, QStringLiteral("019"))
        .A(95, 1, QStringLiteral("0"))
        .Z(96, 6)
        .B(102, 5)
        .A(107, 2, t.Carteira)
        .Pronto(109, 2, comando)
        .B(111, 10)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .N(140, 3, cb.Banco.Codigo(), QStringLiteral("banco"))
        .Z(143, 4)
        .Pronto(147, 1, carteira == 17 ? QStringLiteral(" ") : QStringLiteral("0"))
        .Pronto(148, 2, especie)
        .A(150, 1, Aceite(t))
        .Data(151, 6, t.DataDocumento)
        .N(157, 2, protesto, QStringLiteral("dias para protesto"))
        .A(159, 2, protesto > 0 ? QStringLiteral("01") : QStringLiteral("00"));
    // Goes on with the same line at the amounts; the payer starts at 219. The line number is taken
    // before AnexaA lengthens the list: with one line already in linhas, this record is 2 and the
    // next one 3.
    ValoresRemessa400(l, t)
        .Pronto(219, 2, InscricaoCnab(s.TipoInscricao))
        .N(221, 14, SemMascara(s.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(235, 37, s.Nome)
        .B(272, 3)
        .A(275, 37, e.Rua + u' ' + e.Numero + u' ' + e.Complemento)
        .B(312, 15)
        .Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .A(335, 15, e.Cidade)
        .Pronto(350, 2, FormatarCampo(e.Estado(), 2, false, u' '))
        .B(352, 40)
        .N(392, 2, t.DiaProtesto, QStringLiteral("dias para protesto"))
        .B(394, 1)
        .N(395, 6, linhas.size() + 1, QStringLiteral("número da linha"))
        .AnexaA(linhas);
    // This record exists only for an amount above zero, so a title gives two or three lines and no
    // number may be assumed for the one after it. The date is the first working weekday after the
    // due date; a missing due date is passed on as a null QDate.
    if ((t.ValorOutrasDespesas > Money()))
        LinhaCnab(400, nn)
            .A(1, 4, QStringLiteral("5991"))
            .Data(5, 6, t.DataVencimento.isValid() ? dataMulta(t.DataVencimento) : QDate())
            .Valor(11, 12, t.ValorOutrasDespesas, QStringLiteral("outras despesas"))
            .A(23, 3, QStringLiteral("090"))
            .B(26, 369)
            .N(395, 6, linhas.size() + 1, QStringLiteral("número da linha"))
            .AnexaA(linhas);
    // Closes each title, with or without the 5991 record before it. It counts linhas afresh, so
    // its number is 3 or 4 when the title began at 2.
    LinhaCnab(400, nn)
        .A(1, 3, QStringLiteral("503"))
        .A(4, 15, t.NumeroDocumento)
        .B(19, 376)
        .N(395, 6, linhas.size() + 1, QStringLiteral("número da linha"))
        .AnexaA(linhas);
}

bool TRLBanco001::LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetorno240(cobranca, retorno, kBanco001, kNome001);
    // The header's beneficiary becomes the starting value for the details, so it is read after the
    // check that the file belongs to this bank.
    const TRLBTitulo base = CedenteRetorno240(cobranca, retorno);

    LeSegmentosRetorno240(cobranca, retorno, base, leSegmentosTU);
    return true;
}

void TRLBanco001::leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo)
{
    LeMovimentoT240(t, titulo, tabelas001::TextoOcorrencia240);
    // 38-54 carry the agreement's seven digits before the ten of the slip number.
    titulo.Cedente.ContaBancaria.Convenio = t.Aparado(38, 7);
    titulo.NossoNumero = t.Aparado(45, 10);
    titulo.SeuNumero = t.Aparado(106, 25);
    titulo.ValorDocumento = t.Valor(82, 15, QStringLiteral("valor do título"));
    titulo.ValorDespesaCobranca = t.Valor(199, 15, QStringLiteral("despesa de cobrança"));
    titulo.MotivoRejeicaoComando = t.Texto(214, 10);
    LeSegmentoU240(u, titulo);
}

bool TRLBanco001::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetornoCNAB400(cobranca, retorno, kBanco001, kNome001);
    // The 7 passed last matches the record type the remittance writes for a seven-digit agreement,
    // and leDetalhe400 knows only that record's columns.
    LeDetalhesRetorno400(cobranca, retorno, kBanco001, 101, 7, [](CamposLinha &l, TRLBTitulo &t) { leDetalhe400(l, t); },
                         u'7');
    return true;
}

void TRLBanco001::leDetalhe400(CamposLinha &l, TRLBTitulo &t)
{
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Aparado(4, 14);
    c.ContaBancaria.CodigoAgencia = l.Aparado(18, 4);
    c.ContaBancaria.DigitoAgencia = l.Aparado(22, 1);
    c.ContaBancaria.NumeroConta = l.Aparado(23, 8);
    c.ContaBancaria.DigitoConta = l.Aparado(31, 1);
    // Columns 64 to 80 hold the 17 characters convenioENumero writes, split here into agreement
    // and slip number.
    c.ContaBancaria.Convenio = l.Aparado(64, 7);
    t.NossoNumero = l.Aparado(71, 10);
    t.MotivoRejeicaoComando = l.Texto(81, 2);
    // Blanks mean that no rejection was sent, so they are skipped. Otherwise Codigo is called only
    // to check the field; its value is not needed, as the text is looked up from
    // MotivoRejeicaoComando.
    if (!l.Trecho(81, 2).trimmed().isEmpty()) l.Codigo(81, 2, QStringLiteral("código de rejeição"));
    t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    t.Carteira = l.Aparado(107, 2);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    // Without a readable code the description, the type and Liquidado keep the values the title
    // came with. With one, only 6 marks the title as settled; another code sets Liquidado to
    // false.
    if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
        t.DescricaoOcorrenciaOriginal = tabelas001::TextoOcorrencia400(*ocorrencia);
        t.TipoOcorrencia = tabelas001::TipoOcorrenciaRetorno400(*ocorrencia);
        t.Liquidado = *ocorrencia == 6;
    }
    t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    // The return has one field for both, so the two members receive the same ten columns.
    t.SeuNumero = t.NumeroDocumento = l.Aparado(117, 10);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDespesaCobranca = l.Valor(182, 7, QStringLiteral("despesa de cobrança"));
    LeValoresRetorno400(l, t);
    t.Sacado.Nome = l.Texto(347, 30);
}

QString TRLBanco001::VerificaOcorrenciaOriginal(const QString &ocorrencia)
{
    // Takes the code as text, while leDetalhe400 already has the number and asks the same table
    // directly.
    return TextoDoCodigo(ocorrencia, tabelas001::TextoOcorrencia400);
}

QString TRLBanco001::VerificaMotivoRejeicaoComando(const QString &motivo)
{
    return TextoDoCodigo(motivo, tabelas001::TextoRejeicao);
}

}  // namespace velkor

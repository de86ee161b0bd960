/*
 * Makes the slip data and CNAB 400 remittance of two bank codes, and reads the return. TRLBanco275
 * holds the common work, while TRLBanco356 has its own version of the steps that differ: the name,
 * the digit inside the free field, the title's own number in the detail and the slip texts. Slip
 * number, agency and account are first brought to fixed widths by numerosReal, on which the check
 * digit and the slip texts rest. In a remittance the header comes from the first title, the
 * details from one line per title and the trailer from a sum over all titles.
 */
#include "bankslips/banks/bancoreal.h"

#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas237.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

namespace {
using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

// An empty result means that the bank has no code for the command; detalheRemessa turns it into an
// ErroBoleto, so a new command has to be added here before it can be sent.
QString codigoOcorrenciaReal(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TO::toRemessaConcederDesconto: return QStringLiteral("17");
    default: return {};
    }
}

// Several kinds share one code, and a kind without a case goes out as 99, so the kind alone does
// not get a title refused, unlike the command above.
QString codigoEspecieReal(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil:
    case ED::edDuplicataMercantialIndicacao:
    case ED::edDuplicataRural: return QStringLiteral("01");
    case ED::edDuplicataServico:
    case ED::edDuplicataServicoIndicacao: return QStringLiteral("08");
    case ED::edNotaPromissoria:
    case ED::edNotaPromissoriaRural: return QStringLiteral("02");
    case ED::edNotaSeguro: return QStringLiteral("03");
    case ED::edRecibo: return QStringLiteral("05");
    default: return QStringLiteral("99");
    }
}

// The three numbers already at their widths, 15, 4 and 7, so that they can be joined without
// separators.
struct NumerosReal {
    QString nossoNumero15, agencia, conta;
};
NumerosReal numerosReal(const TRLBTitulo &t)
{
    const TRLContaBancaria &c = t.Cedente.ContaBancaria;
    return {FormatarNumero(t.NossoNumero, 15, t.NossoNumero, QStringLiteral("nosso número")),
            FormatarNumero(c.CodigoAgencia, 4, t.NossoNumero, QStringLiteral("agência")),
            FormatarNumero(c.NumeroConta, 7, t.NossoNumero, QStringLiteral("conta"))};
}

// A person's CPF is written with "000" between its ninth digit and its check
// digits; any other inscription as 14 digits.
QString inscricaoReal(TTipoInscricao tipo, const QString &numero, const TRLBTitulo &t, const QString &campo)
{
    // The number is padded to eleven digits before it is split, which keeps the check digits at
    // positions 10 and 11. CPF 123.456.789-01 becomes 123456789, 000 and 01, 14 characters like
    // the other inscriptions.
    if (tipo != TTipoInscricao::tiPessoaFisica)
        return FormatarNumero(SemMascara(numero), 14, t.NossoNumero, campo);
    const QString cpf = FormatarNumero(SemMascara(numero), 11, t.NossoNumero, campo);
    return cpf.left(9) + QStringLiteral("000") + cpf.mid(9, 2);
}

// Days from the due date to the protest when they are four or more; "00" otherwise.
QString diasProtesto(const TRLBTitulo &t)
{
    // Without both dates there is no interval to count, so the field says 00, as it does for an
    // interval below four days.
    if (!t.DataProtesto.isValid() || !t.DataVencimento.isValid()) return QStringLiteral("00");
    const qint64 dias = qAbs(t.DataVencimento.daysTo(t.DataProtesto));
    if (dias < 4) return QStringLiteral("00");
    // The field has two columns, so 100 days cannot be written and the title is refused.
    if (dias > 99)
        throw ErroBoleto(QStringLiteral("O protesto do título de nosso número %1 fica %2 dias após o vencimento; "
                                        "o arquivo do banco aceita no máximo 99 dias")
                             .arg(t.NossoNumero.trimmed())
                             .arg(dias));
    // The number stands at the left with a blank after it when it has one digit: a protest five
    // days after the due date is written as "5 ".
    return QString::number(dias).leftJustified(2, u' ');
}

QString nomeBanco(const TRLBancoModulo &b, const QString &codigo)
{
    return codigo + QStringLiteral(" - ") + b.GetNomeBanco();
}
}  // namespace

QString TRLBanco275::GetNomeBanco() const { return QStringLiteral("Banco Real S.A."); }
int TRLBanco275::GetImagem() const { return 8; }

// Takes modulus 10 over 15 + 4 + 7 = 26 digits. The padding is part of the calculation's input, so
// the widths in numerosReal must not change on their own.
QString TRLBanco275::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const NumerosReal n = numerosReal(titulo);
    return Modulo10(n.nossoNumero15 + n.agencia + n.conta);
}

// Here the free field carries the account's own digit; TRLBanco356 puts the slip number's check
// digit in the same place.
QString TRLBanco275::digitoCampoLivre(const TRLBTitulo &titulo) const
{
    return FormatarNumero(titulo.Cedente.ContaBancaria.DigitoConta, 1, titulo.NossoNumero,
                          QStringLiteral("dígito da conta"));
}

// Agency 4, account 7, digit 1 and slip number 13 make the 25 digits of the free field. The slip
// number has 13 digits here, against 15 in the check digit and 7 in the remittance, so a number
// meant for all three must fit the shortest.
QString TRLBanco275::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const NumerosReal n = numerosReal(titulo);
    return n.agencia + n.conta + digitoCampoLivre(titulo) +
           FormatarNumero(titulo.NossoNumero, 13, titulo.NossoNumero, QStringLiteral("nosso número"));
}

void TRLBanco275::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const NumerosReal n = numerosReal(titulo);
    agenciaCodigoCedente = n.agencia + u'/' + n.conta + u'-' + titulo.Cedente.ContaBancaria.DigitoConta;
    nossoNumero = n.nossoNumero15 + u'-' + CalcularDigitoNossoNumero(titulo);
    carteira = FormatarNumero(titulo.Carteira, 1, titulo.NossoNumero, QStringLiteral("carteira"));
    // The slip shows no document kind for this bank, and clearing the text keeps whatever the
    // caller had in the variable from being printed.
    especieDocumento.clear();
}

// Left-aligned and filled with blanks: 01/12 is followed by five blanks.
QString TRLBanco275::seuNumeroDetalhe(const TRLBTitulo &titulo) const
{
    return FormatarCampo(titulo.SeuNumero, 10, true, u' ');
}

// Refuses any layout but CNAB 400 before touching the titles, then hands GeraRemessa400 the
// functions for header, details and trailer. The header takes agency and account from the first
// title and its date from the container.
bool TRLBanco275::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    const QString banco = codigoBanco();
    if (cobranca.LayoutArquivo != TLayoutArquivo::laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1")
                             .arg(nomeBanco(*this, banco)));
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        const TRLContaBancaria &conta = primeiro.Cedente.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.Z(27, 1)
            .N(28, 4, conta.CodigoAgencia, QStringLiteral("agência"))
            .Z(32, 1)
            .N(33, 7, conta.NumeroConta, QStringLiteral("conta"))
            .B(40, 7);
        return EmpresaRemessa400(l, primeiro, GetNomeBanco(), cobranca.DataArquivo.date())
            .A(101, 8, QStringLiteral("01600BPI"))
            .B(109, 286)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    // The trailer counts the titles and sums their amounts.
    const auto trailer = [&](int numeroLinha) {
        // The sum is made anew over the whole container each time the trailer is written: titles
        // of 100.00 and 50.50 give a count of 2 and a total of 150.50. Items(0) needs at least one
        // title, as does the header.
        Money total;
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) total = total + cobranca.Titulos.Items(i).ValorDocumento;
        return LinhaCnab(400, cobranca.Titulos.Items(0).NossoNumero)
            .A(1, 1, QStringLiteral("9"))
            .N(2, 6, cobranca.Titulos.Count(), QStringLiteral("quantidade de títulos"))
            .Valor(8, 13, total, QStringLiteral("valor total"))
            .B(21, 374)
            .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco275::detalheRemessa), trailer);
}

// Writes the title's 400 columns. The bank and the command are checked before the line is begun.
// The title's own number goes out twice: as it is at column 38, and at 111 in the form that
// seuNumeroDetalhe gives it, which differs between the two banks.
QString TRLBanco275::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    const TRLContaBancaria &conta = t.Cedente.ContaBancaria;
    ConfereBancoDoTitulo(t, codigoBanco(), GetNomeBanco());
    const QString ocorrencia = codigoOcorrenciaReal(t.TipoOcorrencia);
    if (ocorrencia.isEmpty())
        throw ErroBoleto(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco %1")
                             .arg(nomeBanco(*this, codigoBanco())));
    const TRLEndereco &e = t.Sacado.Endereco;
    const QString &nn = t.NossoNumero;
    LinhaCnab l(400, nn);
    l.A(1, 1, QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(t.Cedente.TipoInscricao))
        .Pronto(4, 14, inscricaoReal(t.Cedente.TipoInscricao, t.Cedente.NumeroCPFCGC, t,
                                     QStringLiteral("CPF/CNPJ do cedente")))
        .Z(18, 1)
        .N(19, 4, conta.CodigoAgencia, QStringLiteral("agência"))
        .Z(23, 1)
        .N(24, 7, conta.NumeroConta, QStringLiteral("conta"))
        .B(31, 7)
        .A(38, 25, t.SeuNumero)
        .Z(63, 2)
        // The bank takes seven digits here; a longer number is refused, not cut.
        .N(65, 7, nn, QStringLiteral("nosso número"))
        .Z(72, 4)
        .Z(76, 13)
        .B(89, 7)
        .Z(96, 9)
        .B(105, 3)
        .N(108, 1, t.Carteira, QStringLiteral("carteira"))
        .Pronto(109, 2, ocorrencia)
        .Pronto(111, 10, seuNumeroDetalhe(t));
    // VencimentoRemessa400 covers the columns from 121 to 156, between the title's number and the
    // protest days. A title without a discount date gets 999999 in that field, not zeros or
    // blanks.
    return VencimentoRemessa400(l, t, codigoEspecieReal(t.EspecieDocumento))
        .Pronto(157, 2, diasProtesto(t))
        .B(159, 2)
        .Z(161, 1)
        .Valor(162, 12, t.ValorMoraJuros, QStringLiteral("juros de mora"))
        .Pronto(174, 6, t.DataDesconto.isValid() ? DataCnab(t.DataDesconto, 6) : QStringLiteral("999999"))
        .Valor(180, 13, t.ValorDesconto, QStringLiteral("desconto"))
        .Valor(193, 13, t.ValorIOF, QStringLiteral("IOF"))
        .Valor(206, 13, t.ValorAbatimento, QStringLiteral("abatimento"))
        .Pronto(219, 2, InscricaoCnab(t.Sacado.TipoInscricao))
        .Pronto(221, 14, inscricaoReal(t.Sacado.TipoInscricao, t.Sacado.NumeroCPFCGC, t,
                                       QStringLiteral("CPF/CNPJ do sacado")))
        .A(235, 40, t.Sacado.Nome)
        .A(275, 40, e.Rua + u' ' + e.Numero + u' ' + e.Complemento)
        .A(315, 12, e.Bairro)
        .Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .A(335, 15, e.Cidade)
        .Pronto(350, 2, FormatarCampo(e.Estado(), 2, false, u' '))
        .B(352, 40)
        .Z(392, 1)
        .A(393, 2, QStringLiteral("07"))
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

// Checks the header first, then fills one title from each detail. The reader uses nothing but the
// line and the title it is given, so its columns can be changed without regard to the container.
bool TRLBanco275::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    const QString banco = codigoBanco();
    ConfereCabecalhoRetornoCNAB400(cobranca, retorno, banco, GetNomeBanco(),
                                   QStringLiteral(" não é um arquivo de retorno de cobrança"));
    LeDetalhesRetorno400(cobranca, retorno, banco, 109, 8, [](CamposLinha &l, TRLBTitulo &t) {
        TRLCedente &c = t.Cedente;
        c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
        c.NumeroCPFCGC = l.Aparado(4, 14);
        c.ContaBancaria.CodigoAgencia = l.Aparado(19, 4);
        // The line has one number for both, so the account also serves as the beneficiary code.
        c.ContaBancaria.NumeroConta = c.CodigoCedente = l.Aparado(24, 7);
        // The return gives the slip number 15 columns from 45 on, while the remittance writes
        // seven from 65 on; the two positions are independent of each other.
        t.NossoNumero = l.Aparado(45, 15);
        t.Carteira = l.Aparado(108, 1);
        t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
        t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
        t.ValorIOF = l.Valor(215, 13, QStringLiteral("valor do IOF"));
        t.ValorAbatimento = l.Valor(228, 13, QStringLiteral("valor do abatimento"));
        t.ValorDesconto = l.Valor(241, 13, QStringLiteral("valor do desconto"));
        t.ValorMoraJuros = l.Valor(267, 13, QStringLiteral("valor de juros de mora"));
        t.ValorOutrosCreditos = l.Valor(280, 13, QStringLiteral("valor de outros créditos"));
        t.DataCredito = l.Data(296, 6, QStringLiteral("data de crédito"));
    });
    return true;
}

QString TRLBanco356::GetNomeBanco() const { return QStringLiteral("Banco Real ABN AMRO"); }

// Replaces the account's digit, so DigitoConta plays no part in this bank's free field.
QString TRLBanco356::digitoCampoLivre(const TRLBTitulo &titulo) const { return CalcularDigitoNossoNumero(titulo); }

// Right-aligned and zero-filled, as the bank's numeric fields, but the text
// kept as it is: every title the program writes carries its instalment
// ("01/12") there, and refusing it would refuse every file of this bank.
QString TRLBanco356::seuNumeroDetalhe(const TRLBTitulo &titulo) const
{
    // 01/12 becomes 0000001/12, ten characters with the slash kept.
    return FormatarCampo(titulo.SeuNumero, 10, false, u'0');
}

// The check digit is printed after the account and not after the slip number, which stands alone
// with seven digits. The wallet has two digits here against one for TRLBanco275, and the document
// kind is shown by its abbreviation.
void TRLBanco356::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const NumerosReal n = numerosReal(titulo);
    agenciaCodigoCedente = n.agencia + u'/' + n.conta + u'-' + CalcularDigitoNossoNumero(titulo);
    nossoNumero = FormatarNumero(titulo.NossoNumero, 7, titulo.NossoNumero, QStringLiteral("nosso número"));
    carteira = FormatarNumero(titulo.Carteira, 2, titulo.NossoNumero, QStringLiteral("carteira"));
    especieDocumento = tabelas237::SiglaEspecie(titulo.EspecieDocumento);
}

}  // namespace velkor

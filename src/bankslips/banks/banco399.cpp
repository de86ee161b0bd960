/*
 * Computes the three check digits, bar code field and texts of an HSBC slip, and writes and reads
 * the bank's 400-column files. The slip side works on a 13-digit number and lets the due date, or
 * its absence, enter both the digits and the bar code. The remittance has its own command and
 * document kind codes, while the return is interpreted with the tables of bank 341. Header and
 * detail builders are handed to shared code that assembles the file, and the detail reader is
 * handed to the one that walks it. No state is held between calls.
 */
#include "bankslips/banks/banco399.h"

#include "bankslips/banks/banco341.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas341.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

namespace {
const QString kNome399 = QStringLiteral("HSBC");
// An address of 38, and the state as text.
const FormaSacado400 kSacado399{.larguraEndereco = 38, .estadoADireita = false};

// Slip text, check digits and bar code all take the number from here, so they agree on its zeros;
// one that does not fit in 13 digits is refused.
QString numero13(const TRLBTitulo &t)
{
    return FormatarNumero(t.NossoNumero, 13, t.NossoNumero, QStringLiteral("nosso número"));
}

// Not interchangeable with the table of bank 341: cancelling a protest is "10" here and "18"
// there, waiving interest "11" and "47". An empty result makes detalheRemessa refuse the title.
QString codigoOcorrencia399(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TTipoOcorrencia::toRemessaRegistrar: return QStringLiteral("01");
    case TTipoOcorrencia::toRemessaBaixar: return QStringLiteral("02");
    case TTipoOcorrencia::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TTipoOcorrencia::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TTipoOcorrencia::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TTipoOcorrencia::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case TTipoOcorrencia::toRemessaProtestar: return QStringLiteral("09");
    case TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TTipoOcorrencia::toRemessaDispensarJuros: return QStringLiteral("11");
    default: return {};
    }
}

QString codigoEspecie399(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edDuplicataMercantil: return QStringLiteral("01");
    case TEspecieDocumento::edNotaPromissoria: return QStringLiteral("02");
    case TEspecieDocumento::edNotaSeguro: return QStringLiteral("03");
    case TEspecieDocumento::edRecibo: return QStringLiteral("05");
    case TEspecieDocumento::edDuplicataServico: return QStringLiteral("10");
    case TEspecieDocumento::edOutros: return QStringLiteral("98");
    // A kind without a code of its own is still sent, as "99", unlike an unknown command, which
    // stops the remittance.
    default: return QStringLiteral("99");
    }
}

bool protestoAposVencimento(const TRLBTitulo &t)
{
    // Both dates must be valid and the protest strictly later; a protest on the due date itself
    // counts as none.
    return t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento;
}
}  // namespace

QString TRLBanco399::GetNomeBanco() const { return kNome399; }
int TRLBanco399::GetImagem() const { return 14; }

QString TRLBanco399::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const QString nn = numero13(titulo);
    const QString d1 = Modulo11(nn, 9);
    const bool comVencimento = titulo.DataVencimento.isValid();
    // The identifier tells whether the due date takes part in the sum below, so both must depend
    // on the same comVencimento.
    const QString identificador = comVencimento ? QStringLiteral("4") : QStringLiteral("5");
    // In 64 bits: the 15 digits alone pass 2^31 from slip number 21474837 on.
    qint64 soma = QString(nn + d1 + identificador).toLongLong();
    // The sum is arithmetic, not a joining of texts. If number 123 had first digit 5, the
    // identifier 4 would make it 12354; beneficiary 1234567 raises it to 1246921, and a due date
    // of 10/07/2024, taken as 100724, to 1347645. The last digit is worked out on that total.
    soma += FormatarNumero(titulo.Cedente.CodigoCedente, 7, titulo.NossoNumero, QStringLiteral("código do cedente"))
                .toLongLong();
    if (comVencimento) soma += titulo.DataVencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    // Three characters come back: first digit, identifier, second digit. The slip prints all three
    // and the remittance takes just the last.
    return d1 + identificador + Modulo11(QString::number(soma), 9);
}

QString TRLBanco399::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const QDate &v = titulo.DataVencimento;
    // Day of the year in three digits, then the last digit of the year: 5 March 2025 is day 64 and
    // gives "0645". Without a due date the four zeros keep the width.
    const QString dataJuliana = v.isValid() ? FormatarCampo(QString::number(v.dayOfYear()), 3, false, u'0') +
                                                  QString::number(v.year() % 10)
                                            : QStringLiteral("0000");
    // 7 + 13 + 4 + 1 makes the 25 positions of the free field.
    return FormatarNumero(titulo.Cedente.CodigoCedente, 7, titulo.NossoNumero, QStringLiteral("código do cedente")) +
           numero13(titulo) + dataJuliana + u'2';
}

void TRLBanco399::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    agenciaCodigoCedente = titulo.Cedente.CodigoCedente;
    // 13 digits and the three check characters run together without a separator, 16 in all.
    nossoNumero = numero13(titulo) + CalcularDigitoNossoNumero(titulo);
    // Whatever portfolio the caller passed in is replaced, and the document kind is left blank on
    // the slip.
    carteira = QStringLiteral("CNR");
    especieDocumento.clear();
}

bool TRLBanco399::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // The bank takes CNAB 400 only, so that is what it gets whatever the account says.
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TRLBanco399::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        const TRLContaBancaria &conta = primeiro.Cedente.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        // Columns 27 to 44 hold the account in one run with the agency written twice: agency 123,
        // account 4567 and digits 89 give "0", "0123", "55", "0123", "04567", "89". The detail
        // repeats the same run at 18 to 35, so both places have to change together.
        l.Z(27, 1)
            .N(28, 4, conta.CodigoAgencia, QStringLiteral("agência"))
            .A(32, 2, QStringLiteral("55"))
            .N(34, 4, conta.CodigoAgencia, QStringLiteral("agência"))
            .N(38, 5, conta.NumeroConta, QStringLiteral("conta"))
            .N(43, 2, conta.DigitoConta, QStringLiteral("dígito da conta"))
            .B(45, 2);
        return EmpresaRemessa400(l, primeiro, kNome399, cobranca.DataArquivo.date())
            .A(101, 10, QStringLiteral("01600BPI"))
            .A(111, 7, QStringLiteral("COBHSBC"))
            .B(118, 277)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco399::detalheRemessa));
}

QString TRLBanco399::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    const TRLContaBancaria &conta = t.Cedente.ContaBancaria;
    ConfereBancoDoTitulo(t, QStringLiteral("399"), kNome399);
    const QString ocorrencia = codigoOcorrencia399(t.TipoOcorrencia);
    // Checked before the record is started, so a command without a code never reaches the file.
    if (ocorrencia.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const QString &nn = t.NossoNumero;
    // Worked out once because two distant fields, at 157 and at 392, depend on it and have to
    // agree.
    const bool protesto = protestoAposVencimento(t);
    LinhaCnab l(400, nn);
    // The slip number has 10 columns here against 13 on the slip, and the digit beside it at 73 is
    // the last of the three, still computed over the 13-digit form. Column 111 carries SeuNumero,
    // and 151 the processing date.
    l.A(1, 1, QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(t.Cedente.TipoInscricao))
        .N(4, 14, SemMascara(t.Cedente.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .Z(18, 1)
        .N(19, 4, conta.CodigoAgencia, QStringLiteral("agência"))
        .A(23, 2, QStringLiteral("55"))
        .N(25, 4, conta.CodigoAgencia, QStringLiteral("agência"))
        .N(29, 5, conta.NumeroConta, QStringLiteral("conta"))
        .N(34, 2, conta.DigitoConta, QStringLiteral("dígito da conta"))
        .B(36, 27)
        .N(63, 10, nn, QStringLiteral("nosso número"))
        .Pronto(73, 1, CalcularDigitoNossoNumero(t).right(1))
        .Z(74, 6)
        .Z(80, 11)
        .Z(91, 6)
        .Z(97, 11)
        .N(108, 1, t.Carteira, QStringLiteral("carteira"))
        .Pronto(109, 2, ocorrencia)
        .A(111, 10, t.SeuNumero)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .N(140, 3, conta.Banco.Codigo(), QStringLiteral("banco"))
        .Z(143, 5)
        .Pronto(148, 2, codigoEspecie399(t.EspecieDocumento))
        .A(150, 1, Aceite(t))
        .Data(151, 6, t.DataProcessamento)
        .Pronto(157, 2, protesto ? QStringLiteral("77") : QStringLiteral("00"))
        .Z(159, 2)
        .Valor(161, 13, t.ValorMoraJuros, QStringLiteral("juros de mora"))
        .B(174, 6)
        .Valor(180, 13, t.ValorDesconto, QStringLiteral("desconto"))
        .Valor(193, 13, t.ValorIOF, QStringLiteral("IOF"));
    // Without a rebate the field is left blank and not filled with zeros, hence the two branches;
    // zero and negative amounts both take the blank one.
    if (t.ValorAbatimento > Money())
        l.Valor(206, 13, t.ValorAbatimento, QStringLiteral("abatimento"));
    else
        l.B(206, 13);
    // The payer's block ends before 352. The protest mark here goes with the one at 157: "77" with
    // "07", "00" with two blanks.
    return SacadoRemessa400(l, t.Sacado, kSacado399)
        .B(352, 39)
        .A(391, 1, QStringLiteral("E"))
        .Pronto(392, 2, protesto ? QStringLiteral("07") : QStringLiteral("  "))
        .A(394, 1, QStringLiteral("9"))
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool TRLBanco399::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // Refuses a file of another bank or kind before any detail is read.
    ConfereCabecalhoRetorno400(cobranca, retorno, QStringLiteral("399"), kNome399,
                               QStringLiteral(" não é um arquivo de retorno de cobrança"));
    LeDetalhesRetorno400(cobranca, retorno, QStringLiteral("399"), 109, 5, leDetalhe);
    return true;
}

void TRLBanco399::leDetalhe(CamposLinha &l, TRLBTitulo &t)
{
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    // The registration number serves as the beneficiary code too, so CodigoCedente read here is
    // not the 7-digit code the slip and bar code are built from.
    c.NumeroCPFCGC = c.CodigoCedente = l.Aparado(4, 14);
    // Follows the run the remittance wrote: 18 to 22 is a zero and the agency, 25 to 35 is agency,
    // account and digits together. NumeroConta therefore holds more than the account, and
    // DigitoConta is not filled.
    c.ContaBancaria.CodigoAgencia = l.Aparado(18, 5);
    c.ContaBancaria.NumeroConta = l.Aparado(25, 11);
    t.SeuNumero = l.Aparado(38, 16);
    // The number as the remittance wrote it (63-72); 73 on holds its check.
    t.NossoNumero = l.Aparado(63, 10);
    t.Carteira = l.Aparado(108, 1);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    // Occurrence, document kind and rejection codes of the return all go through the tables of
    // bank 341, so a change to those tables also changes what is read here.
    tabelas341::LeOcorrenciaRetorno(l, t);
    t.MotivoRejeicaoComando = l.Texto(378, 8);
    tabelas341::ConfereRejeicoesRetorno(l);
    t.DescricaoMotivoRejeicaoComando = TRLBanco341::VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    // The occurrence's date is stored as the write-off date as well, whatever the occurrence was.
    t.DataOcorrencia = t.DataBaixa = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    tabelas341::LeEspecieRetorno(l, t);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDesconto = l.Valor(241, 13, QStringLiteral("valor do desconto"));
    t.ValorMoraJuros = l.Valor(267, 13, QStringLiteral("valor de juros de mora"));
    t.DataVencimento = l.Data(147, 6, QStringLiteral("data de vencimento"));
    // The credit date is at 83 in this bank's return, not at 296 as for 237 and 341, and the
    // occurrence's date is not used in its place.
    t.DataCredito = l.Data(83, 6, QStringLiteral("data de crédito"));
    // No data of the payer is taken from the line, so the kind of registration is set to a neutral
    // value.
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
}

}  // namespace velkor

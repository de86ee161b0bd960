/*
 * Turns a title into the check digit, bar code field and printed texts of a Bradesco slip, and
 * converts between titles and 400-column text records. The digit, bar code, slip and remittance
 * paths all go through numeros237, which checks the portfolio and fixes the widths, so they work
 * on the same 13 digits. Shared helpers walk the files; the code here hands them a header builder,
 * a detail builder and a detail reader. Nothing is kept in the object between calls: results go to
 * the list, the container or the reference parameters, and layouts not handled are refused with
 * ErroBoleto.
 */
#include "bankslips/banks/banco237.h"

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
// Goes to EmpresaRemessa400 for the file header as well as into error messages, so an edit here is
// more than a change of wording.
const QString kNome237 = QStringLiteral("BRADESCO");
// The whole address, district, city and state with it, in one field.
const FormaSacado400 kSacado237{.cidadeNoEndereco = true};

void recusaCarteira23709(const TRLBTitulo &t) { RecusaCarteira23709(t, QStringLiteral("a carteira 06 ou 09")); }

// Portfolio N 2 and slip number N 11, refused rather than cut: a number that
// lost a digit would pay another title.
struct Numeros237 {
    // Both are kept as text at full width, because the leading zeros are part of the bar code and
    // of the digit's input.
    QString carteira, nossoNumero;
};
Numeros237 numeros237(const TRLBTitulo &t)
{
    // Comes before the formatting, so a refused portfolio is reported as such and not as a number
    // that does not fit.
    recusaCarteira23709(t);
    return {FormatarNumero(t.Carteira, 2, t.NossoNumero, QStringLiteral("carteira")),
            FormatarNumero(t.NossoNumero, 11, t.NossoNumero, QStringLiteral("nosso número"))};
}

// Remainder 0 gives "0", 1 gives "P", any other 11 minus it.
QString digito237(const Numeros237 &n)
{
    // The portfolio takes part in the digit, so the same slip number has a different input under
    // another portfolio. Remainders 2 to 10 become 9 to 1 (3 gives "8"), so the result is one
    // character in every case, as column 82 of the detail needs.
    const int resto = RestoModulo11(QString(n.carteira + n.nossoNumero), 7);
    if (resto == 0) return QStringLiteral("0");
    if (resto == 1) return QStringLiteral("P");
    return QString::number(11 - resto);
}
}  // namespace

QString TRLBanco237::GetNomeBanco() const { return kNome237; }
int TRLBanco237::GetImagem() const { return 6; }

// The result is text and must stay so: "P" has no numeric value.
QString TRLBanco237::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const { return digito237(numeros237(titulo)); }

QString TRLBanco237::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    // The parts add up to the 25 positions of the free field: agency 4, portfolio 2, slip number
    // 11, account 7 and a closing zero. Agency 1234, portfolio 06, number 1 and account 123456
    // give "1234", "06", "00000000001", "0123456", "0". The check digit is left out.
    const Numeros237 n = numeros237(titulo);
    const TRLContaBancaria &c = titulo.Cedente.ContaBancaria;
    return FormatarNumero(c.CodigoAgencia, 4, titulo.NossoNumero, QStringLiteral("agência")) + n.carteira +
           n.nossoNumero + FormatarNumero(c.NumeroConta, 7, titulo.NossoNumero, QStringLiteral("conta")) + u'0';
}

// carteira is both input and output: its incoming value selects how the number is shown, and it is
// then replaced by the title's own portfolio. The other three strings are outputs.
void TRLBanco237::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const Numeros237 n = numeros237(titulo);
    const TRLContaBancaria &c = titulo.Cedente.ContaBancaria;
    const QString &nn = titulo.NossoNumero;
    agenciaCodigoCedente = FormatarNumero(c.CodigoAgencia, 4, nn, QStringLiteral("agência"));
    // The agency digit is optional and takes its hyphen with it, while the account's hyphen is
    // always written: "1234-5/0012345-6" with an agency digit, "1234/0012345-6" without one.
    if (!c.DigitoAgencia.trimmed().isEmpty()) agenciaCodigoCedente += u'-' + c.DigitoAgencia.trimmed();
    agenciaCodigoCedente +=
        u'/' + FormatarNumero(c.NumeroConta, 7, nn, QStringLiteral("conta")) + u'-' + c.DigitoConta.trimmed();
    // The portfolio printing passes in decides how the number is shown.
    const int numeroCarteira = FormatarNumero(carteira, 3, nn, QStringLiteral("carteira")).toInt();
    // For 6 the slip number goes into 9 digits after a fixed "/12", narrower than the 11 used
    // elsewhere; for 9 the 11-digit text is printed. With any other value nossoNumero stays as the
    // caller passed it.
    if (numeroCarteira == 6)
        nossoNumero = n.carteira + QStringLiteral("/12") + FormatarNumero(nn, 9, nn, QStringLiteral("nosso número")) +
                      u'-' + digito237(n);
    else if (numeroCarteira == 9)
        nossoNumero = n.carteira + u'/' + n.nossoNumero + u'-' + digito237(n);
    // Must come after numeroCarteira has been taken from the caller's value, since this overwrites
    // it. Portfolio 06 comes out as "006".
    carteira = FormatarNumero(titulo.Carteira, 3, nn, QStringLiteral("carteira"));
    especieDocumento = tabelas237::SiglaEspecie(titulo.EspecieDocumento);
}

QString TRLBanco237::LocalPagamento(const TRLBTitulo &titulo) const
{
    // Matches the whole default sentence exactly; a text that differs in any character counts as
    // the user's own and is printed unchanged.
    if (titulo.LocalPagamento == QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
        return QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO.");
    return titulo.LocalPagamento;
}

bool TRLBanco237::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    switch (cobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB400: return GerarRemessaCNAB400(cobranca, remessa);
    case TLayoutArquivo::laCNAB240:
        throw ErroBoleto(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o "
                                        "layout laCNAB240")
                             .arg(kNome237));
    case TLayoutArquivo::laOutro: break;
    }
    // Reached by laOutro through its break, and by a value outside the enumeration.
    throw ErroBoleto(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
}

bool TRLBanco237::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // The beneficiary's data comes from the first title, so the header speaks for the whole batch
    // with that title's account.
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        const TRLContaBancaria &conta = primeiro.Cedente.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.N(27, 20, conta.Convenio, QStringLiteral("código da empresa"));
        // Columns count from 1 and each field starts where the one before ended: the agreement
        // code fills 27 to 46, EmpresaRemessa400 continues from 47, and 395 plus 6 closes the
        // record at 400. A changed width moves everything after it.
        return EmpresaRemessa400(l, primeiro, kNome237, cobranca.DataArquivo.date())
            .B(101, 8)
            .A(109, 2, QStringLiteral("MX"))
            .N(111, 7, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .B(118, 277)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco237::detalheRemessa));
}

QString TRLBanco237::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    const TRLContaBancaria &conta = t.Cedente.ContaBancaria;
    // Tested before any field is formatted, so a title of another bank gets that message and not
    // one about a width.
    ConfereBancoDoTitulo(t, QStringLiteral("237"), kNome237);
    const Numeros237 n = numeros237(t);
    const QString &nn = t.NossoNumero;
    // Days from the due date to the protest, when there is a protest date after it.
    QString protesto = t.TipoOcorrencia == TTipoOcorrencia::toRemessaOutrasOcorrencias ? QStringLiteral("9999")
                                                                                         : QStringLiteral("0000");
    // Zero days counts as false and keeps the default chosen above. Otherwise "06" and two digits
    // replace it: a due date of the 10th and a protest on the 15th give "0605". Two digits allow
    // at most 99 days.
    if (const qint64 dias = DiasAposVencimento(t, t.DataProtesto))
        protesto = QStringLiteral("06") + FormatarNumero(dias, 2, nn, QStringLiteral("dias para protesto"));
    QString instrucoes = t.Instrucoes.join(u' ');
    // A line break inside the text would split the record in two. The pair "\r\n" goes first so
    // that it becomes one space and not two.
    instrucoes.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    LinhaCnab l(400, nn);
    // Pronto receives texts that already have their exact width, unlike the fields that are
    // formatted from raw values. The digit at 82 must come from the same n as the number at 71.
    l.A(1, 1, QStringLiteral("1"))
        .Z(2, 19)
        .Z(21, 1)
        .N(22, 3, t.Carteira, QStringLiteral("carteira"))
        .N(25, 5, conta.CodigoAgencia, QStringLiteral("agência"))
        .N(30, 7, conta.NumeroConta, QStringLiteral("conta"))
        .A(37, 1, conta.DigitoConta)
        .A(38, 25, t.SeuNumero)
        .Z(63, 3)
        .Z(66, 5)
        .Pronto(71, 11, n.nossoNumero)
        .Pronto(82, 1, digito237(n))
        .Z(83, 10)
        .A(93, 2, QStringLiteral("2N"))
        .B(95, 11)
        .Z(106, 1)
        .B(107, 2)
        .Pronto(109, 2, tabelas237::CodigoOcorrenciaRemessa(t.TipoOcorrencia))
        .A(111, 10, t.NumeroDocumento)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .Z(140, 8)
        .Pronto(148, 2, tabelas237::CodigoEspecieRemessa(t.EspecieDocumento))
        .A(150, 1, QStringLiteral("N"))
        .Data(151, 6, t.DataDocumento)
        .Pronto(157, 4, protesto)
        .Valor(161, 13, t.ValorMoraJuros, QStringLiteral("juros de mora"))
        .Z(174, 6)
        .Z(180, 13)
        .Z(193, 13)
        .Z(206, 13);
    // The payer's block takes up the columns between 218, where the chain above stops, and 335,
    // where the instructions begin.
    return SacadoRemessa400(l, t.Sacado, kSacado237)
        .A(335, 60, instrucoes)
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool TRLBanco237::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // Whatever is not CNAB 240 goes on to the 400-column reader, which makes its own check of the
    // header.
    if (LayoutDoRetorno(cobranca, retorno, true) == TLayoutArquivo::laCNAB240) {
        throw ErroBoleto(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o "
                                        "layout laCNAB240")
                             .arg(kNome237));
    }
    return LerRetornoCNAB400(cobranca, retorno);
}

bool TRLBanco237::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // Has to come before the details: a file of another bank or kind is refused here, before a
    // title is read from it.
    ConfereCabecalhoRetorno400(cobranca, retorno, QStringLiteral("237"), kNome237,
                               QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // Every detail starts from the header's beneficiary alone: nothing of one payer reaches the next.
    LeDetalhesRetorno400(cobranca, retorno, QStringLiteral("237"), 109, 5, leDetalhe);
    return true;
}

void TRLBanco237::leDetalhe(CamposLinha &l, TRLBTitulo &t)
{
    // Portfolio, agency, account, SeuNumero and slip number are read from the columns
    // detalheRemessa writes them to, so a title sent out can be matched on return. The method is
    // static because it is passed as a plain function.
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Aparado(4, 14);
    t.Carteira = l.Aparado(22, 3);
    c.ContaBancaria.CodigoAgencia = l.Aparado(25, 5);
    c.ContaBancaria.NumeroConta = l.Aparado(30, 7);
    c.ContaBancaria.DigitoConta = l.Aparado(37, 1);
    t.SeuNumero = l.Aparado(38, 25);
    t.NossoNumero = l.Aparado(71, 11);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    // The raw code is stored before this test, so it survives when no number can be had from it;
    // description, type and Liquidado then keep the values the title started with.
    if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
        t.DescricaoOcorrenciaOriginal = tabelas237::TextoOcorrencia(*ocorrencia);
        t.TipoOcorrencia = tabelas237::TipoOcorrenciaRetorno(*ocorrencia);
        // 16 maps to a liquidation too, but the bank gives it no text: not settled.
        t.Liquidado = *ocorrencia == 6;
    }
    t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    t.NumeroDocumento = l.Aparado(117, 10);
    t.DataVencimento = l.Data(147, 6, QStringLiteral("data de vencimento"), 20);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDespesaCobranca = l.Valor(176, 13, QStringLiteral("despesa de cobrança"));
    t.ValorOutrasDespesas = l.Valor(189, 13, QStringLiteral("outras despesas"));
    LeValoresRetorno400(l, t);
    t.DataCredito = l.Data(296, 6, QStringLiteral("data de crédito"));
    // The first of the reasons; blanks or "00" are none.
    const QStringView motivo = l.Trecho(319, 2);
    // motivo is only a view into the line, so toString makes the copy the title keeps. The code is
    // stored even when no description can be looked up for it.
    if (!motivo.trimmed().isEmpty() && motivo != u"00") {
        t.MotivoRejeicaoComando = motivo.toString();
        if (const auto codigo = l.Codigo(319, 2, QStringLiteral("código de rejeição")))
            t.DescricaoMotivoRejeicaoComando = tabelas237::TextoRejeicao(*codigo);
    }
}

QString TRLBanco237::VerificaOcorrenciaOriginal(const QString &ocorrencia)
{
    return TextoDoCodigo(ocorrencia, tabelas237::TextoOcorrencia);
}

}  // namespace velkor

/*
 * Produces the check digits, bar code field and slip texts for Itaú, and writes and reads its
 * 400-column files. The strict digit groups from numerosDoTitulo feed the check digit and the bar
 * code. The writer hands a header builder and a detail builder to shared code. The reader
 * validates the header, builds a base title from it and appends a copy per detail line, dropping
 * all of them if one line was rejected. Bank code, name, command codes and the use of the paid
 * amount come from virtual methods, so a derived bank can reuse the same record layouts.
 */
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
// A name of 30 and blanks after it.
const FormaSacado400 kSacado341{.larguraNome = 30};
// Agency N 4, account N 5, portfolio N 3 and slip number N 8, refused rather
// than cut: a slip number that lost a digit would pay another title.
struct Numeros {
    // Text at fixed width, so that joining the parts puts each digit in the same place for every
    // title.
    QString agencia, conta, carteira, nossoNumero;
};
Numeros numerosDoTitulo(const TRLBTitulo &t)
{
    const TRLContaBancaria &c = t.Cedente.ContaBancaria;
    return {FormatarNumero(c.CodigoAgencia, 4, t.NossoNumero, QStringLiteral("agência")),
            FormatarNumero(c.NumeroConta, 5, t.NossoNumero, QStringLiteral("conta")),
            FormatarNumero(t.Carteira, 3, t.NossoNumero, QStringLiteral("carteira")),
            FormatarNumero(t.NossoNumero, 8, t.NossoNumero, QStringLiteral("nosso número"))};
}
}  // namespace

QString TRLBanco341::GetNomeBanco() const { return QStringLiteral("Banco Itaú S.A."); }
int TRLBanco341::GetImagem() const { return 10; }
QString TRLBanco341::codigoBanco() const { return QStringLiteral("341"); }

QString TRLBanco341::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const Numeros n = numerosDoTitulo(titulo);
    // The digit covers agency and account too, so the same slip number has another input in
    // another account. Agency 123, account 4567, portfolio 109 and number 89 are joined as
    // "01230456710900000089", 20 digits.
    return Modulo10(n.agencia + n.conta + n.carteira + n.nossoNumero);
}

QString TRLBanco341::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const Numeros n = numerosDoTitulo(titulo);
    // Makes 25 positions: 3 + 8 + 1 + 4 + 5 + 1 + 3. The first digit repeats the formula of
    // CalcularDigitoNossoNumero and must be changed together with it, or slip and bar code
    // disagree; the second covers agency and account alone.
    return n.carteira + n.nossoNumero + Modulo10(n.agencia + n.conta + n.carteira + n.nossoNumero) + n.agencia +
           n.conta + Modulo10(n.agencia + n.conta) + QStringLiteral("000");
}

void TRLBanco341::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const TRLCedente &c = titulo.Cedente;
    const QString cart = FormatarCampo(titulo.Carteira, 3, false, u'0');
    // The slip shows CodigoCedente and its digit here, whereas the check digit and the bar code
    // are built from NumeroConta.
    agenciaCodigoCedente = FormatarCampo(c.ContaBancaria.CodigoAgencia, 4, false, u'0') + u'/' +
                           FormatarCampo(c.CodigoCedente, 5, false, u'0') + u'-' + c.DigitoCodigoCedente;
    // CalcularDigitoNossoNumero uses the strict formatting, so a title whose numbers do not fit is
    // refused at this point, after agenciaCodigoCedente has already been assigned.
    nossoNumero = cart + u'/' + FormatarCampo(titulo.NossoNumero, 8, false, u'0') + u'-' +
                  CalcularDigitoNossoNumero(titulo);
    carteira = cart;
    especieDocumento = tabelas341::SiglaEspecie(titulo.EspecieDocumento);
}

QString TRLBanco341::codigoOcorrenciaRemessa(TTipoOcorrencia tipo) const
{
    switch (tipo) {
    case TTipoOcorrencia::toRemessaRegistrar: return QStringLiteral("01");
    case TTipoOcorrencia::toRemessaBaixar: return QStringLiteral("02");
    case TTipoOcorrencia::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TTipoOcorrencia::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TTipoOcorrencia::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TTipoOcorrencia::toRemessaProtestar: return QStringLiteral("09");
    case TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case TTipoOcorrencia::toRemessaNaoReceberAposVencimento: return QStringLiteral("39");
    case TTipoOcorrencia::toRemessaDispensarJuros: return QStringLiteral("47");
    // The empty text is the signal for detalheRemessa to refuse the title; a new command needs its
    // own case to be sent.
    default: return {};
    }
}

bool TRLBanco341::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // Built from the first title of the batch. GetNomeBanco is virtual, so a derived bank puts its
    // own name in the header.
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        const TRLContaBancaria &conta = primeiro.Cedente.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        // These fields run from 27 to 46, EmpresaRemessa400 continues from 47, and blanks lead up
        // to the line number at 395.
        l.N(27, 4, conta.CodigoAgencia, QStringLiteral("agência"))
            .Z(31, 2)
            .N(33, 5, conta.NumeroConta, QStringLiteral("conta"))
            .A(38, 1, conta.DigitoConta)
            .B(39, 8);
        return EmpresaRemessa400(l, primeiro, GetNomeBanco(), cobranca.DataArquivo.date())
            .B(101, 294)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco341::detalheRemessa));
}

QString TRLBanco341::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    const TRLContaBancaria &conta = t.Cedente.ContaBancaria;
    // The expected code is the virtual one, so in a derived class the titles are checked against
    // that bank.
    ConfereBancoDoTitulo(t, codigoBanco(), GetNomeBanco());
    const QString ocorrencia = codigoOcorrenciaRemessa(t.TipoOcorrencia);
    // Refused before the record is started: a command without a code cannot be replaced by a
    // default, as the bank would act on it.
    if (ocorrencia.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const QString nn = t.NossoNumero;
    LinhaCnab l(400, nn);
    // SemMascara has to run before the number is fitted: a punctuated CNPJ has 18 characters and
    // the field has 14. The fields follow one another without gaps up to column 120.
    l.A(1, 1, QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(t.Cedente.TipoInscricao))
        .N(4, 14, SemMascara(t.Cedente.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .N(18, 4, conta.CodigoAgencia, QStringLiteral("agência"))
        .Z(22, 2)
        .N(24, 5, conta.NumeroConta, QStringLiteral("conta"))
        .A(29, 1, conta.DigitoConta)
        .B(30, 8)
        .A(38, 25, t.SeuNumero)
        .N(63, 8, nn, QStringLiteral("nosso número"))
        .Z(71, 13)
        .N(84, 3, t.Carteira, QStringLiteral("carteira"))
        .B(87, 21)
        .A(108, 1, QStringLiteral("I"))
        .Pronto(109, 2, ocorrencia)
        .A(111, 10, t.NumeroDocumento);
    // The helpers write into this same l, so their order follows the columns: due date and
    // document kind first, then the amounts, then the payer.
    VencimentoRemessa400(l, t, tabelas341::CodigoEspecieRemessa(t.EspecieDocumento)).Z(157, 2).Z(159, 2);
    ValoresRemessa400(l, t);
    return SacadoRemessa400(l, t.Sacado, kSacado341)
        .B(352, 34)
        .Z(386, 6)
        .Z(392, 2)
        .B(394, 1)
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool TRLBanco341::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    IniciaLeituraRetorno(cobranca, retorno);
    const QString &cabecalho = retorno.front();
    // Comes before the length test, so a file of another kind is named as such and not as one of a
    // wrong size.
    if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
        throw ErroBoleto(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // The layout is set before the throw, so the container tells the caller that the file was not
    // a 400-column one.
    if (cabecalho.size() != 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    // mid counts from 0, CamposLinha from 1: index 76 here and column 77 below are the same bank
    // code.
    if (cabecalho.mid(76, 3) != codigoBanco())
        throw ErroBoleto(
            QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigoBanco(), GetNomeBanco()));

    CamposLinha h(cabecalho, 1, cobranca);
    // Every detail starts from these alone: nothing of one payer reaches the next.
    TRLBTitulo base;
    base.Cedente.Nome = h.Aparado(47, 30);
    base.Cedente.ContaBancaria.Banco.setCodigo(h.Texto(77, 3));
    const QDate data = h.Data(95, 6, QStringLiteral("data do arquivo"));
    // An unreadable date gives an empty QDateTime, so the date of an earlier use of the container
    // does not remain.
    cobranca.DataArquivo = data.isValid() ? data.startOfDay() : QDateTime();
    cobranca.NumeroArquivo = int(h.NumeroOuZero(109, 5, QStringLiteral("número do arquivo")));

    // Lives outside the lambda because it must last from one detail line to the next.
    Repetidos repetidos;
    PercorreRetorno(cobranca, retorno, 400, u'1', u'9',
                    [&](CamposLinha &l) { leDetalhe(l, base, repetidos, cobranca); });
    // All or nothing: one rejected line empties the list, including a title left half filled by
    // the failure. The method still returns true, so the caller has to look at LinhasRejeitadas to
    // tell this from a file without titles.
    if (!cobranca.LinhasRejeitadas.isEmpty()) cobranca.Titulos.Clear();
    return true;
}

void TRLBanco341::leDetalhe(CamposLinha &l, const TRLBTitulo &base, Repetidos &r, TRLBRemessa &cobranca) const
{
    // Filled where it lies in the list; a line that fails leaves the list
    // emptied by the caller with the rest.
    TRLBTitulo &t = cobranca.Titulos.Acrescenta(base);
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Repetido(4, 14, r.cpf);
    c.ContaBancaria.CodigoAgencia = l.Repetido(18, 4, r.agencia);
    // One column feeds both the account and the beneficiary code, and the next does the same for
    // their digits; FormatarBoleto prints the beneficiary code and the bar code uses the account.
    c.ContaBancaria.NumeroConta = c.CodigoCedente = l.Repetido(24, 5, r.conta);
    c.ContaBancaria.DigitoConta = c.DigitoCodigoCedente = l.Repetido(29, 1, r.digito);
    t.SeuNumero = l.Aparado(38, 25);
    t.NossoNumero = l.Aparado(63, 8);
    // This is the one-character code at 108, where the remittance writes "I", not the three-digit
    // portfolio it writes at 84.
    t.Carteira = l.Repetido(108, 1, r.carteira);
    t.OcorrenciaOriginal = l.Repetido(109, 2, r.ocorrencia, false);
    tabelas341::LeOcorrenciaRetorno(l, t);
    t.MotivoRejeicaoComando = l.Repetido(378, 8, r.motivo, false);
    tabelas341::ConfereRejeicoesRetorno(l);
    t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    tabelas341::LeEspecieRetorno(l, t);
    t.ValorDespesaCobranca = l.Valor(176, 13, QStringLiteral("despesa de cobrança"));
    t.ValorIOF = l.Valor(215, 13, QStringLiteral("valor do IOF"));
    t.ValorAbatimento = l.Valor(228, 13, QStringLiteral("valor do abatimento"));
    t.ValorDesconto = l.Valor(241, 13, QStringLiteral("valor do desconto"));
    t.ValorMoraJuros = l.Valor(267, 13, QStringLiteral("valor de juros de mora"));
    t.ValorOutrosCreditos = l.Valor(280, 13, QStringLiteral("valor de outros créditos"));
    // The collection cost is added to the amount paid and the flag records that: 98.50 paid and
    // 1.50 of cost give 100.00. ValorDespesaCobranca must therefore be read before this block.
    // When the hook returns false, both members keep the base title's values.
    if (leValorRecebido()) {
        t.ValorRecebido = l.Valor(254, 13, QStringLiteral("valor pago")) + t.ValorDespesaCobranca;
        t.RecebidoComDespesa = true;
    }
    t.DataVencimento = l.Data(147, 6, QStringLiteral("data de vencimento"));
    // Without a credit date of its own the bank credits on the occurrence's date.
    const QStringView credito = l.Trecho(296, 6).trimmed();
    // The fallback keeps the last two digits of the occurrence's year and puts them in the 2000s,
    // so 1924 becomes 2024. With neither date present DataCredito stays as it came from the base
    // title.
    if (!credito.isEmpty() && credito != u"000000")
        t.DataCredito = l.Data(296, 6, QStringLiteral("data de crédito"));
    else if (t.DataOcorrencia.isValid())
        t.DataCredito = QDate(2000 + t.DataOcorrencia.year() % 100, t.DataOcorrencia.month(), t.DataOcorrencia.day());
    t.Sacado.Nome = l.Aparado(325, 30);
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
}

QString TRLBanco341::VerificaOcorrenciaOriginal(const QString &ocorrencia)
{
    return TextoDoCodigo(ocorrencia, tabelas341::TextoOcorrencia);
}

QString TRLBanco341::VerificaMotivoRejeicaoComando(const QString &motivos)
{
    QString texto;
    // Takes the eight characters as four pairs by position, so leading blanks in the text matter.
    // A pair counts when what is left after trimming is all digits: " 3" is code 3, "A1" is
    // skipped. Each text found replaces the one before, so "0316" gives the text of 16 if both are
    // known.
    for (int i = 0; i < 8; i += 2) {
        const QStringView codigo = QStringView(motivos).mid(i, 2).trimmed();
        bool numero = !codigo.isEmpty();
        for (QChar c : codigo) numero = numero && c >= u'0' && c <= u'9';
        if (!numero) continue;
        const QString t = tabelas341::TextoRejeicao(codigo.toInt());
        if (!t.isEmpty()) texto = t;
    }
    return texto;
}

}  // namespace velkor

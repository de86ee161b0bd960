/*
 * Produces the slip texts, free field and CNAB 400 remittance for Unibanco titles, and turns the
 * bank's CNAB 400 return back into titles. On the way out, GerarRemessaCNAB400 hands a header
 * builder, detalheRemessa and a trailer builder to the shared GeraRemessa400, which fills the list
 * of lines. On the way in, LerRetornoCNAB400 checks the header first and then has leDetalhe copy
 * fixed columns of a detail line into a title. Code tables translate commands and kinds going out,
 * and occurrence and rejection codes coming in. The methods keep nothing of a title between calls.
 */
#include "bankslips/banks/banco409.h"

#include "bankslips/banks/cnab400banco.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

#include <QHash>

namespace velkor {

namespace {
const QString kNome409 = QStringLiteral("UNIBANCO");
// A name of 30 and zeros after it.
const FormaSacado400 kSacado409{.larguraNome = 30, .zerosAposNome = true};
using TO = TTipoOcorrencia;

// A closed list: a command without a case gives an empty string, which detalheRemessa turns into
// an ErroBoleto. A new command therefore needs its case here before it can be sent.
QString codigoOcorrencia409(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    default: return {};
    }
}

// Works like codigoOcorrencia409, for the kind of document: a duplicata mercantil gives "01", and
// a kind without a case gives the empty string that detalheRemessa refuses.
QString codigoEspecie409(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edDuplicataMercantil: return QStringLiteral("01");
    case TEspecieDocumento::edNotaPromissoria: return QStringLiteral("02");
    case TEspecieDocumento::edRecibo: return QStringLiteral("05");
    case TEspecieDocumento::edLetraCambio: return QStringLiteral("10");
    case TEspecieDocumento::edDuplicataServico: return QStringLiteral("11");
    case TEspecieDocumento::edOutros: return QStringLiteral("99");
    default: return {};
    }
}

QString textoOcorrencia409(int codigo)
{
    // Static, so the table is built once, on the first call, and shared by later ones. The keys
    // are integers, so the "06" of a file has to become 6 before the lookup.
    static const QHash<int, QString> textos{
        {2, QStringLiteral("02-ENTRADA CONFIRMADA")},
        {3, QStringLiteral("03-ENTRADA REJEITADA")},
        {6, QStringLiteral("06-LIQUIDAÇÃO NORMAL")},
        {7, QStringLiteral("07-LIQUIDAÇÃO POR CONTA")},
        {8, QStringLiteral("08-LIQUIDAÇÃO POR SALDO")},
        {9, QStringLiteral("09-BAIXADO AUTOMATICAMENTE")},
        {10, QStringLiteral("10-BAIXADO CONFORME INSTRUÇÃO")},
        {12, QStringLiteral("12-ABATIMENTO CONCEDIDO")},
        {14, QStringLiteral("14-VENCIMENTO ALTERADO")},
        {16, QStringLiteral("16-SEU NUMERO ALTERADO")},
        {18, QStringLiteral("18-DESPESA DE PROTESTO EFETIVADO")},
        {19, QStringLiteral("19-DESPESA DE SUSTAÇÃO DE TÍTULO")},
        {20, QStringLiteral("20-DESPESA COM ENTRADA EM CARTÓRIO")},
        {21, QStringLiteral("21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA")},
        {22, QStringLiteral("22-ENTRADA POR TRANSFERÊNCIA")},
        {23, QStringLiteral("23-EMISSÇO DE CARTA DE PROTESTO")},
        {30, QStringLiteral("30-BAIXA POR TRANSFERÉNCIA")},
        {31, QStringLiteral("31-SUSTAÇÃO EFETIVADA")},
        {33, QStringLiteral("33-PEDIDO DE PROTESTO CONFIRMADO")},
        {34, QStringLiteral("34-INÍCIO DO PROCESSO DE PROTESTO")},
        {35, QStringLiteral("35-TARIFA DE SUSTAÇÃO DE PROTESTO")},
        {36, QStringLiteral("36-TARIFA DE PROTESTO")},
        {37, QStringLiteral("37-TARIFA DE PERMANÊNCIA EM CARTEIRA")},
        {38, QStringLiteral("38-TARIFA DE REAPRESENTAÇÃO")},
        {39, QStringLiteral("39-TARIFA DE GARANTIA DE CRÉDITO")},
        {41, QStringLiteral("41-ENTRADA EM CARTÓRIO CONFIRMADA")},
        {45, QStringLiteral("45-DÉBITO DE TARIFA ACUMULADA")},
        {77, QStringLiteral("77-INSTRUÇÃO REJEITADA")},
        {86, QStringLiteral("86-PAGAMENTO INFORMATIVO")},
        {87, QStringLiteral("87-PAGAMENTO PARCIAL INFORMATIVO")},
        {88, QStringLiteral("88-PAGAMENTO APÓS BAIXA INFORMATIVO")},
        {89, QStringLiteral("89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO")},
        {98, QStringLiteral("98-PAGAMENTO APÓS BAIXA")},
        {99, QStringLiteral("99-PAGAMENTO EM CARTÓRIO")},
    };
    // QHash::value answers a missing key with an empty QString, so a code not listed, such as 11,
    // yields no text instead of failing.
    return textos.value(codigo);
}

// Kept apart from the occurrence table because the numbers overlap: 8 is "08-LIQUIDAÇÃO POR SALDO"
// as an occurrence but "08-Nosso número inválido" as a reason for rejection.
QString textoRejeicao409(int codigo)
{
    static const QHash<int, QString> textos{
        {5, QStringLiteral("05-Tipo de transação / código do movimento inválido")},
        {7, QStringLiteral("07-Agência / conta e dígito inválido")},
        {8, QStringLiteral("08-Nosso número inválido")},
        {9, QStringLiteral("09-Nosso número duplicado")},
        {10, QStringLiteral("10-Carteira inválida")},
        {11, QStringLiteral("11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)")},
        {12, QStringLiteral("12-Tipo de documento inválido")},
        {13, QStringLiteral("13-Identificação de emissão de bloqueto inválido")},
        {15, QStringLiteral("15-Características cobrança incompatível")},
        {16, QStringLiteral("16-Data de vencimento inválida")},
        {18, QStringLiteral("18-Vencimento fora do prazo de operação")},
    };
    return textos.value(codigo);
}

// Left-aligned and zero-filled on the right, as the bank lays out these
// numbers; one that does not fit is refused instead of cut.
QString alinhadoEsquerda(const QString &valor, int largura, const TRLBTitulo &t, const QString &campo)
{
    // Outer blanks go before the length is measured, so they neither count against the width nor
    // end up between the digits and the zeros. With a width of 6, "1234 " becomes "123400" and
    // "1234567" throws.
    const QString v = valor.trimmed();
    if (v.size() > largura)
        throw ErroBoleto(QStringLiteral("O campo %1 (%2) do título de nosso número %3 não cabe em %4 posições")
                             .arg(campo, v, t.NossoNumero.trimmed())
                             .arg(largura));
    return FormatarCampo(v, largura, true, u'0');
}

// Shared by the free field and the printed slip number, so that both carry the number at the same
// 15 positions.
QString numero15(const TRLBTitulo &t)
{
    return FormatarNumero(t.NossoNumero, 15, t.NossoNumero, QStringLiteral("nosso número"));
}
}  // namespace

QString TRLBanco409::GetNomeBanco() const { return kNome409; }
int TRLBanco409::GetImagem() const { return 15; }

QString TRLBanco409::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    // The digit is worked out over the number at 14 positions, not at the 15 of numero15; a change
    // to one width does not carry over to the other.
    return Modulo11(FormatarNumero(titulo.NossoNumero, 14, titulo.NossoNumero, QStringLiteral("nosso número")), 9);
}

QString TRLBanco409::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const TRLCedente &c = titulo.Cedente;
    // The widths add up to the 25 positions of a bar code's free field: 1 for the "5", 7 for the
    // beneficiary code with its digit, 2 zeros and 15 for the slip number. Code and digit are
    // trimmed separately before they are joined, so "123456 " and "7" give "1234567" with no blank
    // inside.
    return u'5' +
           FormatarNumero(c.CodigoCedente.trimmed() + c.DigitoCodigoCedente.trimmed(), 7, titulo.NossoNumero,
                          QStringLiteral("código do cedente")) +
           QStringLiteral("00") + numero15(titulo);
}

void TRLBanco409::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    agenciaCodigoCedente = titulo.Cedente.ContaBancaria.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
    nossoNumero = numero15(titulo) + u'-' + CalcularDigitoNossoNumero(titulo);
    carteira = FormatarCampo(titulo.Carteira, 3, true, u' ');
    // Emptied on purpose: it is an output parameter, and a text left in it by the caller would
    // otherwise stay there for this slip.
    especieDocumento.clear();
}

bool TRLBanco409::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // The header is filled from the first title alone, so the agency, account and beneficiary of
    // later titles have no part in it.
    const auto cabecalho = [](const TRLBTitulo &primeiro) {
        const TRLContaBancaria &conta = primeiro.Cedente.ContaBancaria;
        LinhaCnab l = CabecalhoRemessa400(primeiro.NossoNumero);
        l.N(27, 3, conta.CodigoAgencia, QStringLiteral("agência"))
            .N(30, 1, conta.DigitoAgencia, QStringLiteral("dígito da agência"))
            .N(31, 6, conta.NumeroConta, QStringLiteral("conta"))
            .A(37, 1, conta.DigitoConta)
            .Z(38, 9);
        // The fields set here stop at column 46 and resume at 101, leaving the stretch between to
        // EmpresaRemessa400. From 101 on they join without a gap: 101 + 5 = 106, 106 + 3 = 109,
        // 109 + 286 = 395, and the line number ends at column 400.
        return EmpresaRemessa400(l, primeiro, kNome409, primeiro.DataProcessamento)
            .A(101, 5, QStringLiteral("01600"))
            .A(106, 3, QStringLiteral("BPI"))
            .Z(109, 286)
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    // The line number comes in as a parameter because it depends on how many detail lines went
    // before. A file number of 1234 is written as 234.
    const auto trailer = [&](int numeroLinha) {
        return LinhaCnab(400, cobranca.Titulos.Items(0).NossoNumero)
            .A(1, 1, QStringLiteral("9"))
            .Z(2, 390)
            // Three digits: from the 1000th file on the count starts again.
            .N(392, 3, cobranca.NumeroArquivo % 1000, QStringLiteral("número do arquivo"))
            .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco409::detalheRemessa), trailer);
}

// Builds the 400-column line of one title. Bank, command and kind are checked before the line is
// begun; a field that does not fit can still throw later, while the line is being filled.
QString TRLBanco409::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    const TRLContaBancaria &conta = t.Cedente.ContaBancaria;
    ConfereBancoDoTitulo(t, QStringLiteral("409"), kNome409);
    const QString ocorrencia = codigoOcorrencia409(t.TipoOcorrencia);
    if (ocorrencia.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const QString especie = codigoEspecie409(t.EspecieDocumento);
    if (especie.isEmpty())
        throw ErroBoleto(QStringLiteral("Espécie de documento inválida em remessa - Nosso número: %1 / Seu número: %2")
                             .arg(t.NossoNumero, t.SeuNumero));
    QString instrucoes = t.Instrucoes.join(u' ');
    // A line break inside the instructions would split the record in two. The pair "\r\n" is
    // replaced first, so that it becomes one blank; replacing the single characters first would
    // leave two.
    instrucoes.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    LinhaCnab l(400, t.NossoNumero);
    // Each field begins where the one before it ends: the account takes 22 to 27 and its digit 28.
    // Changing a width means moving what follows. Account and slip number are filled with zeros on
    // the right, so a slip number "123" goes out as "12300000000".
    l.A(1, 1, QStringLiteral("1"))
        .Pronto(2, 2, InscricaoCnab(t.Cedente.TipoInscricao))
        .N(4, 14, SemMascara(t.Cedente.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
        .N(18, 3, conta.CodigoAgencia, QStringLiteral("agência"))
        .N(21, 1, conta.DigitoAgencia, QStringLiteral("dígito da agência"))
        .Pronto(22, 6, alinhadoEsquerda(conta.NumeroConta, 6, t, QStringLiteral("conta")))
        .A(28, 1, conta.DigitoConta)
        .Z(29, 9)
        .A(38, 25, t.SeuNumero)
        .Pronto(63, 11, alinhadoEsquerda(t.NossoNumero, 11, t, QStringLiteral("nosso número")))
        .Pronto(74, 30, FormatarCampo(instrucoes, 30, false, u' '))
        .A(104, 4, QStringLiteral("R$14"))
        .A(108, 1, t.Carteira)
        .Pronto(109, 2, ocorrencia)
        .A(111, 10, t.NumeroDocumento);
    // The block above ends at column 120 and this one resumes at 157, so due date and kind go in
    // between, through VencimentoRemessa400.
    VencimentoRemessa400(l, t, especie).A(157, 2, QStringLiteral("01")).Z(159, 2);
    // The result is not used: the call works on the line itself, between column 160 and the
    // payer's data.
    ValoresRemessa400(l, t);
    // kSacado409 selects this bank's form of the payer block, with its name of 30 positions. The
    // bank's own columns start again at 352.
    return SacadoRemessa400(l, t.Sacado, kSacado409)
        .B(352, 30)
        .Z(382, 10)
        .Z(392, 2)
        .Z(394, 1)
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool TRLBanco409::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // The header is checked before any detail is read, so a file of another bank or layout is not
    // taken apart by these column positions.
    ConfereCabecalhoRetorno400(cobranca, retorno, QStringLiteral("409"), kNome409,
                               QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    LeDetalhesRetorno400(cobranca, retorno, QStringLiteral("409"), 392, 3, leDetalhe);
    return true;
}

void TRLBanco409::leDetalhe(CamposLinha &l, TRLBTitulo &t)
{
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Aparado(4, 14);
    c.ContaBancaria.CodigoAgencia = l.Aparado(18, 4);
    c.ContaBancaria.NumeroConta = l.Aparado(22, 6);
    c.ContaBancaria.DigitoConta = l.Aparado(28, 1);
    t.SeuNumero = l.Aparado(38, 25);
    t.NossoNumero = l.Aparado(63, 10);
    t.Carteira = l.Aparado(108, 1);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    // A blank code is no error: it is passed over before l.Codigo is asked to read it, and
    // description, type and Liquidado stay as the title had them. The raw text is stored above in
    // either case.
    if (!l.Trecho(109, 2).trimmed().isEmpty()) {
        if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
            t.DescricaoOcorrenciaOriginal = textoOcorrencia409(*ocorrencia);
            t.TipoOcorrencia = TipoOcorrenciaRetorno400(*ocorrencia);
            // Settled only by a text beginning "06".
            t.Liquidado = *ocorrencia == 6;
        }
    }
    // Both dates come from the same six columns, so the credit date of a title read here always
    // equals its occurrence date.
    t.DataOcorrencia = t.DataCredito = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    t.NumeroDocumento = l.Aparado(117, 10);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDespesaCobranca = l.Valor(176, 13, QStringLiteral("despesa de cobrança"));
    t.ValorAbatimento = l.Valor(228, 13, QStringLiteral("valor do abatimento"));
    t.ValorDesconto = l.Valor(241, 13, QStringLiteral("valor do desconto"));
    t.ValorMoraJuros = l.Valor(267, 13, QStringLiteral("valor de juros de mora"));
    t.Sacado.Nome = l.Aparado(347, 30);
    t.MotivoRejeicaoComando = l.Texto(380, 2);
    // Same guard as for the occurrence: blanks mean no reason was given, and only a code that
    // could be read is looked up.
    if (!l.Trecho(380, 2).trimmed().isEmpty())
        if (const auto motivo = l.Codigo(380, 2, QStringLiteral("código de rejeição")))
            t.DescricaoMotivoRejeicaoComando = textoRejeicao409(*motivo);
}

QString TRLBanco409::VerificaOcorrenciaOriginal(const QString &ocorrencia)
{
    // Uses the same table as leDetalhe, so a code looked up later gets the text that the import
    // stored.
    return TextoDoCodigo(ocorrencia, textoOcorrencia409);
}

QString TRLBanco409::VerificaMotivoRejeicaoComando(const QString &motivo)
{
    return TextoDoCodigo(motivo, textoRejeicao409);
}

}  // namespace velkor

/*
 * Produces the slip texts, free field and CNAB 400 remittance for Sicredi titles, and reads the
 * bank's return. Both sides rest on a nine-digit number made of the due date's year, the title's
 * six-digit number and a check digit; numeroCompleto748 composes it for the slip, the bar code and
 * the remittance. The return is read all or nothing: leDetalhe adds the titles it accepts to the
 * container, and LerRetornoCNAB400 empties the list again if a line was rejected. Codes and texts
 * come from tabelas748, while line building and the walk through the file are shared with other
 * banks.
 */
#include "bankslips/banks/banco748.h"

#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas748.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

namespace {
const QString kNome748 = QStringLiteral("BANSICREDI");

// Six digits, the first of them 2 to 9.
QString nossoNumero748(const QString &nossoNumero)
{
    // The trimmed text is what gets tested and returned, so outer blanks never reach the composed
    // number.
    const QString n = nossoNumero.trimmed();
    // The size is tested first, which keeps n[0] from being read on an empty string. "200000"
    // passes, while "100000" and "20000" are refused.
    bool ok = n.size() == 6 && n[0] >= u'2' && n[0] <= u'9';
    for (QChar c : n) ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw ErroBoleto(QStringLiteral("O nosso número \"%1\" não serve ao Sicredi: ele deve ter seis dígitos, o "
                                        "primeiro deles (o byte de geração) de 2 a 9. O retorno do banco ignora "
                                        "qualquer outro, e o título nunca seria baixado. Verifique o gerador de nosso "
                                        "número da conta: o de uma conta do Sicredi começa em 200000.")
                             .arg(n));
    return n;
}

QString anoVencimento748(const QDate &vencimento, const QString &nossoNumero)
{
    // An invalid QDate formats to an empty string, which would silently make the composed number
    // two digits short; hence the exception. A due date in 2025 gives "25".
    if (!vencimento.isValid())
        throw ErroBoleto(QStringLiteral("O título de nosso número %1 não tem data de vencimento: o número do Sicredi "
                                        "leva o ano do vencimento.")
                             .arg(nossoNumero.trimmed()));
    return vencimento.toString(QStringLiteral("yy"));
}

// yyyymmdd; zeros when unset.
QString dataAaaammdd(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

// A date of the return as yyyymmdd; blanks or zeros are no date.
QDate leDataAaaammdd(CamposLinha &l, int posicao, const QString &nome)
{
    const QStringView t = l.Trecho(posicao, 8);
    // Two questions are answered in one pass: whether the field is empty, where any mix of blanks
    // and zeros counts, and whether it is eight digits. Empty is settled first, since "00000000"
    // is also all digits and would otherwise be rejected as a date.
    bool vazio = true;
    bool digitos = t.size() == 8;
    for (QChar c : t) {
        vazio = vazio && (c == u' ' || c == u'0');
        digitos = digitos && c >= u'0' && c <= u'9';
    }
    if (vazio) return {};
    QDate d;
    // QDate is invalid for a day that does not exist, so "20240230" is rejected below just like a
    // field with letters, for which d keeps its invalid initial state. The message names the
    // columns, 95-102 for a field at 95.
    if (digitos) d = QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    if (!d.isValid()) l.Rejeita(QStringLiteral("%1 (%2-%3) inválida").arg(nome).arg(posicao).arg(posicao + 7));
    return d;
}

// Right-aligned with blanks; refused rather than cut.
QString direita748(const QString &valor, int largura, const QString &nossoNumero, const QString &campo)
{
    // An empty value passes this test and comes out as blanks over the whole width, which is how a
    // title without a guarantor leaves that field in detalheRemessa.
    if (valor.trimmed().size() > largura)
        throw ErroBoleto(QStringLiteral("O título de nosso número %1 tem no campo \"%2\" o valor %3, que não cabe em %4 "
                                        "posições: o arquivo não foi gerado.")
                             .arg(nossoNumero.trimmed(), campo, valor.trimmed())
                             .arg(largura));
    return FormatarCampo(valor, largura, false, u' ');
}

// The nine digits of the full number: year, byte and sequence, digit.
QString numeroCompleto748(const TRLBTitulo &t)
{
    // The account record has a special reading for this bank: DigitoAgencia holds the posto and
    // NumeroConta the beneficiary code. Due in 2025, number "200001" gives "25200001" followed by
    // its digit.
    const TRLContaBancaria &c = t.Cedente.ContaBancaria;
    return anoVencimento748(t.DataVencimento, t.NossoNumero) + nossoNumero748(t.NossoNumero) +
           TRLBanco748::CalcularDigitoNossoNumeroDe(c.CodigoAgencia, c.DigitoAgencia, c.NumeroConta, t.DataVencimento,
                                                    t.NossoNumero);
}
}  // namespace

QString TRLBanco748::GetNomeBanco() const { return kNome748; }
int TRLBanco748::GetImagem() const { return 19; }

// Static and fed with single values, so the digit can be had without a title. The year of the due
// date is part of the base, so moving a title into another year changes its digit and its full
// number.
QString TRLBanco748::CalcularDigitoNossoNumeroDe(const QString &cooperativa, const QString &posto,
                                                 const QString &codigoCedente, const QDate &vencimento,
                                                 const QString &nossoNumero)
{
    // The order and widths are part of the calculation: 4 + 2 + 5 + 2 + 6 make 19 digits. Each
    // part is brought to its full width, because a lost leading zero would shift the weights of
    // the digits.
    const QString base = FormatarNumero(cooperativa, 4, nossoNumero, QStringLiteral("cooperativa")) +
                         FormatarNumero(posto, 2, nossoNumero, QStringLiteral("posto")) +
                         FormatarNumero(codigoCedente, 5, nossoNumero, QStringLiteral("código do cedente")) +
                         anoVencimento748(vencimento, nossoNumero) + nossoNumero748(nossoNumero);
    return Modulo11(base, 9, false);
}

// Expects the 24 digits that GetCampoLivreCodigoBarra has put together; the length is not checked
// here.
QString TRLBanco748::CalcularDigitoCampoLivre(const QString &campo24) { return Modulo11(campo24, 9, false); }

QString TRLBanco748::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    const TRLContaBancaria &c = titulo.Cedente.ContaBancaria;
    return CalcularDigitoNossoNumeroDe(c.CodigoAgencia, c.DigitoAgencia, c.NumeroConta, titulo.DataVencimento,
                                       titulo.NossoNumero);
}

QString TRLBanco748::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const TRLContaBancaria &c = titulo.Cedente.ContaBancaria;
    const QString &nn = titulo.NossoNumero;
    // The parts are 2 + 9 + 4 + 2 + 5 + 2 = 24 digits, and the digit over all of them makes the
    // 25th. That digit is computed last because it also covers the slip number's own check digit.
    const QString campo = QStringLiteral("11") + numeroCompleto748(titulo) +
                          FormatarNumero(c.CodigoAgencia, 4, nn, QStringLiteral("cooperativa")) +
                          FormatarNumero(c.DigitoAgencia, 2, nn, QStringLiteral("posto")) +
                          FormatarNumero(c.NumeroConta, 5, nn, QStringLiteral("código do cedente")) +
                          QStringLiteral("10");
    return campo + CalcularDigitoCampoLivre(campo);
}

void TRLBanco748::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const TRLCedente &c = titulo.Cedente;
    const QString &nn = titulo.NossoNumero;
    const QString numero = numeroCompleto748(titulo);
    agenciaCodigoCedente = FormatarNumero(c.ContaBancaria.CodigoAgencia, 4, nn, QStringLiteral("cooperativa")) + u'.' +
                           FormatarNumero(c.ContaBancaria.DigitoAgencia, 2, nn, QStringLiteral("posto")) + u'/' +
                           FormatarNumero(c.CodigoCedente, 5, nn, QStringLiteral("código do cedente"));
    // Splits the nine digits into year, number and check digit: "25200001" with its digit is
    // printed as 25/200001- and the digit.
    nossoNumero = numero.left(2) + u'/' + numero.mid(2, 6) + u'-' + numero.right(1);
    carteira = FormatarCampo(titulo.Carteira, 3, false, u' ');
    especieDocumento = tabelas748::SiglaEspecie(titulo.EspecieDocumento);
}

bool TRLBanco748::GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // Header data comes from the first title, the file number from the container. The number takes
    // columns 111 to 117, the same place from which LerRetornoCNAB400 reads it.
    const auto cabecalho = [&](const TRLBTitulo &primeiro) {
        const QString &nn = primeiro.NossoNumero;
        return LinhaCnab(400, nn)
            .A(1, 11, QStringLiteral("01REMESSA01"))
            .A(12, 15, QStringLiteral("COBRANCA"))
            .Pronto(27, 5, direita748(primeiro.Cedente.ContaBancaria.Convenio, 5, nn, QStringLiteral("convênio")))
            .N(32, 14, SemMascara(primeiro.Cedente.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .B(46, 31)
            .A(77, 3, QStringLiteral("748"))
            .A(80, 15, QStringLiteral("SICREDI"))
            .Pronto(95, 8, dataAaaammdd(primeiro.DataProcessamento))
            .B(103, 8)
            .N(111, 7, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"))
            .B(118, 273)
            .A(391, 4, QStringLiteral("2.00"))
            .N(395, 6, 1, QStringLiteral("número da linha"))
            .Texto();
    };
    const auto trailer = [&](int numeroLinha) {
        // The trailer takes the beneficiary code from the last title, where the header used the
        // first, so the titles of a file are expected to share one account. Count() - 1 needs a
        // list with at least one title.
        const TRLBTitulo &ultimo = cobranca.Titulos.Items(cobranca.Titulos.Count() - 1);
        return LinhaCnab(400, ultimo.NossoNumero)
            .A(1, 5, QStringLiteral("91748"))
            .Pronto(6, 5,
                    direita748(ultimo.Cedente.ContaBancaria.NumeroConta, 5, ultimo.NossoNumero,
                               QStringLiteral("código do cedente")))
            .B(11, 384)
            .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
            .Texto();
    };
    return GeraRemessa400(cobranca, remessa, cabecalho, UmaLinhaPorTitulo(this, &TRLBanco748::detalheRemessa), trailer);
}

QString TRLBanco748::detalheRemessa(const TRLBTitulo &t, int numeroLinha) const
{
    // What can be refused outright is tested before the line is begun: bank, command, then the
    // limit on interest. A title with 999,99 of interest per day passes, one with 1000,00 throws.
    ConfereBancoDoTitulo(t, QStringLiteral("748"), kNome748);
    const QString &nn = t.NossoNumero;
    const QString ocorrencia = tabelas748::CodigoOcorrenciaRemessa(t.TipoOcorrencia);
    if (ocorrencia.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    // The bank takes interest per day up to 999,99.
    if (t.ValorMoraJuros >= Money::fromInt(1000))
        throw ErroBoleto(QStringLiteral("O título de nosso número %1 tem no campo \"juros de mora\" o valor %2, mas o "
                                        "Sicredi aceita no máximo 999,99: o arquivo não foi gerado.")
                             .arg(nn.trimmed(), t.ValorMoraJuros.toBr()));
    const TRLEndereco &e = t.Sacado.Endereco;
    const TRLPessoa &s = t.Sacado;
    LinhaCnab l(400, nn);
    // Columns 48 to 56 carry the composed nine digits, while 111 to 120 carry the title's plain
    // number. Protest needs two fields that agree: with DiaProtesto at 5, column 157 gets "06" and
    // the days follow at 159; at 0, it gets "00".
    l.A(1, 1, QStringLiteral("1"))
        .A(2, 3, QStringLiteral("AAA"))
        .B(5, 12)
        .A(17, 3, QStringLiteral("AAA"))
        .B(20, 28)
        .Pronto(48, 9, numeroCompleto748(t))
        .B(57, 6)
        .Pronto(63, 8, dataAaaammdd(t.DataProcessamento))
        .B(71, 1)
        .A(72, 1, QStringLiteral("N"))
        .B(73, 1)
        .A(74, 1, QStringLiteral("B"))
        .B(75, 8)
        .N(83, 10, t.ValorAbatimento.to<0>().units(), QStringLiteral("abatimento em reais"))
        .Valor(93, 4, t.ValorOutrasDespesas, QStringLiteral("outras despesas"))
        .B(97, 12)
        .Pronto(109, 2, ocorrencia)
        .A(111, 10, nn)
        .Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .B(140, 9)
        .A(149, 1, QStringLiteral("A"))
        .A(150, 1, Aceite(t))
        .Data(151, 6, t.DataDocumento)
        .A(157, 2, t.DiaProtesto > 0 ? QStringLiteral("06") : QStringLiteral("00"))
        .N(159, 2, t.DiaProtesto, QStringLiteral("dias para protesto"));
    // The chain above ends at column 160 and resumes here at 219, with the amounts in between left
    // to ValoresRemessa400. The registration type has a single column, so only the last character
    // of its code is kept.
    return ValoresRemessa400(l, t, false)
        .Pronto(219, 1, InscricaoCnab(s.TipoInscricao).right(1))
        .Z(220, 1)
        .N(221, 14, SemMascara(s.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(235, 40, s.Nome)
        .A(275, 40, QStringList{e.Rua, e.Numero, e.Complemento}.join(u' '))
        .Z(315, 5)
        .Z(320, 6)
        .B(326, 1)
        .Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .Z(335, 5)
        .Pronto(340, 14, direita748(SemMascara(s.SacadorAvalistaCPF), 14, nn, QStringLiteral("CPF/CNPJ do avalista")))
        .Pronto(354, 41, FormatarCampo(s.SacadorAvalista, 41, false, u' '))
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool TRLBanco748::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // The answer is not used: whatever layout it finds, reading goes on as CNAB 400 unless the
    // call throws.
    LayoutDoRetorno(cobranca, retorno, false);
    return LerRetornoCNAB400(cobranca, retorno);
}

bool TRLBanco748::LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetorno400(cobranca, retorno, QStringLiteral("748"), kNome748,
                               QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    const QString &cabecalho = retorno.front();
    CamposLinha h(cabecalho, 1, cobranca);
    // Every detail starts from these alone: nothing of one payer reaches the next.
    TRLBTitulo base;
    base.Cedente.Nome = h.Aparado(47, 30);
    base.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("748"));
    const QDate data = leDataAaaammdd(h, 95, QStringLiteral("data do arquivo"));
    // An empty date field sets DataArquivo to a null date and time, so a container used before
    // does not keep the date of an earlier file.
    cobranca.DataArquivo = data.isValid() ? data.startOfDay() : QDateTime();
    // The file's number follows the date, where the remittance has it too.
    cobranca.NumeroArquivo = int(h.NumeroOuZero(111, 7, QStringLiteral("número do arquivo")));

    // Lines beginning with "1" are the details and "9" marks the trailer. leDetalhe gets the
    // container as well, because it decides itself whether a line becomes a title.
    PercorreRetorno(cobranca, retorno, 400, u'1', u'9', [&](CamposLinha &l) { leDetalhe(l, base, cobranca); });
    // One rejected line discards the titles of the whole file, so that it is never imported in
    // part. The result is still true: a caller has to look at LinhasRejeitadas to tell this from a
    // file without titles.
    if (!cobranca.LinhasRejeitadas.isEmpty()) cobranca.Titulos.Clear();
    return true;
}

void TRLBanco748::leDetalhe(CamposLinha &l, const TRLBTitulo &base, TRLBRemessa &cobranca)
{
    // Only these occurrences of numbers the beneficiary made are read; the
    // other lines (tariffs, the bank's own numbers) are passed over unread.
    const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"));
    // Tested before the title is copied, so a line passed over leaves no trace in the list. The
    // optional must be checked before it is dereferenced.
    if (!ocorrencia || !tabelas748::OcorrenciaLida(*ocorrencia)) return;
    const auto byte = l.Codigo(50, 1, QStringLiteral("byte do nosso número"));
    // Column 50 is the first of the six digits of the slip number, and the limit mirrors
    // nossoNumero748: 2 to 9 are the beneficiary's, 0 and 1 are not read.
    if (!byte || *byte <= 1) return;

    TRLBTitulo t(base);
    TRLCedente &c = t.Cedente;
    c.TipoInscricao = InscricaoLida(l.Trecho(2, 2));
    c.NumeroCPFCGC = l.Aparado(4, 14);
    c.ContaBancaria.CodigoAgencia = l.Aparado(18, 4);
    c.ContaBancaria.DigitoConta = l.Aparado(22, 1);
    // Takes the six digits without the year in 48 and 49 or the check digit in 56, so the result
    // has the form in which the title keeps its number.
    t.NossoNumero = l.Aparado(50, 6);
    t.Carteira = l.Aparado(107, 2);
    t.OcorrenciaOriginal = l.Texto(109, 2);
    t.DescricaoOcorrenciaOriginal = tabelas748::TextoOcorrencia(*ocorrencia);
    t.TipoOcorrencia = tabelas748::TipoOcorrenciaRetorno(*ocorrencia);
    t.Liquidado = *ocorrencia == 6;
    t.DataOcorrencia = l.Data(111, 6, QStringLiteral("data da ocorrência"));
    t.SeuNumero = t.NumeroDocumento = l.Aparado(117, 10);
    t.ValorDocumento = l.Valor(153, 13, QStringLiteral("valor do título"));
    t.ValorDespesaCobranca = l.Valor(189, 13, QStringLiteral("despesa de cobrança"));
    LeValoresRetorno400(l, t);
    t.MotivoRejeicaoComando = l.Texto(319, 2);
    // The code itself is not used; the call is made for its check of the field. Blanks skip it,
    // since a title without a rejection has none.
    if (!l.Trecho(319, 2).trimmed().isEmpty()) l.Codigo(319, 2, QStringLiteral("código de rejeição"));
    t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    // The credit date has eight columns with the year in full, unlike the six of the occurrence
    // date, so it needs its own reader.
    t.DataCredito = leDataAaaammdd(l, 329, QStringLiteral("data de crédito"));
    t.Sacado.Nome = l.Aparado(347, 30);
    // The title is moved into the list, so nothing may read it after this line.
    cobranca.Titulos.Add(std::move(t));
}

QString TRLBanco748::VerificaMotivoRejeicaoComando(const QString &motivo)
{
    return TextoDoCodigo(motivo, tabelas748::TextoRejeicao);
}

}  // namespace velkor

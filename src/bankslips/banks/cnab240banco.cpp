/*
 * Builds CNAB 240 remittances and reads CNAB 240 returns for the banks that share this frame,
 * leaving to the bank only what differs. Writing goes through GeraRemessa240, which calls the
 * bank's functions in file order, hands out the segment numbers and checks them in the lines it
 * gets back. Reading needs a fixed order: ConfereCabecalhoRetorno240 first, then a base title such
 * as CedenteRetorno240 gives, then LeSegmentosRetorno240, which copies that base for each T/U
 * pair. Faults in the headers throw, while faults in the details gather in the container and leave
 * it without titles. The small line builders stop part-way along the line, so the bank's code
 * continues from the next position.
 */
#include "bankslips/banks/cnab240banco.h"

#include "bankslips/banks/cnab400banco.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"

#include <QDateTime>

namespace velkor {

namespace {
// Record types of position 8 and the segment letter of position 14.
constexpr QChar kLote = u'1', kDetalhe = u'3', kTrailerLote = u'5', kTrailerArquivo = u'9';

// Takes positions counted from 1, as layouts do, and gives a blank past the end, so a line of any
// length can be tested without an index out of range.
QChar caractere(const QString &linha, int p) { return linha.size() >= p ? linha[p - 1] : QChar(u' '); }

// A fault of the module's own layout: the file is not written.
[[noreturn]] void segmentoForaDeOrdem(const QString &segmento, int esperado)
{
    // Fourteen characters reach as far as the segment letter, enough to tell which line was out of
    // order.
    throw ErroBoleto(QStringLiteral("Erro no layout do arquivo: o segmento \"%1\" não é o registro de detalhe %2 do "
                                    "lote. O arquivo não foi gerado.")
                         .arg(segmento.left(14))
                         .arg(esperado));
}

// The file's time "hhmmss" of the headers; zeros without one.
QString horaArquivo(const QDateTime &quando)
{
    // Without an AM/PM mark in the format, Qt's "hh" runs from 00 to 23, so the field is six
    // digits at any hour.
    return quando.isValid() ? quando.time().toString(QStringLiteral("hhmmss")) : QStringLiteral("000000");
}
}  // namespace

// The lines gather in a local list and replace `remessa` only at the end, so a throw from a check
// or from one of the bank's functions leaves the caller's list as it was.
bool GeraRemessa240(const TRLBRemessa &cobranca, QStringList &remessa, const PartesRemessa240 &p)
{
    // Has to come before the first title is fetched below, since a file without titles is refused
    // here.
    ConfereTitulosRemessa(cobranca);
    const int n = cobranca.Titulos.Count();
    for (int i = 0; i < n; ++i) {
        const TRLBTitulo &t = cobranca.Titulos.Items(i);
        // The account's code is zero-filled on the left to three digits before comparing, so "33"
        // matches a `banco` of "033"; `banco` itself must already have its three digits.
        if (FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0') != p.banco)
            throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                                 .arg(t.NossoNumero, p.banco, p.nome));
    }
    const TRLBTitulo &primeiro = cobranca.Titulos.Items(0);
    QStringList linhas;
    // Room for two segments a title plus two headers and two trailers; a bank with more segments
    // only makes the list grow.
    linhas.reserve(2 * n + 4);
    linhas << p.cabecalhoArquivo(primeiro) << p.cabecalhoLote(primeiro);
    int sequencia = 0;
    for (int i = 0; i < n; ++i) {
        // The argument is taken once per title, before the count moves on: if the first title
        // gives two segments they are 1 and 2, and the second title is asked to start at 3.
        for (const QString &s : p.segmentos(cobranca.Titulos.Items(i), sequencia + 1)) {
            ++sequencia;
            // Index 8 is position 9, so this compares positions 9 to 13 with the expected number,
            // "00003" for the third segment. A bank function that ignores the number it was given
            // is stopped here, before the file exists.
            if (caractere(s, 8) != kDetalhe || s.mid(8, 5) != QStringLiteral("%1").arg(sequencia, 5, 10, QChar(u'0')))
                segmentoForaDeOrdem(s, sequencia);
            linhas << s;
        }
    }
    // The two added records are the lot's header and this trailer. Three titles of two segments
    // give 6 + 2 = 8.
    linhas << p.trailerLote(primeiro, sequencia + 2);
    // The list now holds all but the file trailer, hence the one added: for those same three
    // titles, 2 headers + 6 segments + 1 trailer + 1 = 10.
    const int registros = int(linhas.size()) + 1;
    // The common trailer stops at position 29, so 211 blanks from 30 complete the 240.
    linhas << (p.trailerArquivo ? p.trailerArquivo(primeiro, registros)
                                : TrailerArquivo240(p.banco, primeiro.NossoNumero, registros).B(30, 211).Texto());
    remessa = linhas;
    return true;
}

// The bank's version for the chosen layout does the work; laOutro falls through to false with
// `remessa` untouched.
bool TRLBancoCnab240e400::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    switch (cobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return GerarRemessaCNAB240(cobranca, remessa);
    case TLayoutArquivo::laCNAB400: return GerarRemessaCNAB400(cobranca, remessa);
    case TLayoutArquivo::laOutro: break;
    }
    return false;
}

bool TRLBancoCnab240e400::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    // Whatever is not recognised as laCNAB240 goes to the CNAB 400 reader.
    if (LayoutDoRetorno(cobranca, retorno, true) == TLayoutArquivo::laCNAB240)
        return LerRetornoCNAB240(cobranca, retorno);
    return LerRetornoCNAB400(cobranca, retorno);
}

// Ends at position 17, so the bank's own fields start at 18.
LinhaCnab CabecalhoArquivo240(const QString &banco, const QString &nossoNumero)
{
    LinhaCnab l(240, nossoNumero);
    l.A(1, 3, banco).A(4, 4, QStringLiteral("0000")).A(8, 1, QStringLiteral("0")).B(9, 9);
    return l;
}

// Adds to the line it is given and returns that same line, so the caller can go on chaining from
// position 164. Date and time both come from DataArquivo.
LinhaCnab &GeracaoArquivo240(LinhaCnab &linha, const QString &nomeBanco, const TRLBRemessa &cobranca)
{
    return linha.A(103, 30, nomeBanco)
        .B(133, 10)
        .A(143, 1, QStringLiteral("1"))
        .Data(144, 8, cobranca.DataArquivo.date())
        .Pronto(152, 6, horaArquivo(cobranca.DataArquivo))
        .N(158, 6, cobranca.NumeroArquivo, QStringLiteral("número do arquivo"));
}

// The lot number is fixed at "0001" because GeraRemessa240 writes a single lot; the segments and
// the lot trailer carry the same number and must change together with it.
LinhaCnab CabecalhoLote240(const QString &banco, const QString &nossoNumero, const QString &versao)
{
    LinhaCnab l(240, nossoNumero);
    l.A(1, 3, banco).A(4, 4, QStringLiteral("0001")).A(8, 1, QString(kLote)).A(9, 1, QStringLiteral("R"));
    l.A(10, 2, QStringLiteral("01")).B(12, 2).A(14, 3, versao).B(17, 1);
    return l;
}

// `sequencia` must be the number GeraRemessa240 expects for this line, which it checks at
// positions 9 to 13. Five digits hold at most 99999 segments in a lot.
LinhaCnab Segmento240(const QString &banco, int sequencia, QChar segmento, const QString &nossoNumero)
{
    LinhaCnab l(240, nossoNumero);
    l.A(1, 3, banco).A(4, 4, QStringLiteral("0001")).A(8, 1, QString(kDetalhe));
    l.N(9, 5, sequencia, QStringLiteral("número do registro")).A(14, 1, QString(segmento));
    return l;
}

LinhaCnab &ValoresSegmentoP240(LinhaCnab &linha, const TRLBTitulo &t, const QString &especie,
                               const QString &semJuros)
{
    // An amount of zero or less counts as none, and then the code, the date and the amount change
    // together, so a date left in the title never goes out beside a zero amount.
    const bool juros = t.ValorMoraJuros > Money();
    const bool desconto = t.ValorDesconto > Money();
    return linha.Data(78, 8, t.DataVencimento)
        .Valor(86, 15, t.ValorDocumento, QStringLiteral("valor do documento"))
        .Z(101, 5)
        .B(106, 1)
        .Pronto(107, 2, especie)
        .A(109, 1, Aceite(t))
        .Data(110, 8, t.DataDocumento)
        .A(118, 1, juros ? QStringLiteral("1") : semJuros)
        .Data(119, 8, juros ? t.DataMoraJuros : QDate())
        .Valor(127, 15, juros ? t.ValorMoraJuros : Money(), QStringLiteral("juros de mora"))
        .A(142, 1, desconto ? QStringLiteral("1") : QStringLiteral("0"))
        .Data(143, 8, desconto ? t.DataDesconto : QDate())
        .Valor(151, 15, desconto ? t.ValorDesconto : Money(), QStringLiteral("desconto"))
        .Valor(166, 15, t.ValorIOF, QStringLiteral("IOF"))
        .Valor(181, 15, t.ValorAbatimento, QStringLiteral("abatimento"));
}

// `registros` must already include the lot's header and this trailer; GeraRemessa240 passes it
// that way.
LinhaCnab TrailerLote240(const QString &banco, const QString &nossoNumero, int registros)
{
    LinhaCnab l(240, nossoNumero);
    l.A(1, 3, banco).A(4, 4, QStringLiteral("0001")).A(8, 1, QString(kTrailerLote)).B(9, 9);
    l.N(18, 6, registros, QStringLiteral("registros do lote"));
    return l;
}

LinhaCnab &SacadoSegmentoQ240(LinhaCnab &linha, const TRLPessoa &s)
{
    const TRLEndereco &e = s.Endereco;
    // A CPF or CNPJ is shorter than the 15 digits here and gets zeros on its left, while the CEP
    // is filled on its right: "01310" becomes "01310000", keeping the leading digits that place
    // the address.
    return linha.Pronto(18, 1, Inscricao240(s.TipoInscricao, "9"))
        .N(19, 15, SemMascara(s.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(34, 40, s.Nome)
        .A(74, 40, e.Rua + u' ' + e.Numero + u' ' + e.Complemento)
        .A(114, 15, e.Bairro)
        .Pronto(129, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'))
        .A(137, 15, e.Cidade)
        .Pronto(152, 2, FormatarCampo(e.Estado(), 2, false, u' '))
        .A(154, 1, QStringLiteral("0"))
        .Z(155, 15);
}

// Not the exact reverse of Inscricao240: a "9", a "0" and a blank all come back as tiOutro.
TTipoInscricao InscricaoLida240(QStringView codigo)
{
    return codigo == u"1" ? TTipoInscricao::tiPessoaFisica
           : codigo == u"2" ? TTipoInscricao::tiPessoaJuridica
                            : TTipoInscricao::tiOutro;
}

// Reads the first two lines without testing that they exist, which ConfereCabecalhoRetorno240
// guarantees.
TRLBTitulo CedenteRetorno240(TRLBRemessa &cobranca, const QStringList &retorno)
{
    CamposLinha h(retorno[0], 1, cobranca);
    TRLBTitulo base;
    TRLCedente &c = base.Cedente;
    c.TipoInscricao = InscricaoLida240(h.Trecho(18, 1));
    c.NumeroCPFCGC = h.Aparado(19, 14);
    c.CodigoCedente = h.Aparado(33, 16);
    c.ContaBancaria.CodigoAgencia = h.Aparado(53, 5);
    c.ContaBancaria.DigitoAgencia = h.Aparado(58, 1);
    c.ContaBancaria.NumeroConta = h.Aparado(59, 12);
    c.ContaBancaria.DigitoConta = h.Aparado(71, 1);
    c.Nome = h.Aparado(73, 30);
    c.ContaBancaria.Banco.setCodigo(h.Texto(1, 3));

    CamposLinha lote(retorno[1], 2, cobranca);
    // The lot header gives a date without a time, so the file's moment becomes the start of that
    // day; a date that is not valid gives a null QDateTime rather than an invented one.
    const QDate data = lote.Data(192, 8, QStringLiteral("data do arquivo"));
    cobranca.DataArquivo = data.isValid() ? data.startOfDay() : QDateTime();
    cobranca.NumeroArquivo = int(lote.NumeroOuZero(184, 8, QStringLiteral("número do arquivo")));
    return base;
}

// The movement code fills 16 and 17 and the payer starts at 18; the line ends at 169, leaving 170
// to 240 to the bank.
LinhaCnab SegmentoQ240(const QString &banco, int sequencia, const TRLBTitulo &t, const QString &movimento)
{
    LinhaCnab l = Segmento240(banco, sequencia, u'Q', t.NossoNumero);
    l.B(15, 1).Pronto(16, 2, movimento);
    SacadoSegmentoQ240(l, t.Sacado);
    return l;
}

// The order of the checks matters: an empty return is refused before front() is called, and the
// width is checked before single characters are read by index. A refusal after the width check
// leaves the layout as laCNAB240, not laOutro.
void ConfereCabecalhoRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome)
{
    IniciaLeituraRetorno(cobranca, retorno);
    const QString &cabecalho = retorno.front();
    if (cabecalho.size() != 240) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // Index 142 is position 143, where GeracaoArquivo240 writes "1" for a remittance.
    if (cabecalho[142] != u'2')
        throw ErroBoleto(cobranca.NomeArquivo +
                         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (cabecalho.left(3) != banco)
        throw ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco, nome));
    if (cabecalho[7] != u'0')
        throw ErroBoleto(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // mid() gives a shorter or empty text on a short line, so a cut second line is refused here
    // instead of being read past its end.
    if (retorno.size() < 2 || retorno[1].mid(8, 3) != QStringLiteral("T01"))
        throw ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
}

// Several codes can share an occurrence: 3 and 30 are both refusals, 6 and 17 both settlements.
// Codes not listed become toRetornoOutrasOcorrencias, so a new code does not stop the reading.
TTipoOcorrencia TipoOcorrenciaRetorno240(int codigo)
{
    using TO = TTipoOcorrencia;
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3:
    case 30: return TO::toRetornoRegistroRecusado;
    case 6:
    case 17: return TO::toRetornoLiquidado;
    case 9: return TO::toRetornoBaixado;
    case 12: return TO::toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return TO::toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return TO::toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return TO::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return TO::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return TO::toRetornoEncaminhadoACartorio;
    case 24: return TO::toRetornoRetiradoDeCartorio;
    case 25: return TO::toRetornoProtestado;
    case 26: return TO::toRetornoComandoRecusado;
    case 27: return TO::toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return TO::toRetornoDebitoTarifas;
    case 36: return TO::toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return TO::toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return TO::toRetornoProtestoOuSustacaoEstornado;
    case 44: return TO::toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return TO::toRetornoDadosAlterados;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

// Without a numeric code, the occurrence, its text and Liquidado keep what the base title had;
// only the original text is set.
std::optional<int> LeMovimentoT240(CamposLinha &t, TRLBTitulo &titulo, QString (*texto)(int))
{
    titulo.OcorrenciaOriginal = t.Texto(16, 2);
    const auto movimento = t.Codigo(16, 2, QStringLiteral("código de movimento"));
    if (movimento) {
        titulo.TipoOcorrencia = TipoOcorrenciaRetorno240(*movimento);
        titulo.DescricaoOcorrenciaOriginal = texto(*movimento);
        // Narrower than the occurrence: code 17 also maps to toRetornoLiquidado but leaves
        // Liquidado false, so neither can be inferred from the other.
        titulo.Liquidado = *movimento == 6;
    }
    return movimento;
}

// Positions 93 to 107 are passed over between the amount paid and the other charges; a bank that
// wants them reads them in its own function.
void LeSegmentoU240(CamposLinha &u, TRLBTitulo &titulo)
{
    titulo.ValorMoraJuros = u.Valor(18, 15, QStringLiteral("valor de juros de mora"));
    titulo.ValorDesconto = u.Valor(33, 15, QStringLiteral("valor do desconto"));
    titulo.ValorAbatimento = u.Valor(48, 15, QStringLiteral("valor do abatimento"));
    titulo.ValorIOF = u.Valor(63, 15, QStringLiteral("valor do IOF"));
    titulo.ValorRecebido = u.Valor(78, 15, QStringLiteral("valor pago"));
    titulo.ValorOutrasDespesas = u.Valor(108, 15, QStringLiteral("valor de outras despesas"));
    titulo.ValorOutrosCreditos = u.Valor(123, 15, QStringLiteral("valor de outros créditos"));
    titulo.DataOcorrencia = u.Data(138, 8, QStringLiteral("data da ocorrência"));
    titulo.DataCredito = u.Data(146, 8, QStringLiteral("data de crédito"));
}

// One pass over the lines after the file header, tracking the open lot so that counts and
// numbering can be checked. Reading goes on after a fault so that one run reports as many as it
// finds, and the titles are dropped at the end if there was one.
void LeSegmentosRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const TRLBTitulo &base,
                           const LeParTU &le)
{
    const qsizetype n = RegistrosDoRetorno(retorno);
    // Starts at the second line because the header's width was checked earlier. A line of the
    // wrong width is reported but still goes through the loop below, which is why types are read
    // with caractere.
    for (qsizetype i = 1; i < n; ++i)
        if (retorno[i].size() != 240)
            cobranca.RejeitaLinha(int(i + 1), QStringLiteral("tamanho %1, esperado 240").arg(retorno[i].size()));
    const bool comTrailer = n >= 2 && caractere(retorno[n - 1], 8) == kTrailerArquivo;
    if (!comTrailer) cobranca.RejeitaLinha(0, QStringLiteral("Arquivo incompleto: falta o registro trailer"));

    int lotes = 0;
    int registrosLote = 0;  // of the open lot, its header included; 0 outside a lot
    int inicioLote = 0;     // the line of its header
    // Called when a new lot or the file trailer arrives; a count above zero then means the
    // previous lot was never closed.
    const auto loteAberto = [&](int linha) {
        if (registrosLote > 0)
            cobranca.RejeitaLinha(linha, QStringLiteral("o lote da linha %1 termina sem o registro trailer do lote")
                                             .arg(inicioLote));
    };
    // "o trailer do lote conta 5 registros, mas o lote tem 6"
    const auto confereContagem = [](CamposLinha &l, int posicao, const QString &nome, bool doLote, int esperado) {
        // When the count is not a number there is nothing to compare, so no mismatch is added.
        const auto lido = l.Codigo(posicao, 6, QStringLiteral("quantidade de %1").arg(nome));
        if (lido && *lido != esperado)
            l.Rejeita(QStringLiteral("o trailer %1 conta %2 %3, mas %4 tem %5")
                          .arg(doLote ? QStringLiteral("do lote") : QStringLiteral("do arquivo"))
                          .arg(*lido)
                          .arg(nome)
                          .arg(doLote ? QStringLiteral("o lote") : QStringLiteral("o arquivo"))
                          .arg(esperado));
    };

    // The details of a lot are numbered from 1 (9-13).
    SequenciaRegistros sequencia(9, 5, QStringLiteral("número sequencial do registro no lote"));
    // Details outside a lot have no numbering to follow, so they are not checked.
    const auto confereSequencia = [&](CamposLinha &l) {
        if (registrosLote > 0) sequencia.Confere(l);
    };

    // Each step moves at least one line on, whatever the line holds.
    for (qsizetype i = 1; i < n;) {
        const QString &linha = retorno[i];
        const int numero = int(i + 1);
        const QChar tipo = caractere(linha, 8);
        if (tipo == kLote) {
            loteAberto(numero);
            ++lotes;
            // The header counts as the lot's first record, and the numbering of the details starts
            // again from 1.
            registrosLote = 1;
            inicioLote = numero;
            sequencia.Reinicia();
        } else if (tipo == kTrailerLote) {
            CamposLinha l(linha, numero, cobranca);
            // Adds the trailer itself, not yet counted: header, T, U and trailer make 1 + 2 + 1 =
            // 4.
            confereContagem(l, 18, QStringLiteral("registros"), true, registrosLote + 1);
            registrosLote = 0;
        } else if (tipo == kTrailerArquivo) {
            loteAberto(numero);
            registrosLote = 0;
            CamposLinha l(linha, numero, cobranca);
            // A file trailer in the middle is reported without comparing its counts, which could
            // not match a file that goes on after it.
            if (i != n - 1) {
                l.Rejeita(QStringLiteral("registro trailer do arquivo antes do fim do arquivo"));
            } else {
                confereContagem(l, 18, QStringLiteral("lotes"), false, lotes);
                confereContagem(l, 24, QStringLiteral("registros"), false, int(n));
            }
        } else if (tipo == kDetalhe) {
            CamposLinha d(linha, numero, cobranca);
            // Numbering and count come before the segment letter is looked at, so segments that
            // are otherwise passed over still keep their place in the lot.
            confereSequencia(d);
            if (registrosLote > 0) ++registrosLote;
            const QChar segmento = caractere(linha, 14);
            if (segmento == u'T') {
                // The bounds test must stay first, since a T on the last line has no next line to
                // look at.
                const bool comU = i + 1 < n && caractere(retorno[i + 1], 8) == kDetalhe &&
                                  caractere(retorno[i + 1], 14) == u'U';
                if (!comU) {
                    d.Rejeita(QStringLiteral("segmento T sem o segmento U logo depois dele"));
                } else {
                    CamposLinha u(retorno[i + 1], numero + 1, cobranca);
                    // The U is consumed here and not by the loop, so it needs its own check and
                    // count, after those of its T to follow the file's order.
                    confereSequencia(u);
                    if (registrosLote > 0) ++registrosLote;
                    // A fresh copy for each pair keeps one title's values from reaching the next.
                    TRLBTitulo titulo(base);
                    // A false from `le` leaves the pair out without making it a fault; a pair with
                    // a failed field in either line is not added either.
                    if (le(d, u, titulo) && !d.Falhou() && !u.Falhou()) {
                        cobranca.Titulos.Add(std::move(titulo));
                        // The two lists grow together, so entry k is the line of title k's segment
                        // T.
                        cobranca.LinhasDosTitulos.append(numero);
                    }
                    // Skips the U just read; with the step at the end of the loop, a pair moves
                    // two lines on.
                    ++i;
                }
            } else if (segmento == u'U') {
                d.Rejeita(QStringLiteral("segmento U sem o segmento T antes dele"));
            }
        }
        ++i;
    }
    // All or nothing: one rejected line, even one reported before this loop, empties both lists,
    // so a damaged file never yields part of its titles.
    if (!cobranca.LinhasRejeitadas.isEmpty()) {
        cobranca.Titulos.Clear();
        cobranca.LinhasDosTitulos.clear();
    }
}

// The lambda captures `le`, so it cannot turn back into a function pointer and the call picks the
// std::function overload instead of this one again.
void LeSegmentosRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const TRLBTitulo &base,
                           void (*le)(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo))
{
    LeSegmentosRetorno240(cobranca, retorno, base, [le](CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo) {
        le(t, u, titulo);
        return true;
    });
}

// InscricaoCnab gives two digits, of which the last is kept, so "01" becomes "1"; "03" is replaced
// by `outro`, since banks and segments differ on that code.
QString Inscricao240(TTipoInscricao tipo, const char *outro)
{
    return InscricaoCnab(tipo) == QStringLiteral("03") ? QString::fromLatin1(outro) : InscricaoCnab(tipo).right(1);
}

QString EmissaoSegmentoP240(const TRLBTitulo &titulo)
{
    switch (titulo.EmissaoBoleto) {
    case TEmissaoBoleto::ebBancoEmite: return QStringLiteral("11");
    case TEmissaoBoleto::ebClienteEmite: return QStringLiteral("22");
    case TEmissaoBoleto::ebBancoReemite: return QStringLiteral("41");
    case TEmissaoBoleto::ebBancoNaoReemite: return QStringLiteral("52");
    }
    // Reached only by a value outside the enumeration, treated as a slip the bank issues.
    return QStringLiteral("11");
}

// Passes the title's number along with the field's name, and decodes the name as UTF-8 because it
// may carry accents.
QString NumeroDoTitulo(const TRLBTitulo &titulo, const QString &valor, int largura, const char *campo)
{
    return FormatarNumero(valor, largura, titulo.NossoNumero, QString::fromUtf8(campo));
}

// Trimming first makes a blank digit count as none, giving "0", while "X" passes unchanged.
QString DigitoCnab(const QString &digito) { return FormatarCampo(digito.trimmed(), 1, false, u'0'); }

// The lot count is fixed at one, in step with the single lot GeraRemessa240 writes. `registros`
// includes this line, and the caller still has to fill positions 30 to 240.
LinhaCnab TrailerArquivo240(const QString &banco, const QString &nossoNumero, int registros)
{
    LinhaCnab l(240, nossoNumero);
    l.A(1, 3, banco).A(4, 4, QStringLiteral("9999")).A(8, 1, QString(kTrailerArquivo)).B(9, 9);
    l.A(18, 6, QStringLiteral("000001")).N(24, 6, registros, QStringLiteral("registros do arquivo"));
    return l;
}

}  // namespace velkor

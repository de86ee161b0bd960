/*
 * Builds and reads the files of bank 033 in CNAB 240 alone, along with the slip number digit, the
 * barcode's free field and the slip texts. GerarRemessa and LerRetorno settle the layout and then
 * call the CNAB 240 methods, which leave the order of the lines to GeraRemessa240 and
 * LeSegmentosRetorno240. Fields are placed by absolute column, and each title yields a P and a Q
 * segment. On the way back, a T and a U segment fill one title that starts from the beneficiary
 * found in the file header.
 */
#include "bankslips/banks/banco033.h"

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/banks/tabelas001.h"
#include "bankslips/banks/tabelas033.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"

namespace velkor {

namespace {
const QString kBanco033 = QStringLiteral("033");
const QString kNome033 = QStringLiteral("SANTANDER");

// The slip number as the free field and the files carry it, N 12.
QString numero12(const QString &nossoNumero)
{
    // The digit and the free field both use this form, so the digit in the barcode is worked out
    // over the same 12 digits that stand before it.
    return FormatarNumero(nossoNumero, 12, nossoNumero, QStringLiteral("nosso número"));
}
}  // namespace

QString TRLBanco033::GetNomeBanco() const { return kNome033; }
int TRLBanco033::GetImagem() const { return 12; }

// A remainder of 3 gives digit 8. A remainder of 1 would give 10, which does not fit one position,
// and so becomes 0.
QString TRLBanco033::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    // 11 - r, where the remainders 0 and 1 give 0.
    return Modulo11(numero12(titulo.NossoNumero), 9, false);
}

QString TRLBanco033::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    const QString &nn = titulo.NossoNumero;
    // The wallet is measured untrimmed because it goes into the free field just as it is; one
    // character more or less would change the field's length.
    if (titulo.Carteira.size() != 3)
        throw ErroBoleto(QStringLiteral("O Santander exige carteira de 3 caracteres: o título de nosso número %1 tem "
                                        "carteira \"%2\". Corrija a conta do boleto.")
                             .arg(nn.trimmed(), titulo.Carteira));
    // The parts add up to 1 + 7 + 12 + 1 + 1 + 3 = 25 positions, provided the check digit is a
    // single character.
    return u'9' + FormatarNumero(titulo.Cedente.CodigoCedente, 7, nn, QStringLiteral("código do cedente")) +
           numero12(nn) + titulo.DigitoNossoNumero() + u'0' + titulo.Carteira;
}

void TRLBanco033::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    const TRLCedente &c = titulo.Cedente;
    const auto zeros = [](const QString &v, int largura) { return FormatarCampo(v.trimmed(), largura, false, u'0'); };
    // Agency 1234 with digit 5 and code 0012345 give "1234-5/0012345". The hyphen is written even
    // when the agency digit is empty.
    agenciaCodigoCedente = zeros(c.ContaBancaria.CodigoAgencia, 4) + u'-' + c.ContaBancaria.DigitoAgencia + u'/' +
                           zeros(c.CodigoCedente, 7);
    nossoNumero = zeros(titulo.NossoNumero, 12) + u'-' + titulo.DigitoNossoNumero();
    carteira = FormatarCampo(titulo.Carteira, 3, true, u' ');
    // Emptied on purpose of the call, so that a text the caller had in the variable does not end
    // up on the slip.
    especieDocumento.clear();
}

bool TRLBanco033::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    // Sets the layout first, because GerarRemessaCNAB240 refuses another one. A caller that goes
    // straight to that method must have set laCNAB240 itself.
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    return GerarRemessaCNAB240(cobranca, remessa);
}

bool TRLBanco033::GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const
{
    ConfereTitulosRemessa(cobranca);
    if (cobranca.LayoutArquivo != TLayoutArquivo::laCNAB240)
        throw ErroBoleto(QStringLiteral("CNAB240 é o único layout disponível para o banco 033 - SANTANDER"));
    // Taken once, so the file header and the batch header carry the same date and number. The
    // lambdas below hold these locals by reference and are valid only during this call.
    const QDate data = cobranca.DataArquivo.date();
    const int numeroArquivo = cobranca.NumeroArquivo;
    PartesRemessa240 p;
    p.banco = kBanco033;
    p.nome = kNome033;
    // The line is written from column 1 here: the CPF/CNPJ takes 15 columns from 18, and the
    // agency and beneficiary's code fill 33 to 47. The widths run on to column 240.
    p.cabecalhoArquivo = [&](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        return LinhaCnab(240, t.NossoNumero)
            .A(1, 3, kBanco033)
            .A(4, 4, QStringLiteral("0000"))
            .A(8, 1, QStringLiteral("0"))
            .B(9, 8)
            .Pronto(17, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(18, 15, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .N(33, 4, c.ContaBancaria.CodigoAgencia, QStringLiteral("agência"))
            .N(37, 11, c.CodigoCedente, QStringLiteral("código do cedente"))
            .B(48, 25)
            .A(73, 30, c.Nome)
            .A(103, 30, QStringLiteral("Banco Santander"))
            .B(133, 10)
            .A(143, 1, QStringLiteral("1"))
            .Data(144, 8, data)
            .B(152, 6)
            .N(158, 6, numeroArquivo, QStringLiteral("número do arquivo"))
            .A(164, 3, QStringLiteral("040"))
            .B(167, 74)
            .Texto();
    };
    p.cabecalhoLote = [&](const TRLBTitulo &t) {
        const TRLCedente &c = t.Cedente;
        // The first title's instructions as the file's two messages.
        const QString mensagem = t.Instrucoes.join(u'\n');
        // The joined instructions are cut by position, not by instruction: 50 characters give 40
        // in the first message and 10 in the second, and what lies beyond 80 is left out.
        return CabecalhoLote240(kBanco033, t.NossoNumero, QStringLiteral("030"))
            .Pronto(18, 1, Inscricao240(c.TipoInscricao, "3"))
            .N(19, 15, SemMascara(c.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do cedente"))
            .B(34, 20)
            .N(54, 4, c.ContaBancaria.CodigoAgencia, QStringLiteral("agência"))
            .N(58, 11, c.CodigoCedente, QStringLiteral("código do cedente"))
            .B(69, 5)
            .A(74, 30, c.Nome)
            .A(104, 40, mensagem.left(40))
            .A(144, 40, mensagem.mid(40, 40))
            .N(184, 8, numeroArquivo, QStringLiteral("número do arquivo"))
            .Data(192, 8, data)
            .B(200, 41)
            .Texto();
    };
    p.segmentos = [](const TRLBTitulo &t, int sequencia) { return segmentosPQ(t, sequencia); };
    p.trailerLote = [](const TRLBTitulo &t, int registros) {
        return TrailerLote240(kBanco033, t.NossoNumero, registros)
            .B(24, 217)
            .Texto();
    };
    return GeraRemessa240(cobranca, remessa, p);
}

QStringList TRLBanco033::segmentosPQ(const TRLBTitulo &t, int sequencia)
{
    // The movement codes come from the 001 table, as do the document kinds below, so a change
    // there also changes this bank's files. An empty code refuses the title before a line is
    // built.
    const QString movimento = tabelas001::CodigoOcorrenciaRemessa240(t.TipoOcorrencia);
    if (movimento.isEmpty()) throw ErroBoleto(OcorrenciaInvalidaRemessa(t));
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    const QString &nn = t.NossoNumero;
    // Both counts run from the due date, and each decides a flag and a number of days further
    // down. Zero means that no protest or write-off is asked for.
    const qint64 protesto = DiasAposVencimento(t, t.DataProtesto);
    const qint64 baixa = DiasAposVencimento(t, t.DataBaixa);
    QStringList r;
    LinhaCnab p = Segmento240(kBanco033, sequencia, u'P', nn);
    p.B(15, 1)
        .Pronto(16, 2, movimento)
        .N(18, 4, cb.CodigoAgencia, QStringLiteral("agência"))
        .N(22, 11, t.Cedente.CodigoCedente, QStringLiteral("código do cedente"))
        .N(33, 9, cb.NumeroConta, QStringLiteral("conta"))
        .N(42, 1, cb.DigitoConta, QStringLiteral("dígito da conta"))
        .B(43, 2)
        .N(45, 13, nn, QStringLiteral("nosso número"))
        .A(58, 3, QStringLiteral("111"))
        .B(61, 2)
        .A(63, 15, t.SeuNumero);
    // Flag and days come from the same count and so agree: protesto 5 gives 1 and 5 days, 0 gives
    // 0. For the write-off, baixa 30 gives 1 and 30 days, 0 gives 2.
    r << ValoresSegmentoP240(p, t, tabelas001::CodigoEspecie240(t.EspecieDocumento), QStringLiteral("3"))
             .A(196, 25, t.SeuNumero)
             .A(221, 1, protesto > 0 ? QStringLiteral("1") : QStringLiteral("0"))
             .N(222, 2, protesto, QStringLiteral("dias para protesto"))
             .A(224, 1, baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"))
             .N(225, 3, baixa, QStringLiteral("dias para baixa"))
             .A(228, 2, QStringLiteral("00"))
             .B(230, 11)
             .Texto();
    // Q is a record of its own, so it takes the next number and repeats the movement code of P.
    r << SegmentoQ240(kBanco033, sequencia + 1, t, movimento)
             .B(170, 40)
             .Z(210, 12)
             .B(222, 19)
             .Texto();
    return r;
}

bool TRLBanco033::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    IniciaLeituraRetorno(cobranca, retorno);
    // The first line's length alone selects the layout, and retorno must hold a line by the time
    // front() is read. A line of 400 characters sets laOutro before the throw, so the container
    // does not keep a layout that was not read.
    if (retorno.front().size() != 240) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(retorno.front().size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    return LerRetornoCNAB240(cobranca, retorno);
}

bool TRLBanco033::LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    ConfereCabecalhoRetorno240(cobranca, retorno, kBanco033, kNome033);
    CamposLinha h(retorno[0], 1, cobranca);
    // Each detail starts from the beneficiary alone: nothing of one title reaches the next.
    TRLBTitulo base;
    // c refers into base, so filling it prepares the beneficiary every title starts from. The
    // columns are those of the return header: account and digit stand at 38 to 47, where the
    // remittance header writes the beneficiary's code.
    TRLCedente &c = base.Cedente;
    c.TipoInscricao = InscricaoLida240(h.Trecho(17, 1));
    c.NumeroCPFCGC = h.Aparado(18, 15);
    c.ContaBancaria.CodigoAgencia = h.Aparado(33, 4);
    c.ContaBancaria.DigitoAgencia = h.Aparado(37, 1);
    c.ContaBancaria.NumeroConta = h.Aparado(38, 9);
    c.ContaBancaria.DigitoConta = h.Aparado(47, 1);
    c.Nome = h.Aparado(73, 30);
    c.ContaBancaria.Banco.setCodigo(h.Texto(1, 3));
    const QDate data = h.Data(144, 8, QStringLiteral("data do arquivo"));
    // A date that cannot be read becomes a null QDateTime, replacing what the container held
    // before.
    cobranca.DataArquivo = data.isValid() ? data.startOfDay() : QDateTime();
    cobranca.NumeroArquivo = int(h.NumeroOuZero(158, 6, QStringLiteral("número do arquivo")));

    LeSegmentosRetorno240(cobranca, retorno, base, leSegmentosTU);
    return true;
}

void TRLBanco033::leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo)
{
    titulo.OcorrenciaOriginal = t.Texto(16, 2);
    // Set before the code is read, so a movement that is no number still leaves a defined type.
    titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoOutrasOcorrencias;
    if (const auto ocorrencia = t.Codigo(16, 2, QStringLiteral("código de movimento"))) {
        titulo.TipoOcorrencia = TipoOcorrenciaRetorno240(*ocorrencia);
        // 17, paid after a write-off or without registration, is shown and left for the staff.
        titulo.Liquidado = *ocorrencia == 6;
    }
    titulo.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(titulo.OcorrenciaOriginal, TLayoutArquivo::laCNAB240);
    titulo.NossoNumero = t.Aparado(41, 12);
    titulo.SeuNumero = t.Aparado(55, 15);
    titulo.DataVencimento = t.Data(70, 8, QStringLiteral("data de vencimento"));
    titulo.ValorDocumento = t.Valor(78, 15, QStringLiteral("valor do título"));
    TRLPessoa &s = titulo.Sacado;
    s.TipoInscricao = InscricaoLida240(t.Trecho(128, 1));
    s.NumeroCPFCGC = t.Aparado(129, 15);
    s.Nome = t.Aparado(144, 40);
    titulo.ValorDespesaCobranca = t.Valor(194, 15, QStringLiteral("despesa de cobrança"));
    // The codes are looked up where they stand: a leading blank must not shift the pairs.
    const QString motivos = t.Texto(209, 10);
    // Only the stored copy is trimmed; the lookup gets the ten columns untouched, up to five codes
    // of two digits.
    titulo.MotivoRejeicaoComando = motivos.trimmed();
    titulo.DescricaoMotivoRejeicaoComando =
        VerificaMotivoRejeicaoComando(titulo.OcorrenciaOriginal, motivos, TLayoutArquivo::laCNAB240);
    // Has to run before the test below, which copies DataCredito or clears it; no other step here
    // gives that date a value.
    LeSegmentoU240(u, titulo);
    // The credit date, and with it the write-off, belong to a settlement alone.
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoLiquidado)
        titulo.DataBaixa = titulo.DataCredito;
    else
        titulo.DataCredito = QDate();
}

QString TRLBanco033::VerificaOcorrenciaOriginal(const QString &ocorrencia, TLayoutArquivo layout)
{
    if (layout != TLayoutArquivo::laCNAB240) return {};
    return TextoDoCodigo(ocorrencia, tabelas033::TextoOcorrencia);
}

QString TRLBanco033::VerificaMotivoRejeicaoComando(const QString &ocorrencia, const QString &motivo,
                                                   TLayoutArquivo layout)
{
    bool ok = false;
    // A reason's text depends on the movement it came with, so without a numeric movement nothing
    // can be looked up and the result is empty.
    const int codigoOcorrencia = ocorrencia.trimmed().toInt(&ok);
    if (layout != TLayoutArquivo::laCNAB240 || !ok) return {};
    QStringList textos;
    // Walks the text two characters at a time: "0305000000" gives 3 and 5, and the three zero
    // pairs are skipped, as are blank ones. Codes without a text add nothing, so no stray "; "
    // appears.
    for (qsizetype i = 0; i < motivo.size(); i += 2) {
        bool numero = false;
        const int codigo = motivo.mid(i, 2).toInt(&numero);
        if (!numero || codigo == 0) continue;
        const QString texto = tabelas033::TextoMotivo(codigoOcorrencia, codigo);
        if (!texto.isEmpty()) textos << texto;
    }
    return textos.join(QStringLiteral("; "));
}

}  // namespace velkor

/*
 * Checks the Bradesco (237) bank class against literal results: check digit, barcode field, slip
 * texts, the codes it writes into remittance lines, and the returns it reads. Remittance tests go
 * through TRLBanco237 or the TRLBRemessa container, and those that inspect the output compare
 * fixed columns of the first title's line. Return tests mostly alter a code in a fixture and read
 * it through the container. Refusals must leave the caller's lines as they were and no file on
 * disk. The last test carries one title from its number through the remittance to its payment in
 * the return.
 */
#include "bankslips/banks/banco237.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Returns the lines written for r, with the header at index 0 and the first title at 1. Callers
// leave LayoutArquivo at its default, which this bank accepts.
QStringList gera237(TRLBRemessa &r)
{
    QStringList linhas;
    EXPECT_TRUE(TRLBanco237().GerarRemessa(r, linhas));
    return linhas;
}
}  // namespace

// Holds the slip and remittance tests; those for returns run under Retorno237, so either group can
// be filtered by name.
class Banco237 : public ComBancos {};

TEST_F(Banco237, DigitoCampoLivreETextosDoBoleto)
{
    const TRLBanco237 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(b.GetImagem(), 6);
    // Worked by hand: weights 2 to 7 over carteira N 2 and the number N 11.
    const struct {
        // campoLivre is the agency in 4 digits, carteira in 2, number in 11, account in 7 and a
        // closing 0, 25 in all. The check digit is not part of it, so a wrong digit would not show
        // there.
        const char *carteira, *nossoNumero, *digito, *campoLivre;
    } casos[] = {
        {"09", "123", "9", "1234" "09" "00000000123" "1234567" "0"},  // base 0900000000123
        {"09", "2", "P", "1234" "09" "00000000002" "1234567" "0"},    // remainder 1
        {"09", "1", "1", "1234" "09" "00000000001" "1234567" "0"},
        {"06", "5", "3", "1234" "06" "00000000005" "1234567" "0"},
        {"9", "1234", "6", "1234" "09" "00000001234" "1234567" "0"},
    };
    for (const auto &c : casos) {
        const TRLBTitulo t = tituloBradesco(QString::fromLatin1(c.nossoNumero), QString::fromLatin1(c.carteira));
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(c.digito)) << c.nossoNumero;
        // Asked of the title, the digit must be the one the bank class gives.
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nossoNumero;
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre)) << c.nossoNumero;
    }

    // The slip's texts as printing asks for them.
    const struct {
        const char *carteira, *nossoNumero, *digitoAgencia, *agencia, *numero, *carteiraImpressa;
    } textos[] = {
        {"09", "123", "", "1234/1234567-0", "09/00000000123-9", "009"},
        {"09", "2", "5", "1234-5/1234567-0", "09/00000000002-P", "009"},
        {"06", "5", "", "1234/1234567-0", "06/12000000005-3", "006"},
    };
    for (const auto &x : textos) {
        TRLBTitulo t = tituloBradesco(QString::fromLatin1(x.nossoNumero), QString::fromLatin1(x.carteira));
        t.Cedente.ContaBancaria.DigitoAgencia = QString::fromLatin1(x.digitoAgencia);
        // carteira goes in with two digits and comes back with three, so it is an input and an
        // output of the call.
        QString agencia = QStringLiteral("x"), nn = QStringLiteral("x"), carteira = t.Carteira, especie;
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(agencia, QString::fromLatin1(x.agencia));
        EXPECT_EQ(nn, QString::fromLatin1(x.numero));
        EXPECT_EQ(carteira, QString::fromLatin1(x.carteiraImpressa));
        EXPECT_EQ(especie, QStringLiteral("DM"));
    }
    // Another carteira number keeps the slip number as printing built it.
    TRLBTitulo doze = tituloBradesco(QStringLiteral("7"), QStringLiteral("12"));
    // The "-x" is a marker that the bank would not produce, so finding it afterwards proves the
    // number was left alone, while the carteira is still widened to 012.
    QString agencia, nn = QStringLiteral("12/7-x"), carteira = doze.Carteira, especie;
    b.FormatarBoleto(doze, agencia, nn, carteira, especie);
    EXPECT_EQ(nn, QStringLiteral("12/7-x"));
    EXPECT_EQ(carteira, QStringLiteral("012"));

    // The last three kinds have no abbreviation and must give an empty text.
    const struct {
        TEspecieDocumento especie;
        const char *sigla;
    } siglas[] = {{TEspecieDocumento::edApoliceSeguro, "AP"}, {TEspecieDocumento::edDuplicataMercantialIndicacao, "DMI"},
                  {TEspecieDocumento::edFatura, "FAT"}, {TEspecieDocumento::edNotaCreditoExportacao, "NCE"},
                  {TEspecieDocumento::edNotaPromissoriaRural, "NPR"}, {TEspecieDocumento::edParcelaConsorcio, "PC"},
                  {TEspecieDocumento::edTriplicataMercantil, "TM"}, {TEspecieDocumento::edOutros, ""},
                  {TEspecieDocumento::edWarrant, ""}, {TEspecieDocumento::edAluguel, ""}};
    for (const auto &s : siglas) {
        TRLBTitulo t = tituloBradesco();
        t.EspecieDocumento = s.especie;
        carteira = t.Carteira;
        // Starts as "x" so that an empty result proves the text was cleared and not just left
        // alone. carteira is set again as well, because the call before replaced it with the
        // three-digit form.
        especie = QStringLiteral("x");
        b.FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(s.sigla)) << int(s.especie);
    }

    // The place of payment: the standard text becomes the bank's own, any other stays.
    TRLBTitulo t = tituloBradesco();
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO."));
    // This differs from the standard text by the final full stop alone, which is enough to keep
    // it: the whole text has to match before it is replaced.
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO.");
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO."));
    TRLBTitulo outroBanco = tituloBradesco();
    // With another bank's code the standard text stays, so the replacement belongs to Bradesco and
    // not to every slip.
    outroBanco.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    EXPECT_EQ(LocalPagamentoBoleto(outroBanco), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));

    // A number that does not fit, or letters, are refused, never cut.
    EXPECT_FALSE(mensagemDe([&] { b.GetCampoLivreCodigoBarra(tituloBradesco(QStringLiteral("123456789012"))); }).isEmpty());
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloBradesco(QStringLiteral("1"), QStringLiteral("X9"))); })
                     .isEmpty());
}

TEST_F(Banco237, Carteira23709RecusadaEmTudo)
{
    const TRLBanco237 b;
    const TRLBTitulo t = tituloBradesco(QStringLiteral("123"), QStringLiteral("237-09"));
    // One text for the digit, the barcode field, the title's barcode, the slip texts and the
    // remittance, so that no path accepts a carteira that another refuses.
    const QString esperado = QStringLiteral(
        "A carteira \"237-09\" do título de nosso número 123 não é aceita: o número dela levaria o ano em que o boleto "
        "foi feito, e um boleto feito em dezembro não seria reconhecido no retorno de janeiro. Escolha a carteira 06 ou "
        "09 no cadastro da conta.");
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), esperado);
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), esperado);
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), esperado);
    QString agencia, nn, carteira = t.Carteira, especie;
    EXPECT_EQ(mensagemDe([&] { b.FormatarBoleto(t, agencia, nn, carteira, especie); }), esperado);
    TRLBRemessa r;
    r.Titulos.Add(tituloBradesco());
    // Placed after an accepted title, so the unchanged list shows that no line of the first one
    // got out.
    r.Titulos.Add(t);
    QStringList linhas{QStringLiteral("de antes")};
    EXPECT_EQ(mensagemDe([&] { b.GerarRemessa(r, linhas); }), esperado);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});
}

TEST_F(Banco237, ProtestoOcorrenciasEEspecies)
{
    // The protest instruction: only a protest date after the due date gives days.
    const struct {
        int diasAposVencimento;  // -1: no protest date
        TTipoOcorrencia tipo;
        const char *esperado;
    } protestos[] = {
        {-1, TTipoOcorrencia::toRemessaRegistrar, "0000"},
        {0, TTipoOcorrencia::toRemessaRegistrar, "0000"},
        {0, TTipoOcorrencia::toRemessaOutrasOcorrencias, "9999"},
        {1, TTipoOcorrencia::toRemessaRegistrar, "0601"},
        {99, TTipoOcorrencia::toRemessaOutrasOcorrencias, "0699"},
        {100, TTipoOcorrencia::toRemessaRegistrar, nullptr},
    };
    for (const auto &p : protestos) {
        TRLBTitulo t = tituloBradesco();
        t.TipoOcorrencia = p.tipo;
        // 0 puts the protest on the due date itself: a date is set and still gives no days.
        if (p.diasAposVencimento >= 0) t.DataProtesto = t.DataVencimento.addDays(p.diasAposVencimento);
        TRLBRemessa r;
        r.Titulos.Add(t);
        QStringList l;
        if (p.esperado) {
            // ASSERT, because l[1] on the next line must not be read from a list that was never
            // filled.
            ASSERT_TRUE(TRLBanco237().GerarRemessa(r, l));
            EXPECT_EQ(l[1].mid(156, 4), QString::fromLatin1(p.esperado)) << p.diasAposVencimento;
        } else {
            EXPECT_EQ(mensagemDe([&] { TRLBanco237().GerarRemessa(r, l); }),
                      QStringLiteral("O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que "
                                     "não cabe em 2 posições: o arquivo não foi gerado."));
        }
    }

    // toRemessaDispensarJuros and toRemessaConcederDesconto have no code of their own and go out
    // with the 01 of toRemessaRegistrar.
    const struct {
        TTipoOcorrencia tipo;
        const char *codigo;
    } ocorrencias[] = {{TTipoOcorrencia::toRemessaRegistrar, "01"}, {TTipoOcorrencia::toRemessaBaixar, "02"},
                       {TTipoOcorrencia::toRemessaConcederAbatimento, "04"},
                       {TTipoOcorrencia::toRemessaCancelarAbatimento, "05"},
                       {TTipoOcorrencia::toRemessaAlterarVencimento, "06"},
                       {TTipoOcorrencia::toRemessaAlterarNumeroControle, "08"},
                       {TTipoOcorrencia::toRemessaProtestar, "09"},
                       {TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "19"},
                       {TTipoOcorrencia::toRemessaOutrasOcorrencias, "31"},
                       {TTipoOcorrencia::toRemessaDispensarJuros, "01"},
                       {TTipoOcorrencia::toRemessaConcederDesconto, "01"}};
    for (const auto &o : ocorrencias) {
        TRLBTitulo t = tituloBradesco();
        t.TipoOcorrencia = o.tipo;
        TRLBRemessa r;
        r.Titulos.Add(t);
        // Columns 109 and 110 of the title's line; the type is shown as its number when a row
        // fails.
        EXPECT_EQ(gera237(r)[1].mid(108, 2), QString::fromLatin1(o.codigo)) << int(o.tipo);
    }
    // Kinds without a code of their own, here edCheque and edMensalidadeEscolar, go out as 99.
    const struct {
        TEspecieDocumento especie;
        const char *codigo;
    } especies[] = {{TEspecieDocumento::edDuplicataMercantil, "01"}, {TEspecieDocumento::edNotaPromissoria, "02"},
                    {TEspecieDocumento::edNotaSeguro, "03"},         {TEspecieDocumento::edRecibo, "05"},
                    {TEspecieDocumento::edLetraCambio, "10"},        {TEspecieDocumento::edNotaDebito, "11"},
                    {TEspecieDocumento::edDuplicataServico, "12"},   {TEspecieDocumento::edCheque, "99"},
                    {TEspecieDocumento::edMensalidadeEscolar, "99"}};
    for (const auto &e : especies) {
        TRLBTitulo t = tituloBradesco();
        t.EspecieDocumento = e.especie;
        TRLBRemessa r;
        r.Titulos.Add(t);
        EXPECT_EQ(gera237(r)[1].mid(147, 2), QString::fromLatin1(e.codigo)) << int(e.especie);
    }
}

TEST_F(Banco237, RemessaRecusadaNaoEscreveNada)
{
    const TRLBanco237 b;
    // The same list serves three refusals in a row and is compared after the last, so a line let
    // out by any of them would show.
    QStringList linhas{QStringLiteral("de antes")};
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloBradesco());
    EXPECT_EQ(mensagemDe([&] { b.GerarRemessa(r240, linhas); }),
              QStringLiteral("A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout "
                             "laCNAB240"));
    // Bradesco raises a message for laOutro, while the Caixa class answers the same layout with
    // false; callers have to handle both.
    r240.LayoutArquivo = TLayoutArquivo::laOutro;
    EXPECT_EQ(mensagemDe([&] { b.GerarRemessa(r240, linhas); }),
              QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));

    TRLBRemessa r;
    r.Titulos.Add(tituloBradesco());
    // One title of another bank, after a good one, stops the whole remittance; it is not skipped.
    TRLBTitulo itau = tituloBradesco(QStringLiteral("2"));
    itau.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    r.Titulos.Add(itau);
    EXPECT_EQ(mensagemDe([&] { b.GerarRemessa(r, linhas); }), QStringLiteral("Titulo não pertence ao banco 237 - BRADESCO"));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    // Through the container: no file for a refused layout or title.
    QTemporaryDir pasta;
    // Set back from the laOutro left by the step above, so that this is again the CNAB240 refusal.
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.NomeArquivo = pasta.filePath(QStringLiteral("A.REM"));
    EXPECT_FALSE(mensagemDe([&] { r240.GerarRemessa(); }).isEmpty());
    // The disk is checked as well as the message: an empty or partial file left behind could be
    // taken for a finished remittance and sent.
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));
    r.NomeArquivo = pasta.filePath(QStringLiteral("B.REM"));
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

class Retorno237 : public ComBancos {};

TEST_F(Retorno237, FixtureComLfSoLidaIgual)
{
    // LF alone reads the same.
    QByteArray lf = fixtureBoleto("237_retorno.ret");
    lf.replace("\r\n", "\n");
    // No bank is named here, so the container has to find it in the data.
    TRLBRemessa s;
    ASSERT_TRUE(s.LerRetornoDados(lf));
    ASSERT_EQ(s.Titulos.Count(), 4);
    EXPECT_EQ(s.Titulos.Items(0).ValorRecebido, dinheiro(u"162,40"));
}

TEST_F(Retorno237, Cnab240Recusado)
{
    const TRLBanco237 b;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    const QString cnab240 =
        QStringLiteral("A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240");
    // The lines are blank, so their width of 240 is all that can mark the layout. Calling b
    // directly leaves out the container's own choice of bank.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(240, u' '), QString(240, u' '), QString(240, u' ')}); }), cnab240);

    // Through the container a 240-character return of bank 237 is refused the same way.
    QByteArray h240 = QByteArray("237").leftJustified(240, ' ');
    // Index 142 is column 143, where 2 marks a return. With 237 at the start, the container can
    // reach this bank, whose message must come through unchanged.
    h240[142] = '2';
    TRLBRemessa c;
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoDados(h240 + "\r\n" + h240 + "\r\n" + h240 + "\r\n"); }), cnab240);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_F(Retorno237, OcorrenciasEMotivosDeCadaCodigo)
{
    // A missing text does not mean a missing type: 16, 22 and 99 have an empty description and a
    // specific type, while 07 gets the general toRetornoOutrasOcorrencias.
    const struct {
        const char *codigo, *texto;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", "02-Entrada Confirmada", TTipoOcorrencia::toRetornoRegistroConfirmado},
        {"06", "06-Liquidação normal", TTipoOcorrencia::toRetornoLiquidado},
        {"09", "09-Baixado Automaticamente via Arquivo", TTipoOcorrencia::toRetornoBaixado},
        {"10", "10-Baixado conforme instruções da Agência", TTipoOcorrencia::toRetornoBaixado},
        {"11", "11-Em Ser - Arquivo de Títulos pendentes", TTipoOcorrencia::toRetornoTituloEmSer},
        {"12", "12-Abatimento Concedido", TTipoOcorrencia::toRetornoAbatimentoConcedido},
        {"13", "13-Abatimento Cancelado", TTipoOcorrencia::toRetornoAbatimentoCancelado},
        {"14", "14-Vencimento Alterado", TTipoOcorrencia::toRetornoVencimentoAlterado},
        {"15", "15-Liquidação em Cartório", TTipoOcorrencia::toRetornoLiquidadoEmCartorio},
        {"16", "", TTipoOcorrencia::toRetornoLiquidado},
        {"17", "17-Liquidação após baixa ou Título não registrado", TTipoOcorrencia::toRetornoLiquidadoSemRegistro},
        {"18", "18-Acerto de Depositária", TTipoOcorrencia::toRetornoAcertoDepositaria},
        {"19", "19-Confirmação Recebimento Instrução de Protesto", TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar},
        {"20", "20-Confirmação Recebimento Instrução Sustação de Protesto",
         TTipoOcorrencia::toRetornoRecebimentoInstrucaoSustarProtesto},
        {"21", "21-Acerto do Controle do Participante", TTipoOcorrencia::toRetornoDadosAlterados},
        {"22", "", TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarDados},
        {"23", "23-Entrada do Título em Cartório", TTipoOcorrencia::toRetornoEncaminhadoACartorio},
        {"24", "24-Entrada rejeitada por CEP Irregular", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"27", "27-Baixa Rejeitada", TTipoOcorrencia::toRetornoComandoRecusado},
        {"30", "30-Alteração de Outros Dados Rejeitados", TTipoOcorrencia::toRetornoComandoRecusado},
        {"32", "32-Instrução Rejeitada", TTipoOcorrencia::toRetornoComandoRecusado},
        {"33", "33-Confirmação Pedido Alteração Outros Dados", TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarDados},
        {"34", "34-Retirado de Cartório e Manutenção Carteira", TTipoOcorrencia::toRetornoRetiradoDeCartorio},
        {"35", "35-Desagendamento do débito automático", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"68", "68-Acerto dos dados do rateio de Crédito", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"69", "69-Cancelamento dos dados do rateio", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"99", "", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"07", "", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto &c : casos) {
        // In the line after the paid one, so nothing of it may stay.
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(fixtureAlterada("237_retorno.ret", 3, 109, c.codigo))) << c.codigo;
        const TRLBTitulo &t = r.Titulos.Items(1);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto)) << c.codigo;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        // Of these codes only 06 marks the title as paid. Codes 15, 16 and 17 have liquidation
        // types, 16 even the same one as 06, yet Liquidado stays false, so the flag and the type
        // are not interchangeable. The QByteArray makes this compare characters; two plain
        // pointers would compare addresses.
        EXPECT_EQ(t.Liquidado, QByteArray(c.codigo) == "06") << c.codigo;
        EXPECT_EQ(TRLBanco237::VerificaOcorrenciaOriginal(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.texto));
    }
    // Two blanks are no code at all and give an empty text.
    EXPECT_EQ(TRLBanco237::VerificaOcorrenciaOriginal(QStringLiteral("  ")), QString());

    // 00 and blanks mean no reason, and both fields stay empty. A code off the list, here 01, is
    // kept and gets the general text. Unlike Caixa, which joins code and text in one field, this
    // bank also gives the code by itself.
    const struct {
        const char *codigo, *motivo, *texto;
    } motivos[] = {
        {"00", "", ""}, {"  ", "", ""}, {"04", "04", "04-Tarifa de protesto"}, {"86", "86", "86-Seu número do documento inválido"},
        {"53", "53", "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"}, {"01", "01", "01-Outros motivos"},
    };
    for (const auto &x : motivos) {
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(fixtureAlterada("237_retorno.ret", 4, 319, x.codigo))) << x.codigo;
        EXPECT_EQ(r.Titulos.Items(2).MotivoRejeicaoComando, QString::fromLatin1(x.motivo)) << x.codigo;
        EXPECT_EQ(r.Titulos.Items(2).DescricaoMotivoRejeicaoComando, QString::fromUtf8(x.texto)) << x.codigo;
    }
}

TEST_F(Retorno237, TituloNumeradoEnviadoEPagoDePontaAPonta)
{
    // The slip of number 1: its digit, barcode and texts.
    TRLBTitulo t = tituloBradesco(QStringLiteral("1"));
    // Has to be the document number on the fixture's paid line, zeros included, because the loop
    // at the end compares the two as text.
    t.NumeroDocumento = QStringLiteral("0000012345");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("1"));
    // The field 1234 09 00000000001 1234567 0 is spread over three blocks, after 2379 in the first
    // and with a check digit closing each one. Then come the barcode's own digit 1, the due-date
    // factor 1322 and the value 0000015990, which is 159,90.
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("23791.23405 90000.000001 01123.456707 1 13220000015990"));

    // Its remittance, written by the container.
    QTemporaryDir pasta;
    TRLBRemessa remessa;
    remessa.NomeArquivo = pasta.filePath(QStringLiteral("261214.REM"));
    remessa.NumeroArquivo = 1;
    remessa.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    remessa.Titulos.Add(t);
    QList<QByteArray> enviadas;
    // The macro is needed because a fatal failure inside a helper ends the helper alone; the test
    // would go on with whatever lines it had.
    ASSERT_NO_FATAL_FAILURE(gravaRemessa(remessa, enviadas));
    ASSERT_GE(enviadas.size(), 3);
    // Columns 71 to 82 hold the number in eleven digits and then its check digit: 00000000001 and
    // 1.
    EXPECT_EQ(enviadas[1].mid(70, 12), QByteArray("000000000011"));

    // The bank's return names the same number and account: paid once.
    TRLBRemessa retorno;
    retorno.NomeArquivo = pasta.filePath(QStringLiteral("CB141201.RET"));
    QFile ret(retorno.NomeArquivo);
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    ret.write(fixtureBoleto("237_retorno.ret"));
    // Closed before the read, since LerRetorno is given just the name, and bytes still buffered in
    // ret might not be on disk yet.
    ret.close();
    ASSERT_TRUE(retorno.LerRetorno());
    // Counted because a return without a paid title would skip each check in the loop and pass.
    int pagos = 0;
    for (int i = 0; i < retorno.Titulos.Count(); ++i) {
        const TRLBTitulo &x = retorno.Titulos.Items(i);
        if (!x.Liquidado) continue;
        ++pagos;
        // Number and carteira are compared as integers, so zeros in front of either text make no
        // difference; the account below is compared as text and has to match in full.
        EXPECT_EQ(x.NossoNumero.toLongLong(), t.NossoNumero.toLongLong());
        EXPECT_EQ(x.Carteira.toInt(), t.Carteira.toInt());
        EXPECT_EQ(x.Cedente.ContaBancaria.NumeroConta, t.Cedente.ContaBancaria.NumeroConta);
        EXPECT_EQ(x.NumeroDocumento, t.NumeroDocumento);
        EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
        EXPECT_EQ(x.ValorRecebido, dinheiro(u"162,40"));
    }
    EXPECT_EQ(pagos, 1);
}

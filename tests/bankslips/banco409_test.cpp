/*
 * Tests the UNIBANCO module, bank 409, from the check digit and free field to the bar codes, the
 * remittance and the return. One builder makes the titles, the cases spoil or vary a copy, and the
 * lines are compared by columns counted from 1. The tests also fix how a failure is told: a layout
 * the module does not write gives false, bad data or a wrong file raises an error, and bad lines
 * in a return read through TRLBRemessa are listed as rejections. In each of these refusals of a
 * remittance the caller's lines stay as they were.
 */
#include "bankslips/banks/banco409.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Agency 123-4, account 123456-7, beneficiary 123456-7; a company paid by a person.
TRLBTitulo tituloUnibanco(const QString &nossoNumero = QStringLiteral("123"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("409"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("123456");
    c.DigitoCodigoCedente = QStringLiteral("7");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    c.ContaBancaria.NumeroConta = QStringLiteral("123456");
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("5");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataProcessamento = QDate(2024, 3, 1);
    t.DataDocumento = QDate(2024, 2, 28);
    t.DataVencimento = QDate(2024, 3, 15);
    t.ValorDocumento = dinheiro(u"159,90");
    // Two lines with accents and small letters, since the remittance has to join them into one
    // field in plain capitals.
    t.Instrucoes = QStringList{QStringLiteral("Não receber após"), QStringLiteral("30 dias")};
    TRLPessoa &s = t.Sacado;
    // The punctuation is there to be removed: the detail expects 00012345678901, digits alone with
    // zeros in front up to fourteen.
    s.NumeroCPFCGC = QStringLiteral("123.456.789-01");
    return t;
}


// Typed from the bank's return layout: header, a paid title, one with code 05, a rejected one, trailer.
QList<QByteArray> retorno409() { return linhasFixture("409_retorno.ret"); }
}  // namespace

class Banco409 : public ComBancos {};

TEST_F(Banco409, DigitoCampoLivreETextos)
{
    const TRLBanco409 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("UNIBANCO"));
    EXPECT_EQ(b.GetImagem(), 15);
    const TRLBTitulo t = tituloUnibanco();
    // Weighed as 00000000000123: 3*2 + 2*3 + 1*4 = 16, remainder 5.
    EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QStringLiteral("6"));
    // The literals are split by field: 1, 7, 2 and 15 digits, 25 in all, the fixed size of the
    // free field in the bar code.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("5" "1234567" "00" "000000000000123"));
    QString agencia, nn, carteira, especie = QStringLiteral("DM");
    // The agency and the account are shown without their digits, the number with fifteen places
    // and its check behind a dash, and the wallet padded to three. The kind passed in as DM comes
    // back empty.
    b.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("123/123456"));
    EXPECT_EQ(nn, QStringLiteral("000000000000123-6"));
    EXPECT_EQ(carteira, QStringLiteral("5  "));
    EXPECT_EQ(especie, QString());
    // Sixteen digits do not fit the fifteen places of the number. Cutting it would put another
    // title's number in the bar code, so an error must come instead.
    EXPECT_FALSE(mensagemDe([&] { b.GetCampoLivreCodigoBarra(tituloUnibanco(QStringLiteral("1234567890123456"))); })
                     .isEmpty());
}

TEST_F(Banco409, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked apart from the module: due 15/03/2024 (factor 9656), 159,90.
    confereBarras({
        {"2", "7", "40991965600000159905123456700000000000000002", "40995.12347 56700.000005 00000.000026 1 96560000015990"},
        {"1", "9", "40992965600000159905123456700000000000000001", "40995.12347 56700.000005 00000.000018 2 96560000015990"},
        {"6", "0", "40993965600000159905123456700000000000000006", "40995.12347 56700.000005 00000.000067 3 96560000015990"},
        {"14", "0", "40994965600000159905123456700000000000000014", "40995.12347 56700.000005 00000.000141 4 96560000015990"},
        {"5", "1", "40995965600000159905123456700000000000000005", "40995.12347 56700.000005 00000.000059 5 96560000015990"},
        {"13", "2", "40996965600000159905123456700000000000000013", "40995.12347 56700.000005 00000.000133 6 96560000015990"},
        {"4", "3", "40997965600000159905123456700000000000000004", "40995.12347 56700.000005 00000.000042 7 96560000015990"},
        {"9", "4", "40998965600000159905123456700000000000000009", "40995.12347 56700.000005 00000.000091 8 96560000015990"},
        {"3", "5", "40999965600000159905123456700000000000000003", "40995.12347 56700.000005 00000.000034 9 96560000015990"},
    }, [](const QString &n) { return tituloUnibanco(n); });
}

TEST_F(Banco409, RemessaCampoACampo)
{
    TRLBRemessa r;
    // Shows up in the trailer alone, as 007 at column 392; the header has no place for it.
    r.NumeroArquivo = 7;
    r.Titulos.Add(tituloUnibanco());
    TRLBTitulo t2 = tituloUnibanco(QStringLiteral("124"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar;
    t2.EspecieDocumento = TEspecieDocumento::edLetraCambio;
    t2.DataDesconto = QDate(2024, 3, 10);
    t2.ValorDesconto = dinheiro(u"5,00");
    r.Titulos.Add(t2);
    QStringList l;
    ASSERT_TRUE(TRLBanco409().GerarRemessa(r, l));
    ASSERT_EQ(l.size(), 4);
    // The date at 95 is the title's DataProcessamento, as the remittance here is given no date.
    // From column 109 the filler is zeros, not the blanks bank 399 has there.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 3, "123"}, {30, 1, "4"},
                  {31, 6, "123456"}, {37, 1, "7"}, {38, 9, zeros(9)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                  {77, 3, "409"}, {80, 8, "UNIBANCO"}, {88, 7, brancos(7)}, {95, 6, "010324"}, {101, 5, "01600"},
                  {106, 3, "BPI"}, {109, 286, zeros(286)}, {395, 6, "000001"}},
                 "header");
    // The number stands at the left of its eleven columns with zeros behind it, 123 as
    // 12300000000. The two instructions are joined by a space, turned into capitals without
    // accents and pushed to the right: 24 characters after 6 blanks. The date at 151 is the
    // document's, 28/02/2024. Absent dates and amounts are zeros.
    confereLinha(l[1],
                 {{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 3, "123"}, {21, 1, "4"},
                  {22, 6, "123456"}, {28, 1, "7"}, {29, 9, zeros(9)}, {38, 25, a("PARC 01/12", 25)},
                  {63, 11, "12300000000"}, {74, 30, QString(6, u' ') + QStringLiteral("NAO RECEBER APOS 30 DIAS")},
                  {104, 4, "R$14"}, {108, 1, "5"}, {109, 2, "01"}, {111, 10, a("12345", 10)}, {121, 6, "150324"},
                  {127, 13, "0000000015990"}, {140, 3, "409"}, {143, 1, "0"}, {144, 4, "0000"}, {148, 2, "01"},
                  {150, 1, "N"}, {151, 6, "280224"}, {157, 2, "01"}, {159, 2, "00"}, {161, 13, zeros(13)},
                  {174, 6, "000000"}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)},
                  {219, 2, "01"}, {221, 14, "00012345678901"}, {235, 30, a("JOAO DA SILVA", 30)},
                  {265, 10, zeros(10)}, {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)},
                  {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 30, brancos(30)},
                  {382, 10, zeros(10)}, {392, 2, "00"}, {394, 1, "0"}, {395, 6, "000002"}},
                 "detalhe 1");
    QString esperada = l[1];
    const struct {
        // Just the fields in which the second title departs from the first: number, occurrence,
        // kind, discount date, discount amount and line sequence. Comparing the whole line also
        // proves that nothing else changed.
        int posicao;
        const char *texto;
    } diferencas[] = {{63, "12400000000"}, {109, "09"}, {148, "10"}, {174, "100324"}, {180, "0000000000500"},
                      {395, "000003"}};
    // strlen gives the width to replace, so each text must fill its field exactly; a shorter one
    // would leave old digits behind it. The minus one turns a column into a QString index.
    for (const auto &d : diferencas) esperada.replace(d.posicao - 1, int(strlen(d.texto)), QString::fromLatin1(d.texto));
    EXPECT_EQ(l[2], esperada);
    confereLinha(l[3], {{1, 1, "9"}, {2, 390, zeros(390)}, {392, 3, "007"}, {395, 6, "000004"}}, "trailer");
}

TEST_F(Banco409, RemessaRecusada)
{
    const TRLBanco409 b;
    // Any layout but CNAB 400: false, nothing written, no file.
    TRLBRemessa r240;
    // A refusal by return value, not by error: a caller who ignores the false would notice
    // nothing. The list keeps its old line, and GerarRemessa on the remittance itself must not
    // leave even an empty file behind.
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloUnibanco());
    QStringList linhas{QStringLiteral("de antes")};
    EXPECT_FALSE(b.GerarRemessa(r240, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});
    // The folder is removed with everything in it when pasta goes out of scope, so the check
    // leaves nothing on the disk.
    QTemporaryDir pasta;
    r240.NomeArquivo = pasta.filePath(QStringLiteral("A.REM"));
    EXPECT_FALSE(r240.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));

    const struct {
        // The remittance is passed along because the last case spoils the file number: 1000 does
        // not fit the three columns of the trailer. The others change the title alone.
        void (*muda)(TRLBTitulo &, TRLBRemessa &);
        const char *mensagem;
    } casos[] = {
        {[](TRLBTitulo &t, TRLBRemessa &) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "Titulo não pertence ao banco 409 - UNIBANCO"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaCancelarAbatimento; },
         "Ocorrência inválida em remessa - Nosso número: 124 / Seu número: PARC 01/12"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.EspecieDocumento = TEspecieDocumento::edNotaSeguro; },
         "Espécie de documento inválida em remessa - Nosso número: 124 / Seu número: PARC 01/12"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.NossoNumero = QStringLiteral("123456789012"); },
         "O campo nosso número (123456789012) do título de nosso número 123456789012 não cabe em 11 posições"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); },
         "O campo conta (1234567) do título de nosso número 124 não cabe em 6 posições"},
        {[](TRLBTitulo &, TRLBRemessa &r) { r.NumeroArquivo = 1000; }, nullptr},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        // A good title 123 comes before the spoiled one, which is why most messages name 124.
        // Nothing of the first may reach the list when the second fails.
        r.Titulos.Add(tituloUnibanco());
        TRLBTitulo t = tituloUnibanco(QStringLiteral("124"));
        c.muda(t, r);
        r.Titulos.Add(t);
        QStringList saida{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { b.GerarRemessa(r, saida); });
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(saida, QStringList{QStringLiteral("de antes")});
    }
}

class Retorno409 : public ComBancos {};

TEST_F(Retorno409, LidoCampoACampo)
{
    TRLBRemessa r;
    // Read from raw bytes through the remittance, with no bank object named by the caller. If it
    // fails, the rejected lines are printed with the assertion.
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(retorno409()))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 20));
    EXPECT_EQ(r.NumeroArquivo, 7);
    ASSERT_EQ(r.Titulos.Count(), 3);

    const TRLBTitulo &p = r.Titulos.Items(0);
    EXPECT_EQ(p.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(p.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(p.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(p.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("409"));
    // The agency keeps its digit, 123 and 4 read as 1234, while the account is split from its own.
    EXPECT_EQ(p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(p.Cedente.ContaBancaria.NumeroConta, QStringLiteral("123456"));
    EXPECT_EQ(p.Cedente.ContaBancaria.DigitoConta, QStringLiteral("7"));
    EXPECT_EQ(p.SeuNumero, QStringLiteral("PARC 01/12"));
    EXPECT_EQ(p.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(p.Carteira, QStringLiteral("5"));
    EXPECT_EQ(p.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(p.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(p.TipoOcorrencia, TTipoOcorrencia::toRetornoDadosAlterados);
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.DataOcorrencia, QDate(2024, 3, 19));
    // The credit is expected on the day of the occurrence; bank 399 reads a separate date for it.
    EXPECT_EQ(p.DataCredito, p.DataOcorrencia);
    EXPECT_EQ(p.NumeroDocumento, QStringLiteral("0000012345"));
    EXPECT_EQ(p.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(p.ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(p.ValorDesconto, dinheiro(u"1,00"));
    EXPECT_EQ(p.ValorMoraJuros, dinheiro(u"0,50"));
    EXPECT_EQ(p.ValorRecebido, Money());
    EXPECT_EQ(p.Sacado.Nome, QStringLiteral("JOAO DA SILVA"));

    // 05 has no text and settles nothing; zero dates are none; "00" is no rejection.
    const TRLBTitulo &q = r.Titulos.Items(1);
    EXPECT_EQ(q.OcorrenciaOriginal, QStringLiteral("05"));
    EXPECT_EQ(q.DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(q.TipoOcorrencia, TTipoOcorrencia::toRetornoVencimentoAlterado);
    EXPECT_FALSE(q.Liquidado);
    EXPECT_EQ(q.DataOcorrencia, QDate());
    EXPECT_EQ(q.DataCredito, QDate());
    EXPECT_EQ(q.NumeroDocumento, QString());
    EXPECT_EQ(q.Sacado.Nome, QString());
    // 5,00 here and nothing in the discount below: the two amounts are told apart, and the 1,00
    // discount of the title before is not carried over.
    EXPECT_EQ(q.ValorAbatimento, dinheiro(u"5,00"));
    EXPECT_EQ(q.ValorDesconto, Money());
    EXPECT_EQ(q.MotivoRejeicaoComando, QStringLiteral("00"));
    EXPECT_EQ(q.DescricaoMotivoRejeicaoComando, QString());

    const TRLBTitulo &x = r.Titulos.Items(2);
    EXPECT_EQ(x.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(x.DescricaoOcorrenciaOriginal, QStringLiteral("03-ENTRADA REJEITADA"));
    EXPECT_EQ(x.DescricaoMotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));

    // Two separate tables searched with the same codes. 18 is in both with different meanings, 06
    // is an occurrence but no rejection, and a blank or unlisted code gives an empty text, not an
    // error.
    const struct {
        const char *codigo, *ocorrencia, *rejeicao;
    } codigos[] = {{"  ", "", ""}, {"06", "06-LIQUIDAÇÃO NORMAL", ""}, {"23", "23-EMISSÇO DE CARTA DE PROTESTO", ""},
                   {"99", "99-PAGAMENTO EM CARTÓRIO", ""}, {"04", "", ""}, {"00", "", ""},
                   {"18", "18-DESPESA DE PROTESTO EFETIVADO", "18-Vencimento fora do prazo de operação"}};
    for (const auto &c : codigos) {
        EXPECT_EQ(TRLBanco409::VerificaOcorrenciaOriginal(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.ocorrencia));
        EXPECT_EQ(TRLBanco409::VerificaMotivoRejeicaoComando(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.rejeicao));
    }
}

TEST_F(Retorno409, LayoutELinhasRuins)
{
    const TRLBanco409 b;
    TRLBRemessa r;
    // The inner check wants true and the outer one an empty message, so the call must both succeed
    // and raise nothing. Such lines set the layout and yield no titles.
    EXPECT_EQ(mensagemDe([&] { EXPECT_TRUE(b.LerRetorno(r, {QString(240, u' '), QString(240, u' ')})); }), QString());
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(401, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 401"));

    QList<QByteArray> naoRetorno = retorno409();
    // Columns 3 to 9 of the header tell a remittance from a return. The name is set on the next
    // line because the error quotes it.
    poe(naoRetorno[0], 3, "REMESSA");
    r.NomeArquivo = QStringLiteral("CB2003.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(naoRetorno)); }),
              QStringLiteral("CB2003.RET não é um arquivo de retorno de cobrança com layout CNAB400"));

    QList<QByteArray> l = retorno409();
    // One fault in each detail: a letter in the occurrence code, a letter O among the digits of
    // the amount, a letter in the rejection code. Without the trailer that makes four rejections.
    poe(l[1], 109, "X6");
    poe(l[2], 153, "00000000O8990");
    poe(l[3], 380, "0A");
    l.removeLast();
    TRLBRemessa ruim;
    EXPECT_FALSE(ruim.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(ruim.Titulos.Count(), 0);
    // The missing trailer belongs to the file and is told first, the details follow in order. Each
    // message gives the columns, so the spot can be found in the file.
    EXPECT_EQ(rejeicoes(ruim), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                            QStringLiteral("Linha 2: código de ocorrência (109-110) não numérico"),
                                            QStringLiteral("Linha 3: valor do título (153-165) não numérico"),
                                            QStringLiteral("Linha 4: código de rejeição (380-381) não numérico")}));
}

/*
 * Checks the slip digit, free field, barcode, typed line, printed texts and 400-column shipping
 * file that TRLBanco341 and TRLBanco000 produce. The tests start from one known title, change only
 * the fields under study and compare the result with literal values, either on the module directly
 * or through TRLBRemessa, which writes the file. Shipping records come back as a list holding a
 * header, one detail per title and a trailer, numbered in sequence. Refused batches are checked as
 * well: they must give a false result or a message, and the cases that look at the output expect
 * it untouched.
 */
#include "bankslips/banks/banco000.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Agency 0057, account 12345-7, portfolio 109; a company paid by a person in Manaus.
TRLBTitulo tituloItau(const QString &nossoNumero = QStringLiteral("12345678"), const char *banco = "341")
{
    // The bank code decides which module accepts the title, so tests that need a foreign title
    // pass another code and keep the remaining data the same.
    TRLBTitulo t = tituloEmpresaAPessoa(QString::fromLatin1(banco));
    TRLCedente &c = t.Cedente;
    // The assignor code 1234-5 differs from account 12345-7, so a test can tell which of the two a
    // text was built from.
    c.CodigoCedente = QStringLiteral("1234");
    c.DigitoCodigoCedente = QStringLiteral("5");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = nossoNumero;
    // SeuNumero and NumeroDocumento hold different texts because they go to separate columns of
    // the detail record, 38 to 62 and 111 to 120.
    t.SeuNumero = QStringLiteral("PARC 0001/12");
    t.NumeroDocumento = QStringLiteral("000123");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    return t;
}

// Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
// value. A failed generation therefore still returns a list, perhaps a short one, which is why the
// callers that index several records assert the size first.
QStringList gera(TRLBRemessa &r, const TRLBancoModulo &m)
{
    QStringList linhas;
    EXPECT_TRUE(m.GerarRemessa(r, linhas));
    return linhas;
}
}  // namespace

// Adds nothing to ComBancos; it gives TEST_F the suite name under which these tests run.
class Banco341 : public ComBancos {};

TEST_F(Banco341, DigitoCampoLivreETextosDoBoleto)
{
    const TRLBanco341 m;
    const TRLBTitulo t = tituloItau();
    // The digit is modulus 10 over agency, account without its digit, portfolio and slip number,
    // with weights 2 and 1 alternating from the right and the digits of each product added. For
    // 0057 12345 109 12345678 the sum is 80, already a multiple of 10, so the digit is 0.
    EXPECT_EQ(m.CalcularDigitoNossoNumero(t), QStringLiteral("0"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("0"));
    // The 25 positions are portfolio 109, slip number 12345678, its digit 0, agency 0057, account
    // 12345, its digit 7 and three zeros.
    EXPECT_EQ(m.GetCampoLivreCodigoBarra(t), QStringLiteral("1091234567800057123457000"));
    EXPECT_EQ(m.GetNomeBanco(), QStringLiteral("Banco Itaú S.A."));
    EXPECT_EQ(m.GetImagem(), 10);

    QString agencia = QStringLiteral("x"), nn = QStringLiteral("x"), carteira = QStringLiteral("x"), especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    // The printed text takes the assignor code, filled with zeros to five digits, and its digit.
    // The account 12345-7 does not appear here although the free field uses it.
    EXPECT_EQ(agencia, QStringLiteral("0057/01234-5"));
    EXPECT_EQ(nn, QStringLiteral("109/12345678-0"));
    EXPECT_EQ(carteira, QStringLiteral("109"));
    EXPECT_EQ(especie, QStringLiteral("DM"));

    // An empty sigla means the kind has no abbreviation and must give an empty text, as for
    // edOutros, edAluguel and edWarrant.
    const struct {
        TEspecieDocumento especie;
        const char *sigla;
    } siglas[] = {{TEspecieDocumento::edOutros, ""},           {TEspecieDocumento::edAluguel, ""},
                  {TEspecieDocumento::edDuplicataMercantialIndicacao, "DMI"}, {TEspecieDocumento::edFatura, "FAT"},
                  {TEspecieDocumento::edNotaCreditoRural, "NCR"}, {TEspecieDocumento::edTriplicataServico, "TS"},
                  {TEspecieDocumento::edRecibo, "RC"},          {TEspecieDocumento::edWarrant, ""}};
    for (const auto &s : siglas) {
        TRLBTitulo k = tituloItau();
        k.EspecieDocumento = s.especie;
        // Reset on each turn, so a call that left the output alone would fail, above all where the
        // expected text is empty.
        especie = QStringLiteral("x");
        m.FormatarBoleto(k, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(s.sigla)) << int(s.especie);
    }

    // A slip number, agency or account that does not fit its field is refused, never cut.
    EXPECT_FALSE(mensagemDe([&] { m.GetCampoLivreCodigoBarra(tituloItau(QStringLiteral("123456789"))); }).isEmpty());
    // The slip number above has nine digits for a field of eight. This account has the right
    // length, five characters, so it is the letter that must be refused.
    TRLBTitulo letra = tituloItau();
    letra.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234X");
    EXPECT_FALSE(mensagemDe([&] { m.CalcularDigitoNossoNumero(letra); }).isEmpty());
}

TEST_F(Banco341, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand from the bank's rules: due 10/01/2026 (factor 1322), 159,90.
    const struct {
        // Each row changes only the slip number, which moves its own digit and the general digit
        // at position 5 of the barcode. Row one: the weighted sum of the other 43 digits is 584,
        // which leaves 1 in modulus 11; 11 - 1 = 10 is not a single digit, so the general digit
        // becomes 1. Factor 1322 is 1000, assigned to 22/02/2025, plus the 322 days to 10/01/2026.
        const char *nossoNumero, *digito, *codigo, *linha;
    } casos[] = {
        {"10000000", "7", "34191132200000159901091000000070057123457000", "34191.09107 00000.070052 71234.570001 1 13220000015990"},
        {"10000034", "6", "34192132200000159901091000003460057123457000", "34191.09107 00003.460052 71234.570001 2 13220000015990"},
        {"10000011", "4", "34193132200000159901091000001140057123457000", "34191.09107 00001.140052 71234.570001 3 13220000015990"},
        {"10000013", "0", "34194132200000159901091000001300057123457000", "34191.09107 00001.300052 71234.570001 4 13220000015990"},
        {"10000001", "5", "34195132200000159901091000000150057123457000", "34191.09107 00000.150052 71234.570001 5 13220000015990"},
        {"10000003", "1", "34196132200000159901091000000310057123457000", "34191.09107 00000.310052 71234.570001 6 13220000015990"},
        {"10000022", "1", "34197132200000159901091000002210057123457000", "34191.09107 00002.210052 71234.570001 7 13220000015990"},
        {"10000004", "9", "34198132200000159901091000000490057123457000", "34191.09107 00000.490052 71234.570001 8 13220000015990"},
        {"10000012", "2", "34199132200000159901091000001220057123457000", "34191.09107 00001.220052 71234.570001 9 13220000015990"},
    };
    for (const auto &c : casos) {
        const TRLBTitulo t = tituloItau(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nossoNumero;
        const TRLCobCodBar b = t.CodigoBarra();
        EXPECT_EQ(b.Codigo, QString::fromLatin1(c.codigo)) << c.nossoNumero;
        // The typed line splits the free field into 5, 10 and 10 digits, each block closed by its
        // own modulus 10 digit. In row one 3419 goes before 10910 and gives 7, 0000007005 gives 2
        // and 7123457000 gives 1; the general digit, the factor and the value follow.
        EXPECT_EQ(b.LinhaDigitavel(), QString::fromLatin1(c.linha)) << c.nossoNumero;
    }
}

TEST_F(Banco341, RemessaDeDoisTitulosCampoACampo)
{
    TRLBRemessa r;
    r.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    r.Titulos.Add(tituloItau());
    // Four digits only: the record must show the number filled on the left, 00001235. The second
    // title also changes most optional fields, so that both the filled and the zero form of each
    // are seen across the two details.
    TRLBTitulo t2 = tituloItau(QStringLiteral("1235"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t2.EspecieDocumento = TEspecieDocumento::edRecibo;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    // Longer than its 25 columns and accented: expected in capitals, without accents and cut to
    // PARCELA NUMERO 0002 DE 00. Free texts are cut, unlike the slip number, which is refused when
    // too long.
    t2.SeuNumero = QStringLiteral("Parcela número 0002 de 0012 do contrato");
    t2.DataDesconto = QDate(2026, 1, 5);
    t2.ValorDesconto = dinheiro(u"1,00");
    t2.ValorIOF = dinheiro(u"0,38");
    t2.ValorAbatimento = dinheiro(u"2,00");
    // No interest and, below, no document date: both columns must hold zeros, not blanks.
    t2.ValorMoraJuros = Money();
    t2.DataDocumento = QDate();
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t2.Sacado.Nome = QStringLiteral("Funerária São José de Ribamar Comércio Ltda");
    t2.Sacado.Endereco.Rua = QStringLiteral("Av. Paulista");
    t2.Sacado.Endereco.Numero = QStringLiteral("1000");
    t2.Sacado.Endereco.Complemento = QString();
    t2.Sacado.Endereco.Bairro = QStringLiteral("Bela Vista Paulista");
    t2.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t2.Sacado.Endereco.setEstado(QStringLiteral("SP"));
    // Only seven digits. The record is expected to hold 01310100, with the missing zero added on
    // the right.
    t2.Sacado.Endereco.setCEP(QStringLiteral("01310-10"));
    r.Titulos.Add(t2);

    const QStringList l = gera(r, TRLBanco341());
    ASSERT_EQ(l.size(), 4);
    // Each entry is first column, length and expected text. Columns count from 1 and the entries
    // follow one another without a gap up to column 400, so a field that changes width shifts
    // everything after it. The file date appears as 141226, without its time.
    confereLinha(l[0],
                 {{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 4, "0057"}, {31, 2, "00"},
                  {33, 5, "12345"}, {38, 1, "7"}, {39, 8, brancos(8)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                  {77, 3, "341"}, {80, 15, "BANCO ITAU S.A."}, {95, 6, "141226"}, {101, 294, brancos(294)},
                  {395, 6, "000001"}},
                 "header");
    // Amounts are in cents without a separator, so 159,90 is 0000015990 filled to 13 digits. The
    // payer's 11-digit CPF is filled with zeros to 14 and marked 01; the company in the next
    // record has a 14-digit CNPJ marked 02.
    confereLinha(l[1],
                 {{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 2, "00"},
                  {24, 5, "12345"}, {29, 1, "7"}, {30, 8, brancos(8)}, {38, 25, a("PARC 0001/12", 25)},
                  {63, 8, "12345678"}, {71, 13, zeros(13)}, {84, 3, "109"}, {87, 21, brancos(21)}, {108, 1, "I"},
                  {109, 2, "01"}, {111, 10, a("000123", 10)}, {121, 6, "100126"}, {127, 13, "0000000015990"},
                  {140, 3, "341"}, {143, 5, "00000"}, {148, 2, "01"}, {150, 1, "N"}, {151, 6, "141225"},
                  {157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                  {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "01"},
                  {221, 14, "00012345678909"}, {235, 30, a("JOAO DA SILVA", 30)}, {265, 10, brancos(10)},
                  {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)}, {327, 8, "69000000"},
                  {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 34, brancos(34)}, {386, 6, "000000"},
                  {392, 2, "00"}, {394, 1, " "}, {395, 6, "000002"}},
                 "detalhe 1");
    confereLinha(l[2],
                 {{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 2, "00"},
                  {24, 5, "12345"}, {29, 1, "7"}, {30, 8, brancos(8)}, {38, 25, "PARCELA NUMERO 0002 DE 00"},
                  {63, 8, "00001235"}, {71, 13, zeros(13)}, {84, 3, "109"}, {87, 21, brancos(21)}, {108, 1, "I"},
                  {109, 2, "02"}, {111, 10, a("000123", 10)}, {121, 6, "100126"}, {127, 13, "0000000015990"},
                  {140, 3, "341"}, {143, 5, "00000"}, {148, 2, "05"}, {150, 1, "A"}, {151, 6, "000000"},
                  {157, 2, "00"}, {159, 2, "00"}, {161, 13, zeros(13)}, {174, 6, "050126"},
                  {180, 13, "0000000000100"}, {193, 13, "0000000000038"}, {206, 13, "0000000000200"},
                  {219, 2, "02"}, {221, 14, "98765432000110"}, {235, 30, "FUNERARIA SAO JOSE DE RIBAMAR "},
                  {265, 10, brancos(10)}, {275, 40, a("AV. PAULISTA 1000", 40)}, {315, 12, "BELA VISTA P"},
                  {327, 8, "01310100"}, {335, 15, a("SAO PAULO", 15)}, {350, 2, "SP"}, {352, 34, brancos(34)},
                  {386, 6, "000000"}, {392, 2, "00"}, {394, 1, " "}, {395, 6, "000003"}},
                 "detalhe 2");
    // The trailer carries only its type and the sequence number, which is the number of titles
    // plus two.
    confereLinha(l[3], {{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer");
}

TEST_F(Banco341, RemessaTresTitulosENumeracao)
{
    TRLBRemessa r;
    for (const char *nn : {"1", "2", "3"}) r.Titulos.Add(tituloItau(QString::fromLatin1(nn)));
    const QStringList l = gera(r, TRLBanco341());
    ASSERT_EQ(l.size(), 5);
    for (const QString &x : l) EXPECT_EQ(x.size(), 400);
    // The header is record 1, so the title at list index n carries sequence n + 1.
    EXPECT_EQ(l[1].right(6), QStringLiteral("000002"));
    EXPECT_EQ(l[3].right(6), QStringLiteral("000004"));
    EXPECT_EQ(l[4].right(6), QStringLiteral("000005"));
    // No file date: zeros, not 30/12/1899.
    EXPECT_EQ(l[0].mid(94, 6), QStringLiteral("000000"));

    // Through the container: written with CR LF, read back by nobody but the test.
    QTemporaryDir pasta;
    r.NomeArquivo = pasta.filePath(QStringLiteral("R.REM"));
    ASSERT_TRUE(r.GerarRemessa());
    // Five records of 400 characters plus CR LF give 2010 bytes, so the last record also ends with
    // a line break and each character takes one byte.
    EXPECT_EQ(QFileInfo(r.NomeArquivo).size(), 5 * 402);
}

TEST_F(Banco341, RemessaRecusadaNaoEscreveNada)
{
    const TRLBanco341 m;
    // Filled beforehand, so the comparisons below prove that a refusal neither clears the list nor
    // adds to it.
    QStringList linhas{QStringLiteral("de antes")};
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloItau());
    // An unsupported layout is answered with false, whereas a bad title is reported by a message.
    EXPECT_FALSE(m.GerarRemessa(r240, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    TRLBRemessa r;
    r.Titulos.Add(tituloItau());
    // The foreign title comes second, after a valid one, so the list would already hold records if
    // lines were added to it as titles were processed.
    r.Titulos.Add(tituloItau(QStringLiteral("2"), "237"));
    EXPECT_EQ(mensagemDe([&] { m.GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    TRLBRemessa protesto;
    TRLBTitulo t = tituloItau();
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    protesto.Titulos.Add(t);
    EXPECT_EQ(mensagemDe([&] { m.GerarRemessa(protesto, linhas); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PARC 0001/12"));

    // Through the container: no file.
    QTemporaryDir pasta;
    // r still holds the batch with the title of bank 237, so the refusal must come before a file
    // is left on disk.
    r.NomeArquivo = pasta.filePath(QStringLiteral("R.REM"));
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST_F(Banco341, CodigosDeOcorrenciaEEspecieDaRemessa)
{
    const struct {
        TTipoOcorrencia tipo;
        // The code expected from each module; nullptr means the occurrence must be refused. The
        // two differ in one row, toRemessaNaoReceberAposVencimento, which 341 sends as 39 and 000
        // refuses.
        const char *c341, *c000;
    } ocorrencias[] = {
        {TTipoOcorrencia::toRemessaRegistrar, "01", "01"},
        {TTipoOcorrencia::toRemessaBaixar, "02", "02"},
        {TTipoOcorrencia::toRemessaConcederAbatimento, "04", "04"},
        {TTipoOcorrencia::toRemessaCancelarAbatimento, "05", "05"},
        {TTipoOcorrencia::toRemessaAlterarVencimento, "06", "06"},
        {TTipoOcorrencia::toRemessaProtestar, "09", "09"},
        {TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "18", "18"},
        {TTipoOcorrencia::toRemessaNaoReceberAposVencimento, "39", nullptr},
        {TTipoOcorrencia::toRemessaDispensarJuros, "47", "47"},
        {TTipoOcorrencia::toRemessaDebitarEmConta, nullptr, nullptr},
        {TTipoOcorrencia::toRetornoLiquidado, nullptr, nullptr},
    };
    for (const auto &o : ocorrencias) {
        for (const char *banco : {"341", "000"}) {
            const char *esperado = QByteArray(banco) == "341" ? o.c341 : o.c000;
            TRLBRemessa r;
            // The title takes the code of the module under test; otherwise the bank check would
            // refuse it and hide the result for the occurrence.
            TRLBTitulo t = tituloItau(QStringLiteral("1"), banco);
            t.TipoOcorrencia = o.tipo;
            r.Titulos.Add(t);
            QStringList l;
            const auto m = CriaModuloBanco(QString::fromLatin1(banco), {});
            if (esperado) {
                ASSERT_TRUE(m->GerarRemessa(r, l));
                // mid counts from 0, so 108 is column 109 of the detail record.
                EXPECT_EQ(l[1].mid(108, 2), QString::fromLatin1(esperado)) << banco << " " << int(o.tipo);
            } else {
                EXPECT_TRUE(mensagemDe([&] { m->GerarRemessa(r, l); }).startsWith(QStringLiteral("Ocorrência inválida")))
                    << banco << " " << int(o.tipo);
            }
        }
    }
    // Several kinds may share a code: edDuplicataMercantialIndicacao goes out as 01, as does the
    // plain DM title in the record test, where edRecibo and its 05 are also checked.
    const struct {
        TEspecieDocumento especie;
        const char *codigo;
    } especies[] = {{TEspecieDocumento::edDuplicataMercantialIndicacao, "01"}, {TEspecieDocumento::edNotaPromissoriaRural, "02"},
                    {TEspecieDocumento::edNotaSeguro, "03"}, {TEspecieDocumento::edMensalidadeEscolar, "04"},
                    {TEspecieDocumento::edContrato, "06"}, {TEspecieDocumento::edCosseguros, "07"},
                    {TEspecieDocumento::edDuplicataServicoIndicacao, "08"}, {TEspecieDocumento::edLetraCambio, "09"},
                    {TEspecieDocumento::edNotaDebito, "13"}, {TEspecieDocumento::edCheque, "99"}};
    for (const auto &e : especies) {
        TRLBRemessa r;
        TRLBTitulo t = tituloItau();
        t.EspecieDocumento = e.especie;
        r.Titulos.Add(t);
        EXPECT_EQ(gera(r, TRLBanco341())[1].mid(147, 2), QString::fromLatin1(e.codigo)) << int(e.especie);
    }
}

TEST_F(Banco341, ModeloZeroZeroZero)
{
    const TRLBanco000 m;
    // Comparing with QString() passes for an empty string as well as a null one, since Qt treats
    // them as equal here.
    EXPECT_EQ(m.GetNomeBanco(), QString());
    EXPECT_EQ(m.GetImagem(), 0);
    TRLBanco b;
    b.setCodigo(QString());
    EXPECT_EQ(b.Nome(), QString());
    // Same digit and free field as 341.
    const TRLBTitulo t = tituloItau(QStringLiteral("12345678"), "000");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("0"));
    EXPECT_EQ(m.GetCampoLivreCodigoBarra(t), QStringLiteral("1091234567800057123457000"));

    TRLBRemessa r;
    r.Titulos.Add(t);
    const QStringList l = gera(r, m);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mid(76, 3), QStringLiteral("000"));
    // With no bank name to write, the 15 name columns of the header are blank while the code 000
    // is still written.
    EXPECT_EQ(l[0].mid(79, 15), brancos(15));
    EXPECT_EQ(l[1].mid(139, 3), QStringLiteral("000"));

    r.Titulos.Add(tituloItau(QStringLiteral("2"), "341"));
    QStringList x;
    // The message joins the module's code and name, so with an empty name it ends right after the
    // dash and its space.
    EXPECT_EQ(mensagemDe([&] { m.GerarRemessa(r, x); }), QStringLiteral("Titulo não pertence ao banco 000 - "));
}

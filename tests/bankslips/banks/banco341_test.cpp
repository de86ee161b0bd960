/*
 * Checks what modules 341 and 000 produce for a title: the check digit, the free field of the bar
 * code, the texts of the slip and the lines of a remittance. Titles come ready-made from
 * tituloItau, a field is changed where a case needs it, and results are compared by column. A
 * module writes a remittance into a list of lines, and TRLBRemessa writes one into a file. A
 * refused remittance must leave the list as it was and create no file, so a caller gets a whole
 * one or nothing.
 */
#include "bankslips/banks/banco000.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// EXPECT is used because the ASSERT macros return without a value, which a function returning a
// list cannot do. A failure is recorded and the list still comes back, possibly empty.
QStringList gera(TRLBRemessa &r, const TRLBancoModulo &m)
{
    QStringList linhas;
    EXPECT_TRUE(m.GerarRemessa(r, linhas));
    return linhas;
}
}  // namespace

class Banco341 : public ComBancos {};

TEST_F(Banco341, DigitoCampoLivreETextosDoBoleto)
{
    const TRLBanco341 m;
    const TRLBTitulo t = tituloItau();
    // Modulo 10 over agency 0057, account 12345, carteira 109 and number 12345678, with weights 2
    // and 1 in turn from the right and the digits of each product added, gives 80. A multiple of
    // ten makes the digit 0.
    EXPECT_EQ(m.CalcularDigitoNossoNumero(t), QStringLiteral("0"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("0"));
    // The 25 digits are 109, 12345678, its check 0, agency 0057, account 12345, then 7 and 000.
    // The 7 checks agency and account: their modulo 10 sum is 23, and 30 - 23 = 7.
    EXPECT_EQ(m.GetCampoLivreCodigoBarra(t), QStringLiteral("1091234567800057123457000"));
    EXPECT_EQ(m.GetNomeBanco(), QStringLiteral("Banco Itaú S.A."));
    EXPECT_EQ(m.GetImagem(), 10);

    // The texts start as x so that one left unset would show.
    QString agencia = QStringLiteral("x"), nn = QStringLiteral("x"), carteira = QStringLiteral("x"), especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/01234-5"));
    EXPECT_EQ(nn, QStringLiteral("109/12345678-0"));
    EXPECT_EQ(carteira, QStringLiteral("109"));
    EXPECT_EQ(especie, QStringLiteral("DM"));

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
        // Set again on each turn, because some kinds expect an empty text, and that proves
        // something only if there was an x to clear.
        especie = QStringLiteral("x");
        m.FormatarBoleto(k, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(s.sigla)) << int(s.especie);
    }

    // A slip number, agency or account that does not fit its field is refused, never cut.
    EXPECT_FALSE(mensagemDe([&] { m.GetCampoLivreCodigoBarra(tituloItau(QStringLiteral("123456789"))); }).isEmpty());
    TRLBTitulo letra = tituloItau();
    letra.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234X");
    // The account takes part in the digit of the slip number, so a letter in it stops the
    // calculation even though the number itself is fine.
    EXPECT_FALSE(mensagemDe([&] { m.CalcularDigitoNossoNumero(letra); }).isEmpty());
}

TEST_F(Banco341, RemessaTresTitulosENumeracao)
{
    TRLBRemessa r;
    for (const char *nn : {"1", "2", "3"}) r.Titulos.Add(tituloItau(QString::fromLatin1(nn)));
    const QStringList l = gera(r, TRLBanco341());
    // Header, three details and trailer. The last six characters number the lines from one, so
    // list index 3 carries 000004.
    ASSERT_EQ(l.size(), 5);
    for (const QString &x : l) EXPECT_EQ(x.size(), 400);
    EXPECT_EQ(l[1].right(6), QStringLiteral("000002"));
    EXPECT_EQ(l[3].right(6), QStringLiteral("000004"));
    EXPECT_EQ(l[4].right(6), QStringLiteral("000005"));
    // No file date: zeros, not 30/12/1899.
    EXPECT_EQ(l[0].mid(94, 6), QStringLiteral("000000"));

    // Through the container: written with CR LF, read back by nobody but the test.
    QTemporaryDir pasta;
    r.NomeArquivo = pasta.filePath(QStringLiteral("R.REM"));
    ASSERT_TRUE(r.GerarRemessa());
    // 400 characters and CR LF make 402 bytes, for the last line too: 5 * 402 = 2010. A character
    // written in two bytes would break the count.
    EXPECT_EQ(QFileInfo(r.NomeArquivo).size(), 5 * 402);
}

TEST_F(Banco341, RemessaRecusadaNaoEscreveNada)
{
    const TRLBanco341 m;
    // The line put in beforehand reveals both a partly written remittance and a list emptied
    // before the checks were done.
    QStringList linhas{QStringLiteral("de antes")};
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloItau());
    // The 240 layout is answered with false, while a bad title ends in an error with a message; a
    // caller has to handle both.
    EXPECT_FALSE(m.GerarRemessa(r240, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    TRLBRemessa r;
    r.Titulos.Add(tituloItau());
    // The title of the other bank comes after a good one, so a module that wrote while it checked
    // would already have added lines.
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
    // r still holds the titles of two banks, so the container has to fail before it creates the
    // file.
    r.NomeArquivo = pasta.filePath(QStringLiteral("R.REM"));
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST_F(Banco341, CodigosDeOcorrenciaEEspecieDaRemessa)
{
    const struct {
        TTipoOcorrencia tipo;
        // A null code means that the module refuses the type. The two modules differ in one row:
        // 39 is taken by 341 and refused by 000.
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
            TRLBTitulo t = tituloItau(QStringLiteral("1"), banco);
            t.TipoOcorrencia = o.tipo;
            r.Titulos.Add(t);
            QStringList l;
            const auto m = CriaModuloBanco(QString::fromLatin1(banco), {});
            if (esperado) {
                ASSERT_TRUE(m->GerarRemessa(r, l));
                // mid counts from zero, so 108 is position 109, where the return has its
                // occurrence code as well.
                EXPECT_EQ(l[1].mid(108, 2), QString::fromLatin1(esperado)) << banco << " " << int(o.tipo);
            } else {
                EXPECT_TRUE(mensagemDe([&] { m->GerarRemessa(r, l); }).startsWith(QStringLiteral("Ocorrência inválida")))
                    << banco << " " << int(o.tipo);
            }
        }
    }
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
        // The kind goes out at positions 148 and 149, but the return has it at 174, so the two
        // columns must not be shared.
        EXPECT_EQ(gera(r, TRLBanco341())[1].mid(147, 2), QString::fromLatin1(e.codigo)) << int(e.especie);
    }
}

TEST_F(Banco341, ModeloZeroZeroZero)
{
    const TRLBanco000 m;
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
    // These 15 columns lie between the bank code and the file date. They must be filled even when
    // blank, or the date would move from position 95.
    EXPECT_EQ(l[0].mid(79, 15), brancos(15));
    EXPECT_EQ(l[1].mid(139, 3), QStringLiteral("000"));

    // Both modules compute the same digit and free field, yet a title of 341 is refused: the bank
    // code on the title decides.
    r.Titulos.Add(tituloItau(QStringLiteral("2"), "341"));
    QStringList x;
    EXPECT_EQ(mensagemDe([&] { m.GerarRemessa(r, x); }), QStringLiteral("Titulo não pertence ao banco 000 - "));
}

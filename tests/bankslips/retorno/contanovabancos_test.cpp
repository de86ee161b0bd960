// From the account editor to the bank's files: an account of the bank typed
// and saved as staff type it numbers its first slip, the slip scans, the
// remittance carries it, and the bank's return pays it once.

#include "bancosteste.h"
#include "bancoteste.h"
#include "contaeditor.h"
#include "titulosbancos.h"

#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"
#include "bankslips/retorno/importacaoretorno.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <tuple>

using namespace velkor;
using namespace velkor::teste;

// From the account editor to the bank's returns: a Banco do Brasil account of
// carteira 17 and a seven-digit agreement numbers its first slip 1, the slip
// scans, both remittances carry it, and each return pays it once.
class BancoDoBrasilDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(BancoDoBrasilDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"BANCO DO BRASIL", 1, "0057-4", "12345-X", "17", "1234567", ContaCnab240}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("001"));

    // The title as the slip screens fill it from the account entry.
    TRLBTitulo t = tituloBB(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    t.LayoutNN = TLayoutNN::lnN11;
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.LayoutNN, TLayoutNN::lnC7_N10);
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QStringLiteral("1234567"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("3"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("00190.00009 01234.567004 00000.001172 2 13220000015990"));
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(nn, QStringLiteral("12345670000000001"));

    QTemporaryDir pasta;
    for (const auto &[layout, nome, retornoFixture, inicio] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "001_retorno240.ret", 37},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "001_retorno400.ret", 63}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        ASSERT_GE(enviadas.size(), 4);
        EXPECT_EQ(enviadas[layout == TLayoutArquivo::laCNAB240 ? 2 : 1].mid(inicio, 17), QByteArray("12345670000000001"));

        TRLBRemessa retorno;
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            // The import looks the slip up by its number as a whole number.
            if (x.NossoNumero.toLongLong() != t.NossoNumero.toLongLong()) continue;
            EXPECT_TRUE(x.Liquidado);
            EXPECT_TRUE(x.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("06")));
            EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            EXPECT_EQ(x.DataOcorrencia, QDate(2026, 12, 11));
            ++pagos;
        }
        EXPECT_EQ(pagos, 1) << retornoFixture;
    }
}

// From the account editor to the bank's return: a Santander account of
// carteira 101 numbers its first slip 1, the slip scans, the remittance of an
// account set up for CNAB 400 is written in CNAB 240 and carries it.
class SantanderDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(SantanderDePontaAPonta, TituloNumeradoEscaneadoEEnviado)
{
    TInfoCta info;
    QString numero;
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"SANTANDER", 9, "3456-7", "1234567-8", "101", nullptr, ContaCnab400}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("033"));

    TRLBTitulo t = tituloSantander(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("9"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("03399.12347 56700.000005 00001.901016 5 13220000015990"));
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("3456-7/1234567"));
    EXPECT_EQ(nn, QStringLiteral("000000000001-9"));

    QTemporaryDir pasta;
    TRLBRemessa remessa;
    QList<QByteArray> enviadas;
    ASSERT_NO_FATAL_FAILURE(
        gravaRemessaDoTitulo(remessa, t, TLayoutArquivo::laCNAB400, pasta.filePath(QStringLiteral("261214.REM")), enviadas));
    EXPECT_EQ(remessa.LayoutArquivo, TLayoutArquivo::laCNAB240);
    ASSERT_GE(enviadas.size(), 6);
    EXPECT_EQ(enviadas[2].left(240).size(), 240);
    EXPECT_EQ(enviadas[2].mid(44, 13), QByteArray("0000000000001"));

    // Through the account check, as the import reads it: the bank's return
    // (its header naming the office's current account, the lot header the
    // beneficiary code) and the remittance's own headers read back are the
    // account's; the same with another beneficiary code is not.
    QList<QByteArray> devolvida = linhasFixture("033_retorno.ret");
    devolvida[0] = enviadas[0].left(240);
    devolvida[1] = enviadas[1].left(240);
    poe(devolvida[0], 143, "2");
    poe(devolvida[1], 9, "T01");
    for (const auto &[nome, dados, aceito] :
         {std::tuple{"retorno do banco", fixtureBoleto("033_retorno.ret"), true},
          std::tuple{"remessa lida de volta", juntaLinhas(devolvida), true},
          std::tuple{"outro código", fixtureAlterada("033_retorno.ret", 2, 58, "00007654321"), false}}) {
        retorno::LeituraRetorno r;
        const Desfecho d =
            retorno::LeRetornoDados(dm(), dados, QStringLiteral("033.RET"), info.cta_codigo, retorno::Modo::Importacao, &r);
        EXPECT_EQ(d.ok(), aceito) << nome << ": " << qPrintable(d.texto);
    }
}

// From the account editor to the bank's returns: a Caixa account of
// carteira 14 numbers its first slip 1, the slip scans, both remittances
// carry it, and each return pays it once.
class CaixaDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(CaixaDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"CAIXA", 2, "1234-5", "123456-7", "14", nullptr, ContaCnab240}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("104"));

    TRLBTitulo t = tituloCaixa(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("4"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("10491.23456 67000.100049 00000.000141 5 13220000015990"));

    QTemporaryDir pasta;
    for (const auto &[layout, nome, retornoFixture, linha, inicio, numero] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "104_retorno240.ret", 2, 42, "000000000000001"},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "104_retorno400.ret", 1, 62, "0000000001"}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        ASSERT_GE(enviadas.size(), 4);
        const QByteArray esperado(numero);
        EXPECT_EQ(enviadas[linha].mid(inicio, esperado.size()), esperado) << nome;

        TRLBRemessa retorno;
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            if (x.NossoNumero.toLongLong() != t.NossoNumero.toLongLong()) continue;
            EXPECT_TRUE(x.Liquidado) << retornoFixture;
            EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            ++pagos;
        }
        EXPECT_EQ(pagos, 1) << retornoFixture;

        // Through the account check, as the import reads it: the return laid
        // out with this account's numbers where the bank's layout gives them
        // (CNAB 240: the code at 59-64 and zeros after it), and the
        // remittance's own header read back, are the account's; the return
        // as the bank sent it for account 654321-0 is not.
        QList<QByteArray> daConta = linhasFixture(retornoFixture), devolvida = linhasFixture(retornoFixture);
        devolvida[0] = enviadas[0].left(TRLBRemessa::LarguraLayout(layout));
        if (layout == TLayoutArquivo::laCNAB240) {
            poe(daConta[0], 53, "012345");
            poe(daConta[0], 59, "12345600000000");
            poe(devolvida[0], 143, "2");
        } else {
            poe(daConta[0], 27, "1234");
            poe(daConta[0], 31, "000001234567");
            poe(devolvida[0], 1, "02RETORNO01COBRANCA");
        }
        const QString outra = QStringLiteral("O arquivo de retorno não é da conta CAIXA: no arquivo, conta %1; na "
                                             "conta, conta 123456-7. Escolha a conta do arquivo e leia-o de novo; "
                                             "nada foi importado.")
                                  .arg(layout == TLayoutArquivo::laCNAB240 ? QStringLiteral("000000654321-0")
                                                                           : QStringLiteral("00000654321-0"));
        for (const auto &[nome, dados, recusa] :
             {std::tuple{"com a conta", juntaLinhas(daConta), QString()},
              std::tuple{"remessa lida de volta", juntaLinhas(devolvida), QString()},
              std::tuple{"de outra conta", fixtureBoleto(retornoFixture), outra}}) {
            retorno::LeituraRetorno r;
            const Desfecho d = retorno::LeRetornoDados(dm(), dados, QStringLiteral("104.RET"), info.cta_codigo,
                                                       retorno::Modo::Importacao, &r);
            EXPECT_EQ(d.texto, recusa) << retornoFixture << " " << nome;
            EXPECT_EQ(r.linhas.isEmpty(), !recusa.isEmpty()) << retornoFixture << " " << nome;
        }
    }
}

// From the account editor to the bank's return: a new Sicredi account numbers
// its first slip 200001, the slip scans, the remittance carries it, and the
// return pays it once.
class Sicredi748DePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(Sicredi748DePontaAPonta, TituloNumeradoEnviadoEPago)
{
    TInfoCta info;
    QString numero;
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"SICREDI", 8, "0101-05", "12345-0", "01", "12345", ContaCnab400}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("748"));

    // The title as the remittance screen fills it from the account entry.
    TRLBTitulo t = tituloSicredi(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("200001"));
    PreencheCedenteConta(t, info);
    const TRLContaBancaria &cb = t.Cedente.ContaBancaria;
    t.NumeroDocumento = QStringLiteral("0000012345");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("8"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("74891.12628 00001.801018 05123.451097 8 13220000015990"));

    QTemporaryDir pasta;
    TRLBRemessa remessa;
    remessa.LayoutArquivo = info.cta_cnab == ContaCnab400 ? TLayoutArquivo::laCNAB400 : TLayoutArquivo::laCNAB240;
    remessa.NomeArquivo = pasta.filePath(info.cta_convenio + QStringLiteral("D14.CRM"));
    remessa.NumeroArquivo = 1;
    remessa.Titulos.Add(t);
    QList<QByteArray> enviadas;
    ASSERT_NO_FATAL_FAILURE(gravaRemessa(remessa, enviadas));
    ASSERT_GE(enviadas.size(), 3);
    EXPECT_EQ(enviadas[1].mid(47, 9), QByteArray("262000018"));

    TRLBRemessa retorno;
    ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto("748_retorno.ret")));
    int pagos = 0;
    for (int i = 0; i < retorno.Titulos.Count(); ++i) {
        const TRLBTitulo &x = retorno.Titulos.Items(i);
        if (x.NossoNumero != t.NossoNumero) continue;
        EXPECT_TRUE(x.Liquidado);
        EXPECT_EQ(x.Cedente.ContaBancaria.CodigoAgencia, cb.CodigoAgencia);
        EXPECT_EQ(x.NumeroDocumento, t.NumeroDocumento);
        EXPECT_EQ(x.ValorDocumento, t.ValorDocumento);
        EXPECT_EQ(x.ValorRecebido, dinheiro(u"158,90"));
        ++pagos;
    }
    EXPECT_EQ(pagos, 1);
}

// From the account editor to the bank's returns: a Sicoob account numbers its
// first slip 1, the slip scans, both remittances carry it, and each return
// pays it once.
class SicoobDePontaAPonta : public ComModulosBanco<ComBanco> {};

TEST_F(SicoobDePontaAPonta, TituloNumeradoEnviadoEPagoNosDoisLayouts)
{
    TInfoCta info;
    QString numero;
    ASSERT_NO_FATAL_FAILURE(
        ContaNovaDoEditor(dm(), {"SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", ContaCnab240}, info, numero));
    EXPECT_EQ(info.cta_banco, QStringLiteral("756"));

    // The title as the slip screens fill it from the account entry.
    TRLBTitulo t = titulo756(numero);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("1"));
    PreencheCedenteConta(t, info);
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QStringLiteral("123456-7"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("8"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QStringLiteral("75691.00014 01012.345607 00000.180018 9 13220000015990"));

    QTemporaryDir pasta;
    for (const auto &[layout, nome, retornoFixture, linha, inicio, enviado] :
         {std::tuple{TLayoutArquivo::laCNAB240, "261214.REM", "756_retorno240.ret", 2, 37, "0000000018"},
          std::tuple{TLayoutArquivo::laCNAB400, "261214-2.REM", "756_retorno400.ret", 1, 70, "259500000018"}}) {
        TRLBRemessa remessa;
        QList<QByteArray> enviadas;
        ASSERT_NO_FATAL_FAILURE(
            gravaRemessaDoTitulo(remessa, t, layout, pasta.filePath(QString::fromLatin1(nome)), enviadas));
        ASSERT_GE(enviadas.size(), 3);
        EXPECT_EQ(enviadas[linha].mid(inicio, qsizetype(strlen(enviado))), QByteArray(enviado)) << nome;

        TRLBRemessa retorno;
        ASSERT_TRUE(retorno.LerRetornoDados(fixtureBoleto(retornoFixture))) << retornoFixture;
        int pagos = 0;
        for (int i = 0; i < retorno.Titulos.Count(); ++i) {
            const TRLBTitulo &x = retorno.Titulos.Items(i);
            if (!x.Liquidado) continue;
            EXPECT_EQ(x.NossoNumero.toLongLong(), t.NossoNumero.toLongLong());
            EXPECT_TRUE(x.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("06")));
            EXPECT_EQ(x.ValorRecebido, dinheiro(u"160,40"));
            EXPECT_EQ(x.DataOcorrencia, QDate(2026, 12, 11));
            ++pagos;
        }
        EXPECT_EQ(pagos, 1) << retornoFixture;
    }
}

/*
 * Exercises bank 756, which writes and reads both CNAB 240 and CNAB 400: LayoutArquivo picks the
 * layout when sending, the line length when reading. The digit of a title's number comes first,
 * since the free field and the printed number both contain it, and the remessa tests then look at
 * single positions of the lines. The return tests change one place of a stored file at a time and
 * check the titles or the refusal that follow. Some rules hold for one layout alone, such as the
 * width of the number and the treatment of agency 3509. A refused title raises a message, while a
 * layout the bank does not write answers false.
 */
#include "bankslips/banks/banco756.h"
#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace velkor;
using namespace velkor::teste;

namespace {

// One text for the digit, the free field, the slip, the barcode and both remessa layouts, so each
// must refuse this carteira in the same words. The number 1 in it is the one titulo756() gives by
// default.
const QString kCarteira23709 = QStringLiteral(
    "A carteira \"237-09\" do título de nosso número 1 não é aceita: o número dela levaria o ano em que o boleto foi "
    "feito, e um boleto feito em dezembro não seria reconhecido no retorno de janeiro. Escolha a carteira 01 no "
    "cadastro da conta.");
}  // namespace

class Banco756 : public ComBancos {};

TEST_F(Banco756, ConvenioAntesEDepoisDoHifen)
{
    // The text is split at the first hyphen, and later hyphens are dropped from the second part:
    // 12-3-4 gives 12 and 34. Without a hyphen the whole text is the number and the digit becomes
    // 0, while an empty number stays empty.
    const struct {
        const char *texto, *antes, *depois;
    } casos[] = {{"123456-7", "123456", "7"}, {"123456", "123456", "0"}, {"", "", "0"}, {"12-3-4", "12", "34"},
                 {"-5", "", "5"}};
    for (const auto &c : casos) {
        EXPECT_EQ(TRLBanco756::TextoAntesHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.antes)) << c.texto;
        EXPECT_EQ(TRLBanco756::TextoAposHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.depois)) << c.texto;
    }
}

TEST_F(Banco756, NomeDigitoECampoLivre)
{
    const TRLBanco756 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANCOOB"));
    EXPECT_EQ(b.GetImagem(), 18);

    // The base has 21 digits: 4 of agency, 10 of beneficiary with its digit, 7 of number. For 0001
    // 0000123456 0000001 the weights 3, 1, 9, 7, repeated from the left, give 7 + 3 + 2 + 27 + 28
    // + 15 + 6 + 3 = 91.
    const struct {
        const char *agencia, *cedente, *digitoCedente, *nossoNumero, *digito;
    } digitos[] = {
        // 000100001234560000001 weighted 3197...: 91, remainder 3, 11 - 3.
        {"0001", "12345", "6", "1", "8"},
        // Five digits of agency: the leading zero is no digit of the base.
        {"00001", "12345", "6", "1", "8"},
        // 000100001234560000003: 97, remainder 9, 11 - 9.
        {"0001", "12345", "6", "3", "2"},
        // 000100001234560000004: 100, remainder 1, 11 - 1 = 10 gives 0.
        {"0001", "12345", "6", "4", "0"},
    };
    for (const auto &d : digitos) {
        TRLBTitulo t = titulo756(QString::fromLatin1(d.nossoNumero));
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(d.agencia);
        t.Cedente.CodigoCedente = QString::fromLatin1(d.cedente);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(d.digitoCedente);
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(d.digito)) << d.nossoNumero;
    }
    // The number is never cut: eight digits do not fit the seven of the base.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(titulo756(QStringLiteral("12345678"))); }),
              QStringLiteral("O título de nosso número 12345678 tem no campo \"nosso número\" o valor 12345678, que não "
                             "cabe em 7 posições: o arquivo não foi gerado."));

    // Carteira 01 read as a number, agency, "01", beneficiary and digit,
    // number, its digit and "001".
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(titulo756()), QStringLiteral("1" "0001" "01" "0123456" "0000001" "8" "001"));
    // The carteira fills a single position: 01 goes in as 1. Written as text it would take two and
    // push the free field from 25 digits to 26, so a carteira that is not a number has to be
    // refused.
    TRLBTitulo t = titulo756();
    t.Carteira = QStringLiteral("3");
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t).left(1), QStringLiteral("3"));
    t.Carteira = QStringLiteral("AB");
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }),
              QStringLiteral("A carteira \"AB\" do título de nosso número 1 não é um número: o código de barras não foi "
                             "gerado."));
}

TEST_F(Banco756, TextosDoBoletoELocalDePagamento)
{
    TRLBTitulo t = titulo756(QStringLiteral("89"));
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    // The beneficiary code is filled on the left with blanks to seven characters, not with zeros.
    // With seven digits there is nothing to fill, and with no check digit the hyphen still stands,
    // as the second case shows.
    EXPECT_EQ(agencia, QStringLiteral("0001/  12345-6"));
    EXPECT_EQ(nn, QStringLiteral("0000089-") + t.DigitoNossoNumero());
    EXPECT_EQ(carteira, QStringLiteral("01"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    // The bank's own sentence is printed, although the title carries another one in
    // LocalPagamento.
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO."));
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.DigitoCodigoCedente.clear();
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0001/1234567-"));
    for (const auto &[kind, sigla] : {std::pair{TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edFatura, "FAT"},
                                      {TEspecieDocumento::edParcelaConsorcio, "PC"}, {TEspecieDocumento::edWarrant, ""}}) {
        t.EspecieDocumento = kind;
        especie = QStringLiteral("x");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(sigla)) << int(kind);
    }
}

TEST_F(Banco756, Carteira23709Recusada)
{
    const TRLBanco756 b;
    TRLBTitulo t = titulo756();
    t.Carteira = QStringLiteral("237-09");
    QString agencia, nn, carteira, especie;
    // The digit, the free field, the slip texts and the barcode are asked one by one, because each
    // can be called without the others. If one let the carteira pass, a slip could be printed for
    // a title the remessa refuses.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.FormatarBoleto(t, agencia, nn, carteira, especie); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), kCarteira23709);
}

TEST_F(Banco756, RemessaCnab240ContaLinhasSequenciaConvenioEInscricao)
{
    // Each title takes four lines, segments P, Q, R and S, between two headers and two trailers.
    // For two titles that makes 12 lines. The sequence runs on from one title to the next, so the
    // second title starts with 00005P. The lot trailer counts the lot with its own header and
    // trailer, 10, and the file trailer counts all 12.
    for (int n = 1; n <= 4; ++n) {
        QList<TRLBTitulo> titulos;
        for (int i = 0; i < n; ++i) titulos << titulo756(QString::number(i + 1));
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, titulos);
        ASSERT_EQ(l.size(), 4 * n + 4);
        for (int i = 0; i < 4 * n; ++i)
            EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(QChar(u"PQRS"[i % 4])));
        EXPECT_EQ(l[4 * n + 2].mid(17, 6).toInt(), 4 * n + 2);
        EXPECT_EQ(l[4 * n + 3].mid(23, 6).toInt(), 4 * n + 4);
    }

    // The agreement's number and digit in the file header, the lot header and P.
    for (const auto &[convenio, numero, digito] : {std::tuple{"123456-7", "000000123456", "7"}, {"123456", "000000123456", "0"}}) {
        TRLBTitulo t = titulo756();
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(convenio);
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
        // Twelve digits of number and one of digit are compared; the 0 of the second row is what
        // TextoAposHifen gives without a hyphen. The field starts one position later in the lot
        // header, where the document before it has 15 digits and not 14.
        EXPECT_EQ(l[0].mid(58, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
        EXPECT_EQ(l[1].mid(59, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
        EXPECT_EQ(l[2].mid(23, 13), QString::fromLatin1(numero) + QString::fromLatin1(digito)) << convenio;
    }

    // "1" for the eleven characters of a CPF, "2" for anything else.
    for (const auto &[documento, tipo, numero] : {std::tuple{"12345678909", "1", "00012345678909"},
                                                  {"12345678000195", "2", "12345678000195"},
                                                  {"123.456.789-09", "2", "00012345678909"}}) {
        TRLBTitulo t = titulo756();
        t.Cedente.NumeroCPFCGC = QString::fromLatin1(documento);
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
        // The kind is decided on the text as it stands, the number on its digits: 123.456.789-09
        // has 14 characters with its punctuation, so it goes out as 2 while its eleven digits are
        // zero-filled.
        EXPECT_EQ(l[0].mid(17, 15), QString::fromLatin1(tipo) + QString::fromLatin1(numero)) << documento;
        EXPECT_EQ(l[1].mid(17, 16), QString::fromLatin1(tipo) + u'0' + QString::fromLatin1(numero)) << documento;
    }

    // The agency 3509 is written as itself in this layout.
    TRLBTitulo t = titulo756();
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3509");
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t});
    EXPECT_EQ(l[0].mid(52, 5), QStringLiteral("03509"));
    EXPECT_EQ(l[2].mid(17, 5), QStringLiteral("03509"));
}

TEST_F(Banco756, RemessasCnab240Recusadas)
{
    // Each case spoils one thing in a good title. 12A-7 shows that the agreement is split first
    // and checked afterwards, since the message quotes 12A without the digit. The number may have
    // up to seven digits in this layout.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("O título (Nosso Número: 1) não pertence ao banco 756 (BANCOOB)")},
        {"carteira 237-09", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("237-09"); }, kCarteira23709},
        {"nosso número longo", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678"); },
         QStringLiteral("O título de nosso número 12345678 tem no campo \"nosso número\" o valor 12345678, que não "
                        "cabe em 7 posições: o arquivo não foi gerado.")},
        {"convênio com letras", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("12A-7"); },
         QStringLiteral("O título de nosso número 1 tem no campo \"convênio\" o valor \"12A\", que não é um número: o "
                        "arquivo não foi gerado.")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = titulo756();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, t), c.mensagem) << c.nome;
    }

    // A refused second title leaves the lines as they were.
    TRLBTitulo ruim = titulo756(QStringLiteral("2"));
    ruim.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    TRLBRemessa r;
    // The good title comes first, so lines for it may exist when the second is refused. None of
    // them may reach the caller's list.
    remessa42(r, TLayoutArquivo::laCNAB240, {titulo756(), ruim});
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(mensagemDe([&] { TRLBanco756().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    // A layout the bank does not write is answered with false before any title is complained
    // about: the bad title is still in r, yet no message comes.
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    EXPECT_FALSE(TRLBanco756().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

class Retorno756 : public ComBancos {};

TEST_F(Retorno756, Cnab240CabecalhosECodigos)
{
    const TRLBanco756 b;
    const QStringList linhas = textoFixture("756_retorno240.ret");
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    const struct {
        QStringList linhas;
        const char *mensagem;
    } casos[] = {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {{linhas[0].left(239)}, "Tamanho de registro inválido: 239"},
        {muda(1, 143, QStringLiteral("1")), "RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"},
        {muda(1, 1, QStringLiteral("104")), "Este não é um retorno de cobrança do banco 756 - BANCOOB"},
        {muda(1, 8, QStringLiteral("1")),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {muda(2, 9, QStringLiteral("C01")), "Este não é um lote de retorno de cobrança"},
    };
    for (const auto &c : casos) EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, c.linhas); }), QString::fromUtf8(c.mensagem));
    // LerRetornoCNAB240 can be called directly and checks the length itself, with other words.
    // Through LerRetorno the same line is stopped earlier, because 239 selects no layout.
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, {linhas[0].left(239)}); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // Only 06 settles; every code has a text that begins with it or "99".
    const struct {
        const char *codigo, *texto;
        TTipoOcorrencia tipo;
        bool liquidado;
    } codigos[] = {
        {"06", "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado, true},
        {"17", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoLiquidado, false},
        {"02", "02 - ENT.CONFIRMADA", TTipoOcorrencia::toRetornoRegistroConfirmado, false},
        {"11", "11 - TÍTULO EM CARTEIRA ", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
        {"09", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoBaixado, false},
        {"28", "99 - NÃO TRATADA ", TTipoOcorrencia::toRetornoDebitoTarifas, false},
    };
    for (const auto &c : codigos) {
        ASSERT_TRUE(b.LerRetorno(r, muda(3, 16, QString::fromLatin1(c.codigo)))) << c.codigo;
        // The same r is read again in each round and the count stays at 3: a new read replaces the
        // titles and does not add to them.
        ASSERT_EQ(r.Titulos.Count(), 3) << c.codigo;
        const TRLBTitulo &t = r.Titulos.Items(0);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto)) << c.codigo;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.Liquidado, c.liquidado) << c.codigo;
        // Outside a payment the credit date is the occurrence's.
        EXPECT_EQ(t.DataCredito, c.liquidado ? QDate(2026, 12, 12) : QDate(2026, 12, 11)) << c.codigo;
    }
}

TEST_F(Banco756, RemessaCnab400AgenciaLinhasERecusas)
{
    // Here a title takes one line, so n titles make n + 2. The last six characters number the
    // lines from 1, header and trailer included.
    for (int n = 1; n <= 3; ++n) {
        QList<TRLBTitulo> titulos;
        for (int i = 0; i < n; ++i) titulos << titulo756(QString::number(i + 1));
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, titulos);
        ASSERT_EQ(l.size(), n + 2);
        for (int i = 0; i < n + 2; ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
    }

    // The office's agency 3509 goes as 4379 in this layout alone.
    for (const auto &[agencia, cabecalho, detalhe] :
         {std::tuple{"3509", "0000000004379", "0000004379"}, {"03509", "0000000004379", "0000004379"},
          {"3510", "0000000003510", "0000003510"}}) {
        // The agency is recognised with or without a leading zero: 3509 and 03509 both go out as
        // 4379, while 3510 is written unchanged. The check at the end of the loop holds the CNAB
        // 240 file to the agency as typed, so the exchange must not move into code that both
        // layouts use.
        TRLBTitulo t = titulo756();
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(agencia);
        const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {t});
        EXPECT_EQ(l[0].mid(26, 13), QString::fromLatin1(cabecalho)) << agencia;
        EXPECT_EQ(l[1].mid(20, 10), QString::fromLatin1(detalhe)) << agencia;
        EXPECT_EQ(linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {t})[0].mid(52, 5),
                  FormatarCampo(QString::fromLatin1(agencia), 5, false, u'0'))
            << agencia;
    }

    // The number has six positions here against seven in CNAB 240 and in the base of the digit.
    // 1234567 is thus a good number for the slip and for the other layout, but cannot be sent in
    // this one.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"número de sete dígitos", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("1234567"); },
         QStringLiteral("O título de nosso número 1234567 tem no campo \"nosso número\" o valor 1234567, que não cabe "
                        "em 6 posições: o arquivo não foi gerado.")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 756 - BANCOOB")},
        {"carteira 237-09", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("237-09"); }, kCarteira23709},
        // A command the layout has no code for is refused, as in the CNAB 240 file and by bank 001.
        {"conceder desconto", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = titulo756();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, t), c.mensagem) << c.nome;
    }
    // A kind without a code of this layout is written "00".
    TRLBTitulo t = titulo756();
    // An invoice does have an abbreviation on the slip, FAT. The slip texts and the codes of this
    // layout are separate tables, and a kind may be in one and not in the other.
    t.EspecieDocumento = TEspecieDocumento::edFatura;
    const QStringList l = linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {t});
    EXPECT_EQ(l[1].mid(108, 2), QStringLiteral("01"));
    EXPECT_EQ(l[1].mid(147, 2), QStringLiteral("00"));
}

TEST_F(Retorno756, Cnab400CabecalhoEDatas)
{
    const TRLBanco756 b;
    const QStringList linhas = textoFixture("756_retorno400.ret");
    const auto muda = [&](int linha, int posicao, const QString &texto) {
        return comTexto(linhas, linha, posicao, texto);
    };
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    // The year has two digits in this header, so the century has to be worked out: 99 must give
    // 1999 and 24 must give 2024. A fixed century would get one of the two wrong.
    for (const auto &[data, esperada] : {std::pair{"311299", QDate(1999, 12, 31)}, {"010124", QDate(2024, 1, 1)}}) {
        ASSERT_TRUE(b.LerRetorno(r, muda(1, 95, QString::fromLatin1(data))));
        EXPECT_EQ(r.DataArquivo.date(), esperada) << data;
    }
    // The replacement covers the start of the header, record type included, and turns the return
    // into a remessa. NomeArquivo was set above because the message begins with it.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, muda(1, 1, QStringLiteral("01REMESSA"))); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, muda(1, 77, QStringLiteral("237"))); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 756 - BANCOOB"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {linhas[0].left(399)}); }),
              QStringLiteral("Tamanho de registro inválido: 399"));
    // The same r was read twice with success before these refusals. It must not keep a valid
    // layout from those reads, or a caller could take the refused file for a readable one.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
}

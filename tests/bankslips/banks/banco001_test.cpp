/*
 * Exercises TRLBanco001 from a title to its slip, its remittance file and back from a return file.
 * Titles come from tituloBB and are then altered one field at a time, so a failure points at that
 * field. The first tests follow the bank number into its check digit, the free field of the
 * barcode and the printed texts, which must agree with each other. The remittance tests count
 * lines and sequence numbers in both CNAB layouts and check that a refusal leaves no partial
 * output. The return tests alter a sample file at one position and check either the refusal
 * message or the title that was read.
 */
#include "bankslips/banks/banco001.h"
#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

class Banco001 : public ComBancos {};

TEST_F(Banco001, NomeDigitoECampoLivre)
{
    const TRLBanco001 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(b.GetImagem(), 0);
    // A bank object that was given no code has no digit to work out, so the result is empty text
    // and not an error.
    EXPECT_EQ(TRLBanco().Digito(), QString());

    // The layout decides which digits are weighed. For lnC7_N10 the text is 1234567 followed by
    // 0000000089: the last two digits add 9x2 + 8x3 = 42 and the agreement adds 160, 202 in all.
    // The remainder by 11 is 4, and 11 - 4 gives the expected 7. For 37 the sum is 7x2 + 3x3 = 23,
    // remainder 1, which becomes 0.
    const struct {
        const char *caso, *nossoNumero, *convenio;
        TLayoutNN layout;
        const char *digito;
    } digitos[] = {
        // 00000012345, weights 2 to 9 from the right: 11 - 6.
        {"lnN11", "12345", "1234567", TLayoutNN::lnN11, "5"},
        // Remainders 1 and 0 give 0, never "X".
        {"resto 1", "37", "", TLayoutNN::lnN11, "0"},
        {"resto 0", "28", "", TLayoutNN::lnN11, "0"},
        // The agreement as it stands before ten digits of the number.
        {"lnC7_N10", "89", "1234567", TLayoutNN::lnC7_N10, "7"},
        {"lnC7_N10 resto 0", "3", "1234567", TLayoutNN::lnC7_N10, "0"},
    };
    for (const auto &d : digitos) {
        TRLBTitulo t = tituloBB(QString::fromLatin1(d.nossoNumero));
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(d.convenio);
        t.LayoutNN = d.layout;
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(d.digito)) << d.caso;
    }
    // A number that is too long is refused, not cut: dropping digits would yield a valid-looking
    // digit for some other title. The message gives the number twice because it first identifies
    // the title and then quotes the value that did not fit.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloBB(QStringLiteral("123456789012"))); }),
              QStringLiteral("O título de nosso número 123456789012 tem no campo \"nosso número\" o valor 123456789012, "
                             "que não cabe em 10 posições: o arquivo não foi gerado."));

    // Each row must come to 25 digits, and the length of the agreement sets the split. With 7
    // digits: six zeros, the agreement, ten digits of number and the carteira (6 + 7 + 10 + 2).
    // With 6 digits: agreement, five of number, branch 0057, account 00012345, carteira (6 + 5 + 4
    // + 8 + 2). With 4 digits the number takes seven, and with no agreement it takes eleven.
    const struct {
        const char *carteira, *convenio, *nossoNumero, *campo;
    } campos[] = {
        {"17", "1234567", "89", "0000001234567000000008917"},
        {"18", "123456", "7", "1234560000700570001234518"},
        {"16", "1234", "7", "1234000000700570001234516"},
        {"11", "", "5", "0000000000500570001234511"},
    };
    for (const auto &c : campos) {
        TRLBTitulo t = tituloBB(QString::fromLatin1(c.nossoNumero));
        t.Carteira = QString::fromLatin1(c.carteira);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.carteira;
    }
    // The two shapes that would not give 25 digits are refused, saying what the bank takes.
    const struct {
        const char *carteira, *convenio, *mensagem;
    } recusados[] = {
        {"11", "1234567", "O Banco do Brasil não tem código de barras para a carteira \"11\" com convênio de 7 dígitos: "
                          "a conta do boleto deve ter a carteira 17 com convênio de 7 dígitos."},
        {"17", "12345678", "O Banco do Brasil não tem código de barras para a carteira \"17\" com convênio de 8 dígitos: "
                           "a conta do boleto deve ter a carteira 17 com convênio de 7 dígitos."},
    };
    // The refusal is provoked through the title's CodigoBarra and not through the bank object,
    // which shows that the bank's message reaches whoever asks for a barcode.
    for (const auto &r : recusados) {
        TRLBTitulo t = tituloBB();
        t.Carteira = QString::fromLatin1(r.carteira);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(r.convenio);
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), QString::fromUtf8(r.mensagem)) << r.carteira;
    }
}

// An account's slip shows the number its barcode carries: the agreement's
// digits (4, 6 or 7 of them) in front of the title's number.
TEST_F(Banco001, NumeroImpressoEONumeroDoCodigoDeBarrasConcordam)
{
    // The free field begins at index 19 of the 44-digit barcode, after the bank, currency, check
    // digit, due date factor and amount. Short agreements put the number right there. With a
    // 7-digit agreement six zeros come first, so the number begins at 19 + 6 = 25.
    const struct {
        const char *carteira, *convenio;
        TLayoutNN layout;
        const char *impresso;  // without the check digit
        int inicio;            // where the number starts in the barcode
    } casos[] = {
        {"17", "1234", TLayoutNN::lnC4_N7, "12340000089", 19},
        {"18", "12345", TLayoutNN::lnC6_N5, "01234500089", 19},
        {"16", "123456", TLayoutNN::lnC6_N5, "12345600089", 19},
        {"17", "1234567", TLayoutNN::lnC7_N10, "12345670000000089", 25},
        {"11", "123456", TLayoutNN::lnN11, "00000000089", 19},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.convenio);
        // The title's layout is not set here: PreencheCedenteConta has to derive it from the
        // carteira and the agreement together. Agreement 123456 gives lnC6_N5 with carteira 16 but
        // lnN11 with carteira 11, and the five digits of 12345 are padded to six, giving 012345 +
        // 00089.
        TInfoCta conta;
        conta.cta_banco = QStringLiteral("001");
        conta.cta_agencia = QStringLiteral("0057-4");
        conta.cta_conta = QStringLiteral("12345-6");
        conta.cta_carteira = QString::fromLatin1(c.carteira);
        conta.cta_convenio = QString::fromLatin1(c.convenio);
        TRLBTitulo t = tituloBB(QStringLiteral("89"));
        PreencheCedenteConta(t, conta);
        EXPECT_EQ(t.LayoutNN, c.layout);
        QString agencia, nn, carteira, especie;
        FormatarBoleto(t, agencia, nn, carteira, especie);
        // The check digit, when there is one, follows a dot. Text without a dot, as lnC7_N10
        // gives, comes back whole from section.
        const QString numero = nn.section(u'.', 0, 0);
        EXPECT_EQ(numero, QString::fromLatin1(c.impresso));
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(c.inicio, numero.size()), numero);
        // The 17-digit number is printed without a check digit, so there is nothing to compare for
        // that layout. For the others the digit is worked out again from the digits on the slip:
        // 12340000089 sums to 94, remainder 6, digit 5.
        if (c.layout != TLayoutNN::lnC7_N10) {
            EXPECT_EQ(nn.section(u'.', 1), Modulo11(numero, 9, false)) << "the digit checks the number shown";
        }
    }
}

TEST_F(Banco001, TextosDoBoleto)
{
    TRLBTitulo t = tituloBB(QStringLiteral("89"));
    QString agencia, nn = QStringLiteral("antes"), carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057-4/00000012345-6"));
    EXPECT_EQ(nn, QStringLiteral("12345670000000089"));
    EXPECT_EQ(carteira, QStringLiteral("17"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    // A branch digit that is only a space counts as missing. It drops out of the text, and the
    // separators change as well, from dash and slash to dots.
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral(" ");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057.00000012345.6"));

    const struct {
        TLayoutNN layout;
        const char *convenio, *texto;
    } numeros[] = {
        {TLayoutNN::lnN11, "1234567", "00000000089.2"},
        {TLayoutNN::lnN16, "1234567", "como veio"},
        {TLayoutNN::lnN17, "1234567", "00000000000000089.2"},
        {TLayoutNN::lnC7_N10, "1234567", "12345670000000089"},
        {TLayoutNN::lnC4_N7, "1234", "12340000089.5"},
        {TLayoutNN::lnC6_N5, "123456", "12345600089.0"},
    };
    for (const auto &n : numeros) {
        t.LayoutNN = n.layout;
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(n.convenio);
        // The text is reset before each call because lnN16 leaves the caller's value alone.
        // Without the reset that row would compare against the number left by the row before it.
        nn = QStringLiteral("como veio");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(nn, QString::fromLatin1(n.texto)) << int(n.layout);
    }
    // Kinds without an abbreviation must empty the text. Starting from "x" proves that the call
    // wrote to it, since an untouched variable would still hold the x. The first element spells
    // out std::pair so that the braces after it can take its type.
    for (const auto &[kind, sigla] : {std::pair{TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edFatura, "FAT"},
                                      {TEspecieDocumento::edOutros, ""}, {TEspecieDocumento::edWarrant, ""}}) {
        t.EspecieDocumento = kind;
        especie = QStringLiteral("x");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(sigla)) << int(kind);
    }
}

TEST_F(Banco001, RemessaCnab240ContaLinhasESegmentos)
{
    // Every title takes a P line and a Q line, and four lines frame them: file header, batch
    // header, batch trailer and file trailer. The five digits before the segment letter run on
    // across titles and do not restart. The batch trailer counts its own two frame lines, the file
    // trailer all four: three titles give 10 lines, with counts of 8 and 10.
    for (int n = 1; n <= 4; ++n) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB240;
        for (int i = 0; i < n; ++i) r.Titulos.Add(tituloBB(QString::number(i + 1)));
        QStringList l;
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 4);
        for (int i = 0; i < 2 * n; ++i) EXPECT_EQ(l[i + 2].mid(8, 6), QStringLiteral("%1%2").arg(i + 1, 5, 10, QChar(u'0')).arg(QChar(i % 2 ? u'Q' : u'P')));
        EXPECT_EQ(l[2 * n + 2].mid(17, 6).toInt(), 2 * n + 2);
        EXPECT_EQ(l[2 * n + 3].mid(23, 6).toInt(), 2 * n + 4);
    }
}

TEST_F(Banco001, RemessasRecusadas)
{
    const QString debito = QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12");
    const auto carteira = [](const char *c, const char *conv) {
        return QStringLiteral("O Banco do Brasil é atendido somente na carteira 17 com convênio de 7 dígitos: o título de "
                              "nosso número 1 tem carteira \"%1\" e convênio \"%2\". Corrija a conta do boleto.")
            .arg(QString::fromLatin1(c), QString::fromLatin1(conv));
    };
    // Each row changes one thing in an otherwise good title and gives the message expected from
    // each layout. An empty text means that layout accepts the title. The layouts differ on
    // purpose: debit in account is refused only in CNAB 240, while granting a discount and the
    // kind edFatura are refused only in CNAB 400. Protest days have two positions, so 99 is the
    // largest value and 100 is refused.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString cnab240, cnab400;
    } casos[] = {
        {"débito em conta", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; }, debito,
         {}},
        {"conceder desconto", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; }, {},
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"espécie sem código", [](TRLBTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edFatura; }, {},
         QStringLiteral("Espécie de documento inválida em remessa - Nosso número: 1 / Seu número: 01/12")},
        {"carteira 18", [](TRLBTitulo &t) { t.Carteira = QStringLiteral("18"); }, carteira("18", "1234567"),
         carteira("18", "1234567")},
        {"convênio de 6", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456"); },
         carteira("17", "123456"), carteira("17", "123456")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("O título (Nosso Número: 1) não pertence ao banco 001 (BANCO DO BRASIL)"),
         QStringLiteral("Titulo não pertence ao banco 001 - BANCO DO BRASIL")},
        {"nosso número longo", [](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678901"); },
         QStringLiteral("O título de nosso número 12345678901 tem no campo \"nosso número\" o valor 12345678901, que não "
                        "cabe em 10 posições: o arquivo não foi gerado."),
         QStringLiteral("O título de nosso número 12345678901 tem no campo \"nosso número\" o valor 12345678901, que não "
                        "cabe em 10 posições: o arquivo não foi gerado.")},
        {"protesto em 100 dias",
         [](TRLBTitulo &t) {
             t.DataProtesto = t.DataVencimento.addDays(100);
         },
         QStringLiteral("O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que não cabe em 2 "
                        "posições: o arquivo não foi gerado."),
         QStringLiteral("O título de nosso número 1 tem no campo \"dias para protesto\" o valor 100, que não cabe em 2 "
                        "posições: o arquivo não foi gerado.")},
    };
    for (const auto &c : casos) {
        // A fresh title for each row keeps the changes from adding up; otherwise a later row could
        // be refused for an earlier row's reason.
        TRLBTitulo t = tituloBB();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco001>(TLayoutArquivo::laCNAB240, t), c.cnab240) << c.nome;
        EXPECT_EQ(recusaRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, t), c.cnab400) << c.nome;
    }

    // A refused second title leaves the lines as they were, and no file.
    TRLBRemessa r;
    r.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r.Titulos.Add(tituloBB());
    TRLBTitulo ruim = tituloBB(QStringLiteral("2"));
    ruim.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    r.Titulos.Add(ruim);
    // The list starts with a line of its own, so the comparison notices both lines added before
    // the refusal and a list that was cleared. The good title comes first, which means that the
    // writer has something to lose when it reaches the bad one.
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(mensagemDe([&] { TRLBanco001().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    QTemporaryDir pasta;
    r.NomeArquivo = pasta.filePath(QStringLiteral("261214.REM"));
    // Here the whole path to disk runs, not just the building of lines. The lines have to be
    // complete before the file is opened, or a refusal would leave an empty or partial file that
    // could be taken for a real remittance.
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    // An unknown layout is answered with false and not with a message. The bad title is still in
    // the collection, so this also shows that the layout is looked at before the titles.
    r.LayoutArquivo = TLayoutArquivo::laOutro;
    EXPECT_FALSE(TRLBanco001().GerarRemessa(r, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
}

TEST_F(Banco001, RemessaCnab400ContaLinhasEDataDaMulta)
{
    // CNAB 400 has one header, two lines for each title and one trailer, and every line ends in
    // its own six-digit sequence number, counted from 1. The title with other charges adds three
    // lines, so one title gives 4 lines and then 7. The same list is passed to both calls, and the
    // second size holds only if the writer replaces its content instead of appending.
    for (int n = 1; n <= 3; ++n) {
        TRLBRemessa r;
        r.LayoutArquivo = TLayoutArquivo::laCNAB400;
        for (int i = 0; i < n; ++i) r.Titulos.Add(tituloBB(QString::number(i + 1)));
        QStringList l;
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 2);
        for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
        // One more line for a title with other charges.
        TRLBTitulo multa = tituloBB();
        multa.ValorOutrasDespesas = dinheiro(u"0,01");
        r.Titulos.Add(multa);
        ASSERT_TRUE(TRLBanco001().GerarRemessa(r, l));
        ASSERT_EQ(l.size(), 2 * n + 5);
        for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].right(6).toInt(), i + 1);
    }
    // The penalty date is the day after the due date, moved to Monday when that day falls on a
    // weekend. Holidays are not skipped: a due date of 31 December 2026 gives 1 January 2027, a
    // Friday.
    const struct {
        QDate vencimento;
        const char *multa;
    } datas[] = {
        {QDate(2026, 1, 8), "090126"},   // Thursday: Friday
        {QDate(2026, 1, 9), "120126"},   // Friday: Monday
        {QDate(2026, 1, 10), "120126"},  // Saturday: Monday
        {QDate(2026, 1, 11), "120126"},  // Sunday: Monday
        {QDate(2026, 12, 31), "010127"},
    };
    for (const auto &d : datas) {
        TRLBTitulo t = tituloBB();
        t.DataVencimento = d.vencimento;
        t.ValorOutrasDespesas = dinheiro(u"12,34");
        const QStringList l = linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, {t});
        ASSERT_EQ(l.size(), 5);
        // The penalty line is the middle one of the title's three, at index 2 after the header.
        // The amount is written in cents without a separator, so 12,34 appears as 1234 padded with
        // zeros.
        EXPECT_EQ(l[2].mid(4, 21), QString::fromLatin1(d.multa) + QStringLiteral("000000001234090")) << d.multa;
    }
}

// Adds nothing to ComBancos; the separate name makes the return file tests a suite of their own,
// which can be run or filtered apart from the slip and remittance tests.
class Retorno001 : public ComBancos {};

TEST_F(Retorno001, Cnab240CabecalhosECodigos)
{
    const TRLBanco001 b;
    const QStringList linhas = textoFixture("001_retorno240.ret");
    // Line and position both count from 1, as in the bank's layout tables, unlike the indexes used
    // with mid and replace. The sample lines are const, so each call starts again from the
    // unaltered file.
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
        {{linhas[0].left(239)}, "Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"},
        {muda(1, 143, QStringLiteral("1")), "RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"},
        {muda(1, 1, QStringLiteral("104")), "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL"},
        {muda(1, 8, QStringLiteral("1")),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {muda(2, 9, QStringLiteral("C01")), "Este não é um lote de retorno de cobrança"},
        {{linhas[0]}, "Este não é um lote de retorno de cobrança"},
    };
    // The CNAB 240 reader is called directly because LerRetorno first picks a reader by line
    // length and would answer a 239-character line with another message.
    for (const auto &c : casos) EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, c.linhas); }), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB240(r, {linhas[0].left(239)}); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"));
    // After all these refusals the layout must still be unset, so a caller cannot mistake a
    // rejected file for one that was recognised.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // Movement codes: a text that begins with the code; 06 alone is paid.
    const struct {
        const char *codigo, *texto;
        TTipoOcorrencia tipo;
        bool liquidado;
    } codigos[] = {
        {"06", "06-Liquidação", TTipoOcorrencia::toRetornoLiquidado, true},
        {"17", "17-Liquidação após Baixa ou de Título não Registrado", TTipoOcorrencia::toRetornoLiquidado, false},
        {"09", "09-Baixa", TTipoOcorrencia::toRetornoBaixado, false},
        {"28", "28-Débito de Tarifas/Custas", TTipoOcorrencia::toRetornoDebitoTarifas, false},
        {"30", "30-Alteração de Dados Rejeitada", TTipoOcorrencia::toRetornoRegistroRecusado, false},
        {"45", "45-Alteração de Dados", TTipoOcorrencia::toRetornoDadosAlterados, false},
        {"99", "99-Outras ocorrências", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
        {"04", "04-Outras ocorrências", TTipoOcorrencia::toRetornoOutrasOcorrencias, false},
    };
    for (const auto &c : codigos) {
        ASSERT_TRUE(b.LerRetorno(r, muda(3, 16, QString::fromLatin1(c.codigo)))) << c.codigo;
        ASSERT_EQ(r.Titulos.Count(), 4) << c.codigo;
        const TRLBTitulo &t = r.Titulos.Items(0);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.Liquidado, c.liquidado) << c.codigo;
    }
}

TEST_F(Retorno001, Cnab240BrancosSaoZeroENenhumaData)
{
    // A blank amount is zero, a blank or zero date none.
    TRLBRemessa b;
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("001_retorno240.ret", 4, 18, QByteArray(15, ' '))));
    EXPECT_EQ(b.Titulos.Items(0).ValorMoraJuros, Money());
    // The date of the file is taken from the second line, the batch header, and eight zeros there
    // must give an invalid date instead of making the read fail.
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("001_retorno240.ret", 2, 192, "00000000")));
    EXPECT_FALSE(b.DataArquivo.isValid());
}

TEST_F(Retorno001, Cnab400CabecalhoELayout)
{
    const TRLBanco001 b;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // A length of 399 matches neither layout, so LerRetorno refuses it before any reader is
    // chosen. The CNAB 400 reader, called directly further down, checks the length itself and
    // words the refusal differently.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(399, u' '), QString(399, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetornoCNAB400(r, {QString(399, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    const QStringList linhas = textoFixture("001_retorno400.ret");
    QStringList outro = linhas;
    // Index 76 is position 77 of the header, where CNAB 400 keeps the bank's code. Changing the
    // copy leaves the sample lines intact for the next case.
    outro[0].replace(76, 3, QStringLiteral("237"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, outro); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL"));
    QStringList remessa = linhas;
    remessa[0].replace(0, 9, QStringLiteral("01REMESSA"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, remessa); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB400"));

    // Zeros for the date of an occurrence: no date, no error.
    TRLBRemessa zeros;
    ASSERT_TRUE(zeros.LerRetornoDados(fixtureAlterada("001_retorno400.ret", 2, 111, "000000")));
    EXPECT_EQ(zeros.Titulos.Items(0).DataOcorrencia, QDate());
}

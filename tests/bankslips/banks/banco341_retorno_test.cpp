/*
 * Checks how returns of bank 341 are read, by running a sample 400-character file, or a copy with
 * a few bytes changed, through TRLBRemessa or straight through a bank module. Fixture bytes are
 * patched by poe or fixtureCom, read, and the resulting titles, dates and rejected lines compared.
 * TRLBRemessa goes by the bank code in the header, so changing that code changes the rules the
 * same lines are read by. Where a test reuses one TRLBRemessa, it relies on a read replacing what
 * the read before it left.
 */
#include "bankslips/banks/banco341.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velkor;
using namespace velkor::teste;

class Retorno341 : public ComBancos {
protected:
    // The hand-typed return with one field of one line changed.
    static QByteArray fixtureCom(int linha, int posicao, const QByteArray &texto)
    {
        return fixtureAlterada("341_retorno.ret", linha, posicao, texto);
    }
};

TEST_F(Retorno341, FixtureComLfSoLidaIgual)
{
    // LF alone reads the same.
    QByteArray lf = fixtureBoleto("341_retorno.ret");
    // A line now takes 401 bytes and not 402, so a reader that stepped by a fixed size instead of
    // looking for the line end would go wrong from the second line on.
    lf.replace("\r\n", "\n");
    TRLBRemessa s;
    ASSERT_TRUE(s.LerRetornoDados(lf));
    ASSERT_EQ(s.Titulos.Count(), 4);
    EXPECT_EQ(s.Titulos.Items(3).ValorAbatimento, dinheiro(u"5,00"));
}

// The titles' texts share the memory of the file's text, and that memory is
// kept for the next read: titles still held keep their values through other
// reads, and changing one of their texts touches nothing else.
TEST_F(Retorno341, TitulosGuardadosSobrevivemAsLeiturasSeguintes)
{
    auto primeiro = std::make_unique<TRLBRemessa>();
    ASSERT_TRUE(primeiro->LerRetornoDados(fixtureBoleto("341_retorno.ret")));
    // This has to be a copy: a reference into Titulos would dangle once the container is
    // destroyed.
    const TRLBTitulo guardado = primeiro->Titulos.Items(0);
    primeiro.reset();  // the container and its lines go; the copy alone holds the text

    // Another file of the same size, read twice, every field of its details changed.
    QList<QByteArray> l = linhasFixture("341_retorno.ret");
    // Header and trailer are left alone, since the file must still pass as a whole return.
    for (int i = 1; i < l.size() - 1; ++i) {
        poe(l[i], 4, "99999999999999");
        // The text fills its 25 bytes, OUTRO and a blank plus 19 of Z, so no trimming shortens it
        // and the full field is expected below.
        poe(l[i], 38, QByteArray("OUTRO ").leftJustified(25, 'Z'));
        poe(l[i], 63, "87654321");
        poe(l[i], 325, QByteArray("FULANO").leftJustified(30, 'Y'));
    }
    TRLBRemessa outro;
    // The second pass reads into a container that has already read once, the case in which kept
    // memory would be written over.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(outro.LerRetornoDados(juntaLinhas(l)));
        ASSERT_EQ(outro.Titulos.Count(), 4);
    }
    EXPECT_EQ(guardado.SeuNumero, QStringLiteral("PARC 0001/12"));
    EXPECT_EQ(guardado.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(guardado.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(guardado.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(guardado.Sacado.Nome, QStringLiteral("MARIA DA SILVA"));

    TRLBTitulo &a = outro.Titulos.Items(0);
    // Growing a text, writing through an index and replacing a part are three ways of changing it
    // in place; each must first detach this title's text from the shared memory.
    a.SeuNumero.append(u'!');
    a.NossoNumero[0] = u'X';
    a.Cedente.CodigoCedente.replace(0, 1, u'Y');
    const TRLBTitulo &b = outro.Titulos.Items(1);
    EXPECT_EQ(a.SeuNumero, QStringLiteral("OUTRO ZZZZZZZZZZZZZZZZZZZ!"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("X7654321"));
    EXPECT_EQ(b.SeuNumero, QStringLiteral("OUTRO ZZZZZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(b.NossoNumero, QStringLiteral("87654321"));
    // Account number and cedent code both read 12345 in the sample, so a change to the code made
    // in shared memory could show in this title's account or in the next title's code.
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    EXPECT_EQ(b.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(b.Sacado.Nome, QStringLiteral("FULANOYYYYYYYYYYYYYYYYYYYYYYYY"));
}

TEST_F(Retorno341, ArquivoDefeituosoDizCadaLinhaENaoDaTitulos)
{
    // The good file comes first so that the container holds titles; the count of zero after the
    // failed read then proves that they were dropped.
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(fixtureBoleto("341_retorno.ret")));
    EXPECT_FALSE(r.LerRetornoDados(fixtureBoleto("341_retorno_defeituoso.ret")));
    EXPECT_EQ(r.Titulos.Count(), 0);
    // Reading does not stop at the first fault. The missing trailer is listed first, the faults of
    // single lines follow by line number, and the comparison depends on that order.
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                         QStringLiteral("Linha 2: valor pago (254-266) não numérico"),
                                         QStringLiteral("Linha 3: tamanho 173, esperado 400")}));

    // A UTF-8 accent makes one character two bytes: the line is one too long.
    QList<QByteArray> l = linhasFixture("341_retorno.ret");
    poe(l[2], 325, "JOS\xc3\x89");
    // The patch itself keeps the line at 400 bytes, so the extra one is made by hand: 400 - 1 + 2
    // = 401.
    l[2].chop(1);
    l[2] += "  ";
    TRLBRemessa u;
    EXPECT_FALSE(u.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(rejeicoes(u), QStringList{QStringLiteral("Linha 3: tamanho 401, esperado 400")});
}

TEST_F(Retorno341, BrancosNaoSaoFalhaEAnosDeDoisDigitos)
{
    // Blanks are no fault: an amount of blanks is zero, a due date of blanks none.
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(fixtureCom(2, 254, QByteArray(13, ' '))));
    // The amount received includes the collection charge: 0,00 paid and this title's charge of
    // 2,50 make 2,50.
    EXPECT_EQ(r.Titulos.Items(0).ValorRecebido, dinheiro(u"2,50"));
    ASSERT_TRUE(r.LerRetornoDados(fixtureCom(2, 147, QByteArray(6, ' '))));
    EXPECT_EQ(r.Titulos.Items(0).DataVencimento, QDate());
    // Zeros in the credit date do not leave it empty here: the title still gets 10/12/2026, taken
    // from somewhere else. Module 399 leaves such a date empty.
    ASSERT_TRUE(r.LerRetornoDados(fixtureCom(2, 296, "000000")));
    EXPECT_EQ(r.Titulos.Items(0).DataCredito, QDate(2026, 12, 10));
    // The header's date by the same two-digit years.
    ASSERT_TRUE(r.LerRetornoDados(fixtureCom(1, 95, "311269")));
    EXPECT_EQ(r.DataArquivo.date(), QDate(2069, 12, 31));
    ASSERT_TRUE(r.LerRetornoDados(fixtureCom(1, 95, "010170")));
    EXPECT_EQ(r.DataArquivo.date(), QDate(1970, 1, 1));
}

// The module given the file's lines as they stand, as the CNAB 240 loop is:
// a blank line, a line of blanks and the end-of-file mark after the trailer
// are no records, and the trailer is still the last one.
TEST_F(Retorno341, LinhasDepoisDoTrailerNaoSaoRegistros)
{
    QStringList linhas = textoFixture("341_retorno.ret");
    // The line of 400 blanks is as long as a real record, so length alone cannot tell it apart; it
    // has to be skipped for its content.
    linhas << QString() << QString(400, u' ') << QStringLiteral("\x1a");
    TRLBRemessa r;
    ASSERT_TRUE(TRLBanco341().LerRetorno(r, linhas));
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty()) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.Titulos.Count(), 4);
}

TEST_F(Retorno341, Cnab240SemTitulosECabecalhoCurto)
{
    const TRLBanco341 m;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    // For 240-character lines the module records the layout and answers true without reading a
    // title. Blank lines pass, so at this level no bank code is asked for.
    EXPECT_TRUE(m.LerRetorno(r, {QString(240, u' '), QString(240, u' '), QString(240, u' ')}));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.Titulos.Count(), 0);

    // Through the container a 240-character header of bank 341 answers True with no titles.
    QByteArray h240 = QByteArray("341").leftJustified(240, ' ');
    // Index 142 counts from zero; it is position 143 in the counting that poe uses.
    h240[142] = '2';
    TRLBRemessa c;
    ASSERT_TRUE(c.LerRetornoDados(h240 + "\r\n" + h240 + "\r\n" + h240 + "\r\n"));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.Titulos.Count(), 0);

    QStringList curto = textoFixture("341_retorno.ret");
    curto[0].chop(1);
    // r still holds laCNAB240 from the read above, so laOutro below shows that the refused call
    // resets the layout too.
    EXPECT_EQ(mensagemDe([&] { m.LerRetornoCNAB400(r, curto); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST_F(Retorno341, TrintaENoveMotivosDeRejeicaoConhecidos)
{
    int rejeicoesConhecidas = 0;
    for (int i = 0; i < 100; ++i) {
        // The number is padded to two digits and then to eight characters: 4 becomes 04 and six
        // blanks. A code that is not known gives an empty text.
        const QString codigo = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        if (!TRLBanco341::VerificaMotivoRejeicaoComando(codigo + QStringLiteral("      ")).isEmpty()) ++rejeicoesConhecidas;
    }
    // Adding a code to the table or removing one moves this count, and the number must change with
    // it.
    EXPECT_EQ(rejeicoesConhecidas, 39);
}

TEST_F(Retorno341, TipoEEspecieDeCadaCodigo)
{
    const struct {
        const char *codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado}, {"03", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"06", TTipoOcorrencia::toRetornoLiquidado},          {"08", TTipoOcorrencia::toRetornoLiquidado},
        {"09", TTipoOcorrencia::toRetornoBaixado},            {"11", TTipoOcorrencia::toRetornoTituloEmSer},
        {"12", TTipoOcorrencia::toRetornoAbatimentoConcedido}, {"13", TTipoOcorrencia::toRetornoAbatimentoCancelado},
        {"14", TTipoOcorrencia::toRetornoVencimentoAlterado}, {"16", TTipoOcorrencia::toRetornoComandoRecusado},
        {"17", TTipoOcorrencia::toRetornoComandoRecusado},
        {"19", TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar},
        {"20", TTipoOcorrencia::toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", TTipoOcorrencia::toRetornoEncaminhadoACartorio}, {"32", TTipoOcorrencia::toRetornoProtestado},
        {"34", TTipoOcorrencia::toRetornoDespesasProtesto},   {"45", TTipoOcorrencia::toRetornoDespesasProtesto},
        {"35", TTipoOcorrencia::toRetornoDespesasSustacaoProtesto},
        {"46", TTipoOcorrencia::toRetornoDespesasSustacaoProtesto}, {"26", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"30", TTipoOcorrencia::toRetornoDebitoTarifas},      {"33", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"36", TTipoOcorrencia::toRetornoDebitoTarifas},      {"44", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"48", TTipoOcorrencia::toRetornoDebitoTarifas},      {"51", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"56", TTipoOcorrencia::toRetornoDebitoTarifas},      {"31", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"47", TTipoOcorrencia::toRetornoOutrasOcorrencias},  {"57", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"00", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(fixtureCom(2, 109, c.codigo))) << c.codigo;
        EXPECT_EQ(r.Titulos.Items(0).TipoOcorrencia, c.tipo) << c.codigo;
        // 08 has the same type as 06, toRetornoLiquidado, yet does not set Liquidado, so code that
        // settles titles cannot go by the type alone.
        EXPECT_EQ(r.Titulos.Items(0).Liquidado, QByteArray(c.codigo) == "06") << c.codigo;
    }
    const struct {
        const char *codigo;
        TEspecieDocumento especie;
    } especies[] = {{"02", TEspecieDocumento::edNotaPromissoria}, {"03", TEspecieDocumento::edNotaSeguro},
                    {"04", TEspecieDocumento::edMensalidadeEscolar}, {"05", TEspecieDocumento::edRecibo},
                    {"06", TEspecieDocumento::edContrato}, {"07", TEspecieDocumento::edCosseguros},
                    {"09", TEspecieDocumento::edLetraCambio}, {"13", TEspecieDocumento::edNotaDebito},
                    {"10", TEspecieDocumento::edOutros}, {"00", TEspecieDocumento::edOutros}};
    // Codes 10 and 00 have no kind of their own and become edOutros instead of failing the read.
    for (const auto &e : especies) {
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(fixtureCom(2, 174, e.codigo))) << e.codigo;
        EXPECT_EQ(r.Titulos.Items(0).EspecieDocumento, e.especie) << e.codigo;
    }
}

TEST_F(Retorno341, ModeloZeroZeroZeroNaoLeValorPago)
{
    QList<QByteArray> l = linhasFixture("341_retorno.ret");
    // Positions 77 to 79 of the header hold the bank code; 000 puts the same lines under the rules
    // of model 000.
    poe(l[0], 77, "000");
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(l)));
    ASSERT_EQ(r.Titulos.Count(), 4);
    // The title is settled with nothing received, and the charge of 2,50 is not counted in, as it
    // is under 341.
    EXPECT_EQ(r.Titulos.Items(0).ValorRecebido, Money());
    EXPECT_TRUE(r.Titulos.Items(0).Liquidado);
    EXPECT_EQ(r.Titulos.Items(0).ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(r.Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), QString());
    // Its letters in the amount paid are not read either.
    poe(l[1], 254, "ABC");
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(l)));
    // With 341 back in the header the same letters make the read fail: which fields must be
    // numeric depends on the bank's module.
    poe(l[0], 77, "341");
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    const auto m000 = CriaModuloBanco(QStringLiteral("000"), {});
    const QStringList linhas = comoTexto(l);
    // The header now says 341, which is why module 000 refuses the lines. The message ends in a
    // dash and a blank because that module's name is empty.
    EXPECT_EQ(mensagemDe([&] { m000->LerRetorno(r, linhas); }), QStringLiteral("Este não é um retorno de cobrança do banco 000 - "));
}

/*
 * Tests the CNAB 240 code that the banks share: LeSegmentosRetorno240, which pairs segments T and
 * U into titles, and GeraRemessa240, which puts the lines of a remittance together. Small builders
 * make lines of 240 characters with just the needed positions filled, and each test passes its own
 * callbacks in the place of a bank. The reading table goes through le and compares the slip
 * numbers kept and the lines rejected. The writing test adds titles one by one and checks the
 * numbering and the trailer counts, then that a refused remittance leaves the earlier lines alone.
 */
#include "bankslips/banks/cnab240banco.h"
#include "bankslips/calculos.h"
#include "bankslips/leituracnab.h"
#include "bancosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Records of a CNAB 240 return, only the positions the loop looks at filled.
QString registro(const QString &inicio) { return inicio.leftJustified(240, u' '); }
QString cabecalho()
{
    QString l = registro(QStringLiteral("00100000"));
    l[142] = u'2';
    return l;
}
// lote(1) starts with 00100011T01: bank 001, lot 0001, record type 1 in position 8.
QString lote(int n) { return registro(QStringLiteral("001%1").arg(n, 4, 10, QChar(u'0')) + QStringLiteral("1T01")); }
// The lot is fixed at 0001, also for segments that a case puts in its second lot; "dois lotes"
// passes like that, so the loop must not reject a detail for its lot number. The field goes over
// blanks from position 45 on, and the line stays 240 long.
QString segmento(QChar letra, int seq, const QString &campo = {})
{
    QString l = registro(QStringLiteral("00100013%1%2 06").arg(seq, 5, 10, QChar(u'0')).arg(letra));
    l.replace(44, campo.size(), campo);
    return l;
}
// A T with its slip number at 45-54; a U with the amount paid at 78-92; each
// numbered in its lot as the first pair unless told.
QString t(int nn, int seq = 1) { return segmento(u'T', seq, QStringLiteral("%1").arg(nn, 10, 10, QChar(u'0'))); }
// u(100) writes 000000000000100 from position 78 on, an amount of 1,00.
QString u(int centavos, int seq = 2)
{
    QString l = segmento(u'U', seq);
    l.replace(77, 15, QStringLiteral("%1").arg(centavos, 15, 10, QChar(u'0')));
    return l;
}
// The count, in positions 18-23, takes in the lot's header and this trailer: a lot of one T and
// one U says 4.
QString trailerLote(int registros) { return registro(QStringLiteral("00100015         %1").arg(registros, 6, 10, QChar(u'0'))); }
// The lots go in 18-23 and the records in 24-29. The records are all the lines of the file, both
// headers and both trailers included, so one lot with one pair gives 1 and 6.
QString trailerArquivo(int lotes, int registros)
{
    return registro(QStringLiteral("00199999         %1%2").arg(lotes, 6, 10, QChar(u'0')).arg(registros, 6, 10, QChar(u'0')));
}

// Reads the lines through the shared loop, each pair giving its slip number
// and amount paid. A loop that never ends fails the test instead of hanging
// the whole run.
void le(TRLBRemessa &r, const QStringList &linhas)
{
    // The launch policy is needed: a deferred call would not start by itself, wait_for would
    // return deferred at once, and the check below would abort a sound run.
    auto leitura = std::async(std::launch::async, [&] {
        r.LinhasRejeitadas.clear();
        r.Titulos.Clear();
        LeSegmentosRetorno240(r, linhas, TRLBTitulo(), [](CamposLinha &ct, CamposLinha &cu, TRLBTitulo &titulo) {
            titulo.NossoNumero = ct.Aparado(45, 10);
            // The label comes back in the rejection text, as in "valor pago (78-92) não numérico",
            // where the positions are the start and the length given here.
            titulo.ValorRecebido = cu.Valor(78, 15, QStringLiteral("valor pago"));
            return titulo.NossoNumero != QStringLiteral("0000000028");  // a pair the bank leaves out
        });
    });
    if (leitura.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "A leitura dos segmentos não terminou.\n");
        // Returning or throwing would not do: the destructor of a future made by std::async waits
        // for its thread, and would hang on the very loop that does not end.
        std::abort();
    }
    // An exception thrown while reading is kept in the future and comes out here, in the thread of
    // the test.
    leitura.get();
}
}  // namespace

TEST(Segmentos240, CadaLeituraTerminaComTitulosOuLinhasRuins)
{
    const QString h = cabecalho();
    const struct {
        const char *nome;
        QStringList linhas;
        QStringList nossosNumeros;
        QStringList rejeicoes;
    } casos[] = {
        {"T U", {h, lote(1), t(1), u(100), trailerLote(4), trailerArquivo(1, 6)}, {"0000000001"}, {}},
        {"T U Y", {h, lote(1), t(1), u(100), segmento(u'Y', 3), trailerLote(5), trailerArquivo(1, 7)}, {"0000000001"}, {}},
        {"Y antes do par", {h, lote(1), segmento(u'Y', 1), t(1, 2), u(100, 3), trailerLote(5), trailerArquivo(1, 7)},
         {"0000000001"}, {}},
        {"dois lotes",
         {h, lote(1), t(1), u(100), trailerLote(4), lote(2), t(2), u(200), t(3, 3), u(300, 4), trailerLote(6),
          trailerArquivo(2, 12)},
         {"0000000001", "0000000002", "0000000003"}, {}},
        {"linhas em branco no fim", {h, lote(1), t(1), u(100), trailerLote(4), trailerArquivo(1, 6), "", "   ", "\x1a"},
         {"0000000001"}, {}},
        {"só cabeçalhos e trailers", {h, lote(1), trailerLote(2), trailerArquivo(1, 4)}, {}, {}},
        {"par deixado de fora", {h, lote(1), t(28), u(100), t(2, 3), u(200, 4), trailerLote(6), trailerArquivo(1, 8)},
         {"0000000002"}, {}},
        {"T sem U", {h, lote(1), t(1), t(2, 2), u(200, 3), trailerLote(5), trailerArquivo(1, 7)}, {},
         {"Linha 3: segmento T sem o segmento U logo depois dele"}},
        {"T sem U antes do trailer", {h, lote(1), t(1), trailerLote(3), trailerArquivo(1, 5)}, {},
         {"Linha 3: segmento T sem o segmento U logo depois dele"}},
        {"U sem T", {h, lote(1), t(1), u(100), u(200, 3), trailerLote(5), trailerArquivo(1, 7)}, {},
         {"Linha 5: segmento U sem o segmento T antes dele"}},
        {"T, Y e U", {h, lote(1), t(1), segmento(u'Y', 2), u(100, 3), trailerLote(5), trailerArquivo(1, 7)}, {},
         {"Linha 3: segmento T sem o segmento U logo depois dele", "Linha 5: segmento U sem o segmento T antes dele"}},
        {"trailer do lote errado", {h, lote(1), t(1), u(100), trailerLote(5), trailerArquivo(1, 6)}, {},
         {"Linha 5: o trailer do lote conta 5 registros, mas o lote tem 4"}},
        {"registros do arquivo errados", {h, lote(1), t(1), u(100), trailerLote(4), trailerArquivo(1, 7)}, {},
         {"Linha 6: o trailer do arquivo conta 7 registros, mas o arquivo tem 6"}},
        {"lotes do arquivo errados", {h, lote(1), t(1), u(100), trailerLote(4), trailerArquivo(2, 6)}, {},
         {"Linha 6: o trailer do arquivo conta 2 lotes, mas o arquivo tem 1"}},
        {"contagem que não é número",
         {h, lote(1), t(1), u(100), registro(QStringLiteral("00100015         00000X")), trailerArquivo(1, 6)}, {},
         {"Linha 5: quantidade de registros (18-23) não numérico"}},
        {"arquivo cortado", {h, lote(1), t(1), u(100)}, {}, {"Arquivo incompleto: falta o registro trailer"}},
        {"cortado no meio do par", {h, lote(1), t(1)}, {},
         {"Arquivo incompleto: falta o registro trailer", "Linha 3: segmento T sem o segmento U logo depois dele"}},
        {"lote sem trailer", {h, lote(1), t(1), u(100), trailerArquivo(1, 5)}, {},
         {"Linha 5: o lote da linha 2 termina sem o registro trailer do lote"}},
        {"trailer do arquivo no meio",
         {h, lote(1), trailerLote(2), trailerArquivo(1, 4), lote(2), trailerLote(2), trailerArquivo(2, 7)}, {},
         {"Linha 4: registro trailer do arquivo antes do fim do arquivo"}},
        {"linha curta", {h, lote(1), t(1).left(239), u(100), trailerLote(4), trailerArquivo(1, 6)}, {},
         {"Linha 3: tamanho 239, esperado 240"}},
        // The details of a lot are numbered from 1, each the one before and one more.
        {"registro faltando", {h, lote(1), t(1), u(100), segmento(u'Y', 4), trailerLote(5), trailerArquivo(1, 7)}, {},
         {"Linha 5: número sequencial do registro no lote (9-13) esperado 00003, encontrado 00004: falta um registro "
          "antes desta linha"}},
        {"vários registros faltando", {h, lote(1), t(1, 3), u(100, 4), trailerLote(4), trailerArquivo(1, 6)}, {},
         {"Linha 3: número sequencial do registro no lote (9-13) esperado 00001, encontrado 00003: faltam 2 registros "
          "antes desta linha"}},
        {"par repetido",
         {h, lote(1), t(1), u(100), t(1), u(100), trailerLote(6), trailerArquivo(1, 8)}, {},
         {"Linha 5: número sequencial do registro no lote (9-13) esperado 00003, encontrado 00001: registro repetido "
          "ou fora de ordem"}},
        {"lote que não recomeça do 1",
         {h, lote(1), t(1), u(100), trailerLote(4), lote(2), t(2, 3), u(200, 4), trailerLote(4), trailerArquivo(2, 10)},
         {}, {"Linha 7: número sequencial do registro no lote (9-13) esperado 00001, encontrado 00003: faltam 2 registros "
              "antes desta linha"}},
        {"número que não é número", {h, lote(1), t(1), registro(QStringLiteral("0010001300X02U 06")), trailerLote(4),
                                     trailerArquivo(1, 6)}, {},
         {"Linha 4: número sequencial do registro no lote (9-13) não numérico"}},
        {"valor que não é número", {h, lote(1), t(1), u(100).replace(90, 1, u'X'), trailerLote(4), trailerArquivo(1, 6)},
         {}, {"Linha 4: valor pago (78-92) não numérico"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TRLBRemessa r;
        le(r, c.linhas);
        QStringList lidos;
        for (int i = 0; i < r.Titulos.Count(); ++i) lidos << r.Titulos.Items(i).NossoNumero;
        EXPECT_EQ(lidos.join(u',').toStdString(), c.nossosNumeros.join(u',').toStdString());
        std::stable_sort(r.LinhasRejeitadas.begin(), r.LinhasRejeitadas.end(),
                         [](const LinhaRejeitada &a, const LinhaRejeitada &b) { return a.linha < b.linha; });
        EXPECT_EQ(rejeicoes(r).join(u'\n').toStdString(), c.rejeicoes.join(u'\n').toStdString());
    }
}

TEST(Segmentos240, CadaParComecaDeUmTituloNovo)
{
    // A field the second pair does not carry is not the first pair's.
    TRLBTitulo base;
    // What is set in base has to reach the title of each pair, while what the callback adds to one
    // title must not reach the next.
    base.Cedente.Nome = QStringLiteral("CEDENTE");
    TRLBRemessa r;
    const QStringList linhas = {cabecalho(), lote(1), t(1), u(100), t(2, 3), u(200, 4), trailerLote(6), trailerArquivo(1, 8)};
    int pares = 0;
    LeSegmentosRetorno240(r, linhas, base, [&](CamposLinha &, CamposLinha &, TRLBTitulo &titulo) {
        EXPECT_EQ(titulo.Cedente.Nome, QStringLiteral("CEDENTE"));
        // The callback fills SeuNumero only after this check, so the second call would find "par
        // 1" here if the title were reused.
        EXPECT_TRUE(titulo.SeuNumero.isEmpty());
        titulo.SeuNumero = QStringLiteral("par %1").arg(++pares);
        return true;
    });
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Items(1).SeuNumero, QStringLiteral("par 2"));
}

TEST(Remessa240, ArmacaoNumeraSegmentosEContaRegistros)
{
    // A bank of three segments a title: the counts follow what was written.
    PartesRemessa240 p;
    p.banco = QStringLiteral("104");
    p.nome = QStringLiteral("BANCO TESTE");
    p.cabecalhoArquivo = [](const TRLBTitulo &) { return registro(QStringLiteral("10400000")); };
    p.cabecalhoLote = [](const TRLBTitulo &) { return registro(QStringLiteral("10400011")); };
    // sequencia is the number for the title's first segment. As each title takes three, the second
    // title has to be called with 4 and the third with 7.
    p.segmentos = [](const TRLBTitulo &titulo, int sequencia) {
        QStringList r;
        for (QChar letra : {u'P', u'Q', u'R'})
            r << Segmento240(QStringLiteral("104"), sequencia++, letra, titulo.NossoNumero).B(15, 226).Texto();
        return r;
    };
    p.trailerLote = [](const TRLBTitulo &, int n) { return registro(QStringLiteral("10400015%1").arg(n)); };
    p.trailerArquivo = [](const TRLBTitulo &, int n) { return registro(QStringLiteral("10499999%1").arg(n)); };

    const auto titulo = [](const char *banco, const char *nn) {
        TRLBTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
        t.NossoNumero = QString::fromLatin1(nn);
        return t;
    };
    TRLBRemessa r;
    QStringList l{QStringLiteral("anterior")};
    EXPECT_EQ(mensagemDe([&] { GeraRemessa240(r, l, p); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // r keeps its titles between rounds, so round n writes n of them. With n = 2 there are 10
    // lines: two headers, segments numbered 1 to 6, and two trailers, the lot's counting 8 and the
    // file's 10. The exact size also shows that the lines of the round before were replaced.
    for (int n = 1; n <= 3; ++n) {
        r.Titulos.Add(titulo("104", "1"));
        ASSERT_TRUE(GeraRemessa240(r, l, p));
        ASSERT_EQ(l.size(), 3 * n + 4);
        for (int i = 0; i < 3 * n; ++i) EXPECT_EQ(l[i + 2].mid(8, 5).toInt(), i + 1) << n;
        EXPECT_EQ(l[3 * n + 2].mid(8).trimmed(), QString::number(3 * n + 2));
        EXPECT_EQ(l[3 * n + 3].mid(8).trimmed(), QString::number(3 * n + 4));
    }

    // A title of another bank, or a segment out of its place, writes nothing.
    const QStringList antes = l;
    // Three good titles stand before this one, so the refusal must come without any of their lines
    // reaching l.
    r.Titulos.Add(titulo("1", "77"));
    EXPECT_EQ(mensagemDe([&] { GeraRemessa240(r, l, p); }),
              QStringLiteral("O título (Nosso Número: 77) não pertence ao banco 104 (BANCO TESTE)"));
    EXPECT_EQ(l, antes);
    r.Titulos.Clear();
    r.Titulos.Add(titulo("104", "1"));
    // The first segment now says 2 where 1 is due; the generator has to check the numbers it gets
    // back, not trust the callback.
    p.segmentos = [](const TRLBTitulo &titulo, int sequencia) {
        return QStringList{Segmento240(QStringLiteral("104"), sequencia + 1, u'P', titulo.NossoNumero).B(15, 226).Texto()};
    };
    EXPECT_TRUE(mensagemDe([&] { GeraRemessa240(r, l, p); }).startsWith(QStringLiteral("Erro no layout do arquivo")));
    EXPECT_EQ(l, antes);
}

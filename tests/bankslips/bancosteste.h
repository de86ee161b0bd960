#pragma once
// The program's own bank modules for a test, taken out after it (other tests
// register modules of their own under the same names), and the return files
// typed by hand in fixtures/.

#include "bankslips/bancos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"

#include "core/base/money.h"

#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <vector>

namespace velkor::teste {

// An amount as the tests write it, "1.234,56".
inline Money dinheiro(const char16_t *br) { return *Money::fromBr(br); }

// The program's bank modules registered over a test's own ground (a bare
// test, or the database fixture), and none left for the next test.
template <class Base>
class ComModulosBanco : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        RegistraBancos();
    }
    void TearDown() override
    {
        for (const QString &n : ModulosBancoRegistrados()) RetiraModuloBanco(n);
        Base::TearDown();
    }
};
using ComBancos = ComModulosBanco<::testing::Test>;

// File 42 of 14/12/2026 08:30 in the layout, with the titles.
inline void remessa42(TRLBRemessa &r, TLayoutArquivo layout, const QList<TRLBTitulo> &titulos)
{
    r.LayoutArquivo = layout;
    r.NumeroArquivo = 42;
    r.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(8, 30, 0));
    for (const TRLBTitulo &t : titulos) r.Titulos.Add(t);
}

// The lines the bank's module writes for that file.
template <class Modulo>
QStringList linhasRemessa(TLayoutArquivo layout, const QList<TRLBTitulo> &titulos)
{
    TRLBRemessa r;
    remessa42(r, layout, titulos);
    QStringList l;
    EXPECT_TRUE(Modulo().GerarRemessa(r, l));
    return l;
}

// Why the bank's module refuses to write that file for the title; empty when it writes it.
template <class Modulo>
QString recusaRemessa(TLayoutArquivo layout, const TRLBTitulo &t)
{
    TRLBRemessa r;
    remessa42(r, layout, {t});
    QStringList l;
    return mensagemDe([&] { Modulo().GerarRemessa(r, l); });
}

// Call under ASSERT_NO_FATAL_FAILURE: the remittance written to its file as
// the remittance screen writes it, and the lines of the file.
inline void gravaRemessa(TRLBRemessa &r, QList<QByteArray> &linhas)
{
    ASSERT_TRUE(r.GerarRemessa()) << qPrintable(r.NomeArquivo);
    QFile f(r.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(r.NomeArquivo);
    linhas = f.readAll().split('\n');
}

// Call under ASSERT_NO_FATAL_FAILURE: file 1 of 14/12/2026 09:00 with the one
// title, written to `arquivo` in the layout; the lines of the file.
inline void gravaRemessaDoTitulo(TRLBRemessa &r, const TRLBTitulo &t, TLayoutArquivo layout, const QString &arquivo,
                                 QList<QByteArray> &linhas)
{
    r.LayoutArquivo = layout;
    r.NomeArquivo = arquivo;
    r.NumeroArquivo = 1;
    r.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    r.Titulos.Add(t);
    gravaRemessa(r, linhas);
}

inline QByteArray fixtureBoleto(const char *nome)
{
    QFile f(QStringLiteral(VELKOR_FIXTURES_BOLETOS "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The lines of a fixture, CR LF taken off, to be changed and joined again.
inline QList<QByteArray> linhasFixture(const char *nome)
{
    QList<QByteArray> linhas = fixtureBoleto(nome).split('\n');
    for (QByteArray &l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    while (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    return linhas;
}

inline QByteArray juntaLinhas(const QList<QByteArray> &linhas) { return linhas.join("\r\n") + "\r\n"; }

// Lines as the bank modules read them.
inline QStringList comoTexto(const QList<QByteArray> &linhas)
{
    QStringList l;
    for (const QByteArray &x : linhas) l << QString::fromLatin1(x);
    return l;
}
inline QStringList textoFixture(const char *nome) { return comoTexto(linhasFixture(nome)); }

// The lines with `texto` put at the 1-based position of line `linha`.
inline QStringList comTexto(QStringList linhas, int linha, int posicao, const QString &texto)
{
    linhas[linha - 1].replace(posicao - 1, texto.size(), texto);
    return linhas;
}

// Puts `texto` at the 1-based position of a line.
inline void poe(QByteArray &linha, int posicao, const QByteArray &texto) { linha.replace(posicao - 1, texto.size(), texto); }

// A fixture with one field of one line changed.
inline QByteArray fixtureAlterada(const char *nome, int linha, int posicao, const QByteArray &texto)
{
    QList<QByteArray> l = linhasFixture(nome);
    poe(l[linha - 1], posicao, texto);
    return juntaLinhas(l);
}

// "Linha n: motivo" of every refused line of the last read.
inline QStringList rejeicoes(const TRLBRemessa &r)
{
    QStringList l;
    for (const LinhaRejeitada &x : r.LinhasRejeitadas) l << TextoLinhaRejeitada(x);
    return l;
}

// A field of a written line: its 1-based position, width and text.
struct Campo {
    int posicao, largura;
    QString esperado;
};

// Every position of the line (400 characters unless told) is in the table, in order, with its value.
inline void confereLinha(const QString &linha, const std::vector<Campo> &campos, const char *nome, int largura = 400)
{
    ASSERT_EQ(linha.size(), largura) << nome;
    int proxima = 1;
    for (const Campo &c : campos) {
        EXPECT_EQ(c.posicao, proxima) << nome << ": a tabela salta a posição " << proxima;
        ASSERT_EQ(c.esperado.size(), c.largura) << nome << " " << c.posicao;
        EXPECT_EQ(linha.mid(c.posicao - 1, c.largura), c.esperado) << nome << ": campo " << c.posicao;
        proxima = c.posicao + c.largura;
    }
    EXPECT_EQ(proxima, largura + 1) << nome;
}

inline QString brancos(int n) { return QString(n, u' '); }
inline QString zeros(int n) { return QString(n, u'0'); }
inline QString a(const char *texto, int largura) { return QString::fromUtf8(texto).leftJustified(largura, u' '); }

// A slip number with its check digit, barcode and digitable line, worked by hand.
struct BarraEsperada {
    const char *nossoNumero, *digito, *codigo, *linha;
};
// Each case's title (made by `titulo` from the slip number) gives those.
template <class FazTitulo>
void confereBarras(const std::vector<BarraEsperada> &casos, FazTitulo titulo)
{
    for (const BarraEsperada &c : casos) {
        const TRLBTitulo t = titulo(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nossoNumero;
        const TRLCobCodBar b = t.CodigoBarra();
        EXPECT_EQ(b.Codigo, QString::fromLatin1(c.codigo)) << c.nossoNumero;
        EXPECT_EQ(b.LinhaDigitavel(), QString::fromLatin1(c.linha)) << c.nossoNumero;
    }
}

// A field of a hand-typed return changed, and the one fault its read must tell.
struct CampoRuim {
    int linha, posicao;
    QByteArray texto;
    const char *motivo;
};
inline void confereCamposRuins(const char *fixture, const std::vector<CampoRuim> &casos)
{
    for (const CampoRuim &c : casos) {
        TRLBRemessa r;
        EXPECT_FALSE(r.LerRetornoDados(fixtureAlterada(fixture, c.linha, c.posicao, c.texto))) << c.motivo;
        EXPECT_EQ(r.Titulos.Count(), 0);
        EXPECT_EQ(rejeicoes(r), QStringList{QString::fromUtf8(c.motivo)});
    }
}

// A code of a bank's table and the text the table gives it ("" for none).
struct TextoDoCodigo {
    const char *codigo, *texto;
};
template <class Tabela>
void confereTextos(const std::vector<TextoDoCodigo> &casos, Tabela texto)
{
    for (const TextoDoCodigo &c : casos)
        EXPECT_EQ(texto(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.texto)) << c.codigo;
}

// How many of the codes 00 to 99 have a text; each text begins with its code and a hyphen.
template <class Tabela>
int textosComCodigo(Tabela texto)
{
    int conhecidos = 0;
    for (int i = 0; i < 100; ++i) {
        const QString codigo = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        const QString t = texto(codigo);
        if (t.isEmpty()) continue;
        ++conhecidos;
        EXPECT_TRUE(t.startsWith(codigo + u'-')) << t.toStdString();
    }
    return conhecidos;
}

}  // namespace velkor::teste

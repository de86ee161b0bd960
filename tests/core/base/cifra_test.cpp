#include "core/base/cifra.h"

#include "core/base/instalacao.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;

TEST(Cifra, GeraMd5)
{
    struct {
        const char *texto, *hash;
    } casos[] = {
        {" SENHA123 ", "6DD4ADE82A0FA372797BDE22D3DB3716"},
        {"SENHA123", "6DD4ADE82A0FA372797BDE22D3DB3716"},
        {"senha123", "E7D80FFEEFA212B7C5C55700E4F7193E"},  // no case change: the app key hashes lower case
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
    };
    for (const auto &c : casos) EXPECT_EQ(GeraMd5(QString::fromUtf8(c.texto)), QString::fromLatin1(c.hash)) << c.texto;
    // Characters outside ASCII hash as "?", as the stored hashes were made.
    EXPECT_EQ(GeraMd5(QStringLiteral("AÇÃO")), GeraMd5(QStringLiteral("A??O")));
    EXPECT_NE(GeraMd5(QStringLiteral("ACAO")), GeraMd5(QStringLiteral("AÇÃO")));
}

namespace {
// An installation whose start made its key.
class ComChave : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
        Instalacao::defineValor(QStringLiteral("cifra/chave"), GeraChaveCifra());
    }
    void TearDown() override { Instalacao::defineArquivo(QString()); }

    QTemporaryDir pasta;
};
}  // namespace

TEST(Cifra, ChaveNovaTem93LetrasMaiusculasEDigitos)
{
    const QString chave = GeraChaveCifra();
    EXPECT_EQ(chave.size(), 93);
    for (QChar c : chave) EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) << chave.toStdString();
}

TEST_F(ComChave, CriptografaIdaEVolta)
{
    QString todos;
    for (int c = 1; c <= 255; ++c) todos += QChar(c);
    const QString textos[] = {QStringLiteral("http://sms.exemplo.com.br/envia.php"), QStringLiteral("SenhaDoEmail#2020"),
                              QStringLiteral("ação à vista ÇÜ"), todos, todos + todos};  // longer than the key
    for (const QString &t : textos) {
        const QString c1 = Criptografa(QStringLiteral("C"), t);
        EXPECT_EQ(c1.size(), 2 + 2 * t.size());
        EXPECT_EQ(c1, c1.toUpper());
        EXPECT_EQ(Criptografa(QStringLiteral("D"), c1), t);
    }
    // A random seed: the same text rarely enciphers the same way twice.
    int iguais = 0;
    for (int i = 0; i < 20; ++i)
        if (Criptografa(QStringLiteral("C"), QStringLiteral("ABC")) == Criptografa(QStringLiteral("C"), QStringLiteral("ABC"))) ++iguais;
    EXPECT_LT(iguais, 5);
}

// "ÿ" (255) right after a cipher byte of 255: the sum modulo 255 is 0, and
// the char read back must still be 255. The seed is random, so every seed is tried.
TEST(Cifra, CaractereDe255AposByteCifrado255)
{
    const QString chave = QStringLiteral("K");
    const QString texto = QString(QChar(255)) + QChar(255) + QStringLiteral("A");
    for (int semente = 0; semente < 256; ++semente) {
        // The first byte is the seed; the rest as the cipher makes it.
        QString cifrado = QStringLiteral("%1").arg(semente, 2, 16, QLatin1Char('0')).toUpper();
        int s = semente, pos = 0;
        for (QChar c : texto) {
            const int v = ((s + c.unicode()) % 255) ^ chave.at(pos++ % chave.size()).unicode();
            cifrado += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
            s = v;
        }
        EXPECT_EQ(Criptografa(QStringLiteral("D"), cifrado, chave), texto) << semente;
    }
}

TEST(Cifra, CasosDeBorda)
{
    EXPECT_EQ(Criptografa(QStringLiteral("C"), QString()), QString());
    EXPECT_EQ(Criptografa(QStringLiteral("X"), QStringLiteral("ABC")), QString());
    EXPECT_EQ(Criptografa(QStringLiteral("D"), QString()), QString());
}

TEST_F(ComChave, ChaveDaInstalacaoDecide)
{
    const QString cifrado = Criptografa(QStringLiteral("C"), QStringLiteral("SEGREDO"));
    Instalacao::defineValor(QStringLiteral("cifra/chave"), QStringLiteral("OUTRACHAVE123"));
    EXPECT_NE(Criptografa(QStringLiteral("D"), cifrado), QStringLiteral("SEGREDO"));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), Criptografa(QStringLiteral("C"), QStringLiteral("SEGREDO"))),
              QStringLiteral("SEGREDO"));
}

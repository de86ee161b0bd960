#include "admin/senhas.h"
#include "core/base/instalacao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace velkor;

TEST(Senhas, HashComoAsLinhasGuardadas)
{
    struct Caso {
        QString senha, hash;
    } casos[] = {
        {QStringLiteral("ABC"), QStringLiteral("902FBDD2B1DF0C4F70B4A5D23525E932")},
        {QStringLiteral("  abc "), QStringLiteral("902FBDD2B1DF0C4F70B4A5D23525E932")},  // trimmed, upper case
        {QStringLiteral("S?NHA"), HashSenha(QStringLiteral("SÃNHA"))},                  // above 127 -> "?"
    };
    for (const Caso &c : casos) EXPECT_EQ(HashSenha(c.senha), c.hash) << c.senha.toStdString();
    EXPECT_TRUE(ConfereSenha(QStringLiteral("abc"), QStringLiteral("902fbdd2b1df0c4f70b4a5d23525e932")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("ABD"), QStringLiteral("902FBDD2B1DF0C4F70B4A5D23525E932")));
    EXPECT_FALSE(HashesIguais(QStringLiteral("AB"), QStringLiteral("ABC")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("ABC"), QString()));
}

TEST(Senhas, SuporteSoExisteComHashNaInstalacao)
{
    QTemporaryDir pasta;
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON"))) << "nenhuma senha embutida";
    DefineSenhaSuporte(QStringLiteral("OUTRA"));
    EXPECT_TRUE(SuporteConfigurado());
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("outra"))) << "exatamente como digitada";
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON")));
    QFile f(Instalacao::arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("OUTRA")) << "a senha não fica em claro";
    DefineSenhaSuporte(QString());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));
    Instalacao::defineArquivo({});
}

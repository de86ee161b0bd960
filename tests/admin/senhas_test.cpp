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

TEST(Senhas, SuporteSoExisteComHashLentoNaInstalacao)
{
    QTemporaryDir pasta;
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON"))) << "nenhuma senha embutida";
    DefineSenhaSuporte(QStringLiteral("OUTRA"));
    EXPECT_TRUE(SuporteConfigurado());
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("outra"))) << "exatamente como digitada";
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA ")));
    EXPECT_FALSE(ConfereSenhaSuporte(QString()));
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON")));

    // PBKDF2-HMAC-SHA256 with its work factor and a random salt, never the password itself.
    const QString guardado = Instalacao::valor(QStringLiteral("suporte/senha")).toString();
    const QStringList partes = guardado.split(u'$');
    ASSERT_EQ(partes.size(), 4) << guardado.toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(partes[1].toInt(), IteracoesSenhaSuporte);
    EXPECT_GE(IteracoesSenhaSuporte, 600000);
    EXPECT_EQ(partes[2].size(), 32) << "16 bytes de sal";
    EXPECT_EQ(partes[3].size(), 64) << "32 bytes de chave";
    QFile f(Instalacao::arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("OUTRA")) << "a senha não fica em claro";
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});

    // The same password again gets another salt.
    DefineSenhaSuporte(QStringLiteral("OUTRA"));
    const QString outro = Instalacao::valor(QStringLiteral("suporte/senha")).toString();
    EXPECT_NE(outro.split(u'$').value(2), partes[2]);
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));

    DefineSenhaSuporte(QString());
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));
    Instalacao::defineArquivo({});
}

TEST(Senhas, HashDeSuporteDanificadoOuAntigoNaoAbreNada)
{
    QTemporaryDir pasta;
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    DefineSenhaSuporte(QStringLiteral("OUTRA"), 1000);
    const QStringList bom = Instalacao::valor(QStringLiteral("suporte/senha")).toString().split(u'$');
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA"))) << "o fator de trabalho guardado é o usado";
    const auto troca = [&](int parte, const QString &valor) {
        QStringList p = bom;
        p[parte] = valor;
        return p.join(u'$');
    };
    const QString casos[] = {
        QString(),
        QStringLiteral("abc"),
        troca(0, QStringLiteral("sha256")),
        troca(1, QStringLiteral("0")),
        troca(1, QStringLiteral("99999999999")),
        troca(2, QStringLiteral("00")),
        troca(3, bom[3].left(62)),
        troca(3, QString(64, u'0')),
    };
    for (const QString &c : casos) {
        Instalacao::defineValor(QStringLiteral("suporte/senha"), c);
        EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA"))) << c.toStdString();
    }
    // The unsalted single round of earlier versions is no support password.
    Instalacao::defineValor(QStringLiteral("suporte/senha"), QString());
    Instalacao::defineValor(QStringLiteral("suporte/sal"), QStringLiteral("00112233"));
    Instalacao::defineValor(QStringLiteral("suporte/hash"),
                            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_FALSE(SuporteConfigurado());
    DefineSenhaSuporte(QStringLiteral("NOVA"), 1000);
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/hash")).isValid()) << "o formato antigo sai do arquivo";
    Instalacao::defineArquivo({});
}

#include "admin/senhas.h"
#include "core/base/instalacao.h"
#include "core/base/textos.h"
#include "bancoteste.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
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
    // The password edits keep "ß", "µ" and "ÿ" as typed (their capitals are
    // not stored texts): the hash still takes "ß" as "SS" and the others as
    // "?", as the stored hashes were made.
    for (const QString &digitada : {QStringLiteral("straße µ ÿ"), EmMaiusculas(QStringLiteral("straße µ ÿ")),
                                    QStringLiteral("STRASSE ? ?")})
        EXPECT_EQ(HashSenha(digitada), QStringLiteral("83299B17ED4F3635636AC1725C79C6FB")) << digitada.toStdString();
    EXPECT_TRUE(ConfereSenha(QStringLiteral("abc"), QStringLiteral("902fbdd2b1df0c4f70b4a5d23525e932")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("ABD"), QStringLiteral("902FBDD2B1DF0C4F70B4A5D23525E932")));
    EXPECT_FALSE(HashesIguais(QStringLiteral("AB"), QStringLiteral("ABC")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("ABC"), QString()));
}

namespace {
// The support password lives in the database's configuration row; every
// change leaves its audit row.
class SenhaSuporte : public teste::ComBanco {
protected:
    QString guardado() { return umValor(QStringLiteral("select cfg_senhasuporte from config where cfg_codigo = 1")).toString(); }
    void guarda(const QString &valor)
    {
        dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_senhasuporte) values (1, ?) "
                                    "matching (cfg_codigo)"),
                     {valor});
    }
    QStringList auditoria()
    {
        QStringList r;
        QSqlQuery q = dm().executa(QStringLiteral("select log_sql from logsql where log_tela = 'Senha de suporte' "
                                                  "and log_acao = 'U' order by log_codigo"));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
};
}  // namespace

TEST_F(SenhaSuporte, SoExisteComHashLentoNoBanco)
{
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON"))) << "nenhuma senha embutida";
    DefineSenhaSuporte(QStringLiteral("OUTRA"), 1000, QStringLiteral("teste"));
    EXPECT_TRUE(SuporteConfigurado());
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("outra"))) << "exatamente como digitada";
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA ")));
    EXPECT_FALSE(ConfereSenhaSuporte(QString()));
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("KP4LIRVON")));

    // PBKDF2-HMAC-SHA256 with its work factor and a random salt, never the password itself.
    const QStringList partes = guardado().split(u'$');
    ASSERT_EQ(partes.size(), 4) << guardado().toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(partes[1].toInt(), 1000);
    EXPECT_GE(IteracoesSenhaSuporte, 600000);
    EXPECT_EQ(partes[2].size(), 32) << "16 bytes de sal";
    EXPECT_EQ(partes[3].size(), 64) << "32 bytes de chave";
    EXPECT_FALSE(guardado().toUpper().contains(QStringLiteral("OUTRA"))) << "a senha não fica em claro";
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/senha")).isValid()) << "nada no arquivo da estação";

    // The same password again gets another salt.
    DefineSenhaSuporte(QStringLiteral("OUTRA"), 1000, QStringLiteral("teste"));
    EXPECT_NE(guardado().split(u'$').value(2), partes[2]);
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));

    DefineSenhaSuporte(QString(), 1000, QStringLiteral("teste"));
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA")));

    // Every change is audited, with neither the password nor its hash.
    const QStringList linhas = auditoria();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (teste)"),
                                   QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (teste)"),
                                   QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE REMOVIDA (teste)")}));
}

TEST_F(SenhaSuporte, HashDanificadoOuAntigoNaoAbreNada)
{
    DefineSenhaSuporte(QStringLiteral("OUTRA"), 1000);
    const QStringList bom = guardado().split(u'$');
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
        guarda(c);
        EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("OUTRA"))) << c.toStdString();
    }
    // The unsalted single round of still earlier versions is no support
    // password, and leaves the file.
    guarda(QString());
    Instalacao::defineValor(QStringLiteral("suporte/sal"), QStringLiteral("00112233"));
    Instalacao::defineValor(QStringLiteral("suporte/hash"),
                            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_FALSE(TrazSenhaSuporteDaInstalacao());
    EXPECT_FALSE(SuporteConfigurado());
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/hash")).isValid()) << "o formato antigo sai do arquivo";
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/sal")).isValid());
}

// A hash an earlier version kept in the settings file goes into a database
// that has none, once, audited; the file then decides nothing.
TEST_F(SenhaSuporte, HashDoArquivoAntigoVaiParaOBancoUmaVez)
{
    DefineSenhaSuporte(QStringLiteral("DOARQUIVO"), 1000);
    const QString doArquivo = guardado();
    guarda(QString());
    Instalacao::defineValor(QStringLiteral("suporte/senha"), doArquivo);
    EXPECT_FALSE(SuporteConfigurado()) << "o arquivo sozinho não define senha";

    EXPECT_TRUE(TrazSenhaSuporteDaInstalacao());
    EXPECT_EQ(guardado(), doArquivo);
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/senha")).isValid()) << "sai do arquivo";
    EXPECT_TRUE(ConfereSenhaSuporte(QStringLiteral("DOARQUIVO")));
    EXPECT_EQ(auditoria().last(),
              QStringLiteral("UPDATE CONFIG: SENHA DE SUPORTE TROCADA (trazida das configurações da instalação)"));
    EXPECT_FALSE(auditoria().last().contains(doArquivo.split(u'$').value(3)));

    // With a password in the database, a hash written into the file later
    // replaces nothing and is dropped.
    const qsizetype linhas = auditoria().size();
    DefineSenhaSuporte(QStringLiteral("INTRUSO"), 1000);
    const QString intruso = guardado();
    guarda(doArquivo);
    Instalacao::defineValor(QStringLiteral("suporte/senha"), intruso);
    EXPECT_FALSE(TrazSenhaSuporteDaInstalacao());
    EXPECT_EQ(guardado(), doArquivo);
    EXPECT_FALSE(ConfereSenhaSuporte(QStringLiteral("INTRUSO")));
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("suporte/senha")).isValid());
    EXPECT_EQ(auditoria().size(), linhas + 1) << "só a troca do teste";
}

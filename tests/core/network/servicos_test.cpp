/*
 * Exercises the SMS, map and e-mail account functions through the settings they read from the
 * shared session. The fixture prepares that session, sends the error log to a temporary folder and
 * collects user messages in a list, so a test can tell what was logged from what was shown. SMS
 * requests go to a local HTTP server that records them, and map addresses to a replaced URL
 * opener. These handlers are global and must be cleared before the objects they capture go away.
 */
#include "core/network/servicos.h"

#include "core/base/carimbos.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "servidorhttp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace velkor;
using velkor::teste::ServidorHttp;

namespace {

class Servicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session outlives a test, so it is reset first; values left by an earlier test would
        // otherwise reach the service calls.
        reiniciaSessao();
        DefineArquivoLogErro(pasta.filePath(QStringLiteral("velkor.log")));
        // The handler captures this, so it may run only while the fixture is alive; TearDown
        // replaces it with an empty one.
        DefineCapturaMensagem([this](const QString &t, int tipo) {
            mensagens.emplace_back(t, tipo);
            return 0x400;
        });
        auto &s = sessao();
        s.InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
        s.InfoUsuario.Usr_Codigo = 12;
        s.InfoUsuario.Usr_Nome = QStringLiteral("MARIA");
    }
    void TearDown() override
    {
        DefineCapturaMensagem({});
        DefineArquivoLogErro({});
    }
    // Returns an empty string when the file can't be opened, so an empty log() also covers the
    // case where nothing was ever written. The bytes are decoded as Latin-1, which the search for
    // "não configurado" depends on.
    QString log() const
    {
        QFile f(pasta.filePath(QStringLiteral("velkor.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir pasta;
    std::vector<std::pair<QString, int>> mensagens;
};

}  // namespace

TEST_F(Servicos, EnviaSmsCodificaCadaValor)
{
    ServidorHttp servidor;
    sessao().InfoCfg.Cfg_wsSms = servidor.base() + QStringLiteral("/sms/envia.php");
    // The characters & # + = % and the space have a meaning in a URL, so a value pasted in raw
    // would be split, cut or altered.
    const QString texto = QStringLiteral("Olá & bem-vindo #1 a+b=c 100%");
    EXPECT_TRUE(EnviaSms(QStringLiteral("(11) 98765-4321"), texto));

    ASSERT_EQ(servidor.pedidos().size(), 1);
    const auto &p = servidor.pedidos()[0];
    EXPECT_EQ(p.metodo, "GET");
    EXPECT_TRUE(p.alvo.startsWith("/sms/envia.php?hremissao="));
    EXPECT_FALSE(p.alvo.contains('#'));
    EXPECT_FALSE(p.alvo.contains('+'));
    EXPECT_FALSE(p.alvo.contains(' '));
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/x-www-form-urlencoded");

    const auto params = teste::parametros(p.alvo);
    ASSERT_EQ(params.size(), 8);
    const QStringList nomes = {QStringLiteral("hremissao"), QStringLiteral("destinatario"), QStringLiteral("cliente"),
                               QStringLiteral("usuario"),   QStringLiteral("ipwan"),        QStringLiteral("iplan"),
                               QStringLiteral("computador"), QStringLiteral("texto")};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(params[i].first, nomes[i]);
    EXPECT_EQ(params[0].second.size(), 5);
    EXPECT_EQ(params[1].second, QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(params[2].second, QStringLiteral("0042"));
    EXPECT_EQ(params[3].second, QStringLiteral("MARIA"));
    EXPECT_EQ(params[4].second, IpLocal());
    EXPECT_EQ(params[6].second, NomeComputador());
    // Spaces arrive as underscores, while the other special characters come back unchanged after
    // decoding.
    EXPECT_EQ(params[7].second, QStringLiteral("Olá_&_bem-vindo_#1_a+b=c_100%"));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Servicos, EnviaSmsFalhaNaoEhSucesso)
{
    {
        ServidorHttp servidor;
        servidor.defineResposta(500, "quebrou");
        sessao().InfoCfg.Cfg_wsSms = servidor.base() + QStringLiteral("/sms");
        EXPECT_FALSE(EnviaSms(QStringLiteral("11999990000"), QStringLiteral("oi")));
        // One request in total: an HTTP 500 isn't retried.
        EXPECT_EQ(servidor.pedidos().size(), 1);
    }
    EXPECT_TRUE(log().contains(QStringLiteral("HTTP 500")));

    // Opening a server and closing it gives an address on which nothing listens any more, so the
    // connection itself fails.
    ServidorHttp fechado;
    const QString base = fechado.base();
    fechado.fecha();
    sessao().InfoCfg.Cfg_wsSms = base + QStringLiteral("/sms");
    EXPECT_FALSE(EnviaSms(QStringLiteral("11999990000"), QStringLiteral("oi")));

    sessao().InfoCfg.Cfg_wsSms.clear();
    EXPECT_FALSE(EnviaSms(QStringLiteral("11999990000"), QStringLiteral("oi")));
    EXPECT_TRUE(log().contains(QStringLiteral("não configurado")));
    EXPECT_TRUE(mensagens.empty());  // nothing shown to the user
}

TEST_F(Servicos, MostraMapaAbreEnderecoCodificado)
{
    QUrl aberto;
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    MostraMapa(QStringLiteral("Rua A & B #2"), QStringLiteral("10"), QStringLiteral("São Paulo"));
    // The opener writes to the local aberto and must not remain installed after this test.
    DefineAbridorUrl({});
    EXPECT_EQ(aberto.scheme(), QStringLiteral("https"));
    EXPECT_EQ(aberto.path(), QStringLiteral("/maps"));
    const QUrlQuery q(aberto);
    // The separators differ: comma and space before the number, a bare comma before the city. An
    // unescaped & would end q after "Rua A ", and an unescaped # would move the rest into the
    // fragment.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Rua A & B #2, 10,São Paulo"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("hl")), QStringLiteral("pt-BR"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cd")), QStringLiteral("1"));
    EXPECT_FALSE(aberto.hasFragment());
}

TEST_F(Servicos, ContasDeEmailDaSessao)
{
    auto &s = sessao();
    s.InfoMailCliente.Mail_host = QStringLiteral("smtp.empresa.com.br");
    s.InfoMailCliente.Mail_userName = QStringLiteral("Contato@Empresa.com.br");
    s.InfoMailCliente.Mail_password = QStringLiteral("x");
    s.InfoMailCliente.Mail_Port = 587;
    s.InfoMailCliente.Mail_TLS = true;
    const ContaEmail c = ConfiguraAcbrMail();
    EXPECT_EQ(c.host, QStringLiteral("smtp.empresa.com.br"));
    // The sender is the login in lower case; the login itself keeps its capitals.
    EXPECT_EQ(c.remetente, QStringLiteral("contato@empresa.com.br"));
    EXPECT_EQ(c.usuario, QStringLiteral("Contato@Empresa.com.br"));
    EXPECT_EQ(c.porta, 587);
    EXPECT_TRUE(c.tls);
    EXPECT_FALSE(c.ssl);

    s.InfoMail.Mail_host = QStringLiteral("smtp.fabricante.com");
    s.InfoMail.Mail_Adress = QStringLiteral("erros@fabricante.com");
    s.InfoMail.Mail_text = QStringLiteral("suporte@fabricante.com");
    s.InfoMail.Mail_Port = 465;
    s.InfoMail.Mail_SSL = true;
    const ContaEmail d = ConfiguraIndySmtp();
    EXPECT_EQ(d.host, QStringLiteral("smtp.fabricante.com"));
    // Here the sender comes from Mail_text, not from Mail_Adress, which holds a different address
    // to tell them apart.
    EXPECT_EQ(d.remetente, QStringLiteral("suporte@fabricante.com"));
    EXPECT_EQ(d.porta, 465);
    EXPECT_TRUE(d.ssl);
}

/*
 * Sends mail through EnviaEmail to a local SMTP server that keeps what it receives, then compares
 * the envelope and the raw message with what was asked for. The failure cases check the returned
 * result and that nothing reached the server.
 */
#include "servidores.h"

#include "core/network/email.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace velkor;
using velkor::teste::ServidorSmtp;

namespace {
// Cuts at the first blank line, where the headers end, so that a match can't come from the text or
// an attachment.
QByteArray cabecalhos(const QByteArray &conteudo) { return conteudo.left(conteudo.indexOf("\r\n\r\n")); }

// The file is closed when f goes out of scope, so the data is on disk before the path is used. The
// caller's folder has to outlive the sending.
QString escreve(const QTemporaryDir &pasta, const QString &nome, const QByteArray &dados)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return caminho;
}

// The user and password match those the tests give the server, so a test that wants a failure
// spoils just one field.
ContaEmail conta(int porta)
{
    ContaEmail c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = porta;
    c.usuario = QStringLiteral("envio@empresa.com.br");
    c.senha = QStringLiteral("segredo123");
    c.remetente = QStringLiteral("envio@empresa.com.br");
    c.nomeRemetente = QStringLiteral("EMPRESA INFORMA");
    return c;
}
}  // namespace

TEST(Email, ChegaComAnexosEOcultoSoNoEnvelope)
{
    ServidorSmtp servidor(QStringLiteral("envio@empresa.com.br"), QStringLiteral("segredo123"));
    QTemporaryDir pasta;
    // Long enough for its base64 to take many lines.
    const QByteArray pdf = QByteArray("%PDF-1.4 guia médico ") + QByteArray(5000, 'x');
    MensagemEmail m;
    m.para = {QStringLiteral("cliente@exemplo.com")};
    m.copia = {QStringLiteral("COPIA@EXEMPLO.COM")};
    m.copiaOculta = {QStringLiteral("oculto@exemplo.com")};
    m.assunto = QStringLiteral("GUIA MÉDICO");
    m.texto = QStringLiteral("Segue a guia médica atualizada.\nAtenciosamente.");
    m.anexos = {escreve(pasta, QStringLiteral("guiamedico.pdf"), pdf),
                escreve(pasta, QStringLiteral("caixa.pdf"), QByteArray("%PDF caixa"))};

    const ResultadoEmail r = EnviaEmail(conta(servidor.porta()), m);
    ASSERT_TRUE(r.enviado) << r.erro.toStdString();

    const auto recebidos = servidor.recebidos();
    ASSERT_EQ(recebidos.size(), 1);
    const auto &e = recebidos.first();
    EXPECT_EQ(e.de, QStringLiteral("envio@empresa.com.br"));
    // The envelope holds all three kinds of recipient, and the address in capitals arrives as
    // written.
    EXPECT_EQ(e.para, (QStringList{QStringLiteral("cliente@exemplo.com"), QStringLiteral("COPIA@EXEMPLO.COM"),
                                   QStringLiteral("oculto@exemplo.com")}));
    const QByteArray cab = cabecalhos(e.conteudo);
    EXPECT_TRUE(cab.contains("To: cliente@exemplo.com\r\n"));
    EXPECT_TRUE(cab.contains("Cc: COPIA@EXEMPLO.COM\r\n"));
    // The accented letter can't travel as plain ASCII in a header, so the subject goes as a base64
    // encoded word.
    EXPECT_TRUE(cab.contains("Subject: =?UTF-8?B?" + QStringLiteral("GUIA MÉDICO").toUtf8().toBase64() + "?="));
    EXPECT_FALSE(e.conteudo.contains("oculto"));
    EXPECT_FALSE(e.conteudo.toLower().contains("\r\nbcc:"));  // the boundary is random hex: look for the header
    EXPECT_TRUE(e.conteudo.contains("filename=\"guiamedico.pdf\""));
    EXPECT_TRUE(e.conteudo.contains("filename=\"caixa.pdf\""));
    EXPECT_TRUE(e.conteudo.contains("charset=ISO-8859-1"));
    // The attachment and the text travel intact.
    EXPECT_TRUE(e.conteudo.contains(pdf.toBase64().left(76)));
    // The text has 47 bytes in Latin-1, which makes 64 base64 characters and fits on one line, so
    // it can be compared whole.
    EXPECT_TRUE(e.conteudo.contains(QStringLiteral("Segue a guia médica atualizada.\nAtenciosamente.").toLatin1().toBase64()));
}

// Each case starts from a working account and message and spoils one thing.
TEST(Email, FalhasSaoRelatadasComoFalha)
{
    ServidorSmtp servidor(QStringLiteral("envio@empresa.com.br"), QStringLiteral("segredo123"));
    MensagemEmail m;
    m.para = {QStringLiteral("cliente@exemplo.com")};
    m.assunto = QStringLiteral("x");

    ContaEmail senhaErrada = conta(servidor.porta());
    senhaErrada.senha = QStringLiteral("errada");
    ResultadoEmail r = EnviaEmail(senhaErrada, m);
    EXPECT_FALSE(r.enviado);
    EXPECT_FALSE(r.erro.isEmpty());
    // The error text may be shown or logged, so it must not repeat the password.
    EXPECT_FALSE(r.erro.contains(QStringLiteral("errada")));

    MensagemEmail semAnexo = m;
    semAnexo.anexos = {QStringLiteral("/nao/existe.pdf")};
    r = EnviaEmail(conta(servidor.porta()), semAnexo);
    EXPECT_FALSE(r.enviado);
    // The message has to name the file, so that the user knows which attachment is missing.
    EXPECT_TRUE(r.erro.contains(QStringLiteral("/nao/existe.pdf")));

    ContaEmail exigeTls = conta(servidor.porta());
    exigeTls.tls = true;  // the sink offers no STARTTLS: must not fall back to plain text
    r = EnviaEmail(exigeTls, m);
    EXPECT_FALSE(r.enviado);

    // Covers the three attempts above together: none of them may deliver a message, not even one
    // without its attachment.
    EXPECT_TRUE(servidor.recebidos().isEmpty());

    ContaEmail ninguem = conta(1);  // nothing listens there
    r = EnviaEmail(ninguem, m);
    EXPECT_FALSE(r.enviado);
}

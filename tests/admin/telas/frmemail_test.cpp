/*
 * Sends mail from the e-mail dialog to an SMTP server run by the test and checks what arrives,
 * what the user is told and how the dialog closes. The server is created first because its port
 * goes into the company's account, which is saved, read back and placed in the session before the
 * dialog is built. The helpers then fill the dialog and the tests press the send button. The last
 * test needs neither server nor database and checks how the dialog's fields become a message.
 */
#include "bancoteste.h"
#include "servidores.h"

#include "admin/empresa.h"
#include "admin/telas/frmemail.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/network/servicos.h"
#include "core/base/sessao.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velkor;
using velkor::teste::ServidorSmtp;

namespace {
// Shared by the server and the company's account, so a login succeeds when a test passes the same
// password to both.
const QString Usuario = QStringLiteral("envio@empresa.com.br");
const QString Senha = QStringLiteral("segredo123");

// Cuts at the first blank line, which in a mail message ends the headers, so the checks on To and
// Cc cannot be met by text in the body.
QByteArray cabecalhos(const QByteArray &conteudo) { return conteudo.left(conteudo.indexOf("\r\n\r\n")); }
}  // namespace

class DialogoEmail : public velkor::teste::ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        instalacaoComChave();
    }
    void TearDown() override
    {
        // The installation file is set through a static call and would outlast the test, so it is
        // reset before the base fixture is taken down.
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    // The company's account as the login leaves it in the session: saved
    // through the company editor (password enciphered) and read back.
    void contaDaEmpresa(int porta, const QString &senha)
    {
        Empresa e;
        e.razao = QStringLiteral("EMPRESA");
        e.ctcCodigo = 1;
        e.cidCodigo = 1;
        // Update or insert with matching makes the helper repeatable: the city and the cost centre
        // that the company refers to exist once, however often this runs.
        dm().executa(QStringLiteral("update or insert into cidade (cid_codigo, cid_descricao, cid_uf) "
                                    "values (1, 'CURITIBA', 'PR') matching (cid_codigo)"));
        dm().executa(QStringLiteral("update or insert into centrocusto (ctc_codigo, ctc_descricao) "
                                    "values (1, 'ADMINISTRATIVO') matching (ctc_codigo)"));
        e.mailSmtp = QStringLiteral("127.0.0.1");
        e.mailPorta = QString::number(porta);
        e.mailUsuario = Usuario;
        e.mailSenha = senha;
        // ASSERT is allowed here because the helper returns void, but a failure leaves only the
        // helper and the calling test goes on.
        ASSERT_TRUE(ConfirmaEmpresa(dm(), e).ok());
        sessao().InfoMailCliente = ContaEmailEmpresa(*CarregaEmpresa(dm(), e.codigo));
    }

    // Writes a real file in the test database's folder and returns its path. The QFile closes when
    // the function ends, so the data is on disk before the dialog reads it.
    QString anexo(const QString &nome, const QByteArray &dados)
    {
        const QString caminho = banco().pasta() + u'/' + nome;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return caminho;
    }

    // The caller's part: attachments, subject and text; then the user types.
    void preenche(TFrmEmail &dialogo)
    {
        dialogo.mmAnexos->clear();
        dialogo.mmAnexos->appendPlainText(anexo(QStringLiteral("guia.pdf"), "%PDF-1.4 guia"));
        dialogo.mmAnexos->appendPlainText(anexo(QStringLiteral("lista.pdf"), "%PDF-1.4 lista"));
        dialogo.edtAssunto->setText(QStringLiteral("GUIA MÉDICO"));
        dialogo.mmMensagem->setPlainText(QStringLiteral("Segue a guia médica."));
        dialogo.show();
        EXPECT_FALSE(dialogo.btGravar->isEnabled()) << "Enviar espera o destinatário";
        QTest::keyClicks(dialogo.edtPara, QStringLiteral("cliente@exemplo.com"));
        EXPECT_TRUE(dialogo.btGravar->isEnabled());
        // The keys were typed in lower case and the field shows capitals. The message later
        // carries this address in lower case again, while the copies keep their capitals.
        EXPECT_EQ(dialogo.edtPara->text(), QStringLiteral("CLIENTE@EXEMPLO.COM"));
        QTest::keyClicks(dialogo.edtCC, QStringLiteral("copia@exemplo.com"));
        QTest::keyClicks(dialogo.edtCCO, QStringLiteral("oculto@exemplo.com"));
    }
};

TEST_F(DialogoEmail, ChegaComCopiaVisivelEOcultaSoNoEnvelope)
{
    ServidorSmtp servidor(Usuario, Senha);
    contaDaEmpresa(servidor.porta(), Senha);

    // The account is already in the session when ConfiguraAcbrMail() is called, which is why
    // contaDaEmpresa() comes first.
    TFrmEmail dialogo(nullptr, ConfiguraAcbrMail());
    preenche(dialogo);
    QTest::mouseClick(dialogo.btGravar, Qt::LeftButton);

    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("E-Mail enviado com sucesso."));
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);

    const auto recebidos = servidor.recebidos();
    ASSERT_EQ(recebidos.size(), 1);
    const auto &e = recebidos.first();
    EXPECT_EQ(e.de, Usuario);
    // The envelope lists all three recipients, the hidden one included, since delivery goes by the
    // envelope; the headers checked below must not show him.
    EXPECT_EQ(e.para, (QStringList{QStringLiteral("cliente@exemplo.com"), QStringLiteral("COPIA@EXEMPLO.COM"),
                                   QStringLiteral("OCULTO@EXEMPLO.COM")}));
    const QByteArray cab = cabecalhos(e.conteudo);
    EXPECT_TRUE(cab.contains("To: cliente@exemplo.com\r\n"));
    EXPECT_TRUE(cab.contains("Cc: COPIA@EXEMPLO.COM\r\n"));
    // '@' never occurs in base64, so the address cannot show up by chance in an attachment.
    EXPECT_FALSE(e.conteudo.toLower().contains("oculto@exemplo.com")) << "a cópia oculta não aparece em cabeçalho algum";
    // A line break is put in front so that a Bcc header on the very first line would be found too.
    EXPECT_FALSE(("\r\n" + e.conteudo.toLower()).contains("\r\nbcc:"));
    EXPECT_TRUE(e.conteudo.contains("filename=\"guia.pdf\""));
    EXPECT_TRUE(e.conteudo.contains("filename=\"lista.pdf\""));
    EXPECT_TRUE(e.conteudo.contains("charset=ISO-8859-1"));
}

TEST_F(DialogoEmail, LoginRecusadoEFalhaEFechaODialogo)
{
    ServidorSmtp servidor(Usuario, Senha);
    // The company is saved with a password other than the server's, so the connection works and
    // the login is what fails.
    contaDaEmpresa(servidor.porta(), QStringLiteral("senhaerrada"));

    TFrmEmail dialogo(nullptr, ConfiguraAcbrMail());
    preenche(dialogo);
    QTest::mouseClick(dialogo.btGravar, Qt::LeftButton);

    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Falha no envio de e-mail."));
    EXPECT_EQ(mensagens[0].second, MsgInformacao);
    EXPECT_FALSE(dialogo.isVisible());
    // A failed send closes the dialog as well, so the caller can tell it from success by Rejected
    // alone.
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_TRUE(servidor.recebidos().isEmpty());
    // The log must name the form for support, yet not contain the password that was tried.
    const QString log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("FrmEmail")));
    EXPECT_FALSE(log.contains(QStringLiteral("senhaerrada")));
}

TEST_F(DialogoEmail, AnexoQueFaltaEFalha)
{
    ServidorSmtp servidor(Usuario, Senha);
    contaDaEmpresa(servidor.porta(), Senha);
    TFrmEmail dialogo(nullptr, ConfiguraAcbrMail());
    // The path points to a file that was never created; the recipient typed next is enough to
    // enable the send button.
    dialogo.mmAnexos->setPlainText(banco().pasta() + QStringLiteral("/sumiu.pdf"));
    dialogo.show();
    QTest::keyClicks(dialogo.edtPara, QStringLiteral("a@b.com"));
    QTest::mouseClick(dialogo.btGravar, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Falha no envio de e-mail."));
    // The missing attachment stops the whole message: nothing is delivered without it.
    EXPECT_TRUE(servidor.recebidos().isEmpty());
}

TEST(MontaEmailDialogo, CamposViramAMensagem)
{
    // The recipient loses its outer blanks and its capitals, a copy field of blanks alone counts
    // as empty, and the empty path between the two attachments is dropped, leaving two.
    const MensagemEmail m = MontaEmailDialogo(QStringLiteral(" FULANO@X.COM "), QString(), QStringLiteral("  "),
                                              QStringLiteral("A"), QStringLiteral("B"),
                                              {QStringLiteral("/tmp/a.pdf"), QString(), QStringLiteral("/tmp/b.pdf")});
    EXPECT_EQ(m.para, QStringList{QStringLiteral("fulano@x.com")});
    EXPECT_TRUE(m.copia.isEmpty());
    EXPECT_TRUE(m.copiaOculta.isEmpty());
    EXPECT_EQ(m.anexos, (QStringList{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")}));
    EXPECT_EQ(m.charset, QStringLiteral("ISO-8859-1"));

    // Copies keep the case they were given, unlike the recipient.
    const MensagemEmail c = MontaEmailDialogo(QStringLiteral("A@B.COM"), QStringLiteral("C@D.COM"),
                                              QStringLiteral("E@F.COM"), {}, {}, {});
    EXPECT_EQ(c.copia, QStringList{QStringLiteral("C@D.COM")});
    EXPECT_EQ(c.copiaOculta, QStringList{QStringLiteral("E@F.COM")});
}

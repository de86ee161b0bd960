/*
 * Checks what becomes of an exception that escapes an event handler: it goes to the error log and
 * to the day's error file, and a report window shows it and can send it by e-mail. The fixture
 * throws from a real event, while a timer armed beforehand closes the modal window and keeps its
 * text. The other cases cover errors that skip some of these steps, and the sending itself, run
 * against a local SMTP server whose received messages are inspected. Session and installation
 * settings are shared state, so the tests that depend on them set them before raising or sending.
 */
#include "bancoteste.h"
#include "servidores.h"

#include "core/shell/errosaplicacao.h"
#include "core/base/instalacao.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/network/transferencia.h"

#include <QFile>
#include <QTimer>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
// Runs acao from inside event(), so that a throw leaves through Qt's event delivery and not
// through the test body. Other event types keep QObject's handling.
class Lancador : public QObject {
public:
    std::function<void()> acao;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            acao();
            return true;
        }
        return QObject::event(e);
    }
};

// A file that cannot be opened reads as an empty text, the same as an empty file.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

class ErrosDaAplicacao : public ComBanco {
protected:
    // Raises the exception inside an event handler, as a screen would.
    void lanca(std::function<void()> acao)
    {
        Lancador l;
        l.setObjectName(QStringLiteral("lancador"));
        l.acao = std::move(acao);
        QEvent e(QEvent::User);
        // sendEvent delivers before it returns, so l and e can live on the stack and the effects
        // can be checked as soon as lanca ends.
        QApplication::sendEvent(&l, &e);
    }

    // The report window is modal: close it as soon as it is up, keeping its text.
    void fechaRelatorioQuandoAbrir()
    {
        // A zero timer fires only once an event loop runs, here the one of the modal window. It
        // must therefore be armed before lanca, once for each report expected.
        QTimer::singleShot(0, [this] {
            if (auto *r = TFrmReportarErro::aberta()) {
                // Overwritten by each report: after two, it holds the text of the second.
                textoRelatorio = r->textoErros();
                ++relatorios;
                r->reject();
            }
        });
    }

    QString textoRelatorio;
    int relatorios = 0;
};

TEST_F(ErrosDaAplicacao, ExcecaoNaoTratadaVaiParaOLogEParaOArquivoDoDia)
{
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("JOAO");
    fechaRelatorioQuandoAbrir();
    lanca([] { throw std::runtime_error("falha de teste"); });
    fechaRelatorioQuandoAbrir();
    lanca([] { throw std::out_of_range("índice fora"); });

    EXPECT_EQ(relatorios, 2);
    const QString log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral(" Form: FrmVelkor Erro: [falha de teste] Sql: [APPLICATION]\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Erro: [índice fora] Sql: [APPLICATION]")));

    const QString dia = leArquivo(ArquivoErroDoDia(QDate::currentDate()));
    const QStringList linhas = dia.split(u'\n', Qt::SkipEmptyParts);
    // Empty parts are skipped, so the final line break adds no entry. The assertion also guards
    // the fixed indexes below.
    ASSERT_EQ(linhas.size(), 26);  // two blocks of 13 lines
    EXPECT_EQ(linhas[0], QString(50, u'-'));
    EXPECT_EQ(linhas[1], QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Hora: ")));
    EXPECT_EQ(linhas[3], QStringLiteral("Erro: falha de teste"));
    EXPECT_EQ(linhas[4], QStringLiteral("Classe: std::runtime_error"));
    EXPECT_EQ(linhas[5], QStringLiteral("Linha: 0"));
    EXPECT_EQ(linhas[6], QStringLiteral("Arquivo: "));
    EXPECT_EQ(linhas[7], QStringLiteral("Usuário: 3 - JOAO"));
    EXPECT_TRUE(linhas[8].startsWith(QStringLiteral("Unit: ")));
    EXPECT_TRUE(linhas[11].startsWith(QStringLiteral("IP.Lan: ")));
    EXPECT_EQ(linhas[12], QStringLiteral("Versão: ") + QStringLiteral(VELKOR_VERSAO));
    // The second block starts at index 13, so its error is at 13 + 3 = 16 and its class at 13 + 4
    // = 17.
    EXPECT_EQ(linhas[16], QStringLiteral("Erro: índice fora"));
    EXPECT_EQ(linhas[17], QStringLiteral("Classe: std::out_of_range"));
    // The second report shows both of the day's blocks.
    EXPECT_EQ(textoRelatorio.count(QString(50, u'-')), 2);
}

TEST_F(ErrosDaAplicacao, CasosIgnoradosOuSoNoLog)
{
    lanca([] { throw ErroTransferencia(QStringLiteral("Socket Error # 10054")); });
    // The blanks around the message must not stop it from being recognised: it stays out of the
    // log as well, while the transfer error above is still logged.
    lanca([] { throw std::runtime_error("  There is no default printer currently selected  "); });
    EXPECT_EQ(relatorios, 0);
    EXPECT_FALSE(QFile::exists(ArquivoErroDoDia(QDate::currentDate())));
    const QString log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro: [Socket Error # 10054] Sql: [APPLICATION]")));
    EXPECT_FALSE(log.contains(QStringLiteral("printer")));

    // While the report window is up, further errors add nothing.
    TFrmReportarErro aberta(QStringLiteral("x"));
    // The window only has to exist, it is never shown here. No closing timer is armed, so a second
    // modal report would leave the test waiting.
    lanca([] { throw std::runtime_error("durante o relatório"); });
    EXPECT_FALSE(logErro().contains(QStringLiteral("durante o relatório")));
    EXPECT_FALSE(QFile::exists(ArquivoErroDoDia(QDate::currentDate())));
}

TEST_F(ErrosDaAplicacao, RelatorioChegaPorEmailComACaptura)
{
    errosEsperados = true;
    velkor::teste::ServidorSmtp servidor(QStringLiteral("erros@fabricante.com"), QStringLiteral("s3nha"));
    // Comes before the defineValor calls, so that the settings are written to an ini in the test's
    // folder.
    Instalacao::defineArquivo(banco().pasta() + QStringLiteral("/instalacao.ini"));
    Instalacao::defineValor(QStringLiteral("email/servidor"), QStringLiteral("127.0.0.1"));
    Instalacao::defineValor(QStringLiteral("email/porta"), servidor.porta());
    Instalacao::defineValor(QStringLiteral("email/usuario"), QStringLiteral("erros@fabricante.com"));
    Instalacao::defineValor(QStringLiteral("email/senha"), QStringLiteral("s3nha"));
    Instalacao::defineValor(QStringLiteral("email/tls"), false);
    Instalacao::defineValor(QStringLiteral("email/destinatario_erros"), QStringLiteral("Suporte@Fabricante.com"));
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("CLI01");
    sessao().InfoCfg.Cfg_registro = QStringLiteral("Licenciado para:FUNERARIA MODELO");
    // The capture has to be on disk before the sending, which attaches it as erro.jpg.
    QImage(20, 20, QImage::Format_RGB32).save(ArquivoCapturaErro(), "JPG");

    TFrmReportarErro relatorio(QStringLiteral("Erro: falha de teste"));
    relatorio.autorizarEnvio();
    EXPECT_EQ(relatorio.result(), QDialog::Accepted);
    ASSERT_EQ(servidor.recebidos().size(), 1);
    const auto e = servidor.recebidos().first();
    // The address was configured with capitals and arrives in lower case.
    EXPECT_EQ(e.para, QStringList{QStringLiteral("suporte@fabricante.com")});
    EXPECT_TRUE(e.conteudo.contains("Subject: Novo erro encontrado no sistema Velkor"));
    EXPECT_TRUE(e.conteudo.contains("filename=\"erro.jpg\""));
    // 40 base64 characters stand for 30 bytes, here "Cliente....:CLI01 - FUNERARIA ", so the
    // comparison ends before a MIME line would wrap at 76. The name comes from Cfg_registro
    // without its "Licenciado para:" part.
    EXPECT_TRUE(e.conteudo.contains(
        QStringLiteral("Cliente....:CLI01 - FUNERARIA MODELO\n\nErro: falha de teste").toLatin1().toBase64().left(40)));
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Muito obrigado por sua ajuda, ela realmente é importante para nós "));

    // A refused login: says so, nothing looks sent, the window stays.
    Instalacao::defineValor(QStringLiteral("email/senha"), QStringLiteral("outra"));
    TFrmReportarErro falha(QStringLiteral("Erro: x"));
    falha.autorizarEnvio();
    EXPECT_NE(falha.result(), QDialog::Accepted);
    EXPECT_FALSE(falha.enviando());
    EXPECT_EQ(mensagens.back().second, MsgErro);
    // Still the one message of the first sending.
    EXPECT_EQ(servidor.recebidos().size(), 1);
    Instalacao::defineArquivo({});
}

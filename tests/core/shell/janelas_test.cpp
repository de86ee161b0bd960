// The small windows: personal message, About, downloader, the connection
// dialog's keys and the lost-connection dialog.

#include "ambienteinicio.h"

#include "core/shell/dialogopadrao.h"
#include "core/shell/frmavisoconexaodown.h"
#include "core/shell/frmconexao.h"
#include "core/shell/janelaslaterais.h"
#include "core/database/perfilconexao.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/shell/velkor.h"

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace velkor;

namespace {
// A one-file web server on 127.0.0.1 for the downloader.
class ServidorHttp : public QTcpServer {
public:
    explicit ServidorHttp(QByteArray corpo, int status = 200) : m_corpo(std::move(corpo)), m_status(status)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n")) return;
                const QByteArray motivo = m_status == 200 ? "OK" : "Not Found";
                s->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + motivo + "\r\nContent-Length: " +
                         QByteArray::number(m_corpo.size()) + "\r\nConnection: close\r\n\r\n" + m_corpo);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url(const QString &arquivo) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/utils/%2").arg(serverPort()).arg(arquivo));
    }

private:
    QByteArray m_corpo;
    int m_status;
};
}  // namespace

class Janelas : public velkor::teste::AmbienteInicio {};

TEST_F(Janelas, CaixasEMenusDosCamposEmPortugues)
{
    DefineCapturaMensagem({});  // the shell's own box, as the user gets it
    QStringList botoes;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa) {
            ADD_FAILURE() << "nenhuma caixa de pergunta aberta";
            return;
        }
        titulo = caixa->windowTitle();
        for (QAbstractButton *b : caixa->buttons()) botoes << b->text().remove(u'&');
        QTest::mouseClick(caixa->button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_FALSE(Pergunta(QStringLiteral("Deseja sair do sistema ?")));
    QCoreApplication::processEvents();  // a box that never opened is reported here, not in the next test
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(titulo, QStringLiteral("Confirmação"));

    QLineEdit campo;
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList itens;
    for (QAction *a : menu->actions())
        if (!a->isSeparator()) itens << a->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(itens.contains(QStringLiteral("Copiar"))) << itens.join(u'|').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Colar"))) << itens.join(u'|').toStdString();
}

TEST_F(Janelas, DownloadGravaNaPastaDoUsuarioENuncaNaDoPrograma)
{
    ServidorHttp servidor(QByteArray(200000, 'z'));
    TFrmDownload d(nullptr, 1);
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Download do suporte remoto"));
    EXPECT_EQ(d.pastaDestino, PastaDadosUsuario());
    EXPECT_NE(d.pastaDestino, PastaPrograma());
    QTemporaryDir destino;
    d.pastaDestino = destino.path();
    d.endereco = servidor.url(QStringLiteral("suporte.bin"));
    QSignalSpy fechou(&d, &QDialog::finished);
    d.bDownloadClick();
    EXPECT_FALSE(d.bDownload->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fechou.count() > 0; }, 10000));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(mostrou(QStringLiteral("Download concluído com sucesso.")));
    QFile f(destino.filePath(QStringLiteral("suporte.bin")));
    EXPECT_EQ(f.size(), 200000);
    EXPECT_FALSE(f.permissions() & QFile::ExeOwner);
}

TEST_F(Janelas, DownloadQueFalhaNaoDeixaArquivoELiberaOsBotoes)
{
    ServidorHttp servidor(QByteArray("nada"), 404);
    QTemporaryDir destino;
    TFrmDownload d(nullptr, 1);
    d.pastaDestino = destino.path();
    d.endereco = servidor.url(QStringLiteral("suporte.bin"));
    d.bDownloadClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.bDownload->isEnabled(); }, 10000));
    EXPECT_EQ(d.lConnectionInfo->text(), QStringLiteral("Download Encerrado..."));
    EXPECT_TRUE(d.bStop->isEnabled());
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("suporte.bin"))));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Janelas, CancelarAntesDeIniciarSoFecha)
{
    TFrmDownload d(nullptr, 1);
    QSignalSpy fechou(&d, &QDialog::finished);
    d.bStopClick();
    EXPECT_EQ(fechou.count(), 1);
}

TEST_F(Janelas, MensagemDoColaboradorSoComTexto)
{
    sessao().InfoUsuario.Usr_MsgBoasVindas = QStringLiteral("   \n  ");
    MostraMensagemColaborador();  // would block on a window if it showed one
    SUCCEED();
}

TEST_F(Janelas, MensagemDoColaboradorEnterAvancaEscConfirma)
{
    TFrmMensagemColaborador m(nullptr);
    QSignalSpy fechou(&m, &QDialog::finished);
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.edObs->setFocus();
    QTest::keyClick(m.edObs, Qt::Key_Return);
    EXPECT_EQ(fechou.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), m.btOk);
    QTest::keyClick(m.btOk, Qt::Key_Escape);
    ASSERT_EQ(fechou.count(), 1);
    EXPECT_EQ(m.result(), QDialog::Accepted) << "Esc vale o OK";
}

TEST_F(Janelas, SobreEmDezembroMostraLogoDeNatal)
{
    TFrmSobre natal(nullptr, QDate(2026, 12, 24));
    EXPECT_FALSE(natal.imLogoNatal->isHidden());
    EXPECT_TRUE(natal.imLogo->isHidden());
    TFrmSobre maio(nullptr, QDate(2026, 5, 2));
    EXPECT_TRUE(maio.imLogoNatal->isHidden());
    EXPECT_FALSE(maio.imLogo->isHidden());
}

TEST_F(Janelas, AvisoDeConexaoPerdidaIgnoraEnterEscEAltF4)
{
    TFrmAvisoConexaoDown aviso;
    aviso.show();
    QSignalSpy fechou(&aviso, &QDialog::finished);
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Escape)}) QTest::keyClick(&aviso, Qt::Key(tecla));
    QTest::keyClick(&aviso, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(aviso.close());
    EXPECT_EQ(fechou.count(), 0);
    QTest::mouseClick(aviso.Label4, Qt::LeftButton);
    EXPECT_EQ(fechou.count(), 1);
    EXPECT_TRUE(aviso.bDesejaReconectar);
}

TEST_F(Janelas, DialogoDeConexaoGravaComOKEEncerraComEsc)
{
    TFrmConexao dlg;
    EXPECT_TRUE(dlg.edSenha->text().isEmpty()) << "a senha do administrador do banco nunca vem preenchida";
    EXPECT_FALSE(dlg.edHost->isEnabled());
    dlg.edDatabase->setText(QStringLiteral("/srv/VELKOR.FDB"));
    dlg.rRede->click();
    EXPECT_TRUE(dlg.edHost->isEnabled());
    dlg.btOK->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Digite a senha do banco de dados."));
    EXPECT_EQ(dlg.focusWidget(), dlg.edSenha);
    dlg.edSenha->setText(QStringLiteral("digitada"));
    dlg.btOK->click();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[1].first, QStringLiteral("Digite o Ip ou Nome do Computador do Banco de Dados."));
    EXPECT_FALSE(PerfilConexao::existe());

    // A server that cannot be reached: "OK" tries it first, says why and
    // stores nothing.
    errosEsperados = true;
    dlg.edHost->setText(QStringLiteral("127.0.0.1"));
    dlg.edPorta->setText(QStringLiteral("1"));
    dlg.btOK->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(mensagens.size(), 3u);
    EXPECT_TRUE(mensagens[2].first.startsWith(
        QStringLiteral("Não foi possível conectar ao banco de dados \"127.0.0.1/1:/srv/VELKOR.FDB\":\n")))
        << mensagens[2].first.toStdString();
    EXPECT_EQ(dlg.focusWidget(), dlg.edHost);
    EXPECT_FALSE(PerfilConexao::existe());

    const QString banco = copiaTemplate(QStringLiteral("JANELAS.FDB"));
    dlg.rLocal->click();
    dlg.edDatabase->setText(banco);
    dlg.btOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(PerfilConexao::valor(QStringLiteral("database"))->toString(), banco);
    EXPECT_FALSE(PerfilConexao::valor(QStringLiteral("host")).has_value());
    EXPECT_FALSE(EncerramentoPedido());

    TFrmConexao outro;
    outro.show();
    QApplication::setActiveWindow(&outro);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outro));
    outro.edPorta->setFocus();
    QTest::keyClick(outro.edPorta, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), outro.edPorta) << "Enter passa ao campo seguinte";
    EXPECT_TRUE(outro.isVisible());
    EXPECT_FALSE(EncerramentoPedido());
    QTest::keyClick(&outro, Qt::Key_Escape);
    EXPECT_TRUE(EncerramentoPedido());
}

TEST_F(Janelas, F11PedeOSuporteRemotoEmQualquerJanela)
{
    TFrmVelkor j;
    j.show();
    QApplication::setActiveWindow(&j);
    QTest::keyClick(&j, Qt::Key_F11);
    // No address configured for the maker's remote support here.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first,
              QStringLiteral("O sistema não pode fazer o download do Suporte ZN4 tente novamente mais tarde."));
}

// The toolkit's own dialogs speak Brazilian Portuguese: the file dialog's
// columns, and its dates and sizes written the Brazilian way.
TEST_F(Janelas, DialogoDeArquivosEmPortugues)
{
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    QFileSystemModel modelo;
    QStringList colunas;
    for (int i = 0; i < 4; ++i) colunas << modelo.headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Tipo"),
                                    QStringLiteral("Data de modificação")}));
    // The model writes a file's date and size by the system's locale.
    const QLocale sistema = QLocale::system();
    EXPECT_EQ(sistema.toString(QDateTime(QDate(2026, 3, 4), QTime(10, 5)), QLocale::ShortFormat),
              QStringLiteral("04/03/2026 10:05"));
    EXPECT_EQ(sistema.formattedDataSize(1170), QStringLiteral("1,14 KiB"));
    // The C library's numbers keep their point.
    char numero[16];
    std::snprintf(numero, sizeof numero, "%.1f", 1.5);
    EXPECT_STREQ(numero, "1.5");
}

// A window larger than the office's screen, or placed past its edges, is
// shrunk and moved onto it whole; one that already fits stays where it is.
TEST_F(Janelas, JanelaCabeInteiraNaTela)
{
    const QRect area(0, 0, 1366, 728);  // 1366x768 less a task bar
    const struct {
        QRect antes;
        QRect depois;
    } casos[] = {
        {QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
        {QRect(300, 200, 1321, 700), QRect(45, 28, 1321, 700)},
        {QRect(0, 0, 1500, 900), QRect(0, 0, 1366, 728)},
        {QRect(-40, -10, 600, 400), QRect(0, 0, 600, 400)},
    };
    for (const auto &c : casos) {
        QWidget w;
        w.setGeometry(c.antes);
        CabeNaTela(&w, area);
        EXPECT_EQ(w.geometry(), c.depois) << c.antes.x() << "," << c.antes.y() << " " << c.antes.width() << "x"
                                          << c.antes.height();
    }
}

namespace {
// A dialog that takes its size in its show, after Qt placed it over its owner
// (as the dashboard does).
class DialogoQueCresce : public TDialogoPadrao {
public:
    DialogoQueCresce(QWidget *dono, QSize tamanho) : TDialogoPadrao(dono), m_tamanho(tamanho) {}

protected:
    void showEvent(QShowEvent *e) override
    {
        TDialogoPadrao::showEvent(e);
        resize(m_tamanho);
    }

private:
    QSize m_tamanho;
};
}  // namespace

// Under a window manager a window gets its frame only after it shows: until
// then the frame is not known. A dialog as large as the dashboard, opened
// over a framed owner, keeps its title bar on the screen: the owner's frame
// is kept free for it, or, with no framed window to go by, it is placed again
// once its own frame is known. A move the user makes afterwards stays.
TEST_F(Janelas, TituloDeDialogoGrandeNaoFicaAcimaDaTela)
{
    QScreen *tela = nullptr;
    for (QScreen *t : QGuiApplication::screens())
        if (t->name() == QStringLiteral("1366x768")) tela = t;
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    const QMargins barra(4, 30, 4, 4);  // what the window manager puts around a window
    const std::function<QMargins(const QWidget *)> original = MargensMoldura;
    for (const bool donoEmoldurado : {true, false}) {
        SCOPED_TRACE(donoEmoldurado);
        QWidget dono;
        dono.setGeometry(area.marginsRemoved(barra));
        dono.show();
        DialogoQueCresce d(&dono, QSize(1321, 740));  // the dashboard's size over a 1366x768 main window
        bool dialogoEmoldurado = false;
        const auto restaura = qScopeGuard([&] { MargensMoldura = original; });
        MargensMoldura = [&](const QWidget *w) {
            if (w == &dono) return donoEmoldurado ? barra : QMargins();
            if (w == &d) return dialogoEmoldurado ? barra : QMargins();
            return original(w);
        };
        d.show();
        // The window manager frames it and says where it is.
        dialogoEmoldurado = true;
        QMoveEvent emoldurado(d.pos(), d.pos());
        QApplication::sendEvent(&d, &emoldurado);
        EXPECT_TRUE(area.contains(d.geometry().marginsAdded(barra)))
            << d.geometry().x() << "," << d.geometry().y() << " " << d.width() << "x" << d.height();
        EXPECT_GE(d.geometry().top() - barra.top(), area.top());

        const QRect deslocada = d.geometry().translated(-200, 0);
        d.setGeometry(deslocada);
        EXPECT_EQ(d.geometry(), deslocada);
    }
}

// A dialog that grows in its show, after Qt placed it over its owner, still
// lies whole on the screen it opened on; its hint sign is a picture, which
// every font shows.
TEST_F(Janelas, DialogoQueCresceAoAbrirFicaNaTela)
{
    for (QScreen *tela : QGuiApplication::screens()) {
        if (tela->size().width() < 1000) continue;
        SCOPED_TRACE(tela->name().toStdString());
        QWidget dono;
        dono.setGeometry(tela->availableGeometry().adjusted(0, 0, -300, -300));
        dono.show();
        DialogoQueCresce d(&dono, QSize(1000, 740));
        d.show();
        EXPECT_TRUE(tela->availableGeometry().contains(d.frameGeometry()));
        EXPECT_FALSE(d.imAviso->pixmap().isNull());
        EXPECT_TRUE(d.imAviso->text().isEmpty());
    }
}

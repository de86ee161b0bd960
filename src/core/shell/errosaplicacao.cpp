/*
 * Catches exceptions that escape event handling, records them and offers the user a report to send
 * by e-mail. AplicacaoVelkor::notify passes each caught exception to TrataExcecaoAplicacao, which
 * sorts out the quiet ones, captures a window and appends a block to the day's file. The text read
 * back from that file fills TFrmReportarErro, whose orange panel sends it together with the
 * capture. The dialog registers itself in g_aberta, and that pointer keeps a second report from
 * opening on top of the first.
 */
#include "core/shell/errosaplicacao.h"
#include "core/shell/idioma.h"
#include "core/shell/janelaspadrao.h"
#include "core/shell/mascaras.h"

#include "core/shell/aparencia.h"
#include "core/base/carimbos.h"
#include "core/network/email.h"
#include "core/base/instalacao.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/network/transferencia.h"

#include <cxxabi.h>
#include <clocale>

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace velkor {

namespace {
// The QPointer turns null by itself when the dialog is destroyed, so no code has to reset it.
QPointer<TFrmReportarErro> g_aberta;

// typeid on the reference yields the thrown type, not std::exception. The name is demangled, for
// example "St13runtime_error" to "std::runtime_error", and stays mangled if that fails.
QString nomeDaClasse(const std::exception &e)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> nome(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromLatin1(status == 0 && nome ? nome.get() : typeid(e).name());
}

bool erroDeImpressora(const QString &mensagem)
{
    static const QStringList ignoradas = {QStringLiteral("Printer is not currently printing"),
                                          QStringLiteral("There is no default printer currently selected"),
                                          QStringLiteral("Operation not supported on selected printer")};
    // The whole message must match, apart from spaces at its ends; a longer text that merely
    // contains one of these is reported as usual.
    return ignoradas.contains(mensagem.trimmed());
}

// Never throws: it runs inside the catch handlers of notify, and an exception leaving from here
// would escape into the event loop.
void gravaLinhaLog(const QString &mensagem)
{
    try {
        GravaLogErro(mensagem, QStringLiteral("APPLICATION"), QStringLiteral("FrmVelkor"));
    } catch (...) {
        // Nowhere left to write: nothing more to do for this error.
    }
}
}  // namespace

// The dashed line comes first and so separates the blocks in the day's file. The time is passed in
// so that the block and the file name can use the same moment, even around midnight.
QStringList BlocoErro(const DadosErro &d, const QDateTime &quando)
{
    return {QString(50, u'-'),
            QStringLiteral("Data: ") + quando.date().toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Hora: ") + quando.time().toString(QStringLiteral("HH:mm:ss")),
            QStringLiteral("Erro: ") + d.mensagem,
            QStringLiteral("Classe: ") + d.classe,
            QStringLiteral("Linha: 0"),
            QStringLiteral("Arquivo: "),
            QStringLiteral("Usuário: ") + UsuarioLog(),
            QStringLiteral("Unit: ") + d.unit,
            QStringLiteral("Controle Visual: ") + d.controleVisual,
            QStringLiteral("Formulário: ") + d.formulario,
            QStringLiteral("IP.Lan: ") + IpLocal(),
            QStringLiteral("Versão: ") + VersaoArquivo()};
}

QString ArquivoErroDoDia(const QDate &dia)
{
    // Year first, so the names sort by date: 5 March 2024 gives "2024-03-05-erro.txt".
    return PastaRegistros() + QStringLiteral("/log/") + dia.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("-erro.txt");
}

// One fixed name: each new capture replaces the previous one.
QString ArquivoCapturaErro() { return PastaRegistros() + QStringLiteral("/erro.jpg"); }

// Returns the whole file of the day, so the report also shows the errors logged earlier that day.
// The result is null when the file cannot be opened for reading.
QString SalvarLog(const DadosErro &dados)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QString arquivo = ArquivoErroDoDia(agora.date());
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        f.write((BlocoErro(dados, agora).join(u'\n') + u'\n').toUtf8());
        f.close();
    }
    // The same QFile is opened again for reading, which is why it was closed after the append.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll());
}

bool CapturaJanelasDoPrograma(const QString &arquivo)
{
    // Only our own windows: the screen may show other programs' member data.
    QWidget *janela = QApplication::activeWindow();
    // Without an active window the visible one with the largest area is taken: 800 x 600 (480000)
    // wins over 1000 x 400 (400000).
    if (!janela) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (!janela || w->width() * w->height() > janela->width() * janela->height())) janela = w;
    }
    if (!janela) return false;
    return janela->grab().save(arquivo, "JPG");
}

void TrataExcecaoAplicacao(const std::exception &e, QObject *origem)
{
    const QString mensagem = QString::fromUtf8(e.what());
    // Transfer errors are logged without a dialog. This test comes before the one for an open
    // report, so they reach the log even while one is showing.
    if (dynamic_cast<const ErroTransferencia *>(&e)) {
        gravaLinhaLog(mensagem);
        return;
    }
    // relatorio.exec() below runs its own event loop through notify, so errors raised under the
    // open report arrive here again; stopping them avoids dialogs stacking up.
    if (TFrmReportarErro::aberta() || erroDeImpressora(mensagem)) return;

    // The short log entry is written first, so a trace remains should a later step fail. The
    // capture is taken before the report opens and therefore shows the window the user was working
    // in.
    gravaLinhaLog(mensagem);
    CapturaJanelasDoPrograma(ArquivoCapturaErro());
    DadosErro dados;
    dados.mensagem = mensagem;
    dados.classe = nomeDaClasse(e);
    dados.unit = origem ? QString::fromLatin1(origem->metaObject()->className()) : QString();
    // Focus and active window are read before the report is shown, since the dialog would take
    // both.
    if (QWidget *foco = QApplication::focusWidget()) dados.controleVisual = foco->objectName();
    if (QWidget *ativa = QApplication::activeWindow()) dados.formulario = ativa->objectName();
    const QString texto = SalvarLog(dados);

    TFrmReportarErro relatorio(texto);
    relatorio.exec();
}

// The comma expression runs PreparaIdiomaDoSistema before the QApplication base is constructed and
// still passes argc on as the reference Qt requires. The numeric locale is set in the body because
// on Unix the QApplication constructor itself applies the system's locale.
AplicacaoVelkor::AplicacaoVelkor(int &argc, char **argv) : QApplication((PreparaIdiomaDoSistema(), argc), argv)
{
    // The C library keeps writing numbers with a point (files, the database
    // client): only the toolkit's own texts take the Brazilian comma.
    setlocale(LC_NUMERIC, "C");
    CarregaTraducaoToolkit(*this);
    InstalaJanelasPadrao();
    InstalaCursorDasMascaras(*this);
}

// Qt does not support exceptions passing through its event loop, so they end here and the program
// goes on with the next event. The failed event is reported as not handled.
bool AplicacaoVelkor::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        TrataExcecaoAplicacao(e, receptor);
    } catch (...) {
        // A thrown value that is no std::exception carries no message or readable type, so a
        // runtime_error stands in and the log shows that class.
        TrataExcecaoAplicacao(std::runtime_error("Erro desconhecido"), receptor);
    }
    return false;
}

TFrmReportarErro::TFrmReportarErro(const QString &erros, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmReportarErro"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(this);

    QLabel *titulo = nullptr;
    layout->addWidget(CriaPainelTitulo(this, QStringLiteral("Reportar erro"), &titulo));
    titulo->setObjectName(QStringLiteral("Label8"));
    for (const QString &t : {QStringLiteral("Com o intuito de sempre melhorar o sistema, pedimos que por gentileza"),
                             QStringLiteral("nos autorize a enviar o erro ocorrido para o e-mail do responsável para"),
                             QStringLiteral("que possa ser corrigido o mais rápido possível.")})
        layout->addWidget(new QLabel(t, this));

    m_edErro = new QPlainTextEdit(erros, this);
    m_edErro->setObjectName(QStringLiteral("edErro"));
    m_edErro->setReadOnly(true);
    layout->addWidget(m_edErro, 1);

    m_lbEmail = new QLabel(QStringLiteral("Enviando o e-mail , por favor aguarde . . ."), this);
    m_lbEmail->setObjectName(QStringLiteral("lbEmail"));
    m_lbEmail->hide();
    layout->addWidget(m_lbEmail);

    m_painel = new QWidget(this);
    m_painel->setObjectName(QStringLiteral("Panel1"));
    m_painel->setAttribute(Qt::WA_StyledBackground);
    m_painel->setStyleSheet(QStringLiteral("#Panel1 { background: rgb(255,140,0); }"));
    auto *painelLayout = new QVBoxLayout(m_painel);
    auto *botao = new QLabel(QStringLiteral("AUTORIZAR ENVIO DE E-MAIL"), m_painel);
    botao->setObjectName(QStringLiteral("Label4"));
    botao->setAlignment(Qt::AlignCenter);
    botao->setCursor(Qt::PointingHandCursor);
    botao->setStyleSheet(QStringLiteral("color:white; font-weight:bold;"));
    painelLayout->addWidget(botao);
    // Both the panel and its label are watched, because the label covers part of the panel and
    // receives the mouse events there.
    m_painel->installEventFilter(this);
    botao->installEventFilter(this);
    layout->addWidget(m_painel);
    resize(560, 420);
    // From here until its destruction this dialog counts as the open report.
    g_aberta = this;
}

TFrmReportarErro *TFrmReportarErro::aberta() { return g_aberta.data(); }

QString TFrmReportarErro::textoErros() const { return m_edErro->toPlainText(); }

// Reads the label's own hidden flag, so the answer does not depend on the dialog itself being on
// screen.
bool TFrmReportarErro::enviando() const { return !m_lbEmail->isHidden(); }

bool TFrmReportarErro::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        m_painel->setStyleSheet(QStringLiteral("#Panel1 { background: rgb(255,108,0); }"));
        break;
    case QEvent::Leave:
        m_painel->setStyleSheet(QStringLiteral("#Panel1 { background: rgb(255,140,0); }"));
        break;
    case QEvent::MouseButtonRelease:
        autorizarEnvio();
        // The release is consumed; passed on from the label, it could reach the panel and start a
        // second sending.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmReportarErro::autorizarEnvio()
{
    m_lbEmail->show();
    // Paints the waiting text at once; the sending below happens before control returns to the
    // event loop, where a normal update would be painted.
    repaint();

    const auto &cfg = sessao().InfoCfg;
    MensagemEmail msg;
    msg.para = {Instalacao::DestinatarioErros()};
    msg.assunto = QStringLiteral("Novo erro encontrado no sistema Velkor");
    // The first 16 characters of Cfg_registro are skipped; a value of 16 or fewer adds nothing
    // after the dash.
    msg.texto = QStringLiteral("Cliente....:") + cfg.Cfg_CodCLiente + QStringLiteral(" - ") + cfg.Cfg_registro.mid(16) +
                QStringLiteral("\n\n") + m_edErro->toPlainText();
    if (QFile::exists(ArquivoCapturaErro())) msg.anexos = {ArquivoCapturaErro()};
    const ResultadoEmail r = EnviaEmail(ContaEmailPadrao(Instalacao::ContaEmailPadrao()), msg);

    m_lbEmail->hide();
    // On failure the dialog stays open with its text, so the user can press the panel again. Only
    // a successful sending closes it through accept.
    if (!r.enviado) {
        gravaLinhaLog(QStringLiteral("Envio do relatório de erro: ") + r.erro);
        Mensagem(QStringLiteral("Não foi possível enviar o e-mail do erro: ") + r.erro, MsgErro);
        return;
    }
    Mensagem(QStringLiteral("Muito obrigado por sua ajuda, ela realmente é importante para nós "), MsgInformacao);
    accept();
}

}  // namespace velkor

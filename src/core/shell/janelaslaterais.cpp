/*
 * Builds the small dialogs around the main window: birthday greeting, message to the employee,
 * support information and the download of the remote support program. The greeting and the message
 * are filled from the session's user by the functions at the end, which show nothing when there is
 * no reason to. The download is the one with state: the reply and the file live from the click on
 * bDownload until terminou(), where success, failure and cancellation all end.
 */
#include "core/shell/janelaslaterais.h"

#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/shell/titulopainel.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The label belongs to pai. An icon the theme lacks gives an empty picture, and the label still
// exists under its name.
QLabel *figura(QWidget *pai, const QString &nome, const QString &icone, int lado)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setPixmap(QIcon::fromTheme(icone).pixmap(lado, lado));
    return l;
}

void fundoBranco(QWidget *w)
{
    w->setAutoFillBackground(true);
    // Works on a copy of the widget's own palette, so the other colours stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}
}  // namespace

TFrmParabens::TFrmParabens(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmParabens"));
    setWindowTitle(QStringLiteral("Recado para você !!!"));
    fundoBranco(this);
    auto *l = new QVBoxLayout(this);
    lbMensgem = new QLabel(this);
    lbMensgem->setObjectName(QStringLiteral("lbMensgem"));
    lbMensgem->setAlignment(Qt::AlignCenter);
    l->addWidget(lbMensgem);
    // The picture completes the label's sentence.
    auto *image1 = new QLabel(QStringLiteral("Feliz Aniversário!"), this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setAlignment(Qt::AlignCenter);
    image1->setStyleSheet(QStringLiteral("color:#813C66; font-size:32px; font-weight:bold;"));
    l->addWidget(figura(this, QStringLiteral("imBolo"), QStringLiteral("emblem-favorite"), 64), 0, Qt::AlignCenter);
    l->addWidget(image1);
    // The dialog frees itself on closing, so it has to be created with new, and its pointer is
    // dead once exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
}

TFrmMensagemColaborador::TFrmMensagemColaborador(QWidget *parent) : TDialogoPadrao(parent)
{
    setObjectName(QStringLiteral("FrmMensagemColaborador"));
    setWindowTitle(constantes::TituloSistema);
    auto *l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);
    QWidget *painel = CriaTituloPainel(QStringLiteral("Mensagem para o colaborador"), corpo, QStringLiteral("mail-unread"));
    Label1 = RotuloTituloPainel(painel);
    l->addWidget(painel);
    edObs = new QPlainTextEdit(this);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setReadOnly(true);
    // Lines stay as they were written; a long one scrolls sideways.
    edObs->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(edObs, 1);
    btOk = AdicionaBotao(QStringLiteral("OK"), QStringLiteral("btOk"), QStringLiteral("Confirmar leitura das mensagens."));
    DefineTeclas(nullptr, btOk, false);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
}

// The date comes from the caller, and only its month matters: it chooses between the everyday and
// the December pictures.
TFrmSobre::TFrmSobre(QWidget *parent, const QDate &hoje) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSobre"));
    setWindowTitle(QStringLiteral("Suporte / Horário de atendimento"));
    fundoBranco(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 12);
    auto *pnImagem = CriaTituloPainel(QStringLiteral("Velkor ®"), this);
    l->addWidget(pnImagem);
    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 0);
    imLogo = figura(this, QStringLiteral("imLogo"), QStringLiteral("emblem-web"), 64);
    imLogoNatal = figura(this, QStringLiteral("imLogoNatal"), QStringLiteral("emblem-favorite"), 64);
    imBolas = figura(this, QStringLiteral("imBolas"), QStringLiteral("starred"), 32);
    // Both logos go into the layout side by side; one is hidden further down, and a hidden widget
    // takes no room.
    for (QLabel *logo : {imLogo, imLogoNatal}) {
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(QStringLiteral("Conheça nossa empresa."));
        // A QLabel has no click signal, so the click is caught in eventFilter().
        logo->installEventFilter(this);
        corpo->addWidget(logo, 0, Qt::AlignTop);
    }
    auto *textos = new QVBoxLayout;
    textos->addWidget(new QLabel(QStringLiteral("Sistema de gerenciamento para planos de assistência Familiar"), this));
    textos->addWidget(new QLabel(QStringLiteral("Velkor ®"), this));
    // The maker's contact data is an installation setting.
    for (const char *chave : {"fabricante/endereco", "fabricante/cidade", "fabricante/telefones", "fabricante/site",
                              "fabricante/contato"}) {
        const QString v = Instalacao::valor(QLatin1String(chave)).toString();
        // A setting left empty adds no line at all, so the block closes up without gaps.
        if (!v.isEmpty()) textos->addWidget(new QLabel(v, this));
    }
    auto *label7 = new QLabel(QStringLiteral("Atendimento das 08:00  - 12:00 e 14:00 - 18:00 de Seg a Sex"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    textos->addWidget(label7);
    corpo->addLayout(textos, 1);
    corpo->addWidget(imBolas, 0, Qt::AlignTop);
    l->addLayout(corpo);
    lbRegistro = new QLabel(this);
    lbRegistro->setObjectName(QStringLiteral("lbRegistro"));
    lbRegistro->setAlignment(Qt::AlignRight);
    lbRegistro->setContentsMargins(16, 0, 16, 0);
    l->addWidget(lbRegistro);

    // For 01/12 the month is 12: imBolas and imLogoNatal appear and imLogo hides. For 30/11 it is
    // the reverse.
    const bool natal = hoje.month() == 12;
    imBolas->setVisible(natal);
    imLogoNatal->setVisible(natal);
    imLogo->setVisible(!natal);
}

bool TFrmSobre::eventFilter(QObject *o, QEvent *e)
{
    // Acts on the release of the mouse button over either logo. The event stops here even when no
    // page is configured; everything else goes on to QDialog.
    if ((o == imLogo || o == imLogoNatal) && e->type() == QEvent::MouseButtonRelease) {
        const QString pagina = Instalacao::valor(QStringLiteral("fabricante/pagina")).toString();
        if (!pagina.isEmpty()) QDesktopServices::openUrl(QUrl(pagina));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

TFrmDownload::TFrmDownload(QWidget *parent, int pArq) : QDialog(parent), m_rede(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("FrmDownload"));
    setWindowTitle(constantes::TituloSistema);
    // Asks for a title bar without the close button, which leaves bStop and the Esc key as the
    // ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    QWidget *painel = CriaTituloPainel(QStringLiteral("Download do suporte remoto"), this, QStringLiteral("emblem-downloads"));
    Label1 = RotuloTituloPainel(painel);
    l->addWidget(painel);
    lConnectionInfo = new QLabel(QStringLiteral("Informações da conexão"), this);
    lConnectionInfo->setObjectName(QStringLiteral("lConnectionInfo"));
    lConnectionInfo->setContentsMargins(12, 8, 12, 0);
    l->addWidget(lConnectionInfo);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    bDownload = new QPushButton(QStringLiteral("Iniciar"), this);
    bDownload->setObjectName(QStringLiteral("bDownload"));
    bDownload->setToolTip(QStringLiteral("Iniciar download."));
    bStop = new QPushButton(QStringLiteral("Cancelar"), this);
    bStop->setObjectName(QStringLiteral("bStop"));
    bStop->setToolTip(QStringLiteral("Cancelar donwload."));
    rodape->addWidget(bDownload);
    rodape->addWidget(bStop);
    rodape->setContentsMargins(8, 0, 8, 0);
    l->addLayout(rodape);
    connect(bDownload, &QPushButton::clicked, this, &TFrmDownload::bDownloadClick);
    connect(bStop, &QPushButton::clicked, this, &TFrmDownload::bStopClick);
    resize(460, 180);

    pastaDestino = PastaDadosUsuario();
    // Only 1 sets an address, and only when both settings are filled in. With endereco empty the
    // dialog still opens, but bDownloadClick() ends at its first check.
    if (pArq == 1) {
        Label1->setText(QStringLiteral("Download do suporte remoto"));
        const QString site = Instalacao::valor(QStringLiteral("fabricante/site")).toString();
        const QString programa = Instalacao::valor(QStringLiteral("fabricante/programa_suporte")).toString();
        if (!site.isEmpty() && !programa.isEmpty()) endereco = QUrl(site + QStringLiteral("/utils/") + programa);
    }
}

// abort() emits finished() before it returns, so terminou() runs here, while the members still
// exist, and discards the partial file. The flag goes up first so that the end counts as a
// cancellation.
TFrmDownload::~TFrmDownload()
{
    if (m_resposta) {
        m_parado = true;
        m_resposta->abort();
    }
}

QString TFrmDownload::arquivoBaixado() const
{
    // Only the last part of the address names the file: nothing from the
    // server can point outside the destination folder.
    const QString nome = QFileInfo(endereco.path()).fileName();
    if (nome.isEmpty() || nome == QStringLiteral("..") || nome == QStringLiteral(".")) return {};
    return QDir(pastaDestino).filePath(nome);
}

void TFrmDownload::bDownloadClick()
{
    const QString destino = arquivoBaixado();
    if (!endereco.isValid() || destino.isEmpty()) {
        lConnectionInfo->setText(QStringLiteral("Download Encerrado..."));
        return;
    }
    bDownload->setEnabled(false);
    bStop->setEnabled(true);
    ProgressBar1->setValue(0);
    // Cleared for each attempt: left over from a cancelled one, it would make terminou() reject a
    // good download.
    m_parado = false;
    QDir().mkpath(pastaDestino);
    // QSaveFile writes to a temporary file, so a copy already in the folder stays whole until
    // commit() replaces it.
    m_arquivo = new QSaveFile(destino, this);
    if (!m_arquivo->open(QIODevice::WriteOnly)) {
        delete m_arquivo;
        m_arquivo = nullptr;
        bDownload->setEnabled(true);
        lConnectionInfo->setText(QStringLiteral("Download Encerrado..."));
        return;
    }
    m_inicioMs = QDateTime::currentMSecsSinceEpoch();
    // get() returns at once and the signals come later through the event loop, so connecting after
    // it loses none.
    m_resposta = m_rede->get(QNetworkRequest(endereco));
    connect(m_resposta, &QNetworkReply::readyRead, this, [this] {
        // Each piece goes to the file as it arrives, so the whole download doesn't pile up in
        // memory.
        if (m_arquivo) m_arquivo->write(m_resposta->readAll());
    });
    connect(m_resposta, &QNetworkReply::downloadProgress, this, &TFrmDownload::progresso);
    connect(m_resposta, &QNetworkReply::finished, this, &TFrmDownload::terminou);
}

void TFrmDownload::progresso(qint64 recebidos, qint64 total)
{
    // The total is -1 while the server has not told the size: the maximum then stays as it was,
    // and the text shows 0 KB for it.
    if (total > 0) ProgressBar1->setMaximum(int(total));
    ProgressBar1->setValue(int(recebidos));
    // At least 1 ms is counted, so the speed below never divides by zero. With 2097152 of 4194304
    // bytes after 4000 ms, the text gives 2048 of 4096 KB, 512 KB/s and 00:00:04.
    const double segundos = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - m_inicioMs) / 1000.0;
    const int s = int(segundos);
    lConnectionInfo->setText(QStringLiteral("%1 / %2 KB  -  %3 KB/s  -  %4:%5:%6")
                                 .arg(ptBR().toString(recebidos / 1024), ptBR().toString(qMax<qint64>(total, 0) / 1024),
                                      ptBR().toString(recebidos / 1024.0 / segundos, 'f', 2))
                                 .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                 .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(s % 60, 2, 10, QLatin1Char('0')));
}

void TFrmDownload::terminou()
{
    QNetworkReply *r = m_resposta;
    // Cleared before anything else, so that neither bStopClick() nor the destructor aborts a reply
    // that has already ended.
    m_resposta = nullptr;
    // The reply is still emitting finished() at this point, so it can't be deleted directly.
    r->deleteLater();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means the reply carries no HTTP status, as with an address of another scheme. Any
    // HTTP status other than 200 counts as a failure, even without a network error.
    const bool ok = !m_parado && r->error() == QNetworkReply::NoError && (status == 0 || status == 200);
    if (ok && m_arquivo) {
        // Takes what arrived after the last readyRead, before commit() puts the file under its
        // final name. If commit() fails, control falls to the cleanup below.
        m_arquivo->write(r->readAll());
        if (m_arquivo->commit()) {
            delete m_arquivo;
            m_arquivo = nullptr;
            Mensagem(QStringLiteral("Download concluído com sucesso."), MsgInformacao);
            accept();
            return;
        }
    }
    // Shared end of errors, cancellations and a failed commit(): the temporary file is dropped and
    // the buttons come back, so the user can try again.
    if (m_arquivo) {
        m_arquivo->cancelWriting();
        delete m_arquivo;
        m_arquivo = nullptr;
    }
    ProgressBar1->setValue(0);
    lConnectionInfo->setText(QStringLiteral("Download Encerrado..."));
    bDownload->setEnabled(true);
    bStop->setEnabled(true);
}

void TFrmDownload::bStopClick()
{
    // bDownload is disabled only during a transfer. abort() goes through terminou() before
    // returning, so the file is already discarded when reject() closes the dialog; with no
    // transfer it just closes.
    if (!bDownload->isEnabled() && m_resposta) {
        m_parado = true;
        m_resposta->abort();
    }
    reject();
}

// The year of birth is not compared, and an invalid date, such as a birth date not filled in, is
// never a birthday. For someone born on 29/02/2000, 28/02/2023 is the day, but in 2024 it is
// 29/02.
bool DiaDeAniversario(const QDate &nascimento, const QDate &hoje)
{
    if (!nascimento.isValid() || !hoje.isValid()) return false;
    // Born on 29/02: the 28th of February in common years.
    if (nascimento.month() == 2 && nascimento.day() == 29 && !QDate::isLeapYear(hoje.year()))
        return hoje.month() == 2 && hoje.day() == 28;
    return nascimento.month() == hoje.month() && nascimento.day() == hoje.day();
}

void MostraParabens(const QDate &hoje)
{
    const auto &u = sessao().InfoUsuario;
    if (!DiaDeAniversario(u.Usr_Dtnascimento, hoje)) return;
    auto *p = new TFrmParabens();
    p->lbMensgem->setText(QStringLiteral("Olá ") + u.Usr_Nome + QStringLiteral(" , a ZN4 - Sistemas lhe deseja um "));
    p->exec();
}

// A text of blanks alone counts as no message; any other is shown untrimmed, below a heading and
// an empty line. exec() holds the caller until the window is closed, so the dialog can live on the
// stack.
void MostraMensagemColaborador()
{
    const QString texto = sessao().InfoUsuario.Usr_MsgBoasVindas;
    if (texto.trimmed().isEmpty()) return;
    TFrmMensagemColaborador m;
    m.Label1->setText(QStringLiteral("Mensagem para você"));
    m.edObs->appendPlainText(QStringLiteral("*** AVISO PARA VOCÊ ***"));
    m.edObs->appendPlainText(QString());
    m.edObs->appendPlainText(texto);
    m.exec();
}

}  // namespace velkor

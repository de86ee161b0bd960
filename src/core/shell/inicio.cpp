#include "core/shell/inicio.h"
#include "core/shell/cores.h"

#include "core/custodia/chavecifra.h"
#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/custodia/reservalocal.h"
#include "core/custodia/versaobanco.h"
#include "core/base/donoarquivo.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/base/sinais.h"
#include "core/shell/velkor.h"
#include "core/network/verificaatualizacao.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QThread>

#include <climits>
#include <unistd.h>
#include <QVBoxLayout>

namespace velkor {

namespace {
std::function<void(TFSpashScreen &)> g_verificaAtualizacao;
std::vector<FabricaModulo> g_modulos;

// Until the main window takes over, a termination signal ends the start
// wherever it is, a box or the connection dialog on the screen included.
void encerraInicioNosSinais()
{
    EncerraNosSinaisDeTermino(
        [] {
            if (!firebird::encerraMotor()) TerminaJa(0);
            PedeEncerramento(0);
        },
        firebird::esperaDoMotor());
}

// The box for a local file another program holds: who holds it, when the
// reservation names him, and what this user can do about it (a program of
// another user of the computer is out of his sight and reach).
QString MensagemBancoEmUso(const QString &motivo)
{
    QString texto = QStringLiteral("O banco de dados local está aberto em outro programa:\n%1\n\n")
                        .arg(QDir::toNativeSeparators(ArquivoBancoLocal()));
    const firebird::DonoDaReserva dono = firebird::QuemReservou(motivo);
    if (dono.conhecido())
        texto += QStringLiteral("Quem o tem aberto: o programa %1, processo %2%3.\n\n")
                     .arg(dono.programa, dono.processo,
                          dono.usuario.isEmpty() ? QString() : QStringLiteral(", do usuário ") + dono.usuario);
    if (!dono.usuario.isEmpty() && dono.usuario != NomeDoUsuario(::geteuid()))
        return texto + QStringLiteral("Esse programa é de outro usuário deste computador (%1), numa sessão dele: o "
                                      "sistema poderá ser aberto aqui quando ele fechar o programa (ou sair da "
                                      "sessão).")
                           .arg(dono.usuario);
    return texto + QStringLiteral("Feche o outro programa (ou a outra janela do sistema) e abra o sistema novamente.");
}

// The local file is opened outside the profile's error classes: any failure
// there is told and ends the program.
bool escolhe(TDm &dm)
{
    // The run that restarted the program after an update lets the local file
    // go as it ends, maybe a moment after this one starts: waited for.
    QDeadlineTimer prazo(IniciadaPorReinicio() ? 30000 : 0);
    try {
        for (;;) {
            try {
                dm.EscolheBanco();
                return true;
            } catch (const ErroBanco &e) {
                if (!e.mensagem().startsWith(firebird::MotivoBancoReservado()) || prazo.hasExpired()) throw;
                dm.Desconecta();
                QThread::msleep(100);
            }
        }
    } catch (const ErroBanco &e) {
        dm.Desconecta();
        if (TDm::BancoEmUsoPorOutroPrograma(e.mensagem())) {
            Mensagem(MensagemBancoEmUso(e.mensagem()), MsgErro);
        } else {
            Mensagem(QStringLiteral("Não foi possível abrir o banco de dados local:\n%1").arg(e.mensagem()), MsgErro);
        }
        if (!EncerramentoPedido()) PedeEncerramento(1);
        return false;
    }
}
}  // namespace

void RegistraModuloDados(FabricaModulo fabrica) { g_modulos.push_back(std::move(fabrica)); }

void DefineVerificaAtualizacao(std::function<void(TFSpashScreen &)> verifica)
{
    g_verificaAtualizacao = std::move(verifica);
}

TFSpashScreen::TFSpashScreen(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSpashScreen"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, constantes::CorTitulo);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(32, 24, 32, 24);
    auto *titulo = new QLabel(QStringLiteral("Velkor"), this);
    QFont f(constantes::FonteTitulo);
    f.setPixelSize(40);
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *sub = new QLabel(constantes::TituloSistema, this);
    l->addWidget(sub);
    l->addStretch(1);
    if (QDate::currentDate().month() == 12) {
        auto *imBolas = new QLabel(this);
        imBolas->setObjectName(QStringLiteral("imBolas"));
        imBolas->setPixmap(QIcon::fromTheme(QStringLiteral("starred")).pixmap(32, 32));
        l->addWidget(imBolas, 0, Qt::AlignRight);
    }
    LbProcedimento = new QLabel(this);
    LbProcedimento->setObjectName(QStringLiteral("LbProcedimento"));
    l->addWidget(LbProcedimento);
    PbProgresso = new QProgressBar(this);
    PbProgresso->setObjectName(QStringLiteral("PbProgresso"));
    PbProgresso->hide();
    l->addWidget(PbProgresso);
    resize(520, 220);
}

void TFSpashScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(rect()), 8, 8);
    setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

void TFSpashScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4) return;  // Alt+F4 must not cut the start short
    QWidget::keyPressEvent(e);
}

void TFSpashScreen::procedimento(const QString &texto)
{
    LbProcedimento->setText(texto);
    repaint();
}

void TFSpashScreen::verificaatualizacao()
{
    if (g_verificaAtualizacao) {
        g_verificaAtualizacao(*this);
        return;
    }
    TelaAtualizacao tela;
    tela.passo = [this](const QString &t) { procedimento(t); };
    tela.progresso = [this](qint64 recebido, qint64 total) {
        PbProgresso->show();
        PbProgresso->setMaximum(int(std::min<qint64>(total, INT_MAX)));
        PbProgresso->setValue(int(std::min<qint64>(recebido, INT_MAX)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (VerificaAtualizacao(Dm(), tela)) ReiniciaPrograma();
}

Programa::~Programa()
{
    janela.reset();
    while (!modulos.empty()) modulos.pop_back();
    const QString database = dm ? dm->database() : QString();
    dm.reset();
    // The run that restarts the program after an update may already be
    // opening the file: it is free as soon as this run has let it go.
    if (!database.isEmpty()) firebird::LiberaBancoLocal(database);
    marca.reset();
}

bool IniciaPrograma(Programa &p, const QStringList &argumentos)
{
    LimpaEncerramento();
    encerraInicioNosSinais();
    sessao().SufixoPerfil.clear();
    p.dm = std::make_unique<TDm>();
    DefineDm(p.dm.get());
    if (!escolhe(*p.dm) || EncerramentoPedido()) return false;
    for (const FabricaModulo &f : g_modulos) p.modulos.push_back(f());
    p.janela = std::make_unique<TFrmVelkor>();

    TFSpashScreen splash;
    splash.show();
    splash.procedimento(QStringLiteral("Conectando ao banco de dados..."));
    sessao().SufixoPerfil = argumentos.value(1);
    if (!escolhe(*p.dm) || EncerramentoPedido()) return false;
    if (!p.dm->conectado()) {
        // Without a connection every screen would fail behind a window that looks fine.
        Mensagem(QStringLiteral("Não foi possível conectar ao banco de dados. O sistema será fechado."), MsgErro);
        PedeEncerramento(1);
        return false;
    }
    p.janela->painelStatus[0]->setText(p.dm->database());
    // Only the embedded engine dies with the program; a server's goes on.
    if (!ConexaoPeloServidor(*p.dm)) {
        p.marca = std::make_unique<MarcaExecucao>(p.dm->database());
        const Desfecho aviso = p.marca->desfecho();
        if (!aviso.texto.isEmpty()) Mensagem(aviso.texto, aviso.caixa);
    }

    splash.procedimento(QStringLiteral("Verificando atualização em nossos servidores."));
    splash.verificaatualizacao();
    if (EncerramentoPedido()) return false;
    // No screen works on a database of another version than the program's:
    // an older one is updated while this is its only connection.
    AvisosMigracao avisos;
    avisos.passo = [&splash](const QString &t) { splash.procedimento(t); };
    const ResultadoMigracao versao = PoeNaVersaoDosScripts(*p.dm, ScriptsDoPrograma(), avisos, CopiaDaInstalacao());
    if (!versao.ok()) {
        Mensagem(MensagemMigracao(versao) + QStringLiteral("\nO sistema será fechado."), MsgErro);
        PedeEncerramento(1);
        return false;
    }
    for (const QString &aviso : versao.avisos) Mensagem(aviso, MsgAlerta);
    // Before anyone reads or stores an enciphered setting.
    const Desfecho chave = PreparaChaveCifra(*p.dm);
    if (!chave.ok()) {
        Mensagem(chave.texto + QStringLiteral("\nO sistema será fechado."), MsgErro);
        PedeEncerramento(1);
        return false;
    }
    // Done, with something the user must know (the key could not be kept
    // where the others of this computer find it).
    if (!chave.texto.isEmpty()) Mensagem(chave.texto, MsgAlerta);
    if (!sessao().InfoCfg.Cfg_registro.isEmpty()) p.janela->lbRegistro->setText(sessao().InfoCfg.Cfg_registro);
    splash.procedimento(QStringLiteral("Criando módulo de cadastro..."));
    return true;
}

}  // namespace velkor

/*
 * Runs the main window: it builds the banner, icon bar, menus and status bar, and turns menu
 * choices and icon clicks into actions registered by name. Menu items and the bar's item icons
 * meet in EscolheItem, which checks availability and the gate before it runs the target. The first
 * show queues FormShow, which settles who is using the program before the after-login steps. A
 * one-second timer refreshes the session clock and calls the watch hook. Closing the window and
 * ending by signal both record the exit through GravaSaida, and the session object carries user,
 * settings and company between these steps.
 */
#include "core/shell/velkor.h"
#include "core/shell/cores.h"

#include "core/database/firebird.h"
#include "core/base/sinais.h"

#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/base/carimbos.h"
#include "core/database/auditoria.h"
#include "core/database/cfglista.h"
#include "core/database/dm.h"
#include "core/shell/errosaplicacao.h"
#include "core/shell/historicoversao.h"
#include "core/base/instalacao.h"
#include "core/shell/janelaslaterais.h"
#include "core/database/listagem.h"
#include "core/base/programa.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace velkor {

namespace {
// What FrmVelkor() returns: null before the window is built and after it is gone. The destructor
// clears it only when it still points at that same window, so a newer one is not lost.
TFrmVelkor *g_janela = nullptr;

QLabel *rotulo(const QString &texto, QWidget *pai, const QString &nome, int px, bool negrito, const QColor &cor)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(constantes::FonteTitulo);
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

QLabel *imagem(QWidget *pai, const QString &nome, const QString &icone, int lado)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setPixmap(QIcon::fromTheme(icone).pixmap(lado, lado));
    // The fixed size keeps the place and the clickable area even when the icon theme has no such
    // icon and the pixmap comes out empty.
    l->setFixedSize(lado, lado);
    return l;
}
}  // namespace

// Also serves as a state: FormShow compares the text of lbUsuario with it to tell whether a
// session was opened, so whatever lets a user in must change that label.
const QString TFrmVelkor::UsuarioNaoLogado = QStringLiteral("Usuario não logado no sistema");

TFrmVelkor *FrmVelkor() { return g_janela; }

TFrmVelkor::TFrmVelkor(QWidget *parent) : QMainWindow(parent)
{
    g_janela = this;
    setObjectName(QStringLiteral("FrmVelkor"));
    setWindowTitle(constantes::TituloSistema);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("emblem-web")));

    // The main window's own handlers, reached by name like every other target.
    RegistraAcao(QStringLiteral("Sobre1Click"), [this](QWidget *, const QVariant &) { Sobre1Click(); });
    RegistraAcao(QStringLiteral("SuporteRemoto"), [this](QWidget *, const QVariant &) { SuporteRemoto(); });
    RegistraTela(QStringLiteral("TFrmHistoricoVersao"),
                 [](QWidget *dono, const QVariant &) { return new TFrmHistoricoVersao(dono); });
    RegistraAcao(QStringLiteral("THistorioVersao"),
                 [](QWidget *dono, const QVariant &) { MostraNovidadesDaVersao(dono); });

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("imFundo"));
    central->setAutoFillBackground(true);
    QPalette pf = central->palette();
    pf.setColor(QPalette::Window, QColor(0xF4, 0xF2, 0xF7));
    central->setPalette(pf);
    auto *raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(criaBanner());
    raiz->addWidget(criaBarraIcones());
    raiz->addStretch(1);
    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 8, 12, 8);
    auto *image8 = imagem(central, QStringLiteral("Image8"), QStringLiteral("software-update-available"), 32);
    image8->setToolTip(QStringLiteral("Histórico de atualização das versões."));
    image8->setCursor(Qt::PointingHandCursor);
    image8->installEventFilter(this);
    rodape->addWidget(image8);
    rodape->addStretch(1);
    auto *image5 = imagem(central, QStringLiteral("Image5"), QStringLiteral("preferences-desktop-remote-desktop"), 48);
    image5->setCursor(Qt::PointingHandCursor);
    image5->setToolTip(QStringLiteral("Atendimento on-line"));
    image5->installEventFilter(this);
    rodape->addWidget(image5);
    raiz->addLayout(rodape);
    setCentralWidget(central);

    MontaMenuPrincipal(menuBar(), [this](const ItemMenu &item) { EscolheItem(item); });
    pmFinanceiro = MontaPmFinanceiro(this, [this](const ItemMenu &item) { EscolheItem(item); });

    sbPrincipal = statusBar();
    sbPrincipal->setObjectName(QStringLiteral("sbPrincipal"));
    const int larguras[3] = {450, 100, 50};
    for (int i = 0; i < 3; ++i) {
        painelStatus[i] = new QLabel(sbPrincipal);
        painelStatus[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        painelStatus[i]->setMinimumWidth(larguras[i]);
        if (i > 0) painelStatus[i]->setAlignment(Qt::AlignCenter);
    }
    sbPrincipal->addWidget(painelStatus[0], 1);
    sbPrincipal->addPermanentWidget(painelStatus[1]);
    sbPrincipal->addPermanentWidget(painelStatus[2]);
    painelStatus[2]->setText(QStringLiteral("Descubra + Conecte-se com a ZN4"));
    // The larger of the planned width and the text's own width plus 8 pixels: a hint of 230 gives
    // 238, a hint of 30 keeps the 50.
    painelStatus[2]->setMinimumWidth(qMax(larguras[2], painelStatus[2]->sizeHint().width() + 8));

    // Creation: decorations, no one logged in, version text and number.
    AplicaEnfeites(QDate::currentDate());
    // Code 0 means no user. It makes aposLogin return at once and steers Image8Click; a support
    // session keeps it at 0 as well.
    sessao().InfoUsuario.Usr_Codigo = 0;
    painelStatus[1]->setText(QStringLiteral("Versão: ") + VersaoArquivo() + QStringLiteral(" - ") + QStringLiteral("9"));
    painelStatus[1]->setMinimumWidth(qMax(larguras[1], painelStatus[1]->sizeHint().width() + 8));
    sessao().InfoCfg.Cfg_VersaoSistema = VersaoNumero(VersaoArquivo());

    tmPrincipal = new QTimer(this);
    tmPrincipal->setObjectName(QStringLiteral("tmPrincipal"));
    tmPrincipal->setInterval(1000);
    connect(tmPrincipal, &QTimer::timeout, this, &TFrmVelkor::tmPrincipalTimer);
    tmPrincipal->start();

    qApp->installEventFilter(this);  // F10 / F11 anywhere in the program
    resize(1200, 760);  // where no window manager maximises it
    // Comes last because it needs the logos, Image8 and the icon bar to exist, and asks about
    // actions registered at the top of this constructor.
    atualizaIcones();
}

TFrmVelkor::~TFrmVelkor()
{
    // Events still flow while the child widgets are being destroyed; taking the filter off first
    // keeps the application from handing them to a window that is coming apart.
    qApp->removeEventFilter(this);
    // Two of these actions captured this window. Left in the registry, they would call into a
    // destroyed object. A name registered in the constructor needs its removal here.
    RemoveAcao(QStringLiteral("Sobre1Click"));
    RemoveAcao(QStringLiteral("SuporteRemoto"));
    RemoveAcao(QStringLiteral("TFrmHistoricoVersao"));
    RemoveAcao(QStringLiteral("THistorioVersao"));
    if (g_janela == this) g_janela = nullptr;
}

QWidget *TFrmVelkor::criaBanner()
{
    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("spRetangulo"));
    banner->setAutoFillBackground(true);
    QPalette p = banner->palette();
    p.setColor(QPalette::Window, constantes::CorTitulo);
    banner->setPalette(p);
    banner->setFixedHeight(96);
    auto *l = new QHBoxLayout(banner);
    l->setContentsMargins(16, 8, 12, 8);

    imLogo = imagem(banner, QStringLiteral("imLogo"), QStringLiteral("emblem-web"), 64);
    imLogoNatal = imagem(banner, QStringLiteral("imLogoNatal"), QStringLiteral("emblem-favorite"), 64);
    // Both logos go into the layout side by side. AplicaEnfeites hides one of them, and a hidden
    // widget takes no room, so the other appears in the same spot.
    for (QLabel *logo : {imLogo, imLogoNatal}) {
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(QStringLiteral("Conheça nossa empresa."));
        logo->installEventFilter(this);
        l->addWidget(logo);
    }
    auto *textos = new QVBoxLayout;
    textos->addWidget(rotulo(QStringLiteral("Velkor"), banner, QStringLiteral("Image4"), 26, true, Qt::white));
    lbUsuario = rotulo(UsuarioNaoLogado, banner, QStringLiteral("lbUsuario"), 14, true, Qt::white);
    lbEmpresa = rotulo(QStringLiteral("Administração"), banner, QStringLiteral("lbEmpresa"), 14, true, Qt::white);
    textos->addWidget(lbUsuario);
    textos->addWidget(lbEmpresa);
    l->addSpacing(8);
    l->addLayout(textos);
    l->addStretch(1);

    auto *direita = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    topo->addStretch(1);
    imBolas = imagem(banner, QStringLiteral("imBolas"), QStringLiteral("starred"), 32);
    topo->addWidget(imBolas);
    auto *imSair = imagem(banner, QStringLiteral("imSair"), QStringLiteral("application-exit"), 32);
    imSair->setToolTip(QStringLiteral("Sair do Sistema."));
    imSair->setCursor(Qt::PointingHandCursor);
    imSair->installEventFilter(this);
    topo->addWidget(imSair);
    direita->addLayout(topo);
    direita->addStretch(1);
    lbRegistro = rotulo(QStringLiteral("Registro da empresa"), banner, QStringLiteral("lbRegistro"), 12, false,
                        QColor(192, 192, 192));
    lbRegistro->setAlignment(Qt::AlignRight);
    direita->addWidget(lbRegistro);
    l->addLayout(direita);
    return banner;
}

// No click is connected here. The icon carries its behaviour as properties that eventFilter reads:
// Rotulo is the caption shown on hover, Item the menu item a click runs. With an empty Item,
// atualizaIcones passes over it in its general loop and eventFilter must know the icon by its
// object name, as with imCobranca.
QLabel *TFrmVelkor::criaIcone(QWidget *pai, const QString &nome, const QString &icone, int tag, const QString &dica,
                              const QString &rotuloIcone, const QString &item)
{
    QLabel *im = imagem(pai, nome, icone, 42);
    im->setToolTip(dica);
    im->setCursor(Qt::PointingHandCursor);
    im->setProperty("Tag", tag);
    im->setProperty("Rotulo", rotuloIcone);
    im->setProperty("Item", item);
    im->setMouseTracking(true);
    im->installEventFilter(this);
    return im;
}

QWidget *TFrmVelkor::criaBarraIcones()
{
    m_barraIcones = new QWidget(this);
    m_barraIcones->setObjectName(QStringLiteral("barraIcones"));
    // 98 pixels: the icons start at 10 and end at 52, and the caption mostraRotulo places at 54
    // has the remaining 44.
    m_barraIcones->setFixedHeight(42 + 44 + 12);
    struct Icone {
        const char *nome, *icone;
        int tag;
        const char *dica, *rotulo, *item;
    };
    // The item must be a name that ItemPorNome knows, or atualizaIcones disables the icon. The
    // hint and the caption are read as UTF-8 and may carry accents; the other texts are read as
    // Latin-1, so they have to stay plain ASCII.
    static const Icone icones[] = {
        {"imAssociado", "address-book-new", 2002, "Cadastro e consulta de assocados.", "Associado", "Associado1"},
        {"imFornecedor", "system-file-manager", 1006, "Cadastro e consulta de fornecedor.", "Fornecedor", "Fornecedor1"},
        {"imRecebimento", "mail-send-receive", 22, "Recebimento de mensalidades.", "Mensalidade", "Baixanormal1"},
        {"imPagamento", "mail-send", 20, "Pagamento.", "Pagamento", "Pagamento1"},
        {"imCaixa", "accessories-calculator", 17, "Movimentação de caixa.", "Movimentação de caixa",
         "Movimentaodecaixa1"},
        {"imContaCorrente", "applications-office", 42, "Movimentação de conta corrente.", "Conta corrente",
         "Movimentaodecontacorrente1"},
        {"imContaFuneraria", "folder-visiting", 111, "movimentação  de conta corrente funerária.",
         "C.Corrente Funerária", "Movimentaodecontacorrentefunerria1"},
        {"imRemocao", "mark-location", 12, "Gerar remoção.", "Remoção", "Remoo1"},
        {"imRequisicaoConsulta", "document-new", 86, "Requisição de consultas.", "Requisição de Consulta",
         "Requisiodeconsulta1"},
        {"ImEmprestimo", "emblem-package", 1093, "Empréstimo de materiais.", "Empréstimo", "Emprstimo2"},
        {"imTarefa", "appointment-new", 31, "Visualizar tarefas.", "Visualizar tarefas", "Tarefa1"},
        {"imAtendimento", "preferences-desktop-accessibility", 76, "Atendimento.", "Atendimento", "Atendimento1"},
    };
    // The icons stand at fixed places, not in a layout, so a hidden one leaves its gap and the
    // others do not move. Twelve steps of 64 take x from 16 to 784.
    int x = 16;
    // Grey copies under the cash and account icons show where the user's cash
    // mode hid the active one.
    const QHash<QString, QString> cinzas = {{QStringLiteral("imCaixa"), QStringLiteral("imCaixaGray")},
                                            {QStringLiteral("imContaCorrente"), QStringLiteral("Image1")},
                                            {QStringLiteral("imContaFuneraria"), QStringLiteral("Image2")}};
    for (const Icone &i : icones) {
        const QString nome = QString::fromLatin1(i.nome);
        if (cinzas.contains(nome)) {
            // Made before the active icon and at the same place, so it lies beneath it in the
            // stacking order. It gets no Item, so a click on it runs nothing.
            auto *cinza = new QLabel(m_barraIcones);
            cinza->setObjectName(cinzas.value(nome));
            cinza->setProperty("Tag", 17);
            cinza->setPixmap(QIcon::fromTheme(QString::fromLatin1(i.icone)).pixmap(42, 42, QIcon::Disabled));
            cinza->setFixedSize(42, 42);
            cinza->move(x, 10);
        }
        QLabel *im = criaIcone(m_barraIcones, QString::fromLatin1(i.nome), QString::fromLatin1(i.icone), i.tag,
                               QString::fromUtf8(i.dica), QString::fromUtf8(i.rotulo), QString::fromLatin1(i.item));
        im->move(x, 10);
        x += 64;
    }
    imCaixa = m_barraIcones->findChild<QLabel *>(QStringLiteral("imCaixa"));
    imAtendimento = m_barraIcones->findChild<QLabel *>(QStringLiteral("imAtendimento"));
    imCaixa->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup menu is built after this bar, so the lambda reads pmFinanceiro when the user asks
    // for the menu, not when the connection is made.
    connect(imCaixa, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmFinanceiro->popup(imCaixa->mapToGlobal(p)); });

    // Today's collection schedules with their count badge.
    QLabel *imCobranca = criaIcone(m_barraIcones, QStringLiteral("imCobranca"), QStringLiteral("appointment-soon"), 112,
                                   QStringLiteral("Conferir agendamentos de cobrança do dia."), QString(), QString());
    // With x at 784 the icon stands at 800 and its badge at 830, over the icon's upper right
    // corner. The badge is created later, so it is drawn on top.
    imCobranca->move(x + 16, 10);
    lbTitCobHoje = new QLabel(QStringLiteral("0"), m_barraIcones);
    lbTitCobHoje->setObjectName(QStringLiteral("lbTitCobHoje"));
    lbTitCobHoje->setAlignment(Qt::AlignCenter);
    lbTitCobHoje->setFixedSize(22, 22);
    lbTitCobHoje->setStyleSheet(QStringLiteral("background:#E80000; color:white; font-weight:bold; border-radius:11px;"));
    lbTitCobHoje->move(x + 16 + 30, 4);

    // The shadow is created first so that it lies under the caption. Both start empty, and
    // mostraRotulo fills them.
    lbRotuloSombra = rotulo(QString(), m_barraIcones, QStringLiteral("lbRotuloSombra"), 13, true, QColor(200, 200, 200));
    lbrotulo = rotulo(QString(), m_barraIcones, QStringLiteral("lbrotulo"), 13, true, QColor(64, 64, 64));
    return m_barraIcones;
}

// Sets the enabled state both ways, so it overwrites whatever was set on these icons before. That
// is why FormShow refreshes the items ahead of the login and afterwards calls
// RestringeIndisponiveis, which does not enable anything.
void TFrmVelkor::atualizaIcones()
{
    if (auto *image8 = findChild<QLabel *>(QStringLiteral("Image8")))
        image8->setEnabled(AcaoDisponivel(QStringLiteral("TFrmHistoricoVersao")) ||
                           AcaoDisponivel(QStringLiteral("THistorioVersao")));
    // Today's collection schedules open the collection list.
    if (auto *imCobranca = m_barraIcones->findChild<QLabel *>(QStringLiteral("imCobranca"))) {
        const bool disponivel = AcaoDisponivel(QStringLiteral("AgendamentosCobrancaHoje"));
        imCobranca->setProperty("Disponivel", disponivel);
        imCobranca->setEnabled(disponivel);
    }
    // The logos lead to the maker's page only where the installation names one.
    const bool pagina = !Instalacao::valor(QStringLiteral("fabricante/pagina")).toString().isEmpty();
    for (QLabel *logo : {imLogo, imLogoNatal}) {
        logo->setCursor(pagina ? Qt::PointingHandCursor : Qt::ArrowCursor);
        logo->setToolTip(pagina ? QStringLiteral("Conheça nossa empresa.") : QString());
    }
    for (QLabel *im : m_barraIcones->findChildren<QLabel *>()) {
        const QString item = im->property("Item").toString();
        // The grey copies, the badge and the caption labels are children of the bar too, but have
        // no Item and keep their state. imCobranca was dealt with above.
        if (item.isEmpty()) continue;
        const ItemMenu *linha = ItemPorNome(item);
        // An unknown name gives a null item, which counts as unavailable.
        const bool disponivel = linha && ItemDisponivel(*linha);
        im->setProperty("Disponivel", disponivel);
        im->setEnabled(disponivel);
    }
}

// One pair of labels serves all the icons and moves to the one pointed at. An icon at (80, 10)
// puts the caption at (80, 54) and its shadow at (81, 55). Neither label is in a layout, so
// adjustSize has to fit it to each new text, or a longer one would be cut.
void TFrmVelkor::mostraRotulo(QLabel *icone)
{
    const QString texto = icone->property("Rotulo").toString();
    lbrotulo->setText(texto);
    lbrotulo->adjustSize();
    lbrotulo->move(icone->x(), icone->y() + 44);
    lbRotuloSombra->setText(texto);
    lbRotuloSombra->adjustSize();
    lbRotuloSombra->move(icone->x() + 1, icone->y() + 45);
    lbrotulo->raise();
}

// Exactly one logo stays visible: 31 December gives imLogoNatal together with imBolas, 1 January
// gives imLogo alone.
void TFrmVelkor::AplicaEnfeites(const QDate &hoje)
{
    const bool natal = hoje.month() == 12;
    imBolas->setVisible(natal);
    imLogoNatal->setVisible(natal);
    imLogo->setVisible(!natal);
}

void TFrmVelkor::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again, and the start-up must run once.
    // resizeEvent also reads this flag, to leave aposLogin alone before the first show.
    if (m_mostrada) return;
    m_mostrada = true;
    // After the first paint, as the window system's show message would come.
    QTimer::singleShot(0, this, &TFrmVelkor::FormShow);
}

// The session opens only after GravaSessaoSuporte has recorded it. If that throws, the name is
// cleared, SessaoSuporte and the label keep their former values, and the result is false. The user
// code stays 0 either way, so the after-login steps do not run for support.
bool TFrmVelkor::AbreSessaoSuporte()
{
    auto &u = sessao().InfoUsuario;
    u.Usr_Codigo = 0;
    u.Usr_Nome = QStringLiteral("SUPORTE");
    try {
        GravaSessaoSuporte(QStringLiteral("nenhum colaborador com login"));
    } catch (const std::exception &e) {
        u.Usr_Nome.clear();
        Mensagem(QStringLiteral("Não foi possível registrar a sessão de suporte; ela não foi aberta.\n") +
                     QString::fromUtf8(e.what()),
                 MsgErro);
        return false;
    }
    sessao().SessaoSuporte = true;
    u.Usr_EmpVisualiza = QStringLiteral("1,2,3,4,5,6");
    lbUsuario->setText(QStringLiteral("SUPORTE"));
    return true;
}

void TFrmVelkor::AtualizaItens()
{
    AtualizaDisponibilidade(this);
    atualizaIcones();
}

// Takes away and does not give back, so it can run after a login or any action without undoing a
// permission that disabled an item.
void TFrmVelkor::RestringeIndisponiveis()
{
    for (QAction *a : findChildren<QAction *>())
        if (!DisponivelNestaVersao(a)) a->setEnabled(false);
    for (QLabel *im : m_barraIcones->findChildren<QLabel *>())
        if (!DisponivelNestaVersao(im)) im->setEnabled(false);
}

void TFrmVelkor::FormShow()
{
    AtualizaItens();
    // With no user on record there is nobody to log in as. The result needs no test: a failed
    // opening leaves lbUsuario at UsuarioNaoLogado, and the block that opens the user's lists and
    // companies is skipped.
    if (QtdeUsuarios() < 1) {
        AbreSessaoSuporte();
    } else if (ganchosPrincipal().login) {
        ganchosPrincipal().login(*this);
        RestringeIndisponiveis();
        // The login may end in a request to quit; then no greeting, list settings or after-login
        // step may follow.
        if (EncerramentoPedido()) return;
        MostraParabens();
    } else {
        // Without the login nobody can be let in: a session without a password
        // would skip every permission.
        Mensagem(QStringLiteral("O acesso dos usuários não está disponível nesta versão do sistema. "
                                "O sistema será fechado."),
                 MsgErro);
        PedeEncerramento(1);
        return;
    }
    // A support session passes this test as well, since its label changed, and calls AbreCfgLista
    // with code 0.
    if (lbUsuario->text() != UsuarioNaoLogado) {
        AbreCfgLista(sessao().InfoUsuario.Usr_Codigo);
        AbreEmpresasUsuario();
    }
    aposLogin();
}

void TFrmVelkor::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // Puts the caption back under the first icon, which also gives the bar a caption before the
    // mouse has touched it.
    if (auto *im = m_barraIcones->findChild<QLabel *>(QStringLiteral("imAssociado"))) mostraRotulo(im);
    // Queued, so that the layout is finished first. Repeated resizes do no harm, as aposLogin
    // marks each step it has done.
    if (m_mostrada) QTimer::singleShot(0, this, &TFrmVelkor::aposLogin);
}

// Called from FormShow and after resizes, so it must bear being repeated. Each step sets its flag
// before it starts: a step that shows a window turns the event loop, and a nested call would
// otherwise begin it again. Two of the flags live in the session and the third in this window.
void TFrmVelkor::aposLogin()
{
    Sessao &s = sessao();
    const auto &u = s.InfoUsuario;
    if (u.Usr_Codigo <= 0) return;
    if (!s.MensagemExibida) {
        s.MensagemExibida = true;
        MostraMensagemColaborador();
    }
    if (!m_carnesPendentesVistos) {
        m_carnesPendentesVistos = true;
        ExecutaAcao(QStringLiteral("ConcluiCarnesPendentes"), this);
    }
    if (s.ReagendamentoVerificado || u.Usr_Cobrador != 1 || u.Usr_telaCobranca != 1) return;
    s.ReagendamentoVerificado = true;
    MostraAguarde(16);
    // The wait window has to close on both paths. The error is then passed on, so it is not hidden
    // from whoever handles it.
    try {
        VerPclReagendada();
    } catch (...) {
        FechaAguarde();
        throw;
    }
    FechaAguarde();
}

void TFrmVelkor::VerPclReagendada()
{
    ExecutaAcao(QStringLiteral("VerPclReagendada"), this);
}

// CarregaConfSessao must come first, because the tests below read the settings from the session.
// What follows changes visibility alone; whether an item is enabled is decided elsewhere, so an
// item shown here may still be disabled.
void TFrmVelkor::CarregaConf()
{
    const ModulosConfig modulos = CarregaConfSessao();
    const TInfoCfg &c = sessao().InfoCfg;
    auto mostra = [this](const char *nome, bool visivel) {
        // A name without a menu action is passed over.
        if (QAction *a = AcaoDoItem(this, QLatin1String(nome))) a->setVisible(visivel);
    };
    mostra("Convnio3", c.Cfg_TpAgendamento != 0);
    for (const char *n : {"Clnica1", "Agenda1", "mmAgendamento"}) mostra(n, c.Cfg_ModAgenda != 0);
    imAtendimento->setVisible(c.Cfg_ModAgenda != 0);
    for (const char *n : {"Funeral1", "Funerria1", "Produto1"}) mostra(n, modulos.funeral);
    mostra("Convnio4", modulos.convenio);
    mostra("MdVenda1", modulos.venda);
    mostra("APP1", c.Cfg_ModAppCliente != 0);
    for (const char *n : {"Reaberturadecaixa1", "Fechamentodecaixaretroativo1"}) mostra(n, c.Cfg_ReaberturaCaixa != 0);
}

void TFrmVelkor::CarregaEmp()
{
    lbEmpresa->setText(CarregaEmpSessao());
    const QString p = sessao().InfoEmp.Emp_Parametro;
    // The 11th or the 12th character must be '1'. The size is tested before each access, so a
    // parameter of 10 characters or fewer hides both items, while ten zeros followed by a 1 show
    // them.
    const bool graficos = (p.size() >= 11 && p.at(10) == u'1') || (p.size() >= 12 && p.at(11) == u'1');
    for (const char *n : {"DashBoard1", "Grficos1"})
        if (QAction *a = AcaoDoItem(this, QLatin1String(n))) a->setVisible(graficos);
}

// The common path for a chosen item, from the menus and, through ExecutaItem, from the icons and
// F10. Submenus and items without action end here at once.
void TFrmVelkor::EscolheItem(const ItemMenu &item)
{
    switch (item.acao) {
    case AcaoItem::Submenu:
    case AcaoItem::SemAcao:
        return;
    case AcaoItem::MesmoQue:
        // An alias goes back through ExecutaItem, so the disabled state and the gate of its target
        // apply to it as well. A chain of aliases must end in another kind of item, or the two
        // methods would call each other without end.
        ExecutaItem(item.alvo);
        return;
    default:
        break;
    }
    // An action nobody registered ends here quietly, before the gate is tried.
    if (!AcaoDisponivel(item.alvo)) return;
    if (!PassaPortao(item.portao)) return;
    // Set after both checks, so a refused choice leaves the session's product type as it was.
    if (item.acao == AcaoItem::Produto) sessao().TipoProduto = item.argumento.toInt();
    ExecutaAcao(item.alvo, this, ArgumentoDoItem(item));
    RestringeIndisponiveis();  // a new login applies the permissions again
}

// Finds the item by name and respects the state of its menu action: a disabled entry cannot be
// reached through its icon or F10 either. An item that has no menu action is let through to the
// checks in EscolheItem.
void TFrmVelkor::ExecutaItem(const QString &nome)
{
    const ItemMenu *item = ItemPorNome(nome);
    QAction *a = AcaoDoItem(this, nome);
    if (!item || (a && !a->isEnabled())) return;
    EscolheItem(*item);
}

void TFrmVelkor::imSairClick()
{
    // close() leads to closeEvent, where the exit is recorded, so nothing is saved here.
    if (Pergunta(QStringLiteral("Deseja sair do sistema ?"))) close();
}

void TFrmVelkor::imLogoClick()
{
    const QString pagina = Instalacao::valor(QStringLiteral("fabricante/pagina")).toString();
    if (!pagina.isEmpty()) QDesktopServices::openUrl(QUrl(pagina));
}

void TFrmVelkor::SuporteRemoto()
{
    // The remote support is a page of the maker, opened in the browser; no
    // program is fetched and started from here.
    const QString endereco = Instalacao::valor(QStringLiteral("fabricante/suporte_remoto")).toString();
    // The empty address is tested first, so openUrl is not tried with it. A missing address and a
    // browser that could not be started end in the same message.
    if (endereco.isEmpty() || !QDesktopServices::openUrl(QUrl(endereco)))
        Mensagem(QStringLiteral("O sistema não pode fazer o download do Suporte ZN4 tente novamente mais tarde."),
                 MsgInformacao);
}

void TFrmVelkor::Sobre1Click()
{
    TFrmSobre sobre(this);
    sobre.lbRegistro->setText(lbRegistro->text());
    sobre.exec();
}

void TFrmVelkor::imCobrancaClick()
{
    // The badge text is the counter itself. It starts as "0", and toInt also gives 0 for a text
    // that is no number, so both lead to the message.
    if (lbTitCobHoje->text().toInt() <= 0) {
        Mensagem(QStringLiteral("Não existem agendamentos para hoje."), MsgInformacao);
        return;
    }
    ExecutaAcao(QStringLiteral("AgendamentosCobrancaHoje"), this);
}

void TFrmVelkor::Image8Click()
{
    // Code 0 covers a support session as well as nobody logged in; both get the history window
    // instead of the news of the version.
    if (sessao().InfoUsuario.Usr_Codigo <= 0) ExecutaAcao(QStringLiteral("TFrmHistoricoVersao"), this);
    else ExecutaAcao(QStringLiteral("THistorioVersao"), this);
}

void TFrmVelkor::tmPrincipalTimer()
{
    // A tick that comes while a save is under way (a box or a wait window
    // turning the event loop) waits for the next one: the watch may end the
    // session, and must not do it inside someone else's transaction.
    if (const TDm *dm = DmAtual(); dm && dm->emTransacao()) return;
    // Set before the hook runs, so the watch finds the current time in the session. After a
    // skipped tick the clock catches up on the next one.
    sessao().HoraRelogio = horaAtual();
    if (ganchosPrincipal().relogio) ganchosPrincipal().relogio(*this);
}

void TFrmVelkor::ApplicationEvents1Exception(const std::exception &e) { TrataExcecaoAplicacao(e, this); }

// The window closes without asking again; the open cash reminder only informs. Without a
// connection there is nothing to record or look up, and both are skipped.
void TFrmVelkor::closeEvent(QCloseEvent *e)
{
    if (Dm().conectado()) {
        // Read before GravaSaida, so the cash lookup uses the user who was in when the closing
        // began.
        const int usuario = sessao().InfoUsuario.Usr_Codigo;
        GravaSaida();
        try {
            // isHidden looks at the icon's own state, while isVisible would also be false whenever
            // the window around it is not shown. A user whose cash icon was hidden gets no
            // reminder.
            if (!imCaixa->isHidden() && ExisteCaixaAberto(usuario))
                Mensagem(QStringLiteral("Existe 1 caixa aberto, não se esqueça de fecha-lo"), MsgInformacao);
        } catch (const ErroBanco &) {
            // the reminder must not keep the program from closing
        }
    }
    e->accept();
}

// The hook replaces MarcaDeslogado, so one of them records the logoff, not both. The list settings
// are applied afterwards in either case.
void TFrmVelkor::GravaSaida()
{
    const int usuario = sessao().InfoUsuario.Usr_Codigo;
    if (ganchosPrincipal().gravaLogoff)
        ganchosPrincipal().gravaLogoff(usuario);
    else
        MarcaDeslogado(usuario);
    AplicaCfgLista();
}

// Ends without showing a message or a question, since a signal may come with nobody at the screen.
// The exit is recorded first, while the database engine is still running, and an error there does
// not hold up the rest.
void TFrmVelkor::EncerraPorSinal()
{
    if (Dm().conectado()) {
        try {
            GravaSaida();
        } catch (const std::exception &) {
            // ending anyway
        }
    }
    // An engine that cannot stop keeps no one waiting.
    if (!firebird::encerraMotor()) TerminaJa(0);
    PedeEncerramento(0);
    // exit returns at once; the event loop ends when control gets back to it.
    QCoreApplication::exit(0);
}

// Esc arrives here when the focused control did not take it, and then means leaving the program,
// with the question asked first.
void TFrmVelkor::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        imSairClick();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Installed on the application and also on the clickable labels, so a label's event can come
// through twice. A left click is consumed with true at its first pass and cannot run its action
// again; a hover goes on and sets the same caption a second time.
bool TFrmVelkor::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        // Once per key: the same press reaches the filter through every parent.
        auto *k = static_cast<QKeyEvent *>(e);
        QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (o == destino) {
            // Holding the key down sends repeated presses; skipping them opens the support page
            // once.
            if (k->key() == Qt::Key_F11 && !k->isAutoRepeat()) SuporteRemoto();
            if (k->key() == Qt::Key_F10 && !k->isAutoRepeat()) ExecutaItem(QStringLiteral("Consultaramal1"));
        }
        // The key is not consumed, so the focused control still receives it.
        return false;
    }
    auto *l = qobject_cast<QLabel *>(o);
    if (!l || l->window() != this) return false;  // other windows' labels handle their own clicks
    if (e->type() == QEvent::Enter && !l->property("Rotulo").toString().isEmpty()) mostraRotulo(l);
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton)
        return false;
    // A click on a disabled icon is swallowed, so it does nothing and does not travel on to the
    // bar.
    if (!l->isEnabled()) return true;
    const QString nome = l->objectName();
    // Labels with a handler of their own are told apart by object name and come before the general
    // case, where Item names the menu entry to run. A label with neither does nothing.
    if (nome == QStringLiteral("imSair")) imSairClick();
    else if (nome == QStringLiteral("imLogo") || nome == QStringLiteral("imLogoNatal")) imLogoClick();
    else if (nome == QStringLiteral("Image5")) SuporteRemoto();
    else if (nome == QStringLiteral("Image8")) Image8Click();
    else if (nome == QStringLiteral("imCobranca")) imCobrancaClick();
    else if (!l->property("Item").toString().isEmpty()) ExecutaItem(l->property("Item").toString());
    return true;
}

}  // namespace velkor

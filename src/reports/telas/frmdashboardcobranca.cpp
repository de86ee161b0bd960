/*
 * Shows the collection dashboard in two tabs, one global and one for a single collector, each with
 * its filters, button and page. A click gathers the filters on the interface thread and starts a
 * worker thread that fills a shared result; the thread's finished signal then brings control back
 * to draw the page. Both tabs share one running reading, one stop flag and one progress bar.
 * Closing or destroying the window raises the flag and waits for the worker.
 */
#include "reports/telas/frmdashboardcobranca.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "reports/conexaopropria.h"
#include "reports/dashboardcobranca.h"
#include "reports/telas/paginadashboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace velkor {

namespace {

constexpr int AguardeDashboard = 65;

QComboBox *Combo(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    return c;
}

// A tab: the filters in a row above the page.
QWidget *Aba(QTabWidget *abas, const QString &titulo, const QList<std::pair<QString, QWidget *>> &filtros,
             QPushButton *gerar, TPaginaDashboard *pagina)
{
    auto *aba = new QWidget(abas);
    auto *l = new QVBoxLayout(aba);
    auto *linha = new QHBoxLayout();
    for (const auto &[rotulo, campo] : filtros) {
        // The fields were created under the dialog's corpo; they move to the tab here so that they
        // show and hide with it.
        campo->setParent(aba);
        linha->addWidget(CriaRotulo(aba, rotulo, campo, false));
        linha->addWidget(campo);
    }
    gerar->setParent(aba);
    linha->addWidget(gerar);
    linha->addStretch();
    l->addLayout(linha);
    pagina->setParent(aba);
    l->addWidget(pagina, 1);
    abas->addTab(aba, titulo);
    return aba;
}

QPushButton *BotaoGerar(QWidget *pai, const QString &nome)
{
    auto *b = CriaBotao(pai, nome, QStringLiteral("Gerar"));
    b->setToolTip(QStringLiteral("Gerar dashboard."));
    return b;
}

}  // namespace

// Written by the worker and read by the interface thread only after the worker has ended, so it
// needs no lock. The data is drawn only when interrompida is false and erro is empty.
struct TFrmDashBoardCobranca::Resultado {
    DadosDashboard dados;
    QString erro;
    bool interrompida = false;
};

TFrmDashBoardCobranca::TFrmDashBoardCobranca(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmDashBoardCobranca"));
    setWindowTitle(constantes::TituloSistema);
    resize(1200, 760);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Dashboard Cobrança"), corpo));

    pgDashboard = new QTabWidget(corpo);
    pgDashboard->setObjectName(QStringLiteral("pgDashboard"));
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMostraCheckbox(true);
    cbEmpresa->setMinimumWidth(220);
    CarregaEmpresas(cbEmpresa);
    cbEmpresa->setCurrentIndex(-1);
    cbAnoEmpresa = Combo(corpo, QStringLiteral("cbAnoEmpresa"));
    cbAnoEmpresa->addItems(AnosMetasDashboard(Dm()));
    // The list may be empty; gera then shows a message instead of starting a reading.
    if (cbAnoEmpresa->count() > 0) cbAnoEmpresa->setCurrentIndex(0);
    cbMelhores = Combo(corpo, QStringLiteral("cbMelhores"));
    for (int i = 1; i <= 10; ++i) cbMelhores->addItem(QString::number(i));
    cbMelhores->setCurrentText(QStringLiteral("5"));
    btGerarEmpresa = BotaoGerar(corpo, QStringLiteral("btGerarEmpresa"));
    wsGlobal = new TPaginaDashboard(corpo, 36);
    wsGlobal->setObjectName(QStringLiteral("wsGlobal"));
    Aba(pgDashboard, QStringLiteral("&1 - Análise global"),
        {{QStringLiteral("Empresa :"), cbEmpresa}, {QStringLiteral("Ano :"), cbAnoEmpresa},
         {QStringLiteral("Cobradores no ranking :"), cbMelhores}},
        btGerarEmpresa, wsGlobal);

    cb1Cobrador = new TZNCombo(corpo);
    cb1Cobrador->setObjectName(QStringLiteral("cb1Cobrador"));
    cb1Cobrador->setMinimumWidth(260);
    CarregaCobradores(cb1Cobrador, {});
    cb1Ano = Combo(corpo, QStringLiteral("cb1Ano"));
    // Copied from the first tab's combo, which must already be filled, so the years are queried
    // once and both lists agree.
    for (int i = 0; i < cbAnoEmpresa->count(); ++i) cb1Ano->addItem(cbAnoEmpresa->itemText(i));
    bt1Gerar = BotaoGerar(corpo, QStringLiteral("bt1Gerar"));
    WebBrowser1 = new TPaginaDashboard(corpo, 38);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    Aba(pgDashboard, QStringLiteral("&2 - Análise individual anual"),
        {{QStringLiteral("Cobrador :"), cb1Cobrador}, {QStringLiteral("Ano :"), cb1Ano}}, bt1Gerar, WebBrowser1);
    l->addWidget(pgDashboard, 1);

    // The progress of a reading, below the pages.
    auto *progresso = new QHBoxLayout();
    lbAguarde = new QLabel(TextoAguarde(AguardeDashboard), corpo);
    lbAguarde->setObjectName(QStringLiteral("lbAguarde"));
    pbCarga = new QProgressBar(corpo);
    pbCarga->setObjectName(QStringLiteral("pbCarga"));
    progresso->addWidget(lbAguarde);
    progresso->addWidget(pbCarga, 1);
    l->addLayout(progresso);
    lbAguarde->hide();
    pbCarga->hide();

    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair do dashboard"));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGerarEmpresa, &QPushButton::clicked, this, [this] { btGerarEmpresaClick(); });
    connect(bt1Gerar, &QPushButton::clicked, this, [this] { bt1GerarClick(); });
    DefineTeclas(nullptr, btSair, true);
    DefineDicas(Dicas::Processo);
    pgDashboard->setCurrentIndex(0);
}

// The worker must have ended before the window and its progress bar are destroyed.
TFrmDashBoardCobranca::~TFrmDashBoardCobranca() { interrompeCarga(); }

void TFrmDashBoardCobranca::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    // A window can be shown more than once; it is sized only the first time, so a later show keeps
    // the user's size.
    if (m_dimensionado) return;
    m_dimensionado = true;
    // Slightly smaller than the owner's top-level window, with a minimum: 1366 x 768 gives 1321 x
    // 703, while a 600 wide owner still gives 640.
    if (QWidget *janela = parentWidget() ? parentWidget()->window() : nullptr)
        resize(std::max(janela->width() - 45, 640), std::max(janela->height() - 65, 480));
}

void TFrmDashBoardCobranca::reject()
{
    interrompeCarga();
    TDialogoPadrao::reject();
}

void TFrmDashBoardCobranca::btGerarEmpresaClick() { gera(true); }
void TFrmDashBoardCobranca::bt1GerarClick() { gera(false); }

void TFrmDashBoardCobranca::gera(bool global)
{
    // One reading at a time: a second click meanwhile is refused.
    if (m_carga) return;
    // A non-null m_carga marks a reading in progress; from here on there is none.
    QComboBox *ano = global ? cbAnoEmpresa : cb1Ano;
    if (ano->currentText().isEmpty()) {
        Mensagem(DashboardSemMetas, MsgInformacao);
        return;
    }
    // The collector page is one collector's: without one it would show collector 0's empty figures.
    if (!global && cb1Cobrador->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione o cobrador."), MsgInformacao);
        cb1Cobrador->setFocus();
        return;
    }
    FiltroDashboard f;
    f.ano = ano->currentText().toInt();
    // The companies and the ranking size come from the first tab's fields for both kinds of page.
    f.empresas = cbEmpresa->VetSel;
    f.ranking = cbMelhores->currentText().toInt();
    // Vetor holds the codes in the order of the combo's items, so the chosen index gives the
    // collector's code. The global page passes 0.
    f.cobrador = global ? 0 : cb1Cobrador->Vetor.value(cb1Cobrador->currentIndex()).toInt();

    btGerarEmpresa->setEnabled(false);
    bt1Gerar->setEnabled(false);
    lbAguarde->show();
    // A range of 0 to 0 shows a busy bar until the first step reports the real total.
    pbCarga->setRange(0, 0);
    pbCarga->show();

    // Taken here, on the interface thread, so that the worker does not use Dm(): the collector's
    // reading gets its own TDm from ComConexaoPropria.
    const AcessoBanco acesso = AcessoBanco::De(Dm());
    auto resultado = std::make_shared<Resultado>();
    // Shared by the window and the progress callback, so the flag exists for as long as either
    // still holds it.
    auto parar = std::make_shared<std::atomic<bool>>(false);
    m_parar = parar;
    // The bar outlives the reading (the window waits for it before it goes);
    // a step posted to it after that is dropped with it.
    QProgressBar *barra = pbCarga;
    // Called during the reading, outside the interface thread, where widgets must not be touched;
    // the step is therefore queued to the bar's own thread. Step 3 of 12 shows a quarter of the
    // bar. The return value turns false once the flag is raised, which asks the reading to stop.
    const ProgressoCarga progresso = [barra, parar](int feito, int total) {
        QMetaObject::invokeMethod(
            barra,
            [barra, feito, total] {
                barra->setRange(0, total);
                barra->setValue(feito);
            },
            Qt::QueuedConnection);
        return !parar->load();
    };
    m_carga = QThread::create([acesso, f, global, resultado, progresso] {
        // An exception that left the thread function would end the program, so failures are
        // carried back in the result. The interruption is caught first so that it isn't reported
        // as an error.
        try {
            resultado->dados = global ? CarregaDashboardGlobalParalelo(acesso, f, progresso)
                                      : ComConexaoPropria(acesso, [&](TDm &dm) {
                                            return CarregaDashboardCobrador(dm, f, progresso);
                                        });
        } catch (const CargaInterrompida &) {
            resultado->interrompida = true;
        } catch (const std::exception &e) {
            resultado->erro = QString::fromUtf8(e.what());
        }
    });
    // Connected before the start, so a very short reading can't finish unnoticed. With the window
    // as context the slot runs on the interface thread; the filter and the result are captured by
    // value because gera has returned by then.
    connect(m_carga, &QThread::finished, this, [this, global, f, resultado] { termina(global, f, resultado); });
    m_carga->start();
}

void TFrmDashBoardCobranca::termina(bool global, const FiltroDashboard &f, const std::shared_ptr<Resultado> &r)
{
    // Comes first on every outcome, so the buttons are back and the bar is hidden before a message
    // opens.
    encerraCarga();
    if (r->interrompida) return;
    if (!r->erro.isEmpty()) {
        Mensagem(QStringLiteral("Erro ao gerar o dashboard.\n") + r->erro, MsgErro);
        return;
    }
    // Only the page of the requested kind is redrawn; the other tab keeps what it showed.
    if (global) wsGlobal->mostra(PaginaGlobal(r->dados, f));
    else WebBrowser1->mostra(PaginaCobrador(r->dados, f));
}

void TFrmDashBoardCobranca::interrompeCarga()
{
    // With nothing running this does nothing, so reject followed by the destructor is harmless.
    if (!m_carga) return;
    // Raised before encerraCarga waits; otherwise the window would stay blocked until the whole
    // reading was done.
    if (m_parar) m_parar->store(true);
    // The reading stops at its next step; its result is thrown away.
    disconnect(m_carga, nullptr, this, nullptr);
    encerraCarga();
}

void TFrmDashBoardCobranca::encerraCarga()
{
    if (m_carga) {
        // A QThread must not be deleted while it runs. After the finished signal the wait is
        // brief; on an interruption it lasts until the worker notices the flag.
        m_carga->wait();
        delete m_carga;
        // Lets gera accept the next click.
        m_carga = nullptr;
    }
    btGerarEmpresa->setEnabled(true);
    bt1Gerar->setEnabled(true);
    lbAguarde->hide();
    pbCarga->hide();
}

}  // namespace velkor

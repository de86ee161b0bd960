/*
 * Lets the user edit the system-wide settings in four tabs and saves them as one Configuracao
 * record. The constructor only builds the controls; the first show loads the record into them, and
 * the save button checks the fields, gathers the controls into a new record, stores it and reloads
 * the session. Pictures take a side path: their raw bytes live in m_imagens, and the labels show
 * only scaled previews. Loading and gathering mirror each other field by field, so a new setting
 * needs its control, a line in each of the two, and a member in the record.
 */
#include "admin/telas/frmconfiguracao.h"

#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/shell/velkor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Lookup kind of the chart-of-accounts list.
constexpr int F2PlanoConta = 2;

// Text that is empty, not a number or too large for an int becomes 0 without any error, so
// btGravarClick runs ConfereValores before these values are read.
int inteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }

// The parameters run longer than a small screen: a page scrolls, so the
// window fits the screen with its buttons.
QScrollArea *rolavel(QWidget *pagina)
{
    auto *rolagem = new QScrollArea;
    // The name is derived from the page, so the page must be named before it is passed in:
    // "tsImagem" gives "tsImagemRolagem".
    rolagem->setObjectName(pagina->objectName() + QStringLiteral("Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the window; scroll bars appear only when the page cannot shrink any
    // further.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    return rolagem;
}
}  // namespace

// The window keeps a reference to the data module and uses it for both loading and saving, so that
// object must outlive the window.
TFrmConfiguracao::TFrmConfiguracao(QWidget *owner, TDm &dm) : TDialogoPadrao(owner), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmConfiguracao"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);

    auto *pnTopo = new QWidget(corpo);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    auto *lbTopo = new QLabel(QStringLiteral("Configuração "), pnTopo);
    lbTopo->setObjectName(QStringLiteral("lbTopoCaption"));
    (new QHBoxLayout(pnTopo))->addWidget(lbTopo);

    pcItens = new QTabWidget(corpo);
    pcItens->setObjectName(QStringLiteral("pcItens"));
    tsPlanoConta = new QWidget;
    tsPlanoConta->setObjectName(QStringLiteral("tsPlanoConta"));
    tsImagem = new QWidget;
    tsImagem->setObjectName(QStringLiteral("tsImagem"));
    tsParametros = new QWidget;
    tsParametros->setObjectName(QStringLiteral("tsParametros"));
    pcItens->addTab(rolavel(tsPlanoConta), QStringLiteral("&1 - Plano de contas"));
    pcItens->addTab(rolavel(tsImagem), QStringLiteral("&2 - Imagem"));
    pcItens->addTab(rolavel(tsParametros), QStringLiteral("&3 - Parametros"));
    tsInstalacao = new QWidget;
    tsInstalacao->setObjectName(QStringLiteral("tsInstalacao"));
    pcItens->addTab(rolavel(tsInstalacao), QStringLiteral("&4 - Instalação"));
    // The parameters, module switches and the installation's settings belong
    // to the support session.
    pcItens->setTabVisible(2, sessao().SessaoSuporte);
    // The tabs are hidden, not left out, so their controls exist in every session. Loading fills
    // them and saving reads them back, which means an ordinary session writes the hidden settings
    // with the values it loaded instead of blanks.
    pcItens->setTabVisible(3, sessao().SessaoSuporte);

    // 1 - chart-of-accounts entries
    auto *gradePlc = new QGridLayout(tsPlanoConta);
    // Shared by reference with the lambda below, which moves it on by one for each account field.
    int linha = 0;
    // Only posting accounts with a nature: the lookup tells what is wrong.
    const auto planoConta = [&](TCampoConsulta *&campo, const char *nome, const QString &rotulo) {
        // The parameter is a reference to the member pointer, so this assignment sets the member
        // itself, such as edPlcMen.
        campo = new TCampoConsulta(tsPlanoConta, QString::fromLatin1(nome), QStringLiteral("PlanoConta"), F2PlanoConta);
        campo->btConsulta->setToolTip(QStringLiteral("Consulta plano de contas."));
        gradePlc->addWidget(new QLabel(rotulo, tsPlanoConta), linha, 0);
        gradePlc->addWidget(campo, linha, 1);
        ++linha;
    };
    planoConta(edPlcMen, "edPlcMen", QStringLiteral("Plc. Mensalidade"));
    planoConta(edPlcAdesao, "edPlcAdesao", QStringLiteral("Plc. Adesão"));
    planoConta(edPlcRem, "edPlcRem", QStringLiteral("Plc. Remoção"));
    planoConta(edPlcFun, "edPlcFun", QStringLiteral("Plc. Funeral"));
    planoConta(edPlcTarBanco, "edPlcTarBanco", QStringLiteral("Plc. Tarifas Banco"));
    planoConta(edPlcAbona, "edPlcAbona", QStringLiteral("Plc Abonar"));
    planoConta(edPlcEmprestimo, "edPlcEmprestimo", QStringLiteral("Plc. Emprestimo"));
    // The position in this list is the value that gets stored: 0 for the first text and 1 for the
    // second. Reordering the texts would change the meaning of settings already saved; the same
    // goes for the two combos on the parameters tab.
    cbModReqMedica = CriaCombo(tsPlanoConta, "cbModReqMedica",
                           {QStringLiteral("DIRETA (BEMATECH 4200)"), QStringLiteral("JATO DE TINTA")});
    gradePlc->addWidget(new QLabel(QStringLiteral("Modelo requisição"), tsPlanoConta), linha, 0);
    gradePlc->addWidget(cbModReqMedica, linha, 1);
    // Gives the spare height to the first empty row, so the fields stay together at the top. The
    // seven accounts fill rows 0 to 6, the combo sits in row 7 without advancing the counter, and
    // row 8 stretches.
    gradePlc->setRowStretch(linha + 1, 1);

    // 2 - pictures
    auto *caixaImagens = new QHBoxLayout(tsImagem);
    // The loop index is cast to Imagem further down, so the captions and object names must stand
    // in the order of that enumeration, as must the list that CarregaConfiguracao puts into
    // m_imagens.
    const QString grupos[3] = {QStringLiteral("Logo marca central"), QStringLiteral("Imagem auxliar 1"),
                               QStringLiteral("Remoção / Requisição Médica")};
    const char *nomes[3] = {"imLogo", "imAux", "imReqMedica"};
    for (int i = 0; i < 3; ++i) {
        auto *grupo = new QGroupBox(grupos[i], tsImagem);
        auto *v = new QVBoxLayout(grupo);
        imagens[i] = new QLabel(grupo);
        imagens[i]->setObjectName(QString::fromLatin1(nomes[i]));
        // This size is also the box that mostraImagem scales the previews into, so changing it
        // changes the preview as well.
        imagens[i]->setMinimumSize(150, 120);
        imagens[i]->setAlignment(Qt::AlignCenter);
        v->addWidget(imagens[i], 1);
        if (i == ImReqMedica) v->addWidget(new QLabel(QStringLiteral("largura máxima 150 pixel."), grupo));
        btLocalizar[i] = new QPushButton(QStringLiteral("Localizar"), grupo);
        btDesvincular[i] = new QPushButton(QStringLiteral("Desvincular"), grupo);
        auto *botoes = new QHBoxLayout;
        botoes->addWidget(btLocalizar[i]);
        botoes->addWidget(btDesvincular[i]);
        v->addLayout(botoes);
        caixaImagens->addWidget(grupo);
        // Captured by value in the two lambdas: they run on clicks long after the loop variable is
        // gone, and each button has to keep its own picture.
        const auto qual = static_cast<Imagem>(i);
        connect(btLocalizar[i], &QPushButton::clicked, this, [this, qual] { localiza(qual); });
        connect(btDesvincular[i], &QPushButton::clicked, this, [this, qual] { desvinculaImagem(qual); });
    }

    // 3 - parameters
    auto *formPar = new QFormLayout;
    edQtdePclAut = CriaEditNumero(tsParametros, "edQtdePclAut");
    edQtdePclImpCarne = CriaEditNumero(tsParametros, "edQtdePclImpCarne");
    edIdadeLimite = CriaEditNumero(tsParametros, "edIdadeLimite");
    edWebSms = new QLineEdit(tsParametros);
    edWebSms->setObjectName(QStringLiteral("edWebSms"));
    cbTpAgenda = CriaCombo(tsParametros, "cbTpAgenda",
                       {QStringLiteral("SOMENTE CONVENIO PROPRIO"), QStringLiteral("VARIOS CONVENIOS")});
    cbTpOrdemCarne = CriaCombo(tsParametros, "cbTpOrdemCarne",
                           {QStringLiteral("PRIMEIRAS 15 PARCELAS"), QStringLiteral("ULTIMAS 15 PARCELAS")});
    edQtdeDiaAtCad = CriaEditNumero(tsParametros, "edQtdeDiaAtCad");
    edPermLctoRetroativo = CriaEditNumero(tsParametros, "edPermLctoRetroativo");
    formPar->addRow(QStringLiteral("Parcelas"), edQtdePclAut);
    formPar->addRow(QStringLiteral("Limt. Idade"), edIdadeLimite);
    formPar->addRow(QStringLiteral("WebServiceSMS"), edWebSms);
    formPar->addRow(QStringLiteral("Tp.Agendamento"), cbTpAgenda);
    formPar->addRow(QStringLiteral("Ordem Carne"), cbTpOrdemCarne);
    formPar->addRow(QStringLiteral("Parcelas por carnê"), edQtdePclImpCarne);
    formPar->addRow(QStringLiteral("Dias para at. cad. automática"), edQtdeDiaAtCad);
    formPar->addRow(QStringLiteral("Qtde de dias retroativo"), edPermLctoRetroativo);

    const QString recibo = QStringLiteral("Imprimir recibo após recebimento");
    ckCxNegativo = CriaCaixa(tsParametros, "ckCxNegativo", QStringLiteral("Fechar caixa negativo"));
    ckRecAposRec = CriaCaixa(tsParametros, "ckRecAposRec", recibo);
    ckImpRecMen = CriaCaixa(tsParametros, "ckImpRecMen", recibo);
    ckInfAdRelFec = CriaCaixa(tsParametros, "ckInfAdRelFec", QStringLiteral("Informações adi. no relatório de fechamento"));
    ckCpfObrigatorio = CriaCaixa(tsParametros, "ckCpfObrigatorio", QStringLiteral("CPF obrigatório no cad. associado"));
    ckDescRecebimento = CriaCaixa(tsParametros, "ckDescRecebimento", QStringLiteral("Permite desconto no recebimento"));
    ckDtConcTransf = CriaCaixa(tsParametros, "ckDtConcTransf",
                           QStringLiteral("Dt. da conciliação aut. na transf de caixa ( Nível cx simples )"));
    ckPermiteTrocaConvenio = CriaCaixa(tsParametros, "ckPermiteTrocaConvenio",
                                   QStringLiteral("Permite trocar de convênio no cad. associado."));
    ckSmsBoasVindas = CriaCaixa(tsParametros, "ckSmsBoasVindas", QStringLiteral("SMS boas vindas"));
    ckPermiteAltCarencia = CriaCaixa(tsParametros, "ckPermiteAltCarencia", QStringLiteral("Permite alterar data de carência"));
    ckBuscarTodosAssociados = CriaCaixa(tsParametros, "ckBuscarTodosAssociados",
                                    QStringLiteral("Trazer todos associados com a tecla enter"));
    ckReaberturaCaixa = CriaCaixa(tsParametros, "ckReaberturaCaixa", QStringLiteral("Permite reabertura de caixa"));
    auto *caixas = new QVBoxLayout;
    for (QCheckBox *c : {ckCxNegativo, ckRecAposRec, ckImpRecMen, ckInfAdRelFec, ckCpfObrigatorio, ckDescRecebimento,
                         ckDtConcTransf, ckPermiteTrocaConvenio, ckSmsBoasVindas, ckPermiteAltCarencia,
                         ckBuscarTodosAssociados, ckReaberturaCaixa})
        caixas->addWidget(c);

    auto *grupoBloqueio = new QGroupBox(QStringLiteral("Bloq. Aut. de parcelas"), tsParametros);
    auto *formBloqueio = new QFormLayout(grupoBloqueio);
    edQtdePclMon = CriaEditNumero(grupoBloqueio, "edQtdePclMon");
    edHoraMon = new TZNHora(grupoBloqueio, TZNHora::ComSegundos);
    edHoraMon->setObjectName(QStringLiteral("edHoraMon"));
    formBloqueio->addRow(QStringLiteral("Qtde de parcela"), edQtdePclMon);
    formBloqueio->addRow(QStringLiteral("Hora do monitor"), edHoraMon);

    auto *grupoModulos = new QGroupBox(QStringLiteral("Módulos"), tsParametros);
    auto *modulos = new QVBoxLayout(grupoModulos);
    ckModAgenda = CriaCaixa(grupoModulos, "ckModAgenda", QStringLiteral("Agenda"));
    ckModFuntalivex = CriaCaixa(grupoModulos, "ckModFuntalivex", QStringLiteral("Funeral Talivex"));
    ckModConvenio = CriaCaixa(grupoModulos, "ckModConvenio", QStringLiteral("Convênio"));
    ckModVenda = CriaCaixa(grupoModulos, "ckModVenda", QStringLiteral("Vendas"));
    for (QCheckBox *c : {ckModAgenda, ckModFuntalivex, ckModConvenio, ckModVenda}) modulos->addWidget(c);

    auto *direita = new QVBoxLayout;
    direita->addWidget(grupoBloqueio);
    direita->addWidget(grupoModulos);
    direita->addStretch();
    auto *gradePar = new QGridLayout(tsParametros);
    gradePar->addLayout(formPar, 0, 0);
    gradePar->addLayout(caixas, 1, 0);
    // The right-hand column spans both rows, beside the form above and the check boxes below.
    gradePar->addLayout(direita, 0, 1, 2, 1);

    // 4 - installation
    auto *formInst = new QFormLayout(tsInstalacao);
    ckHrExpediente = CriaCaixa(tsInstalacao, "ckHrExpediente",
                               QStringLiteral("Exigir o horário de expediente do colaborador no login"));
    edPlcReneg = new TCampoConsulta(tsInstalacao, QStringLiteral("edPlcReneg"), QStringLiteral("PlanoConta"), F2PlanoConta);
    edPlcReneg->btConsulta->setToolTip(QStringLiteral("Consulta plano de contas."));
    edPrtFilho = new QLineEdit(tsInstalacao);
    edPrtFilho->setObjectName(QStringLiteral("edPrtFilho"));
    edPrtFilho->setMaxLength(100);
    edPrtFilho->setToolTip(QStringLiteral("Códigos de parentesco que contam como filho, separados por vírgula (ex.: 3,4)."));
    ckAppCliente = CriaCaixa(tsInstalacao, "ckAppCliente", QStringLiteral("Módulo App Cliente"));
    edCodCliente = new QLineEdit(tsInstalacao);
    edCodCliente->setObjectName(QStringLiteral("edCodCliente"));
    edCodCliente->setMaxLength(30);
    edCodCliente->setToolTip(QStringLiteral("Código desta instalação no fornecedor (app, SMS, atualização)."));
    ckDtVctoDiaMovCc = CriaCaixa(tsInstalacao, "ckDtVctoDiaMovCc",
                                 QStringLiteral("Mov. de conta corrente abre com os vencimentos do mês"));
    edPreConsulta = new QPlainTextEdit(tsInstalacao);
    edPreConsulta->setObjectName(QStringLiteral("edPreConsulta"));
    edPreConsulta->setToolTip(QStringLiteral("Uma pergunta por linha, ex.: PESO, ALTURA, PRESSAO."));
    formInst->addRow(QStringLiteral("Plc. Renegociação"), edPlcReneg);
    formInst->addRow(QStringLiteral("Parentescos de filho"), edPrtFilho);
    formInst->addRow(QStringLiteral("Código do cliente"), edCodCliente);
    formInst->addRow(ckHrExpediente);
    formInst->addRow(ckAppCliente);
    formInst->addRow(ckDtVctoDiaMovCc);
    formInst->addRow(QStringLiteral("Perguntas da pré consulta\n(uma por linha)"), edPreConsulta);

    btGravar = AdicionaBotao(QStringLiteral("Gravar"), QStringLiteral("btGravar"), QStringLiteral("Confirmação configuração."));
    btCancelar = AdicionaBotao(QStringLiteral("Cancelar"), QStringLiteral("btCancelar"),
                               QStringLiteral("Cancelar configurações."));
    // Push buttons in a dialog are auto-default, so Enter on a focused one would press it and open
    // the file dialog or drop a picture. Switching this off leaves the key to the handling set up
    // by DefineTeclas.
    for (auto *b : btLocalizar) b->setAutoDefault(false);
    for (auto *b : btDesvincular) b->setAutoDefault(false);
    DefineTeclas(btGravar, btCancelar, false);
    DefineDicas(Dicas::Processo);

    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnTopo);
    layout->addWidget(pcItens, 1);
    FormataFormulario(this);

    connect(btGravar, &QPushButton::clicked, this, &TFrmConfiguracao::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Opens as large as its longest page needs; placing it on the screen
    // bounds it there, and the pages scroll.
    QSize rolagens, paginas;
    // Hidden tabs are skipped, so an ordinary session does not open at the size of pages it cannot
    // see. Both sizes start out invalid (-1 by -1), and the first expandedTo therefore takes over
    // the first page's hint.
    for (int i = 0; i < pcItens->count(); ++i) {
        if (!pcItens->isTabVisible(i)) continue;
        // The cast holds because every tab was added through rolavel; a page added directly would
        // break it.
        const auto *rolagem = static_cast<const QScrollArea *>(pcItens->widget(i));
        rolagens = rolagens.expandedTo(rolagem->sizeHint());
        paginas = paginas.expandedTo(rolagem->widget()->sizeHint());
    }
    // The window's own hint counts only the limited hint of the scroll areas, so the difference to
    // the pages is added. With pages of 700 by 900 and scroll areas of 500 by 400, the window
    // grows by 200 by 500. A negative difference is raised to 0, so small pages do not shrink the
    // window.
    resize(sizeHint() + (paginas - rolagens).expandedTo(QSize(0, 0)));
}

void TFrmConfiguracao::showEvent(QShowEvent *e)
{
    // Loads only on the first show. A later show event, such as after the window was hidden, would
    // otherwise replace what the user has typed with the stored values.
    if (!m_carregado) {
        m_carregado = true;
        CarregaConfiguracao();
    }
    TDialogoPadrao::showEvent(e);
}

void TFrmConfiguracao::CarregaConfiguracao()
{
    // Set here too, so that a direct call before the window is shown keeps showEvent from loading
    // a second time.
    m_carregado = true;
    // The qualifier is needed: without it the name would resolve to this member function instead
    // of the free function that reads the record.
    const std::optional<Configuracao> lida = velkor::CarregaConfiguracao(m_dm);
    if (!lida) return;  // no row 1: the screen stays empty and saving reports the failure
    const Configuracao &c = *lida;
    edPlcMen->defineCodigo(c.plcMensalidade);
    edPlcAdesao->defineCodigo(c.plcTxAdesao);
    edPlcRem->defineCodigo(c.plcRemocao);
    edPlcFun->defineCodigo(c.plcFuneral);
    edPlcTarBanco->defineCodigo(c.plcTarBancaria);
    edPlcAbona->defineCodigo(c.plcAbona);
    edPlcEmprestimo->defineCodigo(c.plcEmprestimo);
    // A stored value outside the list leaves the combo with no selection, index -1;
    // configuracaoDaTela turns that into 0 on saving.
    cbModReqMedica->setCurrentIndex(c.tpImpReqMedica);

    // Holds the original bytes in the order logo, auxiliary, medical request. They are filled
    // before the loop below because mostraImagem draws from this array.
    m_imagens = {c.logo, c.imAux, c.imReqMedica};
    for (int i = 0; i < 3; ++i) mostraImagem(static_cast<Imagem>(i));

    edQtdePclAut->setText(QString::number(c.qtdePclAut));
    edQtdePclImpCarne->setText(QString::number(c.qtdePclImpCarne));
    edIdadeLimite->setText(QString::number(c.idadeLimite));
    edWebSms->setText(c.webSms);
    cbTpAgenda->setCurrentIndex(c.tpAgendamento);
    cbTpOrdemCarne->setCurrentIndex(c.tpOrdemCarne);
    MostraNumero(edQtdeDiaAtCad, c.qtdeDiaAtCad);
    edPermLctoRetroativo->setText(QString::number(c.permLctoRetroativo));
    edQtdePclMon->setText(QString::number(c.qtdePclMon));
    edHoraMon->setText(c.horaMon);
    ckCxNegativo->setChecked(c.cxNegativo);
    ckRecAposRec->setChecked(c.recAposRec);
    ckImpRecMen->setChecked(c.impRecMen);
    ckInfAdRelFec->setChecked(c.infAdRelFec);
    ckCpfObrigatorio->setChecked(c.cpfObrigatorio);
    ckDescRecebimento->setChecked(c.descRecebimento);
    ckModAgenda->setChecked(c.modAgenda);
    ckModFuntalivex->setChecked(c.modFuntalivex);
    ckModConvenio->setChecked(c.modConvenio);
    ckModVenda->setChecked(c.modVenda);
    ckDtConcTransf->setChecked(c.dtConcTransf);
    ckPermiteTrocaConvenio->setChecked(c.permiteTrocaConvenio);
    ckSmsBoasVindas->setChecked(c.smsBoasVindas);
    ckPermiteAltCarencia->setChecked(c.permiteAltCarencia);
    ckBuscarTodosAssociados->setChecked(c.buscarTodosAssociados);
    ckReaberturaCaixa->setChecked(c.reaberturaCaixa);
    ckHrExpediente->setChecked(c.hrExpediente);
    edPlcReneg->defineCodigo(c.plcReneg);
    edPrtFilho->setText(c.prtFilho);
    ckAppCliente->setChecked(c.appCliente);
    edCodCliente->setText(c.codCliente);
    ckDtVctoDiaMovCc->setChecked(c.dtVctoDiaMovCc);
    edPreConsulta->setPlainText(c.preConsulta);
}

// Builds the record from the controls alone, including those on hidden tabs, without checking
// anything. A setting that is loaded but forgotten here would be saved with the default of a fresh
// Configuracao, losing the stored value.
Configuracao TFrmConfiguracao::configuracaoDaTela() const
{
    Configuracao c;
    c.plcMensalidade = int(edPlcMen->codigo());
    c.plcTxAdesao = int(edPlcAdesao->codigo());
    c.plcRemocao = int(edPlcRem->codigo());
    c.plcFuneral = int(edPlcFun->codigo());
    c.plcTarBancaria = int(edPlcTarBanco->codigo());
    c.plcAbona = int(edPlcAbona->codigo());
    c.plcEmprestimo = int(edPlcEmprestimo->codigo());
    // A combo without a selection reports -1, which is stored as 0, the first entry.
    c.tpImpReqMedica = std::max(0, cbModReqMedica->currentIndex());
    // The pictures come from the kept bytes and not from the labels, whose pixmaps are scaled down
    // or up for display.
    c.logo = m_imagens[ImLogo];
    c.imAux = m_imagens[ImAux];
    c.imReqMedica = m_imagens[ImReqMedica];
    c.qtdePclAut = inteiro(edQtdePclAut);
    c.qtdePclImpCarne = inteiro(edQtdePclImpCarne);
    c.idadeLimite = inteiro(edIdadeLimite);
    c.webSms = edWebSms->text();
    c.tpAgendamento = std::max(0, cbTpAgenda->currentIndex());
    c.tpOrdemCarne = std::max(0, cbTpOrdemCarne->currentIndex());
    c.qtdeDiaAtCad = inteiro(edQtdeDiaAtCad);
    c.permLctoRetroativo = inteiro(edPermLctoRetroativo);
    c.qtdePclMon = inteiro(edQtdePclMon);
    // What the field displays is stored only if something was typed; otherwise the time is saved
    // as a null string and not as whatever the empty field shows.
    c.horaMon = TextoDigitado(edHoraMon).isEmpty() ? QString() : edHoraMon->displayText();
    c.cxNegativo = ckCxNegativo->isChecked();
    c.recAposRec = ckRecAposRec->isChecked();
    c.impRecMen = ckImpRecMen->isChecked();
    c.infAdRelFec = ckInfAdRelFec->isChecked();
    c.cpfObrigatorio = ckCpfObrigatorio->isChecked();
    c.descRecebimento = ckDescRecebimento->isChecked();
    c.modAgenda = ckModAgenda->isChecked();
    c.modFuntalivex = ckModFuntalivex->isChecked();
    c.modConvenio = ckModConvenio->isChecked();
    c.modVenda = ckModVenda->isChecked();
    c.dtConcTransf = ckDtConcTransf->isChecked();
    c.permiteTrocaConvenio = ckPermiteTrocaConvenio->isChecked();
    c.smsBoasVindas = ckSmsBoasVindas->isChecked();
    c.permiteAltCarencia = ckPermiteAltCarencia->isChecked();
    c.buscarTodosAssociados = ckBuscarTodosAssociados->isChecked();
    c.reaberturaCaixa = ckReaberturaCaixa->isChecked();
    c.hrExpediente = ckHrExpediente->isChecked();
    c.plcReneg = int(edPlcReneg->codigo());
    // Only the ends are trimmed: " 3, 4 " is stored as "3, 4", with the inner space kept.
    c.prtFilho = edPrtFilho->text().trimmed();
    c.appCliente = ckAppCliente->isChecked();
    c.codCliente = edCodCliente->text().trimmed();
    c.dtVctoDiaMovCc = ckDtVctoDiaMovCc->isChecked();
    c.preConsulta = edPreConsulta->toPlainText();
    return c;
}

// Restricts what the file dialog lists, nothing more. carregaImagem judges a file by whether its
// content can be decoded and does not look at the extension.
QString TFrmConfiguracao::filtroImagem(Imagem qual)
{
    return qual == ImReqMedica ? QStringLiteral("Arquivo Bmp (*.Bmp *.bmp *.BMP)")
                               : QStringLiteral("Arquivo Jpg (*.Jpg *.jpg *.JPG)");
}

void TFrmConfiguracao::localiza(Imagem qual)
{
    QFileDialog dialogo(this, QStringLiteral("Selecione a imagem"), QString(), filtroImagem(qual));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(qual == ImReqMedica ? QStringLiteral("bmp") : QStringLiteral("jpg"));
    // Cancelling leaves the current picture as it was.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    carregaImagem(qual, dialogo.selectedFiles().first());
}

// Replaces one picture in memory and redraws its preview. The new bytes are taken over only after
// they have passed the decoding test, so on failure the user gets a message and the previous
// picture stays. The database is not touched until the settings are saved.
bool TFrmConfiguracao::carregaImagem(Imagem qual, const QString &arquivo)
{
    QFile f(arquivo);
    QByteArray dados;
    if (f.open(QIODevice::ReadOnly)) dados = f.readAll();
    // Used only to find out whether the bytes can be decoded; the pixmap itself is thrown away.
    QPixmap teste;
    // A file that cannot be opened and one that is empty both arrive here as empty data, so one
    // test and one message cover them as well as undecodable content.
    if (dados.isEmpty() || !teste.loadFromData(dados)) {
        Mensagem(QStringLiteral("Não foi possível carregar a imagem ") + arquivo + QStringLiteral("."), MsgInformacao);
        return false;
    }
    // The file's own bytes are stored, in the format it came in.
    m_imagens[qual] = dados;
    mostraImagem(qual);
    return true;
}

void TFrmConfiguracao::desvinculaImagem(Imagem qual)
{
    // Empty bytes stand for "no picture". The removal reaches the database only with a save, so
    // cancelling the window keeps the stored picture.
    m_imagens[qual].clear();
    mostraImagem(qual);
}

void TFrmConfiguracao::mostraImagem(Imagem qual)
{
    // Stays null both when there are no bytes and when stored bytes cannot be decoded, so either
    // case ends in an empty label.
    QPixmap figura;
    if (!m_imagens[qual].isEmpty()) figura.loadFromData(m_imagens[qual]);
    // A picture is fitted into the label's minimum size with its proportions kept, 150 by 120 as
    // set in the constructor: 600 by 300 becomes 150 by 75, and a small 100 by 60 is enlarged to
    // 150 by 90. The minimum size is used because the actual size depends on the layout and may
    // not be settled yet when the first load draws.
    if (figura.isNull())
        imagens[qual]->clear();
    else
        imagens[qual]->setPixmap(figura.scaled(imagens[qual]->minimumSize(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
}

namespace {
// The session that saved the settings works with them at once: the main
// window also shows or hides the menus of the modules.
void recarregaSessao()
{
    // The cast gives null both when there is no main window and when it is of another class; the
    // session settings are then reloaded without touching any menus.
    if (auto *janela = qobject_cast<TFrmVelkor *>(JanelaPrincipal().data()))
        janela->CarregaConf();
    else
        CarregaConfSessao();
}
}  // namespace

// Saves in a fixed order: check the fields, store the record, reload the session, close. Each step
// runs only if the one before succeeded, so a refused field or a failed save leaves the window
// open with everything the user typed.
void TFrmConfiguracao::btGravarClick()
{
    // A number typed and not left, or pasted with a sign, is refused by its
    // own field's rule before anything is read.
    if (!ConcluiEdicao() || !ConfereValores(this) || !ConfereCodigos(this)) return;
    // Blocks a second click while the save or its message is still on screen; it is enabled again
    // before the result is tested, so a failed save can be retried.
    btGravar->setEnabled(false);
    const bool gravou = Apresenta(ConfirmaConfiguracao(m_dm, configuracaoDaTela()), this);
    btGravar->setEnabled(true);
    if (!gravou) return;
    // Runs before the window closes, so whoever opened it continues with the new settings already
    // in the session.
    recarregaSessao();
    accept();
}

void AbreConfiguracao(QWidget *owner)
{
    // The window lives on the stack and exec blocks until it is closed, so it is destroyed on
    // return and each opening loads the settings afresh.
    TFrmConfiguracao tela(owner, Dm());
    tela.exec();
}

}  // namespace velkor

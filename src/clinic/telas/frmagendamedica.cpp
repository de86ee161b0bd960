/*
 * Shows a doctor's agenda for one day in two grids, the timed slots and the fit-ins, and sends the
 * user's commands to actions registered by name. The calendar holds the chosen day, and the month,
 * the year and the labels are kept in step with it. Specialty decides the doctors, doctor and
 * specialty decide the week settings in sAgenda, and these with the day decide the rows, so each
 * change reloads from its own point downwards. sUltGrid remembers the grid last used, and the
 * actions take their booking from it.
 */
#include "clinic/telas/frmagendamedica.h"

#include "admin/permissao.h"
#include "clinic/diaagenda.h"
#include "clinic/impressoagenda.h"
#include "clinic/telas/frmimpagenda.h"
#include "clinic/telas/modeloagenda.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "finance/telas/janelascaixa.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velkor {

namespace {

// The position matters: the index in this list plus one is the month number used with QDate.
const QStringList Meses{QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                        QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                        QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                        QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};

TZNDBGrid *grade(QWidget *pai, const QString &nome, ModeloAgenda *modelo)
{
    auto *g = new TZNDBGrid(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    ModeloAgenda::ConfiguraGrade(g);
    // Needed for customContextMenuRequested to be emitted, which the screen uses to open its menu.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

void preenche(TZNCombo *combo, const QList<ItemAgenda> &itens, int inicial)
{
    // With the signals blocked, filling a combo does not start the handlers that reload doctors
    // and day, so the caller must do that reload itself.
    const QSignalBlocker bloqueio(combo);
    combo->clearCombo();
    for (const ItemAgenda &i : itens) {
        combo->addItem(i.nome);
        // Each code goes in at the same position as its name, which is how codigo() gets from the
        // selected index to the code.
        combo->Vetor << QString::number(i.codigo);
    }
    combo->setCurrentIndex(inicial);
}

// With nothing selected the index is -1, value() gives an empty string and the result is 0. That
// is why callers test medico() > 0 before loading a day.
int codigo(const TZNCombo *combo) { return combo->Vetor.value(combo->currentIndex()).toInt(); }

}  // namespace

// The order matters: the widgets must exist first, the specialties must be loaded before the
// doctors that depend on them, and the combos are filled with their signals blocked, so the first
// day has to be built explicitly. True makes that first build read the week settings into sAgenda.
TFrmAgendaMedica::TFrmAgendaMedica(QWidget *pformulario) : TDialogoPadrao(pformulario)
{
    setObjectName(QStringLiteral("TFrmAgendaMedica"));
    setWindowTitle(QStringLiteral("Agenda"));
    montaTela();

    // Opening: today, the cash-desk buttons, the lists and the day.
    defineDia(QDate::currentDate());
    lbDiaSemana->setText(DiaSemana(dia()));
    carregaEspecialidades();
    CarregaMedicos();
    if (medico() > 0) MontaAgendaDia(true);
    MostraDataAgenda();
}

void TFrmAgendaMedica::montaTela()
{
    auto *geral = new QHBoxLayout(corpo);

    auto *esquerda = new QWidget(corpo);
    esquerda->setObjectName(QStringLiteral("pnEsquerda"));
    auto *ve = new QVBoxLayout(esquerda);
    ve->setContentsMargins(0, 0, 0, 0);
    cbMes = new QComboBox(esquerda);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems(Meses);
    edAno = new QSpinBox(esquerda);
    edAno->setObjectName(QStringLiteral("edAno"));
    edAno->setRange(1900, 2999);
    edAno->findChild<QLineEdit *>()->setReadOnly(true);  // the arrows change it, typing does not
    dtpData = new QCalendarWidget(esquerda);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *dias = new QHBoxLayout;
    btDiaAnterior = new QPushButton(QStringLiteral("<"), esquerda);
    btDiaAnterior->setObjectName(QStringLiteral("btDiaAnterior"));
    btDiaAnterior->setToolTip(QStringLiteral("Regredir dia na agenda."));
    lbDiaSemana = new QLabel(esquerda);
    lbDiaSemana->setObjectName(QStringLiteral("lbDiaSemana"));
    lbDiaSemana->setAlignment(Qt::AlignCenter);
    btDiaSeguinte = new QPushButton(QStringLiteral(">"), esquerda);
    btDiaSeguinte->setObjectName(QStringLiteral("btDiaSeguinte"));
    btDiaSeguinte->setToolTip(QStringLiteral("Avançar dia na agenda."));
    dias->addWidget(btDiaAnterior);
    dias->addWidget(lbDiaSemana, 1);
    dias->addWidget(btDiaSeguinte);
    ve->addWidget(cbMes);
    ve->addWidget(edAno);
    ve->addWidget(dtpData);
    ve->addLayout(dias);
    // Called once the panel has its layout, because montaBotoes adds the button grid to it, and
    // before btImprimir is used further down.
    montaBotoes(esquerda);
    ve->addStretch(1);
    geral->addWidget(esquerda);

    auto *direita = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    cbEspecialidade = new TZNCombo(corpo);
    cbEspecialidade->setObjectName(QStringLiteral("cbEspecialidade"));
    cbMedico = new TZNCombo(corpo);
    cbMedico->setObjectName(QStringLiteral("cbMedico"));
    lbData = new QLabel(corpo);
    lbData->setObjectName(QStringLiteral("lbData"));
    topo->addWidget(new QLabel(QStringLiteral("Especialidade"), corpo));
    topo->addWidget(cbEspecialidade, 1);
    topo->addWidget(new QLabel(QStringLiteral("Médico"), corpo));
    topo->addWidget(cbMedico, 1);
    direita->addLayout(topo);

    modeloAgenda = new ModeloAgenda(this);
    modeloEncaixe = new ModeloAgenda(this);
    QLabel *titulo = nullptr;
    QWidget *barraAgenda = CriaPainelTitulo(corpo, QStringLiteral("AGENDA"), &titulo);
    titulo->setObjectName(QStringLiteral("lbTituloAgenda"));
    barraAgenda->layout()->addWidget(lbData);
    FormataPainelTopo(barraAgenda, lbData);
    direita->addWidget(barraAgenda);
    StAgenda = grade(corpo, QStringLiteral("StAgenda"), modeloAgenda);
    direita->addWidget(StAgenda, 3);
    direita->addWidget(CriaPainelTitulo(corpo, QStringLiteral("AGENDA DE ENCAIXE")));
    stEncaixe = grade(corpo, QStringLiteral("stEncaixe"), modeloEncaixe);
    direita->addWidget(stEncaixe, 1);
    geral->addLayout(direita, 1);

    pmImprimir = new QMenu(this);
    pmImprimir->setObjectName(QStringLiteral("pmImprimir"));
    QAction *envelope = pmImprimir->addAction(QStringLiteral("Imprimir envelope do paciente"));
    QAction *ficha = pmImprimir->addAction(QStringLiteral("Imprimir ficha do paciente"));
    pmImprimir->addSeparator();
    QAction *finalizar = pmImprimir->addAction(QStringLiteral("Finalizar atendimento"));
    pmImprimir->addSeparator();
    QAction *nfse = pmImprimir->addAction(QStringLiteral("Emitiu NFS-e"));
    pmImprimir->addSeparator();
    // A free follow-up charged by mistake has no title for the cash desk to reverse.
    QAction *estorno = pmImprimir->addAction(QStringLiteral("Estornar recebimento"));
    estorno->setObjectName(QStringLiteral("acEstornaRecebimento"));
    // Decided once, while the screen is being built; an action registered later stays disabled
    // until the screen is opened again.
    finalizar->setEnabled(AcaoDisponivel(AcoesAgendaMedica::Finalizar));
    nfse->setEnabled(AcaoDisponivel(AcoesAgendaMedica::EmitiuNfse));
    estorno->setEnabled(AcaoDisponivel(AcoesAgendaMedica::EstornaRecebimento) && PodeEstornarCaixa());
    connect(finalizar, &QAction::triggered, this, [this] { aciona(AcoesAgendaMedica::Finalizar); });
    connect(nfse, &QAction::triggered, this, [this] { aciona(AcoesAgendaMedica::EmitiuNfse); });
    connect(estorno, &QAction::triggered, this, [this] { aciona(AcoesAgendaMedica::EstornaRecebimento); });
    // Prints the current row of the grid last used, with the chosen model, and does nothing while
    // no grid is recorded.
    const auto imprimePaciente = [this](ImpressoAgenda modelo) {
        if (!sUltGrid) return;
        const auto *m = static_cast<const ModeloAgenda *>(sUltGrid->model());
        ImprimePacienteAgenda(this, m->linha(sUltGrid->currentIndex().row()), modelo);
    };
    connect(envelope, &QAction::triggered, this, [imprimePaciente] { imprimePaciente(ImpressoAgenda::Envelope); });
    connect(ficha, &QAction::triggered, this, [imprimePaciente] { imprimePaciente(ImpressoAgenda::Ficha); });

    for (TZNDBGrid *g : {StAgenda, stEncaixe}) {
        connect(g, &QAbstractItemView::pressed, this, [this, g] { sUltGrid = g; });
        // A right click on the empty area of a grid emits no pressed signal, so the grid is
        // recorded here as well before the menu acts on it.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            sUltGrid = g;
            pmImprimir->popup(g->viewport()->mapToGlobal(p));
        });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            sUltGrid = g;
            aciona(AcoesAgendaMedica::AbreAgendamento);
        });
    }
    // The same button has two uses: a click prints the day and a right click opens the menu that
    // also serves the grids.
    btImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btImprimir, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmImprimir->popup(btImprimir->mapToGlobal(p)); });

    // CarregaMedicos fills the doctors with signals blocked, so the handler of cbMedico does not
    // run and the day is built just once, here.
    connect(cbEspecialidade, &QComboBox::currentIndexChanged, this, [this] {
        CarregaMedicos();
        MontaAgendaDia(true);
        cbMedico->setFocus();
    });
    connect(cbMedico, &QComboBox::currentIndexChanged, this, [this] { MontaAgendaDia(true); });
    connect(dtpData, &QCalendarWidget::selectionChanged, this, [this] {
        // defineDia also moves the calendar's selection; the flag keeps that from being taken for
        // a choice made by the user.
        if (m_mudandoData) return;
        // The calendar already has this date; the call brings the month and year fields into line
        // with it.
        defineDia(dtpData->selectedDate());
        MostraDataAgenda();
        lbDiaSemana->setText(DiaSemana(dia()));
        if (medico() > 0) MontaAgendaDia(false);
    });
    // The flag says what to do when the resulting date does not exist: a month change moves on by
    // a day, a year change goes back to the date shown.
    connect(cbMes, &QComboBox::currentIndexChanged, this, [this] { mudaCalendario(true); });
    connect(edAno, &QSpinBox::valueChanged, this, [this] { mudaCalendario(false); });
    const auto moveDia = [this](int dias) {
        // addDays crosses months and years by itself: one day after 31/01 is 01/02, and defineDia
        // then updates the month field.
        defineDia(dia().addDays(dias));
        MostraDataAgenda();
        MudaDiaAgenda();
    };
    connect(btDiaAnterior, &QPushButton::clicked, this, [moveDia] { moveDia(-1); });
    connect(btDiaSeguinte, &QPushButton::clicked, this, [moveDia] { moveDia(1); });
}

QPushButton *TFrmAgendaMedica::botao(const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // Reached by Tab but not by a mouse click, so clicking a button leaves the focus in the grid
    // and the grid's letter keys keep working.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void TFrmAgendaMedica::montaBotoes(QWidget *painel)
{
    btHoje = botao(QStringLiteral("Hoje"), QStringLiteral("btHoje"), QStringLiteral("Ir para agenda do dia."));
    btAssociados = botao(QStringLiteral("Associados"), QStringLiteral("btAssociados"),
                         QStringLiteral("Acesso ao cadastro de associados."));
    btDesmarcar = botao(QStringLiteral("Desmarcar"), QStringLiteral("btDesmarcar"), QStringLiteral("Desmarcar consulta."));
    btChegada = botao(QStringLiteral("Chegada"), QStringLiteral("btChegada"),
                      QStringLiteral("Confirmar chegada do paciente."));
    btPaciente = botao(QStringLiteral("Paciente"), QStringLiteral("btPaciente"),
                       QStringLiteral("Localiza horário de um paciente."));
    btHora = botao(QStringLiteral("Hora"), QStringLiteral("btHora"), QStringLiteral("Consulta agenda por horário."));
    btPreConsulta = botao(QStringLiteral("Pré consulta"), QStringLiteral("btPreConsulta"),
                          QStringLiteral("Efetuar pré consulta."));
    btAtualiza = botao(QStringLiteral("Atualiza"), QStringLiteral("btAtualiza"),
                       QStringLiteral("Atualiza tela de agendamento."));
    btImprimir = botao(QStringLiteral("Imprimir"), QStringLiteral("btImprimir"), QStringLiteral("Imprimir agenda do dia."));
    btCaixa = botao(QStringLiteral("Caixa"), QStringLiteral("btCaixa"), QStringLiteral("Acesso ao caixa."));
    btEncaixe = botao(QStringLiteral("Encaixe"), QStringLiteral("btEncaixe"),
                      QStringLiteral("Incluir paciente na lista de encaixe."));
    btReceber = botao(QStringLiteral("Receber"), QStringLiteral("btReceber"),
                      QStringLiteral("Efetuar recebimento da consulta."));
    btSms = botao(QStringLiteral("SMS"), QStringLiteral("btSms"), QStringLiteral("EnviarSMS para o paciente selecionado."));
    btSair = botao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair da agenda."));

    auto *g = new QGridLayout;
    const QList<QPushButton *> ordem{btHoje,    btAssociados, btDesmarcar, btChegada, btPaciente,
                                     btHora,    btPreConsulta, btAtualiza, btImprimir, btCaixa,
                                     btEncaixe, btReceber,    btSms,       btSair};
    // Two buttons per row in the order of the list: index 7, btAtualiza, goes to row 3, column 1.
    // The buttons were created without a parent and get the panel as theirs when this grid joins
    // its layout.
    for (int i = 0; i < ordem.size(); ++i) g->addWidget(ordem.at(i), i / 2, i % 2);
    static_cast<QVBoxLayout *>(painel->layout())->addLayout(g);

    // Both the cash desk button and the charging button depend on this setting of the user.
    const bool caixa = sessao().InfoUsuario.Usr_TpCaixa == 1;
    acao(btDesmarcar, AcoesAgendaMedica::Desmarcar, Permissao(5, TagAgenda) == 1);
    acao(btChegada, AcoesAgendaMedica::Chegada);
    acao(btPaciente, AcoesAgendaMedica::Paciente);
    acao(btPreConsulta, AcoesAgendaMedica::PreConsulta, Permissao(4, TagAgenda) == 1);
    acao(btCaixa, AcoesAgendaMedica::Caixa, caixa);
    acao(btEncaixe, AcoesAgendaMedica::Encaixe, Permissao(3, TagAgenda) == 1);
    acao(btReceber, AcoesAgendaMedica::Receber, caixa);
    acao(btSms, AcoesAgendaMedica::Sms);
    btAssociados->setEnabled(AcaoDisponivel(QStringLiteral("TFrmAssociado")));
    connect(btAssociados, &QPushButton::clicked, this,
            [this] { ExecutaAcao(QStringLiteral("TFrmAssociado"), this); });
    connect(btHoje, &QPushButton::clicked, this, [this] {
        defineDia(QDate::currentDate());
        lbDiaSemana->setText(DiaSemana(dia()));
        MostraDataAgenda();
        MontaAgendaDia(false);
    });
    connect(btAtualiza, &QPushButton::clicked, this, [this] { MontaAgendaDia(false); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { imprimeDia(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAgendaMedica::acao(QPushButton *b, const QString &nome, bool permitido)
{
    // Permission and registration are both required, so a button whose action nobody registered
    // stays disabled even for a user who is allowed to use it.
    b->setEnabled(permitido && AcaoDisponivel(nome));
    connect(b, &QPushButton::clicked, this, [this, nome] { aciona(nome); });
}

void TFrmAgendaMedica::aciona(const QString &acao)
{
    // Tested again because menu entries, double clicks and buttons all come through here, and a
    // double click has no enabled state to hold it back.
    if (AcaoDisponivel(acao)) ExecutaAcao(acao, this);
}

int TFrmAgendaMedica::medico() const { return codigo(cbMedico); }
int TFrmAgendaMedica::especialidade() const { return codigo(cbEspecialidade); }
QDate TFrmAgendaMedica::dia() const { return dtpData->selectedDate(); }
QString TFrmAgendaMedica::DataAgenda() const { return dia().toString(QStringLiteral("dd/MM/yyyy")); }

// Sets the day in every date field without starting their handlers. It loads nothing, so the
// caller refreshes the labels and builds the day afterwards.
void TFrmAgendaMedica::defineDia(const QDate &d)
{
    m_mudandoData = true;
    dtpData->setSelectedDate(d);
    dtpData->setCurrentPage(d.year(), d.month());
    {
        // The blockers last only for this block. Without them, setting month and year one after
        // the other would call mudaCalendario with a half-changed date.
        const QSignalBlocker b1(cbMes), b2(edAno);
        cbMes->setCurrentIndex(d.month() - 1);
        edAno->setValue(d.year());
    }
    m_mudandoData = false;
}

void TFrmAgendaMedica::mudaCalendario(bool recuaSeRecusar)
{
    const QDate atual = dia();
    // Keeps the day of the month and takes the new month or year. 31/01 with February chosen is
    // invalid and moves on to 01/02; 29/02/2024 with 2025 chosen is invalid and puts the year back
    // to 2024.
    const QDate nova(edAno->value(), cbMes->currentIndex() + 1, atual.day());
    if (!nova.isValid()) {
        // The calendar refuses the 31st of a shorter month: the month choice moves a day on instead.
        if (recuaSeRecusar)
            btDiaSeguinte->click();
        else
            defineDia(atual);
        return;
    }
    defineDia(nova);
    lbDiaSemana->setText(DiaSemana(dia()));
    MostraDataAgenda();
    MontaAgendaDia(false);
}

void TFrmAgendaMedica::MostraDataAgenda()
{
    const QDate d = dia();
    lbData->setText(QStringLiteral("%1 %2 %3   ").arg(d.day()).arg(ptBR().monthName(d.month(), QLocale::LongFormat)).arg(d.year()));
}

// Expects the new day to be set already. Unlike the other day changes it reads the week settings
// again, and without a doctor it only updates the label.
void TFrmAgendaMedica::MudaDiaAgenda()
{
    lbDiaSemana->setText(DiaSemana(dia()));
    if (medico() > 0) MontaAgendaDia(true);
}

void TFrmAgendaMedica::carregaEspecialidades()
{
    const int usuario = sessao().InfoUsuario.Usr_Codigo;
    // Stored for CarregaMedicos, which restricts the doctors by the same reach, so this method has
    // to run before it.
    m_alcance = AlcanceAgendaUsuario(Dm(), usuario);
    const QList<ItemAgenda> especialidades = EspecialidadesAgenda(Dm(), m_alcance, usuario);
    preenche(cbEspecialidade, especialidades, EspecialidadeInicialAgenda(Dm(), especialidades, m_alcance, usuario));
    // A user limited to his own agenda who has no specialty would see empty lists, so he is told
    // why.
    if (m_alcance == AlcanceAgenda::Propria && especialidades.isEmpty()) Mensagem(SemAgendaPropria, MsgInformacao);
}

void TFrmAgendaMedica::CarregaMedicos()
{
    // Uses the specialty selected at this moment, so that combo must be filled and set first.
    const QList<ItemAgenda> medicos = MedicosAgenda(Dm(), especialidade(), m_alcance, sessao().InfoUsuario.Usr_Codigo);
    preenche(cbMedico, medicos, MedicoInicialAgenda(Dm(), especialidade(), medicos));
}

// Builds both grids for the selected doctor, specialty and day. Pass true whenever doctor or
// specialty may have changed, so that sAgenda is read again; false reuses the settings of the last
// reading and fits a change of day or a refresh.
void TFrmAgendaMedica::MontaAgendaDia(bool leConfiguracao)
{
    // These fields decide what is being loaded, so they stay locked until the rows are in place
    // and cannot drift from the grids.
    const QList<QWidget *> travados{cbEspecialidade, cbMedico, dtpData, btDiaAnterior, btDiaSeguinte};
    for (QWidget *w : travados) w->setEnabled(false);
    setWindowTitle(QStringLiteral("Agenda de horários ") + cbMedico->currentText());
    // Cleared before the query, so the rows of the previous doctor or day are not shown under the
    // new title.
    modeloAgenda->defineLinhas({});
    modeloEncaixe->defineLinhas({});
    const ResultadoDiaAgenda r = ComAguarde(24, [&] {
        ResultadoDiaAgenda resultado;
        if (leConfiguracao) {
            const Desfecho lido = LeSemanaAgenda(Dm(), medico(), especialidade(), sAgenda);
            // When the week cannot be read the day is not queried; the result carries only the
            // failure and its message is shown at the end.
            if (!lido.ok()) {
                resultado.desfecho = lido;
                return resultado;
            }
        }
        return MontaDiaAgenda(Dm(), {medico(), especialidade(), dia(), sAgenda});
    });
    modeloAgenda->defineLinhas(r.dia.agenda);
    modeloEncaixe->defineLinhas(r.dia.encaixes);
    ModeloAgenda::AjustaLarguras(StAgenda);
    ModeloAgenda::AjustaLarguras(stEncaixe);
    for (QWidget *w : travados) w->setEnabled(true);
    // Comes after the fields are enabled again, so the screen is usable once the message is
    // closed. An empty text means there is nothing to tell.
    if (!r.desfecho.texto.isEmpty()) Apresenta(r.desfecho, this);
}

void TFrmAgendaMedica::imprimeDia()
{
    // Looks at the rows already in the grid, without reading the database again; the report below
    // is made from the same rows, so it shows what the screen shows.
    if (!AgendaImprimivel(modeloAgenda->linhas())) {
        Mensagem(EscolhaAgendaImpressao, MsgInformacao);
        return;
    }
    const auto r = RelatorioAgendaDia(modeloAgenda->linhas(), cbMedico->currentText() + u' ' + cbEspecialidade->currentText());
    relatorio::DestinoImpressao destino;
    // Asks for the preview instead of direct printing.
    destino.visualizar = true;
    relatorio::EmiteDocumento(r->gera(), destino, this);
}

bool TFrmAgendaMedica::naUltimaGrade(const QWidget *alvo) const
{
    // The view and its viewport are separate widgets, and either may be the target of the key.
    // With no grid recorded the answer is false.
    return sUltGrid && (alvo == sUltGrid || alvo == sUltGrid->viewport());
}

bool TFrmAgendaMedica::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // A key acts only while its button is enabled; letters only in the grid last clicked.
    const auto clica = [](QPushButton *b) {
        // The key counts as handled even when the button is disabled, so it does not go on to
        // another handler.
        if (b->isEnabled()) b->click();
        return true;
    };
    // Combinations with Ctrl or Alt are left to the base dialog; otherwise Ctrl+C in a grid would
    // register an arrival.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return TDialogoPadrao::FormKeyDown(alvo, e);
    switch (e->key()) {
    case Qt::Key_F1: return clica(btHoje);
    case Qt::Key_F2: return clica(btPaciente);
    case Qt::Key_F3: return clica(btHora);
    case Qt::Key_F4: return clica(btEncaixe);
    case Qt::Key_F5: return clica(btAtualiza);
    case Qt::Key_Escape: return clica(btSair);
    case Qt::Key_Delete:
        // Delete works in either grid, not only in the one last used. Elsewhere, as in a combo, it
        // goes on to the base dialog.
        if (alvo == StAgenda || alvo == stEncaixe || alvo == StAgenda->viewport() || alvo == stEncaixe->viewport())
            return clica(btDesmarcar);
        break;
    default: break;
    }
    if (naUltimaGrade(alvo)) {
        switch (e->key()) {
        case Qt::Key_A: return clica(btAssociados);
        case Qt::Key_C: return clica(btChegada);
        case Qt::Key_D: return clica(btDesmarcar);
        case Qt::Key_P: return clica(btPreConsulta);
        case Qt::Key_R: return clica(btReceber);
        default: break;
        }
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

void TFrmAgendaMedica::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    // Leaves the agenda 80 pixels smaller than the main window each way; without a main window the
    // size stays as it is.
    if (QWidget *principal = JanelaPrincipal()) resize(principal->width() - 80, principal->height() - 80);
    // Gives the actions a grid to work on before the first click, and puts the focus where the
    // letter keys are accepted.
    sUltGrid = StAgenda;
    StAgenda->setFocus();
}

}  // namespace velkor

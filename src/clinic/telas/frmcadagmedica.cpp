/*
 * Books, changes or shows one appointment. The constructor turns the operation number into a mode,
 * builds the fields and passes the mode to the base form, whose Carrega, Prepara and Grava steps
 * are implemented here. ValidaPaciente resolves a contract into m_associado and offers the
 * member's dependants in a list; without a member the name is typed. agendamento() gathers the
 * whole form into one record, used both to work out the displayed price and to save, so the two
 * start from the same data.
 */
#include "clinic/telas/frmcadagmedica.h"

#include "clinic/fichaagendamento.h"
#include "clinic/marcacao.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "members/buscasassociado.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmavisoassociado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Numbers other than 1 and 2 open the form read-only: 3 gives Leitura, and so would 0.
ModoCadastro modoDaOperacao(int operacao)
{
    switch (operacao) {
    case 1: return ModoCadastro::Inclusao;
    case 2: return ModoCadastro::Alteracao;
    default: return ModoCadastro::Leitura;
    }
}
}  // namespace

TFrmCadAgMedica::TFrmCadAgMedica(QWidget *pformulario, const QString &pHora, const QString &pData, int pEncaixe,
                                 qint64 pCodAgendamento, int pEspecialidade, int pMedico, int pOperacao)
    : TFrmCadAgMedica(pformulario, PrecoAgendamento::Convenio, pHora, pData, pEncaixe, pCodAgendamento,
                      pEspecialidade, pMedico, pOperacao)
{
}

// Differs from its base only in the pricing form it passes and in the object name, which replaces
// the one set by the base constructor.
TFrmCadAgMedica2::TFrmCadAgMedica2(QWidget *pformulario, const QString &pHora, const QString &pData, int pEncaixe,
                                   qint64 pCodAgendamento, int pEspecialidade, int pMedico, int pOperacao)
    : TFrmCadAgMedica(pformulario, PrecoAgendamento::Matriz, pHora, pData, pEncaixe, pCodAgendamento, pEspecialidade,
                      pMedico, pOperacao)
{
    setObjectName(QStringLiteral("FrmCadAgMedica2"));
}

// The codes, sAcao and iEncaixe are set before montaTela because it reads them to describe the
// doctor and to decide whether the time can be typed. DefineModo comes last, when the widgets that
// Carrega and Prepara touch exist.
TFrmCadAgMedica::TFrmCadAgMedica(QWidget *pformulario, PrecoAgendamento forma, const QString &pHora,
                                 const QString &pData, int pEncaixe, qint64 pCodAgendamento, int pEspecialidade,
                                 int pMedico, int pOperacao)
    : TFrmCadPadrao(pformulario), m_forma(forma)
{
    setObjectName(QStringLiteral("FrmCadAgMedica"));
    sAcao = QString::number(pOperacao);
    iEncaixe = pEncaixe;
    sCodigo = QString::number(pCodAgendamento);
    iCodEspecialidade = pEspecialidade;
    iCodMedico = pMedico;
    // Only this format is understood: "05/03/2024" is 5 March, while a text in another layout
    // leaves m_data invalid.
    m_data = QDate::fromString(pData, QStringLiteral("dd/MM/yyyy"));
    // Looked up only for Matriz pricing; under Convenio it stays 0 and is passed on like that to
    // the price calculation.
    if (forma == PrecoAgendamento::Matriz) iEspecialista = EspecialistaAgenda(Dm(), pMedico, pEspecialidade);
    montaTela(pHora, pData);

    const ModoCadastro modo = modoDaOperacao(pOperacao);
    // More than a caption: Grava also passes the window title to GravaAgendamento.
    QString titulo = QStringLiteral("Inclusão de horário ");
    if (modo == ModoCadastro::Inclusao)
        titulo += iEncaixe == 1 ? QStringLiteral(" - Encaixe ") : QStringLiteral(" - Consulta ");
    else if (modo == ModoCadastro::Alteracao)
        titulo = QStringLiteral("Alteração de horário");
    else
        titulo = QStringLiteral("Visualização do horário");
    setWindowTitle(titulo);
    DefineModo(modo, pCodAgendamento);
}

void TFrmCadAgMedica::montaTela(const QString &pHora, const QString &pData)
{
    resize(640, 520);
    auto *raiz = new QVBoxLayout(corpo);
    auto *cab = new QWidget(corpo);
    auto *g = new QGridLayout(cab);

    edMedico = CriaEdit(cab, QStringLiteral("edMedico"));
    edMedico->setText(DescricaoMedicoAgenda(Dm(), iCodMedico, iCodEspecialidade));
    SomenteLeitura(edMedico);
    edData = CriaEdit(cab, QStringLiteral("edData"));
    edData->setText(pData);
    SomenteLeitura(edData);
    edHora = CriaHora(cab, QStringLiteral("edHora"));
    edHora->setText(pHora);
    // The time can be edited in two cases: a new fit-in of either form, and an existing fit-in
    // under Matriz. So an existing fit-in under Convenio is read-only, as is a regular appointment
    // in either form.
    const bool fitInclusao = iEncaixe == 1 && sAcao == QLatin1String("1");
    if (fitInclusao || (iEncaixe == 1 && m_forma == PrecoAgendamento::Matriz)) {
        // Fit-ins take the time the desk types; changing one reaches it by mouse.
        if (!fitInclusao) edHora->setFocusPolicy(Qt::ClickFocus);
    } else {
        SomenteLeitura(edHora);
    }

    edPaciente = new TCampoConsulta(cab, QStringLiteral("edPaciente"), QStringLiteral("Associado"), 8);
    edPaciente->btConsulta->setToolTip(QStringLiteral("Consulta paciente."));
    cbPaciente = new TZNCombo(cab);
    cbPaciente->setObjectName(QStringLiteral("cbPaciente"));
    edPacienteDesc = CriaEdit(cab, QStringLiteral("edPacienteDesc"), 100, true);
    edFone = CriaEdit(cab, QStringLiteral("edFone"));
    CampoFone(edFone);
    edPro = new TCampoConsulta(cab, QStringLiteral("edPro"), QStringLiteral("Procedimento"), ConsultaProcedimento);
    edPro->btConsulta->setToolTip(QStringLiteral("Consulta procedimento."));
    edObs = new QPlainTextEdit(cab);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setTabChangesFocus(true);

    g->addWidget(new QLabel(QStringLiteral("Médico"), cab), 0, 0);
    g->addWidget(edMedico, 0, 1, 1, 3);
    // Captions of their fields: a refusal on leaving one names it.
    RotuloNaGrade(g, 1, 0, QStringLiteral("Data"), edData);
    RotuloNaGrade(g, 1, 2, QStringLiteral("Hora"), edHora);
    g->addWidget(new QLabel(QStringLiteral("Contrato"), cab), 2, 0);
    g->addWidget(edPaciente, 2, 1, 1, 3);
    lbPaciente = CriaRotulo(cab, QStringLiteral("Paciente"), edPacienteDesc);
    g->addWidget(lbPaciente, 3, 0);
    g->addWidget(cbPaciente, 3, 1, 1, 3);
    // Shares the grid cell with cbPaciente; mostraLista hides one whenever it shows the other.
    g->addWidget(edPacienteDesc, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fone"), cab), 4, 0);
    g->addWidget(edFone, 4, 1);
    g->addWidget(CriaRotulo(cab, QStringLiteral("Proc."), edPro->edCodigo), 5, 0);
    g->addWidget(edPro, 5, 1, 1, 3);
    // Exactly one payer field is created. The other pointer stays null, which is why edConvenio
    // and cbTipo are tested before use throughout.
    if (m_forma == PrecoAgendamento::Convenio) {
        edConvenio = new TCampoConsulta(cab, QStringLiteral("edConvenio"), QStringLiteral("Convenio"), 14);
        edConvenio->btConsulta->setToolTip(QStringLiteral("Consulta convênio."));
        g->addWidget(CriaRotulo(cab, QStringLiteral("Convênio"), edConvenio->edCodigo), 6, 0);
        g->addWidget(edConvenio, 6, 1, 1, 3);
    } else {
        cbTipo = CriaCombo(cab, QStringLiteral("cbTipo"),
                           {QStringLiteral("PLANO DE ASSIST."), QStringLiteral("PARTICULAR")});
        g->addWidget(new QLabel(QStringLiteral("Convênio"), cab), 6, 0);
        g->addWidget(cbTipo, 6, 1);
    }
    edValor = CriaEdit(cab, QStringLiteral("edValor"));
    SomenteLeitura(edValor);
    lbRecebida = new QLabel(QStringLiteral("Consulta já recebida: valor, paciente e procedimento são os do título."),
                            cab);
    lbRecebida->setObjectName(QStringLiteral("lbRecebida"));
    lbRecebida->setWordWrap(true);
    lbRecebida->hide();
    g->addWidget(new QLabel(QStringLiteral("Valor"), cab), 7, 0);
    g->addWidget(edValor, 7, 1);
    g->addWidget(lbRecebida, 7, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Obs"), cab), 8, 0);
    g->addWidget(edObs, 8, 1, 1, 3);
    raiz->addWidget(cab);
    stConsultas = CriaGrade(corpo, QStringLiteral("stConsultas"),
                            {QStringLiteral("Tipo"), QStringLiteral("Dias"), QStringLiteral("Data"),
                             QStringLiteral("Obs")},
                            {260, 60, 80, 260});
    raiz->addWidget(stConsultas, 1);
    mostraLista(false);

    // Only a contract the desk changed (emptied included) reloads the patient.
    connect(edPaciente, &TCampoConsulta::conferido, this, [this] { ValidaPaciente(); });
    // activated fires only when the user picks an entry, not when code fills the list, so the code
    // that fills it calls MostraHistorico itself.
    connect(cbPaciente, &QComboBox::activated, this, [this] { MostraHistorico(); });
    // The price follows whatever it is made of, as it is typed or picked.
    connect(edPro->edCodigo, &QLineEdit::textChanged, this, [this] { mostraValor(); });
    if (edConvenio) connect(edConvenio->edCodigo, &QLineEdit::textChanged, this, [this] { mostraValor(); });
    if (cbTipo) connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { mostraValor(); });
    // The typed-name field stands behind the list and holds its choice, so the
    // mandatory "Paciente" reads the patient either way.
    connect(cbPaciente, &QComboBox::currentIndexChanged, this, [this] {
        // isHidden rather than isVisible: before the dialog is on screen its children all count as
        // not visible, while isHidden tells only whether the list itself was hidden.
        if (!cbPaciente->isHidden()) edPacienteDesc->setText(cbPaciente->currentText());
    });
}

void TFrmCadAgMedica::mostraLista(bool lista)
{
    cbPaciente->setHidden(!lista);
    edPacienteDesc->setHidden(lista);
    // Choices made while the list was hidden were not copied by the signal handler, so the current
    // one is copied on showing it.
    if (lista) edPacienteDesc->setText(cbPaciente->currentText());
}

void TFrmCadAgMedica::mostraValor()
{
    // What counts is whether a saved price is held, not its amount: a saved price of zero is still
    // shown in place of a calculated one.
    if (m_valorGravado) {
        edValor->setText(m_valorGravado->toBr());
        return;
    }
    edValor->setText(TextoPrecoMarcacao(Dm(), m_forma, agendamento(), iEspecialista));
}

void TFrmCadAgMedica::travaDadosDoTitulo()
{
    for (TCampoConsulta *c : {edPaciente, edPro, edConvenio})
        if (c) c->defineSomenteLeitura(true);
    edPacienteDesc->setReadOnly(true);
    cbPaciente->setEnabled(false);
    if (cbTipo) cbTipo->setEnabled(false);
    lbRecebida->show();
}

void TFrmCadAgMedica::ValidaPaciente()
{
    const QString contrato = edPaciente->edCodigo->text().trimmed();
    // Zero or less means no member. The rest of the method and agendamento() go by m_associado,
    // not by the contract text.
    m_associado = contrato.isEmpty() ? 0 : BuscaCodigoAssociado(contrato);
    const QString nome = m_associado > 0 ? edPaciente->edDescricao->text() : QString();
    // Under Matriz an empty contract does not touch the name here, so a patient typed by name
    // while the list is hidden is kept. Under Convenio the name follows the contract even when
    // that empties it.
    if (m_forma == PrecoAgendamento::Convenio || !contrato.isEmpty()) edPacienteDesc->setText(nome);
    cbPaciente->clearCombo();
    // No member found: the patient is given by typed name. Focus moves there only once the form is
    // on screen.
    if (m_associado <= 0) {
        mostraLista(false);
        if (isVisible()) edPacienteDesc->setFocus();
        return;
    }
    stConsultas->setRowCount(1);
    const bool bloqueado = VerificaSituacaoAssociado(this, m_associado);
    // The two forms treat a blocked member differently. Under Convenio the booking goes on with
    // the list hidden, which agendamento() reads as dependant 0, the holder. Under Matriz the
    // contract is undone and focus goes back to it.
    if (m_forma == PrecoAgendamento::Convenio) {
        // A blocked member is still seen, under his own name as holder.
        mostraLista(!bloqueado);
        if (!bloqueado) CarregaDependentes(cbPaciente, m_associado, {});
        // Emptied first, so the previous member's agreement does not remain when the new one has
        // none.
        edConvenio->limpa();
        const qint64 convenio = BuscaConvenioAssociado(m_associado).toLongLong();
        if (convenio > 0) edConvenio->defineCodigo(convenio);
    } else if (bloqueado) {
        // Cleared along with the fields; otherwise agendamento() would still attach the blocked
        // member to the booking.
        m_associado = 0;
        edPaciente->limpa();
        edPacienteDesc->clear();
        mostraLista(false);
        edPaciente->edCodigo->setFocus();
        return;
    } else {
        // Shown before it is filled, because the handler that copies the choice into
        // edPacienteDesc ignores a hidden list.
        mostraLista(true);
        CarregaDependentes(cbPaciente, m_associado, {});
    }
    MostraHistorico();
}

void TFrmCadAgMedica::MostraHistorico()
{
    stConsultas->setRowCount(1);
    if (m_associado <= 0) return;
    // A hidden list means the holder, 0. With nothing selected the index is -1, Vetor.value
    // returns an empty text and the result is 0 as well.
    const int dependente = cbPaciente->isHidden() ? 0 : cbPaciente->Vetor.value(cbPaciente->currentIndex()).toInt();
    // Depends on the chosen dependant and on this form's doctor, and is counted from today, not
    // from the date of the booking.
    const Linhas h = HistoricoPaciente(Dm(), m_associado, dependente, iCodMedico, QDate::currentDate());
    stConsultas->setRowCount(std::max(1, h.tamanho()));
    for (int i = 0; i < h.tamanho(); ++i)
        for (int c = 0; c < 4; ++c) stConsultas->setItem(i, c, CelulaGrade(h.valores[i].value(c).toString()));
}

Agendamento TFrmCadAgMedica::agendamento() const
{
    Agendamento a;
    a.codigo = sCodigo.toLongLong();
    a.data = m_data;
    a.hora = edHora->text().trimmed();
    a.medico = iCodMedico;
    a.especialidade = iCodEspecialidade;
    a.encaixe = iEncaixe == 1;
    const bool lista = !cbPaciente->isHidden();
    // Without a member associado stays unset, and Carrega later reads such a booking back as one
    // with a typed name.
    if (m_associado > 0) {
        a.associado = m_associado;
        a.dependente = lista ? cbPaciente->Vetor.value(cbPaciente->currentIndex()).toInt() : 0;
    }
    a.paciente = lista ? cbPaciente->currentText() : edPacienteDesc->text();
    a.fone = edFone->text();
    a.obs = edObs->toPlainText();
    a.procedimento = static_cast<int>(edPro->codigo());
    if (edConvenio) a.convenio = static_cast<int>(edConvenio->codigo());
    // Index 1 is "PARTICULAR". Index 0, the plan, and no selection both give false.
    if (cbTipo) a.particular = cbTipo->currentIndex() == 1;
    return a;
}

void TFrmCadAgMedica::Carrega()
{
    const auto f = LeAgendamento(Dm(), codigo());
    // When the booking cannot be read, the fields stay as montaTela left them.
    if (!f) return;
    const Agendamento &a = f->agendamento;
    m_recebido = f->recebido;
    // Set before the fields are filled: filling them can fire the signals that call mostraValor,
    // which then shows the saved price instead of one calculated from a half-filled form.
    if (m_recebido || modo() == ModoCadastro::Leitura) m_valorGravado = f->valor;
    edHora->setText(a.hora);
    edFone->setText(a.fone);
    edObs->setPlainText(a.obs);
    edPro->defineCodigo(a.procedimento);
    if (edConvenio) {
        edConvenio->defineCodigo(a.convenio);
        // The Convenio form takes the specialty saved with the booking. The Matriz form keeps the
        // one it was opened with, from which iEspecialista was looked up.
        iCodEspecialidade = a.especialidade;
    }
    if (cbTipo) cbTipo->setCurrentIndex(a.particular ? 1 : 0);
    m_associado = a.associado.value_or(0);
    if (m_associado > 0) {
        edPaciente->defineCodigo(f->contrato);
        mostraLista(true);
        // The saved dependant is passed as the entry to select, "0" when the booking has none.
        CarregaDependentes(cbPaciente, m_associado, QString::number(a.dependente.value_or(0)));
        MostraHistorico();
    } else {
        mostraLista(false);
        edPacienteDesc->setText(a.paciente);
    }
    // Only a change needs the lock, and it comes after the fields have been filled. Merely viewing
    // a charged booking leaves lbRecebida hidden.
    if (m_recebido && modo() == ModoCadastro::Alteracao) travaDadosDoTitulo();
    // Last, because the price is worked out from the whole form while only the procedure and payer
    // fields ask for it by signal.
    mostraValor();
}

void TFrmCadAgMedica::Prepara()
{
    if (modo() == ModoCadastro::Leitura) return;
    // The order of the tests matters: a charged fit-in under Matriz still starts on the time,
    // which the lock leaves alone. Other charged bookings start on the phone, as their patient and
    // procedure are locked.
    if (iEncaixe == 1 && m_forma == PrecoAgendamento::Matriz) {
        edHora->setFocus();
    } else if (m_recebido) {
        edFone->setFocus();
    } else if (modo() == ModoCadastro::Alteracao && m_associado > 0) {
        cbPaciente->setFocus();
    } else {
        edPaciente->edCodigo->setFocus();
    }
}

Desfecho TFrmCadAgMedica::Grava()
{
    Agendamento a = agendamento();
    // Failures are told apart below by comparing the returned text with two constants, so those
    // two refusals must carry exactly these texts.
    const Desfecho d = GravaAgendamento(Dm(), m_forma, modo(), a, windowTitle());
    if (d.ok()) {
        // The code is copied into the lambda because a is local to Grava and may be gone by the
        // time the lambda runs.
        aoConcluir([this, codigo = a.codigo] {
            DefineCodigo(codigo);
            sCodigo = QString::number(codigo);
        });
    } else if (d.texto == HorarioOcupado || d.texto == AgendamentoMudou) {
        // The day changed under the desk: after the message, back to the agenda, which rebuilds it.
        bRecarregaAgenda = true;
        // Queued so that the form closes only after Grava has handed its result to the caller.
        // Rejected, since nothing was saved.
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
    }
    return d;
}

}  // namespace velkor

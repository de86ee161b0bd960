/*
 * Drives the collection work: a list of instalments to collect, the notes and call dates recorded
 * on them, the history of those notes, the instalments rescheduled for the user, and the transfer
 * of members from one collector to another. The work list keeps its search result in m_titulos
 * with one grid row per entry, so a row number serves for both. Marked rows go to the notes
 * dialog, and a confirmed note makes the list search again. RegistraTelasCobranca gives the
 * screens the names by which they are opened and must run before those names are used.
 */
#include "members/telas/frmcobranca.h"

#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/marcacaograde.h"
#include "members/valoressql.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace cobranca;

namespace {

// Shared by the five dialogs. The object name set here is also the origin that their error
// handlers pass to the log and that the notes dialog hands over when saving, so changing it
// changes those records too.
void preparaDialogo(QDialog *d, const QString &nome, const QString &titulo)
{
    d->setObjectName(nome);
    d->setWindowTitle(titulo);
    d->setModal(true);
}

// Grid columns of the work list.
enum Coluna { Marca, Associado, Vencimento, Valor, Atraso, Serie, Parcela, CobObs, Nota, Fone, Celular, Membro, WhatsApp };

}  // namespace

// ---- work list

TFrmCobranca::TFrmCobranca(QWidget *pformulario, int ptela) : TFrmAuxPadrao(pformulario), iTela(ptela)
{
    preparaDialogo(this, QStringLiteral("FrmCobranca"), QStringLiteral("Cobrança de títulos"));
    edPessoa = new TCampoConsulta(corpo, QStringLiteral("edPessoa"), QStringLiteral("Associado"), 8);
    cbTipo = CriaCombo(corpo, QStringLiteral("cbTipo"),
                       {QStringLiteral("AMBOS"), QStringLiteral("AGENDAMENTOS"), QStringLiteral("VENCIDOS")});
    // The position is cast straight to TipoCobranca in filtro, and the action for today's
    // appointments sets it from that enum, so the entries must keep the enum's order.
    cbTipo->setCurrentIndex(0);
    edInicial = CriaData(corpo, QStringLiteral("edInicial"));
    edFinal = CriaData(corpo, QStringLiteral("edFinal"));
    edCobrador = new TCampoConsulta(corpo, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), 5);
    btBuscar = CriaBotao(corpo, QStringLiteral("btBuscar"), QStringLiteral("&Buscar"));
    // Captions, widths, the Coluna enum and the cell list in buscar follow one order of 13
    // columns; a column added to one must be added to all four. Serie, Parcela, CobObs and Membro
    // have no caption and width 0, while Nota, 22 wide, has just an icon.
    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"),
                          {QString(), QStringLiteral("Associado"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                           QStringLiteral("D. Atraso"), QString(), QString(), QString(), QString(),
                           QStringLiteral("Fone"), QStringLiteral("Celular"), QString(), QStringLiteral("WhatsApp")},
                          {20, -1, -1, -1, -1, 0, 0, 0, 22, -1, -1, 0, -1});
    btAnotar = CriaBotao(corpo, QStringLiteral("btAnotar"), QStringLiteral("&Anotar"));
    btObservacao = CriaBotao(corpo, QStringLiteral("btObservacao"), QStringLiteral("&Observação"));
    btCadastro = CriaBotao(corpo, QStringLiteral("btCadastro"), QStringLiteral("&Cadastro"));
    btGravar->hide();
    // Not a new button: btSair points to the base dialog's btCancelar, so the text set here
    // changes that one. The base's save button is hidden because this screen writes nothing
    // itself.
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));

    auto *filtros = new QGridLayout;
    LinhaNaGrade(filtros, 0, {{QStringLiteral("Associado"), edPessoa, 3}});
    LinhaNaGrade(filtros, 1,
                 {{QStringLiteral("Tipo"), cbTipo}, {QStringLiteral("De"), edInicial}, {QStringLiteral("Até"), edFinal}});
    LinhaNaGrade(filtros, 2, {{QStringLiteral("Cobrador"), edCobrador, 3}});
    filtros->addWidget(btBuscar, 2, 5);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btAnotar);
    acoes->addWidget(btObservacao);
    acoes->addWidget(btCadastro);
    acoes->addStretch();
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Cobrança de títulos")));
    layout->addLayout(filtros);
    layout->addWidget(stTitulos, 1);
    layout->addLayout(acoes);

    LigaMarcacao(stTitulos, [this](int l) { alternaMarca(l); });
    connect(btBuscar, &QPushButton::clicked, this, &TFrmCobranca::buscar);
    connect(btAnotar, &QPushButton::clicked, this, &TFrmCobranca::btAnotarClick);
    connect(btObservacao, &QPushButton::clicked, this, &TFrmCobranca::btObservacaoClick);
    connect(btCadastro, &QPushButton::clicked, this, &TFrmCobranca::btCadastroClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    PreparaFormulario(this, 0, 0, 0);
}

// In mode 1 the search runs before the window is shown and buscar leaves the focus alone, so the
// grid receives it here, once the base class has handled the event. With no rows the focus is left
// where it was.
void TFrmCobranca::showEvent(QShowEvent *e)
{
    TFrmAuxPadrao::showEvent(e);
    if (iTela == 1 && stTitulos->rowCount() > 0) stTitulos->setFocus();
}

// Reads the inputs afresh at each search and keeps no state, so the repeat after a new note uses
// whatever the filters hold by then.
FiltroCobranca TFrmCobranca::filtro() const
{
    FiltroCobranca f;
    // A code whose look-up found nobody filters nothing.
    if (!edPessoa->edDescricao->text().trimmed().isEmpty())
        f.membro = BuscaCodigoAssociado(edPessoa->edCodigo->text().trimmed());
    // With nothing selected currentIndex is -1; the max turns it into 0, the AMBOS entry, instead
    // of casting a negative number to the enum.
    f.tipo = TipoCobranca(std::max(0, cbTipo->currentIndex()));
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // Same rule as for the member: the description, not the code, decides. A code typed without a
    // name found leaves f.cobrador at its initial value.
    if (!edCobrador->edDescricao->text().trimmed().isEmpty()) f.cobrador = int(edCobrador->codigo());
    // The companies come from the logged-in user's own list and not from a field on screen, so the
    // filter carries them in every search.
    f.empresas = EmpresasDaLista(sessao().InfoUsuario.Usr_EmpVisualiza);
    return f;
}

// Refills m_titulos and the grid together and is the one place where they change, which keeps row
// i and entry i the same instalment. Anything that reorders or removes grid rows alone would make
// the buttons act on the wrong one.
void TFrmCobranca::buscar()
{
    // Stops before anything is cleared, so a mistyped date leaves the previous result on screen.
    if (!ConfereDigitacao({edInicial, edFinal})) return;
    // Both are emptied before the query. If it fails or finds nothing, no old row is left that a
    // button could still act on.
    stTitulos->setRowCount(0);
    m_titulos.clear();
    try {
        m_titulos = ComAguarde(1, [this] { return ListaCobranca(Dm(), filtro()); });
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao buscar mensalidades."), MsgErro);
        return;
    }
    if (m_titulos.isEmpty()) {
        Mensagem(QStringLiteral("Não foram encontrados mensalidades para esse associado."), MsgInformacao);
        // Mode 0 sends the user back to the member field. In mode 1 the search runs before the
        // dialog is visible, so no focus is set.
        if (iTela == 0) edPessoa->edCodigo->setFocus();
        return;
    }
    stTitulos->setRowCount(int(m_titulos.size()));
    const QIcon nota = QIcon::fromTheme(QStringLiteral("accessories-text-editor"));
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloCobranca &t = m_titulos.at(i);
        const QStringList celulas = {QString(), t.associado, formataData(t.vencimento), t.valor.toBr(),
                                     QString::number(t.atraso), QString::number(t.serie), QString::number(t.parcela),
                                     t.anotado ? QStringLiteral("1") : QStringLiteral("0"), QString(), t.fone,
                                     t.celular, QString::number(t.membro), t.whatsapp};
        for (int c = 0; c < celulas.size(); ++c) stTitulos->setItem(i, c, CelulaGrade(celulas.at(c), c == Valor));
        // The flag is kept twice: as the text 1 or 0 in CobObs and as an icon in Nota.
        // btObservacaoClick reads neither cell but t.anotado itself.
        if (t.anotado) {
            stTitulos->item(i, Nota)->setIcon(nota);
            stTitulos->item(i, Nota)->setToolTip(QStringLiteral("Possui observações de cobrança"));
        }
    }
    if (iTela == 0) stTitulos->setFocus();
}

// Reached through the callback given to LigaMarcacao. The list is tested first, so with no
// instalments the user gets a message and AlternaMarca is not called.
void TFrmCobranca::alternaMarca(int linha)
{
    if (m_titulos.isEmpty()) {
        Mensagem(QStringLiteral("Não existe título para selecionar."), MsgInformacao);
        return;
    }
    AlternaMarca(stTitulos, linha);
}

// Collects the marked rows, whatever the current row is, into a notes dialog that is not shown
// yet. An empty list and a list with nothing marked get different messages, and in neither case
// does the dialog open.
void TFrmCobranca::btAnotarClick()
{
    if (m_titulos.isEmpty()) {
        Mensagem(QStringLiteral("Selecione uma mensalidade para anotar."), MsgInformacao);
        edPessoa->edCodigo->setFocus();
        return;
    }
    TFrmCadObsCobranca obs(this);
    for (int i = 0; i < m_titulos.size(); ++i) {
        if (!Marcada(stTitulos, i)) continue;
        const TituloCobranca &t = m_titulos.at(i);
        // Copies what the dialog needs from m_titulos rather than from the cells, so date and
        // amount arrive as values and not as formatted text.
        obs.adiciona({t.associado, t.vencimento, t.valor, t.serie, t.parcela});
    }
    if (obs.stTitulos->rowCount() == 0) {
        Mensagem(QStringLiteral("Para gerar a observação é necessário pelo menos uma mensalidade selecionada."),
                 MsgInformacao);
        return;
    }
    obs.exec();
    // Searching again brings in the icon of the new note. It also rebuilds the rows, so the marks
    // are gone afterwards.
    if (obs.bConfirmou) buscar();
}

// Goes by the current row, not by the marks. No current row (-1) and a row without notes end in
// the same message; the two range tests come first because m_titulos.at must not be called with an
// index outside the list.
void TFrmCobranca::btObservacaoClick()
{
    const int r = stTitulos->currentRow();
    if (r < 0 || r >= m_titulos.size() || !m_titulos.at(r).anotado) {
        Mensagem(QStringLiteral("Essa mensalidade não possui observações de cobrança. "), MsgInformacao);
        return;
    }
    TFrmHistCobranca(this, m_titulos.at(r).serie, m_titulos.at(r).parcela).exec();
}

// Opens the member's register for reading, using the member code of the current row. A failure
// while opening is logged and reported, and the work list stays usable.
void TFrmCobranca::btCadastroClick()
{
    const int r = stTitulos->currentRow();
    if (r < 0 || r >= m_titulos.size()) {
        Mensagem(QStringLiteral("Selecione um associado."), MsgInformacao);
        return;
    }
    try {
        AbreCadastro(Fabrica<TFrmCadAssociado>(), this, ModoCadastro::Leitura, m_titulos.at(r).membro);
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

// ---- notes dialog

TFrmCadObsCobranca::TFrmCadObsCobranca(QWidget *owner) : TFrmAuxPadrao(owner)
{
    preparaDialogo(this, QStringLiteral("FrmCadObsCobranca"), QStringLiteral("Observações de cobrança"));
    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"),
                          {QStringLiteral("Cliente"), QStringLiteral("Documento"), QStringLiteral("Pcl"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor"), QString(), QString()},
                          {-1, 0, 0, -1, -1, 0, 0});
    edAgendar = CriaData(corpo, QStringLiteral("edAgendar"));
    btCalendario = CriaBotao(corpo, QStringLiteral("btCalendario"), QStringLiteral("..."));
    // Without focus of its own the button can be clicked while the cursor stays in the field being
    // typed.
    btCalendario->setFocusPolicy(Qt::NoFocus);
    auto *calendario = new QCalendarWidget(corpo);
    calendario->setObjectName(QStringLiteral("mcCalendario"));
    calendario->hide();
    edObs = new QPlainTextEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    // what is typed is shown in capitals, as it is stored
    connect(edObs, &QPlainTextEdit::textChanged, this, [this] {
        // Runs at each change of the text. Text already in capitals returns at once, which covers
        // most changes made by a user typing in capitals.
        const QString t = edObs->toPlainText();
        if (t == EmMaiusculas(t)) return;
        QTextCursor c = edObs->textCursor();
        // The caret is noted first because setPlainText sends it back to the start. With "abc" and
        // the caret at 2, the text becomes "ABC" and the caret returns to 2; the min keeps the
        // position inside the text.
        const int pos = c.position();
        // setPlainText would emit textChanged and enter this same function again; the blocker
        // holds the signal back until the function ends.
        QSignalBlocker b(edObs);
        edObs->setPlainText(EmMaiusculas(t));
        c.setPosition(std::min(pos, int(t.size())));
        edObs->setTextCursor(c);
    });

    auto *data = new QHBoxLayout;
    data->addWidget(new QLabel(QStringLiteral("Agendar para"), corpo));
    data->addWidget(edAgendar);
    data->addWidget(btCalendario);
    data->addStretch();
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(stTitulos, 1);
    layout->addLayout(data);
    layout->addWidget(calendario);
    layout->addWidget(new QLabel(QStringLiteral("Obs"), corpo));
    layout->addWidget(edObs, 1);

    connect(btCalendario, &QPushButton::clicked, calendario, [calendario] { calendario->setVisible(!calendario->isVisible()); });
    // activated comes with a double click or Enter, so days can be clicked and months browsed
    // without changing the field. The date is written as text, in the format that typing would
    // give, and the calendar closes.
    connect(calendario, &QCalendarWidget::activated, this, [this, calendario](const QDate &d) {
        edAgendar->setText(formataData(d));
        calendario->hide();
    });
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadObsCobranca::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 460);
}

// Adds one row to the grid and one entry to m_titulos. The grid is for the eye; saving uses
// m_titulos, so the two must grow together. Series and instalment fill columns 1 and 2 and again 5
// and 6, all four with width 0.
void TFrmCadObsCobranca::adiciona(const LinhaObsCobranca &l)
{
    const int r = stTitulos->rowCount();
    stTitulos->setRowCount(r + 1);
    const QStringList celulas = {l.cliente, QString::number(l.serie), QString::number(l.parcela),
                                 formataData(l.vencimento), l.valor.toBr(), QString::number(l.serie),
                                 QString::number(l.parcela)};
    for (int c = 0; c < celulas.size(); ++c) stTitulos->setItem(r, c, CelulaGrade(celulas.at(c), c == 4));
    m_titulos << TituloAnotado{l.serie, l.parcela};
}

// One text and one date are recorded for all the instalments received. On a refusal the dialog
// stays open with what was typed.
void TFrmCadObsCobranca::btGravarClick()
{
    const QString digitada = edAgendar->text().trimmed();
    const QDate agendar = edAgendar->data();
    // The appointment is optional, so an invalid date alone is no error: it is refused when digits
    // were typed. A field with nothing but separators has no digits and passes as no appointment.
    if (!agendar.isValid() && !SomenteDigitos(digitada).isEmpty()) {
        Mensagem(QStringLiteral("Data de agendamento inválida."), MsgInformacao);
        edAgendar->setFocus();
        return;
    }
    const Desfecho d = GravaObservacaoCobranca(Dm(), m_titulos, agendar, edObs->toPlainText(), objectName());
    // btAnotarClick reads this after the dialog closes to decide whether to search again, so it
    // must be true for a completed save alone.
    bConfirmou = d.ok();
    Apresenta(d, this);
    if (bConfirmou) accept();
}

// ---- note history

TFrmHistCobranca::TFrmHistCobranca(QWidget *pformulario, qint64 pCodigo, int pParcela) : QDialog(pformulario)
{
    // The history is loaded during construction, for one series and instalment, and stays in
    // qRegistro while the dialog lives, because the note texts are read from it later.
    preparaDialogo(this, QStringLiteral("FrmHistCobranca"), QStringLiteral("Histórico de cobrança"));
    dbgEventos = CriaGrade(this, QStringLiteral("dbgEventos"),
                           {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Agendado para"),
                            QStringLiteral("Colaborador")},
                           {-1, -1, -1, -1});
    mmObs = new QPlainTextEdit(this);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setReadOnly(true);
    btSair = CriaBotao(this, QStringLiteral("btSair"), QStringLiteral("Sair"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Eventos"), this));
    layout->addWidget(dbgEventos, 1);
    layout->addWidget(new QLabel(QStringLiteral("Observações"), this));
    layout->addWidget(mmObs, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btSair);
    layout->addLayout(rodape);

    // If the load fails, qRegistro stays empty; after the message the dialog is still built, with
    // no rows.
    try {
        qRegistro = CarregaHistoricoCobranca(Dm(), pCodigo, pParcela);
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao carregar o histórico de cobrança."), MsgErro);
    }
    dbgEventos->setRowCount(qRegistro.tamanho());
    for (int i = 0; i < qRegistro.tamanho(); ++i) {
        const QStringList celulas = {formataData(qRegistro.valor(i, QStringLiteral("COB_DATA")).toDate()),
                                     sqlvalor::textoDe(qRegistro.valor(i, QStringLiteral("COB_HORA"))),
                                     formataData(qRegistro.valor(i, QStringLiteral("COB_DTAGENDAMENTO")).toDate()),
                                     sqlvalor::textoDe(qRegistro.valor(i, QStringLiteral("COB_MICROLOG")))};
        for (int c = 0; c < celulas.size(); ++c) dbgEventos->setItem(i, c, CelulaGrade(celulas.at(c)));
    }
    // The note text is not in the grid: it is fetched from qRegistro by row number, so grid and
    // result must keep the same order. Connecting before the first row is selected matters,
    // because that selection is what fills the text for row 0.
    connect(dbgEventos, &QTableWidget::currentCellChanged, this, [this](int linha) {
        mmObs->setPlainText(sqlvalor::textoDe(qRegistro.valor(linha, QStringLiteral("COB_OBS"))));
    });
    if (qRegistro.tamanho() > 0) dbgEventos->setCurrentCell(0, 0);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 440);
}

// ---- rescheduled instalments

TFrmPclReagendadas::TFrmPclReagendadas(QWidget *owner) : QDialog(owner)
{
    preparaDialogo(this, QStringLiteral("FrmPclReagendadas"), constantes::TituloSistema);
    dbgDados = CriaGrade(this, QStringLiteral("dbgDados"),
                         {QStringLiteral("Vencimento"), QStringLiteral("Cobrança"), QStringLiteral("Associado"),
                          QStringLiteral("Contrato")},
                         {-1, -1, -1, -1});
    btOk = CriaBotao(this, QStringLiteral("btOk"), QStringLiteral("OK"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaPainelTitulo(this, QStringLiteral("Parcelas reagendadas para você")));
    layout->addWidget(dbgDados, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btOk);
    layout->addLayout(rodape);
    Linhas l;
    try {
        // Loads for the logged-in user's code, the same one that VerPclReagendada counts by.
        // Should this fail, l stays empty and the window opens with no rows.
        l = ComAguarde(1, [] { return CarregaParcelasReagendadas(Dm(), sessao().InfoUsuario.Usr_Codigo); });
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao carregar as parcelas reagendadas."), MsgErro);
    }
    dbgDados->setRowCount(l.tamanho());
    for (int i = 0; i < l.tamanho(); ++i) {
        // The fields follow the order of the captions above: due date, collection date, member's
        // name and contract.
        const QStringList celulas = {formataData(l.valor(i, QStringLiteral("RPG_DTVENCIMENTO")).toDate()),
                                     formataData(l.valor(i, QStringLiteral("RPG_DTCOBRANCA")).toDate()),
                                     sqlvalor::textoDe(l.valor(i, QStringLiteral("PES_NOME"))),
                                     sqlvalor::textoDe(l.valor(i, QStringLiteral("PES_CONTRATO")))};
        for (int c = 0; c < celulas.size(); ++c) dbgDados->setItem(i, c, CelulaGrade(celulas.at(c)));
    }
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 420);
}

// ---- territory transfer

TFrmTransfQuadrante::TFrmTransfQuadrante(QWidget *owner) : TFrmAuxPadrao(owner)
{
    preparaDialogo(this, QStringLiteral("FrmTransfQuadrante"), QStringLiteral("Transferência entre quadrantes"));
    edDe = new TCampoConsulta(corpo, QStringLiteral("edDe"), QStringLiteral("Cobrador"), 5);
    edPara = new TCampoConsulta(corpo, QStringLiteral("edPara"), QStringLiteral("Cobrador"), 5);
    edCidade = new TCampoConsulta(corpo, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edBairro = new TCampoConsulta(corpo, QStringLiteral("edBairro"), QStringLiteral("Bairro"), 6);
    lbAndamento = new QLabel(QStringLiteral("Andamento do Processo"), corpo);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    pbProgresso = new QProgressBar(corpo);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    // Comes before btIniciar and btSair are set; those two are the base dialog's buttons under
    // other names, so enabling or disabling btIniciar acts on btGravar.
    BotoesIniciarSair();
    btIniciar = btGravar;
    btSair = btCancelar;

    auto *g = new QGridLayout;
    g->addWidget(CriaRotulo(corpo, QStringLiteral("De"), edDe), 0, 0);
    g->addWidget(edDe, 0, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Para"), edPara), 1, 0);
    g->addWidget(edPara, 1, 1);
    // City and district are optional, which is why their captions are created with false, unlike
    // the two collectors. The "e" shows that they narrow the choice together with the collector in
    // De.
    g->addWidget(CriaRotulo(corpo, QStringLiteral("e Cidade"), edCidade, false), 2, 0);
    g->addWidget(edCidade, 2, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("e Bairro"), edBairro, false), 3, 0);
    g->addWidget(edBairro, 3, 1);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Transferência entre quadrantes")));
    layout->addLayout(g);
    layout->addWidget(lbAndamento);
    layout->addWidget(pbProgresso);
    layout->addStretch();
    connect(btIniciar, &QPushButton::clicked, this, &TFrmTransfQuadrante::btIniciarClick);
    resize(560, 320);
}

// Goes through the mandatory fields, the confirmation, a count and then the transfer. Each step
// can end the operation, and nothing is changed before TransfereQuadrante is called.
void TFrmTransfQuadrante::btIniciarClick()
{
    QStringList faltam;
    // The description is tested rather than the code, so a number whose look-up found no collector
    // counts as missing. With both missing, one message names the two and the focus goes to De.
    if (edDe->edDescricao->text().trimmed().isEmpty()) faltam << QStringLiteral("De");
    if (edPara->edDescricao->text().trimmed().isEmpty()) faltam << QStringLiteral("Para");
    if (!faltam.isEmpty()) {
        Apresenta(Desfecho::faltam(faltam), this);
        (faltam.first() == QStringLiteral("De") ? edDe : edPara)->edCodigo->setFocus();
        return;
    }
    Quadrante q;
    q.de = int(edDe->codigo());
    q.para = int(edPara->codigo());
    q.nomeDe = edDe->edDescricao->text();
    q.nomePara = edPara->edDescricao->text();
    // City and district restrict only when their look-ups found a name.
    if (!edCidade->edDescricao->text().trimmed().isEmpty()) q.cidade = int(edCidade->codigo());
    if (!edBairro->edDescricao->text().trimmed().isEmpty()) q.bairro = int(edBairro->codigo());
    if (!Pergunta(QStringLiteral("Confirmar troca do quadrante de ") + q.nomeDe + QStringLiteral(" para ") + q.nomePara))
        return;
    // The count serves the notice and the empty case. The transfer receives the criteria in q, not
    // this list, and selects for itself.
    qsizetype total = 0;
    try {
        total = AssociadosDoQuadrante(Dm(), q).size();
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao alterar quadrante."), MsgErro);
        return;
    }
    if (total == 0) {
        Mensagem(QStringLiteral("Esse cobrador não possui associados em seu quadrante."), MsgInformacao);
        limpa();
        return;
    }
    Mensagem(QStringLiteral("serão transferido(s) %1 associado(s)").arg(total), MsgInformacao);
    // Keeps a second click from starting another transfer while this one runs; it is enabled again
    // whatever the outcome.
    btIniciar->setEnabled(false);
    Progresso p;
    // The maximum goes first because QProgressBar ignores a value outside its range: at step 150
    // of 300, a bar still ending at 100 would not move. DeixaPintar then gives the window a chance
    // to show the step while the transfer is still working.
    p.passo = [this](const QString &t, int pos, int max) {
        lbAndamento->setText(t);
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        DeixaPintar();
    };
    const Desfecho d = ComAguarde(17, [&] { return TransfereQuadrante(Dm(), q, windowTitle(), p); });
    btIniciar->setEnabled(true);
    Apresenta(d, this);
    // After a failure the choices and the last progress remain visible, so the user can see how
    // far it went and try again.
    if (d.ok()) {
        limpa();
        edDe->edCodigo->setFocus();
    }
}

// Returns the form to its opening state, after a completed transfer and also when the collector
// had no members. The bar's maximum is left alone, since the next run sets it.
void TFrmTransfQuadrante::limpa()
{
    for (TCampoConsulta *c : {edDe, edPara, edCidade, edBairro}) c->limpa();
    lbAndamento->setText(QStringLiteral("Andamento do Processo"));
    pbProgresso->setValue(0);
}

// ---- registration

void RegistraTelasCobranca()
{
    // The argument selects the mode. An empty QVariant converts to 0, the normal list, which
    // starts without searching.
    RegistraTela(QStringLiteral("TFrmCobranca"), [](QWidget *dono, const QVariant &arg) -> QDialog * {
        return new TFrmCobranca(dono, arg.toInt());
    });
    // Opens the list in mode 1 with today as first and last day. Filters are set before buscar,
    // which reads them, and the search is done before exec, so the window appears already filled.
    RegistraAcao(QStringLiteral("AgendamentosCobrancaHoje"), [](QWidget *dono, const QVariant &) {
        TFrmCobranca f(dono, 1);
        f.cbTipo->setCurrentIndex(int(TipoCobranca::Agendamentos));
        const QString hoje = formataData(TData::Hoje());
        f.edInicial->setText(hoje);
        f.edFinal->setText(hoje);
        f.buscar();
        f.exec();
    });
    // Expects a map with the two keys below; a missing key converts to 0, and the history is then
    // asked for with that number.
    RegistraTela(QStringLiteral("TFrmHistCobranca"), [](QWidget *dono, const QVariant &arg) -> QDialog * {
        const QVariantMap m = arg.toMap();
        return new TFrmHistCobranca(dono, m.value(QStringLiteral("rpg_codigo")).toLongLong(),
                                    m.value(QStringLiteral("rpg_parcela")).toInt());
    });
    RegistraTela(QStringLiteral("TFrmPclReagendadas"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmPclReagendadas(dono); });
    // At login: the list opens only when the collector has something in it.
    RegistraAcao(QStringLiteral("VerPclReagendada"), [](QWidget *janela, const QVariant &) {
        if (cobranca::ContaParcelasReagendadas(Dm(), sessao().InfoUsuario.Usr_Codigo) > 0)
            ExecutaAcao(QStringLiteral("TFrmPclReagendadas"), janela);
    });
    RegistraTela(QStringLiteral("TFrmTransfQuadrante"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmTransfQuadrante(dono); });
}

}  // namespace velkor

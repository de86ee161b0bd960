/*
 * Shows the logged user's open tasks in tabs, prints booklets and the task list, finishes tasks
 * and sends the welcome SMS. The booklet list is read in the constructor, while the tablet and SMS
 * lists are read again each time their tab is entered, through pcGeralChange. Loads empty their
 * grid first and run inside carrega, so after a failure the grid stays empty. The codes an action
 * needs sit in hidden grid columns and are read back from the cell text of marked rows, which ties
 * preenche's cell order to the column constants. After an action the affected list is loaded
 * again, so the grid follows the database and not the user's marks.
 */
#include "members/telas/frmtarefa.h"

#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "core/report/layout.h"
#include "core/report/saida.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/impressoassociado.h"
#include "members/telas/marcacaograde.h"
#include "members/valoressql.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// The note and the footer are optional: an empty nota adds no label and a null rodape no line. The
// grid gets the stretch, so it takes the spare height between them.
QWidget *aba(QTabWidget *pc, const QString &nome, const QString &titulo, const QString &nota, QWidget *grade,
             QLabel *rodape = nullptr)
{
    auto *w = new QWidget(pc);
    w->setObjectName(nome);
    auto *l = new QVBoxLayout(w);
    if (!nota.isEmpty()) l->addWidget(new QLabel(nota, w));
    l->addWidget(grade, 1);
    if (rodape) l->addWidget(rodape);
    pc->addTab(w, titulo);
    grade->setParent(w);
    return w;
}

// Grids of tablet tasks: mark, date, contract, holder, hidden task code.
constexpr int ColunaTarefaTablet = 4;
// Booklet grid: mark, date, time, description, hidden series, task, member.
constexpr int ColunaDescricaoCarne = 3, ColunaTarefaCarne = 5, ColunaMembroCarne = 6;

// Returns the codes found in the given hidden column of the marked rows. The cell text is turned
// back into a number, so coluna must point at a column holding nothing but the code; other text
// would come out as 0.
QList<qint64> marcadas(const TZNStg *grade, int coluna)
{
    QList<qint64> r;
    for (int i = 0; i < grade->rowCount(); ++i)
        if (Marcada(grade, i)) r << grade->item(i, coluna)->text().toLongLong();
    return r;
}

// The row must already exist, so callers set the row count first. celulas is written from column 0
// on, and its order has to follow the grid's headers.
void preenche(TZNStg *grade, int linha, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c) grade->setItem(linha, c, CelulaGrade(celulas.at(c)));
}

}  // namespace

TFrmTarefa::TFrmTarefa(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmTarefa"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    pcGeral = new QTabWidget(this);
    pcGeral->setObjectName(QStringLiteral("pcGeral"));
    // Shared by the two tablet grids: five widths for five titles, the last being 0 for the task
    // code that btFinalizarClick reads. ColunaTarefaTablet = 4 depends on that position.
    const QList<int> larguraTablet{20, -1, -1, -1, 0};
    const QStringList titulosTablet{QString(), QStringLiteral("Data"), QStringLiteral("Contrato"),
                                    QStringLiteral("Titular"), QString()};
    stCarnes = CriaGrade(this, QStringLiteral("stCarnes"),
                         {QString(), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Descriçao"),
                          QString(), QString(), QString()},
                         {20, -1, -1, -1, 0, 0, 0});
    lbQtdeTarefas = new QLabel(this);
    lbQtdeTarefas->setObjectName(QStringLiteral("lbQtdeTarefas"));
    stCadastro = CriaGrade(this, QStringLiteral("stCadastro"),
                           {QStringLiteral("Titular"), QStringLiteral("Vendedor"), QStringLiteral("Cidade")}, {-1, -1, -1});
    stSms = CriaGrade(this, QStringLiteral("stSms"),
                      {QStringLiteral("Contrato"), QStringLiteral("Nome"), QStringLiteral("Tipo"),
                       QStringLiteral("Celular")},
                      {-1, -1, -1, -1});
    lbStatusSms = new QLabel(QStringLiteral("Aguardando inicio . . .   "), this);
    lbStatusSms->setObjectName(QStringLiteral("lbStatusSms"));
    stReagendamento = CriaGrade(this, QStringLiteral("stReagendamento"), titulosTablet, larguraTablet);
    stHistorico = CriaGrade(this, QStringLiteral("stHistorico"), titulosTablet, larguraTablet);

    auto *carnes = new QWidget(pcGeral);
    carnes->setObjectName(QStringLiteral("tbsCarnePendente"));
    auto *lc = new QVBoxLayout(carnes);
    lc->addWidget(lbQtdeTarefas);
    lc->addWidget(stCarnes, 1);
    stCarnes->setParent(carnes);
    pcGeral->addTab(carnes, QStringLiteral("&1 - Carnês  pendentes"));
    tbsCarnePendente = carnes;
    tbsCadPendente = aba(pcGeral, QStringLiteral("tbsCadPendente"), QStringLiteral("&2 - Cadastros pendentes"), {},
                         stCadastro);
    tbsSms = aba(pcGeral, QStringLiteral("tbsSms"), QStringLiteral("&3 - SMS boas vindas"), {}, stSms, lbStatusSms);
    tbsReagendamento = aba(pcGeral, QStringLiteral("tbsReagendamento"), QStringLiteral("&4 - Reagendamentos tablet"),
                           QStringLiteral("Reagendamentos enviados pelo cobrador pelo tablet "), stReagendamento);
    tbsHistorico = aba(pcGeral, QStringLiteral("tbsHistorico"), QStringLiteral("&5 - Histórico tablet"),
                       QStringLiteral("Históricos acrescentados ao associado pelo tablet "), stHistorico);
    // The SMS tab is only hidden, not left out, so tbsSms stays a valid pointer for the
    // comparisons in pcGeralChange whatever the setting says.
    pcGeral->setTabVisible(pcGeral->indexOf(tbsSms), sessao().InfoCfg.Cfg_SmsBoasVindas != 0);

    btImpCarne = CriaBotao(this, QStringLiteral("btImpCarne"), QStringLiteral("&Carnês"));
    btFinalizar = CriaBotao(this, QStringLiteral("btFinalizar"), QStringLiteral("Baixar"));
    btImprimir = CriaBotao(this, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"));
    btEnviarSms = CriaBotao(this, QStringLiteral("btEnviarSms"), QStringLiteral("Enviar"));
    // The booklet tab comes up first, so the SMS button starts hidden. The tab signal is connected
    // only after the tabs are in place, and from then on pcGeralChange switches these two buttons.
    btEnviarSms->hide();
    btSair = CriaBotao(this, QStringLiteral("btSair"), QStringLiteral("Sair"));

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btImpCarne, btEnviarSms, btFinalizar, btImprimir}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaPainelTitulo(this, QStringLiteral("Monitor de tarefas")));
    layout->addWidget(pcGeral, 1);
    layout->addLayout(botoes);

    // Only these three grids take marks. The grid pointer is captured by value because the loop
    // variable is gone by the time a row is marked.
    for (TZNStg *g : {stCarnes, stReagendamento, stHistorico})
        LigaMarcacao(g, [g](int l) { AlternaMarca(g, l); });
    connect(pcGeral, &QTabWidget::currentChanged, this, &TFrmTarefa::pcGeralChange);
    connect(btImpCarne, &QPushButton::clicked, this, &TFrmTarefa::btImpCarneClick);
    connect(btFinalizar, &QPushButton::clicked, this, &TFrmTarefa::btFinalizarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TFrmTarefa::btImprimirClick);
    connect(btEnviarSms, &QPushButton::clicked, this, &TFrmTarefa::btEnviarSmsClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    PreparaFormulario(this, 0, 0, 0);

    CarregaTarefasCarne();
    lbQtdeTarefas->setText(QString::number(stCarnes->rowCount()) + QStringLiteral(" tarefa(s) pendente(s)."));
}

// Turns an exception of the read into false, so callers can leave early without a try block of
// their own. leitura runs within this call, which is why the callers' lambdas may capture locals
// by reference.
bool TFrmTarefa::carrega(const std::function<void()> &leitura)
{
    try {
        leitura();
        return true;
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao carregar as tarefas."), MsgErro);
        return false;
    }
}

void TFrmTarefa::CarregaTarefasCarne()
{
    stCarnes->setRowCount(0);
    // The list is dropped together with the rows. btImprimirClick prints from m_carnes, and
    // without this a failed reload would leave old tasks there behind an empty grid.
    m_carnes = {};
    // The velkor:: prefix is needed: inside the class the plain name finds this method first, not
    // the free function that runs the query.
    if (!carrega([this] { m_carnes = velkor::CarregaTarefasCarne(Dm(), sessao().InfoUsuario.Usr_Codigo); })) return;
    stCarnes->setRowCount(m_carnes.tamanho());
    for (int i = 0; i < m_carnes.tamanho(); ++i) {
        const auto v = [&](const char *c) { return m_carnes.valor(i, QString::fromLatin1(c)); };
        // Cell order is fixed by the constants above: description at 3, title code at 4, task code
        // at 5 and member code at 6, counting the empty mark cell as 0.
        preenche(stCarnes, i,
                 {QString(), formataData(v("TAR_DTCRIACAO").toDate()), sqlvalor::textoDe(v("TAR_HRCRIACAO")),
                  sqlvalor::textoDe(v("TAR_DESCRICAO")), sqlvalor::textoDe(v("RPG_CODIGO")), sqlvalor::textoDe(v("TAR_CODIGO")), sqlvalor::textoDe(v("PES_CODIGO"))});
    }
}

void TFrmTarefa::carregaTablet(TZNStg *grade, int tipo)
{
    grade->setRowCount(0);
    Linhas l;
    // carrega sits inside the wait, so a failed read comes out of ComAguarde as a plain false and
    // not as an exception thrown through it.
    const bool ok = ComAguarde(30, [&] {
        return carrega([&] { l = CarregaTarefasTablet(Dm(), sessao().InfoUsuario.Usr_Codigo, tipo); });
    });
    if (!ok) return;
    // Reached only after a good read; l holds the rows until they are copied into cells, and
    // nothing but the grid keeps them afterwards.
    grade->setRowCount(l.tamanho());
    for (int i = 0; i < l.tamanho(); ++i)
        preenche(grade, i,
                 {QString(), formataData(l.valor(i, QStringLiteral("TAR_DTCRIACAO")).toDate()),
                  sqlvalor::textoDe(l.valor(i, QStringLiteral("PES_CONTRATO"))), sqlvalor::textoDe(l.valor(i, QStringLiteral("PES_NOME"))),
                  sqlvalor::textoDe(l.valor(i, QStringLiteral("TAR_CODIGO")))});
}

void TFrmTarefa::carregaSms()
{
    stSms->setRowCount(0);
    // Cleared before the read for the same reason as m_carnes: btEnviarSmsClick sends from this
    // list, so it must not keep names that the grid no longer shows.
    m_sms.clear();
    if (!ComAguarde(30, [&] { return carrega([&] { m_sms = CarregaSmsBoasVindas(Dm()); }); })) return;
    stSms->setRowCount(int(m_sms.size()));
    for (int i = 0; i < m_sms.size(); ++i) {
        const SmsBoasVindas &s = m_sms.at(i);
        preenche(stSms, i, {s.contrato, s.nome, s.titular() ? QStringLiteral("TIT") : QStringLiteral("DEP"), s.celular});
    }
}

void TFrmTarefa::pcGeralChange()
{
    // Entering a tablet or SMS tab reads its list afresh, which also drops the marks set there
    // earlier. The booklet tab keeps its rows and marks, as only the constructor, the printing and
    // the finishing load it.
    QWidget *atual = pcGeral->currentWidget();
    btImpCarne->setVisible(atual == tbsCarnePendente);
    btEnviarSms->setVisible(atual == tbsSms);
    if (atual == tbsSms) carregaSms();
    else if (atual == tbsReagendamento) carregaTablet(stReagendamento, tarefa::ReagendamentoTablet);
    else if (atual == tbsHistorico) carregaTablet(stHistorico, tarefa::HistoricoTablet);
}

void TFrmTarefa::btImpCarneClick()
{
    if (!Pergunta(QStringLiteral("Deseja imprimir os carnê selecionados ?"), QStringLiteral("Confirmação"))) return;
    btImpCarne->setEnabled(false);
    // The marked rows are copied into plain values first, so the printing does not depend on the
    // grid, which is emptied and filled again further down.
    QList<TarefaCarne> tarefas;
    for (int i = 0; i < stCarnes->rowCount(); ++i)
        if (Marcada(stCarnes, i))
            tarefas << TarefaCarne{stCarnes->item(i, ColunaTarefaCarne)->text().toLongLong(),
                                   stCarnes->item(i, ColunaMembroCarne)->text().toLongLong(),
                                   stCarnes->item(i, ColunaDescricaoCarne)->text()};
    // The layout number is the first character of the company parameter: "3..." gives 3, while an
    // empty parameter or a leading letter gives 0.
    const int leiaute = sessao().InfoEmp.Emp_Parametro.left(1).toInt();
    const ResultadoCarnes r = ImprimeCarnesTarefas(Dm(), tarefas, leiaute, [this](qint64 membro, int documento) {
        return ImprimeCarneAssociado(Dm(), membro, documento, this);
    });
    // One message appears for each failed task, without naming it. r.aviso is separate and is
    // shown once, after them.
    for (qsizetype i = 0; i < r.falhas.size(); ++i)
        Mensagem(QStringLiteral("Não foi possível executar essa tarefa."), MsgInformacao);
    if (!r.aviso.isEmpty()) Mensagem(r.aviso, MsgAlerta);
    // The tablet grids are emptied too; they fill again when the user next enters their tab.
    stReagendamento->setRowCount(0);
    stHistorico->setRowCount(0);
    CarregaTarefasCarne();
    btImpCarne->setEnabled(true);
}

void TFrmTarefa::btFinalizarClick()
{
    QWidget *atual = pcGeral->currentWidget();
    // Chooses the grid by the visible tab. The registration and SMS tabs have no markable tasks,
    // so they give null and the click ends before any question is asked.
    TZNStg *grade = atual == tbsCarnePendente   ? stCarnes
                    : atual == tbsReagendamento ? stReagendamento
                    : atual == tbsHistorico     ? stHistorico
                                                : nullptr;
    if (!grade) return;
    if (!Pergunta(QStringLiteral("Deseja finalizar as tarefas selecionadas ?"), QStringLiteral("Confirmação"))) return;
    btFinalizar->setEnabled(false);
    // Each task on its own: one that cannot be finished stays listed.
    for (qint64 t : marcadas(grade, grade == stCarnes ? ColunaTarefaCarne : ColunaTarefaTablet)) FinalizaTarefa(Dm(), t);
    // Reads the list again instead of removing rows, so a task that could not be finished shows up
    // once more, now unmarked.
    if (grade == stCarnes) CarregaTarefasCarne();
    else carregaTablet(grade, grade == stHistorico ? tarefa::HistoricoTablet : tarefa::ReagendamentoTablet);
    btFinalizar->setEnabled(true);
}

void TFrmTarefa::btImprimirClick()
{
    // The printed list comes from the booklet tasks whichever tab is open, and it takes all loaded
    // rows, marked or not.
    if (stCarnes->rowCount() == 0) {
        Mensagem(QStringLiteral("Não existem tarefas a ser impressas."), MsgInformacao);
        return;
    }
    // Only report errors become a message here; any other exception goes on to the caller.
    try {
        relatorio::DestinoImpressao destino;
        destino.visualizar = true;
        relatorio::EmiteDocumento(RelatorioTarefasPendentes(m_carnes)->gera(), destino, this);
    } catch (const relatorio::ErroRelatorio &e) {
        Mensagem(e.mensagem(), MsgErro);
    }
}

void TFrmTarefa::btEnviarSmsClick()
{
    if (m_sms.isEmpty()) {
        Mensagem(QStringLiteral("Não existe sms para ser enviado."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma o envio dos sms , esse processo pode demorar vários minutos ?"),
                  QStringLiteral("Confirmação")))
        return;
    // Off while sending, so that a second click cannot start the same batch again while the label
    // is being repainted.
    btEnviarSms->setEnabled(false);
    const ResultadoSms r = ComAguarde(21, [this] {
        // The callback writes the current name and lets the window paint; the sending runs inside
        // this click, so the label would otherwise keep its old text until the end.
        return EnviaSmsBoasVindas(Dm(), m_sms, EnviaSms, [this](const SmsBoasVindas &s) {
            lbStatusSms->setText(QStringLiteral("Enviando SMS para ") + s.nome + QStringLiteral("   "));
            DeixaPintar();
        });
    });
    btEnviarSms->setEnabled(true);
    lbStatusSms->setText(QStringLiteral("Aguardando inicio . . .   "));
    // Sent, but not marked as sent: the failure is in the error log.
    const QString naoMarcados =
        r.naoMarcados.isEmpty()
            ? QString()
            : QStringLiteral("\nO envio foi feito, mas não pôde ser registrado, para:\n") + r.naoMarcados.join(u'\n') +
                  QStringLiteral("\nEsses podem receber o SMS novamente no próximo envio.");
    // falhas decides the wording and naoMarcados the tone. With no failures and no unrecorded
    // names this is plain information; with no failures and one unrecorded name the success text
    // stays, but the name is appended and the message becomes an alert.
    if (r.falhas.isEmpty()) {
        Mensagem(QStringLiteral("Mensagens enviadas com sucesso.") + naoMarcados,
                 naoMarcados.isEmpty() ? MsgInformacao : MsgAlerta);
    } else {
        Mensagem(QStringLiteral("%1 mensagem(ns) enviada(s). Não foi possível enviar o SMS para:\n").arg(r.enviados) +
                     r.falhas.join(u'\n') + QStringLiteral("\nEsses ficam pendentes para um novo envio.") +
                     naoMarcados,
                 MsgAlerta);
    }
    // Reads the pending list again, so a repeated click works on what the database still holds as
    // unsent and not on the batch just handled.
    carregaSms();
}

void RegistraTelaTarefa()
{
    RegistraTela(QStringLiteral("TFrmTarefa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmTarefa(dono); });
}

}  // namespace velkor

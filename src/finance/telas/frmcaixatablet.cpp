/*
 * Holds two dialogs about collectors' cash: one lists the caixas sent by the tablets with their
 * instalments and deposits, the other e-mails copies of closed caixas. In the first, a search
 * fills m_caixas and the upper grid, and a change of row there loads the two detail grids and
 * m_depositos. Grid rows are used as indexes into these vectors, so a grid and its vector must be
 * filled together and in the same order. Returning a caixa to pending and deleting a deposit both
 * act on the current row and then read the data again.
 */
#include "finance/telas/frmcaixatablet.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2ColaboradorTablet = 5;
constexpr int AguardeTablet = 42;
constexpr int AguardeDadosTablet = 69;

// Turns the comma-separated ticks into numbers, dropping empty parts, text that is not a number,
// and zero or negative codes: "3, 7,,x" gives 3 and 7. With nothing ticked the list is empty.
std::vector<int> codigosMarcados(const TZNCombo *combo)
{
    std::vector<int> r;
    for (const QString &c : combo->VetSel.split(u',', Qt::SkipEmptyParts))
        if (const int n = c.trimmed().toInt(); n > 0) r.push_back(n);
    return r;
}

}  // namespace

TfrmCaixaEnviadoTablet::TfrmCaixaEnviadoTablet(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("frmCaixaEnviadoTablet"),
                                        QStringLiteral("Caixas enviados pelo tablet"));
    auto *g = new QGridLayout;
    l->addLayout(g);
    edDataIni = CriaData(corpo, QStringLiteral("edDataIni"));
    edDataFim = CriaData(corpo, QStringLiteral("edDataFim"));
    // btBuscarClick casts the row of this combo straight to SituacaoTablet, so the entries must
    // keep the order of that enum.
    cbSituacao = CriaCombo(corpo, QStringLiteral("cbSituacao"),
                           {QStringLiteral("Qualquer"), QStringLiteral("Pendente"), QStringLiteral("Baixado"),
                            QStringLiteral("Com Erro")});
    edColaborador = new TCampoConsulta(corpo, QStringLiteral("edColaborador"), QStringLiteral("Cobrador"),
                                       F2ColaboradorTablet);
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMostraCheckbox(true);
    CarregaEmpresas(cbEmpresa);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setToolTip(QStringLiteral("Iniciar busca de caixas."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Dt.Envio"), edDataIni}, {QStringLiteral("Até"), edDataFim},
                        {QStringLiteral("Situação"), cbSituacao}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Colaborador"), edColaborador, 3}, {QStringLiteral("Empresa"), cbEmpresa}});
    g->addWidget(btBuscar, 1, 6);

    // btBuscarClick fills these nine columns by position; a column added or moved here needs the
    // same change in its celulas array.
    stCaixas = CriaGrade(corpo, QStringLiteral("stCaixas"),
                         {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Col.Código"),
                          QStringLiteral("Colaborador"), QStringLiteral("Total do caixa"), QStringLiteral("Baixado em"),
                          QStringLiteral("Situação"), QStringLiteral("Cód.do caixa"), QStringLiteral("Versão monitor")},
                         {80, 50, 70, 250, 90, 120, 60, 80, 100});
    stCaixas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(stCaixas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The point arrives in viewport coordinates, so it is mapped from the viewport; mapping it
        // from the grid would shift the menu by the size of the headers. The action works on the
        // grid's current row.
        QMenu menu(this);
        menu.addAction(QStringLiteral("Voltar para pendente de envio"), this, &TfrmCaixaEnviadoTablet::VoltaParaPendente);
        menu.exec(stCaixas->viewport()->mapToGlobal(p));
    });
    // Moving between columns of the same row also raises this signal; comparing the rows avoids
    // reading the same details from the database again.
    connect(stCaixas, &QTableWidget::currentCellChanged, this, [this](int atual, int, int anterior, int) {
        if (atual != anterior) carregaDetalhes();
    });
    l->addWidget(stCaixas, 1);

    auto *abas = new QTabWidget(corpo);
    stMensalidades = CriaGrade(abas, QStringLiteral("stMensalidades"),
                               {QStringLiteral("Contrato"), QStringLiteral("Associado"),
                                QStringLiteral("Coord.Geográfica"), QStringLiteral("Dt.Baixa"), QStringLiteral("Hora"),
                                QStringLiteral("Vlr.Pago"), QStringLiteral("Encontrada ? "), QStringLiteral("Valor"),
                                QStringLiteral("Caixa que baixou"), QStringLiteral("Quem Baixou")},
                               {70, 220, 150, 80, 120, 80, 80, 80, 100, 150});
    stContas = CriaGrade(abas, QStringLiteral("stContas"),
                         {QStringLiteral("Conta"), QStringLiteral("Valor"), QStringLiteral("Nº da autenticação")},
                         {250, 90, 250});
    // Delete on a deposit row goes through ExcluiDeposito, which asks before removing it.
    TeclaDeleteNaGrade(stContas, [this] { ExcluiDeposito(); });
    abas->addTab(stMensalidades, QStringLiteral("Mensalidades"));
    abas->addTab(stContas, QStringLiteral("Contas"));
    // The Situação column shows the bare number, and this text is where the user finds its
    // meaning.
    auto *legenda = new QLabel(
        QStringLiteral("0 - Pendente\n1 - Fechado com sucesso\n3 - Caixa já fechado com mesma data e mesmo valor\n"
                       "4 - A soma das parcelas não batem com o valor do fechamento / ou o valor da soma dos depósitos "
                       "não batem com o total dos caixas\n"
                       "> Provavelmente houve perda de conexão no envio do caixa, não sendo enviados todas a parcelas.\n"
                       "5 - Parcelas baixadas no tablet que foram excluídas no sistema : \n"
                       "> Provavelmente o cobrador sincronizou o tablet, e após a sincronização foi excluida ou "
                       "recebida alguma parcela na retaguarda.\n"
                       "6 - Erro na inclusão da baixa\n"
                       "> Provavelmente foi baixada a parcelas depois que o cobrador sincronizou o tablet."),
        abas);
    legenda->setWordWrap(true);
    legenda->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    abas->addTab(legenda, QStringLiteral("LIstagem de erros "));
    l->addWidget(abas, 1);

    // Nothing is saved from this screen, so the inherited button is hidden, and disabled as well
    // so that a click() from code has no effect.
    btGravar->setVisible(false);
    btGravar->setEnabled(false);
    // Another name for the inherited cancel button, not a second button; changing one changes the
    // other.
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));
    btSair->setToolTip(QStringLiteral("Sair da consulta de caixas enviados pelo tablet."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TfrmCaixaEnviadoTablet::btBuscarClick);
}

// Fits the dialog just inside the window that owns it, each time it is shown: over a window of
// 1280 by 800 it becomes 1235 by 735. Without a parent the size is left alone.
void TfrmCaixaEnviadoTablet::showEvent(QShowEvent *e)
{
    if (QWidget *janela = parentWidget() ? parentWidget()->window() : nullptr)
        resize(janela->width() - 45, janela->height() - 65);
    TFrmAuxPadrao::showEvent(e);
}

// Checks what was typed, builds the filter, runs the search and shows the first caixa found with
// its details. VoltaParaPendente also calls it to refresh the list, so that refresh uses the
// filter fields as they stand at that moment.
void TfrmCaixaEnviadoTablet::btBuscarClick()
{
    if (!ConfereDigitacao(edDataIni->parentWidget())) return;
    FiltroTablet f;
    f.de = edDataIni->data();
    f.ate = edDataFim->data();
    f.situacao = SituacaoTablet(cbSituacao->currentIndex());
    // The collaborator narrows the search only when his description is present; otherwise the
    // filter keeps its default for that field.
    if (!edColaborador->edDescricao->text().isEmpty()) f.colaborador = int(edColaborador->codigo());
    f.empresas = codigosMarcados(cbEmpresa);
    MostraAguarde(AguardeTablet);
    m_caixas = FechamentosTablet(Dm(), f);
    FechaAguarde();
    // m_caixas already holds the new result while the grid still has the old rows, so a row signal
    // now would load details for the wrong caixa. The block lasts until the method returns, which
    // is why carregaDetalhes is called by hand at the end.
    const QSignalBlocker bloqueio(stCaixas);
    // Going through zero discards the old cells and the current row before the new rows are
    // created.
    stCaixas->setRowCount(0);
    stCaixas->setRowCount(int(m_caixas.size()));
    for (int i = 0; i < int(m_caixas.size()); ++i) {
        const FechamentoTablet &t = m_caixas[size_t(i)];
        // A caixa not yet posted has no valid date, and its cell is left blank. Column 4, the
        // total, is the one marked as an amount below.
        const QString celulas[] = {formataData(t.data), t.hora, QString::number(t.colaborador), t.nome,
                                   t.total.toBr(),
                                   t.lancado.isValid() ? t.lancado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                                       : QString(),
                                   QString::number(t.situacao), QString::number(t.caixa), t.versao};
        for (int c = 0; c < 9; ++c) stCaixas->setItem(i, c, CelulaGrade(celulas[c], c == 4));
    }
    // The details of the previous search are cleared too, or they would seem to belong to the
    // empty list.
    if (m_caixas.empty()) {
        stMensalidades->setRowCount(0);
        stContas->setRowCount(0);
        Mensagem(SemFechamentosTablet, MsgInformacao);
        edColaborador->edCodigo->setFocus();
        return;
    }
    stCaixas->setCurrentCell(0, 0);
    carregaDetalhes();
}

// Reads both detail lists for the current row and then rebuilds their grids. The row is tested
// because an empty grid has -1 as its current row.
void TfrmCaixaEnviadoTablet::carregaDetalhes()
{
    const int linha = stCaixas->currentRow();
    if (linha < 0 || linha >= int(m_caixas.size())) return;
    const int caixa = m_caixas[size_t(linha)].caixa;
    MostraAguarde(AguardeDadosTablet);
    const auto mensalidades = MensalidadesTablet(Dm(), caixa);
    // Deposits are kept in a member because ExcluiDeposito needs their code, which the grid does
    // not show. The instalments are only displayed, so a local list is enough.
    m_depositos = DepositosTablet(Dm(), caixa);
    FechaAguarde();
    stMensalidades->setRowCount(0);
    stMensalidades->setRowCount(int(mensalidades.size()));
    for (int i = 0; i < int(mensalidades.size()); ++i) {
        const MensalidadeTablet &m = mensalidades[size_t(i)];
        // What the tablet recorded as paid stands in column 5 and what the system has in column 7,
        // so that the two can be compared; these are the two marked as amounts. A caixa number of
        // zero or less is shown as a blank.
        const QString celulas[] = {m.contrato, m.associado, m.coordenada, formataData(m.baixa), m.hora,
                                   m.pagoTablet.toBr(), m.encontrada ? QStringLiteral("S") : QStringLiteral("N"),
                                   m.pagoSistema.toBr(), m.caixaBaixa > 0 ? QString::number(m.caixaBaixa) : QString(),
                                   m.quemBaixou};
        for (int c = 0; c < 10; ++c) stMensalidades->setItem(i, c, CelulaGrade(celulas[c], c == 5 || c == 7));
    }
    stContas->setRowCount(0);
    stContas->setRowCount(int(m_depositos.size()));
    for (int i = 0; i < int(m_depositos.size()); ++i) {
        const DepositoTablet &d = m_depositos[size_t(i)];
        stContas->setItem(i, 0, CelulaGrade(d.conta));
        stContas->setItem(i, 1, CelulaGrade(d.valor.toBr(), true));
        stContas->setItem(i, 2, CelulaGrade(d.autenticacao));
    }
}

void TfrmCaixaEnviadoTablet::VoltaParaPendente()
{
    const int linha = stCaixas->currentRow();
    // The menu can also be opened with no row selected, in which case the user is told to choose
    // one first.
    if (linha < 0 || linha >= int(m_caixas.size())) {
        Mensagem(SelecioneCaixaPendente, MsgInformacao);
        edColaborador->edCodigo->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja voltar esse caixa para pendente de envio ?"))) return;
    // The search is repeated only after a success, so that the list shows the new state; it then
    // starts again at the first row. After a refusal the grid and the selection stay as they are.
    if (Apresenta(VoltaTabletParaPendente(Dm(), m_caixas[size_t(linha)].caixa, windowTitle()), this)) btBuscarClick();
}

void TfrmCaixaEnviadoTablet::ExcluiDeposito()
{
    const int linha = stContas->currentRow();
    if (linha < 0 || linha >= int(m_depositos.size())) return;
    if (!Pergunta(QStringLiteral("Deseja realmente excluir esse lançamento ?"))) return;
    // The outcome is shown but not tested: the details are read again in either case, so the grid
    // and m_depositos agree with the database afterwards.
    Apresenta(ExcluiDepositoTablet(Dm(), m_depositos[size_t(linha)].codigo, windowTitle()), this);
    carregaDetalhes();
}

// Closing e-mail

TFrmMalaDiretaCobradorCaixa::TFrmMalaDiretaCobradorCaixa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    // Builds the form on the inherited buttons: btEnviar and btSair are other names for btGravar
    // and btCancelar, with new texts and hints.
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmMalaDiretaCobradorCaixa"),
                                        QStringLiteral("Enviar cópia dos caixas fechados para o cobrador"));
    setWindowTitle(QStringLiteral("ZN4 - Velkor"));
    auto *g = new QGridLayout;
    l->addLayout(g);
    edPeriodo = CriaData(corpo, QStringLiteral("edPeriodo"));
    cbColaborador = new TZNCombo(corpo);
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    cbColaborador->setMostraCheckbox(true);
    CarregaOperadoresCaixa(cbColaborador, FiltroSql{}, false);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Período :"), edPeriodo, true), 0, 0);
    g->addWidget(edPeriodo, 0, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Colaborador :"), cbColaborador, false), 1, 0);
    g->addWidget(cbColaborador, 1, 1);
    lbAndamento = new QLabel(QStringLiteral("Andamento do envio"), corpo);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    pbEnvio = new QProgressBar(corpo);
    l->addWidget(lbAndamento);
    l->addWidget(pbEnvio);
    btEnviar = btGravar;
    btEnviar->setText(QStringLiteral("Enviar"));
    btEnviar->setToolTip(QStringLiteral("Enviar email."));
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));
    btSair->setToolTip(QStringLiteral("Sair da tela de envio de e-mail."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btEnviar, &QPushButton::clicked, this, &TFrmMalaDiretaCobradorCaixa::btEnviarClick);
}

void TFrmMalaDiretaCobradorCaixa::btEnviarClick()
{
    if (VerificaObrigatorios(this)) return;
    const QDate dia = edPeriodo->data();
    // The day is read once and used both here and for the sending, so the messages match the
    // caixas that were selected. An empty result ends the method before the progress bar or the
    // button is touched.
    const auto caixas = CaixasParaEmail(Dm(), dia, codigosMarcados(cbColaborador));
    if (caixas.empty()) {
        Mensagem(SemCaixaParaEmail, MsgInformacao);
        edPeriodo->setFocus();
        return;
    }
    // The bar counts caixas, so with five of them it runs from 0 to 5.
    pbEnvio->setRange(0, int(caixas.size()));
    // Sending keeps this method busy while the screen is refreshed in between, so the button is
    // disabled to prevent a second round from starting inside the first.
    btEnviar->setEnabled(false);
    const auto envios = EnviaCaixasPorEmail(
        Dm(), ContaEmailCliente(sessao().InfoMailCliente), dia, caixas, sessao().InfoUsuario.Usr_Nome,
        [this](int atual, int total) {
            lbAndamento->setText(QStringLiteral("Enviando %1 de %2").arg(atual).arg(total));
            pbEnvio->setValue(atual);
            DeixaPintar();
        });
    btEnviar->setEnabled(true);
    const QString resumo = ResumoEnvio(envios);
    // The icon depends on the text itself: only a summary equal to CaixasEnviados is shown as
    // information, and any other wording comes up as an alert. A change to how ResumoEnvio words
    // full success must keep to that constant.
    Mensagem(resumo, resumo == CaixasEnviados ? MsgInformacao : MsgAlerta);
}

}  // namespace velkor

/*
 * Builds an exam request in memory and saves it in one go. Pesquisa fills m_amb and the upper
 * grid. AdicionaExame and AdicionaGrupo put entries into m_exames, which mostraExames redraws in
 * the lower grid after each change. Both grids rely on row numbers matching list positions, so a
 * list and its grid must be changed together. btGravarClick passes m_exames to the save and, if
 * that succeeds, goes on to the finishing dialog.
 */
#include "clinic/telas/frmsolicitacaoexame.h"

#include "clinic/agrupamentoamb.h"
#include "clinic/colunasmedico.h"
#include "clinic/tabelaamb.h"
#include "clinic/telas/frmcadamb.h"
#include "clinic/telas/frmfinsolexame.h"
#include "clinic/telas/gradeclinica.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/database/pesquisa.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

std::function<void(TFrmFinSolExame &)> TFrmSolicitacaoExame::ExibeFinalizacao = [](TFrmFinSolExame &d) { d.exec(); };

// m_marcas is initialised from m_medico, which works because the header declares m_medico first;
// swapping the declarations would read an unset value. A user code of 0 or less skips the column
// creation and leaves the marks off.
TFrmSolicitacaoExame::TFrmSolicitacaoExame(QWidget *owner, qint64 prontuario, qint64 agendamento)
    : TFrmDocumentoAtendimento(owner, QStringLiteral("FrmSolicitacaoExame"), prontuario, agendamento),
      m_medico(sessao().InfoUsuario.Usr_Codigo), m_marcas(m_medico)
{
    // The doctor's mark column before any read of the table; without it the
    // request is still made, from the whole table and without marks.
    const Desfecho colunas =
        m_medico > 0 ? CriaColunasMedico(Dm(), {ColunaFrequenteAmb()}, m_medico) : Desfecho::feito();
    if (!colunas.ok()) m_marcas = 0;

    // The request names the patient as the desk booked him.
    auto *layout = criaCabecalho(QStringLiteral("Solicitação de exames"), m_paciente.agendado);

    auto *pesquisa = new QHBoxLayout;
    auto *colunaPesquisa = new QVBoxLayout;
    auto *linhaBusca = new QHBoxLayout;
    edExame = new TZNEdit(corpo);
    edExame->setObjectName(QStringLiteral("edExame"));
    // Searched as typed, live: never longer than a search takes.
    LimitaCaracteres(edExame, int(LimiteTextoPesquisa));
    ForcaMaiusculas(edExame);
    cbFrequente = new QCheckBox(QStringLiteral("Frequente"), corpo);
    cbFrequente->setObjectName(QStringLiteral("cbFrequente"));
    cbFrequente->setChecked(true);
    linhaBusca->addWidget(new QLabel(QStringLiteral("Exame"), corpo));
    linhaBusca->addWidget(edExame, 1);
    linhaBusca->addWidget(cbFrequente);
    colunaPesquisa->addLayout(linhaBusca);
    stAmb = CriaGradeClinica(corpo, QStringLiteral("stAmb"),
                  {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Frequente")}, {80, 400, 70});
    colunaPesquisa->addWidget(stAmb, 1);
    pesquisa->addLayout(colunaPesquisa, 1);
    auto *botoes = new QVBoxLayout;
    btFrequente = botaoLateral(botoes, QStringLiteral("Frequente"), QStringLiteral("btFrequente"),
                               QStringLiteral("Incluir procedimento na tabela de frequentes."));
    btAgrupados = botaoLateral(botoes, QStringLiteral("Agrupados"), QStringLiteral("btAgrupados"),
                               QStringLiteral("Carregar exames agrupados."));
    btIncluirExame = botaoLateral(botoes, QStringLiteral("Incluir Exame"), QStringLiteral("btIncluirExame"),
                                  QStringLiteral("Incluir exame na tabela AMB."));
    btAlterarExame = botaoLateral(botoes, QStringLiteral("Alterar Exame"), QStringLiteral("btAlterarExame"),
                                  QStringLiteral("Alterar exame da tabela AMB."));
    botoes->addStretch();
    pesquisa->addLayout(botoes);
    layout->addLayout(pesquisa, 1);

    stExames = CriaGradeClinica(corpo, QStringLiteral("stExames"), {QStringLiteral("Código"), QStringLiteral("Exame"), QString()},
                     {80, 450});
    // The third column carries the group code of each exam; it is filled by mostraExames but kept
    // out of sight.
    stExames->setColumnHidden(2, true);
    stExames->setToolTip(QStringLiteral("Delete para excluir o exame da solicitação."));
    layout->addWidget(stExames, 1);
    mostraExames();

    btImprimir = AdicionaBotao(QStringLiteral("&Imprimir"), QStringLiteral("btImprimir"),
                               QStringLiteral("Imprimir solicitação de exames."));
    btGravar->setText(QStringLiteral("&Gravar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    resize(900, 620);

    // textEdited fires for the user's typing and not for changes made by code, so the clear() in
    // AdicionaExame does not run a new search.
    connect(edExame, &QLineEdit::textEdited, this, &TFrmSolicitacaoExame::Pesquisa);
    // clicked, unlike toggled, is not emitted by setChecked, so unticking the box further down
    // causes no search of its own; the call at the end of the constructor does the first one.
    connect(cbFrequente, &QCheckBox::clicked, this, &TFrmSolicitacaoExame::Pesquisa);
    connect(stAmb, &QTableWidget::cellDoubleClicked, this, &TFrmSolicitacaoExame::AdicionaExame);
    connect(btFrequente, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btFrequenteClick);
    connect(btAgrupados, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btAgrupadosClick);
    connect(btIncluirExame, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btIncluirExameClick);
    connect(btAlterarExame, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btAlterarExameClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btGravarClick);
    // Imprimir takes the same path as Gravar: the request is saved first and the finishing dialog
    // comes after.
    connect(btImprimir, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmSolicitacaoExame::btCancelarClick);
    // Without a mark column the "Frequente" filter has nothing to go by, so it is unticked and
    // locked, and the search covers the whole table.
    if (m_marcas <= 0) {
        cbFrequente->setChecked(false);
        cbFrequente->setEnabled(false);
        btFrequente->setEnabled(false);
    }
    // Reported only now, when the widgets exist and the window can serve as parent of the message.
    if (!colunas.ok()) Apresenta(colunas, this);
    Pesquisa();
}

// Refills m_amb and the grid from the current text and tick box. Row r of stAmb is m_amb[r], and
// ambAtual and AdicionaExame read the list by grid row on that basis. The first row is selected so
// that Enter can add the top match at once.
void TFrmSolicitacaoExame::Pesquisa()
{
    m_amb = PesquisaExamesAmb(Dm(), edExame->text(), cbFrequente->isChecked(), m_marcas);
    stAmb->setRowCount(int(m_amb.size()));
    for (int r = 0; r < m_amb.size(); ++r) {
        const ItemFrequente &i = m_amb[r];
        const QStringList celulas{i.codigo, i.descricao, i.frequente ? QStringLiteral("SIM") : QStringLiteral("NÃO")};
        for (int c = 0; c < celulas.size(); ++c) stAmb->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    if (!m_amb.isEmpty()) stAmb->selectRow(0);
}

// Gives the AMB code of the current row, or 0 when no row is current, the row lies past the data,
// or the code is not a number. Callers treat 0 as nothing chosen.
qint64 TFrmSolicitacaoExame::ambAtual() const
{
    const int r = stAmb->currentRow();
    return r >= 0 && r < m_amb.size() ? m_amb[r].codigo.toLongLong() : 0;
}

void TFrmSolicitacaoExame::AdicionaExame()
{
    const int r = stAmb->currentRow();
    if (m_amb.isEmpty() || r < 0 || r >= m_amb.size()) {
        Mensagem(SemExameParaSelecionar, MsgInformacao);
    } else {
        const Desfecho d = IncluiExame(m_exames, {m_amb[r].codigo.toLongLong(), m_amb[r].descricao, 0});
        if (!d.ok()) Mensagem(d.texto, d.caixa);
        // Redrawn after a refusal too, which is harmless since the grid is always rebuilt from
        // m_exames.
        mostraExames();
    }
    // Empties the box for the next exam while the result list stays as it was, so several exams
    // can be added from one search.
    edExame->clear();
    edExame->setFocus();
}

void TFrmSolicitacaoExame::btAgrupadosClick()
{
    // A local edit that only gives ConsultaF2 a field to work with; it is not placed in this form.
    // The returned code is what counts, and 0 or less adds nothing.
    QLineEdit grupo;
    const qint64 codigo = ConsultaF2(ConsultaAgrupamentoAmb, &grupo);
    if (codigo > 0) AdicionaGrupo(codigo);
}

void TFrmSolicitacaoExame::AdicionaGrupo(qint64 grupo)
{
    IncluiGrupo(Dm(), m_exames, grupo);
    mostraExames();
}

void TFrmSolicitacaoExame::btFrequenteClick()
{
    const qint64 amb = ambAtual();
    if (amb <= 0) {
        Mensagem(QStringLiteral("Não existe procedimento para marcar como frequente."), MsgInformacao);
        return;
    }
    // Disabled while the mark is being toggled so that a second click cannot toggle it back, then
    // restored only if marks are in use.
    btFrequente->setEnabled(false);
    const Desfecho d = AlternaFrequenteAmb(Dm(), amb, m_marcas);
    btFrequente->setEnabled(m_marcas > 0);
    if (!d.ok()) Mensagem(d.texto, d.caixa);
    // Remembered because Pesquisa moves the selection to row 0. With the filter ticked an unmarked
    // exam leaves the list: unmarking the last of five rows (index 4) leaves four, 4 < 4 fails,
    // and the selection stays on row 0.
    const int linha = stAmb->currentRow();
    Pesquisa();
    if (linha >= 0 && linha < stAmb->rowCount()) stAmb->selectRow(linha);
}

void TFrmSolicitacaoExame::btIncluirExameClick()
{
    const auto cadastro = AbreCadastro([](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadAmb(owner); }, this,
                                       ModoCadastro::Inclusao, 0);
    // Searches again only after a confirmed entry and with text in the box; with an empty box the
    // list stays as it stands.
    if (cadastro && cadastro->bConfirmou && !edExame->text().isEmpty()) Pesquisa();
}

void TFrmSolicitacaoExame::btAlterarExameClick()
{
    const qint64 amb = ambAtual();
    if (amb <= 0) return;
    const auto cadastro = AbreCadastro([](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadAmb(owner); }, this,
                                       ModoCadastro::Alteracao, amb);
    if (cadastro && cadastro->bConfirmou && !edExame->text().isEmpty()) Pesquisa();
}

void TFrmSolicitacaoExame::mostraExames()
{
    // An empty request still shows one blank row. ExcluiExame therefore checks against
    // m_exames.size() and not the grid's row count, otherwise Delete on the blank row would index
    // an empty list.
    stExames->setRowCount(std::max(1, int(m_exames.size())));
    for (int r = 0; r < stExames->rowCount(); ++r) {
        const bool tem = r < m_exames.size();
        const QStringList celulas{tem ? QString::number(m_exames[r].amb) : QString(), tem ? m_exames[r].descricao : QString(),
                                  tem ? QString::number(m_exames[r].grupo) : QString()};
        for (int c = 0; c < celulas.size(); ++c) stExames->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
}

void TFrmSolicitacaoExame::ExcluiExame()
{
    const int atual = stExames->currentRow();
    if (atual < 0 || atual >= m_exames.size()) return;
    if (!Pergunta(QStringLiteral("Deseja excluir esse exame da solicitação?"), QStringLiteral("Confirmação"))) return;
    // Only the list in memory changes; the database is not touched until the request is saved.
    m_exames.removeAt(atual);
    mostraExames();
}

void TFrmSolicitacaoExame::btGravarClick()
{
    qint64 codigo = 0;
    // The lambda does the storing and writes the new code through its reference argument, while
    // gravaDocumento returns whether it worked. Each attempt overwrites bExameGravado, which the
    // opener reads after exec() to learn whether a request was saved.
    bExameGravado = gravaDocumento(
        [this](qint64 &c) { return GravaSolicitacaoExame(Dm(), m_paciente.agendamento, m_medico, m_exames, c); },
        codigo);
    if (!bExameGravado) return;
    iCodExame = codigo;
    finalizaDocumento(iCodExame, m_paciente.agendado, ExibeFinalizacao);
}

void TFrmSolicitacaoExame::btCancelarClick()
{
    if (Pergunta(QStringLiteral("Deseja cancelar a operação "), QStringLiteral("Confirmação"))) reject();
}

// Returning true marks the key as handled. In the search grid Enter adds the current exam, and a
// key accepted by LetraParaPesquisa goes to the search box and refreshes the list from here.
// Delete acts only on the request grid, and everything else falls through to the base form.
bool TFrmSolicitacaoExame::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == stAmb) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            AdicionaExame();
            return true;
        }
        // AMB codes are digits: they are searched as typed too.
        if (LetraParaPesquisa(e, edExame, true)) {
            Pesquisa();
            return true;
        }
    }
    if (alvo == stExames && e->key() == Qt::Key_Delete) {
        ExcluiExame();
        return true;
    }
    return TFrmDocumentoAtendimento::FormKeyDown(alvo, e);
}

}  // namespace velkor

/*
 * Searches consultation requisitions and acts on the row picked. The search turns the filter
 * fields into a FiltroRequisicoes, keeps the answer in m_linhas and draws one grid row for each
 * entry in the same order, which is how the current row leads back to its requisition. Printing a
 * guide again and finishing a requisition both start from that row. Issuing and finishing end by
 * running the search again, so the grid follows the database.
 */
#include "partners/telas/frmconreqconsulta.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "partners/guiamedico.h"
#include "partners/telas/frmrequisicaoconsulta.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeRequisicoes = 10;
}  // namespace

TFrmConReqConsulta::TFrmConReqConsulta(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmConReqConsulta"));
    setWindowTitle(QStringLiteral("Requisições de consultas"));
    resize(960, 600);
    btGravar->hide();
    BotoesIniciarSair();

    auto *v = new QVBoxLayout(corpo);
    auto *filtros = new QWidget(corpo);
    auto *g = new QGridLayout(filtros);
    edPaciente = CriaEdit(filtros, QStringLiteral("edPaciente"), 100, true);
    edMedico = new TCampoConsulta(filtros, QStringLiteral("edMedico"), QStringLiteral("Medico"), ConsultaMedico);
    edMedico->btConsulta->setToolTip(QStringLiteral("Consulta médico."));
    edClinica = new TCampoConsulta(filtros, QStringLiteral("edClinica"), QStringLiteral("Clinica"), ConsultaClinica);
    edClinica->btConsulta->setToolTip(QStringLiteral("Consulta clínica."));
    edData = CriaData(filtros, QStringLiteral("edData"));
    edAte = CriaData(filtros, QStringLiteral("edAte"));
    cbSituacao = CriaCombo(filtros, QStringLiteral("cbSituacao"), TextosSituacaoRequisicao());
    // The index is compared with nothing but the situation itself: filtro() hands currentIndex()
    // over as the situation, so the texts must stand in the order of the situation constants.
    cbSituacao->setCurrentIndex(RequisicaoFinalizada);
    btBuscar = CriaBotao(filtros, QStringLiteral("btBuscar"), QStringLiteral("Buscar"));
    RotuloNaGrade(g, 0, 0, QStringLiteral("Paciente"), edPaciente, 3);
    RotuloNaGrade(g, 1, 0, QStringLiteral("Médico"), edMedico, 3);
    RotuloNaGrade(g, 2, 0, QStringLiteral("Clínica"), edClinica, 3);
    RotuloNaGrade(g, 3, 0, QStringLiteral("Data"), edData);
    RotuloNaGrade(g, 3, 2, QStringLiteral("Até"), edAte);
    RotuloNaGrade(g, 4, 0, QStringLiteral("Sit."), cbSituacao);
    g->addWidget(btBuscar, 4, 3, Qt::AlignRight);
    v->addWidget(filtros);

    dbgRequisicoes = CriaGrade(corpo, QStringLiteral("dbgRequisicoes"),
                               {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Paciente"),
                                QStringLiteral("Médico"), QStringLiteral("Especialidade"), QStringLiteral("Clínica"),
                                QStringLiteral("Colaborador"), QStringLiteral("Valor")},
                               {80, 50, 180, 140, 110, 130, 110, 80});
    mnFinalizar = new QAction(QStringLiteral("Finalizar requisição"), dbgRequisicoes);
    mnFinalizar->setObjectName(QStringLiteral("mnFinalizar"));
    dbgRequisicoes->addAction(mnFinalizar);
    dbgRequisicoes->setContextMenuPolicy(Qt::ActionsContextMenu);
    v->addWidget(dbgRequisicoes, 1);

    btSolicitar = AdicionaBotao(QStringLiteral("Solicitar"), QStringLiteral("btSolicitar"),
                                QStringLiteral("Solicitar requisição de consulta."));
    btReImprimir = AdicionaBotao(QStringLiteral("Re-Imprimir"), QStringLiteral("btReImprimir"),
                                 QStringLiteral("Imprimir novamente a guia da requisição."));

    connect(btBuscar, &QPushButton::clicked, this, &TFrmConReqConsulta::btBuscarClick);
    connect(btSolicitar, &QPushButton::clicked, this, &TFrmConReqConsulta::btSolicitarClick);
    connect(btReImprimir, &QPushButton::clicked, this, &TFrmConReqConsulta::btReImprimirClick);
    connect(mnFinalizar, &QAction::triggered, this, &TFrmConReqConsulta::mnFinalizarClick);
    // Runs the issuing screen modally by default. It is a replaceable function, so
    // btSolicitarClick never calls exec() itself.
    exibeRequisicao = [](TFrmRequisicaoConsulta &f) { f.exec(); };
}

FiltroRequisicoes TFrmConReqConsulta::filtro() const
{
    FiltroRequisicoes f;
    f.paciente = edPaciente->text();
    // A code whose lookup shows no name filters nothing.
    if (!edMedico->edDescricao->text().isEmpty()) f.medico = edMedico->codigo();
    // Tested on the description, not on the code, for the same reason as the doctor above: a
    // leftover number without a name must not empty the result.
    if (!edClinica->edDescricao->text().isEmpty()) f.clinica = edClinica->codigo();
    f.de = edData->data();
    f.ate = edAte->data();
    // Position in the combo, used directly as the situation's value.
    f.situacao = cbSituacao->currentIndex();
    return f;
}

void TFrmConReqConsulta::pesquisa()
{
    // The old rows are replaced here, so a pointer got from selecionada() before this line must
    // not be used after it.
    m_linhas = ComAguarde(AguardeRequisicoes, [this] { return PesquisaRequisicoes(Dm(), filtro()); });
    dbgRequisicoes->setRowCount(int(m_linhas.size()));
    for (int l = 0; l < m_linhas.size(); ++l) {
        const LinhaRequisicao &r = m_linhas[l];
        // Same order as the eight headings given to CriaGrade; a column added there needs its text
        // here too.
        const QStringList textos = {formataData(r.data), r.hora,          r.paciente,    r.medico,
                                    r.especialidade,     r.clinica,       r.colaborador, r.valor.toBr()};
        // Column 7 is "Valor", the one cell made with the flag set; moving the column means
        // changing this number.
        for (int c = 0; c < textos.size(); ++c) dbgRequisicoes->setItem(l, c, CelulaGrade(textos[c], c == 7));
    }
    // Picks the first row so that printing again and finishing have a target straight after a
    // search.
    if (!m_linhas.isEmpty()) dbgRequisicoes->setCurrentCell(0, 0);
}

void TFrmConReqConsulta::btBuscarClick()
{
    // Dates that fail the check stop the search before the database is asked, and the rows shown
    // stay as they were.
    if (!ConfereDigitacao({edData, edAte})) return;
    pesquisa();
    if (m_linhas.isEmpty())
        Mensagem(QStringLiteral("Não foi encontrado requisição com esse filtro."), MsgInformacao);
    else
        dbgRequisicoes->setFocus();
}

void TFrmConReqConsulta::btSolicitarClick()
{
    TFrmRequisicaoConsulta f(this);
    exibeRequisicao(f);
    // Without a patient typed the grid is left alone after issuing; with one, the search runs
    // again and can bring in the new requisition.
    if (!edPaciente->text().trimmed().isEmpty()) btBuscarClick();
}

const LinhaRequisicao *TFrmConReqConsulta::selecionada() const
{
    const int l = dbgRequisicoes->currentRow();
    // currentRow() is -1 when no cell is current, and the upper bound keeps a row without an entry
    // in m_linhas from being read. The pointer goes into m_linhas and lives until the next search.
    return l >= 0 && l < m_linhas.size() ? &m_linhas[l] : nullptr;
}

void TFrmConReqConsulta::btReImprimirClick()
{
    const LinhaRequisicao *r = selecionada();
    if (!r) {
        Mensagem(QStringLiteral("Não existe guia para ser re-impressa."), MsgInformacao);
        edPaciente->setFocus();
        return;
    }
    // The guide is asked for with both the requisition's code and the person's code from the same
    // row.
    OfereceGuiaRequisicao(this, r->codigo, r->pesCodigo);
}

void TFrmConReqConsulta::mnFinalizarClick()
{
    const LinhaRequisicao *r = selecionada();
    if (!r) return;
    // Copied out of the row, so the rule below carries a plain number and not a pointer into
    // m_linhas, which the search that follows replaces.
    const qint64 codigo = r->codigo;
    // ExecutaRegra supplies the confirmation flag, passed on unchanged to FinalizaRequisicao. The
    // search is repeated only on success, since a finished requisition may no longer fit the
    // situation filtered.
    if (ExecutaRegra([codigo](bool confirmado) { return FinalizaRequisicao(Dm(), codigo, confirmado); }, this))
        btBuscarClick();
}

}  // namespace velkor

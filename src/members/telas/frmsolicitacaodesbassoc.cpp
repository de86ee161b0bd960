/*
 * Shows the requests of the user's company that still wait for release and releases the rows the
 * user marks. The constructor builds the grid and reads m_solicitacoes once, one grid row per
 * entry in the same order, so a row number is also an index into the list. A mark lives only as
 * the "-" text of column 0: marca toggles it, marcada reads it and btLiberarClick uses it to pick
 * the entries to release.
 */
#include "members/telas/frmsolicitacaodesbassoc.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/titulopainel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkor {

TFrmSolicitacaodesbAssoc::TFrmSolicitacaodesbAssoc(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmSolicitacaodesbAssoc"));
    setWindowTitle(QStringLiteral("Solicitações de desbloqueio de associado"));
    resize(900, 420);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Solicitações de desbloqueio de associado"), corpo));
    sgSolicitacoes = new QTableWidget(corpo);
    sgSolicitacoes->setObjectName(QStringLiteral("sgSolicitacoes"));
    sgSolicitacoes->setColumnCount(10);
    sgSolicitacoes->setHorizontalHeaderLabels({QString(), QStringLiteral("Contrato"), QStringLiteral("Data"),
                                               QStringLiteral("Hora"), QStringLiteral("Associado"),
                                               QStringLiteral("Colaborador"), QString(), QStringLiteral("Motivo"),
                                               QStringLiteral("Situação"), QString()});
    // Columns 6 and 9 carry the request code and the person code, out of sight. Headers, hidden
    // indexes and the celulas list below are matched by position alone, so a new column has to be
    // placed in all three.
    sgSolicitacoes->setColumnHidden(6, true);
    sgSolicitacoes->setColumnHidden(9, true);
    sgSolicitacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSolicitacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSolicitacoes->verticalHeader()->hide();
    l->addWidget(sgSolicitacoes, 1);
    lbTotal = new QLabel(corpo);
    l->addWidget(lbTotal);
    btLiberar = AdicionaBotao(QStringLiteral("Liberar"), QStringLiteral("btLiberar"), QString());
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QString());
    DefineTeclas(nullptr, btSair, true);
    connect(btLiberar, &QPushButton::clicked, this, &TFrmSolicitacaodesbAssoc::btLiberarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(sgSolicitacoes, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { marca(r); });

    m_solicitacoes = SolicitacoesPendentes(Dm(), sessao().InfoUsuario.Usr_EmpCodigo);
    sgSolicitacoes->setRowCount(int(m_solicitacoes.size()));
    // Sorting is never switched on for this grid; if rows could move, row r would no longer stand
    // for m_solicitacoes[r] and a mark would release another request.
    for (int r = 0; r < m_solicitacoes.size(); ++r) {
        const auto &s = m_solicitacoes[r];
        const QStringList celulas = {QString(), QString::number(s.contrato), formataData(s.data), s.hora, s.nome,
                                     s.colaborador, QString::number(s.codigo), s.motivo, s.situacao,
                                     QString::number(s.pessoa)};
        for (int c = 0; c < celulas.size(); ++c) sgSolicitacoes->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    lbTotal->setText(QStringLiteral("Aguardando desbloqueio : %1").arg(m_solicitacoes.size()));
}

bool TFrmSolicitacaodesbAssoc::marcada(int linha) const
{
    const QTableWidgetItem *i = sgSolicitacoes->item(linha, 0);
    return i && i->text() == u'-';
}

void TFrmSolicitacaodesbAssoc::marca(int linha)
{
    // currentRow() is -1 while no cell is current, so Space in an empty grid arrives here with -1
    // and must stop before item() is dereferenced.
    if (linha < 0 || linha >= sgSolicitacoes->rowCount()) return;
    sgSolicitacoes->item(linha, 0)->setText(marcada(linha) ? QString() : QStringLiteral("-"));
}

bool TFrmSolicitacaodesbAssoc::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == sgSolicitacoes && e->key() == Qt::Key_Space) {
        marca(sgSolicitacoes->currentRow());
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

void TFrmSolicitacaodesbAssoc::btLiberarClick()
{
    if (m_solicitacoes.isEmpty()) {
        Mensagem(QStringLiteral("Não existem associados aguardando liberação."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realizar as liberações ?"))) return;
    QList<SolicitacaoDesbloqueio> marcadas;
    // Takes the entries from the list rather than from the cells, so the release works on the
    // loaded values and not on their formatted text.
    for (int r = 0; r < m_solicitacoes.size(); ++r)
        if (marcada(r)) marcadas << m_solicitacoes[r];
    // The dialog closes only when Apresenta returns true; otherwise it stays open with the marks
    // as they were.
    if (Apresenta(LiberaSolicitacoes(Dm(), marcadas, objectName()), this)) accept();
}

}  // namespace velkor

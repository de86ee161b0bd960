/*
 * Lets the user pick one open title of a member and adds it to the closing being edited. The
 * constructor queries the titles and fills the grid, and OkClick hands the chosen one to
 * IncluiTituloFechamento. It works directly on the caller's list, which must outlive the dialog;
 * the caller redraws its own grid afterwards.
 */
#include "partners/telas/frmfechamentoconveniosel.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmFechamentoConvenioSelTitulo::TFrmFechamentoConvenioSelTitulo(QWidget *owner, QList<LinhaFechamento> &linhas,
                                                                 const QList<int> &naturezas, const QString &nome,
                                                                 qint64 membro, qint64 fechamento)
    : TFrmCadPadrao(owner), m_linhas(linhas)
{
    setObjectName(QStringLiteral("FrmFechamentoConvenioSelTitulo"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(520, 400);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(
        CriaPainelTitulo(corpo, QStringLiteral("Selecionar título para o associado ") + nome, &lbTitulo));
    grdParcelas = CriaGrade(corpo, QStringLiteral("grdParcelas"),
                            {QStringLiteral("Contrato"), QStringLiteral("Natureza"), QStringLiteral("Dt.Vencimento"),
                             QStringLiteral("Valor")},
                            {70, 130, 90, 90});
    raiz->addWidget(grdParcelas, 1);
    disconnect(btGravar, nullptr, this, nullptr);
    disconnect(btCancelar, nullptr, this, nullptr);
    btGravar->setText(QStringLiteral("OK"));
    btGravar->setToolTip(QStringLiteral("Selecionar parcela."));
    btCancelar->setToolTip(QStringLiteral("Cancelar seleção de parcelas."));
    connect(btGravar, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    // Grid rows follow this list one to one, and OkClick uses the row as its index, so the two
    // must keep the same order.
    m_titulos = TitulosAbertosMembro(Dm(), membro, naturezas, fechamento);
    grdParcelas->setRowCount(int(m_titulos.size()));
    for (int i = 0; i < m_titulos.size(); ++i) {
        const LinhaFechamento &t = m_titulos[i];
        const QString textos[] = {QString::number(t.contrato), NaturezaDaLinha(t), formataData(t.vencimento),
                                  t.valor.toBr()};
        for (int c = 0; c < 4; ++c) grdParcelas->setItem(i, c, CelulaGrade(textos[c], c == 3));
    }
    // Preselects the first title so that OK works at once. With no titles there is no current row,
    // and OkClick does nothing.
    if (!m_titulos.isEmpty()) grdParcelas->setCurrentCell(0, 0);
}

void TFrmFechamentoConvenioSelTitulo::OkClick()
{
    const int i = grdParcelas->currentRow();
    if (i < 0 || i >= m_titulos.size()) return;
    // A refused title is reported and the dialog stays open for another choice; it closes when the
    // title has gone into the list.
    if (Apresenta(IncluiTituloFechamento(m_linhas, m_titulos[i]), this)) accept();
}

}  // namespace velkor

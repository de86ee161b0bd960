/*
 * Asks for a cancellation reason, confirms and runs CancelaContrato for one member, showing its
 * phases in a label. The outcome is left in bConfirmou, and the dialog closes by itself on success
 * alone.
 */
#include "members/telas/frmcancelamentocontrato.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "members/situacaocontrato.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

// pContrato and pNomeAssoc are just displayed; the cancellation goes by pCodAssoc, kept in
// m_codigo.
TFrmCancelamentoContrato::TFrmCancelamentoContrato(QWidget *pformulario, qint64 pCodAssoc, qint64 pContrato,
                                                   const QString &pNomeAssoc)
    : TFrmAuxPadrao(pformulario), m_codigo(pCodAssoc)
{
    setObjectName(QStringLiteral("FrmCancelamentoContrato"));
    setWindowTitle(QStringLiteral("Cancelamento de contrato"));
    resize(480, 220);
    auto *l = new QVBoxLayout(corpo);
    lbTitulo = new QLabel(QStringLiteral("Cancelamento de ") + pNomeAssoc, corpo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    l->addWidget(lbTitulo);
    l->addWidget(new QLabel(QStringLiteral("Contrato: %1").arg(pContrato), corpo));
    auto *form = new QFormLayout;
    cbMotivo = new TZNCombo(corpo);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    CarregaMotivosCancelamento(cbMotivo);
    form->addRow(QStringLiteral("Motivo"), cbMotivo);
    l->addLayout(form);
    lbProgresso = new QLabel(QStringLiteral("Aguardando início . . ."), corpo);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    l->addWidget(lbProgresso);
    l->addStretch(1);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCancelamentoContrato::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmCancelamentoContrato::btGravarClick()
{
    // Vetor holds the code for each entry by position. No selection, or a text that is not a
    // number, becomes 0 and is refused below, so a usable reason needs a code above zero.
    const qint64 motivo = cbMotivo->currentIndex() >= 0 ? cbMotivo->Vetor.value(cbMotivo->currentIndex()).toLongLong() : 0;
    if (motivo <= 0) {
        Mensagem(QStringLiteral("Selecione um motivo para efetuar o cancelamento."), MsgInformacao);
        cbMotivo->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realmente cancelar esse contrato ?"))) return;
    Progresso p;
    // repaint draws at once; a plain update would wait for the event loop, which does not run
    // while this handler is busy.
    p.fase = [this](const QString &t) {
        lbProgresso->setText(t);
        lbProgresso->repaint();
    };
    const Desfecho d = CancelaContrato(Dm(), m_codigo, motivo, p);
    // Set before the message, so it already holds the result when the dialog closes. After a
    // failure the window stays open with the label reset for another attempt.
    bConfirmou = d.ok();
    lbProgresso->setText(QStringLiteral("Aguardando início . . ."));
    Apresenta(d, this);
    if (bConfirmou) accept();
}

}  // namespace velkor

/*
 * Edits the two alert texts of one patient in separate tabs. The constructor loads them into
 * m_lidos and the memos; saving sends the current texts together with m_lidos, so the save can
 * tell what the user changed.
 */
#include "clinic/telas/frmcadalerta.h"

#include "clinic/alertasprontuario.h"
#include "core/base/sessao.h"
#include "core/components/memoformatado.h"
#include "core/forms/apresenta.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

// The dependant comes before the member, and both are integers: swapped arguments would compile
// without an error.
TFrmCadAlerta::TFrmCadAlerta(QWidget *owner, int dependente, qint64 associado)
    : TFrmAuxPadrao(owner), iCodTitular(associado), iCodDependente(dependente)
{
    setObjectName(QStringLiteral("FrmCadAlerta"));
    setWindowTitle(constantes::TituloSistema);
    pcAlertas = new QTabWidget(corpo);
    pcAlertas->setObjectName(QStringLiteral("pcAlertas"));
    mmAlertaProntuario = new TMemoFormatado(pcAlertas);
    mmAlertaProntuario->setObjectName(QStringLiteral("mmAlertaProntuario"));
    mmAlertaProntuario->TextoMaiusculo = true;
    mmAlertaPrescricao = new TMemoFormatado(pcAlertas);
    mmAlertaPrescricao->setObjectName(QStringLiteral("mmAlertaPrescricao"));
    // Named as a refusal of their text names them, which gives them the focus.
    mmAlertaProntuario->setAccessibleName(RotuloAlertaProntuario);
    mmAlertaPrescricao->setAccessibleName(RotuloAlertaPrescricao);
    pcAlertas->addTab(mmAlertaProntuario, QStringLiteral("&1 - Alerta para prontuário"));
    pcAlertas->addTab(mmAlertaPrescricao, QStringLiteral("&2 - Alerta para presccrição"));

    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Alertas para o paciente")));
    layout->addWidget(pcAlertas, 1);
    resize(460, 320);

    // m_lidos is not touched after this, so a second attempt at saving still compares with the
    // texts as first loaded.
    m_lidos = CarregaAlertas(Dm(), iCodTitular, iCodDependente);
    mmAlertaProntuario->setPlainText(m_lidos.prontuario);
    mmAlertaPrescricao->setPlainText(m_lidos.prescricao);

    connect(btGravar, &QPushButton::clicked, this, &TFrmCadAlerta::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmCadAlerta::btGravarClick()
{
    // Disabled while the save runs so that it cannot be started twice, and enabled again before
    // the result is presented so that the user can retry.
    btGravar->setEnabled(false);
    const Desfecho d = GravaAlertas(Dm(), iCodTitular, iCodDependente,
                                    {mmAlertaProntuario->toPlainText(), mmAlertaPrescricao->toPlainText()}, &m_lidos);
    btGravar->setEnabled(true);
    // The dialog closes only when Apresenta returns true; otherwise it stays open with the typed
    // texts.
    if (Apresenta(d, this)) accept();
}

}  // namespace velkor

/*
 * Fills in the member-list export for Cob-Caixa. The base form keeps the list, asks the folder and
 * guards the exit; this one adds two check boxes and answers confere and gera from their state.
 */
#include "partners/telas/frmexportacobcaixa.h"

#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "partners/exportacaocobcaixa.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmExportaCobCaixa::TFrmExportaCobCaixa(QWidget *owner)
    : TFrmExportaAssociados(owner, QStringLiteral("Exportação para o Cob-Caixa"),
                            QStringLiteral("Deseja excluir esse associado da lista ?"))
{
    setObjectName(QStringLiteral("FrmExportaCobCaixa"));
    auto *tipos = new QHBoxLayout;
    ckAssociados = new QCheckBox(QStringLiteral("Associados"), corpo);
    ckAssociados->setObjectName(QStringLiteral("ckAssociados"));
    ckTitulos = new QCheckBox(QStringLiteral("Títulos"), corpo);
    ckTitulos->setObjectName(QStringLiteral("ckTitulos"));
    tipos->addWidget(ckAssociados);
    tipos->addWidget(ckTitulos);
    tipos->addStretch();
    // The base constructor has already filled m_layout, so the boxes land below the grid.
    m_layout->addLayout(tipos);
    btGravar->setToolTip(QStringLiteral("Gerar arquivo de exportação"));
    btCancelar->setToolTip(QStringLiteral("Cancelar exportação."));
}

Desfecho TFrmExportaCobCaixa::confere() const
{
    // Replaces the base's check, hence the list's size goes along with both boxes.
    return ConfereExportacaoCobCaixa(m_lista.tamanho(), ckAssociados->isChecked(), ckTitulos->isChecked());
}

bool TFrmExportaCobCaixa::gera(const QString &pasta)
{
    // One box for the whole export, with the count of each file.
    const Desfecho d = ExportaCobCaixa(Dm(), m_lista.linhas(), pasta, QDate::currentDate(), ckAssociados->isChecked(),
                                       ckTitulos->isChecked(), progressoNaBarra(), [this] { pbAndamento->setValue(0); });
    // Shown for success and refusal alike; the result returned tells the base whether leaving may
    // skip its question.
    Apresenta(d, this);
    return d.ok();
}

}  // namespace velkor

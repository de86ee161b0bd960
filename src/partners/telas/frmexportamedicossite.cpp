/*
 * Exports the medical list into a folder the user picks, in a single run with nothing to filter.
 * The button handler asks the folder and passes ExportaListaMedicaSite two callbacks, one for a
 * new phase and one for a step within it, which drive the label and the bar while the export
 * works.
 */
#include "partners/telas/frmexportamedicossite.h"

#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aguarde.h"
#include "partners/exportacaolistamedica.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmExportaMedicosSite::TFrmExportaMedicosSite(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmExportaMedicosSite"));
    setWindowTitle(QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    resize(520, 220);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(new QLabel(QStringLiteral("Exportação da lista médica"), corpo));
    lbAndamento = new QLabel(QStringLiteral("Andamento da exportação"), corpo);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    v->addWidget(lbAndamento);
    pbAndamento = new QProgressBar(corpo);
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    pbAndamento->setValue(0);
    v->addWidget(pbAndamento);
    v->addStretch();
    BotoesIniciarSair();
    btGravar->setText(QStringLiteral("Gerar"));
    btGravar->setToolTip(QStringLiteral("Iniciar exportação."));
    btCancelar->setToolTip(QStringLiteral("Cancelar exportação."));
    escolhePasta = [](QWidget *dono) {
        return QFileDialog::getExistingDirectory(dono, QStringLiteral("Selecionar diretório"));
    };
    connect(btGravar, &QPushButton::clicked, this, &TFrmExportaMedicosSite::btGerarClick);
}

void TFrmExportaMedicosSite::btGerarClick()
{
    // Both buttons stay off during the run, so it can be neither started twice nor left halfway by
    // them.
    btGravar->setEnabled(false);
    btCancelar->setEnabled(false);
    const QString pasta = escolhePasta(this);
    if (!pasta.isEmpty()) {
        Progresso p;
        // A new phase restarts the bar at zero.
        p.fase = [this](const QString &t) {
            lbAndamento->setText(t);
            pbAndamento->setValue(0);
            DeixaPintar();
        };
        p.passo = [this](const QString &, int pos, int max) {
            pbAndamento->setMaximum(max);
            pbAndamento->setValue(pos);
            // Paints about a hundred times: max 450 gives 450 / 100 = 4, so at multiples of 4.
            // Below 100 that quotient would be 0, and the first test avoids the remainder by zero.
            if (max < 100 || pos % (max / 100) == 0) DeixaPintar();
        };
        Apresenta(ExportaListaMedicaSite(Dm(), pasta, p), this);
    }
    // Also reached when the folder dialog is cancelled.
    btGravar->setEnabled(true);
    btCancelar->setEnabled(true);
}

}  // namespace velkor

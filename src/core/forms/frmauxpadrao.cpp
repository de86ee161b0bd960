/*
 * Builds a two-button process dialog and lets a descendant turn the pair into a start and leave
 * pair.
 */
#include "core/forms/frmauxpadrao.h"

#include "core/components/funcoescomponentes.h"

#include <QPushButton>

namespace velkor {

TFrmAuxPadrao::TFrmAuxPadrao(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAuxPadrao"));
    setWindowTitle(QStringLiteral("Formulario Auxiliar"));
    resize(609, 480);
    AdicionaGravarCancelar(btGravar, btCancelar, false);
    DefineDicas(Dicas::Processo);
    FormataFormulario(this);
}

void TFrmAuxPadrao::BotoesIniciarSair()
{
    btGravar->setText(QStringLiteral("Iniciar"));
    btGravar->setObjectName(QStringLiteral("btIniciar"));
    btGravar->setToolTip(QString());
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setObjectName(QStringLiteral("btSair"));
    btCancelar->setToolTip(QString());
    // Just the leave button is connected here; what Iniciar does is for the descendant to connect
    // on btGravar.
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace velkor

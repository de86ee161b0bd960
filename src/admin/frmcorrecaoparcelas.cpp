/*
 * Runs the correction of the instalment names from a small dialog and shows how far it is.
 * CorrigeNomesParcelas() does the work in the same thread and reports back through two callbacks,
 * which update the label and the bar.
 */
#include "admin/frmcorrecaoparcelas.h"

#include "admin/manutencao.h"
#include "core/shell/aparencia.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmCorrecaoParcelas::TFrmCorrecaoParcelas(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmCorrecaoParcelas"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *painel = CriaPainelTitulo(this, QStringLiteral("Correção nos nomes das parcelas"));
    lbStatus = new QLabel(QStringLiteral("Aguardando inicio"), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    BitBtn1 = new QPushButton(QStringLiteral("Iniciar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addWidget(lbStatus);
    layout->addWidget(pbProgresso);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCorrecaoParcelas::BitBtn1Click);
}

void TFrmCorrecaoParcelas::BitBtn1Click()
{
    // The callbacks process events during the run, so a second click would otherwise start another
    // run inside the first.
    BitBtn1->setEnabled(false);
    Progresso p;
    p.fase = [this](const QString &t) {
        lbStatus->setText(t);
        // The work occupies the GUI thread; without this call the new text wouldn't be painted
        // until the end.
        QCoreApplication::processEvents();
    };
    p.passo = [this](const QString &t, int pos, int max) {
        lbStatus->setText(t);
        // The maximum goes first because QProgressBar ignores a value outside its range: with the
        // initial maximum of 100, position 150 of 500 would be dropped.
        pbProgresso->setMaximum(max);
        pbProgresso->setValue(pos);
        QCoreApplication::processEvents();
    };
    const ResultadoManutencao r = CorrigeNomesParcelas(Dm(), p);
    lbStatus->setText(r.mensagem);
    Mensagem(r.mensagem, r.ok ? MsgInformacao : MsgErro);
    BitBtn1->setEnabled(true);
}

}  // namespace velkor

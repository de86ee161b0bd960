/*
 * Takes the addressee and the reason of a referral, stores it through GravaEncaminhamento and then
 * prints the letter. The constructor builds the rows and wires the two buttons; btGravarClick does
 * the rest. Saving comes before printing, so a refused save ends the click with the dialog still
 * open and no letter sent out. The outcome stays in the public bEncaminhamentoGravado, which
 * starts false and turns true only after a successful save.
 */
#include "clinic/telas/frmencaminhamento.h"

#include "clinic/encaminhamentos.h"
#include "clinic/telas/saidadocumento.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"
#include "core/base/textos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmEncaminhamento::TFrmEncaminhamento(QWidget *owner, const QString &paciente, qint64 agendamento)
    : TFrmAuxPadrao(owner), m_paciente(paciente), m_agendamento(agendamento)
{
    setObjectName(QStringLiteral("FrmEncaminhamento"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Encaminhar ") + paciente));
    auto *form = new QFormLayout;
    layout->addLayout(form);
    edPara = new QLineEdit(corpo);
    edPara->setObjectName(QStringLiteral("edPara"));
    LimitaCaracteres(edPara, TamanhoEncaminhouPara);
    ForcaMaiusculas(edPara);
    form->addRow(RotuloEncaminhouPara, edPara);
    edMotivo = new QPlainTextEdit(corpo);
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    MemoMaiusculo(edMotivo);
    form->addRow(RotuloMotivoEncaminhamento, edMotivo);
    cbImpressora = new QComboBox(corpo);
    cbGerar = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbGerar);
    form->addRow(QStringLiteral("Selecione a impressora"), cbImpressora);
    form->addRow(QStringLiteral("Gerar"), cbGerar);
    btGravar->setText(QStringLiteral("&Confirmar"));
    btGravar->setToolTip(QStringLiteral("Confirmar encaminhamento."));
    btCancelar->setToolTip(QStringLiteral("Cancelar encaminhamento."));
    resize(560, 380);
    connect(btGravar, &QPushButton::clicked, this, &TFrmEncaminhamento::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmEncaminhamento::reject);
}

void TFrmEncaminhamento::btGravarClick()
{
    // Held off while the save runs, so a second click cannot store the same referral twice. It
    // comes back before the result is looked at, which lets a refused save be tried again.
    btGravar->setEnabled(false);
    qint64 codigo = 0;
    const Desfecho d = GravaEncaminhamento(Dm(), m_agendamento, edPara->text(), edMotivo->toPlainText(), codigo);
    btGravar->setEnabled(true);
    if (!d.ok()) {
        bEncaminhamentoGravado = false;
        // The field the refusal names takes the focus ("Para" when it names none).
        Apresenta(d, this);
        if (d.campos.isEmpty()) edPara->setFocus();
        return;
    }
    bEncaminhamentoGravado = true;
    // The letter is built from the widgets, not read back from the database, so its texts are put
    // in upper case here again. The addressee is also trimmed: " CARDIOLOGIA " is printed as
    // "CARDIOLOGIA", although the save above received it with its spaces.
    TFrmImpClinica(this, EmMaiusculas(edMotivo->toPlainText()), m_paciente, EmMaiusculas(edPara->text().trimmed()),
                   SaidaEscolhida(cbImpressora, cbGerar));
    accept();
}

}  // namespace velkor

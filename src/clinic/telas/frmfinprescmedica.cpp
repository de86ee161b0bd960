#include "clinic/telas/frmfinprescmedica.h"

#include "clinic/prescricoes.h"
#include "clinic/telas/saidadocumento.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velkor {

TFrmFinPrescMedica::TFrmFinPrescMedica(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 prescricao)
    : TFrmAuxPadrao(owner), m_paciente(paciente), m_prontuario(prontuario), m_prescricao(prescricao)
{
    setObjectName(QStringLiteral("FrmFinPrescMedica"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Finalização da receita")));
    auto *form = new QFormLayout;
    layout->addLayout(form);
    edCopias = new QSpinBox(corpo);
    edCopias->setObjectName(QStringLiteral("edCopias"));
    edCopias->setRange(1, 99);
    edCopias->setValue(1);
    form->addRow(QStringLiteral("Qtde cópias"), edCopias);
    edRetornar = new QLineEdit(QStringLiteral("0"), corpo);
    edRetornar->setObjectName(QStringLiteral("edRetornar"));
    edRetornar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edRetornar));
    auto *retorno = new QHBoxLayout;
    retorno->addWidget(edRetornar);
    retorno->addWidget(new QLabel(QStringLiteral("dias"), corpo));
    retorno->addStretch();
    form->addRow(QStringLiteral("Retornar em"), retorno);
    edObs = new QPlainTextEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    MemoMaiusculo(edObs);
    form->addRow(QStringLiteral("Obs"), edObs);
    cbImpressora = new QComboBox(corpo);
    cbGerar = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbGerar);
    form->addRow(QStringLiteral("Selecione a impressora"), cbImpressora);
    form->addRow(QStringLiteral("Gerar"), cbGerar);
    resize(480, 340);
    connect(btGravar, &QPushButton::clicked, this, &TFrmFinPrescMedica::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmFinPrescMedica::btCancelarClick);
}

SaidaDocumentoClinico TFrmFinPrescMedica::saida() const
{
    SaidaDocumentoClinico s = SaidaEscolhida(cbImpressora, cbGerar);
    s.copias = edCopias->value();
    return s;
}

void TFrmFinPrescMedica::btGravarClick()
{
    // The memo takes the return note once saved: a failed save tried again adds it once.
    const QString obs = ObservacaoComRetorno(edObs->toPlainText(), edRetornar->text());
    btGravar->setEnabled(false);
    const Desfecho d = FinalizaPrescricao(Dm(), m_prescricao, m_prontuario, obs);
    btGravar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    edObs->setPlainText(obs);
    m_terminou = true;
    TFrmImpClinica(this, m_paciente, saida(), 0, m_prescricao, DocumentoImpresso::Prescricao);
    accept();
}

void TFrmFinPrescMedica::btCancelarClick()
{
    const Desfecho d = FinalizaPrescricao(Dm(), m_prescricao, m_prontuario, std::nullopt);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    m_terminou = true;
    TFrmAuxPadrao::reject();
}

void TFrmFinPrescMedica::reject()
{
    // Esc and the close box end the same way as "Cancelar": the block is written.
    if (m_terminou)
        TFrmAuxPadrao::reject();
    else
        btCancelarClick();
}

}  // namespace velkor

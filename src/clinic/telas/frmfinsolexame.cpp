#include "clinic/telas/frmfinsolexame.h"

#include "clinic/exames.h"
#include "clinic/telas/campocid.h"
#include "clinic/telas/saidadocumento.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmFinSolExame::TFrmFinSolExame(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 exame)
    : TFrmAuxPadrao(owner), m_paciente(paciente), m_prontuario(prontuario), m_exame(exame)
{
    setObjectName(QStringLiteral("FrmFinSolExame"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Finalização dos exames")));
    auto *form = new QFormLayout;
    layout->addLayout(form);
    edObs = new QPlainTextEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    MemoMaiusculo(edObs);
    form->addRow(QStringLiteral("Obs"), edObs);
    edCid = new TCampoCid(corpo);
    form->addRow(QStringLiteral("CID"), edCid);
    cbImpressora = new QComboBox(corpo);
    cbGerar = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbGerar);
    form->addRow(QStringLiteral("Selecione a impressora"), cbImpressora);
    form->addRow(QStringLiteral("Gerar"), cbGerar);
    resize(520, 360);
    connect(edCid, &TCampoCid::escolhido, cbImpressora, [this] { cbImpressora->setFocus(); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmFinSolExame::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmFinSolExame::btCancelarClick);
}

SaidaDocumentoClinico TFrmFinSolExame::saida() const
{
    return SaidaEscolhida(cbImpressora, cbGerar);
}

void TFrmFinSolExame::btGravarClick()
{
    btGravar->setEnabled(false);
    const Desfecho d = FinalizaSolicitacaoExame(Dm(), m_exame, m_prontuario,
                                                FinalSolicitacao{edObs->toPlainText(), edCid->codigo()});
    btGravar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    m_terminou = true;
    TFrmImpClinica(this, m_paciente, saida(), m_exame, 0, DocumentoImpresso::Exame);
    accept();
}

void TFrmFinSolExame::btCancelarClick()
{
    const Desfecho d = FinalizaSolicitacaoExame(Dm(), m_exame, m_prontuario, std::nullopt);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    m_terminou = true;
    TFrmAuxPadrao::reject();
}

void TFrmFinSolExame::reject()
{
    // Esc and the close box end as "Cancelar" does: the block is written.
    if (m_terminou)
        TFrmAuxPadrao::reject();
    else
        btCancelarClick();
}

}  // namespace velkor

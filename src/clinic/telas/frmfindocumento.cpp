/*
 * Runs the closing of a clinical document in a fixed order and leaves the writing and the printing
 * to the derived class, through finaliza and imprime. Derived constructors add their rows to form,
 * calling adicionaObs and adicionaSaida where these belong. Once a write succeeds, m_terminou is
 * set, and from then on reject() only closes.
 */
#include "clinic/telas/frmfindocumento.h"

#include "clinic/telas/saidadocumento.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmFinDocumento::TFrmFinDocumento(QWidget *owner, const QString &nome, const QString &titulo, const QString &paciente)
    : TFrmAuxPadrao(owner), m_paciente(paciente)
{
    setObjectName(nome);
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, titulo));
    form = new QFormLayout;
    layout->addLayout(form);
    connect(btGravar, &QPushButton::clicked, this, &TFrmFinDocumento::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmFinDocumento::btCancelarClick);
}

void TFrmFinDocumento::adicionaObs()
{
    edObs = new QPlainTextEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    MemoMaiusculo(edObs);
    form->addRow(QStringLiteral("Obs"), edObs);
}

void TFrmFinDocumento::adicionaSaida()
{
    cbImpressora = new QComboBox(corpo);
    cbGerar = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbGerar);
    form->addRow(QStringLiteral("Selecione a impressora"), cbImpressora);
    form->addRow(QStringLiteral("Gerar"), cbGerar);
}

// Needs adicionaSaida() to have run, since both combos are null until then.
SaidaDocumentoClinico TFrmFinDocumento::saida() const
{
    return SaidaEscolhida(cbImpressora, cbGerar);
}

void TFrmFinDocumento::btGravarClick()
{
    btGravar->setEnabled(false);
    const Desfecho d = finaliza(true);
    btGravar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    // Set before printing, so that a reject() arriving while the printout is open does not write
    // the record's block a second time.
    m_terminou = true;
    imprime();
    accept();
}

void TFrmFinDocumento::btCancelarClick()
{
    const Desfecho d = finaliza(false);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    m_terminou = true;
    TFrmAuxPadrao::reject();
}

// Esc and the close box arrive here through QDialog. Until something has been written they are
// turned into a full cancel, which may fail and keep the dialog open.
void TFrmFinDocumento::reject()
{
    if (m_terminou)
        TFrmAuxPadrao::reject();
    else
        btCancelarClick();
}

}  // namespace velkor

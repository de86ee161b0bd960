/*
 * Reads a bank return file and writes the occurrences it brings to the titles. btLocalizarClick
 * fills m_leitura through leArquivo in Modo::Situacao, and btGravarClick hands that same reading
 * to AtualizaSituacaoTitulos. The state of btGravar keeps the two in order: it is off until a file
 * has been read without bad lines.
 */
#include "bankslips/telas/frmatualizarsituacaotitulo.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"

#include <QComboBox>
#include <QPushButton>

namespace velkor {

using namespace retorno;

// Captions and widths pair up by position, 17 of each, so a column added to one list needs its
// place in the other.
TFrmAtualizarSituacaoTitulo::TFrmAtualizarSituacaoTitulo(QWidget *owner)
    : TFrmRetornoPadrao(owner, QStringLiteral("FrmAtualizarSituacaoTitulo"),
                        QStringLiteral("Atualizar situação do título"),
                        QStringLiteral("Retorno bancário (*.RET *.CRT *.ret *.crt)"),
                        {QStringLiteral("Nosso número"), QStringLiteral("Docto"), QStringLiteral("Vencimento"),
                         QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Pagamento"),
                         QStringLiteral("Vlr.Pago"), QStringLiteral("Ocorrência"), QString(), QString(), QString(),
                         QStringLiteral("Desc."), QStringLiteral("Max Desc."), QString(),
                         QStringLiteral("Dt Limite Desc"), QStringLiteral("Desc Autorizado"), QStringLiteral("Juros")},
                        {78, 84, 65, 250, 60, 65, 60, 250, 0, 0, 0, 60, 0, 0, 0, 0, 60})
{
    btGravar->setText(QStringLiteral("Atualizar"));
    btGravar->setToolTip(QStringLiteral("Atualizar situação dos títulos."));
    btCancelar->setToolTip(QStringLiteral("Cancelar atualização dos títulos."));
    btGravar->setEnabled(false);
    connect(btLocalizar, &QPushButton::clicked, this, &TFrmAtualizarSituacaoTitulo::btLocalizarClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmAtualizarSituacaoTitulo::btGravarClick);
    // Removes the connections already made from this button to the dialog, so that a click runs
    // just the reject connected next.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAtualizarSituacaoTitulo::btLocalizarClick()
{
    if (cbConta->currentIndex() < 0) return;
    // Turned off before reading, so a read that fails cannot leave the button on for an earlier
    // file.
    btGravar->setEnabled(false);
    if (!leArquivo(Modo::Situacao)) return;
    // One bad line is enough to block the update of the whole file.
    btGravar->setEnabled(m_leitura.linhasRuins.isEmpty());
}

void TFrmAtualizarSituacaoTitulo::btGravarClick()
{
    btGravar->setEnabled(false);
    int atualizados = 0;
    const Desfecho d = AtualizaSituacaoTitulos(Dm(), m_leitura, &atualizados);
    if (d.ok())
        Mensagem(QStringLiteral("Situação de %1 título(s) atualizada.").arg(atualizados), MsgInformacao);
    else
        Apresenta(d, this);
    // Comes back after success and failure alike, so a failed update can be tried again without
    // reading the file again.
    btGravar->setEnabled(true);
}

}  // namespace velkor

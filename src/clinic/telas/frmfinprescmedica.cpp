/*
 * Adds copies and return days to the common closing dialog and writes and prints a prescription.
 * The base class calls finaliza first and imprime only after it succeeds, so the printout finds
 * the prescription already closed in the database.
 */
#include "clinic/telas/frmfinprescmedica.h"

#include "clinic/prescricoes.h"
#include "core/database/dm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace velkor {

TFrmFinPrescMedica::TFrmFinPrescMedica(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 prescricao)
    : TFrmFinDocumento(owner, QStringLiteral("FrmFinPrescMedica"), QStringLiteral("Finalização da receita"), paciente),
      m_prontuario(prontuario), m_prescricao(prescricao)
{
    edCopias = new QSpinBox(corpo);
    edCopias->setObjectName(QStringLiteral("edCopias"));
    edCopias->setRange(1, 99);
    edCopias->setValue(1);
    form->addRow(QStringLiteral("Qtde cópias"), edCopias);
    edRetornar = new QLineEdit(QStringLiteral("0"), corpo);
    edRetornar->setObjectName(QStringLiteral("edRetornar"));
    // Accepts nothing or up to three digits: "30" and an empty field pass, while "1000" or "-1"
    // cannot be typed.
    edRetornar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edRetornar));
    auto *retorno = new QHBoxLayout;
    retorno->addWidget(edRetornar);
    retorno->addWidget(new QLabel(QStringLiteral("dias"), corpo));
    retorno->addStretch();
    form->addRow(QStringLiteral("Retornar em"), retorno);
    adicionaObs();
    adicionaSaida();
    resize(480, 340);
}

SaidaDocumentoClinico TFrmFinPrescMedica::saida() const
{
    SaidaDocumentoClinico s = TFrmFinDocumento::saida();
    // The base knows only the printer and the destination, so the copies, 1 to 99, are added on
    // top of its choice.
    s.copias = edCopias->value();
    return s;
}

Desfecho TFrmFinPrescMedica::finaliza(bool gravar)
{
    if (!gravar) return FinalizaPrescricao(Dm(), m_prescricao, m_prontuario, std::nullopt);
    // The memo takes the return note once saved: a failed save tried again adds it once.
    const QString obs = ObservacaoComRetorno(edObs->toPlainText(), edRetornar->text());
    const Desfecho d = FinalizaPrescricao(Dm(), m_prescricao, m_prontuario, obs);
    if (d.ok()) edObs->setPlainText(obs);
    return d;
}

void TFrmFinPrescMedica::imprime()
{
    // The two codes are told apart by position: the exam's place gets 0 and the prescription's
    // gets the code. The exam request's dialog fills them the other way round.
    TFrmImpClinica(this, m_paciente, saida(), 0, m_prescricao, DocumentoImpresso::Prescricao);
}

}  // namespace velkor

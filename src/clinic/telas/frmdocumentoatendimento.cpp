/*
 * Holds what dialogs for documents of an appointment share: the patient, a common heading, side
 * buttons and a guarded save. The constructor reads the patient from the appointment; a derived
 * dialog then calls criaCabecalho and adds its own content to the layout it returns. Saving goes
 * through gravaDocumento, which takes the actual write as a function.
 */
#include "clinic/telas/frmdocumentoatendimento.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmDocumentoAtendimento::TFrmDocumentoAtendimento(QWidget *owner, const QString &nome, qint64 prontuario,
                                                   qint64 agendamento)
    : TFrmAuxPadrao(owner), m_prontuario(prontuario)
{
    setObjectName(nome);
    setWindowTitle(constantes::TituloSistema);
    m_paciente = PacienteDaPrescricao(Dm(), agendamento);
}

QVBoxLayout *TFrmDocumentoAtendimento::criaCabecalho(const QString &titulo, const QString &paciente)
{
    // This becomes the layout of corpo, and a Qt widget holds only one, so the heading is to be
    // created once per dialog. The label members are set only here.
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, titulo));
    auto *cabecalho = new QHBoxLayout;
    auto *nomes = new QVBoxLayout;
    lbPaciente = new QLabel(paciente, corpo);
    lbPaciente->setObjectName(QStringLiteral("lbPaciente"));
    lbMedico = new QLabel(sessao().InfoUsuario.Usr_nomeCompleto, corpo);
    lbMedico->setObjectName(QStringLiteral("lbMedico"));
    nomes->addWidget(lbPaciente);
    nomes->addWidget(lbMedico);
    // The clock is read once, so date, hour and weekday agree even when the dialog opens at
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    lbData = new QLabel(agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                            agora.toString(QStringLiteral("HH:mm")),
                        corpo);
    lbDiaSemana = new QLabel(DiaSemana(agora.date()), corpo);
    auto *quando = new QVBoxLayout;
    quando->addWidget(lbData, 0, Qt::AlignRight);
    quando->addWidget(lbDiaSemana, 0, Qt::AlignRight);
    cabecalho->addLayout(nomes, 1);
    cabecalho->addLayout(quando);
    layout->addLayout(cabecalho);
    return layout;
}

QPushButton *TFrmDocumentoAtendimento::botaoLateral(QVBoxLayout *coluna, const QString &texto, const QString &nome,
                                                    const QString &dica)
{
    auto *b = new QPushButton(texto, corpo);
    b->setObjectName(nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    coluna->addWidget(b);
    return b;
}

// The function receives codigo by reference and may change it, so the caller should rely on its
// value only when true is returned.
bool TFrmDocumentoAtendimento::gravaDocumento(const std::function<Desfecho(qint64 &codigo)> &grava, qint64 &codigo)
{
    // Saving is disabled while the function runs, so a second click cannot write the document
    // twice; it is enabled again on success and failure alike.
    btGravar->setEnabled(false);
    const Desfecho d = grava(codigo);
    btGravar->setEnabled(true);
    if (d.ok()) return true;
    Apresenta(d, this);
    return false;
}

}  // namespace velkor

/*
 * Offers the doctor a two-column grid of actions for one attendance and runs each chosen one while
 * the dialog stays open underneath. The constructor decides once, from the registered screens and
 * the attendance's state in the database, which buttons can be used. The document buttons share
 * abreDocumento, which gathers in m_gravados what was saved. Finishing and undoing a finish close
 * the dialog by accept() only when the write succeeds; a refusal is shown and leaves it open.
 */
#include "clinic/telas/frmfinalizacaoatendimentoag.h"

#include "clinic/finalizacaoatendimento.h"
#include "core/base/sessao.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aparencia.h"

#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace velkor {

TFrmFinalizacaoAtendimentoAg::TFrmFinalizacaoAtendimentoAg(QWidget *owner, const QString &nome, qint64 agendamento,
                                                           qint64 prontuario, int dependente, qint64 associado)
    : TDialogoPadrao(owner), sNome(nome), iCodAgenda(agendamento), iCodProntuario(prontuario), iCodTit(associado),
      iCodDep(dependente)
{
    setObjectName(QStringLiteral("FrmFinalizacaoAtendimentoAg"));
    setWindowTitle(constantes::TituloSistema);
    // The base dialog's own button panel is not used, since the actions, leaving included, are all
    // in the grid below.
    pnBotoes->hide();
    auto *grade = new QGridLayout;
    int n = 0;
    // Places each new button in the next free cell, row by row: n = 0 gives row 0, column 0; n = 1
    // gives row 0, column 1; n = 2 gives row 1, column 0. The order of the calls below is
    // therefore the order on screen, and a button inserted among them shifts those after it.
    const auto botao = [&](const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, corpo);
        b->setToolTip(dica);
        // Without this, Qt would let Enter press one of these buttons as the dialog's default,
        // which could finish the attendance by accident.
        b->setAutoDefault(false);
        grade->addWidget(b, n / 2, n % 2);
        ++n;
        return b;
    };
    btRetornar = botao(QStringLiteral("R - &Retornar ao prontuário"), QStringLiteral("Retornar ao prontuário."));
    btAlertas = botao(QStringLiteral("A - &Alertas"), QStringLiteral("Criar alertas para o paciente."));
    btDiagnosticos = botao(QStringLiteral("D - &Diagnósticos"), QStringLiteral("Diagnósticos para o paciente."));
    btPrescricao = botao(QStringLiteral("P - &Prescrição "), QStringLiteral("Prescrição de medicamentos."));
    btExames = botao(QStringLiteral("E - &Exames"), QStringLiteral("Solicitação de exames."));
    btFormulacao = botao(QStringLiteral("O - F&ormulação"), QStringLiteral("Formulação."));
    btAtestados = botao(QStringLiteral("T - A&testados "), QStringLiteral("Impressão de atestados."));
    btEncaminhar = botao(QStringLiteral("M - Enca&minhar"), QStringLiteral("Encaminhar paciente a outro médico."));
    btPersonalizados = botao(QStringLiteral("Personalizados"), QStringLiteral("Modelos personalizados."));
    btAnexos = botao(QStringLiteral("X - Ane&xos"), QStringLiteral("Anexar arquivo ao paciente."));
    btEstornar = botao(QStringLiteral("N - Estor&nar Finalização"), QStringLiteral("Cancelar finalização de atendimento."));
    btFichaOptometrica = botao(QStringLiteral("&Ficha Óptométrica"), QStringLiteral("Ficha Óptométrica."));
    btFinalizar = botao(QStringLiteral("F - &Finalizar o atendimento"), QStringLiteral("Finalizar o atendimento."));
    btSair = botao(QStringLiteral("S - &Sair sem finalizar"), QStringLiteral("Sair sem finalizar o atendimento."));
    // Nothing is done by these yet.
    for (QPushButton *b : {btDiagnosticos, btFormulacao, btPersonalizados, btFichaOptometrica}) b->setEnabled(false);
    // The documents, the alerts and the attachments once their screens are registered.
    const std::pair<QPushButton *, DocumentoClinico> documentos[] = {{btPrescricao, DocumentoClinico::Prescricao},
                                                                    {btExames, DocumentoClinico::Exame},
                                                                    {btAtestados, DocumentoClinico::Atestado},
                                                                    {btEncaminhar, DocumentoClinico::Encaminhamento}};
    // Availability is asked once, when the dialog is built. The lambda copies the button and the
    // document kind, because the array it walks is gone when the constructor returns, long before
    // a click.
    for (const auto &[b, documento] : documentos) {
        b->setEnabled(DocumentoDisponivel(documento));
        connect(b, &QPushButton::clicked, this, [this, b, documento] { abreDocumento(b, documento); });
    }
    btAlertas->setEnabled(AcaoDisponivel(TelaCadAlerta));
    btAnexos->setEnabled(AcaoDisponivel(QStringLiteral("TFrmPessoaAnexo")));

    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("O que deseja fazer ? ")));
    layout->addLayout(grade);

    // Finishing and undoing exclude each other: a state that allows the undo enables btEstornar
    // and disables btFinalizar, and the other way round. The state is not read again while the
    // dialog is open, which is enough because a successful change closes it.
    const bool finalizado = PermiteEstorno(SituacaoAtendimento(Dm(), iCodAgenda));
    btEstornar->setEnabled(finalizado);
    btFinalizar->setEnabled(!finalizado);
    // An attendance already finished can no longer be left "sem finalizar", so the label drops
    // these words.
    if (finalizado) btSair->setText(QStringLiteral("S - &Sair"));

    connect(btRetornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btFinalizar, &QPushButton::clicked, this, &TFrmFinalizacaoAtendimentoAg::btFinalizarClick);
    connect(btEstornar, &QPushButton::clicked, this, &TFrmFinalizacaoAtendimentoAg::btEstornarClick);
    connect(btAlertas, &QPushButton::clicked, this, [this] {
        btAlertas->setEnabled(false);
        // The codes travel by key name, and the dependant goes along because alerts are kept apart
        // from the holder's. The attachments action below uses other keys, so the two maps are not
        // interchangeable.
        ExecutaAcao(TelaCadAlerta, this,
                    QVariantMap{{QStringLiteral("associado"), iCodTit}, {QStringLiteral("dependente"), iCodDep}});
        btAlertas->setEnabled(true);
    });
    connect(btAnexos, &QPushButton::clicked, this, [this] {
        btAnexos->setEnabled(false);
        // The holder's attachments, also for a dependant.
        ExecutaAcao(QStringLiteral("TFrmPessoaAnexo"), this,
                    QVariantMap{{QStringLiteral("pes_codigo"), iCodTit}, {QStringLiteral("pes_nome"), sNome}});
        btAnexos->setEnabled(true);
    });
    DefineTeclas(nullptr, btRetornar, false);
}

// Opens one document screen for this attendance and notes its kind if it was saved. Saving two
// prescriptions and one exam request leaves two entries in m_gravados, the prescription and the
// exam, in the order of their first save.
void TFrmFinalizacaoAtendimentoAg::abreDocumento(QPushButton *botao, DocumentoClinico documento)
{
    botao->setEnabled(false);
    // Filled by position: name, booking, record, holder, dependant. The constructor takes the
    // dependant before the holder, so the codes must not be copied over in that order.
    const AtendimentoAberto atendimento{sNome, iCodAgenda, iCodProntuario, iCodTit, iCodDep};
    if (AbreDocumento(documento, this, atendimento) && !m_gravados.contains(documento)) m_gravados << documento;
    botao->setEnabled(true);
}

void TFrmFinalizacaoAtendimentoAg::btFinalizarClick()
{
    btFinalizar->setEnabled(false);
    // The hour of the finish is the moment of the click, not the moment the dialog was opened.
    const Desfecho d = FinalizaAtendimento(Dm(), iCodAgenda, QTime::currentTime());
    btFinalizar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    accept();
}

void TFrmFinalizacaoAtendimentoAg::btEstornarClick()
{
    btEstornar->setEnabled(false);
    // The undo has two steps: the check says whether it may go on, and only a check that asks for
    // confirmation leads to the write. After a "yes", d holds the result of the write instead, so
    // the test further down shows a refused check and a failed write alike.
    Desfecho d = ConfereEstornoFinalizacao(Dm(), iCodAgenda);
    if (d.pedeConfirmacao()) {
        if (!Pergunta(d.texto, QStringLiteral("Confirmação"))) {
            // Declining changes nothing in the database and keeps the dialog open, so the button
            // has to be given back on this way out too.
            btEstornar->setEnabled(true);
            return;
        }
        d = EstornaFinalizacao(Dm(), iCodAgenda);
    }
    btEstornar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    accept();
}

// F4 goes through btRetornar's click, so it follows the same path as the button and stops working
// if that button is disabled. Other keys are left to the base dialog.
bool TFrmFinalizacaoAtendimentoAg::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4) {
        btRetornar->click();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor

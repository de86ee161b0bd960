/*
 * Loads one chargeable booking when the dialog opens, shows it in read-only fields, and charges it
 * when btGravar is clicked. The title code that CobraConsulta hands back decides whether the
 * receipt dialog follows. The outcome stays in bConfirmou, iNewRpgCod and bAgendaMudou, which
 * outlive the closing of the dialog.
 */
#include "clinic/telas/frmrecconsulta.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"
#include "finance/telas/frmrecmensalidade.h"
#include "members/parcelas.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

std::function<void(QDialog &)> TFrmRecConsulta::ExibeRecebimento = [](QDialog &d) { d.exec(); };

namespace {

QLineEdit *campo(QWidget *pai, QFormLayout *f, const QString &rotulo, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    f->addRow(rotulo, e);
    return e;
}

}  // namespace

TFrmRecConsulta::TFrmRecConsulta(QWidget *pformulario, qint64 pCodAgenda) : TFrmAuxPadrao(pformulario), iCodAg(pCodAgenda)
{
    setObjectName(QStringLiteral("TFrmRecConsulta"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(460, 360);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Finalização da consulta")));
    auto *f = new QFormLayout;
    v->addLayout(f);
    edAtendimento = campo(corpo, f, QStringLiteral("Nº Atend."), QStringLiteral("edAtendimento"));
    edPaciente = campo(corpo, f, QStringLiteral("Paciente"), QStringLiteral("edPaciente"));
    edMedico = campo(corpo, f, QStringLiteral("Médico"), QStringLiteral("edMedico"));
    edData = campo(corpo, f, QStringLiteral("Data"), QStringLiteral("edData"));
    edHora = campo(corpo, f, QStringLiteral("Hora"), QStringLiteral("edHora"));
    edProcedimento = campo(corpo, f, QStringLiteral("Proc."), QStringLiteral("edProcedimento"));
    edValor = campo(corpo, f, QStringLiteral("Valor"), QStringLiteral("edValor"));
    edVencimento = campo(corpo, f, QStringLiteral("Vencimento"), QStringLiteral("edVencimento"));
    v->addStretch(1);

    // When nothing chargeable comes back the fields stay blank and btGravar is disabled below.
    // btGravarClick dereferences m_consulta without a test, so it depends on that disabled button.
    m_consulta = LeConsultaACobrar(Dm(), iCodAg);
    if (m_consulta) {
        const ConsultaACobrar &c = *m_consulta;
        edAtendimento->setText(QString::number(c.agendamento));
        edPaciente->setText(c.paciente);
        edMedico->setText(c.medico);
        edData->setText(formataData(c.data));
        edHora->setText(c.hora);
        edProcedimento->setText(c.descricaoProcedimento);
        edValor->setText(c.valor.toBr());
        // This date is for display only: CobraConsulta receives the booking code and not the date
        // shown here.
        edVencimento->setText(formataData(ProximoVencimentoNoDia(c.diaAssociado, QDate::currentDate())));
    }
    btGravar->setEnabled(m_consulta.has_value());
    connect(btGravar, &QPushButton::clicked, this, &TFrmRecConsulta::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmRecConsulta::btGravarClick()
{
    qint64 titulo = 0;
    // The charge goes by iCodAg alone, not by the values read on opening, so a booking that
    // changed meanwhile can still be refused here. titulo starts at 0 and a 0 left after success
    // means there is no title to receive.
    const Desfecho d = CobraConsulta(Dm(), iCodAg, titulo);
    if (!d.ok()) {
        bConfirmou = false;
        Apresenta(d, this);
        // A failure leaves the dialog open to try again; a refusal will not change by trying.
        if (d.recusou()) {
            // Set before reject(), so the flag is already in place when exec() returns to whoever
            // opened the dialog.
            bAgendaMudou = true;
            reject();
        }
        return;
    }
    iNewRpgCod = titulo;
    if (titulo == 0) {
        // A free follow-up: nothing to take at the cash desk.
        Apresenta(d, this);
    } else {
        TFrmRecMensalidade recebimento(this);
        recebimento.setSQLAuxConsulta(QString::number(titulo), m_consulta->contrato,
                                      HistoricoRecebimentoConsulta(m_consulta->paciente));
        ExibeRecebimento(recebimento);
    }
    // Reached however the receipt dialog ended, because ExibeRecebimento returns nothing: by then
    // the charge itself has succeeded, with or without money taken.
    bConfirmou = true;
    accept();
}

}  // namespace velkor

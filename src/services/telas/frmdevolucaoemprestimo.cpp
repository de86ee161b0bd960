/*
 * Collects the date, time and remarks of a return and hands them, with the loan code given at
 * construction, to the service functions that check and record it. The constructor builds and
 * fills the fields. Saving goes through the required fields, ConfereDevolucao, the question and
 * DevolveEmprestimo in that order, and a step that fails or is declined leaves the dialog open
 * with what was typed. It closes as accepted once the return is recorded or turns out to be
 * recorded already.
 */
#include "services/telas/frmdevolucaoemprestimo.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aparencia.h"
#include "services/devolucaoemprestimo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <QVBoxLayout>

namespace velkor {

TFrmDevolucaoEmprestimo::TFrmDevolucaoEmprestimo(QWidget *owner, int acao, qint64 emprestimo)
    : TFrmAuxPadrao(owner), m_emprestimo(emprestimo)
{
    Q_UNUSED(acao);
    setObjectName(QStringLiteral("FrmDevolucaoEmprestimo"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(480, 360);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Devolução de empréstimos"), &lbTitulo));

    auto *campos = new QWidget(corpo);
    auto *g = new QGridLayout(campos);
    edData = CriaData(campos, QStringLiteral("edData"));
    edHora = new TZNHora(campos);
    edHora->setObjectName(QStringLiteral("edHora"));
    mmObs = new TMemoFormatado(campos);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->TextoMaiusculo = true;
    ckExcluirParcelas =
        CriaCaixa(campos, QStringLiteral("ckExcluirParcelas"), QStringLiteral("Excluir parcelas a vencer após a devolução"));
    // Ticked from the start, so a user who changes nothing asks for the deletion: the state goes
    // as it stands into excluiParcelasAVencer.
    ckExcluirParcelas->setChecked(true);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Data da devolução"), edData), 0, 0);
    g->addWidget(edData, 0, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Hora da devolução"), edHora), 0, 2);
    g->addWidget(edHora, 0, 3);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Obs"), mmObs, false), 1, 0);
    g->addWidget(mmObs, 1, 1, 1, 3);
    g->addWidget(ckExcluirParcelas, 2, 1, 1, 3);
    raiz->addWidget(campos, 1);

    DefineTeclas(btGravar, btCancelar, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    MostraData(edData, QDate::currentDate());
    // "hh" without an AM/PM mark gives the 24-hour clock, so five past two in the afternoon is
    // filled in as 14:05.
    edHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
}

void TFrmDevolucaoEmprestimo::btGravarClick()
{
    // A true result means that something required is missing, so nothing is read from the fields
    // yet.
    if (VerificaObrigatorios(this)) return;
    DevolucaoEmprestimo d;
    d.emprestimo = m_emprestimo;
    d.data = edData->data();
    d.hora = edHora->text().trimmed();
    d.obs = mmObs->toPlainText();
    d.excluiParcelasAVencer = ckExcluirParcelas->isChecked();
    // A date out of the loan's time is told before the question.
    if (const Desfecho c = ConfereDevolucao(Dm(), d); !c.ok()) {
        Apresenta(c, this);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja devolver os equipamentos desse empréstimo ?"), constantes::TituloConfirmacao))
        return;
    btGravar->setEnabled(false);
    // Runs on every way out from here, so the button also comes back when the write is refused and
    // the dialog stays open for another try.
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    const Desfecho r = DevolveEmprestimo(Dm(), d);
    // Returned meanwhile at another workstation: nothing left to do here.
    if (Apresenta(r, this) || r.texto == EmprestimoJaDevolvido) accept();
}

}  // namespace velkor

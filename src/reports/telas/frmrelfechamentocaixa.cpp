/*
 * Previews one staff member's closed cash desks, with the choices narrowed by two permission flags
 * read in the constructor. One flag locks both dates on today, the other limits the staff list to
 * the user. GeraRelatorio depends on that state: it uses the locked list to explain why nobody can
 * be chosen, then reads the movements and, if asked, the split of the instalments.
 */
#include "reports/telas/frmrelfechamentocaixa.h"

#include "admin/permissao.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "reports/fechamentocaixa.h"
#include "reports/filtrosrelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace velkor {

namespace {
constexpr int TagFechamento = 3044;
}  // namespace

TFrmRelFechamentoCaixa::TFrmRelFechamentoCaixa(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelFechamentoCaixa"));
    setWindowTitle(QStringLiteral("Relatório de fechamento de caixa"));
    AdicionaPeriodo(true);
    // Filled in before the lock below, because a user whose dates are disabled could not enter
    // them.
    edInicial->setText(formataData(TData::Hoje()));
    edFinal->setText(formataData(TData::Hoje()));
    const int usuario = sessao().InfoUsuario.Usr_Codigo;
    const bool soHoje = PermissaoUsuario(2, TagFechamento) == 1;
    const bool soProprio = PermissaoUsuario(3, TagFechamento) == 1;
    if (soHoje) {
        for (QWidget *w : {static_cast<QWidget *>(edInicial), static_cast<QWidget *>(edFinal)}) w->setEnabled(false);
        // The captions are found through their buddy, so only the labels tied to the two dates are
        // greyed.
        for (QLabel *l : corpo->findChildren<QLabel *>())
            if (l->buddy() == edInicial || l->buddy() == edFinal) l->setEnabled(false);
    }
    cbColaborador = new TZNCombo(corpo);
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    FiltroSql condicao = FiltroEmpresas(QStringLiteral("emp_codigo"), QString());
    // Added to the company condition, so the user must meet both to be listed; his code goes in as
    // a parameter.
    if (soProprio) condicao.acrescenta(" and col_codigo = ?", usuario);
    CarregaOperadoresCaixa(cbColaborador, condicao, false);
    // Preselects the user. With Vetor holding 3, 7, 9, user 7 gets index 1; user 5 is not found,
    // and the -1 from indexOf is raised to 0, the first entry.
    cbColaborador->setCurrentIndex(std::max<int>(0, int(cbColaborador->Vetor.indexOf(QString::number(usuario)))));
    if (cbColaborador->count() == 0) cbColaborador->setCurrentIndex(-1);
    // GeraRelatorio later reads this enabled state to tell the two reasons for an empty list
    // apart.
    cbColaborador->setEnabled(!soProprio);
    const int n = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Colaborador :"), cbColaborador, true), n, 0);
    gdFiltros->addWidget(cbColaborador, n, 1, 1, 5);
    ckDesmembramento = CriaCaixa(corpo, QStringLiteral("ckDesmembramento"),
                                 QStringLiteral("Mostrar desmembramento das parcelas"));
    ckCidade = CriaCaixa(corpo, QStringLiteral("ckCidade"), QStringLiteral("Mostrar cidade do associado"));
    gdFiltros->addWidget(ckDesmembramento, n + 1, 1, 1, 5);
    gdFiltros->addWidget(ckCidade, n + 2, 1, 1, 5);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelFechamentoCaixa::GeraRelatorio()
{
    // An empty list is not a field left blank: say why there is no one to choose.
    if (cbColaborador->count() == 0) {
        // Enabled means the list was open to all the staff allowed by the company condition;
        // disabled means it was limited to the user, who is not in it.
        Mensagem(cbColaborador->isEnabled() ? FechamentoSemOperadores : FechamentoSoDoProprioCaixa, MsgInformacao);
        return;
    }
    if (!ConfereFiltros()) return;
    FiltroFechamentoCaixa f;
    f.colaborador = cbColaborador->Vetor.value(cbColaborador->currentIndex()).toInt();
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.cidade = ckCidade->isChecked();
    const Linhas movimentos = MovimentosFechamentoCaixa(Dm(), f);
    if (movimentos.vazio()) {
        Mensagem(QStringLiteral("Não existe caixa fechado para esse usuário com esse período."), MsgInformacao);
        edInicial->setFocus();
        return;
    }
    // This second query runs only when the box is ticked and movements exist; otherwise the report
    // gets an empty Linhas.
    const Linhas desmembramento = ckDesmembramento->isChecked() ? DesmembramentoParcelas(Dm(), f) : Linhas();
    const auto r = RelatorioFechamentoCaixa(movimentos, desmembramento, f);
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor

/*
 * Edits a group's exams on top of the registry form: a typed code brings up an exam, the button
 * moves it to the grid, and the save receives the grid's codes. Loading fills the same grid and
 * keeps a copy of the codes it held, so the save gets both the present list and the loaded one.
 */
#include "clinic/telas/frmagrupamentoamb.h"

#include "clinic/agrupamentoamb.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/gradecodigos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmCadAgrupamentoAmb::TFrmCadAgrupamentoAmb(QWidget *owner)
    : TFrmCadRegistro(owner, Registro(QStringLiteral("AgrupamentoAMB")))
{
    resize(600, 460);
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    // The rows below are added through this pointer, so the tab must have a QFormLayout; with
    // another layout the cast gives null.
    auto *form = qobject_cast<QFormLayout *>(geral->layout());

    // The code is typed: the field has no lookup list.
    auto *linha = new QWidget(geral);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edExame = new TCampoConsulta(linha, QStringLiteral("edExame"), QStringLiteral("Amb"), 0);
    edExame->btConsulta->setVisible(false);
    edExame->podeConsultar = [] { return false; };
    DefineTag(edExame->edCodigo, 0);
    DefineEntradaDeLinha(edExame);  // it adds to the list, the save never checks it
    h->addWidget(edExame, 1);
    btIncluirExame = CriaBotao(linha, QStringLiteral("btIncluirExame"), QStringLiteral("+"));
    btIncluirExame->setToolTip(QStringLiteral("Incluir exame no agrupamento."));
    // Disabled to match the empty description; from here on the textChanged connection below
    // decides its state.
    btIncluirExame->setEnabled(false);
    h->addWidget(btIncluirExame);
    form->addRow(QStringLiteral("Exame"), linha);

    auto *grupo = new QGroupBox(QStringLiteral("Exames vinculados"), geral);
    auto *v = new QVBoxLayout(grupo);
    stExames = new TZNStg(grupo);
    stExames->setObjectName(QStringLiteral("stExames"));
    v->addWidget(stExames);
    form->addRow(grupo);
    exames = new GradeCodigos(stExames, {QStringLiteral("Exame"), QStringLiteral("Esse exame ja está em sua lista."),
                                         QStringLiteral("Selecione um exame para retirar."),
                                         QStringLiteral("Deseja retirar esse exame do agrupamento ?"),
                                         QStringLiteral("Confirmação")});
    stExames->setColumnWidth(0, 80);
    stExames->setColumnWidth(1, 400);

    connect(edExame->edDescricao, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btIncluirExame->setEnabled(!texto.isEmpty()); });
    // Once the code is found the focus moves to the button, so the exam can be added without the
    // mouse.
    connect(edExame, &TCampoConsulta::conferido, this, [this](bool achou) {
        if (achou) btIncluirExame->setFocus();
    });
    connect(btIncluirExame, &QPushButton::clicked, this, &TFrmCadAgrupamentoAmb::btIncluirExameClick);
}

void TFrmCadAgrupamentoAmb::btIncluirExameClick()
{
    if (edExame->edDescricao->text().isEmpty()) return;
    // The field is cleared only when the list took the exam. Typing 100 when 100 is already listed
    // leaves it in the field, and the focus returns to the code either way, ready for a correction
    // or the next exam.
    if (exames->inclui(edExame->codigo(), edExame->edDescricao->text())) edExame->limpa();
    edExame->edCodigo->setFocus();
}

void TFrmCadAgrupamentoAmb::Carrega()
{
    TFrmCadRegistro::Carrega();
    for (const ExameAgrupado &e : ExamesAgrupamento(Dm(), codigo())) exames->inclui(e.codigo, e.descricao);
    // The copy must be taken after the loop and before the user can edit, or it would not be the
    // list as loaded.
    m_examesLidos = exames->codigos();
}

GravacaoDependente TFrmCadAgrupamentoAmb::dependente() const
{
    // Passes the current codes first and the loaded ones second. If 10 and 20 were loaded, then 10
    // was removed and 30 added, the first list holds 20 and 30 and the second still holds 10 and
    // 20.
    return ExamesDoAgrupamento(exames->codigos(), m_examesLidos);
}

}  // namespace velkor

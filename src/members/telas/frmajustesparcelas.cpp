/*
 * Each dialog here follows the same path: the constructor builds the fields and wires btGravar,
 * and btGravarClick checks the input, asks for confirmation, calls the rule with the open database
 * and hands the outcome to Apresenta. The database work is left to the rules; the dialogs only
 * gather values and react to the answer. The four dialogs for a single member close on success and
 * stay open after a refusal, so the input can be corrected. The plan re-pricing dialog stays open
 * in both cases and reports progress while it runs.
 */
#include "members/telas/frmajustesparcelas.h"

#include "core/shell/aguarde.h"
#include "core/components/criacampos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aparencia.h"
#include "core/shell/visualizacao.h"
#include "core/report/relatorio.h"
#include "members/parcelas.h"
#include "members/relatoriosassociado.h"
#include "members/telas/marcacaograde.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Common start of the dialogs. The object name set here is more than a label: several
// btGravarClick methods pass objectName() to their rule, so renaming a dialog changes what the
// rule receives. The caption goes in the title panel, while the window title is the system's.
QVBoxLayout *montaCorpo(TFrmAuxPadrao *f, QWidget *corpo, const QString &titulo, const QString &nome)
{
    f->setObjectName(nome);
    f->setWindowTitle(constantes::TituloSistema);
    f->setModal(true);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, titulo));
    return layout;
}

}  // namespace

// Loads the titles once and shows one grid row for each. Nothing is read again while the dialog is
// open, so the marks and the total refer to the titles as they were at opening.
TFrmAbonarParcelas::TFrmAbonarParcelas(QWidget *owner, const QString &nome, qint64 membro)
    : TFrmAuxPadrao(owner), m_membro(membro)
{
    auto *layout = montaCorpo(this, corpo, QStringLiteral("Abonar mensalidade de ") + nome,
                              QStringLiteral("FrmAbonarParcelas"));
    stMensalidade = CriaGrade(corpo, QStringLiteral("stMensalidade"),
                              {QString(), QStringLiteral("Parcela"), QStringLiteral("Dt.Vencimento"),
                               QStringLiteral("Dt.Cobrança"), QStringLiteral("Valor Parcela"), QString(),
                               QStringLiteral("Tipo"), QString()},
                              {20, -1, -1, -1, -1, 0, -1, 0});
    // Grid row i and m_titulos[i] must stay the same title: marking, totalling and saving all go
    // from one to the other by index. Sorting or removing grid rows alone would waive the wrong
    // instalments.
    m_titulos = TitulosParaAbono(Dm(), membro);
    stMensalidade->setRowCount(int(m_titulos.size()));
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloAbono &t = m_titulos.at(i);
        const QStringList celulas = {QString(), QString::number(t.parcela), formataData(t.vencimento),
                                     formataData(t.vencimento), t.valor.toBr(), QString::number(t.serie),
                                     DescricaoNaturezaAbono(t.natureza), QString::number(t.natureza)};
        // Every cell gets an item, column 0 included, because the other methods use item(i, 0)
        // without a null test.
        for (int c = 0; c < celulas.size(); ++c) stMensalidade->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    Label12 = new QLabel(QStringLiteral("0,00"), corpo);
    btTodas = new QPushButton(QStringLiteral("&Todas"), corpo);
    btNenhuma = new QPushButton(QStringLiteral("&Nenhuma"), corpo);
    btGravar->setText(QStringLiteral("Abonar"));
    btCancelar->setText(QStringLiteral("Sair"));
    layout->addWidget(stMensalidade, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btTodas);
    rodape->addWidget(btNenhuma);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL DE PARCELAS SELECIONADAS"), corpo));
    rodape->addWidget(Label12);
    layout->addLayout(rodape);

    // Marking goes through alterna, so the total and the state of btGravar follow each change.
    LigaMarcacao(stMensalidade, [this](int l) { alterna(l); });
    connect(btTodas, &QPushButton::clicked, this, [this] {
        if (Pergunta(QStringLiteral("Deseja marcar todas as parcelas ?"))) marcaTodas(true);
    });
    connect(btNenhuma, &QPushButton::clicked, this, [this] {
        if (Pergunta(QStringLiteral("Deseja desmarcar todas as parcelas ?"))) marcaTodas(false);
    });
    connect(btGravar, &QPushButton::clicked, this, &TFrmAbonarParcelas::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
    // With nothing marked yet, this first call disables btGravar.
    atualizaTotal();
}

// Flips the mark of one row. The mark is the text of column 0: "-" means selected and empty means
// not selected, and no other record of the selection is kept. A row outside the list is ignored.
void TFrmAbonarParcelas::alterna(int linha)
{
    if (linha < 0 || linha >= m_titulos.size()) return;
    QTableWidgetItem *marca = stMensalidade->item(linha, 0);
    marca->setText(marca->text().isEmpty() ? QStringLiteral("-") : QString());
    atualizaTotal();
}

void TFrmAbonarParcelas::marcaTodas(bool marca)
{
    // Sets all rows to the same state, whatever they had before, and computes the total once at
    // the end.
    for (int i = 0; i < m_titulos.size(); ++i) stMensalidade->item(i, 0)->setText(marca ? QStringLiteral("-") : QString());
    atualizaTotal();
}

// Recomputes from the marks instead of adding or subtracting, so it cannot drift from the grid.
// With 50,00 and 30,00 marked out of three titles, the label shows 80,00 and marcadas is 2.
void TFrmAbonarParcelas::atualizaTotal()
{
    Money total;
    int marcadas = 0;
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!stMensalidade->item(i, 0)->text().isEmpty()) {
            total += m_titulos.at(i).valor;
            ++marcadas;
        }
    Label12->setText(total.toBr());
    // The count decides, not the sum, so a marked title worth 0,00 still enables the button.
    btGravar->setEnabled(marcadas > 0);
}

void TFrmAbonarParcelas::btGravarClick()
{
    if (!Pergunta(QStringLiteral("Confirma abonar as parcelas seleciondas ?"))) return;
    // Copies the marked titles in grid order; the rule receives whole titles, not row numbers.
    QList<TituloAbono> marcados;
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!stMensalidade->item(i, 0)->text().isEmpty()) marcados << m_titulos.at(i);
    // Disabled during the call so the same waiver cannot be sent again with a second click.
    btGravar->setEnabled(false);
    const Desfecho d = AbonaParcelas(Dm(), m_membro, marcados, objectName());
    Apresenta(d, this);
    if (d.ok()) {
        // Set only on success and before closing, so the opener can tell a completed waiver from a
        // dialog that was left.
        bconfirmou = true;
        accept();
        return;
    }
    // After a refusal the marks are still in place, so at least one row is selected and the button
    // can be enabled without recounting.
    btGravar->setEnabled(true);
}

// The title is identified by member, series and instalment together. The value shown as current is
// also kept, since the rule receives it beside the new one.
TFrmTrocaValorMensalidade::TFrmTrocaValorMensalidade(QWidget *owner, const Money &atual, qint64 membro, int parcela,
                                                     qint64 serie)
    : TFrmAuxPadrao(owner), m_atual(atual), m_membro(membro), m_serie(serie), m_parcela(parcela)
{
    auto *layout = montaCorpo(this, corpo, QStringLiteral("Trocar valor de mensalidade"),
                              QStringLiteral("FrmTrocaValorMensalidade"));
    edValorAtual = new QLineEdit(atual.toBr(), corpo);
    edValorAtual->setReadOnly(true);
    edNewValor = new TZNEdit(corpo);
    edNewValor->setObjectName(QStringLiteral("edNewValor"));
    edNewValor->SomenteNumero = true;
    edNewValor->FormataDec = true;
    edNewValor->QtdeCasaDec = 2;
    edNewValor->Obrigatorio = true;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Valor atual"), edValorAtual);
    form->addRow(QStringLiteral("Novo valor"), edNewValor);
    layout->addLayout(form);
    layout->addStretch();
    btGravar->setText(QStringLiteral("Gravar"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmTrocaValorMensalidade::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTrocaValorMensalidade::btGravarClick()
{
    // Checked before the question, so the user is not asked to confirm a value that its field
    // refuses.
    if (!ConfereValores(this)) return;
    if (!Pergunta(QStringLiteral("Confirma trocar valor da mensalidade, lembrando que essa ação altera somente a "
                                 "parcela selecionada, confirma ?")))
        return;
    btGravar->setEnabled(false);
    const QString texto = edNewValor->text().trimmed();
    // An empty field is passed as no value rather than as 0,00, which leaves the rule able to tell
    // the two apart.
    const std::optional<Money> novo = texto.isEmpty() ? std::nullopt : LeValor(edNewValor);
    const Desfecho d = TrocaValorParcela(Dm(), m_membro, m_serie, m_parcela, m_atual, novo, objectName());
    // Enabled again before the outcome is shown, so after a refusal the dialog is ready for
    // another try.
    btGravar->setEnabled(true);
    if (Apresenta(d, this)) accept();
}

// The current day is only displayed and is not kept: saving sends the member, the new day and the
// chosen kinds of title.
TFrmTrocaDiaCobranca::TFrmTrocaDiaCobranca(QWidget *owner, int dia, const QString &nome, qint64 membro)
    : TFrmAuxPadrao(owner), m_membro(membro)
{
    auto *layout = montaCorpo(this, corpo, QStringLiteral("Trocar dia de cobrança ") + nome,
                              QStringLiteral("FrmTrocaDiaCobranca"));
    meVctoAtual = new QLineEdit(TextoDia(dia), corpo);
    meVctoAtual->setReadOnly(true);
    meNovoVencimento = new QLineEdit(corpo);
    meNovoVencimento->setObjectName(QStringLiteral("meNovoVencimento"));
    // The mask limits the entry to two digits but not to real days: 45 can be typed. The day goes
    // on to TrocaDiaCobranca as text.
    meNovoVencimento->setInputMask(QStringLiteral("99"));
    CheckBox1 = new QCheckBox(QStringLiteral("Incluir Mensalidades "), corpo);
    CheckBox2 = new QCheckBox(QStringLiteral("Incluir Remoções"), corpo);
    CheckBox3 = new QCheckBox(QStringLiteral("Incluir Funeral"), corpo);
    // All kinds are included unless the user clears a box.
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3}) c->setChecked(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Vencimento atual"), meVctoAtual);
    form->addRow(QStringLiteral("Novo vencimento"), meNovoVencimento);
    layout->addLayout(form);
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3}) layout->addWidget(c);
    layout->addStretch();
    btGravar->setText(QStringLiteral("OK"));
    btCancelar->setText(QStringLiteral("Sair"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmTrocaDiaCobranca::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTrocaDiaCobranca::btGravarClick()
{
    NaturezasTroca n;
    n.mensalidades = CheckBox1->isChecked();
    n.remocoes = CheckBox2->isChecked();
    n.funeral = CheckBox3->isChecked();
    const QString dia = meNovoVencimento->text().trimmed();
    // A missing day and three cleared boxes stop with the same message, and in both cases the
    // focus goes to the day. With day 10 typed and no box checked, nothing is sent to the rule.
    if (dia.isEmpty() || !n.alguma()) {
        Mensagem(QStringLiteral("Verifique se os campos obrigatórios foram preenchidos."), MsgInformacao);
        meNovoVencimento->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja trocar o dia de vencimento ?"))) return;
    const Desfecho d = TrocaDiaCobranca(Dm(), m_membro, dia, n, objectName());
    if (Apresenta(d, this)) {
        accept();
        return;
    }
    // Reached when the change was not accepted; the dialog stays open with the typed day.
    meNovoVencimento->setFocus();
}

// As in the due-day dialog, the current day is shown for reference only; the two dates are what
// the rule works with.
TFrmReagendamentoPeriodo::TFrmReagendamentoPeriodo(QWidget *owner, int dia, const QString &nome, qint64 membro)
    : TFrmAuxPadrao(owner), m_membro(membro)
{
    auto *layout = montaCorpo(this, corpo, QStringLiteral("Reagendamento para : ") + nome,
                              QStringLiteral("FrmReagendamentoPeriodo"));
    Label1 = new QLabel(QStringLiteral("DIA ATUAL ") + TextoDia(dia), corpo);
    edFinal = new TData(corpo);
    edFinal->setObjectName(QStringLiteral("edFinal"));
    edNova = new TData(corpo);
    edNova->setObjectName(QStringLiteral("edNova"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Final"), edFinal);
    // btGravarClick compares the rule's answer with this same caption to choose the field to
    // focus, so the two texts must change together.
    form->addRow(QStringLiteral("Nova data de Cobrança"), edNova);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addStretch();
    btGravar->setText(QStringLiteral("OK"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmReagendamentoPeriodo::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmReagendamentoPeriodo::btGravarClick()
{
    // A date its field refuses is named as such, not listed as one left empty.
    if (!ConfereDigitacao(this)) return;
    // The question is asked only when both dates are valid. With one missing, the call goes ahead
    // without it and the rule's answer decides what is shown.
    if (edFinal->data().isValid() && edNova->data().isValid() &&
        !Pergunta(QStringLiteral("Deseja trocar o dia de vencimento ?")))
        return;
    const Desfecho d = ReagendaPeriodo(Dm(), m_membro, edFinal->data(), edNova->data(), objectName());
    if (Apresenta(d, this)) {
        accept();
        return;
    }
    // value(0) yields an empty string when the outcome names no field, so such a refusal puts the
    // focus on the final date.
    if (d.campos.value(0) == QStringLiteral("Nova data de Cobrança"))
        edNova->setFocus();
    else
        edFinal->setFocus();
}

// Works on a plan rather than on a member, so it takes no member code. The plans are read once, at
// opening.
TFrmAtVlrMensalidade::TFrmAtVlrMensalidade(QWidget *owner) : TFrmAuxPadrao(owner)
{
    auto *layout = montaCorpo(this, corpo, QStringLiteral("Atualizar valor das mensalidades"),
                              QStringLiteral("FrmAtVlrMensalidade"));
    cbPlano = new TZNCombo(corpo);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    m_planos = PlanosReajuste(Dm());
    // Items are added in list order, so the combo index is also the index in m_planos;
    // btGravarClick relies on it.
    for (const PlanoReajuste &p : m_planos) cbPlano->addItem(p.descricao);
    // An empty plan list leaves the index at -1, which btGravarClick reports as a missing plan.
    cbPlano->setCurrentIndex(m_planos.isEmpty() ? -1 : 0);
    cbTpMensalidade = new TZNCombo(corpo);
    // The order is part of the logic: index 1 is what btGravarClick reads as "from the current
    // month on", and any other index means all pending instalments.
    cbTpMensalidade->addItems({QStringLiteral("TODAS AS PARCELAS PENDENTES"),
                               QStringLiteral("TODAS AS PARCELAS PENDENTES A PARTIR DO MÊS ATUAL")});
    pbProg = new QProgressBar(corpo);
    lbandamento = new QLabel(corpo);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Plano"), cbPlano);
    form->addRow(QStringLiteral("Mensalidades"), cbTpMensalidade);
    layout->addLayout(form);
    layout->addWidget(pbProg);
    layout->addWidget(lbandamento);
    layout->addStretch();
    btGravar->setText(QStringLiteral("Atualizar"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmAtVlrMensalidade::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Order of the steps: a plan must be chosen, the plan itself must pass its check, the user must
// confirm, and only then does the run start.
void TFrmAtVlrMensalidade::btGravarClick()
{
    const int i = cbPlano->currentIndex();
    if (i < 0 || i >= m_planos.size()) {
        Apresenta(Desfecho::faltam({QStringLiteral("Plano")}), this);
        return;
    }
    // A plan without a value is refused before the irreversible question.
    if (const Desfecho d = ConferePlanoReajuste(Dm(), m_planos.at(i)); !d.ok()) {
        Apresenta(d, this);
        cbPlano->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realmente atualizar os preços das mensalidades, certifique-se que o backup "
                                 "esteja atualizado pois o processo é irreversível ?")))
        return;
    // While the run is reporting, neither a second run nor leaving through btCancelar can be
    // started from these buttons, and the plan shown stays the one being processed.
    for (QWidget *w : std::initializer_list<QWidget *>{cbPlano, btGravar, btCancelar}) w->setEnabled(false);
    Progresso p;
    p.passo = [this](const QString &t, int pos, int max) {
        // The maximum goes first because QProgressBar ignores a value outside its range: with the
        // maximum still at 100, position 150 of 300 would not be shown.
        pbProg->setMaximum(max);
        pbProg->setValue(pos);
        lbandamento->setText(t);
        DeixaPintar();
    };
    ResultadoReajuste r;
    // Filter and date are read once here, so the whole run uses the same starting choice. The
    // details for the report come back in r, apart from the outcome in d.
    const Desfecho d = ReajustaMensalidades(Dm(), m_planos.at(i), cbTpMensalidade->currentIndex() == 1,
                                            QDate::currentDate(), p, windowTitle(), &r);
    for (QWidget *w : std::initializer_list<QWidget *>{cbPlano, btGravar, btCancelar}) w->setEnabled(true);
    Apresenta(d, this);
    // The fees kept and the slips to print again, however many, in a list to read and print.
    if (!r.vazio()) relatorio::VisualizaRelatorio(RelatorioReajusteMensalidades(r)->gera(), this);
    // The dialog is not closed; the focus returns to the plan so another one can be updated.
    cbPlano->setFocus();
}

}  // namespace velkor

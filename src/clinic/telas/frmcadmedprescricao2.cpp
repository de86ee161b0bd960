/*
 * Edits one prescription line in memory: nothing here writes it to the database. Both public
 * constructors delegate to the private one, which builds the widgets, and then fill them either
 * from the medicine's record or from an existing line. Confirming gathers the widgets into linha
 * and accepts the dialog, so the opener should read linha only after acceptance. The medicine's
 * code and the separada flag have no widget and travel in members.
 */
#include "clinic/telas/frmcadmedprescricao2.h"

#include "clinic/colunasmedico.h"
#include "clinic/medicamentos.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmCadMedPrescricao2::TFrmCadMedPrescricao2(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadMedPrescricao2"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Incluir medicamento na prescrição")));
    auto *form = new QFormLayout;
    layout->addLayout(form);
    edMedicamento = new TZNEdit(corpo);
    edMedicamento->setObjectName(QStringLiteral("edMedicamento"));
    SomenteLeitura(edMedicamento);
    form->addRow(QStringLiteral("Medicamento"), edMedicamento);
    edQtde = new TZNEdit(corpo);
    edQtde->setObjectName(QStringLiteral("edQtde"));
    LimitaCaracteres(edQtde, 60);
    ForcaMaiusculas(edQtde);
    // The ready quantities go under the field, which keeps the whole width for
    // its text.
    auto *quantidade = new QHBoxLayout;
    for (const QuantidadePronta &q : QuantidadesProntas()) {
        auto *b = new QPushButton(q.botao, corpo);
        b->setToolTip(q.dica);
        // Without focus of its own, a click on the button leaves the keyboard in the field where
        // the user was typing.
        b->setFocusPolicy(Qt::NoFocus);
        // The text is copied into the lambda because q is only valid during this pass of the loop.
        // A click replaces whatever the quantity held.
        connect(b, &QPushButton::clicked, this, [this, texto = q.texto] { edQtde->setText(texto); });
        btQuantidades << b;
        quantidade->addWidget(b);
    }
    quantidade->addStretch();
    form->addRow(QStringLiteral("Qtde"), edQtde);
    form->addRow(QString(), quantidade);
    cbVia = new QComboBox(corpo);
    cbVia->setObjectName(QStringLiteral("cbVia"));
    cbVia->addItems(ViasMedicamento());
    cbVia->setCurrentIndex(ViaPadrao);
    form->addRow(QStringLiteral("Via"), cbVia);
    for (int i = 0; i < 5; ++i) {
        auto *e = new TZNEdit(corpo);
        e->setObjectName(QStringLiteral("edPosologia%1").arg(i + 1));
        LimitaCaracteres(e, 80);
        ForcaMaiusculas(e);
        edPosologia[size_t(i)] = e;
        form->addRow(QStringLiteral("Posologia"), e);
    }
    edObs = new TZNEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    LimitaCaracteres(edObs, 500);
    ForcaMaiusculas(edObs);
    form->addRow(QStringLiteral("Obs"), edObs);
    resize(640, 340);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadMedPrescricao2::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

}

// carregado stays false on both early returns, which also disable saving, so the opener can tell
// that there is nothing to edit.
TFrmCadMedPrescricao2::TFrmCadMedPrescricao2(QWidget *owner, qint64 medicamento) : TFrmCadMedPrescricao2(owner)
{
    m_medicamento = medicamento;
    // The doctor's preset columns exist before they are read.
    const int medico = sessao().InfoUsuario.Usr_Codigo;
    const Desfecho colunas = CriaColunasMedico(Dm(), ColunasPosologia(), medico);
    if (!colunas.ok()) {
        Mensagem(colunas.texto, colunas.caixa);
        btGravar->setEnabled(false);
        return;
    }
    const std::optional<Medicamento> m = LeMedicamento(Dm(), medicamento, medico);
    if (!m) {
        btGravar->setEnabled(false);
        return;
    }
    carregado = true;
    mostra(m->nome, m->uso, m->posologias);
}

// No database access is needed: the line already carries its name, route and dosages, so it shows
// what was prescribed even if the presets have changed since.
TFrmCadMedPrescricao2::TFrmCadMedPrescricao2(QWidget *owner, const LinhaPrescricao &alterada)
    : TFrmCadMedPrescricao2(owner)
{
    m_medicamento = alterada.medicamento;
    m_separada = alterada.separada;
    carregado = true;
    mostra(alterada.nome, alterada.via, alterada.posologias);
    edQtde->setText(alterada.apresentacao);
    edObs->setText(alterada.obs);
}

void TFrmCadMedPrescricao2::mostra(const QString &nome, int via, const std::array<QString, 5> &posologias)
{
    edMedicamento->setText(nome);
    // Combo index and route code are the same number; a code without a name would select nothing
    // useful, so ViaPadrao is shown.
    cbVia->setCurrentIndex(NomeVia(via).isEmpty() ? ViaPadrao : via);
    for (size_t i = 0; i < 5; ++i) edPosologia[i]->setText(posologias[i]);
}

void TFrmCadMedPrescricao2::btGravarClick()
{
    // Starting from an empty line keeps values of an earlier confirmation out of fields that are
    // not set below.
    linha = {};
    linha.medicamento = m_medicamento;
    linha.nome = edMedicamento->text();
    linha.apresentacao = edQtde->text().trimmed();
    // The route comes from what the combo shows, so a line opened with an unnamed route is
    // confirmed with ViaPadrao unless the user picks another.
    linha.via = cbVia->currentIndex();
    for (size_t i = 0; i < 5; ++i) linha.posologias[i] = edPosologia[i]->text().trimmed();
    linha.obs = edObs->text().trimmed();
    // The flag goes back as it came: false for a line opened from a medicine, the original value
    // for an altered one.
    linha.separada = m_separada;
    accept();
}

}  // namespace velkor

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

TFrmCadMedPrescricao2::TFrmCadMedPrescricao2(QWidget *owner, qint64 medicamento)
    : TFrmAuxPadrao(owner), m_medicamento(medicamento)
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
    edQtde->setMaxLength(60);
    ForcaMaiusculas(edQtde);
    auto *quantidade = new QHBoxLayout;
    quantidade->addWidget(edQtde, 1);
    for (const QuantidadePronta &q : QuantidadesProntas()) {
        auto *b = new QPushButton(q.botao, corpo);
        b->setToolTip(q.dica);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, texto = q.texto] { edQtde->setText(texto); });
        btQuantidades << b;
        quantidade->addWidget(b);
    }
    form->addRow(QStringLiteral("Qtde"), quantidade);
    cbVia = new QComboBox(corpo);
    cbVia->setObjectName(QStringLiteral("cbVia"));
    cbVia->addItems(ViasMedicamento());
    cbVia->setCurrentIndex(ViaPadrao);
    form->addRow(QStringLiteral("Via"), cbVia);
    for (int i = 0; i < 5; ++i) {
        auto *e = new TZNEdit(corpo);
        e->setObjectName(QStringLiteral("edPosologia%1").arg(i + 1));
        e->setMaxLength(80);
        ForcaMaiusculas(e);
        edPosologia[size_t(i)] = e;
        form->addRow(QStringLiteral("Posologia"), e);
    }
    edObs = new TZNEdit(corpo);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(500);
    ForcaMaiusculas(edObs);
    form->addRow(QStringLiteral("Obs"), edObs);
    resize(640, 340);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadMedPrescricao2::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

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
    edMedicamento->setText(m->nome);
    cbVia->setCurrentIndex(NomeVia(m->uso).isEmpty() ? ViaPadrao : m->uso);
    for (size_t i = 0; i < 5; ++i) edPosologia[i]->setText(m->posologias[i]);
}

void TFrmCadMedPrescricao2::btGravarClick()
{
    linha = {};
    linha.medicamento = m_medicamento;
    linha.nome = edMedicamento->text();
    linha.apresentacao = edQtde->text().trimmed();
    linha.via = cbVia->currentIndex();
    for (size_t i = 0; i < 5; ++i) linha.posologias[i] = edPosologia[i]->text().trimmed();
    linha.obs = edObs->text().trimmed();
    accept();
}

}  // namespace velkor

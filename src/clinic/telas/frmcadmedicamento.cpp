/*
 * Fills the medicine dialog from one record and writes the user's changes back. Loading keeps the
 * record as read in m_lido; saving starts from that copy and lays only the altered fields over it.
 * The doctor's dosage columns are created before the presets are read, and the same creation is
 * repeated by AntesGravar. A new medicine starts from the constructor's search text instead.
 */
#include "clinic/telas/frmcadmedicamento.h"

#include "clinic/colunasmedico.h"
#include "clinic/medicamentos.h"
#include "clinic/vias.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {
int usuario() { return sessao().InfoUsuario.Usr_Codigo; }
}  // namespace

TFrmCadMedicamento::TFrmCadMedicamento(QWidget *owner, const QString &textoPesquisa)
    : TFrmCadPadrao(owner), m_textoPesquisa(textoPesquisa)
{
    setObjectName(QStringLiteral("FrmCadMedicamento"));
    setWindowTitle(QStringLiteral("Cadastro de medicamento"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *form = new QFormLayout(geral);
    edCodigo = new TZNEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    form->addRow(QStringLiteral("Código"), edCodigo);
    edDescricao = new TZNEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    LimitaCaracteres(edDescricao, 80);
    ForcaMaiusculas(edDescricao);
    lbDescricao = new QLabel(RotuloDescricaoMedicamento, geral);
    lbDescricao->setBuddy(edDescricao);
    DefineTag(lbDescricao, 1);
    form->addRow(lbDescricao, edDescricao);
    cbVia = new QComboBox(geral);
    cbVia->setObjectName(QStringLiteral("cbVia"));
    cbVia->addItems(ViasMedicamento());
    form->addRow(QStringLiteral("Via"), cbVia);
    for (int i = 0; i < 5; ++i) {
        auto *e = new TZNEdit(geral);
        // Names count from 1 while the array counts from 0, so edPosologia[0] is the edit named
        // "edPosologia1".
        e->setObjectName(QStringLiteral("edPosologia%1").arg(i + 1));
        LimitaCaracteres(e, 80);
        ForcaMaiusculas(e);
        edPosologia[size_t(i)] = e;
        form->addRow(QStringLiteral("Posologia"), e);
    }
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(abas);
    resize(560, 300);
}

void TFrmCadMedicamento::Carrega()
{
    // The doctor's columns before his presets are read.
    const Desfecho colunas = CriaColunasMedico(Dm(), ColunasPosologia(), usuario());
    // Without the columns the presets cannot be read, so the load ends here with saving disabled.
    if (!colunas.ok()) {
        Mensagem(colunas.texto, colunas.caixa);
        btGravar->setEnabled(false);
        return;
    }
    const std::optional<Medicamento> m = LeMedicamento(Dm(), codigo(), usuario());
    if (!m) return;
    m_lido = *m;
    edCodigo->setText(QString::number(m->codigo));
    edDescricao->setText(m->nome);
    // The combo index doubles as the route's code, so the items must keep the order of
    // ViasMedicamento. A stored code without a name shows ViaPadrao.
    cbVia->setCurrentIndex(NomeVia(m->uso).isEmpty() ? ViaPadrao : m->uso);
    for (size_t i = 0; i < 5; ++i) edPosologia[i]->setText(m->posologias[i]);
}

// A failure is returned to the caller, unlike in Carrega, which shows the message itself.
Desfecho TFrmCadMedicamento::AntesGravar() { return CriaColunasMedico(Dm(), ColunasPosologia(), usuario()); }

Desfecho TFrmCadMedicamento::Grava()
{
    // As loaded, with what the user changed on the screen.
    Medicamento m = m_lido;
    m.codigo = codigo();
    if (alterado(edDescricao)) m.nome = edDescricao->text();
    // A route without a name is displayed as ViaPadrao, but the stored code stays in m unless the
    // combo was altered.
    if (alterado(cbVia)) m.uso = cbVia->currentIndex();
    for (size_t i = 0; i < 5; ++i)
        if (alterado(edPosologia[i])) m.posologias[i] = edPosologia[i]->text();
    const Desfecho d = GravaMedicamento(Dm(), modo(), m, usuario(), windowTitle());
    if (d.ok()) {
        // The code is read back from m after the save, so a code assigned there reaches both the
        // form and its field.
        DefineCodigo(m.codigo);
        edCodigo->setText(QString::number(m.codigo));
    }
    return d;
}

void TFrmCadMedicamento::Prepara()
{
    // Only a new record gets starting values; when altering, what Carrega put in the widgets must
    // stay.
    if (modo() == ModoCadastro::Inclusao) {
        const Medicamento novo = NovoMedicamento(m_textoPesquisa);
        edDescricao->setText(novo.nome);
        cbVia->setCurrentIndex(novo.uso);
    }
    edDescricao->setFocus();
}

}  // namespace velkor

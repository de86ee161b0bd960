/*
 * Runs the dialog that issues a consultation requisition. Typing in the member or doctor field
 * empties the lists that depend on it, and the field's confirmed lookup fills them again through
 * edAssociadoExit or edMedicoExit, so a selection belongs to the code on screen. btConfirmarClick
 * checks the form, gathers the fields in a DadosRequisicao and saves it under a wait notice. Only
 * after a successful save does it keep the new code, offer the guide and close.
 */
#include "partners/telas/frmrequisicaoconsulta.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "members/buscasassociado.h"
#include "members/documentosassociado.h"
#include "members/telas/consultasassociado.h"
#include "partners/guiamedico.h"
#include "partners/requisicoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeImpressao = 13;
constexpr int ConsultaAssociado = 8;

// Reads the code stored in Vetor at the position of the selected entry. With nothing selected
// (index -1), or with a Vetor shorter than the list, the result is 0, which the caller saves as
// "none".
qint64 codigoSelecionado(const TZNCombo *c)
{
    const int i = c->currentIndex();
    return i >= 0 && i < c->Vetor.size() ? c->Vetor[i].toLongLong() : 0;
}
}  // namespace

// The printing screen is reached by its action name, so this unit doesn't depend on its class. The
// member goes along with the requisition because the guide is one of the member's printouts. Any
// answer but yes returns before the action runs.
void OfereceGuiaRequisicao(QWidget *janela, qint64 requisicao, qint64 membro)
{
    if (!Pergunta(QStringLiteral("Deseja imprimir a requisição ?"), constantes::TituloAplicacao)) return;
    QVariantMap a;
    a.insert(QStringLiteral("documento"), impresso::GuiaConsulta);
    a.insert(QStringLiteral("chave"), requisicao);
    a.insert(QStringLiteral("codigo"), membro);
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), janela, a);
}

TFrmRequisicaoConsulta::TFrmRequisicaoConsulta(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRequisicaoConsulta"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(620, 420);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaTituloPainel(QStringLiteral("Requisição de consulta"), corpo));

    auto *campos = new QWidget(corpo);
    auto *g = new QGridLayout(campos);
    edData = CriaData(campos, QStringLiteral("edData"));
    edHora = CriaHora(campos, QStringLiteral("edHora"));
    cbSituacao = CriaCombo(campos, QStringLiteral("cbSituacao"), TextosSituacaoRequisicao());
    // The situation is a list position in both directions: the constant picks the entry here and
    // btConfirmarClick saves currentIndex. Reordering TextosSituacaoRequisicao would therefore
    // change the meaning of what is saved; the procedure list below follows the same rule.
    cbSituacao->setCurrentIndex(RequisicaoFinalizada);
    edAssociado = new TCampoConsulta(campos, QStringLiteral("edAssociado"), QStringLiteral("Associado"),
                                     ConsultaAssociado);
    edAssociado->btConsulta->setToolTip(QStringLiteral("Consulta associado."));
    cbPaciente = new TZNCombo(campos);
    cbPaciente->setObjectName(QStringLiteral("cbPaciente"));
    edMedico = new TCampoConsulta(campos, QStringLiteral("edMedico"), QStringLiteral("Medico"), ConsultaMedico);
    edMedico->btConsulta->setToolTip(QStringLiteral("Consulta médico."));
    cbEspecialidade = new TZNCombo(campos);
    cbEspecialidade->setObjectName(QStringLiteral("cbEspecialidade"));
    cbClinica = new TZNCombo(campos);
    cbClinica->setObjectName(QStringLiteral("cbClinica"));
    cbProcedimento = CriaCombo(campos, QStringLiteral("cbProcedimento"), TextosProcedimentoRequisicao());
    cbProcedimento->setCurrentIndex(0);
    edValor = CriaEditDecimal(campos, QStringLiteral("edValor"));

    int linha = 0;
    // Adds one labelled row and moves on to the next: the label uses the current row and the
    // field's linha++ advances it. The field spans columns 1 to 3 to line up with the four-column
    // date and time row. For a composite lookup field, buddy is its inner code edit, so the label
    // leads to the place where one types.
    const auto adiciona = [&](const QString &rotulo, QWidget *campo, QWidget *buddy, bool obrigatorio = true) {
        g->addWidget(CriaRotulo(campos, rotulo, buddy ? buddy : campo, obrigatorio), linha, 0);
        g->addWidget(campo, linha++, 1, 1, 3);
    };
    // Date and time share row 0, so linha advances only with the last of the four widgets; the
    // rows added below run from 1 (Situação) to 8 (Valor).
    g->addWidget(CriaRotulo(campos, QStringLiteral("Data"), edData), linha, 0);
    g->addWidget(edData, linha, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Hora"), edHora), linha, 2);
    g->addWidget(edHora, linha++, 3);
    adiciona(QStringLiteral("Situação"), cbSituacao, nullptr);
    adiciona(QStringLiteral("Associado"), edAssociado, edAssociado->edCodigo);
    adiciona(QStringLiteral("Paciente"), cbPaciente, nullptr);
    adiciona(QStringLiteral("Médico"), edMedico, edMedico->edCodigo);
    adiciona(QStringLiteral("Especialidade"), cbEspecialidade, nullptr);
    adiciona(QStringLiteral("Clínica"), cbClinica, nullptr);
    adiciona(QStringLiteral("Procedimento"), cbProcedimento, nullptr);
    adiciona(QStringLiteral("Valor"), edValor, nullptr, false);
    raiz->addWidget(campos, 1);

    // The base form's two buttons are reused under new texts and object names; the code goes on
    // addressing them as btGravar and btCancelar.
    btGravar->setText(QStringLiteral("Confirmar"));
    btGravar->setObjectName(QStringLiteral("btConfirmar"));
    btGravar->setToolTip(QStringLiteral("Confirmar requisão de consulta."));
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setObjectName(QStringLiteral("btSair"));
    DefineTeclas(btGravar, btCancelar, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btConfirmarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The member's handler takes no found flag because it looks the typed code up again itself;
    // the doctor's relies on the flag it receives.
    connect(edAssociado, &TCampoConsulta::conferido, this, [this] { edAssociadoExit(); });
    connect(edMedico, &TCampoConsulta::conferido, this, [this](bool achou) { edMedicoExit(achou); });
    // The lists belong to the doctor and the member shown: a code being
    // retyped empties them until its lookup fills them again.
    edMedico->aoDigitar([this] {
        cbEspecialidade->clearCombo();
        cbClinica->clearCombo();
    });
    edAssociado->aoDigitar([this] { cbPaciente->clearCombo(); });
    MostraData(edData, QDate::currentDate());
}

// The list is cleared before the lookup, so an unknown member leaves it empty and btConfirmarClick
// then reads 0 as the holder. The typed text is first turned into the member code, and the
// dependants are loaded by that code.
void TFrmRequisicaoConsulta::edAssociadoExit()
{
    cbPaciente->clearCombo();
    const qint64 membro = BuscaCodigoAssociado(Dm(), edAssociado->edCodigo->text());
    if (membro > 0) CarregaDependentesTitular(cbPaciente, membro, {});
}

// Both lists are emptied before the flag is tested: a doctor not found must not keep the previous
// doctor's clinics and specialities selectable.
void TFrmRequisicaoConsulta::edMedicoExit(bool achou)
{
    cbEspecialidade->clearCombo();
    cbClinica->clearCombo();
    if (!achou) return;
    const int medico = int(edMedico->codigo());
    CarregaClinicasMedico(cbClinica, medico);
    CarregaEspecialidadesMedico(cbEspecialidade, medico);
}

void TFrmRequisicaoConsulta::btConfirmarClick()
{
    // The first check answers true when something is missing, the other two when all is well,
    // hence the mixed negations. The first that fails ends the confirmation, and the later ones
    // don't run.
    if (VerificaObrigatorios(this) || !ConfereValores(this) || !ConfereCodigos(this)) return;
    DadosRequisicao r;
    r.data = edData->data();
    r.hora = edHora->texto().trimmed();
    r.situacao = cbSituacao->currentIndex();
    // The holder is the list's first entry, under his member code.
    r.pesCodigo = cbPaciente->Vetor.isEmpty() ? 0 : cbPaciente->Vetor.first().toLongLong();
    // Position 0 is the holder, so it gives dependant 0, as does no selection. With position 2
    // selected, the code in Vetor[2] is saved as the dependant.
    r.dependente = cbPaciente->currentIndex() > 0 ? int(codigoSelecionado(cbPaciente)) : 0;
    r.paciente = cbPaciente->currentText();
    // A doctor's code counts only while its description is shown; a number typed but not resolved
    // is saved as 0.
    r.medico = edMedico->edDescricao->text().isEmpty() ? 0 : edMedico->codigo();
    r.especialidade = codigoSelecionado(cbEspecialidade);
    r.clinica = codigoSelecionado(cbClinica);
    r.procedimento = cbProcedimento->currentIndex();
    r.valor = LeValorConferido(edValor);
    // Disabled while saving so that a second click can't issue a second requisition. The guard
    // enables the button again on every way out, including a refusal or an exception.
    btGravar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    const Desfecho d = ComAguarde(AguardeImpressao, [&] { return GravaRequisicao(Dm(), r); });
    // Refused or failed: the screen stays with what was typed, and there is no guide to print.
    if (!Apresenta(d, this)) return;
    // Stored before the print offer, so codigo() is valid for whoever opened the dialog. The
    // answer about printing changes nothing here: the dialog is accepted either way.
    m_codigo = r.codigo;
    OfereceGuiaRequisicao(this, r.codigo, r.pesCodigo);
    accept();
}

}  // namespace velkor

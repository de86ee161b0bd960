/*
 * Edits one entry of the exam table, its code and description. m_campos ties each field to a
 * member of DadosAmb and moves values both ways: Carrega shows a record through it and Grava reads
 * the fields back.
 */
#include "clinic/telas/frmcadamb.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

TFrmCadAmb::TFrmCadAmb(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadAmb"));
    setWindowTitle(QStringLiteral("Cadastro tabela AMB"));
    resize(560, 200);
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget;
    auto *form = new QFormLayout(geral);
    edCodigo = CriaEditNumero(geral, QStringLiteral("edCodigo"), 9);
    edDescricao = CriaEdit(geral, QStringLiteral("edDescricao"), TamanhoDescricaoAmb, true);
    form->addRow(CriaRotulo(geral, QStringLiteral("Código"), edCodigo), edCodigo);
    form->addRow(CriaRotulo(geral, QStringLiteral("Descrição"), edDescricao), edDescricao);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(abas);
    // Checked as the user leaves it, after its own check; never for a cancel.
    AoSairDoCampo(edCodigo, this, [this] { confereCodigo(); });

    m_campos.liga(edCodigo, &DadosAmb::codigo);
    m_campos.liga(edDescricao, &DadosAmb::descricao);
}

void TFrmCadAmb::Carrega()
{
    const auto amb = CarregaAmb(Dm(), codigo());
    if (amb) {
        m_lido = *amb;
        m_campos.mostra(*amb);
    }
    // Locked even when the record was not found: whatever Carrega opens has its code fixed.
    SomenteLeitura(edCodigo);
}

Desfecho TFrmCadAmb::Grava()
{
    // Starting from the record as loaded keeps the values that the fields do not supply.
    DadosAmb amb = m_lido;
    m_campos.le(amb, alterados());
    const Desfecho d = GravaAmb(Dm(), modo(), amb);
    // The form takes on the saved code as a number, so " 123 " becomes 123.
    if (d.ok()) DefineCodigo(amb.codigo.trimmed().toLongLong());
    return d;
}

void TFrmCadAmb::Prepara()
{
    if (modo() == ModoCadastro::Inclusao)
        edCodigo->setFocus();
    else
        edDescricao->setFocus();
}

void TFrmCadAmb::confereCodigo()
{
    // An empty code is not looked up, and an existing exam would only find itself.
    if (modo() != ModoCadastro::Inclusao || edCodigo->text().trimmed().isEmpty()) return;
    if (!AmbCadastrado(Dm(), edCodigo->text())) return;
    // Focus returns to the code before the message, so the user is back in the field on closing
    // it. The typed code is left there to be corrected.
    edCodigo->setFocus(Qt::OtherFocusReason);
    Mensagem(AmbRepetido, MsgInformacao);
}

}  // namespace velkor

/*
 * Dialog that records, shows and cancels the death of one person picked under a member. Confirming
 * the member code sets m_membro and fills the list of people; picking a person loads a death
 * already informed into the fields. Saving and cancelling then address the person by the pair
 * m_membro and dependente(), so both must match what the screen shows. When the member or the
 * person changes, the death fields are cleared first, and after a successful save or cancel the
 * whole screen is emptied for the next one.
 */
#include "services/telas/frminformarfalecimento.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/report/destino.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"
#include "members/telas/consultasassociado.h"
#include "services/falecimentos.h"
#include "services/relatoriosobito.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmInformarFalecimento::TFrmInformarFalecimento(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmInformarFalecimento"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(640, 520);
    auto *raiz = new QVBoxLayout(corpo);
    pnTopo = new QWidget(corpo);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    pnTopo->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnTopo);
    lbTitulo = new QLabel(QStringLiteral("Informar falecimento"), pnTopo);
    lbTitulo->setObjectName(QStringLiteral("lbTopoCaption"));
    topo->addWidget(lbTitulo);
    raiz->addWidget(pnTopo);

    auto *campos = new QWidget(corpo);
    auto *g = new QGridLayout(campos);
    edAssociado = new TCampoConsulta(campos, QStringLiteral("edAssociado"), QStringLiteral("Associado"), 8);
    edAssociado->btConsulta->setToolTip(QStringLiteral("Consulta associado."));
    cbPessoa = new TZNCombo(campos);
    cbPessoa->setObjectName(QStringLiteral("cbPessoa"));
    edFalecimento = CriaData(campos, QStringLiteral("edFalecimento"));
    edDtSepultamento = CriaData(campos, QStringLiteral("edDtSepultamento"));
    edHrSepultamento = new TZNHora(campos);
    edHrSepultamento->setObjectName(QStringLiteral("edHrSepultamento"));
    edLocal = CriaEdit(campos, QStringLiteral("edLocal"), 500, true);
    edCidade = new TCampoConsulta(campos, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCidade->btConsulta->setToolTip(QStringLiteral("Consulta cidade."));
    mmSaida = new TMemoFormatado(campos);
    mmSaida->setObjectName(QStringLiteral("mmSaida"));
    mmSaida->TextoMaiusculo = true;
    mmObs = new TMemoFormatado(campos);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->TextoMaiusculo = true;
    int linha = 0;
    // Puts one label and field on each row and then moves down: Associado takes row 0, Falecido
    // row 1, and so on to Obs in row 8. The focus target is a separate argument because a lookup
    // hands over its inner code edit, not itself.
    const auto adiciona = [&](const char *rotulo, QWidget *campo, QWidget *foco, bool obrigatorio) {
        g->addWidget(CriaRotulo(campos, QString::fromUtf8(rotulo), foco, obrigatorio), linha, 0);
        g->addWidget(campo, linha++, 1);
    };
    adiciona("Associado", edAssociado, edAssociado->edCodigo, true);
    adiciona("Falecido", cbPessoa, cbPessoa, false);
    adiciona("Falecimento", edFalecimento, edFalecimento, true);
    adiciona("Dt.Sepultamento", edDtSepultamento, edDtSepultamento, true);
    adiciona("Hr.Sepultamento", edHrSepultamento, edHrSepultamento, true);
    adiciona("Local", edLocal, edLocal, true);
    adiciona("Cidade", edCidade, edCidade->edCodigo, true);
    adiciona("Saída", mmSaida, mmSaida, true);
    adiciona("Obs", mmObs, mmObs, false);
    raiz->addWidget(campos, 1);

    btCancelar->setToolTip(QStringLiteral("Cancelar falecimento."));
    // Stays off until cbPessoaChange() loads an informed death that can be undone.
    btCancelar->setEnabled(false);
    btLembrancinha = AdicionaBotao(QStringLiteral("Lembrancinha"), QStringLiteral("btLembrancinha"),
                                   QStringLiteral("Imprimir lembrancinhas."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"),
                           QStringLiteral("Sair da tela de informar falecimento."));
    // Esc leaves through Sair: Cancelar undoes a death here.
    DefineTeclas(btGravar, btSair, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });
    connect(btLembrancinha, &QPushButton::clicked, this, [this] { btLembrancinhaClick(); });
    connect(btSair, &QPushButton::clicked, this, [this] { btSairClick(); });
    connect(edAssociado, &TCampoConsulta::conferido, this, [this] { edAssociadoExit(); });
    // This signal also fires when code changes the list, hence the signal blockers where the list
    // is cleared or filled.
    connect(cbPessoa, &QComboBox::currentIndexChanged, this, [this] { cbPessoaChange(); });
    FormataPainelTopo(pnTopo, lbTitulo);
}

// Gives the code of the chosen person, read from Vetor at the same index as the visible entry, or
// -1 when nothing is chosen or the index lies past the codes. Zero counts as a valid code, so
// callers test for below zero: with codes 0 and 3, index 1 gives 3 and index -1 gives -1.
int TFrmInformarFalecimento::dependente() const
{
    const int i = cbPessoa->currentIndex();
    return i >= 0 && i < cbPessoa->Vetor.size() ? cbPessoa->Vetor[i].toInt() : -1;
}

void TFrmInformarFalecimento::limpaFalecimento()
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(edFalecimento), static_cast<QLineEdit *>(edDtSepultamento),
                         static_cast<QLineEdit *>(edHrSepultamento), static_cast<QLineEdit *>(edLocal)})
        e->clear();
    edCidade->limpa();
    mmSaida->clear();
    mmObs->clear();
    btCancelar->setEnabled(false);
}

// The combo is blocked so that emptying it does not run cbPessoaChange() halfway through. Zeroing
// m_membro is part of the reset: a member left behind would still pass the tests made before
// loading a death.
void TFrmInformarFalecimento::limpaTela()
{
    limpaFalecimento();
    const QSignalBlocker b(cbPessoa);
    cbPessoa->clearCombo();
    edAssociado->limpa();
    m_membro = 0;
}

void TFrmInformarFalecimento::edAssociadoExit()
{
    // Cleared before the lookup, so an unknown code leaves nothing of the previous member on
    // screen.
    limpaFalecimento();
    // The blocker holds until the method returns, so filling the list loads nothing by itself. The
    // explicit cbPessoaChange() at the end does one load, for the person selected by then.
    const QSignalBlocker b(cbPessoa);
    cbPessoa->clearCombo();
    m_membro = BuscaCodigoAssociado(edAssociado->edCodigo->text().trimmed());
    if (m_membro <= 0) return;
    CarregaDependentes(cbPessoa, m_membro, QStringLiteral("0"));
    cbPessoaChange();
}

void TFrmInformarFalecimento::cbPessoaChange()
{
    // Runs before the early returns, so a person with no informed death shows empty fields instead
    // of those of the person chosen before.
    limpaFalecimento();
    if (m_membro <= 0 || dependente() < 0) return;
    const auto d = CarregaFalecimento(Dm(), m_membro, dependente());
    if (!d) return;
    MostraData(edFalecimento, d->falecimento);
    MostraData(edDtSepultamento, d->sepultamento);
    edHrSepultamento->setText(d->hora);
    edLocal->setText(d->local);
    edCidade->defineCodigo(d->cidade);
    mmSaida->setPlainText(d->saida);
    mmObs->setPlainText(d->obs);
    // The place decides whether there is a death to undo: a record with a blank place still shows
    // its data but leaves Cancelar off.
    btCancelar->setEnabled(!d->local.trimmed().isEmpty());
}

void TFrmInformarFalecimento::btGravarClick()
{
    btGravar->setEnabled(false);
    // Runs on every way out, so the button comes back after a missing field, a refused question or
    // a failed write as well as after a success.
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    if (VerificaObrigatorios(this)) return;
    const QString nome = cbPessoa->currentText();
    if (!Pergunta(QStringLiteral("Confirma informarção de sepultamento para ") + nome)) return;
    DadosFalecimento d;
    d.falecimento = edFalecimento->data();
    d.sepultamento = edDtSepultamento->data();
    d.hora = edHrSepultamento->text().trimmed();
    d.local = edLocal->text();
    d.cidade = edCidade->codigo();
    d.saida = mmSaida->toPlainText();
    d.obs = mmObs->toPlainText();
    // The screen is emptied only when the write succeeded; otherwise the typed data stays for
    // another try.
    if (Apresenta(InformaFalecimento(Dm(), m_membro, dependente(), nome, d, objectName()), this)) limpaTela();
}

void TFrmInformarFalecimento::btCancelarClick()
{
    // No scope guard here, unlike btGravarClick(): after a success the button must stay off, since
    // limpaTela() leaves no person to cancel. Only a refused question or a failed cancel turns it
    // on again.
    btCancelar->setEnabled(false);
    const QString nome = cbPessoa->currentText();
    if (!Pergunta(QStringLiteral("Deseja realmente confirmar o cancelamento das informações do falecimento de ") +
                  nome)) {
        btCancelar->setEnabled(true);
        return;
    }
    if (Apresenta(CancelaFalecimento(Dm(), m_membro, dependente(), nome, objectName()), this))
        limpaTela();
    else
        btCancelar->setEnabled(true);
}

void TFrmInformarFalecimento::btLembrancinhaClick()
{
    btLembrancinha->setEnabled(false);
    const auto fim = qScopeGuard([this] { btLembrancinha->setEnabled(true); });
    if (m_membro <= 0 || dependente() < 0) {
        Mensagem(QStringLiteral("Selecione um associado para imprimir a lembrancinha."), MsgInformacao);
        edAssociado->edCodigo->setFocus();
        return;
    }
    // The birth date is looked up, while the death date is the text now in the field, so the card
    // can be previewed with a date that is not saved yet.
    const auto cartao = RelatorioLembrancinha(cbPessoa->currentText(), BuscaDataNascimento(m_membro, dependente()),
                                              edFalecimento->text());
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(cartao->gera(), destino, this);
}

void TFrmInformarFalecimento::btSairClick()
{
    if (Pergunta(QStringLiteral("Deseja cancelar a operação "))) reject();
}

}  // namespace velkor

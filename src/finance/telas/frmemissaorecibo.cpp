/*
 * Collects the data of a free receipt and sends the finished document to a preview. dados() is the
 * single reading of the fields: AtualizaGerar uses it to switch btGerar on or off as the user
 * types, and GeraRelatorio uses it again to build the report. Looking up a member fills name and
 * address, and those changes reach AtualizaGerar through textChanged. The header is read once, in
 * the constructor, and serves each receipt issued from the window.
 */
#include "finance/telas/frmemissaorecibo.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/report/relatorio.h"
#include "members/telas/consultasassociado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2AssociadoRecibo = 8;
}  // namespace

// One function shared by all instances of the window; replacing it changes where each of them
// sends its receipt.
std::function<void(const relatorio::Documento &, QWidget *)> TFrmEmissaoRecibo::Mostra =
    [](const relatorio::Documento &doc, QWidget *pai) {
        relatorio::DestinoImpressao destino;
        destino.visualizar = true;
        relatorio::EmiteDocumento(doc, destino, pai);
    };

TFrmEmissaoRecibo::TFrmEmissaoRecibo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    // Whoever opens it frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FrmEmissaoRecibo"));
    setWindowTitle(QStringLiteral("Emissão de recibos"));
    auto *g = new QGridLayout(corpo);
    edEmissao = CriaData(corpo, QStringLiteral("edEmissao"));
    edEmissao->setText(formataData(QDate::currentDate()));
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    mmReferente = new TMemoFormatado(corpo);
    mmReferente->setObjectName(QStringLiteral("mmReferente"));
    mmReferente->TextoMaiusculo = true;
    edAssociado = CriaEditNumero(corpo, QStringLiteral("edAssociado"), 13);
    btBuscarCliente = new QToolButton(corpo);
    btBuscarCliente->setText(QStringLiteral("..."));
    btBuscarCliente->setToolTip(QStringLiteral("Buscar cliente."));
    edAssociado->btConsulta = btBuscarCliente;
    edNome = CriaEdit(corpo, QStringLiteral("edNome"), 60, true);
    edEndereco = CriaEdit(corpo, QStringLiteral("edEndereco"), 300, true);
    cbNatureza = CriaCombo(corpo, QStringLiteral("cbNatureza"), {QStringLiteral("RECEBIMENTO"), QStringLiteral("PAGAMENTO")});
    cbVias = CriaCombo(corpo, QStringLiteral("cbVias"), {QStringLiteral("1 VIA"), QStringLiteral("2 VIAS")});
    LinhaNaGrade(g, 0, {{QStringLiteral("Emissão"), edEmissao}, {QStringLiteral("Valor"), edValor}});
    RotuloNaGrade(g, 1, 0, QStringLiteral("Associado"), edAssociado);
    g->addWidget(btBuscarCliente, 1, 2);
    g->addWidget(edNome, 1, 3, 1, 2);
    RotuloNaGrade(g, 2, 0, QStringLiteral("Endereço"), edEndereco, 4);
    RotuloNaGrade(g, 3, 0, QStringLiteral("Referente"), mmReferente, 4);
    LinhaNaGrade(g, 4, {{QStringLiteral("Natureza"), cbNatureza}, {QStringLiteral("Qtde via"), cbVias}});
    m_cabecalho = CarregaCabecalhoRecibo(Dm(), sessao().InfoUsuario.Usr_EmpCodigo);

    connect(btBuscarCliente, &QToolButton::clicked, this, [this] {
        // Text set by code does not raise editingFinished, so a member picked in the search needs
        // the lookup called directly.
        if (ConsultaF2(F2AssociadoRecibo, edAssociado)) edAssociadoExit();
    });
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmEmissaoRecibo::edAssociadoExit);
    connect(edEmissao, &QLineEdit::editingFinished, this, &TFrmEmissaoRecibo::edEmissaoExit);
    // The cast gives the braced list a single element type: edValor is a TZNEdit, the other two
    // are plain QLineEdit.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edValor), edNome, edEndereco})
        connect(e, &QLineEdit::textChanged, this, &TFrmEmissaoRecibo::AtualizaGerar);
    connect(mmReferente, &QPlainTextEdit::textChanged, this, &TFrmEmissaoRecibo::AtualizaGerar);
    AtualizaGerar();
}

std::optional<DadosRecibo> TFrmEmissaoRecibo::dados() const
{
    const auto valor = LeValor(edValor);
    if (!valor) return std::nullopt;
    DadosRecibo d;
    d.natureza = cbNatureza->currentIndex() == 1 ? NaturezaRecibo::Pagamento : NaturezaRecibo::Recebimento;
    // Index 0 is one copy and index 1 is two, hence the plus one.
    d.vias = cbVias->currentIndex() + 1;
    // The date may be invalid here: dados() refuses a bad amount but not a bad date, which
    // GeraRelatorio checks.
    d.emissao = edEmissao->data();
    d.valor = *valor;
    d.referente = mmReferente->toPlainText().trimmed();
    d.contrato = edAssociado->text().trimmed();
    d.nome = edNome->text().trimmed();
    d.endereco = edEndereco->text().trimmed();
    return d;
}

void TFrmEmissaoRecibo::edAssociadoExit()
{
    // With no contract typed, name and address stay as they are, so a receipt can be made out to
    // someone who is not a member.
    if (edAssociado->text().trimmed().isEmpty()) return;
    const auto a = BuscaAssociadoRecibo(Dm(), edAssociado->text());
    if (!a) {
        // A member found before must not be printed beside a contract not his.
        edNome->clear();
        edEndereco->clear();
        AvisaAssociadoNaoEncontrado(edAssociado);
        return;
    }
    edNome->setText(a->nome);
    edEndereco->setText(a->endereco);
    mmReferente->setFocus();
}

void TFrmEmissaoRecibo::edEmissaoExit()
{
    // Only a blank date becomes today. A wrong one stays in the field, so that GeraRelatorio can
    // quote it in its message.
    if (!edEmissao->data().isValid() && TextoDigitado(edEmissao).isEmpty())
        edEmissao->setText(formataData(QDate::currentDate()));
}

void TFrmEmissaoRecibo::AtualizaGerar()
{
    // An amount that LeValor refuses gives no data, and the button goes off without
    // PodeGerarRecibo being asked.
    const auto d = dados();
    btGerar->setEnabled(d && PodeGerarRecibo(*d));
}

void TFrmEmissaoRecibo::GeraRelatorio()
{
    const auto dados = this->dados();
    // Repeats the button's test; past this line the optional holds data, which the reference below
    // needs.
    if (!dados || !PodeGerarRecibo(*dados)) return;
    const DadosRecibo &d = *dados;
    if (!d.emissao.isValid()) {
        Mensagem(QStringLiteral("'%1' não é uma data válida").arg(edEmissao->text()), MsgErro);
        edEmissao->setFocus();
        return;
    }
    const auto r = RelatorioRecibo(MontaRecibo(d, m_cabecalho), m_cabecalho, d.vias);
    Mostra(r->gera(), this);
}

}  // namespace velkor

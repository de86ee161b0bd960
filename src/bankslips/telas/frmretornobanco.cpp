/*
 * Takes a bank's return file from the locate button to the settled titles and a printed statement.
 * btLocalizarClick has the base form read the file into m_leitura, copies the titles worth
 * printing into m_impressao and enables the import if the reading allows it. btGravarClick then
 * passes m_leitura to ImportaRetorno and, on success, empties the screen. m_impressao is left
 * alone by the import, so the statement can still be printed afterwards. RelatorioRetornoBanco
 * builds that statement from any list of lines and touches no form state.
 */
#include "bankslips/telas/frmretornobanco.h"

#include "bankslips/telas/controlesboleto.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/report/cabecalho.h"
#include "core/shell/visualizacao.h"
#include "core/shell/aguarde.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace retorno;

namespace {
constexpr int AguardeImportacao = 56;
const QString TituloExtrato = QStringLiteral("Extrato consolidado do Retorno");

// The parent owns the label, and the object name lets findChild reach it.
QLabel *rotuloRodape(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}
}  // namespace

// Builds the statement in memory and returns it to the caller, who runs gera() on it. Column keys,
// field names and the order of values in a row have to agree, so a new column means a change in
// all three places.
std::unique_ptr<relatorio::Relatorio> RelatorioRetornoBanco(const QList<LinhaRetorno> &linhas, const QString &usuario)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->nome = TituloExtrato;
    r->papel = Papel::A4();
    const double largura = r->papel.larguraUtil();
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, TituloExtrato, largura);

    // What the member paid, its difference to the fee, and the bank's charge
    // on it apart: a member paid in full shows no difference.
    ColunasListaBoleto(*r, largura,
                       {{0, 20, "Contrato", "CONTRATO", false},
                        {21, 57, "Associado", "ASSOCIADO", false},
                        {79, 25, "Vlr.Mensalidade", "VLRRPG", true},
                        {105, 22, "Vlr.Pago", "VLRPAGO", true},
                        {128, 18, "Tarifa", "TARIFA", true},
                        {148, 20, "Vencimento", "PAGAMENTO", false},
                        {169, largura - 169, "Diferença", "DIFERENCA", true}});

    // Values are pushed in the order of the field names given to DadosMemoria below, not in the
    // order of the printed columns: TARIFA is pushed last but prints fifth. The PAGAMENTO field
    // carries the due date, as its column title says.
    std::vector<QVariantList> dados;
    for (const LinhaRetorno &l : linhas) {
        // A line without a title has no fee to compare the payment with, so it gets no row.
        if (!l.encontrado()) continue;
        // The difference is paid minus fee: a fee of 50,00 with 48,00 received prints -2,00, and
        // 51,50 received prints 1,50.
        const Money pago = l.recebido();
        dados.push_back({l.contrato, l.nome, l.valor.toBr(), pago.toBr(), formataData(l.vencimento),
                         (pago - l.valor).toBr(), usuario, l.tarifa.toBr()});
    }
    r->resumo.altura = 8;
    r->resumo.linha(0, 0.5, largura, 0.5);
    r->resumo.rotulo(0, 1.5, 100, 4.5, QStringLiteral("Usuário : ") + usuario);
    r->dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("CONTRATO"), QStringLiteral("ASSOCIADO"), QStringLiteral("VLRRPG"),
                    QStringLiteral("VLRPAGO"), QStringLiteral("PAGAMENTO"), QStringLiteral("DIFERENCA"),
                    QStringLiteral("USUARIO"), QStringLiteral("TARIFA")},
        dados);
    return r;
}

// Titles and widths run parallel to the Coluna enum, 22 entries each, and an empty title with
// width 0 stands for a column that only carries data. Moving the Tarifa section changes where it
// is drawn, not its logical index, so cells are still written at index 21 while the column appears
// right after Vlr.Pago.
TFrmRetornoBanco::TFrmRetornoBanco(QWidget *owner)
    : TFrmRetornoPadrao(owner, QStringLiteral("FrmRetornoBanco"), QStringLiteral("Importar retorno bancário"),
                        QStringLiteral("Retorno bancário (*.RET *.CRT *.R02 *.ret *.crt *.r02)"),
                        {QStringLiteral("Nosso número"), QStringLiteral("Docto"), QStringLiteral("Vencto"),
                         QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Pagamento"),
                         QStringLiteral("Vlr.Pago"), QStringLiteral("Ocorrência"), QString(), QString(), QString(),
                         QStringLiteral("Desc."), QStringLiteral("Max Desc."), QString(),
                         QStringLiteral("Dt Limite Desc"), QStringLiteral("Desc Autorizado"), QStringLiteral("Juros"),
                         QString(), QString(), QString(), QStringLiteral("Situação"), QStringLiteral("Tarifa")},
                        {78, 84, 60, 250, 60, 60, 60, 128, 0, 0, 0, 60, 0, 0, 0, 0, 60, 0, 64, 0, 250, 60})
{
    // The bank's charge beside what the member paid.
    stTitulos->horizontalHeader()->moveSection(Tarifa, VlrPago + 1);
    auto *rodape = new QHBoxLayout;
    lbTitulos = rotuloRodape(corpo, QStringLiteral("0"), QStringLiteral("lbTitulos"));
    lbTotal = rotuloRodape(corpo, QStringLiteral("0,00"), QStringLiteral("lbTotal"));
    lbConta = rotuloRodape(corpo, QString(), QStringLiteral("lbConta"));
    rodape->addWidget(new QLabel(QStringLiteral("Títulos"), corpo));
    rodape->addWidget(lbTitulos);
    rodape->addSpacing(16);
    rodape->addWidget(new QLabel(QStringLiteral("Total"), corpo));
    rodape->addWidget(lbTotal);
    rodape->addSpacing(16);
    rodape->addWidget(new QLabel(QStringLiteral("Conta"), corpo));
    rodape->addWidget(lbConta, 1);
    layout()->addLayout(rodape);
    // Why paid titles of the file will not be settled (banks whose returns
    // carry no paid value, fees a renegotiation absorbed).
    lbSemValor = rotuloRodape(corpo, QString(), QStringLiteral("lbSemValor"));
    // Several notices can be joined in this label, one per line, so it has to wrap instead of
    // widening the window.
    lbSemValor->setWordWrap(true);
    layout()->addWidget(lbSemValor);

    btGravar->setText(QStringLiteral("Importar"));
    btGravar->setToolTip(QStringLiteral("Iniciar importação do arquivo de retorno."));
    btImprimir = AdicionaBotao(QStringLiteral("Imprimir"), QStringLiteral("btImprimir"),
                               QStringLiteral("Imprimir lista de títulos do arquivo de retorno importado."));
    btCancelar->setToolTip(QStringLiteral("Cancelar importação do arquivo de retorno."));
    // Nothing can be imported until btLocalizarClick has a reading that allows it.
    btGravar->setEnabled(false);

    visualiza = [](const relatorio::Documento &doc, QWidget *dono) { relatorio::VisualizaRelatorio(doc, dono); };

    connect(btLocalizar, &QPushButton::clicked, this, &TFrmRetornoBanco::btLocalizarClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmRetornoBanco::btGravarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TFrmRetornoBanco::btImprimirClick);
    // Drops whatever connections the button already has to this form, so that a click runs reject
    // and nothing else.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets the footer and locks the import. It leaves m_impressao as it is, because btGravarClick
// calls it after a success and the statement must remain printable.
void TFrmRetornoBanco::zeraTotais()
{
    lbTitulos->setText(QStringLiteral("0"));
    lbTotal->setText(QStringLiteral("0,00"));
    lbConta->clear();
    lbSemValor->clear();
    btGravar->setEnabled(false);
}

// Reads a file and prepares both later steps, the import and the statement.
void TFrmRetornoBanco::btLocalizarClick()
{
    // The account's code is passed to the reading, so one has to be chosen first.
    if (cbConta->currentIndex() < 0) {
        Mensagem(SelecioneConta, MsgInformacao);
        cbConta->setFocus();
        return;
    }
    // The old results go before the file dialog opens. If the user cancels or the reading fails,
    // nothing of the previous file is left to import or print.
    zeraTotais();
    m_impressao.clear();
    if (!leArquivo(Modo::Importacao)) return;
    // Titles that were already settled before this file are kept out of the statement. The count
    // in lbTitulos comes from the reading's own pagos, so it need not equal the number of lines
    // printed.
    for (const LinhaRetorno &l : m_leitura.linhas)
        if (l.encontrado() && l.destino != Destino::JaBaixado) m_impressao << l;
    lbTitulos->setText(QString::number(m_leitura.pagos));
    lbTotal->setText(m_leitura.totalPago.toBr());
    const TInfoCta &c = contaAtual();
    lbConta->setText(c.cta_agencia + QStringLiteral(" / ") + c.cta_conta + u' ' + c.cta_descricao);
    // A notice is added only when it has text, so joining them leaves no blank lines.
    QStringList avisos;
    if (m_leitura.temPagoSemValor()) avisos << AvisoPagoSemValor;
    if (const QString r = AvisoRenegociados(m_leitura); !r.isEmpty()) avisos << r;
    if (const QString t = AvisoTarifasSemPlano(m_leitura); !t.isEmpty()) avisos << t;
    if (const QString p = AvisoPagamentosSemConta(m_leitura); !p.isEmpty()) avisos << p;
    lbSemValor->setText(avisos.join(u'\n'));
    btGravar->setEnabled(m_leitura.podeImportar());
    if (btGravar->isEnabled()) btGravar->setFocus();
}

void TFrmRetornoBanco::btGravarClick()
{
    // Disabled before the work starts, so a second click cannot import the same reading again.
    btGravar->setEnabled(false);
    ResultadoImportacao r;
    Desfecho d;
    MostraAguarde(AguardeImportacao);
    d = ImportaRetorno(Dm(), m_leitura, &r);
    // The wait window is closed before the outcome and the notices are shown.
    FechaAguarde();
    Apresenta(d, this);
    // Booklets an earlier import left undone were run, whatever became of this one.
    for (const QString &aviso : r.avisos) Mensagem(aviso, MsgAlerta);
    if (!d.ok()) {
        // A failure may pass; a refusal needs the file read again.
        btGravar->setEnabled(d.falhou());
        return;
    }
    // limpaGrade also empties m_leitura, so the titles just imported cannot be sent a second time.
    limpaGrade();
    zeraTotais();
    edLocal->clear();
}

void TFrmRetornoBanco::btImprimirClick()
{
    // The list is also empty when a file was read but had no matched title still to be settled.
    if (m_impressao.isEmpty()) {
        Mensagem(QStringLiteral("Não existe arquivo importado para impressão."), MsgInformacao);
        return;
    }
    // The temporary report lives until visualiza returns, as it belongs to this full expression.
    visualiza(RelatorioRetornoBanco(m_impressao, sessao().InfoUsuario.Usr_Nome)->gera(), this);
}

}  // namespace velkor

/*
 * Builds two cheque windows. TFrmHistoricoCheque reads its data in the constructor: preencheGrade
 * puts the settlements and the events into two grids by column name, and the note of the current
 * event is shown below the events. TFrmDevolucaoCheque works in two steps that share m_cheque:
 * btBuscarClick finds the cheque and keeps it, then btGravarClick sends its code with the dates
 * and edAlinea to GravaDevolucao. Editing one of the four search fields or changing the action
 * empties m_cheque, so a new search has to come before the recording.
 */
#include "finance/telas/frmhistoricocheque.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "finance/telas/janelascaixa.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {

// A read cell as the grid shows it: amounts with two decimals, dates and stamps in the Brazilian form.
QString celulaHistorico(const QVariant &v, bool valor)
{
    // Null is tested first, so that a missing amount or date shows as blank before a conversion is
    // tried on it.
    if (v.isNull()) return {};
    // The column decides this, not the type: an amount is formatted as money whatever type the
    // query delivers it in.
    if (valor) return Money::fromVariant(v).toBr();
    if (v.typeId() == QMetaType::QDate) return formataData(v.toDate());
    // A stamp shows its date and the time to the second, as in 05/03/2024 14:07:09; without this
    // case it would fall to the plain text conversion below.
    if (v.typeId() == QMetaType::QDateTime)
        return formataData(v.toDateTime().date()) + u' ' + v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    return v.toString().trimmed();
}

// The grid's columns in its order; `valores` are the amounts among them.
void preencheGrade(TZNStg *grade, const Linhas &linhas, const QStringList &colunas, const QStringList &valores)
{
    grade->setRowCount(linhas.tamanho());
    for (int i = 0; i < linhas.tamanho(); ++i)
        for (int c = 0; c < colunas.size(); ++c) {
            // Being in valores has two effects on a column: its text is written as money and its
            // cell is created with the amount flag.
            const bool valor = valores.contains(colunas[c]);
            grade->setItem(i, c, CelulaGrade(celulaHistorico(linhas.valor(i, colunas[c]), valor), valor));
        }
}

}  // namespace

// The four texts only head the window; the history itself is found by pCodCaixa alone.
TFrmHistoricoCheque::TFrmHistoricoCheque(QWidget *pformulario, qint64 pCodCaixa, const QString &pBanco,
                                         const QString &pAgenca, const QString &pConta, const QString &pCheque)
    : TFrmAuxPadrao(pformulario)
{
    QVBoxLayout *v = IniciaJanelaCaixa(this, QStringLiteral("FrmHistoricoCheque"), QStringLiteral("Histórico do cheque"));
    resize(900, 520);
    auto *g = new QGridLayout;
    edBanco = CriaEdit(corpo, QStringLiteral("edBanco"));
    edAgencia = CriaEdit(corpo, QStringLiteral("edAgencia"));
    edConta = CriaEdit(corpo, QStringLiteral("edConta"));
    edCheque = CriaEdit(corpo, QStringLiteral("edCheque"));
    const std::pair<QLineEdit *, QString> dados[] = {{edBanco, pBanco}, {edAgencia, pAgenca}, {edConta, pConta},
                                                     {edCheque, pCheque}};
    for (const auto &[e, t] : dados) {
        e->setText(t);
        e->setReadOnly(true);
    }
    LinhaNaGrade(g, 0, {{QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia},
                        {QStringLiteral("Conta"), edConta}, {QStringLiteral("Cheque"), edCheque}});
    v->addLayout(g);

    auto *abas = new QTabWidget(corpo);
    stOrigem = CriaGrade(abas, QStringLiteral("stOrigem"),
                         {QStringLiteral("Conta"), QStringLiteral("Baixado em"), QStringLiteral("Valor título"),
                          QStringLiteral("Juros"), QStringLiteral("Multa"), QStringLiteral("Desconto"),
                          QStringLiteral("Total da baixa"), QStringLiteral("Valor da baixa"), QStringLiteral("Tipo"),
                          QStringLiteral("Usuário"), QStringLiteral("Ocorrência")},
                         {160, 75, 80, 60, 60, 60, 85, 85, 90, 140, 140});
    abas->addTab(stOrigem, QStringLiteral("&1 - Origem do cheque"));
    auto *mov = new QWidget(abas);
    auto *mv = new QVBoxLayout(mov);
    stEventos = CriaGrade(mov, QStringLiteral("stEventos"),
                          {QStringLiteral("Evento"), QStringLiteral("Gerado em"), QStringLiteral("Gerado por")},
                          {320, 130, 200});
    mmObs = new QPlainTextEdit(mov);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setReadOnly(true);
    mmObs->setMaximumHeight(80);
    mv->addWidget(stEventos, 1);
    mv->addWidget(new QLabel(QStringLiteral("Obs"), mov));
    mv->addWidget(mmObs);
    abas->addTab(mov, QStringLiteral("Movimentação do cheque"));
    v->addWidget(abas, 1);

    // The amounts serve twice: joined into colunasOrigem they are its third to eighth columns, and
    // passed on their own they tell preencheGrade what to write as money. Two, six and three names
    // make the eleven headings of stOrigem, so a new column has to go at the same place in both
    // lists.
    const QStringList valores = {QStringLiteral("rpg_valor"), QStringLiteral("bxa_juros"),
                                 QStringLiteral("bxa_multa"), QStringLiteral("bxa_desconto"),
                                 QStringLiteral("bcx_valor"), QStringLiteral("bxa_valor")};
    const QStringList colunasOrigem =
        QStringList{QStringLiteral("cta_descricao"), QStringLiteral("bxa_dtbaixa")} + valores +
        QStringList{QStringLiteral("tipo"), QStringLiteral("bxa_microlog"), QStringLiteral("rpg_ocoboleto")};
    preencheGrade(stOrigem, OrigemDoCheque(Dm(), pCodCaixa), colunasOrigem, valores);
    // Kept in the member because bcc_obs is not a grid column: the handler below looks it up by
    // row long after the constructor has ended.
    m_eventos = EventosDoCheque(Dm(), pCodCaixa);
    preencheGrade(stEventos, m_eventos,
                  {QStringLiteral("bcc_evento"), QStringLiteral("bcc_dthrgerou"), QStringLiteral("bcc_microloggerou")},
                  {});
    // Connected after the grid is filled and before the first cell is made current, so that
    // selecting row 0 below already shows its note.
    connect(stEventos, &QTableWidget::currentCellChanged, this, [this](int linha) {
        mmObs->setPlainText(m_eventos.valor(linha, QStringLiteral("bcc_obs")).toString());
    });
    if (m_eventos.tamanho() > 0) stEventos->setCurrentCell(0, 0);

    btGravar->setVisible(false);
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair do histórico de cheques."));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmDevolucaoCheque::TFrmDevolucaoCheque(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *v = IniciaJanelaCaixa(this, QStringLiteral("FrmDevolucaoCheque"), QStringLiteral("Movimentação de cheques"));
    auto *g = new QGridLayout;
    edBanco = CriaEditNumero(corpo, QStringLiteral("edBanco"), 3);
    edAgencia = CriaEdit(corpo, QStringLiteral("edAgencia"), 20, true);
    edNumero = CriaEditNumero(corpo, QStringLiteral("edNumero"), 20);
    edConta = CriaEdit(corpo, QStringLiteral("edConta"), 20, true);
    edEmitente = CriaEdit(corpo, QStringLiteral("edEmitente"));
    edAssociado = CriaEdit(corpo, QStringLiteral("edAssociado"));
    edValor = CriaEdit(corpo, QStringLiteral("edValor"));
    edEmissao = CriaEdit(corpo, QStringLiteral("edEmissao"));
    for (QLineEdit *e : {edEmitente, edAssociado, edValor, edEmissao}) e->setReadOnly(true);
    edVencimento = CriaData(corpo, QStringLiteral("edVencimento"));
    edDevolucao = CriaData(corpo, QStringLiteral("edDevolucao"));
    edAlinea = CriaEditNumero(corpo, QStringLiteral("edAlinea"), 2);
    // The order of the two entries matters: both handlers take index 1 for the final return.
    cbAcao = CriaCombo(corpo, QStringLiteral("cbAcao"),
                       {QStringLiteral("DEVOLVER (GERAR HISTÓRICO SOMENTE)"),
                        QStringLiteral("DEVOLUÇÃO FINAL (GERAR CONTAS A RECEBER PARA O CHEQUE)")});
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    btBuscar->setToolTip(QStringLiteral("Inicia busca de cheques."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia},
                        {QStringLiteral("Número"), edNumero}, {QStringLiteral("Conta"), edConta}});
    g->addWidget(btBuscar, 0, 8);
    LinhaNaGrade(g, 1, {{QStringLiteral("Emitente"), edEmitente, 3}, {QStringLiteral("Associado"), edAssociado, 3}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Valor"), edValor}, {QStringLiteral("Emissão"), edEmissao},
                        {QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("Devolução"), edDevolucao}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Alínea"), edAlinea}, {QStringLiteral("Ação"), cbAcao, 5}});
    v->addLayout(g);
    btGravar->setToolTip(QStringLiteral("Confirmar devolução de cheques."));
    btCancelar->setToolTip(QStringLiteral("Cancelar devolução de cheques."));
    connect(btBuscar, &QPushButton::clicked, this, &TFrmDevolucaoCheque::btBuscarClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmDevolucaoCheque::btGravarClick);
    // Another cheque typed, or the other action, needs a lookup of its own
    // before anything is recorded.
    for (QLineEdit *e : {edBanco, edAgencia, edNumero, edConta})
        connect(e, &QLineEdit::textEdited, this, [this] { m_cheque.reset(); });
    connect(cbAcao, &QComboBox::currentIndexChanged, this, [this] { m_cheque.reset(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        if (Pergunta(QStringLiteral("Deseja cancelar devolução de cheques ?"))) reject();
    });
}

void TFrmDevolucaoCheque::btBuscarClick()
{
    BuscaDevolucao b;
    b.banco = edBanco->text();
    b.agencia = edAgencia->text();
    b.numero = edNumero->text();
    b.conta = edConta->text();
    b.devolucaoFinal = cbAcao->currentIndex() == 1;
    // The company's status for returned cheques goes into the search here and into the recording
    // later, read from the session both times.
    b.situacaoDevolvido = sessao().InfoEmp.Chs_Devolvido;
    QString motivo;
    // The result replaces the earlier one even when nothing is found, so a failed search leaves no
    // cheque to record.
    m_cheque = BuscaChequeDevolvido(Dm(), b, &motivo);
    if (!m_cheque) {
        Mensagem(motivo, MsgInformacao);
        // CamposDevolucao is the one reason that keeps what was typed; any other clears the search
        // fields, and the user starts over from the bank.
        if (motivo != CamposDevolucao)
            for (QLineEdit *e : {edBanco, edAgencia, edNumero, edConta, edEmitente, edAssociado,
                                 static_cast<QLineEdit *>(edVencimento), static_cast<QLineEdit *>(edDevolucao), edAlinea})
                e->clear();
        edBanco->setFocus();
        return;
    }
    // A cheque without an account of its own keeps the one typed. setText does not raise
    // textEdited, so writing the account here does not empty m_cheque again.
    edConta->setText(m_cheque->contaEmitente.isEmpty() ? edConta->text() : m_cheque->contaEmitente);
    edEmitente->setText(m_cheque->emitente);
    edAssociado->setText(m_cheque->associado);
    edVencimento->setText(formataData(m_cheque->vencimento));
    edValor->setText(m_cheque->valor.toBr());
    edEmissao->setText(formataData(m_cheque->emissao));
    edDevolucao->setFocus();
}

void TFrmDevolucaoCheque::btGravarClick()
{
    if (!ConfereDigitacao(this)) return;
    Devolucao d;
    // Code 0 stands for no cheque: never searched, not found, or dropped by a later change of the
    // search fields or the action.
    d.cheque = m_cheque ? m_cheque->codigo : 0;
    d.devolucaoFinal = cbAcao->currentIndex() == 1;
    // Taken from the field, not from m_cheque, so a due date the user changed after the search is
    // the one sent.
    d.vencimento = edVencimento->data();
    d.data = edDevolucao->data();
    d.alinea = edAlinea->text();
    d.situacaoDevolvido = sessao().InfoEmp.Chs_Devolvido;
    d.tela = windowTitle();
    btGravar->setEnabled(false);
    const bool feito = Apresenta(GravaDevolucao(Dm(), d), this);
    // Back on before the result is tested, so after a failure the user can correct the fields and
    // save again.
    btGravar->setEnabled(true);
    if (!feito) return;
    // Set before accept(), so the flag is already true when the window closes; after a cancel or a
    // failure it stays false.
    bConfirmou = true;
    accept();
}

}  // namespace velkor

/*
 * Reads a bank statement file, lists its entries in a grid and reconciles them with the chosen
 * account. Choosing a file leads to CarregaArquivo, which fills m_linhas through m_leitor and has
 * mostraLinhas redraw the grid. Conciliar passes those same m_linhas to ConciliaExtrato and, on
 * success, redraws the grid with the situation of the entries. Links are matched to entries by
 * position, so the order of m_linhas must not change in between.
 */
#include "finance/frmconciliacaobancaria.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "finance/janelascaixa.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeExtrato = 53;
// Same order as the titles given to CriaGrade and the cells built in mostraLinhas; Colunas comes
// last, so its value (5) is the column count.
enum Coluna { ColData, ColDocumento, ColDescricao, ColValor, ColSituacao, Colunas };
}  // namespace

TFrmConciliacaoBancaria::TFrmConciliacaoBancaria(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmConciliacaoBancaria"), QStringLiteral("Conciliação bancária"));
    auto *linha = new QHBoxLayout;
    l->addLayout(linha);
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    linha->addWidget(CriaRotulo(corpo, QStringLiteral("Conta "), cbConta, false));
    linha->addWidget(cbConta, 1);
    auto *linhaArq = new QHBoxLayout;
    l->addLayout(linhaArq);
    edArquivo = new QLineEdit(corpo);
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setReadOnly(true);
    QFont negrito = edArquivo->font();
    negrito.setBold(true);
    edArquivo->setFont(negrito);
    btLocalizar = new QToolButton(corpo);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setText(QStringLiteral("..."));
    btLocalizar->setToolTip(QStringLiteral("Localizar arquivo bancário."));
    linhaArq->addWidget(CriaRotulo(corpo, QStringLiteral("Arquivo"), edArquivo, false));
    linhaArq->addWidget(edArquivo, 1);
    linhaArq->addWidget(btLocalizar);

    stExtrato = CriaGrade(corpo, QStringLiteral("stExtrato"),
                          {QStringLiteral("Data"), QStringLiteral("Doc."), QStringLiteral("Descrição"),
                           QStringLiteral("Valor"), QStringLiteral("Situação")},
                          {-1, 154, 431, 108, 230});
    l->addWidget(stExtrato, 1);

    // The existing save and cancel buttons are reused, so both names of each point at one widget.
    btConciliar = btGravar;
    btSair = btCancelar;
    btConciliar->setText(QStringLiteral("Conciliar"));
    btConciliar->setToolTip(QStringLiteral("Iniciar conciliação bancária."));
    btSair->setText(QStringLiteral("Cancelar"));
    btSair->setToolTip(QStringLiteral("Cancelar conciliação bancária."));
    connect(btLocalizar, &QToolButton::clicked, this, &TFrmConciliacaoBancaria::btLocalizarClick);
    connect(btConciliar, &QPushButton::clicked, this, &TFrmConciliacaoBancaria::btConciliarClick);
    connect(btSair, &QPushButton::clicked, this, &TFrmConciliacaoBancaria::btSairClick);

    CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    // With no account listed nothing is selected, and btConciliarClick then works with account 0.
    if (cbConta->count() > 0) cbConta->setCurrentIndex(0);
}

void TFrmConciliacaoBancaria::btLocalizarClick()
{
    const QString escolhido = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo de retorno"),
                                                           QFileInfo(edArquivo->text()).path(),
                                                           QStringLiteral("Conciliação bancária (*.OFC *.ofc)"));
    if (!escolhido.isEmpty()) edArquivo->setText(escolhido);
    // A cancelled dialog reads the file in the field again.
    if (!edArquivo->text().isEmpty()) CarregaArquivo(edArquivo->text());
}

// True only when at least one entry was read. A missing file, a failed Process, an ErroOFC or a
// statement without entries ends in a message and false; the grid is redrawn before that, so no
// rows of an earlier file show behind the message.
bool TFrmConciliacaoBancaria::CarregaArquivo(const QString &caminho)
{
    edArquivo->setText(caminho);
    // Nothing of an earlier file stays behind a file that cannot be read.
    m_linhas.clear();
    QString erro;
    {
        // The destructor takes the wait notice down when the inner block ends, even if another
        // exception passes through. The error text is kept in `erro` so that its message opens
        // only after that.
        struct Fecha {
            ~Fecha() { FechaAguarde(); }
        } fecha;
        MostraAguarde(AguardeExtrato);
        m_leitor.OFCFile = caminho;
        try {
            if (!QFileInfo::exists(caminho))
                erro = OFCArquivoNaoEncontrado.arg(caminho);
            else if (!m_leitor.Process())
                erro = OFCSemCabecalho;
            else
                m_linhas = m_leitor.Itens();
        } catch (const ErroOFC &e) {
            // m_linhas is still empty here, as it is assigned only once Process has succeeded.
            erro = e.mensagem();
        }
    }
    mostraLinhas();
    if (!erro.isEmpty()) {
        Mensagem(erro, MsgErro);
        return false;
    }
    if (m_linhas.empty()) Mensagem(QStringLiteral("O extrato não tem lançamentos."), MsgInformacao);
    return !m_linhas.empty();
}

// `vinculos` may be shorter than m_linhas: with 3 entries and 2 links, row 2 fails the test 2 < 2
// and its Situação stays blank. Without links, as after reading a file, the whole column is blank.
void TFrmConciliacaoBancaria::mostraLinhas(const std::vector<VinculoExtrato> &vinculos)
{
    stExtrato->setRowCount(0);
    stExtrato->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TOFCItem &it = m_linhas[size_t(i)];
        const QString situacao =
            size_t(i) < vinculos.size() ? TextoSituacaoExtrato(vinculos[size_t(i)].situacao) : QString();
        const QString celulas[Colunas] = {formataData(it.MovDate), it.Document, it.Desc, it.Value.toBr(), situacao};
        for (int c = 0; c < Colunas; ++c) stExtrato->setItem(i, c, CelulaGrade(celulas[c], c == ColValor));
    }
}

void TFrmConciliacaoBancaria::btConciliarClick()
{
    if (!Pergunta(QStringLiteral("Confirma conciliação bancária ?"), QStringLiteral("Confirmação"))) return;
    const int i = cbConta->currentIndex();
    // Vetor holds the account codes in combo order; no selection, or an index past its end, gives
    // 0, which ConciliaExtrato receives like any other code.
    const qint64 conta = i >= 0 && i < cbConta->Vetor.size() ? cbConta->Vetor.at(i).toLongLong() : 0;
    ResultadoConciliacaoExtrato r;
    const Desfecho d = ConciliaExtrato(Dm(), conta, m_linhas, &r);
    // A refused or failed run leaves the grid as it was.
    if (d.ok()) mostraLinhas(r.vinculos);
    Apresenta(d, this);
}

void TFrmConciliacaoBancaria::btSairClick()
{
    if (Pergunta(QStringLiteral("Deseja sair da conciliação bancária ?"), QStringLiteral("Confirmação"))) reject();
}

}  // namespace velkor

#include "finance/telas/frmconciliacaobancaria.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeExtrato = 53;
enum Coluna { ColData, ColDocumento, ColDescricao, ColValor, ColSituacao, Colunas };
}  // namespace

std::function<int(QWidget *, const QStringList &)> TFrmConciliacaoBancaria::EscolheLancamento =
    [](QWidget *dono, const QStringList &opcoes) {
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(dono, QStringLiteral("Cadastrar vinculo"),
                                                        QStringLiteral("Lançamento da conta:"), opcoes, 0, false, &ok);
        return ok ? int(opcoes.indexOf(escolhido)) : -1;
    };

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
                          {-1, 154, 431, 108, -1});
    l->addWidget(stExtrato, 1);
    auto *vinculo = new QAction(QStringLiteral("Cadastrar vinculo"), stExtrato);
    stExtrato->setContextMenuPolicy(Qt::ActionsContextMenu);
    stExtrato->addAction(vinculo);
    connect(vinculo, &QAction::triggered, this, &TFrmConciliacaoBancaria::CadastrarVinculo);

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

bool TFrmConciliacaoBancaria::CarregaArquivo(const QString &caminho)
{
    edArquivo->setText(caminho);
    // Nothing of an earlier file stays behind a file that cannot be read.
    m_linhas.clear();
    m_vinculos.clear();
    QString erro;
    {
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

void TFrmConciliacaoBancaria::mostraLinhas()
{
    const auto &vinculos = m_vinculos;
    const int atual = stExtrato->currentRow();
    stExtrato->setRowCount(0);
    stExtrato->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TOFCItem &it = m_linhas[size_t(i)];
        const QString situacao =
            size_t(i) < vinculos.size() ? TextoSituacaoExtrato(vinculos[size_t(i)].situacao) : QString();
        const QString celulas[Colunas] = {formataData(it.MovDate), it.Document, it.Desc, it.Value.toBr(), situacao};
        for (int c = 0; c < Colunas; ++c) stExtrato->setItem(i, c, CelulaGrade(celulas[c], c == ColValor));
    }
    if (atual >= 0 && atual < stExtrato->rowCount()) stExtrato->setCurrentCell(atual, 0);
}

void TFrmConciliacaoBancaria::btConciliarClick()
{
    if (!Pergunta(QStringLiteral("Confirma conciliação bancária ?"), QStringLiteral("Confirmação"))) return;
    ResultadoConciliacaoExtrato r;
    const Desfecho d = ConciliaExtrato(Dm(), contaEscolhida(), m_linhas, &r);
    if (d.ok()) {
        // Lines linked before (by hand or by an earlier pass) stay linked.
        m_vinculos.resize(r.vinculos.size());
        for (size_t i = 0; i < r.vinculos.size(); ++i)
            if (m_vinculos[i].situacao != SituacaoLinhaExtrato::Vinculada) m_vinculos[i] = r.vinculos[i];
        mostraLinhas();
    }
    Apresenta(d, this);
}

qint64 TFrmConciliacaoBancaria::contaEscolhida() const
{
    const int i = cbConta->currentIndex();
    return i >= 0 && i < cbConta->Vetor.size() ? cbConta->Vetor.at(i).toLongLong() : 0;
}

void TFrmConciliacaoBancaria::CadastrarVinculo()
{
    const int linha = stExtrato->currentRow();
    if (linha < 0 || linha >= int(m_linhas.size())) return;
    if (size_t(linha) < m_vinculos.size() && m_vinculos[size_t(linha)].situacao == SituacaoLinhaExtrato::Vinculada) {
        Mensagem(LinhaJaVinculada, MsgInformacao);
        return;
    }
    const TOFCItem &item = m_linhas[size_t(linha)];
    const qint64 conta = contaEscolhida();
    const auto candidatos = CandidatosLinhaExtrato(Dm(), conta, item);
    if (candidatos.empty()) {
        Mensagem(LinhaSemCandidato, MsgInformacao);
        return;
    }
    QStringList opcoes;
    for (const MovimentoAberto &m : candidatos)
        opcoes << QStringLiteral("%1  %2  %3  %4")
                      .arg(formataData(m.vencimento), m.valorComSinal.toBr(), m.cheque, m.historico.simplified());
    const int escolhido = EscolheLancamento(this, opcoes);
    if (escolhido < 0 || escolhido >= int(candidatos.size())) return;
    const Desfecho d = VinculaLinhaExtrato(Dm(), conta, candidatos[size_t(escolhido)].codigo, item.MovDate);
    if (d.ok()) {
        if (m_vinculos.size() < m_linhas.size()) m_vinculos.resize(m_linhas.size());
        m_vinculos[size_t(linha)] = {SituacaoLinhaExtrato::Vinculada, candidatos[size_t(escolhido)].codigo};
        mostraLinhas();
    }
    Apresenta(d, this);
}

void TFrmConciliacaoBancaria::btSairClick()
{
    if (Pergunta(QStringLiteral("Deseja sair da conciliação bancária ?"), QStringLiteral("Confirmação"))) reject();
}

}  // namespace velkor

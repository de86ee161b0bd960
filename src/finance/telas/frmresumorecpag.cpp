/*
 * Shows payables, receivables and the cheques due today in one read-only dialog. The constructor
 * first builds the grids and labels, then loads all the data into m_resumo with a single call, and
 * last copies it to the widgets through the fill helpers. Nothing reloads it, so the figures are
 * those of the moment the dialog was created. Totals and cash flow come from the loaded summary;
 * the code here only formats and colours them.
 */
#include "finance/telas/frmresumorecpag.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/shell/aguarde.h"
#include "core/components/criacampos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

const QColor Marrom(128, 0, 0);
const QColor Marinho(0, 0, 128);
const QColor Verde(0, 128, 0);

// Overdue lines in maroon, the day's in green.
void preencheTitulos(TZNStg *grade, const std::vector<TituloResumo> &titulos)
{
    grade->setRowCount(int(titulos.size()));
    for (int i = 0; i < int(titulos.size()); ++i) {
        const TituloResumo &t = titulos[i];
        // The fourth text repeats in a letter what the colour says, "A" for an overdue title and
        // "D" for one of the day. It goes into the column without a title, and the loop bound of 4
        // must follow the size of this array.
        const QString textos[] = {formataData(t.vencimento), t.nome, t.pendente.toBr(),
                                  t.atrasado ? QStringLiteral("A") : QStringLiteral("D")};
        for (int c = 0; c < 4; ++c) {
            auto *item = CelulaGrade(textos[c], c == 2);
            item->setForeground(t.atrasado ? Marrom : Verde);
            grade->setItem(i, c, item);
        }
    }
}

// The texts must keep the order of titulosCheques, as only the position links them. Index 8, the
// last of the nine, is the amount and gets the money cell; both cheque grids share this layout.
void preencheCheques(TZNStg *grade, const std::vector<ChequeResumo> &cheques)
{
    grade->setRowCount(int(cheques.size()));
    for (int i = 0; i < int(cheques.size()); ++i) {
        const ChequeResumo &c = cheques[i];
        const QStringList textos = {c.cliente, c.emitente, c.banco, c.agencia, c.conta, c.numero,
                                    formataData(c.emissao), formataData(c.vencimento), c.valor.toBr()};
        for (int k = 0; k < textos.size(); ++k) grade->setItem(i, k, CelulaGrade(textos[k], k == 8));
    }
}

// Creates a bold label without text; the constructor fills it once the data is loaded. The object
// name lets the label be found with findChild.
QLabel *total(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Section heading. A label normally lets its parent's background show through; autoFillBackground
// makes it paint its own, which sets the band off from the grid below.
QWidget *faixa(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setAutoFillBackground(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// The comparison is strict, so a flow of 0,00 is maroon like a negative one, and 0,01 is already
// navy.
QColor CorFluxoCaixa(const Money &fluxo) { return fluxo > Money() ? Marinho : Marrom; }

TFrmResumoRecPag::TFrmResumoRecPag(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmResumoRecPag"));
    setWindowTitle(QStringLiteral("Resumo gerencial de Pagamentos e Recebimentos"));
    resize(900, 620);
    auto *v = new QVBoxLayout(corpo);
    pcResumo = new QTabWidget(corpo);
    v->addWidget(pcResumo);

    const QStringList titulosTitulos = {QStringLiteral("Vencimento"), QStringLiteral("Razao Social"), QStringLiteral("Valor"),
                                        QString()};
    const QList<int> largurasTitulos = {90, 500, 100, 0};
    auto *paginaTitulos = new QWidget(pcResumo);
    auto *t = new QVBoxLayout(paginaTitulos);
    sgPagar = CriaGrade(paginaTitulos, QStringLiteral("sgPagar"), titulosTitulos, largurasTitulos);
    sgReceber = CriaGrade(paginaTitulos, QStringLiteral("sgReceber"), titulosTitulos, largurasTitulos);
    lbPagarAtraso = total(paginaTitulos, QStringLiteral("lbPagarAtraso"));
    lbPagarDia = total(paginaTitulos, QStringLiteral("lbPagarDia"));
    lbPagarGeral = total(paginaTitulos, QStringLiteral("lbPagarGeral"));
    lbReceberAtraso = total(paginaTitulos, QStringLiteral("lbReceberAtraso"));
    lbReceberDia = total(paginaTitulos, QStringLiteral("lbReceberDia"));
    lbReceberGeral = total(paginaTitulos, QStringLiteral("lbReceberGeral"));
    lbFluxoCaixa = total(paginaTitulos, QStringLiteral("lbFluxoCaixa"));
    // Groups the totals of one grid in a row. The stretch is added first and takes the spare
    // width, pushing the labels to the right edge. The receivables row also carries the cash flow.
    const auto linhaTotais = [paginaTitulos](std::initializer_list<QLabel *> rotulos) {
        auto *w = new QWidget(paginaTitulos);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        for (QLabel *l : rotulos) h->addWidget(l);
        return w;
    };
    t->addWidget(faixa(paginaTitulos, QStringLiteral("Contas a pagar")));
    t->addWidget(sgPagar, 1);
    t->addWidget(linhaTotais({lbPagarAtraso, lbPagarDia, lbPagarGeral}));
    t->addWidget(faixa(paginaTitulos, QStringLiteral("Contas a receber")));
    t->addWidget(sgReceber, 1);
    t->addWidget(linhaTotais({lbReceberAtraso, lbReceberDia, lbReceberGeral, lbFluxoCaixa}));
    pcResumo->addTab(paginaTitulos, QStringLiteral("&1 - Contas a pagar / Contas a receber"));

    const QStringList titulosCheques = {QStringLiteral("Cliente"), QStringLiteral("Emitente"), QStringLiteral("Bco"),
                                        QStringLiteral("Ag"),      QStringLiteral("C/C"),      QStringLiteral("Cheque"),
                                        QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor")};
    // One width per title, in the same order as the list above; a new cheque column needs an entry
    // in both and a text in preencheCheques.
    const QList<int> largurasCheques = {230, 0, 50, 50, 60, 80, 80, 80, 90};
    auto *paginaCheques = new QWidget(pcResumo);
    auto *c = new QVBoxLayout(paginaCheques);
    sgChequesRecebidos = CriaGrade(paginaCheques, QStringLiteral("sgChequesRecebidos"), titulosCheques, largurasCheques);
    sgChequesEmitidos = CriaGrade(paginaCheques, QStringLiteral("sgChequesEmitidos"), titulosCheques, largurasCheques);
    lbTotalRecebidos = total(paginaCheques, QStringLiteral("lbTotalRecebidos"));
    lbTotalEmitidos = total(paginaCheques, QStringLiteral("lbTotalEmitidos"));
    c->addWidget(faixa(paginaCheques, QStringLiteral("Cheques recebidos com vencimento para hoje")));
    c->addWidget(sgChequesRecebidos, 1);
    c->addWidget(lbTotalRecebidos, 0, Qt::AlignRight);
    c->addWidget(faixa(paginaCheques, QStringLiteral("Cheques emitidos com vencimento para hoje")));
    c->addWidget(sgChequesEmitidos, 1);
    c->addWidget(lbTotalEmitidos, 0, Qt::AlignRight);
    pcResumo->addTab(paginaCheques, QStringLiteral("&2 - Cheques"));

    auto *btSair = AdicionaBotao(QStringLiteral("&Sair"), QStringLiteral("btSair"), QStringLiteral("Sair da tela de resumo."));
    DefineTeclas(nullptr, btSair, true);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    MostraAguarde(63);
    // The wait window must close on failure too, or it would stay up with no dialog behind it. The
    // rethrow then abandons the construction, so whoever creates this dialog has to handle the
    // exception.
    try {
        m_resumo = CarregaResumoFinanceiro(Dm(), sessao().InfoUsuario.Usr_EmpCodigo);
    } catch (...) {
        FechaAguarde();
        throw;
    }
    FechaAguarde();

    preencheTitulos(sgPagar, m_resumo.pagar);
    preencheTitulos(sgReceber, m_resumo.receber);
    // Shared by both sides so that payables and receivables keep the same wording. The three
    // labels must come in the order overdue, day, overall, since nothing else tells them apart.
    const auto mostraTotais = [](const TotaisResumo &tot, QLabel *atraso, QLabel *dia, QLabel *geral) {
        atraso->setText(QStringLiteral("Total em atraso : ") + tot.atraso.toBr());
        dia->setText(QStringLiteral("Total do dia : ") + tot.dia.toBr());
        geral->setText(QStringLiteral("Total geral : ") + tot.geral().toBr());
    };
    mostraTotais(m_resumo.totalPagar, lbPagarAtraso, lbPagarDia, lbPagarGeral);
    mostraTotais(m_resumo.totalReceber, lbReceberAtraso, lbReceberDia, lbReceberGeral);
    lbFluxoCaixa->setText(QStringLiteral("Fluxo de Caixa : ") + m_resumo.fluxoCaixa().toBr());
    // palette() gives a copy, so the colour takes effect only with setPalette. WindowText is the
    // role a QLabel draws its text with, and the background stays as it was.
    QPalette p = lbFluxoCaixa->palette();
    p.setColor(QPalette::WindowText, CorFluxoCaixa(m_resumo.fluxoCaixa()));
    lbFluxoCaixa->setPalette(p);

    preencheCheques(sgChequesRecebidos, m_resumo.chequesRecebidos);
    preencheCheques(sgChequesEmitidos, m_resumo.chequesEmitidos);
    lbTotalRecebidos->setText(QStringLiteral("Total geral : ") + m_resumo.totalRecebidos.toBr());
    lbTotalEmitidos->setText(QStringLiteral("Total geral : ") + m_resumo.totalEmitidos.toBr());
}

}  // namespace velkor

/*
 * Holds the work common to the return-file screens: it lays out the account, path and grid, reads
 * the chosen file and shows its lines. leArquivo drives it: it clears the old state, asks for a
 * path, lets LeRetorno fill a local reading, moves that into m_leitura on success and calls
 * mostraLinhas, which turns each line into cells through celulas. The mode given to leArquivo goes
 * along to both steps and decides how much of a title is shown.
 */
#include "bankslips/telas/frmretornopadrao.h"

#include "bankslips/telas/controlesboleto.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace retorno;

namespace {
constexpr int AguardeTitulos = 61;
}  // namespace

// The derived screen supplies titles and widths in the order of the Coluna enum. It may stop
// early, since mostraLinhas draws as many columns as the grid has.
TFrmRetornoPadrao::TFrmRetornoPadrao(QWidget *owner, const QString &nome, const QString &titulo, const QString &filtro,
                                     const QStringList &titulos, const QList<int> &larguras)
    : TFrmAuxPadrao(owner)
{
    m_layout = IniciaTelaBoleto(this, nome, titulo);

    auto *pnArquivo = new QGroupBox(corpo);
    auto *g = new QGridLayout(pnArquivo);
    cbConta = CriaCombo(pnArquivo, QStringLiteral("cbConta"));
    edLocal = CampoLeituraBoleto(pnArquivo, QStringLiteral("edLocal"));
    btLocalizar = BotaoBoleto(pnArquivo, QStringLiteral("..."), QStringLiteral("btLocalizar"),
                              QStringLiteral("Localizar arquivo de retorno."));
    btLocalizar->setFixedWidth(32);
    RotuloNaGrade(g, 0, 0, QStringLiteral("Conta"), cbConta);
    RotuloNaGrade(g, 0, 2, QStringLiteral("Local"), edLocal);
    g->addWidget(btLocalizar, 0, 4);
    g->setColumnStretch(3, 1);
    m_layout->addWidget(pnArquivo);

    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"), titulos, larguras);
    m_layout->addWidget(stTitulos, 1);

    // The filter is captured by value because the function is called long after the constructor's
    // argument is gone.
    escolheArquivo = [filtro](QWidget *dono) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Arquivo de retorno"), QString(), filtro);
    };

    m_contas = CarregaContasBoleto();
    PreencheContasBoleto(cbConta, m_contas);
    // The first account is preselected. With no accounts the index is -1, the case the import
    // screen tests before reading.
    cbConta->setCurrentIndex(cbConta->count() > 0 ? 0 : -1);
    resize(1000, 600);
}

// The account is found by its position in the combo, so m_contas and the combo's items must stay
// in step.
const TInfoCta &TFrmRetornoPadrao::contaAtual() const { return ContaDoItem(m_contas, cbConta->currentIndex()); }

void TFrmRetornoPadrao::limpaGrade()
{
    m_leitura = LeituraRetorno{};
    stTitulos->setRowCount(0);
}

bool TFrmRetornoPadrao::leArquivo(Modo modo)
{
    const int conta = contaAtual().cta_codigo;
    limpaGrade();
    // By now the grid and the reading are empty. Cancelling the dialog therefore leaves an empty
    // screen with a blank path, not the former file.
    const QString caminho = escolheArquivo(this);
    edLocal->setText(caminho);
    if (caminho.isEmpty()) return false;
    Desfecho d;
    // The reading goes into a local first, so a failed one leaves m_leitura empty instead of half
    // filled.
    LeituraRetorno lida;
    AguardandoBoleto(btLocalizar, AguardeTitulos, [&] { d = LeRetorno(Dm(), caminho, conta, modo, &lida); });
    if (!d.ok()) {
        Apresenta(d, this);
        edLocal->setFocus();
        return false;
    }
    m_leitura = std::move(lida);
    mostraLinhas(modo);
    // Bad lines do not undo the reading: the others are already in the grid, the user is warned,
    // and the result is still true.
    if (!m_leitura.linhasRuins.isEmpty())
        Mensagem(MensagemLinhasRuins(m_leitura), MsgAlerta);
    return true;
}

QStringList TFrmRetornoPadrao::celulas(const LinhaRetorno &l, Modo modo)
{
    // Starts with one empty string per column, so whatever is not set below shows as a blank cell.
    QStringList c(Colunas);
    c[NossoNumero] = l.nossoNumero;
    // The status screen fills the title's columns only for an open title.
    const bool titulo = l.encontrado() && (modo == Modo::Importacao || l.destino != Destino::JaBaixado);
    // The import takes the client text from the line itself in every case. The status screen does
    // so only for a line without a title; otherwise it shows the member's name, prefixed when the
    // title is already settled.
    if (modo == Modo::Importacao) c[Cliente] = l.cliente();
    else if (!l.encontrado()) c[Cliente] = l.cliente();  // not found, or another register's line
    else if (l.destino == Destino::JaBaixado) c[Cliente] = TituloJaBaixado + l.nome;
    else c[Cliente] = l.nome;
    if (titulo) {
        c[Docto] = l.documento;
        c[Vencto] = formataData(l.vencimento);
        c[Valor] = l.valor.toBr();
        c[RpgCodigo] = QString::number(l.codigo);
        c[RpgParcela] = QString::number(l.parcela);
        c[CtaCodigo] = QString::number(l.conta);
        c[MaxDesc] = QStringLiteral("0,00");
        c[Col13] = QStringLiteral("1");
        if (modo == Modo::Importacao) {
            c[PesCodigo] = QString::number(l.membro);
            c[Contrato] = l.contrato;
            c[EmpCodigo] = QString::number(l.empresa);
        }
    }
    // From here on the cells are filled with or without a title, so an unmatched line still shows
    // its payment, amounts and situation.
    c[Pagamento] = formataData(l.pagamento);
    c[VlrPago] = l.recebido().toBr();
    c[Tarifa] = l.tarifa.toBr();
    c[Ocorrencia] = l.ocorrencia;
    c[Desc] = l.desconto.toBr();
    // Must follow the title block, which sets MaxDesc: an open title gets 0,00 in both columns, an
    // unfilled line gets blanks in both.
    c[DescAutorizado] = c[MaxDesc];
    c[Juros] = l.juros.toBr();
    c[Situacao] = l.situacao();
    return c;
}

void TFrmRetornoPadrao::mostraLinhas(Modo modo)
{
    stTitulos->setUpdatesEnabled(false);
    stTitulos->setRowCount(int(m_leitura.linhas.size()));
    // The grid's own column count is the limit, so a screen with 17 columns never draws Situacao
    // (20) or Tarifa (21). It must not exceed Colunas, the length of the list celulas returns.
    const int colunas = stTitulos->columnCount();
    for (int i = 0; i < m_leitura.linhas.size(); ++i) {
        const QStringList c = celulas(m_leitura.linhas.at(i), modo);
        for (int col = 0; col < colunas; ++col)
            stTitulos->setItem(i, col,
                               CelulaGrade(c.at(col), col == Valor || col == VlrPago || col == Desc || col == Juros ||
                                                          col == Tarifa));
    }
    // Repainting was held back while the cells were set one by one. Without this line the grid
    // would stay frozen.
    stTitulos->setUpdatesEnabled(true);
    stTitulos->setFocus();
}

}  // namespace velkor

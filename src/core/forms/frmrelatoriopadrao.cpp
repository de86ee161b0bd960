/*
 * Gives report screens a shared frame: a title band, a grid of filters, the Gerar and Sair buttons
 * and an optional Excel one. A descendant adds its filters with the Adiciona methods and overrides
 * GeraRelatorio, which can call ConfereFiltros, TemLinhas and Visualiza as its steps. btGerarClick
 * checks the typed values and opens the read snapshot before handing over to it. Button1Click does
 * the same for the rows function given to AdicionaExcel, then passes the table to ExportaPlanilha.
 * The pointers to the period and status filters are null until those filters are added, and their
 * readers allow for it.
 */
#include "core/forms/frmrelatoriopadrao.h"

#include "core/shell/aparencia.h"
#include "core/components/funcoescomponentes.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/report/cabecalho.h"
#include "core/report/destino.h"
#include "core/report/layout.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velkor {

// Returns nothing to the caller: an empty table, a file no program opened and a failure each end
// in a message here, and a std::exception goes no further. A spreadsheet that opens needs no
// message.
void ExportaPlanilha(const TabelaExportacao &tabela, const QString &titulo, const QString &tela)
{
    if (tabela.linhas.isEmpty()) {
        Mensagem(SemDadosParaExportar, MsgInformacao);
        return;
    }
    try {
        const PlanilhaGravada p = GravaEAbrePlanilha(tabela, titulo);
        if (!p.aberta)
            Mensagem(QStringLiteral("A planilha foi gravada em:\n%1\n\nNenhum programa desta estação abre planilhas: "
                                    "abra o arquivo num programa de planilhas.")
                         .arg(QDir::toNativeSeparators(p.caminho)),
                     MsgInformacao);
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), {}, tela);
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
}

TFrmRelatorioPadrao::TFrmRelatorioPadrao(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelatorioPadrao"));
    setWindowTitle(QStringLiteral("Relatório Padrão"));
    // Closing the screen deletes it, so it must be created with new, and a pointer to it is not
    // valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(531, 457);
    // Relies on the base dialog using a QVBoxLayout; the band is then inserted at position 0,
    // above what the base put there.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    pnTopo = new QWidget(this);
    pnTopo->setFixedHeight(41);
    pnTopo->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnTopo);
    lbTitulo = new QLabel(pnTopo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    topo->addWidget(lbTitulo);
    layout->insertWidget(0, pnTopo);
    gdFiltros = new QGridLayout(corpo);
    // The filters use columns 0 to 3, so the empty column 5 takes the spare width and the fields
    // stay together on the left.
    gdFiltros->setColumnStretch(5, 1);
    btGerar = AdicionaBotao(QStringLiteral("Gerar"), QStringLiteral("btGerar"), QStringLiteral("Gerar relatório."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair do relatório."));
    connect(btGerar, &QPushButton::clicked, this, [this] { btGerarClick(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    DefineTeclas(nullptr, btSair, true);
    DefineDicas(Dicas::Processo);
}

void TFrmRelatorioPadrao::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    // A window can be shown more than once, but the formatting is done the first time. It waits
    // until then so that the title and filters set by the descendant's constructor are there; a
    // control added later does not get this font.
    if (m_mostrado) return;
    m_mostrado = true;
    // The caption is the report's name, set by the descendant.
    lbTitulo->setText(windowTitle());
    FormataPainelTopo(pnTopo, lbTitulo);
    const QFont tahoma(QStringLiteral("tahoma"));
    // Changes the family and carries over each control's point size and weight; other traits, such
    // as italics, are not copied.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w) ||
            qobject_cast<QComboBox *>(w))
            w->setFont(QFont(tahoma.family(), w->font().pointSize(), w->font().weight()));
    FormataFormulario(this);
}

void TFrmRelatorioPadrao::btGerarClick()
{
    // Comes before the button is turned off, so a refused field leaves Gerar ready for another
    // try.
    if (!ConfereDigitacao(this)) return;
    btGerar->setEnabled(false);
    // Gerar comes back however the generation ends (a database error included).
    const auto fim = qScopeGuard([this] { btGerar->setEnabled(true); });
    // Every block the report reads is of one moment; the snapshot ends
    // before the preview or a box turns to the user.
    const auto momento = LeituraDeUmMomento::DoPrograma();
    // On the way out momento is destroyed before fim, so the snapshot is released first and then
    // Gerar comes back.
    GeraRelatorio();
}

// Fills edInicial and edFinal, the pair TextoPeriodo reads. A second call would point them at the
// new fields, so a further period belongs in the other overload.
void TFrmRelatorioPadrao::AdicionaPeriodo(bool obrigatorio)
{
    std::tie(edInicial, edFinal) = AdicionaPeriodo(QStringLiteral("Período :"), QStringLiteral("edInicial"),
                                                   QStringLiteral("edFinal"), QStringLiteral("até"), obrigatorio);
}

std::pair<TData *, TData *> TFrmRelatorioPadrao::AdicionaPeriodo(const QString &rotulo, const QString &nomeInicial,
                                                                 const QString &nomeFinal, const QString &ate,
                                                                 bool obrigatorio)
{
    TData *inicial = CriaData(corpo, nomeInicial);
    TData *final = CriaData(corpo, nomeFinal);
    // Read once, before anything is added, so the four widgets share a row. Qt counts one row even
    // in an empty grid, so the first filter lands on row 1 and the next on row 2.
    const int linha = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, rotulo, inicial, obrigatorio), linha, 0);
    gdFiltros->addWidget(inicial, linha, 1);
    gdFiltros->addWidget(CriaRotulo(corpo, ate, final, obrigatorio), linha, 2);
    gdFiltros->addWidget(final, linha, 3);
    return {inicial, final};
}

// The combo is kept in no member: the caller must hold the returned pointer to read the choice. It
// spans columns 1 to 3, in line with the period's fields.
TZNCombo *TFrmRelatorioPadrao::AdicionaEmpresas()
{
    auto *cb = new TZNCombo(corpo);
    cb->setObjectName(QStringLiteral("cbEmpresa"));
    cb->setMostraCheckbox(true);
    CarregaEmpresas(cb);
    cb->setCurrentIndex(-1);
    const int linha = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Empresa :"), cb, false), linha, 0);
    gdFiltros->addWidget(cb, linha, 1, 1, 3);
    return cb;
}

// A null combo, as on a screen without this filter, also gives "TODAS".
QString TFrmRelatorioPadrao::TextoEmpresas(const TZNCombo *empresas)
{
    const QString codigos = empresas ? empresas->VetSel.trimmed() : QString();
    return codigos.isEmpty() ? QStringLiteral("TODAS") : codigos;
}

TZNCombo *TFrmRelatorioPadrao::AdicionaSituacao(const QString &rotulo)
{
    cbTipo = new TZNCombo(corpo);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems(TextosSituacaoFiltro());
    cbTipo->setCurrentIndex(int(SituacaoFiltro::Todos));
    const int linha = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, rotulo, cbTipo, false), linha, 0);
    gdFiltros->addWidget(cbTipo, linha, 1, 1, 3);
    return cbTipo;
}

SituacaoFiltro TFrmRelatorioPadrao::Situacao() const
{
    const int i = cbTipo ? cbTipo->currentIndex() : -1;
    return i >= 0 && i <= int(SituacaoFiltro::Todos) ? SituacaoFiltro(i) : SituacaoFiltro::Todos;
}

// One rows function and one title are kept, so a screen calls this once; a second call would also
// change what the first button exports.
QPushButton *TFrmRelatorioPadrao::AdicionaExcel(LinhasExcel linhas, const QString &titulo)
{
    m_linhasExcel = std::move(linhas);
    m_tituloExcel = titulo;
    Button1 = AdicionaBotao(QStringLiteral("Excel"), QStringLiteral("Button1"),
                            QStringLiteral("Exportar o relatório para uma planilha."));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    return Button1;
}

void TFrmRelatorioPadrao::Button1Click()
{
    // The first two tests let a direct call on a screen without the Excel button do nothing.
    if (!Button1 || !m_linhasExcel || !ConfereDigitacao(this)) return;
    Button1->setEnabled(false);
    try {
        // Declared outside the inner block so that the rows outlive the snapshot, which ends with
        // the block, before ExportaPlanilha writes the file or shows a message.
        std::optional<TabelaExportacao> tabela;
        {
            const auto momento = LeituraDeUmMomento::DoPrograma();
            tabela = m_linhasExcel();
        }
        if (tabela) ExportaPlanilha(*tabela, m_tituloExcel, objectName());
    } catch (const std::exception &e) {
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
    }
    Button1->setEnabled(true);
}

QString TFrmRelatorioPadrao::TextoPeriodo(const QString &juncao) const
{
    if (!edInicial || !edFinal) return {};
    // A blank bound prints blank, never the mask's bare "//".
    const QDate inicial = edInicial->data(), final = edFinal->data();
    // With one date set, the joiner still prints: a first date alone gives that date followed by "
    // ATÉ " and nothing after it.
    if (!inicial.isValid() && !final.isValid()) return {};
    return formataData(inicial) + juncao + formataData(final);
}

// VerificaObrigatorios answers true when something is missing, hence the negation. ConfereValores
// runs just when nothing is, so the user gets one complaint at a time.
bool TFrmRelatorioPadrao::ConfereFiltros() { return !VerificaObrigatorios(this) && ConfereValores(this); }

// The text in oque completes the sentence, so it must be a masculine plural: "registros" gives
// "Não foram encontrados registros com esse filtro."
bool TFrmRelatorioPadrao::TemLinhas(int linhas, const QString &oque, QWidget *foco)
{
    if (linhas > 0) return true;
    Mensagem(QStringLiteral("Não foram encontrados ") + oque + QStringLiteral(" com esse filtro."), MsgInformacao);
    if (foco) foco->setFocus();
    return false;
}

// The header is set up before r.gera() builds the document, so banda must be a band of r; filling
// it afterwards would come too late for the preview.
void TFrmRelatorioPadrao::Visualiza(relatorio::Relatorio &r, relatorio::Banda &banda)
{
    CabecalhoPadrao(banda, r.papel.larguraUtil());
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(r.gera(), destino, this);
}

void TFrmRelatorioPadrao::CabecalhoPadrao(relatorio::Banda &banda, double largura) const
{
    // lbTitulo is filled at the first show; until then the window title stands in, so a report
    // generated without showing the screen still has its name.
    relatorio::ConfiguraCabecalhoRelatorio(banda, lbTitulo->text().isEmpty() ? windowTitle() : lbTitulo->text(), largura);
}

}  // namespace velkor

/*
 * Lists the equipment loans and starts the actions on the current one. The base form gets its
 * columns, query, editor and delete from the configuration built by listaEmprestimos, while the
 * constructor adds the return tab and gives the spare buttons their texts and handlers. Each
 * action first refuses an empty list and then works from codigoAtual(), so the loan's data is
 * loaded again and not taken from the grid. The return and instalment screens are reached by name
 * through ExecutaAcao, which passes their input as named arguments.
 */
#include "services/telas/frmemprestimo.h"

#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "services/contratoemprestimo.h"
#include "services/emprestimos.h"
#include "services/telas/frmcademprestimo.h"
#include "services/impressoemprestimo.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVariantMap>

namespace velkor {

namespace {

// The label is read as UTF-8 because it carries accents, as in "Código"; the column name and
// origin are plain ASCII, for which Latin-1 is enough. A new label with accents must go in
// `rotulo`, not in the other two.
CampoLista campoEmprestimo(const char *nome, const char *rotulo, int tag, const char *origem, const QString &formato = {},
                 bool visivel = true)
{
    return CampoLista{QString::fromLatin1(nome), QString::fromUtf8(rotulo), tag, visivel, QString::fromLatin1(origem),
                      formato};
}

// Everything the base form needs to know about loans. The field names must match the columns that
// ConsultaEmprestimos returns, since campoLinha later asks for them by the same names.
ConfiguracaoLista listaEmprestimos()
{
    ConfiguracaoLista c;
    c.nome = FormEmprestimo;
    c.titulo = QStringLiteral("Empréstimo");
    c.sql = ConsultaEmprestimos();
    c.campos = {campoEmprestimo("EPT_CODIGO", "Código", 1, "emprestimo.ept_codigo"),
                campoEmprestimo("EPT_ASSOCIADO", "Associado", 2, "emprestimo.ept_associado"),
                campoEmprestimo("EPT_DTEMPRESTIMO", "Dt.Emprestimo", 0, "emprestimo.ept_dtemprestimo"),
                campoEmprestimo("EPT_MICROLEMPRESTIMO", "Resp.Empréstimo", 2, "emprestimo.ept_microlemprestimo"),
                campoEmprestimo("EPT_DTDEVOLUCAO", "Dt.Devolução", 0, "emprestimo.ept_dtdevolucao"),
                campoEmprestimo("EPT_MICROLOGDEVOLUCAO", "Resp.Devolução", 0, "emprestimo.ept_micrologdevolucao"),
                campoEmprestimo("EPT_VLRTOTAL", "Valor", 0, "emprestimo.ept_vlrtotal", QStringLiteral(",0.00")),
                campoEmprestimo("PES_CONTRATO", "Contrato", 1, "pessoa.pes_contrato")};
    // Not shown in the grid but kept in the row: mostraDevolucao reads the return time and remarks
    // from here. Their label is just the column name, and they have no origin.
    for (const char *oculto : {"EPT_HRDEVOLUCAO", "EPT_OBSDEVOLUCAO", "PES_CODIGO", "EPT_FINALIZADO"})
        c.campos.push_back(campoEmprestimo(oculto, oculto, 0, "", {}, false));
    c.chave = QStringLiteral("EPT_CODIGO");
    c.permissao = 1093;
    c.editor = Fabrica<TFrmCadEmprestimo>();
    // The paid titles are checked by the delete itself, inside its transaction.
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse empréstimo ?");
    c.exclui = ExcluiEmprestimo;
    return c;
}

QToolButton *preparaBotao(QToolButton *b, const QString &texto, const QString &dica)
{
    b->setText(texto);
    b->setToolTip(dica);
    b->setVisible(true);
    return b;
}

// The loan previewed modally; false when there was nothing to show.
bool visualizaEmprestimo(relatorio::Relatorio *r, QWidget *dono)
{
    // A null report and a document without pages give the same false, which lets a caller skip
    // whatever should follow only a real preview.
    if (!r) return false;
    const relatorio::Documento doc = r->gera();
    if (doc.quantidadePaginas() == 0) return false;
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(doc, destino, dono);
    return true;
}

}  // namespace

// The configuration goes to the base constructor first, so the grid, the buttons and pcDetalhe
// already exist when this body fills them in.
TFrmEmprestimo::TFrmEmprestimo(QWidget *owner) : TFrmPadrao(owner, listaEmprestimos())
{
    btDetalhe->setVisible(true);
    auto *pagina = new QWidget(pcDetalhe);
    auto *form = new QFormLayout(pagina);
    const auto rotulo = [pagina, form](const QString &titulo) {
        auto *l = new QLabel(pagina);
        form->addRow(titulo, l);
        return l;
    };
    lbDtDevolucao = rotulo(QStringLiteral("Dt.Devolução"));
    lbHrDevolucao = rotulo(QStringLiteral("Hr.Devolução"));
    mmObs = new QPlainTextEdit(pagina);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setReadOnly(true);
    form->addRow(QStringLiteral("Obs"), mmObs);
    lbResponsavel = rotulo(QStringLiteral("Responsável"));
    pcDetalhe->addTab(pagina, QStringLiteral("&1 - Informações da devolução"));

    preparaBotao(btImprimir, QStringLiteral("Promissória"), QStringLiteral("Gerar promissória do empréstimo."));
    preparaBotao(btAux1, QStringLiteral("Contrato"), QStringLiteral("Gerar contrato do empréstimo."));
    preparaBotao(btAux2, QStringLiteral("Financeiro"), QStringLiteral("Gerar a financeiro do empréstmo."));
    preparaBotao(btAux3, QStringLiteral("Devolver"), QStringLiteral("Devolver produtos emprestados."));
    mnContrato = new QMenu(btAux1);
    mnContrato->setObjectName(QStringLiteral("mnContrato"));
    mmContratoModelo2 = mnContrato->addAction(QStringLiteral("Contrato modelo II"));
    mmComprovante = mnContrato->addAction(QStringLiteral("Comp.Devolução"));
    btAux1->setMenu(mnContrato);
    // With this mode the face of the button still emits clicked and prints model 1, while the
    // arrow beside it opens the menu with model 2 and the return receipt.
    btAux1->setPopupMode(QToolButton::MenuButtonPopup);
    for (QToolButton *b : {btAux2, btAux3}) b->setEnabled(true);

    connect(btImprimir, &QToolButton::clicked, this,
            [this] { EnquantoDesabilitado(btImprimir, [this] { btPromissoriaClick(); }); });
    connect(btAux1, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btAux1, [this] { btContratoClick(1); }); });
    // Model 2 shares its method with the button and differs only in the argument.
    connect(mmContratoModelo2, &QAction::triggered, this, [this] { btContratoClick(2); });
    connect(mmComprovante, &QAction::triggered, this, [this] { btComprovanteClick(); });
    connect(btAux2, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btAux2, [this] { btFinanceiroClick(); }); });
    connect(btAux3, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btAux3, [this] { btDevolverClick(); }); });
    // Keeps the return tab in step with the grid. Qt views get a new selection model when setModel
    // is called, so this link lasts only while the grid keeps the model it has now.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { mostraDevolucao(); });
}

// Gives an empty string when the grid has no current row, so callers need no check of their own.
QString TFrmEmprestimo::campoLinha(const char *campo) const
{
    const QModelIndex atual = dbResultado->currentIndex();
    return atual.isValid() ? valor(atual.row(), QString::fromLatin1(campo)) : QString();
}

// Works from the row already in memory, without a query. With no current row the four fields are
// cleared, as campoLinha then gives empty strings.
void TFrmEmprestimo::mostraDevolucao()
{
    lbDtDevolucao->setText(campoLinha("EPT_DTDEVOLUCAO"));
    lbHrDevolucao->setText(campoLinha("EPT_HRDEVOLUCAO"));
    mmObs->setPlainText(campoLinha("EPT_OBSDEVOLUCAO"));
    lbResponsavel->setText(campoLinha("EPT_MICROLOGDEVOLUCAO"));
}

void TFrmEmprestimo::btPromissoriaClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um empréstimo para imprimir a promissória."), MsgInformacao);
        return;
    }
    // An empty result ends the action without a message here; the same holds for the other methods
    // that load the loan before acting.
    const auto dados = CarregaImpressoEmprestimo(Dm(), codigoAtual());
    if (!dados) return;
    // The temporary that owns the report lives until the end of this condition, so the raw pointer
    // is valid for the whole preview. Keeping that pointer beyond this statement would leave it
    // dangling.
    if (!visualizaEmprestimo(PromissoriaEmprestimo(*dados).get(), this)) return;
    // Reached only after a preview was shown, so a note that came out empty leaves no event
    // behind.
    GravaEventoPromissoriaEmprestimo(Dm(), dados->emprestimo.membro, dados->emprestimo.codigo, objectName());
}

void TFrmEmprestimo::btComprovanteClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione uma devolução para imprimir o comprovante."), MsgInformacao);
        dbResultado->setFocus();
        return;
    }
    const auto dados = CarregaImpressoEmprestimo(Dm(), codigoAtual());
    if (!dados) return;
    // The loan counts as returned when the responsible for the return is filled in; the test uses
    // the data just loaded, not the row in the grid.
    if (dados->emprestimo.micrologDevolucao.trimmed().isEmpty()) {
        Mensagem(SemDevolucao, MsgInformacao);
        return;
    }
    visualizaEmprestimo(ComprovanteDevolucao(*dados).get(), this);
}

// Checks the template before generating, so a missing file is reported by name and the service is
// not called.
void TFrmEmprestimo::btContratoClick(int modelo)
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um empréstimo para imprimir o contrato."), MsgInformacao);
        return;
    }
    // Only the value 2 picks the second template; any other number falls back to the first.
    const QString arquivo = modelo == 2 ? ModeloContratoEmprestimo2 : ModeloContratoEmprestimo;
    const QString caminho = PastaPrograma() + u'/' + arquivo;
    if (!QFileInfo(caminho).isFile()) {
        Mensagem(QStringLiteral("O Arquivo ") + arquivo +
                     QStringLiteral(" não foi encontrado, verifique se o arquivo está na mesma pasta do sistema."),
                 MsgInformacao);
        return;
    }
    QString documento;
    const Desfecho d = GeraContratoEmprestimo(Dm(), codigoAtual(), caminho, &documento);
    if (!d.ok()) {
        Apresenta(d, this);
        return;
    }
    // Success with an empty path opens nothing and says nothing.
    if (!documento.isEmpty()) AbreUrl(QUrl::fromLocalFile(documento));
}

void TFrmEmprestimo::btFinanceiroClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um empréstimo para lancar o financeiro."), MsgInformacao);
        return;
    }
    const auto e = CarregaEmprestimo(Dm(), codigoAtual());
    if (!e) return;
    // Instalments that already exist do not forbid a new launch, but it then needs a yes and a
    // recorded event. The event comes before the screen opens, so it stays even if the user gives
    // up there, and a failure to record it stops the launch.
    if (EmprestimoPossuiFinanceiro(Dm(), e->codigo)) {
        if (!Pergunta(FinanceiroJaGerado, QStringLiteral("Confirmação"))) return;
        if (!Apresenta(GravaEventoFinanceiroEmprestimo(Dm(), e->membro, objectName()), this)) return;
    }
    // The keys are the contract with the screen opened by name: changing one here without changing
    // its reader goes unnoticed by the compiler. The total travels as the text given by toSql().
    const QVariantMap argumentos{{QStringLiteral("valor"), e->total.toSql()},
                                 {QStringLiteral("emprestimo"), qlonglong(e->codigo)},
                                 {QStringLiteral("pessoa"), qlonglong(e->membro)},
                                 {QStringLiteral("nome"), e->associado}};
    if (!ExecutaAcao(QStringLiteral("TFrmLancaFinanceiroEmprestimo"), this, argumentos))
        Mensagem(QStringLiteral("O lançamento do financeiro não está disponível nesta versão."), MsgInformacao);
}

void TFrmEmprestimo::btDevolverClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um empréstimo para devolver."), MsgInformacao);
        dbResultado->setFocus();
        return;
    }
    const auto e = CarregaEmprestimo(Dm(), codigoAtual());
    if (!e) return;
    // Taken from the loan loaded just now, so one finished at another workstation after the last
    // search is still caught.
    if (e->finalizado) {
        Mensagem(QStringLiteral("Esse empréstimo já foi devolvido."), MsgInformacao);
        return;
    }
    const QVariantMap argumentos{{QStringLiteral("acao"), 0}, {QStringLiteral("emprestimo"), qlonglong(e->codigo)}};
    if (!ExecutaAcao(QStringLiteral("TFrmDevolucaoEmprestimo"), this, argumentos)) {
        Mensagem(QStringLiteral("A devolução de empréstimos não está disponível nesta versão."), MsgInformacao);
        return;
    }
    // Done whenever the action ran, without asking whether the return was recorded or cancelled;
    // the loan's code goes along to the new search.
    RefazPesquisa(e->codigo);
}

}  // namespace velkor

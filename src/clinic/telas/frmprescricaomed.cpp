/*
 * Edits one prescription in memory and saves it as a whole. `m_linhas` is the prescription; the
 * grid is a picture of it that `mostraLinhas` redraws after a line is added, changed, moved or
 * removed, so row r of the grid is entry r of the list. Medicines come from the search list
 * through the line editor, which changes the list only when accepted. Saving writes the lines,
 * keeps the new code and opens the finishing dialog. The modal dialogs go through three
 * replaceable functions shared by all instances.
 */
#include "clinic/telas/frmprescricaomed.h"

#include "clinic/alertasprontuario.h"
#include "clinic/medicamentos.h"
#include "clinic/telas/frmcadmedicamento.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmfinprescmedica.h"
#include "clinic/telas/gradeclinica.h"
#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "members/telas/frmavisoassociado.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velkor {

std::function<void(QDialog &)> TFrmPrescricaoMed::ExibeAviso = [](QDialog &d) { d.exec(); };
// True means the editor was accepted; on false the callers leave `m_linhas` untouched.
std::function<bool(TFrmCadMedPrescricao2 &)> TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &d) {
    return d.exec() == QDialog::Accepted;
};
std::function<void(TFrmFinPrescMedica &)> TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &d) { d.exec(); };

namespace {

// Grid column numbers, in the order of the titles below. `CoPosologia2` is 4 and stands for the
// first of the four further dosage columns, 4 to 7, which have no names of their own.
enum Coluna { CoMedicamento, CoApresentacao, CoPosologia, CoUso, CoPosologia2 };
const QStringList TitulosLinhas{QStringLiteral("Medicamento"), QStringLiteral("Apres."),    QStringLiteral("Posologia"),
                          QStringLiteral("Uso"),         QStringLiteral("Posologia"), QStringLiteral("Posologia"),
                          QStringLiteral("Posologia"),   QStringLiteral("Posologia")};
// One width per title, in the same order: eight of each.
const QList<int> LargurasLinhas{200, 80, 350, 80, 250, 250, 250, 250};

}  // namespace

TFrmPrescricaoMed::TFrmPrescricaoMed(QWidget *owner, qint64 prontuario, qint64 agendamento)
    : TFrmDocumentoAtendimento(owner, QStringLiteral("FrmPrescricaoMed"), prontuario, agendamento)
{
    auto *layout = criaCabecalho(QStringLiteral("Prescrição de medicamentos"), m_paciente.rotulo);

    auto *pesquisa = new QHBoxLayout;
    auto *colunaPesquisa = new QVBoxLayout;
    edPesquisa = new TZNEdit(corpo);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    ForcaMaiusculas(edPesquisa);
    lbMedicamentos = new QListWidget(corpo);
    lbMedicamentos->setObjectName(QStringLiteral("lbMedicamentos"));
    colunaPesquisa->addWidget(new QLabel(QStringLiteral("Medicamento"), corpo));
    colunaPesquisa->addWidget(edPesquisa);
    colunaPesquisa->addWidget(lbMedicamentos, 1);
    pesquisa->addLayout(colunaPesquisa, 1);
    auto *botoes = new QVBoxLayout;
    btCadMedicamento = botaoLateral(botoes, QStringLiteral("Cad.Medicamento"), QStringLiteral("btCadMedicamento"),
                                    QStringLiteral("Cadastro de medicamento."));
    btAltMedicamento = botaoLateral(botoes, QStringLiteral("Alt.Medicamento"), QStringLiteral("btAltMedicamento"),
                                    QStringLiteral("Alterar cadastro de medicamento."));
    btAcima = botaoLateral(botoes, QStringLiteral("Acima."), QStringLiteral("btAcima"), {});
    btAbaixo = botaoLateral(botoes, QStringLiteral("Abaixo"), QStringLiteral("btAbaixo"), {});
    botoes->addStretch();
    pesquisa->addLayout(botoes);
    layout->addLayout(pesquisa, 1);

    stPrescricao = CriaGradeClinica(corpo, QStringLiteral("stPrescricao"), TitulosLinhas, LargurasLinhas);
    stPrescricao->setToolTip(QStringLiteral("Duplo clique sobre o medicamento para alterar.\n"
                                            "Botão direito para separar impressão."));
    // Mouse presses on a table reach its viewport, not the table itself, so the filter for the
    // right button has to sit there.
    stPrescricao->viewport()->installEventFilter(this);
    layout->addWidget(stPrescricao, 2);
    // Draws the empty grid; -1 selects no row.
    mostraLinhas(-1);

    btImprimir = AdicionaBotao(QStringLiteral("&Imprimir"), QStringLiteral("btImprimir"),
                               QStringLiteral("Imprimir prescrição de medicamentos."));
    btGravar->setText(QStringLiteral("&Gravar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    resize(900, 600);

    connect(edPesquisa, &QLineEdit::textChanged, this, &TFrmPrescricaoMed::Pesquisa);
    connect(lbMedicamentos, &QListWidget::itemDoubleClicked, this, &TFrmPrescricaoMed::AdicionaMedicamento);
    // Just the row matters; the signal's column is dropped.
    connect(stPrescricao, &QTableWidget::cellDoubleClicked, this, [this](int linha) { AlteraLinha(linha); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmPrescricaoMed::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmPrescricaoMed::btCancelarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TFrmPrescricaoMed::btImprimirClick);
    connect(btCadMedicamento, &QPushButton::clicked, this, &TFrmPrescricaoMed::btCadMedicamentoClick);
    connect(btAltMedicamento, &QPushButton::clicked, this, &TFrmPrescricaoMed::btAltMedicamentoClick);
    connect(btAcima, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btAbaixo, &QPushButton::clicked, this, [this] { Move(+1); });
}

void TFrmPrescricaoMed::showEvent(QShowEvent *e)
{
    TFrmDocumentoAtendimento::showEvent(e);
    edPesquisa->setFocus();
    if (m_alertaVisto) return;
    // Set before the timer fires, so another show event in between can't queue the alert a second
    // time.
    m_alertaVisto = true;
    // After the screen is up, and only once: its own dialogs reactivate it.
    QTimer::singleShot(0, this, &TFrmPrescricaoMed::mostraAlerta);
}

void TFrmPrescricaoMed::mostraAlerta()
{
    const QString alerta = CarregaAlertas(Dm(), m_paciente.associado, m_paciente.dependente).prescricao;
    // An alert made of blanks counts as none: no dialog, and the counter stays as it was.
    if (alerta.trimmed().isEmpty()) return;
    ++alertasMostrados;
    TFrmAvisoAssociado aviso(this, QString::number(m_paciente.associado), m_paciente.nomeLimpo);
    aviso.edObs->appendPlainText(alerta);
    ExibeAviso(aviso);
}

void TFrmPrescricaoMed::Pesquisa()
{
    // Runs at each change of the search text and rebuilds the list from nothing, so the earlier
    // selection is lost.
    lbMedicamentos->clear();
    for (const MedicamentoPesquisado &m : PesquisaMedicamentos(Dm(), edPesquisa->text())) {
        auto *item = new QListWidgetItem(m.nome, lbMedicamentos);
        // The code travels with the item; adding and altering read it back from here, not from the
        // name.
        item->setData(Qt::UserRole, m.codigo);
    }
    // The first hit is selected at once, so Enter in the list adds it without further choice.
    if (lbMedicamentos->count() > 0) lbMedicamentos->setCurrentRow(0);
}

void TFrmPrescricaoMed::selecionaMedicamento(qint64 codigo)
{
    // If the code isn't in the list, the selection stays where it was, which after `Pesquisa` is
    // the first row.
    for (int i = 0; i < lbMedicamentos->count(); ++i)
        if (lbMedicamentos->item(i)->data(Qt::UserRole).toLongLong() == codigo) lbMedicamentos->setCurrentRow(i);
}

void TFrmPrescricaoMed::AdicionaMedicamento()
{
    // An empty or closed list has nothing to add.
    const QListWidgetItem *item = lbMedicamentos->currentItem();
    if (!item) return;
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    // A medicine appears once in a prescription. The check comes before the editor opens, so no
    // dosage is typed in vain.
    if (LinhaDoMedicamento(m_linhas, codigo) >= 0) {
        Mensagem(MedicamentoRepetido, MsgInformacao);
        edPesquisa->setFocus();
        return;
    }
    TFrmCadMedPrescricao2 editor(this, codigo);
    // An editor that couldn't load the medicine isn't shown at all; the order of the two tests
    // matters.
    if (!editor.carregado || !ExibeLinha(editor)) return;
    // The size is read after the inclusion: with three lines then in the list, row 2 is selected.
    if (IncluiLinha(m_linhas, editor.linha).ok()) mostraLinhas(int(m_linhas.size()) - 1);
    edPesquisa->setFocus();
}

void TFrmPrescricaoMed::AlteraLinha(int linha)
{
    // The grid shows one blank row when the list is empty, so a double click can give row 0 with
    // no line behind it.
    if (linha < 0 || linha >= m_linhas.size()) return;
    // The editor works on its own `linha`; the list gets the result only after acceptance, so
    // cancelling changes nothing.
    TFrmCadMedPrescricao2 editor(this, m_linhas[linha]);
    if (!ExibeLinha(editor)) return;
    m_linhas[linha] = editor.linha;
    mostraLinhas(linha);
}

void TFrmPrescricaoMed::mostraLinhas(int atual)
{
    // One row stays even without lines, and its cells get empty texts below. Row numbers taken
    // from the grid must therefore be checked against `m_linhas` before use.
    stPrescricao->setRowCount(std::max(1, int(m_linhas.size())));
    for (int r = 0; r < stPrescricao->rowCount(); ++r)
        for (int c = 0; c < stPrescricao->columnCount(); ++c) {
            QString t;
            if (r < m_linhas.size()) {
                const LinhaPrescricao &l = m_linhas[r];
                switch (c) {
                case CoMedicamento: t = l.nome; break;
                case CoApresentacao: t = l.apresentacao; break;
                case CoPosologia: t = l.posologias[0]; break;
                case CoUso: t = NomeVia(l.via); break;
                // The further dosages follow the first one: column 4 gives 4 - 4 + 1 = 1 and
                // column 7 gives 4. Index 0 is shown in `CoPosologia`.
                default: t = l.posologias[size_t(c - CoPosologia2 + 1)]; break;
                }
            }
            // The table owns its items and deletes the one it replaces, so redrawing doesn't pile
            // them up.
            stPrescricao->setItem(r, c, new QTableWidgetItem(t));
        }
    if (atual >= 0 && atual < stPrescricao->rowCount()) stPrescricao->selectRow(atual);
}

void TFrmPrescricaoMed::Move(int direcao)
{
    const int atual = stPrescricao->currentRow();
    // The move gives back the row to select. Being an argument, it is worked out before the redraw
    // starts, which then shows the new order.
    mostraLinhas(MoveLinha(m_linhas, atual, direcao));
}

void TFrmPrescricaoMed::AlternaGrupo(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) return;
    // Turns the mark on or off. The cell texts don't depend on it, so selecting the row is enough
    // and nothing is redrawn.
    m_linhas[linha].separada = !m_linhas[linha].separada;
    stPrescricao->selectRow(linha);
}

void TFrmPrescricaoMed::ExcluiLinha()
{
    const int atual = stPrescricao->currentRow();
    // Tested before the question, so the blank row of an empty prescription doesn't ask for
    // confirmation.
    if (m_linhas.isEmpty() || atual < 0 || atual >= m_linhas.size()) return;
    if (!Pergunta(QStringLiteral("Deseja excluir esse medicamento da prescrição?"), QStringLiteral("Confirmação")))
        return;
    m_linhas.removeAt(atual);
    // The selection stays at the same position, or moves to the new last line. Removing row 2 of
    // three gives min(2, 1) = 1; removing the sole line gives min(0, -1) = -1, which selects none.
    mostraLinhas(std::min(atual, int(m_linhas.size()) - 1));
}

void TFrmPrescricaoMed::btGravarClick()
{
    qint64 codigo = 0;
    // The callback does the writing for this kind of document, and `codigo` brings the new code
    // back. If the save is refused, `bPrescricaoGravada` and `iCodPresc` keep their values and the
    // screen stays open.
    if (!gravaDocumento([this](qint64 &c) { return GravaPrescricao(Dm(), m_paciente.agendamento, m_linhas, c); },
                        codigo)) {
        edPesquisa->setFocus();
        return;
    }
    // Both members are set before the finishing dialog runs, which gets the code from them.
    bPrescricaoGravada = true;
    iCodPresc = codigo;
    finalizaDocumento(iCodPresc, m_paciente.nomeLimpo, ExibeFinalizacao);
}

void TFrmPrescricaoMed::btImprimirClick()
{
    if (m_linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não existem medicamentos selecionados na prescrição, por favor verifique."),
                 MsgInformacao);
        edPesquisa->setFocus();
        return;
    }
    // Printing has no path of its own: the prescription is saved as with "Gravar", and the
    // finishing dialog follows.
    btGravarClick();
}

void TFrmPrescricaoMed::btCancelarClick()
{
    bPrescricaoGravada = false;
    if (Pergunta(QStringLiteral("Deseja cancelar essa prescrição ?"))) reject();
}

void TFrmPrescricaoMed::btCadMedicamentoClick()
{
    // Copied before the form opens: the new medicine's form starts from the text that was
    // searched.
    const QString texto = edPesquisa->text();
    const auto cadastro = AbreCadastro(
        [texto](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadMedicamento(owner, texto); }, this,
        ModoCadastro::Inclusao, 0);
    // The search is repeated so that the new medicine can show up in the list. With an empty
    // search box there is nothing to repeat.
    if (cadastro && cadastro->bConfirmou && !texto.isEmpty()) Pesquisa();
    edPesquisa->setFocus();
}

void TFrmPrescricaoMed::btAltMedicamentoClick()
{
    const QListWidgetItem *item = lbMedicamentos->currentItem();
    if (!item) {
        Mensagem(QStringLiteral("Selecione um medicamento para alterar."), MsgInformacao);
        return;
    }
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    const auto cadastro = AbreCadastro(
        [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadMedicamento(owner); }, this,
        ModoCadastro::Alteracao, codigo);
    // `cadastro` can be null, so it is tested before `bConfirmou`.
    if (cadastro && cadastro->bConfirmou && !edPesquisa->text().isEmpty()) {
        Pesquisa();
        // The new search selected its first row; this goes back to the altered medicine, if it is
        // still among the hits.
        selecionaMedicamento(codigo);
    }
    lbMedicamentos->setFocus();
}

bool TFrmPrescricaoMed::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == lbMedicamentos) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            AdicionaMedicamento();
            return true;
        }
        // The search box is passed along so that a letter pressed in the list can go on with the
        // search; keys not taken continue to the base class.
        if (LetraParaPesquisa(e, edPesquisa)) return true;
    }
    // Delete counts only with the grid itself as target. In the search box it still erases text.
    if (alvo == stPrescricao && e->key() == Qt::Key_Delete) {
        ExcluiLinha();
        return true;
    }
    return TFrmDocumentoAtendimento::FormKeyDown(alvo, e);
}

bool TFrmPrescricaoMed::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == stPrescricao->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() == Qt::RightButton) {
            // `rowAt` gives -1 for a press below the last row, and `AlternaGrupo` ignores it.
            AlternaGrupo(stPrescricao->rowAt(int(m->position().y())));
            // The event ends here, so the table doesn't also handle the right press.
            return true;
        }
    }
    return TFrmDocumentoAtendimento::eventFilter(objeto, evento);
}

}  // namespace velkor

/*
 * Searches the accredited doctors and offers what follows from the search: the doctor's record,
 * the printed guide and the guide by mail. The filter fields go through filtro() to the query, the
 * result is kept in m_linhas and mostraLinhas copies it to the grid in the same order. A grid row
 * number therefore doubles as an index into m_linhas, and the detail labels and the record button
 * rely on that. Sorting is a new query with m_ordem, since moving grid rows alone would break this
 * match. Both guides fetch their own rows from the database.
 */
#include "partners/telas/frmlistamedica.h"

#include "admin/permissao.h"
#include "admin/telas/frmemail.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/forms/apresenta.h"
#include "core/forms/paginainformacoes.h"
#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "partners/guiamedico.h"
#include "partners/impressoguia.h"
#include "partners/telas/frmmedico.h"
#include "core/base/textos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTime>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The position here is the column number used elsewhere: OrdenaPor hands it to the query as the
// order, mostraLinhas writes its texts in this sequence, and columns 3 and up are treated as
// money. Moving a title means changing those places too.
const QStringList Titulos = {QStringLiteral("Cód.Médico"), QStringLiteral("Médico"), QStringLiteral("Especialidade"),
                             QStringLiteral("Vlr.Plano"), QStringLiteral("Vlr.Particular")};
}  // namespace

TFrmListaMedica::TFrmListaMedica(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmListaMedica"));
    setWindowTitle(QStringLiteral("ZN4 - Velkor"));
    resize(900, 620);
    btGravar->hide();
    BotoesIniciarSair();

    auto *v = new QVBoxLayout(corpo);
    auto *titulo = new QLabel(QStringLiteral("Lista médica"), corpo);
    v->addWidget(titulo);
    auto *filtros = new QWidget(corpo);
    auto *h = new QHBoxLayout(filtros);
    auto *campos = new QFormLayout;
    edEspecialidade = CriaEdit(filtros, QStringLiteral("edEspecialidade"), 100, true);
    edMedico = CriaEdit(filtros, QStringLiteral("edMedico"), 100, true);
    edCidade = CriaEdit(filtros, QStringLiteral("edCidade"), 100, true);
    campos->addRow(QStringLiteral("Especialidade"), edEspecialidade);
    campos->addRow(QStringLiteral("Médico"), edMedico);
    campos->addRow(QStringLiteral("Cidade"), edCidade);
    h->addLayout(campos, 2);
    cbRegiao = new QListWidget(filtros);
    cbRegiao->setObjectName(QStringLiteral("cbRegiao"));
    // The city code travels in the item's UserRole, where filtro() picks it up; the description is
    // there to be read by the user. The list is filled once, so a city registered while the dialog
    // is open does not appear in it.
    for (const CidadeGuia &c : CidadesGuiaMedico(Dm())) {
        auto *item = new QListWidgetItem(c.descricao, cbRegiao);
        item->setData(Qt::UserRole, c.codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the check box when the item has a check state, so this line is needed even
        // though the state is "unchecked".
        item->setCheckState(Qt::Unchecked);
    }
    auto *regiao = new QVBoxLayout;
    regiao->addWidget(new QLabel(QStringLiteral("Região"), filtros));
    regiao->addWidget(cbRegiao);
    h->addLayout(regiao, 1);
    btBuscar = CriaBotao(filtros, QStringLiteral("btBuscar"), QStringLiteral("Buscar"));
    h->addWidget(btBuscar, 0, Qt::AlignBottom);
    v->addWidget(filtros);

    grdMedicos = new TZNStg(corpo);
    grdMedicos->setObjectName(QStringLiteral("grdMedicos"));
    grdMedicos->setColumnCount(Titulos.size());
    grdMedicos->setHorizontalHeaderLabels(Titulos);
    grdMedicos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMedicos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMedicos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMedicos->verticalHeader()->setVisible(false);
    grdMedicos->setZebrado(true);
    v->addWidget(grdMedicos, 1);

    auto *detalhe = new QTabWidget(corpo);
    const QList<QLabel *> l = PaginaInformacoes(
        detalhe, {QStringLiteral("Clinica"), QStringLiteral("Especialidade"), QStringLiteral("Fone"),
                  QStringLiteral("Fone 2"), QStringLiteral("Fone 3"), QStringLiteral("Cidade"), QStringLiteral("Endereço")});
    // The addresses stand in the order of the captions above, seven of each; a caption inserted in
    // one list needs its label at the same place in the other.
    GuardaRotulos(l, {&lbClinica, &lbEspecialidade, &lbFone, &lbFone2, &lbFone3, &lbCidade, &lbEndereco});
    v->addWidget(detalhe);

    btCadastro = AdicionaBotao(QStringLiteral("Cadastro do médico"), QStringLiteral("btCadastro"),
                               QStringLiteral("Alterar cadastro do médico."));
    btImprimirGuia = AdicionaBotao(QStringLiteral("Imprimir guia médico"), QStringLiteral("btImprimirGuia"), {});
    btImprimirConsulta = AdicionaBotao(QStringLiteral("Imprimir consulta"), QStringLiteral("btImprimirConsulta"),
                                       QStringLiteral("Imprimir médicos listados."));
    btEmail = AdicionaBotao(QStringLiteral("Enviar guia por email"), QStringLiteral("btEmail"), {});

    connect(btBuscar, &QPushButton::clicked, this, &TFrmListaMedica::Pesquisa);
    connect(grdMedicos->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmListaMedica::OrdenaPor);
    // The signal carries four cell numbers that the slot does not take; mostraComplemento asks the
    // grid for its current row instead.
    connect(grdMedicos, &QTableWidget::currentCellChanged, this, &TFrmListaMedica::mostraComplemento);
    connect(btCadastro, &QPushButton::clicked, this, &TFrmListaMedica::btCadastroClick);
    connect(btImprimirGuia, &QPushButton::clicked, this, &TFrmListaMedica::btImprimirGuiaClick);
    connect(btImprimirConsulta, &QPushButton::clicked, this, &TFrmListaMedica::btImprimirConsultaClick);
    connect(btEmail, &QPushButton::clicked, this, &TFrmListaMedica::btEmailClick);
    // The default runs the composer modally. It can be replaced after construction, but the
    // replacement has to finish with the mail before returning, because btEmailClick deletes the
    // attachment soon afterwards.
    exibeEmail = [](TFrmEmail &e) { e.exec(); };
    // Marks "Médico" as the sort column. With m_linhas still empty and no header click in
    // progress, no search runs, so the dialog opens with an empty grid.
    OrdenaPor(1);
}

FiltroListaMedica TFrmListaMedica::filtro() const
{
    FiltroListaMedica f;
    f.especialidade = edEspecialidade->text();
    f.medico = edMedico->text();
    f.cidade = edCidade->text();
    // Collects the codes of the checked regions; with none checked f.cidades stays empty.
    for (int i = 0; i < cbRegiao->count(); ++i)
        if (cbRegiao->item(i)->checkState() == Qt::Checked)
            f.cidades << cbRegiao->item(i)->data(Qt::UserRole).toLongLong();
    return f;
}

void TFrmListaMedica::Pesquisa()
{
    m_linhas = PesquisaListaMedica(Dm(), filtro(), m_ordem);
    // The grid is refreshed before the message opens, so an empty result has already cleared the
    // former rows when the user reads it.
    mostraLinhas();
    if (m_linhas.isEmpty()) {
        Mensagem(QStringLiteral("Nenhum médico encontrado na lista."), MsgInformacao);
        edEspecialidade->setFocus();
    } else {
        grdMedicos->setFocus();
    }
}

void TFrmListaMedica::OrdenaPor(int coluna)
{
    // Has to be set before Pesquisa below, which reads it for the query.
    m_ordem = coluna;
    for (int c = 0; c < grdMedicos->columnCount(); ++c) {
        QFont f = grdMedicos->horizontalHeader()->font();
        f.setBold(c == coluna);
        f.setPointSize(c == coluna ? 9 : 8);
        if (auto *item = grdMedicos->horizontalHeaderItem(c)) item->setFont(f);
    }
    // A click on a header searches even when nothing is listed yet; a direct call with an empty
    // list just sets the order and the header fonts. Once there are rows, either way queries
    // again.
    if (!m_linhas.isEmpty() || sender() == grdMedicos->horizontalHeader()) Pesquisa();
}

void TFrmListaMedica::mostraLinhas()
{
    grdMedicos->setRowCount(int(m_linhas.size()));
    for (int l = 0; l < m_linhas.size(); ++l) {
        const LinhaListaMedica &m = m_linhas[l];
        const QStringList textos = {QString::number(m.codigo), m.nome, m.especialidade, m.vlrPlano.toBr(),
                                    m.vlrParticular.toBr()};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid owns the item and deletes the one that was in the cell before, so repeated
            // searches need no cleaning up here.
            grdMedicos->setItem(l, c, item);
        }
    }
    if (!m_linhas.isEmpty()) grdMedicos->setCurrentCell(0, 1);
    // Called directly because currentCellChanged does not fire when cell (0, 1) was already
    // current, and the labels would keep the doctor of the former search.
    mostraComplemento();
}

void TFrmListaMedica::mostraComplemento()
{
    const int l = grdMedicos->currentRow();
    // Without a current row currentRow() is -1, and the default-built line takes the place of a
    // doctor. With 3 rows listed, 0 to 2 are accepted.
    const LinhaListaMedica m = l >= 0 && l < m_linhas.size() ? m_linhas[l] : LinhaListaMedica{};
    lbClinica->setText(m.clinica);
    lbEspecialidade->setText(m.especialidade);
    lbFone->setText(m.fone1);
    lbFone2->setText(m.fone2);
    lbFone3->setText(m.fone3);
    lbCidade->setText(m.cidade);
    lbEndereco->setText(m_linhas.isEmpty() ? QString() : m.endereco);
}

void TFrmListaMedica::btCadastroClick()
{
    const int l = grdMedicos->currentRow();
    if (m_linhas.isEmpty() || l < 0) {
        Mensagem(QStringLiteral("Selecione um médico para fazer alteração."), MsgInformacao);
        return;
    }
    // Copied before the editor opens, because Pesquisa replaces m_linhas and row l may then hold
    // another doctor or not exist.
    const qint64 codigo = m_linhas[l].codigo;
    const QString erro = QStringLiteral("Erro ao abrir cadastro de médico.");
    try {
        // Position 3 of the doctors' permission line grants the alteration.
        const ModoCadastro modo =
            PermissaoUsuario(3, PermissaoMedico) == 1 ? ModoCadastro::Alteracao : ModoCadastro::Leitura;
        TFrmCadMedico tela(this);
        tela.DefineModo(modo, codigo);
        tela.DefineErroAbertura(erro, MsgInformacao);
        tela.exec();
        if (!tela.bConfirmou) return;
        Pesquisa();
        // The edit may have moved the doctor in the order or out of the filter, so he is sought by
        // code and the first row with it becomes current. If he is gone, the selection stays on
        // the first row, where mostraLinhas put it.
        for (int i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].codigo == codigo) {
                grdMedicos->setCurrentCell(i, 1);
                break;
            }
    } catch (const std::exception &e) {
        RegistraFalha(e, QString(), objectName());
        Mensagem(erro, MsgInformacao);
    }
}

void TFrmListaMedica::btImprimirGuiaClick()
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this line, while this
    // one lasts until the method returns, after the query and the report.
    const auto momento = LeituraDeUmMomento::DoPrograma();
    // No filter is passed, so what was typed or checked in the search does not affect this guide.
    const QList<LinhaListaMedica> guia = LinhasGuiaMedico(Dm());
    if (guia.isEmpty()) {
        Mensagem(SemMedicosGuia, MsgInformacao);
        return;
    }
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(RelatorioGuiaMedico(guia, ModeloGuia::Completo)->gera(), destino, this);
}

void TFrmListaMedica::btImprimirConsultaClick()
{
    const auto momento = LeituraDeUmMomento::DoPrograma();
    // The listed rows decide whether there is something to print; the report's rows come from a
    // new query that takes the filter by pointer.
    if (m_linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não existem registros para imprimir a lista."), MsgInformacao);
        edEspecialidade->setFocus();
        return;
    }
    const FiltroListaMedica f = filtro();
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(RelatorioGuiaMedico(LinhasGuiaMedico(Dm(), &f), ModeloGuia::Consulta)->gera(), destino,
                              this);
}

void TFrmListaMedica::btEmailClick()
{
    btEmail->setEnabled(false);
    {
        // The file lives only while the mail is composed and sent: the folder
        // goes with everything in it, whatever happens.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("guiamedico.pdf"));
        const Desfecho d = SalvaGuiaMedicoPdf(Dm(), arquivo);
        if (!d.ok()) {
            Apresenta(d);
        } else {
            TFrmEmail email(this, ConfiguraAcbrMail());
            email.mmAnexos->clear();
            // Cleared first so that the guide is the single attachment when the composer opens.
            email.mmAnexos->appendPlainText(arquivo);
            email.edtAssunto->setText(QStringLiteral("Guia Médico"));
            email.mmMensagem->setPlainText(QStringLiteral("Segue em anexo o Guia Médico \n\n\nEnviado por: ")
                                           + sessao().InfoUsuario.Usr_Nome + QStringLiteral(" às ")
                                           + QTime::currentTime().toString(QStringLiteral("hh:mm")));
            // Must stay inside this block: the folder and the PDF in it are removed at the closing
            // brace.
            exibeEmail(email);
        }
    }
    btEmail->setEnabled(true);
}

bool TFrmListaMedica::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // A letter typed on the grid goes to the speciality search.
    if (alvo == grdMedicos && !e->text().isEmpty() && e->text().at(0).isLetter()) {
        // With "CARD" in the field, typing "i" on the grid gives "CARDI". The focus moves along,
        // so the following letters reach the field by themselves, and the cursor is put at the end
        // so that they are appended. Arrows, which carry no text, and digits go on to the base
        // class.
        edEspecialidade->setText(edEspecialidade->text() + EmMaiusculas(e->text()));
        edEspecialidade->setFocus();
        edEspecialidade->setCursorPosition(int(edEspecialidade->text().size()));
        return true;
    }
    return TFrmAuxPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor

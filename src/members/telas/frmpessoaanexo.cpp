/*
 * Lists one person's attachments and lets the user add, open and delete them. The rows are read
 * into m_anexos when the dialog opens and again after a successful addition or a confirmed
 * deletion, so a grid row's index is also its index in m_anexos. A file picker or the phone
 * capture only fills edCaminho; nothing is stored until btIncluirAnexoClick passes it to
 * IncluiAnexo. Slow steps run between MostraAguarde and FechaAguarde, and the wait window is
 * closed before a message is shown.
 */
#include "members/telas/frmpessoaanexo.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "members/anexosassociado.h"
#include "members/captura.h"
#include "members/fichaassociado.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace velkor {

void AbreAnexo(qint64 anexo, QWidget *dono)
{
    Q_UNUSED(dono);
    MostraAguarde(39);
    QString erro;
    const QString caminho = SalvaAnexoTemporario(Dm(), anexo, &erro);
    FechaAguarde();
    if (caminho.isEmpty()) {
        Mensagem(QStringLiteral("Erro ao gravar arquivo."), MsgErro);
        return;
    }
    Mensagem(QStringLiteral("Documento salvo em disco. Clique em [OK] para prosseguir."), MsgInformacao);
    // The file is already on disk when this question is asked. Answering no only keeps it from
    // being opened; the saved copy remains.
    if (ExtensaoExecutavel(QFileInfo(caminho).suffix()) &&
        !Pergunta(QStringLiteral("Esse anexo é um arquivo executável (") + QFileInfo(caminho).suffix() +
                  QStringLiteral("), que pode instalar ou executar programas no computador.\rDeseja abri-lo mesmo "
                                 "assim ?")))
        return;
    // fromLocalFile builds a proper file URL from the path, so spaces and accents in the name need
    // no escaping by hand.
    if (!AbreUrl(QUrl::fromLocalFile(caminho)))
        Mensagem(QStringLiteral("Não foi possível abrir o arquivo ") + caminho, MsgAlerta);
}

// The widgets are built first and the list is loaded last, because CarregaAnexos writes straight
// into dbgItens.
TFrmPessoaAnexo::TFrmPessoaAnexo(QWidget *owner, const QString &titulo, qint64 paciente)
    : TDialogoPadrao(owner), iPaciente(paciente)
{
    setObjectName(QStringLiteral("FrmPessoaAnexo"));
    setWindowTitle(constantes::TituloSistema);
    resize(760, 480);
    auto *g = new QGridLayout(corpo);
    lbTitulo = new QLabel(titulo, corpo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = lbTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lbTitulo->setFont(f);
    g->addWidget(lbTitulo, 0, 0, 1, 6);
    edTitulo = CriaEdit(corpo, QStringLiteral("edTitulo"), 80, true);
    edCaminho = CriaEdit(corpo, QStringLiteral("edCaminho"));
    edCaminho->setReadOnly(true);
    btConAnexo = new QPushButton(QStringLiteral("Arquivo"), corpo);
    btConAnexo->setObjectName(QStringLiteral("btConAnexo"));
    btConAnexo->setToolTip(QStringLiteral("Obter imagem a partir do arquivo."));
    btCelular = new QPushButton(QStringLiteral("Celular"), corpo);
    btCelular->setObjectName(QStringLiteral("btCelular"));
    btCelular->setToolTip(QStringLiteral("Obter imagem a partir do celular."));
    // The button follows the availability of the same action that btCelularClick runs.
    btCelular->setEnabled(AcaoDisponivel(QStringLiteral("TFrmTetherCelular")));
    // Push buttons inside a QDialog are auto-default, so without this Enter in a text field could
    // press one of them.
    for (QPushButton *b : {btConAnexo, btCelular}) b->setAutoDefault(false);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Título"), edTitulo), 1, 0);
    g->addWidget(edTitulo, 1, 1, 1, 5);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Caminho"), edCaminho), 2, 0);
    g->addWidget(edCaminho, 2, 1, 1, 3);
    g->addWidget(btConAnexo, 2, 4);
    g->addWidget(btCelular, 2, 5);
    // These four columns are filled by fixed index, 0 to 3, in CarregaAnexos, so a change of order
    // has to be made in both places.
    dbgItens = CriaGrade(corpo, QStringLiteral("dbgItens"),
                         {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Título"),
                          QStringLiteral("Extensão")},
                         {90, 60, -1, 80});
    g->addWidget(dbgItens, 3, 0, 1, 6);
    g->setRowStretch(3, 1);
    btIncluirAnexo = AdicionaBotao(QStringLiteral("Inlcuir"), QStringLiteral("btIncluirAnexo"),
                                   QStringLiteral("Incluir o arquivo na pasta do associado."));
    btCancelar = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btCancelar"), QString());
    DefineTeclas(nullptr, btCancelar, false);
    connect(btConAnexo, &QPushButton::clicked, this, &TFrmPessoaAnexo::btConAnexoClick);
    connect(btCelular, &QPushButton::clicked, this, &TFrmPessoaAnexo::btCelularClick);
    connect(btIncluirAnexo, &QPushButton::clicked, this, &TFrmPessoaAnexo::btIncluirAnexoClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgItens, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        // The attachment's code is not shown in the grid; it comes from m_anexos at the same
        // index, hence the range check against that list.
        if (linha >= 0 && linha < m_anexos.tamanho())
            AbreAnexo(m_anexos.valor(linha, QStringLiteral("PAN_CODIGO")).toLongLong(), this);
    });
    CarregaAnexos();
}

// Reloads the list and redraws the grid from it. If the read throws, the assignment never happens,
// so m_anexos and the grid both keep their former contents and still agree.
void TFrmPessoaAnexo::CarregaAnexos()
{
    MostraAguarde(39);
    try {
        m_anexos = LeAbaFicha(Dm(), AbaFicha::Anexo, iPaciente);
    } catch (const std::exception &) {
        FechaAguarde();
        Mensagem(QStringLiteral("Erro ao carregar anexos."), MsgErro);
        return;
    }
    FechaAguarde();
    dbgItens->setRowCount(m_anexos.tamanho());
    for (int i = 0; i < m_anexos.tamanho(); ++i) {
        const auto v = [&](const char *c) { return m_anexos.valor(i, QString::fromLatin1(c)); };
        dbgItens->setItem(i, 0, CelulaGrade(formataData(v("PAN_DATA").toDate())));
        dbgItens->setItem(i, 1, CelulaGrade(v("PAN_HORA").toString()));
        dbgItens->setItem(i, 2, CelulaGrade(v("PAN_TITULO").toString()));
        dbgItens->setItem(i, 3, CelulaGrade(v("PAN_EXT").toString()));
    }
}

void TFrmPessoaAnexo::btConAnexoClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione um arquivo"), QString(),
                                                         QStringLiteral("Todos (*)"));
    // A cancelled picker returns an empty string, and the path chosen before is kept.
    if (!arquivo.isEmpty()) edCaminho->setText(arquivo);
}

// The capture action reports its result only through the file it leaves behind. The old file is
// removed first so that finding one afterwards means a new picture; otherwise a cancelled capture
// would pick up the previous one. This relies on ExecutaAcao returning only when the capture is
// over.
void TFrmPessoaAnexo::btCelularClick()
{
    QFile::remove(ArquivoCaptura());
    ExecutaAcao(QStringLiteral("TFrmTetherCelular"), this);
    if (QFile::exists(ArquivoCaptura())) edCaminho->setText(ArquivoCaptura());
}

// The question is asked only when title and path are both filled in. With either blank the call
// goes straight to IncluiAnexo, and the outcome it returns is what the user sees.
void TFrmPessoaAnexo::btIncluirAnexoClick()
{
    const QString titulo = edTitulo->text();
    const QString caminho = edCaminho->text();
    if (!titulo.trimmed().isEmpty() && !caminho.trimmed().isEmpty() &&
        !Pergunta(QStringLiteral("Deseja anexar o arquivo selecionado a pasta do associado ?")))
        return;
    MostraAguarde(41);
    const Desfecho d = IncluiAnexo(Dm(), iPaciente, titulo, caminho, windowTitle());
    FechaAguarde();
    // When the outcome is not accepted the fields stay filled, so the user can correct them and
    // try again.
    if (!Apresenta(d, this)) return;
    edTitulo->clear();
    edCaminho->clear();
    // Removed only after success, because until then edCaminho may still point to it. When the
    // attachment came from another file and no capture exists, the call has nothing to do.
    QFile::remove(ArquivoCaptura());
    CarregaAnexos();
}

// Deletes the attachment of the current row after a confirmation. The list is reloaded whatever
// the outcome, so the grid shows what the database holds and not what was asked for.
void TFrmPessoaAnexo::excluiAtual()
{
    const int linha = dbgItens->currentRow();
    if (linha < 0 || linha >= m_anexos.tamanho()) return;
    if (!Pergunta(QStringLiteral("Deseja excluir esse anexo?"), QStringLiteral("Confirmação"))) return;
    MostraAguarde(40);
    const Desfecho d = ExcluiAnexo(Dm(), m_anexos.valor(linha, QStringLiteral("PAN_CODIGO")).toLongLong(),
                                   windowTitle());
    FechaAguarde();
    Apresenta(d, this);
    CarregaAnexos();
    dbgItens->setFocus();
}

bool TFrmPessoaAnexo::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Only Delete pressed in the grid removes an attachment; in the title field the key must go on
    // deleting characters. Returning true ends the handling of the key here.
    if (alvo == dbgItens && e->key() == Qt::Key_Delete) {
        excluiAtual();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor

/*
 * Lists the goal groups and edits one of them together with its monthly goals. The list form
 * supplies its query, columns and editor class to the base form and leaves deletion to
 * ExcluiGrupoMeta. In the editor, a GradeMetas object works on the stMeta grid: FormShow fills it,
 * btIncMetaClick adds months to it, and btGravarClick passes its whole list to GravaGrupoMeta with
 * the description. A successful save is reported through bConfirmou and the updated sCodigo.
 */
#include "admin/frmgrupometa.h"

#include "admin/campos.h"
#include "admin/gradescolaborador.h"
#include "admin/metas.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

TfrmGrupoMeta::TfrmGrupoMeta(QWidget *owner) : TFrmPadrao(owner)
{
    setObjectName(QStringLiteral("frmGrupoMeta"));
    setWindowTitle(QStringLiteral("Grupo de meta"));
    sSqlQAux = SqlListaGrupoMeta;
    Campos = {
        Campo(QStringLiteral("GRM_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("GRM_DESCRICAO"), QStringLiteral("Descrição"), 2),
    };
    // The query, columns, search key, permission line and editor class are all set before
    // Inicializa() is called; keep further settings above that call.
    SVarConsulta = QStringLiteral("GRM_CODIGO");
    sTagPermissao = 1176;
    SAcaoClasse = Fabrica<TFrmCadGrupoMeta>();
    Inicializa();
}

void TfrmGrupoMeta::Excluir() { ExcluiGrupoMeta(Dm(), int(codigoAtual()), Label16->text()); }

TFrmCadGrupoMeta::TFrmCadGrupoMeta(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadGrupoMeta"));
    setWindowTitle(QStringLiteral("Cadastro de grupo de meta"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *layout = new QVBoxLayout(geral);
    auto *form = new QFormLayout;
    edCodigo = new TZNEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edDescricao = new TZNEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(100);
    ForcaMaiusculas(edDescricao);
    auto *lbDescricao = new QLabel(QStringLiteral("Descrição"), geral);
    lbDescricao->setBuddy(edDescricao);
    // The tag goes on the label rather than on the edit; setBuddy() is what ties the two together.
    DefineTag(lbDescricao, 1);
    form->addRow(new QLabel(QStringLiteral("Código"), geral), edCodigo);
    form->addRow(lbDescricao, edDescricao);
    layout->addLayout(form);

    auto *grupo = new QGroupBox(QStringLiteral("Metas"), geral);
    auto *gl = new QVBoxLayout(grupo);
    const EntradaMetas entrada = CriaEntradaMetas(grupo, gl);
    edMetaMesAno = entrada.mesAno;
    edMetaValor = entrada.valor;
    btIncMeta = entrada.incluir;
    stMeta = entrada.grade;
    gl->addWidget(stMeta);
    layout->addWidget(grupo, 1);
    (new QVBoxLayout(corpo))->addWidget(abas);

    metas = new GradeMetas(stMeta);
    metas->ConfiguraGrade();
    connect(btIncMeta, &QPushButton::clicked, this, &TFrmCadGrupoMeta::btIncMetaClick);
}

// Modes 2 (alter) and 3 (read-only) load the stored group by sCodigo; in other modes the fields
// stay as the constructor left them.
void TFrmCadGrupoMeta::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) {
        if (const auto descricao = CarregaGrupoMeta(Dm(), int(sCodigo))) {
            edCodigo->setText(QString::number(sCodigo));
            edDescricao->setText(*descricao);
        }
        metas->carrega(CarregaValoresGrupoMeta(Dm(), int(sCodigo)));
        if (sAcao == 3) somenteLeituraFrm();
    }
    edDescricao->setFocus();
}

void TFrmCadGrupoMeta::btIncMetaClick()
{
    // An amount that fromBr cannot read becomes zero, so the decision to accept or refuse the line
    // rests with inclui().
    const Money valor = Money::fromBr(edMetaValor->text()).value_or(Money{});
    // displayText() passes the month as it appears on screen, whereas text() would drop the blanks
    // of an input mask. On refusal both entries are kept, so the user can correct the month
    // without typing the amount again.
    if (!metas->inclui(edMetaMesAno->displayText(), valor)) {
        edMetaMesAno->setFocus();
        return;
    }
    edMetaMesAno->clear();
    edMetaValor->setText(QStringLiteral("0,00"));
    edMetaMesAno->setFocus();
}

void TFrmCadGrupoMeta::btGravarClick()
{
    // Read-only mode closes without saving and leaves bConfirmou untouched.
    if (sAcao == 3) {
        accept();
        return;
    }
    if (VerificaObrigatorios(this)) return;
    btGravar->setEnabled(false);
    // The save works on a local copy, and sCodigo changes only after success; a failed save leaves
    // the dialog open with its old code.
    int codigo = int(sCodigo);
    const bool ok = GravaGrupoMeta(Dm(), sAcao, codigo, edDescricao->text(), metas->lista(), windowTitle());
    btGravar->setEnabled(true);
    if (!ok) return;
    sCodigo = codigo;
    edCodigo->setText(QString::number(codigo));
    bConfirmou = true;
    accept();
}

void AbreGruposMeta(QWidget *owner) { AbreFormulario<TfrmGrupoMeta>(owner, 0, 0, 0); }

}  // namespace velkor

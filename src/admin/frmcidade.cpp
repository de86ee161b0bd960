/*
 * Lists the cities and edits one of them. The list form hands its query, columns and editor class
 * to the base form, then calls Inicializa(). The editor fills its widgets in FormShow() according
 * to sAcao and writes them back in btGravarClick(), where bConfirmou records that a row was
 * written. Database errors arrive as ErroBanco and are logged and shown here, so they don't leave
 * the forms.
 */
#include "admin/frmcidade.h"

#include "admin/cidades.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

TFrmCidade::TFrmCidade(QWidget *owner) : TFrmPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCidade"));
    setWindowTitle(QStringLiteral("Cidade"));
    // Deleted cities stay in the table with cid_excluido set. The coalesce counts a null flag as
    // 0, so rows that never had the flag filled still appear.
    sSqlQAux = QStringLiteral("select cid_codigo,cid_descricao,cid_uf from cidade where cid_codigo > 0 "
                              "and coalesce(cid_excluido,0) = 0");
    Campos = {
        Campo(QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("CID_DESCRICAO"), QStringLiteral("Descrição"), 2),
        Campo(QStringLiteral("CID_UF"), QStringLiteral("UF"), 2),
    };
    SVarConsulta = QStringLiteral("CID_CODIGO");
    sTagPermissao = 1004;
    SAcaoClasse = Fabrica<TFrmCadCidade>();
    Inicializa();
}

void TFrmCidade::Excluir()
{
    // Answering no leaves before the database is touched. The success message sits inside the try,
    // so a failing ExcluiCidade() skips it.
    if (!Pergunta(QStringLiteral("Deseja excluir essa cidade ?"))) return;
    try {
        ExcluiCidade(Dm(), codigoAtual(), Label16->text());
        Mensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao);
    } catch (const ErroBanco &e) {
        GravaLogErro(e.mensagem(), e.sql(), objectName());
        Mensagem(e.mensagem(), MsgErro);
    }
}

TFrmCadCidade::TFrmCadCidade(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadCidade"));
    setWindowTitle(QStringLiteral("Cadastro de cidade"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *form = new QFormLayout(geral);
    edCodigo = new TZNEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edDescricao = new TZNEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(100);
    // textEdited fires for typing but not for setText(), so the handler doesn't call itself.
    // setText() moves the cursor to the end; restoring pos lets the user go on typing in the
    // middle of a word.
    connect(edDescricao, &QLineEdit::textEdited, edDescricao, [this](const QString &t) {
        const int pos = edDescricao->cursorPosition();
        edDescricao->setText(t.toUpper());
        edDescricao->setCursorPosition(pos);
    });
    cbUf = new QComboBox(geral);
    cbUf->setObjectName(QStringLiteral("cbUf"));
    cbUf->addItems(UnidadesFederativas());
    lbDescricao = new QLabel(QStringLiteral("Descrição"), geral);
    lbDescricao->setBuddy(edDescricao);
    DefineTag(lbDescricao, 1);
    auto *lbUf = new QLabel(QStringLiteral("UF"), geral);
    lbUf->setBuddy(cbUf);
    form->addRow(new QLabel(QStringLiteral("Código"), geral), edCodigo);
    form->addRow(lbDescricao, edDescricao);
    form->addRow(lbUf, cbUf);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(abas);
}

void TFrmCadCidade::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) {
        if (const auto c = CarregaCidade(Dm(), sCodigo)) {
            edCodigo->setText(QString::number(c->codigo));
            edDescricao->setText(c->descricao);
            // A state that isn't in the list gives index -1, which leaves the combo with nothing
            // selected.
            cbUf->setCurrentIndex(int(UnidadesFederativas().indexOf(c->uf)));
        }
        if (sAcao == 3) somenteLeituraFrm();
    } else {
        // A new city has no row to load, so just the state is preset.
        cbUf->setCurrentIndex(int(UnidadesFederativas().indexOf(QStringLiteral("PR"))));
    }
    edDescricao->setFocus();
}

void TFrmCadCidade::btGravarClick()
{
    if (VerificaObrigatorios(this)) return;
    btGravar->setEnabled(false);
    try {
        if (sAcao == 1) {
            // The insert returns the new code, which replaces sCodigo.
            sCodigo = InsereCidade(Dm(), edDescricao->text(), cbUf->currentText());
            bConfirmou = true;
        } else if (sAcao == 2) {
            AlteraCidade(Dm(), sCodigo, edDescricao->text(), cbUf->currentText());
            bConfirmou = true;
        }
        btGravar->setEnabled(true);
        accept();
    } catch (const ErroBanco &e) {
        // The dialog stays open with the typed values so the user can try again. The log gets the
        // database text and the SQL, the user a general message.
        btGravar->setEnabled(true);
        GravaLogErro(e.mensagem(), e.sql(), objectName());
        Mensagem(QStringLiteral("Erro ao concluir essa operação"), MsgErro);
    }
}

void AbreCidades(QWidget *owner) { AbreFormulario<TFrmCidade>(owner, 0, 0, 0); }

}  // namespace velkor

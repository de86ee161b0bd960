/*
 * Lists the suppliers the logged-in user may see and edits one of them. In the list, AntesPesquisa
 * adds the user's filter to the search and each change of row refreshes a detail page. In the
 * editor, the person type decides the captions and the document mask, so AjustaTipoPessoa has to
 * run before a document number is put in its field. CarregaFornecedor fills the widgets and
 * dados() reads them back for GravaFornecedor, so the two must cover the same fields.
 */
#include "admin/frmfornecedor.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/forms/consultas.h"
#include "core/base/sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// textEdited comes only from the user's typing, so the setText inside the handler doesn't call it
// again and loaded values keep their case. setText moves the cursor to the end, hence the saved
// position: typing x into "ABC" after the B gives "ABXC" with the cursor still at 3.
void maiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
}

// The stored form keeps the mask's separators; an edit with no digit typed is empty.
// "999\.999\.999\-99;1;_" as a Qt input mask.
QString mascaraQt(const QString &mascara)
{
    // Takes the part before the first semicolon, 999\.999\.999\-99, drops the backslashes to get
    // 999.999.999-99 and appends ";_" as the blank character. Qt takes the dot and the hyphen as
    // separators without an escape.
    QString m = mascara.section(u';', 0, 0);
    m.remove(u'\\');
    return m + QStringLiteral(";_");
}

// Length 0 sets no limit, as for the masked fields and the codes.
TZNEdit *edit(QWidget *pai, const QString &nome, int tamanho, bool maiusculo)
{
    auto *e = new TZNEdit(pai);
    e->setObjectName(nome);
    if (tamanho > 0) e->setMaxLength(tamanho);
    if (maiusculo) maiusculas(e);
    return e;
}

}  // namespace

TFrmFornecedor::TFrmFornecedor(QWidget *owner) : TFrmPadrao(owner)
{
    setObjectName(QStringLiteral("FrmFornecedor"));
    setWindowTitle(QStringLiteral("Fornecedor"));
    sSqlQAux = ConsultaFornecedores();
    Campos = {
        Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("PES_RAZAO"), QStringLiteral("Razão Social"), 0),
        Campo(QStringLiteral("PES_RAZFANT"), QStringLiteral("Nome"), 2),
    };
    SVarConsulta = QStringLiteral("PES_CODIGO");
    // Set before Inicializa() runs, together with the query, the columns and the editor class.
    sTagPermissao = 1006;
    SAcaoClasse = Fabrica<TFrmCadFornecedor>();

    btDetalhe->setVisible(true);
    auto *pagina = new QWidget(pcDetalhe);
    auto *form = new QFormLayout(pagina);
    // Adds one captioned, empty label to the detail page and returns it, so that MostraComplemento
    // can fill it later.
    const auto rotulo = [pagina, form](const QString &titulo) {
        auto *l = new QLabel(pagina);
        form->addRow(titulo, l);
        return l;
    };
    lbEndereco = rotulo(QStringLiteral("Endereço"));
    lbCep = rotulo(QStringLiteral("CEP"));
    lbBairro = rotulo(QStringLiteral("Bairro"));
    lbCidade = rotulo(QStringLiteral("Cidade"));
    lbFone = rotulo(QStringLiteral("Fone"));
    lbFone2 = rotulo(QStringLiteral("Fone 2"));
    lbFone3 = rotulo(QStringLiteral("Fone 3"));
    pcDetalhe->addTab(pagina, QStringLiteral("Informações complementares"));
    // Connected after the labels exist, because the slot writes to all of them. The connection
    // belongs to the grid's present selection model and would have to be made again if that object
    // were replaced.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmFornecedor::MostraComplemento);
    Inicializa();
}

// With no current row the index is -1 and each label is blanked, so the details of an earlier
// supplier don't linger. The second and third phones come from PES_CELULAR and PES_SAC.
void TFrmFornecedor::MostraComplemento()
{
    const int linha = dbResultado->currentIndex().row();
    const auto campo = [this, linha](const char *nome) {
        return linha < 0 ? QString() : valor(linha, QString::fromLatin1(nome));
    };
    lbEndereco->setText(campo("PES_ENDERECO"));
    lbCep->setText(campo("PES_CEP"));
    lbBairro->setText(campo("PES_BAIRRO"));
    lbCidade->setText(campo("CID_DESCRICAO"));
    lbFone->setText(campo("PES_FONE"));
    lbFone2->setText(campo("PES_CELULAR"));
    lbFone3->setText(campo("PES_SAC"));
}

// The condition and its values come from the same filter and must be replaced together, or the
// values would no longer match the condition.
void TFrmFornecedor::AntesPesquisa()
{
    const FiltroSql filtro = FiltroFornecedoresUsuario(Dm(), sessao().InfoUsuario.Usr_Codigo);
    sSqlExtra = filtro.condicao;
    sValoresExtra = filtro.valores;
}

void TFrmFornecedor::Excluir() { ExcluiFornecedor(Dm(), codigoAtual(), Label16->text()); }

TFrmCadFornecedor::TFrmCadFornecedor(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de fornecedor"));
    auto *geral = new QWidget(corpo);
    auto *form = new QFormLayout(geral);

    edCodigo = edit(geral, QStringLiteral("edCodigo"), 0, false);
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    CbTipo = new QComboBox(geral);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->addItems({QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
    CbTipo->setToolTip(QStringLiteral("Escolha o tipo de pessoa:  Física ou Jurídica"));
    // Chosen before the signal is connected, so CbTipoChange doesn't run while the labels are
    // still missing. The call at the end of the constructor applies this type.
    CbTipo->setCurrentIndex(1);
    edRazao = edit(geral, QStringLiteral("edRazao"), 100, true);
    edFantasia = edit(geral, QStringLiteral("edFantasia"), 100, true);
    edCpfCnpj = edit(geral, QStringLiteral("edCpfCnpj"), 0, false);
    edRgIe = edit(geral, QStringLiteral("edRgIe"), 20, true);
    edFone = edit(geral, QStringLiteral("edFone"), 0, false);
    edFax = edit(geral, QStringLiteral("edFax"), 0, false);
    edSac = edit(geral, QStringLiteral("edSac"), 0, false);
    // Ten digits each, two for the area code and eight for the number.
    for (TZNEdit *f : {edFone, edFax, edSac}) f->setInputMask(QStringLiteral("(99) 9999-9999;_"));
    edCep = edit(geral, QStringLiteral("edCep"), 0, false);
    edCep->setInputMask(QStringLiteral("99.999-999;_"));
    edEndereco = edit(geral, QStringLiteral("edEndereco"), 100, true);
    edNumero = edit(geral, QStringLiteral("edNumero"), 15, false);
    edBairro = edit(geral, QStringLiteral("edBairro"), 100, false);
    edComplemento = edit(geral, QStringLiteral("edComplemento"), 100, false);
    edCidade = edit(geral, QStringLiteral("edCidade"), 0, false);
    edCidade->SomenteNumero = true;
    btConCidade = new QPushButton(QStringLiteral("..."), geral);
    btConCidade->setObjectName(QStringLiteral("btConCidade"));
    // Push buttons in a dialog are auto-default, so without this Enter could open the lookup
    // instead of reaching the dialog's own default button.
    btConCidade->setAutoDefault(false);
    edCidade->btConsulta = btConCidade;
    edCidadeDesc = edit(geral, QStringLiteral("edCidadeDesc"), 0, false);
    edCidadeDesc->setReadOnly(true);
    edCidadeDesc->setFocusPolicy(Qt::NoFocus);
    edEmail = edit(geral, QStringLiteral("edEmail"), 500, true);
    edCentroCusto = edit(geral, QStringLiteral("edCentroCusto"), 0, false);
    edCentroCusto->SomenteNumero = true;
    btConCentroCusto = new QPushButton(QStringLiteral("..."), geral);
    btConCentroCusto->setObjectName(QStringLiteral("btConCentroCusto"));
    btConCentroCusto->setAutoDefault(false);
    edCentroCusto->btConsulta = btConCentroCusto;
    edCentroCustoDesc = edit(geral, QStringLiteral("edCentroCustoDesc"), 0, false);
    edCentroCustoDesc->setReadOnly(true);
    edCentroCustoDesc->setFocusPolicy(Qt::NoFocus);
    mmObservacao = new TMemoFormatado(geral);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->TextoMaiusculo = true;

    // These four labels get no caption here, since it depends on the person type and is set by
    // AjustaTipoPessoa.
    LbRazaoNome = new QLabel(geral);
    LbRazaoNome->setBuddy(edRazao);
    DefineTag(LbRazaoNome, 1);
    LbFantasiaApelido = new QLabel(geral);
    LbFantasiaApelido->setBuddy(edFantasia);
    DefineTag(LbFantasiaApelido, 1);
    LbCNPJCPF = new QLabel(geral);
    LbCNPJCPF->setBuddy(edCpfCnpj);
    LbIERG = new QLabel(geral);
    LbIERG->setBuddy(edRgIe);

    // Lays out a code, its button and an optional description. The stretches 1 and 3 give the
    // description three times the code's share of the spare width.
    const auto linha = [geral](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(b);
        if (c) l->addWidget(c, 3);
        return l;
    };
    form->addRow(new QLabel(QStringLiteral("Código"), geral), edCodigo);
    form->addRow(new QLabel(QStringLiteral("Tipo"), geral), CbTipo);
    form->addRow(LbRazaoNome, edRazao);
    form->addRow(LbFantasiaApelido, edFantasia);
    form->addRow(LbCNPJCPF, edCpfCnpj);
    form->addRow(LbIERG, edRgIe);
    form->addRow(new QLabel(QStringLiteral("Fone"), geral), edFone);
    form->addRow(new QLabel(QStringLiteral("Fax"), geral), edFax);
    form->addRow(new QLabel(QStringLiteral("Sac"), geral), edSac);
    form->addRow(new QLabel(QStringLiteral("CEP"), geral), edCep);
    form->addRow(new QLabel(QStringLiteral("Endereço"), geral), edEndereco);
    form->addRow(new QLabel(QStringLiteral("Nº"), geral), edNumero);
    form->addRow(new QLabel(QStringLiteral("Bairro"), geral), edBairro);
    form->addRow(new QLabel(QStringLiteral("Complemento"), geral), edComplemento);
    form->addRow(new QLabel(QStringLiteral("Cidade"), geral), linha(edCidade, btConCidade, edCidadeDesc));
    form->addRow(new QLabel(QStringLiteral("E-Mail"), geral), edEmail);
    form->addRow(new QLabel(QStringLiteral("C.Custos"), geral), linha(edCentroCusto, btConCentroCusto, edCentroCustoDesc));
    auto *grupo = new QGroupBox(QStringLiteral("Observação"), geral);
    (new QVBoxLayout(grupo))->addWidget(mmObservacao);
    form->addRow(grupo);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(geral);

    connect(CbTipo, &QComboBox::currentIndexChanged, this, &TFrmCadFornecedor::CbTipoChange);
    connect(btConCidade, &QPushButton::clicked, this, &TFrmCadFornecedor::btConCidadeClick);
    connect(btConCentroCusto, &QPushButton::clicked, this, &TFrmCadFornecedor::btConCentroCustoClick);
    connect(edCidade, &QLineEdit::editingFinished, this, &TFrmCadFornecedor::edCidadeExit);
    connect(edCentroCusto, &QLineEdit::editingFinished, this, &TFrmCadFornecedor::edCentroCustoExit);
    // Runs last because it writes to the labels and to edCpfCnpj.
    AjustaTipoPessoa();
}

void TFrmCadFornecedor::AjustaTipoPessoa()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    const ApresentacaoTipoPessoa a = velkor::AjustaTipoPessoa(CbTipo->currentIndex());
    LbRazaoNome->setText(a.razao);
    LbFantasiaApelido->setText(a.fantasia);
    LbCNPJCPF->setText(a.cpfCnpj);
    LbIERG->setText(a.rgIe);
    edCpfCnpj->setInputMask(mascaraQt(a.mascara));
}

void TFrmCadFornecedor::CbTipoChange() { AjustaTipoPessoa(); }

// A new supplier only needs the captions and mask, while the loading path sets them itself.
// Locking for mode 3 comes after the fields are filled.
void TFrmCadFornecedor::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) CarregaFornecedor();
    else AjustaTipoPessoa();
    if (sAcao == 3) somenteLeituraFrm();
    edRazao->setFocus();
}

// If the record isn't found, the form stays as it was.
void TFrmCadFornecedor::CarregaFornecedor()
{
    const auto f = velkor::CarregaFornecedor(Dm(), sCodigo);
    if (!f) return;
    // A stored type other than 0 is shown as Jurídica.
    CbTipo->setCurrentIndex(f->tipo == 0 ? 0 : 1);
    // Needed even though the combo has a change signal: a stored Jurídica leaves the index at 1
    // and no signal comes. The mask must also fit the type before the document number is set
    // below.
    AjustaTipoPessoa();
    edCodigo->setText(QString::number(f->codigo));
    edRazao->setText(f->razao);
    edFantasia->setText(f->nome);
    edCpfCnpj->setText(f->cpfCnpj);
    edRgIe->setText(f->rgIe);
    edFone->setText(f->fone);
    // The Fax field holds celular, as the Complemento field holds referencia. dados() uses the
    // same pairs.
    edFax->setText(f->celular);
    edSac->setText(f->sac);
    edCep->setText(f->cep);
    edEndereco->setText(f->endereco);
    edNumero->setText(f->numero);
    edBairro->setText(f->bairro);
    edComplemento->setText(f->referencia);
    edCidade->setText(f->cidade > 0 ? QString::number(f->cidade) : QString());
    edEmail->setText(f->email);
    mmObservacao->setPlainText(f->observacao);
    edCentroCusto->setText(f->centroCusto > 0 ? QString::number(f->centroCusto) : QString());
    // Setting the codes from code doesn't raise editingFinished, so the descriptions are looked up
    // by calling the exit handlers directly.
    edCidadeExit();
    edCentroCustoExit();
}

// Masked fields go through TextoDigitado, since their text() contains the separators even when
// nothing was typed.
DadosFornecedor TFrmCadFornecedor::dados() const
{
    DadosFornecedor f;
    f.codigo = sCodigo;
    f.tipo = CbTipo->currentIndex();
    f.razao = edRazao->text();
    f.nome = edFantasia->text();
    f.cpfCnpj = TextoDigitado(edCpfCnpj);
    f.rgIe = edRgIe->text();
    f.fone = TextoDigitado(edFone);
    f.celular = TextoDigitado(edFax);
    f.sac = TextoDigitado(edSac);
    f.cep = TextoDigitado(edCep);
    f.endereco = edEndereco->text();
    f.numero = edNumero->text();
    f.bairro = edBairro->text();
    f.referencia = edComplemento->text();
    // A blank code becomes 0, and CarregaFornecedor shows 0 as blank again. The cost centre below
    // works the same way.
    f.cidade = edCidade->text().trimmed().toLongLong();
    f.email = edEmail->text();
    f.observacao = mmObservacao->toPlainText();
    f.centroCusto = edCentroCusto->text().trimmed().toLongLong();
    return f;
}

// The required-field check comes first and a positive answer stops the save. f is passed as a
// variable because its code is read back afterwards.
void TFrmCadFornecedor::btGravarClick()
{
    if (VerificaObrigatorios(this)) return;
    // Blocks a second click during the save, and is undone before the result is tested so that a
    // refused save can be retried.
    btGravar->setEnabled(false);
    DadosFornecedor f = dados();
    const bool ok = GravaFornecedor(Dm(), sAcao, f);
    btGravar->setEnabled(true);
    if (!ok) return;
    // Only insert and edit report a confirmed change and take over the code; the dialog closes in
    // any mode once GravaFornecedor succeeds.
    if (sAcao == 1 || sAcao == 2) {
        sCodigo = f.codigo;
        bConfirmou = true;
    }
    accept();
}

// Kinds 1 and 13 are the ones the company editor names F2Cidade and F2CentroCusto.
void TFrmCadFornecedor::btConCidadeClick() { ConsultaF2(1, edCidade); }
void TFrmCadFornecedor::btConCentroCustoClick() { ConsultaF2(13, edCentroCusto); }

// The description is cleared first, so a code that isn't found doesn't keep the name of the
// previous city.
void TFrmCadFornecedor::edCidadeExit()
{
    QString descricao;
    edCidadeDesc->clear();
    if (BuscaCidade(edCidade, descricao)) edCidadeDesc->setText(descricao);
}

// Follows the same order as edCidadeExit, for the same reason. It runs on leaving the field and at
// the end of loading.
void TFrmCadFornecedor::edCentroCustoExit()
{
    QString descricao;
    edCentroCustoDesc->clear();
    if (BuscaCentroCusto(edCentroCusto, descricao)) edCentroCustoDesc->setText(descricao);
}

void AbreFornecedores(QWidget *owner) { AbreFormulario<TFrmFornecedor>(owner, 0, 0, 0); }

}  // namespace velkor

/*
 * Shows the company list and its four-tab editor, plus a small dialog that registers a cheque
 * issuer. The list hands its query, columns and editor class to the base form, which drives them.
 * In the editor, FormShow loads the record and mostraEmpresa spreads it over the widgets; on
 * saving, empresaDaTela reads the same widgets back into an Empresa for ConfirmaEmpresa. The two
 * must stay mirror images, since a field present in just one of them would be lost or shown blank.
 * Combo positions are themselves the stored values, except for the generator, which is kept by
 * name. Both dialogs set bConfirmou just after a successful save.
 */
#include "admin/frmempresa.h"

#include "admin/campos.h"
#include "admin/emitente.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/consultas.h"
#include "core/base/mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Lookup kinds of the code fields (F2).
constexpr int F2Cidade = 1;
// These numbers are passed to ConsultaF2 as they stand and must agree with the kinds it knows.
constexpr int F2Colaborador = 5;
constexpr int F2CentroCusto = 13;

// Length 0 leaves the edit's limit alone, which suits the masked fields because the mask itself
// fixes their length. Upper case is the default, so fields that must keep the typed case have to
// pass false.
TZNEdit *edit(QWidget *pai, const char *nome, int tamanho = 0, bool maiusculas = true)
{
    auto *e = new TZNEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) e->setMaxLength(tamanho);
    if (maiusculas) ForcaMaiusculas(e);
    return e;
}

// Nine digits at most, so the largest code, 999999999, still fits the int that inteiro() returns.
TZNEdit *editCodigo(QWidget *pai, const char *nome)
{
    auto *e = edit(pai, nome, 9, false);
    e->SomenteNumero = true;
    e->BloqueiaVirgula = true;
    return e;
}

// Shows looked-up text. With no focus policy the Tab key passes straight from the code to the next
// input.
QLineEdit *descricao(QWidget *pai)
{
    auto *d = new QLineEdit(pai);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

// The order of the items matters to the callers that store the chosen index.
QComboBox *combo(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// A masked edit left blank reads as its separators only.
int inteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }
// Zero stands for "not filled in" and is shown as blank. inteiro() turns the blank back into 0,
// because toInt() gives 0 for text it can't convert, so an untouched field survives a load and a
// save unchanged.
QString textoInteiro(int v) { return v == 0 ? QString() : QString::number(v); }
// Text that fromBr can't read gives a default Money instead of an error, so a blank amount doesn't
// stop the save.
Money valor(const QLineEdit *e) { return Money::fromBr(e->text().trimmed()).value_or(Money{}); }

// The code field's F2 button and its exit lookup.
QHBoxLayout *campoConsulta(TZNEdit *codigo, QLineEdit *saida, int tipo, bool (*busca)(QLineEdit *, QString &))
{
    // The button shares the field's parent, which deletes it. Both connections use the field as
    // context and end with it.
    auto *botao = new QToolButton(codigo->parentWidget());
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    codigo->btConsulta = botao;
    QObject::connect(botao, &QToolButton::clicked, codigo, [codigo, tipo] { ConsultaF2(tipo, codigo); });
    // editingFinished comes from the user leaving the field or pressing Enter, not from setText,
    // so mostraEmpresa has to fill the descriptions itself. The result of busca isn't tested:
    // texto starts empty, and whatever the lookup leaves there replaces the old description.
    QObject::connect(codigo, &QLineEdit::editingFinished, codigo, [codigo, saida, busca] {
        QString texto;
        busca(codigo, texto);
        saida->setText(texto);
    });
    // The layout has no parent yet; the form layout takes it over in addRow. The stretch of 1
    // gives the spare width to the description.
    auto *linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(botao);
    linha->addWidget(saida, 1);
    return linha;
}

// Fixes the third argument of BuscaColaborador at 0, so that it fits the two-argument function
// pointer campoConsulta expects.
bool buscaUsuario(QLineEdit *e, QString &saida) { return BuscaColaborador(e, saida, 0); }

}  // namespace

// The list ------------------------------------------------------------------

TFrmEmpresa::TFrmEmpresa(QWidget *owner) : TFrmPadrao(owner)
{
    setObjectName(QStringLiteral("FrmEmpresa"));
    setWindowTitle(QStringLiteral("Empresa"));
    // A null emp_situacao counts as 1, so such companies are listed too. Codes of zero or less are
    // left out. The where clause is present from the start.
    sSqlQAux = QStringLiteral("select empresa.emp_codigo, empresa.emp_razao, empresa.emp_fantasia from empresa "
                              "where emp_codigo > 0 and coalesce(emp_situacao,1) = 1");
    Campos = {
        Campo(QStringLiteral("EMP_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("EMP_RAZAO"), QStringLiteral("Razão"), 2),
        Campo(QStringLiteral("EMP_FANTASIA"), QStringLiteral("Fantasia"), 2),
    };
    SVarConsulta = QStringLiteral("EMP_CODIGO");
    sTagPermissao = 0;
    // The list knows its editor through this factory alone, and it is set before Inicializa()
    // runs, like the query and the columns.
    SAcaoClasse = Fabrica<TFrmCadEmpresa>();
    Inicializa();
}

// The selected row's code is narrowed to int, the type Empresa uses for its key here.
void TFrmEmpresa::Excluir()
{
    // The re-authentication was the confirmation: no further question.
    ExcluiEmpresa(Dm(), int(codigoAtual()));
}

// The editor ------------------------------------------------------------------

TFrmCadEmpresa::TFrmCadEmpresa(QWidget *owner) : TFrmCadPadrao(owner)
{
    // Each tab page is a child of pcCadastro and each input a child of its page, so Qt deletes
    // them with the dialog and no destructor is needed.
    setObjectName(QStringLiteral("FrmCadEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro de empresa"));
    resize(720, 520);
    pcCadastro = new QTabWidget(corpo);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));

    // 1 - general
    auto *geral = new QWidget(pcCadastro);
    pcCadastro->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *fGeral = new QFormLayout(geral);
    // Filled by mostraEmpresa alone, so it stays blank while a new company is typed.
    edCodigo = edit(geral, "edCodigo");
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edRazao = edit(geral, "edRazao", 100);
    edFantasia = edit(geral, "edFantasia", 100);
    edCnpj = edit(geral, "edCnpj");
    // Each 9 takes one digit and the part after the semicolon is the blank character. The
    // separators belong to text() even when nothing is typed, which is why empresaDaTela reads the
    // masked fields through TextoDigitado.
    edCnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edIe = edit(geral, "edIe", 20);
    edEndereco = edit(geral, "edEndereco", 100);
    edNumero = edit(geral, "edNumero", 10);
    edComplemento = edit(geral, "edComplemento", 60);
    edBairro = edit(geral, "edBairro", 60);
    edCep = edit(geral, "edCep");
    edCep->setInputMask(QStringLiteral("99.999-999;_"));
    edCidade = editCodigo(geral, "edCidade");
    edDescCidade = descricao(geral);
    edFone = edit(geral, "edFone");
    edFone->setInputMask(QStringLiteral("(99) 9999-9999;_"));
    edFax = edit(geral, "edFax");
    edFax->setInputMask(QStringLiteral("(99) 9999-9999;_"));
    lbRazao = new QLabel(QStringLiteral("Razão"), geral);
    // The buddy ties the label to its edit. Here just this label and the cost centre's get both a
    // buddy and tag 1.
    lbRazao->setBuddy(edRazao);
    DefineTag(lbRazao, 1);
    fGeral->addRow(QStringLiteral("Código"), edCodigo);
    fGeral->addRow(lbRazao, edRazao);
    fGeral->addRow(QStringLiteral("Fantasia"), edFantasia);
    fGeral->addRow(QStringLiteral("CNPJ"), edCnpj);
    fGeral->addRow(QStringLiteral("I.E"), edIe);
    fGeral->addRow(QStringLiteral("Endereço"), edEndereco);
    fGeral->addRow(QStringLiteral("Nº"), edNumero);
    fGeral->addRow(QStringLiteral("Complemento"), edComplemento);
    fGeral->addRow(QStringLiteral("Bairro"), edBairro);
    fGeral->addRow(QStringLiteral("CEP"), edCep);
    fGeral->addRow(QStringLiteral("Cidade"), campoConsulta(edCidade, edDescCidade, F2Cidade, &BuscaCidade));
    fGeral->addRow(QStringLiteral("Telefone"), edFone);
    fGeral->addRow(QStringLiteral("Fax"), edFax);
    // Copies the name only into a blank trade name, so one already typed or loaded isn't
    // overwritten.
    connect(edRazao, &QLineEdit::editingFinished, this, [this] {
        if (edFantasia->text().trimmed().isEmpty()) edFantasia->setText(edRazao->text());
    });

    // 2 - settings
    auto *config = new QWidget(pcCadastro);
    pcCadastro->addTab(config, QStringLiteral("&2 - Configurações"));
    auto *fConfig = new QFormLayout(config);
    edVlrRemocao = new TeditNumerico(config);
    edVlrRemocao->setObjectName(QStringLiteral("edVlrRemocao"));
    edVlrTxAdesao = new TeditNumerico(config);
    edVlrTxAdesao->setObjectName(QStringLiteral("edVlrTxAdesao"));
    // Both amounts work with two decimals. They are shown with toBr() and read back with fromBr(),
    // so the text must stay in the Brazilian number format.
    for (TeditNumerico *v : {edVlrRemocao, edVlrTxAdesao}) {
        v->CasaDecimal = 2;
        v->MostraTexto = true;
    }
    ckGlobal = new QCheckBox(QStringLiteral("Participa do Global"), config);
    ckGlobal->setObjectName(QStringLiteral("ckGlobal"));
    edCentroCusto = editCodigo(config, "edCentroCusto");
    edDescCentroCusto = descricao(config);
    lbCentroCusto = new QLabel(QStringLiteral("C.Custo"), config);
    lbCentroCusto->setBuddy(edCentroCusto);
    DefineTag(lbCentroCusto, 1);
    edColTarefa = editCodigo(config, "edColTarefa");
    edDescColTarefa = descricao(config);
    edCarencia = editCodigo(config, "edCarencia");
    edCarenciaAtraso = editCodigo(config, "edCarenciaAtraso");
    // Starts empty; its names come from the database at the end of the constructor.
    cbGerador = combo(config, "cbGerador", {});
    ckAlteraTxAdesao = new QCheckBox(QStringLiteral("permite alterar tx. de adesão"), config);
    ckAlteraTxAdesao->setObjectName(QStringLiteral("ckAlteraTxAdesao"));
    ckDocAuxAssociado = new QCheckBox(QStringLiteral("Impressos auxiliares associado"), config);
    ckDocAuxAssociado->setObjectName(QStringLiteral("ckDocAuxAssociado"));
    // The index is what gets stored: 0 is NENHUMA, 1 TALIVEX and 2 GANDREL. Add new entries at the
    // end, or the saved companies would change their choice.
    cbGuiaConsulta = combo(config, "cbGuiaConsulta",
                           {QStringLiteral("NENHUMA"), QStringLiteral("TALIVEX"), QStringLiteral("GANDREL")});
    // Stored by index as well, from 0 for MATRICIAL to 7 for the DASTEM slip. Reordering the list
    // would change the meaning of saved records.
    cbCarne = combo(config, "cbCarne",
                    {QStringLiteral("MATRICIAL"), QStringLiteral("LASER COM BARRAS"),
                     QStringLiteral("BOLETO SEM VALIDADE TALIVEX"), QStringLiteral("BOLETO SEM VALIDADE GANDREL"),
                     QStringLiteral("BOLETO SEM VALIDADE CORVASH"), QStringLiteral("BOLETO SEM VALIDADE TORMIX"),
                     QStringLiteral("BOLETO SEM VALIDADE KIRVO"), QStringLiteral("BOLETO SEM VALIDADE DASTEM")});
    // The same rule holds for these six, stored as 0 to 5.
    cbCarterinha = combo(config, "cbCarterinha",
                         {QStringLiteral("TALIVEX (LASER)"), QStringLiteral("ORBETA (MATRICIAL)"),
                          QStringLiteral("GANDREL (LASER)"), QStringLiteral("CORVASH (LASER)"),
                          QStringLiteral("TORMIX (LASER)"), QStringLiteral("KIRVO(LASER)")});
    auto *grupoGerador = new QGroupBox(QStringLiteral("Para cadastro de associado"), config);
    auto *fGerador = new QFormLayout(grupoGerador);
    fGerador->addRow(QStringLiteral("Gerador"), cbGerador);
    fConfig->addRow(QStringLiteral("Vlr. Remoção"), edVlrRemocao);
    fConfig->addRow(QStringLiteral("Tx. Adesão"), edVlrTxAdesao);
    fConfig->addRow(QString(), ckGlobal);
    fConfig->addRow(lbCentroCusto, campoConsulta(edCentroCusto, edDescCentroCusto, F2CentroCusto, &BuscaCentroCusto));
    fConfig->addRow(QStringLiteral("Col. Tarefa"), campoConsulta(edColTarefa, edDescColTarefa, F2Colaborador, &buscaUsuario));
    fConfig->addRow(QStringLiteral("Carência"), edCarencia);
    fConfig->addRow(QStringLiteral("C.Atraso"), edCarenciaAtraso);
    // The hint is just text for the user. No conversion happens in this form: 6 is saved as 6 and
    // 30 as 30, and whoever reads the value must apply the distinction.
    fConfig->addRow(QString(), new QLabel(QStringLiteral("< 12 = mês > 12 igual a dias"), config));
    fConfig->addRow(grupoGerador);
    fConfig->addRow(QString(), ckAlteraTxAdesao);
    fConfig->addRow(QString(), ckDocAuxAssociado);
    fConfig->addRow(QStringLiteral("Guia de consulta"), cbGuiaConsulta);
    fConfig->addRow(QStringLiteral("Carnê"), cbCarne);
    fConfig->addRow(QStringLiteral("Carterinha"), cbCarterinha);

    // 3 - contract models (positions 11 to 17 of the flag string)
    auto *contratos = new QWidget(pcCadastro);
    pcCadastro->addTab(contratos, QStringLiteral("3 - Contratos"));
    auto *vContratos = new QVBoxLayout(contratos);
    // Each pair is a group title and a check box caption. An empty title puts the box straight on
    // the page, a filled one gives it a group box of its own.
    const std::pair<QString, QString> modelos[7] = {
        {QString(), QStringLiteral("Contrato Talivex Mod I")},  {QString(), QStringLiteral("Contrato Orbeta Mod. I")},
        {QString(), QStringLiteral("Contrato Orbeta Mod. II")}, {QString(), QStringLiteral("Contrato Gandrel")},
        {QStringLiteral("Tormix"), QStringLiteral("Contrato")}, {QStringLiteral("Kirvo"), QStringLiteral("Contrato")},
        {QStringLiteral("Dastem"), QStringLiteral("Contrato")},
    };
    // Index i is also the index in parametro.contratos, so the first box stands for position 11
    // and the last, i = 6, for position 17. The order of modelos must therefore not change.
    for (int i = 0; i < 7; ++i) {
        QWidget *pai = contratos;
        if (!modelos[i].first.isEmpty()) {
            auto *grupo = new QGroupBox(modelos[i].first, contratos);
            // Constructed with the group as parent, the layout installs itself there, and
            // pai->layout() finds it again when the check box is added.
            new QVBoxLayout(grupo);
            vContratos->addWidget(grupo);
            pai = grupo;
        }
        ckContratos[i] = new QCheckBox(modelos[i].second, pai);
        ckContratos[i]->setObjectName(QStringLiteral("ckContrato%1").arg(i + 1));
        (pai == contratos ? vContratos : static_cast<QVBoxLayout *>(pai->layout()))->addWidget(ckContratos[i]);
    }
    vContratos->addStretch();

    // 4 - the company's mail account
    auto *mail = new QWidget(pcCadastro);
    pcCadastro->addTab(mail, QStringLiteral("&4 - Configuração de e-mail"));
    auto *fMail = new QFormLayout(mail);
    // Server and user keep the case in which they are typed, hence the false.
    edMailSmtp = edit(mail, "edMailSmtp", 1000, false);
    edMailUsuario = edit(mail, "edMailUsuario", 1000, false);
    // A plain QLineEdit, without the upper-case rule that edit() applies by default, because a
    // password depends on its case.
    edMailSenha = new QLineEdit(mail);
    edMailSenha->setObjectName(QStringLiteral("edMailSenha"));
    edMailSenha->setEchoMode(QLineEdit::Password);
    edMailPorta = editCodigo(mail, "edMailPorta");
    // Raises the nine digits set by editCodigo to ten. The port travels as text, so the int range
    // doesn't limit it.
    edMailPorta->setMaxLength(10);
    ckMailSsl = new QCheckBox(QStringLiteral("SSL"), mail);
    ckMailSsl->setObjectName(QStringLiteral("ckMailSsl"));
    ckMailTls = new QCheckBox(QStringLiteral("TLS"), mail);
    ckMailTls->setObjectName(QStringLiteral("ckMailTls"));
    fMail->addRow(QStringLiteral("SMTP"), edMailSmtp);
    fMail->addRow(QStringLiteral("Usuario"), edMailUsuario);
    fMail->addRow(QStringLiteral("Senha"), edMailSenha);
    fMail->addRow(QStringLiteral("Porta"), edMailPorta);
    fMail->addRow(QString(), ckMailSsl);
    fMail->addRow(QString(), ckMailTls);

    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcCadastro);

    // Loaded in the constructor so that the names are there before FormShow selects one of them.
    cbGerador->addItems(CarregaGeradores(Dm()));
}

// Modes 2 and 3 load the record, and any other mode starts on the first generator. If the record
// isn't found, the fields simply stay as built.
void TFrmCadEmpresa::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) {
        if (const auto e = CarregaEmpresa(Dm(), int(sCodigo))) mostraEmpresa(*e);
        // Locked only after the fields are filled, and only for viewing.
        if (sAcao == 3) somenteLeituraFrm();
    } else if (cbGerador->count() > 0) {
        cbGerador->setCurrentIndex(0);
    }
    // The first page must be current before edRazao, which sits on it, gets the focus.
    pcCadastro->setCurrentIndex(0);
    edRazao->setFocus();
}

// Selects the stored name. With "A" and "B" in the list, a stored "B " is trimmed and selects
// index 1, and a blank name selects index 0. findText compares the whole text and its case.
void TFrmCadEmpresa::selecionaGerador(const QString &nome)
{
    const int i = cbGerador->findText(nome.trimmed());
    if (i >= 0) {
        cbGerador->setCurrentIndex(i);
    } else if (nome.trimmed().isEmpty()) {
        if (cbGerador->count() > 0) cbGerador->setCurrentIndex(0);
    } else {
        // A generator the database no longer lists stays visible; saving is
        // refused until one of the list is chosen.
        cbGerador->insertItem(0, nome.trimmed());
        cbGerador->setCurrentIndex(0);
    }
}

// Assigning text from code doesn't raise editingFinished, so neither the lookups nor the copy of
// the name into the trade name run while this fills the form.
void TFrmCadEmpresa::mostraEmpresa(const Empresa &e)
{
    edCodigo->setText(QString::number(e.codigo));
    edRazao->setText(e.razao);
    edFantasia->setText(e.fantasia);
    edCnpj->setText(e.cnpj);
    edIe->setText(e.ie);
    edEndereco->setText(e.endereco);
    edNumero->setText(e.numero);
    edComplemento->setText(e.complemento);
    edBairro->setText(e.bairro);
    edCep->setText(e.cep);
    // A code of 0 means none and appears as a blank field.
    edCidade->setText(textoInteiro(e.cidCodigo));
    edFone->setText(e.fone);
    edFax->setText(e.fax);
    edVlrRemocao->setText(e.vlrRemocao.toBr());
    edVlrTxAdesao->setText(e.vlrTxAdesao.toBr());
    ckGlobal->setChecked(e.global);
    edCentroCusto->setText(textoInteiro(e.ctcCodigo));
    edColTarefa->setText(textoInteiro(e.colTarefa));
    edCarencia->setText(textoInteiro(e.diasCarCad));
    edCarenciaAtraso->setText(textoInteiro(e.diasCarAtraso));
    selecionaGerador(e.geradorAssoc);
    ckAlteraTxAdesao->setChecked(e.alteraTxAdesao);
    ckDocAuxAssociado->setChecked(e.docAuxAssociado);
    cbGuiaConsulta->setCurrentIndex(e.guiaConsulta);
    // An index past the end of the list falls back to the first item. With eight items, 7 selects
    // the last one and 8 gives 0. The card model below follows the same rule with six.
    cbCarne->setCurrentIndex(e.parametro.carne < cbCarne->count() ? e.parametro.carne : 0);
    cbCarterinha->setCurrentIndex(e.parametro.carterinha < cbCarterinha->count() ? e.parametro.carterinha : 0);
    for (int i = 0; i < 7; ++i) ckContratos[i]->setChecked(e.parametro.contratos[i]);
    edMailSmtp->setText(e.mailSmtp);
    edMailUsuario->setText(e.mailUsuario);
    edMailSenha->setText(e.mailSenha);
    edMailPorta->setText(e.mailPorta);
    ckMailSsl->setChecked(e.mailSsl);
    ckMailTls->setChecked(e.mailTls);

    // The descriptions, as on leaving their fields.
    QString texto;
    // A blank code skips the lookup and leaves the description empty.
    if (!edCidade->text().isEmpty()) BuscaCidade(edCidade, texto);
    edDescCidade->setText(texto);
    // The same string serves three lookups and is cleared between them, otherwise a skipped lookup
    // would show the previous field's description.
    texto.clear();
    if (!edColTarefa->text().isEmpty()) BuscaColaborador(edColTarefa, texto, 0);
    edDescColTarefa->setText(texto);
    texto.clear();
    if (!edCentroCusto->text().isEmpty()) BuscaCentroCusto(edCentroCusto, texto);
    edDescCentroCusto->setText(texto);
}

// Reads the widgets without checking them; btGravarClick has already run the required-field check.
Empresa TFrmCadEmpresa::empresaDaTela() const
{
    Empresa e;
    // A new company goes out with code 0; an existing one keeps the code the dialog was opened
    // with.
    e.codigo = sAcao == 1 ? 0 : int(sCodigo);
    e.razao = edRazao->text();
    e.fantasia = edFantasia->text();
    e.cnpj = TextoDigitado(edCnpj);
    e.ie = edIe->text();
    e.endereco = edEndereco->text();
    e.numero = edNumero->text();
    e.complemento = edComplemento->text();
    e.bairro = edBairro->text();
    e.cep = TextoDigitado(edCep);
    e.cidCodigo = inteiro(edCidade);
    e.fone = TextoDigitado(edFone);
    e.fax = TextoDigitado(edFax);
    e.vlrRemocao = valor(edVlrRemocao);
    e.vlrTxAdesao = valor(edVlrTxAdesao);
    e.global = ckGlobal->isChecked();
    e.ctcCodigo = inteiro(edCentroCusto);
    e.colTarefa = inteiro(edColTarefa);
    e.diasCarCad = inteiro(edCarencia);
    e.diasCarAtraso = inteiro(edCarenciaAtraso);
    // Stored by name, unlike the other combos, so the order of the generators may change freely.
    e.geradorAssoc = cbGerador->currentText();
    e.alteraTxAdesao = ckAlteraTxAdesao->isChecked();
    e.docAuxAssociado = ckDocAuxAssociado->isChecked();
    // currentIndex() is -1 when nothing is selected. The max turns that into 0, the first option,
    // so no negative value reaches the record.
    e.guiaConsulta = std::max(0, cbGuiaConsulta->currentIndex());
    e.parametro.carne = std::max(0, cbCarne->currentIndex());
    e.parametro.carterinha = std::max(0, cbCarterinha->currentIndex());
    for (int i = 0; i < 7; ++i) e.parametro.contratos[i] = ckContratos[i]->isChecked();
    e.mailSmtp = edMailSmtp->text();
    e.mailUsuario = edMailUsuario->text();
    e.mailSenha = edMailSenha->text();
    e.mailPorta = edMailPorta->text();
    e.mailSsl = ckMailSsl->isChecked();
    e.mailTls = ckMailTls->isChecked();
    return e;
}

// Outside insert and edit the button just closes the dialog, and bConfirmou isn't touched. A
// refused save returns early and leaves the dialog open with all that was typed.
void TFrmCadEmpresa::btGravarClick()
{
    if (sAcao != 1 && sAcao != 2) {
        accept();
        return;
    }
    if (VerificaObrigatorios(this)) return;
    // Keeps a second click from starting another save while ConfirmaEmpresa runs. It is enabled
    // again before the result is tested, so that the user can retry after a refusal.
    btGravar->setEnabled(false);
    Empresa e = empresaDaTela();
    const bool gravou = ConfirmaEmpresa(Dm(), e);
    btGravar->setEnabled(true);
    if (!gravou) return;
    // Taken from e after the call, because an insert went in with code 0.
    sCodigo = e.codigo;
    bConfirmou = true;
    accept();
}

// Cheque issuer -----------------------------------------------------------------

TFrmCadEmitente::TFrmCadEmitente(QWidget *owner, const QString &conta, const QString &agencia, const QString &banco)
    : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadEmitente"));
    setWindowTitle(QStringLiteral("Cadastro de emitente"));
    // Puts the dialog in insert mode with no record. It has no loading path, and btGravarClick
    // goes straight to InsereEmitente.
    DefineModo(1, 0);
    auto *form = new QFormLayout(corpo);
    edBanco = edit(corpo, "edBanco", 20);
    edAgencia = edit(corpo, "edAgencia", 20);
    edConta = edit(corpo, "edConta", 20);
    edEmitente = edit(corpo, "edEmitente", 100);
    cbTipo = combo(corpo, "cbTipo", {QStringLiteral("Física"), QStringLiteral("Jurídica")});
    edCpfCnpj = edit(corpo, "edCpfCnpj");
    edRgIe = edit(corpo, "edRgIe", 20);
    form->addRow(QStringLiteral("Banco"), edBanco);
    form->addRow(QStringLiteral("Agência"), edAgencia);
    form->addRow(QStringLiteral("Conta"), edConta);
    form->addRow(QStringLiteral("Emitente"), edEmitente);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(QStringLiteral("CPF/CNPJ"), edCpfCnpj);
    form->addRow(QStringLiteral("RG/IE"), edRgIe);
    // Index 1, Jurídica, asks for the 14 digits of a CNPJ; anything else asks for the 11 of a CPF.
    const auto mascara = [this](int tipo) {
        edCpfCnpj->setInputMask(tipo == 1 ? QStringLiteral("99.999.999/9999-99;_") : QStringLiteral("999.999.999-99;_"));
    };
    // The combo already stands at index 0 and the signal comes only on a change, so the first mask
    // has to be set by hand.
    mascara(0);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, mascara);
    // The account data comes from the caller but stays editable, and saving reads it back from the
    // edits.
    edBanco->setText(banco);
    edAgencia->setText(agencia);
    edConta->setText(conta);
}

// Bank, branch and account are already filled in, so typing starts at the issuer's name.
void TFrmCadEmitente::FormShow()
{
    TFrmCadPadrao::FormShow();
    edEmitente->clear();
    edEmitente->setFocus();
}

void TFrmCadEmitente::btGravarClick()
{
    btGravar->setEnabled(false);
    NovoEmitente n;
    n.banco = edBanco->text();
    n.agencia = edAgencia->text();
    n.conta = edConta->text();
    n.nome = edEmitente->text();
    n.cpfCnpj = TextoDigitado(edCpfCnpj);
    n.rgIe = edRgIe->text();
    // Returns the new issuer's code, with 0 meaning that nothing was inserted. In that case the
    // dialog stays open at the bank field.
    const int codigo = InsereEmitente(Dm(), n);
    btGravar->setEnabled(true);
    if (codigo == 0) {
        edBanco->setFocus();
        return;
    }
    // The caller reads the new issuer from these members once the dialog closes. They are set only
    // after a successful insert, so bConfirmou tells whether they hold anything.
    iCodEmitente = codigo;
    sEmitente = n.nome;
    sCpfCnpj = n.cpfCnpj;
    SRgIe = n.rgIe;
    bConfirmou = true;
    accept();
}

void AbreEmpresas(QWidget *owner) { AbreFormulario<TFrmEmpresa>(owner, 0, 0, 0); }

}  // namespace velkor

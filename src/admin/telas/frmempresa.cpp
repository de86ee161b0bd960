/*
 * Lists the companies, edits one of them on four tabs, and registers a cheque issuer. The list is
 * configuration only: listaEmpresas hands the base form its query, columns, key, editor factory
 * and delete routine. In the company editor ligaCampos pairs the controls with Empresa members;
 * Carrega then shows a record through m_campos, and Grava reads the controls back over a copy of
 * m_empresa before ConfirmaEmpresa accepts or refuses it. The generator combo must be filled
 * before a record is shown, because selecionaGerador searches it. The issuer editor only inserts
 * and leaves its result in its own members.
 */
#include "admin/telas/frmempresa.h"

#include "admin/telas/campos.h"
#include "admin/emitente.h"
#include "core/components/criacampos.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/campoconsulta.h"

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
// The same kind, 5, goes with "Usuario" in the "Deslogar usuário" dialog, so the two lookups must
// change together.
constexpr int F2Colaborador = 5;
constexpr int F2CentroCusto = 13;

}  // namespace

// The list ------------------------------------------------------------------

static ConfiguracaoLista listaEmpresas()
{
    // Everything specific to companies is set in this one object, so a new column or another
    // editor is a change here and not in the form class.
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmEmpresa");
    c.titulo = QStringLiteral("Empresa");
    c.sql = ConsultaEmpresas();
    c.campos = {
        Campo(QStringLiteral("EMP_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("EMP_RAZAO"), QStringLiteral("Razão"), 2),
        Campo(QStringLiteral("EMP_FANTASIA"), QStringLiteral("Fantasia"), 2),
    };
    // The key names the same column that campos lists first, so the query must keep returning
    // EMP_CODIGO.
    c.chave = QStringLiteral("EMP_CODIGO");
    // A factory and not an instance: each call builds a new editor for the owner it is given.
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadEmpresa(owner); };
    // The re-authentication was the confirmation: no further question.
    c.exclui = ExcluiEmpresa;
    return c;
}

// The configuration is built on each construction and passed to the base; the class adds no
// behaviour of its own here.
TFrmEmpresa::TFrmEmpresa(QWidget *owner) : TFrmPadrao(owner, listaEmpresas()) {}

// The editor ------------------------------------------------------------------

TFrmCadEmpresa::TFrmCadEmpresa(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro de empresa"));
    resize(720, 520);
    pcCadastro = new QTabWidget(corpo);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));

    // 1 - general
    auto *geral = new QWidget(pcCadastro);
    pcCadastro->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *fGeral = new QFormLayout(geral);
    edCodigo = CriaEdit(geral, "edCodigo", 0, true);
    // The code is only displayed; Grava takes it from codigo() and not from this edit.
    SomenteLeitura(edCodigo);
    edRazao = CriaEdit(geral, "edRazao", 100, true);
    edFantasia = CriaEdit(geral, "edFantasia", 100, true);
    edCnpj = CriaEdit(geral, "edCnpj", 0, true);
    // Each 9 demands a digit and "_" marks an open place. QLineEdit keeps the separators in
    // text(), so an untouched edit reads "../-" and not an empty string.
    edCnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edIe = CriaEdit(geral, "edIe", 20, true);
    edEndereco = CriaEdit(geral, "edEndereco", 100, true);
    edNumero = CriaEdit(geral, "edNumero", 10, true);
    edComplemento = CriaEdit(geral, "edComplemento", 60, true);
    edBairro = CriaEdit(geral, "edBairro", 60, true);
    edCep = CriaEdit(geral, "edCep", 0, true);
    edCep->setInputMask(QStringLiteral("99.999-999;_"));
    edCidade = new TCampoConsulta(geral, QStringLiteral("edCidade"), QStringLiteral("Cidade"), F2Cidade);
    edFone = CriaEdit(geral, "edFone", 0, true);
    CampoFone(edFone);
    edFax = CriaEdit(geral, "edFax", 0, true);
    CampoFone(edFax);
    lbRazao = new QLabel(QStringLiteral("Razão"), geral);
    lbRazao->setBuddy(edRazao);
    DefineTag(lbRazao, 1);
    lbCidade = new QLabel(QStringLiteral("Cidade"), geral);
    // The lookup is a composite widget, so the label points to its inner code edit, the part that
    // takes typing.
    lbCidade->setBuddy(edCidade->edCodigo);
    DefineTag(lbCidade, 1);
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
    fGeral->addRow(lbCidade, edCidade);
    fGeral->addRow(QStringLiteral("Telefone"), edFone);
    fGeral->addRow(QStringLiteral("Fax"), edFax);
    // Leaving the edit or pressing Enter copies the name into an empty Fantasia. A trade name
    // already typed is never overwritten, and setText during loading does not trigger this, as
    // editingFinished comes only from the user.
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
    // Both fees share one format, two decimal places, so they are set in one loop and cannot drift
    // apart.
    for (TeditNumerico *v : {edVlrRemocao, edVlrTxAdesao}) {
        v->CasaDecimal = 2;
        v->MostraTexto = true;
        v->AceitaVazio = true;  // a company that charges no such fee
    }
    ckGlobal = CriaCaixa(config, QStringLiteral("ckGlobal"), QStringLiteral("Participa do Global"));
    edCentroCusto = new TCampoConsulta(config, QStringLiteral("edCentroCusto"), QStringLiteral("CentroCusto"), F2CentroCusto);
    lbCentroCusto = new QLabel(QStringLiteral("C.Custo"), config);
    lbCentroCusto->setBuddy(edCentroCusto->edCodigo);
    DefineTag(lbCentroCusto, 1);
    edColTarefa = new TCampoConsulta(config, QStringLiteral("edColTarefa"), QStringLiteral("Usuario"), F2Colaborador);
    edCarencia = CriaEditNumero(config, "edCarencia", 9);
    edCarenciaAtraso = CriaEditNumero(config, "edCarenciaAtraso", 9);
    // Created empty because its entries come from the database at the end of the constructor.
    cbGerador = CriaCombo(config, "cbGerador", {});
    ckAlteraTxAdesao = CriaCaixa(config, QStringLiteral("ckAlteraTxAdesao"), QStringLiteral("permite alterar tx. de adesão"));
    ckDocAuxAssociado = CriaCaixa(config, QStringLiteral("ckDocAuxAssociado"), QStringLiteral("Impressos auxiliares associado"));
    cbGuiaConsulta = CriaCombo(config, "cbGuiaConsulta",
                           {QStringLiteral("NENHUMA"), QStringLiteral("TALIVEX"), QStringLiteral("GANDREL")});
    // LeiauteCarneNovaEmpresa is used as an index into this list, so inserting or moving an entry
    // changes which layout a new company starts with.
    cbCarne = CriaCombo(config, "cbCarne",
                    {QStringLiteral("MATRICIAL"), QStringLiteral("LASER COM BARRAS"),
                     QStringLiteral("BOLETO SEM VALIDADE TALIVEX"), QStringLiteral("BOLETO SEM VALIDADE GANDREL"),
                     QStringLiteral("BOLETO SEM VALIDADE CORVASH"), QStringLiteral("BOLETO SEM VALIDADE TORMIX"),
                     QStringLiteral("BOLETO SEM VALIDADE KIRVO"), QStringLiteral("BOLETO SEM VALIDADE DASTEM")});
    cbCarterinha = CriaCombo(config, "cbCarterinha",
                         {QStringLiteral("TALIVEX (LASER)"), QStringLiteral("ORBETA (MATRICIAL)"),
                          QStringLiteral("GANDREL (LASER)"), QStringLiteral("CORVASH (LASER)"),
                          QStringLiteral("TORMIX (LASER)"), QStringLiteral("KIRVO(LASER)")});
    auto *grupoGerador = new QGroupBox(QStringLiteral("Para cadastro de associado"), config);
    auto *fGerador = new QFormLayout(grupoGerador);
    fGerador->addRow(QStringLiteral("Gerador"), cbGerador);
    fConfig->addRow(QStringLiteral("Vlr. Remoção"), edVlrRemocao);
    fConfig->addRow(QStringLiteral("Tx. Adesão"), edVlrTxAdesao);
    fConfig->addRow(QString(), ckGlobal);
    fConfig->addRow(lbCentroCusto, edCentroCusto);
    fConfig->addRow(QStringLiteral("Col. Tarefa"), edColTarefa);
    fConfig->addRow(QStringLiteral("Carência"), edCarencia);
    fConfig->addRow(QStringLiteral("C.Atraso"), edCarenciaAtraso);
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
    // The first text is the title of a group box, empty when the checkbox sits directly on the
    // tab; the second is the checkbox caption. The order matters, since ligaCampos ties entry i to
    // parametro.contratos[i]: moving a row would put its caption on another model's flag.
    const std::pair<QString, QString> modelos[7] = {
        {QString(), QStringLiteral("Contrato Talivex Mod I")},  {QString(), QStringLiteral("Contrato Orbeta Mod. I")},
        {QString(), QStringLiteral("Contrato Orbeta Mod. II")}, {QString(), QStringLiteral("Contrato Gandrel")},
        {QStringLiteral("Tormix"), QStringLiteral("Contrato")}, {QStringLiteral("Kirvo"), QStringLiteral("Contrato")},
        {QStringLiteral("Dastem"), QStringLiteral("Contrato")},
    };
    for (int i = 0; i < 7; ++i) {
        QWidget *pai = contratos;
        // A titled entry gets its own box with a layout, which is fetched again below through
        // pai->layout(). Entry 4 makes the group "Tormix" holding ckContrato5, which is position
        // 15 of the flag string; entry 0 has no title and goes straight onto the tab.
        if (!modelos[i].first.isEmpty()) {
            auto *grupo = new QGroupBox(modelos[i].first, contratos);
            new QVBoxLayout(grupo);
            vContratos->addWidget(grupo);
            pai = grupo;
        }
        ckContratos[i] = CriaCaixa(pai, QStringLiteral("ckContrato%1").arg(i + 1), modelos[i].second);
        (pai == contratos ? vContratos : static_cast<QVBoxLayout *>(pai->layout()))->addWidget(ckContratos[i]);
    }
    // The menus these two boxes open are hidden otherwise, with nothing to say why.
    auto *lbGraficos = new QLabel(QStringLiteral("Os menus \"DashBoard\" e \"Gráficos\" aparecem para a empresa com "
                                                 "\"Contrato Talivex Mod I\" ou \"Contrato Orbeta Mod. I\" marcado "
                                                 "(no próximo login)."),
                                  contratos);
    lbGraficos->setObjectName(QStringLiteral("lbGraficos"));
    lbGraficos->setWordWrap(true);
    vContratos->addWidget(lbGraficos);
    // Takes up the spare height, so the boxes stay together at the top of the tab.
    vContratos->addStretch();

    // 4 - the company's mail account
    auto *mail = new QWidget(pcCadastro);
    pcCadastro->addTab(mail, QStringLiteral("&4 - Configuração de e-mail"));
    auto *fMail = new QFormLayout(mail);
    edMailSmtp = CriaEdit(mail, "edMailSmtp", 1000);
    edMailUsuario = CriaEdit(mail, "edMailUsuario", 1000);
    edMailSenha = new QLineEdit(mail);
    edMailSenha->setObjectName(QStringLiteral("edMailSenha"));
    // The stored password is loaded into this edit like the other values, so the echo mode is what
    // keeps it off the screen.
    edMailSenha->setEchoMode(QLineEdit::Password);
    edMailPorta = CriaEditNumero(mail, "edMailPorta", 9);
    edMailPorta->setMaxLength(10);
    ckMailSsl = CriaCaixa(mail, QStringLiteral("ckMailSsl"), QStringLiteral("SSL"));
    ckMailTls = CriaCaixa(mail, QStringLiteral("ckMailTls"), QStringLiteral("TLS"));
    fMail->addRow(QStringLiteral("SMTP"), edMailSmtp);
    fMail->addRow(QStringLiteral("Usuario"), edMailUsuario);
    fMail->addRow(QStringLiteral("Senha"), edMailSenha);
    fMail->addRow(QStringLiteral("Porta"), edMailPorta);
    fMail->addRow(QString(), ckMailSsl);
    fMail->addRow(QString(), ckMailTls);

    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcCadastro);

    // Done before any record is shown: with an empty combo, selecionaGerador would treat every
    // stored generator as unlisted and insert it.
    cbGerador->addItems(CarregaGeradores(Dm()));
    // Comes last because the bindings take the control pointers, which must all have been created
    // by now.
    ligaCampos();
}

// Each call ties one control to one Empresa member, and the same table serves both showing and
// reading. A new field therefore needs its control in the constructor and one line here; without
// that line it would be neither shown nor saved by m_campos.
void TFrmCadEmpresa::ligaCampos()
{
    auto &c = m_campos;
    c.liga(edRazao, &Empresa::razao);
    c.liga(edFantasia, &Empresa::fantasia);
    c.liga(edCnpj, &Empresa::cnpj);
    c.liga(edIe, &Empresa::ie);
    c.liga(edEndereco, &Empresa::endereco);
    c.liga(edNumero, &Empresa::numero);
    c.liga(edComplemento, &Empresa::complemento);
    c.liga(edBairro, &Empresa::bairro);
    c.liga(edCep, &Empresa::cep);
    c.liga(edCidade, &Empresa::cidCodigo);
    c.liga(edFone, &Empresa::fone);
    c.liga(edFax, &Empresa::fax);
    c.liga(edVlrRemocao, &Empresa::vlrRemocao);
    c.liga(edVlrTxAdesao, &Empresa::vlrTxAdesao);
    c.liga(ckGlobal, &Empresa::global);
    c.liga(edCentroCusto, &Empresa::ctcCodigo);
    c.liga(edColTarefa, &Empresa::colTarefa);
    c.liga(edCarencia, &Empresa::diasCarCad);
    c.liga(edCarenciaAtraso, &Empresa::diasCarAtraso);
    // A company stored without a generator shows the first one: that one is saved.
    c.liga(
        cbGerador, [this](const Empresa &e) { selecionaGerador(e.geradorAssoc); },
        [this](Empresa &e) { e.geradorAssoc = cbGerador->currentText(); },
        [](const Empresa &e) { return e.geradorAssoc.trimmed().isEmpty(); });
    c.liga(ckAlteraTxAdesao, &Empresa::alteraTxAdesao);
    c.liga(ckDocAuxAssociado, &Empresa::docAuxAssociado);
    c.liga(cbGuiaConsulta, &Empresa::guiaConsulta);
    // The layout lives in the nested parametro, which a pointer to an Empresa member cannot reach,
    // so one function shows it and another reads it. The card layout below works the same way.
    c.liga(
        cbCarne, [this](const Empresa &e) { MostraNumero(cbCarne, e.parametro.carne); },
        [this](Empresa &e) { e.parametro.carne = int(LeNumero(cbCarne)); });
    c.liga(
        cbCarterinha, [this](const Empresa &e) { MostraNumero(cbCarterinha, e.parametro.carterinha); },
        [this](Empresa &e) { e.parametro.carterinha = int(LeNumero(cbCarterinha)); });
    // The index is captured by value because the functions run long after the loop has ended; a
    // reference to i would be dangling by then.
    for (int i = 0; i < 7; ++i)
        c.liga(
            ckContratos[i], [this, i](const Empresa &e) { ckContratos[i]->setChecked(e.parametro.contratos[i]); },
            [this, i](Empresa &e) { e.parametro.contratos[i] = ckContratos[i]->isChecked(); });
    c.liga(edMailSmtp, &Empresa::mailSmtp);
    c.liga(edMailUsuario, &Empresa::mailUsuario);
    c.liga(edMailSenha, &Empresa::mailSenha);
    c.liga(edMailPorta, &Empresa::mailPorta);
    c.liga(ckMailSsl, &Empresa::mailSsl);
    c.liga(ckMailTls, &Empresa::mailTls);
}

void TFrmCadEmpresa::Carrega()
{
    // The result may be empty, in which case the controls and m_empresa are left as they were.
    const auto e = CarregaEmpresa(Dm(), int(codigo()));
    if (!e) return;
    // The whole record is kept, not only what the tabs show, so that Grava can start from it and
    // members without a control keep their loaded values.
    m_empresa = *e;
    edCodigo->setText(QString::number(e->codigo));
    m_campos.mostra(*e);
}

// Only a new company gets defaults; in the other modes the generator and the carnê layout stay as
// loaded. The first tab is selected before the focus is set because edRazao lives on that tab.
void TFrmCadEmpresa::Prepara()
{
    if (modo() == ModoCadastro::Inclusao) {
        selecionaGerador(GeradorAssociado);
        cbCarne->setCurrentIndex(LeiauteCarneNovaEmpresa);
    }
    pcCadastro->setCurrentIndex(0);
    edRazao->setFocus();
}

// Selects a generator by its trimmed name, with three outcomes. With a list of A and B, " B "
// selects index 1, an empty name selects A, and C is inserted in front, giving C, A, B with C
// selected. The search is exact and case-sensitive, so "b" would count as unlisted.
void TFrmCadEmpresa::selecionaGerador(const QString &nome)
{
    const int i = cbGerador->findText(nome.trimmed());
    if (i >= 0) {
        cbGerador->setCurrentIndex(i);
    } else if (nome.trimmed().isEmpty()) {
        // An empty list leaves nothing to select, and currentText() is then empty when the record
        // is read.
        if (cbGerador->count() > 0) cbGerador->setCurrentIndex(0);
    } else {
        // A generator the database no longer lists stays visible; saving is
        // refused until one of the list is chosen.
        cbGerador->insertItem(0, nome.trimmed());
        // Index 0 is the entry just inserted; the listed generators have moved down by one.
        cbGerador->setCurrentIndex(0);
    }
}

// Reads the screen into a record and lets ConfirmaEmpresa decide; its Desfecho goes back
// unchanged, whether it succeeded or not.
Desfecho TFrmCadEmpresa::Grava()
{
    // Working on a copy leaves the loaded record untouched when the save is refused, so the next
    // attempt starts from the same base.
    Empresa e = m_empresa;
    // Code 0 stands for a company that does not exist yet; otherwise the code of the open record
    // is used and not the text on screen.
    e.codigo = modo() == ModoCadastro::Inclusao ? 0 : int(codigo());
    // This must follow the copy, since it writes the control values over the loaded ones.
    m_campos.le(e, alterados());
    const Desfecho d = ConfirmaEmpresa(Dm(), e);
    // For a new company e went in with code 0, so the code taken over here is the one
    // ConfirmaEmpresa left in e. A refused save keeps the editor's old code.
    if (d.ok()) DefineCodigo(e.codigo);
    return d;
}

// Cheque issuer -----------------------------------------------------------------

TFrmCadEmitente::TFrmCadEmitente(QWidget *owner, const QString &conta, const QString &agencia, const QString &banco)
    : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadEmitente"));
    setWindowTitle(QStringLiteral("Cadastro de emitente"));
    // The mode is fixed in the constructor with code 0, as this editor has no path that loads an
    // existing issuer.
    DefineModo(ModoCadastro::Inclusao, 0);
    auto *form = new QFormLayout(corpo);
    edBanco = CriaEdit(corpo, "edBanco", 20, true);
    edAgencia = CriaEdit(corpo, "edAgencia", 20, true);
    edConta = CriaEdit(corpo, "edConta", 20, true);
    edEmitente = CriaEdit(corpo, "edEmitente", 100, true);
    cbTipo = CriaCombo(corpo, "cbTipo", {QStringLiteral("Física"), QStringLiteral("Jurídica")});
    edCpfCnpj = CriaEdit(corpo, "edCpfCnpj", 0, true);
    edRgIe = CriaEdit(corpo, "edRgIe", 20, true);
    form->addRow(QStringLiteral("Banco"), edBanco);
    form->addRow(QStringLiteral("Agência"), edAgencia);
    form->addRow(QStringLiteral("Conta"), edConta);
    form->addRow(QStringLiteral("Emitente"), edEmitente);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(QStringLiteral("CPF/CNPJ"), edCpfCnpj);
    form->addRow(QStringLiteral("RG/IE"), edRgIe);
    // Type 1 is "Jurídica", the second entry of cbTipo, and gets the 14-digit CNPJ mask; any other
    // index gets the 11-digit CPF mask.
    const auto mascara = [this](int tipo) {
        edCpfCnpj->setInputMask(tipo == 1 ? QStringLiteral("99.999.999/9999-99;_") : QStringLiteral("999.999.999-99;_"));
    };
    // Called once by hand because the signal is connected only afterwards and fires only when the
    // index changes; without it the edit would start with no mask.
    mascara(0);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, mascara);
    // The account data comes from the caller and stays editable, so Grava reads it from the edits
    // again.
    edBanco->setText(banco);
    edAgencia->setText(agencia);
    edConta->setText(conta);
}

// Clears only the issuer's name; bank, branch and account keep the values passed to the
// constructor, so the user starts at the first thing still to be typed.
void TFrmCadEmitente::Prepara()
{
    edEmitente->clear();
    edEmitente->setFocus();
}

// Inserts the issuer and, only if that worked, copies the new code and data into the members,
// where the code that opened the editor can pick them up.
Desfecho TFrmCadEmitente::Grava()
{
    NovoEmitente n;
    n.banco = edBanco->text();
    n.agencia = edAgencia->text();
    n.conta = edConta->text();
    n.nome = edEmitente->text();
    // Not read with text(), which on a masked edit keeps the separators: an untouched CPF would
    // come out as "..-".
    n.cpfCnpj = TextoDigitado(edCpfCnpj);
    n.rgIe = edRgIe->text();
    int novo = 0;
    const Desfecho d = InsereEmitente(Dm(), n, novo);
    // On failure the result members keep their earlier values, and the focus returns to the first
    // account field for correction.
    if (!d.ok()) {
        edBanco->setFocus();
        return d;
    }
    iCodEmitente = novo;
    sEmitente = n.nome;
    sCpfCnpj = n.cpfCnpj;
    SRgIe = n.rgIe;
    return d;
}

// Opens the list form; the company editor is created from there through the factory in
// listaEmpresas.
void AbreEmpresas(QWidget *owner) { AbreFormulario<TFrmEmpresa>(owner, 0, 0, 0); }

}  // namespace velkor

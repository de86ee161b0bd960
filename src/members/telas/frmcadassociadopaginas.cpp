// The pages of the member editor: its fields placed with their captions.
#include "members/telas/frmcadassociado.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "members/telas/camposassociado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The list is a function-local static, built on the first call and returned by reference, so the
// reference stays good for the rest of the program and repeated calls cost nothing. CANCELADO is
// at position 0 and ATIVO at position 1; code that works by position depends on this order, so a
// new state belongs at the end.
const QStringList &itensSituacao()
{
    static const QStringList i = {QStringLiteral("CANCELADO"), QStringLiteral("ATIVO"), QStringLiteral("BLOQUEADO"),
                                  QStringLiteral("BLOQ. FUNE"), QStringLiteral("BLOQ. FARM")};
    return i;
}

// Puts a field and its button side by side in one widget, so that the pair fills a single grid
// cell. The layout moves both out of the page and into the wrapper, which then owns them; the
// members that point to them stay valid. Only criaGeral uses it, and only criaGeral runs the loop
// that redirects the caption, so another page that adopts it needs the same loop.
QWidget *comBotao(QWidget *pai, QWidget *campo, QToolButton *botao)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    // Without zero margins the wrapped field would sit inset from the plain fields in the same
    // column.
    h->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the field all the extra width; the button keeps its own size.
    h->addWidget(campo, 1);
    h->addWidget(botao);
    // Traced for Nome: the caption gets the wrapper as its buddy, the wrapper's focus proxy is
    // edNome, and the last loop of criaGeral makes edNome the buddy. Without the proxy that loop
    // would skip the caption, leaving it tied to a bare container.
    w->setFocusProxy(campo);  // its caption's buddy becomes the field (below)
    return w;
}

// Constructing the grid with the page as parent also installs it as the page's layout, so the page
// owns it and no setLayout call is needed.
QGridLayout *grade(QWidget *pagina) { return new QGridLayout(pagina); }
}  // namespace

// Works in two passes: first it creates each field and stores it in its member, then it places
// them in grid rows 0 to 10, and last it corrects the caption buddies. The new page is a child of
// pcInformacoes, which must exist by then, and is returned for the caller to place. Creation order
// also sets the default tab order, so moving a line in the first pass can change how the Tab key
// travels.
QWidget *TFrmCadAssociado::criaGeral()
{
    auto *p = new QWidget(pcInformacoes);
    QGridLayout *g = grade(p);
    edCodigo = CriaEdit(p, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edContrato = CriaEdit(p, QStringLiteral("edContrato"));
    SomenteLeitura(edContrato);
    edCadastro = CriaData(p, QStringLiteral("edCadastro"));
    btEdDtCadastro = BotaoEdicao(p, QStringLiteral("btEdDtCadastro"), QStringLiteral("Editar data de cadastro."));
    edDtAux = CriaData(p, QStringLiteral("edDtAux"));
    // An explicit hide survives the showing of the page: Qt shows the children along with their
    // parent, except those hidden by a call like this one.
    edDtAux->hide();
    edNome = CriaEdit(p, QStringLiteral("edNome"), 100, true);
    btEditaNome = BotaoEdicao(p, QStringLiteral("btEditaNome"), QStringLiteral("Editar nome do associado."));
    edNascimento = CriaData(p, QStringLiteral("edNascimento"));
    // This flag is set on the two birth dates, here and in criaEmpresarial; the other date fields
    // in these pages keep the default.
    edNascimento->Nascimento = true;
    lbIdade = new QLabel(p);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    cbTipo = CriaCombo(p, QStringLiteral("cbTipo"), {QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
    // No mask here, unlike the partner's and the agreement's CPF fields: this one takes a CPF or a
    // CNPJ, which differ in length (11 and 14 digits), so a single fixed pattern would not fit
    // both.
    edCpf = CriaEdit(p, QStringLiteral("edCpf"));
    btEdCpf = BotaoEdicao(p, QStringLiteral("btEdCpf"), QStringLiteral("Editar CPF/CNPJ do associado."));
    btVerificaCpf = BotaoEdicao(p, QStringLiteral("btVerificaCpf"), QStringLiteral("Consultar o CPF."));
    btVerificaCpf->setEnabled(false);  // on once the lookup service is configured (Prepara)
    edRg = CriaEdit(p, QStringLiteral("edRg"), 15, true);
    cbSituacao = CriaCombo(p, QStringLiteral("cbSituacao"), itensSituacao());
    LbMsnAtivo = new QLabel(QStringLiteral("Verificar Mensalidades"), p);
    LbMsnAtivo->setObjectName(QStringLiteral("LbMsnAtivo"));
    LbMsnAtivo->hide();
    // This combo and the next are built directly, so the object name has to be set by hand. No
    // items are given here, so their contents must be loaded before a value can be selected.
    cbEmpresa = new TZNCombo(p);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbMotivoCancelamento = new TZNCombo(p);
    cbMotivoCancelamento->setObjectName(QStringLiteral("cbMotivoCancelamento"));
    edCep = CriaEditMascara(p, QStringLiteral("edCep"), QStringLiteral("99.999-999"));
    btConCep = BotaoEdicao(p, QStringLiteral("btConCep"), QStringLiteral("Consultar o CEP."));
    edEndereco = CriaEdit(p, QStringLiteral("edEndereco"), 100, true);
    btMapaEndereco = BotaoEdicao(p, QStringLiteral("btMapaEndereco"), QStringLiteral("Mostrar o endereço no mapa."));
    edNumero = CriaEdit(p, QStringLiteral("edNumero"), 10, true);
    edReferencia = CriaEdit(p, QStringLiteral("edReferencia"), 100, true);
    edReferencia->setAccessibleName(QStringLiteral("Referência"));  // as the record's refusals name it
    // The closing number goes with the kind of lookup: Bairro passes 6 here and again in
    // criaCompl, while Cobrador here and Vendedor in criaPlano both pass 5. Change one of a pair
    // only after checking the other.
    edBairro = new TCampoConsulta(p, QStringLiteral("edBairro"), QStringLiteral("Bairro"), 6);
    edCidade = new TCampoConsulta(p, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCobrador = new TCampoConsulta(p, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), 5);
    // The three phones on this page have room for eleven digits, two for the area and nine for the
    // number. The landline masks on the later pages, such as edCobFone, hold ten, so a nine-digit
    // mobile number does not fit there.
    edFone = CriaEditMascara(p, QStringLiteral("edFone"), QStringLiteral("(99) 99999-9999"));
    edCelular = CriaEditMascara(p, QStringLiteral("edCelular"), QStringLiteral("(99) 99999-9999"));
    edWathsapp = CriaEditMascara(p, QStringLiteral("edWathsapp"), QStringLiteral("(99) 99999-9999"));
    edEmail = CriaEdit(p, QStringLiteral("edEmail"), 500, true);
    cbEstCivil = CriaCombo(p, QStringLiteral("cbEstCivil"), ItensEstadoCivil());
    cbSexo = CriaCombo(p, QStringLiteral("cbSexo"), ItensSexo());
    cbCtrlDocumento = CriaCombo(p, QStringLiteral("cbCtrlDocumento"),
                                {QStringLiteral("ARQUIVADO"), QStringLiteral("FUNERAL"), QStringLiteral("SPC"),
                                 QStringLiteral("COBRADOR"), QStringLiteral("ESCRITORIO"),
                                 QStringLiteral("FUNERAL/COBRADOR")});
    edDtCarencia = CriaData(p, QStringLiteral("edDtCarencia"));
    cbPendencia = CriaCaixa(p, QStringLiteral("cbPendencia"), QStringLiteral("Pendência"));
    cbAtCadAssociado = CriaCaixa(p, QStringLiteral("cbAtCadAssociado"), QStringLiteral("Atualizar"));

    LinhaNaGrade(g, 0, {{QStringLiteral("Código"), edCodigo}, {QStringLiteral("Contrato"), edContrato},
                        {QStringLiteral("Cad."), comBotao(p, edCadastro, btEdDtCadastro)}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Nome"), comBotao(p, edNome, btEditaNome), 3},
                        {QStringLiteral("Nasc."), edNascimento}});
    // Captions use columns 0, 2 and 4 and fields 1, 3 and 5, so column 6 is the first free one,
    // right after the birth date. LbMsnAtivo takes the same column two rows below.
    g->addWidget(lbIdade, 1, 6);
    // This row is assembled by hand because the class keeps the CPF and RG captions as members,
    // and because the CPF cell carries two buttons where comBotao takes one.
    auto *rotuloCpf = new QLabel(QStringLiteral("CPF"), p);
    lbCpf = rotuloCpf;
    // The buddy is the edit itself, not the container built below, so this caption does not depend
    // on a focus proxy and the container needs none.
    lbCpf->setBuddy(edCpf);
    lbRg = new QLabel(QStringLiteral("RG"), p);
    lbRg->setBuddy(edRg);
    RotuloNaGrade(g, 2, 0, QStringLiteral("Tipo"), cbTipo);
    g->addWidget(lbCpf, 2, 2);
    auto *cpf = new QWidget(p);
    auto *hc = new QHBoxLayout(cpf);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(edCpf, 1);
    hc->addWidget(btEdCpf);
    hc->addWidget(btVerificaCpf);
    g->addWidget(cpf, 2, 3);
    g->addWidget(lbRg, 2, 4);
    g->addWidget(edRg, 2, 5);
    LinhaNaGrade(g, 3, {{QStringLiteral("Situação"), cbSituacao}, {QStringLiteral("Empresa"), cbEmpresa},
                        {QStringLiteral("Mot.Cancel."), cbMotivoCancelamento}});
    g->addWidget(LbMsnAtivo, 3, 6);
    // LinhaNaGrade's result is not used, so the caption of the cancellation reason is found again
    // through its buddy. The search must come after row 3 is laid out; if no label matches,
    // lbMotivo is left as it was.
    for (QLabel *r : p->findChildren<QLabel *>())
        if (r->buddy() == cbMotivoCancelamento) lbMotivo = r;
    LinhaNaGrade(g, 4, {{QStringLiteral("Cep"), comBotao(p, edCep, btConCep)},
                        {QStringLiteral("Endereço"), comBotao(p, edEndereco, btMapaEndereco), 1},
                        {QStringLiteral("Nº"), edNumero}});
    // The screen caption is Complemento while the accessible name set above is Referência, so
    // changing one does not change the other.
    LinhaNaGrade(g, 5, {{QStringLiteral("Complemento"), edReferencia}, {QStringLiteral("Bairro"), edBairro, 3}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Cidade"), edCidade, 3}, {QStringLiteral("Cobrador"), edCobrador}});
    LinhaNaGrade(g, 7, {{QStringLiteral("Fone"), edFone}, {QStringLiteral("Celular"), edCelular},
                        {QStringLiteral("WhatsApp"), edWathsapp}});
    LinhaNaGrade(g, 8, {{QStringLiteral("E-mail"), edEmail, 3}, {QStringLiteral("Est.Civil"), cbEstCivil}});
    LinhaNaGrade(g, 9, {{QStringLiteral("Sexo"), cbSexo}, {QStringLiteral("Documento"), cbCtrlDocumento},
                        {QStringLiteral("Carência"), edDtCarencia}});
    // A check box carries its own text, so it goes straight into a field column without a caption.
    g->addWidget(cbPendencia, 10, 1);
    g->addWidget(cbAtCadAssociado, 10, 3);
    // A grid layout ignores hidden widgets, so this field takes up no space while it stays hidden.
    g->addWidget(edDtAux, 10, 5);
    // a field with its button: the caption names the field, for the mandatory check
    for (QLabel *r : p->findChildren<QLabel *>())
        if (r->buddy() && r->buddy()->focusProxy()) r->setBuddy(r->buddy()->focusProxy());
    return p;
}

// Builds the page with the company's partner in rows 0 to 2 and the contact for the monthly report
// in rows 4 to 6, with a heading between them. The fields are placed bare, without comBotao, so
// their captions need no buddy correction. pcInformacoes must exist first, as it becomes the
// parent.
QWidget *TFrmCadAssociado::criaEmpresarial()
{
    auto *p = new QWidget(pcInformacoes);
    QGridLayout *g = grade(p);
    edSocio = CriaEdit(p, QStringLiteral("edSocio"), 100, true);
    edRgSocio = CriaEdit(p, QStringLiteral("edRgSocio"), 20, true);
    edSspRgSocio = CriaEdit(p, QStringLiteral("edSspRgSocio"), 20, true);
    edCpfSocio = CriaEditMascara(p, QStringLiteral("edCpfSocio"), QStringLiteral("999.999.999-99"));
    edNascimentoSocio = CriaData(p, QStringLiteral("edNascimentoSocio"));
    edNascimentoSocio->Nascimento = true;
    edNaturalSocio = CriaEdit(p, QStringLiteral("edNaturalSocio"), 60, true);
    edContatoRelNome = CriaEdit(p, QStringLiteral("edContatoRelNome"), 100, true);
    edContatoRelFone1 = CriaEditMascara(p, QStringLiteral("edContatoRelFone1"), QStringLiteral("(99) 9999-9999"));
    edContatoRelFone2 = CriaEditMascara(p, QStringLiteral("edContatoRelFone2"), QStringLiteral("(99) 9999-9999"));
    edContatoRelRamal = CriaEdit(p, QStringLiteral("edContatoRelRamal"), 10);
    edContatoRelCel = CriaEditMascara(p, QStringLiteral("edContatoRelCel"), QStringLiteral("(99) 99999-9999"));
    edContatoRelEmail = CriaEdit(p, QStringLiteral("edContatoRelEmail"), 150, true);
    LinhaNaGrade(g, 0, {{QStringLiteral("Sócio"), edSocio, 3}, {QStringLiteral("Nasc."), edNascimentoSocio}});
    LinhaNaGrade(g, 1, {{QStringLiteral("RG"), edRgSocio}, {QStringLiteral("SSP"), edSspRgSocio},
                        {QStringLiteral("CPF"), edCpfSocio}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Naturalidade"), edNaturalSocio, 3}});
    // Row 3, column 0, one row high and six columns wide: the heading covers the full width of
    // three caption and field pairs. It has no buddy, so it names no field.
    g->addWidget(new QLabel(QStringLiteral("Contato para envio do relatório mensal"), p), 3, 0, 1, 6);
    LinhaNaGrade(g, 4, {{QStringLiteral("Nome"), edContatoRelNome, 3}, {QStringLiteral("E-mail"), edContatoRelEmail}});
    LinhaNaGrade(g, 5, {{QStringLiteral("Fone 1"), edContatoRelFone1}, {QStringLiteral("Fone 2"), edContatoRelFone2},
                        {QStringLiteral("Ramal"), edContatoRelRamal}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Celular"), edContatoRelCel}});
    return p;
}

// Builds the agreement page under pcInformacoes: two lookup fields, then the plain edits, in rows
// 0 to 3.
QWidget *TFrmCadAssociado::criaConvenio()
{
    auto *p = new QWidget(pcInformacoes);
    QGridLayout *g = grade(p);
    edConvenio = new TCampoConsulta(p, QStringLiteral("edConvenio"), QStringLiteral("Convenio"), 14);
    edSetor = new TCampoConsulta(p, QStringLiteral("edSetor"), QStringLiteral("Setor"), 26);
    edCvoResponsavel = CriaEdit(p, QStringLiteral("edCvoResponsavel"), 60, true);
    edCvoContrato = CriaEdit(p, QStringLiteral("edCvoContrato"), 60, true);
    edCvoCpf = CriaEditMascara(p, QStringLiteral("edCvoCpf"), QStringLiteral("999.999.999-99"));
    LinhaNaGrade(g, 0, {{QStringLiteral("Convênio"), edConvenio, 3}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Setor"), edSetor, 3}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Responsável"), edCvoResponsavel}, {QStringLiteral("Contrato"), edCvoContrato}});
    LinhaNaGrade(g, 3, {{QStringLiteral("CPF"), edCvoCpf}});
    // Rows 0 to 3 are in use, so the empty row 4 absorbs the spare height and keeps the fields
    // together at the top. A field added in row 4 would get that height, so the stretch must then
    // move down a row.
    g->setRowStretch(4, 1);
    return p;
}

// Builds the plan page, whose parent is pgComplementos, not pcInformacoes. The grid is eight
// columns wide, and the spans make each row end at column 7. In row 3, Lote takes columns 0 and 1,
// the Origem caption column 2, and its field, with span 5, columns 3 to 7. A changed span should
// keep that sum.
QWidget *TFrmCadAssociado::criaPlano()
{
    auto *p = new QWidget(pgComplementos);
    QGridLayout *g = grade(p);
    edPlano = new TCampoConsulta(p, QStringLiteral("edPlano"), QStringLiteral("Plano"), 7);
    edVendedor = new TCampoConsulta(p, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), 5);
    edConta = new TCampoConsulta(p, QStringLiteral("edConta"), QStringLiteral("Conta"), 4);
    edVencimento = CriaData(p, QStringLiteral("edVencimento"));
    edDia = CriaEdit(p, QStringLiteral("edDia"), 2);
    // The day is shown but not typed, so its value has to be set by code.
    SomenteLeitura(edDia);
    edNParcela = CriaEditNumero(p, QStringLiteral("edNParcela"), 3);
    edLimite = CriaEditDecimalOpcional(p, QStringLiteral("edLimite"));
    cbTpCarne = CriaCombo(p, QStringLiteral("cbTpCarne"), {QStringLiteral("CARNÊ"), QStringLiteral("BOLETO")});
    // NÃO comes first, so position 0 means no and position 1 means yes.
    cbSel = CriaCombo(p, QStringLiteral("cbSel"), {QStringLiteral("NÃO"), QStringLiteral("SIM")});
    cbLote = new TZNCombo(p);
    cbLote->setObjectName(QStringLiteral("cbLote"));
    edOrigem = CriaEdit(p, QStringLiteral("edOrigem"), 500, true);
    LinhaNaGrade(g, 0, {{QStringLiteral("Plano"), edPlano, 3}, {QStringLiteral("Vendedor"), edVendedor, 3}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("Dia"), edDia},
                        {QStringLiteral("Nº Parcelas"), edNParcela}, {QStringLiteral("Limite"), edLimite}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Carnê"), cbTpCarne}, {QStringLiteral("Conta"), edConta, 3},
                        {QStringLiteral("Sel."), cbSel}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Lote"), cbLote}, {QStringLiteral("Origem"), edOrigem, 5}});
    // As in criaConvenio, the unused row 4 takes the spare height.
    g->setRowStretch(4, 1);
    return p;
}

// Builds the complementary page under pgComplementos: the place of collection and personal details
// first, then the collection address. Some captions repeat those of the first page, so fields here
// also get accessible names that tell them apart in messages.
QWidget *TFrmCadAssociado::criaCompl()
{
    auto *p = new QWidget(pgComplementos);
    QGridLayout *g = grade(p);
    cbLocalCobranca = CriaCombo(p, QStringLiteral("cbLocalCobranca"),
                                {QStringLiteral("ESCRITÓRIO"), QStringLiteral("COMERCIAL")});
    // Qt selects the first item when a plain combo is filled, which would show ESCRITÓRIO as if it
    // had been chosen. Index -1 leaves the combo blank, so code reading it must accept that no
    // item is selected.
    cbLocalCobranca->setCurrentIndex(-1);
    edNatural = CriaEdit(p, QStringLiteral("edNatural"), 60, true);
    edProfissao = CriaEdit(p, QStringLiteral("edProfissao"), 60, true);
    edEmpresa = CriaEdit(p, QStringLiteral("edEmpresa"), 60, true);
    edCobEndereco = CriaEdit(p, QStringLiteral("edCobEndereco"), 60, true);
    edCobNumero = CriaEdit(p, QStringLiteral("edCobNumero"), 10, true);
    edCobBairro = new TCampoConsulta(p, QStringLiteral("edCobBairro"), QStringLiteral("Bairro"), 6);
    edCobFone = CriaEditMascara(p, QStringLiteral("edCobFone"), QStringLiteral("(99) 9999-9999"));
    LinhaNaGrade(g, 0, {{QStringLiteral("Local cobrança"), cbLocalCobranca},
                        {QStringLiteral("Naturalidade"), edNatural}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Profissão"), edProfissao}, {QStringLiteral("Empresa"), edEmpresa}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Cobrança"), edCobEndereco}, {QStringLiteral("Nº"), edCobNumero}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Bairro"), edCobBairro}, {QStringLiteral("Fone"), edCobFone}});
    // The names the record's refusals give them: the first page's address has
    // the same captions, and the company combo is "Empresa" too.
    for (const auto &[campo, nome] : {std::pair<QWidget *, const char *>{edCobEndereco, "Endereço de cobrança"},
                                      {edCobNumero, "Nº de cobrança"},
                                      {edCobFone, "Fone de cobrança"},
                                      {edEmpresa, "Empresa"}})
        campo->setAccessibleName(QString::fromUtf8(nome));
    g->setRowStretch(4, 1);
    return p;
}

// Stacks a button row, the table of dependents and a hint line. Only the widgets are built: the
// table starts with no rows and no button is connected here. The keys F1, F2, F3 and F8 are just
// text in this method, so a change of key handling must be repeated in these strings.
QWidget *TFrmCadAssociado::criaDependentes()
{
    auto *p = new QWidget(pgComplementos);
    auto *v = new QVBoxLayout(p);
    // Created without a parent; v->addLayout below takes ownership of it.
    auto *botoes = new QHBoxLayout;
    btIncluiDep = new QPushButton(QStringLiteral("Incluir"), p);
    btIncluiDep->setObjectName(QStringLiteral("btIncluiDep"));
    btIncluiDep->setToolTip(QStringLiteral("(F1) - Incluir dependente."));
    btAlteraDep = new QPushButton(QStringLiteral("Alterar"), p);
    btAlteraDep->setObjectName(QStringLiteral("btAlteraDep"));
    btAlteraDep->setToolTip(QStringLiteral("(F2) - Alterar dependente."));
    btExcluiDep = new QPushButton(QStringLiteral("Excluir"), p);
    btExcluiDep->setObjectName(QStringLiteral("btExcluiDep"));
    btExcluiDep->setToolTip(QStringLiteral("(F3) - Excluir dependente, ou cancelar a exclusão de um excluído."));
    for (QPushButton *b : {btIncluiDep, btAlteraDep, btExcluiDep}) {
        // Push buttons inside a QDialog are auto-default, so Enter could press one of them,
        // Excluir included. Turning that off leaves them to a deliberate click or key.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // The stretch takes the remaining width and keeps the buttons together on the left.
    botoes->addStretch(1);
    v->addLayout(botoes);
    // Six columns, matching the six header labels below, from Dt.Cad. at 0 to CPF at 5. Adding a
    // column means changing the count and the labels together, along with the code that fills the
    // cells.
    dbgDependente = new QTableWidget(0, 6, p);
    dbgDependente->setObjectName(QStringLiteral("dbgDependente"));
    dbgDependente->setHorizontalHeaderLabels({QStringLiteral("Dt.Cad."), QStringLiteral("Nome"), QStringLiteral("Nasc."),
                                              QStringLiteral("Parentesco"), QStringLiteral("Tipo"),
                                              QStringLiteral("CPF")});
    // Clicking a cell selects its whole row, and only one row at a time, so a button acting on the
    // selection has at most one dependent to deal with.
    dbgDependente->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDependente->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place, which leaves changes to go through the buttons above.
    dbgDependente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Section 1 is Nome, which takes the leftover width. The number is a position, so it must
    // follow the column if the order changes.
    dbgDependente->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(dbgDependente);
    lbDicaCarencia = new QLabel(QStringLiteral("Pressione F8 sobre o dependente para ver sua carência."), p);
    lbDicaCarencia->setObjectName(QStringLiteral("lbDicaCarencia"));
    v->addWidget(lbDicaCarencia);
    return p;
}

}  // namespace velkor

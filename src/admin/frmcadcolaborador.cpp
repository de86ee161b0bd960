/*
 * Builds and drives the employee registration form: tabbed pages of fields, lookups, link lists,
 * printers and working hours around one record held in m_dados. The constructor creates the
 * widgets and puts a new record's defaults in m_dados; FormShow then fills the fields, either from
 * those defaults or from the database through CarregaColaborador, and applies the states that
 * depend on check boxes. While the user edits, the event filter resolves typed codes to
 * descriptions and the click handlers show, hide or enable dependent fields. btGravarClick copies
 * the widgets over m_dados with MontaDados, adds the lists and hands both to GravaColaborador,
 * whose result decides whether the form closes or moves to the field to correct.
 */
#include "admin/frmcadcolaborador.h"

#include "admin/autenticacao.h"
#include "admin/campos.h"
#include "admin/gradescolaborador.h"
#include "admin/impressorascolaborador.h"
#include "core/base/carimbos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// A tamanho of 0 leaves Qt's own maximum length in place, which suits fields whose length comes
// from elsewhere, such as a mask.
TZNEdit *edit(QWidget *pai, const char *nome, int tamanho, bool maiusculo = false)
{
    auto *e = new TZNEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) e->setMaxLength(tamanho);
    if (maiusculo) ForcaMaiusculas(e);
    return e;
}

// The "; " suffix makes a space the mask's blank character. With "99.999-999" an empty field
// therefore displays the dot and the dash with spaces around them. Because text() drops the
// blanks, MontaDados reads these fields with displayText(), which keeps every digit in its
// position.
TZNEdit *editMascara(QWidget *pai, const char *nome, const char *mascara)
{
    auto *e = edit(pai, nome, 0);
    e->setInputMask(QString::fromLatin1(mascara) + QStringLiteral("; "));
    return e;
}

// Starts at "0,00", in the comma format that Money::fromBr and Taxa::fromBr parse when the form is
// saved, so an untouched field still holds a readable number.
TZNEdit *editDecimal(QWidget *pai, const char *nome)
{
    auto *e = edit(pai, nome, 0);
    e->SomenteNumero = true;
    e->FormataDec = true;
    e->QtdeCasaDec = 2;
    e->setText(QStringLiteral("0,00"));
    return e;
}

TData *campoData(QWidget *pai, const char *nome)
{
    auto *d = new TData(pai);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QComboBox *combo(QWidget *pai, const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// Puts the label in coluna and the field in coluna + 1, spanning largura columns, so the next pair
// on the row must start at coluna + 1 + largura. On the general tab "Cep" takes columns 0 and 1,
// and "Endereco", at column 2 with largura 3, takes 2 to 5. The label gets the field's parent as
// its own, so the field must already have been created with one.
void rotulo(QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *campo, int largura = 1)
{
    auto *l = new QLabel(texto, campo->parentWidget());
    l->setBuddy(campo);
    g->addWidget(l, linha, coluna);
    g->addWidget(campo, linha, coluna + 1, 1, largura);
}

QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Empty or non-numeric text gives 0, because toInt() returns 0 on failure. Throughout the form 0
// stands for "no code chosen".
int inteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }
// Counterpart of inteiro(): 0 becomes a blank field and 15 becomes "15", so a missing code
// survives loading and saving without showing a zero.
QString codigoTexto(int c) { return c == 0 ? QString() : QString::number(c); }
// Stores the same state in the label's tag as in its font, so both must be changed through here to
// stay in step. A null label is ignored.
void negrito(QLabel *l, bool ligado)
{
    if (!l) return;
    QFont f = l->font();
    f.setBold(ligado);
    l->setFont(f);
    DefineTag(l, ligado ? 1 : 0);
}
}  // namespace

// The order of construction matters. Tabs are added as 0 general, 1 user and 2 medical, and other
// methods address them by those numbers. The pages must exist before the company combos are filled
// and the signals connected, since the criaAba methods create those widgets. Connecting
// currentChanged last keeps the adding of tabs from moving the focus.
TFrmCadColaborador::TFrmCadColaborador(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadColaborador"));
    setWindowTitle(QStringLiteral("Cadastro de colaborador"));
    resize(900, 640);
    pcInformacoes = new QTabWidget(corpo);
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    pcInformacoes->addTab(criaAbaGeral(), QStringLiteral("&1 - Informações gerais"));
    m_tabUsuario = criaAbaUsuario();
    pcInformacoes->addTab(m_tabUsuario, QStringLiteral("&2 - Usuário"));
    tabMedico = new QWidget(pcInformacoes);
    auto *lm = new QVBoxLayout(tabMedico);
    auto *crm = new QHBoxLayout;
    edCrm = edit(tabMedico, "edCrm", 20, true);
    crm->addWidget(new QLabel(QStringLiteral("CRM"), tabMedico));
    crm->addWidget(edCrm);
    crm->addStretch();
    lm->addLayout(crm);
    pcMedico = new QTabWidget(tabMedico);
    pcMedico->setObjectName(QStringLiteral("pcMedico"));
    pcMedico->addTab(criaAbaVinculo(stEspcialidade, TipoVinculo::Especialidade, 11, QStringLiteral("edEspecialidade"),
                                    QStringLiteral("btIEspecialidade"), QString(),
                                    [](const QString &c) { return BuscaDescricao(TipoBusca::Especialidade, c); }),
                     QStringLiteral("&Especialidade"));
    // The agenda set-up of a speciality belongs to the clinic's screens.
    btCfgAg = new QToolButton(stEspcialidade.grade->parentWidget());
    btCfgAg->setObjectName(QStringLiteral("btCfgAg"));
    btCfgAg->setFixedSize(22, 22);
    btCfgAg->setToolTip(QStringLiteral("Configurar agenda médica."));
    btCfgAg->setText(QStringLiteral("…"));
    btCfgAg->setEnabled(false);
    // The button joins the row that already holds the include button, so criaAbaVinculo must have
    // filled stEspcialidade first. addWidget reparents it to the widget that owns that layout.
    stEspcialidade.incluir->parentWidget()->layout()->addWidget(btCfgAg);
    lm->addWidget(pcMedico, 1);
    pcInformacoes->addTab(tabMedico, QStringLiteral("&3 - Médico"));
    (new QVBoxLayout(corpo))->addWidget(pcInformacoes);

    // Creation: a new record's defaults, the companies, the clinic flags.
    m_dados = NovoColaborador(QDate::currentDate());
    // Both combos need their companies before FormShow runs, because CarregaColaborador selects
    // the employee's own company by its code and ticks the visible ones in lists that must already
    // be filled.
    CarregaEmpresas(cbEmpresa);
    CarregaEmpresas(cbVisualiza);
    // Without the agenda module both agenda boxes are hidden explicitly. MostraAbaMedico checks
    // that hidden state, so the medical tab goes away with them even if the loaded record has the
    // agenda flag set. The flag itself is kept, since MontaDados still reads the box.
    const bool agenda = sessao().InfoCfg.Cfg_ModAgenda != 0;
    pmt6->setVisible(agenda);
    pmt8->setVisible(agenda);

    // clicked() is not emitted by setChecked(), so loading a record does not run these handlers
    // and FormShow has to apply the states itself. currentIndexChanged of pmt5 differs: it also
    // fires when code changes the index.
    connect(pmt3, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt3Click);
    connect(pmt4, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt4Click);
    connect(pmt5, &QComboBox::currentIndexChanged, this, &TFrmCadColaborador::pmt5Change);
    for (QCheckBox *c : {pmt6, cbGerenteExclusao, cbNaoSolAtCadastral})
        connect(c, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt6Click);
    connect(pcInformacoes, &QTabWidget::currentChanged, this, &TFrmCadColaborador::pcInformacoesChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmCadColaborador::SpeedButton1Click);
    // textEdited comes from typing and not from setText(), so showing the mask while loading does
    // not count as a new password.
    connect(edSenha, &QLineEdit::textEdited, this, [this] { m_senhaEditada = true; });
    // Lets eventFilter catch Enter in this combo and move on to the user tab.
    cbVisualiza->installEventFilter(this);
}

// The page is created without a parent and passes to the tab widget through addTab. The grid has
// six columns, which is three label and field pairs per row; wider fields span the remaining ones.
QWidget *TFrmCadColaborador::criaAbaGeral()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    edCodigo = edit(w, "edCodigo", 0);
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    EdNome = edit(w, "EdNome", 100, true);
    edCep = editMascara(w, "edCep", "99.999-999");
    edEndereco = edit(w, "edEndereco", 100, true);
    edNumero = edit(w, "edNumero", 15);
    edComplemento = edit(w, "edComplemento", 60);
    edBairro = edit(w, "edBairro", 60);
    edCpf = editMascara(w, "edCpf", "999.999.999-99");
    edRg = edit(w, "edRg", 15);
    edFone = editMascara(w, "edFone", "(99) 9999-9999");
    edCelular = editMascara(w, "edCelular", "(99) 9999-9999");
    edCnh = edit(w, "edCnh", 15);
    edCtps = edit(w, "edCtps", 15);
    edEleitor = edit(w, "edEleitor", 20);
    edMilitar = edit(w, "edMilitar", 15);
    edFuncao = edit(w, "edFuncao", 60);
    edEmail = edit(w, "edEmail", 5000);
    edEmail->ValidaEmail = true;
    // setText() does not emit textEdited, so this cannot call itself again. Text that is already
    // lower case is left untouched, because rewriting it would send the cursor to the end while
    // the user is typing in the middle.
    connect(edEmail, &QLineEdit::textEdited, edEmail, [this](const QString &t) {
        if (t != t.toLower()) edEmail->setText(t.toLower());
    });
    edAdmissao = campoData(w, "edAdmissao");
    edDemissao = campoData(w, "edDemissao");
    edDtNascimento = campoData(w, "edDtNascimento");
    // The position in this list is the value stored as situacao: 0 INATIVO, 1 ATIVO, 2 BLOQUEADO.
    // Reordering or inserting entries would change the meaning of saved records.
    cbSituacao = combo(w, "cbSituacao", {QStringLiteral("INATIVO"), QStringLiteral("ATIVO"), QStringLiteral("BLOQUEADO")});
    cbEmpresa = new TZNCombo(w);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbVisualiza = new TZNCombo(w);
    cbVisualiza->setObjectName(QStringLiteral("cbVisualiza"));
    // With check boxes the combo carries several companies at once; the choice travels in VetSel
    // instead of the current index.
    cbVisualiza->setMostraCheckbox(true);

    rotulo(g, 0, 0, QStringLiteral("Código"), edCodigo);
    // Built by hand because rotulo() does not return the label, and this one has to be passed to
    // negrito().
    auto *lbNome = new QLabel(QStringLiteral("Nome"), w);
    lbNome->setBuddy(EdNome);
    negrito(lbNome, true);
    g->addWidget(lbNome, 1, 0);
    g->addWidget(EdNome, 1, 1, 1, 5);
    rotulo(g, 2, 0, QStringLiteral("Cep"), edCep);
    rotulo(g, 2, 2, QStringLiteral("Endereco"), edEndereco, 3);
    rotulo(g, 3, 0, QStringLiteral("Nº"), edNumero);
    rotulo(g, 3, 2, QStringLiteral("Comp."), edComplemento);
    rotulo(g, 3, 4, QStringLiteral("Bairro"), edBairro);
    g->addWidget(criaCampoBusca(w, edCidade, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1,
                                [](const QString &c) { return BuscaDescricao(TipoBusca::Cidade, c); }),
                 4, 0, 1, 6);
    // The label exists only after criaCampoBusca has filled edCidade, so this call has to follow
    // it.
    negrito(edCidade.rotulo, true);
    rotulo(g, 5, 0, QStringLiteral("CPF"), edCpf);
    rotulo(g, 5, 2, QStringLiteral("RG"), edRg);
    rotulo(g, 5, 4, QStringLiteral("CNH"), edCnh);
    rotulo(g, 6, 0, QStringLiteral("Fone"), edFone);
    rotulo(g, 6, 2, QStringLiteral("Celular"), edCelular);
    rotulo(g, 6, 4, QStringLiteral("CTPS"), edCtps);
    rotulo(g, 7, 0, QStringLiteral("Tit.Eleitor"), edEleitor);
    rotulo(g, 7, 2, QStringLiteral("Cert. Militar"), edMilitar);
    rotulo(g, 7, 4, QStringLiteral("Função"), edFuncao);
    rotulo(g, 8, 0, QStringLiteral("E-Mail"), edEmail, 5);
    rotulo(g, 9, 0, QStringLiteral("Admissão"), edAdmissao);
    rotulo(g, 9, 2, QStringLiteral("Demissão"), edDemissao);
    rotulo(g, 9, 4, QStringLiteral("Nascimento"), edDtNascimento);
    rotulo(g, 10, 0, QStringLiteral("Situação"), cbSituacao);
    rotulo(g, 10, 2, QStringLiteral("Empresa"), cbEmpresa);
    rotulo(g, 10, 4, QStringLiteral("Visualiza"), cbVisualiza);
    // Row 11 lies below the last used row and absorbs the spare height, keeping the fields
    // together at the top.
    g->setRowStretch(11, 1);
    return w;
}

// The inner tabs for accounts, suppliers, chart of accounts and cost centres share one builder,
// criaAbaVinculo, which receives the structure to fill, the kind of link, the lookup list's number
// and the search function. The list number and the search must refer to the same kind of record,
// or a code picked from the list would be described from another table.
QWidget *TFrmCadColaborador::criaAbaUsuario()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *g = new QGridLayout;
    edUsuario = edit(w, "edUsuario", 60, true);
    edSenha = edit(w, "edSenha", 60);
    ConfiguraEditSenha(edSenha);
    edSenhaTablet = edit(w, "edSenhaTablet", 60);
    edSenhaTablet->setEchoMode(QLineEdit::Password);
    rotulo(g, 0, 0, QStringLiteral("Usuário "), edUsuario);
    rotulo(g, 0, 2, QStringLiteral("senha"), edSenha);
    rotulo(g, 0, 4, QStringLiteral("senha tablet"), edSenhaTablet);
    l->addLayout(g);
    pcInfoInterna = new QTabWidget(w);
    pcInfoInterna->setObjectName(QStringLiteral("pcInfoInterna"));
    pcInfoInterna->addTab(criaAbaConfiguracao(), QStringLiteral("Configuração"));
    pcInfoInterna->addTab(criaAbaImpressora(), QStringLiteral("Impressora"));
    pcInfoInterna->addTab(criaAbaVinculo(stConta, TipoVinculo::Conta, 4, QStringLiteral("edConta"),
                                         QStringLiteral("btIncConta"),
                                         QStringLiteral("Incluir conta na lista de liberadas desse colaborador."),
                                         [](const QString &c) { return BuscaDescricao(TipoBusca::Conta, c); }),
                          QStringLiteral("Contas"));
    pcInfoInterna->addTab(criaAbaVinculo(stFornecedor, TipoVinculo::Fornecedor, 9, QStringLiteral("edFornecedor"),
                                         QStringLiteral("btIncFornecedor"),
                                         QStringLiteral("Incluir fornecedor na lista de liberadas desse colaborador."),
                                         [](const QString &c) { return BuscaDescricao(TipoBusca::Fornecedor, c); }),
                          QStringLiteral("Fornecedores"));
    pcInfoInterna->addTab(
        criaAbaVinculo(stgPlanoContasLiberado, TipoVinculo::PlanoConta, 2, QStringLiteral("edPlcLiberado"),
                       QStringLiteral("btIncPlc"),
                       QStringLiteral("Incluir plano de contas na lista de liberadas desse colaborador."),
                       [](const QString &c) { return BuscaDescricaoPlanoConta(c, false); }),
        QStringLiteral("Plano de contas"));
    pcInfoInterna->addTab(criaAbaVinculo(stCCusto, TipoVinculo::CentroCusto, 13, QStringLiteral("edCCusto"),
                                         QStringLiteral("btIncCusto"),
                                         QStringLiteral("Incluir centro de custo na lista de liberadas desse colaborador."),
                                         [](const QString &c) { return BuscaDescricao(TipoBusca::CentroCusto, c); }),
                          QStringLiteral("Centro de custo"));
    edBoasVindas = new TMemoFormatado(w);
    edBoasVindas->setObjectName(QStringLiteral("edBoasVindas"));
    pcInfoInterna->addTab(edBoasVindas, QStringLiteral("Boas - Vindas"));
    pcInfoInterna->addTab(criaAbaExpediente(), QStringLiteral("Expediente"));
    pcInfoInterna->addTab(criaAbaMeta(), QStringLiteral("Meta"));
    l->addWidget(pcInfoInterna, 1);
    return w;
}

// Creates the check boxes and lookups that the Habilita methods and MostraAbaMedico act on later.
// Nothing is enabled or hidden here; that waits for FormShow, when the record's flags are known.
QWidget *TFrmCadColaborador::criaAbaConfiguracao()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    pmt1 = caixa(w, "pmt1", QStringLiteral("Ativa Troca de Senha "));
    pmt2 = caixa(w, "pmt2", QStringLiteral("Persiste logado"));
    pmt6 = caixa(w, "pmt6", QStringLiteral("Possui agenda"));
    pmt8 = caixa(w, "pmt8", QStringLiteral("Permitir acesso a todas as agendas"));
    cbGerenteExclusao = caixa(w, "cbGerenteExclusao", QStringLiteral("Gerente de exclusão"));
    // Despite the name, a checked box means the registration update is requested: it is loaded
    // from and saved to solAtCadastral without negation.
    cbNaoSolAtCadastral = caixa(w, "cbNaoSolAtCadastral", QStringLiteral("Solicitar at.cadastral"));
    edRendimento = editDecimal(w, "edRendimento");
    g->addWidget(pmt1, 0, 0);
    g->addWidget(pmt2, 0, 1);
    g->addWidget(pmt6, 0, 2);
    g->addWidget(pmt8, 0, 3);
    g->addWidget(cbGerenteExclusao, 1, 0);
    g->addWidget(cbNaoSolAtCadastral, 1, 1);
    rotulo(g, 1, 2, QStringLiteral("Rendimento"), edRendimento);

    auto *cobrador = new QGroupBox(w);
    auto *gc = new QGridLayout(cobrador);
    pmt3 = caixa(cobrador, "pmt3", QStringLiteral("É Cobrador"));
    cbBxCarteira = caixa(cobrador, "cbBxCarteira", QStringLiteral("Baixa somente da carteira"));
    cbtelacobranca = caixa(cobrador, "cbtelacobranca", QStringLiteral("Abrir tela de cobrança"));
    cbGeraTarefa = caixa(cobrador, "cbGeraTarefa", QStringLiteral("Gera tarefa"));
    edComissao = editDecimal(cobrador, "edComissao");
    gc->addWidget(pmt3, 0, 0);
    gc->addWidget(cbBxCarteira, 0, 1);
    gc->addWidget(cbtelacobranca, 0, 2);
    gc->addWidget(cbGeraTarefa, 0, 3);
    gc->addWidget(criaCampoBusca(cobrador, edPlanoConta, QStringLiteral("edPlanoConta"), QStringLiteral("Plc.Conta"), 2,
                                 [](const QString &c) { return BuscaDescricaoPlanoConta(c, false); }),
                  1, 0, 1, 3);
    rotulo(gc, 1, 3, QStringLiteral("% Comissão"), edComissao);
    gc->addWidget(criaCampoBusca(cobrador, edColForn, QStringLiteral("edColForn"), QStringLiteral("Fornecedor"), 9,
                                 [](const QString &c) { return BuscaDescricao(TipoBusca::Fornecedor, c); }),
                  2, 0, 1, 3);
    gc->addWidget(criaCampoBusca(cobrador, edRegiao, QStringLiteral("edRegiao"), QStringLiteral("Região"), 24,
                                 [](const QString &c) { return BuscaDescricao(TipoBusca::Regiao, c); }),
                  3, 0, 1, 3);
    // The 5 appears twice on purpose: as the number of the lookup list and as the argument of the
    // description search. Both must change together so that the button and a typed code refer to
    // the same group of employees.
    gc->addWidget(criaCampoBusca(cobrador, edGestor, QStringLiteral("edGestor"), QStringLiteral("Gestor"), 5,
                                 [](const QString &c) { return BuscaDescricaoColaborador(5, c); }),
                  4, 0, 1, 3);
    g->addWidget(cobrador, 2, 0, 1, 4);

    auto *vendedor = new QGroupBox(w);
    auto *gv = new QGridLayout(vendedor);
    pmt4 = caixa(vendedor, "pmt4", QStringLiteral("É Vendedor"));
    edComissaoVenda = editDecimal(vendedor, "edComissaoVenda");
    gv->addWidget(pmt4, 0, 0);
    gv->addWidget(criaCampoBusca(vendedor, edEquipe, QStringLiteral("edEquipe"), QStringLiteral("Equipe"), 3,
                                 [](const QString &c) { return BuscaDescricao(TipoBusca::Equipe, c); }),
                  0, 1, 1, 2);
    rotulo(gv, 0, 3, QStringLiteral("% Comissão"), edComissaoVenda);
    g->addWidget(vendedor, 3, 0, 1, 4);

    g->addWidget(criaCampoBusca(w, edNv, QStringLiteral("edNv"), QStringLiteral("Nível de Segurança"), 10,
                                [](const QString &c) { return BuscaDescricao(TipoBusca::NivelPermissao, c); }),
                 4, 0, 1, 4);
    negrito(edNv.rotulo, true);
    // The index is stored directly as parametro.tipoCaixa, and HabilitaCaixaSimples tests for 1,
    // CAIXA SIMPLES, so the order of the entries must stay.
    pmt5 = combo(w, "pmt5", {QStringLiteral("NENHUM"), QStringLiteral("CAIXA SIMPLES"), QStringLiteral("CAIXA GLOBAL")});
    rotulo(g, 5, 0, QStringLiteral("Tipo de caixa"), pmt5);
    // This lookup has an empty caption and sits beside the cash type, because it matters for CAIXA
    // SIMPLES and is hidden for the other types.
    g->addWidget(criaCampoBusca(w, edCta, QStringLiteral("edCta"), QString(), 4,
                                [](const QString &c) { return BuscaDescricao(TipoBusca::Conta, c); }),
                 5, 2, 1, 2);
    cbRelGlobal = caixa(w, "cbRelGlobal", QStringLiteral("Relatório Global"));
    cbAlteraHistorico = caixa(w, "cbAlteraHistorico", QStringLiteral("Altera histórico"));
    g->addWidget(cbRelGlobal, 6, 0);
    g->addWidget(cbAlteraHistorico, 6, 1);
    g->setRowStretch(7, 1);
    return w;
}

QWidget *TFrmCadColaborador::criaAbaImpressora()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    const QStringList preview{QStringLiteral("IMPRIMIR"), QStringLiteral("VISUALIZAR")};
    // Takes references to the member pointers, so one call creates the printer combo and the
    // preview combo and stores both in the form. The printer combos stay empty until
    // CarregaImpressorasColaborador fills them; the preview index is saved as is, 0 to print and 1
    // to view.
    const auto grupo = [&](int linha, const QString &titulo, QComboBox *&imp, const char *nomeImp, QComboBox *&prev,
                           const char *nomePrev) {
        auto *box = new QGroupBox(titulo, w);
        auto *h = new QHBoxLayout(box);
        imp = combo(box, nomeImp);
        prev = combo(box, nomePrev, preview);
        h->addWidget(imp, 1);
        h->addWidget(prev);
        g->addWidget(box, linha, 0, 1, 2);
    };
    grupo(0, QStringLiteral("Impressora de Contrato"), cbImpContrato, "cbImpContrato", cbPreviewContrato,
          "cbPreviewContrato");
    grupo(1, QStringLiteral("Impressão de Carteirinha"), cbImpCarterinha, "cbImpCarterinha", cbPreviewCarterinha,
          "cbPreviewCarterinha");
    grupo(2, QStringLiteral("Impressão Carnê"), cbImpCarne, "cbImpCarne", cbPreviewCarne, "cbPreviewCarne");
    grupo(3, QStringLiteral("Autenticação / Remoção / Recibos"), edImpAut, "edImpAut", cbPreviewImpAut,
          "cbPreviewImpAut");
    // Index 0 means no printing after a receipt and 1 means printing. When loading, a stored value
    // other than 0 selects entry 1.
    cbImpAposRec = combo(w, "cbImpAposRec", {QStringLiteral("NÃO IMPRIMIR APÓS REC"), QStringLiteral("IMPRIMIR APÓS REC")});
    g->addWidget(cbImpAposRec, 4, 0);
    auto *pc = new QGroupBox(QStringLiteral("PC responsável pelo monitor de impressão"), w);
    auto *h = new QHBoxLayout(pc);
    edImpReqMedica = edit(pc, "edImpReqMedica", 100);
    SpeedButton1 = new QToolButton(pc);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Pegar nome do computador local."));
    SpeedButton1->setText(QStringLiteral("PC"));
    h->addWidget(edImpReqMedica, 1);
    h->addWidget(SpeedButton1);
    g->addWidget(pc, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    return w;
}

QWidget *TFrmCadColaborador::criaAbaExpediente()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    const auto hora = [&](const char *nome) {
        auto *h = new TZNHora(w);
        h->setObjectName(QString::fromLatin1(nome));
        return h;
    };
    edHrInicial = hora("edHrInicial");
    edHrFinal = hora("edHrFinal");
    edHrSabIni = hora("edHrSabIni");
    edHrSabFin = hora("edHrSabFin");
    auto *semana = new QGroupBox(QStringLiteral("Segunda a Sexta"), w);
    auto *gs = new QGridLayout(semana);
    rotulo(gs, 0, 0, QStringLiteral("Início"), edHrInicial);
    rotulo(gs, 0, 2, QStringLiteral("Fim"), edHrFinal);
    auto *sabado = new QGroupBox(QStringLiteral("Sabado"), w);
    auto *gb = new QGridLayout(sabado);
    rotulo(gb, 0, 0, QStringLiteral("Início"), edHrSabIni);
    rotulo(gb, 0, 2, QStringLiteral("Fim"), edHrSabFin);
    g->addWidget(semana, 0, 0);
    g->addWidget(sabado, 1, 0);
    g->setRowStretch(2, 1);
    return w;
}

// Builds a row of label, code, button and read-only description, and records the parts in c along
// with its list number and search function. The four widgets share one container, so hiding the
// parent of c.codigo hides the whole lookup. The event filter on the code field is what starts the
// description search when the user leaves it.
QWidget *TFrmCadColaborador::criaCampoBusca(QWidget *pai, CampoBusca &c, const QString &nome, const QString &texto,
                                            int tipoF2, std::function<ResultadoBusca(const QString &)> busca)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    c.rotulo = new QLabel(texto, w);
    c.codigo = new TZNEdit(w);
    c.codigo->setObjectName(nome);
    c.codigo->SomenteNumero = true;
    c.codigo->setMaximumWidth(80);
    c.botao = new QToolButton(w);
    c.botao->setText(QStringLiteral("..."));
    c.codigo->btConsulta = c.botao;
    c.descricao = new QLineEdit(w);
    c.descricao->setReadOnly(true);
    c.descricao->setFocusPolicy(Qt::NoFocus);
    c.rotulo->setBuddy(c.codigo);
    c.tipoF2 = tipoF2;
    c.busca = std::move(busca);
    h->addWidget(c.rotulo);
    h->addWidget(c.codigo);
    h->addWidget(c.botao);
    h->addWidget(c.descricao, 1);
    // The click handler keeps the address of c, not a copy, so c must live as long as the form and
    // must not move. The structures passed here are members of the form for that reason.
    CampoBusca *campo = &c;
    connect(c.botao, &QToolButton::clicked, this, [campo] { ConsultaF2(campo->tipoF2, campo->codigo); });
    c.codigo->installEventFilter(this);
    return w;
}

// A code that is not found clears the description, so text from an earlier code never stays beside
// a new one. The message appears when avisa is set and the search supplied one. c.busca must
// already be set, since calling an empty std::function throws std::bad_function_call.
void TFrmCadColaborador::BuscaDescricaoCampo(CampoBusca &c, bool avisa)
{
    const ResultadoBusca r = c.busca(c.codigo->text().trimmed());
    c.descricao->setText(r.achou ? r.texto : QString());
    if (!r.achou && avisa && !r.mensagem.isEmpty()) Mensagem(r.mensagem, MsgInformacao);
}

bool TFrmCadColaborador::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the last field placed on the general tab continues on the user tab. Returning true
    // consumes the key, so neither the combo nor the base form handles it as well.
    if (objeto == cbVisualiza && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pcInformacoes->setCurrentIndex(1);
            edUsuario->setFocus();
            return true;
        }
    }
    // Leaving a field for another window (a message box, the lookup list) is no exit.
    const auto *foco = evento->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(evento) : nullptr;
    if (foco && foco->reason() != Qt::ActiveWindowFocusReason && foco->reason() != Qt::PopupFocusReason) {
        // CarregaColaborador goes through the same fields to show their descriptions after
        // loading. A new lookup field has to be added in both places, or its description would be
        // missing in one of the two cases.
        for (CampoBusca *c : {&edCidade, &edPlanoConta, &edEquipe, &edCta, &edGestor, &edColForn, &edNv, &edRegiao,
                              &edGrupoMeta})
            if (objeto == c->codigo) BuscaDescricaoCampo(*c, true);
        // The include button is enabled only when the code led to a description, and it then takes
        // the focus so the next key press can add the item. The test reads the description field,
        // so BuscaDescricaoCampo must run first; a record with an empty description counts as not
        // found.
        for (AbaVinculo *a : {&stConta, &stFornecedor, &stgPlanoContasLiberado, &stCCusto, &stEspcialidade})
            if (objeto == a->campo.codigo) {
                BuscaDescricaoCampo(a->campo, true);
                const bool achou = !a->campo.descricao->text().isEmpty();
                a->incluir->setEnabled(achou);
                if (achou) a->incluir->setFocus();
            }
        if (objeto == edMetaMesAno) edMetaMesAnoExit();
        if (objeto == edMetaValor) edMetaValorExit();
    }
    // Leaving a field is observed and not consumed, so the event still reaches the base form and
    // the widget itself.
    return TFrmCadPadrao::eventFilter(objeto, evento);
}

// sAcao selects the content: 2 and 3 load the record sCodigo, with 3 for reading only, and other
// values show a new record. The dependent states are applied after the fields are filled because
// they are derived from the check boxes and the cash type.
void TFrmCadColaborador::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) {
        CarregaColaborador();
    } else {
        // MontaDados reads the widgets back over m_dados, so a default of NovoColaborador survives
        // saving only if its widget shows it. The printer choices follow below, in
        // CarregaImpressorasColaborador.
        edAdmissao->setText(textoData(m_dados.dtAdmissao));
        cbSituacao->setCurrentIndex(m_dados.situacao);
        cbRelGlobal->setChecked(m_dados.relGlobal);
        cbImpAposRec->setCurrentIndex(m_dados.impAposReceber);
        MostraAbaMedico();
    }
    HabilitaCobrador();
    HabilitaVendedor();
    HabilitaCaixaSimples();
    CarregaImpressorasColaborador();
    // Comes after the Habilita calls, which switch fields on again according to the record's
    // flags.
    if (sAcao == 3) somenteLeituraFrm();
    pcInformacoes->setCurrentIndex(0);
    // Has to follow the tab change: switching to tab 0 runs pcInformacoesChange, which would put
    // the focus on the admission date.
    EdNome->setFocus();
}

void TFrmCadColaborador::CarregaColaborador()
{
    // The qualification is needed because this method has the same name as the free function and
    // would otherwise hide it. If no record comes back, the method returns with m_dados and the
    // fields unchanged.
    const auto lido = velkor::CarregaColaborador(Dm(), int(sCodigo));
    if (!lido) return;
    m_dados = *lido;
    const DadosColaborador &d = m_dados;
    edCodigo->setText(QString::number(d.codigo));
    EdNome->setText(d.nome);
    edCep->setText(d.cep);
    edEndereco->setText(d.endereco);
    edNumero->setText(d.numero);
    edComplemento->setText(d.complemento);
    edBairro->setText(d.bairro);
    edCidade.codigo->setText(codigoTexto(d.cidade));
    edCpf->setText(d.cpf);
    edRg->setText(d.rg);
    edFone->setText(d.fone);
    edCelular->setText(d.celular);
    edCnh->setText(d.cnh);
    edCtps->setText(d.ctps);
    edEleitor->setText(d.titEleitor);
    edMilitar->setText(d.ctMilitar);
    edFuncao->setText(d.funcao);
    edEmail->setText(d.email);
    edAdmissao->setText(textoData(d.dtAdmissao));
    edDemissao->setText(textoData(d.dtDemissao));
    edDtNascimento->setText(textoData(d.dtNascimento));
    // A stored value outside 0 to 2 is shown as INATIVO. For example, 5 selects index 0, and
    // saving then writes 0.
    cbSituacao->setCurrentIndex(d.situacao >= 0 && d.situacao <= 2 ? d.situacao : 0);
    cbEmpresa->setCurrentIndex(IndiceComboValor(cbEmpresa, QString::number(d.empresa)));
    // VetSel must be set before MarcaSelecionados, which turns it into ticks in the list.
    cbVisualiza->VetSel = TextoEmpresasVisualiza(d.empVisualiza);
    cbVisualiza->MarcaSelecionados();
    edUsuario->setText(d.usuario);
    // The field shows a fixed mask when a password is stored and stays blank when there is none.
    // The flag is cleared with it, so the mask is not taken for a password the user typed.
    edSenha->setText(d.senhaGuardada.isEmpty() ? QString() : SenhaMascara);
    m_senhaEditada = false;
    edSenhaTablet->setText(d.senhaTablet);
    pmt1->setChecked(d.parametro.trocaSenha);
    pmt2->setChecked(d.parametro.persisteLogado);
    pmt3->setChecked(d.parametro.cobrador);
    pmt4->setChecked(d.parametro.vendedor);
    pmt5->setCurrentIndex(d.parametro.tipoCaixa);
    pmt6->setChecked(d.parametro.agenda);
    pmt8->setChecked(d.parametro.todasAgendas);
    edNv.codigo->setText(codigoTexto(d.nivel));
    cbGerenteExclusao->setChecked(d.gerenteExclusao);
    cbNaoSolAtCadastral->setChecked(d.solAtCadastral);
    edRendimento->setText(d.rendimento.toBr());
    cbBxCarteira->setChecked(d.bxCarteira);
    cbtelacobranca->setChecked(d.telaCobranca);
    cbGeraTarefa->setChecked(d.geraTarefa);
    edPlanoConta.codigo->setText(codigoTexto(d.planoConta));
    edComissao->setText(d.comissao.to<2>().toBr());
    edColForn.codigo->setText(codigoTexto(d.fornecedor));
    edRegiao.codigo->setText(codigoTexto(d.regiao));
    edGestor.codigo->setText(codigoTexto(d.gestor));
    edEquipe.codigo->setText(codigoTexto(d.equipe));
    edComissaoVenda->setText(d.comissaoVenda.to<2>().toBr());
    edCta.codigo->setText(codigoTexto(d.conta));
    cbRelGlobal->setChecked(d.relGlobal);
    cbAlteraHistorico->setChecked(d.alteraHist);
    cbPreviewContrato->setCurrentIndex(d.impressoras.previewContrato);
    cbPreviewCarterinha->setCurrentIndex(d.impressoras.previewCarterinha);
    cbPreviewCarne->setCurrentIndex(d.impressoras.previewCarne);
    cbPreviewImpAut->setCurrentIndex(d.impressoras.previewAutenticacao);
    cbImpAposRec->setCurrentIndex(d.impAposReceber == 0 ? 0 : 1);
    edImpReqMedica->setText(d.pcImpReq);
    edHrInicial->setText(d.hrInicial);
    edHrFinal->setText(d.hrFinal);
    edHrSabIni->setText(d.hrSabInicial);
    edHrSabFin->setText(d.hrSabFinal);
    edBoasVindas->setPlainText(d.msgBoas);
    edGrupoMeta.codigo->setText(codigoTexto(d.grupoMeta));
    edCrm->setText(d.crm);

    // Runs once the codes are in their fields, since the search reads the widget and not m_dados.
    // Passing true lets the user learn of a stored code whose record can no longer be found.
    for (CampoBusca *c : {&edCidade, &edPlanoConta, &edEquipe, &edCta, &edGestor, &edColForn, &edNv, &edRegiao,
                          &edGrupoMeta})
        BuscaDescricaoCampo(*c, true);
    // Must come before the lists are read: the visibility of tab 2, worked out from pmt6, is
    // passed on to CarregaListasColaborador.
    MostraAbaMedico();
    const ListasColaborador listas = CarregaListasColaborador(Dm(), d.codigo, pcInformacoes->isTabVisible(2));
    stConta.lista->carrega(listas.contas.itens());
    stFornecedor.lista->carrega(listas.fornecedores.itens());
    stgPlanoContasLiberado.lista->carrega(listas.planosConta.itens());
    stCCusto.lista->carrega(listas.centrosCusto.itens());
    stEspcialidade.lista->carrega(listas.especialidades.itens());
    metas->carrega(listas.metas.itens());
}

// Runs for new and loaded records alike, which is why it sets the preview indexes again: on a new
// record CarregaColaborador has not done so. The combos are passed in the order contract, card,
// payment book, authentication, and MontaDados must pass them to LeImpressorasColaborador in the
// same order.
void TFrmCadColaborador::CarregaImpressorasColaborador()
{
    velkor::CarregaImpressorasColaborador({cbImpContrato, cbImpCarterinha, cbImpCarne, edImpAut}, m_dados.impressoras);
    cbPreviewContrato->setCurrentIndex(m_dados.impressoras.previewContrato);
    cbPreviewCarterinha->setCurrentIndex(m_dados.impressoras.previewCarterinha);
    cbPreviewCarne->setCurrentIndex(m_dados.impressoras.previewCarne);
    cbPreviewImpAut->setCurrentIndex(m_dados.impressoras.previewAutenticacao);
}

// Switches the collector's account, supplier and commission with pmt3 and marks the two lookup
// labels as bold while it is on. Disabling does not clear the text, so MontaDados still saves what
// the fields contain.
void TFrmCadColaborador::HabilitaCobrador()
{
    const bool ligado = pmt3->isChecked();
    for (CampoBusca *c : {&edPlanoConta, &edColForn}) {
        c->codigo->setEnabled(ligado);
        c->descricao->setEnabled(ligado);
        c->botao->setEnabled(ligado);
        negrito(c->rotulo, ligado);
    }
    edComissao->setEnabled(ligado);
}

void TFrmCadColaborador::HabilitaVendedor()
{
    const bool ligado = pmt4->isChecked();
    edEquipe.codigo->setEnabled(ligado);
    edEquipe.descricao->setEnabled(ligado);
    edEquipe.botao->setEnabled(ligado);
    negrito(edEquipe.rotulo, ligado);
}

// Hiding the parent of the code field removes its button and description too. Hidden values are
// kept and still read by MontaDados.
void TFrmCadColaborador::HabilitaCaixaSimples()
{
    const bool simples = pmt5->currentIndex() == 1;
    edCta.codigo->parentWidget()->setVisible(simples);
    cbRelGlobal->setVisible(simples);
}

void TFrmCadColaborador::MostraAbaMedico()
{
    // isHidden() is used because isVisible() is false for every child until the window is on
    // screen, which would hide the tab while the form is being prepared. isHidden() reflects the
    // explicit setVisible() call in the constructor. With the module active and pmt6 checked, tab
    // 2 shows.
    pcInformacoes->setTabVisible(2, !pmt6->isHidden() && pmt6->isChecked());
}

void TFrmCadColaborador::pmt3Click() { HabilitaCobrador(); }
void TFrmCadColaborador::pmt4Click() { HabilitaVendedor(); }
void TFrmCadColaborador::pmt5Change() { HabilitaCaixaSimples(); }
void TFrmCadColaborador::pmt6Click() { MostraAbaMedico(); }

// Also runs when code switches the tab, so a caller that wants another field focused must call
// setFocus() after setCurrentIndex(), as FormShow and btGravarClick do.
void TFrmCadColaborador::pcInformacoesChange(int aba)
{
    if (aba == 0) edAdmissao->setFocus();
    if (aba == 1) edUsuario->setFocus();
}

void TFrmCadColaborador::SpeedButton1Click() { edImpReqMedica->setText(NomeComputador()); }

// Starts from a copy of m_dados so that values without a widget to read back, such as the code and
// the stored password, pass through unchanged. The remaining fields are overwritten from the
// screen, including disabled and hidden ones.
DadosColaborador TFrmCadColaborador::MontaDados() const
{
    DadosColaborador d = m_dados;
    d.nome = EdNome->text();
    d.cep = edCep->displayText();
    d.endereco = edEndereco->text();
    d.numero = edNumero->text();
    d.complemento = edComplemento->text();
    d.bairro = edBairro->text();
    d.cidade = inteiro(edCidade.codigo);
    d.cpf = edCpf->displayText();
    d.rg = edRg->text();
    d.fone = edFone->displayText();
    d.celular = edCelular->displayText();
    d.cnh = edCnh->text();
    d.ctps = edCtps->text();
    d.titEleitor = edEleitor->text();
    d.ctMilitar = edMilitar->text();
    d.funcao = edFuncao->text();
    d.email = edEmail->text();
    d.dtAdmissao = edAdmissao->data();
    d.dtDemissao = edDemissao->data();
    d.dtNascimento = edDtNascimento->data();
    d.situacao = cbSituacao->currentIndex();
    // The combo's index is translated to a company code through Vetor. With nothing selected the
    // index is -1, value() yields an empty entry and the company becomes 0.
    d.empresa = cbEmpresa->Vetor.value(cbEmpresa->currentIndex()).toInt();
    d.empVisualiza = LeEmpresasVisualiza(cbVisualiza->VetSel);
    d.usuario = edUsuario->text();
    // Read these two together: while senhaEditada is false, senhaDigitada may contain the mask
    // shown on loading and not a password.
    d.senhaEditada = m_senhaEditada;
    d.senhaDigitada = edSenha->text();
    d.senhaTablet = edSenhaTablet->text();
    // Filled by position, following the order of the members. Exchanging two of the boolean values
    // would still compile and would silently save one permission as another.
    d.parametro = {pmt1->isChecked(), pmt2->isChecked(), pmt3->isChecked(), pmt4->isChecked(), pmt5->currentIndex(),
                   pmt6->isChecked(), pmt8->isChecked()};
    d.nivel = inteiro(edNv.codigo);
    d.gerenteExclusao = cbGerenteExclusao->isChecked();
    d.solAtCadastral = cbNaoSolAtCadastral->isChecked();
    // Text that cannot be parsed gives a default Money instead of stopping the save; the two
    // commission rates below work the same way with Taxa.
    d.rendimento = Money::fromBr(edRendimento->text()).value_or(Money{});
    d.bxCarteira = cbBxCarteira->isChecked();
    d.telaCobranca = cbtelacobranca->isChecked();
    d.geraTarefa = cbGeraTarefa->isChecked();
    d.planoConta = inteiro(edPlanoConta.codigo);
    d.comissao = Taxa::fromBr(edComissao->text()).value_or(Taxa{});
    d.fornecedor = inteiro(edColForn.codigo);
    d.regiao = inteiro(edRegiao.codigo);
    d.gestor = inteiro(edGestor.codigo);
    d.equipe = inteiro(edEquipe.codigo);
    d.comissaoVenda = Taxa::fromBr(edComissaoVenda->text()).value_or(Taxa{});
    d.conta = inteiro(edCta.codigo);
    d.relGlobal = cbRelGlobal->isChecked();
    d.alteraHist = cbAlteraHistorico->isChecked();
    LeImpressorasColaborador({cbImpContrato, cbImpCarterinha, cbImpCarne, edImpAut}, d.impressoras);
    d.impressoras.previewContrato = cbPreviewContrato->currentIndex();
    d.impressoras.previewCarterinha = cbPreviewCarterinha->currentIndex();
    d.impressoras.previewCarne = cbPreviewCarne->currentIndex();
    d.impressoras.previewAutenticacao = cbPreviewImpAut->currentIndex();
    d.impAposReceber = cbImpAposRec->currentIndex();
    d.pcImpReq = edImpReqMedica->text();
    d.hrInicial = edHrInicial->texto();
    d.hrFinal = edHrFinal->texto();
    d.hrSabInicial = edHrSabIni->texto();
    d.hrSabFinal = edHrSabFin->texto();
    d.msgBoas = edBoasVindas->toPlainText();
    d.grupoMeta = inteiro(edGrupoMeta.codigo);
    d.crm = edCrm->text();
    return d;
}

// Saves for sAcao 1 and 2; otherwise the button simply closes the form, leaving bConfirmou
// untouched. The form stays open with its data unless GravaColaborador reports Gravado.
void TFrmCadColaborador::btGravarClick()
{
    if (sAcao != 1 && sAcao != 2) {
        accept();
        return;
    }
    DadosColaborador d = MontaDados();
    ListasColaborador listas;
    listas.contas = stConta.lista->lista();
    listas.fornecedores = stFornecedor.lista->lista();
    listas.planosConta = stgPlanoContasLiberado.lista->lista();
    listas.centrosCusto = stCCusto.lista->lista();
    listas.especialidades = stEspcialidade.lista->lista();
    listas.metas = metas->lista();
    // Specialities are written under the same condition under which they are loaded, a visible
    // medical tab, so a list left empty because the tab was hidden is not offered for saving.
    listas.gravaEspecialidades = pcInformacoes->isTabVisible(2);

    // Keeps a second click from starting another save should events be processed during the call,
    // for instance while a message is open.
    btGravar->setEnabled(false);
    const ResultadoGravacao r = GravaColaborador(Dm(), sAcao, d, listas, windowTitle());
    btGravar->setEnabled(true);
    if (r == ResultadoGravacao::SemEmpresa) {
        // The tab is switched before the focus is set, since the switch itself moves the focus
        // through pcInformacoesChange. The login case below follows the same order.
        pcInformacoes->setCurrentIndex(0);
        cbVisualiza->setFocus();
        return;
    }
    if (r == ResultadoGravacao::LoginReservado) {
        pcInformacoes->setCurrentIndex(1);
        edUsuario->setFocus();
        return;
    }
    // Other refusals leave the user where they are, with the entries intact for another attempt.
    if (r != ResultadoGravacao::Gravado) return;
    // The code is taken from d after saving, so a new record's code reaches sCodigo and the
    // screen. It is set, together with bConfirmou, before accept() so that whoever opened the form
    // finds both once it closes.
    sCodigo = d.codigo;
    edCodigo->setText(QString::number(d.codigo));
    bConfirmou = true;
    accept();
}

}  // namespace velkor

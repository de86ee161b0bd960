/*
 * Edits a staff record on three tabs: general data, user account and doctor. The constructor
 * builds the controls and then binds them to DadosColaborador through m_campos, so the binding
 * must come last. Carrega reads the record into m_dados and shows it with its link lists; Prepara
 * brings the dependent controls in line with the values; Grava copies m_dados, takes in the edits
 * and saves the record and lists in one call. Visibility carries meaning here: whether the doctor
 * tab is shown also decides whether specialities are loaded and saved.
 */
#include "admin/telas/frmcadcolaborador.h"

#include "admin/autenticacao.h"
#include "admin/telas/agendamedicacolaborador.h"
#include "admin/telas/campos.h"
#include "core/components/criacampos.h"
#include "core/components/comportamento.h"
#include "core/forms/campoconsulta.h"
#include "admin/telas/gradescolaborador.h"
#include "admin/telas/impressorascolaborador.h"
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
#include "core/shell/acoesmenu.h"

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
#include <QTableWidgetItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

namespace {
// One check box to build. `alvo` is a reference to the form's member pointer, so caixas() sets the
// member itself.
struct Caixa {
    QCheckBox *&alvo;
    const char *nome;
    const char *texto;
};
// Check boxes side by side on the grid's row `linha`, four to a row.
void caixas(QGridLayout *g, int linha, std::initializer_list<Caixa> lista)
{
    int i = 0;
    for (const Caixa &c : lista) {
        c.alvo = CriaCaixa(g->parentWidget(), c.nome, QString::fromUtf8(c.texto));
        // Box i goes to row linha + i / 4 and column i % 4: from row 0, the sixth box (i = 5)
        // lands on row 1, column 1.
        g->addWidget(c.alvo, linha + i / 4, i % 4);
        ++i;
    }
}

// Makes a label bold or normal and records the same state in its tag (1 or 0), so the mark can be
// read without looking at the font. A null label is ignored.
void negrito(QLabel *l, bool ligado)
{
    if (!l) return;
    QFont f = l->font();
    f.setBold(ligado);
    l->setFont(f);
    DefineTag(l, ligado ? 1 : 0);
}
}  // namespace

TFrmCadColaborador::TFrmCadColaborador(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadColaborador"));
    setWindowTitle(QStringLiteral("Cadastro de colaborador"));
    resize(900, 640);
    pcInformacoes = new QTabWidget(corpo);
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    // The tab positions are fixed: 0 general, 1 user, 2 doctor. Other methods address them by
    // these numbers, so a tab inserted between them means changing eventFilter, Carrega,
    // MostraAbaMedico, pcInformacoesChange and Grava as well.
    pcInformacoes->addTab(criaAbaGeral(), QStringLiteral("&1 - Informações gerais"));
    m_tabUsuario = criaAbaUsuario();
    pcInformacoes->addTab(m_tabUsuario, QStringLiteral("&2 - Usuário"));
    tabMedico = new QWidget(pcInformacoes);
    auto *lm = new QVBoxLayout(tabMedico);
    auto *crm = new QHBoxLayout;
    edCrm = CriaEdit(tabMedico, "edCrm", 20, true);
    crm->addWidget(new QLabel(QStringLiteral("CRM"), tabMedico));
    crm->addWidget(edCrm);
    crm->addStretch();
    lm->addLayout(crm);
    pcMedico = new QTabWidget(tabMedico);
    pcMedico->setObjectName(QStringLiteral("pcMedico"));
    pcMedico->addTab(criaAbaVinculo(stEspcialidade, TipoVinculo::Especialidade, 11, QStringLiteral("edEspecialidade"),
                                    QStringLiteral("btIEspecialidade"), QString(),
                                    QStringLiteral("Especialidade")),
                     QStringLiteral("&Especialidade"));
    // The agenda set-up of a speciality belongs to the clinic's screens.
    btCfgAg = new QToolButton(stEspcialidade.grade->parentWidget());
    btCfgAg->setObjectName(QStringLiteral("btCfgAg"));
    btCfgAg->setFixedSize(22, 22);
    btCfgAg->setToolTip(QStringLiteral("Configurar agenda médica."));
    btCfgAg->setText(QStringLiteral("…"));
    // Off from the start; HabilitaCfgAg turns it on once a saved speciality is selected.
    btCfgAg->setEnabled(false);
    // Places the button in the same row as the include button. That row is built by
    // criaAbaVinculo, so the speciality tab has to exist before this line.
    stEspcialidade.incluir->parentWidget()->layout()->addWidget(btCfgAg);
    connect(btCfgAg, &QToolButton::clicked, this, &TFrmCadColaborador::btCfgAgClick);
    // Three signals lead to the same check, because moving the cell is not the only way to change
    // the selected speciality: a removed row or a rewritten cell can put another code under the
    // current row.
    connect(stEspcialidade.grade, &QTableWidget::currentCellChanged, this, &TFrmCadColaborador::HabilitaCfgAg);
    connect(stEspcialidade.grade->model(), &QAbstractItemModel::rowsRemoved, this, &TFrmCadColaborador::HabilitaCfgAg);
    connect(stEspcialidade.grade->model(), &QAbstractItemModel::dataChanged, this, &TFrmCadColaborador::HabilitaCfgAg);
    lm->addWidget(pcMedico, 1);
    pcInformacoes->addTab(tabMedico, QStringLiteral("&3 - Médico"));
    (new QVBoxLayout(corpo))->addWidget(pcInformacoes);

    // Creation: a new record's defaults, the companies, the clinic flags.
    m_dados = NovoColaborador(QDate::currentDate());
    // Both company lists are filled before any record is shown, since showing a record selects or
    // ticks entries in them.
    CarregaEmpresas(cbEmpresa);
    CarregaEmpresas(cbVisualiza);
    // Without the agenda module both boxes are hidden. MostraAbaMedico looks at that state too, so
    // the doctor tab then stays away even if the record has pmt6 ticked.
    const bool agenda = sessao().InfoCfg.Cfg_ModAgenda != 0;
    pmt6->setVisible(agenda);
    pmt8->setVisible(agenda);

    // clicked() is emitted for the user's clicks and not for setChecked(), so showing a record
    // does not run these handlers; Carrega and Prepara call the matching methods themselves. pmt5
    // is different: currentIndexChanged also fires when the code sets the index.
    connect(pmt3, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt3Click);
    connect(pmt4, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt4Click);
    connect(pmt5, &QComboBox::currentIndexChanged, this, &TFrmCadColaborador::pmt5Change);
    for (QCheckBox *c : {pmt6, cbGerenteExclusao, cbNaoSolAtCadastral})
        connect(c, &QCheckBox::clicked, this, &TFrmCadColaborador::pmt6Click);
    connect(pcInformacoes, &QTabWidget::currentChanged, this, &TFrmCadColaborador::pcInformacoesChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmCadColaborador::SpeedButton1Click);
    // textEdited() is not emitted by setText(), so putting the mask into the edit does not count
    // as a new password.
    connect(edSenha, &QLineEdit::textEdited, this, [this] { m_senhaEditada = true; });
    // Needed for the Enter key that leads from this combo to the user tab.
    cbVisualiza->installEventFilter(this);
    ligaCampos();
}

QWidget *TFrmCadColaborador::criaAbaGeral()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    edCodigo = CriaEdit(w, "edCodigo", 0);
    // The code is never typed: it is shown from the record, and Grava writes it after a save.
    // Without a focus policy the Tab key passes it by.
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    EdNome = CriaEdit(w, "EdNome", 100, true);
    edCep = CriaEditMascara(w, "edCep", "99.999-999");
    edEndereco = CriaEdit(w, "edEndereco", 100, true);
    edNumero = CriaEdit(w, "edNumero", 15);
    edComplemento = CriaEdit(w, "edComplemento", 60);
    edBairro = CriaEdit(w, "edBairro", 60);
    edCpf = CriaEditMascara(w, "edCpf", "999.999.999-99");
    edRg = CriaEdit(w, "edRg", 15);
    edFone = CriaEditMascara(w, "edFone", "(99) 9999-9999");
    edCelular = CriaEditMascara(w, "edCelular", "(99) 9999-9999");
    edCnh = CriaEdit(w, "edCnh", 15);
    edCtps = CriaEdit(w, "edCtps", 15);
    edEleitor = CriaEdit(w, "edEleitor", 20);
    edMilitar = CriaEdit(w, "edMilitar", 15);
    edFuncao = CriaEdit(w, "edFuncao", 60);
    edEmail = CriaEdit(w, "edEmail", 5000);
    edEmail->ValidaEmail = true;
    // Keeps the address in lower case. setText() runs only when a capital was typed, because it
    // moves the cursor to the end, which would disturb corrections in the middle of the text. It
    // does not emit textEdited(), so the handler does not call itself.
    connect(edEmail, &QLineEdit::textEdited, edEmail, [this](const QString &t) {
        if (t != t.toLower()) edEmail->setText(t.toLower());
    });
    edAdmissao = CriaData(w, "edAdmissao");
    edDemissao = CriaData(w, "edDemissao");
    edDtNascimento = CriaData(w, "edDtNascimento");
    edDtNascimento->Nascimento = true;
    // The position is the stored value: 0 INATIVO, 1 ATIVO, 2 BLOQUEADO. Reordering the texts
    // would change the meaning of records already saved.
    cbSituacao = CriaCombo(w, "cbSituacao", {QStringLiteral("INATIVO"), QStringLiteral("ATIVO"), QStringLiteral("BLOQUEADO")});
    cbEmpresa = new TZNCombo(w);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbVisualiza = new TZNCombo(w);
    cbVisualiza->setObjectName(QStringLiteral("cbVisualiza"));
    // Several companies can be ticked, so this combo is bound through VetSel and not through its
    // current index.
    cbVisualiza->setMostraCheckbox(true);

    RotuloNaGrade(g, 0, 0, QStringLiteral("Código"), edCodigo);
    auto *lbNome = new QLabel(QStringLiteral("Nome"), w);
    lbNome->setBuddy(EdNome);
    negrito(lbNome, true);
    g->addWidget(lbNome, 1, 0);
    g->addWidget(EdNome, 1, 1, 1, 5);
    LinhaNaGrade(g, 2, {{QStringLiteral("Cep"), edCep}, {QStringLiteral("Endereco"), edEndereco, 3}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Nº"), edNumero}, {QStringLiteral("Comp."), edComplemento},
                        {QStringLiteral("Bairro"), edBairro}});
    g->addWidget(criaCampoBusca(w, edCidade, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1,
                                QStringLiteral("Cidade")),
                 4, 0, 1, 6);
    // The label exists only after criaCampoBusca has filled edCidade, so it is made bold here.
    negrito(edCidade.rotulo, true);
    LinhaNaGrade(g, 5, {{QStringLiteral("CPF"), edCpf}, {QStringLiteral("RG"), edRg}, {QStringLiteral("CNH"), edCnh}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Fone"), edFone}, {QStringLiteral("Celular"), edCelular},
                        {QStringLiteral("CTPS"), edCtps}});
    LinhaNaGrade(g, 7, {{QStringLiteral("Tit.Eleitor"), edEleitor}, {QStringLiteral("Cert. Militar"), edMilitar},
                        {QStringLiteral("Função"), edFuncao}});
    LinhaNaGrade(g, 8, {{QStringLiteral("E-Mail"), edEmail, 5}});
    LinhaNaGrade(g, 9, {{QStringLiteral("Admissão"), edAdmissao}, {QStringLiteral("Demissão"), edDemissao},
                        {RotuloNascimentoColaborador, edDtNascimento}});
    LinhaNaGrade(g, 10, {{QStringLiteral("Situação"), cbSituacao}, {QStringLiteral("Empresa"), cbEmpresa},
                         {QStringLiteral("Visualiza"), cbVisualiza}});
    g->setRowStretch(11, 1);
    return w;
}

QWidget *TFrmCadColaborador::criaAbaUsuario()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *g = new QGridLayout;
    edUsuario = CriaEdit(w, "edUsuario", 60, true);
    edSenha = CriaEdit(w, "edSenha", 60);
    ConfiguraEditSenha(edSenha);
    edSenhaTablet = CriaEdit(w, "edSenhaTablet", 60);
    // The tablet password is masked but does not go through ConfiguraEditSenha. It is also bound
    // as an ordinary text field, unlike edSenha, whose text MontaDados fetches itself.
    edSenhaTablet->setEchoMode(QLineEdit::Password);
    LinhaNaGrade(g, 0, {{QStringLiteral("Usuário "), edUsuario}, {QStringLiteral("senha"), edSenha},
                        {QStringLiteral("senha tablet"), edSenhaTablet}});
    l->addLayout(g);
    pcInfoInterna = new QTabWidget(w);
    pcInfoInterna->setObjectName(QStringLiteral("pcInfoInterna"));
    pcInfoInterna->addTab(criaAbaConfiguracao(), QStringLiteral("Configuração"));
    pcInfoInterna->addTab(criaAbaImpressora(), QStringLiteral("Impressora"));
    // criaAbaVinculo fills the structure it is given with the grid, the include button and the
    // list behind them. Carrega and Grava use that list, so each link tab must be built here even
    // if it is never opened. The numbers 4, 9 and 2 are the lookup kinds that the single account,
    // supplier and chart-of-accounts fields use on the configuration tab.
    pcInfoInterna->addTab(criaAbaVinculo(stConta, TipoVinculo::Conta, 4, QStringLiteral("edConta"),
                                         QStringLiteral("btIncConta"),
                                         QStringLiteral("Incluir conta na lista de liberadas desse colaborador."),
                                         QStringLiteral("Conta")),
                          QStringLiteral("Contas"));
    pcInfoInterna->addTab(criaAbaVinculo(stFornecedor, TipoVinculo::Fornecedor, 9, QStringLiteral("edFornecedor"),
                                         QStringLiteral("btIncFornecedor"),
                                         QStringLiteral("Incluir fornecedor na lista de liberadas desse colaborador."),
                                         QStringLiteral("Fornecedor")),
                          QStringLiteral("Fornecedores"));
    pcInfoInterna->addTab(
        criaAbaVinculo(stgPlanoContasLiberado, TipoVinculo::PlanoConta, 2, QStringLiteral("edPlcLiberado"),
                       QStringLiteral("btIncPlc"),
                       QStringLiteral("Incluir plano de contas na lista de liberadas desse colaborador."),
                       QStringLiteral("PlanoConta")),
        QStringLiteral("Plano de contas"));
    pcInfoInterna->addTab(criaAbaVinculo(stCCusto, TipoVinculo::CentroCusto, 13, QStringLiteral("edCCusto"),
                                         QStringLiteral("btIncCusto"),
                                         QStringLiteral("Incluir centro de custo na lista de liberadas desse colaborador."),
                                         QStringLiteral("CentroCusto")),
                          QStringLiteral("Centro de custo"));
    edBoasVindas = new TMemoFormatado(w);
    edBoasVindas->setObjectName(QStringLiteral("edBoasVindas"));
    pcInfoInterna->addTab(edBoasVindas, QStringLiteral("Boas - Vindas"));
    pcInfoInterna->addTab(criaAbaExpediente(), QStringLiteral("Expediente"));
    pcInfoInterna->addTab(criaAbaMeta(), QStringLiteral("Meta"));
    l->addWidget(pcInfoInterna, 1);
    return w;
}

QWidget *TFrmCadColaborador::criaAbaConfiguracao()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    // Six boxes fill row 0 and the first two columns of row 1, which leaves room for edRendimento
    // from column 2 on. Two more boxes here would collide with it.
    caixas(g, 0,
           {{pmt1, "pmt1", "Ativa Troca de Senha "},
            {pmt2, "pmt2", "Persiste logado"},
            {pmt6, "pmt6", "Possui agenda"},
            {pmt8, "pmt8", "Permitir acesso a todas as agendas"},
            {cbGerenteExclusao, "cbGerenteExclusao", "Gerente de exclusão"},
            {cbNaoSolAtCadastral, "cbNaoSolAtCadastral", "Solicitar at.cadastral"}});
    edRendimento = CriaEditDecimalOpcional(w, "edRendimento");
    RotuloNaGrade(g, 1, 2, QStringLiteral("Rendimento"), edRendimento);

    auto *cobrador = new QGroupBox(w);
    auto *gc = new QGridLayout(cobrador);
    // These four boxes fill row 0 of the group exactly, so the lookups start on row 1. A fifth box
    // would land on the row of edPlanoConta.
    caixas(gc, 0,
           {{pmt3, "pmt3", "É Cobrador"},
            {cbBxCarteira, "cbBxCarteira", "Baixa somente da carteira"},
            {cbtelacobranca, "cbtelacobranca", "Abrir tela de cobrança"},
            {cbGeraTarefa, "cbGeraTarefa", "Gera tarefa"}});
    edComissao = CriaEditDecimalOpcional(cobrador, "edComissao");
    gc->addWidget(criaCampoBusca(cobrador, edPlanoConta, QStringLiteral("edPlanoConta"), QStringLiteral("Plc.Conta"), 2,
                                 QStringLiteral("PlanoConta")),
                  1, 0, 1, 3);
    RotuloNaGrade(gc, 1, 3, QStringLiteral("% Comissão"), edComissao);
    gc->addWidget(criaCampoBusca(cobrador, edColForn, QStringLiteral("edColForn"), QStringLiteral("Fornecedor"), 9,
                                 QStringLiteral("Fornecedor")),
                  2, 0, 1, 3);
    gc->addWidget(criaCampoBusca(cobrador, edRegiao, QStringLiteral("edRegiao"), QStringLiteral("Região"), 24,
                                 QStringLiteral("Regiao")),
                  3, 0, 1, 3);
    gc->addWidget(criaCampoBusca(cobrador, edGestor, QStringLiteral("edGestor"), QStringLiteral("Gestor"), 5,
                                 QStringLiteral("Colaborador")),
                  4, 0, 1, 3);
    g->addWidget(cobrador, 2, 0, 1, 4);

    auto *vendedor = new QGroupBox(w);
    auto *gv = new QGridLayout(vendedor);
    // Created by itself and not through caixas(), because it shares its row with the team lookup
    // and the commission.
    pmt4 = CriaCaixa(vendedor, "pmt4", QStringLiteral("É Vendedor"));
    edComissaoVenda = CriaEditDecimalOpcional(vendedor, "edComissaoVenda");
    gv->addWidget(pmt4, 0, 0);
    gv->addWidget(criaCampoBusca(vendedor, edEquipe, QStringLiteral("edEquipe"), QStringLiteral("Equipe"), 3,
                                 QStringLiteral("Equipe")),
                  0, 1, 1, 2);
    RotuloNaGrade(gv, 0, 3, QStringLiteral("% Comissão"), edComissaoVenda);
    g->addWidget(vendedor, 3, 0, 1, 4);

    g->addWidget(criaCampoBusca(w, edNv, QStringLiteral("edNv"), QStringLiteral("Nível de Segurança"), 10,
                                QStringLiteral("NivelPermissao")),
                 4, 0, 1, 4);
    negrito(edNv.rotulo, true);
    // The position is the stored cash-desk type: 0 NENHUM, 1 CAIXA SIMPLES, 2 CAIXA GLOBAL.
    // HabilitaCaixaSimples tests for 0 and 1, so the order must stay.
    pmt5 = CriaCombo(w, "pmt5", {QStringLiteral("NENHUM"), QStringLiteral("CAIXA SIMPLES"), QStringLiteral("CAIXA GLOBAL")});
    RotuloNaGrade(g, 5, 0, QStringLiteral("Tipo de caixa"), pmt5);
    g->addWidget(criaCampoBusca(w, edCta, QStringLiteral("edCta"), RotuloContaCaixa, 4,
                                QStringLiteral("Conta")),
                 5, 2, 1, 2);
    cbRelGlobal = CriaCaixa(w, "cbRelGlobal", QStringLiteral("Relatório Global"));
    cbAlteraHistorico = CriaCaixa(w, "cbAlteraHistorico", QStringLiteral("Altera histórico"));
    g->addWidget(cbRelGlobal, 6, 0);
    g->addWidget(cbAlteraHistorico, 6, 1);
    g->setRowStretch(7, 1);
    return w;
}

QWidget *TFrmCadColaborador::criaAbaImpressora()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    // The index of the choice is what is stored: 0 for IMPRIMIR, 1 for VISUALIZAR.
    const QStringList preview{QStringLiteral("IMPRIMIR"), QStringLiteral("VISUALIZAR")};
    // Builds one printer group and sets the two form members through the references, so the four
    // groups differ only in row, title and names.
    const auto grupo = [&](int linha, const QString &titulo, QComboBox *&imp, const char *nomeImp, QComboBox *&prev,
                           const char *nomePrev) {
        auto *box = new QGroupBox(titulo, w);
        auto *h = new QHBoxLayout(box);
        // Created empty: the printers are listed later by CarregaImpressorasColaborador, when
        // Prepara runs.
        imp = CriaCombo(box, nomeImp);
        prev = CriaCombo(box, nomePrev, preview);
        h->addWidget(imp, 1);
        h->addWidget(prev);
        g->addWidget(box, linha, 0, 1, 2);
    };
    grupo(0, QStringLiteral("Impressora de Contrato"), cbImpContrato, "cbImpContrato", cbPreviewContrato,
          "cbPreviewContrato");
    grupo(1, QStringLiteral("Impressão de Carteirinha"), cbImpCarterinha, "cbImpCarterinha", cbPreviewCarterinha,
          "cbPreviewCarterinha");
    grupo(2, QStringLiteral("Impressão Carnê"), cbImpCarne, "cbImpCarne", cbPreviewCarne, "cbPreviewCarne");
    // Despite its prefix, edImpAut is a combo box like the other three printer fields.
    grupo(3, QStringLiteral("Autenticação / Remoção / Recibos"), edImpAut, "edImpAut", cbPreviewImpAut,
          "cbPreviewImpAut");
    cbImpAposRec = CriaCombo(w, "cbImpAposRec", {QStringLiteral("NÃO IMPRIMIR APÓS REC"), QStringLiteral("IMPRIMIR APÓS REC")});
    g->addWidget(cbImpAposRec, 4, 0);
    auto *pc = new QGroupBox(QStringLiteral("PC responsável pelo monitor de impressão"), w);
    auto *h = new QHBoxLayout(pc);
    edImpReqMedica = CriaEdit(pc, "edImpReqMedica", 100);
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
    const auto hora = [w](const char *nome) { return CriaHora(w, QString::fromLatin1(nome)); };
    edHrInicial = hora("edHrInicial");
    edHrFinal = hora("edHrFinal");
    edHrSabIni = hora("edHrSabIni");
    edHrSabFin = hora("edHrSabFin");
    // The names the save's refusals give them, so that the refused one takes the focus.
    for (const auto &[campo, rotulo] : {std::pair{edHrInicial, RotuloHoraInicial}, std::pair{edHrFinal, RotuloHoraFinal},
                                        std::pair{edHrSabIni, RotuloHoraSabInicial},
                                        std::pair{edHrSabFin, RotuloHoraSabFinal}})
        campo->setAccessibleName(rotulo);
    auto *semana = new QGroupBox(QStringLiteral("Segunda a Sexta"), w);
    auto *gs = new QGridLayout(semana);
    LinhaNaGrade(gs, 0, {{QStringLiteral("Início"), edHrInicial}, {QStringLiteral("Fim"), edHrFinal}});
    auto *sabado = new QGroupBox(QStringLiteral("Sabado"), w);
    auto *gb = new QGridLayout(sabado);
    LinhaNaGrade(gb, 0, {{QStringLiteral("Início"), edHrSabIni}, {QStringLiteral("Fim"), edHrSabFin}});
    g->addWidget(semana, 0, 0);
    g->addWidget(sabado, 1, 0);
    g->setRowStretch(2, 1);
    return w;
}

// Builds a label with a lookup field and stores in `c` direct pointers to the field's code,
// description and button, so that the Habilita methods can switch each part. The container is
// returned for the caller to place. It holds both label and field, so hiding it hides the two
// together, as HabilitaCaixaSimples does with edCta.
QWidget *TFrmCadColaborador::criaCampoBusca(QWidget *pai, CampoBusca &c, const QString &nome, const QString &texto,
                                            int tipoF2, const QString &busca)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    c.rotulo = new QLabel(texto, w);
    c.campo = new TCampoConsulta(w, nome, busca, tipoF2);
    c.codigo = c.campo->edCodigo;
    c.descricao = c.campo->edDescricao;
    c.botao = c.campo->btConsulta;
    c.codigo->setMaximumWidth(80);
    c.rotulo->setBuddy(c.codigo);
    h->addWidget(c.rotulo);
    h->addWidget(c.campo, 1);
    return w;
}

bool TFrmCadColaborador::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the last field of the general tab continues at the login on the user tab. Both the
    // main and the keypad key count, and returning true keeps the key from being handled again.
    if (objeto == cbVisualiza && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pcInformacoes->setCurrentIndex(1);
            edUsuario->setFocus();
            return true;
        }
    }
    return TFrmCadPadrao::eventFilter(objeto, evento);
}

void TFrmCadColaborador::Prepara()
{
    // A new record has nothing to load, so the defaults that NovoColaborador left in m_dados are
    // put into the controls here.
    if (modo() == ModoCadastro::Inclusao) {
        MostraData(edAdmissao, m_dados.dtAdmissao);
        cbSituacao->setCurrentIndex(m_dados.situacao);
        cbRelGlobal->setChecked(m_dados.relGlobal);
        cbImpAposRec->setCurrentIndex(m_dados.impAposReceber);
        MostraAbaMedico();
    }
    // These methods read the boxes and the combo, so they must run after the values have been set;
    // earlier they would enable fields according to an empty form.
    HabilitaCobrador();
    HabilitaVendedor();
    HabilitaCaixaSimples();
    CarregaImpressorasColaborador();
    HabilitaCfgAg();
    // Going back to tab 0 can trigger pcInformacoesChange, which gives the focus to the admission
    // date. The name therefore takes the focus after it.
    pcInformacoes->setCurrentIndex(0);
    EdNome->setFocus();
}

void TFrmCadColaborador::Carrega()
{
    const auto lido = CarregaColaborador(Dm(), int(codigo()));
    // When the record is not found, m_dados and the controls stay as they were.
    if (!lido) return;
    m_dados = *lido;
    const DadosColaborador &d = m_dados;
    m_campos.mostra(d);
    // Cleared once the record is on screen, so that only typing from here on marks the password as
    // changed.
    m_senhaEditada = false;

    // The order matters: mostra() has set pmt6, this line derives the tab from it, and the next
    // one passes the tab's visibility on to say whether the specialities are wanted.
    MostraAbaMedico();
    const ListasColaborador listas = CarregaListasColaborador(Dm(), d.codigo, pcInformacoes->isTabVisible(2));
    // Each list object fills its own grid from the rows read, so the lists must be loaded again
    // whenever the record is; otherwise the save would send the rows of the record shown before.
    stConta.lista->carrega(listas.contas.itens());
    stFornecedor.lista->carrega(listas.fornecedores.itens());
    stgPlanoContasLiberado.lista->carrega(listas.planosConta.itens());
    stCCusto.lista->carrega(listas.centrosCusto.itens());
    stEspcialidade.lista->carrega(listas.especialidades.itens());
    metas->carrega(listas.metas.itens());
}

void TFrmCadColaborador::CarregaImpressorasColaborador()
{
    // The namespace is needed: inside the class the bare name finds this method and not the free
    // function. The printers come from m_dados, which holds either the loaded record or the
    // defaults of a new one.
    velkor::CarregaImpressorasColaborador({cbImpContrato, cbImpCarterinha, cbImpCarne, edImpAut}, m_dados.impressoras);
}

// Opens the account, supplier and commission fields only for a collector and marks the two lookup
// labels in bold. Clearing the box disables the fields but does not empty them, so ticking it
// again brings back what was there.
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

// Does for a seller's team what HabilitaCobrador does for a collector's lookups: code, description
// and button change together, and the label turns bold. The team's value is kept when the box is
// cleared.
void TFrmCadColaborador::HabilitaVendedor()
{
    const bool ligado = pmt4->isChecked();
    edEquipe.codigo->setEnabled(ligado);
    edEquipe.descricao->setEnabled(ligado);
    edEquipe.botao->setEnabled(ligado);
    negrito(edEquipe.rotulo, ligado);
}

void TFrmCadColaborador::HabilitaCaixaSimples()
{
    // Any cash-desk type books receipts on the staff member's own account.
    const bool caixa = pmt5->currentIndex() != 0;
    // The parent is the container made by criaCampoBusca, so the label disappears together with
    // the field.
    edCta.campo->parentWidget()->setVisible(caixa);
    negrito(edCta.rotulo, caixa);
    // Offered for CAIXA SIMPLES only. With CAIXA GLOBAL (index 2) the account is shown but this
    // box is not.
    cbRelGlobal->setVisible(pmt5->currentIndex() == 1);
}

void TFrmCadColaborador::MostraAbaMedico()
{
    // isHidden() answers for the box itself, as the constructor set it. isVisible() would also be
    // false while the form is loading or another tab is in front, and the doctor tab would then
    // vanish although pmt6 is ticked.
    pcInformacoes->setTabVisible(2, !pmt6->isHidden() && pmt6->isChecked());
}

// Code of the speciality on the current row, or 0 when no row is current, the cell is empty or its
// text is not a number. Callers must therefore treat 0 as nothing selected.
int TFrmCadColaborador::EspecialidadeSelecionada() const
{
    const TZNStg *g = stEspcialidade.grade;
    if (g->currentRow() < 0) return 0;
    const QTableWidgetItem *item = g->item(g->currentRow(), stEspcialidade.lista->colunaCodigo());
    return item ? item->text().trimmed().toInt() : 0;
}

void TFrmCadColaborador::HabilitaCfgAg()
{
    // The set-up hangs on the saved link of the staff member and the speciality.
    const int esp = EspecialidadeSelecionada();
    const auto novas = stEspcialidade.lista->lista().aInserir();
    // Four things must hold: the form is altering a record, the staff member has a code, a
    // speciality is selected, and it is not among those still to be inserted. If 12 was added a
    // moment ago, it is found in `novas` and the button stays off until the record is saved and
    // opened again.
    const bool gravada = modo() == ModoCadastro::Alteracao && codigo() > 0 && esp > 0
                         && std::find(novas.begin(), novas.end(), esp) == novas.end();
    // A saved link alone is not enough: the clinic's action must be available under its name too.
    btCfgAg->setEnabled(AcaoDisponivel(AcaoConfiguraAgendaMedica) && gravada);
    // Disabled, the button says what it waits for.
    btCfgAg->setToolTip(esp > 0 && !gravada && modo() != ModoCadastro::Leitura
                            ? QStringLiteral("Configurar agenda médica: grave o colaborador com esta especialidade "
                                             "e abra-o de novo para configurar a agenda.")
                            : QStringLiteral("Configurar agenda médica."));
}

void TFrmCadColaborador::btCfgAgClick()
{
    // A disabled button sends no click, so this check covers direct calls to the method.
    if (!btCfgAg->isEnabled()) return;
    // The argument carries the speciality first and the staff code second: speciality 12 of staff
    // member 7 travels as the list 12, 7, and DoArgumento reads it back in that order.
    ExecutaAcao(AcaoConfiguraAgendaMedica, this,
                EspecialidadeColaborador{EspecialidadeSelecionada(), int(codigo())}.argumento());
}

void TFrmCadColaborador::pmt3Click() { HabilitaCobrador(); }
void TFrmCadColaborador::pmt4Click() { HabilitaVendedor(); }
void TFrmCadColaborador::pmt5Change() { HabilitaCaixaSimples(); }
void TFrmCadColaborador::pmt6Click() { MostraAbaMedico(); }

void TFrmCadColaborador::pcInformacoesChange(int aba)
{
    // Only the first two tabs choose a field; on the doctor tab the focus is left to Qt.
    if (aba == 0) edAdmissao->setFocus();
    if (aba == 1) edUsuario->setFocus();
}

void TFrmCadColaborador::SpeedButton1Click()
{
    const NomeDoComputador computador = ProcuraNomeComputador();
    if (computador.erro != 0) Mensagem(MensagemErroNomeComputador(computador.erro), MsgErro);
    edImpReqMedica->setText(computador.nome);
}

// Builds the record to save without touching m_dados. The copy starts from the loaded record, so a
// value that no control writes keeps what was read. The password is added by hand because its
// binding reads nothing back: the edit may hold just the mask, and senhaEditada tells the save
// whether the text was really typed.
DadosColaborador TFrmCadColaborador::MontaDados() const
{
    DadosColaborador d = m_dados;
    m_campos.le(d, alterados());
    d.senhaEditada = m_senhaEditada;
    d.senhaDigitada = edSenha->text();
    return d;
}

// Pairs each control with its field of DadosColaborador, for showing and for reading back. Where a
// member pointer is not enough, two functions are given: the first shows the record, the second
// writes the control into it. A new control has to be bound here, or it will be neither shown nor
// saved.
void TFrmCadColaborador::ligaCampos()
{
    using D = DadosColaborador;
    auto &c = m_campos;
    c.liga(edCodigo, &D::codigo);
    // Pointers to members let one loop bind all the plain texts; a further text field needs one
    // more pair in this table.
    const std::pair<QWidget *, QString D::*> textos[] = {
        {EdNome, &D::nome},         {edCep, &D::cep},           {edEndereco, &D::endereco},  {edNumero, &D::numero},
        {edComplemento, &D::complemento}, {edBairro, &D::bairro}, {edCpf, &D::cpf},          {edRg, &D::rg},
        {edFone, &D::fone},         {edCelular, &D::celular},   {edCnh, &D::cnh},            {edCtps, &D::ctps},
        {edEleitor, &D::titEleitor}, {edMilitar, &D::ctMilitar}, {edFuncao, &D::funcao},     {edEmail, &D::email},
        {edUsuario, &D::usuario},   {edSenhaTablet, &D::senhaTablet}, {edImpReqMedica, &D::pcImpReq},
        {edBoasVindas, &D::msgBoas}, {edCrm, &D::crm},
    };
    for (const auto &[controle, campo] : textos) c.liga(controle, campo);
    for (const auto &[controle, campo] : {std::pair{edAdmissao, &D::dtAdmissao}, std::pair{edDemissao, &D::dtDemissao},
                                          std::pair{edDtNascimento, &D::dtNascimento}})
        c.liga(controle, campo);
    // The lookups are bound by their whole field (`campo`) and store the code as a number, in the
    // same table as the two combos.
    const std::pair<QWidget *, int D::*> numeros[] = {
        {edCidade.campo, &D::cidade},   {cbSituacao, &D::situacao},     {cbEmpresa, &D::empresa},
        {edNv.campo, &D::nivel},        {edPlanoConta.campo, &D::planoConta}, {edColForn.campo, &D::fornecedor},
        {edRegiao.campo, &D::regiao},   {edGestor.campo, &D::gestor},   {edEquipe.campo, &D::equipe},
        {edCta.campo, &D::conta},       {edGrupoMeta.campo, &D::grupoMeta},
    };
    for (const auto &[controle, campo] : numeros) c.liga(controle, campo);
    const std::pair<QWidget *, bool D::*> marcas[] = {
        {cbGerenteExclusao, &D::gerenteExclusao}, {cbNaoSolAtCadastral, &D::solAtCadastral},
        {cbBxCarteira, &D::bxCarteira},           {cbtelacobranca, &D::telaCobranca},
        {cbGeraTarefa, &D::geraTarefa},           {cbRelGlobal, &D::relGlobal},
        {cbAlteraHistorico, &D::alteraHist},
    };
    for (const auto &[controle, campo] : marcas) c.liga(controle, campo);
    c.liga(edRendimento, &D::rendimento);

    // The ticked companies pass through text: VetSel receives the list in the form the combo
    // understands, and MarcaSelecionados then ticks the entries. Without that second call the
    // boxes would not follow the record. Reading turns VetSel back into the list.
    c.liga(cbVisualiza, [this](const D &d) {
        cbVisualiza->VetSel = TextoEmpresasVisualiza(d.empVisualiza);
        cbVisualiza->MarcaSelecionados();
    }, [this](D &d) { d.empVisualiza = LeEmpresasVisualiza(cbVisualiza->VetSel); });
    // The stored password is not put on screen: the edit shows the mask when there is one and
    // stays empty when there is none. The reading function is empty on purpose, or the mask could
    // be taken for a password.
    c.liga(edSenha, [this](const D &d) { edSenha->setText(d.senhaGuardada.isEmpty() ? QString() : SenhaMascara); },
           [](D &) {});
    using P = ParametroColaborador;
    // These flags sit one level down, in d.parametro, where a pointer to a member of
    // DadosColaborador cannot reach; hence the pair of functions. The box and member pointers are
    // copied into them, as the loop variables do not outlive the loop.
    for (const auto &[caixa, campo] : {std::pair{pmt1, &P::trocaSenha}, std::pair{pmt2, &P::persisteLogado},
                                       std::pair{pmt3, &P::cobrador}, std::pair{pmt4, &P::vendedor},
                                       std::pair{pmt6, &P::agenda}, std::pair{pmt8, &P::todasAgendas}})
        c.liga(caixa, [caixa, campo](const D &d) { caixa->setChecked(d.parametro.*campo); },
               [caixa, campo](D &d) { d.parametro.*campo = caixa->isChecked(); });
    c.liga(pmt5, [this](const D &d) { pmt5->setCurrentIndex(d.parametro.tipoCaixa); },
           [this](D &d) { d.parametro.tipoCaixa = pmt5->currentIndex(); });
    // Shown with two decimals but read into a value with four, so the text can be shorter than the
    // number behind it: 5.1234 appears as 5,12.
    for (const auto &[edit, campo] : {std::pair{edComissao, &D::comissao}, std::pair{edComissaoVenda, &D::comissaoVenda}})
        c.liga(edit, [edit, campo](const D &d) { edit->setText((d.*campo).to<2>().toBr()); },
               [edit, campo](D &d) { d.*campo = LeValorConferido(edit).to<4>(); });
    // The printers' lists are filled when the form is shown (Prepara); each
    // combo is read alone, so a change of any one of them is saved.
    using I = ImpressorasColaborador;
    for (const auto &[combo, campo] : {std::pair{cbImpContrato, &I::contrato}, std::pair{cbImpCarterinha, &I::carterinha},
                                       std::pair{cbImpCarne, &I::carne}, std::pair{edImpAut, &I::autenticacao}})
        c.liga(combo, [](const D &) {}, [combo, campo](D &d) { d.impressoras.*campo = ImpressoraEscolhida(combo); });
    // Unlike the printers, these combos have their fixed choices from construction, so the index
    // can be set as soon as a record is shown.
    for (const auto &[combo, campo] :
         {std::pair{cbPreviewContrato, &I::previewContrato}, std::pair{cbPreviewCarterinha, &I::previewCarterinha},
          std::pair{cbPreviewCarne, &I::previewCarne}, std::pair{cbPreviewImpAut, &I::previewAutenticacao}})
        c.liga(combo, [combo, campo](const D &d) { combo->setCurrentIndex(d.impressoras.*campo); },
               [combo, campo](D &d) { d.impressoras.*campo = combo->currentIndex(); });
    // Anything stored other than 0 shows as the second choice: a 2 appears at index 1, and reading
    // the combo back gives 1.
    c.liga(cbImpAposRec, [this](const D &d) { cbImpAposRec->setCurrentIndex(d.impAposReceber == 0 ? 0 : 1); },
           [this](D &d) { d.impAposReceber = cbImpAposRec->currentIndex(); });
    // A working-hours edit keeps its mask as shown.
    for (const auto &[hora, campo] : {std::pair{edHrInicial, &D::hrInicial}, std::pair{edHrFinal, &D::hrFinal},
                                      std::pair{edHrSabIni, &D::hrSabInicial}, std::pair{edHrSabFin, &D::hrSabFinal}})
        c.liga(hora, [hora, campo](const D &d) { hora->setText(d.*campo); },
               [hora, campo](D &d) { d.*campo = hora->texto(); });
}

// Collects the record and all its lists and hands them over in a single call, so that the link
// rows are saved together with the staff data. The outcome is returned to the base form.
Desfecho TFrmCadColaborador::Grava()
{
    DadosColaborador d = MontaDados();
    ListasColaborador listas;
    listas.contas = stConta.lista->lista();
    listas.fornecedores = stFornecedor.lista->lista();
    listas.planosConta = stgPlanoContasLiberado.lista->lista();
    listas.centrosCusto = stCCusto.lista->lista();
    listas.especialidades = stEspcialidade.lista->lista();
    listas.metas = metas->lista();
    // With the doctor tab hidden the speciality list was not asked for when loading, so the flag
    // tells the save not to treat the grid as the staff member's specialities.
    listas.gravaEspecialidades = pcInformacoes->isTabVisible(2);
    const Desfecho r = GravaColaborador(Dm(), modo(), d, listas, windowTitle());
    // The code is read from `d` after the save, so an insertion can pass its new number to the
    // form. The lambda takes a copy, because `d` ends with this call. After a refusal none of this
    // happens and the form keeps its code.
    if (r.ok())
        aoConcluir([this, codigo = d.codigo] {
            DefineCodigo(codigo);
            edCodigo->setText(QString::number(codigo));
        });
    return r;
}

}  // namespace velkor

/*
 * Describes the account list to the generic list window and moves one account between the database
 * and the editor's controls. Carrega fills the controls and keeps the account in m_lido; lida
 * starts from that copy and replaces only what the user changed, and both AntesGravar and Grava
 * work from a fresh lida. The wallets offered depend on the bank, so the wanted wallet is held
 * apart in m_carteira and selected again whenever the bank's list is rebuilt.
 */
#include "finance/telas/frmcontacorrente.h"

#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/vinculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Gathers all that sets this list apart from others: query, columns, key, permission line, filter
// and deletion. The editor is given as a factory, so a new TFrmCadContaCorrente is made on each
// call, with the caller's window as owner.
ConfiguracaoLista listaContas()
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmContaCorrente");
    c.titulo = QStringLiteral("Conta corrente");
    c.sql = ConsultaContas();
    c.campos = {
        Campo(QStringLiteral("CTA_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("CTA_DESCRICAO"), QStringLiteral("Descrição"), 2),
    };
    c.chave = QStringLiteral("CTA_CODIGO");
    c.permissao = 1009;
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadContaCorrente(owner); };
    c.filtro = FiltroContasUsuario;
    c.perguntaExclusao = QStringLiteral("Deseja excluir essa conta ?");
    c.exclui = ExcluiConta;
    return c;
}

// Read from the session on each call and not stored, so loading, checking and saving all use the
// user logged in at that moment.
int usuario() { return sessao().InfoUsuario.Usr_Codigo; }

}  // namespace

// No code of its own: the behaviour comes from TFrmPadrao, driven by the configuration.
TFrmContaCorrente::TFrmContaCorrente(QWidget *owner) : TFrmPadrao(owner, listaContas()) {}

// Builds the controls and their starting values first and connects the signals last, so none of
// the presets below runs a handler. Prepara makes those calls explicitly.
TFrmCadContaCorrente::TFrmCadContaCorrente(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadContaCorrente"));
    setWindowTitle(QStringLiteral("Cadastro de conta corrente / caixa"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *g = new QGridLayout(geral);

    edCodigo = CriaEdit(geral, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    ckRelGlobal = CriaCaixa(geral, QStringLiteral("ckRelGlobal"), QStringLiteral("Relatório Global"));
    ckBoleto = CriaCaixa(geral, QStringLiteral("ckBoleto"), QStringLiteral("Boleto"));
    ckFuneraria = CriaCaixa(geral, QStringLiteral("ckFuneraria"), QStringLiteral("Funerária"));
    ckDispUso = CriaCaixa(geral, QStringLiteral("ckDispUso"), QStringLiteral("Disp.Uso"));
    // Starting values for a new account; Carrega overwrites them with the stored ones.
    ckRelGlobal->setChecked(true);
    ckDispUso->setChecked(true);
    // The index is itself the stored type, so the order of these items must agree with
    // ContaTipoCaixa and ContaTipoCorrente.
    cbTipo = CriaCombo(geral, QStringLiteral("cbTipo"), {QStringLiteral("CAIXA"), QStringLiteral("CONTA CORRENTE")});
    cbTipo->setCurrentIndex(ContaTipoCorrente);
    edDescricao = CriaEdit(geral, QStringLiteral("edDescricao"), 100, true);
    cbEmpresas = new TZNCombo(geral);
    cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
    cbEmpresas->setMostraCheckbox(true);
    CarregaEmpresas(cbEmpresas);

    auto *marcas = new QHBoxLayout;
    for (QCheckBox *c : {ckRelGlobal, ckBoleto, ckFuneraria, ckDispUso}) marcas->addWidget(c);
    marcas->addStretch();
    RotuloNaGrade(g, 0, 0, QStringLiteral("Código"), edCodigo);
    g->addLayout(marcas, 0, 2, 1, 2);
    LinhaNaGrade(g, 1, {{QStringLiteral("Tipo"), cbTipo}, {QStringLiteral("Descrição"), edDescricao}});
    RotuloNaGrade(g, 2, 0, QStringLiteral("Disp."), cbEmpresas, 3);

    // A second set of tabs inside the general page. AplicaTipo switches it as a whole, so a
    // control placed in it follows the account type.
    pcConta = new QTabWidget(geral);
    pcConta->setObjectName(QStringLiteral("pcConta"));
    g->addWidget(pcConta, 3, 0, 1, 4);

    // Bank account.
    auto *tsConta = new QWidget(pcConta);
    pcConta->addTab(tsConta, QStringLiteral("Informações da conta corrente"));
    auto *gc = new QGridLayout(tsConta);
    // The position in BancosConta() is what gets stored as the bank, and the functions on wallets
    // and agreement take it too. Sorting or filtering the items here would make saved accounts
    // point to other banks.
    QStringList bancos;
    for (const BancoConta &b : BancosConta()) bancos << b.item;
    cbBanco = CriaCombo(tsConta, QStringLiteral("cbBanco"), bancos);
    // A combo selects its first item once it is filled; -1 keeps a new account without a bank
    // until one is chosen.
    cbBanco->setCurrentIndex(-1);
    edAgencia = CriaEdit(tsConta, QStringLiteral("edAgencia"), 20, true);
    edConta = CriaEdit(tsConta, QStringLiteral("edConta"), 20, true);
    // Left empty here: montaCarteiras fills it according to the bank.
    cbCarteira = CriaCombo(tsConta, QStringLiteral("cbCarteira"));
    edCobranca = CriaEdit(tsConta, QStringLiteral("edCobranca"), 20, true);
    edJuros = CriaEditDecimalOpcional(tsConta, QStringLiteral("edJuros"));
    edMulta = CriaEditDecimalOpcional(tsConta, QStringLiteral("edMulta"));
    edProtesto = CriaEditNumero(tsConta, QStringLiteral("edProtesto"), 4);
    edProtesto->setText(QStringLiteral("0"));
    edConvenio = CriaEdit(tsConta, QStringLiteral("edConvenio"), 15);
    // Made by hand because the pointer is needed later: BancoChange hides the label together with
    // its field and tags it.
    lbConvenio = new QLabel(QStringLiteral("Convênio"), tsConta);
    lbConvenio->setBuddy(edConvenio);
    mmInstrucoes = new TMemoFormatado(tsConta);
    mmInstrucoes->setObjectName(QStringLiteral("mmInstrucoes"));
    LinhaNaGrade(gc, 0, {{QStringLiteral("Banco"), cbBanco}, {QStringLiteral("Carteira"), cbCarteira}});
    LinhaNaGrade(gc, 1, {{QStringLiteral("Agência"), edAgencia}, {QStringLiteral("Nº Conta"), edConta}});
    LinhaNaGrade(gc, 2, {{QStringLiteral("Cobrança"), edCobranca}, {QStringLiteral("Juros"), edJuros}});
    LinhaNaGrade(gc, 3, {{QStringLiteral("Multa"), edMulta}, {QStringLiteral("Protesto"), edProtesto}});
    gc->addWidget(new QLabel(QStringLiteral("(Qtde de dias para protesto automático)"), tsConta), 4, 3);
    gc->addWidget(lbConvenio, 5, 0);
    gc->addWidget(edConvenio, 5, 1);
    RotuloNaGrade(gc, 6, 0, QStringLiteral("Instruções"), mmInstrucoes, 3);

    // Beneficiary.
    auto *tsCedente = new QWidget(pcConta);
    pcConta->addTab(tsCedente, QStringLiteral("Informações do cedente"));
    auto *fc = new QGridLayout(tsCedente);
    edCedente = CriaEdit(tsCedente, QStringLiteral("edCedente"), 100, true);
    edCedenteCnpj = CriaEdit(tsCedente, QStringLiteral("edCedenteCnpj"), 20, true);
    edCedenteEndereco = CriaEdit(tsCedente, QStringLiteral("edCedenteEndereco"), 100, true);
    edCedenteNumero = CriaEdit(tsCedente, QStringLiteral("edCedenteNumero"), 20, true);
    edCedenteBairro = CriaEdit(tsCedente, QStringLiteral("edCedenteBairro"), 100, true);
    edCedenteCidade = CriaEdit(tsCedente, QStringLiteral("edCedenteCidade"), 100, true);
    edCedenteEstado = CriaEdit(tsCedente, QStringLiteral("edCedenteEstado"), 20, true);
    RotuloNaGrade(fc, 0, 0, QStringLiteral("Cedente"), edCedente, 3);
    LinhaNaGrade(fc, 1, {{QStringLiteral("CPF / CNPJ"), edCedenteCnpj}});
    auto *nota = new QLabel(QStringLiteral("Informe o CPF / CNPJ com a pontuação."), tsCedente);
    nota->setStyleSheet(QStringLiteral("color: red"));
    fc->addWidget(nota, 1, 2, 1, 2);
    LinhaNaGrade(fc, 2, {{QStringLiteral("Endereço"), edCedenteEndereco}, {QStringLiteral("Nº"), edCedenteNumero}});
    LinhaNaGrade(fc, 3, {{QStringLiteral("Bairro"), edCedenteBairro}, {QStringLiteral("Cidade"), edCedenteCidade}});
    LinhaNaGrade(fc, 4, {{QStringLiteral("UF"), edCedenteEstado}});

    // Remittance.
    auto *tsRemessa = new QWidget(pcConta);
    pcConta->addTab(tsRemessa, QStringLiteral("Configuração da remessa"));
    auto *gr = new QGridLayout(tsRemessa);
    // Here too the position counts: lida stores index 0 for "240" and 1 for "400", and in the next
    // combo 0 for "CARNÊ" and 1 for "BOLETO".
    cbCnab = CriaCombo(tsRemessa, QStringLiteral("cbCnab"), {QStringLiteral("240"), QStringLiteral("400")});
    cbTipoImpresso =
        CriaCombo(tsRemessa, QStringLiteral("cbTipoImpresso"), {QStringLiteral("CARNÊ"), QStringLiteral("BOLETO")});
    edDir = CriaEdit(tsRemessa, QStringLiteral("edDir"), 1000);
    btDir = new QToolButton(tsRemessa);
    btDir->setObjectName(QStringLiteral("btDir"));
    btDir->setText(QStringLiteral("..."));
    btDir->setToolTip(QStringLiteral("Selecionar diretório para salvar arquivo de remessa bancária."));
    LinhaNaGrade(gr, 0, {{QStringLiteral("CNAB"), cbCnab}, {QStringLiteral("Tipo"), cbTipoImpresso}});
    RotuloNaGrade(gr, 1, 0, QStringLiteral("Dir."), edDir, 2);
    gr->addWidget(btDir, 1, 3);
    gr->setRowStretch(2, 1);

    (new QVBoxLayout(corpo))->addWidget(abas);

    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmCadContaCorrente::AplicaTipo);
    connect(cbBanco, &QComboBox::currentIndexChanged, this, &TFrmCadContaCorrente::BancoChange);
    // It must be activated, which fires only for a choice by the user. With currentIndexChanged,
    // the clear() and setCurrentIndex() in montaCarteiras would overwrite the remembered wallet
    // while the list is being rebuilt.
    connect(cbCarteira, &QComboBox::activated, this, [this](int i) { m_carteira = cbCarteira->itemText(i); });
    connect(btDir, &QToolButton::clicked, this, &TFrmCadContaCorrente::btDirClick);
}

// Only enables or disables; the contents stay, so going to "CAIXA" and back loses nothing.
// Disabling pcConta also disables the children not named here, such as the remittance folder. The
// ones named are set explicitly, and must be enabled explicitly again, as the loop does.
void TFrmCadContaCorrente::AplicaTipo()
{
    const bool corrente = cbTipo->currentIndex() == ContaTipoCorrente;
    for (QWidget *w : std::initializer_list<QWidget *>{cbBanco, edAgencia, edConta, cbCarteira, edCobranca, edJuros,
                                                       edMulta, edCedente, mmInstrucoes, pcConta})
        w->setEnabled(corrente);
}

void TFrmCadContaCorrente::montaCarteiras()
{
    cbCarteira->clear();
    cbCarteira->addItems(CarteirasDoBanco(cbBanco->currentIndex()));
    // addItems() on an empty combo selects the first item, so the selection is always set
    // afterwards. findText() gives -1 for a wallet this bank lacks, which leaves none selected;
    // m_carteira is untouched, so returning to the earlier bank selects it again.
    cbCarteira->setCurrentIndex(cbCarteira->findText(m_carteira));
}

// Runs on a change of the bank and also directly from Carrega and Prepara. Repeating it does no
// harm, since everything it sets is derived from the current bank and m_carteira.
void TFrmCadContaCorrente::BancoChange()
{
    montaCarteiras();
    // A new account shows "Convênio" until a bank says otherwise.
    const int banco = cbBanco->currentIndex();
    const bool mostra = banco < 0 || BancoPedeConvenio(banco);
    lbConvenio->setVisible(mostra);
    edConvenio->setVisible(mostra);
    // The tag follows the bank's answer alone and not mostra, which is also true when no bank is
    // chosen.
    DefineTag(lbConvenio, BancoPedeConvenio(banco) ? 1 : 0);
}

void TFrmCadContaCorrente::btDirClick()
{
    // Off while the folder dialog is open, and on again at the end whether or not a folder was
    // chosen.
    btDir->setEnabled(false);
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecionar diretório"), edDir->text());
    // The dialog returns an empty text when cancelled; the folder already in the field is then
    // kept.
    if (!pasta.isEmpty()) edDir->setText(pasta);
    // The text was set by code and not typed, so the save button is enabled here, provided that
    // the editor is in editing mode and the field holds more than spaces.
    if (!edDir->text().trimmed().isEmpty() && editando()) btGravar->setEnabled(true);
    btDir->setEnabled(true);
}

// Copies the stored account to the screen. When none is found it returns at once, with the
// controls and m_lido as they were.
void TFrmCadContaCorrente::Carrega()
{
    const auto c = CarregaConta(Dm(), codigo(), usuario());
    if (!c) return;
    m_lido = *c;
    edCodigo->setText(QString::number(c->codigo));
    edDescricao->setText(c->descricao);
    // Anything other than ContaTipoCaixa is shown as a current account. This affects the display
    // only: m_lido keeps the stored value.
    cbTipo->setCurrentIndex(c->tipo == ContaTipoCaixa ? ContaTipoCaixa : ContaTipoCorrente);
    // Must come before the bank is set, because the change of bank runs BancoChange, which looks
    // for this wallet in the new list.
    m_carteira = c->carteira;
    // A stored bank outside the list shows as none: with 5 banks, 0 to 4 are selected and 5 or -1
    // give -1.
    cbBanco->setCurrentIndex(c->banco >= 0 && c->banco < cbBanco->count() ? c->banco : -1);
    // Called even though the signal is connected: setting the index it already has, such as -1
    // over -1, emits nothing, and the wallets and "Convênio" would not be brought up to date.
    BancoChange();
    edAgencia->setText(c->agencia);
    edConta->setText(c->conta);
    edCobranca->setText(c->cobranca);
    MostraValor(edJuros, c->juros);
    MostraValor(edMulta, c->multa);
    edProtesto->setText(QString::number(c->diasProtesto));
    edConvenio->setText(c->convenio);
    mmInstrucoes->setPlainText(c->instrucoes);
    ckRelGlobal->setChecked(c->relGlobal);
    ckBoleto->setChecked(c->boleto);
    ckFuneraria->setChecked(c->funeraria);
    ckDispUso->setChecked(c->disponivelUso);
    // The text as loaded is kept apart from the combo's selection, because lida merges the two on
    // saving.
    m_empresasLidas = c->empVisualiza;
    // VetSel has to be filled first; MarcaSelecionados takes no argument and works from what the
    // combo holds.
    cbEmpresas->VetSel = c->empVisualiza;
    cbEmpresas->MarcaSelecionados();
    edCedente->setText(c->cedente);
    edCedenteCnpj->setText(c->cedenteCnpj);
    edCedenteEndereco->setText(c->cedenteEndereco);
    edCedenteNumero->setText(c->cedenteNumero);
    edCedenteBairro->setText(c->cedenteBairro);
    edCedenteCidade->setText(c->cedenteCidade);
    edCedenteEstado->setText(c->cedenteEstado);
    cbCnab->setCurrentIndex(c->cnab == ContaCnab400 ? 1 : 0);
    cbTipoImpresso->setCurrentIndex(c->tipoImpresso == ContaImpressoBoleto ? 1 : 0);
    edDir->setText(c->pastaRemessa);
}

// Builds the account to be saved and changes neither the controls nor m_lido, so it can be called
// repeatedly.
ContaCorrente TFrmCadContaCorrente::lida() const
{
    // The account as loaded, with what the user changed on the screen.
    ContaCorrente c = m_lido;
    c.codigo = codigo();
    // Runs the reader only when alterado() reports the control as changed. A value the screen
    // could not show, such as a bank outside the list, therefore keeps its loaded value unless the
    // user touches that control.
    const auto le = [this](const QWidget *controle, auto &&ler) {
        if (alterado(controle)) ler();
    };
    le(edDescricao, [&] { c.descricao = edDescricao->text(); });
    le(cbTipo, [&] { c.tipo = cbTipo->currentIndex(); });
    le(ckRelGlobal, [&] { c.relGlobal = ckRelGlobal->isChecked(); });
    le(ckBoleto, [&] { c.boleto = ckBoleto->isChecked(); });
    le(ckFuneraria, [&] { c.funeraria = ckFuneraria->isChecked(); });
    le(ckDispUso, [&] { c.disponivelUso = ckDispUso->isChecked(); });
    // The selection does not simply replace the loaded text: the merge also gets that text and the
    // combo's own list of companies.
    le(cbEmpresas, [&] {
        c.empVisualiza = EmpresasVisualizaMescladas(m_empresasLidas, cbEmpresas->VetSel, cbEmpresas->Vetor);
    });
    le(cbBanco, [&] { c.banco = cbBanco->currentIndex(); });
    le(edAgencia, [&] { c.agencia = edAgencia->text(); });
    le(edConta, [&] { c.conta = edConta->text(); });
    // Takes what the combo shows and not m_carteira, which may name a wallet that the current bank
    // does not have.
    le(cbCarteira, [&] { c.carteira = cbCarteira->currentText(); });
    le(edCobranca, [&] { c.cobranca = edCobranca->text(); });
    le(edJuros, [&] { c.juros = LeValorConferido(edJuros); });
    le(edMulta, [&] { c.multa = LeValorConferido(edMulta); });
    le(edProtesto, [&] { c.diasProtesto = int(LeNumero(edProtesto)); });
    le(edConvenio, [&] { c.convenio = edConvenio->text(); });
    le(mmInstrucoes, [&] { c.instrucoes = mmInstrucoes->toPlainText(); });
    le(edCedente, [&] { c.cedente = edCedente->text(); });
    le(edCedenteCnpj, [&] { c.cedenteCnpj = edCedenteCnpj->text(); });
    le(edCedenteEndereco, [&] { c.cedenteEndereco = edCedenteEndereco->text(); });
    le(edCedenteNumero, [&] { c.cedenteNumero = edCedenteNumero->text(); });
    le(edCedenteBairro, [&] { c.cedenteBairro = edCedenteBairro->text(); });
    le(edCedenteCidade, [&] { c.cedenteCidade = edCedenteCidade->text(); });
    le(edCedenteEstado, [&] { c.cedenteEstado = edCedenteEstado->text(); });
    le(cbCnab, [&] { c.cnab = cbCnab->currentIndex(); });
    le(cbTipoImpresso, [&] { c.tipoImpresso = cbTipoImpresso->currentIndex(); });
    le(edDir, [&] { c.pastaRemessa = edDir->text(); });
    return c;
}

// Hands over a temporary account, so nothing written into it would reach Grava, which reads the
// screen again.
Desfecho TFrmCadContaCorrente::AntesGravar() { return PreparaGravacaoConta(Dm(), lida(), usuario()); }

Desfecho TFrmCadContaCorrente::Grava()
{
    // A named copy, because the code is read back from it after GravaConta.
    ContaCorrente c = lida();
    const Desfecho d = GravaConta(Dm(), modo(), c, usuario());
    // Done whatever the outcome, before d is returned; if GravaConta left the code alone, this
    // sets the same value that lida took from codigo().
    DefineCodigo(c.codigo);
    return d;
}

// Brings the enabled state, the wallets and "Convênio" into line with the type and bank now on the
// screen, which the constructor's presets did not do.
void TFrmCadContaCorrente::Prepara()
{
    AplicaTipo();
    BancoChange();
    edDescricao->setFocus();
}

}  // namespace velkor

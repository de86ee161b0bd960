/*
 * Edits one member with his dependants. The constructor builds two sets of tabs and ties the
 * controls to the fields of a RegistroAssociado through m_campos, which then carries values both
 * ways: Carrega shows m_registro, Grava reads the changes into a copy and saves it. Prepara sets
 * what may be edited by mode, permissions and configuration, and for an existing member relies on
 * m_registro being loaded already. Name, CPF and registration date are locked on an existing
 * member; a button opens each, and leaving the field records an event. Dependants are loaded on
 * first need and saved with the member.
 */
#include "members/telas/frmcadassociado.h"

#include "admin/permissao.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/comportamento.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/validacoesedit.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/telas/camposassociado.h"
#include "members/consultacpf.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmconsultacpf.h"
#include "members/telas/frmcaddependente.h"
#include "members/telas/quadrofoto.h"
#include "members/telas/saidascampo.h"
#include "members/parcelas.h"
#include "members/servicosendereco.h"
#include "core/base/textos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// "999.999.999-99" for a person, the CNPJ's for a company.
QString mascaraDocumento(int tipo) { return tipo == 1 ? QStringLiteral("99.999.999/9999-99") : QStringLiteral("999.999.999-99"); }

// A code combo's entry by code; -1 (no entry) when the list lacks it.
void selecionaCodigo(TZNCombo *combo, qint64 codigo)
{
    // Vetor holds the codes in the order of the combo's entries, so a position found there is the
    // entry's index. With "3", "7", "7" code 7 selects index 2, the last match; a code of zero or
    // less clears the choice.
    combo->setCurrentIndex(codigo > 0 ? int(combo->Vetor.lastIndexOf(QString::number(codigo))) : -1);
}
qint64 codigoEscolhido(const TZNCombo *combo)
{
    // The way back from selecionaCodigo: no entry gives 0, and so does an index Vetor does not
    // reach, since value() then returns an empty string.
    return combo->currentIndex() >= 0 ? combo->Vetor.value(combo->currentIndex()).toLongLong() : 0;
}
}  // namespace

TFrmCadAssociado::TFrmCadAssociado(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadAssociado"));
    setWindowTitle(QStringLiteral("Cadastro de associado"));
    resize(1000, 720);
    auto *l = new QVBoxLayout(corpo);
    pcInformacoes = new QTabWidget(corpo);
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    pcInformacoes->addTab(criaGeral(), QStringLiteral("&1 - Informações gerais"));
    const int empresarial = pcInformacoes->addTab(criaEmpresarial(), QStringLiteral("&2 - Info. Empresarial"));
    // Hiding keeps the page and its index, so the tabs added after it do not shift and its
    // controls remain valid.
    pcInformacoes->setTabVisible(empresarial, false);
    pcInformacoes->addTab(criaConvenio(), QStringLiteral("&2 - Info. Convênio"));
    imPessoa = new QuadroFoto(pcInformacoes);
    pcInformacoes->addTab(imPessoa, QStringLiteral("&3 - Foto"));
    l->addWidget(pcInformacoes, 3);

    pgComplementos = new QTabWidget(corpo);
    pgComplementos->setObjectName(QStringLiteral("pgComplementos"));
    mmObs = new TMemoFormatado(pgComplementos);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmMensagem = new TMemoFormatado(pgComplementos);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    pgComplementos->addTab(criaPlano(), QStringLiteral("&Plano"));
    pgComplementos->addTab(criaHistorico(), QStringLiteral("&Hist./ Eve / SCPC / Hist.Cob"));
    pgComplementos->addTab(mmObs, QStringLiteral("&Obs"));
    pgComplementos->addTab(criaCompl(), QStringLiteral("&Compl"));
    pgComplementos->addTab(criaMensalidades(), QStringLiteral("&Mensalidades"));
    pgComplementos->addTab(criaRemocoes(), QStringLiteral("&Remoções"));
    pgComplementos->addTab(criaEquipamentos(), QStringLiteral("Equipamento"));
    m_abaDependentes = pgComplementos->addTab(criaDependentes(), QStringLiteral("&Dependentes"));
    pgComplementos->addTab(mmMensagem, QStringLiteral("M&sg"));
    pgComplementos->addTab(criaConsultas(), QStringLiteral("Co&nsultas"));
    pgComplementos->addTab(criaAnexos(), QStringLiteral("Anexos"));
    const int abaApp = pgComplementos->addTab(criaApp(), QStringLiteral("App"));
    // The page is built in any case; only its visibility depends on the client app module being
    // configured.
    pgComplementos->setTabVisible(abaApp, sessao().InfoCfg.Cfg_ModAppCliente != 0);
    l->addWidget(pgComplementos, 2);
    ligaAbas();

    // mandatory, in the order the message lists them
    for (QWidget *c : std::initializer_list<QWidget *>{edNome, edBairro, edCidade, edCobrador, edCep, edFone, edCadastro,
                                                       edNumero, cbEmpresa, edEndereco, edPlano, edVencimento,
                                                       edNParcela, edVendedor})
        MarcaObrigatorio(c);
    // The birth date is demanded only where an age limit is configured.
    if (sessao().InfoCfg.Cfg_idadeLimite > 0) MarcaObrigatorio(edNascimento);
    // Has to follow the creation of the pages and of both notes, because it takes the control
    // pointers as they are at that moment.
    ligaCampos();

    auto *saidas = new SaidasCampo(this);
    saidas->liga(edCpf, [this] { edCpfExit(); });
    saidas->liga(edNome, [this] { edNomeExit(); });
    saidas->liga(edCadastro, [this] { edCadastroExit(); });
    saidas->liga(edDtCarencia, [this] { edDtCarenciaExit(); });
    saidas->liga(edNascimento, [this] { edNascimentoExit(); });
    saidas->liga(edEmail, [this] { ConfereEmail(edEmail); });
    saidas->liga(edNParcela, [this] { edNParcelaExit(); });
    saidas->liga(edVencimento, [this] { edVencimentoExit(); });
    // Goes on to the plan only while the first lower tab is in front and the plan is enabled;
    // Prepara disables it for users without permission 22.
    saidas->liga(cbEmpresa, [this] {
        if (pgComplementos->currentIndex() == 0 && edPlano->isEnabled()) edPlano->edCodigo->setFocus();
    });
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmCadAssociado::cbTipoChange);
    connect(cbTpCarne, &QComboBox::currentIndexChanged, this, &TFrmCadAssociado::cbTpCarneChange);
    connect(btConCep, &QToolButton::clicked, this, &TFrmCadAssociado::btConCepClick);
    connect(btMapaEndereco, &QToolButton::clicked, this, &TFrmCadAssociado::btMapaEnderecoClick);
    connect(btVerificaCpf, &QToolButton::clicked, this, [this] {
        TFrmConsultaCPF f(this, edNome, edNascimento->text(), edCpf->text());
        f.exec();
    });
    // The flag is what edNomeExit looks at: without it, leaving the name records nothing and does
    // not lock it again. The CPF button works the same way.
    connect(btEditaNome, &QToolButton::clicked, this, [this] {
        m_nomeAberto = true;
        HabilitaConsulta(true, edNome, btEditaNome);
    });
    connect(btEdCpf, &QToolButton::clicked, this, [this] {
        m_cpfAberto = true;
        HabilitaConsulta(true, edCpf, btEdCpf);
    });
    // No flag here: edCadastroExit tells an opened date from a locked one by its read-only state.
    connect(btEdDtCadastro, &QToolButton::clicked, this, [this] { HabilitaConsulta(true, edCadastro, btEdDtCadastro); });
    connect(btIncluiDep, &QPushButton::clicked, this, &TFrmCadAssociado::btIncluiDepClick);
    connect(btAlteraDep, &QPushButton::clicked, this, &TFrmCadAssociado::btAlteraDepClick);
    connect(btExcluiDep, &QPushButton::clicked, this, &TFrmCadAssociado::btExcluiDepClick);
    // Goes through AcionaBotaoDependente so that the list is loaded and the permission respected
    // before the editor opens.
    connect(dbgDependente, &QTableWidget::doubleClicked, this, [this] { AcionaBotaoDependente(btAlteraDep); });
    // Gives the document its first mask and labels, before a record is shown.
    AjustaTipoPessoa();
}

// Ties each control to its record field, once for both directions. Most pairs need just the member
// pointer; the ones at the end pass two functions, the first to show and the second to read back.
// A field added to the form but not here is neither shown by Carrega nor read by Grava.
void TFrmCadAssociado::ligaCampos()
{
    using R = RegistroAssociado;
    auto &c = m_campos;
    c.liga(edCadastro, &R::cadastro);
    c.liga(edDtAux, &R::dtCadAux);
    c.liga(edNome, &R::nome);
    c.liga(edNascimento, &R::nascimento);
    c.liga(cbTipo, &R::tipo);
    c.liga(edCpf, &R::cpfCnpj);
    c.liga(edRg, &R::rgIe);
    c.liga(cbSituacao, &R::situacao);
    c.liga(edCep, &R::cep);
    c.liga(edEndereco, &R::endereco);
    c.liga(edNumero, &R::numero);
    c.liga(edReferencia, &R::referencia);
    c.liga(edBairro, &R::bairro);
    c.liga(edCidade, &R::cidade);
    c.liga(edCobrador, &R::cobrador);
    c.liga(edFone, &R::fone);
    c.liga(edCelular, &R::celular);
    c.liga(edWathsapp, &R::whatsapp);
    c.liga(edEmail, &R::email);
    c.liga(cbEstCivil, &R::estCivil);
    c.liga(cbSexo, &R::sexo);
    c.liga(cbCtrlDocumento, &R::ctrlDocumento);
    c.liga(edDtCarencia, &R::carencia);
    c.liga(cbPendencia, &R::pendencia);
    c.liga(cbAtCadAssociado, &R::atualizar);
    c.liga(edSocio, &R::socioNome);
    c.liga(edRgSocio, &R::socioRg);
    c.liga(edSspRgSocio, &R::socioSsp);
    c.liga(edCpfSocio, &R::socioCpf);
    c.liga(edNascimentoSocio, &R::socioNascimento);
    c.liga(edNaturalSocio, &R::socioNatural);
    c.liga(edContatoRelNome, &R::contatoNome);
    c.liga(edContatoRelFone1, &R::contatoFone1);
    c.liga(edContatoRelFone2, &R::contatoFone2);
    c.liga(edContatoRelRamal, &R::contatoRamal);
    c.liga(edContatoRelCel, &R::contatoCelular);
    c.liga(edContatoRelEmail, &R::contatoEmail);
    c.liga(edConvenio, &R::convenio);
    c.liga(edSetor, &R::setor);
    c.liga(edCvoResponsavel, &R::cvoResponsavel);
    c.liga(edCvoContrato, &R::cvoContrato);
    c.liga(edCvoCpf, &R::cvoCpf);
    c.liga(edPlano, &R::plano);
    c.liga(edVendedor, &R::vendedor);
    c.liga(edConta, &R::contaBoleto);
    c.liga(edVencimento, &R::vencimento);
    c.liga(edNParcela, &R::qtdeParcelas);
    c.liga(edLimite, &R::limite);
    c.liga(cbTpCarne, &R::tpCarne);
    c.liga(cbSel, &R::sel);
    c.liga(edOrigem, &R::origem);
    c.liga(edNatural, &R::naturalidade);
    c.liga(edProfissao, &R::profissao);
    c.liga(edEmpresa, &R::proEmpresa);
    c.liga(edCobEndereco, &R::cobEndereco);
    c.liga(edCobNumero, &R::cobNumero);
    c.liga(edCobBairro, &R::cobBairro);
    c.liga(edCobFone, &R::cobFone);
    c.liga(mmObs, &R::observacao);
    c.liga(mmMensagem, &R::mensagem);
    // The client app's price permission is an ordinary pair, although its tab may be hidden.
    c.liga(cbAppVerPreco, &R::appVerPreco);
    // combos whose "no entry" means something, and the picture's bytes
    c.liga(
        cbLocalCobranca, [this](const R &r) { cbLocalCobranca->setCurrentIndex(r.localCobranca); },
        [this](R &r) { r.localCobranca = cbLocalCobranca->currentIndex(); });
    // These combos store the code of the entry, not its position, so they go through Vetor. The
    // list must be filled before the record is shown, or the code is not found and the combo stays
    // without an entry.
    c.liga(
        cbEmpresa, [this](const R &r) { selecionaCodigo(cbEmpresa, r.empresa); },
        [this](R &r) { r.empresa = int(codigoEscolhido(cbEmpresa)); });
    c.liga(
        cbLote, [this](const R &r) { selecionaCodigo(cbLote, r.lote); },
        [this](R &r) { r.lote = codigoEscolhido(cbLote); });
    c.liga(
        cbMotivoCancelamento, [this](const R &r) { selecionaCodigo(cbMotivoCancelamento, r.motivoCancelamento); },
        [this](R &r) { r.motivoCancelamento = codigoEscolhido(cbMotivoCancelamento); });
    c.liga(
        imPessoa, [this](const R &r) { imPessoa->defineBytes(r.foto); }, [this](R &r) { r.foto = imPessoa->bytes(); });
    // Handed over as a dynamic property, which setProperty accepts under whatever name it is
    // given; a misspelt name would not fail to compile.
    mmObs->setProperty("maxLength", TamanhoObservacao);
}

// Sets the form up for its mode. It reads m_registro for the status and the lot, so an existing
// member must have gone through Carrega first.
void TFrmCadAssociado::Prepara()
{
    const bool inclusao = modo() == ModoCadastro::Inclusao;
    // Needs permission 15, and even then a blocked member's status cannot be changed through this
    // combo.
    cbSituacao->setEnabled(Permissao(15, LinhaPermissaoAssociado) == 1 && m_registro.situacao != Bloqueado);
    // The lots are filled only here, after Carrega has shown the record, which is why the lot is
    // selected a second time in the branch below.
    CarregaLotesNfs(cbLote);
    if (inclusao) {
        cbLote->setCurrentIndex(-1);
        cbEmpresa->clearCombo();
        // A new member may choose the company. For an existing one Carrega fills this combo and
        // locks it.
        CarregaEmpresasAtivas(cbEmpresa, true);
        cbEmpresa->setEnabled(true);
        edCodigo->setText(QStringLiteral("0"));
        MostraData(edDtAux, QDate::currentDate());
        MostraData(edCadastro, QDate::currentDate());
        cbSituacao->setCurrentIndex(Ativo);
        edLimite->setText(QStringLiteral("0,00"));
        lbMotivo->hide();
        cbMotivoCancelamento->hide();
        // On a new member these fields are open from the start, so there is nothing for the
        // buttons to unlock.
        for (QToolButton *b : {btEditaNome, btEdDtCadastro, btEdCpf}) b->setEnabled(false);
        edCadastro->setFocus();
    } else {
        selecionaCodigo(cbLote, m_registro.lote);
        // Permissions 21, 22, 23, 25 and 30 restrict changes to an existing member only; on a new
        // one this method leaves the same controls as they are.
        edCobrador->setEnabled(Permissao(21, LinhaPermissaoAssociado) == 1);
        edPlano->setEnabled(Permissao(22, LinhaPermissaoAssociado) == 1);
        edVendedor->setEnabled(Permissao(23, LinhaPermissaoAssociado) == 1);
        mmObs->setReadOnly(Permissao(25, LinhaPermissaoAssociado) != 1);
        btEdDtCadastro->setEnabled(Permissao(30, LinhaPermissaoAssociado) == 1);
        edNome->setFocus();
    }
    // Without the contract generator Carrega has returned with nothing loaded, so saving must be
    // barred as well: it would write an empty form.
    if (GeradorContratoEmpresa().isEmpty()) {
        Mensagem(MotivoSemGerador(), MsgInformacao);
        btGravar->setEnabled(false);
    }
    const bool carenciaEditavel = sessao().InfoCfg.Cfg_AltDtCarencia == 1;
    ConfiguraSomenteLeitura(edDtCarencia, !carenciaEditavel);
    // Repeated because the type, the booklet kind, the birth date and the notes may have changed
    // since the constructor ran.
    AjustaTipoPessoa();
    AjustaTipoCarne();
    MostraIdade();
    MarcaAbasTexto();
    permissoesAbas();
    // Both conditions are needed: the form open for editing and the CPF lookup switched on.
    btVerificaCpf->setEnabled(editando() && ConsultaCpfLigada());
}

void TFrmCadAssociado::MarcaAbasTexto()
{
    // the notes' tabs show a mark when they hold text
    for (TMemoFormatado *m : {mmObs, mmMensagem}) {
        // Looked up by widget instead of by a fixed number, so the tabs can be reordered. The mark
        // depends on the desktop's icon theme: when it lacks the name, fromTheme gives an empty
        // icon.
        const int aba = pgComplementos->indexOf(m);
        pgComplementos->setTabIcon(aba, m->toPlainText().trimmed().isEmpty()
                                            ? QIcon()
                                            : QIcon::fromTheme(QStringLiteral("dialog-information")));
    }
}

void TFrmCadAssociado::Carrega()
{
    if (GeradorContratoEmpresa().isEmpty()) return;  // nothing is loaded without the generator
    // The companies come before the record is shown, since selecionaCodigo can only pick a code
    // that is already in the list.
    cbEmpresa->clearCombo();
    CarregaEmpresasAtivas(cbEmpresa, false);
    cbEmpresa->setEnabled(false);
    const auto a = CarregaAssociado(Dm(), codigo());
    // Stops here rather than open an empty form under the code of a member that was not found.
    if (!a) throw ErroBanco(QStringLiteral("Associado %1 não encontrado.").arg(codigo()), QString());
    m_registro = *a;
    // The cancellation reasons are read only when the record carries one, and before the record is
    // shown, for the same reason as the companies. Otherwise label and combo stay hidden.
    if (m_registro.motivoCarregado > 0) CarregaMotivosCancelamento(cbMotivoCancelamento);
    lbMotivo->setVisible(m_registro.motivoCarregado > 0);
    cbMotivoCancelamento->setVisible(m_registro.motivoCarregado > 0);
    // The type goes first so that the mask suits the document about to be shown: a CNPJ has 14
    // digits and the CPF mask has room for 11.
    cbTipo->setCurrentIndex(m_registro.tipo == 1 ? 1 : 0);
    AjustaTipoPessoa();
    m_campos.mostra(m_registro);
    edCodigo->setText(QString::number(m_registro.codigo));
    edContrato->setText(QString::number(m_registro.contrato));
    // The day is worked out from the record instead of being tied to a field, so it has to be
    // shown separately; edVencimentoExit keeps it up to date.
    edDia->setText(TextoDia(DiaCobrancaDoRegistro(m_registro)));
    if (m_registro.situacao == Bloqueado) {
        static const QStringList motivos = {QStringLiteral("Verificar Mensalidades"),
                                            QStringLiteral("Verificar mensalidades"),
                                            QStringLiteral("Verificar Histórico"),
                                            QStringLiteral("Idade limite excedida")};
        // The stored number is an index into the list: 3 shows "Idade limite excedida". One
        // outside 0 to 3 falls back to the first text.
        LbMsnAtivo->setText(motivos.value(m_registro.natBloqueioCarregado, motivos.first()));
        LbMsnAtivo->show();
    }
    // Locked only after the values are in place; each button opens its own field again.
    travaCampo(edNome, btEditaNome);
    travaCampo(edCadastro, btEdDtCadastro);
    travaCampo(edCpf, btEdCpf);
}

void TFrmCadAssociado::travaCampo(QLineEdit *edit, QToolButton *botao)
{
    HabilitaConsulta(false, edit, botao);
    // Set after HabilitaConsulta so that this line has the last word: the button works only while
    // the form is being edited.
    botao->setEnabled(editando());
}

Desfecho TFrmCadAssociado::Grava()
{
    // Works on a copy, so a failed save leaves m_registro as loaded. Fields without a control keep
    // their loaded values because the copy starts from it.
    RegistroAssociado a = m_registro;
    m_campos.le(a, alterados());
    const Desfecho d = ComAguarde(59, [&] {
        // A null list tells the save that the dependants were never opened, which is different
        // from a list that was loaded and is empty.
        return GravaAssociado(Dm(), modo(), a, m_dependentes.carregado() ? &m_dependentes : nullptr, windowTitle());
    });
    if (d.ok())
        aoConcluir([this, a] {
            m_registro = a;
            DefineCodigo(a.codigo);
        });
    return d;
}

void TFrmCadAssociado::AjustaTipoPessoa()
{
    // Index 1 is a company; the other indexes, -1 for no entry included, count as a person.
    const int tipo = cbTipo->currentIndex() == 1 ? 1 : 0;
    lbCpf->setText(tipo == 1 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    lbRg->setText(tipo == 1 ? QStringLiteral("IE") : QStringLiteral("RG"));
    // Read before the mask changes and put back afterwards, so the digits are laid out again under
    // the new mask. The "; " added to the mask makes a space the character for unfilled positions.
    const QString texto = edCpf->text();
    edCpf->setInputMask(mascaraDocumento(tipo) + QStringLiteral("; "));
    if (!texto.trimmed().isEmpty()) edCpf->setText(texto);
    btVerificaCpf->setVisible(tipo == 0);
}

void TFrmCadAssociado::cbTipoChange() { AjustaTipoPessoa(); }

void TFrmCadAssociado::AjustaTipoCarne()
{
    // The account can be filled in only for the booklet kind at index 1.
    edConta->setEnabled(cbTpCarne->currentIndex() == 1);
}

void TFrmCadAssociado::cbTpCarneChange() { AjustaTipoCarne(); }

void TFrmCadAssociado::MostraIdade()
{
    lbIdade->setText(TextoIdade(edNascimento->data()));
    // An empty age text hides the label instead of leaving a gap.
    lbIdade->setVisible(!lbIdade->text().isEmpty());
}

// Records an event as soon as a field is left, without waiting for Grava. It uses codigo(), so
// callers first check that the member exists. On failure it shows the message and returns false,
// which lets edNomeExit keep the field open.
bool TFrmCadAssociado::evento(const QString &evento, const QString &texto)
{
    const Desfecho d = GravaEventoAssociado(Dm(), codigo(), windowTitle(), evento, texto);
    if (!d.ok()) Mensagem(d.texto, d.caixa);
    return d.ok();
}

void TFrmCadAssociado::edCpfExit()
{
    // The checks below run only while editing and where the configuration makes the CPF mandatory.
    if (!editando() || sessao().InfoCfg.Cfg_cpfObrigatorio != 1) return;
    const QString cpf = LeTexto(edCpf);
    if (cpf.isEmpty()) return;
    const Desfecho d = ConfereDocumento(cbTipo->currentIndex(), cpf);
    if (!d.ok()) {
        // A document that fails the check sends the user back to the field, and the duplicate
        // search is not reached.
        VoltaFoco(edCpf);
        Mensagem(d.texto, d.caixa);
        return;
    }
    // Companies stop here: the duplicate search and the change event are for persons only.
    if (cbTipo->currentIndex() != 0) return;
    VerificaCpfDuplicado(cpf, edContrato->text());
    // Only an existing member whose CPF was opened by the button gets the event. Clearing the flag
    // keeps later exits from recording it again.
    if (codigo() > 0 && m_cpfAberto) {
        evento(QStringLiteral("TROCA DE CPF"), QStringLiteral("PARA : ") + cpf);
        m_cpfAberto = false;
        travaCampo(edCpf, btEdCpf);
    }
}

void TFrmCadAssociado::edNomeExit()
{
    // A new member has no code to attach an event to, and a name that was not opened cannot have
    // been changed.
    if (codigo() <= 0 || !m_nomeAberto) return;
    // A name the database cannot hold stays open for the user to mend.
    if (!evento(QStringLiteral("TROCA DE NOME"), QStringLiteral("PARA : ") + EmMaiusculas(edNome->text().trimmed()))) {
        VoltaFoco(edNome);
        return;
    }
    // Reached only when the event was recorded; from here on, leaving the field does nothing until
    // the button opens it again.
    m_nomeAberto = false;
    travaCampo(edNome, btEditaNome);
}

void TFrmCadAssociado::edCadastroExit()
{
    // Read-only means locked: without this test, merely passing through the field would
    // recalculate the grace date and record an event.
    if (edCadastro->isReadOnly()) return;
    // An empty or invalid date becomes today, so the calculation below has a valid date to start
    // from.
    if (!edCadastro->data().isValid()) MostraData(edCadastro, QDate::currentDate());
    // The grace date follows from the registration date and the company, and replaces what the
    // field held. It is shown before the event is written because the event text quotes it.
    const QDate carencia = CalculaDataCarencia(edCadastro->data(), int(codigoEscolhido(cbEmpresa)));
    MostraData(edDtCarencia, carencia);
    if (codigo() > 0) {
        evento(QStringLiteral("TROCA DE DATA DE CADASTRO"), QStringLiteral("PARA : ") + edCadastro->text() +
                                                               QStringLiteral(" E CARENCIA PARA ") + edDtCarencia->text());
        travaCampo(edCadastro, btEdDtCadastro);
    } else if (modo() == ModoCadastro::Inclusao) {
        // Prepara left this button off for a new member. Now that the date is settled the field is
        // locked, and the button becomes the way to open it again.
        btEdDtCadastro->setEnabled(true);
        HabilitaConsulta(false, edCadastro, btEdDtCadastro);
    }
}

void TFrmCadAssociado::edDtCarenciaExit()
{
    // Not for a new member, nor where the configuration keeps this date read-only.
    if (codigo() > 0 && !edDtCarencia->isReadOnly())
        evento(QStringLiteral("TROCA DE DATA DE CARÊNCIA"), QStringLiteral("PARA : ") + edDtCarencia->text());
}

void TFrmCadAssociado::edNascimentoExit() { MostraIdade(); }

void TFrmCadAssociado::edNParcelaExit()
{
    // Zero instalments becomes one; other texts, the empty one included, are left as typed.
    if (edNParcela->text().trimmed() == QStringLiteral("0")) edNParcela->setText(QStringLiteral("1"));
}

void TFrmCadAssociado::edVencimentoExit()
{
    // The billing day the date typed gives: the member's own while the date
    // falls on it (28/02 for the 30th), else the date's day.
    RegistroAssociado a = m_registro;
    // Set on a copy, because Grava starts from m_registro and it must keep what was loaded.
    a.vencimento = edVencimento->data();
    edDia->setText(TextoDia(DiaCobrancaDoRegistro(a)));
}

void TFrmCadAssociado::btConCepClick()
{
    // A true result ends the click before the lookup service is asked.
    if (VerificaCep(edCep->text(), edCep, true)) return;
    MostraAguarde(31);
    const ResultadoCep r = ConsultaCep(edCep->text());
    FechaAguarde();
    // On any result but a hit the address on screen is left as it was.
    if (r.estado != ResultadoCep::Estado::Achou) {
        Mensagem(r.mensagem(), MsgInformacao);
        return;
    }
    edEndereco->setText(EmMaiusculas(r.endereco.logradouro));
    edReferencia->setText(EmMaiusculas(r.endereco.complemento));
    // A name that is not registered gives code 0, and the city or district already chosen then
    // stays.
    if (const qint64 cidade = BuscaCodigoCidade(EmMaiusculas(r.endereco.cidade))) edCidade->defineCodigo(cidade);
    if (const qint64 bairro = BuscaCodigoBairro(EmMaiusculas(r.endereco.bairro))) edBairro->defineCodigo(bairro);
    // Some CEPs come without a street; the user is then sent to type it, otherwise straight to the
    // number, which the lookup does not fill.
    if (edEndereco->text().isEmpty())
        edEndereco->setFocus();
    else
        edNumero->setFocus();
}

void TFrmCadAssociado::btMapaEnderecoClick()
{
    // Uses the address on screen, so one just typed can be located before it is saved.
    AbreMapa(edEndereco->text(), edNumero->text(), edCidade->edDescricao->text());
}

void TFrmCadAssociado::AbreDependentes()
{
    // Loads once per form. Reading again would throw away changes to the dependants that Grava has
    // not saved yet.
    if (m_dependentes.carregado()) return;
    try {
        // Excluded ones too (in purple): restored here, with the dates they had.
        m_dependentes.carrega(Dm(), codigo(), true);
    } catch (const std::exception &) {
        Mensagem(QStringLiteral("Erro ao carregar dependente."), MsgErro);
        return;
    }
    MostraDependentes();
    // Permission 18 is for adding, 19 for changing and 20 for excluding; none of them counts
    // unless the form is being edited.
    const bool gravavel = editando();
    btIncluiDep->setEnabled(gravavel && Permissao(18, LinhaPermissaoAssociado) == 1);
    btAlteraDep->setEnabled(gravavel && Permissao(19, LinhaPermissaoAssociado) == 1);
    btExcluiDep->setEnabled(gravavel && Permissao(20, LinhaPermissaoAssociado) == 1);
}

// Redraws the whole grid from m_dependentes. Row i of the grid is entry i of the list, and the
// edit, exclude and F8 actions rely on this when they use the current row as an index.
void TFrmCadAssociado::MostraDependentes()
{
    const auto &linhas = m_dependentes.linhas();
    const int atual = dbgDependente->currentRow();
    dbgDependente->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList celulas = CelulasDependente(linhas[i]);
        const QColor cor = corDoDestaque(DestaqueDependente(linhas[i]));
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            // An invalid colour means no highlight, and the cell keeps the default one.
            if (cor.isValid()) item->setForeground(cor);
            dbgDependente->setItem(i, c, item);
        }
    }
    // Returns to the row the user was on, or the nearest left: row 4 of a list now holding 3
    // becomes row 2, and -1 becomes 0. An empty list is skipped, as clamp needs its upper limit
    // not to be below the lower one.
    if (!linhas.isEmpty()) dbgDependente->setCurrentCell(std::clamp(atual, 0, int(linhas.size()) - 1), 1);
}

bool TFrmCadAssociado::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // The tab shortcuts come first, so they work from whichever control has the focus.
    if (teclaAbas(alvo, e)) return true;
    // These keys act only with the focus on the grid and while editing; elsewhere they go on to
    // the tests below and to the base class.
    if (alvo == dbgDependente && editando()) {
        switch (e->key()) {
        case Qt::Key_Insert:
        case Qt::Key_F1: AcionaBotaoDependente(btIncluiDep); return true;
        case Qt::Key_F2: AcionaBotaoDependente(btAlteraDep); return true;
        case Qt::Key_Delete:
        case Qt::Key_F3: AcionaBotaoDependente(btExcluiDep); return true;
        default: break;
        }
    }
    if (alvo == edCep && e->key() == Qt::Key_F2) {
        btConCepClick();
        return true;
    }
    // Outside the editing test above, so the grace date can also be consulted when the form is
    // only being viewed.
    if (alvo == dbgDependente && e->key() == Qt::Key_F8) {
        const int linha = dbgDependente->currentRow();
        if (linha >= 0 && linha < m_dependentes.linhas().size())
            Mensagem(QStringLiteral("Carência até\n") + formataData(m_dependentes.linhas()[linha].carencia),
                     MsgInformacao);
        return true;
    }
    return TFrmCadPadrao::FormKeyDown(alvo, e);
}

// Common path for the keyboard and the double click. Buttons may still be in their initial state
// if the dependants were never opened, so the list is loaded before the button is tested.
void TFrmCadAssociado::AcionaBotaoDependente(QPushButton *botao)
{
    AbreDependentes();  // sets the buttons by the permissions
    if (botao->isEnabled()) botao->click();
}

void TFrmCadAssociado::btIncluiDepClick()
{
    AbreDependentes();
    // The editor is given the list itself. The grid is redrawn whatever exec returns, so it shows
    // what the list now holds.
    TFrmCadDependente f(this, int(codigoEscolhido(cbEmpresa)), ModoCadastro::Inclusao, m_dependentes);
    f.exec();
    MostraDependentes();
}

void TFrmCadAssociado::btAlteraDepClick()
{
    AbreDependentes();
    const int linha = dbgDependente->currentRow();
    // currentRow is -1 when nothing is selected; the upper test keeps the index inside the list.
    if (linha < 0 || linha >= m_dependentes.linhas().size()) {
        Mensagem(QStringLiteral("Selecione um dependente para alterar."), MsgInformacao);
        return;
    }
    TFrmCadDependente f(this, int(codigoEscolhido(cbEmpresa)), ModoCadastro::Alteracao, m_dependentes, linha);
    f.exec();
    MostraDependentes();
}

void TFrmCadAssociado::btExcluiDepClick()
{
    AbreDependentes();
    const int linha = dbgDependente->currentRow();
    if (linha < 0 || linha >= m_dependentes.linhas().size()) {
        Mensagem(QStringLiteral("Não possui dependente para excluir."), MsgInformacao);
        return;
    }
    if (!Pergunta(m_dependentes.perguntaExclusao(linha))) return;
    // Switches the mark: on a dependant already excluded the same button restores him. That is why
    // the question comes from the list, which knows the row's state.
    m_dependentes.alternaExclusao(linha);
    MostraDependentes();
}

}  // namespace velkor

/*
 * Builds the three-tab dependant form and edits one RegistroDependente through it. The constructor
 * creates the inputs and binds them to record fields in m_campos, and those bindings then work in
 * both directions. Carrega copies the chosen row of the caller's list into m_registro and shows
 * it, Prepara sets the date lock, the age label and the focus, and Grava reads the inputs over a
 * copy of m_registro and hands it to the list. Handlers run on leaving a field check the CPF and
 * the e-mail, refresh the age and lock the registration date again.
 */
#include "members/telas/frmcaddependente.h"

#include "admin/permissao.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"
#include "core/base/validacoes.h"
#include "core/components/comportamento.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/network/servicos.h"
#include "core/shell/aparencia.h"
#include "members/associado.h"
#include "members/telas/camposassociado.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/quadrofoto.h"
#include "members/telas/saidascampo.h"
#include "members/servicosendereco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

// Keeps a reference to `dependentes`, not a copy, so the caller's list must outlive this form.
// Every combo is filled here, before Carrega can run, so the entries already exist when a record
// is shown.
TFrmCadDependente::TFrmCadDependente(QWidget *owner, int empresa, ModoCadastro modo, CadastroDependentes &dependentes,
                                     int linha)
    : TFrmCadPadrao(owner), m_empresa(empresa), m_linha(linha), m_dependentes(dependentes)
{
    setObjectName(QStringLiteral("FrmCadDependente"));
    setWindowTitle(QStringLiteral("Cadastro de dependente"));
    resize(760, 520);
    // The range test comes before the index: the default linha of -1, or linha 3 in a list of 3
    // rows, gives code 0 instead of reading outside the list.
    DefineModo(modo, linha >= 0 && linha < dependentes.linhas().size() ? dependentes.linhas()[linha].codigo : 0);

    auto *abas = new QTabWidget(corpo);
    abas->setObjectName(QStringLiteral("pcInformacoes"));
    auto *geral = new QWidget(abas);
    auto *g = new QGridLayout(geral);
    cbParentesco = new TZNCombo(geral);
    cbParentesco->setObjectName(QStringLiteral("cbParentesco"));
    CarregaParentescos(cbParentesco);
    edNome = CriaEdit(geral, QStringLiteral("edNome"), 100, true);
    edNascimento = CriaData(geral, QStringLiteral("edNascimento"));
    edNascimento->Nascimento = true;
    lbIdade = new QLabel(geral);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    cbTipo = CriaCombo(geral, QStringLiteral("cbTipo"), TiposDependente());
    edCadastro = CriaData(geral, QStringLiteral("edCadastro"));
    btEdDtCadastro = BotaoEdicao(geral, QStringLiteral("btEdDtCadastro"), QStringLiteral("Editar data de cadastro."));
    cbSexo = CriaCombo(geral, QStringLiteral("cbSexo"), ItensSexo());
    cbEstCivil = CriaCombo(geral, QStringLiteral("cbEstCivil"), ItensEstadoCivil());
    edEndereco = CriaEdit(geral, QStringLiteral("edEndereco"), 100, true);
    edNumero = CriaEdit(geral, QStringLiteral("edNumero"), 10, true);
    btMapaEndereco = BotaoEdicao(geral, QStringLiteral("btMapaEndereco"), QStringLiteral("Mostrar o endereço no mapa."));
    edBairro = new TCampoConsulta(geral, QStringLiteral("edBairro"), QStringLiteral("Bairro"), 6);
    edCidade = new TCampoConsulta(geral, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCep = CriaEditMascara(geral, QStringLiteral("edCep"), QStringLiteral("99.999-999"));
    edFone = CriaEditMascara(geral, QStringLiteral("edFone"), QStringLiteral("(99) 9999-9999"));
    edCelular = CriaEditMascara(geral, QStringLiteral("edCelular"), QStringLiteral("(99) 99999-9999"));
    edEmail = CriaEdit(geral, QStringLiteral("edEmail"), 500, true);
    edProfissao = CriaEdit(geral, QStringLiteral("edProfissao"), 60, true);
    edRg = CriaEdit(geral, QStringLiteral("edRg"), 15, true);
    edCpf = CriaEditMascara(geral, QStringLiteral("edCpf"), QStringLiteral("999.999.999-99"));
    edLimite = CriaEditDecimalOpcional(geral, QStringLiteral("edLimite"));
    mmObs = new TMemoFormatado(geral);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->TextoMaiusculo = true;

    LinhaNaGrade(g, 0, {{QStringLiteral("Parentesco"), cbParentesco}, {QStringLiteral("Tipo"), cbTipo},
                        {QStringLiteral("Dt.Cad."), edCadastro}});
    g->addWidget(btEdDtCadastro, 0, 6);
    LinhaNaGrade(g, 1, {{QStringLiteral("Nome"), edNome, 5}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Nasc."), edNascimento}, {QStringLiteral("Sexo"), cbSexo},
                        {QStringLiteral("Est.Civil"), cbEstCivil}});
    g->addWidget(lbIdade, 2, 6);
    LinhaNaGrade(g, 3, {{QStringLiteral("Endereço"), edEndereco, 3}, {QStringLiteral("Nº"), edNumero}});
    g->addWidget(btMapaEndereco, 3, 6);
    LinhaNaGrade(g, 4, {{QStringLiteral("Bairro"), edBairro, 3}, {QStringLiteral("Cep"), edCep}});
    LinhaNaGrade(g, 5, {{QStringLiteral("Cidade"), edCidade, 3}, {QStringLiteral("Profissão"), edProfissao}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Fone"), edFone}, {QStringLiteral("Celular"), edCelular},
                        {QStringLiteral("E-mail"), edEmail}});
    LinhaNaGrade(g, 7, {{QStringLiteral("RG"), edRg}, {QStringLiteral("CPF"), edCpf},
                        {QStringLiteral("Limite"), edLimite}});
    LinhaNaGrade(g, 8, {{QStringLiteral("Obs"), mmObs, 5}});
    MarcaObrigatorio(edNome);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));

    imPessoa = new QuadroFoto(abas);
    abas->addTab(imPessoa, QStringLiteral("&2 - Foto"));
    auto *app = new QWidget(abas);
    auto *la = new QVBoxLayout(app);
    cbAppVerPreco = CriaCombo(app, QStringLiteral("cbAppVerPreco"), ItensAppVerPreco());
    la->addWidget(cbAppVerPreco);
    la->addStretch(1);
    const int abaApp = abas->addTab(app, QStringLiteral("&3 - App"));
    // Without the app module the tab is hidden but still built, so cbAppVerPreco exists and its
    // binding below has a widget to work on in either configuration.
    abas->setTabVisible(abaApp, sessao().InfoCfg.Cfg_ModAppCliente != 0);
    (new QVBoxLayout(corpo))->addWidget(abas);

    using R = RegistroDependente;
    // Each liga pairs an input with the record field it shows and fills. A new input needs its
    // line here as well as its place in the grid, otherwise Carrega does not show it and Grava
    // does not read it.
    m_campos.liga(cbParentesco, &R::parentesco);
    m_campos.liga(edNome, &R::nome);
    m_campos.liga(edNascimento, &R::nascimento);
    m_campos.liga(cbTipo, &R::tipo);
    m_campos.liga(edCadastro, &R::cadastro);
    m_campos.liga(cbSexo, &R::sexo);
    m_campos.liga(cbEstCivil, &R::estCivil);
    m_campos.liga(edEndereco, &R::endereco);
    m_campos.liga(edNumero, &R::numero);
    m_campos.liga(edBairro, &R::bairro);
    m_campos.liga(edCidade, &R::cidade);
    m_campos.liga(edCep, &R::cep);
    m_campos.liga(edFone, &R::fone);
    m_campos.liga(edCelular, &R::celular);
    m_campos.liga(edEmail, &R::email);
    m_campos.liga(edProfissao, &R::profissao);
    m_campos.liga(edRg, &R::rg);
    m_campos.liga(edCpf, &R::cpf);
    m_campos.liga(edLimite, &R::limite);
    m_campos.liga(mmObs, &R::obs);
    m_campos.liga(cbAppVerPreco, &R::appVerPreco);
    // The photo panel works with bytes rather than with a plain value, so its binding takes two
    // functions: the first sends the record's bytes to the panel, the second brings the panel's
    // bytes back into the record.
    m_campos.liga(
        imPessoa, [this](const R &r) { imPessoa->defineBytes(r.foto); }, [this](R &r) { r.foto = imPessoa->bytes(); });

    auto *saidas = new SaidasCampo(this);
    saidas->liga(edNascimento, [this] { edNascimentoExit(); });
    saidas->liga(edCpf, [this] { edCpfExit(); });
    // Leaving the registration date locks it again, which undoes what btEdDtCadastroClick opened;
    // each correction therefore takes its own click on the button.
    saidas->liga(edCadastro, [this] { HabilitaConsulta(false, edCadastro, btEdDtCadastro); });
    saidas->liga(edEmail, [this] { ConfereEmail(edEmail); });
    connect(btEdDtCadastro, &QToolButton::clicked, this, &TFrmCadDependente::btEdDtCadastroClick);
    connect(btMapaEndereco, &QToolButton::clicked, this, &TFrmCadDependente::btMapaEnderecoClick);
}

// With an index outside the list, as when adding, nothing is loaded and m_registro stays as it was
// constructed.
void TFrmCadDependente::Carrega()
{
    if (m_linha < 0 || m_linha >= m_dependentes.linhas().size()) return;
    // A copy, so typing in the form does not touch the list. Fields with no input bound to them,
    // such as codigo, stay in m_registro and travel on to Grava.
    m_registro = m_dependentes.linhas()[m_linha];
    m_campos.mostra(m_registro);
}

// Works on what the fields hold at that moment, so the record must be shown first: the age label
// is computed from the birth date already in its input.
void TFrmCadDependente::Prepara()
{
    if (modo() == ModoCadastro::Inclusao) MostraData(edCadastro, QDate::currentDate());
    HabilitaConsulta(false, edCadastro, btEdDtCadastro);
    // A new dependant's registration date may be opened by any user; for an existing one
    // permission 30 must be 1. The field itself starts locked in both cases, and this decides just
    // whether the button can open it.
    btEdDtCadastro->setEnabled(modo() == ModoCadastro::Inclusao || Permissao(30, LinhaPermissaoAssociado) == 1);
    edNascimentoExit();
    edNome->setFocus();
}

// Fills a second copy and leaves m_registro as loaded, so after a refused save the next attempt
// starts again from the same base record. The outcome of the list's inclui or altera is returned
// unchanged.
Desfecho TFrmCadDependente::Grava()
{
    RegistroDependente r = m_registro;
    m_campos.le(r, alterados());
    // Adding passes no row, while changing passes m_linha, so the list must not be reordered or
    // shortened while this form is open: the index would then point at another dependant.
    return modo() == ModoCadastro::Inclusao ? m_dependentes.inclui(Dm(), m_empresa, r)
                                            : m_dependentes.altera(Dm(), m_empresa, m_linha, r);
}

// Called on leaving the birth date and once from Prepara. When TextoIdade gives an empty text the
// label is hidden, and it returns as soon as there is an age to show.
void TFrmCadDependente::edNascimentoExit()
{
    lbIdade->setText(TextoIdade(edNascimento->data()));
    lbIdade->setVisible(!lbIdade->text().isEmpty());
}

// Checks in two stages: the number itself through ConfereDocumento, then its use by others. A
// blank CPF ends here with no message, so the field may be left empty, and a refused number gets
// the focus back and skips the duplicate search.
void TFrmCadDependente::edCpfExit()
{
    const QString cpf = LeTexto(edCpf);
    if (cpf.isEmpty()) return;
    const Desfecho d = ConfereDocumento(0, cpf);
    if (!d.ok()) {
        VoltaFoco(edCpf);
        Mensagem(d.texto, d.caixa);
        return;
    }
    // any member or dependant with the CPF is reported, the member himself included
    VerificaCpfDuplicado(cpf, QStringLiteral("0"));
}

void TFrmCadDependente::btEdDtCadastroClick() { HabilitaConsulta(true, edCadastro, btEdDtCadastro); }

// Uses the texts on screen, so an address typed but not yet saved can be looked up. The city goes
// by its description, not by its code.
void TFrmCadDependente::btMapaEnderecoClick()
{
    AbreMapa(edEndereco->text(), edNumero->text(), edCidade->edDescricao->text());
}

}  // namespace velkor

/*
 * Builds the supplier list and the editor it opens. The list is described by one configuration
 * record, and moving its current row refreshes the labels of the detail page. The editor binds its
 * widgets to members of DadosFornecedor: Carrega fills the widgets and keeps the record in m_lido,
 * and Grava starts from that copy, reads the widgets into it and saves. The person type sets four
 * captions and the document mask, so it has to be in place before the document is shown.
 */
#include "admin/telas/frmfornecedor.h"

#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/paginainformacoes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// "999\.999\.999\-99;1;_" as a Qt input mask.
QString mascaraQt(const QString &mascara)
{
    // Only the part before the first semicolon is kept and its backslashes are dropped, so
    // "999\.999\.999\-99;1;_" becomes "999.999.999-99;_". Dots and dashes are plain literals in a
    // Qt mask and need no escape; an escaped mask character such as \9 would turn into an input
    // position here.
    QString m = mascara.section(u';', 0, 0);
    m.remove(u'\\');
    return m + QStringLiteral(";_");
}

ConfiguracaoLista listaFornecedores()
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmFornecedor");
    c.titulo = QStringLiteral("Fornecedor");
    c.sql = ConsultaFornecedores();
    c.campos = {
        Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("PES_RAZAO"), QStringLiteral("Razão Social"), 0),
        Campo(QStringLiteral("PES_RAZFANT"), QStringLiteral("Nome"), 2),
    };
    c.chave = QStringLiteral("PES_CODIGO");
    c.permissao = 1006;
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadFornecedor(owner); };
    // The user code is read from the session when the list calls the lambda, not when this
    // configuration is built.
    c.filtro = [] { return FiltroFornecedoresUsuario(Dm(), sessao().InfoUsuario.Usr_Codigo); };
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse fornecedor ?");
    c.exclui = ExcluiFornecedor;
    return c;
}

}  // namespace

TFrmFornecedor::TFrmFornecedor(QWidget *owner) : TFrmPadrao(owner, listaFornecedores())
{
    btDetalhe->setVisible(true);
    const QList<QLabel *> l = PaginaInformacoes(
        pcDetalhe, {QStringLiteral("Endereço"), QStringLiteral("CEP"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                    QStringLiteral("Fone"), QStringLiteral("Fone 2"), QStringLiteral("Fone 3")});
    // The labels come back in the order of the titles above, so both lists must change together;
    // MostraComplemento writes through these pointers.
    GuardaRotulos(l, {&lbEndereco, &lbCep, &lbBairro, &lbCidade, &lbFone, &lbFone2, &lbFone3});
    // Connected after the label pointers are filled, because the slot writes to them at once. The
    // connection belongs to the selection model the view has now.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmFornecedor::MostraComplemento);
}

void TFrmFornecedor::MostraComplemento()
{
    const int linha = dbResultado->currentIndex().row();
    const auto campo = [this, linha](const char *nome) {
        // With no current row the index is invalid and its row is -1, so each label is cleared
        // instead of keeping the previous supplier's data.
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

TFrmCadFornecedor::TFrmCadFornecedor(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de fornecedor"));
    auto *geral = new QWidget(corpo);
    auto *form = new QFormLayout(geral);

    // Qt's default tab order follows the creation of the widgets, while the addRow calls below set
    // what is seen. A new field needs its place in both.
    edCodigo = CriaEdit(geral, QStringLiteral("edCodigo"), 0, false);
    SomenteLeitura(edCodigo);
    CbTipo = CriaCombo(geral, QStringLiteral("CbTipo"), {QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
    CbTipo->setToolTip(QStringLiteral("Escolha o tipo de pessoa:  Física ou Jurídica"));
    // Starts as JURÍDICA. The change signal is not connected yet, so the explicit AjustaTipoPessoa
    // call at the end of the constructor does the first setup.
    CbTipo->setCurrentIndex(1);
    edRazao = CriaEdit(geral, QStringLiteral("edRazao"), 100, true);
    edFantasia = CriaEdit(geral, QStringLiteral("edFantasia"), 100, true);
    edCpfCnpj = CriaEdit(geral, QStringLiteral("edCpfCnpj"), 0, false);
    edRgIe = CriaEdit(geral, QStringLiteral("edRgIe"), 20, true);
    edFone = CriaEdit(geral, QStringLiteral("edFone"), 0, false);
    edFax = CriaEdit(geral, QStringLiteral("edFax"), 0, false);
    edSac = CriaEdit(geral, QStringLiteral("edSac"), 0, false);
    for (TZNEdit *f : {edFone, edFax, edSac}) CampoFone(f);
    edCep = CriaEdit(geral, QStringLiteral("edCep"), 0, false);
    edCep->setInputMask(QStringLiteral("99.999-999;_"));
    edEndereco = CriaEdit(geral, QStringLiteral("edEndereco"), 100, true);
    edNumero = CriaEdit(geral, QStringLiteral("edNumero"), 15, false);
    edBairro = CriaEdit(geral, QStringLiteral("edBairro"), 100, false);
    edComplemento = CriaEdit(geral, QStringLiteral("edComplemento"), 100, false);
    edCidade = new TCampoConsulta(geral, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edEmail = CriaEdit(geral, QStringLiteral("edEmail"), 500, true);
    edCentroCusto = new TCampoConsulta(geral, QStringLiteral("edCentroCusto"), QStringLiteral("CentroCusto"), 13);
    mmObservacao = new TMemoFormatado(geral);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->TextoMaiusculo = true;

    // These four labels are created without text because their captions depend on the person type;
    // AjustaTipoPessoa fills them. The required ones also get tag 1.
    const auto rotulo = [geral](QWidget *campo, bool obrigatorio) {
        auto *l = new QLabel(geral);
        l->setBuddy(campo);
        if (obrigatorio) DefineTag(l, 1);
        return l;
    };
    LbRazaoNome = rotulo(edRazao, true);
    LbFantasiaApelido = rotulo(edFantasia, true);
    LbCNPJCPF = rotulo(edCpfCnpj, false);
    LbIERG = rotulo(edRgIe, false);

    form->addRow(QStringLiteral("Código"), edCodigo);
    form->addRow(QStringLiteral("Tipo"), CbTipo);
    form->addRow(LbRazaoNome, edRazao);
    form->addRow(LbFantasiaApelido, edFantasia);
    form->addRow(LbCNPJCPF, edCpfCnpj);
    form->addRow(LbIERG, edRgIe);
    form->addRow(QStringLiteral("Fone"), edFone);
    form->addRow(QStringLiteral("Fax"), edFax);
    form->addRow(QStringLiteral("Sac"), edSac);
    form->addRow(QStringLiteral("CEP"), edCep);
    form->addRow(QStringLiteral("Endereço"), edEndereco);
    form->addRow(QStringLiteral("Nº"), edNumero);
    form->addRow(QStringLiteral("Bairro"), edBairro);
    form->addRow(QStringLiteral("Complemento"), edComplemento);
    form->addRow(QStringLiteral("Cidade"), edCidade);
    form->addRow(QStringLiteral("E-Mail"), edEmail);
    form->addRow(QStringLiteral("C.Custos"), edCentroCusto);
    auto *grupo = new QGroupBox(QStringLiteral("Observação"), geral);
    (new QVBoxLayout(grupo))->addWidget(mmObservacao);
    form->addRow(grupo);
    (new QVBoxLayout(corpo))->addWidget(geral);

    // One line ties a widget to a member for both directions: mostra writes the widgets and le
    // reads them back. A field left out here would be neither shown nor saved, apart from
    // edCodigo, which is handled by hand.
    m_campos.liga(CbTipo, &DadosFornecedor::tipo);
    m_campos.liga(edRazao, &DadosFornecedor::razao);
    m_campos.liga(edFantasia, &DadosFornecedor::nome);
    m_campos.liga(edCpfCnpj, &DadosFornecedor::cpfCnpj);
    m_campos.liga(edRgIe, &DadosFornecedor::rgIe);
    m_campos.liga(edFone, &DadosFornecedor::fone);
    // The field captioned "Fax" is kept in celular, and "Complemento" below in referencia; the
    // member names do not follow the captions.
    m_campos.liga(edFax, &DadosFornecedor::celular);
    m_campos.liga(edSac, &DadosFornecedor::sac);
    m_campos.liga(edCep, &DadosFornecedor::cep);
    m_campos.liga(edEndereco, &DadosFornecedor::endereco);
    m_campos.liga(edNumero, &DadosFornecedor::numero);
    m_campos.liga(edBairro, &DadosFornecedor::bairro);
    m_campos.liga(edComplemento, &DadosFornecedor::referencia);
    m_campos.liga(edCidade, &DadosFornecedor::cidade);
    m_campos.liga(edEmail, &DadosFornecedor::email);
    m_campos.liga(mmObservacao, &DadosFornecedor::observacao);
    m_campos.liga(edCentroCusto, &DadosFornecedor::centroCusto);

    connect(CbTipo, &QComboBox::currentIndexChanged, this, &TFrmCadFornecedor::CbTipoChange);
    AjustaTipoPessoa();
}

void TFrmCadFornecedor::AjustaTipoPessoa()
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function that takes the index.
    const ApresentacaoTipoPessoa a = velkor::AjustaTipoPessoa(CbTipo->currentIndex());
    LbRazaoNome->setText(a.razao);
    LbFantasiaApelido->setText(a.fantasia);
    LbCNPJCPF->setText(a.cpfCnpj);
    LbIERG->setText(a.rgIe);
    // Physical and legal persons have documents of different length, so the mask is replaced
    // whenever the type changes.
    edCpfCnpj->setInputMask(mascaraQt(a.mascara));
}

void TFrmCadFornecedor::CbTipoChange() { AjustaTipoPessoa(); }

void TFrmCadFornecedor::Carrega()
{
    const auto f = CarregaFornecedor(Dm(), codigo());
    // When no supplier is found the form stays as the constructor left it and m_lido stays empty.
    if (!f) return;
    // Type 0 selects FÍSICA and other values JURÍDICA. Going from the initial 1 to 0 fires
    // CbTipoChange, which installs the matching mask before mostra writes the document.
    CbTipo->setCurrentIndex(f->tipo == 0 ? 0 : 1);
    m_lido = *f;
    m_campos.mostra(*f);
    edCodigo->setText(QString::number(f->codigo));
}

Desfecho TFrmCadFornecedor::Grava()
{
    // Starting from the loaded record keeps the members that have no widget; for a new supplier
    // m_lido is empty.
    DadosFornecedor f = m_lido;
    f.codigo = codigo();
    m_campos.le(f, alterados());
    const Desfecho d = GravaFornecedor(Dm(), modo(), f);
    // The code is taken from f after the save, so the form follows whatever GravaFornecedor left
    // there, whichever outcome d holds.
    DefineCodigo(f.codigo);
    return d;
}

void TFrmCadFornecedor::Prepara() { edRazao->setFocus(); }

void AbreFornecedores(QWidget *owner) { AbreFormulario<TFrmFornecedor>(owner, 0, 0, 0); }

}  // namespace velkor

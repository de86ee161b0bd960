/*
 * Shows the members in two interchangeable grids, holders and dependants, and starts the printing,
 * blocking, cancelling, deleting and editing of a contract from the current row. The index of
 * cbTipo decides which grid is in use, and the row helpers turn its current row into the code of a
 * holder. Menu actions pack that code with argumentos() and hand it to abreTela(), which runs a
 * screen by name and can redo the search afterwards. The menus must be built before the
 * permissions are applied, since that step uses the actions they create.
 */
#include "members/telas/frmassociado.h"
#include "members/documentosassociado.h"

#include "admin/permissao.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/cfglista.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/forms/apresenta.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmfiltro.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/modelolista.h"
#include "core/report/relatorio.h"
#include "core/shell/visualizacao.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/network/exportacao.h"
#include "core/shell/teclado.h"
#include "members/telas/frmblodesassociado.h"
#include "members/buscasassociado.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/frmcancelamentocontrato.h"
#include "members/pesquisaassociado.h"
#include "members/relatoriosassociado.h"
#include "members/telas/planilhaassociados.h"
#include "members/situacaoassociado.h"
#include "members/situacaocontrato.h"
#include "core/base/textos.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
const QString Tela = QStringLiteral("FrmAssociado");
// Goes with a position number into each PermissaoUsuario() call of aplicaPermissoes(); the list
// configuration carries the same value, so both refer to one set of permissions.
constexpr int TagPermissao = 2002;

// Captions go through fromUtf8 because they hold accents; field names and SQL columns are plain
// ASCII. A null origem leaves that member of the field empty.
CampoLista campo(const char *nome, const char *rotulo, int tag, bool visivel, const char *origem = nullptr)
{
    CampoLista c{QString::fromLatin1(nome), QString::fromUtf8(rotulo), tag, visivel, QString(), QString()};
    if (origem) c.origem = QString::fromLatin1(origem);
    return c;
}

// A tag above 0 lets Pesquisa() build a condition from the field; PES_NOMECOD, PES_ENDERECO and
// PES_CPFCNPJ have one, each with its SQL column. Fields marked as not visible are still read by
// name elsewhere: PES_SITUACAO picks the icon, PES_DTCARENCIA the orange row and PES_TPCARNE
// allows or refuses the carnê.
ConfiguracaoLista listaAssociados()
{
    ConfiguracaoLista c;
    c.nome = Tela;
    c.titulo = QStringLiteral("Associado");
    c.sql = SqlListaAssociados;
    c.campos = {
        campo("PES_SIT", "", 0, true),
        campo("PES_NOMECOD", "Matrícula / Nome", 2, false, "pessoa.pes_nome"),
        campo("PES_SITUACAO", "Situação", 0, false),
        campo("PES_CODIGO", "Código", 0, false),
        campo("PES_CONTRATO", "Matrícula", 0, true),
        campo("PES_NOME", "Nome", 0, true),
        campo("PES_ENDERECO", "Endereço", 2, false, "pessoa.pes_endereco"),
        campo("PES_LOGRADOURO", "Endereço", 0, true),
        campo("BAI_DESCRICAO", "Bairro", 0, true),
        campo("CID_DESCRICAO", "Cidade", 0, true),
        campo("PES_CEP", "Cep", 0, true),
        campo("PES_CPFCNPJ", "CPF", 2, true, "pessoa.pes_cpfcnpj"),
        campo("PES_FONE", "Fone", 0, true),
        campo("PES_DTCADASTRO", "DtCadastro", 0, true),
        campo("PES_NUMERO", "Número", 0, false),
        campo("PES_DTVENCIMENTO", "Vencimento", 0, false),
        campo("PES_CELULAR", "Celular", 0, false),
        campo("PES_REFERENCIA", "Referência", 0, false),
        campo("PES_DTCARENCIA", "Carência", 0, false),
        campo("BAI_CODIGO", "Cód.Bairro", 0, false),
        campo("CID_CODIGO", "Cód.Cidade", 0, false),
        campo("PES_OBSERVACAO", "Observação", 0, false),
        campo("PES_TPCARNE", "Tipo de carnê", 0, false),
        campo("COL_CODIGO", "Cod.Cobrador", 0, true),
        campo("COL_COBRADOR", "Cobrador", 0, false),
        campo("PES_SITUACAODESC", "Situação", 0, false),
        campo("PES_DTNASCIMENTO", "Dt.Nascimento", 0, false),
        campo("PES_SELNFS", "NFS", 0, true),
        campo("COL_VENDEDOR", "Vendedor", 0, false),
        campo("PES_ATCADASTRO", "At.Cadastro", 0, false),
    };
    c.chave = QStringLiteral("PES_CODIGO");
    // Tens of thousands of members: the first ones on screen at once.
    c.pagina = PaginaListaAssociados;
    c.chaveSql = QStringLiteral("pessoa.pes_codigo");
    c.permissao = TagPermissao;
    c.editor = Fabrica<TFrmCadAssociado>();
    // Kept as a function, so each call reads the FiltroAdicional the session holds at that moment.
    // Pesquisa() empties it before an ordinary search, while btFiltroClick() leaves it in place.
    c.filtro = [] {
        const auto &f = sessao().FiltroAdicional;
        return FiltroSql{f.condicao, f.valores};
    };
    return c;
}

// The fields the spreadsheet adds to the visible ones.
const QStringList CamposExportacao = {
    QStringLiteral("PES_DTVENCIMENTO"), QStringLiteral("PES_OBSERVACAO"), QStringLiteral("PES_TPCARNE"),
    QStringLiteral("COL_CODIGO"),       QStringLiteral("COL_COBRADOR"),   QStringLiteral("PES_SITUACAODESC"),
    QStringLiteral("PES_DTNASCIMENTO"), QStringLiteral("COL_VENDEDOR")};

// Members in their grace period in orange; the status column with its icon.
class DesenhoAssociado : public QStyledItemDelegate {
public:
    explicit DesenhoAssociado(TFrmAssociado *lista) : QStyledItemDelegate(lista), m_lista(lista) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        // The base call comes first because it fills the option from the model; the icon and
        // colours set below would otherwise be overwritten.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const int linha = indice.row();
        // The column is recognised by the field name in its header and not by a fixed index, so
        // the icon stays with PES_SIT if the columns are defined in another order.
        const QString campo = indice.model()->headerData(indice.column(), Qt::Horizontal, ModeloLista::PapelCampo).toString();
        // A row without a name gets no icon. A blank PES_SITUACAO would read as 0 in toInt() and
        // look like a cancelled member.
        if (campo == QStringLiteral("PES_SIT") && !m_lista->valor(linha, QStringLiteral("PES_NOME")).isEmpty()) {
            const int s = m_lista->valor(linha, QStringLiteral("PES_SITUACAO")).toInt();
            // 0 gives the cancel icon, 1 the apply icon and any other value the warning, matching
            // the messages of mmBloDesClick(), where 0 is cancelled, 1 is not blocked and the rest
            // are blocked.
            const auto icone = s == 0 ? QStyle::SP_DialogCancelButton
                               : s == 1 ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning;
            opcao->icon = m_lista->style()->standardIcon(icone);
            // The style draws the icon only when this feature flag is set.
            opcao->features |= QStyleOptionViewItem::HasDecoration;
        }
        // A selected row keeps the selection colours, so the grace period does not show on it; the
        // status icon set above remains.
        if (opcao->state & QStyle::State_Selected) return;
        const QDate carencia = lerData(m_lista->valor(linha, QStringLiteral("PES_DTCARENCIA")));
        if (EmCarencia(carencia, QDate::currentDate())) {
            opcao->backgroundBrush = QColor(255, 126, 64);
            opcao->palette.setColor(QPalette::Text, opcao->palette.color(QPalette::Window));
        }
    }

private:
    TFrmAssociado *m_lista;
};

// A flag of the company's parameter string: true "1", false "0", anything else hides.
bool flagEmpresa(int posicao)
{
    // Positions count from 1 and mid() from 0: position 11 reads the character at index 10. A
    // parameter string shorter than the position yields an empty text, which is not "1", so the
    // flag is off. It is also off while the session has no user code above 0.
    return sessao().InfoUsuario.Usr_Codigo > 0 && sessao().InfoEmp.Emp_Parametro.mid(posicao - 1, 1) == u'1';
}
}  // namespace

TFrmAssociado::TFrmAssociado(QWidget *owner) : TFrmPadrao(owner, listaAssociados())
{
    // The first search field is chosen only when no list settings are found for this form or their
    // grid part is empty; otherwise the choice left by the base class stays. p is tested before it
    // is dereferenced.
    if (const auto p = FiltraCfgLista(objectName()); !p || p->grid.isEmpty()) CbFiltro->setCurrentIndex(0);
    cbTipo = CriaCombo(pnFiltros, QStringLiteral("cbTipo"), {QStringLiteral("TITULAR"), QStringLiteral("DEPENDENTE")});
    // Set before the connect below, so cbTipoChange() does not run while the dependants' model and
    // grid do not exist yet.
    cbTipo->setCurrentIndex(0);
    static_cast<QHBoxLayout *>(pnFiltros->layout())->insertWidget(0, cbTipo);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmAssociado::cbTipoChange);

    m_dependentes = new ModeloLista(this);
    // These are only the columns on display. The rows must also carry PES_CODIGO and DEP_CODIGO,
    // which titularAtual(), localizaDependente() and abreDoTitular() read by name.
    m_dependentes->defineColunas({Campo(QStringLiteral("DEP_NOME"), QStringLiteral("Nome"), 0),
                                  Campo(QStringLiteral("DEP_DTNASCIMENTO"), QStringLiteral("Dt.Nascimento"), 0),
                                  Campo(QStringLiteral("PRT_DESCRICAO"), QStringLiteral("Parentesco"), 0)},
                                 {QStringLiteral("DEP_NOME"), QStringLiteral("DEP_DTNASCIMENTO"),
                                  QStringLiteral("PRT_DESCRICAO")});
    dbgDependente = new TZNDBGrid(corpo);
    dbgDependente->setObjectName(QStringLiteral("dbgDependente"));
    dbgDependente->setModel(m_dependentes);
    dbgDependente->setFocusPolicy(Qt::ClickFocus);
    dbgDependente->hide();
    // Inserted right after dbResultado with a stretch of 1, so the dependants' grid takes over the
    // place of the holders' grid when that one is hidden.
    static_cast<QVBoxLayout *>(corpo->layout())->insertWidget(corpo->layout()->indexOf(dbResultado) + 1, dbgDependente, 1);
    connect(dbgDependente, &QTableView::doubleClicked, this, &TFrmAssociado::dbResultadoDblClick);
    // setItemDelegate() does not take ownership; the delegate is freed with this form, which its
    // constructor receives as parent.
    dbResultado->setItemDelegate(new DesenhoAssociado(this));

    // the contract delete asks its own question after the password
    disconnect(tbexcluir, &QToolButton::clicked, this, nullptr);
    // The connections this form already had on the button are dropped first, otherwise one click
    // would run them as well as excluiContrato().
    connect(tbexcluir, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(tbexcluir, [this] { excluiContrato(); }); });

    btAux1->setText(QStringLiteral("Filtro"));
    btAux1->setToolTip(QStringLiteral("Filtro personalizado."));
    btAux1->setVisible(true);
    connect(btAux1, &QToolButton::clicked, this, &TFrmAssociado::btFiltroClick);
    btImprimir->setVisible(true);
    connect(btImprimir, &QToolButton::clicked, this, &TFrmAssociado::btImprimirClick);
    btAux2->setText(QStringLiteral("Utilitários"));
    btAux2->setObjectName(QStringLiteral("tbUtilitarios"));
    btAux2->setVisible(true);
    montaMenus();
    aplicaPermissoes();

    connect(EdConteudo, &QLineEdit::textEdited, this, [this](const QString &t) {
        // The character before the cursor picks the comparison: a digit selects equal, anything
        // else contains. Typing "ANA" leaves contains, and a 7 typed after it switches to equal.
        // With the cursor at the start p is -1 and the comparison stays as it was. textEdited
        // fires for the user's edits, not for setText().
        const int p = EdConteudo->cursorPosition() - 1;
        if (p < 0 || p >= t.size()) return;
        Cbparamconsulta->setCurrentIndex(t.at(p).isDigit() ? ModoPesquisa::Igual : Contenha);
    });
}

// Visibility is settled here from the company's settings, while aplicaPermissoes() later decides
// what is enabled; an action can therefore be shown but greyed out.
void TFrmAssociado::montaMenus()
{
    pmImprimir = new QMenu(this);
    btImprimir->setMenu(pmImprimir);
    btImprimir->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu owns the action and is also the context of the connection, so both end with the
    // menu, which itself belongs to this form.
    auto item = [](QMenu *m, const QString &texto, auto &&f) {
        QAction *a = m->addAction(texto);
        QObject::connect(a, &QAction::triggered, m, f);
        return a;
    };
    mmCarne = item(pmImprimir, QStringLiteral("Carnê"), [this] {
        const qint64 c = titularFocado(QStringLiteral("Selecione um associado para imprimir o carnê."));
        if (c <= 0) return;
        // A value other than 0 marks a member billed by boleto, for whom no carnê is printed.
        if (valorAtual(QStringLiteral("PES_TPCARNE")).toInt() != 0) {
            Mensagem(QStringLiteral("Não é possível imprimir o carnê gerencial, pois esse associado está configurado "
                                    "como boleto."),
                     MsgInformacao);
            return;
        }
        // The layout is the first character of the parameter string: "3..." gives 3, and an empty
        // or non-numeric start gives 0. DocumentoDoLeiauteCarne() answers 0 when a layout has no
        // carnê, and then only the message appears.
        const int leiaute = sessao().InfoEmp.Emp_Parametro.left(1).toInt();
        const int documento = impresso::DocumentoDoLeiauteCarne(leiaute);
        if (documento == 0) {
            Mensagem(LeiauteSemCarne(leiaute) + LeiauteCarneEscolhidoPeloSuporte, MsgInformacao);
            return;
        }
        QVariantMap a = argumentos(c);
        a.insert(QStringLiteral("documento"), documento);
        abreTela(QStringLiteral("TFrmImpAssociado"), a);
    });
    pmImprimir->addSeparator();
    // caption, contract model, flag positions of the company that show it
    const struct {
        const char *texto;
        // A flag2 of 0 means there is no second flag; models 9 and 10 show when position 11 or 14
        // is on. The order of the rows matters because FormKeyDown() addresses mmContratos by
        // index: 0 is model 1, 3 is model 3 and 4 is model 4.
        int modelo, flag1, flag2;
    } contratos[] = {{"Imprimir contrato", 1, 11, 0}, {"Imprimir contrato", 2, 14, 0}, {"Imprimir contrato", 5, 15, 0},
                     {"Contrato Mod. I", 3, 12, 0},   {"Contrato Mod. II", 4, 13, 0},  {"Imprimir contrato", 6, 16, 0},
                     {"Imprimir contrato", 7, 17, 0}, {"Imprimir aditivo", 9, 11, 14},
                     {"Imprimir aditivo (com funeral)", 10, 11, 14}};
    for (const auto &c : contratos) {
        // The action fires long after this method has returned and its local array is gone, so the
        // lambda takes a copy of the number.
        const int modelo = c.modelo;
        QAction *a = item(pmImprimir, QString::fromUtf8(c.texto), [this, modelo] {
            const bool aditivo = modelo >= 9;
            // Both branches give 0 in dependants mode: addenda test it here, contracts through the
            // true passed as exigeFoco. The empty text keeps titularFocado() silent, so the
            // message below is shown once.
            const qint64 cod = aditivo ? (linhas() > 0 && !dependentes() ? titularAtual() : 0)
                                       : titularFocado(QString(), true);
            if (cod <= 0) {
                Mensagem(aditivo ? QStringLiteral("Selecione um associado para imprimir o aditivo.")
                                 : QStringLiteral("Selecione um associado para imprimir o contrato."),
                         MsgInformacao);
                return;
            }
            QVariantMap arg = argumentos(cod);
            arg.insert(QStringLiteral("modelo"), modelo);
            abreTela(QStringLiteral("TFrmImpContrato"), arg);
        });
        // Read back by aplicaPermissoes() to tell which contract models need a permission.
        a->setProperty("modelo", modelo);
        a->setVisible(flagEmpresa(c.flag1) || (c.flag2 > 0 && flagEmpresa(c.flag2)));
        mmContratos << a;
    }
    pmImprimir->addSeparator();
    mmFicha = item(pmImprimir, QStringLiteral("Ficha cadastral"), [this] { mmFichaClick(); });
    mmDependentes = item(pmImprimir, QStringLiteral("Dependentes do associado"), [this] { mmDependentesClick(); });
    QAction *sepDeclaracoes = pmImprimir->addSeparator();
    // A declaration is of a contract: a dependant's row gives its holder's.
    const auto contratoDaDeclaracao = [this] {
        // Follows the grid in use. On 0 or less the message has already been given, so the two
        // callers just return.
        const qint64 titular = titularAtual();
        if (titular <= 0)
            Mensagem(QStringLiteral("Selecione um associado ou dependente para imprimir a declaração."), MsgInformacao);
        return titular;
    };
    mmDeclTransferencia = item(pmImprimir, QStringLiteral("Declaração de transferência"), [this, contratoDaDeclaracao] {
        const qint64 titular = contratoDaDeclaracao();
        if (titular <= 0) return;
        QVariantMap a = argumentos(titular);
        a.insert(QStringLiteral("documento"), 11);
        abreTela(QStringLiteral("TFrmImpAssociado"), a);
    });
    mmDeclCancelamento = item(pmImprimir, QStringLiteral("Declaração de cancelamento"), [this, contratoDaDeclaracao] {
        const qint64 titular = contratoDaDeclaracao();
        if (titular <= 0) return;
        // A cancelled dialog returns an empty text, the same as an empty answer, so both end in
        // the message and nothing is printed.
        const QString motivo = QInputDialog::getText(this, QStringLiteral("Motivo do cancelamento"),
                                                     QStringLiteral("Motivo"));
        if (motivo.trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Para imprimir a declaração de cancelamento é necessário um motivo."), MsgInformacao);
            return;
        }
        QVariantMap a = argumentos(titular);
        a.insert(QStringLiteral("documento"), 12);
        a.insert(QStringLiteral("motivo"), EmMaiusculas(motivo.trimmed()));
        abreTela(QStringLiteral("TFrmImpAssociado"), a);
    });
    const bool declaracoes = sessao().InfoEmp.Emp_DocAuxAssociado != 0;
    // The separator is hidden along with the declarations, so it does not remain without a group
    // below it.
    for (QAction *a : {sepDeclaracoes, mmDeclTransferencia, mmDeclCancelamento}) a->setVisible(declaracoes);

    pmUtilitario = new QMenu(this);
    btAux2->setMenu(pmUtilitario);
    btAux2->setPopupMode(QToolButton::InstantPopup);
    // a screen of another part of the program for the holder of the row
    auto utilitario = [this, &item](const QString &texto, const QString &tela, const QString &semLinha, bool foco) {
        // The inner lambda runs when the user picks the action, so it copies its texts; item is
        // held by reference and can be used only while montaMenus() is running.
        return item(pmUtilitario, texto, [this, tela, semLinha, foco] {
            // With foco, titularFocado() checks the rows and shows the message itself. Without it
            // the check is made here and also refuses the dependants mode, so the message has to
            // come from the block below, hence the test of !foco.
            const qint64 c = foco ? titularFocado(semLinha) : (linhas() > 0 && !dependentes() ? titularAtual() : 0);
            if (c <= 0) {
                if (!foco) Mensagem(semLinha, MsgInformacao);
                return;
            }
            // The true asks abreTela() to redo the search, so that the list shows what the screen
            // changed.
            abreTela(tela, argumentos(c), true);
        });
    };
    mmGerarMensalidade = utilitario(QStringLiteral("Gerar Mensalidade"), QStringLiteral("TFrmGerarParcela"),
                                    QStringLiteral("Selecione um associado para gerar mensalidades"), true);
    mmAbonar = utilitario(QStringLiteral("Abonar mensalidade"), QStringLiteral("TFrmAbonarParcelas"),
                          QStringLiteral("Selecione um associado para abonar."), true);
    mmTrocarDia = utilitario(QStringLiteral("Trocar dia de cobrança"), QStringLiteral("TFrmTrocaDiaCobranca"),
                             QStringLiteral("Selecione um associado para trocar o dia de cobrança."), true);
    mmReagendar = utilitario(QStringLiteral("Reagendamento por período - F9"), QStringLiteral("TFrmReagendamentoPeriodo"),
                             QStringLiteral("Escolha um associado para reagendar as mensalidades."), true);
    pmUtilitario->addSeparator();
    mmBloquear = item(pmUtilitario, QStringLiteral("Bloquear associado"), [this] { mmBloDesClick(Bloquear); });
    mmDesbloquear = item(pmUtilitario, QStringLiteral("Desbloquear associado"), [this] { mmBloDesClick(Desbloquear); });
    // Created although it is not shown, because aplicaPermissoes() uses the pointer without
    // testing it.
    mmReativar = item(pmUtilitario, QStringLiteral("Reativar contrato"), [] {});
    mmReativar->setVisible(false);  // reactivation lives in the archive of cancelled members
    mmCancelar = item(pmUtilitario, QStringLiteral("Cancelar Contrato"), [this] { mmCancelarClick(); });
    pmUtilitario->addSeparator();
    mmAnexar = utilitario(QStringLiteral("Anexar documentos"), QStringLiteral("TFrmPessoaAnexo"),
                          QStringLiteral("Escolha um associado para anexar o arquivo."), false);
    mmAtualizar = utilitario(QStringLiteral("Atualizar cadastro"), QStringLiteral("TFrmAtualizacaoCadastro"),
                             QStringLiteral("Escolha um associado para atualizar o cadastro."), false);
    mmExportar = item(pmUtilitario, QStringLiteral("Exportar para EXCEL"), [this] { mmExportarClick(); });
}

// A support session passes each pode() test. For other users position 1 must be exactly 1 before
// any other position counts, and the others only have to differ from 0. Actions that open a
// separate screen also need existe(), in a support session too.
void TFrmAssociado::aplicaPermissoes()
{
    const bool livre = sessao().SessaoSuporte;
    const bool acesso = livre || PermissaoUsuario(1, TagPermissao) == 1;
    auto pode = [&](int posicao) { return livre || (acesso && PermissaoUsuario(posicao, TagPermissao) != 0); };
    auto existe = [](const char *tela) { return AcaoDisponivel(QString::fromLatin1(tela)); };
    if (!acesso) btAux1->setEnabled(false);
    mmCarne->setEnabled(pode(8) && existe("TFrmImpAssociado"));
    for (QAction *a : mmContratos) {
        const int modelo = a->property("modelo").toInt();
        // Models 1, 3 and 4 depend on position 9; the other models need only the contract screen
        // to be available.
        const bool gated = modelo == 1 || modelo == 3 || modelo == 4;
        a->setEnabled((!gated || pode(9)) && existe("TFrmImpContrato"));
    }
    mmGerarMensalidade->setEnabled(pode(10) && existe("TFrmGerarParcela"));
    mmAbonar->setEnabled(pode(11) && existe("TFrmAbonarParcelas"));
    mmTrocarDia->setEnabled(pode(12) && existe("TFrmTrocaDiaCobranca"));
    mmReagendar->setEnabled(pode(13) && existe("TFrmReagendamentoPeriodo"));
    mmBloquear->setEnabled(pode(14));
    mmDesbloquear->setEnabled(pode(14));
    mmReativar->setEnabled(pode(15));
    mmCancelar->setEnabled(pode(15));
    // Without access the list is a lookup: choosing a member is all it allows.
    btAux2->setEnabled(pode(26));
    // These two have no position of their own, but they sit in the menu of btAux2, which position
    // 26 enables.
    mmAnexar->setEnabled(existe("TFrmPessoaAnexo"));
    mmAtualizar->setEnabled(existe("TFrmAtualizacaoCadastro"));
    mmExportar->setEnabled(pode(29));
    for (QAction *a : {mmDeclTransferencia, mmDeclCancelamento}) a->setEnabled(existe("TFrmImpAssociado"));
}

// Index 1 is the second text given to cbTipo in the constructor; changing the order of the texts
// would swap the two modes.
bool TFrmAssociado::dependentes() const { return cbTipo->currentIndex() == 1; }

int TFrmAssociado::linhasDependentes() const { return m_dependentes->rowCount(); }

// Reads the holders' grid whichever one is shown. Without a current row the result is an empty
// text, which callers using toInt() see as 0.
QString TFrmAssociado::valorAtual(const QString &campo) const
{
    const QModelIndex i = dbResultado->currentIndex();
    return i.isValid() ? valor(i.row(), campo) : QString();
}

// On a dependant's row this gives the code of the holder, not DEP_CODIGO, so callers work on the
// contract. Without a current row in that grid it is 0.
qint64 TFrmAssociado::titularAtual() const
{
    if (!dependentes()) return codigoAtual();
    const QModelIndex i = dbgDependente->currentIndex();
    return i.isValid() ? m_dependentes->valor(i.row(), QStringLiteral("PES_CODIGO")).toLongLong() : 0;
}

// Both codes must match, since one holder can have several rows; a dependente of 0 or less accepts
// the holder's first row. When nothing matches, the current row stays as it is.
bool TFrmAssociado::localizaDependente(qint64 titular, qint64 dependente)
{
    for (int r = 0; r < m_dependentes->rowCount(); ++r) {
        if (m_dependentes->valor(r, QStringLiteral("PES_CODIGO")).toLongLong() == titular &&
            (dependente <= 0 || m_dependentes->valor(r, QStringLiteral("DEP_CODIGO")).toLongLong() == dependente)) {
            dbgDependente->setCurrentIndex(m_dependentes->index(r, 0));
            return true;
        }
    }
    return false;
}

// Gives 0 when there is no row to act on, after showing mensagem unless it is empty, in which case
// telling the user is left to the caller. With exigeFoco it also gives 0 in dependants mode,
// without a message.
qint64 TFrmAssociado::titularFocado(const QString &mensagem, bool exigeFoco)
{
    // the member grid is the one shown in holder mode
    if (exigeFoco && dependentes()) return 0;
    if (linhas() == 0) {
        if (!mensagem.isEmpty()) Mensagem(mensagem, MsgInformacao);
        return 0;
    }
    return codigoAtual();
}

QVariantMap TFrmAssociado::argumentos(qint64 codigo) const
{
    QVariantMap a;
    a.insert(QStringLiteral("pes_codigo"), codigo);
    // Name and due date come from the current row, so they are added only when that row belongs to
    // codigo; otherwise they would describe another member. In dependants mode the screen receives
    // just the code.
    if (!dependentes() && codigo == codigoAtual()) {
        a.insert(QStringLiteral("pes_nome"), valorAtual(QStringLiteral("PES_NOME")));
        a.insert(QStringLiteral("pes_dtvencimento"), lerData(valorAtual(QStringLiteral("PES_DTVENCIMENTO"))));
    }
    return a;
}

void TFrmAssociado::abreTela(const QString &tela, const QVariantMap &argumento, bool refaz)
{
    // ExecutaAcao() stands first in the test so that the screen runs even when refaz is false; a
    // false result from it skips the new search.
    if (!ExecutaAcao(tela, this, argumento) || !refaz) return;
    // The code is taken from the argument and not from the grid, so the search returns to the
    // member the screen was opened for.
    if (!dependentes() && linhas() > 0) RefazPesquisa(argumento.value(QStringLiteral("pes_codigo")).toLongLong());
}

void TFrmAssociado::Pesquisa()
{
    if (!AceitaTextoPesquisa(EdConteudo)) return;
    // At 0 an empty text is refused and the comparison goes back to contains, even if typing a
    // digit had just selected equal. Any other value lets an empty text through, which lists the
    // holders without a condition.
    if (sessao().InfoCfg.Cfg_TrazerTodosAssoc == 0) {
        if (EdConteudo->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Por favor digite um conteúdo para iniciar a busca."), MsgInformacao);
            EdConteudo->setFocus();
            return;
        }
        Cbparamconsulta->setCurrentIndex(Contenha);
    }
    // Drops a custom filter left by an earlier search; the list's filter function reads this value
    // and would combine it with the new one.
    sessao().FiltroAdicional = {};
    if (dependentes()) {
        pesquisaDependentes();
        return;
    }
    const QString texto = EdConteudo->text();
    sSqlCondicao = {};
    if (!texto.trimmed().isEmpty()) {
        for (const auto &c : configuracao().campos) {
            // The field is found by its caption, and the tag tells equal captions apart: of the
            // two named "Endereço", PES_ENDERECO has tag 2 and is used, PES_LOGRADOURO has 0 and
            // is skipped. If none matches, the condition stays empty.
            if (c.tag > 0 && c.rotulo == CbFiltro->currentText()) {
                sSqlCondicao = CondicaoTitular(c.origemSql(), Cbparamconsulta->currentIndex(), texto);
                break;
            }
        }
    }
    ExecutaPesquisa();
}

void TFrmAssociado::pesquisaDependentes()
{
    MostraAguarde(58);
    try {
        m_dependentes->defineLinhas(PesquisaDependentes(Dm(), Cbparamconsulta->currentIndex(), EdConteudo->text()));
    } catch (...) {
        // The wait window is closed before the exception goes on to the caller; without this it
        // would stay open after a failed query.
        FechaAguarde();
        throw;
    }
    FechaAguarde();
    if (m_dependentes->rowCount() == 0) {
        EdConteudo->setFocus();
        return;
    }
    // Making the first row current gives titularAtual() a holder at once, so Enter or an edit
    // works without a click.
    dbgDependente->setCurrentIndex(m_dependentes->index(0, 0));
    dbgDependente->setFocus();
}

void TFrmAssociado::cbTipoChange()
{
    const bool dep = dependentes();
    // the holders' rows stay behind the hidden grid; the dependants' go
    if (!dep) m_dependentes->defineLinhas({});
    // The search for dependants uses only the comparison and the text, so the field combo has no
    // effect there and is disabled.
    CbFiltro->setEnabled(!dep);
    dbResultado->setVisible(!dep);
    dbgDependente->setVisible(dep);
    if (dep)
        EdConteudo->setFocus();
    else
        CbFiltro->setFocus();
}

void TFrmAssociado::dbResultadoDblClick()
{
    // When the form is used to choose a member, the code must be in the session before accept()
    // closes it. The holder's code passes through BuscaContratoAssociado() first, and a double
    // click without a valid row leaves the form open.
    if (modoSelecao()) {
        const qint64 titular = titularAtual();
        if (titular <= 0) return;
        sessao().CodigoSelecionado = BuscaContratoAssociado(titular);
        accept();
        return;
    }
    if (dependentes() ? linhasDependentes() == 0 : linhas() == 0) return;
    AbrePeloBotaoPermitido();
}

// Editing and reading share this path: the editor opens for the holder even from a dependant's
// row, then the grid in use gets its row and the focus back.
void TFrmAssociado::abreDoTitular(ModoCadastro modo, const QString &semLinha)
{
    const qint64 titular = titularAtual();
    if (titular <= 0) {
        Mensagem(semLinha, MsgAlerta);
        return;
    }
    // Taken before the editor opens, because a new search replaces the rows and loses the current
    // one; localizaDependente() needs the code to find it again.
    const qint64 dependente =
        dependentes() && dbgDependente->currentIndex().isValid()
            ? m_dependentes->valor(dbgDependente->currentIndex().row(), QStringLiteral("DEP_CODIGO")).toLongLong()
            : 0;
    try {
        const auto form = AbreCadastro(configuracao().editor, this, modo, titular);
        // Only a confirmed change redoes the search; after reading, the rows on screen are still
        // good. The search lies inside the try, so its failure is logged and reported here too.
        if (form->bConfirmou && modo != ModoCadastro::Leitura) {
            if (dependentes())
                pesquisaDependentes();
            else
                RefazPesquisa(titular);
        }
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
        return;
    }
    if (dependentes()) {
        localizaDependente(titular, dependente);
        dbgDependente->setFocus();
    } else {
        localiza(titular);
        dbResultado->setFocus();
    }
}

void TFrmAssociado::Alterar()
{
    abreDoTitular(ModoCadastro::Alteracao, QStringLiteral("Selecione um registro para alterar"));
}

void TFrmAssociado::SomenteLeitura()
{
    abreDoTitular(ModoCadastro::Leitura, QStringLiteral("Selecione um registro para leitura"));
}

void TFrmAssociado::excluiContrato()
{
    if (dependentes() || linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para excluir"), MsgAlerta);
        return;
    }
    const qint64 codigo = codigoAtual();
    const auto &reautentica = ganchosFormularios().Reautentica;
    // With no hook registered the deletion is refused, just as when the user fails to
    // authenticate. The question comes only after that.
    if (!reautentica || !reautentica(this)) return;
    if (!Pergunta(QStringLiteral("Deseja realmente excluir ?"))) return;
    Apresenta(ExcluiContrato(Dm(), codigo, Tela), this);
    // Runs whatever the outcome of the deletion, with 0 because the deleted member can no longer
    // be the one to return to.
    RefazPesquisa(0);
}

void TFrmAssociado::btFiltroClick()
{
    EnquantoDesabilitado(btAux1, [this] {
        TFrmFiltro f(this);
        f.exec();
        if (!f.bConfirmou) {
            EdConteudo->setFocus();
            return;
        }
        if (dependentes()) {
            // Signals are blocked so that cbTipoChange() does not run and move the focus. The
            // lines below switch the grids and CbFiltro themselves, so a change to that method's
            // visibility rules must be repeated here.
            cbTipo->blockSignals(true);
            cbTipo->setCurrentIndex(0);
            cbTipo->blockSignals(false);
            dbgDependente->hide();
            dbResultado->show();
            CbFiltro->setEnabled(true);
        }
        // Goes straight to ExecutaPesquisa(), because Pesquisa() would begin by emptying
        // FiltroAdicional and could stop at an empty search text.
        ExecutaPesquisa();
    });
}

void TFrmAssociado::btImprimirClick()
{
    if (dependentes() || linhas() == 0) {
        Mensagem(QStringLiteral("Não existem resultados a serem impressos."), MsgInformacao);
        return;
    }
    // The report fetches each value by row and field name through the lambda, which reads this
    // form's list; the rows must not change until gera() has finished.
    const auto rel = RelatorioListagemAssociados(linhas(), [this](int i, const QString &c) { return valor(i, c); });
    relatorio::VisualizaRelatorio(rel->gera(), this);
}

void TFrmAssociado::mmExportarClick()
{
    if (dependentes() || linhas() == 0) {
        Mensagem(QStringLiteral("Não existem associados listados para exportar."), MsgInformacao);
        return;
    }
    QStringList campos;
    // Walks the header in visual order, so the sheet follows columns the user has moved;
    // logicalIndex() turns each position into the model's column. Hidden columns are skipped, and
    // so is PES_SIT, which serves to show an icon.
    for (int v = 0; v < dbResultado->horizontalHeader()->count(); ++v) {
        const int l = dbResultado->horizontalHeader()->logicalIndex(v);
        if (dbResultado->isColumnHidden(l)) continue;
        const QString c = dbResultado->model()->headerData(l, Qt::Horizontal, ModeloLista::PapelCampo).toString();
        if (c != QStringLiteral("PES_SIT")) campos << c;
    }
    // A field already taken from the grid is not added twice: COL_CODIGO, visible by default,
    // keeps its place there and is appended only when the user has hidden it.
    for (const QString &c : CamposExportacao)
        if (!campos.contains(c)) campos << c;
    QStandardItemModel tabela(linhas(), int(campos.size()));
    for (int j = 0; j < campos.size(); ++j) {
        for (const auto &f : configuracao().campos)
            if (f.nome == campos[j]) tabela.setHeaderData(j, Qt::Horizontal, f.rotulo);
        for (int i = 0; i < linhas(); ++i) tabela.setData(tabela.index(i, j), valor(i, campos[j]));
    }
    ExportaPlanilhaAssociados(tabela, QStringLiteral("Listagem de associados"), objectName());
}

void TFrmAssociado::mmBloDesClick(int acao)
{
    if (dependentes()) {
        Mensagem(QStringLiteral("Para bloquear é necessário estar selecionando o titular."), MsgInformacao);
        return;
    }
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um associado para bloquear."), MsgInformacao);
        return;
    }
    const qint64 codigo = codigoAtual();
    const int situacao = valorAtual(QStringLiteral("PES_SITUACAO")).toInt();
    // acao is compared directly with PES_SITUACAO, so Bloquear and Desbloquear must equal the
    // situation each one leads to. The form opens only for a member who is neither cancelled (0)
    // nor already in that situation; the messages below explain the refusals.
    if (situacao != acao && situacao > 0) {
        TFrmBloDesAssociado f(this, acao, codigo, valorAtual(QStringLiteral("PES_NOME")),
                              valorAtual(QStringLiteral("PES_OBSERVACAO")));
        f.exec();
        if (f.sConfirmou) RefazPesquisa(codigo);
        return;
    }
    if (situacao == 0)
        Mensagem(QStringLiteral("O associado está cancelado, por favor verifique."), MsgInformacao);
    else if (situacao == 1)
        Mensagem(QStringLiteral("O associado não está bloqueado, por favor verifique."), MsgInformacao);
    else
        Mensagem(QStringLiteral("O associado está bloqueado, por favor verifique."), MsgInformacao);
}

void TFrmAssociado::mmCancelarClick()
{
    if (dependentes()) return;
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um associado para cancelar."), MsgInformacao);
        return;
    }
    const qint64 codigo = codigoAtual();
    // This only informs: a cancelled contract with the same CPF does not stop the cancellation
    // that follows.
    if (CpfComContratoCancelado(Dm(), valorAtual(QStringLiteral("PES_CPFCNPJ"))))
        Mensagem(QStringLiteral("Já existe um contrato com esse mesmo cpf cancelado."), MsgInformacao);
    TFrmCancelamentoContrato f(this, codigo, valorAtual(QStringLiteral("PES_CONTRATO")).toLongLong(),
                               valorAtual(QStringLiteral("PES_NOME")));
    f.exec();
    if (f.bConfirmou) RefazPesquisa(0);
}

void TFrmAssociado::mmFichaClick()
{
    const qint64 c = titularFocado(QStringLiteral("Selecione um associado para imprimir a ficha cadastral."));
    if (c <= 0) return;
    relatorio::VisualizaRelatorio(RelatorioFichaAssociado(Dm(), c)->gera(), this);
}

void TFrmAssociado::mmDependentesClick()
{
    const qint64 c = titularFocado(QStringLiteral("Selecione um associado para imprimir a ficha cadastral."));
    if (c <= 0) return;
    relatorio::VisualizaRelatorio(RelatorioDependentesAssociado(Dm(), c)->gera(), this);
}

bool TFrmAssociado::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Enter on a dependant's row does the same as a double click, in selection mode too.
    if (alvo == dbgDependente && TeclaEnter(e)) {
        dbResultadoDblClick();
        return true;
    }
    auto aciona = [](QAction *a) {
        // The visibility test matters because the company's flags hide contract models, and a
        // shortcut must not print what the menu does not offer. The key counts as handled even
        // when the action does not run.
        if (a->isVisible() && a->isEnabled()) a->trigger();
        return true;
    };
    if (e->modifiers() == Qt::ControlModifier && alvo == dbResultado) {
        if (e->key() == Qt::Key_C) return aciona(mmCarne);
        if (e->key() == Qt::Key_B) {
            // Ctrl+B covers models 1 and 3, at indexes 0 and 3; each runs only if the company's
            // flag shows it and the permission enables it.
            aciona(mmContratos[0]);
            return aciona(mmContratos[3]);
        }
        if (e->key() == Qt::Key_N) return aciona(mmContratos[4]);
    }
    switch (e->key()) {
    case Qt::Key_F5: cbTipo->setFocus(); return true;
    case Qt::Key_F8:
        if (btAux1->isEnabled()) btAux1->click();
        return true;
    case Qt::Key_F9:
        // Outside the holders' grid F9 is left to the base class, like the other keys not handled
        // here.
        if (alvo == dbResultado) return aciona(mmReagendar);
        break;
    default: break;
    }
    return TFrmPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor

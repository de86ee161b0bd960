/*
 * Edits one agreement on four tabs: general data, contacts, notes and the price of each procedure.
 * Single fields are bound to DadosConvenio members through m_campos, while the contact and price
 * grids are filled and read back row by row. Carrega keeps the loaded record in m_lido; Grava
 * copies it, lays the changed fields and both grids over the copy and passes the whole to
 * GravaConvenio. For a new agreement Prepara sets the starting values instead. m_linha links the
 * contact fields to a grid row, -1 meaning a contact not yet in the grid.
 */
#include "partners/telas/frmcadconvenio.h"

#include "core/base/mensagem.h"
#include "core/base/validacoes.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The values are column positions and must follow the headings given in criaContato. mostraContato
// loops from ColNome to ColRamal, so these two have to stay first and last.
enum ColunaContato { ColNome, ColCargo, ColRamal };
// Column positions in the order of the headings given in criaPrecos.
enum ColunaPreco { ColProcedimento, ColValor, ColRepasse };

// A cell that was never filled has no item in the grid and reads as empty text.
QString celula(const QTableWidget *grade, int linha, int coluna)
{
    const QTableWidgetItem *it = grade->item(linha, coluna);
    return it ? it->text() : QString();
}

// The stored number of a contact row rides on its name cell; 0 for a row
// new on the screen.
int numeroContato(const QTableWidget *grade, int linha)
{
    const QTableWidgetItem *it = grade->item(linha, ColNome);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

// setItem deletes the cell it replaces, and the stored number goes with it, so the number is
// written again once the new name cell is in place. A caller that wants to keep a row's number has
// to read it before the call, as btIncContatoClick does in its argument.
void mostraContato(QTableWidget *grade, int linha, const QStringList &textos, int numero)
{
    for (int c = ColNome; c <= ColRamal; ++c) grade->setItem(linha, c, CelulaGrade(textos.value(c)));
    grade->item(linha, ColNome)->setData(Qt::UserRole, numero);
}
}  // namespace

TFrmCadConvenio::TFrmCadConvenio(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadConvenio"));
    setWindowTitle(QStringLiteral("Cadastro de convênio"));
    resize(640, 520);
    pcCadastro = new QTabWidget(corpo);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
    pcCadastro->addTab(criaGeral(), QStringLiteral("&1 - Informações gerais"));
    pcCadastro->addTab(criaContato(), QStringLiteral("&2 - Contato"));
    mmObs = new TMemoFormatado;
    mmObs->setObjectName(QStringLiteral("mmObs"));
    pcCadastro->addTab(mmObs, QStringLiteral("&3 - Observação"));
    pcCadastro->addTab(criaPrecos(), QStringLiteral("&4 - Procedimentos"));
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(pcCadastro);

    using C = DadosConvenio;
    // The bindings come after the tabs because the controls are made while the tab pages are
    // built.
    m_campos.liga(edCnpj, &C::cnpj);
    m_campos.liga(edNome, &C::nome);
    m_campos.liga(edCep, &C::cep);
    m_campos.liga(edEndereco, &C::endereco);
    m_campos.liga(edNumero, &C::numero);
    m_campos.liga(edComplemento, &C::complemento);
    m_campos.liga(edBairro, &C::bairro);
    m_campos.liga(edCidade, &C::cidade);
    m_campos.liga(edFone, &C::fone);
    m_campos.liga(edFax, &C::fax);
    m_campos.liga(cbOpcao, &C::opcaoCobranca);
    m_campos.liga(edFechamento, &C::diaFechamento);
    m_campos.liga(edVencimento, &C::diaVencimento);
    m_campos.liga(edDesconto, &C::descontoPerc);
    m_campos.liga(edEmail, &C::email);
    m_campos.liga(edCc, &C::emailCc);
    m_campos.liga(cbConvenio, &C::pai);
    // Several items can be ticked here, so the combo is bound through a pair of functions, one to
    // show the list and one to read it.
    m_campos.liga(
        cbRecebiveis, [this](const C &c) { marcaRecebiveis(c.recebiveis); },
        [this](C &c) { c.recebiveis = recebiveis(); });
    m_campos.liga(mmObs, &C::obs);
}

// The page is made without a parent; QTabWidget takes ownership of it in addTab.
QWidget *TFrmCadConvenio::criaGeral()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    edCodigo = CriaEdit(p, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edCnpj = CriaEditMascara(p, QStringLiteral("edCnpj"), QStringLiteral("99.999.999/9999-99"));
    edNome = CriaEdit(p, QStringLiteral("edNome"), 80, true);
    edCep = CriaEditMascara(p, QStringLiteral("edCep"), QStringLiteral("99999-999"));
    edEndereco = CriaEdit(p, QStringLiteral("edEndereco"), 80, true);
    edNumero = CriaEdit(p, QStringLiteral("edNumero"), 20, true);
    edComplemento = CriaEdit(p, QStringLiteral("edComplemento"), 80, true);
    edBairro = CriaEdit(p, QStringLiteral("edBairro"), 80, true);
    edCidade = new TCampoConsulta(p, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCidade->btConsulta->setToolTip(QStringLiteral("Consulta de cidade."));
    edFone = CriaEditMascara(p, QStringLiteral("edFone"), QStringLiteral("(99) 9999-9999"));
    edFax = CriaEditMascara(p, QStringLiteral("edFax"), QStringLiteral("(99) 9999-9999"));
    cbOpcao = CriaCombo(p, QStringLiteral("cbOpcao"),
                        {QStringLiteral("1º mês subsequente ao fechamento"), QStringLiteral("Mês do fechamento")});
    edFechamento = CriaEditNumero(p, QStringLiteral("edFechamento"), 2);
    edVencimento = CriaEditNumero(p, QStringLiteral("edVencimento"), 2);
    edDesconto = CriaEditDecimalOpcional(p, QStringLiteral("edDesconto"));
    // Wide enough for "100,00" whatever the font.
    edDesconto->setMinimumWidth(edDesconto->fontMetrics().horizontalAdvance(QStringLiteral("1000,00")) + 16);
    edEmail = CriaEdit(p, QStringLiteral("edEmail"), 5000, true);
    edCc = CriaEdit(p, QStringLiteral("edCc"), 10000, true);
    cbConvenio = new TZNCombo(p);
    cbConvenio->setObjectName(QStringLiteral("cbConvenio"));
    CarregaConvenios(cbConvenio, true);
    cbRecebiveis = new TZNCombo(p);
    cbRecebiveis->setObjectName(QStringLiteral("cbRecebiveis"));
    cbRecebiveis->setMostraCheckbox(true);
    // Each item adds its code to Vetor in the same step, which keeps the two lists parallel;
    // recebiveis relies on that to turn a ticked position into a code.
    for (int natureza : NaturezasRecebiveis()) {
        cbRecebiveis->addItem(DescricaoRecebivel(natureza));
        cbRecebiveis->Vetor << QString::number(natureza);
    }
    cbRecebiveis->ajustaSelecionados();

    auto *lbNome = CriaRotulo(p, QStringLiteral("Convênio"), edNome);
    auto *desconto = new QWidget(p);
    auto *hd = new QHBoxLayout(desconto);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->addWidget(edDesconto);
    hd->addWidget(new QLabel(QStringLiteral("(Somente sobre a mensalidade)"), desconto), 1);
    LinhaNaGrade(g, 0, {{QStringLiteral("Código"), edCodigo}, {QStringLiteral("CNPJ"), edCnpj}});
    g->addWidget(lbNome, 1, 0);
    g->addWidget(edNome, 1, 1, 1, 3);
    LinhaNaGrade(g, 2, {{QStringLiteral("CEP"), edCep}, {QStringLiteral("Endereço"), edEndereco}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Nº"), edNumero}, {QStringLiteral("Compl."), edComplemento}});
    LinhaNaGrade(g, 4, {{QStringLiteral("Bairro"), edBairro}, {QStringLiteral("Cidade"), edCidade}});
    LinhaNaGrade(g, 5, {{QStringLiteral("Fone"), edFone}, {QStringLiteral("Fax"), edFax}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Opção"), cbOpcao}, {QStringLiteral("Fechamento"), edFechamento}});
    LinhaNaGrade(g, 7, {{QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("% Desc."), desconto}});
    LinhaNaGrade(g, 8, {{QStringLiteral("Email"), edEmail, 3}});
    LinhaNaGrade(g, 9, {{QStringLiteral("CC"), edCc, 3}});
    LinhaNaGrade(g, 10, {{QStringLiteral("Convênio"), cbConvenio}, {QStringLiteral("Recebiveis"), cbRecebiveis}});
    g->setRowStretch(11, 1);
    // Checked as the user leaves them, after their own check; never for a cancel.
    for (TZNEdit *e : {edEmail, edCc})
        AoSairDoCampo(e, this, [this, e] {
            if (editando()) conferenciaEmail(e);
        });
    return p;
}

QWidget *TFrmCadConvenio::criaContato()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    auto *linha = new QWidget(p);
    auto *g = new QGridLayout(linha);
    g->setContentsMargins(0, 0, 0, 0);
    edCNome = CriaEdit(linha, QStringLiteral("edCNome"), 80, true);
    edCCargo = CriaEdit(linha, QStringLiteral("edCCargo"), 80, true);
    edCRamal = CriaEdit(linha, QStringLiteral("edCRamal"), 20, true);
    // Made after "Ramal", so leaving it reaches the button while it is enabled.
    btIncContato = CriaBotao(linha, QStringLiteral("btIncContato"), QStringLiteral("+"));
    btIncContato->setToolTip(QStringLiteral("Incluir contato na lista."));
    // Starts disabled because the name is empty; from then on the textChanged connection below
    // keeps it in step with the name.
    btIncContato->setEnabled(false);
    LinhaNaGrade(g, 0, {{QStringLiteral("Nome"), edCNome}, {QStringLiteral("Cargo"), edCCargo},
                        {QStringLiteral("Ramal"), edCRamal}});
    // The three label and field pairs take columns 0 to 5, so the button goes into column 6.
    g->addWidget(btIncContato, 0, 6);
    v->addWidget(linha);
    stContato = CriaGrade(p, QStringLiteral("stContato"),
                          {QStringLiteral("Nome"), QStringLiteral("Cargo"), QStringLiteral("Ramal")}, {280, 180, 80});
    // The grid keeps one row even without contacts; contatos leaves it out while it is blank.
    stContato->setRowCount(1);
    v->addWidget(stContato, 1);
    // Lets eventFilter see the Delete key before the grid does.
    stContato->installEventFilter(this);
    connect(edCNome, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btIncContato->setEnabled(!texto.isEmpty()); });
    connect(btIncContato, &QPushButton::clicked, this, &TFrmCadConvenio::btIncContatoClick);
    connect(stContato, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { stContatoDblClick(l); });
    return p;
}

QWidget *TFrmCadConvenio::criaPrecos()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    stPrecos = CriaGrade(p, QStringLiteral("stPrecos"),
                         {QStringLiteral("Procedimento"), QStringLiteral("Valor"), QStringLiteral("Repasse")},
                         {340, 100, 100});
    // Prices are typed straight into the cells, unlike contacts, which are edited in the fields
    // above their grid.
    stPrecos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    auto *explicacao = new QLabel(QStringLiteral("Preço de cada procedimento para os pacientes do convênio. "
                                                 "Sem preço, o agendamento do procedimento é recusado; "
                                                 "0,00 é retorno sem cobrança."),
                                  p);
    explicacao->setWordWrap(true);
    v->addWidget(explicacao);
    v->addWidget(stPrecos, 1);
    return p;
}

// Row l shows element l of m_precos, and lePrecos reads the grid back by the same index, so rows
// must not be sorted, added or removed in between.
void TFrmCadConvenio::mostraPrecos(const QList<PrecoConvenio> &precos)
{
    m_precos = precos;
    stPrecos->setRowCount(int(precos.size()));
    for (int l = 0; l < precos.size(); ++l) {
        QTableWidgetItem *nome = CelulaGrade(precos[l].descricao);
        // The edit triggers apply to the whole grid, so the procedure name has to refuse editing
        // by itself.
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        stPrecos->setItem(l, ColProcedimento, nome);
        // A price nobody typed stays an empty cell, never 0,00 (a free consultation).
        stPrecos->setItem(l, ColValor, CelulaGrade(precos[l].valor ? precos[l].valor->toBr() : QString(), true));
        stPrecos->setItem(l, ColRepasse, CelulaGrade(precos[l].repasse ? precos[l].repasse->toBr() : QString(), true));
    }
}

// Starts from a copy of m_precos, so whatever has no column here keeps its loaded value. "150,00"
// under Valor with Repasse blank gives a value of 150,00 and no repasse; "0,00" is a price of
// zero, not a missing one. It stops at the first invalid cell, leaving precos partly filled, so a
// caller must not use the list after a refusal.
Desfecho TFrmCadConvenio::lePrecos(QList<PrecoConvenio> &precos) const
{
    precos = m_precos;
    for (int l = 0; l < precos.size(); ++l) {
        // Pairs each column with the field it fills, so both go through the same checks. The
        // pointers lead into the copy, never into m_precos.
        for (const auto &[coluna, destino] : {std::pair{ColValor, &precos[l].valor}, {ColRepasse, &precos[l].repasse}}) {
            const QString texto = celula(stPrecos, l, coluna).trimmed();
            if (texto.isEmpty()) {
                destino->reset();  // no price: the booking is refused until one is typed
                continue;
            }
            const auto valor = Money::fromBr(texto, decimal_detail::Sinal::Recusa);  // a price is never negative
            if (!valor) {
                // The column heading names the faulty cell in the message, as in "Repasse inválido
                // no procedimento ...".
                const QTableWidgetItem *titulo = stPrecos->horizontalHeaderItem(coluna);
                return Desfecho::recusado(QStringLiteral("%1 inválido no procedimento %2, por favor verifique.")
                                              .arg(titulo ? titulo->text() : QStringLiteral("Valor"), precos[l].descricao));
            }
            *destino = *valor;
        }
    }
    return Desfecho::feito();
}

// Writes the contact fields to the grid: over the row opened by a double click, or to a new row
// when m_linha is -1 or past the end.
void TFrmCadConvenio::btIncContatoClick()
{
    if (edCNome->text().isEmpty()) return;
    // Decided before a row is added, since afterwards m_linha is always in range and the contact
    // would look like an existing one.
    const bool nova = m_linha < 0 || m_linha >= stContato->rowCount();
    if (nova) {
        AdicionaLinhaGrid(stContato);
        m_linha = stContato->rowCount() - 1;
    }
    // A new contact may take the emptied first row: it is not the one removed.
    mostraContato(stContato, m_linha, {edCNome->text(), edCCargo->text(), edCRamal->text()},
                  nova ? 0 : numeroContato(stContato, m_linha));
    for (TZNEdit *e : {edCNome, edCCargo, edCRamal}) e->clear();
    btIncContato->setEnabled(false);
    // Back to -1, so the next press adds a contact instead of writing over this one.
    m_linha = -1;
    edCNome->setFocus();
}

// Copies the row to the fields and remembers it; the grid itself changes only when the button is
// pressed. Setting a name that is not empty also enables that button, through textChanged.
void TFrmCadConvenio::stContatoDblClick(int linha)
{
    if (linha < 0 || linha >= stContato->rowCount()) return;
    m_linha = linha;
    edCNome->setText(celula(stContato, linha, ColNome));
    edCCargo->setText(celula(stContato, linha, ColCargo));
    edCRamal->setText(celula(stContato, linha, ColRamal));
}

// Acts on the current row, and does nothing when there is none. Text still in the contact fields
// stays there, and since m_linha is reset the next press of the button adds it as a new contact.
void TFrmCadConvenio::retiraContato()
{
    if (stContato->currentRow() < 0) return;
    if (!Pergunta(QStringLiteral("Deseja retirar esse contato ?"), QStringLiteral("Confirmação"))) return;
    ExcluiLinhaGrid(stContato);
    m_linha = -1;  // the rows have moved
}

// Reads the grid from top to bottom and skips blank rows. Each contact carries its stored number,
// or 0 when it was added on the screen.
QList<ContatoConvenio> TFrmCadConvenio::contatos() const
{
    QList<ContatoConvenio> lista;
    for (int l = 0; l < stContato->rowCount(); ++l) {
        const ContatoConvenio c{celula(stContato, l, ColNome), celula(stContato, l, ColCargo),
                                celula(stContato, l, ColRamal), numeroContato(stContato, l)};
        if (!c.vazio()) lista << c;
    }
    return lista;
}

QList<int> TFrmCadConvenio::recebiveis() const
{
    QList<int> r;
    for (int i = 0; i < cbRecebiveis->count(); ++i)
        if (cbRecebiveis->Selected.value(i)) r << cbRecebiveis->Vetor.value(i).toInt();
    return r;
}

// The codes go into VetSel as text first, because MarcaSelecionados takes no argument and is
// called to apply them.
void TFrmCadConvenio::marcaRecebiveis(const QList<int> &naturezas)
{
    cbRecebiveis->VetSel = TextoRecebiveis(naturezas);
    cbRecebiveis->MarcaSelecionados();
}

void TFrmCadConvenio::mostraContatos(const QList<ContatoConvenio> &lista)
{
    stContato->setRowCount(1);
    // Cutting the grid to one row leaves that row's old contact in place, so it has to be emptied
    // before the new list goes in.
    LimpaPrimeiraLinhaGrid(stContato);
    for (const ContatoConvenio &c : lista) {
        AdicionaLinhaGrid(stContato);
        // Writes to the last row after each addition, which is right whether the blank first row
        // was taken or a new one appended.
        mostraContato(stContato, stContato->rowCount() - 1, {c.nome, c.cargo, c.ramal}, c.numero);
    }
}

void TFrmCadConvenio::conferenciaEmail(TZNEdit *edit)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty() || ValidaEmail(texto)) return;
    Mensagem(QStringLiteral("Email inválido, por favor verifique."), MsgInformacao);
    edit->setFocus(Qt::OtherFocusReason);
}

// Delete on the enabled contact grid asks to remove the current contact. The key is consumed even
// if the user answers no; everything else goes to the base form.
bool TFrmCadConvenio::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == stContato && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete && stContato->isEnabled()) {
        retiraContato();
        return true;
    }
    return TFrmCadPadrao::eventFilter(objeto, evento);
}

void TFrmCadConvenio::Carrega()
{
    const auto c = CarregaConvenio(Dm(), codigo());
    // When no agreement is found, the screen and m_lido stay as they were.
    if (!c) return;
    edCodigo->setText(QString::number(c->codigo));
    m_lido = *c;
    m_campos.mostra(*c);
    mostraContatos(c->contatos);
    mostraPrecos(c->precos);
}

Desfecho TFrmCadConvenio::Grava()
{
    // The agreement as loaded, with what the user changed on the screen.
    DadosConvenio c = m_lido;
    c.codigo = codigo();
    m_campos.le(c, alterados());
    // Contacts and prices are taken whole from the grids, whether or not the user touched them. An
    // invalid price returns its refusal before anything is passed to GravaConvenio.
    c.contatos = contatos();
    if (const Desfecho precos = lePrecos(c.precos); !precos.ok()) return precos;
    const Desfecho d = GravaConvenio(Dm(), modo(), c, QStringLiteral("Cadastro de convênio"));
    // The code is read from c after the save and captured by value, because c no longer exists
    // once this method has returned.
    if (d.ok())
        aoConcluir([this, codigo = c.codigo] {
            DefineCodigo(codigo);
            edCodigo->setText(QString::number(codigo));
        });
    return d;
}

void TFrmCadConvenio::Prepara()
{
    // Only a new agreement gets starting values; in the other modes just the focus is set, so
    // loaded data is not overwritten.
    if (modo() == ModoCadastro::Inclusao) {
        cbConvenio->setCurrentIndex(0);
        cbOpcao->setCurrentIndex(0);
        edDesconto->setText(QStringLiteral("0,00"));
        marcaRecebiveis({});
        // There is no stored agreement yet, so the prices are asked for with code 0. This also
        // fills m_precos, without which lePrecos would have no rows to read.
        mostraPrecos(PrecosConvenio(Dm(), 0));
    }
    edNome->setFocus();
}

}  // namespace velkor

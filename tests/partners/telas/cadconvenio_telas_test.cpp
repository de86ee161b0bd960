// The agreements' screens offscreen: reachable from both menu rows and as
// the F2 lookup, the list's rows and columns, an agreement typed with its
// contacts and natures and read back, the e-mail fields checked on leaving,
// a screen opened before another desk's save writing only what its user
// changed, also when both desks save at the very same moment.

#include "bancoteste.h"
#include "digitacao.h"
#include "gravacaoemcurso.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "partners/convenios.h"
#include "partners/telas/frmcadconvenio.h"
#include "partners/telas/telasparceiros.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the agreement screens against a test database with no user at hand: the tests fill
// fields, send keys and click, then read the tables back with umValor and umaLinha. Texts the
// screens show are read from `mensagens`, and a question gets the answer held in
// `respostaPergunta`, which stays in force until a test sets it again.
class TelasConvenio : public ComBanco {
protected:
    void SetUp() override
    {
        // The base set-up goes first, as the city below is inserted through dm().
        ComBanco::SetUp();
        RegistraTelasParceiros();
        // The one city the tests look up: code 1 comes back in the city field as "MARINGA - PR",
        // description and state joined.
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
    }

    // Reads the first value of the query as an int; meant for "select count(*)", which yields a
    // row even when nothing matches.
    int conta(const QString &sql, const QVariantList &v = {}) { return umValor(sql, v).toInt(); }

    // Types a contact and presses include. QPushButton::click() does nothing on a disabled button,
    // and this one is enabled by the name, so an empty `nome` would add no row. After a double
    // click on a row, the same press replaces that row.
    static void contato(TFrmCadConvenio &t, const QString &nome, const QString &cargo, const QString &ramal)
    {
        t.edCNome->setText(nome);
        t.edCCargo->setText(cargo);
        t.edCRamal->setText(ramal);
        t.btIncContato->click();
    }
    // Turns a grid into one string per row, its cells joined by "|", so that a whole grid is
    // compared at once. A contact with only a name reads "BIA||", and an empty row of three
    // columns reads "||".
    static QStringList grade(const TZNStg *g)
    {
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l) {
            QStringList celulas;
            // QTableWidget::item() is null for a cell that was never filled; it is read as empty
            // text, so such a cell and one holding an empty item compare equal.
            for (int c = 0; c < g->columnCount(); ++c) celulas << (g->item(l, c) ? g->item(l, c)->text() : QString());
            r << celulas.join(u'|');
        }
        return r;
    }
};

TEST_F(TelasConvenio, MenuELookupAbremALista)
{
    QList<int> tags;
    // The tags are gathered in the table's order, so the comparison fails on a missing row, a
    // third row or a changed order.
    for (const ItemMenu &i : TabelaMenuPrincipal())
        if (i.alvo == QStringLiteral("TFrmConvenio")) tags << i.tag;
    EXPECT_EQ(tags, (QList<int>{1134, 1165}));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmConvenio")));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaConvenio));

    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_fone, cvo_fax) values "
                                "(1, 'ALFA', '(44) 3222-0001', '(44) 3222-0002')"));
    // Neither the agreement marked as excluded nor the one with code 0 may be listed: of the three
    // inserted, only ALFA remains, hence the single row expected below.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_excluido) values (2, 'EXCLUIDO', 1)"));
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (0, 'NENHUM')"));
    // Created without a parent, so the unique_ptr is its sole owner and no parent widget deletes
    // it a second time.
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("Convenio"), nullptr));
    lista->show();
    lista->Pesquisa();
    EXPECT_EQ(lista->configuracao().titulo, QStringLiteral("Convênio"));
    EXPECT_EQ(lista->configuracao().permissao, 1165);
    EXPECT_EQ(lista->configuracao().chave, QStringLiteral("CVO_CODIGO")) << "what the lookup hands back";
    ASSERT_EQ(lista->linhas(), 1);
    EXPECT_EQ(lista->valor(0, QStringLiteral("CVO_FAX")), QStringLiteral("(44) 3222-0002"));
    QStringList titulos;
    const QAbstractItemModel *m = lista->dbResultado->model();
    // Hidden columns are left out, and the sort arrow at the end of a title is cut off ("Fone ▲"
    // becomes "Fone"), so the check does not depend on which column the list is sorted by.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!lista->dbResultado->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal).toString().remove(QRegularExpression(QStringLiteral(" [▲▼]$")));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Convênio"), QStringLiteral("Fone"),
                                    QStringLiteral("Fax")}));
    QStringList pesquisa;
    // The search box offers fewer choices than the list has columns: code and name, but neither of
    // the phone numbers.
    for (int i = 0; i < lista->CbFiltro->count(); ++i) pesquisa << lista->CbFiltro->itemText(i);
    EXPECT_EQ(pesquisa, (QStringList{QStringLiteral("Código"), QStringLiteral("Convênio")}));
}

// "% Desc." shows its whole value.
TEST_F(TelasConvenio, DescontoMostraOValorInteiro)
{
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    // Shown before measuring, because the layout gives the field its real width only then.
    tela.show();
    tela.edDesconto->setText(QStringLiteral("100,00"));
    // The text is measured in the field's own font and must fit in the width less 8 pixels: a
    // field 60 pixels wide passes with a text of up to 52.
    EXPECT_GE(tela.edDesconto->width() - 8, tela.edDesconto->fontMetrics().horizontalAdvance(tela.edDesconto->text()));
}

// "% Desc." holds its field beside a note: a pasted amount the field refuses
// names that caption; emptied, it is no discount and saved as 0,00.
TEST_F(TelasConvenio, DescontoRecusadoNomeiaSeuRotulo)
{
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.activateWindow();
    // Focus moves between fields only in an active window. The amount is checked when the field is
    // left, so without this wait the Tab below might not set off the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.edNome->setText(QStringLiteral("Empresa Beta"));
    for (const char *colado : {"150.50", "-5,00"}) {
        SCOPED_TRACE(colado);
        // Cleared on each turn, so that the count of one message below belongs to this text alone.
        mensagens.clear();
        tela.edDesconto->setFocus(Qt::TabFocusReason);
        tela.edDesconto->selectAll();
        // Pasted with Ctrl+V, so the text goes through the field's key handling as a user's would,
        // which setText would pass by. The check after it makes sure that Tab meets the whole text
        // and not one already altered.
        QApplication::clipboard()->setText(QString::fromLatin1(colado));
        QTest::keyClick(tela.edDesconto, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(tela.edDesconto->text(), QString::fromLatin1(colado));
        QTest::keyClick(tela.edDesconto, Qt::Key_Tab);
        ASSERT_EQ(mensagens.size(), 1u);
        // Only the start of the message is compared; what follows the first sentence is free to
        // change.
        EXPECT_TRUE(mensagens[0].first.startsWith(
            QStringLiteral("\"%1\" em \"% Desc.\" não é um valor válido.").arg(QString::fromLatin1(colado))))
            << mensagens[0].first.toStdString();
        // Tab did not get away: the refused text keeps the focus in the field.
        EXPECT_EQ(QApplication::focusWidget(), tela.edDesconto);
    }
    mensagens.clear();
    // The refused "-5,00" is still in the field. Once it is deleted the field is empty, and
    // leaving it fills in "0,00" with no refusal.
    tela.edDesconto->selectAll();
    QTest::keyClick(tela.edDesconto, Qt::Key_Delete);
    QTest::keyClick(tela.edDesconto, Qt::Key_Tab);
    EXPECT_EQ(tela.edDesconto->text(), QStringLiteral("0,00"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens[0].first.toStdString());
    // The query needs no condition, as the agreement just saved is the only one in the table.
    EXPECT_TRUE(Money::fromVariant(umValor(QStringLiteral("select cvo_descontoperc from convenio"))).isZero());
}

TEST_F(TelasConvenio, DigitadoComContatosERelido)
{
    // Inserted before the screen opens, so that it is among the choices of cbConvenio: the blank
    // entry and MATRIZ make the two entries counted below, and index 1 picks MATRIZ.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (7, 'MATRIZ')"));
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    QStringList abas;
    for (int i = 0; i < tela.pcCadastro->count(); ++i) abas << tela.pcCadastro->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("&1 - Informações gerais"), QStringLiteral("&2 - Contato"),
                                 QStringLiteral("&3 - Observação"), QStringLiteral("&4 - Procedimentos")}));
    EXPECT_EQ(tela.edDesconto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(tela.cbConvenio->currentText(), QString()) << "the blank entry first";
    EXPECT_EQ(tela.cbConvenio->count(), 2);
    EXPECT_TRUE(tela.recebiveis().isEmpty());

    tela.edNome->setText(QStringLiteral("Empresa Beta"));
    tela.edCidade->edCodigo->setText(QStringLiteral("1"));
    // Runs the lookup directly, which turns the code typed above into the city's description.
    tela.edCidade->busca();
    EXPECT_EQ(tela.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
    tela.edDesconto->setText(QStringLiteral("2,50"));
    tela.cbConvenio->setCurrentIndex(1);
    // QComboBox sends activated() only for a user's choice, not for an index set by code, so the
    // signal is emitted by hand to add each nature to the chosen ones.
    for (const QString &natureza : {QStringLiteral("MENSALIDADE"), QStringLiteral("EMPRÉSTIMO")})
        emit tela.cbRecebiveis->activated(tela.cbRecebiveis->findText(natureza));

    // The include button follows the name; a picked row is replaced, not added.
    EXPECT_FALSE(tela.btIncContato->isEnabled());
    contato(tela, QStringLiteral("ANA"), QStringLiteral("RH"), QStringLiteral("10"));
    EXPECT_FALSE(tela.btIncContato->isEnabled()) << "the fields are cleared";
    contato(tela, QStringLiteral("BIA"), QString(), QString());
    ASSERT_EQ(tela.stContato->rowCount(), 2) << "the first contact fills the empty row";
    // Takes row 0 back into the fields. The name is filled again, so the include button is
    // enabled, and the next press writes over ANA's row instead of adding a third.
    tela.stContatoDblClick(0);
    EXPECT_EQ(tela.edCCargo->text(), QStringLiteral("RH"));
    EXPECT_TRUE(tela.btIncContato->isEnabled());
    tela.edCCargo->setText(QStringLiteral("DIRETORA"));
    tela.btIncContato->click();
    EXPECT_EQ(grade(tela.stContato), (QStringList{QStringLiteral("ANA|DIRETORA|10"), QStringLiteral("BIA||")}));
    contato(tela, QStringLiteral("CAIO"), QString(), QString());
    respostaPergunta = BotaoNao;
    // Row 1 is BIA. The first Delete is answered no and changes nothing, so the current cell is
    // still on BIA when the second Delete, answered yes, removes that row and leaves ANA and CAIO.
    tela.stContato->setCurrentCell(1, 0);
    QTest::keyClick(tela.stContato, Qt::Key_Delete);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja retirar esse contato ?"));
    EXPECT_EQ(tela.stContato->rowCount(), 3) << "answered no";
    respostaPergunta = BotaoSim;
    QTest::keyClick(tela.stContato, Qt::Key_Delete);
    EXPECT_EQ(grade(tela.stContato), (QStringList{QStringLiteral("ANA|DIRETORA|10"), QStringLiteral("CAIO||")}));

    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    // The screen was opened with code 0; after the save codigo() gives the code the new agreement
    // was stored under.
    const qint64 codigo = tela.codigo();
    const QVariantMap l = umaLinha(QStringLiteral("select cvo_nome, cvo_pai, cid_codigo, cvo_recebiveis, cvo_descontoperc "
                                                  "from convenio where cvo_codigo = ?"),
                                   {codigo});
    // Typed as "Empresa Beta" and stored in capitals.
    EXPECT_EQ(l.value("CVO_NOME").toString(), QStringLiteral("EMPRESA BETA"));
    EXPECT_EQ(l.value("CVO_PAI").toLongLong(), 7);
    EXPECT_EQ(l.value("CID_CODIGO").toLongLong(), 1);
    // Two codes joined by a comma, 1 and 20, one for each nature picked above, and not an amount.
    // The reopened screen below splits them again into the list {1, 20}.
    EXPECT_EQ(l.value("CVO_RECEBIVEIS").toString(), QStringLiteral("1,20"));
    EXPECT_EQ(Money::fromVariant(l.value("CVO_DESCONTOPERC")), *Money::fromBr(QStringLiteral("2,50")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato where cvo_codigo = ?"), {codigo}), 2);

    // A second screen loads the agreement from the database, so what it shows is what was really
    // stored and not what the first screen still holds.
    TFrmCadConvenio alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    EXPECT_EQ(alt.edNome->text(), QStringLiteral("EMPRESA BETA"));
    EXPECT_EQ(alt.cbConvenio->currentText(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(alt.recebiveis(), (QList<int>{1, 20}));
    EXPECT_EQ(alt.edDesconto->text(), QStringLiteral("2,50"));
    EXPECT_EQ(alt.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(grade(alt.stContato), (QStringList{QStringLiteral("ANA|DIRETORA|10"), QStringLiteral("CAIO||")}));
    // Every contact removed: saved without any, reopened with one empty row.
    alt.stContato->setCurrentCell(0, 0);
    // The question is still answered yes from above. Once ANA is gone, CAIO moves up to row 0, so
    // the second Delete needs no new cell; the grid then keeps one empty row instead of none.
    QTest::keyClick(alt.stContato, Qt::Key_Delete);
    QTest::keyClick(alt.stContato, Qt::Key_Delete);
    EXPECT_EQ(grade(alt.stContato), (QStringList{QStringLiteral("||")}));
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato where cvo_codigo = ?"), {codigo}), 0);

    TFrmCadConvenio terceira(nullptr);
    terceira.DefineModo(ModoCadastro::Leitura, codigo);
    terceira.show();
    EXPECT_EQ(terceira.stContato->rowCount(), 1);
    // The empty row counts in rowCount() but is no contact: contatos() leaves it out.
    EXPECT_TRUE(terceira.contatos().isEmpty());
}

// Leaving "Email" or "CC" with a text that is no single address tells so and
// keeps the focus there, the text as typed; a good address lets it go.
TEST_F(TelasConvenio, EmailConferidoAoSair)
{
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // One visit to a field: the text it holds when left, and whether the focus may go.
    struct Caso {
        TZNEdit *campo;
        QString texto;
        bool aceito;
    };
    // Two addresses joined by ";" are refused, as is a space inside the address; a single address
    // passes, and so does an empty field, since neither field is required.
    const Caso casos[] = {
        {tela.edEmail, QStringLiteral("RH@EMPRESA.COM;DP@EMPRESA.COM"), false},
        {tela.edCc, QStringLiteral("RH@EMPRESA .COM"), false},
        {tela.edEmail, QStringLiteral("RH@EMPRESA.COM.BR"), true},
        {tela.edCc, QString(), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        mensagens.clear();
        c.campo->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        c.campo->setText(c.texto);
        // Moving the focus to the name makes the field be left, which sets off its check. On a
        // refusal the focus is brought back, so the field holds it again when the checks below
        // run.
        tela.edNome->setFocus(Qt::TabFocusReason);
        if (c.aceito) {
            EXPECT_TRUE(mensagens.empty());
            EXPECT_EQ(QApplication::focusWidget(), tela.edNome);
        } else {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, QStringLiteral("Email inválido, por favor verifique."));
            EXPECT_EQ(mensagens[0].second, MsgInformacao);
            EXPECT_EQ(QApplication::focusWidget(), c.campo);
            EXPECT_EQ(c.campo->text(), c.texto);
            // The field is emptied because an empty one can be left. With the bad text still in
            // it, the next turn's change of focus would be refused and bring a message of its own.
            c.campo->clear();
        }
    }
}

// Enter in "Ramal" goes on to the include button once a name is typed, and
// past it while the name is empty.
TEST_F(TelasConvenio, RamalLevaAoBotaoDeInclusao)
{
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // The contact fields are on the second page, and a widget on a hidden page cannot take the
    // focus.
    tela.pcCadastro->setCurrentIndex(1);
    for (const bool comNome : {true, false}) {
        SCOPED_TRACE(comNome);
        tela.edCNome->setText(comNome ? QStringLiteral("ANA") : QString());
        tela.edCRamal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tela.edCRamal, Qt::Key_Return);
        // One comparison serves both turns: with "ANA" typed the button must have the focus, and
        // with the name empty, which disables it, the focus must be elsewhere.
        EXPECT_EQ(QApplication::focusWidget() == tela.btIncContato, comNome);
    }
}

// A price nobody typed is an empty cell, stored as no price (the booking
// refuses it); only a typed 0 is a free follow-up.
TEST_F(TelasConvenio, PrecosDosProcedimentosDigitadosNaGrade)
{
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (900, 'CONSULTA')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (901, 'RETORNO')"));
    TFrmCadConvenio tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // A new agreement already has one row for each registered procedure, with its description and
    // two empty amounts; the user fills in cells and adds no rows.
    EXPECT_EQ(grade(tela.stPrecos), (QStringList{QStringLiteral("CONSULTA||"), QStringLiteral("RETORNO||")}));
    // The description only tells which procedure the row is for, so it cannot be edited; the price
    // beside it can.
    EXPECT_FALSE(tela.stPrecos->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(tela.stPrecos->item(0, 1)->flags() & Qt::ItemIsEditable);
    tela.edNome->setText(QStringLiteral("EMPRESA"));
    tela.stPrecos->item(0, 1)->setText(QStringLiteral("1.234,56"));
    tela.stPrecos->item(0, 2)->setText(QStringLiteral("617,28"));
    // No amount at all, so the save must stop and name RETORNO, the procedure of this row,
    // although CONSULTA's two amounts are good.
    tela.stPrecos->item(1, 1)->setText(QStringLiteral("dez"));
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("RETORNO"))) << mensagens.back().first.toStdString();
    // The bad price stops the whole save: not even the agreement itself is stored, so a correction
    // on the same screen can save it as new.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio")), 0);

    tela.stPrecos->item(1, 1)->setText(QStringLiteral("  "));  // left empty: no price
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou);
    // An empty price leaves no row for the procedure, which keeps it apart from a price of 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where pto_codigo = 901")), 0);
    {
        TFrmCadConvenio alt(nullptr);
        alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
        alt.show();
        EXPECT_EQ(grade(alt.stPrecos), (QStringList{QStringLiteral("CONSULTA|1.234,56|617,28"), QStringLiteral("RETORNO||")}));
        alt.stPrecos->item(1, 1)->setText(QStringLiteral("0"));  // typed: a free follow-up
        alt.stPrecos->item(0, 2)->setText(QString());            // the share taken away
        alt.btGravarClick();
        ASSERT_TRUE(alt.bConfirmou);
    }
    TFrmCadConvenio relida(nullptr);
    relida.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    relida.show();
    // The typed 0 comes back as "0,00" while an empty cell comes back empty, so the two stay
    // distinct through the database. CONSULTA keeps its price of 1.234,56 after losing only its
    // second amount.
    EXPECT_EQ(grade(relida.stPrecos), (QStringList{QStringLiteral("CONSULTA|1.234,56|"), QStringLiteral("RETORNO|0,00|")}));
}

// A price typed into its cell and saved with F5 while the cell is still open
// is what is stored, as Tab or Enter before F5 would store it; a first price
// too. A text the cell holds that is no amount ("150.50", a negative "-80,00")
// stops the save naming the procedure, and the stored price stays.
TEST_F(TelasConvenio, F5ComACelulaDoPrecoAberta)
{
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (1, 'ALFA')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (900, 'CONSULTA')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (901, 'RETORNO')"));
    // Only CONSULTA has a stored price. RETORNO has no row yet, so the last case below makes its
    // first one.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                "values (1, 1, 900, 80)"));
    // `linha` is the grid row and, added to 900, also the procedure's code: row 1 is 901, RETORNO.
    // The refused texts come first, so each of them must leave the stored 80 as it was; only then
    // does "95,00" replace it.
    const struct {
        int linha;
        const char *digitado;
        const char *gravado;  // nullptr: refused
    } casos[] = {{0, "150.50", nullptr}, {0, "-80,00", nullptr}, {0, "95,00", "95,00"}, {1, "40,00", "40,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        const QVariant antes = umValor(QStringLiteral("select ctp_valor from convenioprocedimento where pto_codigo = ?"),
                                       {900 + c.linha});
        TFrmCadConvenio tela(nullptr);
        tela.DefineModo(ModoCadastro::Alteracao, 1);
        tela.show();
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        // Index 3 is the page of the procedures, which must be in front for its grid to take the
        // focus.
        tela.pcCadastro->setCurrentIndex(3);
        tela.stPrecos->setFocus(Qt::TabFocusReason);
        tela.stPrecos->setCurrentCell(c.linha, 1);
        DigitaNoFoco(QString::fromLatin1(c.digitado));  // the first key opens the cell
        // Typing opened an editor inside the grid, and that editor now has the focus. F5 is sent
        // to it and not to the grid, so the save starts with the text still uncommitted in the
        // open cell.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && tela.stPrecos->isAncestorOf(editor)) << "the cell is being edited";
        ASSERT_EQ(editor->text(), QString::fromLatin1(c.digitado));
        QTest::keyClick(editor, Qt::Key_F5);
        const QVariant depois = umValor(QStringLiteral("select ctp_valor from convenioprocedimento where pto_codigo = ?"),
                                        {900 + c.linha});
        if (!c.gravado) {
            EXPECT_FALSE(tela.bConfirmou);
            ASSERT_FALSE(mensagens.empty());
            // Both refused cases type into row 0, so the procedure named is CONSULTA.
            EXPECT_EQ(mensagens.back().first,
                      QStringLiteral("Valor inválido no procedimento CONSULTA, por favor verifique."));
            EXPECT_EQ(depois, antes);
            continue;
        }
        ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
        EXPECT_EQ(Money::fromVariant(depois), *Money::fromBr(QString::fromLatin1(c.gravado)));
    }
}

// Desk A opens an agreement with 10 % off; desk B, on a connection of its
// own, lowers it to 5 % and saves. A changes only the phone and saves: the
// discount stays 5 %, and the CNPJ stored without punctuation (which the
// masked field shows with it) is not written back. Another screen opened
// before B's save that changed the discount too is refused naming "% Desc.",
// and writes nothing.
TEST_F(TelasConvenio, TelaAbertaAntesGravaSoOQueOUsuarioMudou)
{
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_cnpj, cvo_fone, cvo_descontoperc) "
                                "values (5, 'METALURGICA', '12345678000190', '(44) 3222-1000', 10)"));
    TFrmCadConvenio mesaA(nullptr);
    mesaA.DefineModo(ModoCadastro::Alteracao, 5);
    mesaA.show();
    // Both screens load the agreement while the discount is still 10, so both hold an old value
    // once B has saved.
    TFrmCadConvenio outraDaMesaA(nullptr);
    outraDaMesaA.DefineModo(ModoCadastro::Alteracao, 5);
    outraDaMesaA.show();
    EXPECT_EQ(mesaA.edDesconto->text(), QStringLiteral("10,00"));

    auto outra = banco().outraConexao();
    // Makes B's connection the current one while B loads and saves.
    DefineDm(outra.get());
    auto mesaB = CarregaConvenio(*outra, 5);
    ASSERT_TRUE(mesaB.has_value());
    mesaB->descontoPerc = Money::fromInt(5);
    const Desfecho b = GravaConvenio(*outra, ModoCadastro::Alteracao, *mesaB, QStringLiteral("Cadastro de convênio"));
    // A's connection is put back before the check below, because a failing ASSERT leaves the test
    // at once and would otherwise leave B's connection as the current one.
    DefineDm(&dm());
    ASSERT_TRUE(b.ok()) << b.texto.toStdString();

    mesaA.edFone->setText(QStringLiteral("(44) 3222-9999"));
    mesaA.btGravarClick();
    ASSERT_TRUE(mesaA.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    const QString sql = QStringLiteral("select cvo_descontoperc, cvo_fone, cvo_cnpj from convenio where cvo_codigo = 5");
    QVariantMap l = umaLinha(sql);
    // A's screen still showed 10,00 when it saved. The 5 stays because the discount was not
    // changed on that screen and so was not written.
    EXPECT_EQ(Money::fromVariant(l.value("CVO_DESCONTOPERC")), Money::fromInt(5));
    EXPECT_EQ(l.value("CVO_FONE").toString(), QStringLiteral("(44) 3222-9999"));
    EXPECT_EQ(l.value("CVO_CNPJ").toString(), QStringLiteral("12345678000190"));

    outraDaMesaA.edDesconto->setText(QStringLiteral("8,00"));
    // Nobody else touched the CNPJ, so this change alone raises no conflict. It is typed to show
    // that the refused discount holds back the other fields of the same save too.
    outraDaMesaA.edCnpj->setText(QStringLiteral("11.111.111/0001-11"));
    outraDaMesaA.btGravarClick();
    EXPECT_FALSE(outraDaMesaA.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, AlteradoOutraEstacao(QStringLiteral("\"% Desc.\"")));
    l = umaLinha(sql);
    EXPECT_EQ(Money::fromVariant(l.value("CVO_DESCONTOPERC")), Money::fromInt(5));
    EXPECT_EQ(l.value("CVO_CNPJ").toString(), QStringLiteral("12345678000190")) << "nothing of the refused save";
}

// Desk B's save of the agreement (10 % off lowered to 5 %) is halfway, its
// row held, when desk A saves the same agreement opened before: A's save
// waits on the row, which it locks first, and reads it again once B's save
// ended. A phone changed by A is stored beside B's discount; a discount
// changed by A too is refused naming "% Desc." and writes nothing.
TEST_F(TelasConvenio, DuasMesasGravamNoMesmoInstante)
{
    // What A types in one round, whether A's save must go through, and the phone expected in the
    // table afterwards.
    struct Caso {
        const char *nome;
        const char *fone, *desconto;  // what A types (empty: left as loaded)
        bool grava;
        const char *foneGravado;
    };
    const Caso casos[] = {
        {"fone", "(44) 3222-9999", "", true, "(44) 3222-9999"},
        {"desconto", "(44) 3222-7777", "8,00", false, "(44) 3222-1000"},
    };
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_fone, cvo_descontoperc) "
                                "values (5, 'METALURGICA', '(44) 3222-1000', 10)"));
    const QString sql = QStringLiteral("select cvo_descontoperc, cvo_fone from convenio where cvo_codigo = 5");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the row back to the same start for each case, since the round before has left its
        // discount at 5 and maybe another phone.
        dm().executa(QStringLiteral("update convenio set cvo_fone = '(44) 3222-1000', cvo_descontoperc = 10 "
                                    "where cvo_codigo = 5"));
        mensagens.clear();
        TFrmCadConvenio mesaA(nullptr);
        mesaA.DefineModo(ModoCadastro::Alteracao, 5);
        mesaA.show();
        ASSERT_EQ(mesaA.edDesconto->text(), QStringLiteral("10,00"));
        // A text whose first character is the terminator is empty, and the field then keeps what
        // was loaded.
        if (*c.fone) mesaA.edFone->setText(QString::fromUtf8(c.fone));
        if (*c.desconto) mesaA.edDesconto->setText(QString::fromUtf8(c.desconto));

        GravacaoEmCurso mesaB(banco(), dm(), [](TDm &b) {
            // The first 5 is the new discount, the second the agreement's code.
            b.executa(QStringLiteral("update convenio set cvo_descontoperc = ? where cvo_codigo = ?"), {5, 5});
        });
        // A must not save before B really holds the row, or there would be nothing to wait for.
        ASSERT_TRUE(mesaB.segura()) << mesaB.erro().toStdString();
        mesaA.btGravarClick();
        // Asked after A's click has returned; a false result means that A's save did not wait for
        // B's.
        EXPECT_TRUE(mesaB.libera()) << "A's save did not wait for B's: " << mesaB.erro().toStdString();

        EXPECT_EQ(mesaA.bConfirmou, c.grava) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
        if (!c.grava) {
            ASSERT_FALSE(mensagens.empty());
            EXPECT_EQ(mensagens.back().first, AlteradoOutraEstacao(QStringLiteral("\"% Desc.\"")));
        }
        const QVariantMap l = umaLinha(sql);
        EXPECT_EQ(Money::fromVariant(l.value("CVO_DESCONTOPERC")), Money::fromInt(5));
        // In the refused case the phone is still the one set at the start of the round: A typed
        // (44) 3222-7777 along with the discount, and neither was written.
        EXPECT_EQ(l.value("CVO_FONE").toString(), QString::fromUtf8(c.foneGravado));
    }
}

}  // namespace
}  // namespace velkor::teste

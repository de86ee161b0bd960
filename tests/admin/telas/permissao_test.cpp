// The permission levels on live menus, icons and list buttons.

#include "fixturenivel.h"

#include "admin/permissao.h"
#include "admin/telas/permissaomenu.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace velkor;
using velkor::teste::textoNivel;

namespace {
// A tag of 0 sets no property at all, so these items stand for entries that the permission levels
// do not restrict.
QAction *item(QMenu *menu, const QString &texto, int tag)
{
    QAction *a = menu->addAction(texto);
    if (tag != 0) a->setProperty("Tag", tag);
    return a;
}

QMenu *submenu(QMenu *pai, const QString &texto, int tag)
{
    QMenu *m = pai->addMenu(texto);
    // A submenu is enabled, hidden and tagged through its menuAction, which is the QAction its
    // parent menu holds, so the Tag goes there and not on the QMenu.
    if (tag != 0) m->menuAction()->setProperty("Tag", tag);
    return m;
}

QMenu *menuPrincipal(QMenuBar *barra, const QString &texto, int tag)
{
    QMenu *m = barra->addMenu(texto);
    if (tag != 0) m->menuAction()->setProperty("Tag", tag);
    return m;
}
}  // namespace

// Builds a menu bar four levels deep with icons and a popup that share its permission lines. The
// session is global, so it is reset before and after each test, or one test's table would restrict
// the next one's menus.
class MenuPermissao : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciaSessao();
        barra = janela.menuBar();
        cadastro = menuPrincipal(barra, QStringLiteral("&Cadastro"), 1);
        associado = item(cadastro, QStringLiteral("Associado"), 2002);
        cidade = item(cadastro, QStringLiteral("Cidade"), 1004);
        guia = submenu(cadastro, QStringLiteral("Guia médico"), 130);
        medico = item(guia, QStringLiteral("Médico"), 1052);
        lista = item(guia, QStringLiteral("Lista"), 0);
        quarto = submenu(guia, QStringLiteral("Quarto nível"), 0);
        fundo = item(quarto, QStringLiteral("Fundo"), 1053);
        financeiro = menuPrincipal(barra, QStringLiteral("Financeiro"), 15);
        abertura = item(financeiro, QStringLiteral("Abertura de caixa"), 16);
        movCaixa = item(financeiro, QStringLiteral("Movimentação de caixa"), 6017);
        fechamento = item(financeiro, QStringLiteral("Fechamento de caixa"), 18);
        contaCorrente = item(financeiro, QStringLiteral("Movimentação de conta corrente"), 5042);
        mensalidade = submenu(financeiro, QStringLiteral("Mensalidade"), 21);
        baixa = item(mensalidade, QStringLiteral("Baixa normal"), 22);
        utilitarios = menuPrincipal(barra, QStringLiteral("Utilitários"), 30);
        logoff = item(utilitarios, QStringLiteral("Efetuar LogOff"), 0);
        supervisor = menuPrincipal(barra, QStringLiteral("Supervisor"), 0);
        configuracao = item(supervisor, QStringLiteral("Configuração"), 1004);  // would be denied if touched

        auto *central = new QWidget(&janela);
        janela.setCentralWidget(central);
        imRecebimento = new QLabel(central);
        imRecebimento->setProperty("Tag", 22);
        imCaixa = new QLabel(central);
        imCaixa->setObjectName(QStringLiteral("imCaixa"));
        // Icons carry the bare line number, while the menu item for the same line carries its kind
        // in the thousands: 17 here and 6017 in the menu, 42 below and 5042 in the menu.
        imCaixa->setProperty("Tag", 17);
        imContaCorrente = new QLabel(central);
        imContaCorrente->setObjectName(QStringLiteral("imContaCorrente"));
        imContaCorrente->setProperty("Tag", 42);
        semTag = new QLabel(central);
        popup = new QMenu(&janela);
        popupAbertura = item(popup, QStringLiteral("Abertura de caixa"), 16);
        popupPagamento = item(popup, QStringLiteral("Pagamento"), 20);
        // A child widget reports isVisible() as false while its window is hidden, so the cash mode
        // test could not see its icons appear without this.
        janela.show();
    }
    void TearDown() override { reiniciaSessao(); }

    QMainWindow janela;
    QMenuBar *barra;
    QMenu *cadastro, *guia, *quarto, *financeiro, *mensalidade, *utilitarios, *supervisor, *popup;
    QAction *associado, *cidade, *medico, *lista, *fundo, *abertura, *movCaixa, *fechamento, *contaCorrente, *baixa,
        *logoff, *configuracao, *popupAbertura, *popupPagamento;
    QLabel *imRecebimento, *imCaixa, *imContaCorrente, *semTag;
};

TEST_F(MenuPermissao, ItensHabilitadosEDesabilitadosPeloNivel)
{
    const QString negada = QString(30, u'0');
    CarregaTabelaPermissao(textoNivel({{4, negada}, {52, negada}, {53, negada}, {22, negada}, {30, negada},
                                       {17, negada}, {20, negada}}));
    semTag->setEnabled(true);
    AplicaPermissoesMenu(barra, &janela, popup);

    EXPECT_TRUE(cadastro->menuAction()->isEnabled());
    EXPECT_TRUE(associado->isEnabled());
    EXPECT_FALSE(cidade->isEnabled()) << "linha 4 negada";
    EXPECT_TRUE(guia->menuAction()->isEnabled());
    EXPECT_FALSE(medico->isEnabled()) << "terceiro nível";
    EXPECT_TRUE(lista->isEnabled()) << "sem Tag: nunca restrito";
    EXPECT_TRUE(fundo->isEnabled()) << "quarto nível não é tocado";
    EXPECT_FALSE(baixa->isEnabled());
    EXPECT_FALSE(utilitarios->menuAction()->isEnabled()) << "linha 30 leva junto LogOff e Trocar senha";
    EXPECT_TRUE(logoff->isEnabled()) << "o item em si não tem Tag";
    EXPECT_TRUE(configuracao->isEnabled()) << "menu de primeiro nível sem Tag é pulado com tudo abaixo";
    EXPECT_FALSE(imRecebimento->isEnabled()) << "ícone da linha 22";
    EXPECT_FALSE(imCaixa->isEnabled());
    EXPECT_TRUE(imContaCorrente->isEnabled());
    EXPECT_TRUE(semTag->isEnabled());
    EXPECT_TRUE(popupAbertura->isEnabled());
    EXPECT_FALSE(popupPagamento->isEnabled());

    // Another level at the next login replaces the states.
    CarregaTabelaPermissao(textoNivel({}));
    AplicaPermissoesMenu(barra, &janela, popup);
    EXPECT_TRUE(cidade->isEnabled());
    EXPECT_TRUE(utilitarios->menuAction()->isEnabled());
    EXPECT_TRUE(imRecebimento->isEnabled());
}

TEST_F(MenuPermissao, ModoDeCaixa)
{
    struct Caso {
        int modo;
        bool caixa, conta;
    } casos[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    // The three modes run on the same window, so each one must also undo the previous one: going
    // from 1 to 2 switches the desk items off and the account movement on.
    for (const Caso &c : casos) {
        HabilitaMenusCaixa(c.modo, barra, &janela);
        for (QAction *a : {abertura, movCaixa, fechamento, mensalidade->menuAction()})
            EXPECT_EQ(a->isEnabled(), c.caixa) << c.modo << " " << a->text().toStdString();
        EXPECT_EQ(contaCorrente->isEnabled(), c.conta) << c.modo;
        // Menu items are enabled or disabled by the mode, but the icons are shown or hidden.
        EXPECT_EQ(imCaixa->isVisible(), c.caixa) << c.modo;
        EXPECT_EQ(imContaCorrente->isVisible(), c.conta) << c.modo;
        EXPECT_TRUE(popupAbertura->isEnabled()) << "o popup não é tocado";
    }
    // The state left over is that of mode 2, the last case of the loop, which is why the account
    // movement is still on and the desk items are still off.
    HabilitaMenusCaixa(7, barra, &janela);
    EXPECT_TRUE(contaCorrente->isEnabled()) << "outro dígito não muda nada";
    EXPECT_FALSE(abertura->isEnabled());
}

TEST_F(MenuPermissao, ModoDeCaixaSoRestringeONivel)
{
    // A cashier whose level denies the desk items (lines 16, 17, 18, 21) and
    // the account movement (line 42): no mode switches them on.
    const QString negada = QString(30, u'0');
    CarregaTabelaPermissao(textoNivel({{16, negada}, {17, negada}, {18, negada}, {21, negada}, {42, negada}}));
    for (int modo : {1, 2}) {
        // The level is applied first and the mode after it, since the mode may only narrow what
        // the level allows. Neither mode may switch a denied item back on.
        AplicaPermissoesMenu(barra, &janela, popup);
        HabilitaMenusCaixa(modo, barra, &janela);
        for (QAction *a : {abertura, movCaixa, fechamento, mensalidade->menuAction(), contaCorrente})
            EXPECT_FALSE(a->isEnabled()) << modo << " " << a->text().toStdString();
    }
    // Only the desk lines denied: the account movement follows its mode.
    CarregaTabelaPermissao(textoNivel({{16, negada}, {17, negada}}));
    AplicaPermissoesMenu(barra, &janela, popup);
    HabilitaMenusCaixa(2, barra, &janela);
    EXPECT_TRUE(contaCorrente->isEnabled());
    HabilitaMenusCaixa(1, barra, &janela);
    EXPECT_FALSE(abertura->isEnabled());
    EXPECT_FALSE(movCaixa->isEnabled());
    EXPECT_TRUE(fechamento->isEnabled());
    EXPECT_TRUE(mensalidade->menuAction()->isEnabled());
}

TEST_F(MenuPermissao, ArvoreDoEditorSaiDoMenuVivo)
{
    contaCorrente->setVisible(false);  // hidden by a module switch
    // The tree keeps the top menus that have a Tag, each with its tagged children in menu order,
    // so the indexes below follow the order of SetUp: Associado, Cidade and Guia médico under the
    // first menu.
    const auto arvore = MontaArvoreMenu(barra);
    ASSERT_EQ(arvore.size(), 3u) << "Supervisor, sem Tag, fica de fora";
    EXPECT_EQ(arvore[0].titulo, QStringLiteral("Cadastro"));
    ASSERT_EQ(arvore[0].filhos.size(), 3u);
    EXPECT_EQ(arvore[0].filhos[2].titulo, QStringLiteral("Guia médico"));
    ASSERT_EQ(arvore[0].filhos[2].filhos.size(), 1u) << "Lista sem Tag e Quarto nível sem Tag saem com o que têm";
    EXPECT_EQ(arvore[0].filhos[2].filhos[0].tag, 1052);
    ASSERT_EQ(arvore[1].filhos.size(), 5u) << "item escondido fica na árvore, marcado";
    EXPECT_EQ(arvore[1].filhos[3].tag, 5042);
    // Hiding is only a mark on the node. The item keeps its place at index 3, so its permission
    // line can still be edited while its module is off.
    EXPECT_TRUE(arvore[1].filhos[3].oculto);
    EXPECT_FALSE(arvore[1].filhos[2].oculto);
    // The only item of Utilitários has no Tag, so the menu stays in the tree as a root with no
    // children.
    EXPECT_EQ(arvore[2].filhos.size(), 0u);
    // A hidden submenu marks everything below it.
    guia->menuAction()->setVisible(false);
    const auto semGuia = MontaArvoreMenu(barra);
    // Médico was not hidden itself but takes the mark from its parent, while Cidade, a sibling of
    // the hidden submenu, stays unmarked.
    EXPECT_TRUE(semGuia[0].filhos[2].oculto);
    EXPECT_TRUE(semGuia[0].filhos[2].filhos[0].oculto);
    EXPECT_FALSE(semGuia[0].filhos[1].oculto);
}

// Runs without the fixture, so it resets the session itself at both ends.
TEST(PermissaoLista, BotoesPelaTagDaLista)
{
    reiniciaSessao();
    QWidget pai;
    QPushButton inc(&pai), alt(&pai), lei(&pai), exc(&pai), imp(&pai), aux(&pai);
    // The buttons are given in the order of the line's positions 1 to 6, since position 0 is
    // access. For 1101011 that gives insert on, change off, read on, delete off and the last two
    // on.
    const BotoesLista botoes{&inc, &alt, &lei, &exc, &imp, &aux};
    const auto estados = [&] {
        return QList<bool>{inc.isEnabled(), alt.isEnabled(), lei.isEnabled(), exc.isEnabled(), imp.isEnabled(),
                           aux.isEnabled()};
    };
    struct Caso {
        QString linha;
        QList<bool> esperado;
    } casos[] = {
        {QStringLiteral("1101011"), {true, false, true, false, true, true}},
        {QStringLiteral("1111111"), {true, true, true, true, true, true}},
        {QStringLiteral("1"), {true, true, true, true, true, true}},  // missing positions allow
        {QStringLiteral("0111111"), {false, false, false, false, false, false}},  // a lookup: no action
    };
    for (const Caso &c : casos) {
        // All the buttons are enabled again before each case, so a state left by the previous line
        // cannot decide the result.
        for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
        sessao().TabelaPermissao[36] = c.linha;
        AplicaPermissoesLista(botoes, 1036);
        EXPECT_EQ(estados(), c.esperado) << c.linha.toStdString();
    }
    // A line of 30 zeros denies everything, so from here on an enabled button can come only from
    // the support session or from a Tag without a line.
    sessao().TabelaPermissao[36] = QString(30, u'0');
    for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
    AplicaPermissoesLista(botoes, 1036);
    EXPECT_FALSE(inc.isEnabled()) << "o nome SUPORTE de um colaborador não libera nada";
    for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
    // The name and the denied line stay as they were and only the flag changes, which shows that
    // the flag alone lifts the restriction.
    sessao().SessaoSuporte = true;
    AplicaPermissoesLista(botoes, 1036);
    EXPECT_TRUE(inc.isEnabled()) << "a sessão de suporte nunca é restrita";
    sessao().SessaoSuporte = false;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    AplicaPermissoesLista(botoes, 0);
    EXPECT_TRUE(inc.isEnabled()) << "Tag 0: sem restrição";
    reiniciaSessao();
}

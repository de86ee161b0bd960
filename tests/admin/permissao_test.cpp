#include "admin/nivelpermissao.h"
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
#include <QRegularExpression>

using namespace velkor;

namespace {
QString linha(const QString &inicio) { return inicio.leftJustified(PosicoesPermissao, u'0'); }

// A level text with the given lines set; the rest all "1".
QString textoNivel(const QMap<int, QString> &linhas, int total = LinhasPermissao)
{
    QStringList l;
    for (int n = 1; n <= total; ++n) l << linhas.value(n, QString(PosicoesPermissao, u'1'));
    return l.join(u'\r');
}

QAction *item(QMenu *menu, const QString &texto, int tag)
{
    QAction *a = menu->addAction(texto);
    if (tag != 0) a->setProperty("Tag", tag);
    return a;
}

QMenu *submenu(QMenu *pai, const QString &texto, int tag)
{
    QMenu *m = pai->addMenu(texto);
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

TEST(Permissao, TabelaDeCasos)
{
    TTabelaPermissao t;
    t[36] = QStringLiteral("1011001");
    t[2] = QStringLiteral("0x1");
    t[22] = QString(PosicoesPermissao, u'0');
    t[179] = QStringLiteral("02");
    struct Caso {
        int posicao, tag, esperado;
        const char *porque;
    } casos[] = {
        {1, 1036, 1, "linha 36 pelos dígitos 2-4"},
        {1, 36, 1, "Tag curta: a mesma linha 36"},
        {2, 1036, 0, "botão incluir negado"},
        {4, 1036, 1, "posição 4"},
        {7, 1036, 1, "posição 7"},
        {8, 1036, 1, "posição além da linha: permitido"},
        {1, 22, 0, "linha inteira negada"},
        {30, 22, 0, "última posição"},
        {2, 2002, 1, "caractere que não é dígito: permitido"},
        {1, 2002, 0, "tipo 2, linha 2"},
        {2, 179, 2, "o dígito é devolvido como está"},
        {1, 0, 1, "Tag 0: sem proteção"},
        {1, -5, 1, "Tag negativa"},
        {1, 1000, 1, "linha 0"},
        {1, 1180, 1, "linha acima de 179"},
        {1, 12345, 1, "Tag de cinco dígitos: linha 234"},
        {0, 1036, 1, "posição 0"},
        {31, 22, 1, "posição 31"},
        {1, 50, 1, "linha vazia: permitido"},
    };
    for (const Caso &c : casos) EXPECT_EQ(Permissao(c.posicao, c.tag, t), c.esperado) << c.porque;
}

TEST(Permissao, LeSessaoEOSegundoNome)
{
    reiniciaSessao();
    EXPECT_EQ(Permissao(1, 1036), 1) << "tabela vazia no início: tudo permitido";
    CarregaTabelaPermissao(textoNivel({{36, linha(QStringLiteral("10"))}}));
    EXPECT_EQ(Permissao(1, 1036), 1);
    EXPECT_EQ(PermissaoUsuario(2, 1036), 0);
    reiniciaSessao();
}

TEST(Permissao, CargaNoLoginCortaEAbreLinhasQueFaltamNegadas)
{
    const QString texto = QStringLiteral("1111111111111111111111111111111111\r\n01\n") +
                          QString(20, u'1') + QStringLiteral("\r");
    const TTabelaPermissao t = TabelaDoNivel(texto);
    EXPECT_EQ(t[1], QString(30, u'1')) << "cortada em 30";
    EXPECT_EQ(t[2], linha(QStringLiteral("01")));
    EXPECT_EQ(t[3], QString(20, u'1') + QString(10, u'0'));
    EXPECT_EQ(Permissao(25, 3, t), 0) << "linha de 20: posições 21-30 negadas no login";
    EXPECT_EQ(t[4], QString(30, u'0')) << "linha que falta: trinta zeros";
    EXPECT_EQ(t[179], QString(30, u'0'));
    EXPECT_EQ(Permissao(1, 1100, t), 0);
    EXPECT_EQ(TabelaDoNivel(QString())[1], QString(30, u'0')) << "texto vazio nega tudo";
}

TEST(Permissao, LinhaDanificadaNaoLiberaNoLogin)
{
    // Line 36 of the level as stored; the rest of the level allows everything.
    struct Caso {
        QString linha36;
        int posicao, esperado;
        const char *porque;
    } casos[] = {
        {QString(), 1, 0, "linha vazia: sem acesso"},
        {QString(), 5, 0, "linha vazia: sem excluir"},
        {QStringLiteral("1"), 1, 1, "só o acesso"},
        {QStringLiteral("1"), 2, 0, "posição que a linha curta não tem: negada"},
        {QStringLiteral("1"), 30, 0, "última posição de linha curta"},
        {QStringLiteral("1x0") + QString(27, u'1'), 2, 0, "caractere que não é dígito: negado"},
        {QStringLiteral("1x0") + QString(27, u'1'), 3, 0, "zero"},
        {QStringLiteral("1x0") + QString(27, u'1'), 4, 1, "o resto da linha vale"},
        {QStringLiteral("12") + QString(28, u'1'), 2, 0, "só 1 libera"},
        {QStringLiteral(" 1") + QString(28, u'1'), 1, 0, "branco no acesso: negado"},
    };
    for (const Caso &c : casos) {
        const TTabelaPermissao t = TabelaDoNivel(textoNivel({{36, c.linha36}}));
        EXPECT_EQ(t[36].size(), PosicoesPermissao) << c.porque;
        EXPECT_EQ(Permissao(c.posicao, 1036, t), c.esperado) << c.porque;
    }
    // A Tag or a position that addresses no line at all stays allowed.
    const TTabelaPermissao t = TabelaDoNivel(textoNivel({{36, QString()}}));
    EXPECT_EQ(Permissao(1, 1180, t), 1) << "linha 180";
    EXPECT_EQ(Permissao(1, 1000, t), 1) << "linha 0";
    EXPECT_EQ(Permissao(31, 1036, t), 1) << "posição 31";
}

TEST(NivelPermissao, TextoDoEditorTem179LinhasDe30)
{
    EditorNivel editor(QString(20, u'1') + QStringLiteral("\r") + QStringLiteral("1x1"));
    const QString texto = editor.texto();
    const QStringList linhas = texto.split(u'\r');
    ASSERT_EQ(linhas.size(), 179);
    EXPECT_FALSE(texto.endsWith(u'\r')) << "sem separador depois da última linha";
    EXPECT_FALSE(texto.contains(u'\n'));
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 30);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[01]{30}$")).match(l).hasMatch()) << l.toStdString();
    }
    EXPECT_EQ(linhas[0], QString(20, u'1') + QString(10, u'0')) << "linha curta completada com 0 no editor";
    EXPECT_EQ(linhas[1], linha(QStringLiteral("101")));
    EXPECT_EQ(linhas[2], QString(30, u'0'));
    // Reading it back gives the same flags.
    EXPECT_EQ(EditorNivel(texto).texto(), texto);
    EXPECT_EQ(EditorNivel().texto(), QStringList(179, QString(30, u'0')).join(u'\r'));
}

TEST(NivelPermissao, DireitoMarcadoLigaOAcessoDesmarcadoNaoMexe)
{
    EditorNivel e;
    e.AlternaDireito(1036, 5);  // "Excluir"
    EXPECT_EQ(e.flag(1036, 5), 1);
    EXPECT_EQ(e.acesso(1036), 1);
    e.AlternaDireito(1036, 5);
    EXPECT_EQ(e.flag(1036, 5), 0);
    EXPECT_EQ(e.acesso(1036), 1) << "desmarcar um direito nunca muda o acesso";
    EXPECT_EQ(e.tabela[36], linha(QStringLiteral("1")));
}

TEST(NivelPermissao, AlternaMenuDesceEmTodaProfundidade)
{
    NoMenuNivel raiz{QStringLiteral("Cadastro"), 1, {}};
    NoMenuNivel guia{QStringLiteral("Guia médico"), 130, {}};
    guia.filhos.push_back({QStringLiteral("Médico"), 1052, {}});
    raiz.filhos.push_back({QStringLiteral("Associado"), 2002, {}});
    raiz.filhos.push_back(guia);
    EditorNivel e;
    e.AlternaAcessoMenu(raiz);
    EXPECT_EQ(e.tabela[1], linha(QStringLiteral("1")));
    EXPECT_EQ(e.tabela[2], QString(30, u'1')) << "tipo 2: posições 2-30";
    EXPECT_EQ(e.tabela[130], linha(QStringLiteral("1")));
    EXPECT_EQ(e.tabela[52], linha(QStringLiteral("1111111"))) << "tipo 1: posições 2-7";
    e.AlternaAcessoMenu(raiz);
    for (int n : {1, 2, 130, 52}) EXPECT_EQ(e.tabela[size_t(n)], QString(30, u'0')) << n;
}

TEST(NivelPermissao, DireitosPorTipo)
{
    EXPECT_EQ(DireitosDoTipo(0).size(), 0);
    EXPECT_EQ(DireitosDoTipo(1).size(), 6);
    EXPECT_EQ(DireitosDoTipo(2).size(), 29);
    EXPECT_EQ(DireitosDoTipo(2).last(), QStringLiteral("Alt. data cad. - Assoc/Dep"));
    EXPECT_EQ(DireitosDoTipo(3), (QStringList{QStringLiteral("Somente do dia"), QStringLiteral("Somente do seu usuário")}));
    EXPECT_EQ(DireitosDoTipo(6).size(), 1);
    EXPECT_EQ(DireitosDoTipo(7).size(), 0);
}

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
        imCaixa->setProperty("Tag", 17);
        imContaCorrente = new QLabel(central);
        imContaCorrente->setObjectName(QStringLiteral("imContaCorrente"));
        imContaCorrente->setProperty("Tag", 42);
        semTag = new QLabel(central);
        popup = new QMenu(&janela);
        popupAbertura = item(popup, QStringLiteral("Abertura de caixa"), 16);
        popupPagamento = item(popup, QStringLiteral("Pagamento"), 20);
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
    for (const Caso &c : casos) {
        HabilitaMenusCaixa(c.modo, barra, &janela);
        for (QAction *a : {abertura, movCaixa, fechamento, mensalidade->menuAction()})
            EXPECT_EQ(a->isEnabled(), c.caixa) << c.modo << " " << a->text().toStdString();
        EXPECT_EQ(contaCorrente->isEnabled(), c.conta) << c.modo;
        EXPECT_EQ(imCaixa->isVisible(), c.caixa) << c.modo;
        EXPECT_EQ(imContaCorrente->isVisible(), c.conta) << c.modo;
        EXPECT_TRUE(popupAbertura->isEnabled()) << "o popup não é tocado";
    }
    HabilitaMenusCaixa(7, barra, &janela);
    EXPECT_TRUE(contaCorrente->isEnabled()) << "outro dígito não muda nada";
    EXPECT_FALSE(abertura->isEnabled());
}

TEST_F(MenuPermissao, ArvoreDoEditorSaiDoMenuVivo)
{
    contaCorrente->setVisible(false);  // hidden by a module switch
    const auto arvore = MontaArvoreMenu(barra);
    ASSERT_EQ(arvore.size(), 3u) << "Supervisor, sem Tag, fica de fora";
    EXPECT_EQ(arvore[0].titulo, QStringLiteral("Cadastro"));
    ASSERT_EQ(arvore[0].filhos.size(), 3u);
    EXPECT_EQ(arvore[0].filhos[2].titulo, QStringLiteral("Guia médico"));
    ASSERT_EQ(arvore[0].filhos[2].filhos.size(), 1u) << "Lista sem Tag e Quarto nível sem Tag saem com o que têm";
    EXPECT_EQ(arvore[0].filhos[2].filhos[0].tag, 1052);
    EXPECT_EQ(arvore[1].filhos.size(), 4u) << "item escondido fica de fora";
    EXPECT_EQ(arvore[2].filhos.size(), 0u);
}

TEST(PermissaoLista, BotoesPelaTagDaLista)
{
    reiniciaSessao();
    QWidget pai;
    QPushButton inc(&pai), alt(&pai), lei(&pai), exc(&pai), imp(&pai), aux(&pai);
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
        {QStringLiteral("0111110"), {false, false, false, false, false, true}},  // aux keeps its state
    };
    for (const Caso &c : casos) {
        for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
        sessao().TabelaPermissao[36] = c.linha;
        AplicaPermissoesLista(botoes, 1036);
        EXPECT_EQ(estados(), c.esperado) << c.linha.toStdString();
    }
    sessao().TabelaPermissao[36] = QString(30, u'0');
    for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
    AplicaPermissoesLista(botoes, 1036);
    EXPECT_FALSE(inc.isEnabled()) << "o nome SUPORTE de um colaborador não libera nada";
    for (QPushButton *b : {&inc, &alt, &lei, &exc, &imp, &aux}) b->setEnabled(true);
    sessao().SessaoSuporte = true;
    AplicaPermissoesLista(botoes, 1036);
    EXPECT_TRUE(inc.isEnabled()) << "a sessão de suporte nunca é restrita";
    sessao().SessaoSuporte = false;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    AplicaPermissoesLista(botoes, 0);
    EXPECT_TRUE(inc.isEnabled()) << "Tag 0: sem restrição";
    reiniciaSessao();
}

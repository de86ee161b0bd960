/*
 * Tests how a tag and a position are turned into a permission, how a level's stored text becomes
 * the table used after login, and how the level editor writes that text. The main contrast is
 * between two stages: Permissao on a raw table allows whatever is missing or unreadable, while
 * TabelaDoNivel first brings each line to 30 positions and puts 0 where no clear 1 stands, so a
 * damaged level denies. Neither stage needs a database. The session test resets the shared session
 * before and after itself.
 */
#include "fixturenivel.h"

#include "admin/nivelpermissao.h"
#include "admin/permissao.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace velkor;
using velkor::teste::textoNivel;

namespace {
// Pads with 0 up to a full line, so a case spells out just the leading positions. Longer text
// would pass through uncut.
QString linha(const QString &inicio) { return inicio.leftJustified(PosicoesPermissao, u'0'); }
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

// Without a table argument Permissao reads the one in the session, and PermissaoUsuario answers
// from the same place. The final reset keeps the loaded line from affecting later tests.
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
        // Passing through TabelaDoNivel is what closes a damaged line. For 1x0 followed by ones,
        // the x and the 0 both end up denied at positions 2 and 3, while position 4 is still read
        // as 1; on a raw table the x would have been allowed.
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
    // The editor replaces a character it cannot read where it stands, so 1x1 becomes 101 and the
    // third position keeps its meaning.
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

// The link between a right and the access goes one way. Marking right 5 on an empty line sets
// positions 1 and 5; unmarking it clears position 5 and leaves the 1 in front.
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
    // guia gets its child before it is added to raiz, because push_back stores a copy and a child
    // added later would be missing from the tree.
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

// Position 1 is the access and is not listed as a right, so type 1 has six names for positions 2
// to 7 and type 2 has 29 for positions 2 to 30. A type outside the known ones gives an empty list.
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

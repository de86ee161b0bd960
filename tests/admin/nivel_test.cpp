/*
 * Tests the saving, loading and deleting of permission levels on the database, with EditorNivel as
 * the in-memory form of a level's rights. A save turns the editor into text, a load gives the text
 * back, and a new editor built from it must hold the same table. The two-desk test adds the level
 * as it was loaded to the save, so that a change made elsewhere in between is either kept or
 * refused. A level still assigned to collaborators cannot be deleted.
 */
#include "duasmesas.h"
#include "fixturenivel.h"

#include "admin/nivelpermissao.h"
#include "core/database/edicao.h"

using namespace velkor;
using velkor::teste::NivelNoBanco;

TEST_F(NivelNoBanco, GravaLeDeVoltaEExclui)
{
    EditorNivel e;
    e.AlternaDireito(1036, 5);
    int codigo = 0;
    // The include receives codigo as 0 and fills in the new key, which the later steps use.
    // Include, alter and delete each add one audit entry, hence 1 after this save and 3 at the
    // end.
    ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Inclusao, codigo, QStringLiteral("gerência"), e,
                           QStringLiteral("Cadastro de nível de permissão"))
                    .ok());
    EXPECT_GT(codigo, 0);
    const auto lido = CarregaNivel(dm(), codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->descricao, QStringLiteral("GERÊNCIA"));
    EXPECT_EQ(lido->acesso, e.texto());
    EXPECT_EQ(EditorNivel(lido->acesso).tabela, e.tabela);
    EXPECT_EQ(logs(), 1);

    e.AlternaDireito(1036, 2);
    ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Alteracao, codigo, QStringLiteral("GERÊNCIA 2"), e, QStringLiteral("tela")).ok());
    EXPECT_EQ(acesso(codigo).split(u'\r').at(35), QStringLiteral("1100100000000000000000000000000").left(30));

    const Desfecho r = ExcluiNivel(dm(), codigo, QStringLiteral("Nível de Permissão"));
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(CarregaNivel(dm(), codigo));
    EXPECT_EQ(r.texto, QStringLiteral("Exclusão efetuada com sucesso"));
    EXPECT_EQ(logs(), 3);
}

// Two desks on a level: A writes the description or the permissions only
// where it changed them, each while B left it as A loaded it; the same one
// changed by both refuses A's save, naming it.
TEST_F(NivelNoBanco, NivelDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    // One desk's screen: lido stays as loaded while descricao and editor are changed. The save
    // gets lido as its last argument and can tell from it what this desk changed.
    struct Tela {
        DadosNivel lido;
        QString descricao;
        EditorNivel editor;
    };
    int codigo = 0;
    ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Inclusao, codigo, QStringLiteral("CAIXA"), EditorNivel(),
                           QStringLiteral("tela"))
                    .ok());
    const teste::RegraDoRegistro<Tela> regra{
        [codigo](TDm &banco) -> std::optional<Tela> {
            const auto d = CarregaNivel(banco, codigo);
            if (!d) return std::nullopt;
            return Tela{*d, d->descricao, EditorNivel(d->acesso)};
        },
        [](TDm &banco, Tela &t) {
            int chave = t.lido.codigo;
            return GravaNivel(banco, ModoCadastro::Alteracao, chave, t.descricao, t.editor, QStringLiteral("tela"),
                              t.lido);
        }};
    auto outra = banco().outraConexao();
    // Each case gives B's change, A's change, the refusal expected (empty when A's save goes
    // through) and a check of what is stored. They run in order on one level: the second expects
    // the CAIXA GERAL that the first left.
    const teste::CasoDuasMesas<Tela> casos[] = {
        {"B mudou a descrição, A as permissões", [](Tela &t) { t.descricao = QStringLiteral("CAIXA GERAL"); },
         [](Tela &t) { t.editor.AlternaDireito(1036, 5); }, {},
         [](const Tela &t) {
             EXPECT_EQ(t.descricao, QStringLiteral("CAIXA GERAL"));
             EXPECT_EQ(t.editor.tabela, [] {
                 EditorNivel e;
                 e.AlternaDireito(1036, 5);
                 return e.tabela;
             }());
         }},
        {"B e A mudaram as permissões", [](Tela &t) { t.editor.AlternaDireito(1036, 2); },
         [](Tela &t) {
             // B marked right 2 and A marks right 3, yet they clash, because the permissions are
             // compared as one field. A's description is refused along with them.
             t.editor.AlternaDireito(1036, 3);
             t.descricao = QStringLiteral("OUTRA");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Permissões\"")),
         [](const Tela &t) { EXPECT_EQ(t.descricao, QStringLiteral("CAIXA GERAL")) << "nothing of the refused save"; }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

TEST_F(NivelNoBanco, NivelEmUsoNaoSeExclui)
{
    insereNiveisEmUso();
    const int nivel = 1;
    EXPECT_EQ(ColaboradoresDoNivel(dm(), nivel), 2) << "o excluído não conta";
    const Desfecho dois = ExcluiNivel(dm(), nivel, QStringLiteral("Nível de Permissão"));
    EXPECT_TRUE(dois.recusou());
    EXPECT_EQ(dois.texto, QStringLiteral("Esse nível de permissão não pode ser excluído: 2 colaboradores o utilizam."));
    EXPECT_TRUE(CarregaNivel(dm(), nivel)) << "nada mudou";
    EXPECT_EQ(logs(), 0);

    // Moving collaborator 2 to level 7 gives that level a single user and the singular wording.
    // Moving it back leaves level 7 unused, and only then can it be deleted.
    dm().executa(QStringLiteral("update colaborador set nvp_codigo = 7 where col_codigo = 2"));
    EXPECT_EQ(ExcluiNivel(dm(), 7, QStringLiteral("Nível de Permissão")).texto,
              QStringLiteral("Esse nível de permissão não pode ser excluído: 1 colaborador o utiliza."));

    dm().executa(QStringLiteral("update colaborador set nvp_codigo = 1 where col_codigo = 2"));
    EXPECT_TRUE(ExcluiNivel(dm(), 7, QStringLiteral("Nível de Permissão")).ok());
    EXPECT_FALSE(CarregaNivel(dm(), 7));
}

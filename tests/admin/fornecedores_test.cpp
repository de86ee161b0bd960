/*
 * Tests saving, loading, listing and deleting suppliers, which share the table pessoa with members
 * and may have the same code; pes_natureza, 1 for members and 2 for suppliers, separates them. The
 * fixture signs in user 3 and can place a member on the next supplier code, so that a statement
 * without the natureza would touch the member's row too. Saves and deletions answer with a
 * Desfecho, whose text the refusal tests compare before checking that the database is unchanged.
 */
#include "bancoteste.h"
#include "duasmesas.h"
#include "core/base/mensagem.h"

#include "admin/fornecedores.h"
#include "core/base/sessao.h"

#include <QSqlQuery>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::CasoDuasMesas;
using velkor::teste::DuasMesas;
using velkor::teste::RegraDoRegistro;

namespace {

class Fornecedores : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
        respostaPergunta = BotaoSim;
    }

    qint64 valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // A member whose code the supplier generator will hand out next.
    qint64 associadoComProximoCodigo()
    {
        // gen_id with step 0 reads the generator without moving it, and adding 1 gives the code of
        // the next supplier, as long as nothing draws from it in between. With the generator at 0,
        // member and supplier both get code 1.
        const qint64 codigo = valor(QStringLiteral("select gen_id(gen_fornecedor, 0) + 1 from rdb$database"));
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao) "
                                    "values (?, 1, 'JOSE ASSOCIADO', 'JOSE ASSOCIADO')"),
                     {codigo});
        return codigo;
    }

    // Input as typed: lower case, a straight apostrophe and a cep holding just the separators of
    // its mask. The save is expected to turn the name into FLORES D´OURO LTDA and the cep into
    // null.
    DadosFornecedor exemplo()
    {
        DadosFornecedor f;
        f.tipo = 1;
        f.razao = QStringLiteral("flores d'ouro ltda");
        f.nome = QStringLiteral("flores");
        f.cpfCnpj = QStringLiteral("12.345.678/0001-90");
        f.fone = QStringLiteral("(44) 3333-4444");
        f.cep = QStringLiteral("  .   -   ");
        return f;
    }
};

}  // namespace

TEST_F(Fornecedores, CodigoIgualAoDeUmAssociadoFicaSeparadoPelaNatureza)
{
    const qint64 codigo = associadoComProximoCodigo();
    DadosFornecedor f = exemplo();
    // The save writes the code it drew back into f, which is why the same object can be saved
    // again as an alteration further down.
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Inclusao, f).ok());
    ASSERT_EQ(f.codigo, codigo) << "same code as the member";

    auto lido = CarregaFornecedor(dm(), codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->razao, QStringLiteral("FLORES D´OURO LTDA"));
    EXPECT_EQ(lido->cpfCnpj, QStringLiteral("12.345.678/0001-90"));
    EXPECT_TRUE(lido->cep.isEmpty()) << "an empty mask is stored as null";
    EXPECT_EQ(lido->dtCadastro, QDate::currentDate());
    EXPECT_EQ(valor(QStringLiteral("select pes_titular from pessoa where pes_natureza = 2 and pes_codigo = ?"), {codigo}),
              codigo);

    f.razao = QStringLiteral("FLORES NOVAS");
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Alteracao, f).ok());
    EXPECT_EQ(CarregaFornecedor(dm(), codigo)->razao, QStringLiteral("FLORES NOVAS"));
    QSqlQuery m = dm().executa(QStringLiteral("select pes_razao from pessoa where pes_natureza = 1 and pes_codigo = ?"), {codigo});
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), QStringLiteral("JOSE ASSOCIADO")) << "the member is untouched";

    // Wrapping the list query as a subselect counts its own rows: one, although two rows of pessoa
    // have this code.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from (") + ConsultaFornecedores() + QStringLiteral(")")), 1)
        << "the list shows no member";

    EXPECT_TRUE(ExcluiFornecedor(dm(), codigo, QStringLiteral("Fornecedor")).ok());
    EXPECT_FALSE(CarregaFornecedor(dm(), codigo));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_natureza = 1 and pes_codigo = ?"), {codigo}), 1);
    // The screen name passed to the deletion is what the audit row keeps in log_tela, beside the
    // action D.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_acao = 'D' and log_tela = 'Fornecedor'")), 1);
}

// Two desks on a supplier: A writes only the fields it changed, each while B
// left it as A loaded it; a field both changed refuses A's save, naming it
// with the caption of the supplier's kind.
TEST_F(Fornecedores, FornecedorDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    associadoComProximoCodigo();
    DadosFornecedor f = exemplo();
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Inclusao, f).ok());
    const qint64 codigo = f.codigo;
    // Tells DuasMesas how to load and save this record on a given connection, so both desks go
    // through the same two calls.
    const RegraDoRegistro<DadosFornecedor> regra{
        [codigo](TDm &banco) { return CarregaFornecedor(banco, codigo); },
        [](TDm &banco, DadosFornecedor &x) { return GravaFornecedor(banco, ModoCadastro::Alteracao, x); }};
    auto outra = banco().outraConexao();
    // A case holds B's change, A's change, the refusal expected for A (empty when the save goes
    // through) and a check of what is stored at the end.
    const CasoDuasMesas<DadosFornecedor> casos[] = {
        {"B mudou o fone, A a razão", [](DadosFornecedor &x) { x.fone = QStringLiteral("(44) 3333-0000"); },
         [](DadosFornecedor &x) { x.razao = QStringLiteral("flores de prata"); }, {},
         [](const DadosFornecedor &x) {
             EXPECT_EQ(x.fone, QStringLiteral("(44) 3333-0000"));
             EXPECT_EQ(x.razao, QStringLiteral("FLORES DE PRATA"));
         }},
        {"B e A mudaram a razão", [](DadosFornecedor &x) { x.razao = QStringLiteral("FLORES DO SUL"); },
         [](DadosFornecedor &x) {
             x.razao = QStringLiteral("FLORES DO NORTE");
             // Changed by A alone, yet it must not be stored: the conflict on razao refuses the
             // save as a whole.
             x.sac = QStringLiteral("0800 000");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Razão\"")),
         [](const DadosFornecedor &x) {
             EXPECT_EQ(x.razao, QStringLiteral("FLORES DO SUL"));
             EXPECT_TRUE(x.sac.isEmpty()) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) DuasMesas(dm(), *outra, regra, caso);
}

TEST_F(Fornecedores, FornecedorEmUsoNaoEExcluido)
{
    const qint64 codigo = associadoComProximoCodigo();
    DadosFornecedor f = exemplo();
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Inclusao, f).ok());
    // The member's own receivable title does not tie the supplier.
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, pes_codigo, pes_natureza, rpg_valor) "
                                "values (1, 1, 1, ?, 1, 50)"),
                 {codigo});
    // Unlike the member's title above, this one has rpg_tipo 0 and gives no pes_natureza. It is
    // the one title the refusal counts.
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, pes_codigo, rpg_valor) "
                                "values (2, 1, 0, ?, 80)"),
                 {codigo});
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, pes_codigo) values (5, 'COBRADOR', ?)"), {codigo});

    const Desfecho r = ExcluiFornecedor(dm(), codigo, QStringLiteral("Fornecedor"));
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto,
              QStringLiteral("Esse fornecedor não pode ser excluído, pois está em uso em: títulos (1), colaboradores (1)."));
    EXPECT_TRUE(CarregaFornecedor(dm(), codigo));
    // Neither the inclusion nor the refused deletion leaves an audit row.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")), 0);
}

TEST_F(Fornecedores, NomesObrigatoriosComOsRotulosDoTipo)
{
    // Type 0 uses the captions Nome and Apelido, where type 1 has Razão. Both names are missing
    // here, and the refusal gives them in the message and, for the screen, in campos.
    DadosFornecedor f;
    f.tipo = 0;
    const Desfecho r = GravaFornecedor(dm(), ModoCadastro::Inclusao, f);
    EXPECT_TRUE(r.recusou());
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Nome]\n[Apelido]")));
    EXPECT_EQ(r.campos, (QStringList{QStringLiteral("Nome"), QStringLiteral("Apelido")}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), 0);

    f = exemplo();
    // Complete except for a cost centre that has no row, so the refusal can come from that lookup
    // alone.
    f.centroCusto = 999;
    const Desfecho semCentro = GravaFornecedor(dm(), ModoCadastro::Inclusao, f);
    EXPECT_EQ(semCentro.texto, QStringLiteral("Centro de custo não encontrado."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), 0);

    EXPECT_EQ(AjustaTipoPessoa(0).cpfCnpj, QStringLiteral("CPF"));
    EXPECT_EQ(AjustaTipoPessoa(1).razao, QStringLiteral("Razão"));
    EXPECT_EQ(AjustaTipoPessoa(1).mascara, QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_"));
}

TEST_F(Fornecedores, UsuarioComFornecedoresPermitidosSoVeEsses)
{
    DadosFornecedor a = exemplo(), b = exemplo();
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Inclusao, a).ok());
    ASSERT_TRUE(GravaFornecedor(dm(), ModoCadastro::Inclusao, b).ok());
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (3, 'CAIXA')"));

    // With no row in colaboradorfornecedor the condition leaves both suppliers visible; one row
    // for user 3 narrows the list to that supplier. The filter is built again at each call, so the
    // second count takes in the row inserted in between. Its values are bound along with the
    // condition added to the query.
    const auto visiveis = [&] {
        const FiltroSql filtro = FiltroFornecedoresUsuario(dm(), 3);
        return valor(QStringLiteral("select count(*) from (") + ConsultaFornecedores() + filtro.condicao + QStringLiteral(")"),
                     filtro.valores);
    };
    EXPECT_EQ(visiveis(), 2);
    dm().executa(QStringLiteral("insert into colaboradorfornecedor (col_codigo, pes_codigo) values (3, ?)"), {b.codigo});
    EXPECT_EQ(visiveis(), 1);
}

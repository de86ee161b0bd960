/*
 * Tests the generic registry code, where one set of functions (GravaRegistro, CarregaRegistro,
 * ExcluiRegistro) serves cities, plans, products, regions and others, driven by the
 * DescricaoRegistro that Registro returns for a name. Saves take the values as typed text, and the
 * checks read the stored columns, the audit log and the texts shown to the user. A region also
 * passes its cities as a dependent write that succeeds or fails with the record. The later tests
 * add a second connection, to check saves based on old data and deletes that meet a row being
 * saved.
 */
#include "fixtureregistros.h"
#include "gravacaoemcurso.h"

#include "admin/cadastros.h"
#include "admin/empresa.h"
#include "admin/fornecedores.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/cfglista.h"
#include "core/database/edicao.h"

#include <QSqlQuery>

#include <functional>

using namespace velkor;
using velkor::teste::Registros;

namespace {

// One registry for the round trip below. When colunaConferida is empty the extra read-back is
// skipped; esperado is the stored value as text, not the text as typed.
struct Caso {
    QString registro;
    ValoresRegistro valores;  // besides the description
    QString colunaConferida;  // a further column read back after the include
    QString esperado;
};

}  // namespace

// Takes each registry through include, alter and delete with the same steps. What may differ is
// read from its description: whether saves are audited, and whether a delete removes the row or
// marks it.
TEST_F(Registros, IncluiAlteraEExcluiCadaRegistroComSuaAuditoria)
{
    // Values are written as a user types them and expected as stored: 1.234,56 is read back as
    // 1234.56 and r 21 as R 21. The kinship's age limit is not given at all and must still be
    // stored as 0.
    const std::vector<Caso> casos = {
        {QStringLiteral("Cidade"), {{QStringLiteral("cid_uf"), QStringLiteral("SC")}}, QStringLiteral("cid_uf"),
         QStringLiteral("SC")},
        {QStringLiteral("GrupoMeta"), {}, {}, {}},
        {QStringLiteral("Bairro"), {}, {}, {}},
        {QStringLiteral("Equipe"), {}, {}, {}},
        {QStringLiteral("Plano"),
         {{QStringLiteral("pla_valor"), QStringLiteral("1.234,56")}, {QStringLiteral("pla_texto"), QStringLiteral("Texto livre")}},
         QStringLiteral("pla_valor"), QStringLiteral("1234.56")},
        {QStringLiteral("Produto"),
         {{QStringLiteral("pro_valor"), QStringLiteral("10,5")}, {QStringLiteral("pro_emprestimo"), QStringLiteral("1")}},
         QStringLiteral("pro_emprestimo"), QStringLiteral("1")},
        {QStringLiteral("Regiao"), {}, {}, {}},
        {QStringLiteral("Setor"), {}, {}, {}},
        {QStringLiteral("Parentesco"), {}, QStringLiteral("prt_idadelimite"), QStringLiteral("0")},
        {QStringLiteral("MotivoCancelamento"), {}, {}, {}},
        {QStringLiteral("Ramal"), {{QStringLiteral("ram_ramal"), QStringLiteral("r 21")}}, QStringLiteral("ram_ramal"),
         QStringLiteral("R 21")},
    };
    // Far from the numbers the city generator hands out.
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (900, 'ASSIS', 'SP')"));
    const GravacaoDependente cidadesDaRegiao = CidadesDaRegiao({{900, QStringLiteral("ASSIS")}});

    for (const auto &c : casos) {
        const DescricaoRegistro &d = Registro(c.registro);
        SCOPED_TRACE(d.tabela.toStdString());
        // A region cannot be saved without a city, so it alone receives a dependent write; the
        // others get an empty one, which adds nothing to the save.
        const GravacaoDependente cidades = c.registro == QStringLiteral("Regiao") ? cidadesDaRegiao : GravacaoDependente{};
        ValoresRegistro v = c.valores;
        // The spaces around it, the lower case and the apostrophe are there to be changed: the
        // stored text is trimmed, in capitals, and has an acute accent in place of the apostrophe.
        v[d.descricao] = QStringLiteral(" novo d'item ");
        const qint64 antes = logs();
        // Include and alter add one log entry each, or none when the registry does not audit
        // saves, but the delete adds one either way. The total is therefore antes + 3 or antes +
        // 1.
        const int porGravacao = d.auditaGravacao ? 1 : 0;

        // The save takes the key by reference: 0 goes in, and the new record's code comes back for
        // the load, the alteration and the delete.
        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, v, d.tituloEditor, cidades).ok());
        ASSERT_GT(codigo, 0);
        auto lido = CarregaRegistro(dm(), d, codigo);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->value(d.descricao).toString(), QStringLiteral("NOVO D´ITEM"));
        if (!c.colunaConferida.isEmpty()) {
            EXPECT_EQ(lido->value(c.colunaConferida).toString(), c.esperado);
        }
        EXPECT_EQ(logs(), antes + porGravacao);
        if (porGravacao) {
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("I"));
            EXPECT_EQ(ultimoLog(QStringLiteral("log_tela")), d.tituloEditor);
        }

        v[d.descricao] = QStringLiteral("alterado");
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Alteracao, codigo, v, d.tituloEditor, cidades).ok());
        EXPECT_EQ(CarregaRegistro(dm(), d, codigo)->value(d.descricao).toString(), QStringLiteral("ALTERADO"));
        EXPECT_EQ(logs(), antes + 2 * porGravacao);

        const Desfecho excluido = ExcluiRegistro(dm(), d, codigo, d.tituloLista);
        EXPECT_TRUE(excluido.ok());
        EXPECT_EQ(excluido.texto, QStringLiteral("Exclusão efetuada com sucesso"));
        EXPECT_TRUE(mensagens.empty()) << "the rule asks nothing and shows nothing";
        EXPECT_FALSE(d.perguntaExclusao.isEmpty()) << "the list asks it";
        EXPECT_EQ(logs(), antes + 2 * porGravacao + 1) << "every delete is audited";
        EXPECT_EQ(ultimoLog(QStringLiteral("log_tela")), d.tituloLista);
        const auto depois = CarregaRegistro(dm(), d, codigo);
        // A soft delete is an update that fills a flag, a date and a user, so the log shows U and
        // the row can still be loaded. Keeping it out of sight is up to CondicaoListaRegistro,
        // which is why the count uses that same condition. A real delete logs D and leaves nothing
        // to load.
        if (d.exclusaoLogica) {
            ASSERT_TRUE(depois) << "soft delete keeps the row";
            EXPECT_EQ(depois->value(d.colunaExcluido).toInt(), 1);
            EXPECT_TRUE(depois->value(d.colunaDataExclusao).toDateTime().isValid());
            EXPECT_EQ(depois->value(d.colunaUsuarioExclusao).toString(), QStringLiteral("7 - ANA"));
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("U"));
            EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where %2 = ? and %3")
                                .arg(d.tabela, d.chave, CondicaoListaRegistro(d)),
                            {codigo}),
                      0)
                << "the list leaves it out";
        } else {
            EXPECT_FALSE(depois) << "real delete";
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("D"));
        }
        mensagens.clear();
    }
}

// Two kinds of requirement are checked: fields the description marks as required, whose captions
// are all listed in one refusal, and the region's need for a city, which comes from the dependent
// write. Either one refuses the save and leaves the table empty.
TEST_F(Registros, CamposObrigatoriosRecusamSemGravarNada)
{
    const DescricaoRegistro &plano = Registro(QStringLiteral("Plano"));
    qint64 codigo = 0;
    const Desfecho r = GravaRegistro(dm(), plano, ModoCadastro::Inclusao, codigo, {}, plano.tituloEditor);
    EXPECT_TRUE(r.recusou());
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Descrição]\n[Valor]")));
    EXPECT_EQ(r.campos.first(), QStringLiteral("Descrição"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from plano")), 0);

    const DescricaoRegistro &regiao = Registro(QStringLiteral("Regiao"));
    EXPECT_TRUE(GravaRegistro(dm(), regiao, ModoCadastro::Inclusao, codigo, {{regiao.descricao, QStringLiteral("NORTE")}},
                              regiao.tituloEditor, CidadesDaRegiao({}))
                    .texto.contains(RegiaoSemCidade));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiao")), 0);
}

TEST_F(Registros, RegiaoGuardaSuasCidadesNaOrdemEmQueEntraram)
{
    for (int i = 1; i <= 3; ++i)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'PR')"),
                     {i, QStringLiteral("CIDADE %1").arg(i)});
    QList<CidadeRegiao> lista;
    // IncluiCidadeLista answers with the message to show, and an empty answer means the city was
    // added. Code 0 stands for no city chosen, and a city already in the list is refused, so the
    // list ends with two entries after four calls.
    EXPECT_EQ(IncluiCidadeLista(lista, 0, {}), QStringLiteral("Selecione uma cidade para incluir."));
    EXPECT_TRUE(IncluiCidadeLista(lista, 3, QStringLiteral("CIDADE 3")).isEmpty());
    EXPECT_TRUE(IncluiCidadeLista(lista, 1, QStringLiteral("CIDADE 1")).isEmpty());
    EXPECT_EQ(IncluiCidadeLista(lista, 3, QStringLiteral("CIDADE 3")), QStringLiteral("Essa cidade já esta em sua lista."));
    ASSERT_EQ(lista.size(), 2);

    const DescricaoRegistro &d = Registro(QStringLiteral("Regiao"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{d.descricao, QStringLiteral("SUL")}}, d.tituloEditor,
                              CidadesDaRegiao(lista))
                    .ok());
    auto lidas = CarregaCidadesRegiao(dm(), codigo);
    ASSERT_EQ(lidas.size(), 2);
    // City 3 was added before city 1 and comes back first: the stored order is the order of entry,
    // not that of the codes.
    EXPECT_EQ(lidas[0].codigo, 3);
    EXPECT_EQ(lidas[1].codigo, 1);

    // A city added goes after those already there, which keep their places.
    lista = {{2, QStringLiteral("CIDADE 2")}, {3, QStringLiteral("CIDADE 3")}, {1, QStringLiteral("CIDADE 1")}};
    // The list now arrives as 2, 3, 1, but that order is not written over the stored one. City 1
    // keeps position 2, and city 2, the newcomer, gets 3 although it stands first in the list.
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Alteracao, codigo, {{d.descricao, QStringLiteral("SUL")}}, d.tituloEditor,
                              CidadesDaRegiao(lista))
                    .ok());
    EXPECT_EQ(conta(QStringLiteral("select rci_codigo from regiaocidade where reg_codigo = ? and cid_codigo = 2"), {codigo}), 3);
    EXPECT_EQ(conta(QStringLiteral("select rci_codigo from regiaocidade where reg_codigo = ? and cid_codigo = 1"), {codigo}), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql containing 'regiaocidade'")), 0)
        << "the city list is not audited";
}

TEST_F(Registros, ProdutoGuardaOTipoSoNaInclusaoEAListaSeparaOsTipos)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("Produto"));
    qint64 emprestado = 0, funeral = 0;
    // The kind is taken from pro_emprestimo at the include; a product saved without it, like the
    // urn below, belongs to the funeral kind. The alteration then sends 0 for a product stored
    // with 1, and the column must not follow.
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, emprestado,
                              {{d.descricao, QStringLiteral("CADEIRA DE RODAS")}, {QStringLiteral("pro_valor"), QStringLiteral("0")},
                               {QStringLiteral("pro_emprestimo"), QStringLiteral("1")}},
                              d.tituloEditor)
                    .ok());
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, funeral,
                              {{d.descricao, QStringLiteral("URNA")}, {QStringLiteral("pro_valor"), QStringLiteral("900")}},
                              d.tituloEditor)
                    .ok());
    // Altered from the funeral menu: the loan flag stays.
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Alteracao, emprestado,
                              {{d.descricao, QStringLiteral("CADEIRA")}, {QStringLiteral("pro_valor"), QStringLiteral("1")},
                               {QStringLiteral("pro_emprestimo"), QStringLiteral("0")}},
                              d.tituloEditor)
                    .ok());
    EXPECT_EQ(CarregaRegistro(dm(), d, emprestado)->value(QStringLiteral("pro_emprestimo")).toInt(), 1);
    EXPECT_EQ(CarregaRegistro(dm(), d, emprestado)->value(QStringLiteral("pro_natureza")).toInt(), 0);

    // Sets the kind in the session and returns the highest code that the list's condition lets
    // through. With one product of each kind, that is the product itself. The kind asked last, 0,
    // stays in the session, and the permission check at the end relies on it to read 1089.
    const auto lista = [&](int tipo) {
        sessao().TipoProduto = tipo;
        return conta(QStringLiteral("select max(pro_codigo) from produto where ") + CondicaoListaRegistro(d));
    };
    EXPECT_EQ(lista(1), emprestado);
    EXPECT_EQ(lista(0), funeral);
    EXPECT_EQ(LinhaPermissaoProduto(1), 1132);
    EXPECT_EQ(LinhaPermissaoProduto(0), 1089);
    EXPECT_EQ(d.permissao(), 1089) << "the list's line follows the kind chosen";
}

// Extensions draw their code from the same generator as districts, so an extension saved right
// after a district gets the next number. A generator of its own would not give b + 1 here.
TEST_F(Registros, RamalNumeradoPeloGeradorDosBairros)
{
    const DescricaoRegistro &bairro = Registro(QStringLiteral("Bairro"));
    const DescricaoRegistro &ramal = Registro(QStringLiteral("Ramal"));
    qint64 b = 0, r = 0;
    ASSERT_TRUE(
        GravaRegistro(dm(), bairro, ModoCadastro::Inclusao, b, {{bairro.descricao, QStringLiteral("CENTRO")}}, bairro.tituloEditor)
            .ok());
    ASSERT_TRUE(GravaRegistro(dm(), ramal, ModoCadastro::Inclusao, r,
                              {{ramal.descricao, QStringLiteral("RECEPÇÃO")}, {QStringLiteral("ram_ramal"), QStringLiteral("201")}},
                              ramal.tituloEditor)
                    .ok());
    EXPECT_EQ(r, b + 1);
}

// A record still referred to is refused, not failed: the user gets a warning that names where it
// is used and how many times. Once the reference is cleared the same call deletes the row.
TEST_F(Registros, ExclusaoRealDeRegistroEmUsoERecusadaComOQueOUsa)
{
    const DescricaoRegistro &equipe = Registro(QStringLiteral("Equipe"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), equipe, ModoCadastro::Inclusao, codigo, {{equipe.descricao, QStringLiteral("VENDAS")}},
                              equipe.tituloEditor)
                    .ok());
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, equ_codigo) values (1, 'BETO', ?)"), {codigo});
    // Taken after the include, so its own audit entry is not counted. A refused delete must leave
    // this number as it is, although a completed one adds to it.
    const qint64 antes = logs();

    const Desfecho emUso = ExcluiRegistro(dm(), equipe, codigo, equipe.tituloLista);
    EXPECT_TRUE(emUso.recusou());
    EXPECT_EQ(emUso.caixa, int(MsgAlerta));
    EXPECT_EQ(emUso.texto, QStringLiteral("Essa equipe não pode ser excluída, pois está em uso em: colaboradores (1)."));
    EXPECT_TRUE(CarregaRegistro(dm(), equipe, codigo));
    EXPECT_EQ(logs(), antes);

    dm().executa(QStringLiteral("update colaborador set equ_codigo = null"));
    EXPECT_TRUE(ExcluiRegistro(dm(), equipe, codigo, equipe.tituloLista).ok());
    EXPECT_FALSE(CarregaRegistro(dm(), equipe, codigo));
}

// A soft delete would leave the references intact, yet it is refused on the same terms. The
// message says colaborador, the table's own name, where the team's says colaboradores: a table
// found by its key column has no caption to show.
TEST_F(Registros, ExclusaoLogicaTambemERecusadaEnquantoEmUso)
{
    // Tables that hold the key's column are found without being described.
    const DescricaoRegistro &cidade = Registro(QStringLiteral("Cidade"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), cidade, ModoCadastro::Inclusao, codigo,
                              {{cidade.descricao, QStringLiteral("SARANDI")}, {QStringLiteral("cid_uf"), QStringLiteral("PR")}},
                              cidade.tituloEditor)
                    .ok());
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cid_codigo) values (1, 'BETO', ?)"), {codigo});
    const Desfecho emUso = ExcluiRegistro(dm(), cidade, codigo, cidade.tituloLista);
    EXPECT_TRUE(emUso.recusou());
    EXPECT_EQ(emUso.texto, QStringLiteral("Essa cidade não pode ser excluída, pois está em uso em: colaborador (1)."));
    // The row would exist after a soft delete too, so loading it would prove nothing. The flag is
    // what tells a refusal from a delete.
    EXPECT_EQ(conta(QStringLiteral("select cid_excluido from cidade where cid_codigo = ?"), {codigo}), 0);

    dm().executa(QStringLiteral("update colaborador set cid_codigo = null"));
    EXPECT_TRUE(ExcluiRegistro(dm(), cidade, codigo, cidade.tituloLista).ok());
    EXPECT_EQ(conta(QStringLiteral("select cid_excluido from cidade where cid_codigo = ?"), {codigo}), 1);
}

TEST_F(Registros, ProdutoUsadoNumItemDeFuneralNaoEExcluido)
{
    // An item belongs to a funeral of a funeral home.
    dm().executa(QStringLiteral("insert into funeraria (fun_codigo, fun_nome) values (1, 'PAZ')"));
    dm().executa(QStringLiteral("insert into funeral (ful_codigo, fun_codigo) values (1, 1)"));
    const DescricaoRegistro &d = Registro(QStringLiteral("Produto"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo,
                              {{d.descricao, QStringLiteral("URNA")}, {QStringLiteral("pro_valor"), QStringLiteral("900")}},
                              d.tituloEditor)
                    .ok());
    // The item refers to the product by pro_codigo, and this row alone is what blocks the delete
    // below.
    dm().executa(QStringLiteral("insert into funeralitens (ful_codigo, fit_codigo, pro_codigo) values (1, 1, ?)"), {codigo});
    const Desfecho emUso = ExcluiRegistro(dm(), d, codigo, d.tituloLista);
    EXPECT_TRUE(emUso.recusou());
    // The wording follows the registry's gender, Esse produto and excluído here against Essa
    // equipe and excluída for a team, and the items appear under a readable caption.
    EXPECT_EQ(emUso.texto, QStringLiteral("Esse produto não pode ser excluído, pois está em uso em: itens de funerais (1)."));
    EXPECT_TRUE(CarregaRegistro(dm(), d, codigo));
}

// The tab depends on one position of the plan's flag text. A 1 in the place just after it does not
// count, and a text too short to reach the position answers false.
TEST_F(Registros, AbaDeDescontoDoPlano)
{
    EXPECT_TRUE(MostraAbaDesconto(QStringLiteral("00000000001000000")));
    EXPECT_FALSE(MostraAbaDesconto(QStringLiteral("00000000000100000")));
    EXPECT_FALSE(MostraAbaDesconto(QStringLiteral("0000")));
}

TEST_F(Registros, GravacaoQueFalhaDesfazTudoERegistraOErro)
{
    errosEsperados = true;
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ASSIS', 'SP')"));
    const DescricaoRegistro &d = Registro(QStringLiteral("Regiao"));
    // The second city does not exist: the region's insert must not survive it.
    const QList<CidadeRegiao> cidades{{1, QStringLiteral("ASSIS")}, {99, QStringLiteral("NENHUMA")}};
    qint64 codigo = 0;
    // The region is valid by itself, and so is its first city. The save breaks only at city 99,
    // when there is already work to undo.
    const Desfecho r = GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{d.descricao, QStringLiteral("OESTE")}},
                                     d.tituloEditor, CidadesDaRegiao(cidades));
    EXPECT_TRUE(r.falhou());
    // The code stays 0 after the failure, so the caller is not left with the key of a region that
    // does not exist and cannot go on to alter it.
    EXPECT_EQ(codigo, 0);
    // The general text, and after it what the database refused.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Erro ao concluir essa operação:\n"))) << r.texto.toStdString();
    EXPECT_GT(r.texto.size(), QStringLiteral("Erro ao concluir essa operação:\n").size());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiao")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiaocidade")), 0);
    // The audit entry is undone together with the save, while the error log has to survive the
    // rollback. That is why one is expected empty and the other filled.
    EXPECT_EQ(logs(), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("FrmCadRegiao")));
}

// The search text may stand anywhere in the description, and the result is in alphabetical order:
// RECEP finds ATENDIMENTO RECEPÇÃO 2 first, then RECEPÇÃO. An empty text returns all three, and
// one with an apostrophe finds nothing without breaking the query.
TEST_F(Registros, BuscaDeRamaisPelaDescricao)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("Ramal"));
    for (const auto &[descricao, numero] : {std::pair{QStringLiteral("RECEPÇÃO"), QStringLiteral("201")},
                                           std::pair{QStringLiteral("FINANCEIRO"), QStringLiteral("305")},
                                           std::pair{QStringLiteral("ATENDIMENTO RECEPÇÃO 2"), QStringLiteral("202")}}) {
        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo,
                                  {{d.descricao, descricao}, {QStringLiteral("ram_ramal"), numero}}, d.tituloEditor)
                        .ok());
    }
    const auto achados = BuscaRamais(dm(), QStringLiteral("RECEP"));
    ASSERT_EQ(achados.size(), 2);
    EXPECT_EQ(achados[0].descricao, QStringLiteral("ATENDIMENTO RECEPÇÃO 2"));
    EXPECT_EQ(achados[1].ramal, QStringLiteral("201"));
    EXPECT_EQ(BuscaRamais(dm(), QString()).size(), 3);
    EXPECT_TRUE(BuscaRamais(dm(), QStringLiteral("X'Y")).isEmpty());
}

// Uses the city's rules without a screen. GravaRegistro handles its own transaction, whereas
// AlteraRegistro is called inside one that the caller opens and confirms, and it takes a
// description of blanks and stores it empty.
TEST_F(Registros, CidadeComAsRegrasDoCadastroSemTela)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("Cidade"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo,
                              {{d.descricao, QStringLiteral("d'oeste")}, {QStringLiteral("cid_uf"), QStringLiteral("PR")}},
                              d.tituloEditor)
                    .ok());
    const auto c = CarregaRegistro(dm(), d, codigo);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->value(d.descricao).toString(), QStringLiteral("D´OESTE"));
    EXPECT_EQ(c->value(QStringLiteral("cid_uf")).toString(), QStringLiteral("PR"));
    {
        // The block ends the life of t before the checks that follow. The change is confirmed
        // explicitly, and the last line of the test verifies that no transaction was left open on
        // the connection.
        Transacao t(dm());
        ASSERT_TRUE(AlteraRegistro(dm(), d, codigo,
                                   {{d.descricao, QStringLiteral("  ")}, {QStringLiteral("cid_uf"), QStringLiteral("SP")}},
                                   {}, d.tituloEditor)
                        .ok());
        t.confirma();
    }
    EXPECT_TRUE(CarregaRegistro(dm(), d, codigo)->value(d.descricao).toString().isEmpty());
    // Brazil's 26 states and the Federal District.
    EXPECT_EQ(UnidadesFederativas().size(), 27);
    EXPECT_FALSE(dm().emTransacao());
}

// A value the column cannot hold as typed is refused, with the field and its limit, instead of
// being cut or rounded. The table goes one step past each limit, such as 101 characters in 100 or
// 5 decimals in 4, and then saves a plan that sits exactly on all of them.
TEST_F(Registros, ValorQueAColunaNaoGuardaComoEstaERecusadoComOCampoESeuLimite)
{
    // The plan's columns: pla_descricao varchar(100), pla_valor numeric(15,2),
    // pla_taxa numeric(15,4), pla_porcentagem varchar(200).
    const DescricaoRegistro &plano = Registro(QStringLiteral("Plano"));
    struct Caso {
        const char *caso;
        ValoresRegistro valores;
        QString recusa;  // empty: saved
    } casos[] = {
        {"descrição longa demais",
         {{plano.descricao, QString(101, u'A')}, {QStringLiteral("pla_valor"), QStringLiteral("10,00")}},
         QStringLiteral("O campo \"Descrição\" aceita no máximo 100 caracteres; o texto digitado tem 101.\n"
                        "Abrevie o texto e grave novamente.")},
        {"texto longo demais",
         {{plano.descricao, QStringLiteral("PLANO")}, {QStringLiteral("pla_valor"), QStringLiteral("10,00")},
          {QStringLiteral("pla_porcentagem"), QString(201, u'x')}},
         QStringLiteral("O campo \"Porcentagem\" aceita no máximo 200 caracteres; o texto digitado tem 201.\n"
                        "Abrevie o texto e grave novamente.")},
        {"valor com três casas",
         {{plano.descricao, QStringLiteral("PLANO")}, {QStringLiteral("pla_valor"), QStringLiteral("1,234")}},
         QStringLiteral("\"1,234\" em \"Valor\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas "
                        "decimais (ele não é arredondado).")},
        {"taxa com cinco casas",
         {{plano.descricao, QStringLiteral("PLANO")}, {QStringLiteral("pla_valor"), QStringLiteral("1,00")},
          {QStringLiteral("pla_taxa"), QStringLiteral("2,12345")}},
         QStringLiteral("\"2,12345\" em \"% Taxa\" tem mais de 4 casas decimais: digite o valor com no máximo 4 casas "
                        "decimais (ele não é arredondado).")},
        {"no limite de cada coluna",
         {{plano.descricao, QString(100, u'A')}, {QStringLiteral("pla_valor"), QStringLiteral("1.234,560")},
          {QStringLiteral("pla_taxa"), QStringLiteral("2,1234")}, {QStringLiteral("pla_porcentagem"), QString(200, u'x')}},
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 antes = conta(QStringLiteral("select count(*) from plano"));
        qint64 codigo = 0;
        const Desfecho r = GravaRegistro(dm(), plano, ModoCadastro::Inclusao, codigo, c.valores, plano.tituloEditor);
        // The accepted case types 1.234,560. Its third decimal is a zero, so storing 1234.56 loses
        // nothing, whereas the 1,234 refused above would have to be rounded. What counts is the
        // value, not the number of digits typed.
        if (c.recusa.isEmpty()) {
            ASSERT_TRUE(r.ok()) << r.texto.toStdString();
            // The casts give the stored digits as text, so the comparison includes the scale and
            // does not pass through a floating-point value.
            EXPECT_EQ(umValor(QStringLiteral("select cast(pla_valor as varchar(20)) || ' ' || cast(pla_taxa as varchar(20)) "
                                             "from plano where pla_codigo = ?"),
                              {codigo})
                          .toString(),
                      QStringLiteral("1234.56 2.1234"));
        } else {
            EXPECT_TRUE(r.recusou()) << r.texto.toStdString();
            EXPECT_EQ(r.texto, c.recusa);
            EXPECT_EQ(conta(QStringLiteral("select count(*) from plano")), antes);
        }
    }
    // An update is held to the same limits.
    const qint64 codigo = umValor(QStringLiteral("select max(pla_codigo) from plano")).toLongLong();
    qint64 alterado = codigo;
    const Desfecho r = GravaRegistro(dm(), plano, ModoCadastro::Alteracao, alterado,
                                     {{plano.descricao, QStringLiteral("PLANO")}, {QStringLiteral("pla_valor"), QStringLiteral("0,999")}},
                                     plano.tituloEditor);
    EXPECT_TRUE(r.recusou());
    // The plan still has the value from its include, so the refused alteration did not store 0,999
    // or a rounded 1.00.
    EXPECT_EQ(umValor(QStringLiteral("select cast(pla_valor as varchar(20)) from plano where pla_codigo = ?"), {codigo})
                  .toString(),
              QStringLiteral("1234.56"));
}

// Two desks on one record of each registry: B, on a connection of its own,
// saves a change first; A, which loaded the record before, saves afterwards
// with its texts as loaded. A writes only the fields it changed: B's change
// to another field stays; a field both changed to different values refuses
// A's whole save, naming the field, and writes nothing.
TEST_F(Registros, GravacaoAtrasadaGravaSoOsCamposQueMudou)
{
    // B's edit and A's edit each name one field and the text typed in it. After both saves
    // colunaConferida must hold esperado, which in most cases is B's value, the one at risk of
    // being overwritten by A.
    struct Caso {
        const char *registro;
        ValoresRegistro novo;  // besides the description
        QString campoB, textoB;
        QString campoA, textoA;
        QString recusa;  // the caption named; empty: saved
        QString colunaConferida, esperado;  // stored afterwards
    };
    // The description has a different column in each registry, so the cases use this common name
    // and coluna() below turns it into the real one.
    const QString descricao = QStringLiteral("DESCRICAO");
    // Three outcomes are covered. Different fields: both changes stay. The same field with
    // different values, as 12,50 by B and 11,00 by A: A is refused. The same field with the same
    // value, 12,50 by both: no conflict, and A's save goes through.
    const Caso casos[] = {
        {"Cidade", {{QStringLiteral("cid_uf"), QStringLiteral("PR")}}, QStringLiteral("cid_uf"), QStringLiteral("SC"),
         descricao, QStringLiteral("MARINGÁ"), {}, QStringLiteral("cid_uf"), QStringLiteral("SC")},
        {"Cidade", {{QStringLiteral("cid_uf"), QStringLiteral("PR")}}, QStringLiteral("cid_uf"), QStringLiteral("SC"),
         QStringLiteral("cid_uf"), QStringLiteral("SP"), QStringLiteral("UF"), QStringLiteral("cid_uf"), QStringLiteral("SC")},
        {"Plano", {{QStringLiteral("pla_valor"), QStringLiteral("10,00")}}, QStringLiteral("pla_valor"),
         QStringLiteral("12,50"), QStringLiteral("pla_texto"), QStringLiteral("Carência de 30 dias"), {},
         QStringLiteral("pla_valor"), QStringLiteral("12.5")},
        {"Plano", {{QStringLiteral("pla_valor"), QStringLiteral("10,00")}}, QStringLiteral("pla_valor"),
         QStringLiteral("12,50"), QStringLiteral("pla_valor"), QStringLiteral("11,00"), QStringLiteral("Valor"),
         QStringLiteral("pla_valor"), QStringLiteral("12.5")},
        {"Plano", {{QStringLiteral("pla_valor"), QStringLiteral("10,00")}}, QStringLiteral("pla_valor"),
         QStringLiteral("12,50"), QStringLiteral("pla_valor"), QStringLiteral("12,50"), {}, QStringLiteral("pla_valor"),
         QStringLiteral("12.5")},
        {"Plano", {{QStringLiteral("pla_valor"), QStringLiteral("10,00")}}, descricao, QStringLiteral("OURO"), descricao,
         QStringLiteral("PRATA"), QStringLiteral("Descrição"), QStringLiteral("pla_descricao"), QStringLiteral("OURO")},
        {"Produto", {{QStringLiteral("pro_valor"), QStringLiteral("3,00")}, {QStringLiteral("pro_estoque"), QStringLiteral("4")}},
         QStringLiteral("pro_estoque"), QStringLiteral("9"), QStringLiteral("pro_valor"), QStringLiteral("3,50"), {},
         QStringLiteral("pro_estoque"), QStringLiteral("9")},
    };
    auto outra = banco().outraConexao();
    for (const Caso &c : casos) {
        const DescricaoRegistro &d = Registro(QString::fromLatin1(c.registro));
        const auto coluna = [&](const QString &campo) { return campo == descricao ? d.descricao : campo; };
        SCOPED_TRACE(QStringLiteral("%1: B %2, A %3").arg(d.tabela, c.campoB, c.campoA).toStdString());
        ValoresRegistro novo = c.novo;
        novo.insert(d.descricao, QStringLiteral("NOVO"));
        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, novo, d.tituloEditor).ok());
        // A's copy is read before B saves and not refreshed, so it is out of date by the time A
        // saves. It serves both as the base of A's edit and as the loaded state passed to the
        // save.
        const ValoresRegistro lidosA = *LeRegistro(dm(), d, codigo);

        ValoresRegistro b = *LeRegistro(*outra, d, codigo);
        const ValoresRegistro lidosB = b;
        b.insert(coluna(c.campoB), c.textoB);
        // The save takes the key by reference, so each desk works on its own copy and codigo stays
        // fit for the final read.
        qint64 chaveB = codigo;
        // B's save must run with its own connection as the current one. The fixture's connection
        // is put back before the assertion, which leaves the test on failure and would otherwise
        // leave the other connection in place for the tests after it.
        DefineDm(outra.get());
        const Desfecho gravouB = GravaRegistro(*outra, d, ModoCadastro::Alteracao, chaveB, b, d.tituloEditor, {}, lidosB);
        DefineDm(&dm());
        ASSERT_TRUE(gravouB.ok()) << gravouB.texto.toStdString();

        ValoresRegistro a = lidosA;
        // Only this field differs from lidosA. The others still hold what A loaded, including B's
        // field with its old value, and the save has to see that A did not change it.
        a.insert(coluna(c.campoA), c.textoA);
        qint64 chaveA = codigo;
        const Desfecho gravouA = GravaRegistro(dm(), d, ModoCadastro::Alteracao, chaveA, a, d.tituloEditor, {}, lidosA);
        // Read after A's attempt, so one check covers both outcomes: B's value must be there
        // whether A's save went through or was refused.
        const QVariantMap gravado = *CarregaRegistro(dm(), d, codigo);
        EXPECT_EQ(gravado.value(c.colunaConferida).toString(), c.esperado);
        if (c.recusa.isEmpty()) {
            ASSERT_TRUE(gravouA.ok()) << gravouA.texto.toStdString();
            // TextosRegistro turns the stored row back into the texts an editor shows, so a stored
            // 3.5 can be compared with the typed 3,50. The description alone is compared in
            // capitals, since the save changes it.
            EXPECT_EQ(TextosRegistro(d, gravado).value(coluna(c.campoA)),
                      coluna(c.campoA) == d.descricao ? c.textoA.toUpper() : c.textoA);
        } else {
            EXPECT_TRUE(gravouA.recusou());
            // The refusal names the field by its caption, such as UF or Valor, and not by its
            // column.
            EXPECT_EQ(gravouA.texto, AlteradoOutraEstacao(QStringLiteral("\"%1\"").arg(c.recusa)));
        }
    }
}

// A region opened on two desks: B adds a city and saves; A, loaded before,
// removes another and adds a third. Each desk's change to the list stays.
TEST_F(Registros, CidadesDaRegiaoDeDuasMesas)
{
    for (int i = 1; i <= 4; ++i)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'PR')"),
                     {i, QStringLiteral("CIDADE %1").arg(i)});
    const DescricaoRegistro &d = Registro(QStringLiteral("Regiao"));
    qint64 codigo = 0;
    const QList<CidadeRegiao> duas{{1, QStringLiteral("CIDADE 1")}, {2, QStringLiteral("CIDADE 2")}};
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{d.descricao, QStringLiteral("SUL")}},
                              d.tituloEditor, CidadesDaRegiao(duas))
                    .ok());
    // Both desks start from these two reads. They are not repeated before A saves, so A's list
    // knows nothing of city 3.
    const ValoresRegistro lidos = *LeRegistro(dm(), d, codigo);
    const QList<CidadeRegiao> lidas = CarregaCidadesRegiao(dm(), codigo);

    auto outra = banco().outraConexao();
    DefineDm(outra.get());
    qint64 chave = codigo;
    // With a second argument CidadesDaRegiao also gets the list as loaded, and the difference
    // between the two is this desk's change: here, city 3 added.
    const Desfecho b = GravaRegistro(*outra, d, ModoCadastro::Alteracao, chave, lidos, d.tituloEditor,
                                     CidadesDaRegiao(lidas + QList<CidadeRegiao>{{3, QStringLiteral("CIDADE 3")}}, lidas),
                                     lidos);
    DefineDm(&dm());
    ASSERT_TRUE(b.ok()) << b.texto.toStdString();

    // Against the loaded 1 and 2, the list 2 and 4 means that city 1 was removed and city 4 added.
    // City 3 is missing from it too, but A did not load it, so its absence is not a removal.
    const QList<CidadeRegiao> mesaA{{2, QStringLiteral("CIDADE 2")}, {4, QStringLiteral("CIDADE 4")}};
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Alteracao, chave, lidos, d.tituloEditor,
                              CidadesDaRegiao(mesaA, lidas), lidos)
                    .ok());
    QStringList cidades;
    QSqlQuery q = dm().executa(QStringLiteral("select rci_codigo, cid_codigo from regiaocidade where reg_codigo = ? "
                                              "order by rci_codigo"),
                               {codigo});
    while (q.next()) cidades << q.value(0).toString() + u'|' + q.value(1).toString();
    // City 2 keeps position 2, B's city got 3 and A's got 4. Position 1, freed by the removal, is
    // not given out again and the others do not move up.
    EXPECT_EQ(cidades, (QStringList{QStringLiteral("2|2"), QStringLiteral("3|3"), QStringLiteral("4|4")}));
}

// A list's delete while the record's editor is saving it, its row held: the
// delete waits for the save and runs again instead of failing on the held row;
// a soft delete keeps what the editor saved.
TEST_F(Registros, ExclusaoEsperaASalvaDoCadastro)
{
    // One row for each case below, since each delete uses up its own record.
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (5, 'SARANDI', 'PR')"));
    dm().executa(QStringLiteral("insert into equipe (equ_codigo, equ_descricao) values (6, 'VENDAS')"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (7, 2, 'FORNECEDOR')"));
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_situacao) "
                                "values (8, 'EMPRESA', 'FANTASIA', 1)"));
    const DescricaoRegistro &cidade = Registro(QStringLiteral("Cidade"));
    const DescricaoRegistro &equipe = Registro(QStringLiteral("Equipe"));
    // The save and the delete write the same row, from different connections. espera is a fragment
    // of the delete's statement, enough to recognise the moment it reaches that row.
    struct Exclusao {
        const char *nome;
        const char *salva;  // the editor's save, on the held row
        const char *espera;  // the delete's statement
        std::function<Desfecho()> exclui;
        const char *conferencia;  // counted 1 once both ran
    };
    // Soft deletes, which for a company means emp_situacao going from 1 to 0, are checked for the
    // mark and the editor's value on the same row. For real deletes no row is left to count, so
    // the query reads rdb$database, Firebird's system table with a single row, and gives 1 when
    // the record is gone.
    const Exclusao casos[] = {
        {"cidade (lógica)", "update cidade set cid_uf = 'SC' where cid_codigo = 5", "update cidade set cid_excluido",
         [&] { return ExcluiRegistro(dm(), cidade, 5, cidade.tituloLista); },
         "select count(*) from cidade where cid_codigo = 5 and cid_uf = 'SC' and cid_excluido = 1"},
        {"equipe", "update equipe set equ_descricao = 'VENDAS 2' where equ_codigo = 6", "delete from equipe",
         [&] { return ExcluiRegistro(dm(), equipe, 6, equipe.tituloLista); },
         "select count(*) from rdb$database where not exists (select 1 from equipe where equ_codigo = 6)"},
        {"fornecedor", "update pessoa set pes_nome = 'OUTRO' where pes_codigo = 7 and pes_natureza = 2", "delete from pessoa",
         [&] { return ExcluiFornecedor(dm(), 7, QStringLiteral("Fornecedor")); },
         "select count(*) from rdb$database where not exists (select 1 from pessoa where pes_codigo = 7)"},
        {"empresa", "update empresa set emp_fantasia = 'NOVA' where emp_codigo = 8", "set emp_situacao",
         [&] { return ExcluiEmpresa(dm(), 8); },
         "select count(*) from empresa where emp_codigo = 8 and emp_fantasia = 'NOVA' and emp_situacao = 0"},
    };
    for (const Exclusao &c : casos) {
        SCOPED_TRACE(c.nome);
        // The editor takes the row before the delete starts, and segura() stops the case if it
        // could not. c is captured by reference, which holds because the editor lives no longer
        // than this pass of the loop.
        teste::GravacaoEmCurso editor(
            banco(), dm(), [&](TDm &b) { b.executa(QString::fromLatin1(c.salva)); }, QString::fromLatin1(c.espera));
        ASSERT_TRUE(editor.segura()) << editor.erro().toStdString();
        const Desfecho d = c.exclui();
        // A delete that ended without touching the held row would give the right text and still
        // prove nothing, so the meeting itself is checked before the result.
        EXPECT_TRUE(editor.libera()) << "the delete did not meet the save: " << editor.erro().toStdString();
        EXPECT_EQ(d.texto, ExclusaoEfetuada) << d.texto.toStdString();
        EXPECT_EQ(conta(QString::fromLatin1(c.conferencia)), 1);
    }
}

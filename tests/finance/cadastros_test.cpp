// The finance registries' rules on a real database: chart levels and the
// user's allowed lists, accounts with their generators and folder columns,
// deletes refused while a code is in use, and the company filter of the
// account list.

#include "cadastrosteste.h"
#include "duasmesas.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "finance/centroscusto.h"
#include "finance/contas.h"
#include "finance/financeiro.h"
#include "finance/planocontas.h"

#include <QSqlQuery>

using namespace velkor;

namespace {

// Adds nothing of its own: it gives the database tests a suite name, while the session, the
// inserted rows and the helpers come from ComCadastros. The tests written with plain TEST never
// touch the database, so they do without it.
class Cadastros : public teste::ComCadastros {};

}  // namespace

TEST(PlanoContaRegras, NiveisPeloNumeroDeDigitos)
{
    const struct {
        const char *digitado;
        int nivel;
        bool analitica;
    } casos[] = {
        {"1.01.01.0001", 4, true}, {"1.01.01.    ", 3, false}, {"1.01.  .    ", 2, false},
        {"1.  .  .    ", 1, false}, {" .  .  .    ", 0, false},  // the untouched mask
        {"", 0, false},            {"1.01.01.001 ", 0, false},   // eight digits
    };
    for (const auto &c : casos) {
        // The level and the analytic test are given the number as NumeroPlanoContaDigitado returns
        // it, not the raw mask, which is the path a typed number takes.
        const QString numero = NumeroPlanoContaDigitado(QString::fromLatin1(c.digitado));
        EXPECT_EQ(NivelPlanoConta(numero), c.nivel) << c.digitado;
        EXPECT_EQ(PlanoContaAnalitico(numero), c.analitica) << c.digitado;
    }
    // Only the blanks at the two ends go; those between the dots stay. An untouched mask therefore
    // does not become an empty string, and a test for emptiness would not recognise it.
    EXPECT_EQ(NumeroPlanoContaDigitado(QStringLiteral(" .  .  .    ")), QStringLiteral(".  .  .")) << "the dots stay";
}

TEST_F(Cadastros, UsuarioComPlanosPermitidosSoVeEUsaEsses)
{
    // All three share one number, so only the code tells them apart in the lists below.
    for (int c : {5, 7, 9}) planoConta(c, "1.01.01.0001");
    // No permitted account on record means no restriction: the list is empty and the filter lets
    // all three codes through.
    EXPECT_TRUE(ListaPlanosContaUsuario().isEmpty());
    EXPECT_EQ(codigos(ConsultaPlanosConta(), FiltroPlanosContaUsuario()), (QList<qint64>{5, 7, 9}));

    // Collaborator 3 is the session's user, so these rows restrict him from the next query on,
    // without a new login.
    for (int c : {5, 7}) dm().executa(QStringLiteral("insert into colaboradorplanoconta (col_codigo, plc_codigo) values (3, ?)"), {c});
    // The list carries a 0 at each end around the permitted codes: 5 and 7 give 0,5,7,0.
    EXPECT_EQ(ListaPlanosContaUsuario(), QStringLiteral("0,5,7,0"));
    EXPECT_EQ(codigos(ConsultaPlanosConta(), FiltroPlanosContaUsuario()), (QList<qint64>{5, 7}));
    // Account 9 exists, but a search by code obeys the same list as the filter and reports it as
    // not found, so the user cannot get round the list by typing the code.
    const ResultadoBusca b = BuscaDescricao(QStringLiteral("PlanoConta"), QStringLiteral("9"));
    EXPECT_FALSE(b.achou);
    EXPECT_EQ(b.mensagem, QStringLiteral("Plano de contas não encontrado."));
    EXPECT_TRUE(BuscaDescricao(QStringLiteral("PlanoConta"), QStringLiteral("7")).achou);

    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'ADM')"));
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'VENDAS')"));
    // Only centre 8 is granted; centre 2 is there to be left out.
    dm().executa(QStringLiteral("insert into colaboradorcentrocusto (col_codigo, ctc_codigo) values (3, 8)"));
    // No filter is passed along with the query here, unlike the chart accounts above: what
    // ConsultaListaRegistro builds from the description must already hold the user's limit.
    const DescricaoRegistro d = DescricaoCentroCusto();
    QList<qint64> centros;
    QSqlQuery q = dm().executa(ConsultaListaRegistro(d));
    while (q.next()) centros << q.value(0).toLongLong();
    EXPECT_EQ(centros, (QList<qint64>{8}));
}

TEST_F(Cadastros, PlanoContaGravaONumeroComoDigitado)
{
    // No code is set: the inclusion puts the new one into p, and the loads and the alteration
    // below depend on it.
    PlanoConta p;
    p.conta = QStringLiteral(" .  .  .    ");
    p.descricao = QStringLiteral("receitas");
    ASSERT_TRUE(GravaPlanoConta(dm(), ModoCadastro::Inclusao, p).ok());
    auto lido = CarregaPlanoConta(dm(), p.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->conta, QStringLiteral(".  .  .")) << "an untouched mask keeps its dots: a grouping account";
    EXPECT_EQ(lido->descricao, QStringLiteral("RECEITAS"));
    EXPECT_TRUE(lido->natureza.isEmpty());
    // An empty nature is stored as null, not as an empty text, although it loads back as an empty
    // string. A target never filled in reads as zero.
    EXPECT_TRUE(valor(QStringLiteral("select plc_natureza from planoconta where plc_codigo = ?"), {p.codigo}).isNull());
    EXPECT_EQ(lido->meta, Money());

    p.conta = QStringLiteral("1.01.01.0003");
    // Typed in lower case on purpose: the save must store D, as it turned the description into
    // capitals above.
    p.natureza = QStringLiteral("d");
    p.meta = *Money::fromBr(QStringLiteral("1.500,00"));
    ASSERT_TRUE(GravaPlanoConta(dm(), ModoCadastro::Alteracao, p).ok());
    lido = CarregaPlanoConta(dm(), p.codigo);
    EXPECT_EQ(lido->conta, QStringLiteral("1.01.01.0003"));
    EXPECT_EQ(lido->natureza, QStringLiteral("D"));
    EXPECT_EQ(lido->meta, *Money::fromBr(QStringLiteral("1.500,00")));
    // The count covers the whole log table, so neither the inclusion nor the alteration may have
    // left a row. A delete does leave one, as the next test shows.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")).toInt(), 0) << "the editor writes no audit row";

    // With everything blank only the description is asked for; the number and the nature may stay
    // empty. The field is named by its screen label, accent included.
    PlanoConta vazio;
    const Desfecho d = GravaPlanoConta(dm(), ModoCadastro::Inclusao, vazio);
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Descrição")});
}

TEST_F(Cadastros, PlanoEmUsoNaoEExcluido)
{
    planoConta(5, "1.01.01.0001");
    planoConta(6, "1.01.01.0002");
    // A single title on account 5 is the use that must block its deletion; account 6 is left free
    // for the configuration case below.
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, plc_codigo, rpg_valor) "
                                "values (1, 1, 1, 5, 10)"));
    // The name passed in appears in lower case in the refusal, and as given in the log's log_tela
    // after a delete that goes through. The figure in brackets is the number of records using the
    // account, here one title.
    const Desfecho d = ExcluiPlanoConta(dm(), 5, QStringLiteral("Plano de contas"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, QStringLiteral("Esse plano de contas não pode ser excluído, pois está em uso em: títulos (1)."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from planoconta where plc_codigo = 5")).toInt(), 1);
    // This delete goes past ExcluiPlanoConta, so it proves that the database keeps the rule for a
    // statement that never asked first.
    EXPECT_THROW(dm().executa(QStringLiteral("delete from planoconta where plc_codigo = 5")), ErroBanco)
        << "the database refuses it by itself";

    // The statement updates configuration row 1 if it exists and inserts it otherwise, so the test
    // does not depend on what the database starts with.
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_plctarbancaria) values (1, 6) matching (cfg_codigo)"));
    EXPECT_TRUE(ExcluiPlanoConta(dm(), 6, QStringLiteral("Plano de contas")).recusou()) << "the configuration uses it";
    // Clearing the configuration's reference is what frees account 6; while it stands, the delete
    // below would be refused again.
    dm().executa(QStringLiteral("update config set cfg_plctarbancaria = null"));
    const Desfecho ok = ExcluiPlanoConta(dm(), 6, QStringLiteral("Plano de contas"));
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.texto, ExclusaoEfetuada);
    EXPECT_EQ(valor(QStringLiteral("select log_tela from logsql")).toString(), QStringLiteral("Plano de contas"));
}

TEST_F(Cadastros, CentroDeCustoEmUsoNaoEExcluido)
{
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'ADM')"));
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (3, 'LIVRE')"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, ctc_codigo) values (1, 2, 'FORN', 2)"));
    // The description has to be registered before Registro can look it up by name on the next
    // line.
    RegistraRegistro(DescricaoCentroCusto());
    const DescricaoRegistro &d = Registro(QStringLiteral("CentroCusto"));
    const Desfecho r = ExcluiRegistro(dm(), d, 2, QStringLiteral("Centro de custo"));
    EXPECT_TRUE(r.recusou());
    // Only the start is compared, because the message may go on after the list of uses. The person
    // was inserted with nature 2, which is counted under suppliers; nature 1 is counted under
    // members in the account test further down.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Esse centro de custo não pode ser excluído, pois está em uso em: fornecedores (1)")))
        << r.texto.toStdString();
    EXPECT_THROW(dm().executa(QStringLiteral("delete from centrocusto where ctc_codigo = 2")), ErroBanco);
    EXPECT_TRUE(ExcluiRegistro(dm(), d, 3, QStringLiteral("Centro de custo")).ok());
    // Left: centre 2 and the "no cost centre" 0 every database has.
    EXPECT_EQ(valor(QStringLiteral("select list(ctc_codigo) from (select ctc_codigo from centrocusto order by ctc_codigo)"))
                  .toString(),
              QStringLiteral("0,2"));
}

TEST_F(Cadastros, ContaNovaCriaSeusGeradoresEAColunaDoUsuario)
{
    ContaCorrente c = bancoDoBrasil();
    // The last argument is the user's code, and it decides which folder column is written: 3 means
    // CTA_DIRREM3.
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, c, 3).ok());
    ASSERT_GT(c.codigo, 0);
    for (const QString &g : {GeradorNossoNumero(c.codigo), GeradorRemessa(c.codigo), GeradorRetorno(c.codigo)}) {
        ASSERT_TRUE(gerador(g)) << g.toStdString();
        // Asking for a number uses it up: a second call on the same generator would give 2, so
        // each one is asked just once here.
        EXPECT_EQ(dm().GeraCodigo(g), 1) << "a new generator hands out 1 first";
    }
    // The account's code ends the generator's name, so account 12 would have GEN_NNCTA12. The
    // delete at the end of this test finds the generators by these same names.
    EXPECT_EQ(GeradorNossoNumero(c.codigo), QStringLiteral("GEN_NNCTA%1").arg(c.codigo));
    // Only the user who saved gets a column; user 4 has none until his own save below.
    EXPECT_TRUE(ColunaExiste(dm(), QStringLiteral("CONTA"), QStringLiteral("CTA_DIRREM3")));
    EXPECT_FALSE(ColunaExiste(dm(), QStringLiteral("CONTA"), QStringLiteral("CTA_DIRREM4")));

    auto lida = CarregaConta(dm(), c.codigo, 3);
    ASSERT_TRUE(lida);
    // The fixture typed this in small letters with a plain apostrophe: the save turns it into
    // capitals and the apostrophe into an acute accent. The x of the account number becomes a
    // capital as well.
    EXPECT_EQ(lida->descricao, QStringLiteral("BANCO DO BRASIL D´OESTE"));
    EXPECT_EQ(lida->conta, QStringLiteral("99887-X"));
    // The account holds the bank's position in the list, 1, and codigoBanco turns it into the
    // three-digit code.
    EXPECT_EQ(lida->codigoBanco(), QStringLiteral("001"));
    EXPECT_EQ(lida->pastaRemessa, QStringLiteral("/home/ana/Remessas")) << "a folder keeps its case";
    EXPECT_EQ(lida->juros, *Money::fromBr(QStringLiteral("1,50")));
    EXPECT_TRUE(lida->relGlobal);
    EXPECT_TRUE(lida->disponivelUso);

    // Another user saves his own folder; the first one's stays.
    lida = CarregaConta(dm(), c.codigo, 4);
    ASSERT_TRUE(lida);
    EXPECT_TRUE(lida->pastaRemessa.isEmpty()) << "his column is not there yet";
    // This copy was loaded as user 4 and is saved as user 4. Saving it with another user's code
    // would put the folder into that user's column.
    lida->pastaRemessa = QStringLiteral("/home/bia");
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Alteracao, *lida, 4).ok());
    EXPECT_EQ(CarregaConta(dm(), c.codigo, 4)->pastaRemessa, QStringLiteral("/home/bia"));
    EXPECT_EQ(CarregaConta(dm(), c.codigo, 3)->pastaRemessa, QStringLiteral("/home/ana/Remessas"));
    // The column already there (another workstation added it) is no failure.
    GaranteColunaPastaRemessa(dm(), 4);
    // An emptied folder must go to the database as null, not as an empty text.
    lida->pastaRemessa.clear();
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Alteracao, *lida, 4).ok());
    EXPECT_TRUE(valor(QStringLiteral("select cta_dirrem4 from conta where cta_codigo = ?"), {c.codigo}).isNull());

    // Deleting the account also drops its three generators, checked by name below.
    const Desfecho d = ExcluiConta(dm(), c.codigo, QStringLiteral("Conta corrente"));
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from conta where cta_codigo = ?"), {c.codigo}).toInt(), 0);
    for (const QString &g : {GeradorNossoNumero(c.codigo), GeradorRemessa(c.codigo), GeradorRetorno(c.codigo)})
        EXPECT_FALSE(gerador(g)) << g.toStdString();
    // The log keeps the delete with the code written into the statement, not a parameter mark, so
    // it can be read by itself.
    EXPECT_EQ(valor(QStringLiteral("select log_sql from logsql")).toString(),
              QStringLiteral("delete from conta where cta_codigo = %1").arg(c.codigo));
}

// Two desks on an account and on a chart account: A writes only the fields
// it changed, each while B left it as A loaded it; a field both changed
// refuses A's save, naming it.
TEST_F(Cadastros, ContaEPlanoDeDuasMesasGravamSoOQueCadaUmaMudou)
{
    ContaCorrente c = bancoDoBrasil();
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, c, 3).ok());
    // A second connection to the same database, so that the two desks work in separate sessions,
    // as two workstations would.
    auto outra = banco().outraConexao();
    const qint64 conta = c.codigo;
    // The rule says how to load and how to save the record. Both take the connection as a
    // parameter, so the same pair serves either desk.
    const teste::RegraDoRegistro<ContaCorrente> regraConta{
        [conta](TDm &banco) { return CarregaConta(banco, conta, 3); },
        [](TDm &banco, ContaCorrente &x) { return GravaConta(banco, ModoCadastro::Alteracao, x, 3); }};
    // Each case gives a name, what B changes, what A changes, the refusal expected for A (empty
    // when the save must pass) and a check of the record afterwards.
    const teste::CasoDuasMesas<ContaCorrente> casosConta[] = {
        {"B mudou os juros, A as instruções", [](ContaCorrente &x) { x.juros = Money::fromInt(2); },
         [](ContaCorrente &x) { x.instrucoes = QStringLiteral("Não receber após 30 dias"); }, {},
         [](const ContaCorrente &x) {
             // Both changes must be there: if A wrote every field as it had loaded it, B's
             // interest of 2 would be lost.
             EXPECT_EQ(x.juros, Money::fromInt(2));
             EXPECT_EQ(x.instrucoes, QStringLiteral("Não receber após 30 dias"));
         }},
        {"B e A mudaram a multa", [](ContaCorrente &x) { x.multa = Money::fromInt(3); },
         [](ContaCorrente &x) {
             // A also changes the assignor, which B left alone. The refusal covers the whole save,
             // so this must not be stored either.
             x.multa = Money::fromInt(4);
             x.cedente = QStringLiteral("OUTRO CEDENTE");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Multa\"")),
         [](const ContaCorrente &x) {
             EXPECT_EQ(x.multa, Money::fromInt(3));
             EXPECT_NE(x.cedente, QStringLiteral("OUTRO CEDENTE")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casosConta) teste::DuasMesas(dm(), *outra, regraConta, caso);

    PlanoConta p;
    p.conta = QStringLiteral("3.01.01.0001");
    p.descricao = QStringLiteral("MENSALIDADES");
    ASSERT_TRUE(GravaPlanoConta(dm(), ModoCadastro::Inclusao, p).ok());
    const qint64 plano = p.codigo;
    const teste::RegraDoRegistro<PlanoConta> regraPlano{
        [plano](TDm &banco) { return CarregaPlanoConta(banco, plano); },
        [](TDm &banco, PlanoConta &x) { return GravaPlanoConta(banco, ModoCadastro::Alteracao, x); }};
    // The same two situations on a chart account: different fields are both kept, and the same
    // field changed twice refuses A and leaves B's text.
    const teste::CasoDuasMesas<PlanoConta> casosPlano[] = {
        {"B mudou a meta, A a natureza", [](PlanoConta &x) { x.meta = Money::fromInt(5000); },
         [](PlanoConta &x) { x.natureza = QStringLiteral("C"); }, {},
         [](const PlanoConta &x) {
             EXPECT_EQ(x.meta, Money::fromInt(5000));
             EXPECT_EQ(x.natureza, QStringLiteral("C"));
         }},
        {"B e A mudaram a descrição", [](PlanoConta &x) { x.descricao = QStringLiteral("MENSALIDADES DO PLANO"); },
         [](PlanoConta &x) { x.descricao = QStringLiteral("RECEITA DE MENSALIDADES"); },
         AlteradoOutraEstacao(QStringLiteral("\"Descrição\"")),
         [](const PlanoConta &x) { EXPECT_EQ(x.descricao, QStringLiteral("MENSALIDADES DO PLANO")); }},
    };
    for (const auto &caso : casosPlano) teste::DuasMesas(dm(), *outra, regraPlano, caso);
}

TEST_F(Cadastros, ContaDoSicrediNumeraBoletosAPartirDe200000)
{
    // A new Sicredi account, saved alone or inside the editor's transaction.
    for (const bool dentroDeTransacao : {false, true}) {
        // Each round saves a new account, which has generators of its own, so the second does not
        // go on from the numbers of the first.
        ContaCorrente c = bancoDoBrasil();
        c.banco = 8;  // 748
        c.carteira = QStringLiteral("01");
        // With a transaction already open around the save, the starting number must come out the
        // same as when GravaConta is called alone.
        const Desfecho d = dentroDeTransacao
                               ? ExecutaGravacao(dm(), QStringLiteral("teste"),
                                                 [&] { return GravaConta(dm(), ModoCadastro::Inclusao, c, 3); })
                               : GravaConta(dm(), ModoCadastro::Inclusao, c, 3);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        // The generator is set to 200000 and adds one before handing out, so 200001 comes first.
        // The other two generators are not moved and start at 1.
        EXPECT_EQ(dm().GeraCodigo(GeradorNossoNumero(c.codigo)), 200001) << dentroDeTransacao;
        EXPECT_EQ(dm().GeraCodigo(GeradorRemessa(c.codigo)), 1);
        EXPECT_EQ(dm().GeraCodigo(GeradorRetorno(c.codigo)), 1);
    }

    // An account turned to Sicredi moves its numbers up once, never back.
    ContaCorrente c = bancoDoBrasil();
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, c, 3).ok());
    // One number is taken while the account is still with the other bank, so the change below
    // meets a generator already in use.
    EXPECT_EQ(dm().GeraCodigo(GeradorNossoNumero(c.codigo)), 1);
    c.banco = 8;
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Alteracao, c, 3).ok());
    EXPECT_EQ(dm().GeraCodigo(GeradorNossoNumero(c.codigo)), 200001);
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Alteracao, c, 3).ok());
    // Saving again as the same bank must leave the generator alone. Had it been set back to
    // 200000, this call would give 200001 a second time and two boletos would share a number.
    EXPECT_EQ(dm().GeraCodigo(GeradorNossoNumero(c.codigo)), 200002);
}

TEST_F(Cadastros, ContaObrigatoriosEConvenioSoDosBancosQueOPedem)
{
    ContaCorrente c;
    // Only the bank is filled in. Bank 7 is one that needs an agreement, which adds the third
    // field to the two required of an account in any case.
    c.banco = 7;  // 756
    Desfecho d = GravaConta(dm(), ModoCadastro::Inclusao, c, 3);
    EXPECT_EQ(d.campos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Disp."), QStringLiteral("Convênio")}));
    c.descricao = QStringLiteral("CAIXA");
    c.empVisualiza = QStringLiteral("1");
    c.banco = 3;  // 237: no agreement asked
    // An agreement left from before is not required for this bank, but the save must keep it and
    // not clear it.
    c.convenio = QStringLiteral("ANTIGO");
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, c, 3).ok());
    EXPECT_EQ(CarregaConta(dm(), c.codigo, 3)->convenio, QStringLiteral("ANTIGO"));

    // One character over the limit is enough for a refusal, so the text is neither cut short nor
    // left to fail as a database error.
    c.instrucoes = QString(TamanhoInstrucoes + 1, u'X');
    EXPECT_TRUE(GravaConta(dm(), ModoCadastro::Alteracao, c, 3).recusou()) << "too long for the column";

    // A cash box names no bank: -1 is stored for it and the portfolio stays null, yet it gets its
    // generators like any other account.
    ContaCorrente caixa;
    caixa.descricao = QStringLiteral("CAIXA LOJA");
    caixa.tipo = ContaTipoCaixa;
    caixa.empVisualiza = QStringLiteral("1");
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, caixa, 3).ok());
    EXPECT_EQ(valor(QStringLiteral("select cta_banco from conta where cta_codigo = ?"), {caixa.codigo}).toInt(), -1);
    EXPECT_TRUE(valor(QStringLiteral("select cta_carteira from conta where cta_codigo = ?"), {caixa.codigo}).isNull());
    EXPECT_TRUE(gerador(GeradorRetorno(caixa.codigo)));
}

TEST_F(Cadastros, ContaEmUsoNaoEExcluidaEGuardaSeusGeradores)
{
    ContaCorrente c = bancoDoBrasil();
    ASSERT_TRUE(GravaConta(dm(), ModoCadastro::Inclusao, c, 3).ok());
    // Each use comes with the statement that undoes it and the words expected in the refusal; %1
    // takes the account's code.
    const struct {
        const char *uso;
        const char *desfaz;
        const char *onde;
    } usos[] = {
        {"insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_valor) values (1, %1, 'C', 10)",
         "delete from bancocaixa", "movimentações (1)"},
        {"insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_valor, cta_codigo) values (1, 1, 1, 10, %1)",
         "delete from recpag", "títulos (1)"},
        {"insert into pessoa (pes_codigo, pes_natureza, pes_nome, cta_boleto) values (1, 1, 'ASSOC', %1)",
         "delete from pessoa", "associados (1)"},
    };
    for (const auto &u : usos) {
        dm().executa(QString::fromLatin1(u.uso).arg(c.codigo));
        const Desfecho d = ExcluiConta(dm(), c.codigo, QStringLiteral("Conta corrente"));
        EXPECT_TRUE(d.recusou()) << u.uso;
        // The use of each round was removed before the next began, so the count in brackets is
        // always 1.
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(u.onde))) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("\"Disp.Uso\""))) << "offers taking it out of use";
        EXPECT_EQ(valor(QStringLiteral("select count(*) from conta where cta_codigo = ?"), {c.codigo}).toInt(), 1);
        // A refused delete must leave the generators standing: dropping them before the check
        // would lose the numbering of an account that stays.
        EXPECT_TRUE(gerador(GeradorNossoNumero(c.codigo)));
        // A try block instead of EXPECT_THROW, because the database's own message is checked too.
        // ADD_FAILURE is reached only if the delete went through.
        try {
            dm().executa(QStringLiteral("delete from conta where cta_codigo = ?"), {c.codigo});
            ADD_FAILURE() << "the database let a used account go";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Essa conta está em uso"))) << e.what();
        }
        dm().executa(QString::fromLatin1(u.desfaz));
    }
    // Three refusals, three blocked deletes and not one log row: only a delete that happens is
    // recorded.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")).toInt(), 0);

    // Generators already gone do not keep an unused account.
    dm().executa(QStringLiteral("drop generator %1").arg(GeradorRemessa(c.codigo)));
    EXPECT_TRUE(ExcluiConta(dm(), c.codigo, QStringLiteral("Conta corrente")).ok());
    // The missing generator must not stop the others from being dropped.
    EXPECT_FALSE(gerador(GeradorNossoNumero(c.codigo)));
}

TEST_F(Cadastros, ListaDeContasPorEmpresaExataOuPelasContasDoUsuario)
{
    // The lists are chosen to catch a plain text search: 10 and 21 both contain the digit 1. The
    // fifth has a blank after the comma, which must not hide company 1.
    const std::pair<int, const char *> contas[] = {{1, "1"}, {2, "10"}, {3, "21"}, {4, "10,1"}, {5, "2, 1"}, {6, "2"}};
    for (const auto &[codigo, empresas] : contas)
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, emp_visualiza) values (?, 'C', ?)"),
                     {codigo, QString::fromLatin1(empresas)});
    EXPECT_EQ(codigos(ConsultaContas(), FiltroContasUsuario()), (QList<qint64>{1, 4, 5}))
        << "company 1 sees neither 10 nor 21";
    // With several companies in the session one match is enough: account 3 has 21, accounts 5 and
    // 6 have 2, and accounts 1, 2 and 4 have neither.
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("2,21");
    EXPECT_EQ(codigos(ConsultaContas(), FiltroContasUsuario()), (QList<qint64>{3, 5, 6}));

    // Account 2 belongs to company 10, which this session does not see, but it is listed once
    // granted by name; accounts 5 and 6 drop out because they were not.
    for (int c : {2, 3}) dm().executa(QStringLiteral("insert into colaboradorconta (col_codigo, cta_codigo) values (3, ?)"), {c});
    EXPECT_EQ(codigos(ConsultaContas(), FiltroContasUsuario()), (QList<qint64>{2, 3}))
        << "the user's own accounts take the place of the company filter";
}

TEST(ContaRegras, BancosCarteirasEConvenio)
{
    // Banks are known by their position from 0 to 9. Position 10 is past the end and gives an
    // empty code, not an error.
    EXPECT_EQ(CodigoBanco(9), QStringLiteral("033"));
    EXPECT_EQ(CodigoBanco(8), QStringLiteral("748"));
    EXPECT_TRUE(CodigoBanco(10).isEmpty());
    // An ASSERT, because the next line reads position 9 and must not run on a shorter list.
    ASSERT_EQ(BancosConta().size(), 10u);
    EXPECT_EQ(BancosConta()[9].item, QStringLiteral("033 - SANTANDER"));
    // The choices begin with an empty one, which is all that remains when no bank is chosen.
    EXPECT_EQ(CarteirasDoBanco(9), (QStringList{QString(), QStringLiteral("101")}));
    EXPECT_EQ(CarteirasDoBanco(ContaSemBanco), QStringList{QString()});
    // Runs from one below the first position to one past the last, so both ends are tried along
    // with every bank.
    for (int i = -1; i <= 10; ++i) EXPECT_EQ(BancoPedeConvenio(i), i == 1 || i == 7 || i == 8) << i;

    // The arguments are the stored list, what was ticked and the companies the user sees. Company
    // 2 is seen and not ticked, so it goes; company 5 is not seen, so it stays: 1,2,5 becomes 1,5.
    EXPECT_EQ(EmpresasVisualizaMescladas(QStringLiteral("1,2,5"), QStringLiteral("1"), {QStringLiteral("1"), QStringLiteral("2")}),
              QStringLiteral("1,5"))
        << "a company the user does not see stays";
    // With nothing stored, only the ticked ones remain, and 3,1 comes out as 1,3, not in the order
    // given.
    EXPECT_EQ(EmpresasVisualizaMescladas({}, QStringLiteral("3,1"), {QStringLiteral("1"), QStringLiteral("3")}),
              QStringLiteral("1,3"));
}

TEST(RegistrosFinanceiros, CodigosDosMeiosENaturezas)
{
    using namespace financeiro;
    // Two numbers can share a code: 1 and 6 both count as cash, 2 and 5 both as cheque. Type 7 has
    // no code and counts as neither.
    const struct {
        int tipo;
        const char *sigla;
        bool dinheiro, cheque;
    } meios[] = {{1, "DIN", true, false}, {2, "CHE", false, true}, {3, "CAR", false, false},
                 {5, "CHE", false, true}, {6, "DIN", true, false}, {7, "", false, false}};
    for (const auto &m : meios) {
        EXPECT_EQ(SiglaMeio(m.tipo), QString::fromLatin1(m.sigla)) << m.tipo;
        EXPECT_EQ(ContaComoDinheiro(m.tipo), m.dinheiro) << m.tipo;
        EXPECT_EQ(ContaComoCheque(m.tipo), m.cheque) << m.tipo;
    }
    EXPECT_EQ(DescricaoMeio(3), QStringLiteral("CARTÃO"));
    // 99 gives the same CR as 7, so a number outside the usual ones still gets a letter.
    const std::pair<int, const char *> letras[] = {{1, "M"}, {2, "R"}, {3, "F"}, {4, "A"}, {5, "C"},
                                                   {7, "CR"}, {8, "Z"}, {20, "EM"}, {99, "CR"}};
    for (const auto &[n, l] : letras) EXPECT_EQ(LetraNaturezaTitulo(n), QString::fromLatin1(l)) << n;
    const Money dez = *Money::fromBr(QStringLiteral("10,00"));
    // Credit keeps the sign and debit turns it, in small letters too. With no nature the result is
    // zero, so such an entry leaves a sum unchanged.
    EXPECT_EQ(ValorComSinal(QStringLiteral("C"), dez), dez);
    EXPECT_EQ(ValorComSinal(QStringLiteral("d"), dez), -dez);
    EXPECT_EQ(ValorComSinal(QString(), dez), Money());
    EXPECT_EQ(SemCaixa, -1);
}

/*
 * Exercises the company record, from its packed parameter string to its stored columns, and the
 * insertion of cheque issuers. The string tests need no database; the others run on one supplied
 * by the ComBanco base. A typical test takes the record built by completa(), saves it, then looks
 * at it twice: through CarregaEmpresa, as the program sees it, and through coluna(), as the column
 * holds it. SetUp creates the generators, the city and the cost centres that those records refer
 * to, since a save naming a missing one is refused. The closing fixture instead starts from
 * passwords already stored and prepares the key within the test.
 */
#include "bancoteste.h"
#include "duasmesas.h"
#include "senhasantigas.h"

#include "admin/configuracao.h"
#include "admin/emitente.h"
#include "admin/empresa.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/base/erros.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/custodia/chavecifra.h"

#include <QSqlQuery>

using namespace velkor;

// The flag string ----------------------------------------------------------

struct CasoParametro {
    // Each case pairs the values with the 17 characters they pack into. carne goes to position 1,
    // carterinha to position 2 and contratos[0] to contratos[6] to positions 11 to 17; positions 3
    // to 10 are written as "0".
    int carne;
    int carterinha;
    std::array<bool, 7> contratos;
    const char *texto;
};

TEST(ParametroEmpresa, CadaCombinacaoDeCaixas)
{
    // Seven rows set a single contract flag each, walking the "1" from position 11 to 17, so a
    // shifted or swapped position fails on its own row. The mixed rows check the whole layout: 6,
    // 4 and alternating flags give "64", eight zeros, then "1010101".
    const CasoParametro casos[] = {
        {0, 0, {}, "00000000000000000"},
        {1, 0, {}, "10000000000000000"},
        {7, 5, {}, "75000000000000000"},
        {0, 0, {true, false, false, false, false, false, false}, "00000000001000000"},
        {0, 0, {false, true, false, false, false, false, false}, "00000000000100000"},
        {0, 0, {false, false, true, false, false, false, false}, "00000000000010000"},
        {0, 0, {false, false, false, true, false, false, false}, "00000000000001000"},
        {0, 0, {false, false, false, false, true, false, false}, "00000000000000100"},
        {0, 0, {false, false, false, false, false, true, false}, "00000000000000010"},
        {0, 0, {false, false, false, false, false, false, true}, "00000000000000001"},
        {3, 2, {true, true, true, true, true, true, true}, "32000000001111111"},
        {6, 4, {true, false, true, false, true, false, true}, "64000000001010101"},
    };
    for (const CasoParametro &c : casos) {
        SCOPED_TRACE(c.texto);
        const ParametroEmpresa p{c.carne, c.carterinha, c.contratos};
        const QString texto = MontaParametroEmpresa(p);
        EXPECT_EQ(texto, QString::fromLatin1(c.texto));
        EXPECT_EQ(texto.size(), TamanhoParametroEmpresa);
        // Reading must undo writing exactly, so the two functions have to agree on every position;
        // changing the layout in one alone fails here.
        EXPECT_EQ(LeParametroEmpresa(texto), p);
    }
}

TEST(ParametroEmpresa, PosicaoFaltandoOuNaoDigitoLeZero)
{
    // Each text is read and written again, so the second column shows what the reader understood.
    // A non-digit counts as 0 but keeps its place: in "X3" the 3 is still position 2. In
    // "1000000000A1B1" the A and B fall on positions 11 and 13 and turn to 0, the 1s on 12 and 14
    // stay, and the missing 15 to 17 are filled with 0.
    const std::pair<const char *, const char *> casos[] = {
        {"", "00000000000000000"},
        {"2", "20000000000000000"},
        {"21000000001", "21000000001000000"},
        {"X3", "03000000000000000"},
        {"1000000000A1B1", "10000000000101000"},
        {"12999999991111111", "12000000001111111"},  // reserved positions written as "0"
    };
    for (const auto &[lido, gravado] : casos) {
        SCOPED_TRACE(lido);
        EXPECT_EQ(MontaParametroEmpresa(LeParametroEmpresa(QString::fromLatin1(lido))), QString::fromLatin1(gravado));
    }
}

// Companies on the database --------------------------------------------------

class EmpresaBanco : public velkor::teste::ComBanco {
protected:
    void SetUp() override
    {
        // The base goes first because banco() and dm(), used by the steps below, come from it.
        ComBanco::SetUp();
        instalacaoComChave();
        // Generators are DDL: created and committed on another connection.
        auto outra = banco().outraConexao();
        // Only GEN_ASSOCIADO_FILIAL of these four is expected in the list offered to the user. The
        // other three show that an existing generator outside that list is still valid.
        for (const char *g : {"GEN_TESTE_B", "GEN_TESTE_A", "OUTRO_GERADOR", "GEN_ASSOCIADO_FILIAL"})
            outra->executa(QStringLiteral("create sequence ") + QString::fromLatin1(g));
        // completa() points to city 5 and cost centre 3, and the minimal record to city 5 and
        // centre 1. Without these rows ConfirmaEmpresa would refuse both records before reaching
        // what the tests check.
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (5, 'LONDRINA', 'PR')"));
        // The statement works whether or not the centre already exists, so the fixture does not
        // depend on which centres the database starts with.
        for (int centro : {1, 3})
            dm().executa(QStringLiteral("update or insert into centrocusto (ctc_codigo, ctc_descricao) values (?, ?) "
                                        "matching (ctc_codigo)"),
                         {centro, QStringLiteral("CENTRO %1").arg(centro)});
    }
    void TearDown() override
    {
        // The installation file is set through a static call, so it would outlive this fixture and
        // carry over into the next test unless cleared here.
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    // Reads one column straight from the table, without the conversions CarregaEmpresa makes. The
    // column name is joined into the SQL because a bound parameter can stand only for a value, so
    // callers must pass fixed column names.
    QVariant coluna(int codigo, const QString &nome)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select ") + nome + QStringLiteral(" from empresa where emp_codigo = ?"),
                                   {codigo});
        // With no row, value(0) would be an invalid QVariant, whose isNull() is true. This check
        // keeps a missing company from passing as a null column. It is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(q.next());
        return q.value(0);
    }

    // Leaves codigo at zero, which makes a save insert a new company and fill in the code. Tests
    // for changes to an existing company reuse the saved object or set the code by hand.
    static Empresa completa()
    {
        Empresa e;
        e.razao = QStringLiteral("FUNERÁRIA CENTRAL LTDA");
        e.fantasia = QStringLiteral("CENTRAL");
        e.cnpj = QStringLiteral("11.222.333/0001-81");
        e.ie = QStringLiteral("123456");
        e.endereco = QStringLiteral("RUA DAS FLORES");
        e.numero = QStringLiteral("100A");
        e.complemento = QStringLiteral("SALA 2");
        e.bairro = QStringLiteral("CENTRO");
        e.cep = QStringLiteral("01.234-567");
        e.cidCodigo = 5;
        e.fone = QStringLiteral("(11) 3333-4444");
        e.fax = QStringLiteral("(11) 3333-5555");
        // Brazilian notation, with a comma before the cents. The parsed result is dereferenced
        // without a check, so the literal must stay a valid amount.
        e.vlrRemocao = *Money::fromBr(u"150,25");
        e.vlrTxAdesao = *Money::fromBr(u"30,10");
        e.global = true;
        e.ctcCodigo = 3;
        // Packs to "21", eight zeros and "1010001", the text the round-trip test expects in
        // emp_parametro.
        e.parametro = ParametroEmpresa{2, 1, {true, false, true, false, false, false, true}};
        e.colTarefa = 9;
        e.diasCarCad = 6;
        e.diasCarAtraso = 30;
        e.geradorAssoc = QStringLiteral("GEN_TESTE_A");
        e.alteraTxAdesao = true;
        e.docAuxAssociado = true;
        e.guiaConsulta = 2;
        e.mailSmtp = QStringLiteral("smtp.exemplo.com.br");
        e.mailUsuario = QStringLiteral("envio@exemplo.com.br");
        // Other tests look for this text, or its first four letters, in the stored column and in
        // the error log, so they must change along with it.
        e.mailSenha = QStringLiteral("Senh@Forte1");
        e.mailPorta = QStringLiteral("587");
        e.mailSsl = false;
        e.mailTls = true;
        return e;
    }
};

TEST_F(EmpresaBanco, SoGeradoresDeAssociadoListados)
{
    // The clinic's, the companies' and any other table's generators are no
    // choice for numbering members.
    EXPECT_EQ(CarregaGeradores(dm()),
              (QStringList{QStringLiteral("GEN_ASSOCIADO"), QStringLiteral("GEN_ASSOCIADO_FILIAL")}));
}

TEST_F(EmpresaBanco, SoGeradorExistenteComNomeSimplesEValido)
{
    // Validity is wider than the offered list: neither of these appears in CarregaGeradores, yet
    // both may be used.
    EXPECT_TRUE(GeradorValido(dm(), QStringLiteral("GEN_TESTE_A")));
    EXPECT_TRUE(GeradorValido(dm(), QStringLiteral("OUTRO_GERADOR")));
    // The lower-case name is refused although GEN_TESTE_A exists, so case counts. Names with a
    // space, a semicolon or a quote are refused even when they begin with an existing generator's
    // name.
    for (const char *nome : {"GEN_NAO_EXISTE", "gen_teste_a", "GEN_TESTE_A; drop table empresa", "", "GEN TESTE",
                             "GEN_TESTE_A\"", "RDB$1 OR 1=1"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(GeradorValido(dm(), QString::fromLatin1(nome)));
    }
}

TEST_F(EmpresaBanco, EmpresaCompletaVaiEVolta)
{
    Empresa e = completa();
    {
        // GravaEmpresa runs here inside a transaction that the caller opens and confirms, whereas
        // ConfirmaEmpresa is called without one. The inner block ends the transaction before the
        // company is read back.
        Transacao t(dm());
        GravaEmpresa(dm(), e);
        t.confirma();
    }
    ASSERT_GT(e.codigo, 0);
    // CarregaEmpresa returns an optional, so this comparison fails for a missing row as well as
    // for a differing field.
    EXPECT_EQ(CarregaEmpresa(dm(), e.codigo), e);
    // Null means active, and ExcluiEmpresa writes 0. A query for active companies therefore has to
    // accept null.
    EXPECT_TRUE(coluna(e.codigo, QStringLiteral("emp_situacao")).isNull()) << "empresa nova já é ativa";
    EXPECT_EQ(coluna(e.codigo, QStringLiteral("emp_parametro")).toString(), QStringLiteral("21000000001010001"));

    // The code is now set, so the same call updates the row instead of adding one. Emptying
    // contratos checks that cleared flags are written too, not only set ones.
    e.razao = QStringLiteral("OUTRA RAZÃO");
    e.mailSenha = QStringLiteral("nova");
    e.parametro.contratos = {};
    {
        Transacao t(dm());
        GravaEmpresa(dm(), e);
        t.confirma();
    }
    EXPECT_EQ(CarregaEmpresa(dm(), e.codigo), e);
}

// Two desks on a company: A writes only the fields it changed (the mail
// password compared in clear), each while B left it as A loaded it; a field
// both changed refuses A's save, naming it.
TEST_F(EmpresaBanco, EmpresaDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    Empresa e = completa();
    ASSERT_TRUE(ConfirmaEmpresa(dm(), e).ok());
    const int codigo = e.codigo;
    // The rule pairs a load with a save, and both take the connection as an argument, so either
    // desk can run them on its own connection.
    const teste::RegraDoRegistro<Empresa> regra{[codigo](TDm &banco) { return CarregaEmpresa(banco, codigo); },
                                         [](TDm &banco, Empresa &empresa) { return ConfirmaEmpresa(banco, empresa); }};
    auto outra = banco().outraConexao();
    // Each case gives a label, B's change, A's change, the refusal expected for A and a check of
    // the final row. An empty refusal means that A's save must go through, as in the first case,
    // where the desks touch different fields.
    const teste::CasoDuasMesas<Empresa> casos[] = {
        {"B mudou a fantasia, A a senha do e-mail", [](Empresa &x) { x.fantasia = QStringLiteral("NOVA FANTASIA"); },
         [](Empresa &x) { x.mailSenha = QStringLiteral("outra"); }, {},
         [](const Empresa &x) {
             EXPECT_EQ(x.fantasia, QStringLiteral("NOVA FANTASIA"));
             EXPECT_EQ(x.mailSenha, QStringLiteral("outra"));
         }},
        {"B e A mudaram o telefone", [](Empresa &x) { x.fone = QStringLiteral("(44) 3000-0001"); },
         [](Empresa &x) {
             x.fone = QStringLiteral("(44) 3000-0002");
             x.fax = QStringLiteral("(44) 3000-0003");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Telefone\"")),
         [](const Empresa &x) {
             EXPECT_EQ(x.fone, QStringLiteral("(44) 3000-0001"));
             EXPECT_NE(x.fax, QStringLiteral("(44) 3000-0003")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

TEST_F(EmpresaBanco, SenhaDoEmailGuardadaCifradaEMostradaEmClaro)
{
    Empresa e = completa();
    ASSERT_TRUE(ConfirmaEmpresa(dm(), e).ok());
    // Read raw, since CarregaEmpresa already returns the password in clear. The stored text must
    // not show even the beginning of the password, yet Criptografa called with "D" must give it
    // back whole.
    const QString gravada = coluna(e.codigo, QStringLiteral("emp_mailsenha")).toString();
    EXPECT_NE(gravada, e.mailSenha);
    EXPECT_FALSE(gravada.contains(QStringLiteral("Senh")));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), gravada), QStringLiteral("Senh@Forte1"));
    EXPECT_EQ(CarregaEmpresa(dm(), e.codigo)->mailSenha, QStringLiteral("Senh@Forte1"));

    // The mail account is built from a loaded company, so its password is already in clear. The
    // port is kept as text in Empresa and becomes a number here: "587" gives 587.
    const TInfoMailCliente conta = ContaEmailEmpresa(*CarregaEmpresa(dm(), e.codigo));
    EXPECT_EQ(conta.Mail_host, QStringLiteral("smtp.exemplo.com.br"));
    EXPECT_EQ(conta.Mail_Port, 587);
    EXPECT_EQ(conta.Mail_userName, QStringLiteral("envio@exemplo.com.br"));
    EXPECT_EQ(conta.Mail_password, QStringLiteral("Senh@Forte1"));
    EXPECT_TRUE(conta.Mail_TLS);
    EXPECT_FALSE(conta.Mail_SSL);
}

TEST_F(EmpresaBanco, VaziosGravamNuloOuZero)
{
    // Fills only the three required fields, so what the columns hold afterwards is how the save
    // stores a field left at its default.
    Empresa e;
    e.razao = QStringLiteral("MÍNIMA");
    e.ctcCodigo = 1;
    e.cidCodigo = 5;
    ASSERT_TRUE(ConfirmaEmpresa(dm(), e).ok());
    // Empty texts are stored as null rather than as empty strings, and so is the unset
    // emp_coltarefa, unlike the day counts below, which are stored as 0.
    for (const char *nulo : {"emp_coltarefa", "emp_fantasia", "emp_cnpj", "emp_mailsenha",
                             "emp_geradorassoc", "emp_fone"}) {
        SCOPED_TRACE(nulo);
        EXPECT_TRUE(coluna(e.codigo, QString::fromLatin1(nulo)).isNull());
    }
    for (const char *zero : {"emp_vlrremocao", "emp_vlrtxadesao", "emp_diascarcad", "emp_diascaratraso",
                             "emp_guiaconsulta", "emp_mailssl"}) {
        SCOPED_TRACE(zero);
        EXPECT_FALSE(coluna(e.codigo, QString::fromLatin1(zero)).isNull());
        EXPECT_EQ(coluna(e.codigo, QString::fromLatin1(zero)).toDouble(), 0.0);
    }
}

TEST_F(EmpresaBanco, RazaoCidadeECentroDeCustoObrigatorios)
{
    Empresa e;
    // All missing fields are reported in one refusal, in this order, both in the text and as
    // separate names in campos.
    Desfecho r = ConfirmaEmpresa(dm(), e);
    EXPECT_TRUE(r.recusou());
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Razão]\n[Cidade]\n[C.Custo]")));
    EXPECT_EQ(r.campos, (QStringList{QStringLiteral("Razão"), QStringLiteral("Cidade"), QStringLiteral("C.Custo")}));

    // A city code that names no city leaves the session without its company too.
    e = completa();
    e.cidCodigo = 77;
    r = ConfirmaEmpresa(dm(), e);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("A cidade 77 não está cadastrada."));
    // A refused insert must leave the code at zero; otherwise the caller would hold the code of a
    // company that was not stored.
    EXPECT_EQ(e.codigo, 0);

    // Nor a cost-centre code that names no centre: its automatic shares would be refused later.
    e = completa();
    e.ctcCodigo = 999;
    r = ConfirmaEmpresa(dm(), e);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("Centro de custo não encontrado."));
    // Covers the three refusals together. The count can be 0 only because the fixture's database
    // starts without companies.
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from empresa"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(EmpresaBanco, GeradorGuardadoQueSumiuFicaERecusaAGravacao)
{
    // Inserted by SQL because ConfirmaEmpresa would refuse a generator that does not exist. The
    // one-character emp_parametro is deliberate and is used by the last check.
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, ctc_codigo, emp_geradorassoc, "
                                "emp_parametro, cid_codigo) values (4, 'ANTIGA', 1, 'GEN_APAGADO', '1', 5)"));
    std::optional<Empresa> e = CarregaEmpresa(dm(), 4);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->geradorAssoc, QStringLiteral("GEN_APAGADO")) << "o nome guardado é mostrado, não o primeiro da lista";

    // Only the name changes, yet the stored generator is checked as well: the save is refused and
    // the row keeps its old name.
    e->razao = QStringLiteral("ANTIGA ALTERADA");
    const Desfecho r = ConfirmaEmpresa(dm(), *e);
    EXPECT_TRUE(r.recusou());
    EXPECT_TRUE(r.texto.contains(QStringLiteral("GEN_APAGADO")));
    EXPECT_EQ(coluna(4, QStringLiteral("emp_razao")).toString(), QStringLiteral("ANTIGA"));
    EXPECT_EQ(coluna(4, QStringLiteral("emp_geradorassoc")).toString(), QStringLiteral("GEN_APAGADO"));

    e->geradorAssoc = QStringLiteral("GEN_TESTE_B");
    EXPECT_TRUE(ConfirmaEmpresa(dm(), *e).ok());
    EXPECT_EQ(coluna(4, QStringLiteral("emp_geradorassoc")).toString(), QStringLiteral("GEN_TESTE_B"));
    // The short "1" loads as carne 1 with everything else zero. Had the field been written again
    // it would now be "10000000000000000", so the unchanged "1" proves that the save left it out.
    EXPECT_EQ(coluna(4, QStringLiteral("emp_parametro")).toString(), QStringLiteral("1"))
        << "o que o usuário não mudou não é regravado";
}

TEST_F(EmpresaBanco, ContratoNumeradoPeloGeradorDaEmpresa)
{
    // Companies 1 and 2 have a generator each; the third holds text that is not a generator name,
    // which a save would not accept, hence the direct insert.
    for (const auto &[codigo, gerador] : {std::pair{1, "GEN_TESTE_A"}, std::pair{2, "GEN_TESTE_B"},
                                          std::pair{3, "GEN_X' || 1"}})
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_geradorassoc) values (?, 'E', ?)"),
                     {codigo, QString::fromLatin1(gerador)});
    // Each company counts on its own: company 1 gets 1 and 2, then company 2 still starts at 1.
    // Both an unusable generator name and an unknown company end in ErroBanco rather than in a
    // number.
    EXPECT_EQ(GeraContratoEmpresa(dm(), 1), 1);
    EXPECT_EQ(GeraContratoEmpresa(dm(), 1), 2);
    EXPECT_EQ(GeraContratoEmpresa(dm(), 2), 1);
    EXPECT_THROW(GeraContratoEmpresa(dm(), 3), ErroBanco);
    EXPECT_THROW(GeraContratoEmpresa(dm(), 99), ErroBanco);
}

TEST_F(EmpresaBanco, AlterarEmpresaQueNaoExisteFalha)
{
    errosEsperados = true;
    Empresa e = completa();
    // A code set by hand makes the save an update of a row that is not there. It is answered as a
    // record deleted at another station, and the company must not be inserted again.
    e.codigo = 77;
    const Desfecho r = ConfirmaEmpresa(dm(), e);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, ExcluidoOutraEstacao());
    // The object holds its mail password in clear, and that text must not reach the error log.
    EXPECT_FALSE(logErro().contains(QStringLiteral("Senh@Forte1")));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from empresa"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0) << "nothing brought back";
}

TEST_F(EmpresaBanco, ExclusaoMarcaSituacaoZero)
{
    Empresa e = completa();
    ASSERT_TRUE(ConfirmaEmpresa(dm(), e).ok());
    // The row stays in the table: coluna() still finds it afterwards and reads 0 in emp_situacao.
    const Desfecho r = ExcluiEmpresa(dm(), e.codigo);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(coluna(e.codigo, QStringLiteral("emp_situacao")).toInt(), 0);
    EXPECT_EQ(r.texto, QStringLiteral("Exclusão efetuada com sucesso"));
}

// Cheque issuers ---------------------------------------------------------------

TEST_F(EmpresaBanco, EmitenteNovoComCarimbo)
{
    // The stamp is compared below with UsuarioLog() instead of a fixed text, so the session user
    // must stay the same until that check.
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    NovoEmitente em;
    em.banco = QStringLiteral("001");
    em.agencia = QStringLiteral("1234");
    em.conta = QStringLiteral("56789-0");
    em.nome = QStringLiteral("JOÃO D'ÁVILA");
    em.cpfCnpj = QStringLiteral("123.456.789-09");
    int codigo = 0;
    ASSERT_TRUE(InsereEmitente(dm(), em, codigo).ok());
    ASSERT_GT(codigo, 0);
    EXPECT_TRUE(mensagens.empty());
    QSqlQuery q = dm().executa(QStringLiteral("select emi_banco, emi_agencia, emi_conta, emi_nome, emi_cpfcnpj, "
                                              "emi_rgie, emi_microloggerou, emi_dthrgerou, emi_situacao "
                                              "from emitente where emi_codigo = ?"),
                               {codigo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("001"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1234"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("56789-0"));
    // The straight apostrophe typed in the name is stored as an acute accent, so a comparison with
    // this column has to use the stored form.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("JOÃO D´ÁVILA"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toString(), UsuarioLog());
    EXPECT_FALSE(q.value(7).isNull());
    EXPECT_EQ(q.value(8).toInt(), 1);
    // InsereEmitente is called without a surrounding transaction and must leave none open on the
    // shared connection.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(EmpresaBanco, EmitenteQueFalhaNaoGravaNadaEDevolveZero)
{
    NovoEmitente em;
    em.banco = QString(30, u'9');  // longer than the column
    // Starts at -1 so that the 0 expected below can only have been set by the call.
    int codigo = -1;
    const Desfecho r = InsereEmitente(dm(), em, codigo);
    EXPECT_EQ(codigo, 0);
    // The same text fails again: refused, saying why, without inviting a retry.
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("Erro ao cadastrar o emitente.\nO campo \"Banco\" aceita no máximo 20 "
                                      "caracteres; o texto digitado tem 30.\nAbrevie o texto e grave novamente."));
    EXPECT_EQ(r.caixa, int(MsgInformacao));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from emitente"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Stored by an earlier version ------------------------------------------------

class SenhasDeVersaoAnterior : public velkor::teste::ComBanco {
protected:
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }
};

TEST_F(SenhasDeVersaoAnterior, SmsESenhasDeEmailSeLeemDepoisDoPrimeiroInicio)
{
    // The order matters: the old values are in the database before the installation file is named
    // and the key prepared, as on a first start after an update. The reads come last.
    teste::GravaSenhasDeVersaoAnterior(dm());
    Instalacao::defineArquivo(banco().pasta() + QStringLiteral("/instalacao.ini"));
    const Desfecho d = PreparaChaveCifra(dm());
    // Stops the test on failure, since the loads below depend on the prepared key.
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(CarregaConfiguracao(dm())->webSms, teste::SmsAntigo);
    EXPECT_EQ(CarregaEmpresa(dm(), 901)->mailSenha, teste::SenhaEmailAntiga1);
    EXPECT_EQ(ContaEmailEmpresa(*CarregaEmpresa(dm(), 902)).Mail_password, teste::SenhaEmailAntiga2);
    // A company without a mail password must load with an empty one, not with an error or leftover
    // text.
    EXPECT_TRUE(CarregaEmpresa(dm(), 903)->mailSenha.isEmpty());
}

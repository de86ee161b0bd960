/*
 * Exercises the member record and its dependants against a test database: numbering, refusals, age
 * block, birth dates, billing day, and two desks editing one member. Most tests follow one path:
 * fill a record, edit the dependants' list in memory, save both with SalvaAssociado, then read
 * back through CarregaAssociado or plain SQL. The save returns a Desfecho that either succeeds,
 * perhaps with a notice, or refuses with a text and the captions of the fields at fault. Company,
 * age limit and contract generator come from the shared session, which the fixture sets before
 * each test and some tests change before saving. The last test stands apart: it builds its own
 * older database, updates it and compares the rows before and after.
 */
#include "bancoantigo.h"
#include "bancoteste.h"
#include "duasmesas.h"

#include "core/base/logerro.h"
#include "core/base/sessao.h"
#include "core/database/edicao.h"
#include "core/database/linhas.h"
#include "members/associado.h"
#include "members/dependentes.h"

#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {

// Fixture shared by the member tests. It prepares the session and the two rows the sample records
// point to, company 1 and kinship 1, and offers short helpers to query the database and to build
// valid records.
class Associado : public ComBanco {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it write to the session and insert
        // through dm().
        ComBanco::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        s.InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
        // With this generator the contract number equals the member's code.
        // ContratoPeloGeradorDaEmpresa replaces the name to try the others.
        s.InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
        // Zero turns the age block off, so a test meets it only after setting a limit of its own.
        s.InfoCfg.Cfg_idadeLimite = 0;
        // The 3 in emp_diascarcad is the grace given to new dependants, counted in months: a
        // registration on 01/03/2026 yields a grace date of 01/06/2026.
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (1, 'MATRIZ', 3)"));
        dm().executa(QStringLiteral("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')"));
    }

    // First column of the first row as a number. A query without rows gives -1, which no count can
    // return, while a null column comes out as 0.
    qint64 valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Like valor, but keeps the column's type and its null. A query without rows gives an invalid
    // QVariant, whose isNull() is also true, so a null check alone does not prove that the row
    // exists.
    QVariant campo(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    // Counts a member's events by their exact text, accents and capitals included.
    qint64 eventos(qint64 codigo, const QString &evento)
    {
        return valor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ? and pev_evento = ?"),
                     {codigo, evento});
    }

    // A member that the save accepts as it stands. Tests change one or two fields of it, so a
    // refusal can be traced to the field they changed. Its code is left unset, for the save to
    // fill in at an insert.
    static RegistroAssociado exemplo()
    {
        RegistroAssociado a;
        a.empresa = 1;
        // Typed in small letters on purpose: the save stores names in capitals, and the tests read
        // back MARIA DA SILVA.
        a.nome = QStringLiteral("maria da silva");
        a.endereco = QStringLiteral("RUA A");
        a.numero = QStringLiteral("10");
        a.cadastro = QDate(2026, 3, 1);
        a.nascimento = QDate(1980, 5, 20);
        a.qtdeParcelas = 12;
        // What an input mask leaves when nobody types in it: separators and blanks, no digits. The
        // save has to treat it as no postal code.
        a.cep = QStringLiteral("  .   -   ");
        a.fone = QStringLiteral("(44) 99999-0000");
        return a;
    }
    // A dependant that the list accepts: the name, a kinship that exists and a registration date
    // are each required by inclui or altera, and a test further down shows the refusal when one is
    // absent.
    static RegistroDependente dependente(const QString &nome)
    {
        RegistroDependente d;
        d.nome = nome;
        d.parentesco = 1;
        d.cadastro = QDate(2026, 3, 1);
        return d;
    }
};

}  // namespace

// Follows one member through insert, change and read-only mode, each step starting from what the
// previous one stored. The counts of events and audit rows are running totals, so the order of the
// steps matters.
TEST_F(Associado, IncluiAlteraELeMembroComTresDependentesNumaTransacao)
{
    RegistroAssociado a = exemplo();
    CadastroDependentes deps;
    // Code 0 stands for a member not saved yet: the list starts empty and its rows get the
    // member's code at the save.
    deps.carrega(dm(), 0, false);
    for (const char *nome : {"ana", "bruno", "carla"})
        ASSERT_TRUE(deps.inclui(dm(), 1, dependente(QString::fromLatin1(nome))).ok());
    // The record is passed by reference and the save fills in its code and contract, which the
    // checks below rely on.
    const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, &deps, QStringLiteral("Cadastro de associado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.isEmpty());
    ASSERT_GT(a.codigo, 0);
    EXPECT_EQ(a.contrato, a.codigo) << "GEN_ASSOCIADO: the contract is the code";
    // The save must close the transaction it opened; one left open would take in the statements
    // that follow.
    EXPECT_FALSE(dm().emTransacao());

    auto lido = CarregaAssociado(dm(), a.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(lido->situacao, Ativo);
    EXPECT_EQ(lido->dtCadAux, QDate::currentDate());
    EXPECT_EQ(lido->dtCancelamento, a.cadastro) << "starts as the registration date";
    EXPECT_TRUE(lido->cep.isEmpty()) << "an untouched mask is stored as null";
    EXPECT_EQ(lido->localCobranca, -1);
    // A holder's row names itself in pes_titular, so the column has to carry the code handed out
    // during this same insert.
    EXPECT_EQ(valor(QStringLiteral("select pes_titular from pessoa where pes_codigo = ? and pes_natureza = 1"),
                    {a.codigo}),
              a.codigo);
    EXPECT_EQ(eventos(a.codigo, QStringLiteral("INCLUSÃO DE CONTRATO")), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")), 0) << "the insert is not audited";

    CadastroDependentes salvos;
    salvos.carrega(dm(), a.codigo, false);
    ASSERT_EQ(salvos.linhas().size(), 3);
    // Dependants are numbered from 1 in the order they were added, so the third row, Carla, has
    // code 3.
    EXPECT_EQ(salvos.linhas()[2].codigo, 3);
    EXPECT_EQ(salvos.linhas()[2].nome, QStringLiteral("CARLA"));
    EXPECT_EQ(salvos.linhas()[0].pesCodigo, a.codigo) << "the new member's code at the save";
    EXPECT_EQ(salvos.linhas()[0].carencia, QDate(2026, 6, 1)) << "three months of the company's grace";
    EXPECT_EQ(salvos.linhas()[0].parentescoDescricao, QStringLiteral("FILHO"));

    // alter: the member, one dependant changed and another excluded
    lido->nome = QStringLiteral("MARIA DA SILVA SOUZA");
    // A copy is edited and handed back through altera together with its row index. The list can
    // then check the new values before it replaces its own row.
    RegistroDependente bruno = salvos.linhas()[1];
    bruno.nome = QStringLiteral("BRUNO LIMA");
    ASSERT_TRUE(salvos.altera(dm(), 1, 1, bruno).ok());
    EXPECT_EQ(salvos.perguntaExclusao(2), QStringLiteral("Deseja excluir dependente CARLA ?"));
    // Marks the row in memory. A second call on the same row would take the mark off again.
    salvos.alternaExclusao(2);
    EXPECT_EQ(eventos(a.codigo, QStringLiteral("EXCLUSÃO DE DEPENDENTE")), 0) << "written by the save only";
    const QString tela = QStringLiteral("Cadastro de associado - modo de alteração");
    // One call carries three changes: the holder's new name, Bruno's new name and Carla's
    // exclusion together with its event.
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, &salvos, tela).ok());
    EXPECT_EQ(CarregaAssociado(dm(), a.codigo)->nome, QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(eventos(a.codigo, QStringLiteral("EXCLUSÃO DE DEPENDENTE")), 1);
    QSqlQuery log = dm().executa(QStringLiteral("select log_acao, log_tela, log_sql from logsql"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("U"));
    EXPECT_EQ(log.value(1).toString(), tela);
    // The audit text holds the statement with its quotes turned into acute accents, so the search
    // uses ´ around the value.
    EXPECT_TRUE(log.value(2).toString().contains(QStringLiteral("pes_nome = ´MARIA DA SILVA SOUZA´"))) << log.value(2).toString().toStdString();
    // A single audit row for the whole save: the dependants' changes made in it add no row to
    // logsql.
    EXPECT_FALSE(log.next());

    CadastroDependentes depois;
    // The last argument chooses the view. With false the excluded dependants are filtered out;
    // with true they are listed with the excluido flag set. The row itself stays in the table
    // either way.
    depois.carrega(dm(), a.codigo, false);
    ASSERT_EQ(depois.linhas().size(), 2) << "the excluded one is left out";
    EXPECT_EQ(depois.linhas()[1].nome, QStringLiteral("BRUNO LIMA"));
    CadastroDependentes arquivo;
    arquivo.carrega(dm(), a.codigo, true);
    ASSERT_EQ(arquivo.linhas().size(), 3) << "the archive view lists it";
    EXPECT_TRUE(arquivo.linhas()[2].excluido);

    // read-only: nothing is written
    RegistroAssociado leitura = *CarregaAssociado(dm(), a.codigo);
    leitura.nome = QStringLiteral("OUTRO");
    // Read-only mode reports success although the name differs from the stored one. The checks
    // after it therefore look at the stored name and at the audit count, which stays at the 1 left
    // by the change above.
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Leitura, leitura, nullptr, tela).ok());
    EXPECT_EQ(CarregaAssociado(dm(), a.codigo)->nome, QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql")), 1);
}

// Proves that member, dependants and events form one unit: an error at the last dependant takes
// back the rows written before it.
TEST_F(Associado, FalhaNoTerceiroDependenteNaoDeixaAssociadoNemEvento)
{
    RegistroAssociado a = exemplo();
    CadastroDependentes deps;
    deps.carrega(dm(), 0, false);
    ASSERT_TRUE(deps.inclui(dm(), 1, dependente(QStringLiteral("ANA"))).ok());
    ASSERT_TRUE(deps.inclui(dm(), 1, dependente(QStringLiteral("BRUNO"))).ok());
    RegistroDependente terceiro = dependente(QStringLiteral("CARLA"));
    terceiro.rg = QString(40, u'9');  // longer than the column: the third insert fails
    // The list accepts the long text, since the column's size is not checked at this point. The
    // failure has to come from the save, which is the case under test.
    ASSERT_TRUE(deps.inclui(dm(), 1, terceiro).ok());
    const qint64 antes = valor(QStringLiteral("select count(*) from pessoa"));

    const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, &deps, QStringLiteral("Cadastro de associado"));
    // The same save fails again until the text changes: a refusal that says why.
    EXPECT_TRUE(d.recusou());
    // The text combines the step that failed, the caption of the field, its limit and the length
    // typed: 40 nines against a column of 20.
    EXPECT_EQ(d.texto, QStringLiteral("Erro ao incluir dependente.\nO campo \"RG\" aceita no máximo 20 caracteres; "
                                      "o texto digitado tem 40.\nAbrevie o texto e grave novamente."));
    // The code handed out during the failed save is taken back from the record too. With a
    // leftover code, the screen would hold a member that has no row.
    EXPECT_EQ(a.codigo, 0);
    EXPECT_FALSE(dm().emTransacao());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), antes);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente")), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento")), 0);
    // The user's text says what to correct; the error log keeps its own entry for the failed step.
    EXPECT_TRUE(logErro().contains(QStringLiteral("Erro ao incluir ou atualizar dependente")));
}

// The contract number comes from the generator named in the company's settings. The name is
// checked before use, and a refused name leaves no member behind.
TEST_F(Associado, ContratoPeloGeradorDaEmpresa)
{
    dm().executa(QStringLiteral("create sequence gen_contrato_filial"));
    // Starting the sequence at 700 keeps its numbers far from the low member codes of a new
    // database, so a contract taken from the wrong source shows at once.
    dm().executa(QStringLiteral("alter sequence gen_contrato_filial restart with 700"));
    // contratoIgualCodigo has a meaning only where aceito is true; the loop skips it for refused
    // names.
    struct Caso {
        const char *gerador;
        bool aceito;
        bool contratoIgualCodigo;
    };
    // Blanks around the name and the case of its letters do not matter. Refused are a generator
    // that does not exist, a text with more SQL behind the name, and an empty name.
    const Caso casos[] = {
        {"  gen_associado  ", true, true},
        {"GEN_CONTRATO_FILIAL", true, false},
        {"gen_contrato_filial", true, false},
        {"GEN_NAO_EXISTE", false, false},
        {"gen_associado,1) from rdb$database union select 1", false, false},
        {"", false, false},
    };
    for (const Caso &c : casos) {
        sessao().InfoEmp.Emp_geradorAssoc = QString::fromLatin1(c.gerador);
        RegistroAssociado a = exemplo();
        // Counted anew in each round, because the accepted cases before it have already added
        // members.
        const qint64 antes = valor(QStringLiteral("select count(*) from pessoa"));
        const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t"));
        EXPECT_EQ(d.ok(), c.aceito) << c.gerador;
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), antes + (c.aceito ? 1 : 0)) << c.gerador;
        if (!c.aceito) continue;
        if (c.contratoIgualCodigo) {
            EXPECT_EQ(a.contrato, a.codigo) << c.gerador;
        } else {
            // The two accepted spellings draw from the same sequence, so the second contract is
            // higher than the first. The test asks for a number above 700 rather than an exact
            // one.
            EXPECT_GT(a.contrato, 700) << c.gerador;
            EXPECT_NE(a.contrato, a.codigo) << c.gerador;
        }
        // Compares the stored contract with the one the save put in the record, so the number
        // shown on screen is the number in the database.
        EXPECT_EQ(valor(QStringLiteral("select pes_contrato from pessoa where pes_codigo = ? and pes_natureza = 1"),
                        {a.codigo}),
                  a.contrato);
    }
    sessao().InfoEmp.Emp_geradorAssoc.clear();
    EXPECT_TRUE(GeradorContratoEmpresa().isEmpty());
}

// Checks the decision alone, without saving: SituacaoAoGravar receives the mode, the record, the
// limit and the date, and returns the status and reason to be written.
TEST_F(Associado, LimiteDeIdade)
{
    // A fixed date makes the ages in the table hold on whatever day the tests run.
    const QDate hoje(2026, 12, 14);
    struct Caso {
        int limite;
        int anos;             // age today
        ModoCadastro modo;
        int situacao, motivo;  // status and reason loaded
        int situacaoGravada, motivoGravado;
    };
    const auto I = ModoCadastro::Inclusao;
    const auto A = ModoCadastro::Alteracao;
    // A member of exactly the limit's age stays active and one year more blocks: limit 70 lets 70
    // pass and stops 71. A limit of 0 blocks nobody, even at 95. When the limit rises to 80, a
    // member of 75 is released only if the age was the reason for the block. Blocks made by a user
    // or for unpaid fees, the funeral block, and a blocked status chosen at an insert stay as they
    // are.
    const Caso casos[] = {
        {70, 70, I, Ativo, 0, Ativo, 0},
        {70, 71, I, Ativo, 0, Bloqueado, IdadeExcedida},
        {70, 71, A, Ativo, 0, Bloqueado, IdadeExcedida},
        {0, 95, I, Ativo, 0, Ativo, 0},
        {80, 75, A, Bloqueado, IdadeExcedida, Ativo, 0},
        {80, 75, A, Bloqueado, BloqueadoPorUsuario, Bloqueado, BloqueadoPorUsuario},
        {80, 75, A, Bloqueado, MensalidadesPendentes, Bloqueado, MensalidadesPendentes},
        {80, 75, A, BloqueadoFuneral, 0, BloqueadoFuneral, 0},
        {80, 75, I, Bloqueado, 0, Bloqueado, 0},
    };
    for (const Caso &c : casos) {
        RegistroAssociado a;
        // The birthday falls on the test's today, so the age is complete that very day: 71 years
        // back gives 71, not 70.
        a.nascimento = hoje.addYears(-c.anos);
        a.situacao = c.situacao;
        // The reason as it was loaded tells an age block from the others; the status alone is
        // Bloqueado for each of them.
        a.natBloqueioCarregado = c.motivo;
        const SituacaoGravada s = SituacaoAoGravar(c.modo, a, c.limite, hoje);
        EXPECT_EQ(s.situacao, c.situacaoGravada) << c.limite << " " << c.anos << " " << c.motivo;
        EXPECT_EQ(s.motivo, c.motivoGravado) << c.limite << " " << c.anos << " " << c.motivo;
    }
    EXPECT_FALSE(IdadeLimiteExcedida(QDate(), 70, hoje)) << "no birth date, no block";
    EXPECT_EQ(TextoIdade(hoje.addYears(-30), hoje), QStringLiteral("30 anos"));
    // Ten days old is less than one full year, and the text is then empty instead of "0 anos".
    EXPECT_TRUE(TextoIdade(hoje.addDays(-10), hoje).isEmpty());
}

// The same rule through the real save, which takes the limit from the session and the date from
// the clock.
TEST_F(Associado, BloqueioPorIdadeAvisaEAoLiberarVoltaAtivo)
{
    sessao().InfoCfg.Cfg_idadeLimite = 70;
    RegistroAssociado a = exemplo();
    a.nascimento = QDate::currentDate().addYears(-71);
    const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t"));
    ASSERT_TRUE(d.ok());
    // A successful save can still carry a text. Here it is the notice that the member was stored
    // as blocked, so a caller should show the text even when ok() is true.
    EXPECT_EQ(d.texto, IdadeLimiteAviso);
    auto lido = CarregaAssociado(dm(), a.codigo);
    EXPECT_EQ(lido->situacao, Bloqueado);
    EXPECT_EQ(lido->natBloqueioCarregado, IdadeExcedida);

    // At 71 the member now fits under the limit of 75. The record read back carries the age
    // reason, and that lets the next save release him.
    sessao().InfoCfg.Cfg_idadeLimite = 75;
    const Desfecho liberado = SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t"));
    ASSERT_TRUE(liberado.ok());
    EXPECT_TRUE(liberado.texto.isEmpty());
    lido = CarregaAssociado(dm(), a.codigo);
    EXPECT_EQ(lido->situacao, Ativo);
    EXPECT_EQ(lido->natBloqueioCarregado, SemMotivo);
}

// A birth date is never after today: the holder's, his company partner's
// and a dependant's, typed at the include or changed, are refused naming
// "Nasc." and nothing is saved; one stored before and left as it was does not
// stop a save of other fields.
TEST_F(Associado, NascimentoDepoisDeHojeRecusadoSemGravarNada)
{
    // Taken from the clock because the save compares with the real current date; the cases sit on
    // both sides of that limit.
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char *nome;
        QDate nascimento, socio;
        bool aceito;
    };
    // Today is the last accepted date and tomorrow the first refused one. The last row keeps the
    // holder's date valid, so its refusal can come only from the partner's.
    const Caso casos[] = {
        {"born today", hoje, {}, true},
        {"born in 1945", {1945, 1, 1}, {}, true},
        {"born tomorrow", hoje.addDays(1), {}, false},
        {"born in 2045", hoje.addYears(19), {}, false},
        {"partner born tomorrow", {1945, 1, 1}, hoje.addDays(1), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 antes = valor(QStringLiteral("select count(*) from pessoa"));
        RegistroAssociado a = exemplo();
        a.nascimento = c.nascimento;
        a.socioNascimento = c.socio;
        const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t"));
        if (c.aceito) {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            continue;
        }
        EXPECT_TRUE(d.recusou());
        // The message quotes the offending date. That is the partner's where a case sets one, and
        // the holder's otherwise.
        const QDate futura = c.socio.isValid() ? c.socio : c.nascimento;
        EXPECT_EQ(d.texto, QStringLiteral("Data posterior a hoje em \"Nasc.\": %1.").arg(futura.toString(u"dd/MM/yyyy")));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), antes) << "nothing saved";
    }

    // Changed on a stored member: refused, and his row keeps what it had.
    RegistroAssociado a = exemplo();
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t")).ok());
    auto lido = CarregaAssociado(dm(), a.codigo);
    ASSERT_TRUE(lido);
    lido->nascimento = QDate(2045, 1, 1);
    // The phone is changed along with the bad date. Finding the old number afterwards proves that
    // the whole record was held back, not just the date.
    lido->fone = QStringLiteral("(44) 98888-0000");
    const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t"));
    EXPECT_TRUE(d.recusou());
    // Besides the message, the outcome lists the captions of the fields at fault.
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Nasc.")});
    EXPECT_EQ(campo(QStringLiteral("select pes_dtnascimento from pessoa where pes_codigo = ?"), {a.codigo}).toDate(),
              QDate(1980, 5, 20));
    EXPECT_EQ(campo(QStringLiteral("select pes_fone from pessoa where pes_codigo = ?"), {a.codigo}).toString(),
              QStringLiteral("(44) 99999-0000"));

    // A date stored before (by an older program) and left as loaded.
    dm().executa(QStringLiteral("update pessoa set pes_dtnascimento = '2045-01-01' where pes_codigo = ?"), {a.codigo});
    // Loading again makes 2045 the value the record started with. The save checks a birth date
    // against today only when it differs from the loaded one, so a change of phone goes through.
    lido = CarregaAssociado(dm(), a.codigo);
    lido->fone = QStringLiteral("(44) 98888-0000");
    EXPECT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());

    // The dependant: included or changed after today, refused naming the field.
    CadastroDependentes deps;
    deps.carrega(dm(), a.codigo, false);
    RegistroDependente novo = dependente(QStringLiteral("NETO"));
    novo.nascimento = hoje.addDays(1);
    // The list refuses the dependant at once, before the member's save, and takes in no row.
    Desfecho r = deps.inclui(dm(), 1, novo);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("Data posterior a hoje em \"Nasc.\": %1.").arg(novo.nascimento.toString(u"dd/MM/yyyy")));
    EXPECT_EQ(r.campos, QStringList{QStringLiteral("Nasc.")});
    EXPECT_TRUE(deps.linhas().isEmpty());
    novo.nascimento = QDate(1940, 3, 5);
    ASSERT_TRUE(deps.inclui(dm(), 1, novo).ok());
    // The list's own row must survive a refused change. The edit is made on a copy, and the row
    // still shows 1940 afterwards.
    RegistroDependente mudado = deps.linhas().at(0);
    mudado.nascimento = QDate(2040, 3, 5);
    EXPECT_TRUE(deps.altera(dm(), 1, 0, mudado).recusou());
    EXPECT_EQ(deps.linhas().at(0).nascimento, QDate(1940, 3, 5));
    // The holder still has the stored date of 2045 at this point, and being unchanged it does not
    // stop the dependant from being saved.
    lido = CarregaAssociado(dm(), a.codigo);
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, &deps, QStringLiteral("t")).ok());
    EXPECT_EQ(campo(QStringLiteral("select dep_dtnascimento from dependente where pes_codigo = ?"), {a.codigo}).toDate(),
              QDate(1940, 3, 5));
}

// Accented letters go to capitals with their accents, and an apostrophe is stored as an acute
// accent. The note keeps the letter case it was typed in.
TEST_F(Associado, TextoComAcentosEApostrofosEObservacaoInteira)
{
    RegistroAssociado a = exemplo();
    a.nome = QStringLiteral("joão d'ávila");
    a.endereco = QStringLiteral("RUA SANT'ANA");
    QString obs;
    // Fills the note to its exact limit with a running alphabet, so that a lost or shifted piece
    // would show in the comparison, which a single repeated letter could hide.
    for (int i = 0; i < TamanhoObservacao; ++i) obs += QChar(u'a' + i % 26);
    a.observacao = obs;
    const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t"));
    ASSERT_TRUE(d.ok()) << logErro().toStdString();
    auto lido = CarregaAssociado(dm(), a.codigo);
    EXPECT_EQ(lido->nome, QStringLiteral("JOÃO D´ÁVILA"));
    EXPECT_EQ(lido->endereco, QStringLiteral("RUA SANT´ANA"));
    EXPECT_EQ(lido->observacao, obs) << "kept whole on insert";

    // Only the last position changes. If the update cut the text one character earlier than the
    // insert, the Z would be gone.
    lido->observacao = obs.left(TamanhoObservacao - 1) + u'Z';
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    EXPECT_EQ(CarregaAssociado(dm(), a.codigo)->observacao, lido->observacao) << "and whole on update";

    // Text beyond the limit is cut without a refusal: the nine extra letters vanish and the first
    // TamanhoObservacao characters are stored.
    lido->observacao = obs + QStringLiteral("EXCEDENTE");
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    EXPECT_EQ(CarregaAssociado(dm(), a.codigo)->observacao, obs) << "one limit for both";
}

// A text the database refuses is named by the member editor's caption, on
// an insert as on a change, and nothing of the save is kept.
TEST_F(Associado, TextoRecusadoNomeiaOCampoDoCadastro)
{
    // A clean member stored beforehand. The change mode edits him, and the checks at the end use
    // him to show that nothing was added or altered.
    RegistroAssociado gravado = exemplo();
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, gravado, nullptr, QStringLiteral("t")).ok());
    // One row per refused text: digita puts it into the record, and the other fields are the
    // pieces the message must quote, with codigo as the character's Unicode number in hexadecimal.
    const struct {
        const char *nome;
        std::function<void(RegistroAssociado &)> digita;
        const char *texto, *campo, *caractere, *codigo;
    } casos[] = {
        {"observação", [](RegistroAssociado &a) { a.observacao = QStringLiteral("pagar em €"); }, "pagar em €", "Obs",
         "€", "20AC"},
        {"contato", [](RegistroAssociado &a) { a.contatoNome = QStringLiteral("ANA ≥ 1"); }, "ANA ≥ 1", "Contato", "≥",
         "2265"},
    };
    for (const auto &c : casos) {
        for (const ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
            SCOPED_TRACE(std::string(c.nome) + (modo == ModoCadastro::Inclusao ? " (inclusão)" : " (alteração)"));
            // Loaded again for each round, so the text refused in one round is not carried into
            // the next.
            RegistroAssociado a = modo == ModoCadastro::Inclusao ? exemplo() : *CarregaAssociado(dm(), gravado.codigo);
            c.digita(a);
            const Desfecho d = SalvaAssociado(dm(), modo, a, nullptr, QStringLiteral("t"));
            EXPECT_TRUE(d.recusou());
            // Compared from the end, because a line about the failed step may stand before this
            // sentence. The four values go into one arg call, which replaces them in a single
            // pass: a percent sign inside a typed text would not be taken for a placeholder.
            EXPECT_TRUE(d.texto.endsWith(
                QStringLiteral("Não é possível gravar \"%1\" no campo \"%2\": o caractere \"%3\" (U+%4) não existe "
                               "no conjunto de caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")
                    .arg(QString::fromUtf8(c.texto), QString::fromUtf8(c.campo), QString::fromUtf8(c.caractere),
                         QString::fromLatin1(c.codigo))))
                << d.texto.toStdString();
            // The user must see the caption from the screen, not the name of the database column.
            EXPECT_FALSE(d.texto.contains(QStringLiteral("pes_"))) << d.texto.toStdString();
            EXPECT_EQ(d.campos, QStringList{QString::fromUtf8(c.campo)}) << "the field the screen gives the focus";
            EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_natureza = 1")), 1);
            EXPECT_TRUE(CarregaAssociado(dm(), gravado.codigo)->observacao.isEmpty());
        }
    }
}

// What an office pastes into a member and his dependants: names copied from a
// PDF (accents apart from their letters), a dose in micrograms in a note the
// program writes in capitals. A character the set lacks in a dependant's note
// refuses the whole save, naming the field and the character.
TEST_F(Associado, TextoColadoDeUmPdfEMicrogramasSaoGravados)
{
    RegistroAssociado a = exemplo();
    // Each accent here is a separate combining mark after its letter. The save has to join the two
    // into one character, as the name read back below is compared with its composed form.
    a.nome = QStringLiteral("joa\u0303o conceic\u0327a\u0303o");
    CadastroDependentes deps;
    deps.carrega(dm(), 0, false);
    RegistroDependente filha = dependente(QStringLiteral("ana conceic\u0327a\u0303o"));
    // Under Unicode rules the capital of µ is a Greek letter, that of ÿ is Ÿ, and ß becomes SS.
    // The save leaves these three as typed while it raises the letters around them.
    filha.obs = QStringLiteral("vitamina b12 50 µg, ÿ, straße");
    ASSERT_TRUE(deps.inclui(dm(), 1, filha).ok());
    RegistroDependente filho = dependente(QStringLiteral("bruno"));
    // The ≥ sits in the second dependant, so the member and the first one are valid and still must
    // not remain. The list accepts the note, and the refusal comes from the save.
    filho.obs = QStringLiteral("dose ≥ 50 µg");
    ASSERT_TRUE(deps.inclui(dm(), 1, filho).ok());
    const qint64 antes = valor(QStringLiteral("select count(*) from pessoa"));

    Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, &deps, QStringLiteral("Cadastro de associado"));
    EXPECT_TRUE(d.recusou());
    // The quoted text is the one about to be written, already in capitals but with its µ, not the
    // one the user typed.
    EXPECT_EQ(d.texto, QStringLiteral("Erro ao incluir dependente.\nNão é possível gravar \"DOSE ≥ 50 µG\" no campo "
                                      "\"Obs\": o caractere \"≥\" (U+2265) não existe no conjunto de caracteres do "
                                      "banco de dados.\nTroque-o ou apague-o e grave novamente."));
    EXPECT_EQ(a.codigo, 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), antes);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente")), 0);

    filho.obs = QStringLiteral("dose >= 50 µg");
    // The list keeps its rows after a refused save. Correcting row 1 is enough to save the same
    // member and list again as an insert.
    ASSERT_TRUE(deps.altera(dm(), 1, 1, filho).ok());
    d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, &deps, QStringLiteral("Cadastro de associado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(CarregaAssociado(dm(), a.codigo)->nome, QStringLiteral("JOÃO CONCEIÇÃO"));
    CadastroDependentes salvos;
    salvos.carrega(dm(), a.codigo, false);
    ASSERT_EQ(salvos.linhas().size(), 2);
    EXPECT_EQ(salvos.linhas()[0].nome, QStringLiteral("ANA CONCEIÇÃO"));
    EXPECT_EQ(salvos.linhas()[0].obs, QStringLiteral("VITAMINA B12 50 µG, ÿ, STRAßE"));
    EXPECT_EQ(salvos.linhas()[1].obs, QStringLiteral("DOSE >= 50 µG"));
}

// Values the screen cannot show must outlive a save: a picture that does not decode and a
// cancellation reason that is not in the list.
TEST_F(Associado, FotoIlegivelEMotivoForaDaListaSaoMantidos)
{
    RegistroAssociado a = exemplo();
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t")).ok());
    // The length is given because the literal opens with a zero byte, where a length worked out
    // from the text would stop. It has 19 bytes, and the 20 takes in the closing zero as well.
    const QByteArray estranha("\x00\x01nao e uma imagem\xff", 20);
    dm().executa(QStringLiteral("update pessoa set pes_foto = ?, mco_codigo = 55 where pes_codigo = ? and "
                                "pes_natureza = 1"),
                 {estranha, a.codigo});
    auto lido = CarregaAssociado(dm(), a.codigo);
    ASSERT_EQ(lido->foto, estranha);
    // The reason read from the database is kept in motivoCarregado, apart from the one selected on
    // screen. That lets the save tell "nothing selected because it is unknown" from a real choice,
    // and 55 is kept.
    EXPECT_EQ(lido->motivoCarregado, 55);
    lido->motivoCancelamento = 0;  // the reason list lacks 55: no entry selected
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    lido = CarregaAssociado(dm(), a.codigo);
    EXPECT_EQ(lido->foto, estranha);
    EXPECT_EQ(lido->motivoCarregado, 55);

    // Emptying the picture is a deliberate removal, unlike a picture that cannot be decoded, and
    // the column becomes null.
    lido->foto.clear();  // "Desvincular"
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    EXPECT_TRUE(campo(QStringLiteral("select pes_foto from pessoa where pes_codigo = ? and pes_natureza = 1"),
                      {a.codigo})
                    .isNull());
}

// Works on the list of a stored member: how numbers are given, which rows and changes are refused,
// and which events a save writes for rows that were marked and unmarked.
TEST_F(Associado, DependentesNumeradosSemReusoEEventosSoNaGravacao)
{
    RegistroAssociado a = exemplo();
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t")).ok());
    // Inserted by SQL to get rows the list would not make itself: number 3 is already excluded,
    // and none has a kinship or a registration date. Each has 2 removals, a count the later save
    // must not reset.
    for (int i = 1; i <= 3; ++i)
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_excluido, "
                                    "dep_qtderemocao) values (?, ?, ?, ?, 2)"),
                     {a.codigo, i, QStringLiteral("DEP %1").arg(i), i == 3 ? 1 : 0});
    CadastroDependentes deps;
    deps.carrega(dm(), a.codigo, false);
    ASSERT_EQ(deps.linhas().size(), 2);
    EXPECT_EQ(deps.ultimoCodigo(), 3) << "the excluded number counts";
    EXPECT_EQ(UltimoCodigoDependente(dm(), a.codigo), 3);

    EXPECT_TRUE(deps.inclui(dm(), 1, dependente(QStringLiteral(" "))).recusou()) << "the name is mandatory";
    {
        // A fresh database has no kinships: the dependant is refused, never
        // saved as "NÃO ENCONTRADO".
        RegistroDependente semParentesco = dependente(QStringLiteral("SEM PARENTESCO"));
        semParentesco.parentesco = 0;
        const Desfecho d = deps.inclui(dm(), 1, semParentesco);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, SemParentesco);
        // The kinship is required when changing a row as well as when adding one, and neither
        // refusal alters the list.
        EXPECT_TRUE(deps.altera(dm(), 1, 0, semParentesco).recusou());
        ASSERT_EQ(deps.linhas().size(), 2);
    }
    ASSERT_TRUE(deps.inclui(dm(), 1, dependente(QStringLiteral("NOVO A"))).ok());
    ASSERT_TRUE(deps.inclui(dm(), 1, dependente(QStringLiteral("NOVO B"))).ok());
    // Numbering goes on from 3, the excluded dependant's number, although that row is not in the
    // list. Reusing 3 would clash with the row still in the table.
    EXPECT_EQ(deps.linhas()[2].codigo, 4);
    EXPECT_EQ(deps.linhas()[3].codigo, 5);
    // Row 2 is NOVO A, which was never stored. Unlike a stored row it is dropped from the list
    // instead of being marked, so NOVO B moves up from index 3 to 2.
    deps.alternaExclusao(2);  // added and deleted again: no row, no event
    ASSERT_EQ(deps.linhas().size(), 3);
    // DEP 1 ends as it began, but both steps are remembered, and the save writes one event for the
    // exclusion and one for its cancellation.
    deps.alternaExclusao(0);
    deps.alternaExclusao(0);  // excluded and restored
    // This row came from the SQL insert without kinship or date. It gets the kinship first, so the
    // refusal that follows is due to the date alone.
    RegistroDependente d1 = deps.linhas()[0];
    d1.parentesco = 1;
    EXPECT_FALSE(deps.altera(dm(), 1, 0, d1).ok()) << "no registration date: refused";
    d1.cadastro = QDate(2026, 1, 10);
    ASSERT_TRUE(deps.altera(dm(), 1, 0, d1).ok());

    // cancelled editor: nothing reaches the database
    EXPECT_TRUE(deps.pendente());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pev_evento like '%DEPENDENTE%'")), 0);

    RegistroAssociado lido = *CarregaAssociado(dm(), a.codigo);
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, lido, &deps, QStringLiteral("t")).ok());
    QSqlQuery q = dm().executa(QStringLiteral("select dep_codigo, dep_nome, dep_foto, dep_qtderemocao from dependente "
                                              "where pes_codigo = ? order by dep_codigo"),
                               {a.codigo});
    // The query does not filter excluded rows, so number 3 is expected among the codes.
    QList<int> codigos;
    while (q.next()) {
        codigos << q.value(0).toInt();
        if (q.value(0).toInt() == 4) {
            EXPECT_TRUE(q.value(2).isNull()) << "no picture: null, not the placeholder";
        }
        if (q.value(0).toInt() == 1) {
            EXPECT_EQ(q.value(3).toInt(), 2) << "the removals count is kept";
        }
    }
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro. In the values, NOVO B held 5 in the list but is stored as 4, since
    // NOVO A was dropped.
    EXPECT_EQ(codigos, (QList<int>{1, 2, 3, 4})) << "NOVO B takes the number after the highest stored";
    EXPECT_EQ(eventos(a.codigo, QStringLiteral("EXCLUSÃO DE DEPENDENTE")), 1);
    EXPECT_EQ(eventos(a.codigo, QStringLiteral("CANCELAMENTO DE EXCLUSÃO DE DEPENDENTE")), 1);
}

// Two desks on a member with two dependants: A writes only the fields and
// dependants' fields it changed, each while B left it as A loaded it; a
// field both changed refuses A's whole save, naming it, and writes nothing.
TEST_F(Associado, MembroDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    RegistroAssociado novo = exemplo();
    CadastroDependentes iniciais;
    iniciais.carrega(dm(), 0, false);
    ASSERT_TRUE(iniciais.inclui(dm(), 1, dependente(QStringLiteral("ANA"))).ok());
    ASSERT_TRUE(iniciais.inclui(dm(), 1, dependente(QStringLiteral("BIA"))).ok());
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, novo, &iniciais, QStringLiteral("t")).ok());
    const qint64 codigo = novo.codigo;
    // What one desk holds open: the member and his dependants, loaded together and saved in one
    // call.
    struct Tela {
        RegistroAssociado membro;
        CadastroDependentes dependentes;
    };
    // Tells the two-desk helper how to load a screen and how to save it. Loading gives no value
    // when the member is not found.
    const teste::RegraDoRegistro<Tela> regra{
        [codigo](TDm &banco) -> std::optional<Tela> {
            auto a = CarregaAssociado(banco, codigo);
            if (!a) return std::nullopt;
            Tela t{*a, {}};
            t.dependentes.carrega(banco, codigo, false);
            return t;
        },
        [](TDm &banco, Tela &t) {
            return SalvaAssociado(banco, ModoCadastro::Alteracao, t.membro, &t.dependentes, QStringLiteral("t"));
        }};
    // Changes one dependant the way the editor does: copy the row, apply the change, hand it back
    // to the list. Row 0 is ANA and row 1 is BIA, the order in which they were added.
    const auto muda = [](Tela &t, int linha, const std::function<void(RegistroDependente &)> &mudanca) {
        RegistroDependente d = t.dependentes.linhas()[linha];
        mudanca(d);
        EXPECT_TRUE(t.dependentes.altera(Dm(), 1, linha, d).ok());
    };
    // The second desk needs a connection of its own to act as a separate session on the same
    // database.
    auto outra = banco().outraConexao();
    // Each case gives desk B's edit, desk A's edit, the refusal expected for A (empty when both
    // edits fit together) and the check of the result.
    const teste::CasoDuasMesas<Tela> casos[] = {
        {"B mudou o fone e o da ANA, A o e-mail e o nome da BIA",
         [&](Tela &t) {
             t.membro.fone = QStringLiteral("(44) 3000-2222");
             muda(t, 0, [](RegistroDependente &d) { d.fone = QStringLiteral("(44) 3000-3333"); });
         },
         [&](Tela &t) {
             // Typed in small letters; the check below expects it in capitals, as the save stores
             // it.
             t.membro.email = QStringLiteral("membro@exemplo.com");
             muda(t, 1, [](RegistroDependente &d) { d.nome = QStringLiteral("BEATRIZ"); });
         },
         {},
         [](const Tela &t) {
             EXPECT_EQ(t.membro.fone, QStringLiteral("(44) 3000-2222"));
             EXPECT_EQ(t.membro.email, QStringLiteral("MEMBRO@EXEMPLO.COM"));
             EXPECT_EQ(t.dependentes.linhas()[0].fone, QStringLiteral("(44) 3000-3333"));
             EXPECT_EQ(t.dependentes.linhas()[1].nome, QStringLiteral("BEATRIZ"));
         }},
        {"B e A mudaram o nome do membro", [](Tela &t) { t.membro.nome = QStringLiteral("JOSE DA SILVA"); },
         [](Tela &t) {
             t.membro.nome = QStringLiteral("JOSE SOUZA");
             // Desk B did not touch the mobile number, so this field alone would be saved. It is
             // here to show that the conflict on the name holds back A's other edits too.
             t.membro.celular = QStringLiteral("(44) 99999-1111");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Nome\"")),
         [](const Tela &t) {
             EXPECT_EQ(t.membro.nome, QStringLiteral("JOSE DA SILVA"));
             EXPECT_NE(t.membro.celular, QStringLiteral("(44) 99999-1111")) << "nothing of the refused save";
         }},
        {"B e A mudaram o nome da ANA",
         [&](Tela &t) { muda(t, 0, [](RegistroDependente &d) { d.nome = QStringLiteral("ANA MARIA"); }); },
         [&](Tela &t) {
             // The conflict lies in a dependant, and the holder's mobile number must still stay
             // unsaved: member and list are refused together. The message names the dependant by
             // the name A typed, ANA PAULA.
             t.membro.celular = QStringLiteral("(44) 99999-1111");
             muda(t, 0, [](RegistroDependente &d) { d.nome = QStringLiteral("ANA PAULA"); });
         },
         AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Nome"), QStringLiteral("ANA PAULA"),
                                           QStringLiteral("Dependentes"))),
         [](const Tela &t) {
             EXPECT_EQ(t.dependentes.linhas()[0].nome, QStringLiteral("ANA MARIA"));
             EXPECT_NE(t.membro.celular, QStringLiteral("(44) 99999-1111")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

// Type 0 is checked as a CPF and type 1 as a CNPJ. Number of digits and check digits have separate
// messages, and a blank field or an untouched mask passes.
TEST_F(Associado, DocumentoConferidoPeloTipo)
{
    struct Caso {
        int tipo;
        const char *documento;
        const char *recusa;  // empty: accepted
    };
    // The valid CPF shows the arithmetic: the first nine digits with weights 10 to 2 add up to
    // 295, which leaves 9 when divided by 11, so the digit is 11 - 9 = 2. With that digit and
    // weights 11 to 2 the sum is 347, which leaves 6 and gives 5. The ending must be 25, and 24 is
    // refused.
    const Caso casos[] = {
        {0, "", ""},
        {0, "   .   .   -  ", ""},
        {0, "529.982.247-25", ""},
        {0, "529.982.247-24", "CPF inválido, por favor verifique."},
        {0, "529.982.247", "CPF com quantidade de dígitos incorreta."},
        {1, "11.222.333/0001-81", ""},
        {1, "11.222.333/0001-80", "CNPJ Inválido. Verifique!"},
        {1, "11.222.333/0001", "CNPJ com quantidade de dígitos incorreta."},
    };
    for (const Caso &c : casos) {
        const Desfecho d = ConfereDocumento(c.tipo, QString::fromUtf8(c.documento));
        EXPECT_EQ(d.texto, QString::fromUtf8(c.recusa)) << c.documento;
        EXPECT_EQ(d.ok(), QString::fromUtf8(c.recusa).isEmpty()) << c.documento;
    }
}

// The billing day is the member's choice: the date typed at enrolment gives
// it, a save that leaves the date (or moves it to another date standing for
// the day, a shorter month's end) keeps it, another day typed is the new one;
// a save of other fields never overwrites the day another desk changed.
TEST_F(Associado, DiaDeCobrancaSegueOVencimentoDigitado)
{
    RegistroAssociado a = exemplo();
    // January has 31 days, so the date can give the highest billing day. Months that end earlier
    // then have to stand for it.
    a.vencimento = QDate(2027, 1, 31);
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t")).ok());
    // Reads the column anew at each call. A null day would show as 0.
    const auto dia = [&] {
        return valor(QStringLiteral("select pes_diacobranca from pessoa where pes_codigo = ? and pes_natureza = 1"),
                     {a.codigo});
    };
    EXPECT_EQ(dia(), 31);
    EXPECT_EQ(a.diaCobranca, 31);

    struct Caso {
        QDate vencimento;
        int dia;
    };
    // From 31: a 30-day month's end and 28/02 stand for it; a day typed is the day.
    const Caso casos[] = {{{2027, 4, 30}, 31}, {{2027, 2, 28}, 31}, {{2028, 2, 29}, 31},
                          {{2027, 5, 30}, 30}, {{2027, 6, 30}, 30}, {{2027, 3, 15}, 15}};
    // The cases form a chain, each starting from the day the one before left. 30/04 keeps 31
    // because it is the end of its month, whereas 30/05 is not, so it sets 30. After that, 30/06
    // gives 30 because the day is already 30; from 31 it would have kept 31.
    for (const Caso &c : casos) {
        auto lido = CarregaAssociado(dm(), a.codigo);
        lido->vencimento = c.vencimento;
        // The day worked out before the save must equal the one stored by it, or the screen would
        // show one day and the member be billed on another.
        EXPECT_EQ(DiaCobrancaDoRegistro(*lido), c.dia) << "o dia que \"Dia\" mostra";
        ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
        EXPECT_EQ(dia(), c.dia) << c.vencimento.toString().toStdString();
    }

    // Day 30 on 28/02 as the billing-day change leaves it: a phone changed keeps both.
    dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 30, pes_dtvencimento = '2027-02-28' "
                                "where pes_codigo = ? and pes_natureza = 1"),
                 {a.codigo});
    auto lido = CarregaAssociado(dm(), a.codigo);
    // The date says 28 and the day says 30. February's end stands for 30, so the record does not
    // fall back to the date's own day.
    EXPECT_EQ(DiaCobrancaDoRegistro(*lido), 30);
    // Another desk changes the day meanwhile: this save of the phone leaves it.
    dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 20, pes_dtvencimento = '2027-02-20' "
                                "where pes_codigo = ? and pes_natureza = 1"),
                 {a.codigo});
    // This record was loaded before the second update and still holds day 30 and 28/02. Only the
    // phone differs from what was loaded, so the save must not write its old day and date over the
    // new ones.
    lido->fone = QStringLiteral("(44) 98888-1111");
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    EXPECT_EQ(dia(), 20);
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ? and pes_natureza = 1"),
                    {a.codigo})
                  .toDate(),
              QDate(2027, 2, 20));

    // A member stored without a day takes his date's at his next save.
    dm().executa(QStringLiteral("update pessoa set pes_diacobranca = null where pes_codigo = ? and pes_natureza = 1"),
                 {a.codigo});
    // With no day stored, the record falls back to the day of its due date, 20/02. The next save,
    // even one for the phone only, writes that 20 to the column.
    lido = CarregaAssociado(dm(), a.codigo);
    EXPECT_EQ(DiaCobrancaDoRegistro(*lido), 20);
    lido->fone = QStringLiteral("(44) 97777-2222");
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Alteracao, *lido, nullptr, QStringLiteral("t")).ok());
    EXPECT_EQ(dia(), 20);
}

// A date typed in the record gives the day weighed against the day he has:
// when another desk's billing-day change moved the day and left the date as
// it was (31 to 30 on 30/04), the save refuses naming "Dia" and writes
// nothing, instead of a date on one day and a day the date no longer tells.
// A save that leaves the date keeps that desk's day.
TEST_F(Associado, VencimentoDigitadoNaoPassaPorCimaDoDiaDeOutraMesa)
{
    RegistroAssociado a = exemplo();
    a.vencimento = QDate(2027, 4, 30);
    ASSERT_TRUE(SalvaAssociado(dm(), ModoCadastro::Inclusao, a, nullptr, QStringLiteral("t")).ok());
    struct Caso {
        const char *nome;
        QDate digitado;  // invalid: the phone changed
        bool recusa;
    };
    // The screen was loaded with day 31 on 30/04. The dates typed mean 31 for 31/05, again 31 for
    // 30/06 as a month's end, and 30 for 30/05. Each is refused, even the last, which matches the
    // other desk's day, because the day it was weighed against has changed.
    const Caso casos[] = {
        {"outro dia digitado", {2027, 5, 31}, true},
        {"fim de mês", {2027, 6, 30}, true},
        {"o dia da outra mesa", {2027, 5, 30}, true},
        {"só o fone", {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts day and date back before each case, so that no case depends on the one before it.
        dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 31, pes_dtvencimento = '2027-04-30' "
                                    "where pes_codigo = ? and pes_natureza = 1"),
                     {a.codigo});
        RegistroAssociado tela = *CarregaAssociado(dm(), a.codigo);
        // The other desk's change, made after the screen was loaded. The date stays at 30/04,
        // which can stand for 31 as well as 30, so only the day column shows the conflict.
        dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 30 where pes_codigo = ? and pes_natureza = 1"),
                     {a.codigo});
        if (c.digitado.isValid())
            tela.vencimento = c.digitado;
        else
            tela.fone = QStringLiteral("(44) 98888-1111");
        const Desfecho d = SalvaAssociado(dm(), ModoCadastro::Alteracao, tela, nullptr, QStringLiteral("t"));
        EXPECT_EQ(d.recusou(), c.recusa) << d.texto.toStdString();
        if (c.recusa) {
            EXPECT_EQ(d.texto, AlteradoOutraEstacao(QStringLiteral("\"Dia\"")));
        }
        // The same result is expected in the refused cases and in the accepted one: the date as it
        // was and the other desk's day 30.
        const RegistroAssociado gravado = *CarregaAssociado(dm(), a.codigo);
        EXPECT_EQ(gravado.vencimento, QDate(2027, 4, 30));
        EXPECT_EQ(gravado.diaCobranca, 30);
    }
}

namespace {
// Every column of a table's rows but the ones named, by key, as text: what
// a run must leave as it found it.
QMap<QString, QVariantMap> linhasSem(TDm &dm, const QString &sql, const QStringList &chave, const QStringList &fora)
{
    // A sorted map makes two snapshots comparable whatever order the database returns the rows in.
    QMap<QString, QVariantMap> r;
    QSqlQuery q = dm.executa(sql);
    while (q.next()) {
        QVariantMap linha;
        QStringList k;
        for (int i = 0; i < q.record().count(); ++i) {
            // Column names are raised to capitals here, so callers must pass both lists in
            // capitals or nothing will match.
            const QString nome = q.record().fieldName(i).toUpper();
            // The key parts are joined in the order of the query's columns, not in the order of
            // chave.
            if (chave.contains(nome)) k << q.value(i).toString();
            if (!fora.contains(nome)) linha.insert(nome, q.value(i));
        }
        // A second row with the same key would replace the first, so chave must identify a row
        // completely. For pessoa that takes the nature besides the code: a member and a supplier
        // below share code 1.
        r.insert(k.join(u'/'), linha);
    }
    return r;
}
}  // namespace

// The birth dates an earlier version stored in the future ("010145" kept as
// 2045) go back 100 years when the database is updated: the holder's, the
// company partner's, the dependants' (a deleted one too) and the staff's.
// Each member's change is an event shown on his record, each staff change an
// audit row; the update tells the office how many and which holders are now
// past the age limit. Today's date, past dates, a supplier's date and every
// other column stay as they were.
TEST(NascimentoNoFuturo, AtualizacaoLevaCemAnosParaTrasERegistraCadaTroca)
{
    // Uses a database of its own rather than the fixture's, because the rows have to be in place
    // before the update runs.
    teste::BancoAntigo antigo(268);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    const QDate hoje = QDate::currentDate();
    const auto br = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // Counted from the current year so that the dates lie ahead whenever the test runs. The
    // holder's, 19 years ahead, becomes 81 years back, which is past the limit of 75.
    const QDate titular = QDate(hoje.year() + 19, 1, 1), socio = QDate(hoje.year() + 14, 3, 2);
    // Tomorrow is the nearest date that counts as future. 29/02/2044 checks the leap day, as 1944
    // has one too.
    const QDate filho = hoje.addDays(1), excluido = QDate(hoje.year() + 4, 7, 7), colaborador = QDate(2044, 2, 29);
    // A hundred years back would still leave this date 73 years ahead, so it must go back 200, to
    // 27 years ago. That is under the age limit, and his contract is left out of the notice.
    const QDate seculos = QDate(hoje.year() + 173, 6, 1);  // typed with four digits, two centuries off
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("update config set cfg_idadelimite = 75 where cfg_codigo = 1"));
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia) values (1, 'MATRIZ')"));
        const QString pessoa = QStringLiteral(
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao, "
            "pes_dtnascimento, pes_socionome, pes_sociodtnasc, pes_dtvencimento, pes_dtcadastro) "
            "values (?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?)");
        // An empty value that still carries the date type, for the rows without a partner.
        const QVariant semData(QMetaType::fromType<QDate>());
        // The due date also lies in the future and must stay: the update has to go by the birth
        // date columns, not by whatever date is ahead of today. The staff's admission dates below
        // serve the same purpose.
        const QDate vencimento = hoje.addYears(2), cadastro(2020, 5, 4);
        dm.executa(pessoa, {1, 1, QStringLiteral("101"), QStringLiteral("JOSE"), titular, QVariant(), semData,
                            vencimento, cadastro});
        dm.executa(pessoa, {2, 1, QStringLiteral("102"), QStringLiteral("EMPRESA X"), QDate(1960, 5, 5),
                            QStringLiteral("JOÃO"), socio, vencimento, cadastro});
        dm.executa(pessoa, {3, 1, QStringLiteral("103"), QStringLiteral("ANA"), hoje, QVariant(), semData, vencimento,
                            cadastro});
        dm.executa(pessoa, {4, 1, QStringLiteral("104"), QStringLiteral("PEDRO"), seculos, QVariant(), semData,
                            vencimento, cadastro});
        // A supplier is no member: his row is not the members' to mend.
        dm.executa(pessoa, {1, 2, QVariant(), QStringLiteral("FORNECEDOR"), titular, QVariant(), semData, vencimento,
                            cadastro});
        const QString dependente = QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, "
                                                  "dep_dtnascimento, dep_excluido, dep_dtcadastro) values (3, ?, ?, ?, ?, ?)");
        dm.executa(dependente, {1, QStringLiteral("LUCAS"), filho, 0, cadastro});
        dm.executa(dependente, {2, QStringLiteral("MARIA"), QDate(2000, 1, 1), 0, cadastro});
        dm.executa(dependente, {3, QStringLiteral("RUI"), excluido, 1, cadastro});
        const QString staff = QStringLiteral("insert into colaborador (col_codigo, col_nome, col_dtnascimento, "
                                             "col_dtadmissao) values (?, ?, ?, ?)");
        dm.executa(staff, {7, QStringLiteral("CARLOS"), colaborador, hoje.addYears(1)});
        dm.executa(staff, {8, QStringLiteral("BIA"), QDate(1980, 8, 8), hoje.addYears(1)});
        // Committed before the snapshot and the update, so both see the finished rows.
        t.confirma();
    }
    // One list serves the three tables, since a name that a table does not have matches nothing
    // there.
    const QStringList nascimentos = {QStringLiteral("PES_DTNASCIMENTO"), QStringLiteral("PES_SOCIODTNASC"),
                                     QStringLiteral("DEP_DTNASCIMENTO"), QStringLiteral("COL_DTNASCIMENTO")};
    // A snapshot of the three tables without their birth dates, taken before and after the update
    // by the same function.
    const auto resto = [&] {
        return QList<QMap<QString, QVariantMap>>{
            linhasSem(dm, QStringLiteral("select * from pessoa"), {QStringLiteral("PES_CODIGO"), QStringLiteral("PES_NATUREZA")},
                      nascimentos),
            linhasSem(dm, QStringLiteral("select * from dependente"),
                      {QStringLiteral("PES_CODIGO"), QStringLiteral("DEP_CODIGO")}, nascimentos),
            linhasSem(dm, QStringLiteral("select * from colaborador"), {QStringLiteral("COL_CODIGO")}, nascimentos)};
    };
    const auto antes = resto();

    const ResultadoMigracao r = antigo.atualiza();
    ASSERT_TRUE(r.ok()) << r.erro.toStdString() << " " << r.instrucao.toStdString();

    const auto data = [&dm](const char *sql, const QVariantList &v) {
        return PrimeiroValor(dm, QString::fromLatin1(sql), v).toDate();
    };
    const char *membro = "select pes_dtnascimento from pessoa where pes_codigo = ? and pes_natureza = ?";
    EXPECT_EQ(data(membro, {1, 1}), titular.addYears(-100));
    EXPECT_EQ(data(membro, {2, 1}), QDate(1960, 5, 5));
    EXPECT_EQ(data(membro, {3, 1}), hoje) << "today is no date in the future";
    EXPECT_EQ(data(membro, {4, 1}), seculos.addYears(-200));
    EXPECT_EQ(data(membro, {1, 2}), titular) << "a supplier's";
    EXPECT_EQ(data("select pes_sociodtnasc from pessoa where pes_codigo = ? and pes_natureza = 1", {2}),
              socio.addYears(-100));
    const char *dep = "select dep_dtnascimento from dependente where pes_codigo = 3 and dep_codigo = ?";
    EXPECT_EQ(data(dep, {1}), filho.addYears(-100));
    EXPECT_EQ(data(dep, {2}), QDate(2000, 1, 1));
    EXPECT_EQ(data(dep, {3}), excluido.addYears(-100));
    const char *col = "select col_dtnascimento from colaborador where col_codigo = ?";
    EXPECT_EQ(data(col, {7}), QDate(1944, 2, 29));
    EXPECT_EQ(data(col, {8}), QDate(1980, 8, 8));
    EXPECT_EQ(resto(), antes) << "nothing but the birth dates changes";

    // One event per date changed, shown on the member's record.
    const Linhas eventos =
        LeLinhas(dm, QStringLiteral("select pes_codigo, pev_evento, pev_texto, pev_tela, pev_usuario, pev_mostratelacad "
                                    "from pessoaevento order by pev_codigo"));
    // The events follow the order in which the update writes them: holders, then partners, then
    // dependants. JOÃO's change is filed under code 2, the member he is partner of, and the
    // dependants' under code 3, their holder. The excluded RUI has an event as well.
    const QList<QPair<int, QString>> esperados = {
        {1, QStringLiteral("TITULAR: DE %1 PARA %2").arg(br(titular), br(titular.addYears(-100)))},
        {4, QStringLiteral("TITULAR: DE %1 PARA %2").arg(br(seculos), br(seculos.addYears(-200)))},
        {2, QStringLiteral("SÓCIO JOÃO: DE %1 PARA %2").arg(br(socio), br(socio.addYears(-100)))},
        {3, QStringLiteral("DEPENDENTE 1 - LUCAS: DE %1 PARA %2").arg(br(filho), br(filho.addYears(-100)))},
        {3, QStringLiteral("DEPENDENTE 3 - RUI: DE %1 PARA %2").arg(br(excluido), br(excluido.addYears(-100)))},
    };
    // Stops here if the counts differ, since the loop reads esperados by the index of eventos.
    ASSERT_EQ(eventos.tamanho(), esperados.size());
    for (int i = 0; i < eventos.tamanho(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pes_codigo")).toInt(), esperados[i].first);
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pev_evento")).toString(), QStringLiteral("TROCA DE DATA DE NASCIMENTO"));
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pev_texto")).toString(), esperados[i].second);
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pev_tela")).toString(), QStringLiteral("ATUALIZAÇÃO DO BANCO"));
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pev_usuario")).toString(), QStringLiteral("ATUALIZAÇÃO DO BANCO"));
        EXPECT_EQ(eventos.valor(i, QStringLiteral("pev_mostratelacad")).toInt(), 1);
    }
    // The staff record's change in the audit log, under its editor's name.
    const Linhas auditoria = LeLinhas(
        dm, QStringLiteral("select log_acao, log_usuario, log_tela, log_sql from logsql where log_tela = ?"),
        {QStringLiteral("Cadastro de colaborador")});
    // BIA's birth date was already in the past, so CARLOS accounts for the only row.
    ASSERT_EQ(auditoria.tamanho(), 1);
    EXPECT_EQ(auditoria.valor(0, QStringLiteral("log_acao")).toString(), QStringLiteral("U"));
    EXPECT_EQ(auditoria.valor(0, QStringLiteral("log_usuario")).toString(), QStringLiteral("ATUALIZAÇÃO DO BANCO"));
    EXPECT_EQ(auditoria.valor(0, QStringLiteral("log_sql")).toString(),
              QStringLiteral("UPDATE COLABORADOR SET COL_DTNASCIMENTO = '1944-02-29' WHERE COL_CODIGO = 7 "
                             "(DATA DE NASCIMENTO DE 29/02/2044 PARA 29/02/1944)"));
    // The office is told, with the holders the age limit of 75 now holds.
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].toStdString(),
              QStringLiteral("Datas de nascimento gravadas no futuro por uma versão anterior (o ano de dois dígitos lido "
                             "no século seguinte, \"010145\" como 01/01/2045) foram levadas 100 anos para trás: 2 de "
                             "associados, 1 de sócios, 2 de dependentes e 1 de colaboradores. Cada troca está nos eventos "
                             "do associado (\"TROCA DE DATA DE NASCIMENTO\") e, a dos colaboradores, no log de auditoria.\n"
                             "Com a data certa, passaram do limite de idade de 75 anos os associados destes contratos: "
                             "101. Como todo associado acima do limite, eles são bloqueados quando o cadastro é gravado.")
                  .toStdString());
    // The update corrects the date and tells the office but does not block: JOSE keeps status 1,
    // and the block waits for the next save of his record.
    EXPECT_EQ(PrimeiroValor(dm, QStringLiteral("select pes_situacao from pessoa where pes_codigo = 1 and pes_natureza = 1"))
                  .toInt(),
              1);
}

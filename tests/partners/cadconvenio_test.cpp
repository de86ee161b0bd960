// Partner agreements: saved, changed and read back with their contacts, the
// values as stored, the e-mail check, the delete with what it takes along or
// what stops it, the price rows a new procedure gets in every agreement, the
// prices typed on the agreement, and an office priced by agreements walked
// from the procedure to the charged consultation.

#include "bancoteste.h"

#include "clinic/marcacao.h"
#include "clinic/procedimentos.h"
#include "clinic/recebimentoconsulta.h"
#include "core/base/validacoes.h"
#include "core/database/dm.h"
#include "core/database/registros.h"
#include "partners/convenios.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace velkor::teste {
namespace {

// Fixture of the tests below. On top of ComBanco it seeds one city and one account, then offers
// helpers that save through GravaConvenio and GravaProcedimento and read back with plain SQL, so
// what a save reports is checked against the rows themselves. Several tests compare totals of
// whole tables with 0 or 1, so they count on starting with no agreement, contact or log row; a
// seed added here to those tables would break them.
class Convenios : public ComBanco {
protected:
    static constexpr qint64 Maringa = 1;
    // Account given to the procedures saved by the tests. The walk through the office expects this
    // same code in the title of the charged consultation, so the seed row, the procedure and that
    // expectation have to agree.
    static constexpr qint64 ContaConsultas = 70;

    void SetUp() override
    {
        // The base has to run first, because the inserts below already go through dm().
        ComBanco::SetUp();
        // SetUp runs again for each test of the process, so the record is registered under this
        // name only while it is not there yet. GravaProcedimento is handed the same fields a
        // screen would give, as text.
        if (!RegistroExiste(QStringLiteral("Procedimento"))) RegistraRegistro(DescricaoProcedimento());
        // City 1 is the one the first test stores in its agreement. The refusal test uses 999,
        // which has to stay absent for its case to mean anything.
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
        dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                    "values (?, '3.01.01.0070', 'CONSULTAS', 'C')"),
                     {ContaConsultas});
    }

    // For queries that yield one number. A null comes out as 0 through toInt, so a test that must
    // tell null from 0 reads the QVariant and asks isNull instead.
    int conta(const QString &sql, const QVariantList &v = {}) { return umValor(sql, v).toInt(); }

    // A procedure included while bookings are priced by the agreements; its code.
    qint64 procedimentoPeloConvenio(const QString &descricao)
    {
        // Starts at 0 and is filled in by GravaProcedimento through the reference.
        qint64 codigo = 0;
        // The 1 after the values is what makes the new procedure get a price row in the agreements
        // that exist at this moment; the test of the new procedure passes 0 and gets none. So the
        // order of calls matters: an agreement made after this call has no row for the procedure.
        const Desfecho d = GravaProcedimento(dm(), ModoCadastro::Inclusao, codigo,
                                             {{QStringLiteral("pto_descricao"), descricao},
                                              {QStringLiteral("plc_codigo"), QString::number(ContaConsultas)}},
                                             1, QStringLiteral("Procedimento"));
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile
        // in a function that returns one. After a failure the test goes on with whatever code is
        // here.
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return codigo;
    }

    // An agreement saved through the rule; its code.
    qint64 convenio(const QString &nome, const QList<ContatoConvenio> &contatos = {})
    {
        // The other fields keep their defaults: no phone, no parent, no prices. Tests lean on
        // that, for example when they expect a null phone after a refused save. The code comes
        // back in the same object, which GravaConvenio fills in.
        DadosConvenio c;
        c.nome = nome;
        c.contatos = contatos;
        const Desfecho d = GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio"));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return c.codigo;
    }

    // The rows of a query, each its columns joined by "|".
    QStringList linhas(const QString &sql, const QVariantList &valores)
    {
        // A null column turns into an empty string here, so "2|BIA||" does not tell a null
        // position from an empty one. Queries where the difference matters replace null by 'nulo'
        // in the SQL, and amounts are cast to varchar so that the digits compared are those of the
        // database, such as 150.50.
        QStringList r;
        QSqlQuery q = dm().executa(sql, valores);
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.record().count(); ++i) colunas << q.value(i).toString();
            r << colunas.join(u'|');
        }
        return r;
    }
    // The contacts as stored: number, name, position, extension.
    QStringList contatosGravados(qint64 codigo)
    {
        // Ordered by the stored number, so gaps left by removed contacts stay visible: with ANA
        // gone, BIA still reads "2|BIA||".
        return linhas(QStringLiteral("select cct_codigo, cct_nome, cct_cargo, cct_ramal from conveniocontato "
                                     "where cvo_codigo = ? order by cct_codigo"),
                      {codigo});
    }
};

// Goes through the life of one agreement: included, checked column by column, loaded, changed from
// the loaded copy and at last emptied of its contacts. The typed values are in lower case on
// purpose, so that the columns put in upper case show apart from those kept as typed.
TEST_F(Convenios, IncluidoAlteradoERelidoComSeusContatos)
{
    ASSERT_EQ(conta(QStringLiteral("select count(*) from convenio")), 0);
    DadosConvenio c;
    // Holds an accent and an apostrophe: the accented letter must survive the change to upper
    // case, and the apostrophe is stored as an acute accent, giving D´OESTE.
    c.nome = QStringLiteral("metalúrgica d'oeste");
    c.cnpj = QStringLiteral("12.345.678/0001-90");
    c.cep = QStringLiteral("87000-000");
    c.endereco = QStringLiteral("rua das flores");
    c.numero = QStringLiteral("10a");
    c.bairro = QStringLiteral("zona 7");
    c.cidade = Maringa;
    c.fone = QStringLiteral("(44) 3222-1000");
    c.opcaoCobranca = 1;
    c.diaFechamento = 25;
    c.diaVencimento = 5;
    c.email = QStringLiteral("rh@metal.com.br");
    c.obs = QStringLiteral("Fatura pelo correio");
    c.recebiveis = {1, 20};
    c.descontoPerc = *Money::fromBr(QStringLiteral("2,50"));
    // The middle row has blanks in its position and nothing else, so it counts as empty. It must
    // use up no number either: BIA, third in the list, is stored as contact 2.
    c.contatos = {{QStringLiteral("ana"), QStringLiteral("gerente"), QStringLiteral("12")},
                  {QString(), QStringLiteral("  "), QString()},
                  {QStringLiteral("bia"), QString(), QString()}};
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio")).ok());
    // The object that was saved now carries the new code, which the reads below use as their key.
    ASSERT_GT(c.codigo, 0);

    // The keys of the map are the column names in upper case, although the SQL is written in lower
    // case. A key in lower case would find nothing, and a check for null would then pass without
    // having looked at the column.
    const QVariantMap linha = umaLinha(QStringLiteral("select * from convenio where cvo_codigo = ?"), {c.codigo});
    EXPECT_EQ(linha.value("CVO_NOME").toString(), QStringLiteral("METALÚRGICA D´OESTE"));
    EXPECT_EQ(linha.value("CVO_ENDERECO").toString(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(linha.value("CVO_NUMERO").toString(), QStringLiteral("10A"));
    EXPECT_EQ(linha.value("CVO_CNPJ").toString(), QStringLiteral("12.345.678/0001-90")) << "as typed";
    EXPECT_EQ(linha.value("CVO_EMAIL").toString(), QStringLiteral("RH@METAL.COM.BR"));
    EXPECT_EQ(linha.value("CVO_OBS").toString(), QStringLiteral("Fatura pelo correio")) << "notes keep their case";
    EXPECT_TRUE(linha.value("CVO_PAI").isNull()) << "the first agreement belongs to none";
    EXPECT_TRUE(linha.value("CVO_COMPLEMENTO").isNull());
    EXPECT_TRUE(linha.value("CVO_FAX").isNull());
    EXPECT_EQ(linha.value("CID_CODIGO").toLongLong(), Maringa);
    EXPECT_EQ(contatosGravados(c.codigo),
              (QStringList{QStringLiteral("1|ANA|GERENTE|12"), QStringLiteral("2|BIA||")}))
        << "the empty row is no contact; the others numbered in order";
    // The pattern also fits a statement that begins with "insert into conveniocontato". The total
    // of 1 therefore says as well that the two contacts leave no log line of that beginning under
    // this screen.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_tela = ? and log_sql like 'insert into convenio%'"),
                    {QStringLiteral("Cadastro de convênio")}),
              1);

    auto lido = CarregaConvenio(dm(), c.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->recebiveis, (QList<int>{1, 20}));
    EXPECT_EQ(lido->descontoPerc, *Money::fromBr(QStringLiteral("2,50")));
    EXPECT_EQ(lido->diaFechamento, 25);
    EXPECT_EQ(lido->opcaoCobranca, 1);
    // ASSERT, because the next line indexes the list and a shorter one would end the whole run
    // instead of this test.
    ASSERT_EQ(lido->contatos.size(), 2);
    EXPECT_EQ(lido->contatos[1].nome, QStringLiteral("BIA"));

    // Changed: the contacts replaced as a whole, the parent set.
    const qint64 matriz = convenio(QStringLiteral("MATRIZ"));
    // The change starts from the loaded record and not from a new one, so the save knows what was
    // loaded and can tell which fields and contacts differ. The list given below has neither ANA
    // nor BIA, which removes both, and CARLA takes number 1 again.
    DadosConvenio alterado = *lido;
    alterado.pai = matriz;
    alterado.recebiveis = {};
    alterado.contatos = {{QStringLiteral("CARLA"), QStringLiteral("RH"), {}}};
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, alterado, QStringLiteral("Cadastro de convênio")).ok());
    EXPECT_EQ(contatosGravados(c.codigo), (QStringList{QStringLiteral("1|CARLA|RH|")}));
    const QVariantMap depois = umaLinha(QStringLiteral("select * from convenio where cvo_codigo = ?"), {c.codigo});
    EXPECT_EQ(depois.value("CVO_PAI").toLongLong(), matriz);
    // An empty list of receivables is stored as null and not as an empty text.
    EXPECT_TRUE(depois.value("CVO_RECEBIVEIS").isNull());

    // Every contact removed: no contact row at all, and none read back.
    alterado.contatos = {{}};
    // The same object is saved a second time without being loaded again, and the contact written
    // by its previous save must still be found and removed.
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, alterado, QStringLiteral("Cadastro de convênio")).ok());
    EXPECT_TRUE(contatosGravados(c.codigo).isEmpty());
    EXPECT_TRUE(CarregaConvenio(dm(), c.codigo)->contatos.isEmpty());
}

// Pairs what is given with what the columns hold. Receivables are stored as one text in a fixed
// order whatever the order they come in, so 20 and 1 become "1,20"; codes that are not in the
// known set are left out, so 1, 4 and 99 become "1".
TEST_F(Convenios, ValoresComoGravados)
{
    struct Caso {
        const char *nome;
        QList<int> recebiveis;
        QString desconto;
        // A QVariant and not a QString, so that a case can ask for a null column by giving an
        // empty QVariant.
        QVariant recebiveisGravados;
        QString descontoGravado;
    };
    const Caso casos[] = {
        {"mensalidade e empréstimo", {20, 1}, QStringLiteral("2,50"), QStringLiteral("1,20"), QStringLiteral("2.5")},
        {"nenhuma natureza, desconto vazio", {}, QString(), QVariant(), QStringLiteral("0")},
        {"todas na ordem do combo", {8, 7, 3, 2, 1, 20}, QStringLiteral("100,00"), QStringLiteral("1,2,3,7,8,20"),
         QStringLiteral("100")},
        {"código desconhecido fica de fora", {1, 4, 99}, QStringLiteral("0,01"), QStringLiteral("1"),
         QStringLiteral("0.01")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        DadosConvenio c;
        c.nome = QStringLiteral("EMPRESA");
        c.recebiveis = caso.recebiveis;
        // Where the text yields no amount, value_or puts zero in its place, so the case with an
        // empty discount expects 0 in the column and not null.
        c.descontoPerc = Money::fromBr(caso.desconto).value_or(Money{});
        ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio")).ok());
        // The discount is read as text and both sides then go through Money::fromSql, so the
        // amounts are compared and not their digits: 2.50 in the database equals the 2.5 of the
        // case.
        const QVariantMap l = umaLinha(
            QStringLiteral("select cvo_recebiveis, cast(cvo_descontoperc as varchar(20)) as perc, cvo_diafechamento, "
                           "cvo_diavencimento, cvo_pai, cid_codigo from convenio where cvo_codigo = ?"),
            {c.codigo});
        // Null is compared apart from the text, since toString gives an empty string for a null
        // and for an empty column alike.
        EXPECT_EQ(l.value("CVO_RECEBIVEIS").isNull(), caso.recebiveisGravados.isNull());
        EXPECT_EQ(l.value("CVO_RECEBIVEIS").toString(), caso.recebiveisGravados.toString());
        EXPECT_EQ(Money::fromSql(l.value("PERC").toString()), Money::fromSql(caso.descontoGravado));
        // A null would read as 0 too, so this line proves little without the isNull check after
        // it. Parent and city go the other way: left empty, they are stored as null.
        EXPECT_EQ(l.value("CVO_DIAFECHAMENTO").toInt(), 0);
        EXPECT_FALSE(l.value("CVO_DIAFECHAMENTO").isNull()) << "an empty day is 0";
        EXPECT_FALSE(l.value("CVO_DIAVENCIMENTO").isNull());
        EXPECT_TRUE(l.value("CVO_PAI").isNull());
        EXPECT_TRUE(l.value("CID_CODIGO").isNull());
    }
    // A stored list read back keeps only the known codes, once each.
    EXPECT_EQ(LeRecebiveis(QStringLiteral("1, 20,x,4,7,1")), (QList<int>{1, 20, 7}));
    // "FUNERAL" once stored as 4 stays ticked: a save does not drop it.
    EXPECT_EQ(LeRecebiveis(QStringLiteral("1,4")), (QList<int>{1, 7}));
}

// One address whose parts around the at sign hold letters, digits, "-", "."
// and "_"; a list of addresses or any other character is refused, and the
// save refuses it too, writing nothing.
TEST_F(Convenios, EmailConferido)
{
    struct Caso {
        const char *email;
        bool valido;
    };
    const Caso casos[] = {
        {"contato@empresa.com.br", true},
        {"joao.silva-rh_2@empresa-x.com", true},
        {"CONTATO@EMPRESA.COM", true},
        {"a@empresa.com;b@empresa.com", false},
        {"a@empresa.com,b@empresa.com", false},
        {"joao silva@empresa.com", false},
        {"joão@empresa.com", false},
        {"contato(rh)@empresa.com", false},
        {"contato.empresa.com", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.email);
        // Read as UTF-8 because one address has an accented letter; it must reach the check as
        // that one letter to be refused for the right reason.
        const QString email = QString::fromUtf8(caso.email);
        EXPECT_EQ(ValidaEmail(email), caso.valido);
        // Each address is tried in both fields, the main one first and then the copy, with the
        // other left empty. A check made on just one of the two would fail here.
        for (const bool copia : {false, true}) {
            DadosConvenio c;
            c.nome = QStringLiteral("EMPRESA");
            (copia ? c.emailCc : c.email) = email;
            // Valid addresses leave their agreements behind and the table grows from case to case,
            // so a refusal is measured against the total just before it and not against 0.
            const int antes = conta(QStringLiteral("select count(*) from convenio"));
            const Desfecho d = GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio"));
            EXPECT_EQ(d.ok(), caso.valido);
            if (!caso.valido) {
                EXPECT_EQ(d.texto, QStringLiteral("Email inválido, por favor verifique."));
                EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio")), antes);
            }
        }
    }
}

// Each case takes an agreement that would be accepted and spoils one thing in it, so the refusal
// can only come from that. The reason is matched as a part of the message, which leaves the rest
// of the wording free to change.
TEST_F(Convenios, EntradaRecusadaNadaGrava)
{
    struct Caso {
        const char *nome;
        // Applied last, over the valid record, so it can overwrite the name as well as add a city,
        // a parent or prices.
        std::function<void(DadosConvenio &)> muda;
        const char *motivo;
    };
    const Caso casos[] = {
        {"sem nome", [](DadosConvenio &c) { c.nome = QStringLiteral("  "); }, "Convênio"},
        {"cidade inexistente", [](DadosConvenio &c) { c.cidade = 999; }, "Cidade não encontrada."},
        {"dia fora do mês", [](DadosConvenio &c) { c.diaVencimento = 32; }, "entre 1 e 31"},
        {"desconto acima de 100", [](DadosConvenio &c) { c.descontoPerc = Money::fromInt(101); }, "entre 0 e 100"},
        {"pertence a convênio apagado", [](DadosConvenio &c) { c.pai = 555; }, "não existe mais"},
        {"preço negativo",
         [](DadosConvenio &c) { c.precos = {{900, QStringLiteral("CONSULTA"), Money::fromInt(-1), {}}}; }, "negativo"},
        {"repasse negativo",
         [](DadosConvenio &c) { c.precos = {{900, QStringLiteral("CONSULTA"), {}, Money::fromInt(-1)}}; }, "negativo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        DadosConvenio c;
        c.nome = QStringLiteral("EMPRESA");
        // The contact is there so that a save that wrote part of its rows before refusing would
        // show in the contact table.
        c.contatos = {{QStringLiteral("ANA"), {}, {}}};
        caso.muda(c);
        const Desfecho d = GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio"));
        EXPECT_FALSE(d.ok());
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(caso.motivo))) << d.texto.toStdString();
        // A plain 0 works here, unlike in the e-mail test, because no case of the table is
        // accepted. The log is held to the same rule: a refused save leaves no line in it.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 0);
    }
}

// Two agreements with contacts and prices, of which one is deleted. The one that stays is the
// control: a delete that forgot to filter by agreement would also empty its rows.
TEST_F(Convenios, ExclusaoLevaContatosEPrecos)
{
    const qint64 fica = convenio(QStringLiteral("FICA"), {{QStringLiteral("ANA"), {}, {}}});
    const qint64 sai = convenio(QStringLiteral("SAI"), {{QStringLiteral("BIA"), {}, {}}, {QStringLiteral("CAIO"), {}, {}}});
    // Has to come after both agreements, since the new procedure gets its rows in those that exist
    // by then. That is where the 2 checked next comes from.
    procedimentoPeloConvenio(QStringLiteral("CONSULTA"));
    ASSERT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento")), 2);

    const Desfecho d = ExcluiConvenio(dm(), sai, QStringLiteral("Convênio"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio where cvo_codigo = ?"), {sai}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato where cvo_codigo = ?"), {sai}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where cvo_codigo = ?"), {sai}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato where cvo_codigo = ?"), {fica}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where cvo_codigo = ?"), {fica}), 1);
    // One line for the whole delete under this screen, though two contacts and a price row went
    // with the agreement.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_tela = 'Convênio' and log_acao = 'D'")), 1);
}

// While members or a closing name the agreement the delete is refused with
// what names it, and nothing goes; any other refusal of the database is shown
// as the database gave it.
TEST_F(Convenios, ExclusaoRecusadaEnquantoEmUso)
{
    // The closing of the second case refers to this account, so it has to exist before that row is
    // inserted.
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (5, 'CAIXA')"));
    struct Caso {
        const char *nome;
        // The single placeholder receives the code of the agreement made for the case; the other
        // values are fixed, so each statement can run once per database.
        const char *vinculo;  // inserted with the agreement's code
        const char *motivo;
    };
    const Caso casos[] = {
        {"associado", "insert into pessoa (pes_codigo, pes_natureza, pes_nome, cvo_codigo) values (1, 1, 'ANA', ?)",
         "associados (1)."},
        {"fechamento", "insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
                       "values (1, ?, '03/2026', 5)",
         "fechamentos (1)."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new agreement for each case. The member linked in the first case stays in the
        // database, yet the second must name the closings alone, which shows that the links are
        // counted for the agreement being deleted.
        const qint64 codigo = convenio(QStringLiteral("EMPRESA"), {{QStringLiteral("ANA"), {}, {}}});
        dm().executa(QString::fromUtf8(caso.vinculo), {codigo});
        const Desfecho d = ExcluiConvenio(dm(), codigo, QStringLiteral("Convênio"));
        // recusou and not merely a failed ok: the rule itself turns the delete down, with the text
        // it composed. For the member the full text ends in "está em uso em: associados (1)."
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("Esse convênio não pode ser excluído, pois está em uso em: ") +
                               QString::fromUtf8(caso.motivo));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio where cvo_codigo = ?"), {codigo}), 1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from conveniocontato where cvo_codigo = ?"), {codigo}), 1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_acao = 'D'")), 0);
    }

    // A table of some other module pointing to the agreement under a column
    // of its own name: the database refuses, and says why.
    dm().executa(QStringLiteral("create table parceria (par_codigo integer not null primary key, "
                                "par_convenio integer constraint fk_parceria_convenio references convenio)"));
    const qint64 codigo = convenio(QStringLiteral("PARCEIRA"));
    dm().executa(QStringLiteral("insert into parceria (par_codigo, par_convenio) values (1, ?)"), {codigo});
    // Set right before the one call of this test that is meant to end in a database error. The
    // refusals above are expected without it, so moving it up would hide the difference between
    // the two kinds.
    errosEsperados = true;
    const Desfecho d = ExcluiConvenio(dm(), codigo, QStringLiteral("Convênio"));
    EXPECT_FALSE(d.ok());
    // Compared without regard to case, since the name was declared in lower case without quotes
    // and the database folds such names to upper case.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("FK_PARCERIA_CONVENIO"), Qt::CaseInsensitive)) << d.texto.toStdString();
    EXPECT_FALSE(d.texto.contains(QStringLiteral("Paciente")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenio where cvo_codigo = ?"), {codigo}), 1);
}

// A procedure included while bookings are priced by the agreements gets a
// row without a price in each (nobody agreed to a free consultation),
// numbered after that agreement's highest row; priced by the procedure's own
// matrix, or merely changed, it gets none.
TEST_F(Convenios, ProcedimentoNovoGanhaPrecoEmCadaConvenio)
{
    // The list expected further down is in the order A, B, C while the query sorts by code, so the
    // codes have to grow in the order the agreements are made.
    const qint64 a = convenio(QStringLiteral("A")), b = convenio(QStringLiteral("B")), c = convenio(QStringLiteral("C"));
    // Inserted straight into the table, past GravaProcedimento, so that no price rows appear and
    // the ones below are under the control of the test.
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (900, 'ANTIGO')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (901, 'OUTRO')"));
    // The numbers are uneven on purpose. A has rows 1 and 2 and gets 3, B has just row 7 and gets
    // 8, C has just row 3 and gets 4. Counting the rows and adding one would give B and C a 2, and
    // one sequence shared by the agreements would not match either.
    for (const auto &[convenio, numero, pto] :
         {std::tuple{a, 1, 900}, std::tuple{a, 2, 901}, std::tuple{b, 7, 900}, std::tuple{c, 3, 901}})
        dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                    "values (?, ?, ?, 50)"),
                     {convenio, numero, pto});
    const ValoresRegistro novo{{QStringLiteral("pto_descricao"), QStringLiteral("CONSULTA")},
                               {QStringLiteral("plc_codigo"), QString::number(ContaConsultas)}};

    // First the same values with 0, the pricing by the matrix. It runs before the other save, so a
    // row added by mistake would be found under its own code.
    qint64 pelaMatriz = 0;
    ASSERT_TRUE(GravaProcedimento(dm(), ModoCadastro::Inclusao, pelaMatriz, novo, 0, QStringLiteral("Procedimento")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where pto_codigo = ?"), {pelaMatriz}), 0);

    qint64 pto = 0;
    ASSERT_TRUE(GravaProcedimento(dm(), ModoCadastro::Inclusao, pto, novo, 1, QStringLiteral("Procedimento")).ok());
    // Price and share are read with null spelled out as 'nulo', because the point is that the row
    // has no price yet, which is different from a price of 0.
    const QStringList precos = linhas(
        QStringLiteral("select cvo_codigo, ctp_codigo, coalesce(cast(ctp_valor as varchar(20)), 'nulo'), "
                       "coalesce(cast(ctp_repassemedico as varchar(20)), 'nulo') from convenioprocedimento "
                       "where pto_codigo = ? order by cvo_codigo"),
        {pto});
    EXPECT_EQ(precos, (QStringList{QStringLiteral("%1|3|nulo|nulo").arg(a), QStringLiteral("%1|8|nulo|nulo").arg(b),
                                   QStringLiteral("%1|4|nulo|nulo").arg(c)}));

    ASSERT_TRUE(GravaProcedimento(dm(), ModoCadastro::Alteracao, pto, novo, 1, QStringLiteral("Procedimento")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where pto_codigo = ?"), {pto}), 3)
        << "a change adds no rows";
}

// Follows the price list of one agreement over three saves. The rule it guards is the difference
// between a price left empty, which creates no row, and a typed 0, which is stored as 0.
TEST_F(Convenios, PrecosDigitadosNoConvenio)
{
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (900, 'CONSULTA')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (901, 'APAGADO')"));
    // Marked as deleted while its row stays in the table, so the list has to filter on the mark to
    // come out with one entry.
    dm().executa(QStringLiteral("update procedimento set pto_excluido = 1 where pto_codigo = 901"));
    // A new agreement lists every procedure in use without a price and prices those typed on its first save.
    DadosConvenio c;
    c.nome = QStringLiteral("NOVO");
    // Code 0 stands for an agreement that is not saved yet: the list comes from the procedures,
    // with price and share left without a value.
    c.precos = PrecosConvenio(dm(), 0);
    ASSERT_EQ(c.precos.size(), 1);
    EXPECT_EQ(c.precos.first().descricao, QStringLiteral("CONSULTA"));
    EXPECT_FALSE(c.precos.first().valor.has_value());
    EXPECT_FALSE(c.precos.first().repasse.has_value());
    // fromUnits counts in cents, so 15050 is 150.50 and the share of 7525 is 75.25.
    c.precos.first().valor = Money::fromUnits(15050);
    c.precos.first().repasse = Money::fromUnits(7525);
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, c, QStringLiteral("Cadastro de convênio")).ok());
    EXPECT_EQ(linhas(QStringLiteral("select ctp_codigo, pto_codigo, cast(ctp_valor as varchar(20)), "
                                    "cast(ctp_repassemedico as varchar(20)) from convenioprocedimento where cvo_codigo = ?"),
                     {c.codigo}),
              QStringList{QStringLiteral("1|900|150.50|75.25")});

    // A change rewrites the row it changed; a procedure new since stays unpriced until a price is typed,
    // then gets the next number; a price typed 0 is kept as 0.
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (902, 'RETORNO')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (903, 'CURATIVO')"));
    auto lido = CarregaConvenio(dm(), c.codigo);
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->precos.size(), 3);
    EXPECT_EQ(lido->precos[0].valor, Money::fromUnits(15050));
    // The list is sorted by description and not by code: CONSULTA, CURATIVO, RETORNO. RETORNO was
    // inserted before CURATIVO and still comes last, so the indexes used below depend on that
    // order.
    EXPECT_EQ(lido->precos[2].descricao, QStringLiteral("RETORNO"));
    EXPECT_FALSE(lido->precos[2].valor.has_value());
    // Only the price is touched. The share of 75.25 has to survive the rewriting of the row.
    lido->precos[0].valor = Money::fromUnits(123456);
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, *lido, QStringLiteral("Cadastro de convênio")).ok());
    const QString precos = QStringLiteral(
        "select ctp_codigo, pto_codigo, coalesce(cast(ctp_valor as varchar(20)), 'nulo'), "
        "coalesce(cast(ctp_repassemedico as varchar(20)), 'nulo') from convenioprocedimento "
        "where cvo_codigo = ? order by ctp_codigo");
    EXPECT_EQ(linhas(precos, {c.codigo}), QStringList{QStringLiteral("1|900|1234.56|75.25")})
        << "no row for the procedures nobody priced";

    // Loaded again so that the next change starts from the prices just stored.
    lido = CarregaConvenio(dm(), c.codigo);
    // Assigning Money() gives the optional a value, which is zero; that is what makes it a typed
    // price. The reset on the next line takes the value away, and the column becomes null.
    lido->precos[2].valor = Money();         // RETORNO: a free follow-up, typed
    lido->precos[0].repasse.reset();          // CONSULTA: the share emptied
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, *lido, QStringLiteral("Cadastro de convênio")).ok());
    // RETORNO gets number 2, the next one after CONSULTA, although it was third in the list.
    // CURATIVO, still without a price, has neither a row nor a number.
    EXPECT_EQ(linhas(precos, {c.codigo}),
              (QStringList{QStringLiteral("1|900|1234.56|nulo"), QStringLiteral("2|902|0.00|nulo")}));
}

// Two desks on one agreement: B, opened after A, prices every procedure at
// 150,00 and saves; A saves only a phone change and leaves B's prices alone;
// a third screen, opened before B saved, that changed a price B changed too
// is refused whole.
TEST_F(Convenios, GravacaoAtrasadaNaoDesfazPrecosDeOutraMesa)
{
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (900, 'CONSULTA')"));
    dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (901, 'RETORNO')"));
    const qint64 codigo = convenio(QStringLiteral("METALURGICA"));
    // CONSULTA starts with a row at 0 and RETORNO with no row at all, so the save of B has to
    // update one and insert the other.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                "values (?, 1, 900, 0)"),
                 {codigo});  // stored at 0 before: a free follow-up still
    // Both are loaded before B saves, which is what makes them late. Loading either of them after
    // that save would leave nothing to conflict with.
    auto mesaA = CarregaConvenio(dm(), codigo);
    auto terceira = CarregaConvenio(dm(), codigo);
    ASSERT_TRUE(mesaA && terceira);
    EXPECT_EQ(mesaA->precos[0].valor, Money()) << "a row stored at 0 keeps its meaning";

    auto outra = banco().outraConexao();
    // DefineDm is switched together with the connection passed to the calls, so B loads and saves
    // through its own connection alone. The one of the fixture is put back before the outcome of B
    // is asserted, because the rest of the test works through it.
    DefineDm(outra.get());
    auto mesaB = CarregaConvenio(*outra, codigo);
    ASSERT_TRUE(mesaB.has_value());
    for (PrecoConvenio &p : mesaB->precos) p.valor = Money::fromInt(150);
    const Desfecho b = GravaConvenio(*outra, ModoCadastro::Alteracao, *mesaB, QStringLiteral("Cadastro de convênio"));
    DefineDm(&dm());
    ASSERT_TRUE(b.ok()) << b.texto.toStdString();

    // The record of A still holds 0 for CONSULTA and nothing for RETORNO. Those prices equal what
    // A loaded, so they count as unchanged and the save must not write them over the 150.00 of B.
    mesaA->fone = QStringLiteral("(44) 3222-9999");
    const Desfecho a = GravaConvenio(dm(), ModoCadastro::Alteracao, *mesaA, QStringLiteral("Cadastro de convênio"));
    ASSERT_TRUE(a.ok()) << a.texto.toStdString();
    const QString precos = QStringLiteral("select pto_codigo, cast(ctp_valor as varchar(20)) from convenioprocedimento "
                                          "where cvo_codigo = ? order by pto_codigo");
    EXPECT_EQ(linhas(precos, {codigo}), (QStringList{QStringLiteral("900|150.00"), QStringLiteral("901|150.00")}));
    EXPECT_EQ(umValor(QStringLiteral("select cvo_fone from convenio where cvo_codigo = ?"), {codigo}).toString(),
              QStringLiteral("(44) 3222-9999"));

    // The fax conflicts with nobody. It is changed so that, after the refusal, its null column
    // shows that the save was given up whole and not just for the price.
    terceira->fax = QStringLiteral("(44) 3000-0000");
    // Index 1 is RETORNO. This screen loaded it without a price and now gives 90, while 150 is
    // stored: the stored value is neither the one loaded nor the one typed, so the save is
    // refused.
    terceira->precos[1].valor = Money::fromInt(90);
    const Desfecho t = GravaConvenio(dm(), ModoCadastro::Alteracao, *terceira, QStringLiteral("Cadastro de convênio"));
    EXPECT_TRUE(t.recusou());
    // The expected text is composed with the same functions, so what is checked is which column,
    // row and list are named, not the exact wording.
    EXPECT_EQ(t.texto, AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Valor"), QStringLiteral("RETORNO"),
                                                         QStringLiteral("Procedimentos"))));
    EXPECT_EQ(linhas(precos, {codigo}), (QStringList{QStringLiteral("900|150.00"), QStringLiteral("901|150.00")}));
    EXPECT_TRUE(umValor(QStringLiteral("select cvo_fax from convenio where cvo_codigo = ?"), {codigo}).isNull())
        << "nothing of the refused save";
}

// Two desks open an agreement whose contacts are ANA and BIA; B, on a
// connection of its own, saves first (or not at all); then A saves a new
// phone with its contact grid as the case leaves it. Each contact is a row
// of its own: A writes only the rows it added, changed or removed, each only
// while B left it as A loaded it, or the whole save is refused naming it.
TEST_F(Convenios, GravacaoAtrasadaNaoDesfazContatosDeOutraMesa)
{
    using Contatos = QList<ContatoConvenio>;
    const ContatoConvenio ana{QStringLiteral("ANA"), QStringLiteral("RH"), QStringLiteral("10")};
    const ContatoConvenio bia{QStringLiteral("BIA"), {}, {}};
    // In lower case, unlike the other contacts, because rows added during a change must be put in
    // upper case too; the cases expect CAIO.
    const ContatoConvenio caio{QStringLiteral("caio"), {}, QStringLiteral("22")};
    const ContatoConvenio davi{QStringLiteral("DAVI"), {}, {}};
    // Returns a reference into the list, so that a case changes the contact in place and it keeps
    // the number it was loaded with. The name must be given as stored, in upper case; a missing
    // one throws, so a mistyped case fails instead of saving nothing changed.
    const auto naGrade = [](DadosConvenio &c, const QString &nome) -> ContatoConvenio & {
        for (ContatoConvenio &contato : c.contatos)
            if (contato.nome == nome) return contato;
        throw std::runtime_error("contato ausente");
    };
    struct Caso {
        const char *nome;
        std::function<void(DadosConvenio &)> mesaB;  // none: B never saves
        std::function<void(DadosConvenio &)> mesaA;
        QString recusa;        // empty: A's save goes through
        QStringList contatos;  // stored after A's save
    };
    // With no field name the message speaks of the contact as a row. It is expected when one desk
    // removed ANA and the other changed it, where no single column is in dispute.
    const QString anaAlterada = AlteradoOutraEstacao(CampoDaLista({}, QStringLiteral("ANA"), QStringLiteral("Contato")));
    // Numbers are not closed up or given again while a higher one stands: with CAIO stored as 3 by
    // B, the DAVI of A becomes 4, and with ANA removed BIA remains 2. Changes to different rows
    // both stand, but on the same extension, loaded as 10, the 11 of B stays and the 12 of A is
    // refused.
    const Caso casos[] = {
        {"B incluiu um contato, A só mudou o fone", [&](DadosConvenio &c) { c.contatos << caio; },
         [](DadosConvenio &) {}, {},
         {QStringLiteral("1|ANA|RH|10"), QStringLiteral("2|BIA||"), QStringLiteral("3|CAIO||22")}},
        {"B retirou os contatos, A só mudou o fone", [](DadosConvenio &c) { c.contatos.clear(); },
         [](DadosConvenio &) {}, {}, {}},
        {"B e A incluíram um contato cada", [&](DadosConvenio &c) { c.contatos << caio; },
         [&](DadosConvenio &c) { c.contatos << davi; }, {},
         {QStringLiteral("1|ANA|RH|10"), QStringLiteral("2|BIA||"), QStringLiteral("3|CAIO||22"),
          QStringLiteral("4|DAVI||")}},
        {"B mudou o ramal da ANA, A o cargo da BIA",
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("ANA")).ramal = QStringLiteral("11"); },
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("BIA")).cargo = QStringLiteral("dp"); }, {},
         {QStringLiteral("1|ANA|RH|11"), QStringLiteral("2|BIA|DP|")}},
        {"B e A mudaram o ramal da ANA",
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("ANA")).ramal = QStringLiteral("11"); },
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("ANA")).ramal = QStringLiteral("12"); },
         AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Ramal"), QStringLiteral("ANA"), QStringLiteral("Contato"))),
         {QStringLiteral("1|ANA|RH|11"), QStringLiteral("2|BIA||")}},
        {"B retirou a ANA, A mudou o ramal dela", [](DadosConvenio &c) { c.contatos.removeFirst(); },
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("ANA")).ramal = QStringLiteral("12"); }, anaAlterada,
         {QStringLiteral("2|BIA||")}},
        {"B mudou o ramal da ANA, A a retirou",
         [&](DadosConvenio &c) { naGrade(c, QStringLiteral("ANA")).ramal = QStringLiteral("11"); },
         [](DadosConvenio &c) { c.contatos.removeFirst(); }, anaAlterada,
         {QStringLiteral("1|ANA|RH|11"), QStringLiteral("2|BIA||")}},
        {"A esvaziou a linha da ANA e incluiu outra", nullptr,
         [&](DadosConvenio &c) {
             // The contact is blanked but keeps its number 1, which tells the save that the stored
             // row 1 was emptied and not that a new blank row was typed. ANA is removed, and DAVI
             // gets 3 because BIA still holds 2.
             naGrade(c, QStringLiteral("ANA")) = ContatoConvenio{{}, {}, {}, 1};
             c.contatos << davi;
         },
         {}, {QStringLiteral("2|BIA||"), QStringLiteral("3|DAVI||")}},
    };
    auto outra = banco().outraConexao();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case has an agreement of its own, so the contacts are numbered from 1 again and the
        // expected lists do not depend on the order of the cases.
        const qint64 codigo = convenio(QStringLiteral("METALURGICA"), Contatos{ana, bia});
        // A loads before B saves; the whole test rests on that order.
        auto mesaA = CarregaConvenio(dm(), codigo);
        ASSERT_TRUE(mesaA.has_value());
        ASSERT_EQ(mesaA->contatos.size(), 2);
        // The loaded contact carries its stored number, by which a later save finds the row even
        // when the name has been changed.
        EXPECT_EQ(mesaA->contatos[1].numero, 2);
        if (caso.mesaB) {
            DefineDm(outra.get());
            auto mesaB = CarregaConvenio(*outra, codigo);
            ASSERT_TRUE(mesaB.has_value());
            caso.mesaB(*mesaB);
            const Desfecho b = GravaConvenio(*outra, ModoCadastro::Alteracao, *mesaB, QStringLiteral("Cadastro de convênio"));
            DefineDm(&dm());
            ASSERT_TRUE(b.ok()) << b.texto.toStdString();
        }
        // Taken after the save of B and before that of A, so it holds what a refused save has to
        // leave untouched.
        const QStringList antes = contatosGravados(codigo);

        // Changed in every case, even where A does not touch the contacts. It shows that an
        // accepted save wrote the agreement itself, and that a refused one did not.
        mesaA->fone = QStringLiteral("(44) 3222-9999");
        caso.mesaA(*mesaA);
        const Desfecho a = GravaConvenio(dm(), ModoCadastro::Alteracao, *mesaA, QStringLiteral("Cadastro de convênio"));
        EXPECT_EQ(a.ok(), caso.recusa.isEmpty()) << a.texto.toStdString();
        if (!caso.recusa.isEmpty()) {
            EXPECT_TRUE(a.recusou());
            EXPECT_EQ(a.texto, caso.recusa);
            EXPECT_EQ(contatosGravados(codigo), antes);
        }
        EXPECT_EQ(contatosGravados(codigo), caso.contatos);
        // The agreement was made without a phone, so after a refusal the column is still null, and
        // that reads as the empty string.
        EXPECT_EQ(umValor(QStringLiteral("select cvo_fone from convenio where cvo_codigo = ?"), {codigo}).toString(),
                  caso.recusa.isEmpty() ? QStringLiteral("(44) 3222-9999") : QString())
            << "nothing of a refused save";
    }
}

// Two desks open an agreement with 10 % off; B, on a connection of its own,
// saves first; A, loaded before B saved, saves afterwards. A writes only the
// fields it changed, each only while the stored value is still the one it
// loaded: B's changes to other fields stay, and a field both changed to
// different values refuses A's whole save, naming the field.
TEST_F(Convenios, GravacaoAtrasadaGravaSoOsCamposQueMudou)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosConvenio &)> mesaB, mesaA;
        QString recusa;  // empty: A's save goes through
        QString desconto, fone, email, recebiveis;  // stored afterwards
    };
    // Takes the text as it would be typed, such as "5" or "10", and dereferences the result
    // directly, so the cases may only use texts that are valid amounts.
    const auto desconto = [](const char *texto) { return *Money::fromBr(QString::fromLatin1(texto)); };
    const QString fone = QStringLiteral("(44) 3222-9999");
    // All start from 10 % off, phone 3222-1000 and receivable 1. When B stores 5 and A gives 8,
    // the save of A is refused and its new phone is lost with it. When A gives 5 as well, nothing
    // is in dispute and the phone goes through.
    const Caso casos[] = {
        {"B baixou o desconto, A só mudou o fone", [&](DadosConvenio &c) { c.descontoPerc = desconto("5"); },
         [&](DadosConvenio &c) { c.fone = fone; }, {}, QStringLiteral("5"), fone, {}, QStringLiteral("1")},
        {"B e A mudaram o desconto", [&](DadosConvenio &c) { c.descontoPerc = desconto("5"); },
         [&](DadosConvenio &c) {
             c.descontoPerc = desconto("8");
             c.fone = fone;
         },
         AlteradoOutraEstacao(QStringLiteral("\"% Desc.\"")), QStringLiteral("5"), QStringLiteral("(44) 3222-1000"), {},
         QStringLiteral("1")},
        {"Os dois deram o mesmo desconto", [&](DadosConvenio &c) { c.descontoPerc = desconto("5"); },
         [&](DadosConvenio &c) {
             c.descontoPerc = desconto("5");
             c.fone = fone;
         },
         {}, QStringLiteral("5"), fone, {}, QStringLiteral("1")},
        {"B mudou os recebíveis, A o e-mail", [](DadosConvenio &c) { c.recebiveis = {1, 20}; },
         [](DadosConvenio &c) { c.email = QStringLiteral("rh@metal.com.br"); }, {}, QStringLiteral("10"),
         QStringLiteral("(44) 3222-1000"), QStringLiteral("RH@METAL.COM.BR"), QStringLiteral("1,20")},
        {"B mudou o fone, A o nome e o fone", [&](DadosConvenio &c) { c.fone = fone; },
         [](DadosConvenio &c) {
             c.nome = QStringLiteral("METALURGICA SA");
             c.fone = QStringLiteral("(44) 3000-0000");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Fone\"")), QStringLiteral("10"), fone, {}, QStringLiteral("1")},
    };
    auto outra = banco().outraConexao();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Stored anew for each case, so that the changes of one do not become the starting values
        // of the next.
        DadosConvenio novo;
        novo.nome = QStringLiteral("METALURGICA");
        novo.fone = QStringLiteral("(44) 3222-1000");
        novo.recebiveis = {1};
        novo.descontoPerc = desconto("10");
        ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, novo, QStringLiteral("Cadastro de convênio")).ok());
        // This copy holds the values that the save of A is later measured against. It has to be
        // taken before B saves, or the change of B would look like the value A had loaded.
        auto mesaA = CarregaConvenio(dm(), novo.codigo);
        ASSERT_TRUE(mesaA.has_value());

        DefineDm(outra.get());
        auto mesaB = CarregaConvenio(*outra, novo.codigo);
        ASSERT_TRUE(mesaB.has_value());
        caso.mesaB(*mesaB);
        const Desfecho b = GravaConvenio(*outra, ModoCadastro::Alteracao, *mesaB, QStringLiteral("Cadastro de convênio"));
        DefineDm(&dm());
        ASSERT_TRUE(b.ok()) << b.texto.toStdString();

        caso.mesaA(*mesaA);
        const Desfecho a = GravaConvenio(dm(), ModoCadastro::Alteracao, *mesaA, QStringLiteral("Cadastro de convênio"));
        EXPECT_EQ(a.ok(), caso.recusa.isEmpty()) << a.texto.toStdString();
        // Also checked when the save is accepted: the text must then be empty, so a warning added
        // to a successful save would fail here.
        EXPECT_EQ(a.texto, caso.recusa);
        const QVariantMap l = umaLinha(QStringLiteral("select cvo_nome, cvo_descontoperc, cvo_fone, cvo_email, "
                                                      "cvo_recebiveis from convenio where cvo_codigo = ?"),
                                       {novo.codigo});
        EXPECT_EQ(Money::fromVariant(l.value("CVO_DESCONTOPERC")), desconto(caso.desconto.toLatin1().constData()));
        EXPECT_EQ(l.value("CVO_FONE").toString(), caso.fone);
        EXPECT_EQ(l.value("CVO_EMAIL").toString(), caso.email);
        EXPECT_EQ(l.value("CVO_RECEBIVEIS").toString(), caso.recebiveis);
        // Matters most in the last case, where A changes the name, which B left alone, together
        // with the phone in dispute. The name must be still the old one.
        if (!caso.recusa.isEmpty()) {
            EXPECT_EQ(l.value("CVO_NOME").toString(), QStringLiteral("METALURGICA")) << "nothing of a refused save";
        }
    }
}

// An office priced by the agreements, on a fresh database: the procedure,
// its price typed on the agreement, a paid consultation and a free
// follow-up booked and charged.
TEST_F(Convenios, EscritorioPeloConvenioDoProcedimentoAConsultaRecebida)
{
    // The rows the booking refers to: specialty 4, doctor 21 and member 501, whose company 7 has
    // cost centre 33. The company turns up again in the title at the end.
    dm().executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (4, 'CLINICO')"));
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro) "
                                "values (21, 'DRA. HELENA', '00000100')"));
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (33, 'CLINICA')"));
    // Update or insert, so that the statement works whether or not company 7 is already in the
    // database.
    dm().executa(QStringLiteral("update or insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) "
                                "values (7, 'FILIAL', 33) matching (emp_codigo)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                                "pes_situacao) values (501, 1, 9001, 'MARIA DAS DORES', 7, 1)"));
    // Made before the two procedures, so each of them gets a row without a price in it. The member
    // is not linked to the agreement; the booking names it.
    const qint64 metalurgica = convenio(QStringLiteral("METALURGICA"));

    const qint64 consulta = procedimentoPeloConvenio(QStringLiteral("CONSULTA"));
    const qint64 retorno = procedimentoPeloConvenio(QStringLiteral("RETORNO"));
    auto c = CarregaConvenio(dm(), metalurgica);
    ASSERT_TRUE(c.has_value());
    // Matched by the code of the procedure instead of the position in the list, which follows the
    // descriptions.
    for (PrecoConvenio &p : c->precos) {
        if (p.procedimento == consulta) p.valor = Money::fromUnits(123456);
        if (p.procedimento == retorno) p.valor = Money();  // typed 0: a free follow-up
    }
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, *c, QStringLiteral("Cadastro de convênio")).ok());

    int minuto = 0;
    // Books one consultation and gives back its code, which goes straight on to CobraConsulta. The
    // counter makes the first start at 08:00 and the second at 08:30, padded to two digits, so the
    // two bookings with the same doctor and day do not share a time.
    const auto marca = [&](qint64 procedimento) {
        Agendamento a;
        a.data = QDate(2026, 12, 21);
        a.hora = QStringLiteral("08:%1").arg(minuto++ * 30, 2, 10, QChar(u'0'));
        a.medico = 21;
        a.especialidade = 4;
        a.associado = 501;
        a.dependente = 0;
        a.paciente = QStringLiteral("MARIA DAS DORES");
        a.procedimento = int(procedimento);
        a.convenio = int(metalurgica);
        const Desfecho d = GravaAgendamento(dm(), PrecoAgendamento::Convenio, ModoCadastro::Inclusao, a,
                                            QStringLiteral("Inclusão de horário"));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return a.codigo;
    };

    qint64 titulo = 0;
    const Desfecho paga = CobraConsulta(dm(), marca(consulta), titulo);
    ASSERT_TRUE(paga.ok()) << paga.texto.toStdString();
    // Brings together three sources: the price 1234.56 typed on the agreement, account 70 from the
    // procedure and company 7 from the member. The amount is cast to text to see the cents as
    // stored.
    EXPECT_EQ(linhas(QStringLiteral("select cast(rpg_valor as varchar(20)), plc_codigo, emp_codigo from recpag "
                                    "where rpg_codigo = ?"),
                     {titulo}),
              QStringList{QStringLiteral("1234.56|%1|7").arg(ContaConsultas)})
        << "the general account of the procedure";

    // Starts at -1 so that the 0 expected below must have been written by the call. A consultation
    // at price 0 is a success with a text of its own and creates no title, which is why one row is
    // left in the table.
    qint64 semTitulo = -1;
    const Desfecho gratis = CobraConsulta(dm(), marca(retorno), semTitulo);
    ASSERT_TRUE(gratis.ok()) << gratis.texto.toStdString();
    EXPECT_EQ(gratis.texto, ConsultaSemTitulo);
    EXPECT_EQ(semTitulo, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 1);
}

// A fresh office priced by the agreements: a partner firm made only for its
// discount on the monthly fees, a procedure included after it and an
// agreement made after the procedure, none priced. The member linked to the
// firm is not booked for free: the booking is refused naming the agreement
// and the procedure, and the form shows why; once a 0 is typed it is a free
// follow-up, and a price typed is what the form shows and the title charges.
TEST_F(Convenios, PrecoNaoDigitadoRecusaAMarcacao)
{
    dm().executa(QStringLiteral("update config set cfg_tpagendamento = 1"));
    dm().executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (4, 'CLINICO')"));
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro) "
                                "values (21, 'DRA. HELENA', '00000100')"));
    // Saved without a price list and before the procedure exists. Including the procedure then
    // gives the firm a row with a null price, one of the two forms of "no price" this test needs.
    DadosConvenio firma;
    firma.nome = QStringLiteral("METALURGICA");
    firma.descontoPerc = Money::fromInt(10);
    firma.recebiveis = {1};
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, firma, QStringLiteral("Cadastro de convênio")).ok());
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (33, 'CLINICA')"));
    dm().executa(QStringLiteral("update or insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) "
                                "values (7, 'FILIAL', 33) matching (emp_codigo)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                                "pes_situacao, cvo_codigo) values (501, 1, 9001, 'JOSE OPERARIO', 7, 1, ?)"),
                 {firma.codigo});
    const qint64 consulta = procedimentoPeloConvenio(QStringLiteral("CONSULTA"));
    // Made after the procedure and saved without touching its prices.
    DadosConvenio depois;
    depois.nome = QStringLiteral("PADARIA");
    // The other form: the prices are listed and none is typed, so the agreement is saved without a
    // row for the procedure. The booking has to be refused in both forms.
    depois.precos = PrecosConvenio(dm(), 0);
    ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Inclusao, depois, QStringLiteral("Cadastro de convênio")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from convenioprocedimento where cvo_codigo = ?"), {depois.codigo}), 0);

    Agendamento a;
    a.data = QDate(2026, 12, 21);
    a.hora = QStringLiteral("08:00");
    a.medico = 21;
    a.especialidade = 4;
    a.associado = 501;
    a.dependente = 0;
    a.paciente = QStringLiteral("JOSE OPERARIO");
    a.procedimento = int(consulta);
    // Works on a copy, so the code given to one booking does not stay in the shared record and the
    // next call is an inclusion from the start. Returns the outcome together with the code, which
    // is 0 after a refusal.
    const auto marca = [&](qint64 convenio) {
        Agendamento b = a;
        b.convenio = int(convenio);
        const Desfecho d = GravaAgendamento(dm(), PrecoAgendamento::Convenio, ModoCadastro::Inclusao, b,
                                            QStringLiteral("Inclusão de horário"));
        return std::pair{d, b.codigo};
    };
    for (const auto &[convenio, nome] : {std::pair{firma.codigo, "METALURGICA"}, {depois.codigo, "PADARIA"}}) {
        SCOPED_TRACE(nome);
        // Set in the shared record for the text of the form; the booking gets the agreement as an
        // argument.
        a.convenio = int(convenio);
        EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Convenio, a, 0), QStringLiteral("Sem preço nesse convênio"));
        const auto [d, codigo] = marca(convenio);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("O procedimento CONSULTA não tem preço no convênio %1: informe o preço na "
                                          "página \"Procedimentos\" do cadastro do convênio.")
                               .arg(QString::fromLatin1(nome)));
        EXPECT_EQ(codigo, 0);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from agmedica")), 0);

    // Typed 0 in one, 87,50 in the other.
    for (const auto &[convenio, preco] : {std::pair{firma.codigo, Money()}, {depois.codigo, Money::fromUnits(8750)}}) {
        auto c = CarregaConvenio(dm(), convenio);
        ASSERT_TRUE(c.has_value());
        c->precos[0].valor = preco;
        ASSERT_TRUE(GravaConvenio(dm(), ModoCadastro::Alteracao, *c, QStringLiteral("Cadastro de convênio")).ok());
    }
    a.convenio = int(firma.codigo);
    // Zero is not shown as a bare amount: the text adds that it is a follow-up without charge, so
    // it cannot be taken for the missing price shown earlier.
    EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Convenio, a, 0), QStringLiteral("0,00 (retorno sem cobrança)"));
    a.convenio = int(depois.codigo);
    EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Convenio, a, 0), QStringLiteral("87,50"));
    // No procedure chosen yet, and a code that does not exist. Both give an empty text under
    // either way of pricing, and not the message about a missing price, which is kept for a
    // procedure and an agreement that exist.
    for (const int procedimento : {0, 99999}) {
        a.procedimento = procedimento;
        EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Convenio, a, 0), QString()) << "nothing to price yet";
        EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Matriz, a, 0), QString()) << "nothing to price yet";
    }
    // Puts the procedure back, so that the unknown agreement is the one thing left that cannot be
    // priced.
    a.procedimento = int(consulta);
    a.convenio = 99999;
    EXPECT_EQ(TextoPrecoMarcacao(dm(), PrecoAgendamento::Convenio, a, 0), QString()) << "an agreement still typed";

    const auto [gratis, retorno] = marca(firma.codigo);
    ASSERT_TRUE(gratis.ok()) << gratis.texto.toStdString();
    // Same doctor and day as the free follow-up, so the paid consultation is moved to the next
    // half hour.
    a.hora = QStringLiteral("08:30");
    const auto [paga, consultaPaga] = marca(depois.codigo);
    ASSERT_TRUE(paga.ok()) << paga.texto.toStdString();
    // Used for both charges. It goes from -1 to 0 for the free follow-up, and then the paid
    // consultation has to replace that 0 with the code of its title, by which the 87.50 is looked
    // up.
    qint64 titulo = -1;
    ASSERT_TRUE(CobraConsulta(dm(), retorno, titulo).ok());
    EXPECT_EQ(titulo, 0) << "typed 0: a free follow-up";
    ASSERT_TRUE(CobraConsulta(dm(), consultaPaga, titulo).ok());
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select rpg_valor from recpag where rpg_codigo = ?"), {titulo})),
              Money::fromUnits(8750));
}

}  // namespace
}  // namespace velkor::teste

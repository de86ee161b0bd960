// The remittance of a slip account against the template database: the
// titles it lists, the names of its files, and the generation that records
// a file only together with the file on disk, once per title, even when a
// second workstation sends the same titles, the commit fails or a generation
// was interrupted.

#include "fixtureremessa.h"

#include "bankslips/bancos.h"
#include "bankslips/geracaoremessa.h"
#include "bankslips/modulobanco.h"
#include "core/base/arquivotexto.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using velkor::teste::FixtureRemessa;
using velkor::teste::kAgoraRemessa;

// Gives these tests their suite name; the database, the seeded rows and the folder come from the
// fixture.
class GeracaoRemessa : public FixtureRemessa {};

// The tests of names and of account settings need no database, so they stay off the fixture and
// its SetUp.
class RemessaNomes : public ::testing::Test {};

// Goes from the bare name of a day to the path chosen in a real folder, where names already taken
// change the answer: other banks get a numbered name, bank 748 gets a refusal.
TEST_F(RemessaNomes, NomePorBancoEDiaSemNuncaSubstituir)
{
    // Bank 748's name is the agreement, one character for the month, the two-digit day and .CRM.
    // January to September use their digit and the last three months O, N and D, so 3 February
    // gives 203 and 30 November gives N30. The other banks get year, month and day, and their
    // agreement stays out of the name, as the 99 of bank 237 shows.
    const struct {
        const char *banco, *convenio;
        QDate dia;
        const char *nome;
    } casos[] = {
        {"341", "", QDate(2020, 10, 7), "201007.REM"},     {"748", "12345", QDate(2020, 10, 7), "12345O07.CRM"},
        {"748", "12345", QDate(2021, 2, 3), "12345203.CRM"}, {"748", "12345", QDate(2021, 11, 30), "12345N30.CRM"},
        {"748", "12345", QDate(2021, 12, 1), "12345D01.CRM"}, {"748", "12345", QDate(2021, 9, 9), "12345909.CRM"},
        {"237", "99", QDate(2021, 1, 2), "210102.REM"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeArquivoRemessa(QString::fromLatin1(c.banco), QString::fromLatin1(c.convenio), c.dia),
                  QString::fromLatin1(c.nome))
            << c.banco << " " << c.dia.toString(Qt::ISODate).toStdString();
    // The month character and the day alone, the part of bank 748's name that follows the
    // agreement.
    EXPECT_EQ(SufixoArquivoRemessa(QDate(2020, 10, 7)), QStringLiteral("O07"));

    QTemporaryDir pasta;
    // NewOnly fails on a file that exists, so creating the file also proves that the path just
    // offered was free. The ASSERT leaves only the lambda; the test itself goes on.
    const auto cria = [&](const QString &caminho) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::NewOnly));
    };
    QString caminho;
    // Choosing a path creates nothing. The test makes the file itself between calls, and that is
    // what pushes the next call to another name.
    ASSERT_TRUE(CaminhoArquivoRemessa(pasta.path(), QStringLiteral("341"), {}, QDate(2020, 10, 7), caminho).ok());
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("201007.REM")));
    cria(caminho);
    // A later file of the day takes the next free name.
    ASSERT_TRUE(CaminhoArquivoRemessa(pasta.path(), QStringLiteral("341"), {}, QDate(2020, 10, 7), caminho).ok());
    // Numbering starts at 2, because the plain name counts as the first file of the day.
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("201007-2.REM")));
    cria(caminho);
    ASSERT_TRUE(CaminhoArquivoRemessa(pasta.path(), QStringLiteral("341"), {}, QDate(2020, 10, 7), caminho).ok());
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("201007-3.REM")));

    // Bank 748 reads the name: a second file of the day in the folder is refused.
    const QString convenio = QStringLiteral("12345");
    ASSERT_TRUE(CaminhoArquivoRemessa(pasta.path(), QStringLiteral("748"), convenio, QDate(2020, 10, 7), caminho).ok());
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("12345O07.CRM")));
    cria(caminho);
    // `caminho` still holds the path of the accepted call here, so the check that it is empty
    // shows that a refusal clears it and leaves no usable old path with the caller.
    const Desfecho d = CaminhoArquivoRemessa(pasta.path(), QStringLiteral("748"), convenio, QDate(2020, 10, 7), caminho);
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("12345O07.CRM"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("outra pasta"))) << d.texto.toStdString();
    EXPECT_TRUE(caminho.isEmpty());

    // An agreement that would lead the file out of the folder names nothing.
    for (const char *convenioRuim : {"../../x", "12/3", " .."}) {
        // A value is put in first, so that an empty path afterwards can only come from the refused
        // call.
        caminho = QStringLiteral("x");
        EXPECT_TRUE(CaminhoArquivoRemessa(pasta.path(), QStringLiteral("748"), QString::fromLatin1(convenioRuim),
                                          QDate(2020, 10, 7), caminho)
                        .recusou())
            << convenioRuim;
        EXPECT_TRUE(caminho.isEmpty());
    }
}

// Starts from an account that is ready and spoils or changes one setting per case, so a wrong
// answer points to the setting named in `caso`.
TEST_F(RemessaNomes, ContaConfiguradaParaRemessa)
{
    TInfoCta pronta;
    pronta.cta_banco = QStringLiteral("341");
    pronta.cta_agencia = QStringLiteral("0057-1");
    pronta.cta_conta = QStringLiteral("12345-7");
    pronta.cta_cedente = QStringLiteral("VELKOR");
    pronta.cta_cnpjCedente = QStringLiteral("12.345.678/0001-95");
    pronta.cta_carteira = QStringLiteral("109");
    EXPECT_TRUE(ContaProntaParaRemessa(pronta));
    // A field that holds something can still count as missing: " -1" is an agency with a check
    // digit and no number, "  " an assignor of blanks, and "../-" a CNPJ of punctuation without
    // digits. The check digit itself may be absent, as in agency 0057.
    const struct {
        const char *caso;
        std::function<void(TInfoCta &)> muda;
        bool pronta;
    } casos[] = {
        {"sem banco", [](TInfoCta &c) { c.cta_banco.clear(); }, false},
        {"sem agência", [](TInfoCta &c) { c.cta_agencia = QStringLiteral(" -1"); }, false},
        {"sem conta", [](TInfoCta &c) { c.cta_conta.clear(); }, false},
        {"sem cedente", [](TInfoCta &c) { c.cta_cedente = QStringLiteral("  "); }, false},
        {"sem CNPJ", [](TInfoCta &c) { c.cta_cnpjCedente = QStringLiteral("../-"); }, false},
        {"sem carteira num banco que tem", [](TInfoCta &c) { c.cta_carteira.clear(); }, false},
        {"sem carteira num banco que não tem",
         [](TInfoCta &c) {
             // The wallet is asked for according to the bank: 399 is ready without one, while 341
             // in the case before is not.
             c.cta_banco = QStringLiteral("399");
             c.cta_carteira.clear();
         },
         true},
        {"748 sem convênio", [](TInfoCta &c) { c.cta_banco = QStringLiteral("748"); c.cta_carteira = QStringLiteral("01"); }, false},
        {"748 com convênio",
         [](TInfoCta &c) {
             // The wallet is filled in for both cases of bank 748, so the agreement alone decides
             // between them.
             c.cta_banco = QStringLiteral("748");
             c.cta_carteira = QStringLiteral("01");
             c.cta_convenio = QStringLiteral("12345");
         },
         true},
        {"agência sem dígito", [](TInfoCta &c) { c.cta_agencia = QStringLiteral("0057"); }, true},
    };
    for (const auto &c : casos) {
        // Works on a copy, so that one case's change doesn't carry over into the next.
        TInfoCta conta = pronta;
        c.muda(conta);
        EXPECT_EQ(ContaProntaParaRemessa(conta), c.pronta) << c.caso;
    }
}

// Lists four titles that qualify among others that each fail one condition: a cancelled member,
// nothing pending, already sent, another account, grouped, or belonging to a supplier. Losing one
// condition of the search lets its title into the list and breaks the comparison.
TEST_F(GeracaoRemessa, BuscaSoTitulosAbertosNuncaEnviadosDaConta)
{
    conta(2, 4, "109");
    titulo(10, 1, 500, QDate(2020, 11, 10));
    titulo(10, 2, 500, QDate(2020, 12, 10));
    titulo(11, 1, 501, QDate(2020, 11, 5));
    titulo(12, 1, 502, QDate(2020, 11, 10));                   // cancelled member
    titulo(13, 1, 501, QDate(2020, 11, 10), 1, true);           // nothing pending
    titulo(14, 1, 501, QDate(2020, 11, 10));                    // already sent
    // Any value in rem_codigo marks the title as sent; no remittance 7 exists in remessabanco, and
    // the title is still left out.
    sql("update recpag set rem_codigo = 7 where rpg_codigo = 14");
    titulo(15, 1, 501, QDate(2020, 11, 10), 2);                 // another account
    titulo(16, 1, 501, QDate(2020, 11, 10));                    // grouped into another
    sql("update recpag set rpg_agrupamento = 1 where rpg_codigo = 16");
    // A member without a district must not fall out of the search: title 17 is expected in the
    // list, with an empty district.
    membro(503, "DANIEL SEM BAIRRO", 1, QVariant());
    titulo(17, 1, 503, QDate(2020, 11, 1));
    // A person is told by code and nature together. This supplier has ANA's code 500, so a search
    // that matched on the code alone could list title 18, or list ANA's own titles twice.
    sql("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_situacao) values (500, 2, 'FORNECEDOR', 1)");
    titulo(18, 1, 500, QDate(2020, 11, 10));                    // the supplier's, who shares ANA's code
    sql("update recpag set pes_natureza = 2 where rpg_codigo = 18");

    const QList<TituloRemessa> t = busca();
    QStringList vistos;
    for (const TituloRemessa &x : t) vistos << QStringLiteral("%1/%2").arg(x.codigo).arg(x.parcela);
    // The order is part of the check and is not that of the due dates: title 17/1 falls due first,
    // on 1 November, and comes last.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("10/1"), QStringLiteral("10/2"), QStringLiteral("11/1"),
                                   QStringLiteral("17/1")}));
    // The listed title already carries what the file will need: the street joined with its number,
    // and the CPF stripped to its digits from 123.456.789-09.
    const TituloRemessa &a = t.front();
    EXPECT_EQ(a.nome, QStringLiteral("ANA LIMA"));
    EXPECT_EQ(a.contrato, QStringLiteral("1500"));
    EXPECT_EQ(a.parcelaTexto, QStringLiteral("01/03"));
    EXPECT_EQ(a.valor.toBr(), QStringLiteral("89,90"));
    EXPECT_EQ(a.nossoNumero, QStringLiteral("1001"));
    EXPECT_EQ(a.endereco, QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(a.bairro, QStringLiteral("ZONA 7"));
    EXPECT_EQ(a.cidade, QStringLiteral("MARINGA"));
    EXPECT_EQ(a.uf, QStringLiteral("PR"));
    EXPECT_EQ(a.cpfCnpj, QStringLiteral("12345678909"));
    EXPECT_EQ(t.back().bairro, QString());

    // The filters: one member, emission and due ranges.
    FiltroRemessa f;
    f.conta = 1;
    // BRUNO has other titles in the table, but of those in account 1 just 11/1 is open and unsent,
    // so the filter narrows the search without loosening its conditions.
    f.membro = 501;
    ASSERT_EQ(BuscaTitulosRemessa(dm(), f).size(), 1);
    // Zero is a member code that matches nobody, unlike an unset filter, which lists everyone.
    // Treating the two alike would answer a wrong contract number with the whole account.
    f.membro = 0;  // a contract of nobody
    EXPECT_TRUE(BuscaTitulosRemessa(dm(), f).isEmpty());
    f.membro.reset();
    // From 6 to 30 November only 10/1 remains, due on the 10th: 11/1 falls due on the 5th, 17/1 on
    // the 1st and 10/2 in December.
    f.vencimentoDe = QDate(2020, 11, 6);
    f.vencimentoAte = QDate(2020, 11, 30);
    EXPECT_EQ(BuscaTitulosRemessa(dm(), f).size(), 1);
    // Every title of the fixture is issued on 1 September 2020, so a range from the 2nd leaves
    // none, even with the due dates still matching.
    f.emissaoDe = QDate(2020, 9, 2);
    EXPECT_TRUE(BuscaTitulosRemessa(dm(), f).isEmpty());
}

// Follows one generation from the search to the file's bytes: the path and message returned, the
// record, the marks on the titles, the layout, and then a second file of the same day with the
// title left over.
TEST_F(GeracaoRemessa, DoisDeTresMarcadosVaoNoArquivoDoItauEOTerceiroFica)
{
    titulo(10, 1, 500, QDate(2021, 1, 10));
    titulo(10, 2, 500, QDate(2021, 2, 10));
    titulo(11, 1, 501, QDate(2021, 1, 5));
    QList<TituloRemessa> t = busca();
    ASSERT_EQ(t.size(), 3);
    QString arquivo;
    // Takes the first and third titles, 10/1 and 11/1. Skipping the middle one shows that the
    // generation goes by the titles handed to it, not by the account's whole list.
    const Desfecho d = GeraArquivoRemessa(dm(), pedido({t[0], t[2]}), &arquivo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(arquivo, pasta.filePath(QStringLiteral("201007.REM")));
    EXPECT_EQ(d.texto, RemessaGerada + QDir::toNativeSeparators(arquivo));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("201007.REM")});

    QSqlQuery r = dm().executa(QStringLiteral("select rem_codigo, cta_codigo, rem_data, rem_hora, usu_nome, rem_arquivo "
                                              "from remessabanco"));
    ASSERT_TRUE(r.next());
    // The account's generator starts at zero, so its first file is number 1.
    EXPECT_EQ(r.value(0).toInt(), 1);
    EXPECT_EQ(r.value(1).toInt(), 1);
    EXPECT_EQ(r.value(2).toDate(), kAgoraRemessa.date());
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("09:30"));
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(r.value(5).toString(), arquivo);
    // Both sent titles must carry the file's number and its date; the count of 2 leaves out 10/2,
    // which shares series 10 with a sent title.
    EXPECT_EQ(quantos("select count(*) from recpag where rem_codigo = 1 and rpg_dtrem = ? and "
                    "((rpg_codigo = 10 and rpg_parcela = 1) or rpg_codigo = 11)",
                    {kAgoraRemessa.date()}),
              2);
    const QList<TituloRemessa> resto = busca();
    ASSERT_EQ(resto.size(), 1);
    EXPECT_EQ(resto[0].parcela, 2);

    // The bank's layout, field by field where the title's data land.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5);  // header, two details, trailer, and the end after the last CR LF
    // Positions count from 1, as in a bank layout, and the blanks in the expected text check the
    // padding too. The amount is in cents over 13 digits: 89,90 becomes 0000000008990. Dates are
    // day, month and two-digit year, so 10 January 2021 is 100121, and slip number 1001 fills
    // eight digits as 00001001.
    const struct {
        int linha, posicao;
        const char *esperado;
    } campos[] = {
        {0, 27, "0057"}, {0, 33, "12345"}, {0, 38, "7"}, {0, 47, "VELKOR ASSISTENCIA            "},
        {0, 77, "341"}, {0, 95, "071020"},
        {1, 4, "12345678000195"}, {1, 18, "0057"}, {1, 24, "12345"}, {1, 29, "7"},
        {1, 38, "01/03                    "}, {1, 63, "00001001"}, {1, 84, "109"}, {1, 111, "1500      "},
        {1, 121, "100121"}, {1, 127, "0000000008990"}, {1, 151, "071020"}, {1, 219, "01"},
        {1, 221, "00012345678909"}, {1, 235, "ANA LIMA                      "},
        {1, 275, "RUA DAS FLORES, 10                      "}, {1, 315, "ZONA 7      "}, {1, 327, "87020000"},
        {1, 335, "MARINGA        "}, {1, 350, "PR"},
        {2, 63, "00001101"}, {2, 235, "BRUNO COSTA                   "}, {2, 111, "1501      "},
        {3, 1, "9"},
    };
    for (const auto &c : campos) {
        const QByteArray esperado(c.esperado);
        // Takes the 1-based position down to the array's 0-based one and compares as many bytes as
        // the expected text has.
        EXPECT_EQ(linhas[c.linha].mid(c.posicao - 1, esperado.size()), esperado)
            << "linha " << c.linha << " posição " << c.posicao;
    }

    // A later file of the same day in the same folder: the next name and number, the first one untouched.
    const QByteArray primeiro = [&] {
        QFile g(arquivo);
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }();
    // `resto` holds the title the first file left out, and once it is sent the search has nothing
    // more to list.
    ASSERT_TRUE(GeraArquivoRemessa(dm(), pedido(resto), &arquivo).ok());
    EXPECT_EQ(arquivo, pasta.filePath(QStringLiteral("201007-2.REM")));
    EXPECT_EQ(quantos("select count(*) from recpag where rem_codigo = 2"), 1);
    QFile g(pasta.filePath(QStringLiteral("201007.REM")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), primeiro);
    EXPECT_TRUE(busca().isEmpty());
}

// Each refusal comes with its own text and must leave the tables and the folder as they were.
TEST_F(GeracaoRemessa, RecusasAntesDeGravarNaoDeixamNada)
{
    titulo(10, 1, 500, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    PedidoRemessa semMarcas = pedido({});
    EXPECT_EQ(GeraArquivoRemessa(dm(), semMarcas).texto, SemTitulosSelecionados);
    PedidoRemessa semPasta = pedido(t);
    // A folder of blanks counts as no folder.
    semPasta.pasta = QStringLiteral("  ");
    EXPECT_EQ(GeraArquivoRemessa(dm(), semPasta).texto, SemCaminhoRemessa);
    // The account is checked first of all.
    PedidoRemessa malConfigurada = pedido({});
    malConfigurada.conta.cta_cnpjCedente.clear();
    EXPECT_EQ(GeraArquivoRemessa(dm(), malConfigurada).texto, ContaMalConfigurada);
    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(remessas(), 0);
    EXPECT_TRUE(arquivos().isEmpty());

    // The second Sicredi file of the day in one folder is refused before anything is taken.
    sql("update conta set cta_banco = 8, cta_carteira = '01', cta_convenio = '12345' where cta_codigo = 1");
    // Takes the name that bank 748 would use on 7 October, with bytes of its own so that an
    // overwrite would show.
    QFile ocupado(pasta.filePath(QStringLiteral("12345O07.CRM")));
    ASSERT_TRUE(ocupado.open(QIODevice::NewOnly));
    ocupado.write("de antes");
    ocupado.close();
    // The request loads the account again and so sees bank 748, while the titles are those listed
    // before the change.
    const Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("outra pasta")));
    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(remessas(), 0);
    // The file that held the name keeps its bytes: the refusal neither replaced nor emptied it.
    ASSERT_TRUE(ocupado.open(QIODevice::ReadOnly));
    EXPECT_EQ(ocupado.readAll(), QByteArray("de antes"));
}

// Three ways for a file not to come out: the module declines, the module fails, and the name is
// taken while the lines are made. In all three the titles stay unsent and can be listed again, but
// the file number is used up.
TEST_F(GeracaoRemessa, ModuloQueNaoGeraOuFalhaNaoRegistraNadaEGastaONumero)
{
    // Puts the test module in the place of bank 104's, so that comportamento() decides how the
    // generation goes.
    RegistraModuloBanco(QStringLiteral("TRLBanco104"), [] { return std::make_unique<teste::ModuloTeste>(); });
    sql("update conta set cta_banco = 2, cta_carteira = '14' where cta_codigo = 1");  // 104
    titulo(10, 1, 500, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();

    teste::comportamento().respostaRemessa = false;
    Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_EQ(d.texto, RemessaRecusadaPeloModulo);
    // A Firebird generator is outside transaction control, so undoing the work doesn't give the
    // number back. The value goes 1, 2, 3 over the three attempts, which leaves gaps in the
    // numbering but never hands out one number twice.
    EXPECT_EQ(geradorRemessa(), 1);

    // A module that fails halfway leaves no file either.
    teste::comportamento() = teste::Comportamento{};
    teste::comportamento().falhaRemessa = true;
    d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, RemessaNaoGerada);
    EXPECT_EQ(geradorRemessa(), 2);

    // Another program writes the same name while the lines are made: its file stays as it wrote it.
    teste::comportamento() = teste::Comportamento{};
    teste::comportamento().arquivoConcorrente = "alheio";
    d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.falhou());
    // The message names the file that was in the way, unlike the general text of the failure
    // before it.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("201007.REM"))) << d.texto.toStdString();
    EXPECT_EQ(geradorRemessa(), 3);
    QFile alheio(pasta.filePath(QStringLiteral("201007.REM")));
    ASSERT_TRUE(alheio.open(QIODevice::ReadOnly));
    EXPECT_EQ(alheio.readAll(), QByteArray("alheio"));
    // The other program's file is removed by the test, so that the empty folder checked below
    // speaks of what the generation itself left.
    alheio.remove();

    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(remessas(), 0);
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
    // The title is still open and unsent, so the user can generate it again.
    EXPECT_EQ(busca().size(), 1);
}

// The file and the database can't be committed as one. Here the failure comes at the last point,
// when the statements have run and the file is written, and the file must go along with the rolled
// back record.
TEST_F(GeracaoRemessa, FalhaNaConfirmacaoApagaOArquivo)
{
    titulo(10, 1, 500, QDate(2021, 1, 10));
    titulo(11, 1, 501, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    // The database refuses the commit itself, after every statement and the file.
    sql("create exception e_teste_commit 'commit recusado'");
    // The trigger runs at the commit of any transaction, so it raises only when remessabanco has a
    // row. That lets the commits of the test's own statements pass and stops the one that would
    // record the file.
    sql("create trigger t_teste_commit on transaction commit as begin "
        "if (exists(select 1 from remessabanco)) then exception e_teste_commit; end");
    // Announces that this test provokes an error; the log is read further down.
    errosEsperados = true;
    const Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, RemessaNaoGerada);
    // A refused commit must not leave the connection inside a transaction, or what runs next on it
    // would join the failed work.
    EXPECT_FALSE(dm().emTransacao());
    sql("drop trigger t_teste_commit");
    EXPECT_EQ(remessas(), 0);
    EXPECT_EQ(marcados(), 0);
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
    // The user gets the general text, while the database's own reason goes to the log.
    EXPECT_TRUE(logErro().contains(QStringLiteral("commit recusado"))) << logErro().toStdString();
    EXPECT_EQ(busca().size(), 2);
}

// What interrupted generations left in the folder, at the next one: the file
// the database recorded gets its name, the one it never recorded goes, the one
// a running generation holds stays (and keeps its name from the new file);
// each is said.
TEST_F(GeracaoRemessa, ArquivosDeGeracoesInterrompidasConcluidosOuApagados)
{
    // The one title here is for the new generation; the leftovers of the earlier ones are made by
    // hand below.
    titulo(10, 1, 500, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    // Writes a leftover file under exactly the name given, as an interrupted generation would have
    // left it.
    const auto deixa = [&](const char *nome, const QByteArray &bytes) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::NewOnly));
        f.write(bytes);
    };
    const auto nativo = [&](const char *nome) {
        return QDir::toNativeSeparators(pasta.filePath(QString::fromLatin1(nome)));
    };
    // File 5 was recorded and never got its name; file 6 was never recorded.
    sql("insert into remessabanco (rem_codigo, cta_codigo, rem_data, rem_hora, usu_nome, rem_arquivo) "
        "values (5, 1, ?, '09:00', 'OPERADOR', ?)",
        {kAgoraRemessa.date(), nativo("201007.REM")});
    // A temporary name is a dot, the final name, a mark with the account and the file number, and
    // a random ending. The mark remessa1n5 leads to remittance 5 of account 1, and looking that up
    // tells a recorded file from one to be deleted.
    deixa(".201007.REM-remessa1n5-Ab12Cd", "registrada");
    deixa(".201007-3.REM-remessa1n6-Ef34Gh", "nunca registrada");
    // Number 7 has no record either, just like 6. What keeps this file from being deleted is that
    // the object still holds it, so it has to live until the checks are over.
    ArquivoTexto emAndamento(pasta.filePath(QStringLiteral("201007-2.REM")), ArquivoTexto::Existente::Recusa,
                             MarcaTemporarioRemessa(1, 7));
    emAndamento.escreve(u"EM ANDAMENTO");
    // Puts the bytes on disk without giving the file its final name, the state of a generation
    // between writing and finishing.
    emAndamento.tornaDuravel();

    QString arquivo;
    const Desfecho d = GeraArquivoRemessa(dm(), pedido(t), &arquivo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // The leftovers are dealt with before the new name is chosen. Remittance 5 takes 201007.REM,
    // the running generation holds 201007-2.REM, and deleting the leftover of 6 frees 201007-3.REM
    // for the new file.
    EXPECT_EQ(arquivo, pasta.filePath(QStringLiteral("201007-3.REM")));
    // The notices follow the message of the new file after a line break, the deleted file's before
    // the completed one's.
    EXPECT_EQ(d.texto,
              RemessaGerada + QDir::toNativeSeparators(arquivo) + u'\n' +
                  QStringLiteral("O arquivo %1, de uma geração de remessa interrompida antes de ser registrada, foi "
                                 "apagado: os títulos dele não foram marcados como enviados.\n"
                                 "A remessa %2, registrada por uma geração interrompida antes de dar o nome ao "
                                 "arquivo, foi concluída: o arquivo pode ser enviado ao banco.")
                      .arg(nativo(".201007-3.REM-remessa1n6-Ef34Gh"), nativo("201007.REM")));
    QFile concluida(pasta.filePath(QStringLiteral("201007.REM")));
    ASSERT_TRUE(concluida.open(QIODevice::ReadOnly));
    EXPECT_EQ(concluida.readAll(), QByteArray("registrada"));
    // The running generation's file is still there under its temporary name, listed first because
    // of its dot.
    EXPECT_EQ(arquivos(), (QStringList{QFileInfo(emAndamento.temporario()).fileName(), QStringLiteral("201007-3.REM"),
                                       QStringLiteral("201007.REM")}));
    // Nothing left to do at the next run.
    EXPECT_TRUE(ConcluiRemessasInterrompidas(dm(), pasta.path()).isEmpty());
}

// Two records that name one file (two generations chose the name at once):
// the one left under its temporary name gets the day's next free name, and
// its record names it; bank 748's name, read by the bank, stays, and the user
// is told how to let it through.
TEST_F(GeracaoRemessa, RegistradaComONomeDeOutraRecebeOProximoNomeLivre)
{
    // This test calls the completion directly, with no new generation, so the notices and the
    // records are those of the leftovers alone.
    const auto deixa = [&](const QString &nome, const QByteArray &bytes) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::NewOnly));
        f.write(bytes);
    };
    const auto nativo = [&](const QString &nome) { return QDir::toNativeSeparators(pasta.filePath(nome)); };
    // Records the path with native separators, the form in which the notices and the records are
    // compared below.
    const auto registra = [&](int numero, const QString &nome) {
        sql("insert into remessabanco (rem_codigo, cta_codigo, rem_data, rem_hora, usu_nome, rem_arquivo) "
            "values (?, 1, ?, '09:00', 'OPERADOR', ?)",
            {numero, kAgoraRemessa.date(), nativo(nome)});
    };
    const auto arquivoDaRemessa = [&](int numero) {
        QSqlQuery q = dm().executa(QStringLiteral("select rem_arquivo from remessabanco where rem_codigo = ?"), {numero});
        return q.next() ? q.value(0).toString() : QString();
    };

    // 341: files 5 and 6 both recorded as 201007.REM; 201007-2.REM is a third file of the day.
    registra(5, QStringLiteral("201007.REM"));
    registra(6, QStringLiteral("201007.REM"));
    deixa(QStringLiteral("201007.REM"), "quinta");
    deixa(QStringLiteral("201007-2.REM"), "outra");
    deixa(QStringLiteral(".201007.REM-remessa1n6-Ab12Cd"), "sexta");
    EXPECT_EQ(ConcluiRemessasInterrompidas(dm(), pasta.path()),
              QStringList{QStringLiteral("A remessa registrada %1, de uma geração interrompida, não pôde receber esse "
                                         "nome, que já era de outro arquivo: recebeu o nome %2 e pode ser enviada ao "
                                         "banco.")
                              .arg(nativo(QStringLiteral("201007.REM")), nativo(QStringLiteral("201007-3.REM")))});
    // The record of 5 stays as it was. The number in the temporary file's mark tells which of the
    // two records to change, since the name they share can't.
    EXPECT_EQ(arquivoDaRemessa(5), nativo(QStringLiteral("201007.REM")));
    EXPECT_EQ(arquivoDaRemessa(6), nativo(QStringLiteral("201007-3.REM")));
    QFile sexta(pasta.filePath(QStringLiteral("201007-3.REM")));
    ASSERT_TRUE(sexta.open(QIODevice::ReadOnly));
    EXPECT_EQ(sexta.readAll(), QByteArray("sexta"));
    EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("201007-2.REM"), QStringLiteral("201007-3.REM"),
                                       QStringLiteral("201007.REM")}));
    // A second run finds nothing to do and says nothing, so the completion can run before every
    // generation.
    EXPECT_TRUE(ConcluiRemessasInterrompidas(dm(), pasta.path()).isEmpty());

    // 748: files 7 and 8 both recorded as 12345O07.CRM.
    registra(7, QStringLiteral("12345O07.CRM"));
    registra(8, QStringLiteral("12345O07.CRM"));
    deixa(QStringLiteral("12345O07.CRM"), "setima");
    const QString temporario = QStringLiteral(".12345O07.CRM-remessa1n8-Ef34Gh");
    deixa(temporario, "oitava");
    // The notice gives both names, the temporary one to find the file by and the recorded one that
    // the bank expects.
    const QString aviso =
        QStringLiteral("O arquivo %1 é a remessa registrada %2, mas outro arquivo já tem esse nome na pasta, e o banco "
                       "lê o nome do arquivo: envie ao banco o arquivo %2 e retire-o da pasta; a próxima geração de "
                       "remessa nesta pasta dá o nome a este.")
            .arg(nativo(temporario), nativo(QStringLiteral("12345O07.CRM")));
    EXPECT_EQ(ConcluiRemessasInterrompidas(dm(), pasta.path()), QStringList{aviso});
    // Record and temporary file are both left as they were, so a later run can still finish the
    // work.
    EXPECT_EQ(arquivoDaRemessa(8), nativo(QStringLiteral("12345O07.CRM")));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(temporario)));
    // Once the other file left the folder, this one takes the name.
    ASSERT_TRUE(QFile::remove(pasta.filePath(QStringLiteral("12345O07.CRM"))));
    // The one notice now tells of the completion; the waiting file takes the recorded name with
    // its own bytes.
    EXPECT_EQ(ConcluiRemessasInterrompidas(dm(), pasta.path()).size(), 1);
    QFile oitava(pasta.filePath(QStringLiteral("12345O07.CRM")));
    ASSERT_TRUE(oitava.open(QIODevice::ReadOnly));
    EXPECT_EQ(oitava.readAll(), QByteArray("oitava"));
}

// Giving a recorded file the day's next free name, stopped at each of its
// steps (before the temporary file holds the new name, holding it before the
// commit, committed before the file takes it): the next generation ends with
// every record naming its own file, whatever the temporary name held, and
// writes its file under the name after.
TEST_F(GeracaoRemessa, RenomeacaoDaRegistradaInterrompidaEmCadaPassoTerminaComRegistroEArquivoJuntos)
{
    // One stopping point: what the record says and where the bytes are, from which the next
    // generation has to work out what was left to do.
    struct Caso {
        const char *passo;
        const char *registrado;   // remittance 6's name in its record
        const char *temporario;   // what its file is left under
    };
    // The order of the steps shows in the rows: the temporary file takes the new name first, then
    // the record is committed, then the file gets its final name. The mark remessa1n6 is the same
    // in all three, so the file leads to its record even in the second case, where the two hold
    // different names.
    const Caso casos[] = {
        {"antes de guardar o novo nome", "201007.REM", ".201007.REM-remessa1n6-Ab12Cd"},
        {"novo nome guardado, antes da confirmação", "201007.REM", ".201007-3.REM-remessa1n6-Ab12Cd"},
        {"confirmada, antes de dar o nome", "201007-3.REM", ".201007-3.REM-remessa1n6-Ab12Cd"},
    };
    titulo(10, 1, 500, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.passo);
        // The titles are searched once, before the loop, so the marks of the previous round are
        // undone for `t` to be valid again.
        sql("update recpag set rem_codigo = null, rpg_dtrem = null");
        sql("delete from remessabanco");
        // A folder per case, so that no file of one round takes a name in the next.
        QTemporaryDir outra;
        const QDir dir(outra.path());
        const auto nativo = [&](const QString &nome) { return QDir::toNativeSeparators(dir.filePath(nome)); };
        const auto deixa = [&](const QString &nome, const QByteArray &bytes) {
            QFile f(dir.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::NewOnly));
            f.write(bytes);
        };
        // Files 5 and 6 were both recorded under the day's first name; 201007-2.REM is a third file of the day.
        for (const auto &[numero, nome] : {std::pair{5, "201007.REM"}, {6, c.registrado}})
            sql("insert into remessabanco (rem_codigo, cta_codigo, rem_data, rem_hora, usu_nome, rem_arquivo) "
                "values (?, 1, ?, '09:00', 'OPERADOR', ?)",
                {numero, kAgoraRemessa.date(), nativo(QString::fromLatin1(nome))});
        deixa(QStringLiteral("201007.REM"), "quinta");
        deixa(QStringLiteral("201007-2.REM"), "outra");
        deixa(QString::fromLatin1(c.temporario), "sexta");

        PedidoRemessa p = pedido(t);
        // pedido() fills in the fixture's folder; the case's own replaces it.
        p.pasta = outra.path();
        QString arquivo;
        const Desfecho d = GeraArquivoRemessa(dm(), p, &arquivo);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(nativo(QStringLiteral("201007-3.REM")))) << d.texto.toStdString();
        // The new file comes after the completed one: 201007.REM, -2 and -3 are taken by then, the
        // last by remittance 6, which leaves -4.
        EXPECT_EQ(arquivo, dir.filePath(QStringLiteral("201007-4.REM")));
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("201007-2.REM"), QStringLiteral("201007-3.REM"),
                               QStringLiteral("201007-4.REM"), QStringLiteral("201007.REM")}));
        // Opens each file by the path in its own record, so a record that names a missing file or
        // another remittance's file fails here.
        QSqlQuery q = dm().executa(QStringLiteral("select rem_codigo, rem_arquivo from remessabanco order by 1"));
        QMap<int, QByteArray> conteudo;
        while (q.next()) {
            QFile f(q.value(1).toString());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << q.value(1).toString().toStdString();
            // Six bytes are enough to tell the files apart: "quinta" has six letters and "sexta"
            // five.
            conteudo[q.value(0).toInt()] = f.read(6);
        }
        EXPECT_EQ(conteudo.value(5), QByteArray("quinta"));
        EXPECT_EQ(conteudo.value(6), QByteArray("sexta"));
        // The map is keyed by the file number, so the new one must differ from 5 and 6. The
        // generator isn't set back with the rows, and the three rounds take 1, 2 and 3.
        EXPECT_EQ(conteudo.size(), 3);  // and the new one, under 201007-4.REM
        EXPECT_TRUE(ConcluiRemessasInterrompidas(dm(), outra.path()).isEmpty());
    }
}

// Plays the second workstation through another connection, first with its mark already committed
// and then with its transaction still open. In both, one title that can't be sent stops the whole
// file.
TEST_F(GeracaoRemessa, TituloEnviadoPorOutraEstacaoDepoisDaBusca)
{
    titulo(10, 1, 500, QDate(2021, 1, 10));
    titulo(11, 1, 501, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    ASSERT_EQ(t.size(), 2);
    auto outra = banco().outraConexao();

    // The other workstation already sent BRUNO's title.
    outra->executa(QStringLiteral("update recpag set rem_codigo = 50 where rpg_codigo = 11"));
    Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("BRUNO COSTA"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("já foi enviado"))) << d.texto.toStdString();
    // The other workstation's mark is still 50, not overwritten by this generation.
    EXPECT_EQ(quantos("select count(*) from recpag where rem_codigo = 50"), 1);
    // ANA's title was free to go, but it isn't marked: the titles of a request go together or not
    // at all.
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_codigo = 10 and rem_codigo is not null"), 0);
    EXPECT_EQ(remessas(), 0);
    EXPECT_TRUE(arquivos().isEmpty());

    // The other one is sending ANA's title right now, its transaction still open.
    outra->executa(QStringLiteral("update recpag set rem_codigo = null where rpg_codigo = 11"));
    // The lock is held by this same thread, which can't release it while the generation runs.
    // Without a wait the conflict comes back at once.
    firebird::defineEsperaBloqueio(0);
    {
        // The block ends without a commit, so the other workstation's mark on ANA's title is
        // undone; the count of marked titles below is zero.
        Transacao aberta(*outra);
        outra->executa(QStringLiteral("update recpag set rem_codigo = 51 where rpg_codigo = 10"));
        d = GeraArquivoRemessa(dm(), pedido(t));
    }
    // Set again before anything else runs, because the setting belongs to no single connection and
    // would outlast this test.
    firebird::defineEsperaBloqueio(1);
    EXPECT_TRUE(d.recusou());
    // A lock held by someone else reaches the user as a refusal that names the title, not as a
    // database failure.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("ANA LIMA"))) << d.texto.toStdString();
    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(remessas(), 0);
    EXPECT_TRUE(arquivos().isEmpty());

    // With nobody else sending them they go.
    EXPECT_TRUE(GeraArquivoRemessa(dm(), pedido(t)).ok());
    EXPECT_EQ(marcados(), 2);
}

// Covers two smaller pieces: the folder kept per user, and the bank title filled in from the
// account and the listed title.
TEST_F(GeracaoRemessa, PastaDoUsuarioETituloPreenchido)
{
    // The folder is kept in a column of `conta` named with the user's code, CTA_DIRREM3 for user
    // 3. The column doesn't exist yet at this point, and the answer is an empty folder, not an
    // error.
    EXPECT_TRUE(BuscarDiretorioRemessa(dm(), 1, 3).isEmpty());
    sql("alter table conta add CTA_DIRREM3 varchar(1000)");
    sql("update conta set CTA_DIRREM3 = '/srv/remessas' where cta_codigo = 1");
    EXPECT_EQ(BuscarDiretorioRemessa(dm(), 1, 3), QStringLiteral("/srv/remessas"));
    // User 4 has no column even now, and user 3's folder isn't lent to him.
    EXPECT_TRUE(BuscarDiretorioRemessa(dm(), 1, 4).isEmpty());

    titulo(10, 1, 500, QDate(2021, 1, 10));
    TInfoCta c = infoConta();
    // Agency '0057-1' and account '12345-7' are split here: the digit 1 goes to a field of its
    // own, and the assignor's code is the account's 12345 without its digit.
    const TRLBTitulo b = TituloParaRemessa(c, busca().front(), kAgoraRemessa.date());
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(b.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("1"));
    EXPECT_EQ(b.Cedente.ContaBancaria.Convenio, QStringLiteral("COB1"));  // 341: the collection code
    EXPECT_EQ(b.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(b.Cedente.Endereco.Cidade, QStringLiteral("MARINGA"));
    // The account gives a number of days before protest, and the date is left invalid, not worked
    // out from them.
    EXPECT_EQ(b.DiaProtesto, 5);
    EXPECT_FALSE(b.DataProtesto.isValid());
    EXPECT_EQ(b.Instrucoes, QStringList{QStringLiteral("NAO RECEBER APOS 30 DIAS")});
    EXPECT_EQ(b.NumeroDocumento, QStringLiteral("1500"));
    // The document date is the day of the remittance, not the 1 September on which the title was
    // issued.
    EXPECT_EQ(b.DataDocumento, kAgoraRemessa.date());
    // Changed in memory alone, not in the table. For 748 the same field takes the account's
    // agreement, where 341 takes the collection code.
    c.cta_banco = QStringLiteral("748");
    c.cta_convenio = QStringLiteral("12345");
    EXPECT_EQ(TituloParaRemessa(c, busca().front(), kAgoraRemessa.date()).Cedente.ContaBancaria.Convenio,
              QStringLiteral("12345"));
}

// Between "Buscar" and "Gerar" another workstation settles or changes BRUNO's
// title: the generation stops naming it and why, and writes nothing at all.
TEST_F(GeracaoRemessa, TituloQueDeixouDeValerDepoisDaBuscaParaAGeracao)
{
    // A second account for the case in which the title moves to another one.
    conta(2, 4, "109");
    // A case pairs a statement run by the other workstation with a piece of the refusal's text.
    // For a changed value the text gives both sides, the listed one and the present one, so the
    // user sees what moved; a slip number that was removed reads as "nenhum".
    const struct {
        const char *caso;
        const char *mudanca;
        const char *motivo;
    } casos[] = {
        {"baixado",
         "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
         "values (gen_id(gen_Baixa,1), 11, 1, -1, 89.90, current_date)",
         "foi baixado depois da busca"},
        {"valor", "update recpag set rpg_valor = 95 where rpg_codigo = 11", "valor de 89,90 para 95,00"},
        {"vencimento", "update recpag set rpg_dtvencimento = '2021-02-10' where rpg_codigo = 11",
         "vencimento de 10/01/2021 para 10/02/2021"},
        {"nosso número", "update recpag set rpg_nossonumero = '7777' where rpg_codigo = 11",
         "nosso número de 1101 para 7777"},
        {"sem nosso número", "update recpag set rpg_nossonumero = null where rpg_codigo = 11",
         "nosso número de 1101 para nenhum"},
        {"outra conta", "update recpag set cta_codigo = 2 where rpg_codigo = 11", "passou para outra conta"},
        {"agrupado", "update recpag set rpg_agrupamento = 1 where rpg_codigo = 11", "agrupado em outro título"},
        {"associado cancelado", "update pessoa set pes_situacao = 0 where pes_codigo = 501", "associado cancelado"},
        {"de um fornecedor", "update recpag set pes_natureza = 2 where rpg_codigo = 11",
         "passou a ser de um fornecedor"},
        {"excluído", "delete from recpag where rpg_codigo = 11", "foi excluído depois da busca"},
        {"enviado", "update recpag set rem_codigo = 50 where rpg_codigo = 11", "já foi enviado em outra remessa"},
    };
    auto outra = banco().outraConexao();
    // Brings the rows and the folder back to the start, so a mark, a settlement or a file left by
    // one case can't explain the next one's refusal. BRUNO is made active again because one case
    // cancels him.
    const auto recomeca = [&] {
        sql("delete from baixa");
        sql("delete from recpag");
        sql("delete from remessabanco");
        sql("update pessoa set pes_situacao = 1 where pes_codigo = 501");
        for (const QString &a : arquivos()) QFile::remove(pasta.filePath(a));
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        recomeca();
        titulo(10, 1, 500, QDate(2021, 1, 10));
        titulo(11, 1, 501, QDate(2021, 1, 10));
        const QList<TituloRemessa> t = busca();
        ASSERT_EQ(t.size(), 2);

        // The change goes in after the search, so `t` holds the old data and the generation has to
        // compare it with the database.
        outra->executa(QString::fromUtf8(c.mudanca));
        const Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
        EXPECT_TRUE(d.recusou()) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("BRUNO COSTA, parcela 01/03"))) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.motivo))) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("o arquivo não foi gerado"))) << d.texto.toStdString();
        EXPECT_FALSE(dm().emTransacao());
        // The case that marks the title as sent leaves its own 50 behind, so that number is left
        // out of the count.
        EXPECT_EQ(quantos("select count(*) from recpag where rem_codigo is not null and rem_codigo <> 50"), 0);
        EXPECT_EQ(remessas(), 0);
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
    }

    // A change that leaves the title as it was listed (its history) sends it.
    recomeca();
    titulo(11, 1, 501, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    // The history isn't among the data compared, so a change to it doesn't hold the title back;
    // comparing the whole row would refuse it.
    outra->executa(QStringLiteral("update recpag set rpg_historico = 'CONFERIDO' where rpg_codigo = 11"));
    EXPECT_TRUE(GeraArquivoRemessa(dm(), pedido(t)).ok());
    EXPECT_EQ(marcados(), 1);
}

// DIEGO's code is also a supplier's, stored before him: why DIEGO's changed
// title stops the generation is read of DIEGO, never of the supplier.
TEST_F(GeracaoRemessa, MotivoDaRecusaLidoDoAssociadoNuncaDoFornecedorDeMesmoCodigo)
{
    // The supplier differs from DIEGO in what a wrong reading would show: it has situation 0, so a
    // reason read from its row could speak of a cancelled person instead of the changed value.
    sql("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_situacao) values (504, 2, 'FORNECEDOR', 0)");
    membro(504, "DIEGO ALVES", 1);
    titulo(11, 1, 504, QDate(2021, 1, 10));
    const QList<TituloRemessa> t = busca();
    // One title, although two people share code 504.
    ASSERT_EQ(t.size(), 1);
    sql("update recpag set rpg_valor = 95 where rpg_codigo = 11");
    const Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
    EXPECT_TRUE(d.recusou()) << d.texto.toStdString();
    // The parentheses close right after the value, so a second reason read from the supplier's row
    // would break the match.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("foi alterado depois da busca (valor de 89,90 para 95,00)")))
        << d.texto.toStdString();
}

// A title without a slip number cannot reach the bank (its file would carry
// zeros): the request is refused naming every such title, before the file
// number is taken.
TEST_F(GeracaoRemessa, TituloSemNossoNumeroEhRecusadoPeloNome)
{
    // Null, empty, blanks and zeros alone all count as no slip number. The expected names end in a
    // full stop, so a case with one title at fault also shows that the other isn't named; two are
    // separated by a semicolon.
    const struct {
        const char *caso;
        QVariant numeroAna, numeroBruno;
        const char *nomeados;
    } casos[] = {
        {"nulo", QVariant(), QStringLiteral("1101"), "ANA LIMA, parcela 01/03."},
        {"branco", QStringLiteral("   "), QStringLiteral("1101"), "ANA LIMA, parcela 01/03."},
        {"zeros", QStringLiteral("0000"), QStringLiteral("1101"), "ANA LIMA, parcela 01/03."},
        {"os dois", QVariant(), QStringLiteral(""), "ANA LIMA, parcela 01/03; BRUNO COSTA, parcela 01/03."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sql("delete from recpag");
        titulo(10, 1, 500, QDate(2021, 1, 10));
        titulo(11, 1, 501, QDate(2021, 1, 10));
        // titulo() gives its titles a number, so the case's values are written over it before the
        // search.
        sql("update recpag set rpg_nossonumero = ? where rpg_codigo = 10", {c.numeroAna});
        sql("update recpag set rpg_nossonumero = ? where rpg_codigo = 11", {c.numeroBruno});
        const QList<TituloRemessa> t = busca();
        // The search still lists titles without a slip number. They are stopped at the generation,
        // where the user is told which ones they are.
        ASSERT_EQ(t.size(), 2);
        const Desfecho d = GeraArquivoRemessa(dm(), pedido(t));
        EXPECT_TRUE(d.recusou()) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QStringLiteral("sem nosso número"))) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.nomeados))) << d.texto.toStdString();
        // The generator is still at zero: this refusal comes before the number is taken, so fixing
        // the titles and trying again leaves no gap.
        EXPECT_EQ(geradorRemessa(), 0);
        EXPECT_EQ(marcados(), 0);
        EXPECT_EQ(remessas(), 0);
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u' ').toStdString();
    }
}

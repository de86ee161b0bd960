/*
 * Runs the issue of slips against a Firebird database, from who may be listed to the records ready
 * to print. GeraBoletos takes the chosen members, gives numbers to their open titles, writes an
 * event for the member and fills a TRLBTitulo with one record per slip. Numbering is committed
 * before the barcodes are made and member by member, so a later failure leaves earlier numbers in
 * place but returns no records. The tests therefore check both the returned outcome and records
 * and the rows left in the tables.
 */
#include "fixtureemissao.h"

#include "bankslips/emissaoboleto.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::teste;

namespace {
class EmissaoBoleto : public FixtureEmissao {};

TEST_F(EmissaoBoleto, QuemPodeSerListado)
{
    // One contract tried against an account and the contracts already on the list; recusa is the
    // exact refusal text expected.
    struct Caso {
        const char *contrato;
        int conta;
        QStringList listados;
        QString recusa;  // empty: listed
    };
    // Only contract 1500 can be listed for account 1, and only once. A contract that does not
    // exist, 9999, gets the same refusal as 1503.
    const Caso casos[] = {
        {"1500", 1, {}, {}},
        {"1500", 1, {QStringLiteral("1500")}, AssociadoJaListado},
        {"1501", 1, {}, AssociadoOutraConta},
        {"1502", 1, {}, AssociadoSemConta},
        {"1503", 1, {}, AssociadoSemBoleto},
        {"9999", 1, {}, AssociadoSemBoleto},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.contrato);
        qint64 codigo = 0;
        Desfecho d = AssociadoHabilitadoBoleto(dm(), QString::fromLatin1(c.contrato), codigo);
        // The first call turns the contract into the member's code, which this second check needs,
        // so it runs only if the first one passed. Either of them may give the refusal.
        if (d.ok()) d = PodeListarAssociado(dm(), codigo, QString::fromLatin1(c.contrato), c.conta, c.listados);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            // Only contract 1500 is accepted in these cases, and its member is 500.
            EXPECT_EQ(codigo, 500);
        } else {
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, c.recusa);
        }
    }
}

TEST_F(EmissaoBoleto, NumeraEImprimeSoOsQuinzePrimeirosEmAberto)
{
    // 20 monthly titles, the 3rd already numbered with its document; one of
    // account 2 numbered there, due long after; one grouped and one of nature
    // 2 never touched. A title numbered goes to the bank in the remittance:
    // only the 15 the member gets, the first he must pay, are numbered.
    sql("update conta set cta_cedente = 'VELKOR FILIAL' where cta_codigo = 2");
    // Due on the 10th of each month from 01/2021 to 08/2022. Parcel 3 comes with number 77,
    // account 1 and its own document; the others have none of the three.
    for (int i = 1; i <= 20; ++i)
        aberto(100, i, 500, QDate(2021, 1, 10).addMonths(i - 1), i == 3 ? QVariant(QStringLiteral("77")) : QVariant(),
               i == 3 ? QVariant(1) : QVariant(), i == 3 ? QVariant(QStringLiteral("DOC-ANTIGO")) : QVariant());
    aberto(200, 1, 500, QDate(2030, 1, 10), QStringLiteral("900"), 2, QStringLiteral("1500/2030"));
    aberto(300, 1, 500, QDate(2021, 5, 10));
    sql("update recpag set rpg_agrupamento = 1 where rpg_codigo = 300");

    TRLBTitulo titulo;
    const Desfecho d = GeraBoletos(dm(), pedidoBoleto({500}), titulo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Foram impresso(s) 15 carne(s)"));
    EXPECT_EQ(d.caixa, MsgInformacao);

    // Parcels 1 to 15 numbered (the 3rd keeps its own), 16 to 20 not.
    EXPECT_EQ(valor("select count(*) from recpag where rpg_codigo = 100 and coalesce(rpg_nossonumero,'') = '' "
                    "and rpg_parcela > 15"),
              QStringLiteral("5"));
    // Fourteen new numbers, 1 to 14, and the 77 that parcel 3 already had.
    EXPECT_EQ(valor("select count(distinct rpg_nossonumero) from recpag where rpg_codigo = 100 and rpg_parcela <= 15"),
              QStringLiteral("15"));
    EXPECT_EQ(valor("select rpg_nossonumero || ' ' || rpg_documento from recpag where rpg_codigo = 100 and rpg_parcela = 3"),
              QStringLiteral("77 DOC-ANTIGO"));
    // Contract 1500, due 10/01/2021: 1500/2021; in due-date order the first gets 1.
    EXPECT_EQ(valor("select rpg_documento || ' ' || rpg_nossonumero || ' ' || cta_codigo from recpag "
                    "where rpg_codigo = 100 and rpg_parcela = 1"),
              QStringLiteral("1500/2021 1 1"));
    // Number 14 and not 15, because parcel 3 used none of the new ones. The document takes the
    // year of the due date, 10/03/2022, so it differs from that of the first parcel.
    EXPECT_EQ(valor("select rpg_documento || ' ' || rpg_nossonumero from recpag where rpg_codigo = 100 and rpg_parcela = 15"),
              QStringLiteral("1500/2022 14"));
    // Titles past the fifteenth get no document either, so they stay wholly untouched until a
    // later issue.
    EXPECT_EQ(valor("select coalesce(rpg_documento,'-') from recpag where rpg_codigo = 100 and rpg_parcela = 16"),
              QStringLiteral("-"));
    // Numbered on account 2 and due after all the others, it keeps both number and account and is
    // not among the 15 printed.
    EXPECT_EQ(valor("select rpg_nossonumero || ' ' || cta_codigo from recpag where rpg_codigo = 200"),
              QStringLiteral("900 2"));
    // Due 10/05/2021, this one would fall among the first 15 by date; it is left out because it is
    // grouped.
    EXPECT_EQ(valor("select coalesce(rpg_nossonumero,'-') from recpag where rpg_codigo = 300"), QStringLiteral("-"));

    // The 15 first, due 10/01/2021 to 10/03/2022, in order.
    const auto &r = titulo.Records();
    ASSERT_EQ(r.size(), 15u);
    EXPECT_EQ(r.front().DataVencimento, QStringLiteral("10/01/2021"));
    EXPECT_EQ(r.back().DataVencimento, QStringLiteral("10/03/2022"));
    // Account 2's beneficiary was renamed to VELKOR FILIAL above, so this shows that the slips
    // were all made from account 1.
    for (const auto &b : r) EXPECT_EQ(b.NomeCedente, QStringLiteral("VELKOR ASSISTENCIA"));
    // The record carries the number in the bank's printed form, so the test looks for 77 inside
    // it.
    EXPECT_TRUE(r[2].NossoNumero.contains(QStringLiteral("77"))) << r[2].NossoNumero.toStdString();
    // The dates are text and have to be parsed: compared as text, 10/01/2022 would come before
    // 10/02/2021.
    for (size_t i = 1; i < r.size(); ++i) EXPECT_LT(QDate::fromString(r[i - 1].DataVencimento, u"dd/MM/yyyy"),
                                                    QDate::fromString(r[i].DataVencimento, u"dd/MM/yyyy"));
    // The collector's code and name go on a line of their own after the account's instructions.
    EXPECT_TRUE(r.front().Instrucoes.contains(QStringLiteral("NÃO RECEBER APÓS 60 DIAS\n7 - PEDRO COBRADOR")))
        << r.front().Instrucoes.toStdString();
    EXPECT_EQ(r.front().NomeSacado, QStringLiteral("ANA LIMA"));
    EXPECT_EQ(r.front().DataProcessamento, QStringLiteral("01/02/2021"));
    EXPECT_EQ(titulo.BoletoLayout, TBoletoLayout::blCarne);

    // The event lists the titles numbered now, for the screen's name.
    EXPECT_EQ(valor("select count(*) from pessoaevento where pes_codigo = 500 and pev_evento = 'BOLETO GERADO' "
                    "and pev_tela = 'FrmGerarBoleto'"),
              QStringLiteral("1"));
}

TEST_F(EmissaoBoleto, SemTituloAbertoSoOEvento)
{
    TRLBTitulo titulo;
    const Desfecho d = GeraBoletos(dm(), pedidoBoleto({500}), titulo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_TRUE(titulo.Records().empty());
    // Nothing printed is said as such, never as "0 carne(s)".
    EXPECT_EQ(d.texto, NenhumBoletoImpresso);
    EXPECT_EQ(d.caixa, MsgAlerta);
    EXPECT_EQ(valor("select coalesce(pev_texto,'') from pessoaevento where pes_codigo = 500 "
                    "and pev_evento = 'BOLETO GERADO'"),
              QString());
    // An empty list of members is refused, unlike a list whose members have nothing open, which
    // ends well with an alert.
    EXPECT_TRUE(GeraBoletos(dm(), pedidoBoleto({}), titulo).recusou());
}

// Members whose titles carry the numbers of a former slip account: each slip
// goes out under the account its number belongs to (the one its bank knows
// and its return settles), the count is of slips, and a number whose account
// issues no slips any more is named, never dropped in silence.
TEST_F(EmissaoBoleto, TitulosNumeradosEmOutraContaSaemPelaContaDoNumero)
{
    // Account 2 is Bradesco's; account 3 no longer issues slips.
    sql("update conta set cta_banco = 3, cta_carteira = '09', cta_agencia = '0999-9', cta_conta = '54321-0', "
        "cta_cedente = 'VELKOR FILIAL' where cta_codigo = 2");
    // Account 3 is of bank 341, like account 1. The next statement stops it from issuing slips,
    // which leaves its numbered titles without an account to print them.
    conta(3, 4, "109");
    sql("update conta set cta_boleto = 0 where cta_codigo = 3");
    sql("update pessoa set cta_boleto = 1 where pes_codigo = 501");
    const QString impressos2 = QStringLiteral("Foram impresso(s) 2 carne(s)");
    // %1 is the number of slips that went out under account 2, not the number of members.
    const QString pelaConta2 = QStringLiteral("\n%1 deles pela conta CONTA 2, onde os títulos foram numerados.");
    const QString deixados =
        QStringLiteral("\nNão foram impressos, pois o nosso número é de uma conta que não emite boletos:\n");
    // The cases are data: prepara inserts the titles, and the rest is what the issue must answer.
    // The loop below calls prepara just before issuing.
    struct Caso {
        const char *caso;
        QList<qint64> membros;
        std::function<void()> prepara;
        QString texto;
        int caixa;
        QStringList boletos;  // due date, bank and beneficiary of each slip, in order
    };
    const Caso casos[] = {
        {"só números da conta anterior", {500},
         [&] {
             // Both titles already carry numbers of account 2, so the slips are of bank 237 with
             // its beneficiary, though new numbers would come from account 1.
             aberto(100, 1, 500, QDate(2021, 3, 10), QStringLiteral("900"), 2, QStringLiteral("1500/2021"));
             aberto(100, 2, 500, QDate(2021, 4, 10), QStringLiteral("901"), 2, QStringLiteral("1500/2021"));
         },
         impressos2 + pelaConta2.arg(2), MsgInformacao,
         {QStringLiteral("10/03/2021 237-2 VELKOR FILIAL"), QStringLiteral("10/04/2021 237-2 VELKOR FILIAL")}},
        {"um da anterior e um novo", {500},
         [&] {
             // One member can get slips of two banks at once: number 900 stays with account 2, and
             // the title without a number gets one from account 1.
             aberto(100, 1, 500, QDate(2021, 3, 10), QStringLiteral("900"), 2, QStringLiteral("1500/2021"));
             aberto(100, 2, 500, QDate(2021, 4, 10));
         },
         impressos2 + pelaConta2.arg(1), MsgInformacao,
         {QStringLiteral("10/03/2021 237-2 VELKOR FILIAL"), QStringLiteral("10/04/2021 341-7 VELKOR ASSISTENCIA")}},
        {"dois associados, um de cada conta", {500, 501},
         [&] {
             // The count of 1 for account 2 is BRUNO's slip only. His comes first although ANA is
             // first in the request.
             aberto(100, 1, 500, QDate(2021, 3, 10));
             aberto(101, 1, 501, QDate(2021, 3, 10), QStringLiteral("902"), 2, QStringLiteral("1501/2021"));
         },
         impressos2 + pelaConta2.arg(1), MsgInformacao,
         // By collector: BRUNO has none, ANA's is 7.
         {QStringLiteral("10/03/2021 237-2 VELKOR FILIAL"), QStringLiteral("10/03/2021 341-7 VELKOR ASSISTENCIA")}},
        {"conta que não emite mais", {500},
         [&] {
             // The other title is still printed, but the box becomes an alert, since a slip the
             // member owes was left out. The text gives contract, due date, number and account to
             // find it by.
             aberto(100, 1, 500, QDate(2021, 3, 10), QStringLiteral("903"), 3, QStringLiteral("1500/2021"));
             aberto(100, 2, 500, QDate(2021, 4, 10));
         },
         QStringLiteral("Foram impresso(s) 1 carne(s)") + deixados +
             QStringLiteral("Contrato 1500, vencimento 10/03/2021, nosso número 903 (conta 3)"),
         MsgAlerta, {QStringLiteral("10/04/2021 341-7 VELKOR ASSISTENCIA")}},
        {"nada que possa sair", {500},
         [&] {
             // Two ways for a number to have no usable account: account 3 issues no slips, and the
             // second title has no account at all, shown as "sem conta". With nothing printed, the
             // text opens with that instead of a count.
             aberto(100, 1, 500, QDate(2021, 3, 10), QStringLiteral("903"), 3, QStringLiteral("1500/2021"));
             aberto(100, 2, 500, QDate(2021, 4, 10), QStringLiteral("904"), QVariant(), QStringLiteral("1500/2021"));
         },
         QStringLiteral("Nenhum boleto foi impresso.") + deixados +
             QStringLiteral("Contrato 1500, vencimento 10/03/2021, nosso número 903 (conta 3)\n"
                            "Contrato 1500, vencimento 10/04/2021, nosso número 904 (sem conta)"),
         MsgAlerta, {}},
        {"ninguém com título aberto", {500, 501}, [] {}, NenhumBoletoImpresso, MsgAlerta, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // Empties the titles so that a case sees only its own. Members and accounts stay as set up
        // above.
        sql("delete from recpag");
        c.prepara();
        TRLBTitulo titulo;
        const Desfecho d = GeraBoletos(dm(), pedidoBoleto(c.membros), titulo);
        // Titles left out do not make the issue fail: the outcome is ok in all the cases, and only
        // the text and the kind of box tell them apart.
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(d.caixa, c.caixa);
        QStringList boletos;
        for (const RegistroBoleto &r : titulo.Records())
            boletos << QStringLiteral("%1 %2 %3").arg(r.DataVencimento, r.NumeroBanco, r.NomeCedente);
        // Joined into one text, so that a failure shows the whole list of slips, and a wrong order
        // fails as well as a wrong slip.
        EXPECT_EQ(boletos.join(QStringLiteral(" | ")), c.boletos.join(QStringLiteral(" | ")));
        // A number stays with its title and its account.
        EXPECT_EQ(valor("select count(*) from recpag where rpg_nossonumero starting with '90' "
                        "and cta_codigo is distinct from 1"),
                  QString::number(valor("select count(*) from recpag where rpg_nossonumero starting with '90'")
                                      .toInt()));
    }
}

TEST_F(EmissaoBoleto, FalhaDizOContratoEOsAnterioresFicam)
{
    // ANA goes first and commits; BRUNO's title refuses the update.
    sql("update pessoa set cta_boleto = 1 where pes_codigo = 501");
    aberto(100, 1, 500, QDate(2021, 3, 10));
    aberto(101, 1, 501, QDate(2021, 3, 10));
    TRLBTitulo titulo;
    PedidoBoleto p = pedidoBoleto({500, 501}, 1);
    // Only ANA's transaction reaches the commit: BRUNO's fails at his title.
    sql("create exception e_teste 'titulo travado'");
    // Only updates of title 101 are refused, so it can still be inserted and read, and the issue
    // breaks just when it tries to number it. The exception has to exist before the trigger that
    // names it.
    sql("create trigger tr_teste for recpag before update as begin if (new.rpg_codigo = 101) then exception e_teste; end");
    errosEsperados = true;
    const Desfecho d = GeraBoletos(dm(), p, titulo);
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(ErroGerarBoleto)) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("1501"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("titulo travado"))) << d.texto.toStdString();
    // ANA's number is kept, as her transaction was committed before BRUNO's began to fail.
    EXPECT_EQ(valor("select rpg_nossonumero from recpag where rpg_codigo = 100"), QStringLiteral("1"));
    EXPECT_EQ(valor("select coalesce(rpg_nossonumero,'-') from recpag where rpg_codigo = 101"), QStringLiteral("-"));
    // The event belongs to the same transaction as the numbers, so it is undone with them.
    EXPECT_EQ(valor("select count(*) from pessoaevento where pes_codigo = 501"), QStringLiteral("0"));
    // ANA's slip is not handed over either: a failed issue returns no records at all, and her
    // title is printed with number 1 on the next one.
    EXPECT_TRUE(titulo.Records().empty());
}

// A supplier's receivable under the member's code is no title of hers: it
// is neither numbered for her slip nor printed on it.
TEST_F(EmissaoBoleto, TituloDoFornecedorDeMesmoCodigoNaoEntraNoBoleto)
{
    // The same code 500 can exist once per nature, so a title must be matched to its person by
    // code and nature together.
    sql("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    // Both of the supplier's titles are due before the member's. If the nature were ignored, the
    // first would be numbered and the second, already numbered, would be printed.
    aberto(200, 1, 500, QDate(2021, 2, 10));
    aberto(200, 2, 500, QDate(2021, 2, 20), QStringLiteral("7000"), 1);
    sql("update recpag set pes_natureza = 2 where rpg_codigo = 200");
    aberto(100, 1, 500, QDate(2021, 3, 10));
    sql("update recpag set pes_natureza = 1 where rpg_codigo = 100");
    int numerados = 0;
    ASSERT_TRUE(NumeraTitulosAssociado(dm(), 500, QStringLiteral("1500"), 1, &numerados).ok());
    // The count covers the titles numbered by this call, here only the member's own.
    EXPECT_EQ(numerados, 1);
    EXPECT_EQ(valor("select coalesce(rpg_nossonumero,'-') from recpag where rpg_codigo = 200 and rpg_parcela = 1"),
              QStringLiteral("-"));
    const QList<TituloBoleto> titulos = TitulosBoletoAssociado(dm(), 500);
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_EQ(titulos.front().vencimento, QDate(2021, 3, 10));
    // The number read for printing must be the one stored in the row, so numbering has to come
    // before this reading.
    EXPECT_EQ(titulos.front().nossoNumero,
              valor("select rpg_nossonumero from recpag where rpg_codigo = 100 and rpg_parcela = 1"));
}

TEST_F(EmissaoBoleto, ContaSemGeradorNaoNumeraNada)
{
    // New numbers for account 1 come from the generator gen_nncta1. Without it the numbering must
    // stop with the contract in the message, and leave neither document nor event behind.
    sql("drop generator gen_nncta1");
    aberto(100, 1, 500, QDate(2021, 3, 10));
    errosEsperados = true;
    const Desfecho d = NumeraTitulosAssociado(dm(), 500, QStringLiteral("1500"), 1);
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("Contrato 1500"))) << d.texto.toStdString();
    EXPECT_EQ(valor("select coalesce(rpg_documento,'-') from recpag where rpg_codigo = 100"), QStringLiteral("-"));
    EXPECT_EQ(valor("select count(*) from pessoaevento"), QStringLiteral("0"));
}

TEST_F(EmissaoBoleto, OutraEstacaoNumerandoOMesmoAssociado)
{
    // Due in April, May and June 2021; the second will be held by the other connection.
    for (int i = 1; i <= 3; ++i) aberto(100, i, 500, QDate(2021, 3, 10).addMonths(i));
    auto outra = banco().outraConexao();
    // With no wait, numbering fails at once on the locked row. The lock is held by this same test,
    // so waiting for it to be released would get nowhere.
    firebird::defineEsperaBloqueio(0);
    {
        Transacao aberta(*outra);
        // Left uncommitted on purpose until the end of the block: the row is locked, yet the first
        // connection does not see the number 5000.
        outra->executa(QStringLiteral("update recpag set rpg_nossonumero = '5000', cta_codigo = 1 "
                                      "where rpg_codigo = 100 and rpg_parcela = 2"));
        errosEsperados = true;
        EXPECT_TRUE(NumeraTitulosAssociado(dm(), 500, QStringLiteral("1500"), 1).falhou());
        // Parcel 1 was free, but its number is undone together with the rest: a member's titles
        // are numbered all or none.
        EXPECT_EQ(valor("select count(*) from recpag where rpg_nossonumero is not null"), QStringLiteral("0"));
        aberta.confirma();
    }
    // Waiting for locks is turned on again before the second try, which now finds the other
    // station's work committed.
    firebird::defineEsperaBloqueio(1);
    int numerados = 0;
    ASSERT_TRUE(NumeraTitulosAssociado(dm(), 500, QStringLiteral("1500"), 1, &numerados).ok());
    // Only parcels 1 and 3 are numbered. Parcel 2 keeps the 5000 given by the other connection,
    // which makes three different numbers.
    EXPECT_EQ(numerados, 2);
    EXPECT_EQ(valor("select rpg_nossonumero from recpag where rpg_parcela = 2"), QStringLiteral("5000"));
    EXPECT_EQ(valor("select count(distinct rpg_nossonumero) from recpag where rpg_nossonumero is not null"),
              QStringLiteral("3"));
}

TEST_F(EmissaoBoleto, ConvenioOuCobrancaPorBanco)
{
    struct Caso {
        const char *banco;
        const char *esperado;
    };
    // Banks 001, 748 and 756 print the account's cta_convenio as the agreement; the other three
    // print cta_cobranca.
    for (const Caso &c : {Caso{"001", "CONV"}, Caso{"748", "CONV"}, Caso{"756", "CONV"}, Caso{"341", "COB"},
                          Caso{"237", "COB"}, Caso{"104", "COB"}}) {
        SCOPED_TRACE(c.banco);
        TInfoCta conta;
        conta.cta_banco = QString::fromLatin1(c.banco);
        conta.cta_convenio = QStringLiteral("CONV");
        conta.cta_cobranca = QStringLiteral("COB");
        conta.cta_agencia = QStringLiteral("0057");
        conta.cta_conta = QStringLiteral("12345-7");
        TRLBTitulo t;
        // The member and the title are left blank, as the fields checked here come from the
        // account alone.
        PreencheBoleto(t, conta, AssociadoBoleto{}, TituloBoleto{}, kHoje);
        EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QString::fromLatin1(c.esperado));
        // The agency 0057 has no dash and so no digit, which is filled with 0. The account 12345-7
        // is split at its dash into beneficiary code and digit.
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("0"));
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("12345"));
        EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    }
}

TEST_F(EmissaoBoleto, VisaoMantemQuemNaoTemBairroCobradorOuPlano)
{
    // All three links are emptied at once: if the view demanded any of them, the member would
    // vanish and his slip could not be issued.
    sql("update pessoa set bai_codigo = null, col_codcobrador = null, pla_codigo = null where pes_codigo = 501");
    AssociadoBoleto a;
    ASSERT_TRUE(CarregaAssociadoBoleto(dm(), 501, a));
    EXPECT_EQ(a.nome, QStringLiteral("BRUNO COSTA"));
    EXPECT_EQ(a.cidade, QStringLiteral("MARINGA"));
    EXPECT_EQ(a.cpf, QStringLiteral("12345678909"));
    EXPECT_EQ(a.cep, QStringLiteral("87020000"));
    EXPECT_TRUE(a.bairro.isEmpty());
    // A missing collector is read as 0, which also explains why members without one come before
    // those who have one.
    EXPECT_EQ(a.cobrador, 0);
    // The same variable is loaded again, so ANA's collector must replace BRUNO's blanks.
    ASSERT_TRUE(CarregaAssociadoBoleto(dm(), 500, a));
    EXPECT_EQ(a.cobradorNome, QStringLiteral("PEDRO COBRADOR"));
}

}  // namespace

// A bank module that gives a barcode's free field of the wrong size.
TEST_F(EmissaoBoleto, BarrasRecusadasDizemPorqueEQuem)
{
    // The stored bank 9 is 033, so the module has to be registered under that number before the
    // issue looks for it.
    RegistraModuloBanco(QStringLiteral("TRLBanco033"), [] { return std::make_unique<ModuloTeste>(); });
    // Three digits where the barcode needs 25, so the refusal comes when the slip is built, after
    // the title was numbered.
    comportamento().campoLivre = QStringLiteral("123");
    sql("update conta set cta_banco = 9 where cta_codigo = 1");
    aberto(100, 1, 500, QDate(2021, 3, 10));
    TRLBTitulo titulo;
    const Desfecho d = GeraBoletos(dm(), pedidoBoleto({500}), titulo);
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(ErroGerarBoleto)) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("Contrato 1500"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("campo livre"))) << d.texto.toStdString();
    // The slip that could not get its barcode is not left half filled among the records.
    EXPECT_TRUE(titulo.Records().empty());
    // The number given stays with the title for the next issue.
    EXPECT_EQ(valor("select rpg_nossonumero from recpag where rpg_codigo = 100"), QStringLiteral("1"));
}

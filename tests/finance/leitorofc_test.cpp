// The statement reader over the fixture files: what each file gives, or the
// line its error names, and that a bad file leaves nothing of itself or of
// the file read before it.

#include "finance/leitorofc.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace velkor;

namespace {

QString fixture(const char *nome) { return QDir(QStringLiteral(VELKOR_FIXTURES_OFC)).filePath(QString::fromLatin1(nome)); }
Money mt(const char *v) { return *Money::fromBr(QString::fromLatin1(v)); }

struct CasoOk {
    const char *arquivo;
    int itens;
    int banco;
    const char *conta;
    const char *final;
    const char *inicial;
};

TEST(LeitorOFC, ArquivosLidos)
{
    const CasoOk casos[] = {
        {"extrato.ofc", 2, 341, "12345-6", "1.000,00", "1.150,00"},
        {"minusculas.ofc", 1, 341, "12345-6", "1.000,00", "1.150,25"},
    };
    for (const CasoOk &c : casos) {
        SCOPED_TRACE(c.arquivo);
        TYMOFCReader r;
        r.OFCFile = fixture(c.arquivo);
        ASSERT_TRUE(r.Process());
        EXPECT_EQ(r.Count(), c.itens);
        EXPECT_EQ(r.BankID, c.banco);
        EXPECT_EQ(r.AccountID, QString::fromLatin1(c.conta));
        EXPECT_EQ(r.AccountType, QStringLiteral("0"));
        EXPECT_EQ(r.FinalBalance, mt(c.final));
        EXPECT_EQ(r.InitialBalance, mt(c.inicial));
    }
}

TEST(LeitorOFC, CamposDosLancamentos)
{
    TYMOFCReader r;
    r.OFCFile = fixture("extrato.ofc");
    ASSERT_TRUE(r.Process());
    const TOFCItem &a = r.Get(0);
    EXPECT_EQ(a.MovType, 1);
    EXPECT_EQ(a.MovDate, QDate(2020, 1, 31));  // "20200131120000[-3:BRT]"
    EXPECT_EQ(a.Value, mt("-200,00"));
    EXPECT_EQ(a.ID, QStringLiteral("0001"));
    EXPECT_EQ(a.Document, QStringLiteral("000123"));
    EXPECT_EQ(a.Desc, QStringLiteral("TARIFA MANUTENÇÃO – JAN"));  // Windows-1252 "Ç", "Ã" and en dash
    EXPECT_EQ(r.Get(1).Value, mt("50,00"));
    EXPECT_TRUE(r.Get(1).Document.isEmpty());
    EXPECT_THROW(r.Get(2), ErroOFC);
    EXPECT_THROW(r.Get(-1), ErroOFC);

    // Lower-case tags, a comma decimal, a kind in words and a closing tag kept in the description.
    r.OFCFile = fixture("minusculas.ofc");
    ASSERT_TRUE(r.Process());
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0).MovType, 0);
    EXPECT_EQ(r.Get(0).Value, mt("-150,25"));
    EXPECT_EQ(r.Get(0).Desc, QStringLiteral("PAGTO BOLETO</memo>"));
}

struct CasoErro {
    const char *arquivo;
    const char *trecho;  // part of the message: the line and what is wrong there
};

TEST(LeitorOFC, ArquivoRuimNaoDeixaNada)
{
    const CasoErro casos[] = {
        {"milhar.ofc", "Linha 31 do extrato: o valor \"1.234,56\""},
        {"sem_fechamento.ofc", "Linha 28 do extrato: o lançamento aberto com <STMTTRN> não foi fechado"},
        {"truncado.ofc", "Linha 28 do extrato: o lançamento aberto com <STMTTRN>"},
        {"data_invalida.ofc", "Linha 22 do extrato: a data \"20200231\""},
    };
    for (const CasoErro &c : casos) {
        SCOPED_TRACE(c.arquivo);
        TYMOFCReader r;
        r.OFCFile = fixture("extrato.ofc");
        ASSERT_TRUE(r.Process());
        r.OFCFile = fixture(c.arquivo);
        try {
            r.Process();
            ADD_FAILURE() << "sem erro";
        } catch (const ErroOFC &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(r.Count(), 0);
        EXPECT_EQ(r.BankID, 0);
        EXPECT_TRUE(r.AccountID.isEmpty());
        EXPECT_EQ(r.FinalBalance, Money{});
    }
}

// A missing file and a file without "<OFC>" read nothing; neither keeps the
// previous file's header.
TEST(LeitorOFC, SemExtrato)
{
    for (const char *arquivo : {"nao_existe.ofc", "sem_ofc.ofc"}) {
        SCOPED_TRACE(arquivo);
        TYMOFCReader r;
        r.OFCFile = fixture("extrato.ofc");
        ASSERT_TRUE(r.Process());
        r.OFCFile = fixture(arquivo);
        EXPECT_FALSE(r.Process());
        EXPECT_EQ(r.Count(), 0);
        EXPECT_EQ(r.FinalBalance, Money{});
        EXPECT_EQ(r.InitialBalance, Money{});
        EXPECT_TRUE(r.AccountID.isEmpty());
    }
}

// Amounts by line, without a file: both decimal marks, a closing tag after
// a number, signs, a third decimal (never rounded), and what is no amount.
TEST(LeitorOFC, Valores)
{
    struct Caso {
        const char *valor;
        const char *esperado;  // nullptr: refused
    };
    const Caso casos[] = {{"-150.25", "-150,25"}, {"-150,25", "-150,25"}, {"150.25</TRNAMT>", "150,25"},
                          {"+7", "7,00"},         {"0.005", nullptr},     {"1.234,56", nullptr},
                          {"50.010", "50,01"},    {"50,005", nullptr},
                          {"", nullptr},          {"12A", nullptr},       {"1e3", nullptr},
                          {"9999999999999999", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const QByteArray dados = QByteArray("<OFC>\n<STMTTRN>\n<TRNAMT>") + c.valor + "\n</STMTTRN>\n";
        TYMOFCReader r;
        if (c.esperado) {
            ASSERT_TRUE(r.ProcessaDados(dados));
            ASSERT_EQ(r.Count(), 1);
            EXPECT_EQ(r.Get(0).Value, mt(c.esperado));
            EXPECT_EQ(r.InitialBalance, -mt(c.esperado));
        } else {
            EXPECT_THROW(r.ProcessaDados(dados), ErroOFC);
            EXPECT_EQ(r.Count(), 0);
        }
    }
}

// Where tags count: only after "<OFC>", header tags outside blocks, the
// block's own line not read as a line value, its end line read.
TEST(LeitorOFC, OndeAsTagsValem)
{
    TYMOFCReader r;
    ASSERT_TRUE(r.ProcessaDados("<LEDGER>5.00\n<ofc>\n<STMTTRN><TRNAMT>9.00\n<TRNAMT>1.00\n<MEMO>X</STMTTRN>\n"
                                "<LEDGER>3.00\r<CLTID>abc\r\n"));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0).Value, mt("1,00"));
    EXPECT_EQ(r.Get(0).Desc, QStringLiteral("X</STMTTRN>"));
    EXPECT_EQ(r.FinalBalance, mt("3,00"));
    EXPECT_EQ(r.InitialBalance, mt("2,00"));
    EXPECT_EQ(r.BankID, 0);

    // A block with two amounts keeps the last, and only it counts in the balance.
    ASSERT_TRUE(r.ProcessaDados("<OFC>\n<LEDGER>10.00\n<STMTTRN>\n<TRNAMT>-11.00\n<TRNAMT>-10.00\n</STMTTRN>\n"));
    EXPECT_EQ(r.Get(0).Value, mt("-10,00"));
    EXPECT_EQ(r.InitialBalance, mt("20,00"));
}

// Statements that cannot be trusted, each refused with the line and what is
// wrong there: a line without its amount (never read as 0,00), an amount that
// is none, a second balance, and a bad value too long to quote whole. The
// reader had read the file before and keeps nothing of it.
TEST(LeitorOFC, ExtratosRecusados)
{
    const QByteArray enorme(1024 * 1024, '9');
    struct Caso {
        const char *nome;
        QByteArray dados;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"lançamento sem valor", "<OFC>\n<STMTTRN>\n<MEMO>TARIFA\n</STMTTRN>\n",
         "Linha 2 do extrato: o lançamento aberto com <STMTTRN> não traz o valor (<TRNAMT>)."},
        {"lançamento vazio", "<OFC>\n<LEDGER>1.00\n<STMTTRN></STMTTRN>\n",
         "Linha 3 do extrato: o lançamento aberto com <STMTTRN> não traz o valor (<TRNAMT>)."},
        {"valor só na linha que abre", "<OFC>\n<STMTTRN><TRNAMT>9.00\n<MEMO>X\n</STMTTRN>\n",
         "Linha 2 do extrato: o lançamento aberto com <STMTTRN> não traz o valor (<TRNAMT>)."},
        {"segundo lançamento sem valor",
         "<OFC>\n<STMTTRN>\n<TRNAMT>-5.00\n</STMTTRN>\n<STMTTRN>\n<TRNTYPE>1\n</STMTTRN>\n",
         "Linha 5 do extrato: o lançamento aberto com <STMTTRN> não traz o valor (<TRNAMT>)."},
        {"valor em branco", "<OFC>\n<STMTTRN>\n<TRNAMT>  \n</STMTTRN>\n",
         "Linha 3 do extrato: o valor \"\" não é um número válido."},
        {"só a tag de fechamento", "<OFC>\n<STMTTRN>\n<TRNAMT></TRNAMT>\n</STMTTRN>\n",
         "Linha 3 do extrato: o valor \"</TRNAMT>\" não é um número válido."},
        {"terceira casa decimal", "<OFC>\n<STMTTRN>\n<TRNAMT>-5.00\n</STMTTRN>\n<STMTTRN>\n<TRNAMT>50.005\n</STMTTRN>\n",
         "Linha 6 do extrato: o valor \"50.005\" não é um número válido."},
        {"valor em palavras", "<OFC>\n<STMTTRN>\n<TRNAMT>CEM REAIS\n</STMTTRN>\n",
         "Linha 3 do extrato: o valor \"CEM REAIS\" não é um número válido."},
        {"segundo saldo", "<OFC>\n<LEDGER>1000.00\n<STMTTRN>\n<TRNAMT>-5.00\n</STMTTRN>\n<LEDGER>995.00\n",
         "Linha 6 do extrato: um segundo saldo (<LEDGER>); o extrato já deu o saldo na linha 2."},
        {"segundo saldo igual", "<OFC>\n<ledger>7.00\n<LEDGER>7.00\n",
         "Linha 3 do extrato: um segundo saldo (<LEDGER>); o extrato já deu o saldo na linha 2."},
        {"valor enorme", "<OFC>\n<STMTTRN>\n<TRNAMT>" + enorme + "\n</STMTTRN>\n",
         "Linha 3 do extrato: o valor \"9999999999999999999999999999999999999999…\" (1048576 caracteres) não é um "
         "número válido."},
        {"saldo enorme", "<OFC>\n<LEDGER>1" + enorme + "X\n",
         "Linha 2 do extrato: o valor \"1999999999999999999999999999999999999999…\" (1048578 caracteres) não é um "
         "número válido."},
        {"data enorme", "<OFC>\n<STMTTRN>\n<TRNAMT>1.00\n<DTPOSTED>2020" + enorme + "\n</STMTTRN>\n",
         "Linha 4 do extrato: a data \"2020999999999999999999999999999999999999…\" (1048580 caracteres) não é uma "
         "data válida."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TYMOFCReader r;
        r.OFCFile = fixture("extrato.ofc");
        ASSERT_TRUE(r.Process());
        try {
            r.ProcessaDados(c.dados);
            ADD_FAILURE() << "sem erro";
        } catch (const ErroOFC &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(r.Count(), 0);
        EXPECT_EQ(r.FinalBalance, Money{});
        EXPECT_TRUE(r.AccountID.isEmpty());
    }
}

}  // namespace

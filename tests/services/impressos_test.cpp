// Funeral printouts (contract and promissory notes, down to the PDF's
// text), the funeral homes' registry and the deaths printouts.

#include "emitidosteste.h"
#include "fixtureservicos.h"

#include "core/database/registros.h"
#include "core/report/destino.h"
#include "core/report/saida.h"
#include "services/funerarias.h"
#include "services/impressofuneral.h"
#include "services/relatoriosobito.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Saves funerals through GravaFuneral, asks for each printout by the funeral's code and reads the
// text of the document collected in emitidos, so what gets checked is what was stored and loaded
// again, not the struct in memory. The promissory notes are also written to a PDF and read back
// with pdftotext. The deaths reports take their rows as arguments and are generated directly. A
// second fixture puts the Funeraria description in the registry, then inserts and deletes through
// the generic registry functions and confirms the outcome with SQL counts.
class Impressos : public FixtureServicos {
protected:
    // The base set-up comes first so that the company data written here is what the printouts find
    // in the session; the contract test expects this company name in its text.
    void SetUp() override
    {
        FixtureServicos::SetUp();
        auto &emp = sessao().InfoEmp;
        emp.Emp_Razao = QStringLiteral("ASSISTENCIA LTDA");
        emp.Emp_Cidade = QStringLiteral("MARINGA");
        emp.Emp_UF = QStringLiteral("PR");
    }
    // Builds the fixture's funeral with the given number of instalments, saves it and returns it,
    // so that callers can ask for printouts by its codigo. It uses EXPECT because gtest's ASSERT
    // macros need a function that returns void.
    DadosFuneral gravado(int parcelas)
    {
        DadosFuneral f = funeral();
        f.parcelas = parcelas;
        // Only a plan of two or more instalments is marked 1; a single instalment and no
        // instalment at all are both saved as 0.
        f.formaPgto = parcelas > 1 ? 1 : 0;
        f.dtSepultamento = QDate(2026, 1, 30);
        f.hrSepultamento = QStringLiteral("16:00");
        if (parcelas > 0) {
            // Starting on 31 January puts the second due date on 28 February, a date the
            // promissory notes test looks for.
            EXPECT_TRUE(GeraParcelasFuneral(f.total, parcelas, QDate(2026, 1, 31), f.financeiro).ok());
        }
        EXPECT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
        return f;
    }
    // Counts the previewed documents as well as holding them: a size that stays at 1 after a
    // second request is how the tests prove that nothing more was shown.
    DocumentosEmitidos emitidos;
};

TEST_F(Impressos, ContratoDoFuneralAPrazo)
{
    const DadosFuneral f = gravado(4);
    VisualizaImpressoFuneral(dm(), ImpressoContratoFuneral, Funeraria, f.codigo);
    // Stops the test here if nothing was emitted, because the next line indexes the first
    // document.
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos[0]);
    // The expected strings contain accents, so they are decoded as UTF-8 before the search. A
    // failure prints both the missing piece and the whole text of the document.
    for (const char *esperado :
         {"FUNERARIA PAZ", "Fone: (44) 3222-1111 / (44) 3222-2222", "RUA DAS FLORES, 77 - CENTRO - MARINGA - PR",
          "CNPJ 11.222.333/0001-44", "Contrato de Prestação de Serviços", "1500 - JOSE DA SILVA", "URNA", "VELORIO",
          "1.000,00", "Parcelas : 4", "ASSISTENCIA LTDA", "Cliente", "30/01/2026", "16:00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The place line carries the day of printing, not the burial date, so the expected text has to
    // be built at run time.
    EXPECT_TRUE(t.contains(QStringLiteral("MARINGA - PR - ") + DataExtensoMinusculo(QDate::currentDate())));
    // Kind 2 shows nothing.
    VisualizaImpressoFuneral(dm(), 2, Funeraria, f.codigo);
    EXPECT_EQ(emitidos.size(), 1u);
}

// A row saved with another count (an earlier "Terceirizado" reset it to 1)
// still prints the count of its instalments, one note each.
TEST_F(Impressos, ContratoContaAsParcelasDosTitulos)
{
    const DadosFuneral f = gravado(3);
    // Changes the row directly, without going through GravaFuneral, so ful_parcela says 1 while
    // the three instalments created by the save are still there.
    dm().executa(QStringLiteral("update funeral set ful_parcela = 1 where ful_codigo = ?"), {f.codigo});
    VisualizaImpressoFuneral(dm(), ImpressoContratoFuneral, Funeraria, f.codigo);
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelas : 3"))) << t.toStdString();
    // Looks for the stale count as well, since the check above would still pass on a contract that
    // printed both numbers.
    EXPECT_FALSE(t.contains(QStringLiteral("Parcelas : 1"))) << t.toStdString();
}

TEST_F(Impressos, PromissoriasUmaPorTituloComValorPorExtenso)
{
    // The day keeps its leading zero and the month is in lower case: 5 March gives "05 de março".
    EXPECT_EQ(DataExtensoMinusculo(QDate(2026, 3, 5)), QStringLiteral("05 de março de 2026"));
    const DadosFuneral f = gravado(3);
    VisualizaImpressoFuneral(dm(), ImpressoPromissoriasFuneral, Funeraria, f.codigo);
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos[0]);
    // The heading appears once per note, so three occurrences mean one note for each of the three
    // instalments.
    EXPECT_EQ(t.count(QStringLiteral("Nota promissória")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("28 de fevereiro de 2026")));

    // The running text, as the PDF carries it.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("promissoria.pdf"));
    relatorio::salvaPdf(emitidos[0], pdf);
    QProcess p;
    // The dash makes pdftotext write to standard output. If the program can't be started,
    // waitForFinished returns false and the test stops at the next line.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Turns every run of spaces and line breaks into one space; without it, a sentence wrapped
    // over several lines in the PDF would not match the expected text, which is on a single line.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // Both amounts must appear because 1.000,00 in three parts gives 333,33 twice and 333,34 once,
    // the odd cent going to one note.
    for (const char *esperado :
         {"No dia 31 de janeiro de 2026 , pago por esta única via de nota promissória na praça de MARINGA - PR a "
          "FUNERARIA PAZ., inscrito no CNPJ 11.222.333/0001-44 à sua ordem a quantia de ( trezentos e trinta e tres "
          "reais e trinta e tres centavos) em moeda corrente deste país.",
          "trezentos e trinta e tres reais e trinta e quatro centavos", "JOSE DA SILVA", "529.982.247-25", "1234567"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // Without titles: no page, nothing previewed.
    const DadosFuneral sem = gravado(0);
    VisualizaImpressoFuneral(dm(), ImpressoPromissoriasFuneral, Funeraria, sem.codigo);
    // The single document is still the one from the funeral with three instalments.
    EXPECT_EQ(emitidos.size(), 1u);
}

TEST_F(Impressos, ObitosELembrancinha)
{
    const QList<LinhaObito> linhas = {{QStringLiteral("TITULAR"), QStringLiteral("JOSE"), QDate(2026, 12, 1), 1500},
                                      {QStringLiteral("DEPENDENTE"), QStringLiteral("MARIA"), QDate(2026, 12, 2), 1500},
                                      {QStringLiteral("DEPENDENTE"), QStringLiteral("PEDRO"), QDate(2026, 12, 3), 1500}};
    const QString t = TextoDocumento(RelatorioObitos(linhas, QStringLiteral("01/12/2026 ATÉ 31/12/2026"))->gera());
    // The total is the number of rows padded to four digits, so three rows print as 0003.
    for (const char *e : {"Tipo", "Dt.Óbito", "Contrato", "Nome", "DEPENDENTE", "02/12/2026", "PEDRO",
                          "Total de pessoas : 0003", "01/12/2026 ATÉ 31/12/2026"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();

    const QString c = TextoDocumento(RelatorioLembrancinha(QStringLiteral("MARIA DA SILVA"), QStringLiteral("08/07/1955"),
                                                 QStringLiteral("01/12/2026"))
                               ->gera());
    // The keepsake repeats the name and the birth date seven times, and counting both shows that
    // no copy lacks either.
    EXPECT_EQ(c.count(QStringLiteral("MARIA DA SILVA")), 7);
    EXPECT_EQ(c.count(QStringLiteral("08/07/1955")), 7);
}

class Funerarias : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        // An earlier test in the same process may have registered the description already, so it
        // is added only when absent.
        if (!RegistroExiste(QStringLiteral("Funeraria"))) RegistraRegistro(DescricaoFuneraria());
    }
    // Looks the description up by name on each call, which works only after SetUp has made sure it
    // is registered.
    const DescricaoRegistro &d() { return Registro(QStringLiteral("Funeraria")); }
};

TEST_F(Funerarias, GravacaoObrigatoriosENulos)
{
    qint64 codigo = 0;
    // Empty values stand for fields left blank on the form. Name and city are required; the phone
    // is sent blank too, yet the message is checked only for the first two.
    ValoresRegistro v{{QStringLiteral("fun_nome"), {}}, {QStringLiteral("cid_codigo"), {}},
                      {QStringLiteral("fun_fone"), {}}};
    Desfecho r = GravaRegistro(dm(), d(), ModoCadastro::Inclusao, codigo, v, d().tituloEditor);
    EXPECT_TRUE(r.recusou());
    // Both labels must be in the same message, so the validation may not stop at the first blank
    // field.
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Nome]")) && r.texto.contains(QStringLiteral("[Cidade]")))
        << r.texto.toStdString();
    // The one row is the funeral home that the fixture already had; the refused insert added
    // nothing.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeraria")), 1);

    v = {{QStringLiteral("fun_nome"), QStringLiteral("Nova Era")}, {QStringLiteral("cid_codigo"), QStringLiteral("1")},
         {QStringLiteral("fun_fone"), {}}, {QStringLiteral("fun_fax"), {}}, {QStringLiteral("fun_cnpj"), {}},
         {QStringLiteral("fun_ie"), {}}};
    r = GravaRegistro(dm(), d(), ModoCadastro::Inclusao, codigo, v, d().tituloEditor);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString() << logErro().toStdString();
    // The new row is found by the code that GravaRegistro left in codigo. The name is stored in
    // capitals, the city typed as text becomes the number 1, and the blank fields become null, not
    // empty strings.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeraria where fun_codigo = ? and fun_nome = 'NOVA ERA' and "
                                   "cid_codigo = 1 and fun_fone is null and fun_fax is null and fun_cnpj is null and "
                                   "fun_ie is null"),
                    {codigo}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 0) << "saves are not audited";
}

TEST_F(Funerarias, ExclusaoRealComLogERecusadaEmUso)
{
    // The fixture's own funeral home has code 1, so the generator is expected to give 2 here, the
    // code used by the deletion and the count that follow.
    executa("insert into funeraria (fun_codigo, fun_nome, cid_codigo) values (gen_id(gen_funeraria, 1), 'LIVRE', 1)");
    Desfecho r = ExcluiRegistro(dm(), d(), 2, QStringLiteral("Funerária"));
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeraria where fun_codigo = 2")), 0);
    // Unlike a save, a deletion leaves a log row, and the name passed to ExcluiRegistro is what
    // ends up in log_tela.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_acao = 'D' and log_tela = 'Funerária'")), 1);

    DadosFuneral f = funeral();
    // This funeral refers to the fixture's funeral home, which puts that home in use and makes the
    // next deletion impossible.
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
    r = ExcluiRegistro(dm(), d(), Funeraria, QStringLiteral("Funerária"));
    // Either kind of negative outcome is accepted; what matters is the wording shown to the user
    // and that the row is still there.
    EXPECT_TRUE(r.recusou() || r.falhou());
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Essa funerária não pode ser excluída"))) << r.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeraria where fun_codigo = 1")), 1);
    // The database refuses it too, whoever asks.
    errosEsperados = true;
    EXPECT_ANY_THROW(dm().executa(QStringLiteral("delete from funeraria where fun_codigo = 1")));
}

}  // namespace
}  // namespace velkor::teste

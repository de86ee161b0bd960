// Contracts and addenda: the placeholders, the words of instalment counts,
// the overdue count, what each model lists and states, and where it goes.

#include "fixtureparcelas.h"

#include "core/report/destino.h"
#include "members/impressocontrato.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using relatorio::DestinoImpressao;
using relatorio::Documento;

// The words are compared letter for letter. 1 and 70 are the ends of the table; 0 and 71 stand
// just past them and must give an empty string, so a caller with a longer count gets no words
// rather than wrong ones.
TEST(ExtensoParcelas, PalavrasDaTabela)
{
    const std::pair<int, const char *> casos[] = {
        {1, "uma"},          {3, "trez"},       {14, "quatorze"},         {20, "vinte"}, {21, "vinte e uma"},
        {23, "vinte e trez"}, {59, "cinquenta e nove"}, {60, "sessenta"}, {61, "sessenta e um"},
        {62, "sessenta e dois"}, {69, "sessenta e nove"}, {70, "setenta"}, {0, ""}, {71, ""}};
    for (const auto &[n, t] : casos) EXPECT_EQ(ExtensoParcelas(n), QString::fromUtf8(t)) << n;
}

TEST(SubstituiMarcadores, TodasAsOcorrenciasSoNaMesmaCaixaNaOrdemDaTabela)
{
    // The order of this list is part of the test: placeholders are replaced one after another, so
    // "@dep" turns "@depNome" into "XNome" before the fourth entry is tried, and NUNCA must not
    // come out. Putting the longer name first would change the result.
    const Marcadores m = {{QStringLiteral("@nome"), QStringLiteral("ANA")},
                          {QStringLiteral("@contrato"), QStringLiteral("77")},
                          {QStringLiteral("@dep"), QStringLiteral("X")},
                          {QStringLiteral("@depNome"), QStringLiteral("NUNCA")}};
    const struct {
        const char *modelo, *esperado;
    } casos[] = {
        {"@nome e @nome", "ANA e ANA"},
        {"@Nome fica", "@Nome fica"},
        {"n. @contrato/@contrato", "n. 77/77"},
        {"@depNome", "XNome"},  // an earlier placeholder that prefixes a later one wins
        {"sem marcador", "sem marcador"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SubstituiMarcadores(QString::fromUtf8(c.modelo), m), QString::fromUtf8(c.esperado)) << c.modelo;
}

class ImpressoContrato : public FixtureParcelas {
protected:
    // Print jobs caught by the diversion set in SetUp, in the order they were sent, each with its
    // destination. A test that counts them has to clear the list first.
    std::vector<std::pair<Documento, DestinoImpressao>> emitidos;

    void SetUp() override
    {
        FixtureParcelas::SetUp();
        // The lambda holds this fixture's address, so it must not outlive it. TearDown puts an
        // empty function in its place before the base class is taken down.
        relatorio::DefineDesvioImpressao(
            [this](const Documento &d, const DestinoImpressao &de) { emitidos.emplace_back(d, de); });
        sessao().InfoUsuario.Usr_ImpContrato = QStringLiteral("CONTRATOS");
        // With the user's preview switched off, model 1 is expected to go out without one, while
        // models 5, 8 and 12 are still expected with it.
        sessao().InfoUsuario.Usr_PreviewContrato = 0;
        // The eleventh character is the one that matters here: the addenda test stores the same
        // text with a 0 in that place and expects the other firm's name.
        sessao().InfoEmp.Emp_Parametro = QStringLiteral("10000000001000000");
        sessao().InfoEmp.Emp_CidadeUF = QStringLiteral("MARINGA - PR");
        executa("update empresa set emp_razao = 'EMPRESA LTDA', emp_cnpj = '11.222.333/0001-44', "
                "emp_endereco = 'AV BRASIL', emp_numero = '100', cid_codigo = 1 where emp_codigo = 1");
        executa("update pessoa set pes_estcivil = 2, pes_endereco = 'RUA A', pes_numero = '10' where pes_codigo = 500");
        executa("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')");
        // One dependant for each dep_tipo from 0 to 3, with the type written in the name, so that
        // a name found in the printed text tells which type was listed there.
        const std::tuple<int, const char *, int> deps[] = {{1, "FILHO TIPO ZERO", 0}, {2, "AGREGADO TIPO UM", 1},
                                                           {3, "NETO TIPO TRES", 3}, {4, "EXTRA TIPO DOIS", 2}};
        for (const auto &[c, nome, tipo] : deps)
            dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_tipo, "
                                        "dep_estcivil, dep_rg) values (500, ?, 1, ?, ?, 0, '12345')"),
                         {c, QString::fromUtf8(nome), tipo});
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        FixtureParcelas::TearDown();
    }
    // Builds a document without printing it or going through TFrmImpContrato: the data is loaded
    // first and then laid out. The date is fixed so that the text does not change with the day of
    // the run. An empty load is reported with the model's number.
    Documento gera(int modelo, int dep = 0, const QString &finalidade = {})
    {
        const auto c = RelatorioContrato(dm(), modelo, Membro, dep, finalidade, QDate(2026, 12, 14));
        EXPECT_FALSE(c.empty()) << modelo;
        return GeraContrato(c);
    }
    // Joins the texts of all the pages, one to a line. A phrase is found only when it lies inside
    // a single text, because the line break comes between one text and the next.
    static QString tudo(const Documento &d)
    {
        QStringList t;
        for (const auto &p : d.paginas) t << p.textos();
        return t.join(u'\n');
    }
};

// A supplier's overdue receivable under the member's code is no arrear of his.
TEST_F(ImpressoContrato, AtrasoNaoContaOTituloDoFornecedorDeMesmoCodigo)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    const QDate passado = QDate::currentDate().addMonths(-2);
    titulo(10, 1, 1, 1, passado);
    titulo(30, 1, 1, 1, passado);
    // Both titles start out as the member's. Changing the nature of the person on series 30 hands
    // it to the supplier who shares code 500, so a count by code alone would give 2 instead of 1.
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    EXPECT_EQ(QtdeMensalidadesAtraso(dm(), Membro), 1);
}

TEST_F(ImpressoContrato, AtrasoContaSoAsNaturezasDoAditivo)
{
    const QDate passado = QDate::currentDate().addMonths(-2);
    // Monthly fee (1), adhesion fee (3) and renegotiation instalment (8) count when past due. The
    // title of nature 2 and the one due in two months do not, which leaves 3 out of 5.
    titulo(10, 1, 1, 1, passado);
    titulo(10, 2, 3, 1, passado);
    titulo(10, 3, 8, 1, passado);
    titulo(10, 4, 2, 1, passado);                               // another nature
    titulo(10, 5, 1, 1, QDate::currentDate().addMonths(2));     // not yet due
    EXPECT_EQ(QtdeMensalidadesAtraso(dm(), Membro), 3);
    EXPECT_EQ(QtdeMensalidadesAtraso(dm(), 999), 0);
    const Documento d = gera(10);
    // The figure and its words come from the same count, the words being those of the
    // ExtensoParcelas table, with its spelling.
    EXPECT_TRUE(tudo(d).contains(QStringLiteral("Mensalidades em atraso: 3 ( trez ).")));
    EXPECT_EQ(d.quantidadePaginas(), 2) << "closing page with the witnesses";
    EXPECT_TRUE(tudo(d).contains(QStringLiteral("Testemunha 2")));
}

TEST_F(ImpressoContrato, Modelo1DescontoSoComValorDeContrato)
{
    // A contract value of zero means there is none: model 1 then falls back to the plan's monthly
    // value and leaves the discount out. With 57 it states 57,00 and mentions the discount, while
    // model 2 keeps to 89,90 either way.
    executa("update plano set pla_vlrcontrato = 0 where pla_codigo = 1");
    QString t = tudo(gera(1));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 89,90 ( oitenta e nove reais e noventa centavos )"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("DESCONTO")));
    executa("update plano set pla_vlrcontrato = 57 where pla_codigo = 1");
    t = tudo(gera(1));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 57,00 ( cinquenta e sete reais )"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DESCONTO")));
    EXPECT_TRUE(tudo(gera(2)).contains(QStringLiteral("R$ 89,90"))) << "model 2 states the plan's value";
}

TEST_F(ImpressoContrato, Modelos1E2SeparamDependentesDeBeneficiarios)
{
    // Models 1, 2, 3 and 6 must all name the four dependants, but only 1 and 2 are checked for the
    // separate heading.
    for (int modelo : {1, 2, 3, 6}) {
        SCOPED_TRACE(modelo);
        const Documento d = gera(modelo);
        const QString t = tudo(d);
        for (const char *n : {"FILHO TIPO ZERO", "NETO TIPO TRES", "AGREGADO TIPO UM", "EXTRA TIPO DOIS"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(n))) << n;
        if (modelo <= 2) {
            const int beneficiarios = d.paginaCom(QStringLiteral("BENEFICIÁRIOS ADICIONAIS"));
            // Stops the test when the heading is not there, since the cut made below would then
            // not start at it and the two checks after it would mean nothing.
            ASSERT_GT(beneficiarios, 0);
            // the beneficiaries come after their heading, the dependants before it
            const QString depois = t.mid(t.indexOf(QStringLiteral("BENEFICIÁRIOS ADICIONAIS")));
            EXPECT_TRUE(depois.contains(QStringLiteral("AGREGADO TIPO UM")));
            EXPECT_FALSE(depois.contains(QStringLiteral("FILHO TIPO ZERO")));
        }
    }
}

TEST_F(ImpressoContrato, AditivosNomeiamAFirmaPeloParametroDaEmpresa)
{
    QString t = tudo(gera(8, 1, QStringLiteral("Inclusão")));
    EXPECT_TRUE(t.contains(QStringLiteral("BENEFÍCIOS TALIVEX Nº 1500")));
    EXPECT_TRUE(t.contains(QStringLiteral("TALIVEX PLANO DE ASSISTÊNCIA FAMILIAR LTDA")));
    // No value stored for this test has an at sign, so one left in the text is a placeholder that
    // was not replaced.
    EXPECT_FALSE(t.contains(u'@')) << t.toStdString();
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("10000000000000000");
    for (int modelo : {8, 9, 10, 11, 12}) {
        SCOPED_TRACE(modelo);
        t = tudo(gera(modelo, 1, QStringLiteral("Inclusão")));
        EXPECT_TRUE(t.contains(QStringLiteral("BENEFÍCIOS GANDREL Nº 1500")));
        EXPECT_FALSE(t.contains(QStringLiteral("TALIVEX")));
        EXPECT_FALSE(t.contains(u'@')) << t.toStdString();
    }
    EXPECT_TRUE(tudo(gera(11, 1)).contains(QStringLiteral("PRESTAÇÃO DE ASSISTÊNCIA FAMILIAR COM BENEFÍCIOS GANDREL")));
}

// A supplier stored first under a member's code is another person: the
// holder's addenda (models 9 and 10) and their print event name the member.
TEST_F(ImpressoContrato, FornecedorDeMesmoCodigoNaoEhOContratanteDoAditivo)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_cpfcnpj) "
            "values (600, 2, 'FORNECEDOR DE MESMO CODIGO', '99.888.777/0001-66')");
    insereMembro(600, QStringLiteral("MARIA TITULAR"));
    // Code 600 now belongs to two rows, so the nature has to be in the condition, or the supplier
    // would get the member's number as well and the test could not tell them apart.
    executa("update pessoa set pes_cpfcnpj = '123.456.789-09' where pes_codigo = 600 and pes_natureza = 1");
    for (int modelo : {9, 10}) {
        SCOPED_TRACE(modelo);
        const QString t = tudo(GeraContrato(RelatorioContrato(dm(), modelo, 600, 0, {}, QDate(2026, 12, 14))));
        EXPECT_TRUE(t.contains(QStringLiteral("CONTRATANTE: MARIA TITULAR"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("123.456.789-09   Contratante"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("FORNECEDOR"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("99.888.777"))) << t.toStdString();
        // Constructing the object is what prints and records the event; nothing else is called on
        // it. The event's text is then expected to be the member's name.
        TFrmImpContrato(nullptr, 600, modelo);
        EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE ADITIVO DE CONTRATO")), QStringLiteral("MARIA TITULAR"));
    }
}

TEST_F(ImpressoContrato, DuasViasNaImpressoraDeContratosComEvento)
{
    // A null evento skips the event check for that model. The names are matched whole, so the
    // event of model 8 is not confused with the longer one of model 12 that begins alike.
    const struct {
        int modelo;
        bool visualiza;
        const char *evento;
    } casos[] = {{1, false, "IMPRESSÃO DE CONTRATO"},
                 {5, true, nullptr},
                 {8, true, "IMPRESSÃO DE ADITIVO DE INCLUSÃO DE DEPENDENTE"},
                 {12, true, "IMPRESSÃO DE ADITIVO DE INCLUSÃO DE DEPENDENTE ACIMA DE 85 ANOS"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        emitidos.clear();
        TFrmImpContrato(nullptr, Membro, c.modelo, 1, QStringLiteral("Inclusão"));
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_EQ(emitidos[0].second.impressora, QStringLiteral("CONTRATOS"));
        EXPECT_EQ(emitidos[0].second.copias, 2);
        EXPECT_EQ(emitidos[0].second.visualizar, c.visualiza);
        if (c.evento) {
            EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = ?"),
                            {QString::fromUtf8(c.evento)}),
                      1);
        }
    }
    EXPECT_EQ(gera(5).quantidadePaginas(), 4);
    // Model 12 recorded its event under another name, so this one is still model 8's, and its text
    // is the name of dependant 1, the number passed in the loop.
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE ADITIVO DE INCLUSÃO DE DEPENDENTE")),
              QStringLiteral("FILHO TIPO ZERO"));
    // Model 13 and member 999 are expected to send nothing to the printer and to do so quietly,
    // without an exception.
    emitidos.clear();
    TFrmImpContrato(nullptr, Membro, 13);
    TFrmImpContrato(nullptr, 999, 1);
    EXPECT_TRUE(emitidos.empty());
}

}  // namespace
}  // namespace velkor::teste

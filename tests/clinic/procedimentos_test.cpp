// Procedures: saved, changed and soft deleted; the price matrix kept exact;
// accounts empty, zero, known or unknown; what is mandatory by how the
// installation prices its bookings.

#include "fixtureclinica.h"

#include "core/database/linhas.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using Procedimentos = FixtureClinica;

// Follows one procedure through GravaProcedimento as an insertion, LeProcedimento, a second save
// as a change, and ExcluiRegistro. The code filled in by the insertion is the key for each later
// step, so a failure there ends the test at once. Stored columns are checked with direct queries,
// apart from the text that LeProcedimento returns.
TEST_F(Procedimentos, IncluidoAlteradoEExcluidoSoPorMarca)
{
    ValoresRegistro v = procedimento(QStringLiteral("consulta clínica"));
    v.insert(QStringLiteral("pto_codaux"), QStringLiteral("10101012"));
    // Prices enter as text with a dot for thousands and a comma for decimals. Money counts
    // hundredths, so 1.234,56 must come back as 123456 units, and 0,01 as a single unit, the
    // smallest step that rounding could lose.
    v.insert(QStringLiteral("pto_vlrplanocli"), QStringLiteral("1.234,56"));
    v.insert(QStringLiteral("pto_vlrrepparesp"), QStringLiteral("0,01"));
    v.insert(QStringLiteral("plc_planocli"), QString::number(ContaConsultas));
    v.insert(QStringLiteral("plc_partesp"), QStringLiteral("0"));
    // Starts at 0 and is passed to the insertion, which must leave the new row's positive code in
    // it.
    qint64 codigo = 0;
    ASSERT_TRUE(GravaProcedimento(dm(), ModoCadastro::Inclusao, codigo, v, 0, QStringLiteral("Procedimento")).ok());
    ASSERT_GT(codigo, 0);
    const QVariantMap linha = umaLinha(QStringLiteral("select * from procedimento where pto_codigo = ?"), {codigo});
    // The description was given in lower case and is stored in capitals, the accented letter
    // included.
    EXPECT_EQ(linha.value(QStringLiteral("PTO_DESCRICAO")).toString(), QStringLiteral("CONSULTA CLÍNICA"));
    EXPECT_EQ(Money::fromVariant(linha.value(QStringLiteral("PTO_VLRPLANOCLI"))), Money::fromUnits(123456));
    EXPECT_EQ(Money::fromVariant(linha.value(QStringLiteral("PTO_VLRREPPARESP"))), Money::fromUnits(1));
    EXPECT_EQ(Money::fromVariant(linha.value(QStringLiteral("PTO_VLRPARTCLI"))), Money::fromUnits(0))
        << "an empty price is 0";
    EXPECT_EQ(linha.value(QStringLiteral("PLC_PLANOCLI")).toLongLong(), ContaConsultas);
    EXPECT_TRUE(linha.value(QStringLiteral("PLC_PARTESP")).isNull()) << "a zero account points nowhere";
    EXPECT_TRUE(linha.value(QStringLiteral("PLC_CODIGO")).isNull()) << "an empty account points nowhere";

    // Read back as the editor shows it, changed, saved again.
    ValoresRegistro lido = LeProcedimento(dm(), codigo);
    // The values read back have the same text form the save accepts, so the map can be edited and
    // handed over again whole. A null account reads as empty text, not as 0.
    EXPECT_EQ(lido.value(QStringLiteral("pto_vlrplanocli")), QStringLiteral("1.234,56"));
    EXPECT_EQ(lido.value(QStringLiteral("pto_vlrpartesp")), QStringLiteral("0,00"));
    EXPECT_EQ(lido.value(QStringLiteral("plc_planocli")), QString::number(ContaConsultas));
    EXPECT_EQ(lido.value(QStringLiteral("plc_partesp")), QString());
    // Emptying an account that was set must write null over ContaConsultas; skipping the empty
    // field would leave the old account in place.
    lido.insert(QStringLiteral("plc_planocli"), QString());
    lido.insert(QStringLiteral("pto_vlrpartesp"), QStringLiteral("99,90"));
    ASSERT_TRUE(GravaProcedimento(dm(), ModoCadastro::Alteracao, codigo, lido, 0, QStringLiteral("Procedimento")).ok());
    EXPECT_TRUE(umValor(QStringLiteral("select plc_planocli from procedimento where pto_codigo = ?"), {codigo}).isNull());
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select pto_vlrpartesp from procedimento where pto_codigo = ?"),
                                         {codigo})),
              Money::fromUnits(9990));

    // Deleted while an agreement prices it: gone from the list (and so from
    // its lookup), the row kept for the rows that still name it.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')"));
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo) values (1, 1, ?)"),
                 {codigo});
    const DescricaoRegistro &d = Registro(QStringLiteral("Procedimento"));
    // The count of 1 before the deletion gives the 0 after it its meaning: the row was listed
    // until it was marked.
    EXPECT_EQ(LeLinhas(dm(), ConsultaListaRegistro(d)).tamanho(), 1);
    ASSERT_TRUE(ExcluiRegistro(dm(), d, codigo, QStringLiteral("Procedimento")).ok());
    EXPECT_EQ(LeLinhas(dm(), ConsultaListaRegistro(d)).tamanho(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select pto_excluido from procedimento where pto_codigo = ?"), {codigo}).toInt(), 1);
    // Firebird's containing ignores case and matches anywhere in the text. Exactly one match means
    // the deletion was logged once and that neither earlier save logged a statement naming this
    // column.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_sql containing 'pto_excluido'")).toInt(), 1);
}

TEST_F(Procedimentos, RecusasNaoGravamNada)
{
    // One attempted insertion and its expected outcome. The same values can appear under two
    // settings of tipoAgendamento, because that argument decides whether the general account
    // plc_codigo is required.
    struct Caso {
        const char *nome;
        ValoresRegistro valores;
        int tipoAgendamento;
        bool ok;
        const char *motivo;  // part of the refusal
    };
    const QString conta = QString::number(ContaExames);
    // With tipoAgendamento 1, a general account that is missing or 0 is refused and ContaExames is
    // accepted; with 0, RAIO X saves without one. Account 999 must be refused, as must 12,345,
    // whose three decimals do not fit in hundredths.
    const Caso casos[] = {
        {"sem descrição", {}, 0, false, "Descrição"},
        {"preço pelos convênios sem conta geral", procedimento(QStringLiteral("RAIO X")), 1, false, "P.Contas"},
        {"conta geral zero", {{QStringLiteral("pto_descricao"), QStringLiteral("RAIO X")},
                              {QStringLiteral("plc_codigo"), QStringLiteral("0")}}, 1, false, "P.Contas"},
        {"preço pelos convênios com conta geral", {{QStringLiteral("pto_descricao"), QStringLiteral("RAIO X")},
                                                   {QStringLiteral("plc_codigo"), conta}}, 1, true, ""},
        {"preço pela tabela sem conta geral", procedimento(QStringLiteral("RAIO X")), 0, true, ""},
        {"conta inexistente", {{QStringLiteral("pto_descricao"), QStringLiteral("RAIO X")},
                               {QStringLiteral("plc_partcli"), QStringLiteral("999")}}, 0, false, ""},
        {"valor ilegível", {{QStringLiteral("pto_descricao"), QStringLiteral("RAIO X")},
                            {QStringLiteral("pto_vlrpartcli"), QStringLiteral("12,345")}}, 0, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Really removes the rows, unlike ExcluiRegistro, so the count below belongs to this case
        // alone: 1 if accepted, 0 if refused.
        dm().executa(QStringLiteral("delete from procedimento"));
        qint64 codigo = 0;
        const Desfecho r = GravaProcedimento(dm(), ModoCadastro::Inclusao, codigo, c.valores, c.tipoAgendamento,
                                             QStringLiteral("Procedimento"));
        EXPECT_EQ(r.ok(), c.ok) << r.texto.toStdString();
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from procedimento")).toInt(), c.ok ? 1 : 0);
        if (!c.ok) {
            EXPECT_FALSE(r.texto.isEmpty());
            // The expected reason is a narrow string with accents, as in Descrição, so it is
            // decoded as UTF-8 before the comparison.
            EXPECT_TRUE(r.texto.contains(QString::fromUtf8(c.motivo))) << r.texto.toStdString();
        }
    }
}

}  // namespace
}  // namespace velkor::teste

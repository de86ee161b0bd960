// The two alerts of a patient's record, kept by member and dependant: the
// record alert in capitals, an empty text stored as null, the values bound.

#include "bancoteste.h"

#include "clinic/alertasprontuario.h"
#include "clinic/prontuario.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/firebird.h"

#include <gtest/gtest.h>

using namespace velkor;

namespace {

// Runs GravaAlertas and CarregaAlertas against three records: the holder of member 80, that
// member's dependant 2, and dependant 2 of member 81. Each test starts from the same pair of old
// texts and acts mostly on the first dependant. The stored columns are then read with plain SQL,
// so a save and a load that were wrong in the same way would still be noticed.
class Alertas : public teste::ComBanco {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use dm().
        ComBanco::SetUp();
        titular = clinica::BuscaProntuario(dm(), 80, 0, QStringLiteral("CARLOS"));
        filho = clinica::BuscaProntuario(dm(), 80, 2, QStringLiteral("PEDRO"));
        vizinho = clinica::BuscaProntuario(dm(), 81, 2, QStringLiteral("LUCAS"));
        // The two old texts differ in case, so a save that swapped the columns or touched a
        // neighbour's record shows in the comparisons.
        for (qint64 c : {titular, filho, vizinho})
            dm().executa(QStringLiteral("update prontuario set pro_alertaprontuario = 'ANTIGO', "
                                        "pro_alertaprescricao = 'antigo' where pro_codigo = ?"),
                         {c});
    }

    // The two stored texts, "<nulo>" for a null.
    QStringList alertas(qint64 codigo)
    {
        // Firebird folds unquoted names to capitals, which is why the row is read below by
        // upper-case keys.
        const QVariantMap l = umaLinha(QStringLiteral("select pro_alertaprontuario, pro_alertaprescricao "
                                                      "from prontuario where pro_codigo = ?"),
                                       {codigo});
        QStringList r;
        for (const char *campo : {"PRO_ALERTAPRONTUARIO", "PRO_ALERTAPRESCRICAO"}) {
            const QVariant v = l[QString::fromLatin1(campo)];
            // toString() gives an empty text for a null as well, so the marker is what tells a
            // stored null from a stored empty text.
            r << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
        }
        return r;
    }

    qint64 titular = 0, filho = 0, vizinho = 0;
};

TEST_F(Alertas, GravaOsDoisNoParDoPacienteELeDeVolta)
{
    // Each case pairs the typed texts with the stored ones. "alérgico a dipirona" is kept as
    // "ALÉRGICO A DIPIRONA", accent included, while "evitar AAS" keeps its mixed case.
    const struct {
        const char *nome;
        QString prontuario, prescricao;
        QString guardadoProntuario, guardadoPrescricao;
    } casos[] = {
        {"minusculas viram maiusculas", QStringLiteral("alérgico a dipirona"), QStringLiteral("evitar AAS"),
         QStringLiteral("ALÉRGICO A DIPIRONA"), QStringLiteral("evitar AAS")},
        {"apostrofo guardado como digitado", QStringLiteral("d'ávila: pressão alta"), QStringLiteral("só 1' ao dia"),
         QStringLiteral("D'ÁVILA: PRESSÃO ALTA"), QStringLiteral("só 1' ao dia")},
        {"vazio e brancos guardam nulo", QString(), QStringLiteral("  \n "), QStringLiteral("<nulo>"),
         QStringLiteral("<nulo>")},
    };
    // The cases share one record with no reset between them, so the last one also proves that a
    // blank text replaces an earlier alert with null.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(GravaAlertas(dm(), 80, 2, {c.prontuario, c.prescricao}).ok());
        EXPECT_EQ(alertas(filho), (QStringList{c.guardadoProntuario, c.guardadoPrescricao}));
        const AlertasProntuario lido = CarregaAlertas(dm(), 80, 2);
        // A null column is loaded as an empty text. QString compares null and empty as equal, so
        // either form passes.
        const auto semNulo = [](const QString &t) { return t == u"<nulo>" ? QString() : t; };
        EXPECT_EQ(lido.prontuario, semNulo(c.guardadoProntuario));
        EXPECT_EQ(lido.prescricao, semNulo(c.guardadoPrescricao));
        // The holder and another member's dependant 2 keep theirs.
        EXPECT_EQ(alertas(titular), (QStringList{QStringLiteral("ANTIGO"), QStringLiteral("antigo")}));
        EXPECT_EQ(alertas(vizinho), (QStringList{QStringLiteral("ANTIGO"), QStringLiteral("antigo")}));
    }
}

// Two desks opened the same patient's alerts: each save writes only the
// alert its user changed, so both changes stay; a change to an alert the
// other desk changed meanwhile is refused naming it, and nothing is written.
TEST_F(Alertas, DuasMesasGravamSoOAlertaQueCadaUmaMudou)
{
    // This snapshot is never refreshed: it stands for what both desks had on screen, "ANTIGO" and
    // "antigo".
    const AlertasProntuario aberto = CarregaAlertas(dm(), 80, 2);
    ASSERT_TRUE(GravaAlertas(dm(), 80, 2, {aberto.prontuario, QStringLiteral("dipirona")}, &aberto).ok());
    // The prescription text sent here is still "antigo", equal to the snapshot, so it counts as
    // unchanged and must not overwrite the "dipirona" just saved.
    ASSERT_TRUE(GravaAlertas(dm(), 80, 2, {QStringLiteral("pressão alta"), aberto.prescricao}, &aberto).ok());
    EXPECT_EQ(alertas(filho), (QStringList{QStringLiteral("PRESSÃO ALTA"), QStringLiteral("dipirona")}));

    // Snapshot "antigo", stored "dipirona" and wanted "aas" all differ, which is the conflict. The
    // record alert is stale too, but this desk did not change it, so the message names the
    // prescription alone.
    const Desfecho d = GravaAlertas(dm(), 80, 2, {aberto.prontuario, QStringLiteral("aas")}, &aberto);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, AlteradoOutraEstacao(QStringLiteral("\"Alerta para prescrição\"")));
    EXPECT_EQ(alertas(filho), (QStringList{QStringLiteral("PRESSÃO ALTA"), QStringLiteral("dipirona")}));
}

TEST_F(Alertas, PacienteSemProntuarioNaoTemAlertas)
{
    const AlertasProntuario a = CarregaAlertas(dm(), 99, 0);
    EXPECT_TRUE(a.prontuario.isEmpty());
    EXPECT_TRUE(a.prescricao.isEmpty());
}

TEST_F(Alertas, FalhaDesfazTudoEDaAMensagem)
{
    // The save below is meant to fail and leave an entry in the error log, so the errors are
    // announced beforehand.
    errosEsperados = true;
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    // The uncommitted update from a second connection keeps the dependant's row locked, so the
    // save runs into it.
    outra->executa(QStringLiteral("update prontuario set pro_paciente = 'PEDRO' where pro_codigo = ?"), {filho});
    const int espera = firebird::esperaBloqueio();
    // With no lock wait the conflict fails at once. The setting outlives this test, so the old
    // value is put back before any check can end it.
    firebird::defineEsperaBloqueio(0);
    const Desfecho d = GravaAlertas(dm(), 80, 2, {QStringLiteral("novo"), QStringLiteral("novo")});
    firebird::defineEsperaBloqueio(espera);
    outra->CancelaTransacao();
    EXPECT_TRUE(d.falhou()) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.startsWith(ErroGravacaoAlertas)) << d.texto.toStdString();
    EXPECT_FALSE(logErro().isEmpty());
    EXPECT_EQ(alertas(filho), (QStringList{QStringLiteral("ANTIGO"), QStringLiteral("antigo")}));
}

TEST_F(Alertas, SemProntuarioNadaEhGravadoEODialogoSabe)
{
    // A missing record is a refusal, not a failure, and the count below shows that the save does
    // not create a record on the way.
    const Desfecho d = GravaAlertas(dm(), 999, 0, {QStringLiteral("alergia"), QStringLiteral("dipirona")});
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, PacienteSemProntuario);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuario where pes_codigo = 999")).toInt(), 0);
}

}  // namespace

// Two desks on one Firebird server book the same doctor at the same day and
// time at the same moment, each in another speciality: one booking comes
// out, the other desk is told the slot is taken.

#include "estacoes.h"

#include "clinic/marcacao.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <gtest/gtest.h>

using namespace velkor;

namespace {
const char *const Prefixo = "VELKOR_MARCACAO";
constexpr int Medico = 21, Procedimento = 900;

void PreparaAgenda(TDm &dm)
{
    dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro) "
                              "values (?, 'DR. MARCOS', '00000100')"),
               {Medico});
    for (int esp : {5, 6})
        dm.executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (?, ?)"),
                   {esp, QStringLiteral("ESP %1").arg(esp)});
    dm.executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao, pto_vlrplanocli) "
                              "values (?, 'CONSULTA', 120)"),
               {Procedimento});
}
}  // namespace

// The desk's side, started by the test below, never on its own.
TEST(EstacaoDeMarcacao, MarcaDezHorasDoDrMarcos)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    sessao().InfoUsuario.Usr_Codigo = 7 + teste::NumeroDaEstacao();
    Agendamento a;
    a.data = QDate(2026, 12, 21);
    a.hora = QStringLiteral("10:00");
    a.medico = Medico;
    a.especialidade = 5 + teste::NumeroDaEstacao();
    a.paciente = QStringLiteral("PACIENTE DA MESA %1").arg(teste::NumeroDaEstacao());
    a.procedimento = Procedimento;
    teste::AguardaLargada(e.largada);
    const Desfecho d =
        GravaAgendamento(dm, PrecoAgendamento::Matriz, ModoCadastro::Inclusao, a, QStringLiteral("Inclusão de horário"));
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

class MarcacaoEmDuasEstacoes : public teste::ComEstacoes {};

TEST_F(MarcacaoEmDuasEstacoes, MesmoHorarioMarcadoAoMesmoTempo)
{
    {
        Transacao t(*conferencia);
        PreparaAgenda(*conferencia);
        t.confirma();
    }
    const QList<teste::SaidaEstacao> estacoes = teste::RodaEstacoesJuntas(
        QStringLiteral("EstacaoDeMarcacao.MarcaDezHorasDoDrMarcos"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(desfechos.count(HorarioOcupado), 1) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from agmedica"), 1);
    EXPECT_EQ(conta("select count(*) from agmedicaevento"), 1);
    // The booking left is the winner's own, with its event.
    EXPECT_EQ(conta("select count(*) from agmedica a join agmedicaevento e on e.agm_codigo = a.agm_codigo"), 1);
}

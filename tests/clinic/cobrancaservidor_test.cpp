// Two workstations on one Firebird server charge the same consultation at the
// same moment: one title and one share come out, the other desk is told the
// consultation was already received. And one desk cancels the booking while
// the other charges it: only one of the two happens.

#include "estacoes.h"

#include "clinic/acoesagenda.h"
#include "clinic/recebimentoconsulta.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace velkor;

namespace {
// Races two station processes over one booking. Each fixture test seeds the booking and starts a
// station test by name; the stations find their address through a prefix, connect, wait for the
// common start, run one action and print the outcome. The fixture then compares the printed
// outcomes with the rows left in the database. Either desk may win, so the checks accept both
// orders but just one success.
const char *const Prefixo = "VELKOR_COBRANCA_CONSULTA";
const char *const PrefixoDesmarca = "VELKOR_DESMARCA_COBRANCA";
// The SQL texts below write this code as a literal 300, so the two must change together.
constexpr qint64 Consulta = 300;

// The workstation's side: connected as the desk's user, with a lock wait long
// enough to outlast the other desk, it waits for the start, runs `corpo` and
// prints its outcome.
template <class Corpo>
void comoEstacao(const teste::EnderecoEstacao &e, Corpo corpo)
{
    // Declared outside the inner block so that the outcome is still there to print once the
    // connection object is gone.
    Desfecho d;
    {
        TDm dm(QStringLiteral("estacao"));
        teste::ConectaEstacao(dm, e);
        firebird::defineEsperaBloqueio(60);
        // Both desks work as the same user, whose code 3 matches the collaborator inserted by the
        // fixture.
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        // Connecting comes before the wait, so differences in connection time do not pull the two
        // actions apart.
        teste::AguardaLargada(e.largada);
        d = corpo(dm);
        // The registered data module is cleared while dm still exists, so it is not left pointing
        // at a destroyed object.
        DefineDm(nullptr);
    }
    teste::ImprimeDesfecho(d.ok(), d.texto);
}
}  // namespace

// The workstation's side, started by the test below, never on its own.
TEST(EstacaoDeCobranca, CobraAConsulta)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    // In an ordinary run of the test program no address is given, and the test is skipped instead
    // of failing.
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, [](TDm &dm) {
        qint64 titulo = 0;
        return CobraConsulta(dm, Consulta, titulo);
    });
}

// The workstations of the second test: the first cancels, the second charges.
TEST(EstacaoDeCobranca, DesmarcaOuCobra)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoDesmarca);
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    comoEstacao(e, [](TDm &dm) {
        qint64 titulo = 0;
        // Station 0 cancels and the other charges. The test below relies on this when it reads the
        // outcome at position 0.
        return teste::NumeroDaEstacao() == 0 ? ExecutaAcaoAgenda(dm, AcaoAgenda::Desmarcar, Consulta, QTime(10, 0))
                                             : CobraConsulta(dm, Consulta, titulo);
    });
}

class CobrancaEmDuasEstacoes : public teste::ComEstacoes {
protected:
    void SetUp() override
    {
        ComEstacoes::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be checked
        // here before the connection is used.
        if (HasFatalFailure()) return;
        // The stations read through their own connections, so the rows must be committed before
        // they start; until then nobody else sees them.
        Transacao t(*conferencia);
        // Rows come before those that use their codes: account 80 before the procedure, cost
        // centre 33 before the company, person 501 before the booking.
        for (const char *s :
             {"insert into colaborador (col_codigo, col_nome, col_usuario, col_paramentro) values (3, 'ANA', 'ANA', '00000100')",
              "insert into especialidade (esp_codigo, esp_descricao) values (4, 'CLINICO')",
              "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
              "values (80, '3.01.02.0080', 'CONSULTAS', 'C')",
              "insert into procedimento (pto_codigo, pto_descricao, plc_planocli) values (41, 'CONSULTA', 80)",
              "update or insert into centrocusto (ctc_codigo, ctc_descricao) values (33, 'CLINICA') matching (ctc_codigo)",
              "update or insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (7, 'FILIAL', 33) "
              "matching (emp_codigo)",
              "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo) "
              "values (501, 1, 9001, 'MARIA', 7)",
              "insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, agm_encaixe, agm_desmarcado, "
              "agm_status, agm_recebido, agm_pessoa, pto_codigo, pes_codigo, agm_valor) "
              "values (300, '2026-12-14', '09:30', 3, 4, 0, 0, 0, 0, 'MARIA', 41, 501, 150.00)"})
            conferencia->executa(QString::fromLatin1(s));
        t.confirma();
    }
};

TEST_F(CobrancaEmDuasEstacoes, MesmaConsultaCobradaAoMesmoTempo)
{
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeCobranca.CobraAConsulta"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    // The position is not checked, because either desk may get there first.
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    EXPECT_TRUE(desfechos.contains(ConsultaJaRecebida)) << desfechos.join(u'|').toStdString();
    EXPECT_EQ(conta("select count(*) from recpag where agm_codigo = 300"), 1);
    EXPECT_EQ(conta("select count(*) from rpgctcusto c join recpag r on r.rpg_codigo = c.rpg_codigo "
                    "where r.agm_codigo = 300"),
              1);
    // This join goes the other way from the one above: the booking itself must point at the title
    // and be marked as received.
    EXPECT_EQ(conta("select count(*) from agmedica a join recpag r on r.rpg_codigo = a.rpg_codigo "
                    "where a.agm_codigo = 300 and a.agm_recebido = 1"),
              1);
}

TEST_F(CobrancaEmDuasEstacoes, UmaMesaDesmarcaEnquantoOutraCobra)
{
    const QList<teste::SaidaEstacao> estacoes =
        teste::RodaEstacoesJuntas(QStringLiteral("EstacaoDeCobranca.DesmarcaOuCobra"), ambiente(PrefixoDesmarca), largada);
    ASSERT_EQ(estacoes.size(), 2);
    const QStringList desfechos = teste::DesfechosDasEstacoes(estacoes);
    EXPECT_EQ(desfechos.count(QStringLiteral("FEITO")), 1) << desfechos.join(u'|').toStdString();
    EXPECT_TRUE(desfechos.contains(AgendamentoMudou)) << desfechos.join(u'|').toStdString();
    const int titulos = conta("select count(*) from recpag where agm_codigo = 300");
    // The winner decides which state is expected; a mix of the two is wrong in either branch.
    if (desfechos.value(0) == QStringLiteral("FEITO")) {
        EXPECT_EQ(titulos, 0);
        // Packs both flags into one number: 1 is cancelled only, 10 received only, 11 would be
        // both and 0 neither.
        EXPECT_EQ(conta("select agm_desmarcado + agm_recebido * 10 from agmedica where agm_codigo = 300"), 1);
        EXPECT_EQ(conta("select count(*) from agmedicaevento where agm_codigo = 300"), 1);
    } else {
        EXPECT_EQ(titulos, 1);
        EXPECT_EQ(conta("select agm_desmarcado + agm_recebido * 10 from agmedica where agm_codigo = 300"), 10);
        // Only the cancellation records an event, so a winning charge must leave none behind from
        // the refused desk.
        EXPECT_EQ(conta("select count(*) from agmedicaevento where agm_codigo = 300"), 0);
    }
}

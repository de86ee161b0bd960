// Two workstations on one Firebird server run the automatic booklet for the
// same member at the same moment (a cashier's receipt and a bank return):
// exactly one booklet may come out of it.

#include "bancoteste.h"
#include "estacoes.h"
#include "recebimentoservidor.h"

#include "core/base/logerro.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "members/parcelas.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

using namespace velkor;

namespace {
const char *const Prefixo = "VELKOR_CARNE";
constexpr qint64 Membro = 700;

// Each station is a process of its own, so the logged-in user has to be set here as well; the
// parent's session does not reach it.
void configuraSessao()
{
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
    teste::SessaoDosCarnes();
}

class CarneServidor : public teste::ComEstacoes {};
}  // namespace

// The workstation's side: started twice by the test below, never on its own.
TEST(EstacaoDoCarne, GeraCarneAutomatico)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(Prefixo);
    // In an ordinary run there is no station address in the environment, so the test leaves before
    // a TDm is built.
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    configuraSessao();
    // Connection and session are ready before this wait, so that after the start signal only the
    // booklet call remains and the two stations really overlap.
    teste::AguardaLargada(e.largada);
    const Desfecho d = ParcelamentoAutomatico(dm, Membro);
    // The global pointer is cleared while dm still lives, and before the checks, so it never
    // points at a destroyed local.
    DefineDm(nullptr);
    QFile log(ArquivoLogErro());
    log.open(QIODevice::ReadOnly);
    // The error log joins the failure text because the parent sees this process only through its
    // exit code and output.
    EXPECT_TRUE(d.ok()) << qPrintable(d.texto) << log.readAll().toStdString();
}

TEST_F(CarneServidor, DuasEstacoesAoMesmoTempoGeramUmCarneSo)
{
    {
        // The rows are confirmed before the stations start: they use their own connections and
        // would not see uncommitted data.
        Transacao t(*conferencia);
        for (const char *s :
             {"insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')",
              "insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (1, 'MATRIZ', 7)",
              "insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'P', 89.90)"})
            conferencia->executa(QString::fromLatin1(s));
        conferencia->executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo, "
                                            "pla_codigo, pes_qtdepcl) values (?, 1, 'MARIA', 1, 1, 12)"),
                             {Membro});
        conferencia->executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, "
                                            "pes_codigo, rpg_dtvencimento, rpg_valor) "
                                            "values (900000, 1, 1, 1, ?, ?, 89.90)"),
                             {Membro, QDate(2025, 12, 10)});
        t.confirma();
    }

    // The text names the suite and test of the station's side above, so renaming that test means
    // changing it here too.
    const QList<teste::SaidaEstacao> estacoes = teste::RodaEstacoesJuntas(
        QStringLiteral("EstacaoDoCarne.GeraCarneAutomatico"), ambiente(Prefixo), largada);
    ASSERT_EQ(estacoes.size(), 2);
    // Both must end with code 0, so the station that comes second has to report success as well,
    // not an error.
    for (const teste::SaidaEstacao &e : estacoes) EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();

    QSqlQuery q = conferencia->executa(QStringLiteral("select count(*), count(distinct rpg_codigo) from recpag "
                                                      "where pes_codigo = ? and rpg_origem = 30"),
                                       {Membro});
    ASSERT_TRUE(q.next());
    // pes_qtdepcl is 12, so one booklet gives 12 rows under one rpg_codigo; two would give 24 rows
    // and two codes.
    EXPECT_EQ(q.value(0).toInt(), 12);
    EXPECT_EQ(q.value(1).toInt(), 1);
    q = conferencia->executa(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ?"), {Membro});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

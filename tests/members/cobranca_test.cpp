// Collection work: the work list's filters, the notes and their history, the
// instalments rescheduled for a collector and the territory transfer.

#include "fixtureparcelas.h"

#include "core/database/dm.h"
#include "members/cobranca.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace cobranca;

// Adds to the fixture a second company, a second collector and titles whose due and scheduled
// dates fall on different sides of 1 to 10 January 2027, so that each filter picks a different
// set. Tests here expect these exact series, so a new title in SetUp changes their lists and
// counts.
class Cobranca : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        executa("insert into empresa (emp_codigo, emp_fantasia) values (2, 'FILIAL')");
        executa("insert into colaborador (col_codigo, col_nome) values (22, 'OUTRO COBRADOR')");
        insereMembro(501, QStringLiteral("MARIA SOUZA"));
        insereMembro(502, QStringLiteral("PEDRO DA FILIAL"));
        // Puts series 14 outside company 1, the only one that filtro() asks for, so it shows up
        // just where a test adds company 2.
        executa("update pessoa set emp_codigo = 2 where pes_codigo = 502");
        // series 10: due on the 5th, not scheduled; 11: due in February, scheduled on the 5th;
        // 12: due in February, scheduled on the 20th; 13: due in December, scheduled in March.
        titulo(10, 1, 1, 1, QDate(2027, 1, 5));
        titulo(11, 1, 1, 1, QDate(2027, 2, 15), 50.00, 501);
        titulo(12, 1, 1, 1, QDate(2027, 2, 15), 60.00, 501);
        titulo(13, 1, 1, 1, QDate(2026, 12, 1), 70.00);
        titulo(14, 1, 1, 1, QDate(2027, 1, 6), 80.00, 502);
        agenda(11, QDate(2027, 1, 5));
        agenda(12, QDate(2027, 1, 20));
        agenda(13, QDate(2027, 3, 1));
        // Only the title passes to collector 22, while its member 501 stays with 20. The collector
        // filter is thus seen to follow the title and not the member.
        dm().executa(QStringLiteral("update recpag set col_codcobrador = 22 where rpg_codigo = 12"));
    }
    void agenda(qint64 serie, const QDate &d)
    {
        // Updates by series alone, which is enough because each series here has a single
        // instalment.
        dm().executa(QStringLiteral("update recpag set rpg_dtagendamento = ? where rpg_codigo = ?"), {d, serie});
    }
    QList<qint64> series(const FiltroCobranca &f)
    {
        QList<qint64> r;
        // The reference date is fixed so that the days of delay do not depend on the day the tests
        // run.
        for (const TituloCobranca &t : ListaCobranca(dm(), f, QDate(2027, 1, 10))) r << t.serie;
        return r;
    }
    // A null date leaves that end of the period open, and 0 as collector or member means no filter
    // on it. Only company 1 is asked for unless the test changes the list.
    static FiltroCobranca filtro(TipoCobranca tipo, QDate ini, QDate fim, int cobrador = 0, qint64 membro = 0)
    {
        FiltroCobranca f;
        f.tipo = tipo;
        f.inicial = ini;
        f.final = fim;
        f.cobrador = cobrador;
        f.membro = membro;
        f.empresas = {1};
        return f;
    }
};

TEST_F(Cobranca, FiltrosDaListaDeTrabalho)
{
    const QDate d1(2027, 1, 1), d10(2027, 1, 10);
    // The order is checked too: member 500 comes before 501, and within 500 the older due date
    // comes first, so 13 (1 December) precedes 10 (5 January). With both ends given, one and the
    // same date must lie between them; with one end open, either date may satisfy it, which is why
    // 13 appears in both half-open cases.
    const struct {
        const char *caso;
        FiltroCobranca filtro;
        QList<qint64> esperado;
    } casos[] = {
        // the 13th is scheduled after and due before the period: in neither range
        {"ambos: agendado ou vencido no período", filtro(TipoCobranca::Ambos, d1, d10), {10, 11}},
        {"ambos: só o início", filtro(TipoCobranca::Ambos, d1, {}), {13, 10, 11, 12}},
        {"ambos: só o fim", filtro(TipoCobranca::Ambos, {}, d10), {13, 10, 11}},
        {"agendamentos no período", filtro(TipoCobranca::Agendamentos, d1, d10), {11}},
        {"agendamentos sem período", filtro(TipoCobranca::Agendamentos, {}, {}), {13, 11, 12}},
        {"vencidos ignora agendamentos", filtro(TipoCobranca::Vencidos, d1, d10), {10}},
        {"sem período: todos os abertos", filtro(TipoCobranca::Ambos, {}, {}), {13, 10, 11, 12}},
        {"cobrador do título", filtro(TipoCobranca::Ambos, {}, {}, 22), {12}},
        {"um associado", filtro(TipoCobranca::Ambos, {}, {}, 0, 501), {11, 12}},
    };
    for (const auto &c : casos) EXPECT_EQ(series(c.filtro), c.esperado) << c.caso;

    FiltroCobranca empresas = filtro(TipoCobranca::Ambos, {}, {});
    // Series 14 comes last although it is due on 6 January, before 11 and 12, because the titles
    // stay together by member.
    empresas.empresas = {1, 2};
    EXPECT_EQ(series(empresas), (QList<qint64>{13, 10, 11, 12, 14}));
    // An empty company list finds nothing; it does not mean every company.
    empresas.empresas.clear();
    EXPECT_TRUE(series(empresas).isEmpty());
}

// A supplier's receivable under the member's code is no title to collect from him.
TEST_F(Cobranca, TituloDoFornecedorDeMesmoCodigoNaoEntraNaLista)
{
    // People are told apart by code and nature together, so a supplier may also have code 500.
    // Series 30 is first created as the member's title and then turned into the supplier's.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    titulo(30, 1, 1, 1, QDate(2027, 1, 7), 40.00);
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    // Series 10 carries nature 1 explicitly while 13 keeps what the fixture gave it; both must
    // remain in the member's list.
    executa("update recpag set pes_natureza = 1 where rpg_codigo = 10");
    EXPECT_EQ(series(filtro(TipoCobranca::Ambos, {}, {}, 0, Membro)), (QList<qint64>{13, 10}));
    EXPECT_EQ(series(filtro(TipoCobranca::Ambos, {}, {})), (QList<qint64>{13, 10, 11, 12}));
}

TEST_F(Cobranca, LinhaDaListaEListaDeEmpresasNumerica)
{
    // Paying 13 leaves series 10 as the only open title of member 500, the one row read below.
    paga(13, 1);
    dm().executa(QStringLiteral("update pessoa set pes_fone = '4433', pes_celular = '4499', pes_whatsapp = '4488' "
                                "where pes_codigo = 500"));
    dm().executa(QStringLiteral("update recpag set rpg_cobobs = 1 where rpg_codigo = 10"));
    const auto l = ListaCobranca(dm(), filtro(TipoCobranca::Vencidos, {}, {}, 0, Membro), QDate(2027, 1, 10));
    ASSERT_EQ(l.size(), 1);  // the paid one is gone
    EXPECT_EQ(l[0].associado, QStringLiteral("1500 - JOSE DA SILVA"));
    // Due on 5 January and seen on 10 January: five days.
    EXPECT_EQ(l[0].atraso, 5);
    EXPECT_EQ(l[0].valor.toBr(), QStringLiteral("89,90"));
    EXPECT_TRUE(l[0].anotado);
    // Joining the three numbers checks in one comparison that none of them lands in another's
    // field.
    EXPECT_EQ(l[0].fone + l[0].celular + l[0].whatsapp, QStringLiteral("443344994488"));
    // Series 11 and 12 are due on 15 February, 36 days after the reference date; the delay stops
    // at 0 and does not go negative.
    EXPECT_EQ(ListaCobranca(dm(), filtro(TipoCobranca::Vencidos, {}, {}, 0, 501), QDate(2027, 1, 10))[0].atraso, 0);

    // Spaces around the numbers are accepted.
    EXPECT_EQ(EmpresasDaLista(QStringLiteral("1, 3,10")), (QList<int>{1, 3, 10}));
    // a list that is not made of numbers reaches no statement
    EXPECT_TRUE(EmpresasDaLista(QStringLiteral("1) or (1=1")).isEmpty());
}

TEST_F(Cobranca, ObservacaoComESemDataDeAgendamento)
{
    const QList<TituloAnotado> titulos{{11, 1}, {12, 1}};
    const Desfecho d = GravaObservacaoCobranca(dm(), titulos, QDate(2027, 1, 25), QStringLiteral("ligar à tarde"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Observação registrada com sucesso."));
    // The new date replaces the 20 January that SetUp had scheduled for series 12.
    EXPECT_EQ(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 12")).toDate(),
              QDate(2027, 1, 25));

    // without a date the schedule stays
    ASSERT_TRUE(GravaObservacaoCobranca(dm(), {{11, 1}, {10, 1}}, {}, QStringLiteral("não atendeu")).ok());
    EXPECT_EQ(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 11")).toDate(),
              QDate(2027, 1, 25));
    // Series 10 was never scheduled, and a note without a date must not give it a schedule.
    EXPECT_TRUE(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 10")).isNull());
    // Series 10, 11 and 12 are marked; 11 has two notes but is one title, so it counts once.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_cobobs = 1")), 3);

    const Linhas h = CarregaHistoricoCobranca(dm(), 11, 1);
    ASSERT_EQ(h.tamanho(), 2);
    // The note was typed in lower case and is stored in upper case.
    EXPECT_EQ(h.valor(0, QStringLiteral("COB_OBS")).toString(), QStringLiteral("NÃO ATENDEU"));  // newest first
    // The history keeps the date given with each note, so this one is null even though the title
    // itself is still scheduled for 25 January.
    EXPECT_TRUE(h.valor(0, QStringLiteral("COB_DTAGENDAMENTO")).isNull());
    EXPECT_EQ(h.valor(1, QStringLiteral("COB_DTAGENDAMENTO")).toDate(), QDate(2027, 1, 25));
    EXPECT_EQ(h.valor(1, QStringLiteral("COB_MICROLOG")).toString(), QStringLiteral("3 - CAIXA"));
    // Each call writes one row for each title: two calls of two titles make four, all under the
    // company and the collaborator of the session.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cobranca where emp_codigo = 1 and col_codigo = 3")), 4);
}

TEST_F(Cobranca, ObservacaoEhTudoOuNada)
{
    EXPECT_TRUE(GravaObservacaoCobranca(dm(), {}, {}, QStringLiteral("x")).recusou());
    // Series 11 exists and 99 does not. The failure on the second title must also undo the first,
    // so no note remains and 11 keeps its schedule of 5 January.
    const Desfecho d = GravaObservacaoCobranca(dm(), {{11, 1}, {99, 1}}, QDate(2027, 1, 25), QStringLiteral("x"));
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cobranca")), 0);
    EXPECT_EQ(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 11")).toDate(),
              QDate(2027, 1, 5));
}

// A character the database lacks in the note is refused naming the notes
// dialog's field; no note and no schedule is kept.
TEST_F(Cobranca, ObservacaoComCaractereRecusadoNomeiaOCampo)
{
    const Desfecho d = GravaObservacaoCobranca(dm(), {{11, 1}}, QDate(2027, 1, 25), QStringLiteral("dose ≥ 2"));
    EXPECT_TRUE(d.recusou());
    // The message quotes the note already in upper case, as it would have been stored, and names
    // the field by its label on screen, not by its column.
    EXPECT_EQ(d.texto, QStringLiteral("Erro ao registrar observação.\nNão é possível gravar \"DOSE ≥ 2\" no campo "
                                      "\"Obs\": o caractere \"≥\" (U+2265) não existe no conjunto de caracteres do "
                                      "banco de dados.\nTroque-o ou apague-o e grave novamente."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cobranca")), 0);
    EXPECT_EQ(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 11")).toDate(),
              QDate(2027, 1, 5));
}

TEST_F(Cobranca, ParcelasReagendadasDoCobrador)
{
    // The query takes no date and compares with the current day, so the rows are placed around
    // today and not on fixed dates as in the other tests.
    const QDate hoje = QDate::currentDate();
    // collector 20 holds members 500 and 501
    auto reagenda = [&](qint64 serie, const QDate &cobranca) {
        dm().executa(QStringLiteral("update recpag set rpg_cobobs = 1, rpg_dtcobranca = ? where rpg_codigo = ?"),
                     {cobranca, serie});
    };
    reagenda(10, hoje);
    reagenda(11, hoje.addDays(-3));
    reagenda(12, hoje.addDays(1));  // not yet
    reagenda(13, hoje);
    // Series 13 meets the same conditions as 10, and only the grouping mark keeps it out.
    dm().executa(QStringLiteral("update recpag set rpg_agrupamento = 1 where rpg_codigo = 13"));
    reagenda(14, hoje);  // member of collector 20, but deleted
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1 where pes_codigo = 502"));

    const Linhas l = CarregaParcelasReagendadas(dm(), 20);
    // What remains is series 11, from three days ago, and series 10, from today: past days stay on
    // the list until dealt with, not just the current one.
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_NOME")).toString(), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(l.valor(1, QStringLiteral("PES_CONTRATO")).toString(), QStringLiteral("1500"));
    EXPECT_EQ(CarregaParcelasReagendadas(dm(), 22).tamanho(), 0);
}

TEST_F(Cobranca, TransferenciaDeQuadrantePorBairro)
{
    executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
    executa("insert into bairro (bai_codigo, bai_descricao) values (2, 'ZONA 7')");
    executa("update pessoa set bai_codigo = 1 where pes_codigo in (500, 502)");
    executa("update pessoa set bai_codigo = 2 where pes_codigo = 501");
    // Collector 20 holds all three members, but 501 lives in the other district and stays out.
    // Member 502 is taken although he belongs to company 2.
    Quadrante q{20, 22, QStringLiteral("COBRADOR"), QStringLiteral("OUTRO COBRADOR"), 1, 1};
    EXPECT_EQ(AssociadosDoQuadrante(dm(), q), (QList<qint64>{500, 502}));

    QStringList passos;
    Progresso p;
    // The step callback gets its text once for each member moved, which gives exactly two entries
    // here.
    p.passo = [&](const QString &t, int, int) { passos << t; };
    const Desfecho d = TransfereQuadrante(dm(), q, QStringLiteral("Transferência entre quadrantes"), p);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Quadrante transferido com sucesso de COBRADOR para OUTRO COBRADOR"));
    EXPECT_EQ(passos, (QStringList{QStringLiteral("Andamento : 1 de 2"), QStringLiteral("Andamento : 2 de 2")}));
    // The former collector is kept in the backup column, so the row itself tells whom the member
    // came from.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoa where col_codcobrador = 22 and "
                                   "col_codcobradorbkp = 20 and pes_codigo in (500, 502)")),
              2);
    EXPECT_EQ(campo(QStringLiteral("select col_codcobrador from pessoa where pes_codigo = 501")).toInt(), 20);
    // The event separates its two lines with a bare carriage return, without a line feed.
    EXPECT_EQ(ultimoEvento(QStringLiteral("TROCA DE QUADRANTE")),
              QStringLiteral("DE : 20 - COBRADOR\rPARA : 22 - OUTRO COBRADOR"));
    // The title passed to the transfer is stored as the screen name in the SQL log, with one entry
    // for each member moved.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_tela = 'Transferência entre quadrantes'")), 2);

    // nobody left in that district
    const Desfecho vazio = TransfereQuadrante(dm(), q, QStringLiteral("T"));
    EXPECT_TRUE(vazio.recusou());
    EXPECT_EQ(vazio.texto, QStringLiteral("Esse cobrador não possui associados em seu quadrante."));
    q.para = q.de;
    EXPECT_TRUE(TransfereQuadrante(dm(), q, QStringLiteral("T")).recusou());
}

}  // namespace
}  // namespace velkor::teste

// Doctors' blocked periods: saved, changed and deleted for real with the
// delete's audit row; every value reaches the database as typed; what is
// refused writes nothing, on include and on alter alike.

#include "duasmesas.h"
#include "fixtureclinica.h"

#include "core/base/erros.h"
#include "core/database/edicao.h"
#include "core/database/firebird.h"
#include "core/database/linhas.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using Compromissos = FixtureClinica;

// Takes a blocked period through its whole life: GravaCompromisso validates the typed texts and
// stores them, LeCompromisso gives them back as the editor's texts, and ExcluiRegistro removes the
// row and writes the audit row. The tests compare these results with the raw table row, because a
// save and a read that shared a mistake would agree with each other. Further tests bring in a
// second connection to play another workstation that deletes, changes or locks the same row. The
// caption below is what the delete records as its screen.
const QString Tela = QStringLiteral("Compromisso");

TEST_F(Compromissos, IncluidoAlteradoEExcluidoComAuditoria)
{
    // Apostrophe, comment dashes and a question mark: bound, never pasted.
    qint64 codigo = 0;
    // The code goes in as 0 and comes back filled by the include. The description has blanks at
    // both ends and characters that would break a statement built by joining text.
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo,
                                 compromisso(QStringLiteral(" reunião d'ávila -- sala ? ")))
                    .ok());
    ASSERT_GT(codigo, 0);
    // An increment of 0 reads the generator without advancing it, so the check does not use up a
    // code.
    EXPECT_EQ(umValor(QStringLiteral("select gen_id(gen_colaboradorcompromisso, 0) from rdb$database")).toLongLong(),
              codigo)
        << "the code is the generator's";
    QVariantMap linha = umaLinha(QStringLiteral("select * from colaboradorcompromisso where cco_codigo = ?"), {codigo});
    EXPECT_EQ(linha.value(QStringLiteral("COL_CODIGO")).toLongLong(), DraHelena);
    EXPECT_EQ(linha.value(QStringLiteral("CCO_DTINICIAL")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(linha.value(QStringLiteral("CCO_DTFINAL")).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(linha.value(QStringLiteral("CCO_HRINICIAL")).toString(), QStringLiteral("08:00"));
    EXPECT_EQ(linha.value(QStringLiteral("CCO_HRFINAL")).toString(), QStringLiteral("12:00"));
    // The stored text is trimmed and in capitals, accents included, and the apostrophe has become
    // an acute accent, while the dashes and the question mark are untouched.
    EXPECT_EQ(linha.value(QStringLiteral("CCO_DESCRICAO")).toString(), QStringLiteral("REUNIÃO D´ÁVILA -- SALA ?"));

    // The list shows it with the doctor's name.
    const DescricaoRegistro &d = Registro(QStringLiteral("Compromisso"));
    // Uses the query the registry list itself runs, so the join that brings the doctor's name is
    // tested too.
    Linhas lista = LeLinhas(dm(), ConsultaListaRegistro(d));
    ASSERT_EQ(lista.tamanho(), 1);
    EXPECT_EQ(lista.valor(0, QStringLiteral("CCO_CODIGO")).toLongLong(), codigo);
    EXPECT_EQ(lista.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("DRA. HELENA"));

    // Read back as the editor shows it, changed to another doctor and one day.
    std::optional<Compromisso> lido = LeCompromisso(dm(), codigo);
    ASSERT_TRUE(lido);
    // The fields of a Compromisso are texts, even the doctor's code, and dates come back as
    // day/month/year; the object can therefore be changed and saved again without conversion.
    EXPECT_EQ(lido->colaborador, QString::number(DraHelena));
    EXPECT_EQ(lido->dataInicial, QStringLiteral("10/03/2026"));
    EXPECT_EQ(lido->dataFinal, QStringLiteral("12/03/2026"));
    EXPECT_EQ(lido->horaInicial, QStringLiteral("08:00"));
    EXPECT_EQ(lido->horaFinal, QStringLiteral("12:00"));
    EXPECT_EQ(lido->descricao, QStringLiteral("REUNIÃO D´ÁVILA -- SALA ?"));
    lido->colaborador = QString::number(DrPaulo);
    // Now a single day, 10/03/2026, and with the next line a single time, 12:00 to 12:00. Equal
    // ends are accepted; an end before its start is refused, as the refusal cases further down
    // show.
    lido->dataFinal = lido->dataInicial;
    lido->horaInicial = QStringLiteral("12:00");
    lido->descricao = QStringLiteral("cirurgia");
    // The save takes the code by reference, so a copy is passed and then compared to show that an
    // alter leaves it as it was.
    qint64 mesmo = codigo;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Alteracao, mesmo, *lido).ok());
    EXPECT_EQ(mesmo, codigo);
    linha = umaLinha(QStringLiteral("select * from colaboradorcompromisso where cco_codigo = ?"), {codigo});
    EXPECT_EQ(linha.value(QStringLiteral("COL_CODIGO")).toLongLong(), DrPaulo);
    EXPECT_EQ(linha.value(QStringLiteral("CCO_DTFINAL")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(linha.value(QStringLiteral("CCO_HRINICIAL")).toString(), QStringLiteral("12:00"))
        << "equal ends block that one slot";
    EXPECT_EQ(linha.value(QStringLiteral("CCO_DESCRICAO")).toString(), QStringLiteral("CIRURGIA"));
    // Also makes sure the table is empty before the delete, because the audit row is read below
    // without a filter.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql")).toInt(), 0) << "saves are not audited";

    // Deleted for real, the statement audited under the list's caption.
    const Desfecho excluido = ExcluiRegistro(dm(), d, codigo, Tela);
    ASSERT_TRUE(excluido.ok()) << excluido.texto.toStdString();
    EXPECT_EQ(excluido.texto, QStringLiteral("Exclusão efetuada com sucesso"));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 0);
    const QVariantMap log = umaLinha(QStringLiteral("select log_acao, log_sql, log_tela from logsql"));
    EXPECT_EQ(log.value(QStringLiteral("LOG_ACAO")).toString(), QStringLiteral("D"));
    // The audited statement has the code written in place of its parameter, so it can be read on
    // its own.
    EXPECT_EQ(log.value(QStringLiteral("LOG_SQL")).toString(),
              QStringLiteral("delete from colaboradorcompromisso where cco_codigo = %1").arg(codigo));
    EXPECT_EQ(log.value(QStringLiteral("LOG_TELA")).toString(), Tela);
    // A missing row is an empty optional and not an error.
    EXPECT_FALSE(LeCompromisso(dm(), codigo));
}

// Each refusal names the field at fault, which takes the focus, and writes
// nothing: no row on include, the row unchanged on alter.
TEST_F(Compromissos, RecusasNaoGravamNada)
{
    // muda spoils one thing in a period that is otherwise valid, so the refusal can come from
    // nothing else.
    struct Caso {
        const char *nome;
        std::function<void(Compromisso &)> muda;
        const char *motivo;  // part of the refusal
        const char *campo;   // the field that takes the focus
    };
    // Builds the change for the cases that differ just in the doctor's code. The inner lambda
    // keeps its own copy of the code, since the text passed in is gone by the time the case runs.
    const auto colaborador = [](const QString &codigo) { return [codigo](Compromisso &c) { c.colaborador = codigo; }; };
    // The starting period is 10/03/2026 to 12/03/2026, 08:00 to 12:00, so 09/03 is one day too
    // early and 07:59 one minute too early. An edit mask with no digits, such as "  /  /    ",
    // counts as empty. Where both dates or both times are missing, the first of the pair is the
    // one named. A two-digit year is refused rather than completed, and 61 characters is one more
    // than the description holds.
    const Caso casos[] = {
        {"sem colaborador", colaborador(QString()), "[Colaborador]", "Colaborador"},
        {"colaborador zero", colaborador(QStringLiteral("0")), "Médico não encontrado.", "Colaborador"},
        {"não é médico", colaborador(QString::number(Cobrador)), "Médico não encontrado.", "Colaborador"},
        {"código desconhecido", colaborador(QStringLiteral("999")), "Médico não encontrado.", "Colaborador"},
        {"médico excluído", colaborador(QString::number(MedicoExcluido)), "Médico não encontrado.", "Colaborador"},
        {"código com letras", colaborador(QStringLiteral("21a")), "Médico não encontrado.", "Colaborador"},
        {"sem datas", [](Compromisso &c) { c.dataInicial = QStringLiteral("  /  /    "); c.dataFinal.clear(); },
         "[Data Inicial]", "Data Inicial"},
        {"sem horas", [](Compromisso &c) { c.horaInicial = QStringLiteral("  :  "); c.horaFinal.clear(); },
         "[Hora Inicial]", "Hora Inicial"},
        {"sem descrição", [](Compromisso &c) { c.descricao = QStringLiteral("   "); }, "[Descrição]", "Descrição"},
        {"data final antes da inicial", [](Compromisso &c) { c.dataFinal = QStringLiteral("09/03/2026"); },
         "\"Data Final\" não pode ser anterior à \"Data Inicial\"", "Data Final"},
        {"hora final antes da inicial", [](Compromisso &c) { c.horaFinal = QStringLiteral("07:59"); },
         "\"Hora Final\" não pode ser anterior à \"Hora Inicial\"", "Hora Final"},
        {"dia que não existe", [](Compromisso &c) { c.dataInicial = QStringLiteral("31/02/2024"); },
         "Data inválida em \"Data Inicial\": 31/02/2024.", "Data Inicial"},
        {"data incompleta", [](Compromisso &c) { c.dataFinal = QStringLiteral("12/03/26"); },
         "Data inválida em \"Data Final\": 12/03/26.", "Data Final"},
        {"hora acima de 23", [](Compromisso &c) { c.horaFinal = QStringLiteral("25:00"); },
         "Hora inválida em \"Hora Final\": 25:00.", "Hora Final"},
        {"hora incompleta", [](Compromisso &c) { c.horaInicial = QStringLiteral("8:3 "); },
         "Hora inválida em \"Hora Inicial\": 8:3.", "Hora Inicial"},
        {"descrição longa demais", [](Compromisso &c) { c.descricao = QString(61, u'A'); },
         "no máximo 60 caracteres", "Descrição"},
    };
    qint64 existente = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, existente, compromisso()).ok());
    const QString linhaAtual = QStringLiteral("select * from colaboradorcompromisso where cco_codigo = ?");
    // A copy of the whole row, so a change to any column by a refused alter would show.
    const QVariantMap antes = umaLinha(linhaAtual, {existente});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Compromisso periodo = compromisso();
        c.muda(periodo);
        // Both modes get the same spoiled period, which shows that an alter is validated as
        // strictly as an include.
        for (const ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
            qint64 codigo = modo == ModoCadastro::Inclusao ? 0 : existente;
            const Desfecho r = GravaCompromisso(dm(), modo, codigo, periodo);
            // A refusal is a different outcome from a failure: the input was not accepted, while
            // the database itself gave no error.
            ASSERT_TRUE(r.recusou()) << r.texto.toStdString();
            EXPECT_TRUE(r.texto.contains(QString::fromUtf8(c.motivo))) << r.texto.toStdString();
            // Must stop the test here, because taking the first item of an empty list is
            // undefined.
            ASSERT_FALSE(r.campos.isEmpty());
            EXPECT_EQ(r.campos.first(), QString::fromUtf8(c.campo));
        }
        // The one row is the period saved before the loop; a second would mean that a refused
        // include had been written.
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 1);
        EXPECT_EQ(umaLinha(linhaAtual, {existente}), antes);
    }
}

// A period another workstation deleted while it was open is not brought back.
TEST_F(Compromissos, AlteracaoDeUmPeriodoJaExcluido)
{
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    auto outra = banco().outraConexao();
    // Runs outside any explicit transaction on the second connection, so the first one finds the
    // row already gone.
    outra->executa(QStringLiteral("delete from colaboradorcompromisso where cco_codigo = ?"), {codigo});
    outra.reset();
    // The period is valid in itself, so what is refused is the missing row.
    const Desfecho r = GravaCompromisso(dm(), ModoCadastro::Alteracao, codigo, compromisso(QStringLiteral("outro")));
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, ExcluidoOutraEstacao());
    // An update that finds no row must not turn into an insert.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 0);
}

// Two desks on a period: A writes only the fields it changed, each while B
// left it as A loaded it; a field both changed refuses A's save, naming it.
TEST_F(Compromissos, PeriodoDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso(QStringLiteral("ferias"))).ok());
    // The pair of functions that DuasMesas works with: how to read the record and how to save it.
    // Both receive the connection as an argument, so the same rule serves either desk.
    const RegraDoRegistro<Compromisso> regra{[codigo](TDm &banco) { return LeCompromisso(banco, codigo); },
                                             [codigo](TDm &banco, Compromisso &c) {
                                                 // The captured code is constant inside the lambda,
                                                 // while the save needs one it may write to.
                                                 qint64 chave = codigo;
                                                 return GravaCompromisso(banco, ModoCadastro::Alteracao, chave, c);
                                             }};
    auto outra = banco().outraConexao();
    // Each case gives B's change, then A's change, then the refusal expected for A, empty when the
    // save must go through, and last the check of the record that results.
    const CasoDuasMesas<Compromisso> casos[] = {
        {"B mudou a descrição, A a hora final", [](Compromisso &c) { c.descricao = QStringLiteral("congresso"); },
         [](Compromisso &c) { c.horaFinal = QStringLiteral("18:30"); }, {},
         [](const Compromisso &c) {
             // B's description survives although A's copy still had the old one; writing A's whole
             // record would have put it back.
             EXPECT_EQ(c.descricao, QStringLiteral("CONGRESSO"));
             EXPECT_EQ(c.horaFinal, QStringLiteral("18:30"));
         }},
        {"B e A mudaram a descrição", [](Compromisso &c) { c.descricao = QStringLiteral("plantao"); },
         [](Compromisso &c) {
             // A changes two fields here and just one of them conflicts, which tests that the save
             // is refused as a whole.
             c.descricao = QStringLiteral("curso");
             c.horaInicial = QStringLiteral("07:00");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Descrição\"")),
         [](const Compromisso &c) {
             EXPECT_EQ(c.descricao, QStringLiteral("PLANTAO"));
             EXPECT_NE(c.horaInicial, QStringLiteral("07:00")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) DuasMesas(dm(), *outra, regra, caso);
}

// A delete the database refuses (another workstation holds the row) is
// undone and told as the database layer words it, not as a failed save,
// with its statement logged.
TEST_F(Compromissos, ExclusaoRecusadaPeloBancoMostraOTextoDele)
{
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    // The lock is released further down by this same test, so a delete that waited for it would be
    // waiting for the test itself.
    firebird::defineEsperaBloqueio(0);
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    // Left uncommitted on purpose: the pending update is what holds the row against the delete.
    outra->executa(QStringLiteral("update colaboradorcompromisso set cco_descricao = 'PLANTAO' where cco_codigo = ?"),
                   {codigo});
    const Desfecho d = ExcluiRegistro(dm(), Registro(QStringLiteral("Compromisso")), codigo, Tela);
    // Released before the checks, so the row is free whatever they find.
    outra->CancelaTransacao();
    ASSERT_TRUE(d.falhou()) << d.texto.toStdString();
    // The user reads that the record is in use, which differs from the refusal given when the row
    // has been deleted or changed.
    EXPECT_EQ(d.texto, ErroBanco::MensagemRegistroEmUso());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 1);
    // The audit row is undone along with the delete; otherwise the log would show a removal that
    // did not happen.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql")).toInt(), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("delete from colaboradorcompromisso where cco_codigo = %1").arg(codigo)))
        << logErro().toStdString();
}

}  // namespace
}  // namespace velkor::teste

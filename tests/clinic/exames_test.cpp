// Exam requests, referrals and certificates: what they store, the record's
// block, and their printed pages.

#include "fixtureexames.h"
#include "palavraspdf.h"

#include "clinic/atestados.h"
#include "clinic/encaminhamentos.h"
#include "clinic/exames.h"
#include "clinic/impressoclinica.h"
#include "clinic/linhadata.h"
#include "clinic/tabelaamb.h"
#include "clinic/tabelacid.h"
#include "core/database/dm.h"
#include "core/report/saida.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Fixture for the exam request tests. A test builds a list of exams in memory, saves it through
// solicita() and then reads the rows or the record back with the code it returned. The inherited
// database, appointment and exam codes come from FixtureExames.
class SolicitacaoExames : public FixtureExames {
protected:
    // The descriptions keep the order of the search result, so comparing the list with an expected
    // one checks the sorting as well as the matches.
    static QStringList descricoes(const QList<ItemFrequente> &itens)
    {
        QStringList d;
        for (const ItemFrequente &i : itens) d << i.descricao;
        return d;
    }
    // The description is invented ("EXAME 7" for code 7). A test that later reads GLICEMIA DE
    // JEJUM therefore proves the name came from the exam table through the code, not from this
    // list.
    static ExameSolicitado exame(qint64 amb) { return {amb, QStringLiteral("EXAME %1").arg(amb), 0}; }
    // Saves at a fixed moment, Dia at 09:50, so tests can compare the stored date, hour and
    // printed footer exactly. The check is an EXPECT because an ASSERT returns without a value and
    // would not compile in a function that returns qint64. After a failure the test goes on with
    // whatever code was left, 0 at the start.
    qint64 solicita(const QList<ExameSolicitado> &exames)
    {
        qint64 codigo = 0;
        const Desfecho d =
            GravaSolicitacaoExame(dm(), agendamento, int(DraHelena), exames, codigo, QDateTime(Dia, QTime(9, 50)));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return codigo;
    }
};

TEST_F(SolicitacaoExames, PesquisaEmQualquerParteDoNomeComPorcentoESublinhadoComoDigitados)
{
    // The typed % and _ must match themselves, not act as SQL wildcards. X_D is the telling case:
    // as a wildcard the underscore would match the space in RAIO X DE TORAX, while taken literally
    // it finds nothing. O_S finds FERRO_SERICO by its real underscore, and an empty search lists
    // the whole table in alphabetical order.
    const struct {
        const char *texto;
        QStringList achados;
    } casos[] = {{"JEJUM", {QStringLiteral("GLICEMIA DE JEJUM")}},
                 {"100%", {QStringLiteral("VITAMINA D 100% DOSADA")}},
                 {"O_S", {QStringLiteral("FERRO_SERICO")}},
                 {"X_D", {}},
                 {"", {QStringLiteral("FERRO_SERICO"), QStringLiteral("GLICEMIA DE JEJUM"),
                       QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("RAIO X DE TORAX"),
                       QStringLiteral("VITAMINA D 100% DOSADA")}}};
    for (const auto &c : casos)
        EXPECT_EQ(descricoes(PesquisaExamesAmb(dm(), QString::fromUtf8(c.texto), false, int(DraHelena))), c.achados)
            << c.texto;
}

TEST_F(SolicitacaoExames, FrequentesSaoDeCadaMedico)
{
    // The call toggles the mark, so this works because the exam starts unmarked for this doctor; a
    // second call would be expected to take the mark off again.
    ASSERT_TRUE(AlternaFrequenteAmb(dm(), Hemograma, int(DraHelena)).ok());
    EXPECT_EQ(descricoes(PesquisaExamesAmb(dm(), {}, true, int(DraHelena))), QStringList{QStringLiteral("HEMOGRAMA COMPLETO")});
    EXPECT_TRUE(PesquisaExamesAmb(dm(), {}, true, int(DrPaulo)).isEmpty());
    // With the frequent filter off, the other doctor still finds the exam, but its flag must be
    // false. The mark belongs to the pair of doctor and exam, so a query joining the marks without
    // the doctor would fail here.
    const QList<ItemFrequente> todos = PesquisaExamesAmb(dm(), QStringLiteral("HEMOGRAMA"), false, int(DrPaulo));
    ASSERT_EQ(todos.size(), 1);
    EXPECT_FALSE(todos.front().frequente);
}

TEST_F(SolicitacaoExames, ExameRepetidoRecusadoMasGrupoEntraDeNovo)
{
    QList<ExameSolicitado> exames;
    // IncluiExame refuses a code already in the list and leaves the list as it was, while
    // IncluiGrupo appends without that check. The count traces as 1 single exam, no gain from the
    // repeat, then 2 from the group and 2 again, 5 in all, of which 4 carry the group's code.
    ASSERT_TRUE(IncluiExame(exames, exame(Hemograma)).ok());
    const Desfecho repetido = IncluiExame(exames, exame(Hemograma));
    EXPECT_FALSE(repetido.ok());
    EXPECT_EQ(repetido.texto, ExameRepetido);
    IncluiGrupo(dm(), exames, GrupoRotina);
    IncluiGrupo(dm(), exames, GrupoRotina);
    ASSERT_EQ(exames.size(), 5);
    int doGrupo = 0;
    for (const ExameSolicitado &e : exames) doGrupo += e.grupo == GrupoRotina ? 1 : 0;
    EXPECT_EQ(doGrupo, 4);
    // Every row of the grid becomes an item, repeats included.
    const qint64 codigo = solicita(exames);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from exameitem where exs_codigo = ?"), {codigo}).toInt(), 5);
}

TEST_F(SolicitacaoExames, ItensNumeradosNaOrdemDepoisDeUmaExclusao)
{
    QList<ExameSolicitado> exames{exame(Hemograma), exame(Glicemia), exame(RaioX)};
    // The removal happens before saving, so the numbers must come from the position in the list at
    // that time. The two exams left are numbered 01 and 02, not 02 and 03 as they stood at first.
    exames.removeAt(0);
    const qint64 codigo = solicita(exames);
    const QVariantMap linha = umaLinha(QStringLiteral("select pes_codigo, dep_codigo, agm_codigo, exs_data, exs_hora, "
                                                      "col_codigo from exame where exs_codigo = ?"),
                                       {codigo});
    // The save was given only the appointment and the doctor, so the patient and the dependant
    // stored here have to be looked up from the appointment.
    EXPECT_EQ(linha.value(QStringLiteral("PES_CODIGO")).toLongLong(), Associado);
    EXPECT_EQ(linha.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
    EXPECT_EQ(linha.value(QStringLiteral("AGM_CODIGO")).toLongLong(), agendamento);
    EXPECT_EQ(linha.value(QStringLiteral("EXS_DATA")).toDate(), Dia);
    // The hour is stored as text in hours and minutes, without seconds, which is the form the
    // printed footer shows too.
    EXPECT_EQ(linha.value(QStringLiteral("EXS_HORA")).toString(), QStringLiteral("09:50"));
    EXPECT_EQ(linha.value(QStringLiteral("COL_CODIGO")).toInt(), int(DraHelena));
    EXPECT_EQ(LinhasBlocoExame(dm(), codigo),
              (QStringList{QStringLiteral("01 - GLICEMIA DE JEJUM"), QStringLiteral("02 - RAIO X DE TORAX")}));
}

TEST_F(SolicitacaoExames, SemExamesNadaGrava)
{
    qint64 codigo = 0;
    // An empty list is refused before a header row is written; otherwise a request without items
    // would remain in the table. The message is checked with contains, so text around SemExames is
    // accepted.
    const Desfecho d = GravaSolicitacaoExame(dm(), agendamento, int(DraHelena), {}, codigo);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.texto.contains(SemExames));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from exame")).toInt(), 0);
}

// A request is completed in two steps: the first saves the header and items, the second adds the
// observation and the CID and appends the block to the patient's record. Both typed values go in
// lower case here and must come back in upper case.
TEST_F(SolicitacaoExames, GravarFinalGuardaObservacaoECidEAcrescentaOBloco)
{
    const qint64 codigo = solicita({exame(Hemograma), exame(Glicemia)});
    ASSERT_TRUE(FinalizaSolicitacaoExame(dm(), codigo, prontuario,
                                         FinalSolicitacao{QStringLiteral("jejum de 12h"), QStringLiteral("j11")},
                                         QDateTime(Dia, QTime(9, 55)))
                    .ok());
    const QVariantMap final = umaLinha(QStringLiteral("select exs_obs, cid_codigo from exame where exs_codigo = ?"), {codigo});
    EXPECT_EQ(final.value(QStringLiteral("EXS_OBS")).toString(), QStringLiteral("JEJUM DE 12H"));
    EXPECT_EQ(final.value(QStringLiteral("CID_CODIGO")).toString(), QStringLiteral("J11"));
    // The block carries the moment of the final step, 09:55, and not the 09:50 at which the
    // request was saved. Its lines are the numbered items, in the order they were requested.
    const QString ficha = textoProntuario();
    EXPECT_TRUE(ficha.contains(QStringLiteral("*** SOLICITACAO DE EXAMES EM 14/12/2026 AS 09:55\n"
                                              "01 - HEMOGRAMA COMPLETO\n02 - GLICEMIA DE JEJUM")));
    // The final step must close its own transaction; one left open would hold these writes
    // uncommitted and draw later work into it.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(SolicitacaoExames, CancelarAindaAcrescentaOBlocoSemObservacao)
{
    const qint64 codigo = solicita({exame(RaioX)});
    // Passing nullopt stands for cancelling the last screen. The request was already saved by
    // then, so cancelling does not undo it: the record still gets its block, and the observation
    // and CID columns stay null instead of becoming empty text.
    ASSERT_TRUE(FinalizaSolicitacaoExame(dm(), codigo, prontuario, std::nullopt, QDateTime(Dia, QTime(9, 56))).ok());
    const QVariantMap final = umaLinha(QStringLiteral("select exs_obs, cid_codigo from exame where exs_codigo = ?"), {codigo});
    EXPECT_TRUE(final.value(QStringLiteral("EXS_OBS")).isNull());
    EXPECT_TRUE(final.value(QStringLiteral("CID_CODIGO")).isNull());
    EXPECT_TRUE(textoProntuario().contains(QStringLiteral("*** SOLICITACAO DE EXAMES EM 14/12/2026 AS 09:56\n"
                                                          "01 - RAIO X DE TORAX")));
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(SolicitacaoExames, UmaFalhaNoFinalDesfazAObservacao)
{
    const qint64 codigo = solicita({exame(RaioX)});
    // The record code is pushed 999 past the real one so that appending the block fails. The
    // observation belongs to the same transaction, so it has to be rolled back with it: the column
    // reads null again and no transaction stays open.
    const Desfecho d = FinalizaSolicitacaoExame(dm(), codigo, prontuario + 999,
                                                FinalSolicitacao{QStringLiteral("OBS"), QString()});
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(umValor(QStringLiteral("select exs_obs from exame where exs_codigo = ?"), {codigo}).isNull());
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(SolicitacaoExames, AbaDoProntuarioEImpressaoSoDoMedicoQuePediu)
{
    solicita({exame(Glicemia), exame(Hemograma)});
    // The tab returns one row per exam, not per request, so one request with two exams gives two
    // rows in the order asked. The last argument is the dependant, where 0 is the value saved with
    // the request; asking for dependant 1 of the same member gives nothing.
    const Linhas l = ExamesDoPaciente(dm(), Associado, 0);
    ASSERT_EQ(l.tamanho(), 2);
    EXPECT_EQ(l.valor(0, QStringLiteral("AMB_DESCRICAO")).toString(), QStringLiteral("GLICEMIA DE JEJUM"));
    EXPECT_EQ(l.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("DRA. HELENA"));
    EXPECT_TRUE(ExamesDoPaciente(dm(), Associado, 1).vazio());
    // The permission depends on the two doctor codes being equal. It takes no database, so the
    // caller has to supply both codes.
    EXPECT_TRUE(PodeImprimirExame(int(DraHelena), int(DraHelena)).ok());
    EXPECT_EQ(PodeImprimirExame(int(DraHelena), int(DrPaulo)).texto, ExameDeOutroMedico);
}

// Adds the printing step to the request fixture. Deriving from SolicitacaoExames reuses solicita()
// but does not run that suite's tests again, since googletest registers a test under the suite it
// was written for.
class ImpressaoExames : public SolicitacaoExames {
protected:
    // Goes through the whole chain: save, finish, read back from the database, lay out, generate.
    // The page therefore shows what was stored, not what was passed in. The final step takes its
    // default time here, which does not matter to the page because the footer prints the request's
    // own date and hour.
    relatorio::Documento imprime(const QString &obs, const QString &cid)
    {
        const qint64 codigo = solicita({exame(Hemograma), exame(RaioX)});
        EXPECT_TRUE(FinalizaSolicitacaoExame(dm(), codigo, prontuario, FinalSolicitacao{obs, cid}).ok());
        auto r = LayoutSolicitacaoExame(LeSolicitacaoImpressa(dm(), codigo), QStringLiteral("MARIA DAS DORES"),
                                        {QStringLiteral("DRA. HELENA"), QStringLiteral("4321")});
        return r->gera();
    }
};

TEST_F(ImpressaoExames, PaginaA5ComOsExamesEORodape)
{
    const relatorio::Documento doc = imprime({}, {});
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const relatorio::Pagina &p = doc.paginas.front();
    // A5 in portrait, in millimetres.
    EXPECT_EQ(p.tamanho, QSizeF(148, 210));
    const QStringList t = p.textos();
    // QStringList::contains compares whole entries, so each expected string must be printed as a
    // text of its own. The code 101 and the name HEMOGRAMA COMPLETO, for instance, are two
    // separate texts on the page.
    for (const QString &e : {QStringLiteral("MARIA DAS DORES"), QStringLiteral("FAVOR REALIZAR OS SEGUINTES EXAMES :"),
                             QStringLiteral("Código"), QStringLiteral("Exame"), QStringLiteral("101"),
                             QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("103"), QStringLiteral("RAIO X DE TORAX"),
                             QStringLiteral("DRA. HELENA"), QStringLiteral("CRM 4321"),
                             QStringLiteral("14/12/2026 - 09:50")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString();
    // With neither a CID nor an observation, their labels have to disappear as well, so that no
    // heading is printed over an empty space.
    EXPECT_FALSE(p.contem(QStringLiteral("Dados de interesse clínico")));
    EXPECT_FALSE(p.contem(QStringLiteral("CID:")));
    // Page items are a variant, and get_if returns null for the kinds that are not text, so the
    // font is checked just where there is one.
    for (const relatorio::ItemPagina &i : p.itens) {
        if (const auto *texto = std::get_if<relatorio::TextoPagina>(&i)) {
            EXPECT_EQ(texto->fonte.familia, QStringLiteral("Courier New"));
        }
    }
}

TEST_F(ImpressaoExames, ResumoSoComCidOuObservacao)
{
    // The CID and the observation are printed independently of each other; the case with neither
    // is covered by the page test above. The two spaces after "CID:" belong to the expected text,
    // and the disease name comes from the CID table, as the request stores the code alone.
    const struct {
        const char *obs, *cid;
        bool cidImpresso, obsImpressa;
    } casos[] = {{"", "J11", true, false}, {"JEJUM", "", false, true}, {"JEJUM", "J11", true, true}};
    // Each turn saves a new request in the same database. They do not disturb one another because
    // the page is read by the code just returned.
    for (const auto &c : casos) {
        const relatorio::Documento doc = imprime(QString::fromUtf8(c.obs), QString::fromUtf8(c.cid));
        const QStringList t = doc.paginas.front().textos();
        EXPECT_EQ(t.contains(QStringLiteral("CID:  J11 - INFLUENZA")), c.cidImpresso) << c.obs << c.cid;
        EXPECT_EQ(t.contains(QStringLiteral("Dados de interesse clínico")), c.obsImpressa) << c.obs << c.cid;
    }
}

// Gives the referral tests a suite name of their own over the common fixture. The printed
// certificate test uses it too, since it needs the database to look up a CID.
class Encaminhamentos : public FixtureExames {};

TEST_F(Encaminhamentos, GravadoComOMedicoDoAgendamentoEMotivoVazioNulo)
{
    qint64 codigo = 0;
    // No doctor is passed in: the one stored must be the appointment's, and so must the patient
    // and the dependant. The destination is put in upper case, and an empty reason is stored as
    // null rather than as empty text.
    ASSERT_TRUE(GravaEncaminhamento(dm(), agendamento, QStringLiteral("cardiologista"), QString(), codigo,
                                    QDateTime(Dia, QTime(10, 2)))
                    .ok());
    const QVariantMap e = umaLinha(QStringLiteral("select col_codigo, enc_encaminhoupara, enc_data, enc_hora, enc_obs, "
                                                  "pes_codigo, dep_codigo from encaminhamento where enc_codigo = ?"),
                                   {codigo});
    EXPECT_EQ(e.value(QStringLiteral("COL_CODIGO")).toInt(), int(DraHelena));
    EXPECT_EQ(e.value(QStringLiteral("ENC_ENCAMINHOUPARA")).toString(), QStringLiteral("CARDIOLOGISTA"));
    EXPECT_EQ(e.value(QStringLiteral("ENC_DATA")).toDate(), Dia);
    EXPECT_EQ(e.value(QStringLiteral("ENC_HORA")).toString(), QStringLiteral("10:02"));
    EXPECT_TRUE(e.value(QStringLiteral("ENC_OBS")).isNull());
    EXPECT_EQ(e.value(QStringLiteral("PES_CODIGO")).toLongLong(), Associado);
    EXPECT_EQ(e.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
    const Linhas l = EncaminhamentosDoPaciente(dm(), Associado, 0);
    ASSERT_EQ(l.tamanho(), 1);
    EXPECT_EQ(l.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("DRA. HELENA"));
    EXPECT_EQ(PodeImprimirEncaminhamento(int(DraHelena), int(DrPaulo)).texto, EncaminhamentoDeOutroMedico);
}

TEST_F(Encaminhamentos, SemDestinoOuSemAgendamentoNadaGrava)
{
    qint64 codigo = 0;
    // A destination made of spaces counts as missing, even with the reason filled in. The next
    // call has a valid destination, so its refusal can come only from the appointment that does
    // not exist. The count of 0 afterwards covers both attempts.
    EXPECT_FALSE(GravaEncaminhamento(dm(), agendamento, QStringLiteral("  "), QStringLiteral("DOR"), codigo).ok());
    const Desfecho semAgenda = GravaEncaminhamento(dm(), agendamento + 999, QStringLiteral("X"), {}, codigo);
    EXPECT_FALSE(semAgenda.ok());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from encaminhamento")).toInt(), 0);
    EXPECT_FALSE(dm().emTransacao());
}

// A character the database lacks is refused naming the referral screen's
// field, and no referral is written.
TEST_F(Encaminhamentos, CaractereRecusadoNomeiaOCampoDaTela)
{
    // The column texto is the value as the message quotes it. It is in upper case because the
    // conversion comes before the character check: "dor ≥ 3 dias" is reported as "DOR ≥ 3 DIAS".
    // The column campo is the label on the screen, not the database column.
    const struct {
        const char *para, *motivo, *texto, *campo;
    } casos[] = {
        {"CARDIOLOGISTA", "dor ≥ 3 dias", "DOR ≥ 3 DIAS", "Motivo do encaminhamento"},
        {"cardio ≥ 1", "DOR", "CARDIO ≥ 1", "Para"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        qint64 codigo = 0;
        const Desfecho d = GravaEncaminhamento(dm(), agendamento, QString::fromUtf8(c.para), QString::fromUtf8(c.motivo),
                                               codigo);
        EXPECT_TRUE(d.recusou());
        // The check looks at the end of the message, so words placed before it are allowed. The
        // two-argument form of arg() replaces both places in one pass, so a percent sign inside
        // the value would not be taken for a placeholder.
        EXPECT_TRUE(d.texto.endsWith(
            QStringLiteral("Não é possível gravar \"%1\" no campo \"%2\": o caractere \"≥\" (U+2265) não existe no "
                           "conjunto de caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")
                .arg(QString::fromUtf8(c.texto), QString::fromUtf8(c.campo))))
            << d.texto.toStdString();
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from encaminhamento")).toInt(), 0);
    }
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(Encaminhamentos, CartaComDestinoPacienteMotivoELocalEData)
{
    // The place is given in mixed case and is expected in capitals, accent included: "Goiânia -
    // GO" becomes "GOIÂNIA - GO". No space follows the comma before the date.
    auto r = LayoutEncaminhamento(QStringLiteral("AVALIAR SOPRO"), QStringLiteral("MARIA DAS DORES"),
                                  QStringLiteral("CARDIOLOGISTA"), {QStringLiteral("DRA. HELENA"), QStringLiteral("4321")},
                                  LinhaLocalData(QStringLiteral("Goiânia - GO"), QDate(2026, 12, 13)));
    const relatorio::Documento doc = r->gera();
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const relatorio::Pagina &p = doc.paginas.front();
    EXPECT_EQ(p.tamanho, QSizeF(148, 210));
    for (const QString &e : {QStringLiteral("CARDIOLOGISTA"), QStringLiteral("ESTOU ENCAMINHANDO"),
                             QStringLiteral("MARIA DAS DORES"), QStringLiteral("AVALIAR SOPRO"), QStringLiteral("CRM 4321"),
                             QStringLiteral("GOIÂNIA - GO,13 DE DEZEMBRO DE 2026")})
        EXPECT_TRUE(p.contem(e)) << e.toStdString();
}

TEST(LinhaDeData, MesesEmPortuguesEmMaiusculas)
{
    EXPECT_EQ(LinhaLocalData(QStringLiteral("GOIÂNIA - GO"), QDate(2026, 12, 13)),
              QStringLiteral("GOIÂNIA - GO,13 DE DEZEMBRO DE 2026"));
    // The day keeps two digits (02), and the month is in Portuguese with its cedilla in capitals,
    // whatever the language of the machine running the test.
    EXPECT_EQ(DataPorExtenso(QDate(2026, 3, 2)), QStringLiteral("02 DE MARÇO DE 2026"));
}

TEST(Atestados, TextoDeCadaTipo)
{
    // The double spaces are part of the certificate's wording and are compared exactly.
    const QString inicio = QStringLiteral("Atesto  para  fins ");
    // Fills the fields of all the types at once, so the text shows which ones a type really uses.
    // The work certificate must print "trabalhistas" although the purpose given is "escolares",
    // and the presence one must ignore the days.
    const auto dados = [](TipoAtestado tipo, const QString &dias) {
        DadosAtestado d;
        d.tipo = tipo;
        d.paciente = QStringLiteral("MARIA");
        d.dias = dias;
        d.aPartir = QDate(2026, 12, 13);
        d.horaInicial = QStringLiteral("08:00");
        d.horaFinal = QStringLiteral("09:30");
        d.fins = QStringLiteral("escolares");
        d.acompanhante = QStringLiteral("JOSE");
        return d;
    };
    // Beyond the wording, the cases cover the singular and plural (1 dia, 2 dias) and the checks a
    // type skips: presence accepts "x" as days and the companion an empty value, because neither
    // of them prints a number of days.
    const struct {
        TipoAtestado tipo;
        const char *dias;
        QString texto;
    } casos[] = {
        {TipoAtestado::Trabalhista, "1",
         inicio + QStringLiteral("trabalhistas que MARIA deve  ficar  afastado de suas atividades durante 1 dia, por "
                                 "motivo de doença, a contar de 13/12/2026.")},
        {TipoAtestado::Trabalhista, "2",
         inicio + QStringLiteral("trabalhistas que MARIA deve  ficar  afastado de suas atividades durante 2 dias, por "
                                 "motivo de doença, a contar de 13/12/2026.")},
        {TipoAtestado::Escolar, "3",
         inicio + QStringLiteral("escolares que MARIA deve  ficar  afastado de suas atividades durante 3 dias, por "
                                 "motivo de doença, a contar de 13/12/2026.")},
        {TipoAtestado::Presenca, "x",
         inicio + QStringLiteral("escolares que MARIA esteve em meu consultório entre 08:00 e 09:30.")},
        {TipoAtestado::Acompanhante, "",
         inicio + QStringLiteral("escolares que JOSE esteve em meu consultório acompanhando MARIA em consulta no dia de hoje.")},
    };
    for (const auto &c : casos) {
        QString texto;
        ASSERT_TRUE(TextoAtestado(dados(c.tipo, QString::fromLatin1(c.dias)), texto).ok());
        EXPECT_EQ(texto, c.texto);
    }
    // Days must be a whole number of at least 1. Zero, nothing, a fraction, a negative and a word
    // all get the same message.
    for (const char *ruim : {"0", "", "1.5", "-2", "dois"}) {
        QString texto;
        const Desfecho d = TextoAtestado(dados(TipoAtestado::Escolar, QString::fromLatin1(ruim)), texto);
        EXPECT_FALSE(d.ok()) << ruim;
        EXPECT_EQ(d.texto, DiasInvalidos);
    }
    // A start that is no date (the mask left half typed, a 31st of February) is refused, not printed.
    for (const char *ruim : {"  /  /    ", "31/02/2026", "13/12/"}) {
        DadosAtestado d = dados(TipoAtestado::Trabalhista, QStringLiteral("2"));
        // An impossible or incomplete text becomes an invalid QDate, and that is all TextoAtestado
        // receives. It has to test the date's validity itself, as formatting an invalid date
        // yields an empty string and the sentence would end without a start date.
        d.aPartir = QDate::fromString(QString::fromLatin1(ruim), QStringLiteral("dd/MM/yyyy"));
        QString texto;
        const Desfecho r = TextoAtestado(d, texto);
        EXPECT_TRUE(r.recusou()) << ruim;
        EXPECT_EQ(r.texto, DataInicioInvalida);
        EXPECT_TRUE(texto.isEmpty());
    }
}

// A presence is certified between two times of the day, the end not before
// the start: an hour missing, impossible or reversed is refused naming its
// field, and no paragraph is made.
TEST(Atestados, PresencaSoComDuasHorasDoDia)
{
    // Equal hours are accepted, since the end just may not come before the start. A mask with no
    // digits ("  :  ") counts as missing, like an empty string, and the missing fields are
    // reported together. 24:00 is refused because the day ends at 23:59. For reversed hours the
    // message quotes both values, but campos names the end alone.
    const struct {
        const char *inicio, *fim;
        QString recusa;  // empty: made
        QStringList campos;
    } casos[] = {
        {"08:00", "09:30", {}, {}},
        {"09:30", "09:30", {}, {}},
        {"  :  ", "09:30", TextoObrigatorios({QStringLiteral("[Hora Inicial]")}), {QStringLiteral("Hora Inicial")}},
        {"", "  :  ", TextoObrigatorios({QStringLiteral("[Hora Inicial]"), QStringLiteral("[até]")}),
         {QStringLiteral("Hora Inicial"), QStringLiteral("até")}},
        {"25:70", "09:30", QStringLiteral("Hora inválida em \"Hora Inicial\": 25:70."), {QStringLiteral("Hora Inicial")}},
        {"08:00", "24:00", QStringLiteral("Hora inválida em \"até\": 24:00."), {QStringLiteral("até")}},
        {"14:00", "13:00",
         QStringLiteral("A hora em \"até\" (13:00) é anterior à \"Hora Inicial\" (14:00): verifique os horários."),
         {QStringLiteral("até")}},
    };
    for (const auto &c : casos) {
        // The first part has to be a std::string, because two plain C strings cannot be joined
        // with +.
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        DadosAtestado d;
        d.tipo = TipoAtestado::Presenca;
        d.paciente = QStringLiteral("MARIA");
        d.fins = QStringLiteral("trabalhistas");
        d.horaInicial = QString::fromLatin1(c.inicio);
        d.horaFinal = QString::fromLatin1(c.fim);
        QString texto;
        const Desfecho r = TextoAtestado(d, texto);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.texto.toStdString();
            // The accepted hours are printed as they were typed.
            EXPECT_TRUE(texto.endsWith(QStringLiteral(" entre %1 e %2.").arg(d.horaInicial, d.horaFinal)));
            continue;
        }
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, c.recusa);
        EXPECT_EQ(r.campos, c.campos);
        EXPECT_TRUE(texto.isEmpty());
    }
}

TEST(Atestados, CamposDeCadaTipo)
{
    // CamposDoAtestado tells which inputs a type uses, and it has to agree with TextoAtestado: the
    // types that print days ask for days, and the presence certificate asks for hours and a
    // purpose.
    EXPECT_TRUE(CamposDoAtestado(TipoAtestado::Trabalhista).dias);
    EXPECT_FALSE(CamposDoAtestado(TipoAtestado::Escolar).horas);
    EXPECT_TRUE(CamposDoAtestado(TipoAtestado::Presenca).horas);
    EXPECT_TRUE(CamposDoAtestado(TipoAtestado::Presenca).fins);
    EXPECT_TRUE(CamposDoAtestado(TipoAtestado::Acompanhante).acompanhante);
    EXPECT_FALSE(CamposDoAtestado(TipoAtestado::Acompanhante).cid);
    EXPECT_FALSE(CamposDoAtestado(TipoAtestado::Acompanhante).dias);
}

TEST(Atestados, ConsentimentoSoComODoencaAchada)
{
    // The description decides, not the code: Z99 was typed, but with no disease found for it the
    // consent block is left out completely. Otherwise the patient would sign for a code that has
    // no name.
    EXPECT_TRUE(BlocoCidAtestado(QStringLiteral("Z99"), QString()).isEmpty());
    const QStringList bloco = BlocoCidAtestado(QStringLiteral("J11"), QStringLiteral("INFLUENZA"));
    // The two empty strings are blank lines that leave room to sign above the rule, and the
    // leading spaces place the caption under it. Both are part of the block, so the list is
    // compared line by line.
    EXPECT_EQ(bloco, (QStringList{QStringLiteral("CID : J11"), QString(), QString(),
                                  QStringLiteral("_________________________________________"),
                                  QStringLiteral("         Assinatura do Paciente"),
                                  QStringLiteral("concordando com a divulgação do CID,"),
                                  QStringLiteral("conforme parecer do CFM (Conselho Federal "),
                                  QStringLiteral("de Medicina) nº 36/90 de 14/09/90")}));
}

TEST_F(Encaminhamentos, AtestadoImpressoComTituloTextoEConsentimento)
{
    // The lookup ignores the case of the typed code, and an unknown code gives an empty
    // description. That empty value is what makes BlocoCidAtestado return no block.
    EXPECT_EQ(DescricaoCid(dm(), QStringLiteral("j11")), QStringLiteral("INFLUENZA"));
    EXPECT_TRUE(DescricaoCid(dm(), QStringLiteral("Q00")).isEmpty());
    auto r = LayoutAtestado(QStringLiteral("Atesto  para  fins trabalhistas"),
                            BlocoCidAtestado(QStringLiteral("J11"), QStringLiteral("INFLUENZA")),
                            {QStringLiteral("DRA. HELENA"), QStringLiteral("4321")},
                            LinhaLocalData(QStringLiteral("GOIÂNIA - GO"), QDate(2026, 3, 13)));
    const relatorio::Documento doc = r->gera();
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const relatorio::Pagina &p = doc.paginas.front();
    EXPECT_EQ(p.tamanho, QSizeF(148, 210));
    for (const QString &e : {QStringLiteral("ATESTADO MÉDICO"), QStringLiteral("Atesto  para  fins trabalhistas"),
                             QStringLiteral("CID : J11"), QStringLiteral("Assinatura do Paciente"),
                             QStringLiteral("DRA. HELENA"), QStringLiteral("GOIÂNIA - GO,13 DE MARÇO DE 2026")})
        EXPECT_TRUE(p.contem(e)) << e.toStdString();
}

// The box of the first text of the page holding `parte`; an empty box when none.
QRectF caixaDoTexto(const relatorio::Pagina &p, const QString &parte)
{
    // Only a piece lying within a single page text can be found; one that was split over two
    // printed lines matches neither of them. Callers test the box with isEmpty() before relying on
    // its position.
    for (const auto &item : p.itens)
        if (const auto *t = std::get_if<relatorio::TextoPagina>(&item); t && t->texto.contains(parte)) return t->caixa;
    return {};
}

// The lowest edge of the texts between the first holding `de` and the first
// holding `ate` (excluded), in the page's order.
double fundoDosTextos(const relatorio::Pagina &p, const QString &de, const QString &ate)
{
    double fundo = 0;
    bool dentro = false;
    for (const auto &item : p.itens) {
        const auto *t = std::get_if<relatorio::TextoPagina>(&item);
        if (!t) continue;
        // The stop is tested before the start, so the text holding `ate` never counts towards the
        // result. If no text holding `de` comes before it the result is 0, and if `ate` is absent
        // the scan runs to the last item.
        if (t->texto.contains(ate)) break;
        if (t->texto.contains(de)) dentro = true;
        if (dentro) fundo = std::max(fundo, t->caixa.bottom());
    }
    return fundo;
}

// A paragraph that takes more lines pushes what follows it down the page.
TEST(DocumentosClinicos, TextoQueCresceEmpurraOQueVemAbaixo)
{
    const AssinaturaImpressa medico{QStringLiteral("DRA. HELENA"), QStringLiteral("4321")};
    const QString local = LinhaLocalData(QStringLiteral("GOIÂNIA - GO"), QDate(2026, 3, 13));
    // The same checks run with a short and a long name, so the paragraphs wrap at different places
    // and what follows has to hold its order in both layouts. A layout with fixed positions would
    // suit one and overlap in the other.
    for (const QString &nome : {QStringLiteral("ANA"), QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA")}) {
        SCOPED_TRACE(nome.toStdString());
        DadosAtestado d;
        d.paciente = nome;
        d.dias = QStringLiteral("15");
        d.aPartir = QDate(2026, 3, 13);
        QString paragrafo;
        ASSERT_TRUE(TextoAtestado(d, paragrafo).ok());
        const relatorio::Documento atestado =
            LayoutAtestado(paragrafo, BlocoCidAtestado(QStringLiteral("J11"), QStringLiteral("INFLUENZA")), medico, local)
                ->gera();
        ASSERT_EQ(atestado.quantidadePaginas(), 1);
        const relatorio::Pagina &p = atestado.paginas.front();
        const QRectF cid = caixaDoTexto(p, QStringLiteral("CID : J11"));
        ASSERT_FALSE(cid.isEmpty());
        // Touching is allowed, overlapping is not; the 1e-6 absorbs floating point rounding in the
        // positions. The limit is the lowest line of the paragraph, not its first, because the
        // first would stay in place however much the text grew.
        EXPECT_GE(cid.top() + 1e-6, fundoDosTextos(p, QStringLiteral("Atesto"), QStringLiteral("CID : J11")));
        EXPECT_GT(cid.top(), caixaDoTexto(p, QStringLiteral("ATESTADO MÉDICO")).bottom());
        // The last line of the consent block has to end above the doctor's CRM, so a longer
        // paragraph may not push the block into the signature.
        EXPECT_LT(caixaDoTexto(p, QStringLiteral("Medicina) nº 36/90")).bottom(), caixaDoTexto(p, QStringLiteral("CRM 4321")).top());

        // The reason starts with "PACIENTE " so that its first printed line can be found by that
        // word, and it is long enough to need several lines itself.
        const QString motivo = QStringLiteral("PACIENTE ") + nome + QStringLiteral(" COM SOPRO CARDIACO A ESCLARECER, ") +
                               QStringLiteral("DISPNEIA AOS MEDIOS ESFORCOS E EDEMA DE MEMBROS INFERIORES HA TRES MESES");
        const relatorio::Documento carta =
            LayoutEncaminhamento(motivo, nome + QStringLiteral(" DA SILVA PEREIRA NASCIMENTO COSTA E SOUZA"),
                                 QStringLiteral("CARDIOLOGISTA"), medico, local)
                ->gera();
        const relatorio::Pagina &c = carta.paginas.front();
        const QRectF inicioMotivo = caixaDoTexto(c, QStringLiteral("PACIENTE "));
        ASSERT_FALSE(inicioMotivo.isEmpty());
        EXPECT_GE(inicioMotivo.top() + 1e-6, fundoDosTextos(c, QStringLiteral("ESTOU ENCAMINHANDO"), QStringLiteral("PACIENTE ")));
        EXPECT_GT(caixaDoTexto(c, QStringLiteral("ESTOU ENCAMINHANDO")).top(),
                  caixaDoTexto(c, QStringLiteral("CARDIOLOGISTA")).bottom() - 1e-6);
    }
}

// The words of the document as its PDF shows them, each checked to lie
// between the A5 page's side margins of 10 mm.
QList<PalavraPdf> palavrasNaPagina(const relatorio::Documento &doc, QString &falta)
{
    // The folder and the PDF are deleted when the function returns, so the words are read into
    // memory before that.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("documento.pdf"));
    relatorio::salvaPdf(doc, pdf);
    // PalavrasDoPdf leaves in `falta` the reason the words could not be read. The caller has to
    // look at it before checking positions, since with no words each search would fail.
    const QList<PalavraPdf> palavras = PalavrasDoPdf(pdf, &falta);
    for (const PalavraPdf &w : palavras) {
        EXPECT_EQ(w.pagina, 1) << w.texto.toStdString();
        // Half a millimetre of tolerance is given on both sides, so a word must lie between 9.5
        // and 138.5 mm. All words must also be on page 1: a long field may push the rest down, but
        // not onto a second page.
        EXPECT_GE(w.caixa.left(), 10 - 0.5) << w.texto.toStdString();
        EXPECT_LE(w.caixa.right(), 148 - 10 + 0.5) << w.texto.toStdString();
    }
    return palavras;
}

// `antes` (all its words) ends above where `depois` starts.
void acimaDe(const QList<PalavraPdf> &palavras, const QString &antes, const QString &depois)
{
    // The phrases are searched as runs of words, so a name broken over several lines is still
    // found. The indexes point into `palavras`, where the boxes are.
    const QList<int> a = SequenciaNoPdf(palavras, antes), d = SequenciaNoPdf(palavras, depois);
    ASSERT_FALSE(a.isEmpty()) << antes.toStdString();
    // Collected for the failure message alone, to show what the page really holds when the second
    // phrase is not found.
    QString todas;
    for (const PalavraPdf &w : palavras) todas += w.texto + u' ';
    ASSERT_FALSE(d.isEmpty()) << depois.toStdString() << "\n" << todas.toStdString();
    // The first phrase may take several lines, so its lowest word sets the limit, while for the
    // second its first word is enough. The 0.1 forgives rounding in the positions read from the
    // PDF.
    double fundo = 0;
    for (int i : a) fundo = std::max(fundo, palavras[i].caixa.bottom());
    EXPECT_GE(palavras[d.first()].caixa.top(), fundo - 0.1) << antes.toStdString() << " / " << depois.toStdString();
}

// The fields printed on one line at their longest (the referral's addressee,
// the request's CID with its name, an exam's name, the patient and the
// doctor) break into lines on the A5 page and push what follows them down.
TEST(DocumentosClinicos, CamposLongosQuebramDentroDaPagina)
{
    const QString paciente =
        QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE FERREIRA DA SILVA NASCIMENTO COSTA E SOUZA JUNIOR");
    const QString medico =
        QStringLiteral("DRA HELENA CRISTINA DE ALBUQUERQUE CAVALCANTI MONTENEGRO FIGUEIREDO DOS SANTOS PEREIRA E VASCONCELOS");
    const QString doenca = QStringLiteral("OUTRAS DOENCAS ESPECIFICADAS DO APARELHO RESPIRATORIO SUPERIOR COM COMPLICACOES "
                                          "INFECCIOSAS SECUNDARIAS E COMPROMETIMENTO DE VIAS AEREAS INFERIORES NE");
    const QString exame = QStringLiteral("ULTRASSONOGRAFIA DE ABDOME TOTAL COM DOPPLER DE VASOS RENAIS");
    const QString para = QStringLiteral(
        "SERVICO DE CARDIOLOGIA E HEMODINAMICA DO HOSPITAL DE CLINICAS DA FACULDADE DE MEDICINA - AMBULATORIO");
    // The lengths are asserted so that editing a sample text cannot quietly shorten it and leave
    // the test passing without its longest case.
    ASSERT_EQ(paciente.size(), 100);
    ASSERT_EQ(medico.size(), 100);
    ASSERT_EQ(doenca.size(), 150);
    ASSERT_EQ(exame.size(), TamanhoDescricaoAmb);
    ASSERT_EQ(para.size(), 100);
    const AssinaturaImpressa assinatura{medico, QStringLiteral("4321")};
    QString falta;

    // Filled by hand instead of read from the database, which lets the test use the longest values
    // without storing them first.
    SolicitacaoImpressa s;
    s.achada = true;
    s.cid = QStringLiteral("J39");
    s.cidDescricao = doenca;
    s.obs = QStringLiteral("JEJUM DE 8 HORAS");
    s.data = QDate(2026, 12, 14);
    s.hora = QStringLiteral("09:50");
    s.itens = {{QStringLiteral("4090"), exame}, {QStringLiteral("103"), QStringLiteral("RAIO X DE TORAX")}};
    const QList<PalavraPdf> pedido = palavrasNaPagina(LayoutSolicitacaoExame(s, paciente, assinatura)->gera(), falta);
    // Where the words of a PDF cannot be read, the test is skipped with the reason instead of
    // failing. GTEST_SKIP returns from the test, so it has to come before the position checks.
    if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    // The checks go down the page: the patient, the exams, the CID, the observation, the doctor,
    // the CRM and the footer. A field that wrapped without pushing its neighbour down would break
    // the link between the two.
    acimaDe(pedido, paciente, QStringLiteral("FAVOR REALIZAR"));
    acimaDe(pedido, exame, QStringLiteral("RAIO X DE TORAX"));
    // One space after "CID:" is enough here although the page prints two, because the comparison
    // goes word by word.
    acimaDe(pedido, QStringLiteral("CID: J39 - ") + doenca, QStringLiteral("Dados de interesse"));
    acimaDe(pedido, QStringLiteral("JEJUM DE 8 HORAS"), medico);
    acimaDe(pedido, medico, QStringLiteral("CRM 4321"));
    acimaDe(pedido, QStringLiteral("CRM 4321"), QStringLiteral("14/12/2026 - 09:50"));

    const QList<PalavraPdf> carta =
        palavrasNaPagina(LayoutEncaminhamento(QStringLiteral("AVALIAR SOPRO"), paciente, para, assinatura,
                                              LinhaLocalData(QStringLiteral("GOIÂNIA - GO"), QDate(2026, 12, 13)))
                             ->gera(),
                         falta);
    acimaDe(carta, para, QStringLiteral("ESTOU ENCAMINHANDO"));
    // The opening words and the patient's name are searched as one phrase, so the name must follow
    // them directly and the whole sentence must end above the reason.
    acimaDe(carta, QStringLiteral("ESTOU ENCAMINHANDO ") + paciente, QStringLiteral("AVALIAR SOPRO"));
    acimaDe(carta, medico, QStringLiteral("CRM 4321"));

    // The prescription has a layout of its own but prints the same long patient and doctor names.
    // Its single medicine line is there to produce the "Uso Via oral" heading, the mark that has
    // to stay below the patient.
    PrescricaoImpressa receita;
    receita.nomeMedico = medico;
    receita.crm = QStringLiteral("4321");
    LinhaPrescricaoImpressa linha;
    linha.via = 12;
    linha.nome = QStringLiteral("DIPIRONA 500MG");
    linha.apresentacao = QStringLiteral("01 CAIXA");
    receita.linhas = {linha};
    const QList<PalavraPdf> prescrita = palavrasNaPagina(
        ImpressoPrescricao(receita, QStringLiteral("SRA ") + paciente, QDateTime(QDate(2026, 12, 15), QTime(10, 5))).gera(),
        falta);
    acimaDe(prescrita, QStringLiteral("SRA ") + paciente, QStringLiteral("Uso Via oral"));
    acimaDe(prescrita, medico, QStringLiteral("CRM 4321"));
}

// The exam's code and a name that starts with a number stay two words on
// the paper, at the longest code the table holds; the CID's code and its
// name too.
TEST(DocumentosClinicos, CodigoENomeDoExameNuncaViramUmNumero)
{
    SolicitacaoImpressa s;
    s.achada = true;
    s.cid = QStringLiteral("E27");
    s.cidDescricao = QStringLiteral("21 HIDROXILASE DEFICIENCIA");
    s.data = QDate(2026, 12, 14);
    s.hora = QStringLiteral("09:50");
    // The first code is the largest signed 32-bit integer, ten digits long, so it leaves the least
    // room before the name. The names start with digits because a code and a number printed
    // without a gap would read as one longer number: 2147483647 and 17 would become 214748364717.
    s.itens = {{QStringLiteral("2147483647"), QStringLiteral("17 ALFA HIDROXIPROGESTERONA")},
               {QStringLiteral("40301630"), QStringLiteral("25 HIDROXIVITAMINA D")}};
    QString falta;
    const QList<PalavraPdf> pedido = palavrasNaPagina(
        LayoutSolicitacaoExame(s, QStringLiteral("MARIA"), {QStringLiteral("DRA. HELENA"), QStringLiteral("4321")})->gera(),
        falta);
    if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    // Each pair: two words of one printed line, the second right of the first.
    const auto mesmaLinha = [&](const QString &primeira, const QString &segunda) {
        // If the code and the name touched, the PDF would give them back as a single word and
        // neither half would match. The tops may differ by less than 0.5 mm to count as one line,
        // and the second word must begin past the right edge of the first.
        for (const PalavraPdf &a : pedido)
            for (const PalavraPdf &b : pedido)
                if (a.texto == primeira && b.texto == segunda && std::abs(a.caixa.top() - b.caixa.top()) < 0.5 &&
                    b.caixa.left() > a.caixa.right())
                    return true;
        return false;
    };
    EXPECT_TRUE(mesmaLinha(QStringLiteral("2147483647"), QStringLiteral("17")));
    EXPECT_TRUE(mesmaLinha(QStringLiteral("40301630"), QStringLiteral("25")));
    // The CID line is one text with a dash between the code and the name, so the two words need
    // not be neighbours; being on the same line in this order is enough.
    EXPECT_TRUE(mesmaLinha(QStringLiteral("E27"), QStringLiteral("21")));
}

}  // namespace
}  // namespace velkor::teste

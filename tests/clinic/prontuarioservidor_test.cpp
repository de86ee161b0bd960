// Workstations on one Firebird server and the medical record: a block
// appended at the reception while the doctor has the record open, another
// doctor's edit, and two receptions appending at the same moment. No desk
// loses another's text.

#include "bancoteste.h"
#include "estacoes.h"
#include "servidorfirebird.h"

#include "clinic/preconsulta.h"
#include "clinic/prontuario.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/report/textorico.h"

#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>

using namespace velkor;
using namespace velkor::clinica;

namespace {
const char *const PrefixoProntuario = "VELKOR_PRONTUARIO";
constexpr qint64 Titular = 60;

// Loads the stored bytes into a document and lists its text block by block, so the tests compare
// words and paragraph breaks instead of serialized markup. An empty paragraph comes back as an
// empty string and still counts in size().
QStringList paragrafos(const QByteArray &texto)
{
    QTextDocument doc;
    relatorio::LeTextoRico(texto, doc);
    QStringList r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.text();
    return r;
}

// The two paragraphs that the record holds before either desk touches it. The last one ends in
// CEFALEIA, so text inserted at the document's end extends that line and not a new paragraph.
QByteArray textoInicial()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ANAMNESE"));
    c.insertBlock();
    c.insertText(QStringLiteral("QUEIXA: CEFALEIA"));
    return relatorio::GravaTextoRico(doc);
}

class ProntuarioEmServidor : public teste::ComEstacoes {
protected:
    void SetUp() override
    {
        ComEstacoes::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would go on to connect to a server that may not be there.
        if (HasFatalFailure()) return;
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        // Each TDm opens its own connection to the same database, which is what lets one process
        // play two desks.
        for (TDm *d : {&a, &b}) d->ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
        firebird::defineEsperaBloqueio(30);
    }
    // Runs before the fixture's members are destroyed, so the pointer is cleared while a and b
    // still exist.
    void TearDown() override { DefineDm(nullptr); }

    // Gets the record's code for holder 60, dependent 0, then writes the text with a plain update.
    // Going around GravaProntuario and CarregaProntuario keeps the setup out of the prontuariobkp
    // counts that the tests check.
    qint64 fichaComTexto()
    {
        const qint64 codigo = BuscaProntuario(*conferencia, Titular, 0, QStringLiteral("MARIA"));
        conferencia->executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                             {textoInicial(), codigo});
        return codigo;
    }
    // Reads through conferencia, neither a nor b, so it sees only what a desk has committed. A
    // missing row gives an empty array, which fails the size and text checks instead of crashing.
    QByteArray guardado(qint64 codigo)
    {
        QSqlQuery q = conferencia->executa(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {codigo});
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }

    TDm a{QStringLiteral("estacaoA")}, b{QStringLiteral("estacaoB")};
};
}  // namespace

TEST_F(ProntuarioEmServidor, PreConsultaDaRecepcaoFicaNaGravacaoDoMedico)
{
    const qint64 codigo = fichaComTexto();
    // carregado.ficha must stay as loaded: it goes back to GravaProntuario next to the edited
    // document, as the base that the save starts from.
    const ProntuarioCarregado carregado = CarregaProntuario(a, codigo);
    QTextDocument editor;
    relatorio::LeTextoRico(carregado.ficha, editor);
    QTextCursor c(&editor);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" HA 3 DIAS"));

    // The reception writes between a's load and a's save. It names the same holder and dependent
    // as fichaComTexto, so the block lands in the record that the doctor has open.
    ASSERT_TRUE(GravaPreConsulta(b, {true, Titular, 0, QStringLiteral("MARIA")}, {QStringLiteral("PESO: 70")}).ok());

    const GravacaoProntuario g = GravaProntuario(a, codigo, carregado.ficha, editor);
    ASSERT_TRUE(g.desfecho.ok()) << g.desfecho.texto.toStdString();
    EXPECT_EQ(g.caso, CasoGravacao::ComAcrescimos);
    EXPECT_FALSE(AvisoGravacao(g.caso).isEmpty());
    const QStringList texto = paragrafos(guardado(codigo));
    // Two original paragraphs, the second with the doctor's words, then an empty separator, the
    // block's heading and its one answer: 2 + 1 + 1 + 1 = 5. The heading is compared by its start
    // because the rest is filled in at run time.
    ASSERT_EQ(texto.size(), 5);
    EXPECT_EQ(texto.mid(0, 3), (QStringList{QStringLiteral("ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA HA 3 DIAS"), QString()}));
    EXPECT_TRUE(texto[3].startsWith(QStringLiteral("*** PRE CONSULTA EM ")));
    EXPECT_EQ(texto[4], QStringLiteral("PESO: 70"));
    EXPECT_EQ(guardado(codigo), g.gravado);
    EXPECT_EQ(relatorio::GravaTextoRico(editor), g.gravado);  // the editor shows the block too
    // Reason 1 marks a copy of text that a save replaced. Here both texts were kept, so there must
    // be none.
    EXPECT_EQ(conta("select count(*) from prontuariobkp where pbk_motivo = 1"), 0);

    // Nothing changed since: the next save is a plain one.
    const GravacaoProntuario outra = GravaProntuario(a, codigo, g.gravado, editor);
    EXPECT_TRUE(outra.desfecho.ok());
    // The base is now g.gravado, equal to what is stored, so the appended block no longer counts
    // as someone else's change.
    EXPECT_EQ(outra.caso, CasoGravacao::Direta);
}

TEST_F(ProntuarioEmServidor, EdicaoDeOutroMedicoFicaNaCopiaQuandoOutroGrava)
{
    const qint64 codigo = fichaComTexto();
    const ProntuarioCarregado deA = CarregaProntuario(a, codigo);
    const ProntuarioCarregado deB = CarregaProntuario(b, codigo);
    QTextDocument editorA, editorB;
    relatorio::LeTextoRico(deA.ficha, editorA);
    relatorio::LeTextoRico(deB.ficha, editorB);
    // Inserting at the start of the first block changes text that a also loaded. B's result is
    // therefore not the old text plus a tail, and cannot be joined the way an appended block is.
    QTextCursor(editorB.begin()).insertText(QStringLiteral("REVISADA "));
    QTextCursor c(&editorA);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" E FEBRE"));

    const GravacaoProntuario gb = GravaProntuario(b, codigo, deB.ficha, editorB);
    ASSERT_TRUE(gb.desfecho.ok());
    EXPECT_EQ(gb.caso, CasoGravacao::Direta);
    // A still passes the text loaded before b saved. The stored text differs from it by more than
    // an addition, so a's version replaces it and the case is Substituida, with a notice for the
    // user.
    const GravacaoProntuario ga = GravaProntuario(a, codigo, deA.ficha, editorA);
    ASSERT_TRUE(ga.desfecho.ok());
    EXPECT_EQ(ga.caso, CasoGravacao::Substituida);
    EXPECT_FALSE(AvisoGravacao(ga.caso).isEmpty());

    EXPECT_EQ(paragrafos(guardado(codigo)), (QStringList{QStringLiteral("ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA E FEBRE")}));
    // The record no longer has REVISADA, so this copy is the only place where b's edit survives.
    // It must match b's saved bytes exactly, and the second next() proves there is just one.
    QSqlQuery q = conferencia->executa(QStringLiteral("select pro_ficha, pro_codigo from prontuariobkp where pbk_motivo = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toByteArray(), gb.gravado);
    EXPECT_EQ(q.value(1).toLongLong(), codigo);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(conta("select count(*) from prontuariobkp where pbk_motivo = 0"), 2);  // one per load
}

// The workstation's side of the test below, never on its own: it appends a
// pre-consultation whose answer is its number to a record not yet created.
TEST(EstacaoDeProntuario, AcrescentaPreConsulta)
{
    const teste::EnderecoEstacao e = teste::EnderecoDaEstacao(PrefixoProntuario);
    // In an ordinary run of the test program no station address is given, so the test skips itself
    // instead of failing.
    if (e.banco.isEmpty()) GTEST_SKIP() << "só como processo da estação";
    TDm dm(QStringLiteral("estacao"));
    teste::ConectaEstacao(dm, e);
    firebird::defineEsperaBloqueio(60);
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    // Connection, lock wait and user are set before waiting for the start signal, so that both
    // processes reach GravaPreConsulta as close together as possible.
    teste::AguardaLargada(e.largada);
    const Desfecho d = GravaPreConsulta(dm, {true, Titular, 0, QStringLiteral("MARIA")},
                                        {QStringLiteral("ESTACAO: %1").arg(teste::NumeroDaEstacao())});
    // dm is local to this test, so the pointer is cleared before dm goes out of scope.
    DefineDm(nullptr);
    teste::ImprimeDesfecho(d.ok(), d.texto);
}

TEST_F(ProntuarioEmServidor, DuasRecepcoesAcrescentamAoMesmoTempo)
{
    // The station test is picked by its full name in a string: renaming it means changing this
    // too. Nothing creates the record beforehand, so the two processes race to create it as well
    // as to append.
    const QList<teste::SaidaEstacao> estacoes = teste::RodaEstacoesJuntas(
        QStringLiteral("EstacaoDeProntuario.AcrescentaPreConsulta"), ambiente(PrefixoProntuario), largada);
    ASSERT_EQ(estacoes.size(), 2);
    EXPECT_EQ(teste::DesfechosDasEstacoes(estacoes), (QStringList{QStringLiteral("FEITO"), QStringLiteral("FEITO")}));
    // Whichever process loses the race to create the record must append to the winner's row, not
    // add a second one.
    EXPECT_EQ(conta("select count(*) from prontuario where pes_codigo = 60 and dep_codigo = 0"), 1);
    QSqlQuery q = conferencia->executa(QStringLiteral("select pro_ficha from prontuario where pes_codigo = 60"));
    ASSERT_TRUE(q.next());
    const QStringList texto = paragrafos(q.value(0).toByteArray());
    // Either station may finish first, so the test looks for both answers without fixing their
    // order.
    EXPECT_TRUE(texto.contains(QStringLiteral("ESTACAO: 0"))) << texto.join(u'|').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ESTACAO: 1"))) << texto.join(u'|').toStdString();
    // Exactly two headings: no block was lost, and none was written twice by a repeated attempt.
    EXPECT_EQ(texto.filter(QStringLiteral("*** PRE CONSULTA EM ")).size(), 2);
}

// Death records: inform and undo on the holder's or a dependant's row with
// the member event in the same transaction, the refusals, and the deaths of
// a period.

#include "fixtureservicos.h"
#include "gravacaoemcurso.h"

#include "core/database/linhas.h"
#include "services/falecimentos.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {
namespace {

// Drives the death services against the test database and checks each write on two sides: the
// person's row, read back through CarregaFalecimento or a count, and the event rows the same call
// leaves in pessoaevento. The number passed after the member picks the row: 0 is the holder in
// pessoa, any other is a dep_codigo in dependente. Tests build on dados() and change only the
// fields they need, and later checks in a test often count on what its earlier calls wrote.
class Falecimentos : public FixtureServicos {
protected:
    // The texts are in lower case, which lets a test tell the row, kept in capitals, from the
    // event, which keeps them as typed. Each call builds a new value, so a test may change fields
    // without touching the others.
    static DadosFalecimento dados()
    {
        DadosFalecimento d;
        d.falecimento = QDate(2026, 12, 1);
        d.sepultamento = QDate(2026, 12, 2);
        d.hora = QStringLiteral("10:30");
        d.local = QStringLiteral("cemiterio municipal");
        d.cidade = 1;
        d.saida = QStringLiteral("capela central");
        d.obs = QStringLiteral("sem flores");
        return d;
    }
    // There is no filter by member, so the sizes the tests expect take in the whole table.
    // Ordering by pev_codigo makes index 0 the first event and index 1 the one after it.
    Linhas eventos()
    {
        return LeLinhas(dm(), QStringLiteral("select pes_codigo, pev_evento, pev_texto, pev_mostratelacad, pev_tela "
                                             "from pessoaevento order by pev_codigo"));
    }
    // The column may come back as bytes or as a string; bytes are decoded as UTF-8, which the
    // accent in "SAÍDA" depends on.
    QString texto(const Linhas &l, int i, const char *c)
    {
        const QVariant v = l.valor(i, QString::fromLatin1(c));
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
};

TEST_F(Falecimentos, DependenteInformadoECancelado)
{
    const QString tela = QStringLiteral("FrmInformarFalecimento");
    Desfecho d = InformaFalecimento(dm(), Membro, 1, QStringLiteral("MARIA DA SILVA"), dados(), tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, FalecimentoInformado);
    const auto dep = CarregaFalecimento(dm(), Membro, 1);
    // Stops the test here if the row did not load, since the next lines dereference dep.
    ASSERT_TRUE(dep);
    EXPECT_EQ(dep->falecimento, QDate(2026, 12, 1));
    EXPECT_EQ(dep->local, QStringLiteral("CEMITERIO MUNICIPAL"));
    EXPECT_EQ(dep->saida, QStringLiteral("CAPELA CENTRAL"));
    EXPECT_EQ(dep->cidade, 1);
    EXPECT_FALSE(CarregaFalecimento(dm(), Membro, 0)->falecimento.isValid()) << "the holder's row is untouched";
    EXPECT_FALSE(CarregaFalecimento(dm(), Membro, 2)->falecimento.isValid());

    Linhas ev = eventos();
    ASSERT_EQ(ev.tamanho(), 1);
    // The event goes to the member, code 500, even though the death was recorded on dependant 1.
    EXPECT_EQ(ev.valor(0, "PES_CODIGO").toInt(), 500);
    EXPECT_EQ(ev.valor(0, "PEV_EVENTO").toString(), QStringLiteral("INFORME DE FALECIMENTO"));
    EXPECT_EQ(ev.valor(0, "PEV_MOSTRATELACAD").toInt(), 1);
    // The lines are parted by a bare \r, dates are written day first, and local and saída keep the
    // typed case that the row has just shown in capitals. The city is saved on the row but has no
    // line here.
    EXPECT_EQ(texto(ev, 0, "PEV_TEXTO"),
              QStringLiteral("DT.FALECIMENTO : 01/12/2026\rFALECIDO : MARIA DA SILVA\rDT.SEPULTAMENTO : 02/12/2026\r"
                             "HR.SEPULTAMENTO : 10:30\rLOCAL : cemiterio municipal\rSAÍDA : capela central\r"
                             "OBS : sem flores"));

    d = CancelaFalecimento(dm(), Membro, 1, QStringLiteral("MARIA DA SILVA"), tela);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.texto, FalecimentoCancelado);
    // One count covers all seven columns: a single one left filled, or emptied to 0 or '' instead
    // of null, brings it down to 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where pes_codigo = 500 and dep_codigo = 1 and "
                                   "dep_dtfalecimento is null and dep_dtsepultamento is null and dep_hrsepultamento is null "
                                   "and dep_localsepultamento is null and cid_sepultamento is null and "
                                   "dep_feretrosairasepultamento is null and dep_obssepultamento is null")),
              1);
    // Undoing adds a second event and leaves the first in place. Only the inform carries
    // pev_mostratelacad 1; the cancellation has 0.
    ev = eventos();
    ASSERT_EQ(ev.tamanho(), 2);
    EXPECT_EQ(ev.valor(1, "PEV_EVENTO").toString(), QStringLiteral("CANCELAMENTO DE INFORME DE FALECIMENTO"));
    EXPECT_EQ(ev.valor(1, "PEV_MOSTRATELACAD").toInt(), 0);
    EXPECT_EQ(texto(ev, 1, "PEV_TEXTO"), QStringLiteral("FALECIDO : MARIA DA SILVA")) << "texts are stored trimmed";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_situacao = 1")), 1)
        << "no status changes";
}

TEST_F(Falecimentos, TitularERecusas)
{
    ASSERT_TRUE(InformaFalecimento(dm(), Membro, 0, QStringLiteral("JOSE DA SILVA"), dados(), {}).ok());
    EXPECT_EQ(CarregaFalecimento(dm(), Membro, 0)->hora, QStringLiteral("10:30"));
    EXPECT_FALSE(CarregaFalecimento(dm(), Membro, 1)->falecimento.isValid());

    // Two fields are missing at once, and the refusal must name both in one message instead of
    // stopping at the first.
    DadosFalecimento faltando = dados();
    faltando.local.clear();
    faltando.cidade = 0;
    Desfecho d = InformaFalecimento(dm(), Membro, 2, QStringLiteral("PEDRO"), faltando, {});
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("[Local]")) && d.texto.contains(QStringLiteral("[Cidade]")));
    // A contract of nobody: refused, no event left behind.
    d = InformaFalecimento(dm(), 999, 0, QStringLiteral("NINGUEM"), dados(), {});
    EXPECT_EQ(d.texto, QStringLiteral("Associado não encontrado."));
    // Cancelling for dependant 3 of an unknown member gets the member's message, the same as
    // informing does for the holder.
    d = CancelaFalecimento(dm(), 999, 3, QStringLiteral("NINGUEM"), {});
    EXPECT_EQ(d.texto, QStringLiteral("Associado não encontrado."));
    // The one event is that of the accepted call at the top, so the three refused calls wrote
    // none.
    EXPECT_EQ(eventos().tamanho(), 1);
}

// A text pasted longer than its column is kept cut, and so is it in the
// event: a sign beyond the cut, never stored, refuses nothing. One the
// database cannot hold within what is kept is refused naming its field, and
// nothing is written.
TEST_F(Falecimentos, TextoColadoGuardadoComoCabeERecusaNomeiaOCampo)
{
    DadosFalecimento longo = dados();
    // The column keeps 5000 characters, so the 5000 x fill it and the emoji falls past the cut.
    longo.obs = QString(5000, u'x') + QStringLiteral(" 👍 obrigado");
    // Here the arrow is character 5000, the last one kept, and "capela" is lost. It is stored as
    // '-' instead of being refused, as the event text checked below shows.
    longo.saida = QString(4999, u's') + QStringLiteral("→ capela");
    const Desfecho ok = InformaFalecimento(dm(), Membro, 1, QStringLiteral("MARIA DA SILVA"), longo, {});
    ASSERT_TRUE(ok.ok()) << ok.texto.toStdString();
    // char_length counts characters, not bytes, which is the measure the cut is made in.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where pes_codigo = 500 and dep_codigo = 1 and "
                                   "char_length(dep_obssepultamento) = 5000")),
              1);
    const Linhas ev = eventos();
    ASSERT_EQ(ev.tamanho(), 1);
    EXPECT_TRUE(texto(ev, 0, "PEV_TEXTO").endsWith(QStringLiteral("\rOBS : ") + QString(5000, u'x')));
    EXPECT_TRUE(texto(ev, 0, "PEV_TEXTO").contains(QStringLiteral("\rSAÍDA : ") + QString(4999, u's') + u'-'));

    struct Caso {
        const char *campo;
        std::function<void(DadosFalecimento &)> muda;
    };
    // Each sign stands near the text's start, well inside what is kept, so the cut cannot drop it
    // before it is checked.
    const Caso casos[] = {
        {"Local", [](DadosFalecimento &d) { d.local = QStringLiteral("cemitério ★ da paz"); }},
        {"Saída", [](DadosFalecimento &d) { d.saida = QStringLiteral("capela 😀"); }},
        {"Obs", [](DadosFalecimento &d) { d.obs = QStringLiteral("pagar em €"); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        DadosFalecimento d = dados();
        c.muda(d);
        // The holder's row has had no death so far in this test, so an invalid date after the call
        // shows that nothing was written. The event count stays at 1, from the dependant's
        // accepted call above.
        const Desfecho r = InformaFalecimento(dm(), Membro, 0, QStringLiteral("JOSE DA SILVA"), d, {});
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.campos, QStringList{QString::fromUtf8(c.campo)});
        EXPECT_TRUE(r.texto.contains(QStringLiteral("no campo \"%1\"").arg(QString::fromUtf8(c.campo))))
            << r.texto.toStdString();
        EXPECT_FALSE(CarregaFalecimento(dm(), Membro, 0)->falecimento.isValid());
        EXPECT_EQ(eventos().tamanho(), 1);
    }
}

// The member's editor is saving him or a dependant, the row held, when a
// death is informed or undone on it: the write waits for the save and runs
// again instead of failing on the held row; both stay.
TEST_F(Falecimentos, EsperamASalvaDoCadastroEGuardamAsDuas)
{
    struct Caso {
        const char *nome;
        const char *salva;  // the editor's save
        std::function<Desfecho()> escreve;
        const char *conferencia;
    };
    // The order matters: "cancelamento" undoes the death that "dependente" has just written. Run
    // first, it would find the column null already and its check would prove little.
    const Caso casos[] = {
        {"titular", "update pessoa set pes_fone = '(44) 3030-3030' where pes_codigo = 500 and pes_natureza = 1",
         [&] { return InformaFalecimento(dm(), Membro, 0, QStringLiteral("JOSE DA SILVA"), dados(), {}); },
         "select count(*) from pessoa where pes_codigo = 500 and pes_natureza = 1 and pes_fone = '(44) 3030-3030' "
         "and pes_dtfalecimento = '2026-12-01'"},
        {"dependente", "update dependente set dep_nome = 'MARIA S.' where pes_codigo = 500 and dep_codigo = 1",
         [&] { return InformaFalecimento(dm(), Membro, 1, QStringLiteral("MARIA DA SILVA"), dados(), {}); },
         "select count(*) from dependente where pes_codigo = 500 and dep_codigo = 1 and dep_nome = 'MARIA S.' "
         "and dep_dtfalecimento = '2026-12-01'"},
        {"cancelamento", "update dependente set dep_nome = 'MARIA' where pes_codigo = 500 and dep_codigo = 1",
         [&] { return CancelaFalecimento(dm(), Membro, 1, QStringLiteral("MARIA DA SILVA"), {}); },
         "select count(*) from dependente where pes_codigo = 500 and dep_codigo = 1 and dep_nome = 'MARIA' "
         "and dep_dtfalecimento is null"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The editor's save runs through a TDm of its own, and segura() must confirm it before the
        // death is written; otherwise there would be nothing to wait for.
        GravacaoEmCurso cadastro(
            banco(), dm(), [&](TDm &b) { b.executa(QString::fromUtf8(c.salva)); }, QStringLiteral("update"));
        ASSERT_TRUE(cadastro.segura()) << cadastro.erro().toStdString();
        const Desfecho d = c.escreve();
        EXPECT_TRUE(cadastro.libera()) << "the write did not meet the save: " << cadastro.erro().toStdString();
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        // Each query asks for the editor's column and the death column in the same row, so either
        // write overrunning the other gives 0.
        EXPECT_EQ(conta(QString::fromUtf8(c.conferencia)), 1);
    }
}

TEST_F(Falecimentos, ObitosDoPeriodo)
{
    // The holder is marked deleted and his status set to 0, yet the period must still list him and
    // his dependants.
    executa("update pessoa set pes_excluido = 1, pes_situacao = 0 where pes_codigo = 500");
    // The name passed is "X", but the list expects JOSE DA SILVA: the name comes from the person's
    // row, not from the call.
    for (int dep : {0, 1, 2}) ASSERT_TRUE(InformaFalecimento(dm(), Membro, dep, QStringLiteral("X"), dados(), {}).ok());
    DadosFalecimento fora = dados();
    // One day before the period asked for below, so this death must stay out of the three.
    fora.falecimento = QDate(2026, 11, 30);
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) values (501, 1, 1501, 'FORA')");
    ASSERT_TRUE(InformaFalecimento(dm(), 501, 0, QStringLiteral("FORA"), fora, {}).ok());

    // The three deaths fall on 01/12, the first day of the period, which is therefore included.
    // The holder comes before the dependants.
    const auto linhas = ObitosPeriodo(dm(), QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].tipo, QStringLiteral("TITULAR"));
    EXPECT_EQ(linhas[0].nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(linhas[1].tipo, QStringLiteral("DEPENDENTE"));
    EXPECT_EQ(linhas[2].contrato, Contrato);
    // The death of 30/11 falls on the last day of this period, so the end is included too.
    EXPECT_EQ(ObitosPeriodo(dm(), QDate(2026, 11, 1), QDate(2026, 11, 30)).size(), 1);
}

}  // namespace
}  // namespace velkor::teste

/*
 * Runs the company, stamp and history tools of the admin module against a Firebird database and
 * reads the tables back afterwards, so a result object that claims success is not enough to pass.
 * Tests seed members and titles through the fixture, call a tool on dm() and then compare rows.
 * Where a fix has a batch and a row-by-row mode, both are held to the same outcome. Failure tests
 * keep a second connection's transaction open on a row the tool needs, and check that the partial
 * work is undone and the failure reported. The last test releases such a row during the run and
 * expects both changes to be kept.
 */
#include "fixturemanutencao.h"
#include "gravacaoemcurso.h"

#include "admin/manutencao.h"
#include "core/base/mensagem.h"

#include <functional>

using namespace velkor;
using velkor::teste::Manutencao;

// Runs the member-company fix in both modes over the same rows. A member takes the collector's
// company only if there is one to take: 100 goes from 1 to 2 and 103 from 1 to 3, while 101, 102
// and 104 stay in 1, each for a different reason.
TEST_F(Manutencao, EmpresaDoAssociadoPeloCobradorNasDuasVariantes)
{
    // The insert names no company, which sets collector 13 apart from the collector of member 101,
    // who is in company 0. In SQL a null passes neither an equality nor an inequality test, so a
    // condition that handles 0 does not by itself handle this row.
    exec(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (13, 'SEM EMPRESA NENHUMA')"));
    associado(104, 13, 0);
    for (ModoCorrecao modo : {ModoCorrecao::Lote, ModoCorrecao::PorLinha}) {
        // Both modes work on the same database. Without this reset the second mode would start
        // from rows the first had already corrected, and the company checks would pass without it
        // having written anything.
        exec(QStringLiteral("update pessoa set emp_codigo = 1"));
        std::vector<QString> fases;
        Progresso p;
        p.fase = [&](const QString &t) { fases.push_back(t); };
        const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaAssociado, modo, p);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.mensagem, QStringLiteral("Cadastro atualizado com sucesso."));
        EXPECT_EQ(fases.front(), QStringLiteral("Atualizando cadastro de associados"));
        EXPECT_EQ(empresaPessoa(100), 2);
        EXPECT_EQ(empresaPessoa(101), 1) << "collector in company 0: company kept";
        EXPECT_EQ(empresaPessoa(104), 1) << "collector without company: company kept";
        EXPECT_EQ(empresaPessoa(102), 1) << "no collector: company kept";
        EXPECT_EQ(empresaPessoa(103), 3);
        // A person's code is unique only together with pes_natureza, 1 for members and 2 for this
        // supplier. An update filtered by pes_codigo alone would move the supplier too.
        EXPECT_EQ(empresaPessoa(100, 2), 1) << "the supplier with the same code is untouched";
        if (modo == ModoCorrecao::PorLinha) {
            // Row-by-row mode leaves a numbered trail with the statement for each row it changed,
            // and members that keep their company add no entry. The size is asserted, not just
            // expected, because the next check indexes the list.
            ASSERT_EQ(r.rastro.size(), 2);
            EXPECT_EQ(r.rastro[0],
                      QStringLiteral("1 - update pessoa set emp_codigo = 2 where pes_natureza = 1 and pes_codigo = 100"));
        } else {
            EXPECT_TRUE(r.rastro.isEmpty());
        }
    }
}

// The company comes from the member's collector and not from the member's own row: member 100 is
// still in company 1 here, yet title 1 ends in 2. A title whose collector offers no company keeps
// the one it had and must not be left null.
TEST_F(Manutencao, EmpresaDaMensalidadeSoDosAssociados)
{
    exec(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (13, 'SEM EMPRESA NENHUMA')"));
    associado(104, 13, 0);
    // The arguments are title code, person code, person kind and desk. Desk 0 makes an open title,
    // any other desk one settled there.
    titulo(1, 100, 1, 0);
    titulo(2, 100, 2, 0);  // the supplier's receivable title
    titulo(3, 102, 1, 0);
    titulo(4, 101, 1, 0);  // collector in company 0
    titulo(5, 101, 1, 1);  // paid
    titulo(6, 104, 1, 0);  // collector without company
    // Nothing resets the titles between the two passes, so the row-by-row pass also shows that
    // running over titles already corrected leaves them as they are.
    for (ModoCorrecao modo : {ModoCorrecao::Lote, ModoCorrecao::PorLinha}) {
        const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaMensalidade, modo);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(empresaTitulo(1), 2);
        EXPECT_EQ(empresaTitulo(2), 1);
        EXPECT_EQ(empresaTitulo(3), 1);
        EXPECT_EQ(empresaTitulo(4), 1);
        EXPECT_EQ(empresaTitulo(5), 1);
        EXPECT_EQ(empresaTitulo(6), 1);
        EXPECT_FALSE(valor(QStringLiteral("select emp_codigo from recpag where rpg_codigo = 6")).isNull());
    }
}

// The stamp is the desk owner's code in three digits, then the name: desk 1 gives 010 - MARIA and
// desk 3 gives 012 - JOAO. Title 3 was settled in a desk whose owner is gone and gets the fixed
// 000 text. Title 2 already has a stamp, so three of the four rows count as changed.
TEST_F(Manutencao, MicrologPreencheSoCarimbosVaziosEDuasVezesNaoMudaNada)
{
    titulo(1, 100, 1, 1);
    titulo(2, 100, 1, 1, QStringLiteral("005 - OUTRO"));
    titulo(3, 101, 1, 2);
    titulo(4, 101, 1, 3);
    const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::Lote);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.alteradas, 3);
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));
    EXPECT_EQ(microlog(2), QStringLiteral("005 - OUTRO"));
    EXPECT_EQ(microlog(3), QStringLiteral("000 - COLAB. EXCLUIDO"));
    EXPECT_EQ(microlog(4), QStringLiteral("012 - JOAO"));

    // The repeat uses the other mode over what the batch stamped. Zero changed rows means both
    // modes agree on what an empty stamp is, and that the 000 text written to title 3 counts as
    // filled.
    const ResultadoManutencao denovo = ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::PorLinha);
    ASSERT_TRUE(denovo.ok);
    EXPECT_EQ(denovo.alteradas, 0);
}

// This tool differs from the microlog fix on title 3: with the desk's owner gone it leaves the
// stamp empty instead of writing the 000 text.
TEST_F(Manutencao, CorrecaoDosNomesNaoSobrescreveCarimboPreenchido)
{
    titulo(1, 100, 1, 1);
    titulo(2, 100, 1, 1, QStringLiteral("005 - OUTRO"));
    titulo(3, 101, 1, 2);  // desk whose owner is gone: left alone
    titulo(4, 101, 1, 0);  // open title, no desk
    std::vector<QString> passos;
    Progresso p;
    p.passo = [&](const QString &t, int, int) { passos.push_back(t); };
    const ResultadoManutencao r = CorrigeNomesParcelas(dm(), p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Finalizada com sucesso."));
    // The progress counts the rows or steps gone through, not the stamps written: it reaches 2 of
    // 2 although title 1 is the only one whose stamp changes.
    EXPECT_EQ(passos, (std::vector<QString>{QStringLiteral("Atualizando 1 de 2"), QStringLiteral("Atualizando 2 de 2")}));
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));
    EXPECT_EQ(microlog(2), QStringLiteral("005 - OUTRO"));
    EXPECT_TRUE(microlog(3).isEmpty());
    EXPECT_TRUE(microlog(4).isEmpty());
}

// Title 5 (80,00) paid 50,00 in desk 3 and absorbed by a renegotiation
// afterwards: it was settled there all the same and gets the desk's stamp.
TEST_F(Manutencao, CorrecaoDosNomesCarimbaOPagoDeTituloRenegociadoDepois)
{
    titulo(5, 100, 1, 3, {}, 80);
    // The renegotiation changes the type and the grouping but leaves desk 3 on the title. A
    // selection that went by type alone would skip it and leave the stamp empty.
    exec(QStringLiteral("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 5"));
    const ResultadoManutencao r = CorrigeNomesParcelas(dm());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(microlog(5), QStringLiteral("012 - JOAO"));
}

// Each fix stands alone: the first meets the held member and is rolled back whole, the second does
// not need that row and succeeds. The summary names the fix that failed and leaves out the one
// that worked.
TEST_F(Manutencao, CorrecaoQueFalhaEDesfeitaEInformadaComoFalha)
{
    auto outra = travaAssociado(103);
    const auto resultados = ExecutaManutencaoEmpresa(dm(), {0, 2});
    ASSERT_EQ(resultados.size(), 2u);
    EXPECT_FALSE(resultados[0].resultado.ok);
    EXPECT_EQ(resultados[0].resultado.alteradas, 0);
    EXPECT_TRUE(resultados[0].resultado.erro.contains(QStringLiteral("registro está em uso")));
    EXPECT_EQ(empresaPessoa(100), 1) << "rows before the failing one were undone";
    EXPECT_EQ(empresaPessoa(101), 1);
    EXPECT_TRUE(resultados[1].resultado.ok) << "the next fix still ran";
    const QString resumo = ResumoManutencaoEmpresa(resultados);
    EXPECT_NE(resumo, QStringLiteral("Base de dados atualizada com sucesso."));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Empresa do associado FB 2.5")));
    EXPECT_FALSE(resumo.contains(QStringLiteral("Microlog")));
    // The held row has to be let go before the full run below, or the first fix would fail on it
    // again and the summary could not report success.
    outra->CancelaTransacao();

    EXPECT_EQ(ResumoManutencaoEmpresa(ExecutaManutencaoEmpresa(dm(), {0, 1, 2, 3, 4, 5})),
              QStringLiteral("Base de dados atualizada com sucesso."));
}

TEST_F(Manutencao, TransferenciaMoveAssociadoETitulosPendentes)
{
    titulo(1, 100, 1, 0);          // open
    titulo(2, 100, 1, 1);          // settled in desk 1
    titulo(3, 100, 2, 0);          // the supplier's, same code
    // The lookup number is not pes_codigo: 5100 finds member 100, and 5103 is the number of member
    // 103.
    const auto a = BuscaAssociadoTransferencia(dm(), 5100);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->codigo, 100);
    EXPECT_EQ(a->nomeEmpresa, QStringLiteral("EMPRESA 1"));
    EXPECT_FALSE(BuscaAssociadoTransferencia(dm(), 5103)) << "deleted member";

    // The member is already in company 1, so the request is refused with a message. The same
    // loaded record then serves for the real transfer, which shows the refusal left it usable.
    const ResultadoManutencao mesma = TransfereAssociadoEmpresa(dm(), *a, 1, QStringLiteral("EMPRESA 1"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    EXPECT_FALSE(mesma.ok);
    EXPECT_EQ(mesma.mensagem, QStringLiteral("Selecione uma empresa diferente para transferir o associado."));

    // Open titles follow the member, so title 1 goes to 3. Title 2 was settled under company 1 and
    // title 3 belongs to another kind of person, so both stay. The move is also recorded as an
    // event of the member.
    const ResultadoManutencao r = TransfereAssociadoEmpresa(dm(), *a, 3, QStringLiteral("EMPRESA 3"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("O Associado ASSOCIADO 100 foi transferido para a empresa EMPRESA 3 com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 3);
    EXPECT_EQ(empresaTitulo(1), 3);
    EXPECT_EQ(empresaTitulo(2), 1) << "settled title keeps its company";
    EXPECT_EQ(empresaTitulo(3), 1);
    EXPECT_EQ(valor(QStringLiteral("select pev_evento from pessoaevento where pes_codigo = 100")).toString(),
              QStringLiteral("TRANSFERÊNCIA ENTRE EMPRESA"));
}

// Company, titles and event are one unit of work. With the member's row held, none of the three
// may remain, while the error log, which must outlive the rollback, names the screen passed as the
// last argument.
TEST_F(Manutencao, TransferenciaQueFalhaNaoDeixaNada)
{
    titulo(1, 100, 1, 0);
    const auto a = BuscaAssociadoTransferencia(dm(), 5100);
    ASSERT_TRUE(a);
    auto outra = travaAssociado(100);
    const ResultadoManutencao r = TransfereAssociadoEmpresa(dm(), *a, 2, QStringLiteral("EMPRESA 2"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Erro ao transferir associado. ")));
    outra->CancelaTransacao();
    EXPECT_EQ(empresaPessoa(100), 1);
    EXPECT_EQ(empresaTitulo(1), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento")).toInt(), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("FrmTransfAssociadoEmpresa")));
}

// Deleted members are treated differently from the EmpresaAssociado fix: member 103 stays in
// company 1 here, whereas the fix moves it to 3.
TEST_F(Manutencao, EmpresaPeloCobradorIgnoraCobradorSemEmpresaEExcluidos)
{
    const ResultadoManutencao r = AtualizaEmpresaPeloCobrador(dm());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Dados atualizados com sucesso."));
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(empresaPessoa(100), 2);
    EXPECT_EQ(empresaPessoa(101), 1) << "collector without company";
    EXPECT_EQ(empresaPessoa(103), 1) << "deleted member";
    // A collector code that does not exist reads as company 0, the same value a collector without
    // company carries.
    EXPECT_EQ(EmpresaDoColaborador(dm(), 999), 0);

    // The first run left member 100 in company 2. Back in 1, the row needs a change again, so the
    // second run has to write it and meets the lock.
    exec(QStringLiteral("update pessoa set emp_codigo = 1"));
    auto outra = travaAssociado(100);
    const ResultadoManutencao falha = AtualizaEmpresaPeloCobrador(dm());
    EXPECT_FALSE(falha.ok);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Erro ao atualizar dados."));
    EXPECT_TRUE(falha.erro.contains(QStringLiteral("pes_codigo = 100")));
    outra->CancelaTransacao();
}

// The copy goes from pes_observacao to pes_vobs and from pes_historico to pes_vhistorico. A note
// of 12000 characters is cut to 9999, and the apostrophe becomes an acute accent on the way.
TEST_F(Manutencao, CopiaDasNotasCortaEm9999)
{
    exec(QStringLiteral("update pessoa set pes_observacao = ?, pes_historico = ? where pes_codigo = 100 and pes_natureza = 1"),
         {QString(12000, u'A'), QStringLiteral("d'agua")});
    const ResultadoManutencao r = CopiaHistorico(dm());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Histórico atualizado com sucesso."));
    EXPECT_EQ(valor(QStringLiteral("select char_length(pes_vobs) from pessoa where pes_codigo = 100 and pes_natureza = 1")).toInt(),
              9999);
    EXPECT_EQ(valor(QStringLiteral("select pes_vhistorico from pessoa where pes_codigo = 100 and pes_natureza = 1")).toString(),
              QStringLiteral("d´agua"));
    // A member without a note keeps a null copy, not an empty text.
    EXPECT_TRUE(valor(QStringLiteral("select pes_vobs from pessoa where pes_codigo = 101 and pes_natureza = 1")).isNull());
}

// Title 1 and member 100 are not held, so a tool may well have written them before it reaches a
// held row. They are the rows checked after each failure, since a partial write would show there.
TEST_F(Manutencao, CadaFerramentaQueFalhaNaoMudaNadaEDizQueFalhou)
{
    titulo(1, 100, 1, 1);  // paid in desk 1, no stamp
    titulo(2, 101, 1, 1);
    titulo(3, 103, 1, 0);  // the title-company fix's row (101's collector has no company)
    exec(QStringLiteral("update pessoa set pes_observacao = 'NOTA' where pes_natureza = 1"));
    // The call is stored as a function because the tools must run after the other connection has
    // taken its rows, not while the table is being built.
    struct Caso {
        const char *nome;
        std::function<ResultadoManutencao()> roda;
    };
    const std::vector<Caso> casos = {
        {"copia de historico", [&] { return CopiaHistorico(dm()); }},
        {"nomes das parcelas", [&] { return CorrigeNomesParcelas(dm()); }},
        {"empresa da mensalidade", [&] {
             return ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaMensalidade, ModoCorrecao::PorLinha);
         }},
        {"microlog", [&] { return ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::Lote); }},
    };
    // Another workstation holds the second and third titles and the last member.
    firebird::defineEsperaBloqueio(0);
    // This transaction stays open for the whole loop, so each tool meets the same held rows.
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    outra->executa(QStringLiteral("update recpag set rpg_historico = 'X' where rpg_codigo in (2, 3)"));
    // Setting the name to itself alters no data, but the update still holds the row until the
    // transaction ends.
    outra->executa(QStringLiteral("update pessoa set pes_nome = pes_nome where pes_natureza = 1 and pes_codigo = 103"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoManutencao r = c.roda();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.alteradas, 0);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_TRUE(microlog(1).isEmpty());
        EXPECT_EQ(empresaTitulo(1), 1);
        EXPECT_TRUE(valor(QStringLiteral("select pes_vobs from pessoa where pes_codigo = 100 and pes_natureza = 1")).isNull());
    }
    outra->CancelaTransacao();
}

// A member's (or a title's) editor is saving while a tool runs over its row:
// the tool waits for the save and runs again instead of failing on the held
// row, and both changes stay.
TEST_F(Manutencao, FerramentaEsperaASalvaDoCadastroEGuardaAsDuas)
{
    titulo(1, 100, 1, 1);  // paid in desk 1, no stamp
    exec(QStringLiteral("update pessoa set pes_observacao = 'NOTA' where pes_codigo = 100 and pes_natureza = 1"));
    // Plays the member's editor: it locks the row, then writes only the e-mail, a column apart
    // from those the tools set, so the two changes can be told from each other afterwards.
    const auto salvaAssociado = [](TDm &b) {
        const QString membro = QStringLiteral(" where pes_codigo = 100 and pes_natureza = 1");
        b.executa(QStringLiteral("select pes_codigo from pessoa") + membro + QStringLiteral(" with lock"));
        b.executa(QStringLiteral("update pessoa set pes_email = 'NOVO@X.COM'") + membro);
    };
    // Each member case appends its own condition after the final "and". The count is 1 only if the
    // editor's e-mail and the tool's value are on the same row.
    const QString doAssociado = QStringLiteral("select count(*) from pessoa where pes_codigo = 100 and pes_natureza = 1 "
                                               "and pes_email = 'NOVO@X.COM' and ");
    struct Caso {
        const char *nome;
        std::function<void(TDm &)> outraMesa;
        const char *espera;  // the tool's statement that meets the row
        std::function<ResultadoManutencao()> roda;
        QString conferencia;  // both changes, counted 1
    };
    const Caso casos[] = {
        {"empresa pelo cobrador", salvaAssociado, "update pessoa set emp_codigo",
         [&] { return AtualizaEmpresaPeloCobrador(dm()); }, doAssociado + QStringLiteral("emp_codigo = 2")},
        {"empresa do associado (lote)", salvaAssociado, "update pessoa set emp_codigo",
         [&] { return ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaAssociado, ModoCorrecao::Lote); },
         doAssociado + QStringLiteral("emp_codigo = 2")},
        {"empresa do associado (por linha)", salvaAssociado, "update pessoa set emp_codigo",
         [&] { return ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaAssociado, ModoCorrecao::PorLinha); },
         doAssociado + QStringLiteral("emp_codigo = 2")},
        {"transferência", salvaAssociado, "update pessoa set emp_codigo",
         [&] {
             // The member is looked up when the case runs, so the record carries the company set
             // by the reset at the top of the loop.
             return TransfereAssociadoEmpresa(dm(), *BuscaAssociadoTransferencia(dm(), 5100), 3,
                                              QStringLiteral("EMPRESA 3"), QStringLiteral("FrmTransfAssociadoEmpresa"));
         },
         doAssociado + QStringLiteral("emp_codigo = 3")},
        {"cópia do histórico", salvaAssociado, "update pessoa set pes_vobs", [&] { return CopiaHistorico(dm()); },
         doAssociado + QStringLiteral("pes_vobs = 'NOTA'")},
        {"nomes das parcelas",
         [](TDm &b) { b.executa(QStringLiteral("update recpag set rpg_historico = 'EDITADA' where rpg_codigo = 1")); },
         "update recpag set rpg_microlog", [&] { return CorrigeNomesParcelas(dm()); },
         QStringLiteral("select count(*) from recpag where rpg_codigo = 1 and rpg_historico = 'EDITADA' and "
                        "rpg_microlog = '010 - MARIA'")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Earlier cases leave member 100 in company 2. Back in 1, each company tool has a change
        // to make and must write the held row.
        exec(QStringLiteral("update pessoa set emp_codigo = 1 where pes_natureza = 1"));
        // The order matters: the editor must hold its row before the tool starts, which segura()
        // confirms, and libera() afterwards tells whether the tool really reached it. Without that
        // second check a tool that skipped the row could pass as one that waited.
        teste::GravacaoEmCurso editor(banco(), dm(), c.outraMesa, QString::fromLatin1(c.espera));
        ASSERT_TRUE(editor.segura()) << editor.erro().toStdString();
        const ResultadoManutencao r = c.roda();
        EXPECT_TRUE(editor.libera()) << "the tool did not meet the save: " << editor.erro().toStdString();
        EXPECT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(valor(c.conferencia).toInt(), 1);
    }
}

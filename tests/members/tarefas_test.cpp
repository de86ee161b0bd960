// Tasks: the lists of the logged staff member, finishing, booklets printed
// from tasks through the member printouts, and the welcome SMS sent through
// the configured gateway (a local HTTP server).

#include "fixtureparcelas.h"
#include "servidorhttp.h"

#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "members/impressoassociado.h"
#include "members/tarefas.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Creates tasks for the fixture's member and for 501, who is inserted without fees; that makes 501
// the case in which a booklet has nothing to print.
class Tarefas : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        insereMembro(501, QStringLiteral("MARIA SOUZA"));
    }
    // Inserts an unfinished task and returns its code. The tests use type 1 for booklets, 2 for
    // the tablet's history and 3 for its rescheduling. The codes come from a generator, so tests
    // must keep the returned value and not assume a number.
    qint64 tarefa(int tipo, int colaborador, qint64 membro, const QDate &criacao, const char *hora = "08:00")
    {
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_tarefa"));
        dm().executa(QStringLiteral("insert into tarefa (tar_codigo, tar_tipo, col_codigo, pes_codigo, rpg_codigo, "
                                    "tar_descricao, tar_dtcriacao, tar_hrcriacao) values (?, ?, ?, ?, 10, ?, ?, ?)"),
                     {c, tipo, colaborador, membro, QStringLiteral("CARNÊ %1").arg(membro), criacao,
                      QString::fromLatin1(hora)});
        return c;
    }
    // A task is open for as long as its finishing date is null.
    bool aberta(qint64 t)
    {
        return campo(QStringLiteral("select tar_dtfinalizacao from tarefa where tar_codigo = ?"), {t}).isNull();
    }
    // Keeps the order of the loaded list, so comparing the codes checks the sorting as well as the
    // content.
    static QList<qint64> codigos(const Linhas &l)
    {
        QList<qint64> r;
        for (int i = 0; i < l.tamanho(); ++i) r << l.valor(i, QStringLiteral("TAR_CODIGO")).toLongLong();
        return r;
    }
};

TEST_F(Tarefas, ListasDoColaboradorEFinalizacao)
{
    // The later task is created first, so an order by code would put it first. The other has the
    // earlier date but the later hour, 09:00 against 08:00, which shows that the date is compared
    // before the hour.
    const qint64 segunda = tarefa(1, 3, Membro, QDate(2027, 1, 2));
    const qint64 primeira = tarefa(1, 3, 501, QDate(2027, 1, 1), "09:00");
    tarefa(1, 21, Membro, QDate(2027, 1, 1));  // another staff member's
    const qint64 reagendamento = tarefa(3, 3, Membro, QDate(2027, 1, 1));
    const qint64 historico = tarefa(2, 3, 501, QDate(2027, 1, 1));
    EXPECT_EQ(codigos(CarregaTarefasCarne(dm(), 3)), (QList<qint64>{primeira, segunda}));
    EXPECT_EQ(codigos(CarregaTarefasTablet(dm(), 3, tarefa::ReagendamentoTablet)), QList<qint64>{reagendamento});
    const Linhas h = CarregaTarefasTablet(dm(), 3, tarefa::HistoricoTablet);
    ASSERT_EQ(codigos(h), QList<qint64>{historico});
    EXPECT_EQ(h.valor(0, QStringLiteral("PES_NOME")).toString(), QStringLiteral("MARIA SOUZA"));

    EXPECT_TRUE(FinalizaTarefa(dm(), segunda));
    EXPECT_FALSE(aberta(segunda));
    // The finishing hour is stored as five characters, the length of "08:00".
    EXPECT_EQ(campo(QStringLiteral("select tar_hrfinalizacao from tarefa where tar_codigo = ?"), {segunda})
                  .toString()
                  .size(),
              5);
    EXPECT_FALSE(FinalizaTarefa(dm(), segunda));  // already finished: the finishing time stays
    // An unknown code gives the same false as a task already finished, not an error.
    EXPECT_FALSE(FinalizaTarefa(dm(), 999));
    EXPECT_TRUE(FinalizaTarefa(dm(), reagendamento));
    // A finished task leaves the list, and the one still open remains.
    EXPECT_EQ(codigos(CarregaTarefasCarne(dm(), 3)), QList<qint64>{primeira});
    EXPECT_TRUE(CarregaTarefasTablet(dm(), 3, tarefa::ReagendamentoTablet).vazio());
}

TEST_F(Tarefas, CarnesDasTarefasChegamAImpressao)
{
    // Three monthly fees, due on the 10th of January, February and March 2027. Only this member
    // gets them, and with 12 instalments per booklet they fit in one.
    for (int i = 1; i <= 3; ++i) titulo(10, i, 1, 1, QDate(2027, 1, 10).addMonths(i - 1));
    const qint64 t1 = tarefa(1, 3, Membro, QDate(2027, 1, 1));
    const qint64 t2 = tarefa(1, 3, 501, QDate(2027, 1, 1));
    sessao().InfoCfg.Cfg_QtdePclImpCarne = 12;
    sessao().InfoUsuario.Usr_impCarne = QStringLiteral("CARNES");
    std::vector<relatorio::DestinoImpressao> emitidos;
    // Takes the documents that would go to the printer and keeps where each was to go. The
    // function refers to a local list, so it is removed again right after the printing.
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &, const relatorio::DestinoImpressao &d) { emitidos.push_back(d); });
    std::vector<std::pair<qint64, int>> pedidos;
    // Notes each request before passing it to the real printing, so the test can tell a booklet
    // that was asked for from one that came out.
    const auto imprime = [&](qint64 membro, int documento) {
        pedidos.emplace_back(membro, documento);
        return ImprimeCarneAssociado(dm(), membro, documento);
    };

    // layout 7 prints document 14
    const ResultadoCarnes r = ImprimeCarnesTarefas(
        dm(), {{t1, Membro, QStringLiteral("CARNÊ JOSE")}, {t2, 501, QStringLiteral("CARNÊ MARIA")}}, 7, imprime);
    relatorio::DefineDesvioImpressao({});
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_EQ(r.finalizadas, QList<qint64>{t1});
    // Both members were asked for, in the order of the tasks, including the one for whom nothing
    // was printed.
    EXPECT_EQ(pedidos, (std::vector<std::pair<qint64, int>>{{Membro, 14}, {501, 14}}));
    ASSERT_EQ(emitidos.size(), 1u);  // member 501 has no open fees: nothing to print, his task stays open
    EXPECT_EQ(emitidos[0].impressora, QStringLiteral("CARNES"));
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE CARNÊ")), QStringLiteral("JOSE DA SILVA"));
    EXPECT_FALSE(aberta(t1));
    EXPECT_TRUE(aberta(t2));
    // The notice names only the task left open, by the description passed in with it, and gives
    // the reason.
    EXPECT_EQ(r.aviso, QStringLiteral("Essas tarefas continuam pendentes:\nCARNÊ MARIA: o associado não possui "
                                      "mensalidades em aberto.\nPara finalizar uma tarefa sem imprimir o carnê, use "
                                      "\"Baixar\"."));
}

// A booklet that throws must not stop the batch: the first task is reported as failed and stays
// open, while the second is printed and finished.
TEST_F(Tarefas, CarneQueFalhaDeixaATarefaAberta)
{
    const qint64 t1 = tarefa(1, 3, Membro, QDate(2027, 1, 1));
    const qint64 t2 = tarefa(1, 3, 501, QDate(2027, 1, 1));
    const auto imprime = [&](qint64 membro, int) {
        if (membro == Membro) throw std::runtime_error("impressora desligada");
        return SaidaCarne::Impresso;
    };
    const ResultadoCarnes r = ImprimeCarnesTarefas(dm(), {{t1, Membro, {}}, {t2, 501, {}}}, 1, imprime);
    EXPECT_EQ(r.falhas, QList<qint64>{t1});
    // An error is reported in falhas alone; the notice is for booklets that ended without an error
    // but were not printed.
    EXPECT_TRUE(r.aviso.isEmpty());
    EXPECT_TRUE(aberta(t1));
    EXPECT_FALSE(aberta(t2));

    // layout 0 ("MATRICIAL") prints nothing, so it finishes nothing
    bool chamou = false;
    // The printing function would report success, so a task finished here could only come from
    // calling it; it must not be called at all.
    const ResultadoCarnes matricial = ImprimeCarnesTarefas(dm(), {{t1, Membro, {}}}, 0, [&](qint64, int) {
        chamou = true;
        return SaidaCarne::Impresso;
    });
    EXPECT_FALSE(chamou);
    EXPECT_TRUE(aberta(t1));
    EXPECT_TRUE(matricial.finalizadas.isEmpty());
    EXPECT_EQ(matricial.aviso, QStringLiteral("O leiaute de carnê da empresa é 0 (MATRICIAL), que não imprime carnês: "
                                              "nenhuma tarefa foi finalizada."));
    // nothing marked: nothing to say
    EXPECT_TRUE(ImprimeCarnesTarefas(dm(), {}, 0, [&](qint64, int) { return SaidaCarne::Impresso; }).aviso.isEmpty());
}

// A booklet task is done only when its booklet went out: not when there was
// nothing to print, nor when the preview was closed without printing.
TEST_F(Tarefas, TarefaDeCarneSoFinalizaQuandoOCarneSai)
{
    for (int i = 1; i <= 3; ++i) titulo(10, i, 1, 1, QDate(2027, 1, 10).addMonths(i - 1));
    sessao().InfoUsuario.Usr_impCarne = QStringLiteral("CARNES");
    struct Caso {
        const char *nome;
        qint64 membro;
        int quantidade;      // instalments per booklet
        bool usuarioImprime;  // what the preview reports
        SaidaCarne saida;
        const char *motivo;  // empty: the task is finished
    };
    // An empty reason marks the one case that finishes its task. The first two cases differ only
    // in what the user does in the preview; the last two end before a preview is shown.
    const Caso casos[] = {
        {"impresso", Membro, 12, true, SaidaCarne::Impresso, ""},
        {"visualização fechada", Membro, 12, false, SaidaCarne::NaoImpresso,
         "o carnê não foi impresso nem salvo (a visualização ou a impressão foi cancelada)."},
        {"sem mensalidades", 501, 12, true, SaidaCarne::SemParcelas, "o associado não possui mensalidades em aberto."},
        {"sem quantidade", Membro, 0, true, SaidaCarne::SemQuantidade,
         "a quantidade de parcelas por carnê não está configurada."},
    };
    // Puts the normal screen output back when the test ends, also if it ends early. The function
    // installed in the loop refers to local variables and must not outlive them.
    struct Saida {
        ~Saida() { relatorio::DefineSaidaTela({}); }
    } restaura;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().InfoCfg.Cfg_QtdePclImpCarne = c.quantidade;
        int mostrados = 0;
        // Replaces the preview window: it counts how often it is shown and answers whether the
        // user printed.
        relatorio::DefineSaidaTela([&](const relatorio::Documento &, const relatorio::DestinoImpressao &, QWidget *) {
            ++mostrados;
            return c.usuarioImprime;
        });
        const qint64 t = tarefa(1, 3, c.membro, QDate(2027, 1, 1));
        SaidaCarne saida = SaidaCarne::Impresso;
        const ResultadoCarnes r = ImprimeCarnesTarefas(dm(), {{t, c.membro, QStringLiteral("CARNÊ X")}}, 1,
                                                       [&](qint64 membro, int documento) {
                                                           // Keeps the real printing's result so that it can be
                                                           // checked apart from what the task list made of it.
                                                           saida = ImprimeCarneAssociado(dm(), membro, documento);
                                                           return saida;
                                                       });
        EXPECT_EQ(saida, c.saida);
        // The preview appears once when there is a booklet to show, and not at all without fees or
        // without a configured quantity.
        EXPECT_EQ(mostrados, c.saida == SaidaCarne::Impresso || c.saida == SaidaCarne::NaoImpresso ? 1 : 0);
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(aberta(t), !motivo.isEmpty());
        EXPECT_EQ(r.finalizadas.isEmpty(), !motivo.isEmpty());
        EXPECT_TRUE(r.falhas.isEmpty());
        if (motivo.isEmpty()) {
            EXPECT_TRUE(r.aviso.isEmpty());
        } else {
            EXPECT_TRUE(r.aviso.contains(QStringLiteral("CARNÊ X: ") + motivo)) << r.aviso.toStdString();
        }
    }
}

// Prepares one person for each case of the welcome SMS: a holder and a dependant still waiting, a
// holder whose mobile has no digits, a dependant already sent to, and one inserted without the
// mark.
class SmsTarefas : public Tarefas {
protected:
    void SetUp() override
    {
        Tarefas::SetUp();
        // holder 500 and his dependant pending; 501 without a mobile (an empty mask); a sent one
        executa("update pessoa set pes_smsboasvindas = 0, pes_celular = '(44) 99999-0000' where pes_codigo = 500");
        executa("update pessoa set pes_smsboasvindas = 0, pes_celular = '(  )      -    ' where pes_codigo = 501");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_celular, dep_smsboasvindas) "
                "values (500, 1, 'ANA DA SILVA', '44988887777', 0)");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_celular, dep_smsboasvindas) "
                "values (500, 2, 'LUIS DA SILVA', '44988886666', 1)");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_celular) "
                "values (500, 3, 'SEM MARCA', '44988885555')");
    }
    // Counts by the mark alone, so it includes member 501, who has no number to send to: it starts
    // at 2 and never reaches 0 in these tests.
    int pendentesTitular() { return conta(QStringLiteral("select count(*) from pessoa where pes_smsboasvindas = 0")); }
    int pendentesDependente()
    {
        return conta(QStringLiteral("select count(*) from dependente where dep_smsboasvindas = 0"));
    }
};

TEST_F(SmsTarefas, ListaDePendentes)
{
    const auto l = CarregaSmsBoasVindas(dm());
    // Only the holder and his first dependant qualify. Member 501 is pending but has no number,
    // dependant 2 was sent to already, and dependant 3 has no 0 in his mark.
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].titular());
    EXPECT_EQ(l[0].nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(l[1].dependente, 1);
    // The dependant's entry carries his holder's contract.
    EXPECT_EQ(l[1].contrato, QStringLiteral("1500"));
}

TEST_F(SmsTarefas, EnvioPeloGatewayLocal)
{
    ServidorHttp servidor;
    sessao().InfoCfg.Cfg_wsSms = servidor.base() + QStringLiteral("/sms.php");
    QStringList avisos;
    // Uses the real sending function against the local server. The last argument is called with
    // each person, and the names it collects follow the order of the list.
    const ResultadoSms r = EnviaSmsBoasVindas(dm(), CarregaSmsBoasVindas(dm()), EnviaSms,
                                              [&](const SmsBoasVindas &s) { avisos << s.nome; });
    EXPECT_EQ(r.enviados, 2);
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("ANA DA SILVA")}));
    ASSERT_EQ(servidor.pedidos().size(), 2);
    const auto p = parametros(servidor.pedidos()[0].alvo);
    // The parameters are checked by position. The number loses its mask, "(44) 99999-0000" going
    // out as 44999990000.
    EXPECT_EQ(p[1].second, QStringLiteral("44999990000"));
    // The spaces of the message are sent as underscores, those inside the name included.
    EXPECT_EQ(p[7].second, QStringLiteral("Ola_JOSE_DA_SILVA,_seja_bem_vindo_ao_quadro_de_associados_TALIVEX._"
                                          "Aproveite_todos_os_nossos_beneficios."));
    EXPECT_EQ(pendentesTitular(), 1);  // the one without a mobile number
    EXPECT_EQ(pendentesDependente(), 0);
    // only the holder gets the event
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'ENVIO DE SMS'")), 1);
    // Unlike the request, the event keeps the number with its mask.
    EXPECT_EQ(ultimoEvento(QStringLiteral("ENVIO DE SMS")), QStringLiteral("ENVIO DE SMS PARA O FONE (44) 99999-0000"));
    EXPECT_TRUE(CarregaSmsBoasVindas(dm()).isEmpty());
}

TEST_F(SmsTarefas, FalhaDoGatewayDeixaPendente)
{
    ServidorHttp recusa;
    recusa.defineResposta(500, "erro interno");
    ServidorHttp fechado;
    // The address is taken while the server is running and the server is then closed, so nothing
    // answers there.
    const QString semResposta = fechado.base() + QStringLiteral("/sms.php");
    fechado.fecha();
    // The list is loaded again for each address; as a failure marks nobody, the second round tries
    // the same two people.
    for (const QString &endereco : {recusa.base() + QStringLiteral("/sms.php"), semResposta}) {
        sessao().InfoCfg.Cfg_wsSms = endereco;
        const ResultadoSms r = EnviaSmsBoasVindas(dm(), CarregaSmsBoasVindas(dm()), EnviaSms);
        EXPECT_EQ(r.enviados, 0) << endereco.toStdString();
        EXPECT_EQ(r.falhas, (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("ANA DA SILVA")}));
        EXPECT_EQ(pendentesTitular(), 2);
        EXPECT_EQ(pendentesDependente(), 1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'ENVIO DE SMS'")), 0);
    }
    // Both messages reached the refusing server, so the first failure did not stop the second from
    // being tried.
    EXPECT_EQ(recusa.pedidos().size(), 2);

    // one refused, the other sent: only the sent one is marked
    int n = 0;
    // The first call returns false and the second true: the holder fails, and his dependant is
    // sent to and marked on his own.
    const ResultadoSms r =
        EnviaSmsBoasVindas(dm(), CarregaSmsBoasVindas(dm()), [&](const QString &, const QString &) { return ++n == 2; });
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("JOSE DA SILVA")});
    EXPECT_EQ(pendentesTitular(), 2);
    EXPECT_EQ(pendentesDependente(), 0);
}

// An SMS the gateway took is sent, even when its mark cannot be saved: it is
// counted as sent, the failure goes to the error log, and the person stays
// pending (sent again next time) while the others are marked.
TEST_F(SmsTarefas, EnviadoSemMarcaContaComoEnviadoELogaAFalha)
{
    executa("create exception ex_teste_sms 'MARCA DO SMS RECUSADA'");
    // The trigger refuses only the update that sets the mark to 1, and only on pessoa, so the
    // holder's mark fails while the dependant's goes through.
    executa("create trigger tg_teste_sms for pessoa before update as begin "
            "if (new.pes_smsboasvindas = 1) then exception ex_teste_sms; end");
    int enviados = 0;
    const ResultadoSms r = EnviaSmsBoasVindas(dm(), CarregaSmsBoasVindas(dm()), [&](const QString &, const QString &) {
        ++enviados;
        return true;
    });
    EXPECT_EQ(enviados, 2);
    EXPECT_EQ(r.enviados, 2);
    EXPECT_TRUE(r.falhas.isEmpty());
    // The holder is listed here and not among the failures, because the message did go out; only
    // the record of it is missing.
    EXPECT_EQ(r.naoMarcados, QStringList{QStringLiteral("JOSE DA SILVA")});
    EXPECT_TRUE(logErro().contains(QStringLiteral("MARCA DO SMS RECUSADA")));
    EXPECT_EQ(pendentesTitular(), 2);  // his mark and event undone together
    EXPECT_EQ(pendentesDependente(), 0);
    // The holder's event went back with his mark, and a dependant has no event, so none is left.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'ENVIO DE SMS'")), 0);
}

}  // namespace
}  // namespace velkor::teste

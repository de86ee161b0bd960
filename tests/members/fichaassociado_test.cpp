// The member record's rules: each tab's list, the deletions and their
// checks, the contact update, attachments byte for byte, the app password and
// notifications, and the pre-contracts downloaded from the sales service.

#include "fixtureficha.h"
#include "servidores.h"
#include "servidorhttp.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/network/appcliente.h"
#include "core/network/servicos.h"
#include "members/ajustesparcelas.h"
#include "members/anexosassociado.h"
#include "members/notasassociado.h"
#include "members/notificacaoapp.h"
#include "members/precontratos.h"
#include "members/tituloretido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace velkor;
using velkor::teste::FichaAssociado;
using velkor::teste::PreContratos;
using velkor::teste::ServidorHttp;

namespace {

// The rule is fed plain amounts here, with no database, so a failure points at StatusTitulo itself
// and not at the stored pending value that the list test below relies on.
TEST(StatusTitulo, PendenteAbonadoOuPago)
{
    struct Caso {
        const char *valor, *desconto, *pendente;
        char status;
    };
    // The fourth row fixes the order of the checks: the discount covers the whole 50.00, yet 0.01
    // is still pending, so the answer is N and not A. Once nothing is pending, a discount equal to
    // the value gives A, and a smaller one, such as 10.00 or none, gives P.
    const Caso casos[] = {
        {"50.00", "50.00", "0.00", 'A'},
        {"50.00", "10.00", "0.00", 'P'},
        {"50.00", "0.00", "0.01", 'N'},
        {"50.00", "50.00", "0.01", 'N'},
        {"50.00", "0.00", "0.00", 'P'},
    };
    for (const Caso &c : casos) {
        // The result of fromSql is dereferenced without a test, so each amount in the table has to
        // be text it can read, written with a decimal point.
        const auto m = [](const char *t) { return *Money::fromSql(QString::fromLatin1(t)); };
        EXPECT_EQ(StatusTitulo(m(c.valor), m(c.desconto), m(c.pendente)), QChar::fromLatin1(c.status)) << c.valor;
    }
}

TEST_F(FichaAssociado, CadaAbaListaSuasLinhas)
{
    // One letter is added per row in the order of the list, so a single string comparison checks
    // the status of the fees, their number and their sorting at once.
    const Linhas m = LeAbaFicha(dm(), AbaFicha::Mensalidade, Membro);
    QString status;
    for (int i = 0; i < m.tamanho(); ++i)
        status += StatusTitulo(Money::fromVariant(m.valor(i, QStringLiteral("RPG_VALOR"))),
                               Money::fromVariant(m.valor(i, QStringLiteral("RPG_DESCONTO"))),
                               Money::fromVariant(m.valor(i, QStringLiteral("RPG_VLRPENDENTE"))));
    EXPECT_EQ(status, QStringLiteral("PPAANN"));  // by due date
    // The index counts from zero: in "PPAANN" the first N stands at position 4.
    EXPECT_EQ(PrimeiraPendente(m), 4);

    struct Caso {
        AbaFicha aba;
        QVariant parametro;
        int linhas;
        const char *campo, *valor;
    };
    // Most tabs are asked for by member code, but the app's notifications are found by CPF, which
    // is why parametro is a QVariant. Rows expecting no lines leave campo and valor empty, since
    // there is no first line to compare. The last row asks for the fees of code 0 and must get an
    // empty list.
    const Caso casos[] = {
        {AbaFicha::Remocao, Membro, 1, "RPG_REMOVIDO", "JOSE"},
        {AbaFicha::Equipamento, Membro, 1, "RPG_CODIGO", "50"},
        {AbaFicha::Historico, Membro, 1, "PHI_TITULO", "LIGACAO"},
        {AbaFicha::Evento, Membro, 1, "PEV_EVENTO", "INCLUSÃO DE CONTRATO"},
        {AbaFicha::SCPC, Membro, 0, "", ""},
        {AbaFicha::HistCobranca, Membro, 1, "COB_HORA", "08:00"},
        {AbaFicha::Consulta, Membro, 1, "COL_NOME", "COBRADOR"},
        {AbaFicha::RequisicaoConsulta, Membro, 1, "MED_NOME", "DR HOUSE"},
        {AbaFicha::Anexo, Membro, 1, "PAN_EXT", ".pdf"},
        {AbaFicha::NotificacaoApp, QStringLiteral("123.456.789-09"), 1, "PAP_TITULO", "AVISO"},
        {AbaFicha::Mensalidade, 0, 0, "", ""},
    };
    for (const Caso &c : casos) {
        const Linhas l = LeAbaFicha(dm(), c.aba, c.parametro);
        ASSERT_EQ(l.tamanho(), c.linhas) << int(c.aba);
        if (c.linhas > 0) {
            EXPECT_EQ(l.valor(0, QString::fromLatin1(c.campo)).toString(), QString::fromUtf8(c.valor)) << int(c.aba);
        }
    }
    // the list of attachments leaves the documents in the database
    EXPECT_EQ(LeAbaFicha(dm(), AbaFicha::Anexo, Membro).coluna(QStringLiteral("PAN_DOCUMENTO")), -1);
}

// A supplier's receivable under the member's code is no fee of his.
TEST_F(FichaAssociado, MensalidadesNaoListamOTituloDoFornecedorDeMesmoCodigo)
{
    // Code 500 now belongs to two rows of pessoa, told apart only by pes_natureza. A list filtered
    // by code alone would mix the supplier's titles with the member's.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    titulo(30, 1, 1, 1, QDate::currentDate(), 40.00);
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    // One real fee gets the member's natureza written out, while the others stay as the fixture
    // stored them. The filter that drops title 30 has to keep this one as well.
    executa("update recpag set pes_natureza = 1 where rpg_codigo = 1 and rpg_parcela = 1");
    const Linhas m = LeAbaFicha(dm(), AbaFicha::Mensalidade, Membro);
    // Six is the number of letters in "PPAANN", the same fees the fixture gives in the tab test,
    // so nothing was added by the supplier and nothing of the member's was lost.
    EXPECT_EQ(m.tamanho(), 6);
    for (int i = 0; i < m.tamanho(); ++i) EXPECT_NE(m.valor(i, QStringLiteral("RPG_CODIGO")).toLongLong(), 30);
}

TEST_F(FichaAssociado, ExclusaoDeMensalidadeRecusasEAviso)
{
    QString aviso;
    // Instalment 2/1 is already paid, and the check refuses it although the second argument grants
    // the right to delete: a settled fee is refused before the right can matter.
    const TituloFicha paga = tituloDe(AbaFicha::Mensalidade, 2, 1);
    EXPECT_EQ(ConfereExclusaoMensalidade(paga, true, {}, &aviso).texto,
              QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la."));
    TituloFicha aberta = tituloDe(AbaFicha::Mensalidade, 1, 1);
    // without the right, only on the member's keying day
    EXPECT_TRUE(ConfereExclusaoMensalidade(aberta, false, QDate::currentDate().addDays(-1), &aviso).recusou());
    // With the right withheld, the third argument decides: yesterday as the keying day was refused
    // above, today goes on to the question. The warning stays empty because this title is in no
    // remittance.
    EXPECT_TRUE(ConfereExclusaoMensalidade(aberta, false, QDate::currentDate(), &aviso).pedeConfirmacao());
    EXPECT_TRUE(aviso.isEmpty());
    // Only the copy in memory changes. ConfereExclusaoMensalidade takes no database, so it judges
    // the values the screen holds, and the delete has to check the stored row again by itself.
    aberta.remessa = 9;
    // A remittance does not block the deletion at this point. The question is still asked, and the
    // notice about the bank comes apart from it, through aviso.
    const Desfecho d = ConfereExclusaoMensalidade(aberta, true, {}, &aviso);
    EXPECT_TRUE(d.pedeConfirmacao());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Deseja excluir a MENSALIDADE\rValor : 89,90\r"))) << d.texto.toStdString();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Essa parcela está vinculada a uma remessa")));
    // The remittance number 9 is still set, so this also shows that a closing outranks it: the
    // outcome turns from a question with a warning into a refusal.
    aberta.convenio = 4;
    EXPECT_EQ(ConfereExclusaoMensalidade(aberta, true, {}, &aviso).texto,
              QStringLiteral("Essa parcela não pode ser excluída pois está vinculada ao fechamento de convênio nº 4"));
}

// What holds a title, and what does not: a removal's number is no
// remittance, a closing counts by its own list even when the title lost its
// pointer, and the first reason named is the settlement's.
TEST_F(FichaAssociado, TituloRetidoDizOQueOPrende)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    // Closing 12 is stored with fcv_micrologfechamento filled and closing 13 without it. That is
    // the one difference that makes fechamentoFechado true for the first and false for the second
    // at the end of the test.
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, "
            "fcv_micrologfechamento) values (12, 1, '03/2026', 901, '3 - ANA')");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
            "values (13, 1, '04/2026', 901)");
    // Title 60 gets five instalments so that each can be held for a different reason. They are set
    // up one by one below, and the whole series is then read together.
    titulo(60, 1, 1, 1, QDate(2026, 5, 10));
    titulo(60, 2, 1, 1, QDate(2026, 6, 10));
    titulo(60, 3, 1, 1, QDate(2026, 7, 10));
    titulo(60, 4, 1, 1, QDate(2026, 8, 10));
    titulo(60, 5, 1, 1, QDate(2026, 9, 10));
    executa("update recpag set rpg_pcldesc = '01/05', rpg_nossonumero = ' 000123 ' where rpg_codigo = 60 "
            "and rpg_parcela = 1");
    // This instalment has both a slip number and a remittance, and its text must give the two in
    // one sentence. The next one has a remittance without a slip and gets a sentence of its own.
    executa("update recpag set rpg_nossonumero = '000124', rem_codigo = 7 where rpg_codigo = 60 and rpg_parcela = 2");
    executa("update recpag set rem_codigo = 8, rpg_dtrem = current_date where rpg_codigo = 60 and rpg_parcela = 3");
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 61 where rpg_codigo = 60 and rpg_parcela = 4");
    // Title 50 points at closing 12 through its own fcv_codigo, while 60/5 below appears only in
    // the closing's list. The two ways of being billed have to be found alike.
    executa("update recpag set fcv_codigo = 12 where rpg_codigo = 50 and rpg_parcela = 1");
    executa("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, fcr_situacao, rpg_valor) "
            "values (13, 60, 5, 1, 89.90)");
    // paid and then billed: the settlement is named first
    executa("update recpag set fcv_codigo = 13 where rpg_codigo = 2 and rpg_parcela = 2");
    struct Caso {
        qint64 serie;
        int parcela;
        const char *texto;  // empty: free
    };
    // The label follows rpg_pcldesc when it is filled, so 60/1 reads "01/05" and the others show
    // the plain instalment number. The slip number is stored as ' 000123 ' and comes out trimmed.
    // Series 99 does not exist and counts as free, not as an error.
    const Caso casos[] = {
        {1, 1, ""},
        {40, 1, ""},  // a removal keeps its number in rem_codigo
        {2, 1, "A parcela 1 do título 2 já foi recebida (89,90 pago)"},
        {2, 2, "A parcela 2 do título 2 já foi recebida (89,90 pago)"},
        {3, 1, "A parcela 1 do título 3 já foi baixada sem valor pago (desconto ou abono)"},
        {60, 1, "A parcela 01/05 do título 60 tem boleto emitido (nosso número 000123)"},
        {60, 2, "A parcela 2 do título 60 tem boleto emitido (nosso número 000124) enviado na remessa nº 7"},
        {60, 3, "A parcela 3 do título 60 foi enviada ao banco na remessa nº 8"},
        {60, 4, "A parcela 4 do título 60 foi absorvida pela renegociação do título 61"},
        {60, 5, "A parcela 5 do título 60 está no fechamento de convênio nº 13"},
        {50, 1, "A parcela 1 do título 50 está no fechamento de convênio nº 12"},
        {99, 1, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.serie).arg(c.parcela).toStdString());
        const std::optional<TituloRetido> t = TituloRetidoPor(dm(), c.serie, c.parcela);
        // A free title gives no value at all, which is turned into an empty text here so that free
        // and held titles share one comparison.
        EXPECT_EQ(t ? t->texto() : QString(), QString::fromUtf8(c.texto));
    }
    EXPECT_TRUE(TituloRetidoPor(dm(), 50, 1)->fechamentoFechado);
    EXPECT_FALSE(TituloRetidoPor(dm(), 60, 5)->fechamentoFechado);
    // Each of the five instalments prepared above is held, so the series returns five entries and
    // not just the first one found.
    EXPECT_EQ(TitulosRetidosDaSerie(dm(), 60).size(), 5);
    // The refusal joins the caller's opening words, a colon and the reason of the first title in
    // the list, whose capital "A" becomes small because it now stands inside a sentence.
    EXPECT_EQ(RecusaTituloRetido(TitulosRetidosDaSerie(dm(), 60), QStringLiteral("Não pode")).texto,
              QStringLiteral("Não pode: a parcela 01/05 do título 60 tem boleto emitido (nosso número 000123)"));
    // Series 1 holds nothing, so the list is empty and the outcome is ok. Callers can pass the
    // list on without testing it for emptiness first.
    EXPECT_TRUE(RecusaTituloRetido(TitulosRetidosDaSerie(dm(), 1), QStringLiteral("Não pode")).ok());

    // The record's deletes: a fee settled by discount, a loan instalment a
    // closing bills; the fee's slip keeps the warned flow.
    EXPECT_EQ(ExcluiMensalidade(dm(), Membro, tituloDe(AbaFicha::Mensalidade, 3, 1), Tela).texto,
              QStringLiteral("Essa parcela não pode ser excluída: a parcela 1 do título 3 já foi baixada sem valor "
                             "pago (desconto ou abono)"));
    // The message alone would not prove the refusal, so the row is counted too: it must still be
    // there.
    EXPECT_EQ(titulos(3, 1), 1);
    // Loan 50 is held by closing 12, set through fcv_codigo near the top of this test. Without
    // that link the same delete succeeds, as RemocaoEEmprestimo shows.
    const Desfecho emprestimo = ExcluiEmprestimo(dm(), Membro, tituloDe(AbaFicha::Equipamento, 50, 1), Tela);
    EXPECT_EQ(emprestimo.texto, QStringLiteral("Essa parcela não pode ser excluída: a parcela 1 do título 50 está no "
                                               "fechamento de convênio nº 12"));
    EXPECT_EQ(titulos(50, 1), 1);
}

// Follows one deletion through its three effects: the title goes, its apportionment goes with it,
// and an event stays behind to tell of it. A second attempt then starts from outdated screen data.
TEST_F(FichaAssociado, ExcluiMensalidadeLevaORateioEDeixaEvento)
{
    const TituloFicha t = tituloDe(AbaFicha::Mensalidade, 1, 1);
    // Makes sure there is an apportionment to remove. If there were none from the start, the zero
    // counted after the deletion would prove nothing.
    ASSERT_EQ(rateios(1, 1), 1);
    const Desfecho d = ExcluiMensalidade(dm(), Membro, t, Tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Mensalidade excluída com sucesso."));
    EXPECT_EQ(titulos(1, 1), 0);
    EXPECT_EQ(rateios(1, 1), 0);
    EXPECT_TRUE(ultimoEvento(QStringLiteral("PARCELA EXCLUÍDA")).startsWith(QStringLiteral("EXCLUSÃO DE MENSALIDADE")));
    // The event is written with pev_mostratelacad at 0.
    EXPECT_EQ(conta(QStringLiteral("select pev_mostratelacad from pessoaevento where pev_evento = 'PARCELA EXCLUÍDA'")),
              0);

    // a list shown before the title was paid cannot delete it
    const TituloFicha antiga = tituloDe(AbaFicha::Mensalidade, 1, 2);
    // antigo data is the point here: antiga was read while 1/2 was open, and the payment comes
    // after. The delete must look at the stored row, because the values it was handed still
    // describe an unpaid fee.
    paga(1, 2);
    EXPECT_TRUE(ExcluiMensalidade(dm(), Membro, antiga, Tela).recusou());
    EXPECT_EQ(titulos(1, 2), 1);
    // A refusal must leave the apportionment too. If it were removed before the check, the title
    // would remain without its share.
    EXPECT_EQ(rateios(1, 2), 1);
}

// The instalments tab deletes a fee or a receivable of its own, never one
// instalment of a series that sums to its service: a funeral's would no
// longer add up to the funeral (which then refuses every save), a
// renegotiation's to what it absorbed. The refusal names the service and
// where its instalments are remade, before the question and in the delete.
// The list's "Tipo" names a funeral's instalment, though it carries the
// nature of a receivable typed by hand.
TEST_F(FichaAssociado, ExcluiMensalidadeNaoTiraParcelaDeServico)
{
    // The two instalments, 333.33 and 333.34, add up to 666.67. The uneven cents make the sum
    // checked at the end sensitive to the loss of either one.
    funeralDoMembro(20, 8, QDate(2026, 3, 31), {333.33, 333.34});
    titulo(22, 1, 8, 10, QDate(2026, 3, 31), 40.00);
    executa("update recpag set rpg_pcldesc = '01/02' where rpg_codigo = 22");
    titulo(23, 1, 7, 4, QDate(2026, 3, 31), 120.00);  // a receivable typed by hand
    struct Caso {
        const char *nome;
        qint64 serie;
        const char *tipo;  // the list's "Tipo"
        QString texto;  // empty: deleted
    };
    // The first two rows must be refused with a text that names their service, while the third has
    // no service behind it and must be deleted. An empty texto is what sends a row down the
    // deleting branch of the loop.
    const Caso casos[] = {
        {"funeral", 20, "FUNERAL",
         QStringLiteral("A parcela 01/02 do título 20 é do funeral nº 8: as parcelas somam o total do funeral e são "
                        "refeitas no cadastro do funeral (aba \"Financeiro\"); uma parcela não é excluída sozinha.")},
        {"renegociação", 22, "RENEGOCIAÇÃO",
         QStringLiteral("A parcela 01/02 do título 22 é de uma renegociação: as parcelas somam o valor renegociado e "
                        "não são excluídas uma a uma.")},
        {"recebimento digitado", 23, "", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TituloFicha t = tituloDe(AbaFicha::Mensalidade, c.serie, 1);
        // The text of the column is trimmed before comparing, so padding from the query does not
        // matter, and a title of no named kind comes out as empty.
        EXPECT_EQ(t.tipo.trimmed(), QString::fromUtf8(c.tipo));
        QString aviso;
        // This check sees only the values of the list and so asks its question for all three
        // titles, even for the two the delete will refuse. The service rule needs the database and
        // is a separate call.
        const Desfecho pergunta = ConfereExclusaoMensalidade(t, true, {}, &aviso);
        ASSERT_TRUE(pergunta.pedeConfirmacao());
        // Has to run before ExcluiMensalidade: in the third case that call removes the row, and
        // there would be no instalment left to judge.
        const Desfecho antes = ConfereParcelaDeServicoNaExclusao(dm(), c.serie, 1);
        const Desfecho d = ExcluiMensalidade(dm(), Membro, t, Tela);
        if (c.texto.isEmpty()) {
            // A title of no named kind is asked about as an instalment.
            EXPECT_TRUE(pergunta.texto.startsWith(QStringLiteral("Deseja excluir a parcela\rValor : 120,00")))
                << pergunta.texto.toStdString();
            EXPECT_TRUE(antes.ok());
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            EXPECT_EQ(titulos(c.serie, 1), 0);
            continue;
        }
        // The early check and the delete itself must give the same text. The screen can refuse
        // before asking, and a caller that skips that step is still stopped.
        EXPECT_EQ(antes.texto, c.texto);
        EXPECT_EQ(antes.caixa, MsgAlerta);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(titulos(c.serie, 1), 1);
        // The refused instalment keeps its apportionment as well, so the attempt left no half-done
        // deletion.
        EXPECT_EQ(rateios(c.serie, 1), 1);
    }
    // 333,33 + 333,34 = 666,67: the funeral's total is intact after the refused attempt.
    EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = 20"))),
              *Money::fromBr(u"666,67"));
    // Three deletions were tried and one went through, title 23. A refused attempt must not log an
    // event as though the instalment were gone.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'PARCELA EXCLUÍDA'")), 1);
}

TEST_F(FichaAssociado, CancelamentoDeRemessa)
{
    // Puts the whole of series 1 into remittance 9. The next statement adds a ret_codigo to 1/2
    // alone, so the two instalments differ just in that and part ways below.
    dm().executa(QStringLiteral("update recpag set rem_codigo = 9, rpg_dtrem = current_date where rpg_codigo = 1"));
    dm().executa(QStringLiteral("update recpag set ret_codigo = 3 where rpg_codigo = 1 and rpg_parcela = 2"));
    EXPECT_EQ(ConfereCancelamentoRemessa(tituloDe(AbaFicha::Mensalidade, 2, 1)).texto,
              QStringLiteral("Essa mensalidade não está vinculada a nenhum arqiuvo de remessa."));
    // 1/2 is in a remittance like 1/1, but its ret_codigo is filled, and that is enough to refuse
    // the cancellation.
    EXPECT_TRUE(ConfereCancelamentoRemessa(tituloDe(AbaFicha::Mensalidade, 1, 2)).recusou());
    const TituloFicha t = tituloDe(AbaFicha::Mensalidade, 1, 1);
    ASSERT_TRUE(ConfereCancelamentoRemessa(t).pedeConfirmacao());
    ASSERT_TRUE(CancelaRemessa(dm(), Membro, t, Tela).ok());
    // Both traces of the remittance are cleared, the number and the date. A date left behind would
    // still make the fee look sent.
    EXPECT_EQ(conta(QStringLiteral("select rem_codigo from recpag where rpg_codigo = 1 and rpg_parcela = 1")), 0);
    EXPECT_TRUE(campo(QStringLiteral("select rpg_dtrem from recpag where rpg_codigo = 1 and rpg_parcela = 1")).isNull());
    // The title no longer holds the number 9, so the event is the place where it can still be read
    // after the cancellation.
    EXPECT_TRUE(ultimoEvento(QStringLiteral("PARCELA REMOVIDA DA REMESSA")).endsWith(QStringLiteral("REMESSA : 9")));
}

TEST_F(FichaAssociado, RemocaoEEmprestimo)
{
    TituloFicha r = tituloDe(AbaFicha::Remocao, 40, 1);
    EXPECT_EQ(r.valor.toBr(), QStringLiteral("12,50"));
    // The second argument is the right to delete removals; without it the title is refused
    // whatever its state.
    EXPECT_EQ(ConfereExclusaoRemocao(r, false).texto, QStringLiteral("Você não possui permissão para excluir remoções."));
    ASSERT_TRUE(ConfereExclusaoRemocao(r, true).pedeConfirmacao());
    // Imitates a screen whose value no longer matches the database: 12,00 in hand against 12,50
    // stored. The delete compares them and refuses, and the same call with the stored value
    // succeeds right after.
    TituloFicha outroValor = r;
    outroValor.valor = Money::fromInt(12);
    EXPECT_TRUE(ExcluiRemocao(dm(), Membro, outroValor, Tela).recusou());
    ASSERT_TRUE(ExcluiRemocao(dm(), Membro, r, Tela).ok());
    EXPECT_EQ(titulos(40, 1), 0);
    // The row is gone by now, so the event has to carry the name of the person removed.
    EXPECT_TRUE(ultimoEvento(QStringLiteral("EXCLUSÃO DE REMOÇÃO")).contains(QStringLiteral(" - REMOVIDO : JOSE")));

    const TituloFicha e = tituloDe(AbaFicha::Equipamento, 50, 1);
    EXPECT_TRUE(ConfereExclusaoEmprestimo(e, false).recusou());
    // The loan is in no closing here, so it can go. With one, the same call is refused in
    // TituloRetidoDizOQueOPrende.
    ASSERT_TRUE(ExcluiEmprestimo(dm(), Membro, e, Tela).ok());
    EXPECT_EQ(titulos(50, 1), 0);
}

TEST_F(FichaAssociado, HistoricoReciboENotas)
{
    // Each flag refuses when it alone is false. The text asserted next belongs to the second one,
    // the right to delete history.
    EXPECT_TRUE(ConfereExclusaoHistorico(false, true).recusou());
    EXPECT_EQ(ConfereExclusaoHistorico(true, false).texto,
              QStringLiteral("Você não possui permissão para exclusão de histórico."));
    // The code is kept because the note disappears from the tab once deleted, and the check after
    // that has to find the row directly.
    const qint64 nota = LeAbaFicha(dm(), AbaFicha::Historico, Membro).valor(0, QStringLiteral("PHI_CODIGO")).toLongLong();
    ASSERT_TRUE(ExcluiHistorico(dm(), nota, Tela).ok());
    EXPECT_TRUE(LeAbaFicha(dm(), AbaFicha::Historico, Membro).vazio());
    // The note is not erased: the tab no longer lists it, but its row remains and records who
    // deleted it. Anything else that reads pessoahistorico has to allow for such rows.
    EXPECT_EQ(campo(QStringLiteral("select phi_micrologexc from pessoahistorico where phi_codigo = ?"), {nota}).toString(),
              QStringLiteral("3 - CAIXA"));

    // A missing title is reported through campos, by the label of the field, so the screen can
    // tell which one to point at.
    EXPECT_EQ(IncluiHistorico(dm(), Membro, QString(), QStringLiteral("x")).campos, QStringList{QStringLiteral("Título")});
    ASSERT_TRUE(IncluiHistorico(dm(), Membro, QStringLiteral("visita"), QStringLiteral("veio ao balcão")).ok());
    const Linhas h = LeAbaFicha(dm(), AbaFicha::Historico, Membro);
    // Just the new note is listed, which shows again that the deleted one stays hidden although
    // its row exists.
    ASSERT_EQ(h.tamanho(), 1);
    EXPECT_EQ(h.valor(0, QStringLiteral("PHI_TEXTO")).toString(), QStringLiteral("VEIO AO BALCÃO"));
    EXPECT_EQ(h.valor(0, QStringLiteral("PHI_USUARIO")).toString(), QStringLiteral("3 - CAIXA"));
    // A title pasted past the column, its accents apart from their letters
    // and an ellipsis: cut at the column's 400 characters as it is stored.
    const QString titulo = QStringLiteral("a\u0303").repeated(398) + QStringLiteral("…");
    // The pasted text has 398 letters, each followed by a separate tilde, and one ellipsis: 797
    // units. Stored, each pair becomes one Ã and the ellipsis becomes three dots, which makes 401.
    // The cut at 400 then leaves 398 letters and two dots. Cutting before the conversion would
    // lose about half of the letters.
    ASSERT_TRUE(IncluiHistorico(dm(), Membro, titulo, QStringLiteral("x")).ok());
    EXPECT_EQ(campo(QStringLiteral("select phi_titulo from pessoahistorico where phi_codigo = "
                                   "(select max(phi_codigo) from pessoahistorico)"))
                  .toString(),
              QString(398, QChar(0x00C3)) + QStringLiteral(".."));

    // Anything still pending, here 1,00, rules out a receipt.
    EXPECT_EQ(ConfereReimpressaoRecibo(true, Money::fromInt(1)).texto,
              QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    // A settlement is found for the paid 2/1 and none for the open 1/1, so callers must test the
    // optional before using it.
    EXPECT_TRUE(BaixaDoTitulo(dm(), 2, 1).has_value());
    EXPECT_FALSE(BaixaDoTitulo(dm(), 1, 1).has_value());
}

TEST_F(FichaAssociado, AtualizacaoDeContato)
{
    auto c = CarregaContato(dm(), Membro);
    ASSERT_TRUE(c);
    // The list gives the labels of the empty fields in a fixed order, and the comparison covers
    // that order as well as the names.
    EXPECT_EQ(ContatoIncompleto(*c),
              (QStringList{QStringLiteral("Cep"), QStringLiteral("Nº"), QStringLiteral("Bairro"), QStringLiteral("Fone"),
                           QStringLiteral("Endereço")}));
    c->cep = QStringLiteral("87.020-000");
    c->endereco = QStringLiteral("rua b");
    c->numero = QStringLiteral("10");
    // A bairro of 0 means none chosen. It is the one gap left on purpose, so the refusal below can
    // only come from it.
    c->bairro = 0;
    c->fone = QStringLiteral("(44) 3333-4444");
    EXPECT_TRUE(AtualizaContato(dm(), Membro, *c, {}, {}, Tela).recusou());
    // pes_dtultatcad is the mark of a completed update, so a refused one must leave it null.
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).isNull());
    c->bairro = 3;
    const Desfecho d = AtualizaContato(dm(), Membro, *c, QStringLiteral("CENTRO"), QStringLiteral("MARINGA"), Tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).toDate(),
              QDate::currentDate());
    // The address was typed in small letters and is stored in capitals.
    EXPECT_EQ(campo(QStringLiteral("select pes_endereco from pessoa where pes_codigo = 500")).toString(),
              QStringLiteral("RUA B"));
    EXPECT_TRUE(ultimoEvento(QStringLiteral("ATUALIZAÇÃO CADASTRAL")).contains(QStringLiteral("BAIRRO : CENTRO")));

    // Another desk changed the phone and the reference after this screen
    // loaded them: a new phone of its own is refused naming it, a new number
    // alone keeps what that desk wrote.
    auto antes = CarregaContato(dm(), Membro);
    ASSERT_TRUE(antes);
    // Writes straight to the row, behind the back of the copy held in antes, as a save from
    // another desk would.
    executa("update pessoa set pes_fone = '(44) 3030-3030', pes_referencia = 'PRACA' where pes_codigo = 500");
    // Blanks the date stamped by the successful update above. Without this, the null expected
    // after the refusal would fail even if the refusal wrote nothing.
    executa("update pessoa set pes_dtultatcad = null where pes_codigo = 500");
    ContatoAssociado fone = *antes;
    fone.fone = QStringLiteral("(44) 4444-5555");
    // The phone has three values now: the one loaded, the one the other desk stored and the one
    // typed here. Saving would silently drop the other desk's, so the call is refused and the text
    // names the field.
    const Desfecho recusa = AtualizaContato(dm(), Membro, fone, QStringLiteral("CENTRO"), QStringLiteral("MARINGA"), Tela);
    EXPECT_TRUE(recusa.recusou());
    EXPECT_EQ(recusa.texto, AlteradoOutraEstacao(QStringLiteral("\"Fone\"")));
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).isNull());
    // The copy still carries the old phone and the old reference, but the user touched neither.
    // Only the changed number may be written; storing the whole copy would bring the old values
    // back.
    ContatoAssociado numero = *antes;
    numero.numero = QStringLiteral("12a");
    ASSERT_TRUE(AtualizaContato(dm(), Membro, numero, QStringLiteral("CENTRO"), QStringLiteral("MARINGA"), Tela).ok());
    // The three columns are read together: the new number in capitals, and the phone and reference
    // exactly as the other desk left them.
    EXPECT_EQ(umaLinha(QStringLiteral("select pes_numero, pes_fone, pes_referencia from pessoa where pes_codigo = 500")),
              (QVariantMap{{QStringLiteral("PES_NUMERO"), QStringLiteral("12A")},
                           {QStringLiteral("PES_FONE"), QStringLiteral("(44) 3030-3030")},
                           {QStringLiteral("PES_REFERENCIA"), QStringLiteral("PRACA")}}));

    ASSERT_TRUE(CancelaAtualizacaoContato(dm(), Membro, Tela).ok());
    EXPECT_FALSE(ultimoEvento(QStringLiteral("CANCELAMENTO DE ATUALIZAÇÃO")).isEmpty());
}

TEST(ExtensaoSegura, SoLetrasEDigitosDoUltimoPonto)
{
    // The extension is what follows the last dot, unless a slash or backslash comes after that
    // dot. In "x./../../evil" the last dot belongs to a "..", and "/evil" follows it, so there is
    // none. In "a.ex e" the space is dropped and ".exe" remains, so the later test for executables
    // sees the real extension.
    const std::pair<const char *, const char *> casos[] = {
        {"/home/ana/foto.JPG", ".JPG"}, {"sem_extensao", ""},       {"../../x.exe", ".exe"},
        {"a.tar.gz", ".gz"},            {"c:\\docs\\rg.pdf", ".pdf"}, {"x./../../evil", ""},
        {"nome.p/d\\f", ""},            {"a.ex e", ".exe"},          {"pasta.d/arquivo", ""},
    };
    for (const auto &[nome, ext] : casos)
        EXPECT_EQ(ExtensaoSegura(QString::fromUtf8(nome)), QString::fromUtf8(ext)) << nome;
    // Neither the case nor the leading dot matters to this test: ".EXE" and "sh" are both
    // recognised.
    EXPECT_TRUE(ExtensaoExecutavel(QStringLiteral(".EXE")));
    EXPECT_TRUE(ExtensaoExecutavel(QStringLiteral("sh")));
    EXPECT_FALSE(ExtensaoExecutavel(QStringLiteral(".pdf")));
}

TEST_F(FichaAssociado, AnexoIdaEVoltaByteAByteDentroDaPasta)
{
    // One folder holds the file to attach and the other receives the copy taken back out of the
    // database, so reading the original by mistake cannot pass for a round trip.
    QTemporaryDir origem;
    QTemporaryDir destino;
    DefinePastaAnexos(destino.filePath(QStringLiteral("anexos")));
    QByteArray bytes;
    // The step of 7 is odd, so the bytes run through all 256 values before repeating: 0, 7, 14 and
    // so on, zero bytes included. Text handling anywhere on the way, or a stop at the first zero,
    // would show in the final comparison.
    for (int i = 0; i < 70000; ++i) bytes.append(char(i * 7 % 256));
    const QString caminho = origem.filePath(QStringLiteral("contrato.PDF"));
    {
        // The inner block closes the file before it is attached. While it was open, part of the
        // 70000 bytes could still be waiting in the buffer.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(IncluiAnexo(dm(), Membro, QString(), caminho, Tela).campos, QStringList{QStringLiteral("Título")});
    const Desfecho incluiu = IncluiAnexo(dm(), Membro, QStringLiteral("contrato assinado"), caminho, Tela);
    ASSERT_TRUE(incluiu.ok()) << incluiu.texto.toStdString();
    const Linhas l = LeAbaFicha(dm(), AbaFicha::Anexo, Membro);
    // The fixture's attachment and the new one.
    ASSERT_EQ(l.tamanho(), 2);
    // Taken now, while the contract is the newest row. The code is used again for the export and
    // the deletion, after other attachments have been added.
    const qint64 codigo = conta(QStringLiteral("select max(pan_codigo) from pessoaanexo"));
    EXPECT_EQ(campo(QStringLiteral("select pan_titulo from pessoaanexo where pan_codigo = ?"), {codigo}).toString(),
              QStringLiteral("CONTRATO ASSINADO"));
    // A title pasted with a word processor's dash and quotes is stored plain;
    // a character the database cannot hold is refused naming it and the field.
    ASSERT_TRUE(IncluiAnexo(dm(), Membro, QStringLiteral("ata – 2ª via “assinada”"), caminho, Tela).ok());
    EXPECT_EQ(campo(QStringLiteral("select pan_titulo from pessoaanexo where pan_codigo = "
                                   "(select max(pan_codigo) from pessoaanexo)"))
                  .toString(),
              QStringLiteral("ATA - 2ª VIA \"ASSINADA\""));
    // Raised just around the call that is meant to fail in the database layer, and lowered again
    // so that errors later in the test are not excused.
    errosEsperados = true;
    const Desfecho recusado = IncluiAnexo(dm(), Membro, QStringLiteral("foto 😀"), caminho, Tela);
    EXPECT_FALSE(recusado.ok());
    EXPECT_TRUE(recusado.texto.startsWith(QStringLiteral("Não é possível gravar \"FOTO 😀\" no campo "
                                                         "\"Título\": o caractere \"😀\" (U+1F600)")))
        << recusado.texto.toStdString();
    errosEsperados = false;
    // The fixture's, the contract and the one titled "ata": the refused title left no row behind.
    EXPECT_EQ(LeAbaFicha(dm(), AbaFicha::Anexo, Membro).tamanho(), 3);
    QString erro;
    const QString salvo = SalvaAnexoTemporario(dm(), codigo, &erro);
    ASSERT_FALSE(salvo.isEmpty()) << erro.toStdString();
    // The name on disk is built from the row's code and the stored extension, whose capitals are
    // kept. The title plays no part, so two attachments with the same title do not collide.
    EXPECT_EQ(QFileInfo(salvo).fileName(), QString::number(codigo) + QStringLiteral(".PDF"));
    QFile f(salvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    // a stored extension that tries to climb out stays inside, cleaned
    executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_ext) "
            "values (500, 77, 'X', 'MZ', '../../x.exe')");
    // The row was inserted by hand, past IncluiAnexo, so the extension has to be cleaned again
    // when the file is written out and not just when it is attached.
    const QString perigoso = SalvaAnexoTemporario(dm(), 77, &erro);
    ASSERT_FALSE(perigoso.isEmpty()) << erro.toStdString();
    EXPECT_EQ(QFileInfo(perigoso).absolutePath(), QDir(PastaAnexos()).absolutePath());
    EXPECT_EQ(QFileInfo(perigoso).fileName(), QStringLiteral("77.exe"));
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("x.exe"))));
    // The attachments hold members' documents, so the folder must not be readable by the group or
    // by other users of the machine.
    EXPECT_EQ(QFileInfo(PastaAnexos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    ASSERT_TRUE(ExcluiAnexo(dm(), codigo, Tela).ok());
    // the fixture's, the one titled with a dash and the one climbing out
    EXPECT_EQ(LeAbaFicha(dm(), AbaFicha::Anexo, Membro).tamanho(), 3);
    // The row is gone after the deletion, and the event keeps its title.
    EXPECT_EQ(ultimoEvento(QStringLiteral("EXCLUSÃO DE ANEXO")), QStringLiteral("CONTRATO ASSINADO"));
    // Undoes the setting made at the start, since the temporary folder it points into is removed
    // when this test ends.
    DefinePastaAnexos({});
}

TEST_F(FichaAssociado, ZerarSenhaDoAppConfereARespostaSoPorHttps)
{
    // A local server that speaks https. Its own certificate is set as the accepted authority
    // below; without that the client would have no reason to trust it.
    velkor::teste::ServidorHttps servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appclienteca"), servidor.certificado());
    servidor.responde(QStringLiteral("resetpassword.php"), 500, QStringLiteral("erro"));
    // No access segment of the installation's: nothing leaves.
    Instalacao::removeValor(QStringLiteral("servicos/appclienteacesso"));
    // The failure is found before any connection, as the empty list of requests confirms.
    EXPECT_EQ(ZeraSenhaApp(QStringLiteral("123.456.789-09")).texto, AcessoAppNaoConfigurado);
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    Instalacao::defineValor(QStringLiteral("servicos/appclienteacesso"), QStringLiteral("6215H8"));
    // The server was told to answer 500, so this is a failure of the service (falhou), kept apart
    // from the refusals (recusou) given when the settings themselves rule the call out.
    const Desfecho falhou = ZeraSenhaApp(QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(falhou.falhou());
    const auto pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.last().metodo, QByteArray("POST"));
    // The configured segment sits in the path between the service's name and the script, and the
    // CPF goes in the query with its punctuation.
    EXPECT_EQ(pedidos.last().alvo, QByteArray("/ws/appcliente/6215H8/resetpassword.php?PES_CPF=123.456.789-09"));
    servidor.responde(QStringLiteral("resetpassword.php"), 200, QStringLiteral("ok"));
    EXPECT_EQ(ZeraSenhaApp(QStringLiteral("123.456.789-09")).texto, QStringLiteral("Senha zerada com sucesso."));
    // the CPF never leaves in clear
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), QStringLiteral("http://127.0.0.1:%1").arg(servidor.porta()));
    // The address points at the same port, now over http. The refusal must come from the address
    // itself, not from a failed handshake.
    EXPECT_TRUE(ZeraSenhaApp(QStringLiteral("123.456.789-09")).recusou());
    // The two requests are the one answered 500 and the one answered 200; the plain address added
    // none.
    EXPECT_EQ(servidor.pedidos().size(), 2);
    Instalacao::removeValor(QStringLiteral("servicos/appcliente"));
    // With no address configured at all the outcome is again a refusal, not a failed connection.
    EXPECT_TRUE(ZeraSenhaApp(QStringLiteral("123.456.789-09")).recusou());
    Instalacao::removeValor(QStringLiteral("servicos/appclienteacesso"));
}

TEST_F(PreContratos, ImportaDoServidorSemDuplicarNemAceitarRespostaRuim)
{
    velkor::teste::ServidorHttps servidor;
    // Sets the next answer of the one script this test uses; each call replaces the answer given
    // before.
    const auto responde = [&](int status, const QByteArray &corpo) {
        servidor.responde(QStringLiteral("getanexo.php"), status, QString::fromUtf8(corpo));
    };
    // Members' data travel only over https, as to the client app's service:
    // a plain address is refused before anything is asked.
    Instalacao::defineValor(QStringLiteral("servicos/appvenda"),
                            QStringLiteral("http://127.0.0.1:%1").arg(servidor.porta()));
    const DownloadContratos claro = BaixaContratos(EnderecoContratosVenda(QStringLiteral("0042")));
    EXPECT_EQ(claro.erro, QStringLiteral("O endereço do serviço de vendas deve começar por https:// "
                                         "(http://127.0.0.1:%1/ws/appvenda/0042/getanexo.php).")
                              .arg(servidor.porta()));
    // Nothing reached the server, so the address was rejected before any connection was opened.
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    Instalacao::defineValor(QStringLiteral("servicos/appvenda"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appvendaca"), servidor.certificado());
    const QUrl url = EnderecoContratosVenda(QStringLiteral("0042"));
    // The code passed in becomes a segment of the path, with its leading zeros kept.
    EXPECT_EQ(url.path(), QStringLiteral("/ws/appvenda/0042/getanexo.php"));
    // The sample mixes what the service may send: keys in capitals and small letters, numbers as
    // text and as bare numbers, a date that is only its mask, an empty plan, and quotes that would
    // end an SQL string early.
    responde(
        200, R"([{"PES_CODIGO":"V1","pes_nome":"MARIA O'HARA","pes_tipo":"0","PES_DTCADASTRO":"05/03/2026",)"
             R"("pes_dtnascimento":"  /  /    ","pes_vendedor":12,"pes_vendedornome":"PEDRO",)"
             R"("pes_observacao":"'); drop table pessoa; --"},)"
             R"({"pes_codigo":"V2","pes_nome":"ANA","pla_codigo":""}])");
    DownloadContratos d = BaixaContratos(url);
    ASSERT_TRUE(d.erro.isEmpty()) << d.erro.toStdString();
    ASSERT_EQ(d.contratos.size(), 2);
    const Desfecho primeira = ImportaPreContratos(dm(), d.contratos, Tela);
    ASSERT_TRUE(primeira.ok()) << primeira.texto.toStdString();
    EXPECT_EQ(preContratos(), 2);
    // The apostrophe arrives unchanged, and so does the remark below that looks like SQL: both are
    // stored as text and never become part of a statement.
    EXPECT_EQ(campo(QStringLiteral("select pes_nome from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("MARIA O'HARA"));
    EXPECT_EQ(campo(QStringLiteral("select pes_observacao from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("'); drop table pessoa; --"));
    EXPECT_EQ(campo(QStringLiteral("select pes_dtcadastro from precontrato where pes_codigo = 'V1'")).toDate(),
              QDate(2026, 3, 5));
    // a blank date (the empty mask) is no date
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtnascimento from precontrato where pes_codigo = 'V1'")).isNull());
    // The seller's number comes under pes_vendedor and is stored in a column of another name,
    // col_vendedor.
    EXPECT_EQ(conta(QStringLiteral("select col_vendedor from precontrato where pes_codigo = 'V1'")), 12);
    EXPECT_EQ(campo(QStringLiteral("select pes_micrologdownload from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("3 - CAIXA"));

    // the same download again adds nothing
    d = BaixaContratos(url);
    // Contracts are recognised by pes_codigo, so both are counted as already imported. The call
    // still succeeds, because repeating a download is normal use.
    const Desfecho segunda = ImportaPreContratos(dm(), d.contratos, Tela);
    ASSERT_TRUE(segunda.ok());
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral("2 já importado(s) antes."))) << segunda.texto.toStdString();
    EXPECT_EQ(preContratos(), 2);

    struct Caso {
        int status;
        const char *corpo;
        bool erro;
        int contratos;
    };
    // An empty body means there is nothing to download and is no error. The others fail whole:
    // cut-off JSON, an object where a list is due, a list with a 7 in it, a contract without a
    // code, and a sound body under status 500. In the list with the 7, even the good V3 is not
    // returned.
    const Caso casos[] = {
        {200, "", false, 0},
        {200, "[{\"pes_codigo\":\"V3\"", true, 0},
        {200, "{\"pes_codigo\":\"V3\"}", true, 0},
        {200, "[{\"pes_codigo\":\"V3\"}, 7]", true, 0},
        {200, "[{\"pes_nome\":\"SEM CODIGO\"}]", true, 0},
        {500, "[{\"pes_codigo\":\"V3\"}]", true, 0},
    };
    for (const Caso &c : casos) {
        responde(c.status, c.corpo);
        const DownloadContratos r = BaixaContratos(url);
        EXPECT_EQ(!r.erro.isEmpty(), c.erro) << c.corpo;
        EXPECT_EQ(r.contratos.size(), c.contratos) << c.corpo;
    }
    // a bad number leaves its contract out, named; the other goes in
    responde(200, R"([{"pes_codigo":"V4"},{"pes_codigo":"V5","pla_codigo":"X1"}])");
    d = BaixaContratos(url);
    ASSERT_TRUE(d.erro.isEmpty());
    const Desfecho numero = ImportaPreContratos(dm(), d.contratos, Tela);
    // A partial import counts as a success, but shown in an alert box, so the user reads which
    // contract stayed out.
    EXPECT_TRUE(numero.ok());
    EXPECT_EQ(numero.caixa, MsgAlerta);
    EXPECT_TRUE(numero.texto.contains(QStringLiteral("Contrato V5: valor inválido em \"Plano\" (\"X1\")."))) << numero.texto.toStdString();
    // The two of the first download plus V4. V5 stayed out because "X1" is no plan number.
    EXPECT_EQ(preContratos(), 3);
    Instalacao::removeValor(QStringLiteral("servicos/appvenda"));
    Instalacao::removeValor(QStringLiteral("servicos/appvendaca"));
}

// A date given but unreadable leaves its contract out, naming the contract,
// the field and the text; the sound contracts of the download go in.
TEST_F(PreContratos, DataInvalidaDeixaDeForaSoOSeuContrato)
{
    struct Caso {
        const char *chave, *valor, *mensagem;
    };
    // 2023 is no leap year, April has 30 days, and there is no day 00. The last two hold dates a
    // person could read, but not written as day/month/year, and they are refused rather than
    // guessed. The bare number is quoted in the message just as it came.
    const Caso casos[] = {
        {"pes_dtnascimento", "\"29/02/2023\"", "Data inválida em \"Nascimento\": 29/02/2023."},
        {"PES_DTCADASTRO", "\"31/04/2026\"", "Data inválida em \"Cadastro\": 31/04/2026."},
        {"pes_dtprimeiropagamento", "\"00/01/2026\"", "Data inválida em \"Primeiro pagamento\": 00/01/2026."},
        {"pes_dtnascimento", "\"1980-01-02\"", "Data inválida em \"Nascimento\": 1980-01-02."},
        {"pes_dtcadastro", "20260305", "Data inválida em \"Cadastro\": 20260305."},
    };
    for (const Caso &c : casos) {
        // V6 is in each round's download. If it stayed from the round before, it would be counted
        // as already imported and not as new.
        executa("delete from precontrato");
        // valor brings its own quotes, which lets one row send a bare number. V6 carries
        // 29/02/2024, a real date, to show that the check knows leap years and does not refuse 29
        // February as such.
        const QByteArray corpo = QByteArray(R"([{"pes_codigo":"V6","pes_dtnascimento":"29/02/2024"},)") +
                                 R"({"pes_codigo":"V7",")" + c.chave + "\":" + c.valor + "}]";
        const DownloadContratos d = LeContratos(corpo);
        ASSERT_TRUE(d.erro.isEmpty()) << corpo.constData();
        const Desfecho r = ImportaPreContratos(dm(), d.contratos, Tela);
        EXPECT_TRUE(r.ok()) << corpo.constData();
        // The whole text is compared: the singular wording for one contract, the reason, and then
        // the count of those that went in.
        EXPECT_EQ(r.texto, QStringLiteral("1 contrato não foi importado (corrija-os no aplicativo de vendas e baixe de "
                                          "novo):\rContrato V7: ") +
                               QString::fromUtf8(c.mensagem) + QStringLiteral("\r\rImportado(s): 1 novo(s)."));
        EXPECT_EQ(preContratos(), 1) << corpo.constData();
        EXPECT_EQ(campo(QStringLiteral("select pes_dtnascimento from precontrato where pes_codigo = 'V6'")).toDate(),
                  QDate(2024, 2, 29));
    }
    // the same contracts with sound or blank dates go in
    executa("delete from precontrato");
    const DownloadContratos d = LeContratos(
        R"([{"pes_codigo":"V6","pes_dtnascimento":"29/02/2024"},{"pes_codigo":"V7","pes_dtcadastro":" "}])");
    // V7's registration date is a single space, which counts as not given: the contract goes in
    // and the column is null.
    ASSERT_TRUE(ImportaPreContratos(dm(), d.contratos, Tela).ok());
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtcadastro from precontrato where pes_codigo = 'V7'")).isNull());
    // nothing sound: refused, nothing written
    executa("delete from precontrato");
    const Desfecho nenhum = ImportaPreContratos(dm(), LeContratos(R"([{"pes_codigo":"V8","pes_dtcadastro":"31/04/2026"}])").contratos, Tela);
    // With no contract left to import the outcome changes from a success with an alert to a
    // refusal.
    EXPECT_TRUE(nenhum.recusou());
    EXPECT_EQ(preContratos(), 0);
}

// A birth date after today (or before 1900) is a slip of the sale: its
// contract is left out, named with the field and the date; today and earlier
// go in. Other dates (the registration, the first payment) may lie ahead.
TEST_F(PreContratos, NascimentoDepoisDeHojeDeixaDeForaSoOSeuContrato)
{
    // Today is fixed and passed in as the last argument, so the cases on either side of it do not
    // shift with the calendar.
    const QDate hoje(2026, 12, 17);
    struct Caso {
        const char *nascimento;
        const char *recusa;  // null: imported
    };
    // The limits are tried from both sides: 17/12/2026 is today and goes in, the 18th does not;
    // 01/01/1900 goes in, and the year 0945, a likely slip for 1945, does not.
    const Caso casos[] = {
        {"17/12/2026", nullptr},
        {"01/01/1945", nullptr},
        {"18/12/2026", "Data posterior a hoje em \"Nascimento\": 18/12/2026."},
        {"01/01/2045", "Data posterior a hoje em \"Nascimento\": 01/01/2045."},
        {"01/01/1900", nullptr},
        {"01/01/0945", "Data anterior a 1900 em \"Nascimento\": 01/01/0945."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nascimento);
        executa("delete from precontrato");
        // V6 pays first on 10/01/2027, after the fixed today. Its presence in each round shows
        // that the limit applies to the birth date alone.
        const QByteArray corpo = QByteArray(R"([{"pes_codigo":"V6","pes_dtprimeiropagamento":"10/01/2027"},)") +
                                 R"({"pes_codigo":"V7","pes_dtnascimento":")" + c.nascimento + "\"}]";
        const DownloadContratos d = LeContratos(corpo);
        ASSERT_TRUE(d.erro.isEmpty());
        const Desfecho r = ImportaPreContratos(dm(), d.contratos, Tela, hoje);
        EXPECT_TRUE(r.ok()) << r.texto.toStdString();
        if (!c.recusa) {
            // V6 and V7 both went in, and the birth date is read back to see that it was stored as
            // typed.
            EXPECT_EQ(preContratos(), 2);
            EXPECT_EQ(campo(QStringLiteral("select pes_dtnascimento from precontrato where pes_codigo = 'V7'")).toDate(),
                      QDate::fromString(QString::fromLatin1(c.nascimento), QStringLiteral("dd/MM/yyyy")));
            continue;
        }
        EXPECT_EQ(r.texto, QStringLiteral("1 contrato não foi importado (corrija-os no aplicativo de vendas e baixe de "
                                          "novo):\rContrato V7: ") +
                               QString::fromUtf8(c.recusa) + QStringLiteral("\r\rImportado(s): 1 novo(s)."));
        EXPECT_EQ(preContratos(), 1);
        // The count of one could also be met by the wrong contract, so V7 is looked for by its
        // code.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from precontrato where pes_codigo = 'V7'")), 0);
    }
}

// A text longer than its column leaves its contract out, naming the contract
// and the field; the other contract goes in.
TEST_F(PreContratos, TextoLongoDemaisDeixaDeForaSoOSeuContratoDizendoOCampo)
{
    // tamanho is the length of the text sent, not the limit: both columns take 100 characters, as
    // the message says.
    const struct {
        const char *chave;
        int tamanho;
        const char *campo;
    } casos[] = {{"pes_nome", 300, "Nome"}, {"pes_endereco", 500, "Endereço"}};
    for (const auto &c : casos) {
        executa("delete from precontrato");
        const QByteArray corpo = QByteArray(R"([{"pes_codigo":"V8","pes_nome":"ANA"},{"pes_codigo":"V9",")") +
                                 c.chave + "\":\"" + QByteArray(c.tamanho, 'A') + "\"}]";
        const DownloadContratos d = LeContratos(corpo);
        ASSERT_TRUE(d.erro.isEmpty());
        const Desfecho r = ImportaPreContratos(dm(), d.contratos, Tela);
        EXPECT_TRUE(r.ok()) << c.chave;
        // The message quotes the first 30 characters and an ellipsis, then the full length, 300 or
        // 500. Field and excerpt are filled in by one arg call, so text from the download is not
        // searched for place marks.
        EXPECT_TRUE(r.texto.contains(QStringLiteral("\rContrato V9: texto longo demais em \"%1\" (\"%2…\": %3 caracteres; "
                                                         "cabem 100).")
                                         .arg(QString::fromUtf8(c.campo), QString(30, u'A'))
                                         .arg(c.tamanho)))
            << r.texto.toStdString();
        EXPECT_EQ(preContratos(), 1);
    }
}

// Downloaded from the service: a name typed with a phone's curly apostrophe
// and dash goes in plain; one with a character the database cannot hold is
// left out, naming the contract, the field and the character; the rest of
// the download goes in.
TEST_F(PreContratos, CaractereDoCelularGravaSimplesEOForaDoBancoSoDeixaDeForaOSeuContrato)
{
    velkor::teste::ServidorHttps servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appvenda"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appvendaca"), servidor.certificado());
    servidor.responde(QStringLiteral("getanexo.php"), 200,
                      QStringLiteral(R"([{"pes_codigo":"V20","pes_nome":"JOANA D’ÁVILA – FILHA","pes_endereco":"RUA “A”"},)"
                                     R"({"pes_codigo":"V21","pes_nome":"PEDRO 😀 SOUZA"},)"
                                     R"({"pes_codigo":"V22","pes_nome":"ANA","pes_observacao":"pagar em €"},)"
                                     R"({"pes_codigo":"V23","pes_nome":"LUIS","pes_assinatura":"✍"},)"
                                     R"({"pes_codigo":"V24","pes_nome":"BIA"},)"
                                     // A name copied from a PDF, its accents apart from their letters.
                                     R"({"pes_codigo":"V25","pes_nome":"JOA\u0303O CONCEIC\u0327A\u0303O"},)"
                                     R"({"pes_codigo":"V26","pes_nome":"ANA\u0000"}])"));
    const DownloadContratos d = BaixaContratos(EnderecoContratosVenda(QStringLiteral("0042")));
    ASSERT_TRUE(d.erro.isEmpty()) << d.erro.toStdString();
    // All seven are read without complaint: characters the database lacks are judged at import,
    // contract by contract, not while parsing the download.
    ASSERT_EQ(d.contratos.size(), 7);
    const Desfecho r = ImportaPreContratos(dm(), d.contratos, Tela);
    EXPECT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(r.caixa, MsgAlerta);
    // Refusals follow the order of the download: V21, V22, V23 and V26. The other three, V20, V24
    // and V25, go in. The null character has no visible form, so the message shows a symbol in its
    // place.
    EXPECT_EQ(r.texto, QStringLiteral("4 contratos não foram importados (corrija-os no aplicativo de vendas e baixe de "
                                      "novo):\rContrato V21: o caractere \"😀\" (U+1F600) em \"Nome\" (\"PEDRO 😀 SOUZA\") "
                                      "não existe no conjunto de caracteres do banco de dados.\rContrato V22: o caractere "
                                      "\"€\" (U+20AC) em \"Observação\" (\"pagar em €\") não existe no conjunto de "
                                      "caracteres do banco de dados.\rContrato V23: o caractere \"✍\" (U+270D) em "
                                      "\"Assinatura\" (\"✍\") não existe no conjunto de caracteres do banco de dados."
                                      "\rContrato V26: o caractere nulo (U+0000) em \"Nome\" (\"ANA␀\") não existe no "
                                      "conjunto de caracteres do banco de dados.\r\rImportado(s): 3 novo(s)."));
    EXPECT_EQ(preContratos(), 3);
    EXPECT_EQ(campo(QStringLiteral("select pes_nome from precontrato where pes_codigo = 'V25'")).toString(),
              QStringLiteral("JOÃO CONCEIÇÃO"));
    EXPECT_EQ(campo(QStringLiteral("select pes_nome from precontrato where pes_codigo = 'V20'")).toString(),
              QStringLiteral("JOANA D'ÁVILA - FILHA"));
    EXPECT_EQ(campo(QStringLiteral("select pes_endereco from precontrato where pes_codigo = 'V20'")).toString(),
              QStringLiteral("RUA \"A\""));
    EXPECT_EQ(preContratos(), 3);
    Instalacao::removeValor(QStringLiteral("servicos/appvenda"));
    Instalacao::removeValor(QStringLiteral("servicos/appvendaca"));
}

TEST_F(FichaAssociado, NotificacaoGravadaEEnviadaSoMarcadaQuandoAceita)
{
    velkor::teste::ServidorHttps servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appclientechave"), QStringLiteral("abc"));
    Instalacao::defineValor(QStringLiteral("servicos/appclienteca"), servidor.certificado());
    // The client's code ends up in the path of the request checked below, so it has to be set
    // before the client is built from the configuration.
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
    const ClienteAppCliente cliente(ConfiguracaoAppClienteInstalacao());
    NotificacaoApp n;
    n.cpf = QStringLiteral("123.456.789-09");
    n.data = QDate(2026, 12, 1);
    n.hora = QStringLiteral("10:30");
    // The title holds quotes and a backslash, which have a meaning in JSON, and the description an
    // ampersand and a line break, which have one in a form body. Each must survive or be replaced
    // without breaking the message.
    n.titulo = QStringLiteral("Boleto \"novo\"\\ 2ª via");
    n.descricao = QStringLiteral("Seu boleto & carnê\nvence amanhã");
    // Reads when a notification was sent; null means that the app's service has not accepted it.
    const auto dthr = [&](qint64 codigo) {
        return campo(QStringLiteral("select pap_dthrenvioweb from pessoappnotificacao where pap_codigo = ?"), {codigo});
    };
    qint64 codigo = 0;
    const Desfecho d = IncluiNotificacaoApp(dm(), cliente, n, &codigo);
    EXPECT_EQ(d.texto, QStringLiteral("Notificação incluida com sucesso.")) << logErro().toStdString();
    // The sending time is filled only after the service has accepted the notification; the cases
    // below stay null.
    EXPECT_FALSE(dthr(codigo).isNull());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logapp where lap_evento = ?"),
                    {QStringLiteral("INCLUSÃO DE NOTIFICAÇÃO COD ") + QString::number(codigo)}),
              1);
    const auto pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    const auto &p = pedidos.last();
    EXPECT_EQ(p.alvo, QByteArray("/ws/appcliente/0042/setnotificaapp.php"));
    // The body is a form, written like the query of an address, so a "?" in front lets the same
    // helper split and decode it.
    const auto campos = velkor::teste::parametros("?" + p.corpo);
    ASSERT_EQ(campos.size(), 2);
    EXPECT_EQ(campos[0].first, QStringLiteral("chave"));
    // What travels is a key worked out from the configured one and the current date, not the
    // configured key itself.
    EXPECT_EQ(campos[0].second, ChaveDoDiaAppCliente(QStringLiteral("abc"), QDate::currentDate()));
    EXPECT_EQ(campos[1].first, QStringLiteral("dados"));
    QJsonParseError erro;
    const QJsonArray a = QJsonDocument::fromJson(campos[1].second.toUtf8(), &erro).array();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << campos[1].second.toStdString();
    ASSERT_EQ(a.size(), 1);
    const QJsonObject o = a[0].toObject();
    // Each double quote was replaced by a space, hence the two spaces before "novo", while the
    // backslash comes through unchanged.
    EXPECT_EQ(o.value(QStringLiteral("NOT_TITULO")).toString(), QStringLiteral("Boleto  novo \\ 2ª via"));
    EXPECT_EQ(o.value(QStringLiteral("NOT_DESCRICAO")).toString(), QStringLiteral("Seu boleto & carnê\nvence amanhã"));
    EXPECT_EQ(o.value(QStringLiteral("NOT_DATA")).toString(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(o.value(QStringLiteral("NOT_HORA")).toString(), QStringLiteral("10:30"));
    EXPECT_EQ(o.value(QStringLiteral("PES_CPF")).toString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(o.value(QStringLiteral("NOT_EXCLUIDA")).toString(), QStringLiteral("0"));
    EXPECT_EQ(o.value(QStringLiteral("NOT_VISUALIZADA")).toString(), QStringLiteral("0"));
    // Seven of the nine fields are compared above. The count catches a field added to or dropped
    // from the message.
    EXPECT_EQ(o.size(), 9);

    // answered with a text: stored, not marked, and said so with the answer
    servidor.responde(QStringLiteral("setnotificaapp.php"), 200, QStringLiteral("chave invalida"));
    const Desfecho recusada = IncluiNotificacaoApp(dm(), cliente, n, &codigo);
    // The outcome stays ok because the row was stored. A caller has to read the text, or the
    // sending time, to learn that the app did not take it.
    EXPECT_TRUE(recusada.ok());
    EXPECT_EQ(recusada.texto, QStringLiteral("Notificação gravada, mas não aceita pelo aplicativo: chave invalida"));
    EXPECT_TRUE(dthr(codigo).isNull());
    // an error status alike
    servidor.responde(QStringLiteral("setnotificaapp.php"), 500, QStringLiteral("fora do ar"));
    const Desfecho falhou = IncluiNotificacaoApp(dm(), cliente, n, &codigo);
    EXPECT_TRUE(falhou.texto.contains(QStringLiteral("HTTP 500: fora do ar"))) << falhou.texto.toStdString();
    EXPECT_TRUE(dthr(codigo).isNull());
    // a plain http address is refused before any connection; the row is kept
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), QStringLiteral("http://127.0.0.1:%1").arg(servidor.porta()));
    // A new client is built because cliente was made from the settings as they were at the start
    // and would not see the changed address.
    const Desfecho semHttps = IncluiNotificacaoApp(dm(), ClienteAppCliente(ConfiguracaoAppClienteInstalacao()), n, &codigo);
    EXPECT_TRUE(semHttps.texto.contains(QStringLiteral("https://"))) << semHttps.texto.toStdString();
    EXPECT_TRUE(dthr(codigo).isNull());
    // One accepted, one answered with a text and one with status 500; the plain address sent
    // nothing.
    EXPECT_EQ(servidor.pedidos().size(), 3);
    // the fixture's own notification and the four above
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoappnotificacao where pes_cpf = '123.456.789-09'")), 5);
    // Four notifications were stored here, but just the accepted one is logged.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logapp")), 1);
}

// A notification's hour that is no time of the day is refused, naming
// "Hora", before anything is stored or sent, whoever calls; no hour at all
// is taken.
TEST_F(FichaAssociado, NotificacaoComHoraQueNaoExisteNaoEGravada)
{
    const ClienteAppCliente cliente(ConfiguracaoAppClienteInstalacao());
    NotificacaoApp n;
    n.cpf = QStringLiteral("123.456.789-09");
    n.data = QDate(2026, 12, 1);
    n.titulo = QStringLiteral("AVISO");
    const QString linhas = QStringLiteral("select count(*) from pessoappnotificacao");
    // The rows already there are counted first, so the checks below do not depend on how many
    // notifications the fixture stores.
    const int antes = conta(linhas);
    // Hour and minute are both out of range in the first, the minute alone in the second, and
    // 24:00 is the first hour past 23:59, which is accepted below.
    for (const char *hora : {"25:70", "10:75", "24:00"}) {
        SCOPED_TRACE(hora);
        n.hora = QString::fromLatin1(hora);
        const Desfecho d = IncluiNotificacaoApp(dm(), cliente, n);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("Hora inválida em \"Hora\": %1.").arg(n.hora));
        EXPECT_EQ(d.campos, QStringList{QStringLiteral("Hora")});
    }
    // Checked after the loop, so a row stored by any of the three refused hours would show.
    EXPECT_EQ(conta(linhas), antes);
    for (const char *hora : {"", "23:59"}) {
        n.hora = QString::fromLatin1(hora);
        // ok means that the notification was stored; whether the service took it is not looked at
        // here.
        EXPECT_TRUE(IncluiNotificacaoApp(dm(), cliente, n).ok()) << hora;
    }
    EXPECT_EQ(conta(linhas), antes + 2);
}

}  // namespace

// Reversal of cash-desk movements: a receipt goes whole whatever means is
// picked, its instalments reopen, entries take their title along, a clinic
// booking loses its received mark, and a cheque transfer takes only its own
// two sides and puts the cheque back in the desk. Totals by means.

#include "estornocaixateste.h"

#include "finance/estornocaixa.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class EstornoCaixa : public teste::ComEstornoCaixa {};

// Each means alone, and a two-means receipt reversed from either of its rows.
TEST_F(EstornoCaixa, RecebimentoSaiInteiroPorQualquerMeio)
{
    struct Caso {
        const char *nome;
        std::vector<int> meios;  // one row per means, the receipt split evenly
        size_t escolhido;
    };
    const Caso casos[] = {
        {"dinheiro", {meio::Dinheiro}, 0},
        {"cheque", {meio::Cheque}, 0},
        {"cartao", {meio::Cartao}, 0},
        {"dinheiro e cheque, estorno pelo dinheiro", {meio::Dinheiro, meio::Cheque}, 0},
        {"dinheiro e cheque, estorno pelo cheque", {meio::Dinheiro, meio::Cheque}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Liquidacao l = recebimento({{900, 1}, {900, 2}});  // 89,90 + 99,80 = 189,70
        const Money total = mt("189,70");
        for (size_t i = 0; i < c.meios.size(); ++i) {
            const Money v = c.meios.size() == 1 ? total : (i == 0 ? mt("100,00") : mt("89,70"));
            l.meios.push_back(c.meios[i] == meio::Dinheiro ? dinheiro(v)
                              : c.meios[i] == meio::Cheque ? cheque(v)
                                                           : cartao(v));
        }
        // An unrelated receipt in the same desk stays.
        Liquidacao outro = recebimento({{901, 1}});
        outro.meios = {dinheiro(mt("80,00"))};
        const std::vector<qint64> movOutro = recebe(outro);
        const std::vector<qint64> movs = recebe(l);
        ASSERT_EQ(movs.size(), c.meios.size());
        ASSERT_EQ(pendente(900, 1), Money{});

        const Desfecho d = estorna(movs[c.escolhido]);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(d.texto, LancamentoEstornado);
        EXPECT_EQ(pendente(900, 1), mt("89,90"));
        EXPECT_EQ(pendente(900, 2), mt("99,80"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 900 and rpg_microlog is not null")),
                  0);
        for (qint64 m : movs)
            EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codigo = ?"), {m}), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from baixa where rpg_codigo = 900")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixacheque")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codigo = ?"), {movOutro[0]}), 1);
        EXPECT_EQ(pendente(901, 1), Money{});
        EXPECT_GT(conta(QStringLiteral("select count(*) from logsql where log_tela = ? and log_acao = 'D'"), {Tela}), 0);
        // Back to the start for the next case.
        ASSERT_TRUE(estorna(movOutro[0]).ok());
        exec("delete from logsql");
    }
}

// A fee received in two parts, 30,00 forty days ago and the rest today,
// keeps the first part's day as its first settlement; reversing today's part
// leaves the first alone, reversing the first part (the rest received again)
// leaves today's, reversing everything leaves none.
TEST_F(EstornoCaixa, RecebimentoEmPartesEEstornosMantemAPrimeiraBaixa)
{
    const QDate antes = Hoje.addDays(-40);
    Liquidacao parte = recebimento({{900, 1}});
    parte.data = antes;
    parte.parcelas[0].valor = mt("30,00");
    parte.meios = {dinheiro(mt("30,00"))};
    const std::vector<qint64> primeira = recebe(parte);
    EXPECT_EQ(diasDeBaixa(900, 1), dias(antes, antes));

    const auto resto = [&] {
        Liquidacao l = recebimento({{900, 1}});
        l.meios = {dinheiro(mt("59,90"))};
        return recebe(l);
    };
    const std::vector<qint64> segunda = resto();
    EXPECT_EQ(diasDeBaixa(900, 1), dias(antes, Hoje));
    ASSERT_TRUE(estorna(segunda[0]).ok());
    EXPECT_EQ(diasDeBaixa(900, 1), dias(antes, antes));

    const std::vector<qint64> terceira = resto();
    ASSERT_TRUE(estorna(primeira[0]).ok());
    EXPECT_EQ(diasDeBaixa(900, 1), dias(Hoje, Hoje));
    ASSERT_TRUE(estorna(terceira[0]).ok());
    EXPECT_EQ(diasDeBaixa(900, 1), QStringLiteral("/"));
}

TEST_F(EstornoCaixa, LancamentoDoCaixaLevaTituloERateio)
{
    // An entry: its own title settled with a debit movement of origin "cash desk".
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor) values (950, 1, 0, 5, 30, current_date, 40.00)");
    exec("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (950, 1, 7, 40.00)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_nossonumero) values (951, 1, 0, 5, 30, current_date, 10.00, '123')");
    for (qint64 t : {950, 951}) {
        SCOPED_TRACE(t);
        Liquidacao l = recebimento({{t, 1}});
        l.tipoTitulo = TituloPagar;
        l.origem = origem::Caixa;
        l.natureza = Debito;
        l.meios = {dinheiro(l.parcelas[0].valor)};
        const auto movs = recebe(l);
        ASSERT_TRUE(estorna(movs[0]).ok());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codigo = ?"), {movs[0]}), 0);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 950")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = 950")), 0);
    // With a bank-slip number the title stays, open again.
    EXPECT_EQ(pendente(951, 1), mt("10,00"));
}

TEST_F(EstornoCaixa, ConsultaDaClinicaPerdeMarcaDeRecebida)
{
    exec("insert into agmedica (agm_codigo, pes_codigo, agm_recebido, rpg_codigo) values (77, 10, 1, 960)");
    exec("insert into agmedica (agm_codigo, pes_codigo, agm_recebido, rpg_codigo) values (78, 10, 1, 961)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, agm_codigo) values (960, 1, 1, 6, 10, current_date, 60.00, 77)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, agm_codigo, rpg_nossonumero) values (961, 1, 1, 6, 10, current_date, 30.00, 78, '55')");
    Liquidacao l = recebimento({{960, 1}, {961, 1}});
    l.meios = {dinheiro(mt("90,00"))};
    const auto movs = recebe(l);
    ASSERT_TRUE(estorna(movs[0]).ok());
    // The booking whose title went is charged no more, and points at no title.
    EXPECT_EQ(conta(QStringLiteral("select agm_recebido + coalesce(rpg_codigo, 0) from agmedica where agm_codigo = 77")),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 960")), 0);
    // A title kept for its bank slip is open again and still bills its booking,
    // which stays charged: charging it again would make a second title.
    EXPECT_EQ(pendente(961, 1), mt("30,00"));
    EXPECT_EQ(conta(QStringLiteral("select agm_recebido from agmedica where agm_codigo = 78")), 1);
}

// A consultation's title an agreement closing bills (open or closed) is not
// removed by the reversal: refused naming the closing, nothing changes.
TEST_F(EstornoCaixa, ConsultaNoFechamentoDeConvenioNaoEEstornada)
{
    exec("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    exec("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, fcv_micrologfechamento) "
         "values (12, 1, '03/2026', 2, '3 - ANA')");
    exec("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) values (13, 1, '04/2026', 2)");
    exec("insert into agmedica (agm_codigo, pes_codigo, agm_recebido, rpg_codigo) values (77, 10, 1, 960)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, agm_codigo) values (960, 1, 1, 6, 10, current_date, 60.00, 77)");
    const struct {
        int origem;
        int fechamento;
    } casos[] = {{origem::Mensalidade, 12}, {origem::Caixa, 13}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.origem);
        dm().executa(QStringLiteral("update recpag set fcv_codigo = ? where rpg_codigo = 960"), {c.fechamento});
        Liquidacao l = recebimento({{960, 1}});
        l.origem = c.origem;
        l.meios = {dinheiro(mt("60,00"))};
        const auto movs = recebe(l);
        const Desfecho d = estorna(movs[0]);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, LancamentoNaoEstornavel +
                               QStringLiteral(": a parcela 1 do título 960 está no fechamento de convênio nº %1")
                                   .arg(c.fechamento));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 960 and rpg_vlrpendente = 0")), 1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codigo = ?"), {movs[0]}), 1);
        EXPECT_EQ(conta(QStringLiteral("select agm_recebido from agmedica where agm_codigo = 77")), 1);
        // Taken out of the closing, it goes.
        dm().executa(QStringLiteral("update recpag set fcv_codigo = null where rpg_codigo = 960"));
        ASSERT_TRUE(estorna(movs[0]).ok());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 960")), 0);
        exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
             "rpg_valor, agm_codigo) values (960, 1, 1, 6, 10, current_date, 60.00, 77)");
        exec("update agmedica set agm_recebido = 1, rpg_codigo = 960 where agm_codigo = 77");
    }
}

// A bank return's settlement reversed: the title is open again and no longer
// carries the return nor its "paid" occurrence; another title's stays.
TEST_F(EstornoCaixa, RetornoEstornadoNaoFicaComoPagoPeloBanco)
{
    exec("update recpag set rpg_nossonumero = '000900' where rpg_codigo = 900 and rpg_parcela = 1");
    exec("update recpag set rpg_ocoboleto = '02-ENTRADA CONFIRMADA', ret_codigo = 30 where rpg_codigo = 900 "
         "and rpg_parcela = 2");
    Liquidacao l = recebimento({{900, 1}});
    l.origem = origem::Caixa;
    l.retorno = 33;
    l.ocorrencia = QStringLiteral("06-LIQUIDAÇÃO NORMAL");
    l.meios = {dinheiro(mt("89,90"))};
    const auto movs = recebe(l);
    ASSERT_EQ(valor("select rpg_ocoboleto from recpag where rpg_codigo = 900 and rpg_parcela = 1").toString(),
              QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    const Desfecho d = estorna(movs[0]);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(pendente(900, 1), mt("89,90"));
    EXPECT_EQ(valor("select coalesce(rpg_ocoboleto, '-') || coalesce(ret_codigo, 0) from recpag where rpg_codigo = 900 "
                    "and rpg_parcela = 1")
                  .toString(),
              QStringLiteral("-0"));
    EXPECT_EQ(valor("select rpg_ocoboleto || ret_codigo from recpag where rpg_codigo = 900 and rpg_parcela = 2").toString(),
              QStringLiteral("02-ENTRADA CONFIRMADA30"));
}

TEST_F(EstornoCaixa, GerenteAutorizaEOLogDizQuem)
{
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    const auto movs = recebe(l);
    ASSERT_TRUE(estorna(movs[0], QStringLiteral("CARLOS")).ok());
    QSqlQuery q = dm().executa(QStringLiteral("select log_sql from logsql order by log_codigo"));
    int autorizados = 0, linhas = 0;
    while (q.next()) {
        ++linhas;
        if (q.value(0).toString().endsWith(QStringLiteral("\n*** Autorizado por CARLOS ***"))) ++autorizados;
    }
    EXPECT_EQ(linhas, 3);  // stamp, settlement, movement
    EXPECT_EQ(autorizados, 3);
}

TEST_F(EstornoCaixa, TransferenciaDeChequeSoSeusDoisLados)
{
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {cheque(mt("89,90"))};
    const qint64 ch = recebe(l)[0];
    const qint64 d1 = transfere(ch, 1, 2, Caixa);
    const qint64 c1 = d1 - 1;

    // The credit side and the receipt itself are refused while the cheque sits elsewhere.
    for (qint64 m : {c1, ch}) {
        const Desfecho d = estorna(m);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, m == c1 ? CreditoTransfChequeNaoEstorna : ChequeJaTransferido);
    }
    // A later move of the same cheque (bank to bank, no desk) must be reversed first.
    const qint64 d2 = transfere(ch, 2, 3, SemCaixa);
    EXPECT_EQ(estorna(d1).texto, ChequeMovimentadoDepois);

    ASSERT_TRUE(estorna(d2).ok());
    EXPECT_EQ(conta(QStringLiteral("select cta_codigo from bancocaixa where bcx_codigo = ?"), {ch}), 2);
    EXPECT_EQ(conta(QStringLiteral("select bcx_caixa from bancocaixa where bcx_codigo = ?"), {ch}), ForaDoCaixa);
    // The first transfer's two sides stay.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codtransf = ?"), {ch}), 2);

    ASSERT_TRUE(estorna(d1).ok());
    EXPECT_EQ(conta(QStringLiteral("select cta_codigo from bancocaixa where bcx_codigo = ?"), {ch}), 1);
    EXPECT_EQ(conta(QStringLiteral("select bcx_caixa from bancocaixa where bcx_codigo = ?"), {ch}), NoCaixa);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixa where bcx_codtransf = ?"), {ch}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from bancocaixacheque where bcx_origemestelcto <> ?"), {ch}), 0);
    // The settlement was never touched.
    EXPECT_EQ(pendente(900, 1), Money{});
}

TEST_F(EstornoCaixa, CaixaFechadoOuLancamentoJaEstornado)
{
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    const auto movs = recebe(l);
    exec("update caixa set cai_status = 1 where cai_codigo = 1");
    EXPECT_EQ(estorna(movs[0]).texto, CaixaDoLancamentoFechado);
    exec("update caixa set cai_status = 0 where cai_codigo = 1");
    ASSERT_TRUE(estorna(movs[0]).ok());
    EXPECT_EQ(estorna(movs[0]).texto, LancamentoNaoEncontrado);
}

TEST_F(EstornoCaixa, TotaisSoDaContaDoUsuario)
{
    Liquidacao a = recebimento({{900, 1}});
    a.meios = {dinheiro(mt("50,00")), cheque(mt("39,90"))};
    recebe(a);
    Liquidacao b = recebimento({{900, 2}});
    b.meios = {cartao(mt("99,80"))};
    recebe(b);
    const auto movs = LeMovimentosCaixa(dm(), Caixa);
    ASSERT_EQ(movs.size(), 3u);
    TotaisMovimento t = SomaMovimentos(movs);
    EXPECT_EQ(t.dinheiro, mt("50,00"));
    EXPECT_EQ(t.cheque, mt("39,90"));
    EXPECT_EQ(t.cartao, mt("99,80"));
    EXPECT_EQ(t.debito, Money{});
    EXPECT_EQ(t.total(), mt("189,70"));
    // A debit of the desk on another account is listed but does not count.
    exec("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor, bcx_origem, "
         "bcx_dtemissao) values (gen_id(gen_bancocaixa,1), 2, 1, 'D', 1, 10, 2, current_date)");
    const auto todos = LeMovimentosCaixa(dm(), Caixa);
    EXPECT_EQ(todos.size(), 4u);
    EXPECT_EQ(SomaMovimentos(todos).total(), mt("189,70"));
    // Each row carries its own columns; what a row lacks reads as 0.
    EXPECT_GT(todos[0].baixa, 0);
    EXPECT_EQ(todos[0].origem, origem::Mensalidade);
    ASSERT_EQ(todos.size(), 4u);
    const MovimentoCaixa &avulso = todos[3];
    EXPECT_GT(avulso.codigo, todos[2].codigo);
    EXPECT_EQ(avulso.emissao, Hoje);
    EXPECT_EQ(avulso.natureza, Debito);
    EXPECT_EQ(avulso.valor, mt("10,00"));
    EXPECT_EQ(avulso.baixa, 0);
    EXPECT_EQ(avulso.transferencia, 0);
    EXPECT_EQ(avulso.origem, origem::Caixa);
    EXPECT_EQ(avulso.tipo, meio::Dinheiro);
    EXPECT_EQ(avulso.conta, 2);
    // The rows of no desk are nobody's movements.
    exec("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor, bcx_origem, "
         "bcx_dtemissao) values (gen_id(gen_bancocaixa,1), 1, -1, 'D', 1, 5, 2, current_date)");
    EXPECT_TRUE(LeMovimentosCaixa(dm(), SemCaixa).empty());
}

}  // namespace

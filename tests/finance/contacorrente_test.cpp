// Manual account entries, money and cheque transfers, the account statement
// with its previous balance, and the statement's delete by origin.

#include "caixateste.h"

#include "core/base/sessao.h"
#include "core/report/relatorio.h"
#include "finance/comprovantetransferencia.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class ContaCorrente : public teste::ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (60, '1.01.01.0060', "
             "'RECEITAS DIVERSAS', 'C')");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO X', 1)");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (3, 'BANCO X', 1)");
        sessao().InfoCfg.Cfg_PermLctoRetroativo = 0;
    }

    LancamentoManual entrada(qint64 plano, qint64 pessoa, const char *v)
    {
        LancamentoManual l;
        l.conta = 1;
        l.origem = origem::ContaCorrente;
        l.planoConta = plano;
        l.pessoa = pessoa;
        l.centroCusto = 7;
        l.emissao = l.vencimento = l.conciliacao = Hoje;
        l.valor = mt(v);
        l.documento = QStringLiteral("DOC1");
        l.historico = QStringLiteral("TARIFA");
        l.caixa = Caixa;
        l.empresa = 1;
        return l;
    }
    int conta(const char *tabela) { return valor((std::string("select count(*) from ") + tabela).c_str()).toInt(); }
    // A movement on account 1 for the statement, signed by its nature.
    qint64 mov(const char *nat, const char *v, const QDate &emissao, const QDate &venc, int origemMov = 1,
               bool conciliado = true)
    {
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_valor, "
                                    "bcx_origem, bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_historico, "
                                    "cai_codigo, bcx_tipo) values (?, 1, ?, ?, ?, ?, ?, ?, 'MOV', -1, 1)"),
                     {c, QString::fromLatin1(nat), mt(v).toVariant(), origemMov, emissao, venc,
                      conciliado ? QVariant(emissao) : QVariant(QMetaType(QMetaType::QDate))});
        return c;
    }
};

// The four rows of an entry, by the chart account's nature.
TEST_F(ContaCorrente, LancamentoPorNatureza)
{
    struct Caso {
        qint64 plano;
        qint64 pessoa;
        int tipo;
        const char *natureza;
        qint64 pessoaMov;
    };
    const Caso casos[] = {{50, 30, 0, "D", 30}, {60, 5010, 1, "C", 10}, {60, 777, 1, "C", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pessoa);
        qint64 bcx = 0;
        const Desfecho d = GravaLancamentoManual(dm(), entrada(c.plano, c.pessoa, "35,50"), &bcx);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        QSqlQuery q = dm().executa(
            QStringLiteral("select m.bcx_natureza, m.bcx_origem, m.bcx_tipo, m.cai_codigo, m.pes_codigo, m.plc_codigo, "
                           "m.bcx_documento, m.bcx_valor, r.rpg_tipo, r.rpg_origem, r.pes_codigo, r.rpg_vlrpendente, "
                           "b.bxa_valor, (select rpc_valor from rpgctcusto s where s.rpg_codigo = r.rpg_codigo), "
                           "m.bcx_dtconciliacao from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                           "join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                           "where m.bcx_codigo = ?"),
            {bcx});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.natureza));
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), Caixa);
        EXPECT_EQ(q.value(4).toLongLong(), c.pessoaMov);
        EXPECT_EQ(q.value(5).toLongLong(), c.plano);
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("DOC1"));
        EXPECT_EQ(Money::fromVariant(q.value(7)), mt("35,50"));
        EXPECT_EQ(q.value(8).toInt(), c.tipo);
        EXPECT_EQ(q.value(9).toInt(), 3);
        EXPECT_EQ(q.value(10).toLongLong(), c.pessoa);
        EXPECT_TRUE(Money::fromVariant(q.value(11)).isZero());
        EXPECT_EQ(Money::fromVariant(q.value(12)), mt("35,50"));
        EXPECT_EQ(Money::fromVariant(q.value(13)), mt("35,50"));
        EXPECT_EQ(q.value(14).toDate(), Hoje);
    }
}

TEST_F(ContaCorrente, LancamentoCheque)
{
    LancamentoManual l = entrada(50, 30, "10,00");
    l.tipo = meio::Cheque;
    l.banco = QStringLiteral("001");
    const Desfecho falta = GravaLancamentoManual(dm(), l);
    EXPECT_TRUE(falta.recusou());
    EXPECT_EQ(falta.campos, (QStringList{QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Número")}));
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    l.agencia = QStringLiteral("12");
    l.contaCheque = QStringLiteral("345");
    l.numero = QStringLiteral("9");
    qint64 bcx = 0;
    ASSERT_TRUE(GravaLancamentoManual(dm(), l, &bcx).ok());
    EXPECT_EQ(valor("select bcx_tipo from bancocaixa where bcx_codigo = ?", {bcx}).toInt(), 2);
    EXPECT_EQ(valor("select bcx_ncheque from bancocaixa where bcx_codigo = ?", {bcx}).toString(), QStringLiteral("9"));
}

// Nothing is written for a value of zero or less, nor for a back-dated day
// outside the window, even when the screen's check on leaving was skipped.
TEST_F(ContaCorrente, LancamentoRecusado)
{
    sessao().InfoCfg.Cfg_PermLctoRetroativo = 5;
    struct Caso {
        const char *valor;
        int diasEmissao, diasVencimento, diasConciliacao;
        QString motivo;
    };
    const Caso casos[] = {{"0,00", 0, 0, 0, ValorLancamentoZero},
                          {"-1,00", 0, 0, 0, ValorLancamentoZero},
                          {"1,00", -6, 0, 0, LancamentoRetroativo},
                          {"1,00", 0, 6, 0, LancamentoRetroativo},
                          {"1,00", 0, 0, -6, LancamentoRetroativo}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        LancamentoManual l = entrada(50, 30, c.valor);
        l.emissao = Hoje.addDays(c.diasEmissao);
        l.vencimento = Hoje.addDays(c.diasVencimento);
        l.conciliacao = Hoje.addDays(c.diasConciliacao);
        const Desfecho d = GravaLancamentoManual(dm(), l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
    }
    LancamentoManual dentro = entrada(50, 30, "1,00");
    dentro.emissao = Hoje.addDays(-5);
    EXPECT_TRUE(GravaLancamentoManual(dm(), dentro).ok());
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 1);
    EXPECT_EQ(conta("baixa"), 1);
}

// A closed desk refuses the entry and nothing of it stays.
TEST_F(ContaCorrente, LancamentoCaixaFechadoNaoGravaNada)
{
    exec("update caixa set cai_status = 1 where cai_codigo = 1");
    EXPECT_TRUE(GravaLancamentoManual(dm(), entrada(50, 30, "5,00")).recusou());
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    EXPECT_EQ(conta("rpgctcusto"), 0);
    EXPECT_EQ(conta("bancocaixa"), 0);
}

TransferenciaConta transferencia(qint64 de, qint64 para, const Money &v, const QDate &d)
{
    TransferenciaConta t;
    t.origem = de;
    t.destino = para;
    t.emissao = t.vencimento = d;
    t.historico = QStringLiteral("DEPOSITO");
    t.valor = v;
    t.caixa = 1;
    return t;
}

TEST_F(ContaCorrente, TransferenciaLadosEPar)
{
    qint64 a = 0, b = 0;
    const Desfecho d = GravaTransferencia(dm(), transferencia(1, 2, mt("100,00"), Hoje), &a, &b);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, TransferenciaEfetuada);
    struct Lado {
        qint64 codigo, par, conta;
        const char *nat;
        int caixa, noCaixa;
        qint64 aux;
    };
    for (const Lado &l : {Lado{a, b, 1, "D", Caixa, 1, 2}, Lado{b, a, 2, "C", -1, 0, 0}}) {
        QSqlQuery q = dm().executa(QStringLiteral("select bcx_codtransf, cta_codigo, bcx_natureza, cai_codigo, bcx_caixa, "
                                                  "bcx_ctaaux, bcx_valor, bcx_tipo, bcx_situacao, bcx_origem, "
                                                  "bcx_dtconciliacao, bcx_dthrgerou from bancocaixa where bcx_codigo = ?"),
                                   {l.codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), l.par);
        EXPECT_EQ(q.value(1).toLongLong(), l.conta);
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(l.nat));
        EXPECT_EQ(q.value(3).toInt(), l.caixa);
        EXPECT_EQ(q.value(4).toInt(), l.noCaixa);
        EXPECT_EQ(q.value(5).toLongLong(), l.aux);
        EXPECT_EQ(Money::fromVariant(q.value(6)), mt("100,00"));
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toInt(), 3);
        EXPECT_EQ(q.value(9).toInt(), 1);
        EXPECT_TRUE(q.value(10).isNull());
        EXPECT_FALSE(q.value(11).isNull());
    }
}

// Refused before anything is written; accounts with the same description are
// still different accounts.
TEST_F(ContaCorrente, TransferenciaRecusas)
{
    struct Caso {
        qint64 de, para;
        const char *valor;
        bool ok;
    };
    const Caso casos[] = {{1, 1, "10,00", false}, {2, 3, "10,00", true}, {1, 2, "0,00", false}, {1, 0, "1,00", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.para);
        const int antes = conta("bancocaixa");
        const Desfecho d = GravaTransferencia(dm(), transferencia(c.de, c.para, mt(c.valor), Hoje));
        EXPECT_EQ(d.ok(), c.ok) << d.texto.toStdString();
        EXPECT_EQ(conta("bancocaixa") - antes, c.ok ? 2 : 0);
    }
    EXPECT_EQ(GravaTransferencia(dm(), transferencia(1, 1, mt("1,00"), Hoje)).texto, MesmaConta);
}

TEST_F(ContaCorrente, TransferenciaDeCheques)
{
    std::vector<qint64> cheques;
    for (const char *v : {"10,00", "20,00", "30,00"}) {
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                    "chs_codigo, bcx_valor, bcx_banco, bcx_agencia, bcx_conta, bcx_ncheque, "
                                    "bcx_historico, bcx_origem, bcx_caixa) "
                                    "values (?, 1, 1, 'C', 2, 4, ?, '001', '12', '345', ?, 'REC', 3, 1)"),
                     {c, mt(v).toVariant(), QString::number(c)});
        cheques.push_back(c);
    }
    ASSERT_EQ(ChequesParaTransferir(dm(), Caixa, 1, 4).size(), 3u);
    TransferenciaCheques t;
    t.cheques = {cheques[0], cheques[2]};
    t.contaOrigem = 1;
    t.destino = 2;
    t.caixa = Caixa;
    t.descOrigem = QStringLiteral("CAIXA ANA");
    t.descDestino = QStringLiteral("BANCO X");
    const Desfecho d = TransfereCheques(dm(), t);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(valor("select count(*) from bancocaixa where cta_codigo = 2 and bcx_tipo = 2").toInt(), 2);
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {cheques[1]}).toInt(), 1);
    // Both sides on the origin account cancel out there.
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_tipo in (5,6) and cta_codigo = 1").toInt(), 4);
    EXPECT_TRUE(Money::fromVariant(valor("select sum(bcx_debcred) from bancocaixa where bcx_tipo in (5,6)")).isZero());
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_documento, bcx_historico, bcx_valor from bancocaixa "
                                              "where bcx_tipo = 6 and bcx_codtransf = ?"),
                               {cheques[2]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("T.CHE.") + QString::number(cheques[2]));
    EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("DÉB.REF.TRANSF.CHE. BCO:001 AG:12 CC:345")));
    EXPECT_EQ(Money::fromVariant(q.value(2)), mt("30,00"));
    EXPECT_EQ(valor("select count(*) from bancocaixacheque").toInt(), 2);
    // A cheque no longer on the origin account undoes the whole batch.
    t.cheques = {cheques[1], cheques[0]};
    const int antes = conta("bancocaixa");
    EXPECT_FALSE(TransfereCheques(dm(), t).ok());
    EXPECT_EQ(conta("bancocaixa"), antes);
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {cheques[1]}).toInt(), 1);
}

// The previous balance as the date filters decide it.
TEST_F(ContaCorrente, SaldoAnteriorTabela)
{
    const QDate d1(2026, 3, 1), d2(2026, 3, 10), d3(2026, 3, 20);
    mov("C", "100,00", d1, d3);
    mov("D", "30,00", d2, d1);
    mov("C", "5,00", d3, d2);
    struct Caso {
        QDate emiIni, emiFim, vencIni, vencFim;
        std::optional<const char *> saldo;
    };
    const Caso casos[] = {
        {{}, {}, {}, {}, std::nullopt},
        {d2, {}, {}, {}, "100,00"},         // emission before 10/03
        {{}, d3, {}, {}, "0,00"},           // emission end only
        {{}, {}, {}, d3, "0,00"},           // due end only
        {d2, {}, d2, {}, "-30,00"},         // due start overrides
        {d3, {}, {}, d2, "0,00"},           // due end only overrides emission start
    };
    for (const Caso &c : casos) {
        FiltroExtrato f;
        f.conta = 1;
        f.emissaoIni = c.emiIni;
        f.emissaoFim = c.emiFim;
        f.vencimentoIni = c.vencIni;
        f.vencimentoFim = c.vencFim;
        const std::optional<Money> s = SaldoAnterior(dm(), f);
        ASSERT_EQ(s.has_value(), c.saldo.has_value());
        if (s) { EXPECT_EQ(*s, mt(*c.saldo)); }
    }
}

TEST_F(ContaCorrente, ExtratoSaldoAnteriorNegativo)
{
    const QDate d1(2026, 3, 1), d2(2026, 3, 10);
    mov("D", "100,00", d1, d1);
    mov("C", "50,00", d2, d2);
    mov("C", "7,00", d2, d2, 1, false);  // not reconciled
    FiltroExtrato f;
    f.conta = 1;
    f.emissaoIni = d2;
    f.tipo = TipoExtrato::Compensados;
    const Extrato e = MontaExtrato(dm(), f);
    ASSERT_EQ(e.linhas.size(), 2u);
    EXPECT_TRUE(e.linhas[0].anterior);
    EXPECT_EQ(e.linhas[0].historico, SaldoAnteriorTexto);
    EXPECT_EQ(e.linhas[0].valor, mt("100,00"));
    EXPECT_EQ(e.linhas[0].natureza, QStringLiteral("D"));
    EXPECT_EQ(e.linhas[0].saldo, mt("-100,00"));
    EXPECT_EQ(e.linhas[1].saldo, mt("-50,00"));
    EXPECT_EQ(e.creditos, mt("50,00"));
    EXPECT_EQ(e.debitos, mt("100,00"));
    EXPECT_EQ(e.saldo(), mt("-50,00"));
}

TEST_F(ContaCorrente, OrdemValorEHistorico)
{
    const QDate d(2026, 3, 1);
    const qint64 a = mov("C", "9,00", d, d);
    const qint64 b = mov("C", "1,00", d, d);
    dm().executa(QStringLiteral("update bancocaixa set bcx_historico = 'ZZ' where bcx_codigo = ?"), {b});
    FiltroExtrato f;
    f.conta = 1;
    f.ordem = OrdemExtrato::Valor;
    EXPECT_EQ(MontaExtrato(dm(), f).linhas.front().codigo, b);
    f.ordem = OrdemExtrato::Historico;
    EXPECT_EQ(MontaExtrato(dm(), f).linhas.front().codigo, a);
}

TEST_F(ContaCorrente, ExclusaoPorOrigem)
{
    // A transfer made on the statement goes as a pair; one made at the desk stays.
    qint64 a = 0, b = 0;
    ASSERT_TRUE(GravaTransferencia(dm(), transferencia(1, 2, mt("10,00"), Hoje), &a, &b).ok());
    TransferenciaConta caixa = transferencia(1, 2, mt("10,00"), Hoje);
    caixa.origemMov = origem::Caixa;
    qint64 c = 0, e = 0;
    ASSERT_TRUE(GravaTransferencia(dm(), caixa, &c, &e).ok());
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), b, QStringLiteral("Movimentação")).texto, LancamentoExcluido);
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codigo in (?, ?)", {a, b}).toInt(), 0);
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), c, QString()).texto, SoEstornoCaixa);
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), mov("C", "1,00", Hoje, Hoje, 0), QString()).texto, SoEstornoCaixa);
    const Desfecho outra = ExcluiMovimentoExtrato(dm(), mov("C", "1,00", Hoje, Hoje, 9), QString());
    EXPECT_TRUE(outra.recusou());
    EXPECT_TRUE(outra.texto.isEmpty());

    // A manual entry takes its title, share and settlement with it.
    qint64 bcx = 0;
    ASSERT_TRUE(GravaLancamentoManual(dm(), entrada(50, 30, "12,00"), &bcx).ok());
    const int logAntes = conta("logsql");
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), bcx, QStringLiteral("Movimentação")).ok());
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    EXPECT_EQ(conta("rpgctcusto"), 0);
    EXPECT_EQ(conta("baixa"), 0);
    EXPECT_EQ(conta("logsql") - logAntes, 4);

    // A payment: every movement of its settlement goes, the titles open again.
    Liquidacao l = recebimento({{900, 1}, {900, 2}});
    l.origem = origem::Pagamento;
    l.meios = {dinheiro(mt("100,00")), dinheiro(mt("89,70"))};
    qint64 bxa = 0;
    std::vector<qint64> movs;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, &bxa, &movs).ok());
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), movs[0], QString()).ok());
    EXPECT_EQ(valor("select count(*) from bancocaixa where bxa_codigo = ?", {bxa}).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(valor("select rpg_vlrpendente from recpag where rpg_codigo = 900 and rpg_parcela = 2")),
              mt("99,80"));
}

TEST_F(ContaCorrente, ComprovanteDaTransferencia)
{
    EXPECT_EQ(DataPorExtenso(QDate(2026, 3, 5)), QStringLiteral("05 DE MARCO DE 2026"));
    qint64 a = 0, b = 0;
    TransferenciaConta t = transferencia(1, 2, mt("1.234,50"), Hoje);
    t.historico = QStringLiteral("DEPOSITO DO DIA");
    ASSERT_TRUE(GravaTransferencia(dm(), t, &a, &b).ok());
    sessao().InfoEmp.Emp_Cidade = QStringLiteral("CURITIBA");
    sessao().InfoEmp.Emp_UF = QStringLiteral("PR");
    FiltroExtrato f;
    f.conta = 1;
    const Extrato e = MontaExtrato(dm(), f);
    ASSERT_EQ(e.linhas.size(), 1u);
    ComprovanteTransferencia c;
    ASSERT_TRUE(MontaComprovante(dm(), &e.linhas[0], QStringLiteral("CAIXA ANA"), &c).ok());
    EXPECT_EQ(c.destino, QStringLiteral("BANCO X"));
    EXPECT_EQ(c.valor, QStringLiteral("1.234,50"));
    EXPECT_EQ(c.referente, QStringLiteral("DEPOSITO DO DIA"));
    EXPECT_TRUE(c.localData.startsWith(QStringLiteral("CURITIBA - PR ") + DataPorExtenso(Hoje) + QStringLiteral(" ÀS ")));
    EXPECT_EQ(RelatorioComprovante(c)->gera().paginaCom(QStringLiteral("COMPROVANTE DE TRANSFERÊNCIA")), 1);

    f.conta = 2;
    const Extrato credito = MontaExtrato(dm(), f);
    EXPECT_EQ(MontaComprovante(dm(), &credito.linhas[0], QString(), &c).texto, NaoEOrigem);
    LinhaExtrato avulsa;
    avulsa.natureza = Debito;
    EXPECT_EQ(MontaComprovante(dm(), &avulsa, QString(), &c).texto, NaoETransferencia);
    EXPECT_EQ(MontaComprovante(dm(), nullptr, QString(), &c).texto, SelecioneTransferencia);
}

TEST_F(ContaCorrente, DuploClique)
{
    LinhaExtrato l;
    l.origem = 8;
    EXPECT_TRUE(AcaoAoAbrir(l).abre);
    l.codTransf = 5;
    EXPECT_FALSE(AcaoAoAbrir(l).abre);
    EXPECT_TRUE(AcaoAoAbrir(l).aviso.startsWith(QStringLiteral("Lançamento originado a partir de uma transferência")));
    l.codTransf = 0;
    l.origem = 2;
    EXPECT_EQ(AcaoAoAbrir(l).aviso, QStringLiteral("Lançamento originado de uma caixa, não é possível alterar."));
    l.anterior = true;
    EXPECT_TRUE(AcaoAoAbrir(l).aviso.isEmpty());
}

}  // namespace

// The screens offscreen: menu names, the statement's search, include and delete.
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/frmmovcontacorrente.h"
#include "finance/telas/frmtransfcontacorrente.h"
#include "finance/telas/telasfinanceiro.h"

#include "core/forms/abreformulario.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class TelasContaCorrente : public ContaCorrente {
protected:
    void SetUp() override
    {
        ContaCorrente::SetUp();
        exec("update conta set cta_disponiveluso = 1");
        // Every position of the statement's permission line.
        sessao().TabelaPermissao.fill(QString(30, QLatin1Char('1')));
    }
    QString ultima() const { return mensagens.empty() ? QString() : mensagens.back().first; }
};

TEST_F(TelasContaCorrente, MenuAlcancaAsTelas)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmMovContaCorrente", "TFrmCadMovContaCorrente", "TFrmTransfMovContaCorrente",
                             "TFrmTransfChequeContaCorrente"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

TEST_F(TelasContaCorrente, IncluiBuscaEExclui)
{
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.cbConta->VetSel = QStringLiteral("1");
    tela.cbConta->MarcaSelecionados();
    ASSERT_EQ(CodigoCombo(tela.cbConta), 1);
    tela.Buscar();
    EXPECT_EQ(ultima(), ExtratoVazio);
    tela.Excluir();
    EXPECT_EQ(ultima(), QStringLiteral("Selecione um registro para excluir."));

    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, tela.cbConta, 1, 0);
    cad.edPlanoConta->edCodigo->setText(QStringLiteral("50"));
    cad.edPessoa->edCodigo->setText(QStringLiteral("30"));
    cad.edCentroCusto->edCodigo->setText(QStringLiteral("7"));
    cad.edVencimento->setText(formataData(Hoje));
    cad.edHistorico->setPlainText(QStringLiteral("tarifa"));
    cad.btGravar->click();
    EXPECT_EQ(ultima(), ValorLancamentoZero);
    EXPECT_FALSE(cad.bConfirmou);
    cad.edValor->setText(QStringLiteral("20,00"));
    cad.btGravar->click();
    EXPECT_TRUE(cad.bConfirmou);

    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 1u);
    EXPECT_EQ(tela.lbSaldo->text(), QStringLiteral("-20,00"));
    tela.sgMov->setCurrentCell(0, 0);
    tela.Excluir();
    // Done, then the search again finds nothing.
    ASSERT_GE(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[mensagens.size() - 2].first, LancamentoExcluido);
    EXPECT_EQ(ultima(), ExtratoVazio);
    EXPECT_TRUE(tela.extrato().linhas.empty());
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
}

TEST_F(TelasContaCorrente, PagamentoSomenteLeitura)
{
    Liquidacao l = recebimento({{900, 1}});
    l.origem = origem::Pagamento;
    l.meios = {dinheiro(mt("89,90"))};
    std::vector<qint64> movs;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok());
    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Consulta, 0, movs[0], nullptr, 2, 0);
    EXPECT_EQ(cad.edValor->text(), QStringLiteral("89,90"));
    EXPECT_EQ(cad.sgTitulos->rowCount(), 1);
    EXPECT_FALSE(cad.edValor->isEnabled());
    EXPECT_FALSE(cad.btGravar->isVisibleTo(&cad));
}

TEST_F(TelasContaCorrente, ChequesMarcadosHabilitamOk)
{
    sessao().InfoEmp.Chs_padrao = 4;
    for (const char *v : {"10,00", "20,00", "30,00"})
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                    "chs_codigo, bcx_valor, bcx_ncheque, bcx_origem, bcx_caixa) "
                                    "values (gen_id(gen_bancocaixa, 1), 1, 1, 'C', 2, 4, ?, '1', 3, 1)"),
                     {mt(v).toVariant()});
    TFrmTransfChequeContaCorrente tela(nullptr, 0, 1, QStringLiteral("CAIXA ANA"));
    ASSERT_EQ(tela.sgCheques->rowCount(), 3);
    EXPECT_FALSE(tela.btGravar->isEnabled());
    tela.alterna(0);
    tela.alterna(2);
    EXPECT_TRUE(tela.btGravar->isEnabled());
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 40,00"));
    tela.alterna(0);
    tela.alterna(2);
    EXPECT_FALSE(tela.btGravar->isEnabled());
    tela.marcaTodos(true);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total de selecionados : 60,00"));
}

}  // namespace

namespace {

TEST_F(TelasContaCorrente, CaixaSimplesTransfereDoDia)
{
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    sessao().InfoCfg.Cfg_DtConcTransf = 0;
    TFrmTransfMovContaCorrente tela(nullptr, 0, nullptr, 2);
    EXPECT_FALSE(tela.cbOrigem->isEnabled());
    EXPECT_EQ(tela.edVencimento->data(), Hoje);
    EXPECT_FALSE(tela.edConciliacao->data().isValid());
    EXPECT_TRUE(tela.edHistorico->text().startsWith(formataData(Hoje) + QStringLiteral(" DEP. EM DIN. DE ")));

    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 2, 0);
    EXPECT_FALSE(cad.pnTopo->isVisibleTo(&cad));
    EXPECT_EQ(cad.edConciliacao->data(), Hoje);
    cad.edPlanoConta->edCodigo->setText(QStringLiteral("50"));
    cad.edPessoa->edCodigo->setText(QStringLiteral("30"));
    cad.edCentroCusto->edCodigo->setText(QStringLiteral("7"));
    cad.edHistorico->setPlainText(QStringLiteral("DESPESA"));
    cad.edValor->setText(QStringLiteral("3,00"));
    cad.btGravar->click();
    ASSERT_TRUE(cad.bConfirmou);
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_origem = 2").toInt(), 1);
}

}  // namespace

namespace {

// A save that fails in the database undoes everything and leaves the error
// and the failing statement, with its values, in the error log.
TEST_F(ContaCorrente, FalhaAoGravarVaiAoLogComAInstrucao)
{
    const QString longo = QString(40, QLatin1Char('X'));  // longer than the document columns
    LancamentoManual l = entrada(50, 30, "12,00");
    l.documento = longo;
    const Desfecho d = GravaLancamentoManual(dm(), l);
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroLancamento);
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    EXPECT_EQ(conta("rpgctcusto"), 0);
    QString log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("Form: TFrmCadMovContaCorrente Erro: ["))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Sql: [insert into recpag"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1Char('\'') + longo + QLatin1Char('\''))) << "with its values";

    TransferenciaConta t;
    t.origem = 1;
    t.destino = 2;
    t.emissao = t.vencimento = Hoje;
    t.historico = QStringLiteral("DEPOSITO");
    t.documento = QString(40, QLatin1Char('Y'));
    t.valor = mt("5,00");
    const Desfecho dt = GravaTransferencia(dm(), t);
    EXPECT_TRUE(dt.falhou());
    EXPECT_TRUE(dt.texto.startsWith(FalhaTransferencia + QLatin1Char('\n')));
    EXPECT_EQ(conta("bancocaixa"), 0);
    log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("Form: TFrmTransfMovContaCorrente"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Sql: [insert into bancocaixa")));
    EXPECT_TRUE(log.contains(QLatin1Char('\'') + t.documento + QLatin1Char('\'')));
}

}  // namespace

namespace {

// A payment shown read-only: one title fills chart account, person and cost
// centre; two titles show "MULTIPLOS LANÇAMENTOS" for the three.
TEST_F(TelasContaCorrente, PagamentoMostraCentroDeCustoDeUmTituloSo)
{
    exec("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 7, 89.90)");
    exec("update recpag set plc_codigo = 60 where rpg_codigo = 900");
    struct Caso {
        std::vector<std::pair<qint64, int>> parcelas;
        const char *valor;
        qint64 centro;
        const char *descricao;
    };
    const Caso casos[] = {{{{900, 1}}, "89,90", 7, "SEDE"},
                          {{{900, 1}, {900, 2}}, "189,70", 0, "MULTIPLOS LANÇAMENTOS"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        Liquidacao l = recebimento(c.parcelas);
        l.origem = origem::Pagamento;
        l.meios = {dinheiro(mt(c.valor))};
        std::vector<qint64> movs;
        ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok()) << logErro().toStdString();
        TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Consulta, 0, movs[0], nullptr, 2, 0);
        EXPECT_EQ(cad.sgTitulos->rowCount(), int(c.parcelas.size()));
        EXPECT_EQ(cad.edCentroCusto->codigo(), c.centro);
        EXPECT_EQ(cad.edCentroCusto->edDescricao->text(), QString::fromUtf8(c.descricao));
        if (c.centro) {
            EXPECT_EQ(cad.edPlanoConta->codigo(), 60);
            EXPECT_EQ(cad.edPessoa->codigo(), 10);
        } else {
            EXPECT_EQ(cad.edPessoa->edDescricao->text(), QString::fromUtf8(c.descricao));
        }
        // Settled again below: the next case pays both instalments anew.
        exec("delete from bancocaixa");
        exec("delete from baixa");
    }
}

// A title split between cost centres has no single one to show.
TEST_F(ContaCorrente, MovimentoDeTituloRateadoNaoTemCentroDeCusto)
{
    exec("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'FILIAL')");
    for (const char *sql : {"insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 7, 40)",
                            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 8, 49.90)"})
        exec(sql);
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    std::vector<qint64> movs;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok());
    std::vector<TituloDoMovimento> titulos;
    const auto m = CarregaMovimento(dm(), movs[0], &titulos);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->centroCusto, 0);
    EXPECT_EQ(titulos.size(), 1u);
}

// The person lookup waits for the chart account, by button and by F2.
TEST_F(TelasContaCorrente, PessoaSoDepoisDoPlanoDeContas)
{
    TFrmCadMovContaCorrente cad(nullptr, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr, 1, 0);
    cad.show();
    QApplication::setActiveWindow(&cad);
    cad.edPessoa->btConsulta->click();
    EXPECT_EQ(ultima(), TFrmCadMovContaCorrente::SelecionePlanoAntes);
    EXPECT_EQ(ultima(), QStringLiteral("Para selecionar uma pessoa primeiro escola o plano de contas."));
    EXPECT_TRUE(cad.edPlanoConta->edCodigo->hasFocus());
    mensagens.clear();
    cad.edPessoa->edCodigo->setFocus();
    QTest::keyClick(cad.edPessoa->edCodigo, Qt::Key_F2);
    EXPECT_EQ(ultima(), TFrmCadMovContaCorrente::SelecionePlanoAntes);
    EXPECT_EQ(cad.edPessoa->edCodigo->text(), QString());
}

TEST(CorCelulaExtrato, ValorPelaNaturezaSaldoPeloSinal)
{
    const QColor azul(Qt::blue), nenhuma;
    auto linha = [](const char *natureza, const char *saldo) {
        LinhaExtrato l;
        l.natureza = QString::fromLatin1(natureza);
        l.saldo = mt(saldo);
        return l;
    };
    const struct {
        LinhaExtrato l;
        int coluna;
        bool selecionada;
        int linhas;
        QColor cor;
    } casos[] = {
        {linha("D", "10,00"), colunaextrato::Valor, false, 2, VermelhoExtrato},
        {linha("C", "-10,00"), colunaextrato::Valor, false, 2, azul},
        {linha("C", "0,01"), colunaextrato::Saldo, false, 3, azul},
        {linha("C", "0,00"), colunaextrato::Saldo, false, 3, VermelhoExtrato},
        {linha("D", "-5,00"), colunaextrato::Saldo, false, 3, VermelhoExtrato},
        {linha("D", "-5,00"), colunaextrato::Historico, false, 3, nenhuma},
        {linha("D", "-5,00"), colunaextrato::Valor, true, 3, nenhuma},   // the selection's colours
        {linha("D", "-5,00"), colunaextrato::Valor, false, 1, nenhuma},  // a single row stays plain
    };
    for (const auto &c : casos) EXPECT_EQ(CorCelulaExtrato(c.l, c.coluna, c.selecionada, c.linhas), c.cor) << c.coluna;
}

// The grid as drawn offscreen: debit values red, credit values and positive
// balances blue, the selected row without them, and the text 2 pixels in.
TEST_F(TelasContaCorrente, GradeDoExtratoPintaValoresESaldos)
{
    const QDate d(2026, 3, 1);
    mov("C", "50,00", d, d);
    mov("D", "80,00", d.addDays(1), d.addDays(1));
    mov("C", "90,00", d.addDays(2), d.addDays(2));
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.cbConta->VetSel = QStringLiteral("1");
    tela.cbConta->MarcaSelecionados();
    tela.resize(1000, 600);
    tela.show();
    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 3u);
    ASSERT_EQ(tela.sgMov->currentRow(), 2);
    const QImage img = tela.sgMov->viewport()->grab().toImage();
    // Pixels of the text in a cell: mostly red, mostly blue, or neither.
    enum Tinta { Vermelha, Azul, Outra };
    auto tinta = [&](int linha, int coluna) {
        const QRect r = tela.sgMov->visualRect(tela.sgMov->model()->index(linha, coluna));
        int vermelhos = 0, azuis = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++vermelhos;
                if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++azuis;
            }
        return vermelhos > 3 ? Vermelha : azuis > 3 ? Azul : Outra;
    };
    EXPECT_EQ(tinta(0, colunaextrato::Valor), Azul);
    EXPECT_EQ(tinta(0, colunaextrato::Saldo), Azul);
    EXPECT_EQ(tinta(1, colunaextrato::Valor), Vermelha);
    EXPECT_EQ(tinta(1, colunaextrato::Saldo), Vermelha);  // -30,00
    EXPECT_EQ(tinta(1, colunaextrato::Historico), Outra);
    EXPECT_EQ(tinta(2, colunaextrato::Valor), Outra) << "the selected row keeps the selection's colours";
    // The text starts 2 pixels in from the cell's left edge.
    const QRect r = tela.sgMov->visualRect(tela.sgMov->model()->index(1, colunaextrato::Valor));
    int primeira = -1;
    for (int x = r.left(); x <= r.right() && primeira < 0; ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                primeira = x - r.left();
                break;
            }
        }
    EXPECT_GE(primeira, 2);
    EXPECT_LE(primeira, 4);

    // One row alone is drawn plain.
    exec("delete from bancocaixa where bcx_valor <> 80");
    tela.Buscar();
    ASSERT_EQ(tela.extrato().linhas.size(), 1u);
    tela.sgMov->clearSelection();
    tela.sgMov->setCurrentItem(nullptr);
    const QImage so = tela.sgMov->viewport()->grab().toImage();
    const QRect c = tela.sgMov->visualRect(tela.sgMov->model()->index(0, colunaextrato::Valor));
    int vermelhos = 0;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x) {
            const QColor p = so.pixelColor(x, y);
            vermelhos += p.red() > 150 && p.green() < 90 && p.blue() < 90;
        }
    EXPECT_EQ(vermelhos, 0);
}

// On show the statement takes the main window's size less 45 by 65.
TEST_F(TelasContaCorrente, ExtratoDimensionadoPelaJanelaPrincipal)
{
    QWidget principal;
    principal.resize(1300, 900);
    JanelaPrincipal() = &principal;
    TFrmMovContaCorrente tela(nullptr, 0);
    tela.show();
    EXPECT_EQ(tela.size(), QSize(1255, 835));
    // The history column takes the width the others leave.
    int outras = 0;
    for (int c = 0; c < tela.sgMov->columnCount(); ++c)
        if (c != colunaextrato::Historico) outras += tela.sgMov->columnWidth(c);
    EXPECT_EQ(tela.sgMov->columnWidth(colunaextrato::Historico), tela.sgMov->viewport()->width() - outras);
    JanelaPrincipal() = nullptr;
}

}  // namespace

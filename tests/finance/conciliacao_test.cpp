// Reconciliation: card credits, statement lines matched to an account's
// movements, and an account's credits marked by hand with the optional fee;
// each action all or nothing, one logsql line per stamped movement.

#include "caixateste.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "finance/conciliacao.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

TOFCItem linha(const char *valor, const QDate &data, const char *documento = "")
{
    TOFCItem i;
    i.Value = mt(valor);
    i.MovDate = data;
    i.Document = QString::fromLatin1(documento);
    return i;
}

ExtratoBancario extrato(std::vector<TOFCItem> linhas, const char *contaBanco = "12345-6")
{
    return {QString::fromLatin1(contaBanco), std::move(linhas)};
}

TOFCItem comFitid(TOFCItem l, const char *fitid)
{
    l.ID = QString::fromLatin1(fitid);
    return l;
}

MovimentoAberto aberto(qint64 codigo, const char *valor, const QDate &vencimento, const char *cheque = "")
{
    MovimentoAberto m;
    m.codigo = codigo;
    m.valorComSinal = mt(valor);
    m.vencimento = vencimento;
    m.cheque = QString::fromLatin1(cheque);
    return m;
}

// The matching rule on its own: the same signed amount within three days of
// the due date; the cheque number breaks a tie; what stays open is left for
// the user.
TEST(VinculaExtrato, Casos)
{
    const QDate d(2020, 1, 31);
    using S = SituacaoLinhaExtrato;
    struct Caso {
        const char *nome;
        std::vector<TOFCItem> linhas;
        std::vector<MovimentoAberto> movimentos;
        std::vector<std::pair<S, qint64>> esperado;
    };
    const Caso casos[] = {
        {"único", {linha("-200,00", d)}, {aberto(1, "-200,00", d.addDays(-3)), aberto(2, "-200,01", d)},
         {{S::Vinculada, 1}}},
        {"quatro dias", {linha("-200,00", d)}, {aberto(1, "-200,00", d.addDays(4))}, {{S::SemLancamento, 0}}},
        {"sinal trocado", {linha("200,00", d)}, {aberto(1, "-200,00", d)}, {{S::SemLancamento, 0}}},
        {"cheque desempata", {linha("-80,00", d, "000123")},
         {aberto(1, "-80,00", d, "122"), aberto(2, "-80,00", d.addDays(1), "123")}, {{S::Vinculada, 2}}},
        {"ambíguo sem cheque", {linha("-80,00", d)}, {aberto(1, "-80,00", d), aberto(2, "-80,00", d)},
         {{S::VariosLancamentos, 0}}},
        {"cheque de nenhum", {linha("-80,00", d, "9")}, {aberto(1, "-80,00", d, "1"), aberto(2, "-80,00", d, "2")},
         {{S::VariosLancamentos, 0}}},
        {"duas linhas, um lançamento", {linha("50,00", d), linha("50,00", d.addDays(1))},
         {aberto(1, "50,00", d)}, {{S::VariosLancamentos, 0}, {S::VariosLancamentos, 0}}},
        {"cada linha o seu", {linha("50,00", d, "10"), linha("50,00", d, "11")},
         {aberto(1, "50,00", d, "11"), aberto(2, "50,00", d, "10")}, {{S::Vinculada, 2}, {S::Vinculada, 1}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = VinculaExtrato(c.linhas, c.movimentos);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].situacao, c.esperado[i].first) << i;
            EXPECT_EQ(r[i].movimento, c.esperado[i].second) << i;
        }
    }
}

class Conciliacao : public teste::ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        // Both accounts in use: the ones the card control offers. Account 2
        // is the bank account 12345-6 of the statements.
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_conta) values (2, 'BANCO X', 1, '12345-6')");
        exec("update conta set cta_disponiveluso = 1");
        exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (60, '1.01.01.0060', "
             "'RENDIMENTOS', 'C')");
        sessao().InfoCfg.Cfg_PermLctoRetroativo = -1;
    }
    qint64 mov(qint64 conta, const char *nat, int tipo, const char *v, const QDate &vencimento,
               const QVariant &conciliacao = QVariant(QMetaType(QMetaType::QDate)), const char *cheque = "",
               const QVariant &transf = QVariant(QMetaType(QMetaType::Int)), int caixa = -1)
    {
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
                                    "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_ncheque, bcx_codtransf, "
                                    "cai_codigo, bcx_origem) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                     {c, conta, QString::fromLatin1(nat), tipo, mt(v).toVariant(), vencimento, vencimento, conciliacao,
                      QString::fromLatin1(cheque), transf, caixa});
        return c;
    }
    QDate conciliadoEm(qint64 m) { return valor("select bcx_dtconciliacao from bancocaixa where bcx_codigo = ?", {m}).toDate(); }
    int logs(const char *tela) { return valor("select count(*) from logsql where log_tela = ?", {QString::fromLatin1(tela)}).toInt(); }
    int conta(const char *tabela) { return valor((std::string("select count(*) from ") + tabela).c_str()).toInt(); }
};

std::vector<qint64> codigos(const std::vector<MovimentoCartao> &v)
{
    std::vector<qint64> r;
    for (const auto &m : v) r.push_back(m.codigo);
    return r;
}

// Card credits without a date only; "QUALQUER" is every account offered;
// amount limits of zero add nothing.
TEST_F(Conciliacao, CartoesListados)
{
    const QDate d(2026, 3, 10);
    const qint64 a = mov(1, "C", meio::Cartao, "100,00", d);
    const qint64 b = mov(2, "C", meio::Cartao, "250,00", d.addDays(5));
    mov(1, "D", meio::Cartao, "40,00", d);                    // debit card
    mov(1, "C", meio::Cartao, "30,00", d, d);                 // already reconciled
    mov(1, "C", meio::Dinheiro, "20,00", d);                  // cash
    struct Caso {
        const char *nome;
        FiltroCartoes filtro;
        std::vector<qint64> esperado;
    };
    FiltroCartoes qualquer;
    qualquer.contas = {0, 1};
    FiltroCartoes so2;
    so2.contas = {2};
    FiltroCartoes valor;
    valor.valorIni = mt("200,00");
    FiltroCartoes venc;
    venc.vencimentoFim = d.addDays(1);
    const Caso casos[] = {{"sem filtro", {}, {a, b}}, {"QUALQUER", qualquer, {a, b}}, {"conta 2", so2, {b}},
                          {"valor", valor, {b}},     {"vencimento", venc, {a}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codigos(BuscaCartoesNaoConciliados(dm(), c.filtro)), c.esperado);
    }
}

// "QUALQUER", like no account checked, means the accounts the combo offers:
// in use, no funeral account, within the user's allowed accounts (which a
// simple cash desk does not narrow); a code checked never reaches beyond them.
TEST_F(Conciliacao, CartoesSoDasContasOferecidas)
{
    const QDate d(2026, 3, 10);
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_disponiveluso, cta_funeraria) "
         "values (3, 'FUNERARIA', 1, 1, 1)");
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_disponiveluso) values (4, 'BANCO Y', 1, 1)");
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_disponiveluso) values (5, 'BANCO VELHO', 1, 0)");
    for (int permitida : {1, 2, 3, 5})
        exec("insert into colaboradorconta (col_codigo, cta_codigo) values (3, ?)", {permitida});
    std::vector<qint64> m{0};
    for (qint64 c = 1; c <= 5; ++c) m.push_back(mov(c, "C", meio::Cartao, "10,00", d));
    struct Caso {
        const char *nome;
        std::vector<qint64> contas;
        int tpCaixa;
        std::vector<qint64> esperado;
    };
    const Caso casos[] = {
        {"QUALQUER", {0}, 0, {m[1], m[2]}},
        {"nenhuma marcada", {}, 0, {m[1], m[2]}},
        {"QUALQUER e a 2", {0, 2}, 0, {m[1], m[2]}},
        {"só a 2", {2}, 0, {m[2]}},
        {"funerária marcada", {3}, 0, {}},
        {"fora da lista", {4}, 0, {}},
        {"caixa simples", {0}, 1, {m[1], m[2], m[4]}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().InfoUsuario.Usr_TpCaixa = c.tpCaixa;
        FiltroCartoes f;
        f.contas = c.contas;
        EXPECT_EQ(codigos(BuscaCartoesNaoConciliados(dm(), f)), c.esperado);
    }
}

TEST_F(Conciliacao, CartoesConciliados)
{
    const QDate d(2026, 3, 10);
    const qint64 a = mov(1, "C", meio::Cartao, "100,00", d);
    const qint64 b = mov(1, "C", meio::Cartao, "50,00", d);
    const qint64 c = mov(2, "C", meio::Cartao, "25,00", d);

    // No date, no movement: refused before writing.
    EXPECT_TRUE(ConciliaCartoes(dm(), {a}, QDate()).recusou());
    EXPECT_TRUE(ConciliaCartoes(dm(), {}, d).recusou());
    // The third already taken by another workstation: none is stamped.
    const qint64 outro = mov(1, "C", meio::Cartao, "9,00", d, d);
    errosEsperados = true;
    EXPECT_FALSE(ConciliaCartoes(dm(), {a, b, outro}, d).ok());
    EXPECT_FALSE(conciliadoEm(a).isValid());
    EXPECT_EQ(logs("TFrmControleCartoes"), 0);

    const Desfecho ok = ConciliaCartoes(dm(), {a, b, c}, d.addDays(30));
    ASSERT_TRUE(ok.ok()) << ok.texto.toStdString();
    EXPECT_EQ(ok.texto, CartoesConciliados);
    for (qint64 m : {a, b, c}) EXPECT_EQ(conciliadoEm(m), d.addDays(30));
    EXPECT_EQ(logs("TFrmControleCartoes"), 3);
    EXPECT_TRUE(BuscaCartoesNaoConciliados(dm(), {}).empty());
}

TEST_F(Conciliacao, ExtratoConciliaOQueVincula)
{
    const QDate d(2026, 3, 10);
    const qint64 tarifa = mov(2, "D", meio::Dinheiro, "12,50", d);
    const qint64 cheque = mov(2, "D", meio::Cheque, "300,00", d, {}, "555");
    mov(2, "D", meio::Cheque, "300,00", d, {}, "556");
    const qint64 outraConta = mov(1, "C", meio::Dinheiro, "80,00", d);
    mov(2, "C", meio::Dinheiro, "70,00", d, d);  // reconciled before

    EXPECT_TRUE(ConciliaExtrato(dm(), 0, extrato({linha("-12,50", d)})).recusou());
    EXPECT_TRUE(ConciliaExtrato(dm(), 2, extrato({})).recusou());

    const std::vector<TOFCItem> linhas{linha("-12,50", d.addDays(2)), linha("-300,00", d, "0555"),
                                       linha("80,00", d), linha("70,00", d)};
    ResultadoConciliacaoExtrato r;
    const Desfecho x = ConciliaExtrato(dm(), 2, extrato(linhas), &r);
    ASSERT_TRUE(x.ok()) << x.texto.toStdString();
    EXPECT_TRUE(x.texto.contains(ExtratoNaoVinculados));
    EXPECT_EQ(r.conciliados, 2);
    EXPECT_EQ(r.naoVinculados, 2);
    EXPECT_EQ(conciliadoEm(tarifa), d.addDays(2));  // the posting date
    EXPECT_EQ(conciliadoEm(cheque), d);
    EXPECT_FALSE(conciliadoEm(outraConta).isValid());
    EXPECT_EQ(logs("TFrmConciliacaoBancaria"), 2);

    // By hand: only an open movement of the account chosen.
    EXPECT_TRUE(VinculaLinhaExtrato(dm(), 2, extrato({linha("80,00", d)}), 0, outraConta).recusou());
    EXPECT_TRUE(VinculaLinhaExtrato(dm(), 2, extrato({linha("-12,50", d)}), 0, tarifa).recusou());
    EXPECT_FALSE(conciliadoEm(outraConta).isValid());

    // Read again, the stamped lines find nothing left.
    ASSERT_TRUE(ConciliaExtrato(dm(), 2, extrato({linha("-12,50", d)}), &r).ok());
    EXPECT_EQ(r.conciliados, 0);
}

// A line's identity: its FITID with its date and amount; without one its
// date, amount and document; a repeated identity counted on.
TEST(IdentidadesExtrato, Casos)
{
    const QDate d(2020, 1, 31);
    const std::vector<QString> r = IdentidadesExtrato(
        {comFitid(linha("-200,00", d, "123"), " 0001 "), comFitid(linha("50,00", d), ""), linha("50,00", d),
         linha("50,00", d, "9"), comFitid(linha("1,00", d), "0001"), comFitid(linha("-200,00", d), "0001")});
    const std::vector<QString> esperado{
        QStringLiteral("0001 2020-01-31 -20000"),   QStringLiteral("SEM FITID 2020-01-31 5000 "),
        QStringLiteral("SEM FITID 2020-01-31 5000 #2"), QStringLiteral("SEM FITID 2020-01-31 5000 9"),
        QStringLiteral("0001 2020-01-31 100"),      QStringLiteral("0001 2020-01-31 -20000#2")};
    EXPECT_EQ(r, esperado);
}

// Banks that number FITIDs per file send "1" again next month: a FITID
// stored for another date or amount is another line, which links like any
// other; the line of the earlier file read again is still the linked one,
// also when its link was stored under the bare FITID. A line whose link the
// database refuses is named and left out; the others are linked.
TEST_F(Conciliacao, FitidRepetidoEmOutroExtrato)
{
    const QDate jan(2026, 1, 10), fev(2026, 2, 10);
    const qint64 tarifaJan = mov(2, "D", meio::Dinheiro, "12,50", jan);
    const qint64 tarifaFev = mov(2, "D", meio::Dinheiro, "12,50", fev);
    const qint64 deposito = mov(2, "C", meio::Dinheiro, "300,00", fev);
    const ExtratoBancario janeiro = extrato({comFitid(linha("-12,50", jan), "1")});
    ResultadoConciliacaoExtrato r;
    ASSERT_TRUE(ConciliaExtrato(dm(), 2, janeiro, &r).ok());
    ASSERT_EQ(r.conciliados, 1);

    const ExtratoBancario fevereiro =
        extrato({comFitid(linha("-12,50", fev), "1"), comFitid(linha("300,00", fev), "2")});
    EXPECT_EQ(VinculosDoExtrato(dm(), fevereiro)[0].situacao, SituacaoLinhaExtrato::Pendente);
    const Desfecho d = ConciliaExtrato(dm(), 2, fevereiro, &r);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, ExtratoConciliado);
    EXPECT_EQ(r.conciliados, 2);
    // The same file again links nothing new, and says so.
    const Desfecho denovo = ConciliaExtrato(dm(), 2, fevereiro, &r);
    EXPECT_EQ(denovo.texto, ExtratoJaConciliado);
    EXPECT_EQ(r.conciliados, 0);
    EXPECT_EQ(conciliadoEm(tarifaFev), fev);
    EXPECT_EQ(conciliadoEm(deposito), fev);
    // January's file again: its line is still linked to January's movement.
    const std::vector<VinculoExtrato> lidos = VinculosDoExtrato(dm(), janeiro);
    EXPECT_EQ(lidos[0].situacao, SituacaoLinhaExtrato::Vinculada);
    EXPECT_EQ(lidos[0].movimento, tarifaJan);

    // A link stored under the bare FITID is its own line's, not another's.
    const QDate mar(2026, 3, 10);
    const qint64 antigo = mov(2, "D", meio::Dinheiro, "7,00", mar, mar);
    exec("insert into extratovinculo (exv_contabanco, exv_fitid, cta_codigo, bcx_codigo, exv_data, exv_valor) "
         "values ('12345-6', '1', 2, ?, ?, -7)",
         {antigo, mar});
    const qint64 tarifaMar = mov(2, "D", meio::Dinheiro, "12,50", mar);
    const qint64 outro = mov(2, "C", meio::Dinheiro, "40,00", mar);
    const ExtratoBancario marco = extrato(
        {comFitid(linha("-7,00", mar), "1"), comFitid(linha("-12,50", mar), "1"), comFitid(linha("40,00", mar), "3")});
    const std::vector<VinculoExtrato> antes = VinculosDoExtrato(dm(), marco);
    EXPECT_EQ(antes[0].movimento, antigo);
    EXPECT_EQ(antes[1].situacao, SituacaoLinhaExtrato::Pendente);

    // The third line's identity is taken by a link the pass does not see (of
    // no date): the database refuses that line alone.
    const qint64 semData = mov(2, "D", meio::Dinheiro, "1,00", mar, mar);
    exec("insert into extratovinculo (exv_contabanco, exv_fitid, cta_codigo, bcx_codigo) values ('12345-6', ?, 2, ?)",
         {IdentidadesExtrato(marco.linhas)[2], semData});
    errosEsperados = true;
    const Desfecho x = ConciliaExtrato(dm(), 2, marco, &r);
    ASSERT_TRUE(x.ok()) << x.texto.toStdString();
    EXPECT_EQ(r.conciliados, 1);
    EXPECT_EQ(r.vinculos[0].movimento, antigo);
    EXPECT_EQ(r.vinculos[1].movimento, tarifaMar);
    EXPECT_EQ(r.vinculos[2].situacao, SituacaoLinhaExtrato::Recusada);
    EXPECT_TRUE(x.texto.contains(QStringLiteral("Linha 3 (FITID 3, 10/03/2026, 40,00) não conciliada: ")))
        << x.texto.toStdString();
    EXPECT_EQ(conciliadoEm(tarifaMar), mar);
    EXPECT_FALSE(conciliadoEm(outro).isValid());
}


// A line linked once, by hand or by a pass, never takes another movement:
// not by a later pass, not on another account, not when the file is read
// again; a movement holds one line. The database refuses a second link of
// either, and a movement deleted frees its line.
TEST_F(Conciliacao, LinhaVinculadaNaoLevaOutroLancamento)
{
    const QDate d(2026, 3, 10);
    const qint64 m1 = mov(2, "D", meio::Dinheiro, "200,00", d);
    const qint64 m2 = mov(2, "D", meio::Dinheiro, "200,00", d);
    // Another bank account the statement's number was typed on too.
    contasBancarias("12345-6", "12345-6");
    const qint64 naOutraConta = mov(3, "D", meio::Dinheiro, "200,00", d);
    const ExtratoBancario e = extrato({comFitid(linha("-200,00", d), "A1"), comFitid(linha("-200,00", d), "A2")});

    VinculoExtrato v;
    ASSERT_TRUE(VinculaLinhaExtrato(dm(), 2, e, 0, m1, &v).ok());
    EXPECT_EQ(v.situacao, SituacaoLinhaExtrato::Vinculada);
    EXPECT_EQ(v.movimento, m1);
    EXPECT_EQ(v.lancamento, QString::number(m1) + QStringLiteral(" - BANCO X"));
    EXPECT_EQ(conciliadoEm(m1), d);
    EXPECT_EQ(VinculaLinhaExtrato(dm(), 2, e, 0, m2).texto, LinhaJaVinculada);
    // m1 is held: the other line cannot take it.
    EXPECT_TRUE(VinculaLinhaExtrato(dm(), 2, e, 1, m1).recusou());

    struct Caso {
        const char *nome;
        qint64 conta;
        qint64 livre;  // the open movement of the same amount that must stay open
    };
    for (const Caso &c : {Caso{"mesma conta", 2, m2}, Caso{"outra conta", 3, naOutraConta}}) {
        SCOPED_TRACE(c.nome);
        // Only the first line is in this file: it is linked, nothing is left to match.
        ResultadoConciliacaoExtrato r;
        ASSERT_TRUE(ConciliaExtrato(dm(), c.conta, extrato({e.linhas[0]}), &r).ok());
        EXPECT_EQ(r.conciliados, 0);
        ASSERT_EQ(r.vinculos.size(), 1u);
        EXPECT_EQ(r.vinculos[0].movimento, m1);
        EXPECT_FALSE(conciliadoEm(c.livre).isValid());
    }
    // Read again: the stored link, the other line still free.
    const std::vector<VinculoExtrato> lidos = VinculosDoExtrato(dm(), e);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].situacao, SituacaoLinhaExtrato::Vinculada);
    EXPECT_EQ(lidos[0].movimento, m1);
    EXPECT_EQ(lidos[1].situacao, SituacaoLinhaExtrato::Pendente);
    // The same line of another bank account is another line.
    EXPECT_EQ(VinculosDoExtrato(dm(), extrato({e.linhas[0]}, "999"))[0].situacao, SituacaoLinhaExtrato::Pendente);

    // The whole file: the free line takes the movement left.
    ResultadoConciliacaoExtrato r;
    ASSERT_TRUE(ConciliaExtrato(dm(), 2, e, &r).ok());
    EXPECT_EQ(r.conciliados, 1);
    EXPECT_EQ(r.vinculos[1].movimento, m2);
    EXPECT_EQ(valor("select count(*) from extratovinculo").toInt(), 2);

    errosEsperados = true;
    const QString insere = QStringLiteral("insert into extratovinculo (exv_contabanco, exv_fitid, cta_codigo, bcx_codigo) "
                                          "values ('12345-6', ?, 2, ?)");
    EXPECT_THROW(dm().executa(insere, {QStringLiteral("A9"), m1}), ErroBanco);
    EXPECT_THROW(dm().executa(insere, {IdentidadesExtrato(e.linhas)[0], naOutraConta}), ErroBanco);

    exec("delete from bancocaixa where bcx_codigo = ?", {m2});
    EXPECT_EQ(VinculosDoExtrato(dm(), e)[1].situacao, SituacaoLinhaExtrato::Pendente);
}

// Account 2 is bank account 55667, account 3 is 11223, each with a 12,90 fee
// at the end of November. The statement of 55667 run with account 3 chosen
// is refused naming both and links nothing, by a pass or by hand.
TEST_F(Conciliacao, ExtratoDeOutraContaNaoVinculaNada)
{
    contasBancarias("55667", "11223");
    const qint64 tarifa2 = mov(2, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const qint64 tarifa3 = mov(3, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const ExtratoBancario e = extrato({comFitid(linha("-12,90", QDate(2025, 11, 30)), "T1")}, "55667");
    const QString recusa = QStringLiteral("O extrato não é da conta BANCO Y: no arquivo, conta 55667; na conta, conta "
                                          "11223. Escolha a conta do extrato e concilie de novo; nada foi conciliado.");

    ResultadoConciliacaoExtrato r;
    const Desfecho d = ConciliaExtrato(dm(), 3, e, &r);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, recusa);
    EXPECT_EQ(VinculaLinhaExtrato(dm(), 3, e, 0, tarifa3).texto, recusa);
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());
    EXPECT_FALSE(conciliadoEm(tarifa2).isValid());
    EXPECT_EQ(conta("extratovinculo"), 0);
    EXPECT_EQ(logs("TFrmConciliacaoBancaria"), 0);

    // Its own account reconciles it.
    ASSERT_TRUE(ConciliaExtrato(dm(), 2, e, &r).ok());
    EXPECT_EQ(r.conciliados, 1);
    EXPECT_EQ(conciliadoEm(tarifa2), QDate(2025, 11, 30));
}

// The statement's account against the account's number: as digits, leading
// zeros and separators aside, the check digit apart or written on; a file
// without a number tells nothing, an account without one matches nothing.
TEST_F(Conciliacao, ContaDoExtratoPeloNumero)
{
    const struct {
        const char *arquivo, *conta;
        bool confere;
    } casos[] = {
        {"55667", "55667", true},       {"0055667", "55667", true},     {"55667-4", "55667-4", true},
        {"556674", "55667-4", true},    {"55667", "55667-4", true},     {"55667-4", "55667", true},
        {"55667-5", "55667-4", false},  {"556675", "55667-4", false},   {"55668", "55667", false},
        {"0001/55667", "55667", false}, {"", "55667", true},            {"55667", "", false},
        {"CC 55667", "55667", true},    {"CC 55668", "55667", false},   {"CONTA X", "55667", true},
        {"55667", " - ", false},        {"", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " / " + c.conta);
        exec("update conta set cta_conta = ? where cta_codigo = 2", {QString::fromLatin1(c.conta)});
        EXPECT_EQ(ConfereContaExtrato(dm(), 2, extrato({}, c.arquivo)).ok(), c.confere);
    }
}

// A bank statement run on the cashier's cash account (CAIXA ANA, 12,90 of
// his desk the same day), or on a bank account that names no number, is
// refused naming what to do, by a pass and by hand, and links nothing.
TEST_F(Conciliacao, ExtratoEmCaixaOuContaSemNumeroNaoVinculaNada)
{
    contasBancarias("55667", nullptr);
    exec("update conta set cta_conta = '55667' where cta_codigo = 1");
    const qint64 doCaixa = mov(1, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const qint64 semNumero = mov(3, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const ExtratoBancario e = extrato({comFitid(linha("-12,90", QDate(2025, 11, 30)), "T1")}, "55667");
    const struct {
        qint64 conta, movimento;
        QString recusa;
    } casos[] = {
        {1, doCaixa, ExtratoEmCaixa.arg(QStringLiteral("CAIXA ANA"))},
        {3, semNumero, ExtratoContaSemNumero.arg(QStringLiteral("BANCO Y"), QStringLiteral("55667"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        ResultadoConciliacaoExtrato r;
        const Desfecho d = ConciliaExtrato(dm(), c.conta, e, &r);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.recusa);
        EXPECT_EQ(VinculaLinhaExtrato(dm(), c.conta, e, 0, c.movimento).texto, c.recusa);
        EXPECT_FALSE(conciliadoEm(c.movimento).isValid());
    }
    EXPECT_EQ(ExtratoEmCaixa,
              QStringLiteral("A conta %1 é um caixa: um extrato bancário só é conciliado numa conta corrente. Escolha "
                             "a conta do extrato e concilie de novo; nada foi conciliado."));
    EXPECT_EQ(ExtratoContaSemNumero.arg(QStringLiteral("BANCO Y"), QStringLiteral("55667")),
              QStringLiteral("O extrato (conta 55667) não pode ser conferido com a conta BANCO Y, que está sem \"Nº "
                             "Conta\". Preencha o número da conta no cadastro e concilie de novo; nada foi conciliado."));
    EXPECT_EQ(conta("extratovinculo"), 0);
    EXPECT_EQ(logs("TFrmConciliacaoBancaria"), 0);
}

// A link made in error (on account 3, while the statement's number was typed
// on it by mistake) is undone:
// the link deleted and the movement open again, both in the audit log; the
// line then reconciles on its own account. A line without a link has none
// to undo, and a movement reconciled again by hand keeps that date.
TEST_F(Conciliacao, VinculoErradoDesfeito)
{
    contasBancarias("55667", "55667");
    const QDate dia(2025, 11, 30);
    const qint64 tarifa2 = mov(2, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const qint64 tarifa3 = mov(3, "D", meio::Dinheiro, "12,90", QDate(2025, 11, 29));
    const ExtratoBancario e = extrato(
        {comFitid(linha("-12,90", dia), "T1"), comFitid(linha("-5,00", dia), "T2")}, "55667");
    ResultadoConciliacaoExtrato r;
    ASSERT_TRUE(ConciliaExtrato(dm(), 3, e, &r).ok());
    ASSERT_EQ(r.vinculos[0].movimento, tarifa3);
    exec("update conta set cta_conta = '11223' where cta_codigo = 3");
    ASSERT_TRUE(ConciliaExtrato(dm(), 2, e, &r).ok());
    EXPECT_EQ(r.conciliados, 0);  // the line is held by the wrong link

    EXPECT_EQ(ExcluiVinculoExtrato(dm(), e, 1).texto, LinhaNaoVinculada);
    const int antes = logs("TFrmConciliacaoBancaria");
    VinculoExtrato v;
    const Desfecho d = ExcluiVinculoExtrato(dm(), e, 0, &v);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, VinculoExcluido);
    EXPECT_EQ(v.situacao, SituacaoLinhaExtrato::Pendente);
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());
    EXPECT_EQ(conta("extratovinculo"), 0);
    EXPECT_EQ(logs("TFrmConciliacaoBancaria"), antes + 2);
    EXPECT_EQ(ExcluiVinculoExtrato(dm(), e, 0).texto, LinhaNaoVinculada);

    ASSERT_TRUE(ConciliaExtrato(dm(), 2, e, &r).ok());
    EXPECT_EQ(r.conciliados, 1);
    EXPECT_EQ(r.vinculos[0].movimento, tarifa2);
    EXPECT_EQ(conciliadoEm(tarifa2), dia);
    EXPECT_FALSE(conciliadoEm(tarifa3).isValid());

    // Reconciled again by hand on another day: the undone link leaves that date.
    exec("update bancocaixa set bcx_dtconciliacao = ? where bcx_codigo = ?", {dia.addDays(5), tarifa2});
    const Desfecho mantido = ExcluiVinculoExtrato(dm(), e, 0);
    ASSERT_TRUE(mantido.ok());
    EXPECT_EQ(mantido.texto, VinculoExcluidoMovimentoConciliado.arg(tarifa2).arg(formataData(dia.addDays(5))))
        << "the user is not told the movement is open again";
    EXPECT_EQ(conciliadoEm(tarifa2), dia.addDays(5));
    EXPECT_EQ(conta("extratovinculo"), 0);
}

// The columns of the lists: a card credit's dates, document and value; the
// open movements of one amount, their due date the issue date when they have none.
TEST_F(Conciliacao, ColunasDasListas)
{
    const QDate d(2026, 3, 10);
    const qint64 cartao = mov(1, "C", meio::Cartao, "100,00", d, {}, "4321");
    exec("update bancocaixa set bcx_dtvencimento = ? where bcx_codigo = ?", {d.addDays(30), cartao});
    const std::vector<MovimentoCartao> cartoes = BuscaCartoesNaoConciliados(dm(), {});
    ASSERT_EQ(cartoes.size(), 1u);
    EXPECT_EQ(cartoes[0].codigo, cartao);
    EXPECT_EQ(cartoes[0].emissao, d);
    EXPECT_EQ(cartoes[0].vencimento, d.addDays(30));
    EXPECT_EQ(cartoes[0].documento, QStringLiteral("4321"));
    EXPECT_EQ(cartoes[0].valor, mt("100,00"));

    const qint64 longe = mov(2, "D", meio::Cheque, "300,00", d.addDays(9), {}, "555");
    const qint64 semVencimento = mov(2, "D", meio::Cheque, "300,00", d, {}, "556");
    exec("update bancocaixa set bcx_dtvencimento = null, bcx_dtemissao = ?, bcx_historico = 'CHEQUE 556' "
         "where bcx_codigo = ?",
         {d.addDays(1), semVencimento});
    mov(2, "D", meio::Cheque, "30,00", d);  // another amount
    const std::vector<MovimentoAberto> r = CandidatosLinhaExtrato(dm(), 2, linha("-300,00", d));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].codigo, semVencimento);
    EXPECT_EQ(r[0].vencimento, d.addDays(1));
    EXPECT_EQ(r[0].valorComSinal, mt("-300,00"));
    EXPECT_EQ(r[0].cheque, QStringLiteral("556"));
    EXPECT_EQ(r[0].historico, QStringLiteral("CHEQUE 556"));
    EXPECT_EQ(r[1].codigo, longe);
    EXPECT_EQ(r[1].vencimento, d.addDays(9));
}

class ConciliacaoManualTeste : public Conciliacao {
protected:
    void SetUp() override
    {
        Conciliacao::SetUp();
        exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'BANCO TARIFAS')");
        // ANA's desk sent 100,00 to the bank; another credit came from nowhere.
        const qint64 saida = mov(1, "D", meio::Dinheiro, "100,00", d, {}, "", {}, Caixa);
        deCaixa = mov(2, "C", meio::Dinheiro, "100,00", d, {}, "", saida);
        avulso = mov(2, "C", meio::Dinheiro, "35,00", d.addDays(2));
        mov(2, "D", meio::Dinheiro, "10,00", d);  // a debit is never listed
    }
    ConciliacaoManual pedido(std::vector<qint64> movs)
    {
        ConciliacaoManual c;
        c.conta = 2;
        c.data = d.addDays(5);
        c.movimentos = std::move(movs);
        c.caixa = Caixa;
        c.empresa = 1;
        return c;
    }
    const QDate d{2026, 3, 10};
    qint64 deCaixa = 0, avulso = 0;
};

TEST_F(ConciliacaoManualTeste, CreditosComColaborador)
{
    FiltroCreditosConta f;
    f.conta = 2;
    auto r = BuscaCreditosConta(dm(), f);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].codigo, deCaixa);
    EXPECT_EQ(r[0].colaborador, QStringLiteral("ANA"));
    EXPECT_EQ(r[1].colaborador, CreditoSemOrigem);
    EXPECT_EQ(r[1].valor, mt("35,00"));

    struct Caso {
        const char *nome;
        std::function<void(FiltroCreditosConta &)> ajusta;
        std::vector<qint64> esperado;
    };
    const Caso casos[] = {
        {"colaborador", [](FiltroCreditosConta &x) { x.colaborador = 3; }, {deCaixa}},
        {"só até", [&](FiltroCreditosConta &x) { x.emissaoFim = d.addDays(1); }, {deCaixa}},
        {"entre, dias incluídos", [&](FiltroCreditosConta &x) { x.emissaoIni = x.emissaoFim = d.addDays(2); }, {avulso}},
        {"conciliados", [](FiltroCreditosConta &x) { x.natureza = NaturezaConciliacao::Conciliados; }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroCreditosConta x = f;
        c.ajusta(x);
        std::vector<qint64> obtido;
        for (const auto &m : BuscaCreditosConta(dm(), x)) obtido.push_back(m.codigo);
        EXPECT_EQ(obtido, c.esperado);
    }
}

// A fee with a value needs its chart account and supplier; refused, nothing
// at all is written, the marks included.
TEST_F(ConciliacaoManualTeste, TarifaIncompletaRecusada)
{
    struct Caso {
        const char *nome;
        qint64 plano, fornecedor;
        const char *valor;
    };
    const Caso casos[] = {{"sem fornecedor", 50, 0, "5,00"}, {"sem plano", 0, 40, "5,00"},
                          {"fornecedor inexistente", 50, 99, "5,00"}, {"negativa", 50, 40, "-5,00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ConciliacaoManual p = pedido({deCaixa});
        p.planoConta = c.plano;
        p.fornecedor = c.fornecedor;
        p.valorTarifa = mt(c.valor);
        EXPECT_TRUE(ConciliaManual(dm(), p).recusou());
        EXPECT_FALSE(conciliadoEm(deCaixa).isValid());
        EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    }
    EXPECT_TRUE(ConciliaManual(dm(), pedido({})).recusou());
    ConciliacaoManual semData = pedido({deCaixa});
    semData.data = QDate();
    EXPECT_TRUE(ConciliaManual(dm(), semData).recusou());
}

TEST_F(ConciliacaoManualTeste, SemTarifaSoMarca)
{
    const Desfecho r = ConciliaManual(dm(), pedido({deCaixa, avulso}));
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(r.texto, ManualConciliado);
    EXPECT_EQ(conciliadoEm(deCaixa), d.addDays(5));
    EXPECT_EQ(conciliadoEm(avulso), d.addDays(5));
    EXPECT_EQ(logs("TFrmConciliacaoBancariaManual"), 2);
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    FiltroCreditosConta f;
    f.conta = 2;
    EXPECT_TRUE(BuscaCreditosConta(dm(), f).empty());
    // Reconciling again overwrites the date.
    ConciliacaoManual de_novo = pedido({avulso});
    de_novo.data = d.addDays(6);
    ASSERT_TRUE(ConciliaManual(dm(), de_novo).ok());
    EXPECT_EQ(conciliadoEm(avulso), d.addDays(6));
}

// The fee follows its chart account's nature: a debit is a settled payable,
// a credit a settled receivable; either is a reconciled movement on the
// account with the supplier on it.
TEST_F(ConciliacaoManualTeste, TarifaPelaNatureza)
{
    struct Caso {
        qint64 plano;
        const char *natureza;
        int tipoTitulo;
        const char *sinal;
    };
    const Caso casos[] = {{50, "D", 0, "-7,90"}, {60, "C", 1, "7,90"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.natureza);
        ConciliacaoManual p = pedido({deCaixa});
        p.planoConta = c.plano;
        p.fornecedor = 40;
        p.valorTarifa = mt("7,90");
        const Desfecho r = ConciliaManual(dm(), p);
        ASSERT_TRUE(r.ok()) << r.texto.toStdString();
        QSqlQuery t = dm().executa(QStringLiteral(
            "select r.rpg_tipo, r.rpg_pcldesc, r.pes_codigo, r.rpg_vlrpendente, r.rpg_historico, m.bcx_natureza, "
            "m.bcx_debcred, m.bcx_dtconciliacao, m.pes_codigo, m.cta_codigo, x.ctc_codigo, m.cai_codigo "
            "from recpag r join baixa b on b.rpg_codigo = r.rpg_codigo "
            "join bancocaixa m on m.bxa_codigo = b.bxa_codigo "
            "join rpgctcusto x on x.rpg_codigo = r.rpg_codigo "
            "where r.rpg_origem = 3 and r.plc_codigo = ?"),
                                   {c.plano});
        ASSERT_TRUE(t.next());
        EXPECT_EQ(t.value(0).toInt(), c.tipoTitulo);
        EXPECT_EQ(t.value(1).toString(), QStringLiteral("01/01"));
        EXPECT_EQ(t.value(2).toInt(), 40);
        EXPECT_EQ(Money::fromVariant(t.value(3)), Money{});
        EXPECT_TRUE(t.value(4).toString().contains(QStringLiteral(" - ")));
        EXPECT_EQ(t.value(5).toString(), QString::fromLatin1(c.natureza));
        EXPECT_EQ(Money::fromVariant(t.value(6)), mt(c.sinal));
        EXPECT_EQ(t.value(7).toDate(), d.addDays(5));
        EXPECT_EQ(t.value(8).toInt(), 40);
        EXPECT_EQ(t.value(9).toInt(), 2);
        EXPECT_EQ(t.value(10).toInt(), 7);
        EXPECT_EQ(t.value(11).toInt(), Caixa);
    }
}

// The fee's title is its supplier's whatever member holds the same code
// (member 10 does), a credit as much as a debit.
TEST_F(ConciliacaoManualTeste, TarifaEDoFornecedorMesmoComCodigoDeAssociado)
{
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'BANCO 10')");
    for (const qint64 plano : {60, 50}) {
        SCOPED_TRACE(plano);
        ConciliacaoManual p = pedido({deCaixa});
        p.planoConta = plano;
        p.fornecedor = 10;
        p.valorTarifa = mt("7,90");
        const Desfecho r = ConciliaManual(dm(), p);
        ASSERT_TRUE(r.ok()) << r.texto.toStdString();
        EXPECT_EQ(valor("select pes_natureza from recpag where rpg_origem = 3 and plc_codigo = ?", {plano}).toInt(), 2);
    }
}

// A desk closed today keeps its closed totals: the fee goes without a desk.
TEST_F(ConciliacaoManualTeste, TarifaComCaixaFechado)
{
    exec("update caixa set cai_status = 1 where cai_codigo = ?", {Caixa});
    ConciliacaoManual p = pedido({avulso});
    p.planoConta = 50;
    p.fornecedor = 40;
    p.valorTarifa = mt("2,00");
    const Desfecho r = ConciliaManual(dm(), p);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(valor("select m.cai_codigo from bancocaixa m join recpag t on t.rpg_codigo = "
                    "(select b.rpg_codigo from baixa b where b.bxa_codigo = m.bxa_codigo) where t.rpg_origem = 3")
                  .toInt(),
              -1);
}

// A manual entry and the fee of the manual reconciliation follow one rule
// for the user's desk of today: open, the rows carry it; opened and closed
// today, or never opened, they go without a desk.
TEST_F(ConciliacaoManualTeste, UmaRegraDeCaixaParaLancamentoETarifa)
{
    struct Caso {
        const char *nome;
        int status;   // the desk's cai_status; -1: no desk today
        int esperado;
    };
    const Caso casos[] = {{"aberto", 0, Caixa}, {"aberto e fechado hoje", 1, -1}, {"não aberto", -1, -1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.status >= 0) exec("update caixa set cai_status = ? where cai_codigo = ?", {c.status, Caixa});
        const int caixaDoDia = c.status >= 0 ? Caixa : -1;
        EXPECT_EQ(CaixaDoLancamento(dm(), caixaDoDia), c.esperado);

        LancamentoManual l;
        l.conta = 2;
        l.planoConta = 50;
        l.pessoa = 40;
        l.centroCusto = 7;
        l.emissao = l.vencimento = d;
        l.valor = mt("3,00");
        l.historico = QStringLiteral("TARIFA");
        l.caixa = caixaDoDia;
        l.empresa = 1;
        qint64 entrada = 0;
        const Desfecho e = GravaLancamentoManual(dm(), l, &entrada);
        ASSERT_TRUE(e.ok()) << e.texto.toStdString();

        const qint64 credito = mov(2, "C", meio::Dinheiro, "1,00", d);
        ConciliacaoManual p = pedido({credito});
        p.caixa = caixaDoDia;
        p.planoConta = 50;
        p.fornecedor = 40;
        p.valorTarifa = mt("2,00");
        const Desfecho t = ConciliaManual(dm(), p);
        ASSERT_TRUE(t.ok()) << t.texto.toStdString();
        const qint64 tarifa = valor("select max(bcx_codigo) from bancocaixa where bxa_codigo is not null").toLongLong();
        ASSERT_NE(tarifa, entrada);

        for (qint64 m : {entrada, tarifa}) {
            SCOPED_TRACE(m == entrada ? "lançamento" : "tarifa");
            QSqlQuery q = dm().executa(QStringLiteral(
                "select m.cai_codigo, b.cai_codigo, r.cai_codigo from bancocaixa m "
                "join baixa b on b.bxa_codigo = m.bxa_codigo "
                "join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                "where m.bcx_codigo = ?"), {m});
            ASSERT_TRUE(q.next());
            for (int i = 0; i < 3; ++i) EXPECT_EQ(q.value(i).toInt(), c.esperado) << i;
        }
    }
}

}  // namespace

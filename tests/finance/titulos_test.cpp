// Typed payable and receivable titles: the instalment schedule, the include,
// alter and delete rules with their refusals, the cost-centre split, the
// batch of payables, the titles browser with its settlement detail and the
// financial summary.

#include "financeteste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/cfglista.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/modelolista.h"
#include "core/forms/ganchosformularios.h"
#include "core/report/relatorio.h"
#include "core/shell/acoesmenu.h"
#include "finance/consultatitulos.h"
#include "finance/telas/frmcadcontapagar.h"
#include "finance/telas/frmcadcontapagarlote.h"
#include "finance/telas/frmrecpag.h"
#include "finance/telas/frmresumorecpag.h"
#include "finance/resumofinanceiro.h"
#include "finance/telas/telasfinanceiro.h"
#include "finance/titulos.h"
#include "members/telas/frmavisoassociado.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>

using namespace velkor;

namespace {

Money mt(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

class Titulos : public velkor::teste::ComFinanceiro {
protected:
    void SetUp() override
    {
        ComFinanceiro::SetUp();
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        const char *sql[] = {
            "insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (2, 'OUTRA', 'FILIAL')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'ADMINISTRATIVO')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'VENDAS')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (3, 'CLINICA')",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (7, '2.01.01.0001', 'ALUGUEL', 'D')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (10, 2, 'LUZ', 'LUZ LTDA', 1)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (11, 2, 'AGUA', 'AGUA SA', 2)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (12, 2, 'GAS', 'GAS ME', 3)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao) values (13, 2, 'SEM CENTRO', 'SEM CENTRO')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) values (10, 1, 'MARIA', 5010)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_excluido) values (20, 1, 'EXCLUIDO', 5020, 1)",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA ANA', 0)",
        };
        for (const char *s : sql) dm().executa(QString::fromLatin1(s));
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return valor(sql, v).toInt(); }

    TituloDigitado pagar(const char *parcelas, const char *v)
    {
        TituloDigitado t;
        t.tipo = 0;
        t.parcelas = QString::fromLatin1(parcelas);
        t.fornecedor = 10;
        t.planoConta = 7;
        t.centroCusto = 1;
        t.emissao = QDate(2025, 1, 10);
        t.vencimento = QDate(2025, 1, 31);
        t.valor = mt(v);
        t.historico = QStringLiteral("conta de luz");
        t.documento = QStringLiteral("nf 1");
        t.empresa = 1;
        return t;
    }
    // A settlement of part or all of an instalment, with one movement per means.
    void baixa(int bxa, qint64 codigo, int parcela, const char *v, std::initializer_list<std::pair<int, const char *>> meios)
    {
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa, "
                                    "bxa_microlog) values (?, ?, ?, -1, ?, ?, '3 - ANA')"),
                     {bxa, codigo, parcela, mt(v).toVariant(), QDate(2025, 2, 1)});
        for (const auto &[tipo, valorMeio] : meios)
            dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
                                        "bcx_valor) values (gen_id(gen_bancocaixa,1), 1, ?, 'D', ?, ?)"),
                         {bxa, tipo, m(valorMeio).toVariant()});
    }
};

}  // namespace

TEST(CronogramaTitulos, VencimentosERotulos)
{
    const struct {
        QDate primeiro;
        int n;
        std::vector<QDate> vencimentos;
    } casos[] = {
        {QDate(2025, 1, 31), 3, {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)}},
        {QDate(2024, 1, 31), 3, {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)}},
        {QDate(2025, 11, 15), 3, {QDate(2025, 11, 15), QDate(2025, 12, 15), QDate(2026, 1, 15)}},
    };
    for (const auto &c : casos) {
        const auto p = CronogramaParcelas(c.primeiro, c.n);
        ASSERT_EQ(p.size(), c.vencimentos.size());
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].vencimento, c.vencimentos[i]) << c.primeiro.toString().toStdString() << " #" << i;
            EXPECT_EQ(p[i].rotulo, QStringLiteral("%1/03").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
    EXPECT_EQ(RotuloParcela(12, 12), QStringLiteral("12/12"));
    EXPECT_EQ(QuantidadeParcelas(QStringLiteral("01/03")), 3);
    EXPECT_EQ(QuantidadeParcelas(QStringLiteral("01/00")), 0);
    EXPECT_FALSE(QuantidadeParcelas(QStringLiteral("  /  ")).has_value());
}

TEST_F(Titulos, IncluiAsParcelasComSeusRateios)
{
    TituloDigitado t = pagar("01/03", "100,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok()) << logErro().toStdString();
    ASSERT_GT(t.codigo, 0);
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_pcldesc, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, "
                                              "rpg_origem, rpg_tipo, rpg_natureza, pes_natureza, rpg_historico, "
                                              "rpg_microloggerou, rpg_vlrpendente, emp_codigo from recpag "
                                              "where rpg_codigo = ? order by rpg_parcela"),
                               {t.codigo});
    const QDate vencimentos[] = {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)};
    int n = 0;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), n + 1);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("0%1/03").arg(n + 1));
        EXPECT_EQ(q.value(2).toDate(), vencimentos[n]);
        EXPECT_EQ(q.value(3).toDate(), vencimentos[n]);
        EXPECT_EQ(Money::fromVariant(q.value(4)), mt("100,00")) << "the value is not divided";
        EXPECT_EQ(q.value(5).toInt(), 6);
        EXPECT_EQ(q.value(6).toInt(), 0);
        EXPECT_EQ(q.value(7).toInt(), 7);
        EXPECT_EQ(q.value(8).toInt(), 2);
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("CONTA DE LUZ"));
        EXPECT_EQ(q.value(10).toString(), QStringLiteral("3 - ANA"));
        EXPECT_EQ(Money::fromVariant(q.value(11)), mt("100,00"));
        EXPECT_EQ(q.value(12).toInt(), 1);
        ++n;
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and ctc_codigo = 1 and rpc_valor = 100"),
                    {t.codigo}),
              3);
}

TEST_F(Titulos, RecusasNaoGravamNada)
{
    const struct {
        const char *caso;
        std::function<void(TituloDigitado &)> muda;
        QString texto;
    } casos[] = {
        {"no instalments", [](TituloDigitado &t) { t.parcelas = QStringLiteral("01/00"); }, QStringLiteral("Informe a quantidade")},
        {"no count", [](TituloDigitado &t) { t.parcelas = QStringLiteral("  /  "); }, QStringLiteral("Informe a quantidade")},
        {"zero value", [](TituloDigitado &t) { t.valor = Money(); }, QStringLiteral("maior que zero")},
        {"negative value", [](TituloDigitado &t) { t.valor = mt("-5,00"); }, QStringLiteral("maior que zero")},
        {"unknown supplier", [](TituloDigitado &t) { t.fornecedor = 99; }, QStringLiteral("Fornecedor não encontrado.")},
        {"member is no supplier", [](TituloDigitado &t) { t.fornecedor = 20; }, QStringLiteral("Fornecedor não encontrado.")},
        {"unknown contract",
         [](TituloDigitado &t) {
             t.tipo = 1;
             t.contrato = QStringLiteral("9999");
         },
         QStringLiteral("Associado não encontrado.")},
        {"excluded member",
         [](TituloDigitado &t) {
             t.tipo = 1;
             t.contrato = QStringLiteral("5020");
         },
         QStringLiteral("Associado não encontrado.")},
        {"split line of zero",
         [](TituloDigitado &t) { t.rateio = {{1, {}, mt("10,00")}, {2, {}, Money()}}; },
         QStringLiteral("maior que zero")},
    };
    const qint64 antes = valor(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong();
    for (const auto &c : casos) {
        TituloDigitado t = pagar("01/02", "50,00");
        c.muda(t);
        const Desfecho d = IncluiTitulo(dm(), t);
        EXPECT_TRUE(d.recusou()) << c.caso;
        EXPECT_TRUE(d.texto.contains(c.texto)) << c.caso << ": " << d.texto.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 0);
    EXPECT_EQ(valor(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong(), antes)
        << "a refused title takes no code";
}

TEST_F(Titulos, ReceberPeloContratoERateioSomaOValor)
{
    TituloDigitado t = pagar("01/02", "1,00");
    t.tipo = 1;
    t.contrato = QStringLiteral("5010");
    t.rateio = {{1, {}, mt("60,00")}, {2, {}, mt("40,00")}};
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and pes_codigo = 10 and pes_natureza = 1 "
                                   "and rpg_origem = 4 and rpg_tipo = 1 and rpg_valor = 100"),
                    {t.codigo}),
              2)
        << "with a split the instalment's value is the split's total";
    for (int parcela : {1, 2}) {
        EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select sum(rpc_valor) from rpgctcusto where rpg_codigo = ? "
                                                          "and rpg_parcela = ?"),
                                           {t.codigo, parcela})),
                  mt("100,00"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                        {t.codigo, parcela}),
                  2);
    }
    const auto lido = CarregaParcela(dm(), t.codigo, 2);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->contrato, QStringLiteral("5010"));
    EXPECT_EQ(lido->rateio.size(), 2u);
    EXPECT_EQ(TotalRateio(lido->rateio), mt("100,00"));
}

TEST_F(Titulos, AlteracaoEExclusaoSoSemBaixa)
{
    TituloDigitado t = pagar("01/03", "100,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());

    // Instalment 2 is altered with a new split; the others keep their share.
    TituloDigitado alt = *CarregaParcela(dm(), t.codigo, 2);
    alt.rateio = {{1, {}, mt("10,00")}, {2, {}, mt("20,00")}, {3, {}, mt("30,00")}};
    alt.vencimento = QDate(2025, 3, 5);
    ASSERT_TRUE(AlteraParcela(dm(), alt).ok()) << logErro().toStdString();
    EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 2"),
                                       {t.codigo})),
              mt("60,00"));
    EXPECT_EQ(valor(QStringLiteral("select rpg_pcldesc from recpag where rpg_codigo = ? and rpg_parcela = 2"), {t.codigo}).toString(),
              QStringLiteral("02/03"))
        << "the label is kept";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2"), {t.codigo}), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela <> 2"), {t.codigo}), 2);

    // A partial payment of instalment 1: no alteration, no delete.
    baixa(900, t.codigo, 1, "30,00", {{1, "30,00"}});
    EXPECT_EQ(PodeAlterarParcela(dm(), t.codigo, 1).texto, TituloJaBaixadoAlterar);
    TituloDigitado primeira = *CarregaParcela(dm(), t.codigo, 1);
    primeira.valor = mt("500,00");
    const Desfecho recusa = AlteraParcela(dm(), primeira);
    EXPECT_TRUE(recusa.recusou());
    EXPECT_EQ(recusa.texto, TituloJaBaixadoAlterar);
    EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select rpg_valor from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                                       {t.codigo})),
              mt("100,00"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 1"), {t.codigo}), 1);
    EXPECT_EQ(ExcluiParcela(dm(), t.codigo, 1, QStringLiteral("Contas a pagar")).texto, TituloJaBaixadoExcluir);

    // An unpaid payable goes with its shares and leaves its audit row.
    ASSERT_TRUE(ExcluiParcela(dm(), t.codigo, 3, QStringLiteral("Contas a pagar")).ok()) << logErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = 3"), {t.codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 3"), {t.codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_tela = 'Contas a pagar'")), 1);

    // A receivable is never deleted here.
    TituloDigitado r = pagar("01/01", "10,00");
    r.tipo = 1;
    r.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), r).ok());
    EXPECT_EQ(ExcluiParcela(dm(), r.codigo, 1, QStringLiteral("Contas a receber")).texto, SoExcluiContasPagar);
}

TEST_F(Titulos, DialogoDeRateioSomaEEditaLinhas)
{
    TFrmMultiploPlc d(nullptr);
    d.show();
    EXPECT_FALSE(d.btConfirmar->isEnabled());
    const auto confirma = [&d](qint64 centro, const char *v) {
        d.edCentroCusto->defineCodigo(centro);
        d.edValor->setText(QString::fromLatin1(v));
        EXPECT_TRUE(d.btConfirmar->isEnabled());
        d.btConfirmarClick();
    };
    confirma(1, "60,00");
    confirma(2, "40,00");
    EXPECT_EQ(d.linhas().size(), 2u);
    EXPECT_EQ(d.sVlrTotal(), mt("100,00"));
    EXPECT_EQ(d.lbTotal->text(), QStringLiteral("Total : 100,00"));

    d.EditaLinha(0);
    EXPECT_EQ(d.sVlrTotal(), mt("40,00")) << "the held line is left out of the total";
    EXPECT_EQ(d.edValor->text(), QStringLiteral("60,00"));
    d.edValor->setText(QStringLiteral("70,00"));
    d.btConfirmarClick();
    EXPECT_EQ(d.linhas().size(), 2u);
    EXPECT_EQ(d.sVlrTotal(), mt("110,00"));

    confirma(2, "45,00");  // a centre already listed takes the new value
    EXPECT_EQ(d.linhas().size(), 2u);
    EXPECT_EQ(d.sVlrTotal(), mt("115,00"));

    d.EditaLinha(1);
    d.accept();  // closing counts the held line again
    EXPECT_EQ(d.sVlrTotal(), mt("115,00"));
    d.ExcluiLinha(0);
    EXPECT_EQ(d.sVlrTotal(), mt("45,00"));
}

TEST_F(Titulos, EditorIncluiComRateioEAlteraUmaParcela)
{
    TFrmCadContaPagar inc(nullptr, 0);
    inc.DefineModo(ModoCadastro::Inclusao, 0);
    inc.show();
    EXPECT_TRUE(inc.windowTitle().startsWith(QStringLiteral("Contas a pagar - modo de inclusão")));
    EXPECT_EQ(inc.lbPessoa->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(inc.edParcela->displayText(), QStringLiteral("01/01"));
    inc.edParcela->setText(QStringLiteral("01/03"));
    inc.edPessoa->defineCodigo(10);
    inc.edPlanoConta->defineCodigo(7);
    inc.edVencimento->setText(QStringLiteral("31/01/2025"));
    inc.mmHistorico->setPlainText(QStringLiteral("ALUGUEL"));
    inc.frmMultiplo->defineLinhas({{1, QStringLiteral("ADMINISTRATIVO"), mt("60,00")}, {2, QStringLiteral("VENDAS"), mt("40,00")}});
    inc.AplicaRateio();
    EXPECT_EQ(inc.edCentroCusto->edDescricao->text(), TextoRateioMultiplo);
    EXPECT_EQ(inc.edValor->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(inc.edValor->isEnabled());
    inc.btGravarClick();
    ASSERT_TRUE(inc.bConfirmou) << logErro().toStdString();
    const qint64 codigo = inc.codigo();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {codigo}), 6);
    EXPECT_EQ(valor(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = ? and rpg_parcela = 2"), {codigo}).toDate(),
              QDate(2025, 2, 28));

    TFrmCadContaPagar alt(nullptr, 0, 2);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    EXPECT_EQ(alt.edParcela->displayText(), QStringLiteral("02/03"));
    EXPECT_FALSE(alt.edParcela->isEnabled());
    EXPECT_EQ(alt.edCentroCusto->edDescricao->text(), TextoRateioMultiplo);
    EXPECT_EQ(alt.frmMultiplo->linhas().size(), 2u);
    alt.frmMultiplo->defineLinhas({{3, QStringLiteral("CLINICA"), mt("25,00")}});
    alt.AplicaRateio();
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou) << logErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2 and ctc_codigo = 3 "
                                   "and rpc_valor = 25"),
                    {codigo}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2"), {codigo}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {codigo}), 5);

    // "01/00" is refused with a message and the editor stays open.
    TFrmCadContaPagar zero(nullptr, 1);
    zero.DefineModo(ModoCadastro::Inclusao, 0);
    zero.show();
    EXPECT_EQ(zero.lbPessoa->text(), QStringLiteral("Cliente"));
    zero.edParcela->setText(QStringLiteral("01/00"));
    // A blocked member typed as the client shows the member warning.
    dm().executa(QStringLiteral("update pessoa set pes_situacao = 2 where pes_codigo = 10 and pes_natureza = 1"));
    int avisos = 0;
    DefineExibicaoAviso([&avisos](QDialog &) { ++avisos; });
    zero.edPessoa->edCodigo->setText(QStringLiteral("5010"));
    zero.edPessoa->busca();
    DefineExibicaoAviso({});
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(zero.edPessoa->edDescricao->text(), QStringLiteral("MARIA"));
    zero.edPlanoConta->defineCodigo(7);
    zero.edCentroCusto->defineCodigo(1);
    zero.edVencimento->setText(QStringLiteral("10/02/2025"));
    zero.edValor->setText(QStringLiteral("10,00"));
    zero.mmHistorico->setPlainText(QStringLiteral("X"));
    zero.btGravarClick();
    EXPECT_FALSE(zero.bConfirmou);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.startsWith(QStringLiteral("Informe a quantidade")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 1")), 0);
}

TEST_F(Titulos, LoteUmTituloPorFornecedor)
{
    LoteContasPagar lote;
    lote.parcelas = QStringLiteral("01/02");
    lote.documento = QStringLiteral("LOTE");
    lote.planoConta = 7;
    lote.emissao = QDate(2025, 1, 2);
    lote.vencimento = QDate(2025, 1, 31);
    lote.empresa = 1;
    lote.linhas = {{10, QStringLiteral("LUZ"), mt("100,00"), QStringLiteral("H1"), 1},
                   {11, QStringLiteral("AGUA"), mt("200,00"), QStringLiteral("H2"), 2},
                   {12, QStringLiteral("GAS"), mt("50,00"), QStringLiteral("H3"), 3}};
    EXPECT_EQ(TotalLote(lote.linhas), mt("350,00"));
    std::vector<qint64> codigos;
    const Desfecho d = IncluiLote(dm(), lote, &codigos);
    ASSERT_TRUE(d.ok()) << logErro().toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Contas a pagar lançado com sucesso."));
    ASSERT_EQ(codigos.size(), 3u);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 6 and rpg_tipo = 0")), 6);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 6);
    EXPECT_EQ(conta(QStringLiteral("select count(distinct rpg_codigo) from recpag")), 3);
    for (size_t i = 0; i < codigos.size(); ++i) {
        const auto &l = lote.linhas[i];
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag r join rpgctcusto c on (c.rpg_codigo = r.rpg_codigo "
                                       "and c.rpg_parcela = r.rpg_parcela and c.rpc_valor = r.rpg_valor) "
                                       "where r.rpg_codigo = ? and r.pes_codigo = ? and c.ctc_codigo = ? and r.rpg_valor = ? "
                                       "and r.rpg_historico = ? and r.rpg_pcldesc in ('01/02','02/02')"),
                        {codigos[i], l.fornecedor, l.centroCusto, l.valor.toVariant(), l.historico}),
                  2);
    }

    // A supplier that vanished undoes the whole batch.
    lote.linhas.push_back({99, QStringLiteral("SUMIU"), mt("1,00"), QStringLiteral("H"), 1});
    EXPECT_TRUE(IncluiLote(dm(), lote).recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 6);
}

TEST_F(Titulos, TelaDoLoteGuardaHistoricoERecusaFornecedorSemCentro)
{
    TFrmCadContaPagarLote tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edPlanoConta->defineCodigo(7);
    tela.edVencimento->setText(QStringLiteral("31/01/2025"));
    tela.btGravarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(LoteSemFornecedores));

    tela.edFornecedor->defineCodigo(13);
    tela.edValor->setText(QStringLiteral("10,00"));
    tela.btIncluirFornecedorClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse fornecedor não possui centro de custo vinculado, por favor verifique."));
    EXPECT_TRUE(tela.linhas().empty());

    tela.mmHistorico->setPlainText(QStringLiteral("ENERGIA"));
    tela.edDocumento->setText(QStringLiteral("JAN"));
    tela.edParcela->setText(QStringLiteral("01/02"));
    const std::pair<qint64, const char *> fornecedores[] = {{10, "100,00"}, {11, "200,00"}, {12, "50,00"}};
    for (const auto &[codigo, v] : fornecedores) {
        tela.edFornecedor->defineCodigo(codigo);
        tela.edValor->setText(QString::fromLatin1(v));
        tela.btIncluirFornecedorClick();
        tela.edDocumento->setText(QStringLiteral("MUDOU"));  // lines already added keep what they took
    }
    ASSERT_EQ(tela.linhas().size(), 3u);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total : 350,00"));
    EXPECT_EQ(tela.linhas()[0].historico, QStringLiteral("ENERGIA JAN LUZ"));
    EXPECT_EQ(tela.sgFornecedores->item(1, 0)->text(), QStringLiteral("AGUA"));
    tela.ExcluiFornecedor(2);
    EXPECT_EQ(tela.lbTotal->text(), QStringLiteral("Total : 300,00"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << logErro().toStdString();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Contas a pagar lançado com sucesso."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 4);
    EXPECT_EQ(valor(QStringLiteral("select first 1 rpg_historico from recpag where pes_codigo = 10")).toString(),
              QStringLiteral("ENERGIA JAN LUZ"));
}

TEST_F(Titulos, NavegadorDistingueOParEVeBaixas)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TFrmRecPag", "TFrmCadContaPagarLote", "TFrmResumoRecPag"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;

    // Codes 1 and 11 with instalments 11 and 1: "1"||"11" = "11"||"1".
    const auto titulo = [this](int codigo, int parcela, const char *v, int empresa) {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "plc_codigo, rpg_valor, rpg_dtemissao, rpg_dtvencimento, rpg_pcldesc, emp_codigo, rpg_documento) "
                                    "values (?, ?, 6, 0, 7, 10, 7, ?, '2025-01-02', '2025-01-31', '01/01', ?, 'DOC')"),
                     {codigo, parcela, mt(v).toVariant(), empresa});
        dm().executa(QStringLiteral("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (?, ?, 1, ?)"),
                     {codigo, parcela, mt(v).toVariant()});
    };
    titulo(1, 11, "10,00", 1);
    titulo(11, 1, "20,00", 1);
    titulo(12, 1, "30,00", 2);
    baixa(900, 12, 1, "30,00", {{1, "20,00"}, {2, "10,00"}});

    TFrmRecPag lista(nullptr, 0);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Contas a pagar"));
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 2) << "the settled title is not pending";
    ASSERT_TRUE(lista.localizaParcela(11, 1));
    EXPECT_EQ(lista.codigoLinha(), 11);
    EXPECT_EQ(lista.parcelaLinha(), 1);
    ASSERT_TRUE(lista.localizaParcela(1, 11));
    EXPECT_EQ(lista.codigoLinha(), 1);
    EXPECT_EQ(lista.parcelaLinha(), 11);
    EXPECT_EQ(lista.lbNome->text(), QStringLiteral("LUZ LTDA"));

    lista.cbEmpresa->VetSel = QStringLiteral("2");
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 0);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Nenhum registro encontrado, por favor verifique"));
    lista.cbStatus->setCurrentIndex(1);
    EXPECT_EQ(lista.lbVencimento->text(), QStringLiteral("Baixa"));
    const auto tituloColuna = [&lista](const char *campo) {
        const QAbstractItemModel *modelo = lista.dbResultado->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal, ModeloLista::PapelCampo).toString() == QLatin1String(campo))
                return modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return QString();
    };
    EXPECT_TRUE(tituloColuna("RPG_DTEMISSAO").startsWith(QStringLiteral("Vencimento")));
    EXPECT_TRUE(tituloColuna("RPG_DTVENCIMENTO").startsWith(QStringLiteral("Baixa")));
    EXPECT_FALSE(lista.edEmissaoDe->isEnabled());
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1) << "one line per settlement row";
    EXPECT_EQ(lista.valor(0, QStringLiteral("RPG_DTVENCIMENTO")), QStringLiteral("01/02/2025")) << "the settlement date";
    EXPECT_EQ(lista.valor(0, QStringLiteral("RPG_VLRPAGO")), QStringLiteral("30,00"));
    const size_t antes = mensagens.size();
    lista.dbResultadoDblClick();
    EXPECT_EQ(mensagens.size(), antes) << "a settled line opens nothing on double-click";
    lista.btAlterarClick();
    EXPECT_EQ(mensagens.back().first, TituloJaBaixadoAlterar);
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, TituloJaBaixadoExcluir);

    // A date left in the disabled emission fields still filters.
    lista.edEmissaoDe->setText(QStringLiteral("03/01/2025"));
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 0);

    TFrmDetBaixa detalhe(nullptr, 12, 1);
    ASSERT_EQ(detalhe.sgBaixas->rowCount(), 2) << "one line per movement of the settlement";
    EXPECT_EQ(detalhe.sgBaixas->item(0, 0)->text(), QStringLiteral("CAIXA ANA"));
    EXPECT_EQ(detalhe.sgBaixas->item(0, 10)->text(), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(detalhe.sgBaixas->item(1, 10)->text(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(detalhe.sgBaixas->item(1, 8)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(detalhe.sgBaixas->item(0, 6)->text(), QStringLiteral("30,00"));

    // An unpaid line: delete asks, then takes the instalment and its share.
    lista.cbEmpresa->VetSel.clear();
    lista.edEmissaoDe->clear();
    lista.cbStatus->setCurrentIndex(0);
    lista.Pesquisa();
    ASSERT_TRUE(lista.localizaParcela(1, 11));
    lista.btAux1->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse título não possui baixas."));
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Deseja realmente excluir esse registro ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 11")), 1);
    EXPECT_EQ(lista.linhas(), 1);

    const auto doc = RelatorioRecPag(lista.linhasListadas(), lista.linhasFiltro())->gera();
    ASSERT_FALSE(doc.paginas.empty());
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Qtde de títulos : 1")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Total pendente : 20,00")));
}

TEST_F(Titulos, ReceberNaoSeExcluiPeloNavegador)
{
    TituloDigitado r = pagar("01/01", "10,00");
    r.tipo = 1;
    r.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), r).ok());
    TFrmRecPag lista(nullptr, 1);
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    EXPECT_EQ(lista.lbNome->text(), QStringLiteral("MARIA"));
    lista.tbexcluirClick();
    EXPECT_EQ(mensagens.back().first, SoExcluiContasPagar);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 1);
}

TEST_F(Titulos, DetalheMostraARemessaDaContaDoTitulo)
{
    TituloDigitado t = pagar("01/01", "10,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO', 1)"));
    dm().executa(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_arquivo) values (5, 1, 'OUTRA.REM')"));
    dm().executa(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_arquivo, usu_nome) values (5, 2, 'CERTA.REM', 'ANA')"));
    dm().executa(QStringLiteral("update recpag set cta_codigo = 2, rem_codigo = 5 where rpg_codigo = ?"), {t.codigo});
    baixa(700, t.codigo, 1, "10,00", {{1, "10,00"}});
    const Linhas l = CarregaDetalheBaixa(dm(), t.codigo, 1);
    ASSERT_EQ(l.tamanho(), 1) << "files of the same number of other accounts are not joined";
    EXPECT_EQ(l.valor(0, QStringLiteral("REM_ARQUIVO")).toString(), QStringLiteral("CERTA.REM"));
    TFrmDetBaixa d(nullptr, t.codigo, 1);
    EXPECT_EQ(d.lbRemArquivo->text(), QStringLiteral("CERTA.REM"));
    EXPECT_EQ(d.lbRemUsuario->text(), QStringLiteral("ANA"));
}

TEST_F(Titulos, ResumoFinanceiroContaCadaChequeUmaVez)
{
    const QDate hoje(2025, 3, 10);
    const auto titulo = [this](int codigo, int tipo, int pessoa, const char *v, QDate vencimento, int empresa) {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                    "rpg_dtvencimento, emp_codigo) values (?, 1, ?, 1, ?, ?, ?, ?)"),
                     {codigo, tipo, pessoa, mt(v).toVariant(), vencimento, empresa});
    };
    titulo(1, 1, 10, "80,00", hoje.addDays(-1), 1);   // receivable overdue
    titulo(2, 0, 10, "50,00", hoje, 1);               // payable of the day
    titulo(3, 0, 11, "70,00", hoje.addDays(1), 1);    // not yet due
    titulo(4, 1, 10, "99,00", hoje, 2);               // another company
    titulo(5, 1, 20, "33,00", hoje, 1);               // excluded member
    titulo(6, 1, 10, "15,00", hoje.addDays(-30), 1);  // paid by the cheques below
    titulo(7, 1, 10, "25,00", hoje.addDays(-30), 1);

    ResumoFinanceiro r = CarregaResumoFinanceiro(dm(), 1, hoje);
    EXPECT_EQ(r.totalReceber.atraso, mt("120,00"));
    EXPECT_EQ(r.totalReceber.dia, Money());
    EXPECT_EQ(r.totalPagar.dia, mt("50,00"));
    EXPECT_EQ(r.totalPagar.atraso, Money());
    EXPECT_EQ(r.fluxoCaixa(), mt("70,00"));
    ASSERT_EQ(r.pagar.size(), 1u);
    EXPECT_EQ(r.pagar[0].nome, QStringLiteral("LUZ LTDA"));
    EXPECT_FALSE(r.pagar[0].atrasado);
    EXPECT_EQ(r.receber.size(), 3u);

    // One settlement of two titles paid with one cheque; another cheque without issuer; an issued cheque.
    dm().executa(QStringLiteral("insert into emitente (emi_codigo, emi_nome) values (1, 'JOSE')"));
    for (int t : {6, 7})
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                    "values (300, ?, 1, -1, ?, ?)"),
                     {t, t == 6 ? 15 : 25, hoje});
    const auto cheque = [this](int codigo, int bxa, const char *natureza, const char *v, QVariant emitente, QDate vencimento) {
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
                                    "emi_codigo, bcx_dtvencimento, bcx_ncheque) values (?, 1, ?, ?, 2, ?, ?, ?, '000123')"),
                     {codigo, bxa, QString::fromLatin1(natureza), mt(v).toVariant(), emitente, vencimento});
    };
    cheque(1, 300, "C", "40,00", 1, hoje.addDays(-7));
    dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (301, 1, 1, -1, 10, ?)"),
                 {hoje});
    cheque(2, 301, "C", "10,00", QVariant(), hoje);
    cheque(3, 301, "C", "12,00", QVariant(), hoje.addDays(2));  // not yet due
    dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (302, 2, 1, -1, 5, ?)"),
                 {hoje});
    cheque(4, 302, "D", "5,00", QVariant(), hoje);

    r = CarregaResumoFinanceiro(dm(), 1, hoje);
    ASSERT_EQ(r.chequesRecebidos.size(), 2u) << "a cheque paying two titles is one line";
    EXPECT_EQ(r.totalRecebidos, mt("50,00"));
    EXPECT_EQ(r.chequesRecebidos[1].emitente, QStringLiteral("JOSE"));
    EXPECT_EQ(r.chequesRecebidos[1].cliente, QStringLiteral("MARIA"));
    EXPECT_TRUE(r.chequesRecebidos[0].emitente.isEmpty());
    ASSERT_EQ(r.chequesEmitidos.size(), 1u);
    EXPECT_EQ(r.totalEmitidos, mt("5,00"));
    EXPECT_EQ(r.chequesEmitidos[0].cliente, QStringLiteral("LUZ LTDA"));
}

TEST_F(Titulos, TelaDoResumoMostraTotaisECores)
{
    const QDate hoje = QDate::currentDate();
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                "rpg_dtvencimento, emp_codigo) values (1, 1, 1, 7, 10, 80, ?, 1)"),
                 {hoje.addDays(-1)});
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                "rpg_dtvencimento, emp_codigo) values (2, 1, 0, 7, 10, 50, ?, 1)"),
                 {hoje});
    TFrmResumoRecPag tela(nullptr, hoje);
    EXPECT_EQ(tela.lbReceberAtraso->text(), QStringLiteral("Total em atraso : 80,00"));
    EXPECT_EQ(tela.lbPagarDia->text(), QStringLiteral("Total do dia : 50,00"));
    EXPECT_EQ(tela.lbFluxoCaixa->text(), QStringLiteral("Fluxo de Caixa : 30,00"));
    EXPECT_EQ(tela.lbFluxoCaixa->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(tela.sgReceber->item(0, 3)->text(), QStringLiteral("A"));
    EXPECT_EQ(tela.sgPagar->item(0, 3)->text(), QStringLiteral("D"));

    dm().executa(QStringLiteral("delete from recpag"));
    TFrmResumoRecPag vazio(nullptr, hoje);
    EXPECT_EQ(vazio.lbFluxoCaixa->text(), QStringLiteral("Fluxo de Caixa : 0,00"));
    EXPECT_EQ(vazio.lbFluxoCaixa->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

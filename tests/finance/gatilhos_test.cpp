// The values the database keeps by itself: a title's paid and pending amounts
// after its settlements, the person's nature on a title and the signed value
// of a movement.

#include "bancoteste.h"

#include "core/database/firebird.h"
#include "core/database/migracao.h"
#include "finance/recebimentomensalidade.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
struct Titulo {
    Money valor, pago, pendente, desconto, juros, multa;
    QDate dtbaixa, primeira;
    QVariant caixa;
    int natureza = 0;
};

Money m(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

// An office database at the version before script `versao`, in a file of the
// test's own folder, connected to `dm`.
class GatilhosAtualizacao : public ::testing::Test {
protected:
    void criaAntesDe(int versao)
    {
        caminho = pasta.filePath(QStringLiteral("ANTIGO.FDB"));
        ASSERT_TRUE(teste::CopiaBancoAntesDe(versao, caminho));
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    }
    void atualiza()
    {
        const ResultadoMigracao r = AplicaScripts(dm, todos);
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    }
    // The scripts before `versao` only, as a database updated then.
    void atualizaAntesDe(int versao)
    {
        QList<ScriptBanco> anteriores;
        for (const ScriptBanco &s : todos)
            if (s.numero < versao) anteriores << s;
        const ResultadoMigracao r = AplicaScripts(dm, anteriores);
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    }
    // Each desk as "desk: cash cheque debit balance cheque-transfers".
    QStringList numerosCaixas()
    {
        QStringList r;
        QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo, cai_dinheiro, cai_cheque, cai_debito, "
                                                "cai_saldofechamento, cai_transfchequefechamento from caixa "
                                                "order by cai_codigo"));
        while (q.next()) {
            QStringList l{q.value(0).toString() + u':'};
            for (int i = 1; i < 6; ++i) l << Money::fromVariant(q.value(i)).toBr();
            r << l.join(u' ');
        }
        return r;
    }
    // Movements as an older version left them, each a code, account, nature,
    // kind, value, the cheque it moves (0: none), dates issued, due and
    // reconciled (null when not given), the account the cheque is on now (0:
    // none) and its desk.
    struct LinhaAntiga {
        int codigo, conta;
        const char *natureza;
        int tipo;
        const char *valor;
        int cheque;
        const char *emissao, *vencimento, *conciliacao;
        int atual = 0, caixa = -1;
    };
    void insereLinhas(std::initializer_list<LinhaAntiga> linhas)
    {
        const auto dia = [](const char *t) {
            return t ? QVariant(QDate::fromString(QString::fromLatin1(t), Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate));
        };
        const auto codigo = [](int c) { return c ? QVariant(c) : QVariant(QMetaType(QMetaType::Int)); };
        for (const LinhaAntiga &l : linhas)
            dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_tipo, "
                                      "bcx_valor, bcx_codtransf, bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, "
                                      "bcx_ctaatual, cai_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {l.codigo, l.conta, QString::fromLatin1(l.natureza), l.tipo,
                        Money::fromBr(QString::fromLatin1(l.valor))->toVariant(), codigo(l.cheque), dia(l.emissao),
                        dia(l.vencimento), dia(l.conciliacao), codigo(l.atual), l.caixa});
    }
    // Movements as "code: desk in-the-desk's-view handed-over".
    QStringList marcasDasLinhas(const QList<int> &codigos)
    {
        QStringList r;
        for (int codigo : codigos) {
            QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo, bcx_caixa, coalesce(bcx_entregue, 0) "
                                                    "from bancocaixa where bcx_codigo = ?"),
                                     {codigo});
            if (q.next())
                r << QStringLiteral("%1: %2 %3 %4").arg(codigo).arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(
                         q.value(2).toInt());
        }
        return r;
    }
    // The reopening of desk `caixa` as the reopening screen logged it.
    void reabertura(int codigo, int caixa, const char *dia, const char *hora)
    {
        dm.executa(QStringLiteral("insert into logsql (log_codigo, log_acao, log_data, log_hora, log_sql, log_tela) "
                                  "values (?, 'U', ?, ?, ?, 'Reabertura de caixa')"),
                   {codigo, QDate::fromString(QString::fromLatin1(dia), Qt::ISODate), QString::fromLatin1(hora),
                    QStringLiteral("update caixa set cai_status = 0, cai_dtfechamento = null, cai_dtconferencia = "
                                   "null, cai_hrconferencia = null, cai_conferenciamicrolog = null, cai_conferido = 0 "
                                   "where cai_codigo = %1 and cai_status = 1")
                        .arg(caixa)});
    }

    static QDateTime quando(const char *t)
    {
        return QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // The commission entry of a desk's closing: its title, settlement and debit on `conta`.
    void comissaoDeFechamento(int codigo, int caixa, int conta, const char *valor, const char *baixa,
                              const char *escrita)
    {
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_valor) "
                                  "values (?, 1, 0, 5, ?)"),
                   {codigo, Money::fromBr(QString::fromLatin1(valor))->toVariant()});
        dm.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                  "bxa_dtbaixa) values (?, ?, 1, ?, ?, ?)"),
                   {codigo, codigo, caixa, Money::fromBr(QString::fromLatin1(valor))->toVariant(),
                    QDate::fromString(QString::fromLatin1(baixa), Qt::ISODate)});
        dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, "
                                  "bcx_natureza, bcx_tipo, bcx_valor, bcx_dthrgerou) values (?, ?, ?, ?, 'D', 1, ?, ?)"),
                   {100 + codigo, conta, caixa, codigo, Money::fromBr(QString::fromLatin1(valor))->toVariant(),
                    quando(escrita)});
    }
    // A movement as an earlier version left it: account now, desk, nature,
    // kind, value, the cheque a transfer side moved (0 none), bcx_caixa (-1
    // none), when written.
    void lancamento(int codigo, int conta, int caixa, const char *natureza, int tipo, const char *valor, int cheque,
                    int naVista, const char *escrita)
    {
        dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                  "bcx_tipo, bcx_valor, bcx_codtransf, bcx_caixa, bcx_dthrgerou) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, conta, caixa, QString::fromLatin1(natureza), tipo,
                    Money::fromBr(QString::fromLatin1(valor))->toVariant(),
                    cheque ? QVariant(cheque) : QVariant(QMetaType(QMetaType::Int)),
                    naVista >= 0 ? QVariant(naVista) : QVariant(QMetaType(QMetaType::Int)), quando(escrita)});
    }

    QTemporaryDir pasta;
    QString caminho;
    TDm dm{QStringLiteral("antigo")};
    const QList<ScriptBanco> todos = ScriptsDoPrograma();
};
}  // namespace

class Gatilhos : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) "
                                    "values (10, 1, 'ASSOCIADO', 5010)"));
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'FORNECEDOR')"));
    }

    void titulo(int codigo, int tipo, const char *valor)
    {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                    "rpg_valor, rpg_vlrpendente, rpg_dtvencimento) values (?, 1, 10, ?, 1, ?, ?, ?)"),
                     {codigo, tipo, m(valor).toVariant(), m(valor).toVariant(), QDate(2026, 1, 10)});
    }

    void baixa(int bxa, int titulo, const char *valor, const char *juros, const char *multa, const char *desconto,
               QDate data, QVariant caixa)
    {
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                    "bxa_juros, bxa_multa, bxa_desconto, bxa_dtbaixa) values (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                     {bxa, titulo, caixa, m(valor).toVariant(), m(juros).toVariant(), m(multa).toVariant(),
                      m(desconto).toVariant(), data});
    }

    Titulo le(int codigo)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_valor, rpg_vlrpago, rpg_vlrpendente, rpg_desconto, "
                                                  "rpg_juros, rpg_multa, rpg_dtbaixa, cai_codigo, pes_natureza, "
                                                  "rpg_dtprimeirabaixa "
                                                  "from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                                   {codigo});
        EXPECT_TRUE(q.next());
        Titulo t;
        t.valor = Money::fromVariant(q.value(0));
        t.pago = Money::fromVariant(q.value(1));
        t.pendente = Money::fromVariant(q.value(2));
        t.desconto = Money::fromVariant(q.value(3));
        t.juros = Money::fromVariant(q.value(4));
        t.multa = Money::fromVariant(q.value(5));
        t.dtbaixa = q.value(6).toDate();
        t.caixa = q.value(7);
        t.natureza = q.value(8).toInt();
        t.primeira = q.value(9).toDate();
        return t;
    }
};

TEST_F(Gatilhos, BaixaZeraOPendenteEEstornoRestaura)
{
    titulo(1, 1, "100,00");
    baixa(500, 1, "100,00", "0", "0", "0", QDate(2026, 1, 12), 3);
    Titulo t = le(1);
    EXPECT_EQ(t.pago, m("100,00"));
    EXPECT_EQ(t.pendente, Money());
    EXPECT_EQ(t.dtbaixa, QDate(2026, 1, 12));
    EXPECT_EQ(t.caixa.toInt(), 3);

    dm().executa(QStringLiteral("delete from baixa where bxa_codigo = 500"));
    t = le(1);
    EXPECT_EQ(t.pago, Money());
    EXPECT_EQ(t.pendente, m("100,00"));
    EXPECT_FALSE(t.dtbaixa.isValid());
    EXPECT_TRUE(t.caixa.isNull());
}

TEST_F(Gatilhos, AbonoTemDescontoIgualAoValorENadaPago)
{
    titulo(2, 1, "50,00");
    baixa(501, 2, "50,00", "0", "0", "50,00", QDate(2026, 1, 12), QVariant());
    const Titulo t = le(2);
    EXPECT_EQ(t.pendente, Money());
    EXPECT_EQ(t.pago, Money());
    EXPECT_EQ(t.desconto, t.valor);  // status "A"
}

TEST_F(Gatilhos, BaixasParciaisComJurosMultaEDescontoSomam)
{
    // Each row lowers the pending amount by its value less interest and fine.
    struct Passo {
        const char *acao;
        const char *pago;
        const char *pendente;
        int caixa;
    } passos[] = {
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_juros, bxa_multa, "
         "bxa_desconto, bxa_dtbaixa) values (601, 3, 1, 1, 63, 2, 1, 3, '2026-01-10')",
         "60,00", "40,00", 1},
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_juros, bxa_multa, "
         "bxa_desconto, bxa_dtbaixa) values (602, 3, 1, 2, 40, 0, 0, 0, '2026-01-11')",
         "100,00", "0,00", 2},
        {"delete from baixa where bxa_codigo = 602", "60,00", "40,00", 1},
        {"update recpag set rpg_valor = 110 where rpg_codigo = 3", "60,00", "50,00", 1},
    };
    titulo(3, 0, "100,00");
    for (const auto &p : passos) {
        dm().executa(QString::fromUtf8(p.acao));
        const Titulo t = le(3);
        EXPECT_EQ(t.pago, m(p.pago)) << p.acao;
        EXPECT_EQ(t.pendente, m(p.pendente)) << p.acao;
        EXPECT_EQ(t.caixa.toInt(), p.caixa) << p.acao;
        EXPECT_EQ(t.juros, m("2,00")) << p.acao;
        EXPECT_EQ(t.multa, m("1,00")) << p.acao;
    }
}

// The first settlement day follows the title's settlement rows whatever
// changes them: a part written later with an earlier day, a day corrected, a
// settlement moved to another title, reversals; a renegotiation keeps it.
TEST_F(Gatilhos, PrimeiraBaixaSegueAsBaixasDoTitulo)
{
    titulo(20, 1, "100,00");
    titulo(21, 1, "100,00");
    struct Passo {
        const char *acao;
        const char *primeira20, *ultima20, *primeira21;
    } passos[] = {
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa) values (900, 20, 1, 40, '2026-03-20')",
         "2026-03-20", "2026-03-20", nullptr},
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa) values (901, 20, 1, 50, '2026-04-05')",
         "2026-03-20", "2026-04-05", nullptr},
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa) values (902, 20, 1, 10, '2026-02-27')",
         "2026-02-27", "2026-04-05", nullptr},
        {"update baixa set bxa_dtbaixa = '2026-03-25' where bxa_codigo = 902", "2026-03-20", "2026-04-05", nullptr},
        {"update baixa set rpg_codigo = 21 where bxa_codigo = 900", "2026-03-25", "2026-04-05", "2026-03-20"},
        {"delete from baixa where bxa_codigo = 902", "2026-04-05", "2026-04-05", "2026-03-20"},
        {"update recpag set rpg_tipo = 3, rpg_agrupamento = 22 where rpg_codigo = 20", "2026-04-05", "2026-04-05",
         "2026-03-20"},
        {"delete from baixa where bxa_codigo = 901", nullptr, nullptr, "2026-03-20"},
        {"update recpag set rpg_historico = 'DEPOIS' where rpg_codigo = 20", nullptr, nullptr, "2026-03-20"},
    };
    const auto dia = [](const char *iso) { return iso ? QDate::fromString(QString::fromLatin1(iso), Qt::ISODate) : QDate(); };
    for (const Passo &p : passos) {
        dm().executa(QString::fromUtf8(p.acao));
        const Titulo t20 = le(20), t21 = le(21);
        EXPECT_EQ(t20.primeira, dia(p.primeira20)) << p.acao;
        EXPECT_EQ(t20.dtbaixa, dia(p.ultima20)) << p.acao;
        EXPECT_EQ(t21.primeira, dia(p.primeira21)) << p.acao;
    }
}

TEST_F(Gatilhos, NaturezaDaPessoaPreenchidaPeloTipoDoTitulo)
{
    titulo(4, 1, "10,00");  // receivable: the member
    titulo(5, 0, "10,00");  // payable: the supplier with the same code
    EXPECT_EQ(le(4).natureza, 1);
    EXPECT_EQ(le(5).natureza, 2);
    EXPECT_EQ(umValor(QStringLiteral("select pes_contrato from recpag where rpg_codigo = 4")).toInt(), 5010);
}

// The nature its writer names stays, whatever other person holds the code; a
// title without a person has none, on insert and when its person is taken off.
TEST_F(Gatilhos, NaturezaDaPessoaComoOEscritorDizOuNenhuma)
{
    struct Caso {
        const char *nome;
        int codigo, tipo;
        QVariant pessoa, natureza, esperada, contrato;
    };
    const QVariant nulo(QMetaType::fromType<int>());
    const Caso casos[] = {
        {"the supplier's receivable", 20, 1, 10, 2, 2, nulo},
        {"the member's, named", 21, 1, 10, 1, 1, 5010},
        {"a payable of no one", 22, 0, nulo, nulo, nulo, nulo},
        {"a receivable of no one", 23, 1, nulo, nulo, nulo, nulo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, pes_natureza, rpg_tipo, "
                                    "rpg_valor) values (?, 1, ?, ?, ?, 10)"),
                     {c.codigo, c.pessoa, c.natureza, c.tipo});
        const QVariantMap t = umaLinha(QStringLiteral("select pes_natureza, pes_contrato from recpag where rpg_codigo = ?"),
                                       {c.codigo});
        EXPECT_EQ(t.value(QStringLiteral("PES_NATUREZA")).isNull(), c.esperada.isNull());
        EXPECT_EQ(t.value(QStringLiteral("PES_NATUREZA")).toInt(), c.esperada.toInt());
        EXPECT_EQ(t.value(QStringLiteral("PES_CONTRATO")).toInt(), c.contrato.toInt());
    }
    dm().executa(QStringLiteral("update recpag set pes_codigo = null where rpg_codigo = 21"));
    EXPECT_TRUE(umValor(QStringLiteral("select pes_natureza from recpag where rpg_codigo = 21")).isNull());
}

TEST_F(Gatilhos, MovimentoGuardaOValorComSinal)
{
    struct Caso {
        const char *natureza;
        const char *valor;
        const char *comSinal;
    } casos[] = {{"C", "100,00", "100,00"}, {"D", "35,50", "-35,50"}, {"c", "1,00", "1,00"}, {"X", "9,00", "0,00"}};
    int codigo = 0;
    for (const auto &c : casos) {
        ++codigo;
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                    "bcx_tipo, bcx_valor) values (?, 1, -1, ?, 1, ?)"),
                     {codigo, QString::fromUtf8(c.natureza), m(c.valor).toVariant()});
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select bcx_debcred from bancocaixa where bcx_codigo = ?"), {codigo})),
                  m(c.comSinal))
            << c.natureza;
    }
}

// A movement always names its account: on account 0 it would belong to no
// desk balance and no statement.
TEST_F(Gatilhos, MovimentoSemContaERecusado)
{
    const QString lanca = QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                         "bcx_tipo, bcx_valor) values (?, ?, -1, 'C', 1, 10)");
    int codigo = 0;
    for (const int conta : {0, -1}) {
        SCOPED_TRACE(conta);
        EXPECT_THROW(dm().executa(lanca, {++codigo, conta}), std::exception);
    }
    dm().executa(lanca, {++codigo, 1});
    EXPECT_THROW(dm().executa(QStringLiteral("update bancocaixa set cta_codigo = 0 where bcx_codigo = ?"), {codigo}),
                 std::exception);
    EXPECT_EQ(umValor(QStringLiteral("select list(cta_codigo) from bancocaixa")).toString(), QStringLiteral("1"));
}

TEST_F(Gatilhos, BaixaDeTituloInexistenteERecusada)
{
    EXPECT_THROW(baixa(700, 99, "10,00", "0", "0", "0", QDate(2026, 1, 12), 1), ErroBanco);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) as qtde from baixa")).toInt(), 0);
}

TEST_F(Gatilhos, TituloSemBaixaGuardaOQueAInclusaoGravouAteOEstorno)
{
    // A manual entry writes the title already paid, then its settlement row.
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                "rpg_valor, rpg_vlrpago, rpg_dtbaixa, cai_codigo) values (8, 1, 10, 1, 7, 30, 30, ?, 4)"),
                 {QDate(2026, 2, 3)});
    dm().executa(QStringLiteral("update recpag set rpg_historico = 'CORRIGIDO' where rpg_codigo = 8"));
    Titulo t = le(8);
    EXPECT_EQ(t.dtbaixa, QDate(2026, 2, 3)) << "an edit before any settlement keeps the insert's day";
    EXPECT_EQ(t.primeira, QDate(2026, 2, 3)) << "paid on that one day";
    EXPECT_EQ(t.caixa.toInt(), 4);
    EXPECT_EQ(t.pago, m("30,00"));
    EXPECT_EQ(t.pendente, Money());

    baixa(800, 8, "30,00", "0", "0", "0", QDate(2026, 2, 4), 5);
    t = le(8);
    EXPECT_EQ(t.dtbaixa, QDate(2026, 2, 4));
    EXPECT_EQ(t.primeira, QDate(2026, 2, 4)) << "the settlement rows rule from the first one";
    EXPECT_EQ(t.caixa.toInt(), 5);

    dm().executa(QStringLiteral("delete from baixa where bxa_codigo = 800"));
    t = le(8);
    EXPECT_FALSE(t.dtbaixa.isValid()) << "the reversal of its last settlement reopens it";
    EXPECT_FALSE(t.primeira.isValid());
    EXPECT_TRUE(t.caixa.isNull());
    EXPECT_EQ(t.pendente, m("30,00"));
    dm().executa(QStringLiteral("update recpag set rpg_historico = 'DE NOVO' where rpg_codigo = 8"));
    EXPECT_EQ(le(8).pendente, m("30,00")) << "and an edit afterwards keeps it open";
    EXPECT_FALSE(le(8).primeira.isValid());
}

TEST_F(Gatilhos, UmCaixaPorColaboradorEDia)
{
    const QString sql = QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                       "values (?, 3, ?, '08:00')");
    dm().executa(sql, {1, QDate(2026, 3, 2)});
    EXPECT_THROW(dm().executa(sql, {2, QDate(2026, 3, 2)}), ErroBanco);
    dm().executa(sql, {3, QDate(2026, 3, 3)});
    const QVariantMap caixa = umaLinha(QStringLiteral("select cai_status, cai_conferido from caixa where cai_codigo = 1"));
    EXPECT_EQ(caixa.value(QStringLiteral("CAI_STATUS")).toInt(), 0) << "a desk opened with only its owner and day is open";
    EXPECT_EQ(caixa.value(QStringLiteral("CAI_CONFERIDO")).toInt(), 0);
}

// A desk opened while its owner had no cash account takes the first one he
// is given and keeps it: another account on his record later moves none of
// its figures, and counts from his next desk.
TEST_F(Gatilhos, CaixaAbertoSemContaFicaComAPrimeiraQueODonoRecebe)
{
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (5, 'SEM CONTA')"));
    const QString abre = QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                        "values (?, 5, ?, '08:00')");
    dm().executa(abre, {1, QDate(2026, 3, 2)});
    const auto conta = [&](int caixa) {
        return umaLinha(QStringLiteral("select cta_codigo from caixa_conta(?)"), {caixa})
            .value(QStringLiteral("CTA_CODIGO"));
    };
    EXPECT_TRUE(conta(1).isNull());

    dm().executa(QStringLiteral("update colaborador set cta_codigo = 7 where col_codigo = 5"));
    EXPECT_EQ(conta(1).toInt(), 7);
    dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                "bcx_valor) values (1, 7, 1, 'C', 1, 50)"));
    dm().executa(QStringLiteral("update colaborador set cta_codigo = 8 where col_codigo = 5"));
    EXPECT_EQ(conta(1).toInt(), 7);
    EXPECT_EQ(Money::fromVariant(umaLinha(QStringLiteral("select cai_saldoatual from caixa where cai_codigo = 1"))
                                     .value(QStringLiteral("CAI_SALDOATUAL"))),
              m("50,00"));

    dm().executa(abre, {2, QDate(2026, 3, 3)});
    EXPECT_EQ(conta(2).toInt(), 8);
}

// The desk's live sums are those of its own movements (on the account the
// desk was opened with) and of its cheque transfers; after every kind of
// change they still equal a full re-sum. A new account on the owner's
// record, or another owner, moves nothing.
TEST_F(Gatilhos, SaldoDoCaixaSegueOsLancamentos)
{
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (4, 'OUTRO', 8)"));
    const QString abre = QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                        "values (?, ?, ?, '08:00')");
    dm().executa(abre, {1, 3, QDate(2026, 3, 2)});
    dm().executa(abre, {2, 4, QDate(2026, 3, 3)});
    const QString lanca = QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                         "bcx_tipo, bcx_valor) values (?, ?, ?, ?, ?, ?)");
    auto saldo = [&](int caixa) {
        const QVariantMap l =
            umaLinha(QStringLiteral("select cai_saldoatual, cai_transfchequeatual from caixa where cai_codigo = ?"), {caixa});
        return std::pair{Money::fromVariant(l.value(QStringLiteral("CAI_SALDOATUAL"))),
                         Money::fromVariant(l.value(QStringLiteral("CAI_TRANSFCHEQUEATUAL")))};
    };
    struct Passo {
        const char *sql;
        QVariantList valores;
        const char *saldo1, *transf1, *saldo2, *transf2;
    } passos[] = {
        {"", {1, 7, 1, "C", 1, m("100,00").toVariant()}, "100,00", "0,00", "0,00", "0,00"},
        {"", {2, 7, 1, "D", 1, m("30,25").toVariant()}, "69,75", "0,00", "0,00", "0,00"},
        {"", {3, 9, 1, "C", 1, m("500,00").toVariant()}, "69,75", "0,00", "0,00", "0,00"},  // another account
        {"", {4, 7, 1, "D", 6, m("40,00").toVariant()}, "29,75", "40,00", "0,00", "0,00"},
        {"", {5, 7, -1, "C", 1, m("9,00").toVariant()}, "29,75", "40,00", "0,00", "0,00"},  // no desk
        {"update bancocaixa set bcx_valor = 50 where bcx_codigo = 2", {}, "10,00", "40,00", "0,00", "0,00"},
        {"update bancocaixa set bcx_natureza = 'C' where bcx_codigo = 4", {}, "90,00", "0,00", "0,00", "0,00"},
        {"update bancocaixa set bcx_tipo = 1 where bcx_codigo = 4", {}, "90,00", "0,00", "0,00", "0,00"},
        {"update bancocaixa set cta_codigo = 7 where bcx_codigo = 3", {}, "590,00", "0,00", "0,00", "0,00"},
        {"update bancocaixa set cai_codigo = 2, cta_codigo = 8 where bcx_codigo = 3", {}, "90,00", "0,00", "500,00",
         "0,00"},
        {"update bancocaixa set bcx_historico = 'CONCILIADO' where bcx_codigo = 1", {}, "90,00", "0,00", "500,00",
         "0,00"},
        {"delete from bancocaixa where bcx_codigo = 1", {}, "-10,00", "0,00", "500,00", "0,00"},
        {"update colaborador set cta_codigo = 9 where col_codigo = 3", {}, "-10,00", "0,00", "500,00", "0,00"},
        {"update colaborador set cta_codigo = 7 where col_codigo = 3", {}, "-10,00", "0,00", "500,00", "0,00"},
        {"update caixa set col_codigo = 4 where cai_codigo = 1", {}, "-10,00", "0,00", "500,00", "0,00"},
    };
    int i = 0;
    for (const Passo &p : passos) {
        ++i;
        dm().executa(*p.sql ? QString::fromUtf8(p.sql) : lanca, p.valores);
        EXPECT_EQ(saldo(1), std::pair(m(p.saldo1), m(p.transf1))) << "step " << i;
        EXPECT_EQ(saldo(2), std::pair(m(p.saldo2), m(p.transf2))) << "step " << i;
    }
}

// An office database of the schema before the desk balance went by
// difference: upgrading it leaves every desk with the sum of its movements,
// whatever it held before. Its cost-centre shares pointing at centres that
// were never registered (0, 99) keep their codes, as do a company's (55) and a
// supplier's (66), which the system writes into shares of its own: the upgrade
// registers those centres, marked as recreated, moves the centre generator
// past them, and from then on the database refuses a share of an unknown
// centre.
TEST_F(GatilhosAtualizacao, AtualizacaoRefazSaldosERegistraCentrosQueFaltam)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(16));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                  "values (1, 3, '2026-03-02', '08:00')"));
        const QString lanca = QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                             "bcx_tipo, bcx_valor) values (?, 7, 1, ?, ?, ?)");
        dm.executa(lanca, {1, QStringLiteral("C"), 1, m("100,00").toVariant()});
        dm.executa(lanca, {2, QStringLiteral("D"), 6, m("30,00").toVariant()});
        // Left stale: the owner's account changed after the last movement.
        dm.executa(QStringLiteral("update caixa set cai_saldo = 999, cai_transfcheque = 1 where cai_codigo = 1"));

        dm.executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')"));
        dm.executa(QStringLiteral("select gen_id(gen_centrocusto, 10) from rdb$database"));
        for (int titulo : {1, 2, 3})
            dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_valor) values (?, 1, 0, 10)"),
                       {titulo});
        const QString rateio =
            QStringLiteral("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (?, 1, ?, 10)");
        dm.executa(rateio, {1, 7});
        dm.executa(rateio, {2, 0});
        dm.executa(rateio, {3, 99});
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, ctc_codigo) values (1, 'FILIAL', 55)"));
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, ctc_codigo) values (2, 'SEM CENTRO', 0)"));
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, ctc_codigo) "
                                  "values (40, 2, 'FORNECEDOR', 66)"));
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    QSqlQuery q = dm.executa(QStringLiteral("select cai_saldoatual, cai_transfchequeatual from caixa where cai_codigo = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), m("70,00"));
    EXPECT_EQ(Money::fromVariant(q.value(1)), m("30,00"));

    QStringList centros;
    q = dm.executa(QStringLiteral("select ctc_codigo, ctc_descricao from centrocusto order by ctc_codigo"));
    while (q.next()) centros << q.value(0).toString() + u' ' + q.value(1).toString();
    EXPECT_EQ(centros, (QStringList{QStringLiteral("0 SEM CENTRO DE CUSTO"), QStringLiteral("7 SEDE"),
                                    QStringLiteral("55 CENTRO DE CUSTO 55 - RECRIADO NA ATUALIZACAO (NAO CADASTRADO)"),
                                    QStringLiteral("66 CENTRO DE CUSTO 66 - RECRIADO NA ATUALIZACAO (NAO CADASTRADO)"),
                                    QStringLiteral("99 CENTRO DE CUSTO 99 - RECRIADO NA ATUALIZACAO (NAO CADASTRADO)")}));
    q = dm.executa(QStringLiteral("select list(ctc_codigo) from (select ctc_codigo from rpgctcusto order by rpg_codigo)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("7,0,99"));
    q = dm.executa(QStringLiteral("select gen_id(gen_centrocusto, 0) from rdb$database"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 99);
    EXPECT_THROW(dm.executa(QStringLiteral("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) "
                                           "values (1, 1, 44, 1)")),
                 ErroBanco);
}

// An office database where receipts of cashiers without an account of their
// own were booked on account 0: upgrading moves them to the account the
// desk's owner has now (and into her desk's balance); those with no owner's
// account left have no account.
TEST_F(GatilhosAtualizacao, MovimentosNaContaZeroVaoParaAContaDoDonoDoCaixa)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(24));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (3, 'CAIXA')"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (4, 'SEM CONTA')"));
        const QString abre = QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                            "values (?, ?, '2026-03-02', '08:00')");
        dm.executa(abre, {1, 3});
        dm.executa(abre, {2, 4});
        const QString lanca = QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                             "bcx_tipo, bcx_valor) values (?, ?, ?, 'C', 1, ?)");
        dm.executa(lanca, {1, 0, 1, m("89,90").toVariant()});
        dm.executa(lanca, {2, 0, 2, m("10,00").toVariant()});
        dm.executa(lanca, {3, 0, -1, m("5,00").toVariant()});
        dm.executa(lanca, {4, 9, 1, m("1,00").toVariant()});
        // The cashier got her account afterwards.
        dm.executa(QStringLiteral("update colaborador set cta_codigo = 7 where col_codigo = 3"));
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    QSqlQuery q = dm.executa(QStringLiteral("select bcx_codigo, cta_codigo from bancocaixa order by bcx_codigo"));
    const QList<QVariant> esperado{7, QVariant(), QVariant(), 9};
    for (const QVariant &conta : esperado) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt()), conta) << q.value(0).toInt();
    }
    q = dm.executa(QStringLiteral("select cai_saldoatual from caixa where cai_codigo = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), m("89,90"));
}

// An office database from before the desk figures were summed on reading:
// every desk shows the same figures after the upgrade; a desk already open
// has no slots, so a movement into it holds the desk row (and the closing
// still waits for it), while a desk opened afterwards gets its slots.
TEST_F(GatilhosAtualizacao, CaixasDeAntesMantemOsNumeros)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(25));
    struct Lancamento {
        int caixa, conta;
        const char *natureza;
        int tipo;
        const char *valor;
    } lancamentos[] = {{1, 7, "C", 1, "100,00"}, {1, 7, "D", 6, "30,00"}, {1, 9, "C", 1, "500,00"},
                       {2, 7, "C", 3, "40,00"},  {2, 7, "D", 6, "12,50"}, {3, 8, "C", 2, "7,00"}};
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (4, 'OUTRO', 8)"));
        const QString abre = QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, "
                                            "cai_status) values (?, ?, ?, '08:00', ?)");
        dm.executa(abre, {1, 3, QDate(2026, 3, 3), 0});
        dm.executa(abre, {2, 3, QDate(2026, 3, 2), 1});
        dm.executa(abre, {3, 4, QDate(2026, 3, 3), 0});
        int codigo = 0;
        for (const Lancamento &l : lancamentos)
            dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                      "bcx_tipo, bcx_valor) values (?, ?, ?, ?, ?, ?)"),
                       {++codigo, l.conta, l.caixa, QString::fromLatin1(l.natureza), l.tipo, m(l.valor).toVariant()});
        t.confirma();
    }
    auto numeros = [&](const char *colunas) {
        QList<std::pair<Money, Money>> r;
        QSqlQuery q = dm.executa(QStringLiteral("select %1 from caixa order by cai_codigo").arg(QLatin1String(colunas)));
        while (q.next()) r.append({Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1))});
        return r;
    };
    const QList<std::pair<Money, Money>> antes = numeros("cai_saldo, cai_transfcheque");
    ASSERT_EQ(antes.size(), 3);
    EXPECT_EQ(antes[0], std::pair(m("70,00"), m("30,00")));
    ASSERT_NO_FATAL_FAILURE(atualiza());
    EXPECT_EQ(numeros("cai_saldoatual, cai_transfchequeatual"), antes);

    // The open desk from before: a movement still being written holds its row.
    auto vagas = [&](int caixa) {
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from caixavaga where cai_codigo = ?"), {caixa});
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(vagas(1), 0);
    TDm outra(QStringLiteral("outra"));
    outra.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    outra.IniciaTransacao();
    outra.executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                 "bcx_valor) values (10, 7, 1, 'C', 1, 5)"));
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);
    EXPECT_THROW(dm.executa(QStringLiteral("update caixa set cai_microlog = 'FECHA' where cai_codigo = 1")), ErroBanco);
    firebird::defineEsperaBloqueio(espera);
    outra.ConfirmaTransacao();
    EXPECT_EQ(numeros("cai_saldoatual, cai_transfchequeatual").value(0), std::pair(m("75,00"), m("30,00")));

    // A desk opened now has its slots.
    dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                              "values (4, 3, '2026-03-04', '08:00')"));
    EXPECT_EQ(vagas(4), 16);
}

// An office database from before the closing stored the desk's balance: each
// closed desk gets what its closing showed, though the live sum has moved
// since. Staff 3 owns account 7; staff 4 had account 8 and has 10 now.
// - desk 1 (closed the 2nd at 18:00, 5,00 of commission): 100,00 cash and a
//   cheque of 50,00 deposited in bank 9 the next day; a cheque of 12,50 sent
//   to the bank from the open desk: 100,00 + 50,00 + 12,50 - 12,50 - 5,00 =
//   145,00, cheque transfers 12,50;
// - desk 2 (closed the 3rd at 18:00): 30,00 cash; a cheque of 20,00 deposited
//   at noon, before the closing, left the desk as a transfer of its own
//   (a later script makes the deposit's sides the desk's): 30,00, cheque
//   transfers 20,00;
// - desk 3 (staff 4, closed the 2nd on account 8 with 8,00 of commission):
//   80,00 - 8,00 = 72,00, her account now 10;
// - desk 4 (staff 4, closed the 4th without a commission entry, on her
//   account now): 40,00 and a cheque of 15,00 deposited on the 5th: 55,00;
// - desk 5 is open: nothing stored.
// The live sums read the desks' own movements, as the stored figures.
TEST_F(GatilhosAtualizacao, CaixasFechadosAntesGuardamOSaldoDoFechamento)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(72));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (4, 'OUTRA', 8)"));
        const struct {
            int caixa, dono;
            const char *dia;
            int status;
        } caixas[] = {{1, 3, "2026-03-02", 1}, {2, 3, "2026-03-03", 1}, {3, 4, "2026-03-02", 1},
                      {4, 4, "2026-03-04", 1}, {5, 3, "2026-03-05", 0}};
        for (const auto &c : caixas) {
            const QDate dia = QDate::fromString(QString::fromLatin1(c.dia), Qt::ISODate);
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, "
                                      "cai_status, cai_dtfechamento) values (?, ?, ?, '08:00', ?, ?)"),
                       {c.caixa, c.dono, dia, c.status,
                        c.status ? QVariant(dia) : QVariant(QMetaType(QMetaType::QDate))});
        }
        // The commission of a closing: its title, settlement and debit.
        const struct {
            int codigo, caixa, conta;
            const char *valor, *quando;
        } comissoes[] = {{51, 1, 7, "5,00", "2026-03-02 18:00:00"},
                         {52, 2, 7, "0,00", "2026-03-03 18:00:00"},
                         {53, 3, 8, "8,00", "2026-03-02 18:00:00"}};
        for (const auto &c : comissoes) comissaoDeFechamento(c.codigo, c.caixa, c.conta, c.valor, "2026-03-02", c.quando);
        // Movements: code, account now, desk, nature, kind, value, cheque moved (its code), when.
        const struct {
            int codigo, conta, caixa;
            const char *natureza;
            int tipo;
            const char *valor;
            int cheque;
            const char *quando;
        } lancamentos[] = {
            {1, 7, 1, "C", 1, "100,00", 0, "2026-03-02 09:00:00"},
            {2, 9, 1, "C", 2, "50,00", 0, "2026-03-02 10:00:00"},
            {3, 7, -1, "C", 5, "50,00", 2, "2026-03-03 09:00:00"},
            {4, 7, -1, "D", 6, "50,00", 2, "2026-03-03 09:00:00"},
            {5, 9, 1, "C", 2, "12,50", 0, "2026-03-02 11:00:00"},
            {6, 7, 1, "C", 5, "12,50", 5, "2026-03-02 15:00:00"},
            {7, 7, 1, "D", 6, "12,50", 5, "2026-03-02 15:00:00"},
            {8, 7, 2, "C", 1, "30,00", 0, "2026-03-03 09:00:00"},
            {9, 9, 2, "C", 2, "20,00", 0, "2026-03-03 10:00:00"},
            {10, 7, -1, "C", 5, "20,00", 9, "2026-03-03 12:00:00"},
            {11, 7, -1, "D", 6, "20,00", 9, "2026-03-03 12:00:00"},
            {12, 8, 3, "C", 1, "80,00", 0, "2026-03-02 09:00:00"},
            {13, 10, 4, "C", 1, "40,00", 0, "2026-03-04 09:00:00"},
            {14, 9, 4, "C", 2, "15,00", 0, "2026-03-04 10:00:00"},
            {15, 10, -1, "C", 5, "15,00", 14, "2026-03-05 09:00:00"},
            {16, 10, -1, "D", 6, "15,00", 14, "2026-03-05 09:00:00"},
            {17, 7, 5, "C", 1, "10,00", 0, "2026-03-05 09:00:00"},
        };
        for (const auto &l : lancamentos)
            lancamento(l.codigo, l.conta, l.caixa, l.natureza, l.tipo, l.valor, l.cheque, -1, l.quando);
        dm.executa(QStringLiteral("update colaborador set cta_codigo = 10 where col_codigo = 4"));
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    QStringList guardados;
    QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo, cai_saldofechamento, cai_transfchequefechamento, "
                                            "cai_saldoatual from caixa order by cai_codigo"));
    while (q.next())
        guardados << QStringLiteral("%1: %2 %3 (%4)")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(1)).toBr(),
                              q.value(2).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(2)).toBr(),
                              Money::fromVariant(q.value(3)).toBr());
    EXPECT_EQ(guardados, (QStringList{"1: 145,00 12,50 (145,00)", "2: 30,00 20,00 (30,00)", "3: 72,00 0,00 (72,00)",
                                      "4: 55,00 0,00 (55,00)", "5: - - (10,00)"}));
}

// An office database from before a desk kept its account: every desk gets
// the account its first closing booked its commission on (its owner's when
// it never closed), and what earlier versions left behind is brought to the
// desk's own movements. Staff 3 owns account 7; staff 4 had account 8 and
// has 10 now; bank 9.
// - desk 1 (the 2nd, closed on the 5th, reopened and closed again by a
//   version that counted the first closing's commission debit among the
//   debits): 80,00 - 8,00 shown as "80,00 - 8,00 - 8,00 = 72,00"; its
//   commission settled on the 5th;
// - desk 2 (the 3rd, closed at 18:00): 30,00 cash and a cheque of 20,00
//   deposited from the portfolio at noon, outside the desk, so the closing
//   showed 30,00 with neither;
// - desk 3 (staff 4, the 2nd, on account 8): 80,00 - 8,00 = 72,00;
// - desk 4 (the 4th): a cheque of 15,00 deposited after the closing and the
//   deposit reversed, which left the cheque out of the desk's view;
// - desk 5 is open.
TEST_F(GatilhosAtualizacao, CaixasDeAntesFicamComOsNumerosDosSeusLancamentos)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(90));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (4, 'OUTRA', 8)"));
        // Desk, owner, day, state and what its closing stored (cash, cheque, debit, commission, balance).
        const struct {
            int caixa, dono;
            const char *dia;
            int status;
            const char *dinheiro, *cheque, *debito, *comissao, *saldo;
        } caixas[] = {{1, 3, "2026-03-02", 1, "80,00", "0,00", "8,00", "8,00", "72,00"},
                      {2, 3, "2026-03-03", 1, "30,00", "0,00", "0,00", "0,00", "30,00"},
                      {3, 4, "2026-03-02", 1, "80,00", "0,00", "0,00", "8,00", "72,00"},
                      {4, 3, "2026-03-04", 1, "0,00", "15,00", "0,00", "0,00", "15,00"},
                      {5, 3, "2026-03-05", 0, "0,00", "0,00", "0,00", "0,00", "0,00"}};
        for (const auto &c : caixas) {
            const QDate dia = QDate::fromString(QString::fromLatin1(c.dia), Qt::ISODate);
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, "
                                      "cai_status, cai_dtfechamento, cai_dinheiro, cai_cheque, cai_cartao, cai_debito, "
                                      "cai_comissao, cai_saldofechamento, cai_transfchequefechamento) "
                                      "values (?, ?, ?, '08:00', ?, ?, ?, ?, 0, ?, ?, ?, 0)"),
                       {c.caixa, c.dono, dia, c.status, c.status ? QVariant(dia) : QVariant(QMetaType(QMetaType::QDate)),
                        m(c.dinheiro).toVariant(), m(c.cheque).toVariant(), m(c.debito).toVariant(),
                        m(c.comissao).toVariant(), m(c.saldo).toVariant()});
        }
        // The commission of a closing: its title, settlement (on the day it ran) and debit.
        const struct {
            int codigo, caixa, conta;
            const char *valor, *baixa, *quando;
        } comissoes[] = {{51, 1, 7, "8,00", "2026-03-05", "2026-03-05 18:00:00"},
                         {52, 2, 7, "0,00", "2026-03-03", "2026-03-03 18:00:00"},
                         {53, 3, 8, "8,00", "2026-03-02", "2026-03-02 18:00:00"},
                         {54, 4, 7, "0,00", "2026-03-04", "2026-03-04 18:00:00"}};
        for (const auto &c : comissoes) comissaoDeFechamento(c.codigo, c.caixa, c.conta, c.valor, c.baixa, c.quando);
        // Movements: code, account now, desk, nature, kind, value, cheque moved (its code), in the desk's view, when.
        const struct {
            int codigo, conta, caixa;
            const char *natureza;
            int tipo;
            const char *valor;
            int cheque, naVista;
            const char *quando;
        } lancamentos[] = {
            {1, 7, 1, "C", 1, "80,00", 0, 1, "2026-03-02 09:00:00"},
            {2, 7, 2, "C", 1, "30,00", 0, 1, "2026-03-03 09:00:00"},
            {3, 9, 2, "C", 2, "20,00", 0, 1, "2026-03-03 10:00:00"},
            {4, 7, -1, "C", 5, "20,00", 3, 1, "2026-03-03 12:00:00"},
            {5, 7, -1, "D", 6, "20,00", 3, 1, "2026-03-03 12:00:00"},
            {6, 8, 3, "C", 1, "80,00", 0, 1, "2026-03-02 09:00:00"},
            {7, 7, 4, "C", 2, "15,00", 0, 0, "2026-03-04 10:00:00"},
        };
        for (const auto &l : lancamentos)
            lancamento(l.codigo, l.conta, l.caixa, l.natureza, l.tipo, l.valor, l.cheque, l.naVista, l.quando);
        dm.executa(QStringLiteral("update colaborador set cta_codigo = 10 where col_codigo = 4"));
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    QStringList caixas;
    QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo, cta_codigo, cai_dinheiro, cai_cheque, cai_debito, "
                                            "cai_comissao, cai_saldofechamento, cai_transfchequefechamento "
                                            "from caixa order by cai_codigo"));
    while (q.next()) {
        QStringList l{q.value(0).toString() + u':', q.value(1).toString()};
        for (int i = 2; i < 8; ++i) l << Money::fromVariant(q.value(i)).toBr();
        caixas << l.join(u' ');
    }
    EXPECT_EQ(caixas, (QStringList{"1: 7 80,00 0,00 0,00 8,00 72,00 0,00", "2: 7 30,00 20,00 20,00 0,00 30,00 20,00",
                                   "3: 8 80,00 0,00 0,00 8,00 72,00 0,00", "4: 7 0,00 15,00 0,00 0,00 15,00 0,00",
                                   "5: 7 0,00 0,00 0,00 0,00 0,00 0,00"}));
    // The deposit's sides are desk 2's and its cheque left the desk's view;
    // desk 4's cheque is back in it.
    q = dm.executa(QStringLiteral("select bcx_codigo, cai_codigo, bcx_caixa from bancocaixa where bcx_codigo in (3, 4, 5, 7) "
                                  "order by bcx_codigo"));
    QStringList linhas;
    while (q.next()) linhas << QStringLiteral("%1: %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(linhas, (QStringList{"3: 2 0", "4: 2 1", "5: 2 1", "7: 4 1"}));
    // Each commission settled on its desk's day, and its title with it.
    q = dm.executa(QStringLiteral("select r.rpg_codigo, r.rpg_dtbaixa, c.cai_dtabertura from recpag r "
                                  "join caixa c on c.cai_codigo = r.cai_codigo where r.rpg_natureza = 5 "
                                  "order by r.rpg_codigo"));
    int n = 0;
    while (q.next()) {
        ++n;
        EXPECT_EQ(q.value(1).toDate(), q.value(2).toDate()) << q.value(0).toInt();
    }
    EXPECT_EQ(n, 4);
}

// Desks re-closed by an earlier version after the portfolio moved one of
// their cheques, on staff 3's account 7 (bank 9). Each held 50,00 cash and a
// cheque of 40,00, closed on its day at 18:00 (90,00) and was closed again
// the next day at 18:00; the cheque was deposited outside any desk the next
// day at 10:00, which the second closing printed as 50,00.
// - desk 6 was reopened at 09:00 of the next day: the deposit is its exit;
// - desk 7 was reopened at 11:00, after the deposit: the cheque was handed
//   over with the first closing and the desk keeps it;
// - desk 8 was reopened at 09:00 by another desk's log only (desk 86).
TEST_F(GatilhosAtualizacao, CaixasReabertosFicamComASaidaDoChequeFeitaNaReabertura)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(90));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        const struct {
            int caixa;
            const char *dia, *seguinte, *reabriu;
            int logDe;
        } caixas[] = {{6, "2026-03-06", "2026-03-07", "09:00", 6},
                      {7, "2026-03-09", "2026-03-10", "11:00", 7},
                      {8, "2026-03-11", "2026-03-12", "09:00", 86}};
        int codigo = 0;
        for (const auto &c : caixas) {
            const QDate dia = QDate::fromString(QString::fromLatin1(c.dia), Qt::ISODate);
            const QString seguinte = QString::fromLatin1(c.seguinte);
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, "
                                      "cai_status, cai_dtfechamento, cai_dinheiro, cai_cheque, cai_cartao, cai_debito, "
                                      "cai_comissao, cai_saldofechamento, cai_transfchequefechamento) "
                                      "values (?, 3, ?, '08:00', 1, ?, 50, 0, 0, 0, 0, 50, 0)"),
                       {c.caixa, dia, dia});
            const QByteArray primeiro = (QString::fromLatin1(c.dia) + QStringLiteral(" 18:00:00")).toLatin1();
            const QByteArray segundo = (seguinte + QStringLiteral(" 18:00:00")).toLatin1();
            const QByteArray deposito = (seguinte + QStringLiteral(" 10:00:00")).toLatin1();
            comissaoDeFechamento(10 * c.caixa + 1, c.caixa, 7, "0,00", c.dia, primeiro.constData());
            comissaoDeFechamento(10 * c.caixa + 2, c.caixa, 7, "0,00", c.seguinte, segundo.constData());
            codigo = 1000 * c.caixa;
            lancamento(codigo + 1, 7, c.caixa, "C", 1, "50,00", 0, 1, primeiro.constData());
            lancamento(codigo + 2, 9, c.caixa, "C", 2, "40,00", 0, 1, primeiro.constData());
            lancamento(codigo + 3, 7, -1, "C", 5, "40,00", codigo + 2, 1, deposito.constData());
            lancamento(codigo + 4, 7, -1, "D", 6, "40,00", codigo + 2, 1, deposito.constData());
            dm.executa(QStringLiteral("insert into logsql (log_codigo, log_acao, log_data, log_hora, log_sql, log_tela) "
                                      "values (?, 'U', ?, ?, ?, 'Reabertura de caixa')"),
                       {c.caixa, QDate::fromString(seguinte, Qt::ISODate), QString::fromLatin1(c.reabriu),
                        QStringLiteral("update caixa set cai_status = 0,cai_dtfechamento = null,"
                                       "cai_dtconferencia = null,cai_hrconferencia = null,"
                                       "cai_conferenciamicrolog = null,cai_conferido = 0 where cai_codigo = %1")
                            .arg(c.logDe)});
        }
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    EXPECT_EQ(numerosCaixas(), (QStringList{"6: 50,00 40,00 40,00 50,00 40,00", "7: 50,00 40,00 0,00 90,00 0,00",
                                            "8: 50,00 40,00 0,00 90,00 0,00"}));
    // Desk 6's deposit is its own and its cheque left its view; it is no
    // cheque handed over outside its desk, the others are.
    EXPECT_EQ(marcasDasLinhas({6002, 6003, 6004, 7002, 7004, 8002}), (QStringList{"6002: 6 0 0", "6003: 6 1 0", "6004: 6 1 0", "7002: 7 1 1", "7004: -1 1 0",
                                   "8002: 8 1 1"}));
}

// Desks closed with no commission (a commission debit of 0,00 at their first
// closing only: a re-closing books one only when the commission changed) by
// an earlier version, on staff 3's account 7 (bank 9). Each held 50,00 cash
// and a cheque of 40,00, closed on its day at 18:00 printing 90,00; the
// cheque was deposited outside any desk (its row taken to the bank, both
// sides on account 7) after a logged reopening, and the desk closed again
// at the time it stored, printing 50,00.
// - desk 1: reopened the next day at 09:00, the cheque deposited at 10:00,
//   closed at 18:00: the deposit is its exit;
// - desk 2: reopened at 09:00, closed at 09:30, the cheque deposited at
//   10:00: handed over with that closing, the desk keeps it;
// - desk 3: reopened at 09:00, closed at 09:30 booking a commission of
//   2,00 (a receipt reversed and made again: its commission debit), the
//   cheque deposited at 10:00, reopened the day after at 09:00 and closed
//   at 18:00: handed over with the closing at 09:30;
// - desk 4: reopened at 19:00, the cheque deposited at 20:00, closed at
//   08:00 of the day after: the deposit is its exit;
// - desk 5: the deposit at 10:00, reopened at 11:00, closed at 18:00:
//   handed over with its first closing.
// Scripts up to the earlier mend leave every desk as it was, 90,00 stored;
// the mend reads each desk's reopening and closings from its own rows.
TEST_F(GatilhosAtualizacao, CaixaReabertoSemComissaoFicaComASaidaDoChequeFeitaNaReabertura)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(90));
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        const struct {
            int caixa;
            const char *dia, *seguinte, *reabriu, *deposito, *fechou;
        } caixas[] = {{1, "2026-04-06", "2026-04-07", "09:00", "10:00", "18:00"},
                      {2, "2026-04-08", "2026-04-09", "09:00", "10:00", "09:30"},
                      {3, "2026-04-10", "2026-04-11", "09:00", "10:00", "18:00"},
                      {4, "2026-04-13", "2026-04-14", "19:00", "20:00", "08:00"},
                      {5, "2026-04-15", "2026-04-16", "11:00", "10:00", "18:00"}};
        for (const auto &c : caixas) {
            const QDate dia = QDate::fromString(QString::fromLatin1(c.dia), Qt::ISODate);
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, "
                                      "cai_status, cai_dtfechamento, cai_hrfechamento, cai_dinheiro, cai_cheque, "
                                      "cai_cartao, cai_debito, cai_comissao, cai_saldofechamento, "
                                      "cai_transfchequefechamento) values (?, 3, ?, '08:00', 1, ?, ?, 50, 0, 0, 0, 0, "
                                      "50, 0)"),
                       {c.caixa, dia, dia, QString::fromLatin1(c.fechou)});
            const QByteArray primeiro = QByteArray(c.dia) + " 18:00:00";
            const QByteArray deposito = QByteArray(c.seguinte) + ' ' + c.deposito + ":00";
            comissaoDeFechamento(10 * c.caixa, c.caixa, 7, "0,00", c.dia, primeiro.constData());
            const int codigo = 1000 * c.caixa;
            lancamento(codigo + 1, 7, c.caixa, "C", 1, "50,00", 0, 1, (QByteArray(c.dia) + " 09:00:00").constData());
            lancamento(codigo + 2, 9, c.caixa, "C", 2, "40,00", 0, 1, (QByteArray(c.dia) + " 10:00:00").constData());
            lancamento(codigo + 3, 7, -1, "C", 5, "40,00", codigo + 2, 1, deposito.constData());
            lancamento(codigo + 4, 7, -1, "D", 6, "40,00", codigo + 2, 1, deposito.constData());
            reabertura(c.caixa, c.caixa, c.seguinte, c.reabriu);
        }
        comissaoDeFechamento(31, 3, 7, "2,00", "2026-04-11", "2026-04-11 09:30:00");
        reabertura(33, 3, "2026-04-12", "09:00");
        t.confirma();
    }
    const QStringList antes{"1: 50,00 40,00 0,00 90,00 0,00", "2: 50,00 40,00 0,00 90,00 0,00",
                            "3: 50,00 40,00 0,00 88,00 0,00", "4: 50,00 40,00 0,00 90,00 0,00",
                            "5: 50,00 40,00 0,00 90,00 0,00"};
    ASSERT_NO_FATAL_FAILURE(atualizaAntesDe(190));
    ASSERT_EQ(numerosCaixas(), antes);
    ASSERT_NO_FATAL_FAILURE(atualiza());
    EXPECT_EQ(numerosCaixas(), (QStringList{"1: 50,00 40,00 40,00 50,00 40,00", antes[1], antes[2],
                                            "4: 50,00 40,00 40,00 50,00 40,00", antes[4]}));
    // Desks 1 and 4 take the deposit's sides and the cheque leaves their
    // view, no longer handed over; the others keep theirs handed over.
    EXPECT_EQ(marcasDasLinhas({1002, 1003, 1004, 2002, 2004, 3002, 4002, 4003, 4004, 5002}),
              (QStringList{"1002: 1 0 0", "1003: 1 1 0", "1004: 1 1 0", "2002: 2 1 1", "2004: -1 1 0",
                                   "3002: 3 1 1", "4002: 4 0 0", "4003: 4 1 0", "4004: 4 1 0", "5002: 5 1 1"}));
}

// Cheques moved by a version that wrote the debit of every exit reconciled
// on its day and left a credit pending where the cheque went on from, on
// cash account 7 (bank 9, treasury 11), each received on 2026-05-04 due
// 2026-06-04:
// - cheque 1 (80,00), pending, deposited in the bank on the 5th;
// - cheque 2 (89,70), deposited in the bank on the 5th, moved on to the
//   treasury on the 6th and cleared there on the 8th;
// - cheque 3 (30,00), still in the cash account, and a transfer of 10,00 of
//   money from it to the bank on the 5th, reconciled that day.
// After the update each account reads each cheque as it is: the cash
// account has 80,00 + 89,70 + 30,00 received and 169,70 gone, cleared with
// cheque 2 and pending with cheque 1; the bank has cheque 1 pending and
// cheque 2's passage settled on the day it went on; the treasury has cheque
// 2 cleared. Every line of a move is due when its cheque is.
TEST_F(GatilhosAtualizacao, LinhasDoChequeSeguemOCheque)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(190));
    {
        Transacao t(dm);
        insereLinhas({
            {1, 7, "C", 2, "80,00", 0, "2026-05-04", "2026-06-04", nullptr, 9},
            {2, 7, "C", 2, "89,70", 0, "2026-05-04", "2026-06-04", "2026-05-08", 11},
            {3, 7, "C", 2, "30,00", 0, "2026-05-04", "2026-06-04", nullptr, 0},
            {11, 9, "C", 5, "80,00", 1, "2026-05-05", "2026-05-05", nullptr, 0},
            {12, 7, "D", 6, "80,00", 1, "2026-05-05", "2026-05-05", "2026-05-05", 0},
            {21, 9, "C", 5, "89,70", 2, "2026-05-05", "2026-05-05", nullptr, 0},
            {22, 7, "D", 6, "89,70", 2, "2026-05-05", "2026-05-05", "2026-05-05", 0},
            {23, 11, "C", 5, "89,70", 2, "2026-05-06", "2026-05-06", "2026-05-08", 0},
            {24, 9, "D", 6, "89,70", 2, "2026-05-06", "2026-05-06", "2026-05-06", 0},
            {31, 7, "D", 1, "10,00", 0, "2026-05-05", "2026-05-05", "2026-05-05", 0},
            {32, 9, "C", 1, "10,00", 0, "2026-05-05", "2026-05-05", "2026-05-05", 0},
        });
        dm.executa(QStringLiteral("update bancocaixa set bcx_codtransf = 32 where bcx_codigo = 31"));
        dm.executa(QStringLiteral("update bancocaixa set bcx_codtransf = 31 where bcx_codigo = 32"));
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    // Per account: cleared, pending.
    QStringList saldos;
    QSqlQuery q = dm.executa(QStringLiteral("select cta_codigo, "
                                            "sum(iif(bcx_dtconciliacao is null, 0, bcx_debcred)), "
                                            "sum(iif(bcx_dtconciliacao is null, bcx_debcred, 0)) "
                                            "from bancocaixa group by cta_codigo order by cta_codigo"));
    while (q.next())
        saldos << QStringLiteral("%1: %2 %3")
                      .arg(q.value(0).toInt())
                      .arg(Money::fromVariant(q.value(1)).toBr(), Money::fromVariant(q.value(2)).toBr());
    EXPECT_EQ(saldos, (QStringList{"7: -10,00 30,00", "9: 10,00 80,00", "11: 89,70 0,00"}));
    QStringList datas;
    q = dm.executa(QStringLiteral("select bcx_codigo, bcx_dtvencimento, bcx_dtconciliacao from bancocaixa "
                                  "where bcx_codigo in (11, 12, 21, 22, 23, 24, 31) order by bcx_codigo"));
    while (q.next())
        datas << QStringLiteral("%1: %2 %3")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toDate().toString(Qt::ISODate), q.value(2).toDate().toString(Qt::ISODate));
    EXPECT_EQ(datas, (QStringList{"11: 2026-06-04 ", "12: 2026-06-04 ", "21: 2026-06-04 2026-05-06",
                                  "22: 2026-06-04 2026-05-08", "23: 2026-06-04 2026-05-08",
                                  "24: 2026-06-04 2026-05-06", "31: 2026-05-05 2026-05-05"}));
}

// An office database whose cheque moves were made due when their cheques
// are: a move is due on the later of its own day and the cheque's due date.
// A cheque for 04/05 deposited on 24/05 moves on 24/05; a post-dated one
// deposited early, or moved before its day, keeps its day; one passed on
// after its day moves on that day; a cheque without a due date, a money
// transfer, the reconciliation dates, a statement line's link and the
// closed desk's stored figures stay as they were.
TEST_F(GatilhosAtualizacao, SaidaDoChequeVenceNoSeuDiaOuNoDoCheque)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(250));
    {
        Transacao t(dm);
        for (int conta : {7, 9, 11})
            dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (?, 'CONTA', 1)"),
                       {conta});
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, cta_codigo) values (3, 'CAIXA', 7)"));
        dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                  "values (1, 3, '2026-05-04', '08:00')"));
        // The cheques came in on desk 1, which sent cheque 1 to the bank.
        insereLinhas({
            {1, 7, "C", 2, "80,00", 0, "2026-05-04", "2026-05-04", nullptr, 0, 1},
            {2, 7, "C", 2, "89,70", 0, "2026-05-04", "2026-06-04", nullptr, 0, 1},
            {3, 7, "C", 2, "30,00", 0, "2026-05-04", "2026-05-10", "2026-05-21", 0, 1},
            {4, 7, "C", 2, "45,00", 0, "2026-05-04", nullptr, nullptr, 0, 1},
            {11, 9, "C", 5, "80,00", 1, "2026-05-24", "2026-05-04", "2026-05-25", 0, -1},
            {12, 7, "D", 6, "80,00", 1, "2026-05-24", "2026-05-04", nullptr, 0, 1},
            {21, 9, "C", 5, "89,70", 2, "2026-05-10", "2026-06-04", nullptr, 0, -1},
            {22, 7, "D", 6, "89,70", 2, "2026-05-10", "2026-06-04", nullptr, 0, -1},
            {31, 9, "C", 5, "30,00", 3, "2026-05-06", "2026-05-10", "2026-05-20", 0, -1},
            {32, 7, "D", 6, "30,00", 3, "2026-05-06", "2026-05-10", "2026-05-21", 0, -1},
            {33, 11, "C", 5, "30,00", 3, "2026-05-20", "2026-05-10", "2026-05-21", 0, -1},
            {34, 9, "D", 6, "30,00", 3, "2026-05-20", "2026-05-10", "2026-05-20", 0, -1},
            {41, 9, "C", 5, "45,00", 4, "2026-05-24", "2026-05-24", nullptr, 0, -1},
            {42, 7, "D", 6, "45,00", 4, "2026-05-24", "2026-05-24", nullptr, 0, -1},
            {51, 7, "D", 1, "10,00", 0, "2026-05-24", "2026-05-04", "2026-05-24", 0, 1},
            {52, 9, "C", 1, "10,00", 0, "2026-05-24", "2026-05-04", "2026-05-24", 0, -1},
        });
        dm.executa(QStringLiteral("update bancocaixa set bcx_codtransf = 52 where bcx_codigo = 51"));
        dm.executa(QStringLiteral("update bancocaixa set bcx_codtransf = 51 where bcx_codigo = 52"));
        dm.executa(QStringLiteral("update caixa set cai_status = 1, cai_dinheiro = 0, cai_cheque = 244.70, "
                                  "cai_debito = 90, cai_saldofechamento = 154.70, cai_transfchequefechamento = 80 "
                                  "where cai_codigo = 1"));
        dm.executa(QStringLiteral("insert into extratovinculo (exv_contabanco, exv_fitid, cta_codigo, bcx_codigo, "
                                  "exv_data, exv_valor) values ('12345-6', 'F1', 9, 11, '2026-05-25', 80)"));
        t.confirma();
    }
    const QStringList caixas = numerosCaixas();
    ASSERT_EQ(caixas, QStringList{"1: 0,00 244,70 90,00 154,70 80,00"});
    ASSERT_NO_FATAL_FAILURE(atualiza());
    QStringList datas;
    QSqlQuery q = dm.executa(QStringLiteral("select bcx_codigo, bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao "
                                            "from bancocaixa order by bcx_codigo"));
    const auto iso = [](const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM")); };
    while (q.next())
        datas << QStringLiteral("%1: %2 %3 %4").arg(q.value(0).toInt()).arg(iso(q.value(1)), iso(q.value(2)), iso(q.value(3)));
    EXPECT_EQ(datas, (QStringList{"1: 04/05 04/05 ", "2: 04/05 04/06 ", "3: 04/05 10/05 21/05", "4: 04/05  ",
                                  "11: 24/05 24/05 25/05", "12: 24/05 24/05 ", "21: 10/05 04/06 ",
                                  "22: 10/05 04/06 ", "31: 06/05 10/05 20/05", "32: 06/05 10/05 21/05",
                                  "33: 20/05 20/05 21/05", "34: 20/05 20/05 20/05", "41: 24/05 24/05 ",
                                  "42: 24/05 24/05 ", "51: 24/05 04/05 24/05", "52: 24/05 04/05 24/05"}));
    EXPECT_EQ(numerosCaixas(), caixas);
    q = dm.executa(QStringLiteral("select bcx_codigo from extratovinculo where exv_fitid = 'F1'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 11);
}

// An office database from before the first settlement day was kept: every
// title gets it from its settlements (a manual entry without one, the day it
// was written paid; an open or reopened title none), nothing else of the
// titles moves, and the index of the titles the dashboard reads apart holds
// the one paid in January and March and the renegotiated one paid in part.
TEST_F(GatilhosAtualizacao, TitulosDeAntesGanhamAPrimeiraBaixa)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(115));
    const char *const titulos = "select rpg_codigo, rpg_vlrpago, rpg_vlrpendente, rpg_dtbaixa, cai_codigo from recpag "
                                "order by rpg_codigo";
    const auto le = [&](const char *sql) {
        QStringList r;
        QSqlQuery q = dm.executa(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i) l << q.value(i).toString();
            r << l.join(u' ');
        }
        return r;
    };
    QStringList antes;
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 1, 'ASSOCIADO')"));
        for (int codigo : {1, 2, 3, 4, 5})
            dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                      "rpg_valor, rpg_dtvencimento) values (?, 1, 10, 1, 1, 100, '2026-01-10')"),
                       {codigo});
        const QString baixa = QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, "
                                             "bxa_dtbaixa) values (?, ?, 1, ?, ?)");
        dm.executa(baixa, {10, 1, 40, QDate(2026, 3, 5)});
        dm.executa(baixa, {11, 1, 60, QDate(2026, 1, 20)});
        dm.executa(baixa, {12, 2, 100, QDate(2026, 1, 12)});
        dm.executa(baixa, {13, 5, 30, QDate(2026, 2, 3)});
        dm.executa(baixa, {14, 5, 70, QDate(2026, 2, 25)});
        dm.executa(baixa, {15, 3, 100, QDate(2026, 2, 3)});
        dm.executa(QStringLiteral("delete from baixa where bxa_codigo = 15"));
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                  "rpg_valor, rpg_vlrpago, rpg_dtbaixa, cai_codigo) values (6, 1, 10, 1, 7, 30, 30, "
                                  "'2026-02-03', 4)"));
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, rpg_natureza, "
                                  "rpg_valor, rpg_dtvencimento, rpg_agrupamento) values (7, 1, 10, 3, 1, 100, "
                                  "'2026-01-10', 8)"));
        dm.executa(baixa, {16, 7, 25, QDate(2026, 1, 15)});
        t.confirma();
        antes = le(titulos);
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());
    EXPECT_EQ(le(titulos), antes);
    EXPECT_EQ(le("select rpg_codigo, rpg_dtprimeirabaixa from recpag order by rpg_codigo"),
              (QStringList{"1 2026-01-20", "2 2026-01-12", "3 ", "4 ", "5 2026-02-03", "6 2026-02-03",
                           "7 2026-01-15"}));
    EXPECT_EQ(le("select rpg_codigo from recpag where iif(rpg_tipo = 3 or rpg_dtprimeirabaixa <= rpg_dtbaixa - "
                 "extract(day from rpg_dtbaixa), rpg_dtbaixa, null) >= '2026-01-01' "
                 "plan (recpag index (ix_recpag_pagoaparte))"),
              (QStringList{"1", "7"}));
}

// The titles the manual entry wrote before for a supplier: taken by the
// database as the member's of the same code (843, 901) or as a person that
// no longer exists (860), they become the supplier's. Each one that was a
// member's leaves him an event, the other an audit row; a closed closing that
// billed one keeps its rows; the member's own fee, a supplier's already so stored
// (850) and a title of no one stay as they were; the member's paid fees no
// longer list the supplier's credit.
TEST_F(GatilhosAtualizacao, LancamentosManuaisDeAntesVoltamAoFornecedor)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(269));
    const auto le = [&](const QString &sql) {
        QStringList r;
        QSqlQuery q = dm.executa(sql);
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i) l << q.value(i).toString();
            r << l.join(u' ');
        }
        return r;
    };
    const QString fechamento = QStringLiteral("select * from fechamentoconveniorpg");
    QStringList fechado;
    {
        Transacao t(dm);
        const auto x = [&](const char *sql) { dm.executa(QString::fromUtf8(sql)); };
        x("insert into convenio (cvo_codigo, cvo_nome) values (56, 'EMPRESA DO JOAO')");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, cvo_codigo) "
          "values (843, 1, 'JOAO', 1843, 56)");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (843, 2, 'DISTRIBUIDORA')");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (850, 2, 'GRAFICA')");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) values (901, 1, 'PEDRO', 1901)");
        x("insert into conta (cta_codigo, cta_descricao) values (1, 'BANCO')");
        x("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, fcv_total, "
          "fcv_dtfechamento, fcv_micrologfechamento) values (31, 56, '01/2026', 1, 75, '2026-02-01', 'ANA')");
        // As the entry wrote them: origin 3, settled, no person's nature.
        const QString entrada = QStringLiteral(
            "insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_origem, rpg_tipo, rpg_valor, rpg_vlrpago, "
            "rpg_dtemissao, rpg_dtvencimento, rpg_dtbaixa, rpg_historico, rpg_pcldesc) "
            "values (?, 1, ?, 3, ?, 75, 75, '2026-01-10', '2026-01-10', '2026-01-10', 'DEVOLUCAO FORNECEDOR', '01/01')");
        const QVariant ninguem(QMetaType::fromType<int>());
        dm.executa(entrada, {7001, 843, 1});
        dm.executa(entrada, {7002, 850, 1});
        dm.executa(entrada, {7003, 901, 0});
        dm.executa(entrada, {7004, 860, 1});
        dm.executa(entrada, {7005, 843, 1});
        dm.executa(entrada, {7006, ninguem, 0});  // a bank's charge: no person
        x("update recpag set fcv_codigo = 31 where rpg_codigo = 7005");
        x("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_valor, "
          "pes_associado, pes_contrato, pes_codigo) values (31, 7005, 1, '2026-01-10', 75, 'JOAO', 1843, 843)");
        x("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_origem, rpg_tipo, rpg_natureza, rpg_valor, "
          "rpg_vlrpago, rpg_dtvencimento, rpg_dtbaixa) values (7100, 1, 843, 1, 1, 1, 52.30, 52.30, '2026-01-10', "
          "'2026-01-10')");
        t.confirma();
        fechado = le(fechamento);
    }
    const QString natureza = QStringLiteral("select rpg_codigo, pes_natureza, coalesce(cast(pes_contrato as "
                                            "varchar(12)), '-') from recpag order by rpg_codigo");
    ASSERT_EQ(le(natureza), (QStringList{"7001 1 1843", "7002 2 -", "7003 1 1901", "7004 1 -", "7005 1 1843",
                                         "7006 2 -", "7100 1 1843"}))
        << "as the earlier version stored them";

    ASSERT_NO_FATAL_FAILURE(atualiza());
    EXPECT_EQ(le(natureza), (QStringList{"7001 2 -", "7002 2 -", "7003 2 -", "7004 2 -", "7005 2 -", "7006 2 -",
                                         "7100 1 1843"}));
    EXPECT_EQ(le(fechamento), fechado);

    EXPECT_EQ(le(QStringLiteral("select pes_codigo, pev_evento, pev_mostratelacad, pev_texto from pessoaevento "
                                "order by pev_codigo")),
              (QStringList{
                  "843 LANÇAMENTO DE FORNECEDOR RETIRADO 1 TÍTULO 7001/1 DE 75,00, EMITIDO EM 10/01/2026, DEVOLUCAO "
                  "FORNECEDOR: LANÇAMENTO MANUAL DO FORNECEDOR 843 - DISTRIBUIDORA. O FORNECEDOR TEM O MESMO CÓDIGO "
                  "DESTE ASSOCIADO E O TÍTULO ESTAVA GRAVADO COMO DELE.",
                  "901 LANÇAMENTO DE FORNECEDOR RETIRADO 1 TÍTULO 7003/1 DE 75,00, EMITIDO EM 10/01/2026, DEVOLUCAO "
                  "FORNECEDOR: LANÇAMENTO MANUAL DO FORNECEDOR 901. O FORNECEDOR TEM O MESMO CÓDIGO DESTE ASSOCIADO E "
                  "O TÍTULO ESTAVA GRAVADO COMO DELE.",
                  "843 LANÇAMENTO DE FORNECEDOR RETIRADO 1 TÍTULO 7005/1 DE 75,00, EMITIDO EM 10/01/2026, DEVOLUCAO "
                  "FORNECEDOR: LANÇAMENTO MANUAL DO FORNECEDOR 843 - DISTRIBUIDORA. ESTÁ NO FECHAMENTO DE CONVÊNIO Nº "
                  "31, QUE FICA COMO FOI FECHADO. O FORNECEDOR TEM O MESMO CÓDIGO DESTE ASSOCIADO E O TÍTULO ESTAVA "
                  "GRAVADO COMO DELE."}));
    EXPECT_EQ(le(QStringLiteral("select log_acao, log_usuario, log_sql from logsql "
                                "where log_tela = 'Cadastro de movimentação na conta corrente'")),
              QStringList{QStringLiteral(
                  "U ATUALIZAÇÃO DO BANCO UPDATE RECPAG SET PES_NATUREZA = 2 WHERE RPG_CODIGO = "
                  "7004 AND RPG_PARCELA = 1 (TÍTULO 7004/1 DE 75,00, EMITIDO EM 10/01/2026, DEVOLUCAO FORNECEDOR: "
                  "LANÇAMENTO MANUAL DO FORNECEDOR 860; NATUREZA DA PESSOA ANTES: 1)")});
    const QStringList aviso = le(QStringLiteral("select ava_texto from avisoatualizacao where ava_versao = 269"));
    ASSERT_EQ(aviso.size(), 1);
    for (const char *trecho : {"4 título(s) voltaram a ser dos seus fornecedores", "3 estão nos eventos do associado",
                               "1 no log de auditoria", "nº 31."})
        EXPECT_TRUE(aviso[0].contains(QString::fromUtf8(trecho))) << trecho << "\n" << aviso[0].toStdString();

    // His paid fees: his own, not the supplier's credits.
    financeiro::FiltroParcelas f;
    f.membro = 843;
    f.pagas = true;
    const std::vector<financeiro::ParcelaListada> pagas = financeiro::BuscaParcelas(dm, f);
    ASSERT_EQ(pagas.size(), 1u);
    EXPECT_EQ(pagas[0].codigo, 7100);
}

// A closing saved and not yet closed is no bill sent: a supplier's title the
// manual entry wrote before, which it took as the member's, leaves its bill
// (its line stays, as taken out by the update) and its totals; the member's
// own fee stays in it. The member's event and the update's notice say so.
TEST_F(GatilhosAtualizacao, LancamentoManualDeAntesSaiDoFechamentoAindaNaoFechado)
{
    ASSERT_NO_FATAL_FAILURE(criaAntesDe(269));
    {
        Transacao t(dm);
        const auto x = [&](const char *sql) { dm.executa(QString::fromUtf8(sql)); };
        x("insert into convenio (cvo_codigo, cvo_nome, cvo_descontoperc) values (56, 'EMPRESA DO JOAO', 4)");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, cvo_codigo) "
          "values (843, 1, 'JOAO', 1843, 56)");
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (843, 2, 'DISTRIBUIDORA')");
        x("insert into conta (cta_codigo, cta_descricao) values (1, 'BANCO')");
        // 52,30 - 4 % (2,09) + 75,00 = 125,21, as the earlier version saved it.
        x("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, fcv_vlrmensalidade, "
          "fcv_vlrsubtotal, fcv_percdesconto, fcv_vlrdesconto, fcv_total) "
          "values (32, 56, '02/2026', 1, 52.30, 127.30, 4, 2.09, 125.21)");
        x("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_origem, rpg_tipo, rpg_valor, rpg_vlrpago, "
          "rpg_dtemissao, rpg_dtvencimento, rpg_dtbaixa, rpg_historico, rpg_pcldesc) values (7007, 1, 843, 3, 1, 75, "
          "75, '2026-02-10', '2026-02-10', '2026-02-10', 'DEVOLUCAO FORNECEDOR', '01/01')");
        x("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_origem, rpg_tipo, rpg_natureza, rpg_valor, "
          "rpg_dtvencimento) values (7101, 1, 843, 1, 1, 1, 52.30, '2026-02-10')");
        x("update recpag set fcv_codigo = 32 where rpg_codigo in (7007, 7101)");
        x("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_valor, "
          "rpg_natureza, pes_associado, pes_contrato, pes_codigo) values (32, 7101, 1, '2026-02-10', 52.30, 1, "
          "'JOAO', 1843, 843)");
        x("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_valor, "
          "pes_associado, pes_contrato, pes_codigo) values (32, 7007, 1, '2026-02-10', 75, 'JOAO', 1843, 843)");
        t.confirma();
    }
    ASSERT_NO_FATAL_FAILURE(atualiza());

    const auto linha = [&](const char *sql) {
        QStringList r;
        QSqlQuery q = dm.executa(QString::fromUtf8(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
        return r.join(u' ');
    };
    EXPECT_EQ(linha("select rpg_codigo, fcr_situacao, coalesce(fcr_micrologexclusao, '-'), "
                    "trim(iif(fcr_dthrexclusao is null, 'sem data', 'com data')) from fechamentoconveniorpg "
                    "where fcv_codigo = 32 order by rpg_codigo")
                  .toStdString(),
              "7007 0 ATUALIZAÇÃO DO BANCO com data 7101 1 - sem data");
    EXPECT_EQ(linha("select rpg_codigo, coalesce(cast(fcv_codigo as varchar(12)), '-') from recpag "
                    "order by rpg_codigo")
                  .toStdString(),
              "7007 - 7101 32");
    EXPECT_EQ(linha("select cast(fcv_vlrmensalidade as varchar(20)), cast(fcv_vlrsubtotal as varchar(20)), "
                    "cast(fcv_vlrdesconto as varchar(20)), cast(fcv_total as varchar(20)), "
                    "coalesce(fcv_micrologfechamento, '-') from fechamentoconvenio where fcv_codigo = 32")
                  .toStdString(),
              "52.30 52.30 2.09 50.21 -");
    EXPECT_EQ(linha("select pev_texto from pessoaevento where pes_codigo = 843").toStdString(),
              std::string("TÍTULO 7007/1 DE 75,00, EMITIDO EM 10/02/2026, DEVOLUCAO FORNECEDOR: LANÇAMENTO MANUAL DO "
                             "FORNECEDOR 843 - DISTRIBUIDORA. ESTAVA NO FECHAMENTO DE CONVÊNIO Nº 32, AINDA NÃO "
                             "FECHADO, E FOI RETIRADO DELE. O FORNECEDOR TEM O MESMO CÓDIGO DESTE ASSOCIADO E O "
                             "TÍTULO ESTAVA GRAVADO COMO DELE."));
    const QString aviso = linha("select ava_texto from avisoatualizacao where ava_versao = 269");
    EXPECT_TRUE(aviso.contains(QStringLiteral("Saíram dos fechamentos de convênio ainda não fechados que os "
                                              "cobravam: nº 32.")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("ficam como foram fechados"))) << aviso.toStdString();
}

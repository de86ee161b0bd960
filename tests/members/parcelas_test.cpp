// Booklets: barcodes, due dates, the manual generation with and without the
// adhesion fee, the automatic one after a payment, and the collector's task.

#include "bancoantigo.h"
#include "fixtureparcelas.h"
#include "trimestrerenegociado.h"

#include "core/base/money.h"
#include "core/base/erros.h"
#include "core/database/migracao.h"
#include "core/database/preparados.h"
#include "members/ajustesparcelas.h"
#include "members/carnependente.h"
#include "members/parcelas.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace velkor;
using velkor::teste::FixtureParcelas;

// The code is "987", seven digits of series, two of instalment and an EAN-13 check digit. For
// series 1, instalment 1, the twelve digits 987000000101 weighted 1 and 3 in turn add up to
// 9+24+7+3+3 = 46, and 4 brings that to 50, hence 9870000001014.
TEST(CodigoBarrasTitulo, NoveOitoSeteSerieParcelaEDigito)
{
    struct Caso {
        qint64 serie;
        int parcela;
        const char *esperado;  // empty: refused
    };
    // 9999999 and 99 are the largest numbers that fit their places. One more in either, or a
    // series of zero, must be refused instead of giving a code that is cut short or too long.
    const Caso casos[] = {
        {1, 1, "9870000001014"},      {42, 3, "9870000042031"}, {9999999, 99, "9879999999999"},
        {10000000, 1, ""},            {1, 100, ""},             {0, 1, ""},
    };
    for (const Caso &c : casos) {
        const auto b = CodigoBarrasTitulo(c.serie, c.parcela);
        if (*c.esperado == 0) {
            EXPECT_FALSE(b) << c.serie << "/" << c.parcela;
        } else {
            // Stops here on a refusal, because the lines below read the value out of the optional.
            ASSERT_TRUE(b) << c.serie << "/" << c.parcela;
            EXPECT_EQ(*b, QString::fromLatin1(c.esperado));
            EXPECT_EQ(b->size(), 13);
        }
    }
}

// Months are counted from the base and not from the instalment before. From 31/01/2025, two months
// give 31/03; going by way of 28/02 would give 28/03 and lose the day for good. A base of 28/02 is
// taken as the 28th, so one month later is 28/03, not 31/03.
TEST(VencimentoParcela, SempreAPartirDaBaseComFimDoMes)
{
    struct Caso {
        QDate base;
        int meses;
        QDate esperado;
    };
    const Caso casos[] = {
        {{2025, 1, 31}, 1, {2025, 2, 28}}, {{2024, 1, 31}, 1, {2024, 2, 29}}, {{2025, 1, 31}, 2, {2025, 3, 31}},
        {{2025, 1, 31}, 3, {2025, 4, 30}}, {{2025, 2, 28}, 1, {2025, 3, 28}}, {{2025, 11, 15}, 2, {2026, 1, 15}},
    };
    for (const Caso &c : casos) EXPECT_EQ(VencimentoParcela(c.base, c.meses), c.esperado) << qPrintable(c.base.toString());
    // Both numbers are padded to two digits, and the label of a whole booklet ends with the total
    // on both sides.
    EXPECT_EQ(RotuloParcela(1, 12), QStringLiteral("01/12"));
    EXPECT_EQ(RotuloParcela(7, 7), QStringLiteral("07/07"));
}

// ConfereValorPlano returns either a value or a reason, not both. The checks go in order: no plan
// code, plan not found, then a value that is null, zero or negative. That is why code 0 is refused
// even with a row and a value of 10.
TEST(ValorPlano, SoValorAcimaDeZeroEOMotivoNomeiaOPlano)
{
    struct Caso {
        int plano;
        const char *descricao;
        bool existe;
        QVariant valor;
        const char *motivo;  // empty: the value is taken
    };
    // A null that still has the type double, as a database column of that type gives when it is
    // empty, in contrast to the zero of the other cases.
    const QVariant nulo(QMetaType::fromType<double>());
    const Caso casos[] = {
        {1, "FAMILIA", true, 89.90, ""},
        {1, "FAMILIA", true, 0.0, "O plano FAMILIA está sem valor de mensalidade."},
        {1, "FAMILIA", true, nulo, "O plano FAMILIA está sem valor de mensalidade."},
        {1, "FAMILIA", true, -5.0, "O plano FAMILIA está sem valor de mensalidade."},
        {1, "FAMILIA", false, nulo, "O plano FAMILIA não existe mais no cadastro de planos."},
        {7, "", false, nulo, "O plano 7 não existe mais no cadastro de planos."},
        {7, " ", true, 0.0, "O plano 7 está sem valor de mensalidade."},
        {0, "", true, 10.0, "O associado não possui plano."},
    };
    for (const Caso &c : casos) {
        const ValorPlano v = ConfereValorPlano(c.plano, QString::fromUtf8(c.descricao), c.existe, c.valor);
        const QString motivo = QString::fromUtf8(c.motivo);
        SCOPED_TRACE(motivo.toStdString());
        EXPECT_EQ(v.motivo, motivo);
        // The two fields must agree: a value is present exactly when the reason is empty. A blank
        // description, even a single space, makes the reason name the plan by its number.
        EXPECT_EQ(v.valor.has_value(), motivo.isEmpty());
        if (v.valor) {
            EXPECT_EQ(*v.valor, Money::fromBr(u"89,90").value());
        }
    }
}

namespace {
class GeracaoManual : public FixtureParcelas {
protected:
    // Reads the member again on each call, so a test that changes his row, his plan or the company
    // just before calling it works with the new data. When he cannot be loaded the test is marked
    // as failed and an empty member is returned, which avoids reading an empty optional.
    MembroGeracao membro()
    {
        auto m = CarregaMembroGeracao(dm(), Membro);
        EXPECT_TRUE(m.has_value());
        return m.value_or(MembroGeracao{});
    }
    // The adhesion value of 25 is filled in even when the fee is not asked for, so the tests
    // without it also show that the value alone does not create a title.
    PedidoGeracao pedido(int n, QDate base, bool taxa = false)
    {
        PedidoGeracao p;
        p.quantidade = n;
        p.base = base;
        p.taxaAdesao = taxa;
        p.valorTaxa = Money::fromInt(25);
        return p;
    }
};
}  // namespace

TEST_F(GeracaoManual, DozeMensalidadesEATaxaEmDuasSeries)
{
    const MembroGeracao m = membro();
    EXPECT_EQ(m.qtdeParcelas, 12);
    EXPECT_EQ(m.valorPlano, Money::fromBr(u"89,90").value());
    EXPECT_EQ(m.centroCusto, 7);
    // Asks for twelve fees from 31/01/2025 plus the adhesion fee. That makes 13 titles in two
    // series, because the adhesion fee has a series of its own and does not take up an instalment
    // number of the booklet.
    const Desfecho d = GeraParcelasManual(dm(), m, pedido(12, QDate(2025, 1, 31), true), QStringLiteral("FrmGerarParcela"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto, MensalidadeGerada);

    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where pes_codigo = ?"), {Membro}), 13);
    EXPECT_EQ(conta(QStringLiteral("select count(distinct rpg_codigo) from recpag where pes_codigo = ?"), {Membro}), 2);
    // The join asks for a cost centre row per title with the title's own value. A missing row,
    // another centre or a different amount would bring the count below 13.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto r join recpag t on t.rpg_codigo = r.rpg_codigo "
                                   "and t.rpg_parcela = r.rpg_parcela where t.pes_codigo = ? and r.ctc_codigo = 7 "
                                   "and r.rpc_valor = t.rpg_valor"),
                    {Membro}),
              13);
    // The fee: nature 3, "01/01", due on the registration date, its own chart account.
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_pcldesc, rpg_dtvencimento, rpg_valor, plc_codigo, rpg_barras, "
                                              "rpg_codigo from recpag where pes_codigo = ? and rpg_natureza = 3"),
                               {Membro});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("01/01"));
    // This is the registration date and has nothing to do with the base of 31/01/2025 given for
    // the monthly fees.
    EXPECT_EQ(q.value(1).toDate(), QDate(2025, 12, 5));
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromInt(25));
    EXPECT_EQ(q.value(3).toInt(), 12);
    // The barcode is worked out again from the series the row was stored with, since the number
    // comes from the database and is not known beforehand.
    EXPECT_EQ(q.value(4).toString(), *CodigoBarrasTitulo(q.value(5).toLongLong(), 1));
    // The fees: due from the base, each from the base, with their barcodes.
    q = dm().executa(QStringLiteral("select rpg_parcela, rpg_pcldesc, rpg_dtvencimento, rpg_dtcobranca, rpg_barras, "
                                    "rpg_codigo, rpg_origem, rpg_tipo, plc_codigo, col_codcobrador, emp_codigo, "
                                    "rpg_microloggerou, rpg_vlrpendente from recpag where pes_codigo = ? and "
                                    "rpg_natureza = 1 order by rpg_parcela"),
                     {Membro});
    // Only the first four are written out: they pass through a 28-day, a 31-day and a 30-day
    // month, where a slip in keeping the 31st would show.
    const QDate esperadas[] = {{2025, 1, 31}, {2025, 2, 28}, {2025, 3, 31}, {2025, 4, 30}};
    int i = 0;
    while (q.next()) {
        ++i;
        EXPECT_EQ(q.value(0).toInt(), i);
        EXPECT_EQ(q.value(1).toString(), RotuloParcela(i, 12));
        if (i <= 4) {
            EXPECT_EQ(q.value(2).toDate(), esperadas[i - 1]);
        }
        // A new title is to be collected on the day it falls due; the two dates start out equal.
        EXPECT_EQ(q.value(3).toDate(), q.value(2).toDate());
        EXPECT_EQ(q.value(4).toString(), *CodigoBarrasTitulo(q.value(5).toLongLong(), i));
        EXPECT_EQ(q.value(6).toInt(), 1);
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toInt(), 11);
        EXPECT_EQ(q.value(9).toInt(), 20);
        EXPECT_EQ(q.value(10).toInt(), 1);
        EXPECT_EQ(q.value(11).toString(), QStringLiteral("3 - CAIXA"));
        // A title starts with its full value pending. Later counts of open fees and the queries on
        // rpg_vlrpendente rest on this.
        EXPECT_EQ(Money::fromVariant(q.value(12)), Money::fromBr(u"89,90").value());
    }
    // Without this count the loop above would pass with no rows at all, or with too few.
    EXPECT_EQ(i, 12);
    // The next due date is twelve months from the base, the month after the last fee: 31/01/2025
    // gives 31/01/2026.
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2026, 1, 31));
    // The event's text is matched character by character, with a carriage return and not a line
    // feed between its parts. Here the fee part carries the account and value of the adhesion fee.
    const QString evento = ultimoEvento(QStringLiteral("MENSALIDADE GERADA"));
    EXPECT_EQ(evento, QStringLiteral("QTDE DE PARCELAS : 12\rPRIMEIRO VCTO : 31/01/2025\rGERAR TAXA DE ADESÃO : SIM\r"
                                     "PLC TX ADESÃO ATUAL : 12\rVLR TX ADESÃO ATUAL : 25,00\rPLC RECEBIMENTO ATUAL : 11\r"
                                     "VLR MENSALIADDE ATUAL : 89,90\rALTERADO VENCIMENTO DO ASSOCIADO PARA : 31/01/2026"));
}

TEST_F(GeracaoManual, SemTaxaUmaSerieEProximoVencimentoUmMesAposAUltima)
{
    // Fees fall on 31/01, 28/02 and 31/03. The next due date is three months from the base, 31/04
    // cut to 30/04, and not the last due date with thirty days added.
    ASSERT_TRUE(GeraParcelasManual(dm(), membro(), pedido(3, QDate(2025, 1, 31)), QStringLiteral("F")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where pes_codigo = ?"), {Membro}), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 3")), 0);
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2025, 4, 30));
}

// The base proposed for a member billed past the 28th is his next due date,
// cut to a shorter month's last day: it stands for his day, which the fees
// after it keep. A base on another day is the day he chooses now.
TEST_F(GeracaoManual, BaseNoFimDeUmMesCurtoMantemODiaDeCobranca)
{
    struct Caso {
        const char *nome;
        int dia;  // stored before; 0 none
        QDate base;
        const char *vencimentos;
        QDate proximo;
        int diaDepois;
    };
    // The stored day is kept only when the base can stand for it. With day 30, a base of
    // 28/02/2027 is followed by 30/03, and 28/02/2028 too, though that February has 29 days. With
    // day 28, a base of 30/04 is a later day than his and becomes the new one, as does 15/03 for
    // day 30. With no stored day the base gives it.
    const Caso casos[] = {
        {"dia 30, base em fevereiro", 30, {2027, 2, 28}, "2027-02-28 2027-03-30 2027-04-30", {2027, 5, 30}, 30},
        {"dia 30, 28/02 de ano bissexto", 30, {2028, 2, 28}, "2028-02-28 2028-03-30 2028-04-30", {2028, 5, 30}, 30},
        {"dia 29, base em fevereiro", 29, {2027, 2, 28}, "2027-02-28 2027-03-29 2027-04-29", {2027, 5, 29}, 29},
        {"dia 31, base em abril", 31, {2027, 4, 30}, "2027-04-30 2027-05-31 2027-06-30", {2027, 7, 31}, 31},
        {"dia 31, base em 29/02", 31, {2028, 2, 29}, "2028-02-29 2028-03-31 2028-04-30", {2028, 5, 31}, 31},
        {"dia 30, outro dia escolhido", 30, {2027, 3, 15}, "2027-03-15 2027-04-15 2027-05-15", {2027, 6, 15}, 15},
        {"dia 28, base em 30/04", 28, {2027, 4, 30}, "2027-04-30 2027-05-30 2027-06-30", {2027, 7, 30}, 30},
        {"dia 10, base no dia 31", 10, {2025, 1, 31}, "2025-01-31 2025-02-28 2025-03-31", {2025, 4, 30}, 31},
        {"sem dia guardado", 0, {2028, 2, 29}, "2028-02-29 2028-03-29 2028-04-29", {2028, 5, 29}, 29},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The fees of the case before would overlap this one and have it refused. The cost centre
        // rows go first, as they belong to the titles.
        for (const char *t : {"rpgctcusto", "recpag"}) dm().executa(QStringLiteral("delete from ") + QLatin1String(t));
        // The next due date is set to the base itself, which is what the screen would propose. A
        // day of 0 is stored as a null integer, as for a member whose day was never recorded.
        dm().executa(QStringLiteral("update pessoa set pes_diacobranca = ?, pes_dtvencimento = ? where pes_codigo = ?"),
                     {c.dia > 0 ? QVariant(c.dia) : QVariant(QMetaType::fromType<int>()), c.base, Membro});
        const Desfecho d = GeraParcelasManual(dm(), membro(), pedido(3, c.base), QStringLiteral("F"));
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        QStringList vencimentos;
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtvencimento from recpag where pes_codigo = ? "
                                                  "and rpg_natureza = 1 order by rpg_parcela"),
                                   {Membro});
        while (q.next()) vencimentos << q.value(0).toDate().toString(Qt::ISODate);
        EXPECT_EQ(vencimentos.join(u' ').toStdString(), c.vencimentos);
        q = dm().executa(QStringLiteral("select pes_dtvencimento, pes_diacobranca from pessoa where pes_codigo = ?"),
                         {Membro});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), c.proximo);
        // The day is written back by the generation as well, so the booklet after this one starts
        // from what was decided here.
        EXPECT_EQ(q.value(1).toInt(), c.diaDepois);
    }
}

TEST_F(GeracaoManual, SobreposicaoSoDeMensalidadesQueNaoSaoRenegociacao)
{
    struct Caso {
        int natureza;
        int origem;
        QDate vencimento;
        bool bloqueia;
    };
    // The request covers January to December 2025. Monthly fees block it whether typed by hand
    // (origin 1), automatic (30) or with no origin at all. Natures 3 and 8 and origin 10 do not.
    // The months at the edges count whole: 02/12/2025 blocks although the last new fee falls on
    // 01/12, while 31/12/2024 and 01/01/2026 lie outside.
    const Caso casos[] = {
        {1, 1, {2025, 3, 10}, true},    {1, 30, {2025, 3, 10}, true},  {1, 0, {2025, 12, 1}, true},
        {8, 10, {2025, 3, 10}, false},  {3, 1, {2025, 3, 10}, false},  {1, 10, {2025, 3, 10}, false},
        {1, 1, {2024, 12, 31}, false},  {1, 1, {2025, 12, 2}, true},  {1, 1, {2026, 1, 1}, false},
    };
    int serie = 9000;
    for (const Caso &c : casos) {
        dm().executa(QStringLiteral("delete from rpgctcusto"));
        dm().executa(QStringLiteral("delete from recpag"));
        titulo(++serie, 1, c.natureza, c.origem, c.vencimento);
        // Origin 0 in the table means a null column. The update needs no condition because the
        // title just inserted is the only one there.
        if (c.origem == 0) dm().executa(QStringLiteral("update recpag set rpg_origem = null"));
        const int antes = conta(QStringLiteral("select count(*) from recpag"));
        const Desfecho d = GeraParcelasManual(dm(), membro(), pedido(12, QDate(2025, 1, 1)), QStringLiteral("F"));
        if (c.bloqueia) {
            EXPECT_TRUE(d.recusou()) << c.natureza << "/" << c.origem;
            EXPECT_EQ(d.texto, ParcelasSobrepostas);
            // A refusal must leave the table as it was, so no part of the twelve fees may have
            // been written before the overlap was noticed.
            EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), antes);
        } else {
            EXPECT_TRUE(d.ok()) << c.natureza << "/" << c.origem << " " << qPrintable(d.texto);
        }
    }
}

// A month is billed once whatever the day: a base on another day of a
// month that has its fee (or whose range ends in one) is refused.
TEST_F(GeracaoManual, MesJaCobradoEmOutroDiaERecusado)
{
    titulo(9100, 1, 1, 1, QDate(2025, 3, 10));
    struct Caso {
        QDate base;
        int n;
        bool gera;
    };
    // The test is by calendar month over the whole range. A base of 28/02 with two fees ends on
    // 28/03 and meets the fee of 10/03, though no day is the same; 11/02 with one fee stays inside
    // February.
    const Caso casos[] = {
        {{2025, 3, 15}, 1, false},   // the same month, later day
        {{2025, 3, 1}, 1, false},    // the same month, earlier day
        {{2025, 2, 28}, 2, false},   // ends on 28/03: March again
        {{2025, 1, 20}, 3, false},   // ends on 20/03
        {{2025, 2, 11}, 1, true},    // February only
        {{2025, 4, 1}, 2, true},     // from April
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.base.toString(Qt::ISODate).toStdString());
        const int antes = conta(QStringLiteral("select count(*) from recpag"));
        const Desfecho d = GeraParcelasManual(dm(), membro(), pedido(c.n, c.base), QStringLiteral("F"));
        if (c.gera) {
            EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
            // Takes away what this case made and leaves series 9100, so the next case is again
            // judged against the March fee alone.
            dm().executa(QStringLiteral("delete from rpgctcusto where rpg_codigo <> 9100"));
            dm().executa(QStringLiteral("delete from recpag where rpg_codigo <> 9100"));
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, ParcelasSobrepostas);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), antes);
    }
}

// Months whose fees a renegotiation absorbed were billed: a base typed over
// them is refused, naming them, as over any fee of the member.
TEST_F(GeracaoManual, BaseSobreMesesRenegociadosERecusadaNomeandoOsMeses)
{
    // The helper leaves October to December 2027 absorbed by a renegotiation, with paid fees in
    // the months before. Zero would mean it failed, and the cases below would have nothing to be
    // refused for.
    ASSERT_NE(teste::TrimestreRenegociado(dm(), Membro, 40), 0);
    struct Caso {
        QDate base;
        int n;
        QString texto;  // empty: generated
    };
    // Builds the text expected when renegotiated months are in the way: the usual refusal and, on
    // a second line, the first and last of those months that fall within the request.
    const auto renegociadas = [](const char *de, const char *ate) {
        return ParcelasSobrepostas + u'\n' +
               MensalidadesRenegociadasNoIntervalo.arg(QString::fromLatin1(de), QString::fromLatin1(ate));
    };
    // The months named are those where the request and the quarter meet. From 08/2027 the whole
    // quarter is inside, so 10/2027 to 12/2027 is named; from 11/2027 only the last two are. The
    // range 10/2026 to 09/2027 meets paid fees alone and gets the plain refusal without a second
    // line.
    const Caso casos[] = {
        {{2027, 11, 10}, 12, renegociadas("11/2027", "12/2027")},
        {{2027, 12, 10}, 1, renegociadas("12/2027", "12/2027")},
        {{2027, 8, 10}, 12, renegociadas("10/2027", "12/2027")},
        {{2026, 10, 10}, 12, ParcelasSobrepostas},  // paid fees only
        {{2028, 1, 10}, 12, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.base.toString(Qt::ISODate).toStdString());
        const int antes = conta(QStringLiteral("select count(*) from recpag"));
        const Desfecho d = GeraParcelasManual(dm(), membro(), pedido(c.n, c.base), QStringLiteral("F"));
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), antes + c.n);
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), antes);
    }
}

TEST_F(GeracaoManual, ConfiguracaoFaltandoNadaGeraEListaOQueFalta)
{
    // Everything lacking is gathered into one message, a line for each, instead of stopping at the
    // first. The adhesion account is listed too although no adhesion fee was asked for; the second
    // half shows that on its own it does not prevent a booklet.
    sessao().InfoCfg.Cfg_PclRecebimento = 0;
    sessao().InfoCfg.Cfg_PclTxAdesao = 0;
    dm().executa(QStringLiteral("update empresa set ctc_codigo = 0"));
    Desfecho d = GeraParcelasManual(dm(), membro(), pedido(12, QDate(2025, 1, 1)), QStringLiteral("F"));
    // The messages come in a fixed order: cost centre, account for the monthly fees, account for
    // the adhesion fee. The text is compared whole, so a change in that order shows here.
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, QStringLiteral("O centro de custo não está configurado.\nO plano de contas de mensalidade não "
                                      "está configurado, vá até o cadastro de empresa e altere.\nO plano de contas de "
                                      "taxa de adesão não está configurado, vá até as configurações e altere."));
    // Only the fee's account missing does not stop it.
    sessao().InfoCfg.Cfg_PclRecebimento = 11;
    dm().executa(QStringLiteral("update empresa set ctc_codigo = 7"));
    d = GeraParcelasManual(dm(), membro(), pedido(2, QDate(2025, 1, 1)), QStringLiteral("F"));
    EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
}

TEST_F(GeracaoManual, MaisDeNoventaENoveParcelasOuSerieGrandeSaoRecusadas)
{
    // The barcode has two digits for the instalment, so 101 fees cannot all have one. The request
    // is refused as a whole and not cut to 99.
    Desfecho d = GeraParcelasManual(dm(), membro(), pedido(101, QDate(2025, 1, 1)), QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, BarrasForaDoLimite);
    // Moves the sequence to the end of the seven digits the barcode has for the series. With only
    // two fees asked for, the refusal can come from the series alone.
    dm().executa(QStringLiteral("alter sequence gen_recpag restart with 9999999"));
    d = GeraParcelasManual(dm(), membro(), pedido(2, QDate(2025, 1, 1)), QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, BarrasForaDoLimite);
    // Neither refusal may leave a title or an event behind, even though the second one depends on
    // a number taken from the sequence.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'MENSALIDADE GERADA'")), 0);
}

// A plan with no value above zero would give fees of 0,00, settled at birth
// with no settlement: nothing is generated, whether the plan was so when the
// screen opened or became so before "Gerar".
TEST_F(GeracaoManual, PlanoSemValorOuExcluidoRecusaNomeandoOPlano)
{
    struct Caso {
        const char *nome;
        const char *mudanca;  // on the plan
        bool depoisDeAberta;  // changed after the member was loaded
        const char *motivo;
    };
    // When the plan is deleted before the member is loaded, its name is not known and the message
    // gives the number, "O plano 1". When it is deleted with the screen open, the name loaded
    // earlier is still there, so the message says FAMILIA.
    const Caso casos[] = {
        {"valor zero", "update plano set pla_valor = 0", false, "O plano FAMILIA está sem valor de mensalidade."},
        {"valor vazio", "update plano set pla_valor = null", false, "O plano FAMILIA está sem valor de mensalidade."},
        {"zerado com a tela aberta", "update plano set pla_valor = 0", true,
         "O plano FAMILIA está sem valor de mensalidade."},
        {"excluído", "delete from plano", false, "O plano 1 não existe mais no cadastro de planos."},
        {"excluído com a tela aberta", "delete from plano", true,
         "O plano FAMILIA não existe mais no cadastro de planos."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dm().executa(QStringLiteral("delete from plano"));
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 89.90, 5.5)");
        // Filled before or after the change to the plan, depending on the case. In the first order
        // the loaded member still holds a good value, so the refusal shows that the plan is
        // checked again when the fees are generated.
        std::optional<MembroGeracao> m;
        if (c.depoisDeAberta) m = CarregaMembroGeracao(dm(), Membro);
        executa(c.mudanca);
        if (!c.depoisDeAberta) m = CarregaMembroGeracao(dm(), Membro);
        ASSERT_TRUE(m.has_value()) << "the member loads, for the refusal to say why";
        // The adhesion fee has a valid value of its own, but must not go out alone when the
        // monthly fees are refused.
        for (const bool taxa : {false, true}) {
            const Desfecho d = GeraParcelasManual(dm(), *m, pedido(12, QDate(2025, 1, 1), taxa), QStringLiteral("F"));
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, QString::fromUtf8(c.motivo) + u'\n' + NenhumaMensalidadeGerada);
        }
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
        // The next due date stays at the fixture's 10/01/2026. Had it moved without any fees made,
        // the following booklet would start in the wrong month.
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2026, 1, 10));
    }
}

TEST_F(GeracaoManual, TaxaDeAdesaoVaziaIlegivelOuZeroERecusada)
{
    // No value, zero and a negative amount get the same refusal. The check applies only when the
    // fee is asked for, as the last part of the test shows with an empty value.
    const std::optional<Money> taxas[] = {std::nullopt, Money(), Money::fromInt(-1)};
    for (const auto &taxa : taxas) {
        PedidoGeracao p = pedido(12, QDate(2025, 1, 1), true);
        p.valorTaxa = taxa;
        const Desfecho d = GeraParcelasManual(dm(), membro(), p, QStringLiteral("F"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, TaxaAdesaoInvalida);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    // Without the fee, a blank fee field does not matter.
    PedidoGeracao p = pedido(2, QDate(2025, 1, 1));
    p.valorTaxa = std::nullopt;
    EXPECT_TRUE(GeraParcelasManual(dm(), membro(), p, QStringLiteral("F")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 3")), 0);
}

TEST_F(GeracaoManual, FalhaNoMeioNaoDeixaMeioCarne)
{
    // The event cannot be written: nothing of the generation stays.
    dm().executa(QStringLiteral("drop sequence gen_pessoaevento"));
    // Set before the call because the failure is expected to reach the error log, which the last
    // line checks.
    errosEsperados = true;
    const Desfecho d = GeraParcelasManual(dm(), membro(), pedido(12, QDate(2025, 1, 1)), QStringLiteral("F"));
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroGerarMensalidade);
    // The event goes in the same transaction as the titles, the cost centre rows and the next due
    // date, so its failure has to undo them all. A booklet without its event, or half a booklet,
    // would otherwise block the next attempt as an overlap.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 0);
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2026, 1, 10));
    EXPECT_FALSE(logErro().isEmpty());
}

// What the user is told of a run's booklets: nothing when all were made or
// due none; the failure's text; each refusal a line (the first 50, then how
// many more) and that they stay due.
TEST(DesfechoDosCarnes, SoOQueNaoFoiFeitoUmaLinhaCadaRecusa)
{
    const auto recusa = [](int i) {
        return Desfecho::recusado(QStringLiteral("Contrato %1 (X): motivo.").arg(i), MsgAlerta);
    };
    QList<Desfecho> muitas;
    // Two more than the fifty that are listed, so the text must end with "mais 2". The expected
    // lines are built separately from 1 to 50, which also fixes their order.
    for (int i = 1; i <= 52; ++i) muitas << recusa(i);
    QStringList cinquenta;
    for (int i = 1; i <= 50; ++i) cinquenta << QStringLiteral("Contrato %1 (X): motivo.").arg(i);
    struct Caso {
        const char *nome;
        QList<Desfecho> desfechos;
        Desfecho::Tipo tipo;
        int caixa;
        QString texto;
    };
    const Desfecho falha = Desfecho::erro(ErroParcelamentoAutomatico);
    // A failure outranks a refusal: with both, the type and the box are those of an error, yet the
    // refused contract is still named. Two failures give their text once. Runs that succeed add
    // nothing, and when all succeed the text is empty, which callers can take as nothing to show.
    const Caso casos[] = {
        {"todos feitos", {Desfecho::feito(), Desfecho::feito()}, Desfecho::Tipo::Feito, MsgInformacao, {}},
        {"uma falha", {Desfecho::feito(), falha, falha}, Desfecho::Tipo::Erro, MsgErro, ErroParcelamentoAutomatico},
        {"uma recusa", {Desfecho::feito(), recusa(7)}, Desfecho::Tipo::Recusado, MsgAlerta,
         ErroParcelamentoAutomatico + QStringLiteral("\nContrato 7 (X): motivo.\n") + CarnesFicamPendentes},
        {"recusa e falha", {recusa(7), falha}, Desfecho::Tipo::Erro, MsgErro,
         ErroParcelamentoAutomatico + QStringLiteral("\nContrato 7 (X): motivo.\n") + CarnesFicamPendentes},
        {"mais de cinquenta recusas", muitas, Desfecho::Tipo::Recusado, MsgAlerta,
         ErroParcelamentoAutomatico + u'\n' + cinquenta.join(u'\n') +
             QStringLiteral("\n... e mais 2 associado(s) com o carnê recusado.\n") + CarnesFicamPendentes},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Desfecho d = DesfechoDosCarnes(c.desfechos);
        EXPECT_EQ(d.tipo, c.tipo);
        EXPECT_EQ(d.caixa, c.caixa);
        EXPECT_EQ(d.texto, c.texto);
    }
}

namespace {
// Works on the member's booklet as made after a receipt. The helpers set up titles in recpag and
// the tests call ParcelamentoAutomatico, telling its titles apart from the ones set up by hand by
// their origin, 30.
class Automatica : public FixtureParcelas {
protected:
    int abertas() { return QtdeParcelasEmAberto(dm(), Membro); }
    // Rows that refer to a title are deleted before the titles. The member's own row and the
    // events are left alone, so a next due date moved by one case is still there in the next
    // unless the test sets it again.
    void apagaTitulos()
    {
        for (const char *t : {"tarefa", "baixa", "rpgctcusto", "recpag"})
            dm().executa(QStringLiteral("delete from ") + QLatin1String(t));
    }
    // Number of the last series made by carne, which adds one before using it. Tests read it
    // afterwards to reach that booklet's titles.
    int serie = 100;
    // n open monthly fees due monthly from 10/01/2025, plus one settled later one.
    void carne(int abertasQtde, bool comPaga = true)
    {
        ++serie;
        for (int i = 1; i <= abertasQtde; ++i) titulo(serie, i, 1, 1, QDate(2025, i, 10));
        if (comPaga) {
            titulo(serie, 20, 1, 1, QDate(2025, 8, 31));
            paga(serie, 20);
        }
    }
};
}  // namespace

TEST_F(Automatica, GeraNoLimiteConfiguradoENaoAcima)
{
    struct Caso {
        int abertas;
        bool gera;
    };
    // The limit is two open fees: at 3 nothing is made, at 2 and at 0 a booklet of 12 is. Nothing
    // made is still a success, which is why ok is asserted in the three cases.
    for (const Caso c : {Caso{3, false}, Caso{2, true}, Caso{0, true}}) {
        apagaTitulos();
        carne(c.abertas);
        EXPECT_EQ(abertas(), c.abertas);
        const Desfecho d = ParcelamentoAutomatico(dm(), Membro);
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        const int novas = conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30"));
        EXPECT_EQ(novas, c.gera ? 12 : 0) << c.abertas;
        if (!c.gera) continue;
        // From the month after the last monthly-fee due date, settled ones
        // included (31/08), on the member's billing day (his next due date's, the 10th).
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_dtvencimento, rpg_pcldesc, rpg_barras, "
                                                  "rpg_codigo, emp_codigo, plc_codigo from recpag "
                                                  "where rpg_origem = 30 order by rpg_parcela"));
        ASSERT_TRUE(q.next());
        // The last fee, settled, was due on 31/08, so September is the first month. The day comes
        // from the member's 10th and not from the 31st, which would have given 30/09.
        EXPECT_EQ(q.value(1).toDate(), QDate(2025, 9, 10));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("01/12"));
        EXPECT_EQ(q.value(3).toString(), *CodigoBarrasTitulo(q.value(4).toLongLong(), 1));
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toInt(), 11);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toDate(), QDate(2025, 10, 10));
        // Twelve months after the first new fee of 10/09/2025, which is where the booklet after
        // this one would begin.
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2026, 9, 10));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto r join recpag t on t.rpg_codigo = r.rpg_codigo "
                                       "and t.rpg_parcela = r.rpg_parcela where t.rpg_origem = 30 and r.ctc_codigo = 7")),
                  12);
        EXPECT_EQ(ultimoEvento(QStringLiteral("MENSALIDADE GERADA")),
                  QStringLiteral("QTDE DE PARCELAS : 12\rPRIMEIRO VCTO : 10/09/2025\rVLR MENSALIADDE ATUAL : 89,90\r"
                                 "GERAR TAXA DE ADESÃO : N"));
        // The automatic booklet has this fixed text in the place of a screen name. The billing-day
        // migration tested at the end of the file has events with this same text among its cases.
        EXPECT_EQ(campo(QStringLiteral("select pev_tela from pessoaevento order by pev_codigo desc")).toString(),
                  QStringLiteral("CARNÊ AUTOMATICO"));
        EXPECT_EQ(campo(QStringLiteral("select tar_descricao from tarefa")).toString(),
                  QStringLiteral("CARNÊ JOSE DA SILVA - 5,50% - __/__/____ - MARINGA-PR"));
        // The task goes to collaborator 21, while the titles of this fixture carry collector 20.
        // It is on 20 that the switch for creating tasks is set, as the task test further down
        // shows.
        EXPECT_EQ(campo(QStringLiteral("select col_codigo from tarefa")).toInt(), 21);
    }
}

// The booklet's day is the member's billing day, not the day of his last
// fee: a 2027 booklet on the 10th, its day moved to the 20th while December
// is open. December keeps the 10th when its slip was printed (the slip
// carries it) and moves when not; either way, once it is received, 2028 is
// billed on the 20th and his next due date stays on it. Day 31 takes a
// shorter month's last day; a member stored with neither a billing day nor a
// next due date is billed on his last fee's day.
TEST_F(Automatica, CarneNoDiaDeCobrancaDoAssociadoMesmoComDezembroRetido)
{
    struct Caso {
        const char *nome;
        bool boletos;
        int dia;  // the new billing day; 0: no change, and no day nor next due date stored
        QDate dezembro;
    };
    const Caso casos[] = {
        {"boletos impressos", true, 20, QDate(2027, 12, 10)},
        {"sem boleto", false, 20, QDate(2027, 12, 20)},
        {"dia 31", true, 31, QDate(2027, 12, 10)},
        {"sem próximo vencimento", false, 0, QDate(2027, 12, 10)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTitulos();
        // The stored day is cleared so that the 10th has to come from the next due date. In the
        // case with day 0 that date is null too, and only the last fee is left to tell the day.
        dm().executa(QStringLiteral("update pessoa set pes_dtvencimento = ?, pes_diacobranca = null where pes_codigo = ?"),
                     {c.dia > 0 ? QVariant(QDate(2028, 1, 10)) : QVariant(QMetaType(QMetaType::QDate)), Membro});
        for (int i = 1; i <= 12; ++i) titulo(200, i, 1, 30, QDate(2027, i, 10));
        // A bank number on the title is what marks its slip as printed. December then stays on the
        // 10th when the day is changed, instead of moving to the new one.
        if (c.boletos) executa("update recpag set rpg_nossonumero = '9' || rpg_parcela where rpg_codigo = 200");
        // December alone is left open, so the change of day has just one fee to move or to hold.
        for (int i = 1; i <= 11; ++i) paga(200, i);
        const int dia = c.dia > 0 ? c.dia : 10;
        if (c.dia > 0) {
            const Desfecho troca =
                TrocaDiaCobranca(dm(), Membro, QString::number(c.dia), NaturezasTroca{}, QStringLiteral("F"));
            ASSERT_TRUE(troca.ok()) << troca.texto.toStdString();
            // The next due date moves within its month, January 2028, even when December is held
            // back on the 10th. It is the first sign that later booklets will follow the new day.
            EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                      QDate(2028, 1, dia));
        }
        EXPECT_EQ(campo(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = 200 and rpg_parcela = 12"))
                      .toDate(),
                  c.dezembro);
        paga(200, 12);
        ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
        QStringList novas, esperadas;
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo <> 200 "
                                                  "order by rpg_parcela"));
        while (q.next()) novas << q.value(0).toDate().toString(Qt::ISODate);
        // The expected dates use a plain minimum of the day and the length of the month, not the
        // function under test. With 31, February 2028 gives the 29th and April the 30th, while
        // March returns to the 31st.
        for (int m = 1; m <= 12; ++m)
            esperadas << QDate(2028, m, std::min(dia, QDate(2028, m, 1).daysInMonth())).toString(Qt::ISODate);
        EXPECT_EQ(novas.join(u' ').toStdString(), esperadas.join(u' ').toStdString());
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2029, 1, dia));
    }
    // The arguments are a date, the months to add and the day wanted. Only the month of the date
    // matters: 10/12/2027 with two months and day 30 falls in February 2028, which ends on the
    // 29th.
    EXPECT_EQ(VencimentoNoDia(QDate(2027, 12, 10), 2, 30), QDate(2028, 2, 29));
    EXPECT_EQ(VencimentoNoDia(QDate(2027, 1, 31), 1, 31), QDate(2027, 2, 28));
    // With no stored day and no next due date, the day of the last fee is used. This is the last
    // of the three sources.
    EXPECT_EQ(DiaDeCobranca(0, QDate(), QDate(2027, 12, 25)), 25);
}

// A next due date on a short month's last day stands for a later billing
// day (the 31st shows as 30/04, the 30th as 28/02, the change of day's
// February): the booklets after it keep the member's day as stored, one
// after another.
TEST_F(Automatica, CarneMantemODiaAlemDoFimDeUmMesCurto)
{
    struct Caso {
        const char *nome;
        int dia;
        QDate primeira;  // the first of a paid year of fees on his day
        QDate proximo;   // his next due date as stored, the month after the last fee
    };
    const Caso casos[] = {
        {"dia 31, próximo em abril", 31, QDate(2026, 4, 30), QDate(2027, 4, 30)},
        {"dia 30, próximo em fevereiro", 30, QDate(2027, 2, 28), QDate(2028, 2, 28)},
        {"dia 10", 10, QDate(2026, 4, 10), QDate(2027, 4, 10)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTitulos();
        dm().executa(QStringLiteral("update pessoa set pes_dtvencimento = ?, pes_diacobranca = ? where pes_codigo = ?"),
                     {c.proximo, c.dia, Membro});
        for (int i = 1; i <= 12; ++i) {
            // Places the twelve fees from the month of primeira on the member's own day, so a
            // start of 30/04/2026 is followed by 31/05. The last falls in March 2027, the month
            // before proximo, and as all are settled a new booklet is due.
            titulo(200, i, 1, 30, VencimentoNoDia(c.primeira, i - 1, c.dia));
            paga(200, i);
        }
        // The second round starts from what the first one wrote. Had the first stored the 30th as
        // his day because April ends there, the error would show in the second.
        for (int carne = 0; carne < 2; ++carne) {
            ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
            QStringList novas, esperadas;
            QList<std::pair<qint64, int>> chaves;
            // Only fees with something pending are read. As every booklet is settled at the end of
            // its round, this picks out the new one without knowing its series.
            QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtvencimento, rpg_codigo, rpg_parcela from recpag "
                                                      "where rpg_vlrpendente > 0 order by rpg_dtvencimento"));
            while (q.next()) {
                novas << q.value(0).toDate().toString(Qt::ISODate);
                chaves.append({q.value(1).toLongLong(), q.value(2).toInt()});
            }
            // Lets go of the select before the connection is used for more reading and writing.
            // The keys were copied into chaves because the rows are gone from here on.
            q = QSqlQuery();
            // Month 0 is the month of the stored date itself, set on his real day. For day 30 the
            // stored 28/02/2028 therefore becomes a fee on 29/02/2028, that February's last day.
            for (int m = 0; m < 12; ++m)
                esperadas << VencimentoNoDia(c.proximo, 12 * carne + m, c.dia).toString(Qt::ISODate);
            EXPECT_EQ(novas.join(u' ').toStdString(), esperadas.join(u' ').toStdString()) << carne;
            EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                      VencimentoNoDia(c.proximo, 12 * (carne + 1), c.dia))
                << carne;
            for (const auto &[serie, parcela] : chaves) paga(serie, parcela);
        }
    }
}

// The billing day moved while the member's last fee is held on the old day
// (its slip printed, part of it received, an agreement closing billing it,
// a renegotiation that absorbed it), his next due date in February or a
// 30-day month: every later booklet bills on the day he chose, up or down,
// a shorter month's last day standing for it, through leap and common years.
TEST_F(Automatica, DiaTrocadoComAUltimaRetidaValeParaOsCarnesSeguintes)
{
    // The four states that hold a fee on its old day: a printed slip, part of it received, a
    // closing of an agreement, and absorption by a renegotiation. The switch below puts the last
    // fee in one of them.
    enum Prende { Boleto, Parte, Fechamento, Renegociacao };
    struct Caso {
        const char *nome;
        int antes, depois;
        QDate ultima;  // the last fee, on the former day
        Prende prende;
        QDate proximo;  // the next due date the change writes
        const char *primeiras;
    };
    // proximo is the stored date and primeiras are the fees that follow, and the two may differ.
    // From 28 to 31 the change writes 28/02/2028, yet the first fee falls on 29/02/2028, because
    // the booklet is worked out from the chosen day, 31, and not from the day in the stored date.
    const Caso casos[] = {
        {"10 para 30, janeiro com boleto impresso", 10, 30, {2027, 1, 10}, Boleto, {2027, 2, 28},
         "2027-02-28 2027-03-30 2027-04-30"},
        {"10 para 31, março recebido em parte", 10, 31, {2027, 3, 10}, Parte, {2027, 4, 30},
         "2027-04-30 2027-05-31 2027-06-30"},
        {"31 para 30, março no fechamento", 31, 30, {2027, 3, 31}, Fechamento, {2027, 4, 30},
         "2027-04-30 2027-05-30 2027-06-30"},
        {"31 para 28, janeiro bissexto com boleto", 31, 28, {2028, 1, 31}, Boleto, {2028, 2, 28},
         "2028-02-28 2028-03-28 2028-04-28"},
        {"15 para 29, janeiro renegociado", 15, 29, {2027, 1, 15}, Renegociacao, {2027, 2, 28},
         "2027-02-28 2027-03-29 2027-04-29"},
        {"28 para 31, janeiro bissexto recebido em parte", 28, 31, {2028, 1, 28}, Parte, {2028, 2, 28},
         "2028-02-29 2028-03-31 2028-04-30"},
        {"30 para 29, agosto com boleto", 30, 29, {2027, 8, 30}, Boleto, {2027, 9, 29},
         "2027-09-29 2027-10-29 2027-11-29"},
    };
    // Agreement, account and closing 12 are needed by the case in which the last fee is tied to a
    // closing. They are inserted once and outlast the clean-up between cases, which does not touch
    // these tables.
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
            "values (12, 1, '03/2027', 901)");
    // Every title of a series settled at the desk in one statement, up to an instalment.
    const auto pagaSerie = [this](qint64 serie, int ate) {
        // One insert fed by a select settles the titles up to the given instalment. Each
        // settlement takes its own code from the sequence and the title's full value.
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, "
                                    "current_date from recpag where rpg_codigo = ? and rpg_parcela <= ?"),
                     {serie, ate});
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTitulos();
        dm().executa(QStringLiteral("update pessoa set pes_diacobranca = ?, pes_dtvencimento = ? where pes_codigo = ?"),
                     {c.antes, VencimentoNoDia(c.ultima, 1, c.antes), Membro});
        // The offset runs from -11 to 0, so instalment 12 falls on ultima and the others go back
        // month by month on the old day.
        for (int i = 1; i <= 12; ++i) titulo(200, i, 1, 30, VencimentoNoDia(c.ultima, i - 12, c.antes));
        pagaSerie(200, 11);
        switch (c.prende) {
        case Boleto: executa("update recpag set rpg_nossonumero = '77' where rpg_codigo = 200 and rpg_parcela = 12"); break;
        // Ten out of the full value leaves the fee open. It stays open for the rest of the case,
        // but one open fee is within the limit and does not stop the booklet.
        case Parte: pagaParte(dm(), 200, 12, 10.00); break;
        case Fechamento: executa("update recpag set fcv_codigo = 12 where rpg_codigo = 200 and rpg_parcela = 12"); break;
        case Renegociacao:
            // Type 3 with a group number marks the fee as taken over by a renegotiation. It no
            // longer counts as open, but its month has been billed and the next booklet has to
            // start after it.
            executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 900 where rpg_codigo = 200 and rpg_parcela = 12");
            break;
        }
        const Desfecho troca =
            TrocaDiaCobranca(dm(), Membro, QString::number(c.depois), NaturezasTroca{}, QStringLiteral("F"));
        ASSERT_TRUE(troca.ok()) << troca.texto.toStdString();
        EXPECT_EQ(campo(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = 200 and rpg_parcela = 12"))
                      .toDate(),
                  c.ultima)
            << "a última fica no dia que a prende";
        QSqlQuery q = dm().executa(QStringLiteral("select pes_dtvencimento, pes_diacobranca from pessoa where pes_codigo = ?"),
                                   {Membro});
        ASSERT_TRUE(q.next());
        // Compares the date and the day separately. The date can only show the 28th in February,
        // so it is the column with the day that keeps the 30th or the 31st for later months.
        EXPECT_EQ(q.value(0).toDate(), c.proximo);
        EXPECT_EQ(q.value(1).toInt(), c.depois);
        q = QSqlQuery();
        // Only the fees held by a slip or by a closing are received in full. The one paid in part
        // keeps its balance, and the renegotiated one has nothing to receive by itself.
        if (c.prende == Boleto || c.prende == Fechamento) paga(200, 12);
        // Two booklets, the second after the first was received.
        for (int carne = 0; carne < 2; ++carne) {
            ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
            QStringList novas, esperadas;
            qint64 nova = 0;
            // Series 200 is left out because the fee received in part still has something pending
            // there and would be mixed in with the new ones.
            q = dm().executa(QStringLiteral("select rpg_dtvencimento, rpg_codigo from recpag "
                                            "where rpg_codigo <> 200 and rpg_vlrpendente > 0 order by rpg_dtvencimento"));
            while (q.next()) {
                novas << q.value(0).toDate().toString(Qt::ISODate);
                nova = q.value(1).toLongLong();
            }
            q = QSqlQuery();
            // The months are counted from the last old fee, but on the new day. The first booklet
            // takes 1 to 12 and the second 13 to 24, with no month skipped or repeated between
            // them.
            for (int m = 1; m <= 12; ++m)
                esperadas << VencimentoNoDia(c.ultima, 12 * carne + m, c.depois).toString(Qt::ISODate);
            EXPECT_EQ(novas.join(u' ').toStdString(), esperadas.join(u' ').toStdString()) << carne;
            if (carne == 0) {
                // The other expected dates come from VencimentoNoDia, which the program uses too.
                // These three are written by hand so that an error in that function would not hide
                // itself.
                EXPECT_EQ(novas.mid(0, 3).join(u' ').toStdString(), c.primeiras);
            }
            EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                      VencimentoNoDia(c.ultima, 12 * (carne + 1) + 1, c.depois))
                << carne;
            // Settles the whole new booklet so that none of its fees is open and the next round
            // makes another.
            pagaSerie(nova, 12);
        }
    }
}

// The day typed in the billing-day change is kept for a member with no next
// due date too; the event names the day he had.
TEST_F(Automatica, TrocaDeDiaGuardaODiaMesmoSemProximoVencimento)
{
    executa("update pessoa set pes_dtvencimento = null, pes_diacobranca = 31");
    // The day is typed as "5" and appears as 05 in the event. The number stored is 5, and the next
    // due date stays null because there is no date to move.
    ASSERT_TRUE(TrocaDiaCobranca(dm(), Membro, QStringLiteral("5"), NaturezasTroca{}, QStringLiteral("F")).ok());
    QSqlQuery q = dm().executa(QStringLiteral("select pes_dtvencimento, pes_diacobranca from pessoa where pes_codigo = ?"),
                               {Membro});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toInt(), 5);
    EXPECT_EQ(ultimoEvento(QStringLiteral("TROCADO DIA DE COBRANÇA")), QStringLiteral("DE 31 PARA 05"));
}

TEST_F(Automatica, RenegociadasEAbsorvidasNaoContamComoAbertas)
{
    carne(2, false);
    titulo(900, 1, 8, 10, QDate(2025, 5, 10));  // a renegotiation instalment: nature 8
    // A group number marks the second of the two open fees as absorbed. Of three titles, the
    // instalment of nature 8 and this one are left out, and one remains.
    dm().executa(QStringLiteral("update recpag set rpg_agrupamento = 77 where rpg_codigo = ? and rpg_parcela = 2"),
                 {serie});
    EXPECT_EQ(abertas(), 1);
}

// A month billed stays billed when a renegotiation absorbs its fee: the
// booklet after a member's renegotiated October to December starts in
// January, whether other fees of his are left or the renegotiation took
// every fee he had.
TEST_F(Automatica, CarneComecaDepoisDosMesesRenegociados)
{
    for (const bool soAbsorvidas : {false, true}) {
        SCOPED_TRACE(soAbsorvidas);
        apagaTitulos();
        ASSERT_NE(teste::TrimestreRenegociado(dm(), Membro, 40), 0);
        if (soAbsorvidas) {
            // Takes away the fees that were not absorbed, settlements first. Only the absorbed
            // quarter, which has another type, and the instalments of the renegotiation remain, so
            // the start of the booklet can come from nothing but the absorbed fees.
            dm().executa(QStringLiteral("delete from baixa"));
            dm().executa(QStringLiteral("delete from recpag where rpg_tipo = 1 and rpg_natureza = 1"));
        }
        ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
        // The absorbed December 2027 counts as billed, so the first fee is in January 2028.
        // Ignoring it would bill October to December again.
        EXPECT_EQ(campo(QStringLiteral("select min(rpg_dtvencimento) from recpag where rpg_origem = 30")).toDate(),
                  QDate(2028, 1, 10));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30")), 12);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2029, 1, 10));
    }
}

TEST_F(Automatica, SemTamanhoDeCarneNaoTocaNoMembro)
{
    // With no booklet size there is nothing to make, and that is a success, not a refusal. No open
    // fees are left here, so the missing size is the only thing that can hold the booklet back.
    dm().executa(QStringLiteral("update pessoa set pes_qtdepcl = null where pes_codigo = ?"), {Membro});
    carne(0);
    ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2026, 1, 10));
}

// What a member's booklet needs and the configuration lacks: the booklet is
// refused naming him (contract and name) and everything missing, in an alert
// box, and nothing of it is written.
TEST_F(Automatica, FaltandoBaseOuConfiguracaoRecusaNomeandoOMembroEOQueFalta)
{
    struct Caso {
        const char *nome;
        // Brings about the lack under test, after the loop has put the tables and the session back
        // in order. The first case does nothing: with no fee at all there is no date to start
        // from, although the member has a next due date stored.
        std::function<void()> prepara;
        QStringList motivos;
    };
    const Caso casos[] = {
        {"sem data base", [] {}, {CarneSemDataBase}},
        {"sem plano",
         [this] { carne(0); dm().executa(QStringLiteral("update pessoa set pla_codigo = null")); },
         {QStringLiteral("O associado não possui plano.")}},
        {"sem plano de contas", [this] { carne(0); sessao().InfoCfg.Cfg_PclRecebimento = 0; }, {CarneSemPlanoDeContas}},
        {"sem centro de custo",
         [this] { carne(0); dm().executa(QStringLiteral("update empresa set ctc_codigo = 0")); },
         {CarneSemCentroDeCusto.arg(1)}},
        {"centro de custo vazio e plano de contas",
         [this] {
             carne(0);
             dm().executa(QStringLiteral("update empresa set ctc_codigo = null"));
             sessao().InfoCfg.Cfg_PclRecebimento = 0;
         },
         {CarneSemPlanoDeContas, CarneSemCentroDeCusto.arg(1)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each run starts from a good setup: no titles, plan 1, cost centre 7 and account 11.
        // Without this, the lack from one case would add its reason to the message of the next.
        dm().executa(QStringLiteral("delete from baixa"));
        dm().executa(QStringLiteral("delete from rpgctcusto"));
        dm().executa(QStringLiteral("delete from recpag"));
        dm().executa(QStringLiteral("update pessoa set pla_codigo = 1"));
        dm().executa(QStringLiteral("update empresa set ctc_codigo = 7"));
        sessao().InfoCfg.Cfg_PclRecebimento = 11;
        c.prepara();
        // Counted after prepara, since carne may have added a settled fee that is not part of what
        // the call writes.
        const int antes = conta(QStringLiteral("select count(*) from recpag"));
        const Desfecho d = ParcelamentoAutomatico(dm(), Membro);
        EXPECT_TRUE(d.recusou());
        // The reasons are joined by a space on one line, the account before the cost centre. A
        // cost centre that is null and one that is 0 give the same reason, which names company 1.
        EXPECT_EQ(d.texto, QStringLiteral("Contrato 1500 (JOSE DA SILVA): ") + c.motivos.join(u' '));
        EXPECT_EQ(d.caixa, MsgAlerta);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), antes);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa")), 0);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2026, 1, 10));
    }
}

// Fees of 0,00 would be settled at birth and never count as open, so every
// receipt would add another booklet of them: the member's booklet is
// refused, untouched, naming the plan, receipt after receipt.
TEST_F(Automatica, PlanoSemValorRecusaSemTocarNoMembroAReciboAposRecibo)
{
    struct Caso {
        const char *nome;
        const char *mudanca;
        const char *motivo;
    };
    const Caso casos[] = {
        {"valor zero", "update plano set pla_valor = 0 where pla_codigo = 1",
         "O plano FAMILIA está sem valor de mensalidade."},
        {"valor vazio", "update plano set pla_valor = null where pla_codigo = 1",
         "O plano FAMILIA está sem valor de mensalidade."},
        {"excluído", "delete from plano where pla_codigo = 1", "O plano 1 não existe mais no cadastro de planos."},
    };
    // A second member on a plan with a value of 50 goes in the same run, to show that the refusal
    // of the first does not stop him.
    insereMembro(501, QStringLiteral("MARIA"));
    executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (2, 'INDIVIDUAL', 50, 0)");
    executa("update pessoa set pla_codigo = 2 where pes_codigo = 501");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dm().executa(QStringLiteral("delete from tarefa"));
        dm().executa(QStringLiteral("delete from pessoaevento"));
        dm().executa(QStringLiteral("delete from baixa"));
        dm().executa(QStringLiteral("delete from rpgctcusto"));
        dm().executa(QStringLiteral("delete from recpag"));
        dm().executa(QStringLiteral("delete from plano where pla_codigo = 1"));
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 89.90, 5.5)");
        dm().executa(QStringLiteral("update pessoa set pes_dtvencimento = ?"), {QDate(2026, 1, 10)});
        carne(0);
        // Gives the second member a settled fee, so that he has a starting date and nothing open.
        titulo(700, 1, 1, 1, QDate(2025, 8, 31), 50.00, 501);
        paga(700, 1);
        // The plan is changed only after the titles are in place, as it would be for a member
        // already being billed.
        executa(c.mudanca);
        for (int recibo = 1; recibo <= 3; ++recibo) {
            const QList<Desfecho> d = ParcelamentoAutomatico(dm(), QList<qint64>{Membro, 501});
            ASSERT_EQ(d.size(), 2);
            EXPECT_TRUE(d[0].recusou());
            EXPECT_EQ(d[0].texto, QStringLiteral("Contrato 1500 (JOSE DA SILVA): ") + QString::fromUtf8(c.motivo));
            // He succeeds in the three runs, but only the first makes fees. In the others his 12
            // open ones are over the limit and nothing is added, so the count at the end stays at
            // 12.
            EXPECT_TRUE(d[1].ok());
        }
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?"), {Membro}),
                  0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_valor = 0")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ?"), {Membro}), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa where pes_codigo = ?"), {Membro}), 0);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2026, 1, 10));
        // The other member of the same run gets his booklet once: his fees are open now.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30 and pes_codigo = 501 "
                                       "and rpg_valor = 50")),
                  12);
    }
}

TEST_F(Automatica, MembroSemCidadeTambemRecebeOCarne)
{
    dm().executa(QStringLiteral("update pessoa set cid_codigo = null"));
    carne(0);
    ASSERT_TRUE(ParcelamentoAutomatico(dm(), Membro).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30")), 12);
    // With no city the end of the task's text is left with its separators and nothing between
    // them. The missing city must not leave the member out of the booklet or of the task.
    EXPECT_TRUE(campo(QStringLiteral("select tar_descricao from tarefa")).toString().endsWith(QStringLiteral(" - -")));
}

TEST_F(Automatica, FalhaEDesfeitaEViraMensagemDeErroSemExcecao)
{
    carne(0);
    // The task is among the things written with the booklet. Dropping its sequence makes that step
    // fail, and the titles must be undone with it.
    dm().executa(QStringLiteral("drop sequence gen_tarefa"));
    errosEsperados = true;
    const Desfecho d = ParcelamentoAutomatico(dm(), Membro);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30")), 0);
    // The failure comes back in the returned value. No box is opened here, so a caller handling
    // many members can show a single message.
    EXPECT_TRUE(mensagens.empty()) << "its caller shows it";
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroParcelamentoAutomatico);
    EXPECT_EQ(d.caixa, MsgErro);
}

TEST_F(Automatica, LoteConfirmaCadaMembroESoODaFalhaFicaSemNada)
{
    // The middle member's event cannot be written: only he is left without a
    // booklet, whether the run commits each member or the caller's transaction
    // holds them all.
    insereMembro(501, QStringLiteral("MARIA"));
    insereMembro(502, QStringLiteral("JOAO"));
    // One open fee for each member, within the limit, so all three are due a booklet. The series
    // used are above 1000, which is how the clean-up and the count below tell them from the
    // generated ones, expected below 1000.
    for (const qint64 m : {Membro, qint64(501), qint64(502)}) titulo(600 + m, 1, 1, 1, QDate(2025, 12, 10), 89.90, m);
    executa("create exception ex_teste_lote 'EVENTO RECUSADO'");
    // The failure is placed in the database itself and for one member only, so his titles are
    // tried before the event is refused.
    executa("create trigger tg_teste_lote for pessoaevento before insert as begin "
            "if (new.pes_codigo = 501) then exception ex_teste_lote; end");
    errosEsperados = true;
    for (const bool doChamador : {false, true}) {
        SCOPED_TRACE(doChamador ? "na transação de quem chama" : "transação da rodada");
        dm().executa(QStringLiteral("delete from tarefa"));
        dm().executa(QStringLiteral("delete from pessoaevento"));
        dm().executa(QStringLiteral("delete from rpgctcusto where rpg_codigo < 1000"));
        dm().executa(QStringLiteral("delete from recpag where rpg_codigo < 1000"));
        dm().executa(QStringLiteral("update pessoa set pes_dtvencimento = ?"), {QDate(2026, 1, 10)});
        // Empty in the first round, when the run manages its own transaction. In the second it
        // holds a transaction opened by the caller, and the failure of one member has to be undone
        // inside it without losing the others.
        std::optional<Transacao> chamador;
        if (doChamador) chamador.emplace(dm());
        const QList<Desfecho> d = ParcelamentoAutomatico(dm(), QList<qint64>{Membro, 501, 502});
        ASSERT_EQ(d.size(), 3);
        EXPECT_TRUE(d[0].ok());
        EXPECT_TRUE(d[1].falhou());
        EXPECT_EQ(d[1].texto, ErroParcelamentoAutomatico);
        EXPECT_TRUE(d[2].ok());
        // The run must close what it opened and leave open what it did not. In the second round
        // the changes only become final with the confirmation on the next line.
        EXPECT_EQ(dm().emTransacao(), doChamador);
        if (chamador) chamador->confirma();
        for (const auto &[membro, titulos] : {std::pair{Membro, 12}, {qint64(501), 0}, {qint64(502), 12}}) {
            EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?"),
                            {membro}),
                      titulos)
                << membro;
            EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa where pes_codigo = ?"), {membro}),
                      titulos ? 1 : 0)
                << membro;
            // The members with a booklet move on twelve months from 10/01/2026 to 10/01/2027. The
            // one whose event failed keeps his date, so his booklet can still be made later from
            // the right month.
            EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {membro})
                          .toDate(),
                      titulos ? QDate(2027, 1, 10) : QDate(2026, 1, 10))
                << membro;
        }
        // Two booklets of twelve, with one cost centre row per title. Any row left by the failed
        // member would make it more than 24.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo < 1000")), 24);
        EXPECT_TRUE(logErro().contains(QStringLiteral("EVENTO RECUSADO")));
    }
}

// A member recorded as due a booklet that something missing holds back stays
// due, run after run, each run naming him and why; once it is mended, the
// next run makes his booklet and takes him off.
TEST_F(Automatica, PendenteFicaAteARodadaQueFazOCarneDepoisDeCorrigido)
{
    struct Caso {
        const char *nome;
        // tira takes something away and corrige puts it back. As corrige also restores the session
        // and the plan, the next case starts from a good setup without more cleaning.
        std::function<void()> tira, corrige;
        QString motivo;
    };
    // Turns a statement into a function to be run later. It keeps only the pointer to the text,
    // which is fine for the literals used below but would not be for a temporary string.
    const auto sql = [this](const char *texto) { return [this, texto] { executa(texto); }; };
    const Caso casos[] = {
        {"sem data base", [this] { executa("delete from baixa"); executa("delete from recpag"); },
         [this] { carne(0); }, CarneSemDataBase},
        {"sem plano", sql("update pessoa set pla_codigo = null"), sql("update pessoa set pla_codigo = 1"),
         QStringLiteral("O associado não possui plano.")},
        {"plano sem valor", sql("update plano set pla_valor = 0"), sql("update plano set pla_valor = 89.90"),
         QStringLiteral("O plano FAMILIA está sem valor de mensalidade.")},
        {"sem plano de contas", [] { sessao().InfoCfg.Cfg_PclRecebimento = 0; },
         [] { sessao().InfoCfg.Cfg_PclRecebimento = 11; }, CarneSemPlanoDeContas},
        {"sem centro de custo", sql("update empresa set ctc_codigo = 0"), sql("update empresa set ctc_codigo = 7"),
         CarneSemCentroDeCusto.arg(1)},
    };
    const auto pendentes = [this] { return conta(QStringLiteral("select count(*) from carnependente")); };
    const auto automaticas = [this] {
        return conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30"));
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *tabela : {"baixa", "rpgctcusto", "recpag", "tarefa", "pessoaevento", "carnependente"})
            dm().executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        carne(0);
        c.tira();
        {
            // The member is recorded as due in a transaction of its own, confirmed before the runs
            // begin, as if the receipt had been taken earlier.
            Transacao t(dm());
            ComandosPreparados comandos(dm());
            RegistraCarnePendente(comandos, ContaCarneRecebimento, 77, Membro);
            t.confirma();
        }
        // Two runs in a row must give the same answer: the first refusal may neither take the
        // member off the list nor enter him twice, so the count of those due stays at 1.
        for (int rodada = 1; rodada <= 2; ++rodada) {
            const Desfecho d = DesfechoDosCarnes(GeraCarnesPendentes(dm(), {Membro}, QStringLiteral("TESTE")));
            EXPECT_TRUE(d.recusou()) << rodada;
            EXPECT_EQ(d.texto, ErroParcelamentoAutomatico + QStringLiteral("\nContrato 1500 (JOSE DA SILVA): ") +
                                   c.motivo + u'\n' + CarnesFicamPendentes);
            EXPECT_EQ(d.caixa, MsgAlerta);
            EXPECT_EQ(pendentes(), 1) << rodada;
            EXPECT_EQ(automaticas(), 0) << rodada;
        }
        c.corrige();
        const Desfecho d = DesfechoDosCarnes(GeraCarnesPendentes(dm(), {Membro}, QStringLiteral("TESTE")));
        // A booklet made gives no text at all, so there is nothing to show to the user. Only now
        // does the member leave the list, together with the arrival of his twelve titles.
        EXPECT_TRUE(d.ok() && d.texto.isEmpty()) << d.texto.toStdString();
        EXPECT_EQ(automaticas(), 12);
        EXPECT_EQ(pendentes(), 0);
    }
}

TEST_F(Automatica, TarefaSoParaCobradorQueGeraEComAsteriscoParaFilhoMaior)
{
    struct Caso {
        int geraTarefa;
        int idadeFilho;  // 0: no son
        int parentesco;
        int tipo;
        const char *fim;  // empty: no task
    };
    // The first case has the switch off and gives no task. The asterisk comes for a dependant of
    // kinship 1 and type 0 at 21, and not at 20. Kinship 5 at 30, or kinship 2 with type 1 at 30,
    // does not bring it either.
    const Caso casos[] = {
        {0, 0, 1, 0, ""},      {1, 0, 1, 0, "PR"},    {1, 21, 1, 0, "PR*"},
        {1, 20, 1, 0, "PR"},   {1, 30, 5, 0, "PR"},   {1, 30, 2, 1, "PR"},
    };
    // Birth dates are counted back from today, so the son turns exactly 21 on the day of the run
    // and the limit is tested on the birthday itself.
    const QDate hoje = QDate::currentDate();
    for (const Caso &c : casos) {
        dm().executa(QStringLiteral("delete from tarefa"));
        dm().executa(QStringLiteral("delete from dependente"));
        dm().executa(QStringLiteral("update colaborador set col_geratarefa = ? where col_codigo = 20"), {c.geraTarefa});
        if (c.idadeFilho > 0)
            dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, prt_codigo, "
                                        "dep_dtnascimento, dep_tipo) values (?, 1, 'FILHO', ?, ?, ?)"),
                         {Membro, c.parentesco, hoje.addYears(-c.idadeFilho), c.tipo});
        GeraTarefaCobrador(dm(), 1, Membro, 77, QStringLiteral("CARNÊ X - PR"));
        const QString fim = QString::fromLatin1(c.fim);
        if (fim.isEmpty()) {
            EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa")), 0);
            continue;
        }
        QSqlQuery q = dm().executa(QStringLiteral("select tar_descricao, rpg_codigo, pes_codigo, tar_tipo, col_codigo, "
                                                  "tar_microloggerou, tar_hrcriacao from tarefa"));
        ASSERT_TRUE(q.next());
        // The check also proves the absence of the asterisk: a text ending in "PR*" does not end
        // in "PR".
        EXPECT_TRUE(q.value(0).toString().endsWith(fim)) << qPrintable(q.value(0).toString());
        EXPECT_EQ(q.value(1).toInt(), 77);
        EXPECT_EQ(q.value(2).toInt(), Membro);
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_EQ(q.value(4).toInt(), 21);
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("3 - CAIXA"));
        // Five characters, the size of an hour and minutes with a separator. The hour itself
        // depends on the moment of the run and is not compared.
        EXPECT_EQ(q.value(6).toString().size(), 5);
    }
}

// The members stored before the billing day had a column of its own get the
// day each one chose: from his last billing-day change or booklet typed by
// hand while his next due date agrees with it, else from that date (a
// shorter month's last day standing for the later day of his latest fee in
// a 31-day month); none where nothing tells it.
TEST(DiaDeCobrancaGuardado, AtualizacaoPreencheODiaQueCadaUmEscolheu)
{
    // Opens a database as it stood before the column for the billing day existed. The members are
    // put in first and the upgrade is run over them, so what is tested is the filling of the
    // column and not the screens.
    teste::BancoAntigo antigo(265);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    struct Evento {
        const char *evento, *texto, *tela;
    };
    const Evento troca10para30{"TROCADO DIA DE COBRANÇA", "DE 10 PARA 30", "FrmTrocaDiaCobranca"};
    struct Caso {
        const char *nome;
        QDate proximo;
        QList<Evento> eventos;
        QList<QDate> mensalidades;
        QVariant dia;  // null: none
    };
    // Makes n monthly dates on a given day, cut to the end of shorter months. Two lists are added
    // together in one case to show a booklet that drifted from the 30th to the 28th.
    const auto mensais = [](const QDate &primeira, int n, int dia) {
        QList<QDate> r;
        for (int i = 0; i < n; ++i) r << VencimentoNoDia(primeira, i, dia);
        return r;
    };
    // A booklet typed by hand counts as a choice of day, an automatic one does not: the member
    // drifted to the 28th gets back the 30 he typed. A base of 28/02 after a change to 30 still
    // means 30, but a base on the 5th means 5. Without events, 30/04 with March on the 31st gives
    // 31, and with March on the 30th gives 30. An unreadable change leaves the day of the next due
    // date.
    const Caso casos[] = {
        {"10 para 30 com janeiro retido no dia 10", {2027, 2, 28},
         {{"MENSALIDADE GERADA", "QTDE DE PARCELAS : 12\rPRIMEIRO VCTO : 10/02/2026\rGERAR TAXA DE ADESÃO : NÃO",
           "FrmGerarParcela"},
          troca10para30},
         mensais({2026, 2, 10}, 12, 10), 30},
        {"carnê automático antigo que ficou no dia 28", {2027, 1, 28},
         {{"MENSALIDADE GERADA", "QTDE DE PARCELAS : 12\rPRIMEIRO VCTO : 30/01/2025", "FrmGerarParcela"},
          {"MENSALIDADE GERADA", "QTDE DE PARCELAS : 12\rPRIMEIRO VCTO : 28/02/2026", "CARNÊ AUTOMATICO"}},
         mensais({2025, 1, 30}, 13, 30) + mensais({2026, 2, 28}, 11, 28), 30},
        {"31 para 30 que o carnê levou ao 31", {2027, 7, 31},
         {{"TROCADO DIA DE COBRANÇA", "DE 31 PARA 30", "FrmTrocaDiaCobranca"}}, mensais({2026, 7, 31}, 12, 31), 30},
        {"vencimento digitado no cadastro depois da troca", {2027, 5, 15}, {troca10para30}, mensais({2026, 5, 30}, 12, 30),
         15},
        {"carnê à mão no fim de fevereiro depois da troca", {2027, 5, 28},
         {troca10para30, {"MENSALIDADE GERADA", "PRIMEIRO VCTO : 28/02/2027", "FrmGerarParcela"}},
         mensais({2027, 2, 28}, 3, 28), 30},
        {"carnê à mão noutro dia depois da troca", {2027, 6, 5},
         {troca10para30, {"MENSALIDADE GERADA", "PRIMEIRO VCTO : 05/03/2027", "FrmGerarParcela"}},
         mensais({2027, 3, 5}, 3, 5), 5},
        {"sem evento, 30/04 e março no dia 31", {2027, 4, 30}, {}, mensais({2026, 4, 30}, 12, 31), 31},
        {"sem evento, 30/04 e março no dia 30", {2027, 4, 30}, {}, mensais({2026, 4, 30}, 12, 30), 30},
        {"sem evento, 28/02 e tudo no dia 28", {2027, 2, 28}, {}, mensais({2026, 2, 28}, 12, 28), 28},
        {"sem evento nem vencimento", {}, {}, mensais({2026, 5, 10}, 12, 31), 31},
        {"sem vencimento e só meses curtos", {}, {}, {QDate(2027, 4, 30)}, 30},
        {"texto de dia ilegível", {2027, 3, 7}, {{"TROCADO DIA DE COBRANÇA", "DE 05 PARA xx", "F"}}, {}, 7},
        {"nada que diga", {}, {}, {}, QVariant()},
    };
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia) values (1, 'MATRIZ')"));
        qint64 codigo = 0, serie = 0, evento = 0;
        // The member's code is the position of the case in the table, starting at 1. The checking
        // loop counts the same way, so both have to go through the cases in the same order.
        for (const Caso &c : casos) {
            ++codigo;
            dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo, pes_dtvencimento) "
                                      "values (?, 1, ?, 1, ?)"),
                       {codigo, QString::fromUtf8(c.nome).left(100), c.proximo.isValid() ? QVariant(c.proximo) : QVariant(QMetaType::fromType<QDate>())});
            for (const Evento &e : c.eventos)
                dm.executa(QStringLiteral("insert into pessoaevento (pev_codigo, pes_codigo, pev_data, pev_evento, "
                                          "pev_texto, pev_tela) values (?, ?, current_date, ?, ?, ?)"),
                           {++evento, codigo, QString::fromUtf8(e.evento), QString::fromUtf8(e.texto),
                            QString::fromUtf8(e.tela)});
            ++serie;
            int parcela = 0;
            for (const QDate &d : c.mensalidades)
                dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                          "rpg_dtvencimento, rpg_dtcobranca, rpg_valor, emp_codigo) "
                                          "values (?, ?, 1, 1, ?, ?, ?, 89.90, 1)"),
                           {serie, ++parcela, codigo, d, d});
        }
        // A supplier is no member: he has no billing day.
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_dtvencimento) "
                                  "values (1, 2, 'FORNECEDOR', '2027-04-30')"));
        // The data has to be confirmed before the upgrade starts, which works on the stored rows.
        t.confirma();
    }
    const ResultadoMigracao r = antigo.atualiza();
    ASSERT_TRUE(r.ok()) << r.erro.toStdString() << " " << r.instrucao.toStdString();
    qint64 codigo = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q = dm.executa(QStringLiteral("select pes_diacobranca from pessoa where pes_codigo = ? and pes_natureza = 1"),
                                 {++codigo});
        ASSERT_TRUE(q.next());
        // Checked before the value, because a null read as an integer gives 0 and would be
        // reported as a wrong day instead of a missing one.
        EXPECT_EQ(q.value(0).isNull(), c.dia.isNull());
        if (!c.dia.isNull()) {
            EXPECT_EQ(q.value(0).toInt(), c.dia.toInt());
        }
    }
    // The supplier has code 1, the same as the first member, who gets day 30. His own row must
    // stay null although he has a next due date, so the upgrade has to go by nature as well as by
    // code.
    QSqlQuery q = dm.executa(QStringLiteral("select pes_diacobranca from pessoa where pes_codigo = 1 and pes_natureza = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    // A day outside the month is refused by the column itself.
    EXPECT_THROW(dm.executa(QStringLiteral("update pessoa set pes_diacobranca = 32 where pes_codigo = 1")), ErroBanco);
}

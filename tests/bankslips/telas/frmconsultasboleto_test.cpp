// The slip-number look-up and the daily due list offscreen: messages, the
// grid, the footer, the printed list and the names the menu opens them by.

#include "cliqueusuario.h"
#include "fixtureemissao.h"

#include "bankslips/telas/frmconsultanossonumero.h"
#include "bankslips/telas/frmvencimentodiarioboleto.h"
#include "bankslips/telas/telasremessa.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"
#include "finance/recebimentomensalidade.h"
#include "finance/telas/frmrecmensalidade.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velkor;
using namespace velkor::teste;

namespace {
class TelasConsultaBoleto : public FixtureEmissao {
protected:
    void SetUp() override
    {
        FixtureEmissao::SetUp();
        sql("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'VELKOR MATRIZ', 'MATRIZ')");
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        respostaPergunta = BotaoSim;
    }
    void numerado(qint64 serie, qint64 pessoa, const QDate &venc, const char *numero)
    {
        aberto(serie, 1, pessoa, venc, QString::fromLatin1(numero), 1);
        sql("update recpag set emp_codigo = 1 where rpg_codigo = ?", {serie});
    }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
};
}  // namespace

TEST_F(TelasConsultaBoleto, NossoNumeroLevaAoAssociado)
{
    numerado(100, 501, QDate(2021, 3, 10), "321");  // BRUNO has no collector nor company
    TFrmConsultaAssociadoNossoNumero f(nullptr);
    EXPECT_TRUE(f.btGravar->isHidden());
    f.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(), NossoNumeroVazio);
    f.edNossoNumero->setText(QStringLiteral("0321"));
    f.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(), AssociadoNaoEncontrado);
    EXPECT_EQ(f.stResultado->rowCount(), 0);
    f.edNossoNumero->setText(QStringLiteral("321"));
    f.btBuscarClick();
    ASSERT_EQ(f.stResultado->rowCount(), 1);
    EXPECT_EQ(f.stResultado->item(0, 0)->text(), QStringLiteral("1501"));
    EXPECT_EQ(f.stResultado->item(0, 4)->text(), QStringLiteral("CONTRATO ATIVO"));
    EXPECT_EQ(f.stResultado->item(0, 7)->text(), QStringLiteral("10/03/2021"));
    EXPECT_EQ(f.stResultado->item(0, 8)->text(), QStringLiteral("50,00"));
}

TEST_F(TelasConsultaBoleto, VencimentoDiarioGradeRodapeEImpressao)
{
    const QDate hoje = QDate::currentDate();
    numerado(100, 500, hoje, "1");
    numerado(101, 500, hoje.addDays(5), "2");
    numerado(102, 501, hoje.addDays(-2), "3");

    TFrmVencimentoDiarioBoleto f(nullptr);
    EXPECT_EQ(f.cbEmpresa->count(), 1);
    EXPECT_EQ(f.cbConta->count(), 2);
    f.btImprimirClick();
    EXPECT_EQ(ultimaMensagem(), SemTitulosParaImprimir);

    f.btBuscarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 3);
    using C = TFrmVencimentoDiarioBoleto;
    EXPECT_EQ(f.stTitulos->item(0, C::Contrato)->text(), QStringLiteral("1501"));
    EXPECT_EQ(f.stTitulos->item(0, C::Atraso)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.stTitulos->item(1, C::Atraso)->text(), QStringLiteral("0"));
    EXPECT_EQ(f.stTitulos->item(2, C::Atraso)->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.stTitulos->isColumnHidden(C::Titulo));
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f.lbQuantidade->text(), QStringLiteral("3"));

    relatorio::Documento doc;
    f.visualiza = [&](const relatorio::Documento &d, QWidget *) { doc = d; };
    f.btImprimirClick();
    ASSERT_FALSE(doc.paginas.empty());
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("-5")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Total pendente : 150,00")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Qtde de títulos : 3")));

    // One member only, then a filter that finds nothing.
    f.edAssociado->setText(QStringLiteral("1501"));
    f.edAssociadoExit();
    EXPECT_EQ(f.edNomeAssociado->text(), QStringLiteral("BRUNO COSTA"));
    f.btBuscarClick();
    EXPECT_EQ(f.stTitulos->rowCount(), 1);
    f.edDe->setText(formataData(hoje.addDays(10)));
    f.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(), SemTitulosNoFiltro);
    EXPECT_EQ(f.lbQuantidade->text(), QStringLiteral("0"));

    f.btSairClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Deseja sair da tela de vencimento diário ?"));
}

TEST_F(TelasConsultaBoleto, AlcancadasPeloNomeDoMenu)
{
    RegistraTelasRemessa();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmConsultaAssociadoNossoNumero")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmVencimentoDiarioBoleto")));
}

// A slip's bar code scanned into the fee receipt's "NN", or its digitable
// line typed or pasted there (as printed, with its dots and blanks), finds
// the title that slip is of: its number shown in
// "NN", its member brought as if his contract were typed. The code of the
// title of the Part's example (account 0057/12345, carteira 109, number
// 12345678, due 10/05/2020, 123,45) was worked out by hand, and so were
// those of numbers 12345679 (ANA's title 901, now due 10/06/2020 for 50,00:
// its slip was printed before it changed, which the cashier is told) and
// 12345680 (no title's). A code with a digit that does not add up, or of a
// slip no title here has, is told so, the focus back in "NN"; a slip number
// too long for any title finds none.
TEST_F(TelasConsultaBoleto, CodigoDoBoletoNoRecebimentoAchaOTitulo)
{
    RegistraTelasRemessa();
    aberto(900, 1, 500, QDate(2020, 5, 10), QStringLiteral("12345678"), 1);
    sql("update recpag set rpg_valor = 123.45 where rpg_codigo = 900");
    aberto(901, 1, 500, QDate(2020, 6, 10), QStringLiteral("12345679"), 1);
    struct Caso {
        const char *nome, *digitado;
        QString mensagem;  // what the cashier is told; none, for a slip found as it was printed
        bool colado = false;
        qint64 titulo = 900;  // the title found; 0: none
    };
    const Caso casos[] = {
        {"bar code", "34197825100000123451091234567800057123457000", {}},
        {"digitable line", "34191091233456780005671234570001782510000012345", {}},
        {"digitable line pasted", "34191.09123 34567.800056 71234.570001 7 82510000012345", {}, true},
        {"digitable line pasted from a document", "34191.09123\xa0" "34567.800056\t71234.570001\xa0" " 7 82510000012345 ", {},
         true},
        {"a digit misread", "34197825100000123451091234567800057123457001", financeiro::CodigoBoletoNaoConfere, false,
         0},
        {"a line mistyped", "34191091233456780005671234570001782510000012346", financeiro::CodigoBoletoNaoConfere, false,
         0},
        {"another slip, of a title changed since", "34199825100000123451091234567980057123457000",
         financeiro::BoletoAlterado.arg(QStringLiteral("o vencimento passou de 10/05/2020 para 10/06/2020 e o valor "
                                                       "passou de 123,45 para 50,00")),
         false, 901},
        {"a slip of no title", "34199825100000123451091234568060057123457000", financeiro::CodigoBoletoNaoEncontrado,
         false, 0},
        {"35 digits", "12345678901234567890123456789012345",
         QStringLiteral("Não foram encontradas parcelas para esse associado."), false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        TFrmRecMensalidade t(nullptr);
        ASSERT_TRUE(teste::MostraAtiva(&t));
        t.edNossoNumero->setFocus();
        if (c.colado) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.digitado));
            QTest::keyClick(t.edNossoNumero, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(t.edNossoNumero, QString::fromLatin1(c.digitado));
        }
        teste::CliqueDoUsuario(t.btBuscar);
        if (c.titulo == 0) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            EXPECT_TRUE(t.parcelas().empty());
            if (c.mensagem != QStringLiteral("Não foram encontradas parcelas para esse associado.")) {
                EXPECT_EQ(QApplication::focusWidget(), t.edNossoNumero);
            }
            continue;
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();
        } else {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
        ASSERT_EQ(t.parcelas().size(), 1u);
        EXPECT_EQ(t.parcelas()[0].codigo, c.titulo);
        EXPECT_EQ(t.edNossoNumero->text(), c.titulo == 900 ? QStringLiteral("12345678") : QStringLiteral("12345679"));
        EXPECT_EQ(t.edAssociado->text(), QStringLiteral("1500"));
        EXPECT_EQ(t.edNome->text(), QStringLiteral("ANA LIMA"));
    }
    // The slip-number look-up keeps such a text and finds no member for it.
    mensagens.clear();
    TFrmConsultaAssociadoNossoNumero f(nullptr);
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.edNossoNumero->setFocus();
    QTest::keyClicks(f.edNossoNumero, QStringLiteral("34197825100000123451091234567800057123457000"));
    teste::CliqueDoUsuario(f.btBuscar);
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(ultimaMensagem(), AssociadoNaoEncontrado);
    EXPECT_EQ(f.edNossoNumero->text(), QStringLiteral("34197825100000123451091234567800057123457000"));
    // Nor for a chat message pasted whole (the number's buffer ends inside
    // the "ç" of "Conceição").
    const QString conversa = QStringLiteral(
        "Ok: 34191.09123 01234.567890 12345.678901 2 98760000015000 — boleto da mensalidade de dezembro, titular "
        "Maria da Conceição Gonçalves, plano família");
    mensagens.clear();
    f.edNossoNumero->clear();
    f.edNossoNumero->insert(conversa);
    teste::CliqueDoUsuario(f.btBuscar);
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(ultimaMensagem(), AssociadoNaoEncontrado);
}

// A slip of each bank read in the fee receipt's "NN", as a bar code and as
// its digitable line: the title it was printed for is listed, also once the
// title was re-priced and given another due date (the cashier told so). Each code was
// worked out by hand from the bank's own rules for an account 0057-1 /
// 12345-7, due 10/01/2026 (factor 1322: the count starts again at 1000 on
// 22/02/2025, whose slip is the second) for 123,45.
TEST_F(TelasConsultaBoleto, CodigoDoBoletoDeCadaBancoAchaOSeuTitulo)
{
    RegistraTelasRemessa();
    struct Caso {
        int indiceBanco;
        const char *carteira, *convenio, *numero, *codigo, *linha;
        QDate vencimento = QDate(2026, 1, 10);
    };
    const Caso casos[] = {
        {4, "109", nullptr, "12345678", "34193132200000123451091234567800057123457000",
         "34191.09123 34567.800056 71234.570001 3 13220000012345"},
        {4, "109", nullptr, "12345678", "34192100000000123451091234567800057123457000",
         "34191.09123 34567.800056 71234.570001 2 10000000012345", QDate(2025, 2, 22)},
        {3, "09", nullptr, "12345678", "23791132200000123450057090001234567800123450",
         "23790.05701 90001.234567 78001.234505 1 13220000012345"},
        {1, "17", "1234567", "89", "00195132200000123450000001234567000000008917",
         "00190.00009 01234.567004 00000.089177 5 13220000012345"},
        {2, "14", nullptr, "1", "10494132200000123450123457000100040000000010",
         "10490.12345 57000.100040 00000.000109 4 13220000012345"},
        {9, "101", nullptr, "1234567", "03391132200000123459001234500000123456790101",
         "03399.00128 34500.000129 34567.901011 1 13220000012345"},
        {8, "1", nullptr, "212345", "74891132200000123451126212345400570112345100",
         "74891.12628 12345.400571 01123.451005 1 13220000012345"},
        {7, "1", nullptr, "1234567", "75691132200000123451005701012345712345670001",
         "75691.00576 01012.345714 23456.700014 1 13220000012345"},
    };
    int conta = 10;
    for (const Caso &c : casos) {
        ++conta;
        this->conta(conta, c.indiceBanco, c.carteira, c.convenio);
        const qint64 serie = 900 + conta;
        aberto(serie, 1, 500, c.vencimento, QString::fromLatin1(c.numero), conta);
        sql("update recpag set rpg_valor = 123.45 where rpg_codigo = ?", {serie});
        for (const char *lido : {c.codigo, c.linha}) {
            SCOPED_TRACE(lido);
            mensagens.clear();
            TFrmRecMensalidade t(nullptr);
            t.edNossoNumero->setText(QString::fromLatin1(lido));
            t.btBuscarClick();
            EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();
            ASSERT_EQ(t.parcelas().size(), 1u);
            EXPECT_EQ(t.parcelas()[0].codigo, serie);
            EXPECT_EQ(t.edNossoNumero->text(), QString::fromLatin1(c.numero));
        }
        sql("update recpag set rpg_valor = 130, rpg_dtvencimento = ? where rpg_codigo = ?",
            {c.vencimento.addMonths(1), serie});
        mensagens.clear();
        TFrmRecMensalidade t(nullptr);
        t.edNossoNumero->setText(QString::fromLatin1(c.codigo));
        t.btBuscarClick();
        ASSERT_EQ(t.parcelas().size(), 1u) << ultimaMensagem().toStdString();
        EXPECT_EQ(t.parcelas()[0].codigo, serie);
        EXPECT_EQ(ultimaMensagem(),
                  financeiro::BoletoAlterado.arg(QStringLiteral("o vencimento passou de %1 para %2 e o valor passou de "
                                                                "123,45 para 130,00")
                                                     .arg(formataData(c.vencimento), formataData(c.vencimento.addMonths(1)))));
        // Two rows' accounts share their bank data: the next row's slip is its own title's alone.
        sql("delete from recpag where rpg_codigo = ?", {serie});
    }
}

// A code is never taken for a title it may not be of. Accounts 1 and 2 share
// their bank data (341, 0057-1, 12345-7, carteira 109): ANA's and BRUNO's
// titles numbered 12345678 by each, due the same day for the same value,
// print the same code, and the cashier is asked whose it is, as for a slip
// number of two members. A register of the same bank account with another
// carteira (175) prints another code for the same number. A title already
// paid lists nothing to receive, never another title of its member, and is
// told to be paid.
TEST_F(TelasConsultaBoleto, CodigoDeBoletoNaoEscolheOTituloSozinho)
{
    RegistraTelasRemessa();
    conta(3, 4, "175");
    const QDate vencimento(2026, 1, 10);
    aberto(910, 1, 500, vencimento, QStringLiteral("12345678"), 1);
    aberto(911, 1, 501, vencimento, QStringLiteral("12345678"), 2);
    aberto(912, 1, 503, vencimento, QStringLiteral("12345678"), 3);
    aberto(913, 1, 500, vencimento.addMonths(1), QStringLiteral("12345680"), 1);
    sql("update recpag set rpg_valor = 123.45 where rpg_codigo in (910, 911, 912, 913)");
    const QString carteira109 = QStringLiteral("34193132200000123451091234567800057123457000");
    const QString carteira175 = QStringLiteral("34199132200000123451751234567810057123457000");
    const auto escolheDaTela = TFrmRecMensalidade::EscolheDono;
    struct Caso {
        const char *nome;
        QString codigo;
        int escolha;  // the cashier's pick among those shown; -1 gives up
        QStringList mostrados;
        QList<qint64> listados;
    };
    const Caso casos[] = {
        {"ANA's", carteira109, 0, {"1500 - ANA LIMA - CONTA CONTA 1", "1501 - BRUNO COSTA - CONTA CONTA 2"}, {910}},
        {"BRUNO's", carteira109, 1, {"1500 - ANA LIMA - CONTA CONTA 1", "1501 - BRUNO COSTA - CONTA CONTA 2"}, {911}},
        {"given up", carteira109, -1, {"1500 - ANA LIMA - CONTA CONTA 1", "1501 - BRUNO COSTA - CONTA CONTA 2"}, {}},
        {"carteira 175", carteira175, 0, {}, {912}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList mostrados;
        TFrmRecMensalidade::EscolheDono = [&](QWidget *, const QStringList &opcoes) {
            mostrados = opcoes;
            return c.escolha;
        };
        mensagens.clear();
        TFrmRecMensalidade t(nullptr);
        t.edNossoNumero->setText(c.codigo);
        t.btBuscarClick();
        EXPECT_EQ(mostrados, c.mostrados);
        QList<qint64> listados;
        for (const auto &p : t.parcelas()) listados << p.codigo;
        EXPECT_EQ(listados, c.listados);
    }
    // ANA's title paid: her slip's code lists nothing, not her next title.
    sql("delete from recpag where rpg_codigo in (910, 911)");
    sql("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, rpg_dtemissao, "
        "rpg_dtvencimento, rpg_valor, rpg_vlrpago, rpg_dtbaixa, rpg_nossonumero, cta_codigo) "
        "values (920, 1, 1, 1, 1, 500, '2021-01-01', ?, 123.45, 123.45, '2026-01-09', '12345678', 1)",
        {vencimento});
    TFrmRecMensalidade::EscolheDono = [](QWidget *, const QStringList &) {
        ADD_FAILURE() << "one title carries the code";
        return -1;
    };
    mensagens.clear();
    TFrmRecMensalidade t(nullptr);
    t.edNossoNumero->setText(carteira109);
    t.btBuscarClick();
    EXPECT_TRUE(t.parcelas().empty());
    EXPECT_EQ(ultimaMensagem(), financeiro::BoletoPago.arg(QStringLiteral("12345678"), QStringLiteral("10/01/2026"),
                                                           QStringLiteral("09/01/2026")));
    TFrmRecMensalidade::EscolheDono = escolheDaTela;
}

// The slip of the Part's example (title 900 of ANA, number 12345678 on
// account 1, printed due 10/05/2020 for 123,45) read into "NN" as its bar
// code finds its own title whoever the screen shows: printed before the
// title changed (re-priced, a new due date), it is found by the number its
// code carries and the cashier is told what changed; with BRUNO looked up,
// the slip is told to be another member's and ANA's title is listed; with
// "Associado" cleared, it is found untold.
TEST_F(TelasConsultaBoleto, CodigoDoBoletoAchaOSeuTituloMesmoMudadoOuDeOutroAssociado)
{
    RegistraTelasRemessa();
    aberto(900, 1, 500, QDate(2020, 5, 10), QStringLiteral("12345678"), 1);
    aberto(901, 1, 501, QDate(2020, 5, 10), QStringLiteral("7001"), 2);
    const QString codigo = QStringLiteral("34197825100000123451091234567800057123457000");
    const QString bruno = QStringLiteral("BRUNO COSTA");
    struct Caso {
        const char *nome;
        double valor;
        QDate vencimento;
        const char *mostrado;  // the contract typed before; "-": typed, then cleared
        QStringList mensagens;
    };
    const QString mudou = financeiro::BoletoAlterado;
    const Caso casos[] = {
        {"as printed", 123.45, QDate(2020, 5, 10), nullptr, {}},
        {"re-priced", 130.00, QDate(2020, 5, 10), nullptr, {mudou.arg(QStringLiteral("o valor passou de 123,45 para 130,00"))}},
        {"new due date", 123.45, QDate(2020, 6, 10), nullptr,
         {mudou.arg(QStringLiteral("o vencimento passou de 10/05/2020 para 10/06/2020"))}},
        {"both", 130.00, QDate(2020, 6, 10), nullptr,
         {mudou.arg(QStringLiteral("o vencimento passou de 10/05/2020 para 10/06/2020 e o valor passou de 123,45 para "
                                   "130,00"))}},
        {"ANA shown", 123.45, QDate(2020, 5, 10), "1500", {}},
        {"BRUNO shown", 123.45, QDate(2020, 5, 10), "1501",
         {financeiro::NossoNumeroDeOutroAssociado.arg(QStringLiteral("12345678"), bruno)}},
        {"BRUNO shown, re-priced", 130.00, QDate(2020, 5, 10), "1501",
         {financeiro::NossoNumeroDeOutroAssociado.arg(QStringLiteral("12345678"), bruno),
          mudou.arg(QStringLiteral("o valor passou de 123,45 para 130,00"))}},
        {"BRUNO cleared", 123.45, QDate(2020, 5, 10), "-", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("update recpag set rpg_valor = ?, rpg_dtvencimento = ? where rpg_codigo = 900", {c.valor, c.vencimento});
        TFrmRecMensalidade t(nullptr);
        if (c.mostrado) {
            t.edAssociado->setText(qstrcmp(c.mostrado, "-") == 0 ? QStringLiteral("1501") : QString::fromLatin1(c.mostrado));
            t.edAssociadoExit();
            t.btBuscarClick();
            ASSERT_FALSE(t.parcelas().empty());
            if (qstrcmp(c.mostrado, "-") == 0) {
                t.edAssociado->clear();
                t.edAssociadoExit();
                EXPECT_TRUE(t.edNome->text().isEmpty());
            }
        }
        mensagens.clear();
        t.edNossoNumero->setText(codigo);
        t.btBuscarClick();
        QStringList ditas;
        for (const auto &m : mensagens) ditas << m.first;
        EXPECT_EQ(ditas, c.mensagens);
        ASSERT_EQ(t.parcelas().size(), 1u);
        EXPECT_EQ(t.parcelas()[0].codigo, 900);
        EXPECT_EQ(t.parcelas()[0].valor, Money::fromDouble(c.valor));
        EXPECT_EQ(t.edNossoNumero->text(), QStringLiteral("12345678"));
        EXPECT_EQ(t.edAssociado->text(), QStringLiteral("1500"));
        EXPECT_EQ(t.edNome->text(), QStringLiteral("ANA LIMA"));
    }
}

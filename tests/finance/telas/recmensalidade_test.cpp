// The monthly-fee receipt screen offscreen: a full receipt by cash and
// cheque with its receipt and the automatic booklet, the booklet barcode,
// the totals that allow "Receber", the discount option, an instalment
// settled elsewhere meanwhile, the paid list's reprint and authentication,
// and the clinic's single-title mode.

#include "caixateste.h"
#include "cliqueusuario.h"
#include "telasteste.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "finance/carteiracheques.h"
#include "finance/conciliacao.h"
#include "finance/reciborecebimento.h"
#include "finance/recebimentomensalidade.h"
#include "finance/telas/frmpclvlrbaixa.h"
#include "finance/telas/frmrecmensalidade.h"
#include "members/carnependente.h"
#include "members/parcelas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class RecMensalidade : public teste::ComTelas<teste::ComCaixa> {
protected:
    void SetUp() override
    {
        ComTelas::SetUp();
        // The receipts that go out are recorded here instead of printed.
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &d, const relatorio::DestinoImpressao &o) {
            impressos.push_back({texto(d), o});
        });
        sessao().InfoEmp.Emp_qtdeViaRecibo = 1;
        auto &c = sessao().InfoCfg;
        c.Cfg_ImpReciboRec = 1;
        c.Cfg_DescontoRec = 0;
        c.Cfg_PclRecebimento = 11;
        c.Cfg_QtdePclAut = 2;
        sessao().InfoUsuario.Usr_ImpAposRecebimento = 1;
        sessao().InfoUsuario.Usr_Comissao = *Taxa::fromBr(u"5,00");
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        relatorio::DefineSaidaTela({});
        TFrmRecMensalidade::ExibeDialogo = [](QDialog &d) { return d.exec(); };
        ComTelas::TearDown();
    }
    // The member typed and left, then "Buscar".
    void busca(TFrmRecMensalidade &t, const QString &contrato = QStringLiteral("5010"))
    {
        t.edAssociado->setText(contrato);
        t.edAssociadoExit();
        t.btBuscarClick();
    }
    // A slip number typed in "NN", then "Buscar", with only its own messages kept.
    void buscaNossoNumero(TFrmRecMensalidade &t, const char *numero)
    {
        mensagens.clear();
        t.edNossoNumero->setText(QString::fromLatin1(numero));
        t.btBuscarClick();
    }
    void meio(TFrmRecMensalidade &t, const QString &forma, const char *v, bool dadosCheque = false)
    {
        t.cbFpgto->setCurrentText(forma);
        t.edVlrPago->setText(QString::fromUtf8(v));
        if (dadosCheque) {
            t.edBanco->setText(QStringLiteral("001"));
            t.edAgencia->setText(QStringLiteral("1234"));
            t.edConta->setText(QStringLiteral("55"));
            t.edNcheque->setText(QStringLiteral("000777"));
            t.edVencimento->setText(QStringLiteral("10/03/2026"));
        }
        t.btIncluirClick();
    }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }

    static QString texto(const relatorio::Documento &d)
    {
        QStringList t;
        for (const auto &p : d.paginas) t << p.textos();
        return t.join(u'\n');
    }
    struct Emitido {
        QString texto;
        relatorio::DestinoImpressao destino;
    };
    std::vector<Emitido> impressos;
};

TEST_F(RecMensalidade, TresParcelasEmDinheiroEChequeComReciboECarneAutomatico)
{
    exec("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'LOJA')");
    exec("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'P', 89.90)");
    exec("update pessoa set pla_codigo = 1, pes_qtdepcl = 12 where pes_codigo = 10 and pes_natureza = 1");
    TFrmRecMensalidade t(nullptr);
    busca(t);
    ASSERT_EQ(t.parcelas().size(), 3u);
    EXPECT_EQ(t.lbPendente->text(), QStringLiteral("269,70"));
    for (int i = 0; i < 3; ++i) t.marca(i);
    EXPECT_EQ(t.lbSelecionado->text(), QStringLiteral("269,70"));
    meio(t, QStringLiteral("DINHEIRO"), "100,00");
    EXPECT_FALSE(t.btReceber->isEnabled());
    meio(t, QStringLiteral("CHEQUE"), "169,70", true);
    ASSERT_TRUE(t.btReceber->isEnabled());
    t.btReceberClick();

    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(),
                            [](const auto &m) { return m.first == MensalidadesRecebidas; }));
    const qint64 codigo = valor("select max(bxa_codigo) from baixa").toLongLong();
    EXPECT_EQ(valor("select count(*) from baixa where bxa_codigo = ? and bxa_vlrcomissao > 0", {codigo}).toInt(), 3);
    EXPECT_EQ(valor("select count(*) from bancocaixa where bxa_codigo = ?", {codigo}).toInt(), 2);
    EXPECT_EQ(valor("select count(*) from bancocaixacheque").toInt(), 1);
    EXPECT_EQ(valor("select first 1 bcx_historico from bancocaixa").toString(),
              QStringLiteral("5010 REF. 10/01/2026, 20/01/2026, 10/02/2026 MARIA"));
    // 89,90 + 99,80 + 80,00 at 5%: 4,50 + 4,99 + 4,00.
    EXPECT_EQ(Money::fromVariant(valor("select sum(bxa_vlrcomissao) from baixa")), mt("13,49"));
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_TRUE(impressos[0].texto.contains(QStringLiteral("A importância de: 269,70"))) << impressos[0].texto.toStdString();
    EXPECT_TRUE(impressos[0].texto.contains(QStringLiteral("Recebi de: MARIA")));
    EXPECT_EQ(impressos[0].destino.copias, 1);
    EXPECT_FALSE(impressos[0].destino.visualizar);
    // No monthly fee left open: the next booklet was generated.
    EXPECT_EQ(valor("select count(*) from recpag where pes_codigo = 10 and rpg_origem = 30").toInt(), 12);
    // The screen is ready for the next member.
    EXPECT_TRUE(t.parcelas().empty());
    EXPECT_TRUE(t.edAssociado->text().isEmpty());
    EXPECT_FALSE(t.btReceber->isEnabled());
}

// Two different cheques and a card in three instalments, each typed with
// "Incluir": each is a line of the grid and a movement of its own, the
// cheques each in the portfolio with what the cashier typed, the card's
// instalments each in the card control on its own due date.
TEST_F(RecMensalidade, DoisChequesEUmCartaoEmTresVezesFicamComoDigitados)
{
    exec("update conta set cta_disponiveluso = 1 where cta_codigo = 1");
    TFrmRecMensalidade t(nullptr);
    busca(t);
    ASSERT_EQ(t.parcelas().size(), 3u);
    for (int i = 0; i < 3; ++i) t.marca(i);
    const QDate mes = QDate(Hoje.year(), Hoje.month(), 10).addMonths(1);
    const struct {
        const char *forma, *valor, *banco, *agencia, *conta, *numero;
        QDate vencimento;
    } meios[] = {{"CHEQUE", "89,90", "001", "1234", "99887", "000123", mes},
                 {"CHEQUE", "80,00", "237", "0555", "12345", "850001", mes.addMonths(1)},
                 {"CARTAO", "33,27", "", "", "", "4444", mes},
                 {"CARTAO", "33,27", "", "", "", "4444", mes.addMonths(1)},
                 {"CARTAO", "33,26", "", "", "", "4444", mes.addMonths(2)}};
    for (const auto &m : meios) {
        t.cbFpgto->setCurrentText(QString::fromLatin1(m.forma));
        t.edVlrPago->setText(QString::fromLatin1(m.valor));
        t.edBanco->setText(QString::fromLatin1(m.banco));
        t.edAgencia->setText(QString::fromLatin1(m.agencia));
        t.edConta->setText(QString::fromLatin1(m.conta));
        t.edNcheque->setText(QString::fromLatin1(m.numero));
        t.edVencimento->setText(formataData(m.vencimento));
        t.btIncluirClick();
    }
    ASSERT_EQ(t.meios().size(), 5u);
    EXPECT_EQ(t.stFinanceiro->rowCount(), 5);
    EXPECT_EQ(t.stFinanceiro->item(1, 1)->text(), QStringLiteral("80,00"));
    EXPECT_EQ(t.stFinanceiro->item(4, 6)->text(), formataData(mes.addMonths(2)));
    ASSERT_TRUE(t.btReceber->isEnabled());
    t.btReceberClick();
    ASSERT_TRUE(std::any_of(mensagens.begin(), mensagens.end(),
                            [](const auto &m) { return m.first == MensalidadesRecebidas; }));

    // The portfolio lists both cheques as typed.
    QStringList cheques;
    for (const ChequeCarteira &c : BuscaCheques(dm(), {}))
        cheques << QStringList{c.banco, c.agencia, c.contaCheque, c.numero, c.valor.toBr(),
                               c.vencimento.toString(Qt::ISODate)}
                       .join(u' ');
    EXPECT_EQ(cheques, (QStringList{"001 1234 99887 000123 89,90 " + mes.toString(Qt::ISODate),
                                    "237 0555 12345 850001 80,00 " + mes.addMonths(1).toString(Qt::ISODate)}));
    // The card control lists each instalment on its own due date.
    QStringList cartoes;
    for (const MovimentoCartao &c : BuscaCartoesNaoConciliados(dm(), {}))
        cartoes << c.documento + u' ' + c.valor.toBr() + u' ' + c.vencimento.toString(Qt::ISODate);
    EXPECT_EQ(cartoes, (QStringList{"4444 33,27 " + mes.toString(Qt::ISODate),
                                    "4444 33,27 " + mes.addMonths(1).toString(Qt::ISODate),
                                    "4444 33,26 " + mes.addMonths(2).toString(Qt::ISODate)}));
}

// A booklet the member is due but cannot have (no plan): after the receipt
// the cashier is told whose and why, in an alert, and the member stays due.
TEST_F(RecMensalidade, CarneQueNaoPodeSerGeradoApareceAoCaixaEOMembroFicaPendente)
{
    exec("update pessoa set pla_codigo = null, pes_qtdepcl = 12 where pes_codigo = 10 and pes_natureza = 1");
    TFrmRecMensalidade t(nullptr);
    busca(t);
    ASSERT_EQ(t.parcelas().size(), 3u);
    for (int i = 0; i < 3; ++i) t.marca(i);
    meio(t, QStringLiteral("DINHEIRO"), "269,70");
    ASSERT_TRUE(t.btReceber->isEnabled());
    t.btReceberClick();

    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, ErroParcelamentoAutomatico +
                                          QStringLiteral("\nContrato 5010 (MARIA): O associado não possui plano.\n") +
                                          CarnesFicamPendentes);
    EXPECT_EQ(mensagens.back().second, MsgAlerta);
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 3);
    EXPECT_EQ(valor("select count(*) from recpag where pes_codigo = 10 and rpg_origem = 30").toInt(), 0);
    EXPECT_EQ(valor("select count(*) from carnependente where pes_codigo = 10").toInt(), 1);
    EXPECT_TRUE(t.parcelas().empty());
}

// Every amount on screen reads as the user types it: "1.078,80", never "1078.80".
TEST_F(RecMensalidade, ValoresNaTelaNoFormatoBrasileiro)
{
    exec("update recpag set rpg_valor = 1078.80, rpg_vlrpendente = 1078.80 where rpg_codigo = 900 and rpg_parcela = 1");
    TFrmRecMensalidade t(nullptr);
    EXPECT_EQ(t.lbPendente->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.lbSelecionado->text(), QStringLiteral("0,00"));
    busca(t);
    ASSERT_EQ(t.parcelas().size(), 3u);
    EXPECT_EQ(t.lbPendente->text(), QStringLiteral("1.258,60"));
    t.marca(0);
    EXPECT_EQ(t.lbSelecionado->text(), QStringLiteral("1.078,80"));
    // Every money cell of the row, the hidden commission ones included (5% of 1.078,80).
    QStringList celulas;
    for (int c = 0; c < t.stMensalidade->columnCount(); ++c)
        celulas << (t.stMensalidade->item(0, c) ? t.stMensalidade->item(0, c)->text() : QString());
    EXPECT_TRUE(celulas.contains(QStringLiteral("1.078,80"))) << celulas.join(u'|').toStdString();
    EXPECT_TRUE(celulas.contains(QStringLiteral("5,00"))) << celulas.join(u'|').toStdString();
    EXPECT_TRUE(celulas.contains(QStringLiteral("53,94"))) << celulas.join(u'|').toStdString();
    for (const QString &c : celulas) EXPECT_FALSE(c.contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")))) << c.toStdString();
    meio(t, QStringLiteral("DINHEIRO"), "1.000,00");
    meio(t, QStringLiteral("DINHEIRO"), "78,80");
    ASSERT_EQ(t.stFinanceiro->rowCount(), 1);
    EXPECT_EQ(t.stFinanceiro->item(0, 1)->text(), QStringLiteral("1.078,80"));
    meio(t, QStringLiteral("CHEQUE"), "0,01", true);  // above the total: refused, the cell stays
    EXPECT_EQ(t.stFinanceiro->item(0, 1)->text(), QStringLiteral("1.078,80"));
}

TEST_F(RecMensalidade, CodigoDeBarrasDoCarneListaEMarcaSoAquelaParcela)
{
    exec("update recpag set rpg_barras = '9870000900023' where rpg_codigo = 900 and rpg_parcela = 2");
    TFrmRecMensalidade t(nullptr);
    t.edAssociado->setText(QStringLiteral("9870000900023"));
    t.edAssociadoExit();
    EXPECT_EQ(t.edAssociado->text(), QStringLiteral("5010"));
    ASSERT_EQ(t.parcelas().size(), 1u);
    EXPECT_EQ(t.parcelas()[0].parcela, 2);
    EXPECT_TRUE(t.parcelas()[0].marcada);
    EXPECT_EQ(t.totalSelecionado(), mt("99,80"));
}

// A slip number typed with no member on screen finds its instalment and
// brings its member (name, contract, code) as if his contract were typed.
TEST_F(RecMensalidade, NossoNumeroSemAssociadoAchaOTituloESeuMembro)
{
    exec("update recpag set rpg_nossonumero = '0000123' where rpg_codigo = 900 and rpg_parcela = 2");
    TFrmRecMensalidade t(nullptr);
    t.edNossoNumero->setText(QStringLiteral("0000123"));
    t.btBuscarClick();
    ASSERT_EQ(t.parcelas().size(), 1u) << ultimaMensagem().toStdString();
    EXPECT_EQ(t.parcelas()[0].codigo, 900);
    EXPECT_EQ(t.parcelas()[0].parcela, 2);
    EXPECT_EQ(t.parcelas()[0].nome, QStringLiteral("MARIA"));
    EXPECT_EQ(t.parcelas()[0].contrato, QStringLiteral("5010"));
    EXPECT_EQ(t.edNome->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.edAssociado->text(), QStringLiteral("5010"));
    EXPECT_EQ(t.codigoAssociado(), 10);

    // A number no title carries finds nothing.
    TFrmRecMensalidade outra(nullptr);
    outra.edNossoNumero->setText(QStringLiteral("9999999"));
    outra.btBuscarClick();
    EXPECT_TRUE(outra.parcelas().empty());
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não foram encontradas parcelas para esse associado."));
    EXPECT_EQ(outra.codigoAssociado(), 0);
}

// A slip number names its own title whoever the screen shows. With JOAO
// looked up, MARIA's number typed in "NN" is told to be another member's and
// her instalment is listed, with her name; clearing "Associado" takes the
// name and the listing away, and the number then finds her title untold. A
// number of two other members asks whose it is, and giving up leaves nobody
// shown. A slip number whose titles are all settled says the slip is paid,
// with the instalment's due date and the day it was settled.
TEST_F(RecMensalidade, NossoNumeroEDoSeuTituloEDizSeFoiPago)
{
    exec("update recpag set rpg_nossonumero = '0000123' where rpg_codigo = 900 and rpg_parcela = 2");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (13, 1, 'JOAO', 5013, 1)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_nossonumero) values (904, 1, 1, 1, 13, '2026-01-10', 10.00, '0000777')");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtemissao, "
         "rpg_dtvencimento, rpg_valor, rpg_vlrpago, rpg_dtbaixa, rpg_nossonumero) "
         "values (905, 1, 1, 1, 13, '2025-12-01', '2025-12-10', 10.00, 10.00, '2025-12-08', '0000555')");

    TFrmRecMensalidade t(nullptr);
    busca(t, QStringLiteral("5013"));
    ASSERT_EQ(t.parcelas().size(), 1u);
    buscaNossoNumero(t, "0000123");
    EXPECT_EQ(ultimaMensagem(), NossoNumeroDeOutroAssociado.arg(QStringLiteral("0000123"), QStringLiteral("JOAO")));
    ASSERT_EQ(t.parcelas().size(), 1u);
    EXPECT_EQ(t.parcelas()[0].codigo, 900);
    EXPECT_EQ(t.parcelas()[0].parcela, 2);
    EXPECT_EQ(t.edNome->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.edAssociado->text(), QStringLiteral("5010"));
    EXPECT_EQ(t.codigoAssociado(), 10);

    // "Associado" cleared: nobody is shown; the number finds its title untold.
    t.edAssociado->clear();
    t.edAssociadoExit();
    EXPECT_TRUE(t.edNome->text().isEmpty());
    EXPECT_EQ(t.codigoAssociado(), 0);
    EXPECT_TRUE(t.parcelas().empty());
    busca(t, QStringLiteral("5013"));
    t.edAssociado->clear();
    t.edAssociadoExit();
    buscaNossoNumero(t, "0000123");
    EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();
    ASSERT_EQ(t.parcelas().size(), 1u);
    EXPECT_EQ(t.parcelas()[0].codigo, 900);

    // A number of MARIA's and of JOAO's, with a third member shown. The
    // cashier is asked whose it is; giving up leaves nobody shown and nothing
    // listed, nothing of the member shown before.
    exec("update recpag set rpg_nossonumero = '0000888' where rpg_codigo = 901");
    exec("update recpag set rpg_nossonumero = '0000888' where rpg_codigo = 904");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (14, 1, 'PAULO', 5014, 1)");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor) values (906, 1, 1, 1, 14, '2026-01-10', 15.00)");
    const auto escolheDaTela = TFrmRecMensalidade::EscolheDono;
    QStringList mostradas;
    TFrmRecMensalidade::EscolheDono = [&](QWidget *, const QStringList &opcoes) {
        mostradas = opcoes;
        return -1;
    };
    TFrmRecMensalidade v(nullptr);
    busca(v, QStringLiteral("5014"));
    ASSERT_EQ(v.parcelas().size(), 1u);
    buscaNossoNumero(v, "0000888");
    TFrmRecMensalidade::EscolheDono = escolheDaTela;
    EXPECT_EQ(ultimaMensagem(), NossoNumeroDeOutroAssociado.arg(QStringLiteral("0000888"), QStringLiteral("PAULO")));
    EXPECT_EQ(mostradas, (QStringList{QStringLiteral("5010 - MARIA"), QStringLiteral("5013 - JOAO")}));
    EXPECT_TRUE(v.parcelas().empty());
    EXPECT_TRUE(v.edNome->text().isEmpty());
    EXPECT_TRUE(v.edAssociado->text().isEmpty());
    EXPECT_EQ(v.codigoAssociado(), 0);

    // JOAO's own paid slip, with him shown and with nobody shown.
    for (const bool comJoao : {true, false}) {
        SCOPED_TRACE(comJoao);
        TFrmRecMensalidade p(nullptr);
        if (comJoao) busca(p, QStringLiteral("5013"));
        buscaNossoNumero(p, "0000555");
        EXPECT_TRUE(p.parcelas().empty());
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(ultimaMensagem(),
                  BoletoPago.arg(QStringLiteral("0000555"), QStringLiteral("10/12/2025"), QStringLiteral("08/12/2025")));
    }
}

const QString MensagemDeConversa = QStringLiteral(
    "Ok: 34191.09123 01234.567890 12345.678901 2 98760000015000 — boleto da mensalidade de dezembro, titular "
    "Maria da Conceição Gonçalves, plano família");

// What a cashier may put in "NN" that is longer than any slip number: a
// text of 35 digits (or a page of them, or a chat message about a slip,
// pasted) finds no title, as a number no title carries; a slip's bar code (44 digits) or digitable line (47),
// with no slip module to read it, is no slip of this program. Each is told in its words, the focus back
// in "NN", never the database's refusal of the search.
TEST_F(RecMensalidade, TextoMaiorQueONossoNumeroNaoAbreErro)
{
    struct Caso {
        const char *nome;
        QString digitado;
        QString mensagem;
        bool focoNoNN;
        bool colado = false;  // pasted, not typed
    };
    const Caso casos[] = {
        {"35 digits", QString(35, u'7'), QStringLiteral("Não foram encontradas parcelas para esse associado."), false},
        {"a page of digits pasted", QString(5000, u'7'),
         QStringLiteral("Não foram encontradas parcelas para esse associado."), false, true},
        {"bar code", QStringLiteral("34197825100000123451091234567800057123457000"), CodigoBoletoNaoEncontrado, true},
        {"digitable line", QStringLiteral("34191091233456780005671234570001782510000012345"), CodigoBoletoNaoEncontrado,
         true},
        // A chat message about a slip: the number's buffer ends inside the
        // "ç" of "Conceição" in the first, between letters in the second.
        {"a chat message pasted", MensagemDeConversa, QStringLiteral("Não foram encontradas parcelas para esse associado."),
         false, true},
        {"a chat message pasted, one letter more", QStringLiteral("*") + MensagemDeConversa,
         QStringLiteral("Não foram encontradas parcelas para esse associado."), false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        TFrmRecMensalidade t(nullptr);
        ASSERT_TRUE(teste::MostraAtiva(&t));
        t.edNossoNumero->setFocus();
        if (c.colado) t.edNossoNumero->insert(c.digitado);
        else QTest::keyClicks(t.edNossoNumero, c.digitado);
        EXPECT_EQ(t.edNossoNumero->text(), c.digitado) << "the field takes it whole";
        teste::CliqueDoUsuario(t.btBuscar);
        EXPECT_EQ(ultimaMensagem().toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(t.parcelas().empty());
        EXPECT_EQ(t.codigoAssociado(), 0);
        if (c.focoNoNN) {
            EXPECT_EQ(QApplication::focusWidget(), t.edNossoNumero);
        }
    }
}

// A slip number that titles of two members (of two slip accounts) carry is
// never taken for one of them silently: the cashier is shown both and the
// one she picks is listed, with only that account's title; giving up lists
// nothing.
TEST_F(RecMensalidade, NossoNumeroDeDoisMembrosPedeAEscolha)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (21, 'BANCO A', 1)");
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (22, 'BANCO B', 1)");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (13, 1, 'JOAO', 5013, 1)");
    exec("update recpag set rpg_nossonumero = '0000126', cta_codigo = 22 where rpg_codigo = 900 and rpg_parcela = 2");
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
         "rpg_valor, rpg_nossonumero, cta_codigo) values (904, 1, 1, 1, 13, '2026-01-10', 10.00, '0000126', 21)");
    struct Caso {
        int escolha;  // -1: the cashier gives up
        qint64 membro;
        qint64 titulo;
    };
    const Caso casos[] = {{1, 13, 904}, {0, 10, 900}, {-1, 0, 0}};
    const auto escolheDaTela = TFrmRecMensalidade::EscolheDono;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escolha);
        QStringList mostradas;
        TFrmRecMensalidade::EscolheDono = [&](QWidget *, const QStringList &opcoes) {
            mostradas = opcoes;
            return c.escolha;
        };
        TFrmRecMensalidade t(nullptr);
        t.edNossoNumero->setText(QStringLiteral("0000126"));
        t.btBuscarClick();
        EXPECT_EQ(mostradas, (QStringList{QStringLiteral("5010 - MARIA - CONTA BANCO B"),
                                          QStringLiteral("5013 - JOAO - CONTA BANCO A")}));
        EXPECT_EQ(t.codigoAssociado(), c.membro);
        if (c.titulo == 0) {
            EXPECT_TRUE(t.parcelas().empty());
            continue;
        }
        ASSERT_EQ(t.parcelas().size(), 1u);
        EXPECT_EQ(t.parcelas()[0].codigo, c.titulo);
    }
    TFrmRecMensalidade::EscolheDono = escolheDaTela;
}

TEST_F(RecMensalidade, ReceberSoQuandoOsTotaisConferem)
{
    TFrmRecMensalidade t(nullptr);
    busca(t);
    // Overdue rows in red once two or more are listed.
    EXPECT_EQ(t.stMensalidade->item(0, 1)->foreground().color(), QColor(Qt::red));
    t.marca(0);  // 89,90
    meio(t, QStringLiteral("DINHEIRO"), "50,00");
    meio(t, QStringLiteral("DINHEIRO"), "39,89");
    ASSERT_EQ(t.meios().size(), 1u);
    EXPECT_EQ(t.meios()[0].valor, mt("89,89"));
    EXPECT_EQ(t.stFinanceiro->rowCount(), 1);
    EXPECT_FALSE(t.btReceber->isEnabled());
    meio(t, QStringLiteral("DINHEIRO"), "0,01");
    EXPECT_TRUE(t.btReceber->isEnabled());
    // Deleting the means row brings the total back.
    t.stFinanceiro->setCurrentCell(0, 0);
    t.excluiMeio();
    EXPECT_EQ(t.totalRecebido(), Money{});
    EXPECT_FALSE(t.btReceber->isEnabled());
    // Without a desk of the day nothing is received.
    meio(t, QStringLiteral("DINHEIRO"), "89,90");
    sessao().InfoUsuario.Usr_CaiCodigo = -1;
    t.btReceberClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O Caixa do dia %1 ainda não foi aberto.").arg(formataData(Hoje)));
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 0);
}

// With the discount option the values dialog comes first: cancelled, the row
// stays unmarked; confirmed, it is marked, and the title's earlier discount
// is not written again as this settlement's.
TEST_F(RecMensalidade, OpcaoDeDescontoPassaPeloDialogoDeValores)
{
    sessao().InfoCfg.Cfg_DescontoRec = 1;
    exec("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa) "
         "values (gen_id(gen_baixa, 1), 900, 1, -1, 10.00, 5.00, current_date)");
    bool confirma = false;
    TFrmRecMensalidade::ExibeDialogo = [&confirma](QDialog &d) {
        if (confirma) static_cast<TFrmPclVlrBaixa &>(d).btSelecionarClick();
        return d.result();
    };
    TFrmRecMensalidade t(nullptr);
    busca(t);
    ASSERT_EQ(t.parcelas()[0].codigo, 900);
    const Money pendente = t.parcelas()[0].pendente;
    EXPECT_EQ(pendente, mt("79,90"));
    t.marca(0);
    EXPECT_FALSE(t.parcelas()[0].marcada);
    confirma = true;
    t.marca(0);
    ASSERT_TRUE(t.parcelas()[0].marcada);
    EXPECT_EQ(t.stMensalidade->item(0, 13)->text(), QStringLiteral("79,90"));
    meio(t, QStringLiteral("DINHEIRO"), "79,90");
    t.btReceberClick();
    EXPECT_EQ(Money::fromVariant(valor("select bxa_desconto from baixa where bxa_valor = 79.90")), Money{});
    EXPECT_EQ(Money::fromVariant(valor("select rpg_vlrpendente from recpag where rpg_codigo = 900 and rpg_parcela = 1")),
              Money{});
}

TEST_F(RecMensalidade, ParcelaBaixadaEmOutraEstacaoDepoisDaBusca)
{
    TFrmRecMensalidade t(nullptr);
    busca(t);
    t.marca(0);
    meio(t, QStringLiteral("DINHEIRO"), "89,90");
    auto outra = banco().outraConexao();
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(*outra, l).ok());
    t.btReceberClick();
    EXPECT_EQ(ultimaMensagem(), ParcelaNaoPendente.arg(1).arg(900));
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 1);
    EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa")), mt("89,90"));
    EXPECT_TRUE(t.parcelas().empty());
    EXPECT_TRUE(impressos.empty());
}

// "Recibo" says it printed only when the receipt went out: printed, or
// printed or saved from the preview the user's "VISUALIZAR" opens.
TEST_F(RecMensalidade, ReciboSoDizImpressoQuandoSai)
{
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    relatorio::DefineDesvioImpressao({});
    struct Caso {
        const char *nome;
        int copias;
        int visualizar;      // the user's receipts setting: 1 "VISUALIZAR"
        bool saidaInstalada;  // none: no preview nor printer in this session
        bool saiu;            // what the preview or printer answers
        bool sucesso;
    };
    const Caso casos[] = {
        {"impressa", 1, 0, true, true, true},
        {"duas vias", 2, 0, true, true, true},
        {"sem vias", 0, 0, true, true, false},
        {"sem impressora", 1, 0, false, true, false},
        {"impressora nada imprimiu", 1, 0, true, false, false},
        {"visualizada e salva", 1, 1, true, true, true},
        {"visualizada e fechada", 1, 1, true, false, false},
        {"visualizada sem vias e salva", 0, 1, true, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().InfoEmp.Emp_qtdeViaRecibo = c.copias;
        sessao().InfoUsuario.Usr_PreviewRemRecAut = c.visualizar;
        std::vector<relatorio::DestinoImpressao> pedidos;
        if (c.saidaInstalada)
            relatorio::DefineSaidaTela([&](const relatorio::Documento &, const relatorio::DestinoImpressao &o, QWidget *) {
                pedidos.push_back(o);
                return c.saiu;
            });
        else
            relatorio::DefineSaidaTela({});
        TFrmRecMensalidade t(nullptr);
        t.cbTipo->setCurrentIndex(1);
        busca(t);
        ASSERT_FALSE(t.parcelas().empty());
        t.stMensalidade->setCurrentCell(0, 1);
        t.btReciboClick();
        EXPECT_EQ(ultimaMensagem(), c.sucesso ? ReciboImpresso : ReciboNaoImpresso);
        if (!pedidos.empty()) {
            EXPECT_EQ(pedidos[0].visualizar, c.visualizar == 1);
            EXPECT_EQ(pedidos[0].copias, c.copias);
        }
        EXPECT_EQ(pedidos.size(), c.saidaInstalada && (c.copias > 0 || c.visualizar == 1) ? 1u : 0u);
    }
}

TEST_F(RecMensalidade, PagasReimprimeEAutentica)
{
    Liquidacao l = recebimento({{900, 1}, {901, 1}});
    l.meios = {dinheiro(mt("169,90"))};
    qint64 codigo = 0;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, &codigo).ok());
    QTemporaryDir pasta;
    const QString impressora = pasta.filePath(QStringLiteral("lpt1"));
    sessao().InfoUsuario.Usr_MiniImpressora = impressora;

    TFrmRecMensalidade t(nullptr);
    t.cbTipo->setCurrentIndex(1);
    EXPECT_TRUE(t.btRecibo->isEnabled());
    EXPECT_FALSE(t.pnRecebimento->isEnabled());
    busca(t);
    ASSERT_EQ(t.parcelas().size(), 2u);
    t.stMensalidade->setCurrentCell(0, 1);
    t.btReciboClick();
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_TRUE(impressos[0].texto.contains(QStringLiteral("A importância de: 169,90"))) << impressos[0].texto.toStdString();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Recibo impresso com sucesso."));

    t.btAutentClick();
    QFile f(impressora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString linha = QString::fromLatin1(f.readAll()).trimmed();
    const qint64 titulo = t.parcelas()[0].codigo;
    const QRegularExpression formato(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}\\d\\d:\\d\\d:\\d\\d%1%2%3$")
                                         .arg(titulo)
                                         .arg(QRegularExpression::escape(t.parcelas()[0].valor.toBr()))
                                         .arg(3));
    EXPECT_TRUE(formato.match(linha).hasMatch()) << linha.toStdString();

    // At most the last 12 paid.
    for (int i = 1; i <= 14; ++i)
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_valor, rpg_vlrpago, rpg_dtbaixa, rpg_dtvencimento) "
                                    "values (?, 1, 1, 1, 10, 0, 0, ?, ?)"),
                     {2000 + i, Hoje.addDays(-i), Hoje.addDays(-i)});
    t.btBuscarClick();
    EXPECT_EQ(t.parcelas().size(), 12u);
}

TEST_F(RecMensalidade, MembroNaoEncontradoOuDeOutraCarteira)
{
    TFrmRecMensalidade t(nullptr);
    t.edAssociado->setText(QStringLiteral("9999"));
    t.edAssociadoExit();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Associado não encontrado."));
    t.btBuscarClick();
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("Selecione um associado ou digite um nosso número, para efetuar o recebimento."));
    sessao().InfoUsuario.Usr_BxCarteira = 1;
    t.edAssociado->setText(QStringLiteral("5010"));
    t.edAssociadoExit();
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("Esse associado não pertence a sua carteira, por favor entre em contato com a gerência."));
    EXPECT_TRUE(t.edAssociado->text().isEmpty());
}

TEST_F(RecMensalidade, ModoDeUmTituloDaClinica)
{
    TFrmRecMensalidade t(nullptr);
    t.setSQLAuxConsulta(QStringLiteral("901"), QStringLiteral("5010"), QStringLiteral("CONSULTA DR. JOSE"));
    ASSERT_EQ(t.parcelas().size(), 1u);
    EXPECT_TRUE(t.parcelas()[0].marcada);
    EXPECT_FALSE(t.edAssociado->isEnabled());
    meio(t, QStringLiteral("CARTAO"), "80,00");
    EXPECT_TRUE(t.meios().empty());  // a card needs its number and due date
    t.cbFpgto->setCurrentText(QStringLiteral("CARTAO"));
    t.edVlrPago->setText(QStringLiteral("80,00"));
    t.edNcheque->setText(QStringLiteral("4444"));
    t.edVencimento->setText(QStringLiteral("10/03/2026"));
    t.btIncluirClick();
    t.btReceberClick();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_historico, bcx_tipo, bcx_conta, bcx_ncheque from bancocaixa"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CONSULTA DR. JOSE"));
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("4444"));
    EXPECT_EQ(valor("select count(*) from recpag where rpg_origem = 30").toInt(), 0);
}

}  // namespace

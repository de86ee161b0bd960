// The return screens offscreen: the import opened from the cash-desk
// movements' "Boleto", its grid, totals and statement; a file without paid
// titles or with bad lines leaves "Importar" off; a second file starts from
// zero; the status update from the menu.

#include "fixtureretorno.h"

#include "bankslips/telas/frmatualizarsituacaotitulo.h"
#include "bankslips/telas/frmretornobanco.h"
#include "bankslips/telas/telasremessa.h"
#include "core/base/mensagem.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"
#include "finance/estornocaixa.h"
#include "finance/telas/frmmovcaixa.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

using namespace velkor;
using namespace velkor::retorno;
using velkor::teste::FixtureRetorno;

namespace {

using C = TFrmRetornoPadrao;

class TelasRetorno : public FixtureRetorno {
protected:
    void SetUp() override
    {
        FixtureRetorno::SetUp();
        respostaPergunta = BotaoSim;
    }
    // The bytes saved as a file of that name in the test's folder.
    QString arquivo(const QByteArray &dados, const QString &nome = QString::fromLatin1(Arquivo))
    {
        const QString caminho = banco().pasta() + u'/' + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return caminho;
    }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    static QString celula(const TZNStg *g, int l, int c) { return g->item(l, c) ? g->item(l, c)->text() : QString(); }
};

TEST_F(TelasRetorno, ImportaPeloBotaoBoletoDoCaixa)
{
    RegistraTelasRemessa();
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    TFrmMovCaixa caixa(nullptr);
    ASSERT_TRUE(caixa.btBoleto->isEnabled());
    EXPECT_EQ(caixa.stLancamentos->rowCount(), 0);

    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFrmRetornoBanco *>(QApplication::activeModalWidget());
        if (!f) return;
        viu = true;
        f->escolheArquivo = [&](QWidget *) { return caminho; };
        f->btLocalizar->click();
        EXPECT_TRUE(f->btGravar->isEnabled());
        f->btGravar->click();
        EXPECT_EQ(ultimaMensagem(), RetornoImportado);
        EXPECT_EQ(f->stTitulos->rowCount(), 0);
        EXPECT_TRUE(f->lbConta->text().isEmpty());
        EXPECT_FALSE(f->btGravar->isEnabled());
        f->btCancelar->click();
    });
    caixa.btBoleto->click();
    ASSERT_TRUE(viu);
    // The movements are read again: the two credits are in the desk, and the
    // bank's charge on title 700 as the debit of the office's cost.
    EXPECT_EQ(caixa.stLancamentos->rowCount(), 3);
    EXPECT_EQ(quantos("select count(*) from baixa where cai_codigo = 1 and rpg_codigo in (700, 702)"), 2);
    EXPECT_EQ(quantos("select count(*) from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo "
                      "where b.cai_codigo = 1 and r.rpg_tipo = 0"),
              1);
}

// Through the screens: the return imported from the desk's "Boleto", Maria's
// receipt reversed with "Estornar" (the question names the bank's charge on
// it, and the charge leaves the list with the receipt), and a renamed copy of
// the file imported again: the desk lists the same three movements and
// totals as after the first import, one charge among them.
TEST_F(TelasRetorno, EstornoNoCaixaLevaATarifaECopiaLancaUmaVez)
{
    RegistraTelasRemessa();
    // Reversals at this desk ask no manager's password.
    auto &linhaCaixa = sessao().TabelaPermissao[17];
    const QString antes = linhaCaixa;
    const auto restaura = qScopeGuard([&] { linhaCaixa = antes; });
    linhaCaixa = QStringLiteral("10") + QString(28, u'0');
    TFrmMovCaixa caixa(nullptr);
    const auto importa = [&](const QString &nome) {
        const QString caminho = arquivo(teste::fixtureBoleto(Arquivo), nome);
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<TFrmRetornoBanco *>(QApplication::activeModalWidget());
            if (!f) return;
            f->escolheArquivo = [&](QWidget *) { return caminho; };
            f->btLocalizar->click();
            f->btGravar->click();
            EXPECT_EQ(ultimaMensagem(), RetornoImportado);
            f->btCancelar->click();
        });
        caixa.btBoleto->click();
    };
    importa(QString::fromLatin1(Arquivo));
    ASSERT_EQ(caixa.stLancamentos->rowCount(), 3);
    const QString total = caixa.lbTotal->text();
    const Money tarifa = Money::fromVariant(campo("select rpg_valor from recpag where rpg_tipo = 0"));
    ASSERT_GT(tarifa, Money{});

    int linha = -1;
    for (int i = 0; i < caixa.stLancamentos->rowCount(); ++i)
        if (celula(caixa.stLancamentos, i, 2).contains(QStringLiteral("MARIA DA SILVA")) &&
            celula(caixa.stLancamentos, i, 3) == QStringLiteral("C"))
            linha = i;
    ASSERT_GE(linha, 0);
    caixa.stLancamentos->setCurrentCell(linha, 0);
    caixa.btEstornarClick();
    const auto pergunta = std::find_if(mensagens.begin(), mensagens.end(),
                                       [](const auto &m) { return m.first.startsWith(QStringLiteral("Confirma estorno")); });
    ASSERT_NE(pergunta, mensagens.end());
    EXPECT_TRUE(pergunta->first.endsWith(financeiro::TarifaEstornadaJunto.arg(tarifa.toBr()))) << qPrintable(pergunta->first);
    EXPECT_EQ(ultimaMensagem(), financeiro::LancamentoEstornado);
    EXPECT_EQ(caixa.stLancamentos->rowCount(), 1);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0"), 0);

    importa(QStringLiteral("COPIA.RET"));
    EXPECT_EQ(caixa.stLancamentos->rowCount(), 3);
    EXPECT_EQ(caixa.lbTotal->text(), total);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0"), 1);
}

// Ana Pereira's fee 1236 was absorbed by renegotiation 950 before the bank
// received its slip: the grid names the renegotiation, the heading under it
// names her, the fee and the bank's credit, and after the import, which
// settles the rest of the file, the same heading is shown before the grid
// is emptied; her fee stays as it was.
TEST_F(TelasRetorno, RenegociadoPagoNoBancoTemOSeuAviso)
{
    sql("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 702");
    TFrmRetornoBanco f(nullptr);
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 2, C::Cliente), QStringLiteral("TÍTULO RENEGOCIADO (RENEG 950) - ANA PEREIRA"));
    EXPECT_EQ(celula(f.stTitulos, 2, C::Situacao), PagoRenegociado);
    EXPECT_TRUE(f.lbSemValor->text().startsWith(CabecalhoRenegociados)) << qPrintable(f.lbSemValor->text());
    EXPECT_TRUE(f.lbSemValor->text().contains(QStringLiteral("ANA PEREIRA (contrato 1602)")));
    // No chart account for the bank's charges in the configuration: where they go.
    EXPECT_TRUE(f.lbSemValor->text().contains(QStringLiteral("\"Plc. Tarifas Banco\" não está preenchido")))
        << qPrintable(f.lbSemValor->text());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    ASSERT_TRUE(f.btGravar->isEnabled());
    f.btGravarClick();
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(),
                            [](const auto &m) { return m.first.startsWith(CabecalhoRenegociados); }));
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 702"), 0);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 1);
}

// Slip 123 is also JOSE DE SOUZA's, open on register OUTRA, which the file
// cannot tell from ITAU: its payment (98,50) is listed as of a register that
// cannot be told and settled by neither. The footer says so and what the
// office does with it, and so does the message after the import, which
// settles the rest of the file, once the grid is emptied.
TEST_F(TelasRetorno, PagamentoSemContaDizOQueFazer)
{
    TituloRetorno(dm(), 710, 601, "123", 100.00, 3);
    const QString aviso = PagamentosSemConta.arg(1).arg(QStringLiteral("98,50"));
    TFrmRetornoBanco f(nullptr);
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Cliente), TituloDeContaIndefinida.arg(QStringLiteral("ITAU OU OUTRA")));
    EXPECT_TRUE(f.lbSemValor->text().contains(aviso)) << qPrintable(f.lbSemValor->text());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    ASSERT_TRUE(f.btGravar->isEnabled());
    mensagens.clear();
    f.btGravarClick();
    EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(), [&](const auto &m) { return m.first == aviso; }));
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (700, 710)"), 0);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 702"), 1);
}

TEST_F(TelasRetorno, GradeTotaisEExtrato)
{
    TFrmRetornoBanco f(nullptr);
    EXPECT_EQ(f.cbConta->count(), 2);
    EXPECT_EQ(f.cbConta->currentText(), QStringLiteral("ITAU"));
    EXPECT_EQ(f.stTitulos->columnCount(), 22);
    for (int c : {C::RpgCodigo, C::RpgParcela, C::CtaCodigo, C::MaxDesc, C::Col13, C::PesCodigo, C::EmpCodigo})
        EXPECT_TRUE(f.stTitulos->isColumnHidden(c)) << c;
    EXPECT_FALSE(f.btGravar->isEnabled());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("0,00"));

    f.btImprimirClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não existe arquivo importado para impressão."));

    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(f.edLocal->text(), caminho);
    EXPECT_EQ(celula(f.stTitulos, 0, C::NossoNumero), QStringLiteral("00000123"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Docto), QStringLiteral("DOC700"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Vencto), QStringLiteral("05/12/2026"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Valor), QStringLiteral("100,00"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::VlrPago), QStringLiteral("98,50"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Pagamento), QStringLiteral("10/12/2026"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Ocorrencia), QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Juros), QStringLiteral("3,50"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Contrato), QStringLiteral("1600"));
    EXPECT_EQ(celula(f.stTitulos, 3, C::Cliente), TituloNaoEncontrado);
    EXPECT_TRUE(celula(f.stTitulos, 3, C::Valor).isEmpty());
    EXPECT_TRUE(celula(f.stTitulos, 3, C::PesCodigo).isEmpty());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("2"));
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("188,40"));
    EXPECT_EQ(f.lbConta->text(), QStringLiteral("0057-1 / 12345-7 ITAU"));
    EXPECT_TRUE(f.btGravar->isEnabled());

    // The statement of the titles found: the paid 98,50 of a 100,00 fee shows -1,50.
    relatorio::Documento doc;
    f.visualiza = [&](const relatorio::Documento &d, QWidget *) { doc = d; };
    f.btImprimirClick();
    ASSERT_FALSE(doc.paginas.empty());
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Extrato consolidado do Retorno")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("MARIA DA SILVA")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("-1,50")));
    EXPECT_TRUE(doc.paginas[0].contem(QStringLiteral("Diferença")));
    EXPECT_EQ(f.impressao().size(), 3);

    // A second file in the same screen starts from zero: this one has no paid title.
    QList<QByteArray> linhas = teste::linhasFixture(Arquivo);
    teste::poe(linhas[1], 109, "02");
    teste::poe(linhas[3], 109, "02");
    const QString semPagos = arquivo(teste::juntaLinhas(linhas), QStringLiteral("sem_pagos.ret"));
    f.escolheArquivo = [&](QWidget *) { return semPagos; };
    f.btLocalizarClick();
    EXPECT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f.btGravar->isEnabled());
}

// Bradesco writes its credit in the paid field: Maria's 89,90 slip comes as
// 87,40 paid and 2,50 of charge. The grid's "Vlr.Pago" and the printed list
// show what she paid, 89,90, the charge apart, and no difference to her fee,
// as the total and the settlement do.
TEST_F(TelasRetorno, VlrPagoEODoAssociadoEATarifaAParte)
{
    sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
        "cta_carteira, cta_cnab, cta_cobranca) values (4, 'BRADESCO', 1, 1, 3, '1234-0', '1234567-0', '09', 1, '4567')");
    sql("create generator gen_retcta4");
    teste::TituloRetorno(dm(), 800, 600, "1", 89.90, 4);
    QList<QByteArray> linhas = teste::linhasFixture("237_retorno.ret");
    for (const auto &[posicao, texto] : std::vector<std::pair<int, QByteArray>>{{153, "0000000008990"},
                                                                                {176, "0000000000250"},
                                                                                {241, "0000000000000"},
                                                                                {254, "0000000008740"},
                                                                                {267, "0000000000000"}})
        teste::poe(linhas[1], posicao, texto);
    const QString caminho = arquivo(teste::juntaLinhas(linhas), QStringLiteral("237_retorno.ret"));

    TFrmRetornoBanco f(nullptr);
    f.cbConta->setCurrentIndex(f.cbConta->findText(QStringLiteral("BRADESCO")));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_GE(f.stTitulos->rowCount(), 1);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Valor), QStringLiteral("89,90"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::VlrPago), QStringLiteral("89,90"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Tarifa), QStringLiteral("2,50"));
    EXPECT_EQ(f.stTitulos->horizontalHeaderItem(C::Tarifa)->text(), QStringLiteral("Tarifa"));
    EXPECT_EQ(f.stTitulos->horizontalHeader()->visualIndex(C::Tarifa), C::VlrPago + 1);
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("89,90"));

    relatorio::Documento doc;
    f.visualiza = [&](const relatorio::Documento &d, QWidget *) { doc = d; };
    f.btImprimirClick();
    ASSERT_FALSE(doc.paginas.empty());
    const QStringList textos = doc.paginas[0].textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Tarifa")));
    EXPECT_TRUE(textos.contains(QStringLiteral("2,50")));
    EXPECT_TRUE(textos.contains(QStringLiteral("0,00")));
    EXPECT_FALSE(textos.contains(QStringLiteral("-2,50")));
    EXPECT_FALSE(textos.contains(QStringLiteral("87,40")));
}

TEST_F(TelasRetorno, LinhasRuinsSaoListadasENadaSeImporta)
{
    TFrmRetornoBanco f(nullptr);
    QList<QByteArray> linhas = teste::linhasFixture(Arquivo);
    teste::poe(linhas[1], 254, "00000000X9600");
    const QString caminho = arquivo(teste::juntaLinhas(linhas));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().second, MsgAlerta);
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("Linha 2: valor pago (254-266) não numérico")));
    EXPECT_FALSE(f.btGravar->isEnabled());

    // The same name again is refused before reading, once imported.
    f.escolheArquivo = [&](QWidget *) { return arquivo(teste::fixtureBoleto(Arquivo)); };
    f.btLocalizarClick();
    ASSERT_TRUE(f.btGravar->isEnabled());
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), RetornoImportado);
    f.btLocalizarClick();
    EXPECT_EQ(ultimaMensagem(), ArquivoJaImportadoMsg);
    EXPECT_EQ(f.stTitulos->rowCount(), 0);
    EXPECT_FALSE(f.btGravar->isEnabled());

    // A 409 return reports paid titles without a paid value: listed, not settled, and said so.
    const QByteArray dados409 = teste::fixtureBoleto("409_retorno.ret");
    TRLBRemessa leitor;
    ASSERT_TRUE(leitor.LerRetornoDados(dados409));
    int pago = -1;
    for (int i = 0; i < leitor.Titulos.Count() && pago < 0; ++i)
        if (leitor.Titulos.Items(i).Liquidado) pago = i;
    ASSERT_GE(pago, 0);
    sql("update recpag set rpg_nossonumero = ? where rpg_codigo = 701",
        {QString::number(leitor.Titulos.Items(pago).NossoNumero.toLongLong())});
    // No account is of bank 409 any more: one that names no bank reads it.
    sql("update conta set cta_banco = null where cta_codigo = 2");
    const QString caminho409 = arquivo(dados409, QStringLiteral("409.ret"));
    f.escolheArquivo = [&](QWidget *) { return caminho409; };
    f.btLocalizarClick();
    ASSERT_GT(f.stTitulos->rowCount(), pago);
    EXPECT_EQ(celula(f.stTitulos, pago, C::Situacao), PagoSemValor);
    EXPECT_EQ(f.lbSemValor->text(), AvisoPagoSemValor);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.btGravar->isEnabled());
}

// The first account comes chosen: a file of the other account read under it
// is refused with both accounts named, and nothing is listed nor importable;
// chosen, its own account reads it.
TEST_F(TelasRetorno, ArquivoDeOutraContaNaContaEscolhidaERecusado)
{
    sql("update conta set cta_conta = '54321-0' where cta_codigo = 3");
    TituloRetorno(dm(), 720, 601, "123", 100.00, 3);
    QList<QByteArray> linhas = teste::linhasFixture(Arquivo);
    teste::poe(linhas[0], 33, "54321");
    teste::poe(linhas[0], 38, "0");
    const QString caminho = arquivo(teste::juntaLinhas(linhas));

    TFrmRetornoBanco f(nullptr);
    ASSERT_EQ(f.cbConta->currentText(), QStringLiteral("ITAU"));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O arquivo de retorno não é da conta ITAU: no arquivo, conta 54321-0; na "
                                               "conta, conta 12345-7. Escolha a conta do arquivo e leia-o de novo; "
                                               "nada foi importado."));
    EXPECT_EQ(f.stTitulos->rowCount(), 0);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.btGravar->isEnabled());

    f.cbConta->setCurrentIndex(f.cbConta->findText(QStringLiteral("OUTRA")));
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Docto), QStringLiteral("DOC720"));
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.btGravar->isEnabled());
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), RetornoImportado);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 720"), 1);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 0);
}

// Accounts 2 and 3 are one Itaú register for the file, and Maria's title
// is account 3's: read in account 2, both screens name account 3 on her
// line, which neither settles nor marks; read in account 3, the import
// settles it and lists the line account 2 settled from the same file as
// settled there.
TEST_F(TelasRetorno, LinhaDeOutraContaNomeiaAContaNasDuasTelas)
{
    sql("update recpag set cta_codigo = 3 where rpg_codigo = 700");
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    const QString daOutra = QStringLiteral("TÍTULO DA CONTA OUTRA: LEIA O ARQUIVO NELA");

    TFrmAtualizarSituacaoTitulo s(nullptr);
    s.escolheArquivo = [&](QWidget *) { return caminho; };
    s.btLocalizarClick();
    ASSERT_EQ(s.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(s.stTitulos, 0, C::Cliente), daOutra);
    EXPECT_TRUE(celula(s.stTitulos, 0, C::Docto).isEmpty());

    TFrmRetornoBanco f(nullptr);
    ASSERT_EQ(f.cbConta->currentText(), QStringLiteral("ITAU"));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Cliente), daOutra);
    EXPECT_TRUE(celula(f.stTitulos, 0, C::Docto).isEmpty());
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), RetornoImportado);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 0);
    EXPECT_TRUE(campo("select rpg_ocoboleto from recpag where rpg_codigo = 700").isNull());

    f.cbConta->setCurrentIndex(f.cbConta->findText(QStringLiteral("OUTRA")));
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Docto), QStringLiteral("DOC700"));
    EXPECT_EQ(celula(f.stTitulos, 2, C::Cliente), QStringLiteral("TÍTULO JÁ BAIXADO NA CONTA ITAU POR ESTE RETORNO"));
    EXPECT_TRUE(celula(f.stTitulos, 2, C::Docto).isEmpty());
    // The printed list holds the titles of this register alone.
    ASSERT_EQ(f.impressao().size(), 1);
    EXPECT_EQ(f.impressao().at(0).codigo, 700);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("1"));
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), RetornoImportado);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (700, 702) and ret_codigo is not null"), 2);
}

// A file whose name the database cannot record is refused as it is read,
// with the remedy; "Importar" stays off, as no retry could pass. Renamed, it
// is read and imported.
TEST_F(TelasRetorno, NomeQueOBancoNaoGuardaPedeParaRenomear)
{
    TFrmRetornoBanco f(nullptr);
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo), QStringLiteral("retorno ✓.ret"));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    EXPECT_TRUE(ultimaMensagem().endsWith(QStringLiteral("Renomeie o arquivo sem esse caractere e leia-o novamente.")))
        << qPrintable(ultimaMensagem());
    EXPECT_EQ(f.stTitulos->rowCount(), 0);
    EXPECT_FALSE(f.btGravar->isEnabled());

    const QString renomeado = arquivo(teste::fixtureBoleto(Arquivo), QStringLiteral("retorno ok.ret"));
    f.escolheArquivo = [&](QWidget *) { return renomeado; };
    f.btLocalizarClick();
    ASSERT_TRUE(f.btGravar->isEnabled());
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), RetornoImportado);
}

// A renamed copy of an imported return lists its paid titles as settled by
// that return, leaves "Importar" off and keeps them out of the statement.
TEST_F(TelasRetorno, CopiaRenomeadaMostraTitulosJaBaixados)
{
    TFrmRetornoBanco f(nullptr);
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    f.btGravarClick();
    ASSERT_EQ(ultimaMensagem(), RetornoImportado);

    const QString copia = arquivo(teste::fixtureBoleto(Arquivo), QStringLiteral("COPIA.RET"));
    f.escolheArquivo = [&](QWidget *) { return copia; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Cliente), QStringLiteral("TÍTULO JÁ BAIXADO POR RETORNO ANTERIOR - MARIA DA SILVA"));
    EXPECT_EQ(celula(f.stTitulos, 0, C::Docto), QStringLiteral("DOC700"));
    EXPECT_EQ(celula(f.stTitulos, 2, C::Cliente), QStringLiteral("TÍTULO JÁ BAIXADO POR RETORNO ANTERIOR - ANA PEREIRA"));
    EXPECT_EQ(celula(f.stTitulos, 3, C::Cliente), TituloNaoEncontrado);
    EXPECT_EQ(f.lbTitulos->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.btGravar->isEnabled());
    EXPECT_EQ(f.impressao().size(), 1);
}

TEST_F(TelasRetorno, AtualizaSituacaoPeloMenu)
{
    RegistraTelasRemessa();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmAtualizarSituacaoTitulo")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmRetornoBanco")));
    baixaFora(702);
    TFrmAtualizarSituacaoTitulo f(nullptr);
    EXPECT_EQ(f.stTitulos->columnCount(), 17);
    const QString caminho = arquivo(teste::fixtureBoleto(Arquivo));
    f.escolheArquivo = [&](QWidget *) { return caminho; };
    f.btLocalizarClick();
    ASSERT_EQ(f.stTitulos->rowCount(), 4);
    EXPECT_EQ(celula(f.stTitulos, 0, C::Cliente), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(celula(f.stTitulos, 2, C::Cliente), QStringLiteral("TÍT. BAIXADO - ANA PEREIRA"));
    EXPECT_TRUE(celula(f.stTitulos, 2, C::Valor).isEmpty());
    EXPECT_EQ(celula(f.stTitulos, 3, C::Cliente), TituloNaoEncontrado);
    ASSERT_TRUE(f.btGravar->isEnabled());
    f.btGravarClick();
    EXPECT_EQ(campo("select rpg_ocoboleto from recpag where rpg_codigo = 701").toString(),
              QStringLiteral("02-ENTRADA CONFIRMADA"));
    EXPECT_TRUE(campo("select rpg_ocoboleto from recpag where rpg_codigo = 700").isNull());
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);
}

}  // namespace

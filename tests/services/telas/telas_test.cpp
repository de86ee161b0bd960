// The assistance-service screens offscreen: reachable from the menu and the
// lookups, a funeral typed through its record, its save meeting a receipt of
// the same moment, the list's refusals and printouts, the funeral home's
// editor, the death record screen and the deaths report.

#include "colavalor.h"
#include "emitidosteste.h"
#include "fixtureservicos.h"
#include "gravacaoemcurso.h"
#include "telas/itemnovo.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/components/memoformatado.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/visualizacao.h"
#include "services/telas/frmcadfuneral.h"
#include "services/telas/frmfuneral.h"
#include "services/telas/frmfuneraria.h"
#include "services/telas/frmlancafinanceiroemprestimo.h"
#include "services/telas/frminformarfalecimento.h"
#include "services/telas/frmrelobitosperiodo.h"
#include "services/falecimentos.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {
namespace {

class TelasServicos : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        RegistraTelasServicos();
    }
    // funeral() stored, in two instalments from 31/01/2026.
    DadosFuneral funeralEmDuasParcelas()
    {
        DadosFuneral f = funeral();
        f.parcelas = 2;
        EXPECT_TRUE(GeraParcelasFuneral(f.total, 2, QDate(2026, 1, 31), f.financeiro).ok());
        EXPECT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
        return f;
    }
    // The funeral home, the holder of contract 1500, the two products
    // (1.000,00) and the payer: all a funeral needs but its instalments.
    static void preencheFuneral(TFrmCadFuneral &tela)
    {
        tela.edFuneraria->edCodigo->setText(QStringLiteral("1"));
        tela.edFuneraria->busca();
        tela.edContrato->edCodigo->setText(QStringLiteral("1500"));
        tela.edContrato->busca();
        for (const char *produto : {"1", "2"}) {
            tela.edProduto->edCodigo->setText(QString::fromLatin1(produto));
            tela.edProduto->busca();
            tela.btAdicionarItemClick();
        }
        tela.edPagNome->setText(QStringLiteral("ANA"));
        tela.edPagCpf->setText(QStringLiteral("52998224725"));
        tela.edPagRg->setText(QStringLiteral("998877"));
        tela.edPagFone->setText(QStringLiteral("44999990000"));
    }
    DocumentosEmitidos emitidos;
    QStringList textos() const
    {
        QStringList r;
        for (const auto &m : mensagens) r << m.first;
        return r;
    }
};

TEST_F(TelasServicos, MenuELookupsAlcancamAsTelas)
{
    for (const char *alvo : {"TFrmFuneraria", "TFrmFuneral", "TFrmInformarFalecimento", "TFrmRelObitosPeriodo"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    EXPECT_TRUE(ConsultaF2Registrada(20));
}

TEST_F(TelasServicos, FuneralDigitadoNoCadastro)
{
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edFuneraria->edCodigo->setText(QStringLiteral("1"));
    tela.edFuneraria->busca();
    tela.edContrato->edCodigo->setText(QStringLiteral("1500"));
    tela.edContrato->busca();
    ASSERT_EQ(tela.cbFalecido->count(), 3) << "the holder and his two dependants";
    EXPECT_EQ(tela.edNome->text(), QStringLiteral("JOSE DA SILVA"));
    tela.cbFalecido->setCurrentIndex(tela.cbFalecido->findText(QStringLiteral("MARIA DA SILVA")));

    for (const char *produto : {"1", "2"}) {
        tela.edProduto->edCodigo->setText(QString::fromLatin1(produto));
        tela.edProduto->busca();
        ASSERT_TRUE(tela.btAdicionarItem->isEnabled()) << produto;
        tela.btAdicionarItemClick();
    }
    // The same product again is refused.
    tela.edProduto->edCodigo->setText(QStringLiteral("1"));
    tela.edProduto->busca();
    tela.btAdicionarItemClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Esse produto/serviço já está em sua lista.")));
    ASSERT_EQ(tela.itens().size(), 2);
    EXPECT_EQ(tela.edTotal->text(), QStringLiteral("1.000,00"));

    tela.cbFormaPgto->setCurrentIndex(1);
    tela.edParcelas->setText(QStringLiteral("3"));
    // A first due date its field refuses is named as such, not as one left empty.
    tela.edPrimeiroVencimento->setText(QStringLiteral("31/11/2026"));
    mensagens.clear();
    tela.btGerarParcelasClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Data inválida em \"")) &&
                mensagens[0].first.endsWith(QStringLiteral(": 31/11/2026.")))
        << mensagens[0].first.toStdString();
    EXPECT_TRUE(tela.parcelas().isEmpty());
    tela.edParcelas->setText(QStringLiteral("0"));
    tela.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
    tela.btGerarParcelasClick();
    EXPECT_TRUE(houveMensagem(SemQuantidadeParcelas)) << "no division by zero";
    tela.edParcelas->setText(QStringLiteral("3"));
    tela.btGerarParcelasClick();
    ASSERT_EQ(tela.parcelas().size(), 3);

    tela.edPagNome->setText(QStringLiteral("ANA"));
    tela.edPagCpf->setText(QStringLiteral("52998224725"));
    tela.edPagRg->setText(QStringLiteral("998877"));
    tela.edPagFone->setText(QStringLiteral("44999990000"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where pes_codigo = 500 and dep_codigo = 1 and "
                                   "ful_parcela = 3 and ful_fpgto = 1 and ful_total = 1000")),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 7 and rpg_origem = 4")), 3);

    // Read back in alter mode, the same lines.
    TFrmCadFuneral alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.cbFalecido->currentText(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(alt.itens().size(), 2);
    EXPECT_EQ(alt.parcelas().size(), 3);
    EXPECT_EQ(alt.edParcelas->text(), QStringLiteral("3")) << "loading keeps the stored count";
    EXPECT_EQ(alt.edPagCpf->text(), QStringLiteral("529.982.247-25"));
}

// "Terceirizado" marked on a stored funeral in three instalments leaves
// "Parcelas" alone; a row an earlier save left at 1 shows and stores the
// count of its instalments.
TEST_F(TelasServicos, TerceirizadoNaoVoltaAsParcelasParaUma)
{
    DadosFuneral f = funeral();
    f.formaPgto = 1;
    f.parcelas = 3;
    ASSERT_TRUE(GeraParcelasFuneral(f.total, 3, QDate(2026, 1, 31), f.financeiro).ok());
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
    for (const int gravada : {3, 1}) {
        SCOPED_TRACE(gravada);
        dm().executa(QStringLiteral("update funeral set ful_parcela = ?, ful_terceirizado = 0 where ful_codigo = ?"),
                     {gravada, f.codigo});
        TFrmCadFuneral tela(nullptr);
        tela.DefineModo(ModoCadastro::Alteracao, f.codigo);
        tela.show();
        EXPECT_EQ(tela.edParcelas->text(), QStringLiteral("3"));
        tela.cbTerceirizado->setCurrentIndex(1);
        EXPECT_EQ(tela.edParcelas->text(), QStringLiteral("3"));
        EXPECT_FALSE(tela.edParcelas->isReadOnly()) << "still \"A PRAZO\"";
        tela.btGravarClick();
        ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where ful_codigo = ? and ful_terceirizado = 1 and "
                                       "ful_parcela = 3"),
                        {f.codigo}),
                  1);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {f.serie}), 3);
    }
}

// Entering the instalment's "Valor" proposes what the lines still lack of
// the total, each time it is entered empty; a value typed is kept.
TEST_F(TelasServicos, ValorDaParcelaPropostoAoEntrarNoCampo)
{
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.edTotal->setText(QStringLiteral("1.000,00"));
    tela.pcFuneral->setCurrentIndex(1);
    const auto entra = [&] {
        tela.edVencimento->setFocus();
        tela.edValorParcela->setFocus();
        QApplication::processEvents();
    };
    entra();
    EXPECT_EQ(tela.edValorParcela->text(), QStringLiteral("1.000,00"));
    tela.edValorParcela->setText(QStringLiteral("400,00"));
    tela.edVencimento->setText(QStringLiteral("31/01/2026"));
    tela.btIncluirParcelaClick();
    ASSERT_EQ(tela.parcelas().size(), 1);
    entra();
    EXPECT_EQ(tela.edValorParcela->text(), QStringLiteral("600,00"));
    tela.edValorParcela->setText(QStringLiteral("100,00"));
    entra();
    EXPECT_EQ(tela.edValorParcela->text(), QStringLiteral("100,00"));
}

// The instalment entry ("Vencimento", "Valor") only adds a line: emptied
// and F5 pressed in it, the funeral is saved with the lines it has, and no
// message names the entry; lines that already pass the total (the discount
// raised after them) propose nothing, never a negative value.
TEST_F(TelasServicos, EntradaDaParcelaNaoImpedeGravarNemPropoeNegativo)
{
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    preencheFuneral(tela);
    tela.cbFormaPgto->setCurrentIndex(1);
    tela.edParcelas->setText(QStringLiteral("2"));
    tela.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
    tela.btGerarParcelasClick();
    ASSERT_EQ(tela.parcelas().size(), 2);
    mensagens.clear();

    // The discount typed on the first page; back on the instalments' page.
    const auto desconto = [&](const QString &texto) {
        tela.pcFuneral->setCurrentIndex(0);
        tela.edDesconto->setFocus(Qt::TabFocusReason);
        tela.edDesconto->selectAll();
        QTest::keyClicks(tela.edDesconto, texto);
        QTest::keyClick(tela.edDesconto, Qt::Key_Tab);
        tela.pcFuneral->setCurrentIndex(1);
    };
    // The discount raised after the lines: they pass the total by 100,00.
    desconto(QStringLiteral("100,00"));
    ASSERT_EQ(tela.edTotal->text(), QStringLiteral("900,00"));
    tela.edVencimento->setFocus();
    tela.edValorParcela->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tela.edValorParcela->text(), QStringLiteral("0,00")) << "nothing proposed, never -100,00";

    // The discount back to none; the entry emptied and F5 pressed in it.
    desconto(QStringLiteral("0"));
    ASSERT_EQ(tela.edTotal->text(), QStringLiteral("1.000,00"));
    tela.edValorParcela->setFocus();
    tela.edValorParcela->clear();
    mensagens.clear();
    QTest::keyClick(tela.edValorParcela, Qt::Key_F5);
    EXPECT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 7 and rpg_origem = 4")), 2);
}

// The messages of a number field that refuses what it was left with.
QString TresCasas(const char *texto, const char *campo)
{
    return QStringLiteral("\"%1\" em \"%2\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas "
                          "decimais (ele não é arredondado).")
        .arg(QString::fromLatin1(texto), QString::fromUtf8(campo));
}
QString NaoEValor(const char *texto, const char *campo)
{
    return QStringLiteral("\"%1\" em \"%2\" não é um valor válido.\nDigite somente números, com a vírgula antes das "
                          "casas decimais.")
        .arg(QString::fromLatin1(texto), QString::fromUtf8(campo));
}

// The discount typed and left with Tab: one the field refuses is named before
// anything reads it and stays as typed, the totals keep the discount in force
// and the funeral is not saved; a readable one gives the totals (one above
// the sub-total becomes the sub-total) and is what is saved.
TEST_F(TelasServicos, DescontoDigitadoESaidoDoCampo)
{
    struct Caso {
        const char *digitado;
        const char *mostrado, *total;
        QString recusa;  // empty: taken
        const char *gravado;
    };
    const Caso casos[] = {
        {"10,555", "10,555", "1.000,00", TresCasas("10,555", "Desconto"), nullptr},
        {"1,2,50", "1,2,50", "1.000,00", NaoEValor("1,2,50", "Desconto"), nullptr},
        {"10,5", "10,50", "989,50", {}, "10,50"},
        {"1.234,5", "1.000,00", "0,00", {}, "1.000,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens.clear();
        executa("delete from funeralitens");
        executa("delete from funeral");
        TFrmCadFuneral tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        preencheFuneral(tela);
        ASSERT_EQ(tela.edTotal->text(), QStringLiteral("1.000,00"));
        mensagens.clear();

        tela.pcFuneral->setCurrentIndex(0);
        tela.edDesconto->setFocus(Qt::TabFocusReason);
        tela.edDesconto->selectAll();
        QTest::keyClicks(tela.edDesconto, QString::fromLatin1(c.digitado));
        QTest::keyClick(tela.edDesconto, Qt::Key_Tab);
        EXPECT_EQ(tela.edDesconto->text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(tela.edTotal->text(), QString::fromLatin1(c.total));
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
        } else {
            EXPECT_EQ(textos(), QStringList{c.recusa});
            EXPECT_EQ(QApplication::focusWidget(), tela.edDesconto) << "back to the field";
        }

        mensagens.clear();
        tela.btGravarClick();
        EXPECT_EQ(tela.bConfirmou, c.gravado != nullptr);
        if (!c.gravado) {
            EXPECT_EQ(textos(), QStringList{c.recusa});
            EXPECT_EQ(tela.edDesconto->text(), QString::fromLatin1(c.mostrado));
            EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral")), 0);
            continue;
        }
        EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select ful_desconto from funeral"))), br(c.gravado));
        EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select ful_total from funeral"))), br(c.total));
    }
}

// A value the instalment field refuses comes back for correction as typed,
// never replaced by what the lines still lack of the total when the focus
// returns, and no line is added with it; the funeral's and the loan's
// instalments alike.
TEST_F(TelasServicos, ValorDeParcelaRecusadoFicaComoDigitado)
{
    struct Tela {
        const char *nome;
        std::function<std::unique_ptr<QDialog>()> cria;
    };
    struct Campos {
        TData *vencimento;
        TZNEdit *valor;
        QPushButton *incluir;
        std::function<int()> linhas;
    };
    const auto campos = [](QDialog *d) {
        if (auto *f = qobject_cast<TFrmCadFuneral *>(d)) {
            f->edTotal->setText(QStringLiteral("1.000,00"));
            f->pcFuneral->setCurrentIndex(1);
            return Campos{f->edVencimento, f->edValorParcela, f->btIncluirParcela,
                          [f] { return int(f->parcelas().size()); }};
        }
        auto *e = qobject_cast<TFrmLancaFinanceiroEmprestimo *>(d);
        return Campos{e->edVencimento, e->edValor, e->btIncluirParcela, [e] { return e->grdParcelas->rowCount(); }};
    };
    const Tela telas[] = {
        {"funeral",
         [] {
             auto t = std::make_unique<TFrmCadFuneral>(nullptr);
             t->DefineModo(ModoCadastro::Inclusao, 0);
             return std::unique_ptr<QDialog>(std::move(t));
         }},
        {"empréstimo",
         [] {
             return std::unique_ptr<QDialog>(std::make_unique<TFrmLancaFinanceiroEmprestimo>(
                 nullptr, br("1.000,00"), 1, Membro, QStringLiteral("JOSE DA SILVA")));
         }},
    };
    for (const Tela &t : telas) {
        SCOPED_TRACE(t.nome);
        mensagens.clear();
        const std::unique_ptr<QDialog> tela = t.cria();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        const Campos c = campos(tela.get());
        c.vencimento->setText(QStringLiteral("31/01/2026"));
        c.valor->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(c.valor->text(), QStringLiteral("1.000,00")) << "entering proposes the total";
        c.valor->selectAll();
        QTest::keyClicks(c.valor, QStringLiteral("100,555"));
        QTest::keyClick(c.valor, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(textos(), QStringList{TresCasas("100,555", "Valor")});
        EXPECT_EQ(QApplication::focusWidget(), c.valor);
        EXPECT_EQ(c.valor->text(), QStringLiteral("100,555")) << "kept as typed, not the whole remainder";

        mensagens.clear();
        c.incluir->click();
        EXPECT_EQ(textos(), QStringList{TresCasas("100,555", "Valor")});
        EXPECT_EQ(c.linhas(), 0);
        EXPECT_EQ(c.valor->text(), QStringLiteral("100,555"));
    }
}

// Saved empty, the funeral lists every missing field in one message, the
// masked CPF and phone among them.
// A unit price pasted with a sign, or emptied, adds no line: refused naming
// "Unitário", with no negative total shown; a readable one is the line's.
TEST_F(TelasServicos, PrecoDoItemDoFuneralSemSinal)
{
    const struct {
        const char *colado;
        QString recusa;  // empty: added
    } casos[] = {
        {"-300,00", RecusaDeSinal(QStringLiteral("-300,00"), QStringLiteral("Unitário"))},
        {"", RecusaDeVazio(QStringLiteral("Unitário"))},
        {"300,00", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado);
        TFrmCadFuneral tela(nullptr);
        ASSERT_TRUE(AbreComItem(tela, QStringLiteral("1500"), QStringLiteral("1")));
        mensagens.clear();
        ColaComCtrlV(tela.edUnitario, QString::fromLatin1(c.colado));
        ASSERT_EQ(tela.edUnitario->text(), QString::fromLatin1(c.colado));
        EXPECT_FALSE(tela.edTotalItem->text().startsWith(u'-')) << tela.edTotalItem->text().toStdString();
        tela.btAdicionarItemClick();
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(textos(), QStringList{c.recusa});
            EXPECT_EQ(QApplication::focusWidget(), tela.edUnitario);
            EXPECT_TRUE(tela.itens().isEmpty());
            continue;
        }
        EXPECT_TRUE(mensagens.empty()) << textos().join(u'|').toStdString();
        ASSERT_EQ(tela.itens().size(), 1);
        EXPECT_EQ(tela.itens()[0].unitario, Decimal<3>::fromInt(300));
    }
}

TEST_F(TelasServicos, FuneralVazioListaTodosOsCamposQueFaltam)
{
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    ASSERT_EQ(mensagens.size(), 1u);
    for (const char *campo : {"[Funerária]", "[Contrato]", "[Nome]", "[CPF]", "[RG]", "[Fone]"})
        EXPECT_TRUE(mensagens[0].first.contains(QString::fromUtf8(campo))) << campo << "\n"
                                                                             << mensagens[0].first.toStdString();
}

// A cash desk is receiving the funeral's first instalment, its row held,
// when the funeral's screen saves new instalments: the save waits for the
// receipt, then runs again and is refused as for a paid funeral, instead of
// failing on the held row; the paid title stays as it was.
TEST_F(TelasServicos, ParcelasTrocadasEnquantoOCaixaRecebe)
{
    const DadosFuneral f = funeralEmDuasParcelas();
    ASSERT_GT(f.codigo, 0);
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, f.codigo);
    tela.show();
    tela.edParcelas->setText(QStringLiteral("4"));
    tela.edPrimeiroVencimento->setText(QStringLiteral("28/02/2026"));
    tela.btGerarParcelasClick();
    ASSERT_EQ(tela.parcelas().size(), 4);

    GravacaoEmCurso caixa(
        banco(), dm(),
        [serie = f.serie](TDm &b) {
            b.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                     "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, "
                                     "current_date from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                      {serie, 1});
        },
        QStringLiteral("with lock"));
    ASSERT_TRUE(caixa.segura()) << caixa.erro().toStdString();
    tela.btGravarClick();
    EXPECT_TRUE(caixa.libera()) << "the save did not meet the receipt: " << caixa.erro().toStdString();

    EXPECT_FALSE(tela.bConfirmou);
    EXPECT_EQ(textos(), QStringList{FuneralNaoAlteravel});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {f.serie}), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_vlrpago > 0"), {f.serie}),
              1);
}

// Both instalments have their slips printed (never sent): a discount split
// again on the same due dates is saved, the box says how many slips take the
// new value and, once it is read, the list of them opens in the preview to
// print; the screen then closes.
TEST_F(TelasServicos, DescontoComBoletosImpressosListaOsBoletosAImprimirDeNovo)
{
    const DadosFuneral f = funeralEmDuasParcelas();
    ASSERT_GT(f.codigo, 0);
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '00012' || rpg_parcela where rpg_codigo = ?"),
                 {f.serie});
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, f.codigo);
    tela.show();
    tela.edDesconto->setText(QStringLiteral("100,00"));
    tela.edDescontoExit();
    ASSERT_EQ(tela.edTotal->text(), QStringLiteral("900,00"));
    tela.edParcelas->setText(QStringLiteral("2"));
    tela.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
    tela.btGerarParcelasClick();
    mensagens.clear();
    relatorio::Documento doc;
    qsizetype mensagensAntes = -1;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *dlg = qobject_cast<relatorio::DlgVisualizacao *>(QApplication::activeModalWidget())) {
            doc = dlg->documento();
            mensagensAntes = qsizetype(mensagens.size());
            dlg->reject();
        }
    });
    vigia.start();
    tela.btGravarClick();
    vigia.stop();
    EXPECT_TRUE(tela.bConfirmou);
    EXPECT_EQ(textos(), QStringList{BoletosFuneralAReimprimir.arg(2)});
    EXPECT_EQ(mensagensAntes, 1) << "the list opens after the box";
    EXPECT_GT(doc.paginaCom(QStringLiteral("000121")), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("02/02 do título %1").arg(f.serie)), 0);
    EXPECT_GT(doc.paginaCom(QStringLiteral("450,00")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_valor = 450 "
                                   "and rpg_nossonumero starting with '00012'"),
                    {f.serie}),
              2);
}

// The funeral's first instalment is at the bank: remaking the instalments
// on the screen is refused naming it, and the slip's title stays as it was.
TEST_F(TelasServicos, ParcelasRefeitasComBoletoNoBancoRecusadas)
{
    const DadosFuneral f = funeralEmDuasParcelas();
    ASSERT_GT(f.codigo, 0);
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '000123', rem_codigo = 7 where rpg_codigo = ? "
                                "and rpg_parcela = 1"),
                 {f.serie});
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, f.codigo);
    tela.show();
    tela.edParcelas->setText(QStringLiteral("3"));
    tela.edPrimeiroVencimento->setText(QStringLiteral("28/02/2026"));
    tela.btGerarParcelasClick();
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    EXPECT_EQ(textos(), QStringList{FinanceiroFuneralRetido +
                                    QStringLiteral(": a parcela 01/02 do título %1 tem boleto emitido (nosso número "
                                                   "000123) enviado na remessa nº 7.\nRefaça-o mantendo essa parcela "
                                                   "na linha 1, com vencimento 31/01/2026 e valor 500,00.")
                                        .arg(f.serie)});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_nossonumero = '000123' "
                                   "and rem_codigo = 7 and rpg_parcela = 1"),
                    {f.serie}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {f.serie}), 2);
}

TEST_F(TelasServicos, ListaRecusaAlterarFuneralPago)
{
    const DadosFuneral f = funeralEmDuasParcelas();
    ASSERT_GT(f.codigo, 0);
    paga(f.serie, 1);
    TFrmFuneral lista(nullptr);
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    lista.btAlterarClick();
    EXPECT_TRUE(houveMensagem(FuneralNaoAlteravel));
    lista.edFalecido->setText(QStringLiteral("NINGUEM"));
    lista.Pesquisa();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foi encontrado funeral com esse filtro, por favor verifique.")));
    lista.btAux2->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não existe funeral para ser impresso.")));
    // The free receipt is reached by name; without it the user is told.
    RemoveAcao(QStringLiteral("TFrmEmissaoRecibo"));
    lista.btAux3->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("A emissão de recibos não está disponível")));
}

// Leaving "Contrato" of a stored funeral without changing it keeps the
// deceased; another contract starts again from its holder.
TEST_F(TelasServicos, AlteracaoSoTrocaOFalecidoQuandoOContratoMuda)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao) "
            "values (501, 1, 1501, 'ANTONIO SOUZA', 1, 1)");
    DadosFuneral f = funeral();
    f.dependente = 1;
    f.falecido = QStringLiteral("MARIA DA SILVA");
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
    TFrmCadFuneral tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, f.codigo);
    tela.show();
    ASSERT_EQ(tela.cbFalecido->currentText().trimmed(), QStringLiteral("MARIA DA SILVA"));
    for (int vez = 0; vez < 2; ++vez) {
        tela.edContrato->busca();
        EXPECT_EQ(tela.cbFalecido->currentText().trimmed(), QStringLiteral("MARIA DA SILVA")) << vez;
    }
    tela.edContrato->edCodigo->setText(QStringLiteral("1501"));
    tela.edContrato->busca();
    EXPECT_EQ(tela.cbFalecido->currentText().trimmed(), QStringLiteral("ANTONIO SOUZA"));
    EXPECT_EQ(tela.edNome->text(), QStringLiteral("ANTONIO SOUZA"));
}

// A stored funeral whose burial hour no field would take (typed before the
// hour was checked) or has none: a save of another change goes through,
// the stored hour left as it was, for the save writes only what the user
// changed; the hour once touched is the user's and is refused as typed.
TEST_F(TelasServicos, HoraGuardadaForaDoComumNaoImpedeGravarOutraMudanca)
{
    // The stored funeral opened for a change, then saved: whether it was.
    const auto salva = [this](qint64 codigo, const std::function<void(TFrmCadFuneral &)> &muda) {
        TFrmCadFuneral tela(nullptr);
        tela.DefineModo(ModoCadastro::Alteracao, codigo);
        tela.show();
        muda(tela);
        mensagens.clear();
        tela.btGravarClick();
        return tela.bConfirmou;
    };
    const char *const guardadas[] = {"25:70", "8:5", nullptr};
    for (const char *guardada : guardadas) {
        SCOPED_TRACE(guardada ? guardada : "null");
        const QVariant hora = guardada ? QVariant(QString::fromLatin1(guardada)) : QVariant(QMetaType(QMetaType::QString));
        const DadosFuneral f = funeralEmDuasParcelas();
        ASSERT_GT(f.codigo, 0);
        dm().executa(QStringLiteral("update funeral set ful_hrsep = ? where ful_codigo = ?"), {hora, f.codigo});
        EXPECT_TRUE(salva(f.codigo, [](TFrmCadFuneral &t) { t.mmObs->setPlainText(QStringLiteral("VELORIO NA CAPELA 2")); }))
            << textos().join(u'|').toStdString();
        EXPECT_EQ(LeLinhas(dm(), QStringLiteral("select ful_hrsep, ful_obs from funeral where ful_codigo = ?"), {f.codigo})
                      .valores.value(0),
                  (QVariantList{hora, QStringLiteral("VELORIO NA CAPELA 2")}));
        if (!guardada) continue;
        EXPECT_FALSE(salva(f.codigo, [](TFrmCadFuneral &t) { t.edHrSep->setText(QStringLiteral("26:00")); }));
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Hora inválida em \"Hora\": 26:00.")});
    }
}

TEST_F(TelasServicos, ListaImprimeAutorizacaoEPromissorias)
{
    const DadosFuneral f = funeralEmDuasParcelas();
    ASSERT_GT(f.codigo, 0);
    TFrmFuneral lista(nullptr);
    lista.show();
    lista.Pesquisa();
    ASSERT_EQ(lista.linhas(), 1);
    lista.btAux1->click();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(TextoDocumento(emitidos[0]).contains(QStringLiteral("Contrato de Prestação de Serviços")));
    lista.btAux2->click();
    ASSERT_EQ(emitidos.size(), 2u);
    EXPECT_EQ(TextoDocumento(emitidos[1]).count(QStringLiteral("Nota promissória")), 2);
}

TEST_F(TelasServicos, FunerariaLidaComSuaCidade)
{
    TFrmCadFuneraria tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, Funeraria);
    tela.show();
    EXPECT_EQ(tela.edCidade->codigo(), 1);
    EXPECT_EQ(tela.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
}

TEST_F(TelasServicos, InformarFalecimentoDoDependente)
{
    respostaPergunta = BotaoSim;
    TFrmInformarFalecimento tela(nullptr);
    tela.show();
    EXPECT_FALSE(tela.btCancelar->isEnabled());
    tela.edAssociado->edCodigo->setText(QStringLiteral("1500"));
    tela.edAssociado->busca();
    ASSERT_EQ(tela.cbPessoa->count(), 3);
    tela.cbPessoa->setCurrentIndex(tela.cbPessoa->findText(QStringLiteral("PEDRO DA SILVA")));
    tela.edFalecimento->setText(QStringLiteral("01/12/2026"));
    tela.edDtSepultamento->setText(QStringLiteral("02/12/2026"));
    tela.edHrSepultamento->setText(QStringLiteral("10:00"));
    tela.edCidade->edCodigo->setText(QStringLiteral("1"));
    tela.edCidade->busca();
    tela.mmSaida->setPlainText(QStringLiteral("CAPELA"));
    tela.btGravarClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where dep_codigo = 2 and dep_dtfalecimento is not null")),
              0)
        << "\"Local\" is mandatory";
    // A sign the database cannot hold is refused naming the field, which takes the focus.
    errosEsperados = true;
    tela.edLocal->setText(QStringLiteral("CEMITERIO ★"));
    tela.btGravarClick();
    errosEsperados = false;
    EXPECT_TRUE(houveMensagem(QStringLiteral("no campo \"Local\": o caractere \"★\"")));
    EXPECT_EQ(tela.focusWidget(), tela.edLocal);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where dep_codigo = 2 and dep_dtfalecimento is not null")),
              0);
    tela.edLocal->setText(QStringLiteral("CEMITERIO"));
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(FalecimentoInformado));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where dep_codigo = 2 and "
                                   "dep_localsepultamento = 'CEMITERIO'")),
              1);

    // Selected again: "Cancelar" is on, and undoes it.
    tela.edAssociado->edCodigo->setText(QStringLiteral("1500"));
    tela.edAssociado->busca();
    tela.cbPessoa->setCurrentIndex(tela.cbPessoa->findText(QStringLiteral("PEDRO DA SILVA")));
    ASSERT_TRUE(tela.btCancelar->isEnabled());
    tela.btLembrancinhaClick();
    ASSERT_EQ(emitidos.size(), 1u);
    tela.btCancelarClick();
    EXPECT_TRUE(houveMensagem(FalecimentoCancelado));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from dependente where dep_codigo = 2 and dep_localsepultamento is null")),
              1);
}

TEST_F(TelasServicos, RelatorioDeObitos)
{
    TFrmRelObitosPeriodo tela(nullptr);
    tela.show();
    tela.edInicial->setText(QStringLiteral("01/12/2026"));
    tela.edFinal->setText(QStringLiteral("31/12/2026"));
    tela.btGerarClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foram encontrados óbitos com esse filtro.")));
    EXPECT_TRUE(emitidos.empty());
    EXPECT_TRUE(tela.btGerar->isEnabled());

    DadosFalecimento d;
    d.falecimento = QDate(2026, 12, 5);
    d.sepultamento = QDate(2026, 12, 6);
    d.hora = QStringLiteral("09:00");
    d.local = QStringLiteral("CEMITERIO");
    d.cidade = 1;
    d.saida = QStringLiteral("CAPELA");
    for (int dep : {0, 1, 2}) ASSERT_TRUE(InformaFalecimento(dm(), Membro, dep, QStringLiteral("X"), d, {}).ok());
    tela.btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString texto = TextoDocumento(emitidos[0]);
    for (const char *e : {"Óbitos por período", "01/12/2026 ATÉ 31/12/2026", "Total de pessoas : 0003"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace velkor::teste

// A loan's instalments and its return: the split with the first instalment
// taking the rounding, the titles and shares one generation writes (or, on a
// failure, none), the return deleting only the unpaid titles still to fall
// due, and both dialogs opened by name as the loan list opens them.

#include "fixtureservicos.h"

#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/database/linhas.h"
#include "core/shell/acoesmenu.h"
#include "services/devolucaoemprestimo.h"
#include "services/financeiroemprestimo.h"
#include "services/telas/frmdevolucaoemprestimo.h"
#include "services/telas/frmlancafinanceiroemprestimo.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

QStringList valoresDasLinhas(const QList<LinhaParcela> &l)
{
    QStringList r;
    for (const auto &p : l) r << p.valor.toBr();
    return r;
}

TEST(DivisaoEmprestimo, PrimeiraParcelaAbsorveOArredondamento)
{
    const struct {
        const char *valor;
        int n;
        QStringList esperado;
    } casos[] = {
        {"100,00", 3, {"33,34", "33,33", "33,33"}},
        {"100,00", 1, {"100,00"}},
        {"90,00", 3, {"30,00", "30,00", "30,00"}},
        {"200,00", 3, {"66,66", "66,67", "66,67"}},  // shares rounded up: the first gives the cent back
        {"0,05", 2, {"0,02", "0,03"}},  // half a cent rounds up: the first is the smaller
    };
    for (const auto &c : casos) {
        QList<LinhaParcela> l;
        ASSERT_TRUE(GeraParcelasEmprestimo(br(c.valor), c.n, {2026, 5, 10}, l).ok()) << c.valor;
        EXPECT_EQ(valoresDasLinhas(l), c.esperado) << c.valor << " / " << c.n;
        EXPECT_EQ(SomaParcelas(l), br(c.valor));
    }
}

TEST(DivisaoEmprestimo, VencimentosMesAMesComODiaLimitadoAoFimDoMes)
{
    const struct {
        QDate primeiro;
        QList<QDate> esperado;
    } casos[] = {
        {{2026, 1, 31}, {{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}}},
        {{2028, 1, 31}, {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}}},
        {{2026, 11, 30}, {{2026, 11, 30}, {2026, 12, 30}, {2027, 1, 30}}},
    };
    for (const auto &c : casos) {
        QList<LinhaParcela> l;
        ASSERT_TRUE(GeraParcelasEmprestimo(br("100,00"), 3, c.primeiro, l).ok());
        QList<QDate> datas;
        for (const auto &p : l) datas << p.vencimento;
        EXPECT_EQ(datas, c.esperado) << c.primeiro.toString().toStdString();
    }
}

TEST(DivisaoEmprestimo, SemParcelasOuSemVencimentoRecusa)
{
    QList<LinhaParcela> l{{QDate(2026, 1, 1), br("1,00")}};
    for (int n : {0, -2}) {
        const Desfecho d = GeraParcelasEmprestimo(br("100,00"), n, {2026, 1, 31}, l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, SemQuantidadeParcelas);
        EXPECT_TRUE(l.isEmpty());
    }
    const Desfecho d = GeraParcelasEmprestimo(br("100,00"), 3, {}, l);
    EXPECT_EQ(d.texto, PrimeiroVencimentoObrigatorio);
}

class LancamentoEmprestimo : public FixtureServicos {
protected:
    static constexpr qint64 Emprestimo = 7;

    void SetUp() override
    {
        FixtureServicos::SetUp();
        sessao().InfoCfg.Cfg_PlcEmprestimo = 42;
        executa("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (42, 'EMPRESTIMOS', 'C')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao, ctc_codigo) values (2, 'FILIAL', 'FILIAL LTDA', 6)");
        executa("update pessoa set col_codcobrador = 9, emp_codigo = 2 where pes_codigo = 500");
        executa("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, ept_dtemprestimo, "
                "ept_dtvencimento, ept_vlrtotal, ept_associado) values (7, 1, 500, 1, '2026-04-20', '2026-07-20', 100, "
                "'MARIA DA SILVA')");
    }

    FinanceiroEmprestimo financeiro(QList<LinhaParcela> linhas, const char *valor = "100,00")
    {
        FinanceiroEmprestimo f;
        f.emprestimo = Emprestimo;
        f.membro = Membro;
        f.nome = QStringLiteral("MARIA DA SILVA");
        f.valor = br(valor);
        f.linhas = std::move(linhas);
        return f;
    }
    FinanceiroEmprestimo dividido(int n, const QDate &primeiro)
    {
        FinanceiroEmprestimo f = financeiro({});
        EXPECT_TRUE(GeraParcelasEmprestimo(f.valor, n, primeiro, f.linhas).ok());
        return f;
    }
    int titulos() { return conta(QStringLiteral("select count(*) from recpag")); }
    int rateios() { return conta(QStringLiteral("select count(*) from rpgctcusto")); }
    // The loan's titles still there, by due date.
    QList<QDate> vencimentos()
    {
        QList<QDate> r;
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtvencimento from recpag where ept_codigo = 7 and rpg_tipo = 1 and "
                                                  "rpg_natureza = 20 order by rpg_dtvencimento"));
        while (q.next()) r << q.value(0).toDate();
        return r;
    }
    // Titles due 10/05, 10/06 and 10/07; the last one paid.
    qint64 tresParcelasUltimaPaga()
    {
        qint64 serie = 0;
        const auto f = financeiro({{{2026, 5, 10}, br("30,00")}, {{2026, 6, 10}, br("30,00")}, {{2026, 7, 10}, br("40,00")}});
        EXPECT_TRUE(LancaFinanceiroEmprestimo(dm(), f, &serie).ok());
        paga(serie, 3);
        return serie;
    }
};

TEST_F(LancamentoEmprestimo, LancaTitulosERateiosDeUmaSerie)
{
    qint64 serie = 0;
    const Desfecho d = LancaFinanceiroEmprestimo(dm(), dividido(3, {2026, 1, 31}), &serie);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, FinanceiroEmprestimoGerado);
    const Linhas l = LeLinhas(dm(), QStringLiteral("select * from recpag where rpg_codigo = ? order by rpg_parcela"), {serie});
    ASSERT_EQ(l.tamanho(), 3);
    const QString pcl[] = {"01/03", "02/03", "03/03"};
    const QDate venc[] = {{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}};
    const QString valor[] = {"33,34", "33,33", "33,33"};
    for (int i = 0; i < 3; ++i) {
        const auto v = [&](const char *c) { return l.valor(i, QString::fromLatin1(c)); };
        EXPECT_EQ(v("RPG_PARCELA").toInt(), i + 1);
        EXPECT_EQ(v("RPG_PCLDESC").toString(), pcl[i]);
        EXPECT_EQ(v("RPG_DTVENCIMENTO").toDate(), venc[i]);
        EXPECT_EQ(v("RPG_DTCOBRANCA").toDate(), venc[i]);
        EXPECT_EQ(Money::fromVariant(v("RPG_VALOR")).toBr(), valor[i]);
        EXPECT_EQ(v("RPG_ORIGEM").toInt(), 20);
        EXPECT_EQ(v("RPG_NATUREZA").toInt(), 20);
        EXPECT_EQ(v("RPG_TIPO").toInt(), 1);
        EXPECT_EQ(v("EPT_CODIGO").toLongLong(), Emprestimo);
        EXPECT_EQ(v("PES_CODIGO").toLongLong(), Membro);
        EXPECT_EQ(v("PLC_CODIGO").toInt(), 42);
        EXPECT_EQ(v("COL_CODCOBRADOR").toInt(), 9);
        EXPECT_EQ(v("EMP_CODIGO").toInt(), 1) << "the user's company, not the member's";
        EXPECT_EQ(v("RPG_DOCUMENTO").toString(), QStringLiteral("EMPRESTIMO"));
        EXPECT_EQ(v("RPG_HISTORICO").toString(), QStringLiteral("REF. EMPRESTIMO MARIA DA SILVA"));
        EXPECT_EQ(v("RPG_MICROLOGGEROU").toString(), QStringLiteral("3 - ATENDENTE"));
        EXPECT_EQ(v("RPG_DTEMISSAO").toDate(), QDate::currentDate());
        EXPECT_FALSE(v("RPG_DTHRGEROU").isNull());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ? and "
                                       "ctc_codigo = 6 and rpc_valor = ?"),
                        {serie, i + 1, v("RPG_VALOR")}),
                  1)
            << "the share goes to the cost centre of the member's company";
    }
    EXPECT_EQ(rateios(), 3);

    // Generating again, for a value changed on the screen, adds a second
    // series beside the first; the loan's own total stays.
    qint64 outra = 0;
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), financeiro({{{2026, 8, 5}, br("120,00")}}, "120,00"), &outra).ok());
    EXPECT_NE(outra, serie);
    EXPECT_EQ(titulos(), 4);
    EXPECT_EQ(campo(QStringLiteral("select rpg_pcldesc from recpag where rpg_codigo = ?"), {outra}).toString(),
              QStringLiteral("01/01"));
    EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select ept_vlrtotal from emprestimo where ept_codigo = 7"))).toBr(),
              QStringLiteral("100,00"));
}

TEST_F(LancamentoEmprestimo, SemPlanoNemCobradorGravaNulo)
{
    sessao().InfoCfg.Cfg_PlcEmprestimo = 0;
    executa("update pessoa set col_codcobrador = null where pes_codigo = 500");
    qint64 serie = 0;
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), dividido(2, {2026, 5, 10}), &serie).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and plc_codigo is null and "
                                   "coalesce(col_codcobrador, 0) = 0"),
                    {serie}),
              2);
}

TEST_F(LancamentoEmprestimo, RecusasNaoGravamNada)
{
    const struct {
        FinanceiroEmprestimo f;
        QString motivo;
    } casos[] = {
        {financeiro({{{2026, 5, 10}, br("60,00")}}), SomaParcelasEmprestimo},
        {financeiro({{{2026, 5, 10}, br("60,00")}, {{2026, 6, 10}, br("40,01")}}), SomaParcelasEmprestimo},
        {financeiro({}), SomaParcelasEmprestimo},
        {financeiro({}, "0,00"), SomaParcelasEmprestimo},
        {financeiro({{{2026, 5, 10}, br("100,00")}, {{2026, 6, 10}, br("0,00")}}),
         QStringLiteral("Cada parcela precisa de vencimento e valor, por favor verifique.")},
    };
    for (const auto &c : casos) {
        const Desfecho d = LancaFinanceiroEmprestimo(dm(), c.f);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
    }
    // A loan deleted meanwhile gets no orphan titles.
    executa("delete from emprestimo where ept_codigo = 7");
    EXPECT_EQ(LancaFinanceiroEmprestimo(dm(), dividido(2, {2026, 5, 10})).texto, EmprestimoNaoEncontrado);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
}

TEST_F(LancamentoEmprestimo, FalhaNoMeioDaGeracaoNaoDeixaNada)
{
    executa("create exception e_teste 'rateio recusado'");
    executa("create trigger tg_teste for rpgctcusto before insert as begin "
            "if (new.rpg_parcela = 3) then exception e_teste; end");
    errosEsperados = true;
    qint64 serie = 0;
    const Desfecho d = LancaFinanceiroEmprestimo(dm(), dividido(3, {2026, 5, 10}), &serie);
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroFinanceiroEmprestimo);
    EXPECT_EQ(d.caixa, MsgErro);
    EXPECT_EQ(serie, 0);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
}

TEST_F(LancamentoEmprestimo, DevolucaoExcluiSoAsAbertasQueVencemDepois)
{
    tresParcelasUltimaPaga();
    // Titles of the same loan that are not its instalments, and another loan's.
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (901, 1, 20, 1, 1, 500, '2026-08-10', 10, 7)");
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (902, 1, 6, 20, 0, 500, '2026-08-10', 10, 7)");
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (903, 1, 20, 20, 1, 500, '2026-08-10', 10, 8)");

    DevolucaoEmprestimo d{Emprestimo, {2026, 5, 15}, QStringLiteral("16:45"), QStringLiteral("cadeira com risco"), true};
    int excluidas = -1;
    const Desfecho r = DevolveEmprestimo(dm(), d, &excluidas);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(r.texto, EmprestimoFinalizado);
    EXPECT_EQ(excluidas, 1);
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 7, 10}})) << "10/05 due before, 10/07 paid";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo in (901, 902, 903)")), 3);

    const Linhas e = LeLinhas(dm(), QStringLiteral("select * from emprestimo where ept_codigo = 7"));
    ASSERT_EQ(e.tamanho(), 1);
    const auto v = [&e](const char *c) { return e.valor(0, QString::fromLatin1(c)); };
    EXPECT_EQ(v("EPT_DTDEVOLUCAO").toDate(), QDate(2026, 5, 15));
    EXPECT_EQ(v("EPT_HRDEVOLUCAO").toString(), QStringLiteral("16:45"));
    EXPECT_EQ(v("EPT_OBSDEVOLUCAO").toString(), QStringLiteral("CADEIRA COM RISCO"));
    EXPECT_EQ(v("EPT_FINALIZADO").toInt(), 1);
    EXPECT_EQ(v("EPT_MICROLOGDEVOLUCAO").toString(), QStringLiteral("3 - ATENDENTE"));
    EXPECT_EQ(Money::fromVariant(v("EPT_VLRTOTAL")).toBr(), QStringLiteral("100,00"));

    // A second return is refused and changes nothing.
    DevolucaoEmprestimo outra{Emprestimo, {2026, 6, 1}, QStringLiteral("08:00"), {}, true};
    EXPECT_EQ(DevolveEmprestimo(dm(), outra).texto, EmprestimoJaDevolvido);
    EXPECT_EQ(campo(QStringLiteral("select ept_dtdevolucao from emprestimo where ept_codigo = 7")).toDate(),
              QDate(2026, 5, 15));
}

TEST_F(LancamentoEmprestimo, DevolucaoSemExcluirParcelasEObservacaoLonga)
{
    tresParcelasUltimaPaga();
    const QString obs = QString(5200, u'a');
    DevolucaoEmprestimo d{Emprestimo, {2026, 5, 15}, QStringLiteral("09:00"), obs, false};
    int excluidas = -1;
    ASSERT_TRUE(DevolveEmprestimo(dm(), d, &excluidas).ok());
    EXPECT_EQ(excluidas, 0);
    EXPECT_EQ(vencimentos().size(), 3);
    EXPECT_EQ(campo(QStringLiteral("select ept_obsdevolucao from emprestimo where ept_codigo = 7")).toString(),
              QString(5000, u'A'));
}

TEST_F(LancamentoEmprestimo, DevolucaoRecusadaSemDataOuHora)
{
    tresParcelasUltimaPaga();
    for (const auto &[data, hora] : {std::pair{QDate(), QStringLiteral("10:00")}, std::pair{QDate(2026, 5, 15), QString()},
                                     std::pair{QDate(2026, 5, 15), QStringLiteral("25:10")}}) {
        const Desfecho r = DevolveEmprestimo(dm(), {Emprestimo, data, hora, {}, true});
        EXPECT_TRUE(r.recusou());
        EXPECT_FALSE(r.campos.isEmpty());
    }
    EXPECT_EQ(DevolveEmprestimo(dm(), {99, {2026, 5, 15}, QStringLiteral("10:00"), {}, true}).texto,
              QStringLiteral("Empréstimo não encontrado."));
    EXPECT_EQ(vencimentos().size(), 3);
    EXPECT_EQ(conta(QStringLiteral("select coalesce(ept_finalizado, 0) from emprestimo where ept_codigo = 7")), 0);
}

// The dialogs as the loan list opens them: by name, with its map.
class TelasLancamentoDevolucao : public LancamentoEmprestimo {
protected:
    void SetUp() override
    {
        LancamentoEmprestimo::SetUp();
        RegistraTelasServicos();
        respostaPergunta = BotaoSim;
    }
    // Runs `alvo` and, once its modal dialog shows, `age` on it; a dialog of
    // another class is closed so the test never hangs.
    template <class Tela>
    bool abre(const QString &alvo, const QVariantMap &argumento, const std::function<void(Tela &)> &age)
    {
        bool viu = false;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *t = qobject_cast<Tela *>(modal)) {
                viu = true;
                age(*t);
                if (t->isVisible()) t->reject();
            } else if (auto *outro = qobject_cast<QDialog *>(modal)) {
                outro->reject();
            }
        });
        EXPECT_TRUE(ExecutaAcao(alvo, nullptr, argumento));
        return viu;
    }
};

TEST_F(TelasLancamentoDevolucao, FinanceiroPeloNomeDivideEGera)
{
    const QVariantMap argumento{{QStringLiteral("valor"), br("100,00").toSql()},
                                {QStringLiteral("emprestimo"), qlonglong(Emprestimo)},
                                {QStringLiteral("pessoa"), qlonglong(Membro)},
                                {QStringLiteral("nome"), QStringLiteral("MARIA DA SILVA")}};
    bool fechou = false;
    EXPECT_TRUE(abre<TFrmLancaFinanceiroEmprestimo>(
        QStringLiteral("TFrmLancaFinanceiroEmprestimo"), argumento, [&](TFrmLancaFinanceiroEmprestimo &t) {
            EXPECT_EQ(t.lbTitulo->text(), QStringLiteral("Lançar financeiro para MARIA DA SILVA"));
            EXPECT_EQ(t.edValorEmprestimo->text(), QStringLiteral("100,00"));
            // Without a first due date, and with no instalments.
            t.edParcelas->setText(QStringLiteral("3"));
            t.btGerarParcelasClick();
            EXPECT_TRUE(houveMensagem(PrimeiroVencimentoObrigatorio));
            t.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
            t.edParcelas->clear();
            t.btGerarParcelasClick();
            EXPECT_TRUE(houveMensagem(SemQuantidadeParcelas));
            EXPECT_EQ(t.grdParcelas->rowCount(), 0);
            t.ExcluiParcela();
            EXPECT_TRUE(houveMensagem(QStringLiteral("Selecione um item para excluir.")));

            t.edParcelas->setText(QStringLiteral("3"));
            t.btGerarParcelasClick();
            ASSERT_EQ(t.grdParcelas->rowCount(), 3);
            EXPECT_EQ(t.grdParcelas->item(0, 1)->text(), QStringLiteral("33,34"));
            EXPECT_EQ(t.grdParcelas->item(1, 0)->text(), QStringLiteral("28/02/2026"));

            // Deleting a line leaves the sum short: "Gerar" refuses.
            t.grdParcelas->setCurrentCell(2, 0);
            t.ExcluiParcela();
            ASSERT_EQ(t.parcelas().size(), 2);
            t.btGravarClick();
            EXPECT_TRUE(houveMensagem(SomaParcelasEmprestimo));
            EXPECT_EQ(titulos(), 0);
            // The value proposed for a manual line is what is missing.
            t.edValorEnter();
            EXPECT_EQ(t.edValor->text(), QStringLiteral("33,33"));
            t.edVencimento->setText(QStringLiteral("15/04/2026"));
            t.btIncluirParcelaClick();
            ASSERT_EQ(t.parcelas().size(), 3);
            EXPECT_EQ(t.edValor->text(), QStringLiteral("0,00"));

            t.btGravarClick();
            fechou = !t.isVisible();
        }));
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja lançar o financeiro ?")));
    EXPECT_TRUE(houveMensagem(FinanceiroEmprestimoGerado));
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 1, 31}, {2026, 2, 28}, {2026, 4, 15}}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = 7 and rpg_pcldesc = '03/03' and "
                                   "rpg_valor = 33.33")),
              1);
}

TEST_F(TelasLancamentoDevolucao, FinanceiroComErroFicaAberto)
{
    executa("create exception e_teste 'titulo recusado'");
    executa("create trigger tg_teste for recpag before insert as begin exception e_teste; end");
    errosEsperados = true;
    TFrmLancaFinanceiroEmprestimo t(nullptr, br("100,00"), Emprestimo, Membro, QStringLiteral("MARIA DA SILVA"));
    t.show();
    t.edPrimeiroVencimento->setText(QStringLiteral("10/05/2026"));
    t.edParcelas->setText(QStringLiteral("2"));
    t.btGerarParcelasClick();
    t.btGravarClick();
    EXPECT_TRUE(houveMensagem(ErroFinanceiroEmprestimo));
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.parcelas().size(), 2);
    EXPECT_TRUE(t.btGravar->isEnabled());
    EXPECT_EQ(titulos(), 0);

    // Answering No writes nothing either.
    executa("drop trigger tg_teste");
    respostaPergunta = BotaoNao;
    t.btGravarClick();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(titulos(), 0);
}

TEST_F(TelasLancamentoDevolucao, DevolucaoPeloNomeFinalizaOEmprestimo)
{
    tresParcelasUltimaPaga();
    const QVariantMap argumento{{QStringLiteral("acao"), 1}, {QStringLiteral("emprestimo"), qlonglong(Emprestimo)}};
    bool fechou = false;
    EXPECT_TRUE(abre<TFrmDevolucaoEmprestimo>(QStringLiteral("TFrmDevolucaoEmprestimo"), argumento,
                                              [&](TFrmDevolucaoEmprestimo &t) {
                                                  EXPECT_EQ(t.lbTitulo->text(), QStringLiteral("Devolução de empréstimos"));
                                                  EXPECT_TRUE(t.ckExcluirParcelas->isChecked());
                                                  EXPECT_EQ(t.edData->data(), QDate::currentDate());
                                                  t.edData->setText(QStringLiteral("15/05/2026"));
                                                  t.edHora->setText(QStringLiteral("10:30"));
                                                  t.mmObs->setPlainText(QStringLiteral("sem avarias"));
                                                  t.btGravarClick();
                                                  fechou = !t.isVisible();
                                              }));
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja devolver os equipamentos desse empréstimo ?")));
    EXPECT_TRUE(houveMensagem(EmprestimoFinalizado));
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 7, 10}}));
    EXPECT_EQ(campo(QStringLiteral("select ept_obsdevolucao from emprestimo where ept_codigo = 7 and ept_finalizado = 1"))
                  .toString(),
              QStringLiteral("SEM AVARIAS"));
}

TEST_F(TelasLancamentoDevolucao, ParcelaPagaEnquantoATelaEstavaAbertaNaoEExcluida)
{
    const qint64 serie = tresParcelasUltimaPaga();
    TFrmDevolucaoEmprestimo t(nullptr, 0, Emprestimo);
    t.show();
    t.edData->setText(QStringLiteral("15/05/2026"));
    t.edHora->setText(QStringLiteral("10:30"));
    // Another workstation receives the instalment of 10/06 meanwhile.
    auto outra = banco().outraConexao();
    outra->executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                  "bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, 2, -1, 30, current_date)"),
                   {serie});
    t.btGravarClick();
    EXPECT_TRUE(houveMensagem(EmprestimoFinalizado));
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 6, 10}, {2026, 7, 10}}));

    // The box cleared on another loan's return deletes nothing either.
    executa("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, ept_vlrtotal) values (8, 1, 500, 0, 50)");
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (903, 1, 20, 20, 1, 500, '2026-08-10', 50, 8)");
    TFrmDevolucaoEmprestimo sem(nullptr, 0, 8);
    sem.show();
    sem.edData->setText(QStringLiteral("15/05/2026"));
    sem.edHora->setText(QStringLiteral("10:30"));
    sem.ckExcluirParcelas->setChecked(false);
    sem.btGravarClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = 8")), 1);
    EXPECT_EQ(conta(QStringLiteral("select ept_finalizado from emprestimo where ept_codigo = 8")), 1);
}

}  // namespace
}  // namespace velkor::teste

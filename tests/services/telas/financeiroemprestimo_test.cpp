// A loan's instalment and return dialogs, opened by name as the loan list
// opens them: the split typed and generated, a failure that keeps the dialog,
// the return, and an instalment paid while the dialog was open.

#include "fixturelancamentoemprestimo.h"

#include "core/components/data.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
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

// The dialogs as the loan list opens them: by name, with its map.
class TelasLancamentoDevolucao : public FixtureLancamentoEmprestimo {
protected:
    // The screens must be registered before ExecutaAcao can open them by name. Questions are
    // answered Yes unless a test changes the reply, so a save goes through its confirmation
    // without stopping.
    void SetUp() override
    {
        FixtureLancamentoEmprestimo::SetUp();
        RegistraTelasServicos();
        respostaPergunta = BotaoSim;
    }
    // The loan list's map for the instalment dialog of MARIA's 100,00 loan.
    QVariantMap argumentoFinanceiro() const
    {
        // The value travels as SQL text and the codes as 64-bit integers, the types in which the
        // dialog receives them when it is opened by name.
        return {{QStringLiteral("valor"), br("100,00").toSql()},
                {QStringLiteral("emprestimo"), qlonglong(Emprestimo)},
                {QStringLiteral("pessoa"), qlonglong(Membro)},
                {QStringLiteral("nome"), QStringLiteral("MARIA DA SILVA")}};
    }
    // Runs `alvo` and, once its modal dialog shows, `age` on it; a dialog of
    // another class is closed so the test never hangs.
    template <class Tela>
    bool abre(const QString &alvo, const QVariantMap &argumento, const std::function<void(Tela &)> &age)
    {
        bool viu = false;
        // Queued before the dialog opens because ExecutaAcao does not return while a modal dialog
        // is running; the timer fires inside that dialog's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *t = qobject_cast<Tela *>(modal)) {
                viu = true;
                age(*t);
                // Closes the dialog if `age` left it open, which also happens when an ASSERT
                // inside `age` fails, as that leaves only the lambda. Otherwise ExecutaAcao would
                // go on waiting.
                if (t->isVisible()) t->reject();
            } else if (auto *outro = qobject_cast<QDialog *>(modal)) {
                outro->reject();
            }
        });
        EXPECT_TRUE(ExecutaAcao(alvo, nullptr, argumento));
        // Tells the caller whether a dialog of the expected class really appeared, since
        // ExecutaAcao may succeed with another one.
        return viu;
    }
};

TEST_F(TelasLancamentoDevolucao, FinanceiroPeloNomeDivideEGera)
{
    const QVariantMap argumento = argumentoFinanceiro();
    // Set inside the callback, while the dialog still exists, and read after ExecutaAcao has
    // returned.
    bool fechou = false;
    EXPECT_TRUE(abre<TFrmLancaFinanceiroEmprestimo>(
        QStringLiteral("TFrmLancaFinanceiroEmprestimo"), argumento, [&](TFrmLancaFinanceiroEmprestimo &t) {
            EXPECT_EQ(t.lbTitulo->text(), QStringLiteral("Lançar financeiro para MARIA DA SILVA"));
            EXPECT_EQ(t.edValorEmprestimo->text(), QStringLiteral("100,00"));
            // Without a first due date, and with no instalments.
            t.edParcelas->setText(QStringLiteral("3"));
            // The count is valid and the date is still blank, so the message can only be about the
            // date.
            t.btGerarParcelasClick();
            EXPECT_TRUE(houveMensagem(PrimeiroVencimentoObrigatorio));
            // One its field refuses is named as such, not as a date left empty.
            t.edPrimeiroVencimento->setText(QStringLiteral("31/11/2026"));
            // Drops the earlier messages so that the size check below sees only the one caused by
            // 31 November, a day that doesn't exist.
            mensagens.clear();
            t.btGerarParcelasClick();
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("Data inválida em \"")) &&
                        mensagens[0].first.endsWith(QStringLiteral(": 31/11/2026.")))
                << mensagens[0].first.toStdString();
            EXPECT_EQ(t.grdParcelas->rowCount(), 0);
            t.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
            // Now the date is good and the count is blank, the opposite of the first attempt.
            t.edParcelas->clear();
            t.btGerarParcelasClick();
            EXPECT_TRUE(houveMensagem(SemQuantidadeParcelas));
            EXPECT_EQ(t.grdParcelas->rowCount(), 0);
            // The grid is still empty, so there is no current line to delete and the dialog must
            // say so.
            t.ExcluiParcela();
            EXPECT_TRUE(houveMensagem(QStringLiteral("Selecione um item para excluir.")));

            t.edParcelas->setText(QStringLiteral("3"));
            t.btGerarParcelasClick();
            ASSERT_EQ(t.grdParcelas->rowCount(), 3);
            // 100,00 in three gives 33,33 each with one cent over, and here the first line takes
            // it. Column 0 holds the due date and column 1 the value.
            EXPECT_EQ(t.grdParcelas->item(0, 1)->text(), QStringLiteral("33,34"));
            EXPECT_EQ(t.grdParcelas->item(1, 0)->text(), QStringLiteral("28/02/2026"));

            // Deleting a line leaves the sum short: "Gerar" refuses.
            t.grdParcelas->setCurrentCell(2, 0);
            t.ExcluiParcela();
            ASSERT_EQ(t.parcelas().size(), 2);
            t.btGravarClick();
            // The two lines left add up to 66,67 against a loan of 100,00, so nothing is saved.
            EXPECT_TRUE(houveMensagem(SomaParcelasEmprestimo));
            EXPECT_EQ(titulos(), 0);
            // The value proposed for a manual line is what is missing.
            t.edValorEnter();
            // 100,00 less the 66,67 already in the grid leaves 33,33, which makes the sum exact
            // again.
            EXPECT_EQ(t.edValor->text(), QStringLiteral("33,33"));
            // A date off the monthly pattern makes the typed line recognisable among the titles
            // saved at the end.
            t.edVencimento->setText(QStringLiteral("15/04/2026"));
            t.btIncluirParcelaClick();
            ASSERT_EQ(t.parcelas().size(), 3);
            // The entry goes back to zero once its line is in the grid, ready for another one.
            EXPECT_EQ(t.edValor->text(), QStringLiteral("0,00"));

            t.btGravarClick();
            // The dialog hides itself only after a successful save, so its visibility serves as
            // the result.
            fechou = !t.isVisible();
        }));
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja lançar o financeiro ?")));
    EXPECT_TRUE(houveMensagem(FinanceiroEmprestimoGerado));
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 1, 31}, {2026, 2, 28}, {2026, 4, 15}}));
    // The typed line is numbered with the generated ones: it is saved as the third of three, with
    // the value proposed for it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = 7 and rpg_pcldesc = '03/03' and "
                                   "rpg_valor = 33.33")),
              1);
}

// The manual line's "Valor" only adds a line: it proposes nothing when the
// lines already pass the loan's value (never a negative amount "Gerar" would
// then refuse), and emptied it never stops "Gerar"; the save checks the
// loan's own value and lines.
TEST_F(TelasLancamentoDevolucao, ValorDaLinhaNuncaNegativoNemImpedeGerar)
{
    const QVariantMap argumento = argumentoFinanceiro();
    bool fechou = false;
    EXPECT_TRUE(abre<TFrmLancaFinanceiroEmprestimo>(
        QStringLiteral("TFrmLancaFinanceiroEmprestimo"), argumento, [&](TFrmLancaFinanceiroEmprestimo &t) {
            t.edPrimeiroVencimento->setText(QStringLiteral("31/01/2026"));
            t.edParcelas->setText(QStringLiteral("2"));
            t.btGerarParcelasClick();
            // Two lines of 50,00 each, the sum that the two values of the loan below are compared
            // with.
            ASSERT_EQ(t.parcelas().size(), 2);
            // The loan's value lowered after the lines: they pass it by 10,00.
            t.edValorEmprestimo->setText(QStringLiteral("90,00"));
            t.edValorEnter();
            EXPECT_EQ(t.edValor->text(), QStringLiteral("0,00")) << "never -10,00";
            mensagens.clear();
            t.edValor->setFocus();
            t.edValor->clear();
            // F5 is sent to the field that has the focus, so the shortcut runs while the emptied
            // entry is the active control; calling btGravarClick directly would skip that path.
            QTest::keyClick(t.edValor, Qt::Key_F5);
            ASSERT_EQ(mensagens.size(), 1u) << "the lines' sum, not the entry";
            EXPECT_TRUE(houveMensagem(SomaParcelasEmprestimo)) << mensagens.front().first.toStdString();
            EXPECT_EQ(titulos(), 0);

            // Back at 100,00 the loan matches its two lines again. The entry is still emptied, to
            // show that it doesn't block a valid save.
            t.edValorEmprestimo->setText(QStringLiteral("100,00"));
            t.edValor->setFocus();
            t.edValor->clear();
            mensagens.clear();
            QTest::keyClick(t.edValor, Qt::Key_F5);
            fechou = !t.isVisible();
        }));
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(houveMensagem(FinanceiroEmprestimoGerado));
    // Only the two generated lines become titles; the blank entry adds none.
    EXPECT_EQ(titulos(), 2);
}

TEST_F(TelasLancamentoDevolucao, FinanceiroComErroFicaAberto)
{
    executa("create exception e_teste 'titulo recusado'");
    // Every insert into recpag now fails, so the save gets as far as the database and is turned
    // down there, not by the dialog's own checks.
    executa("create trigger tg_teste for recpag before insert as begin exception e_teste; end");
    errosEsperados = true;
    // Built directly and shown without a modal loop, so the test can look at it after the click
    // and press the button a second time.
    TFrmLancaFinanceiroEmprestimo t(nullptr, br("100,00"), Emprestimo, Membro, QStringLiteral("MARIA DA SILVA"));
    t.show();
    t.edPrimeiroVencimento->setText(QStringLiteral("10/05/2026"));
    t.edParcelas->setText(QStringLiteral("2"));
    t.btGerarParcelasClick();
    t.btGravarClick();
    EXPECT_TRUE(houveMensagem(ErroFinanceiroEmprestimo));
    EXPECT_TRUE(t.isVisible());
    // The lines survive the failure and the button works again, so the user can retry without
    // typing the plan anew.
    EXPECT_EQ(t.parcelas().size(), 2);
    EXPECT_TRUE(t.btGravar->isEnabled());
    EXPECT_EQ(titulos(), 0);

    // Answering No writes nothing either.
    executa("drop trigger tg_teste");
    // With the trigger gone the save could succeed, so the lack of titles at the end is due to the
    // answer No alone.
    respostaPergunta = BotaoNao;
    t.btGravarClick();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(titulos(), 0);
}

TEST_F(TelasLancamentoDevolucao, DevolucaoPeloNomeFinalizaOEmprestimo)
{
    // Stores three instalments, due on 10 May, 10 June and 10 July 2026, of which only the last is
    // paid.
    tresParcelasUltimaPaga();
    const QVariantMap argumento{{QStringLiteral("acao"), 1}, {QStringLiteral("emprestimo"), qlonglong(Emprestimo)}};
    bool fechou = false;
    EXPECT_TRUE(abre<TFrmDevolucaoEmprestimo>(QStringLiteral("TFrmDevolucaoEmprestimo"), argumento,
                                              [&](TFrmDevolucaoEmprestimo &t) {
                                                  EXPECT_EQ(t.lbTitulo->text(), QStringLiteral("Devolução de empréstimos"));
                                                  // Deleting the open instalments is the default; the
                                                  // test leaves the box checked and relies on that
                                                  // below.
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
    // With a return on 15 May, the June instalment goes because it is unpaid and falls due later.
    // May stays because it was due before the return, and July because it is paid, although it is
    // later.
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 7, 10}}));
    // The notes are typed in lower case and stored in capitals, in the same row that is marked as
    // finished.
    EXPECT_EQ(campo(QStringLiteral("select ept_obsdevolucao from emprestimo where ept_codigo = 7 and ept_finalizado = 1"))
                  .toString(),
              QStringLiteral("SEM AVARIAS"));
}

// A return date before the loan's (20/04/2026) or after today is told
// before the question, and the dialog stays open with nothing written.
TEST_F(TelasLancamentoDevolucao, DataForaDoEmprestimoAvisadaAntesDaPergunta)
{
    tresParcelasUltimaPaga();
    TFrmDevolucaoEmprestimo t(nullptr, 0, Emprestimo);
    t.show();
    // Fills in the time so that the date is the only thing wrong with the form.
    t.edHora->setText(QStringLiteral("10:30"));
    // Counted from the current day, so the case stays in the future whenever the test runs.
    const QDate amanha = QDate::currentDate().addDays(1);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("15/05/2025"),
         DevolucaoAntesDoEmprestimo.arg(QStringLiteral("15/05/2025"), QStringLiteral("20/04/2026"))},
        {amanha.toString(QStringLiteral("dd/MM/yyyy")),
         DevolucaoDepoisDeHoje.arg(amanha.toString(QStringLiteral("dd/MM/yyyy")),
                                   QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))},
    };
    for (const auto &[data, texto] : casos) {
        SCOPED_TRACE(data.toStdString());
        // Both cases use the same dialog, so the messages of the first must not count for the
        // second.
        mensagens.clear();
        t.edData->setText(data);
        t.btGravarClick();
        EXPECT_TRUE(houveMensagem(texto));
        // The question must not have been asked at all; a refusal coming only after the user had
        // confirmed would fail here.
        EXPECT_FALSE(houveMensagem(QStringLiteral("Deseja devolver os equipamentos desse empréstimo ?")));
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(vencimentos().size(), 3);
        // A loan that was never returned may hold null in this column, which is read as 0.
        EXPECT_EQ(conta(QStringLiteral("select coalesce(ept_finalizado, 0) from emprestimo where ept_codigo = 7")), 0);
    }
}

TEST_F(TelasLancamentoDevolucao, ParcelaPagaEnquantoATelaEstavaAbertaNaoEExcluida)
{
    const qint64 serie = tresParcelasUltimaPaga();
    // The dialog is opened while the June instalment is still unpaid; the payment below arrives
    // after that.
    TFrmDevolucaoEmprestimo t(nullptr, 0, Emprestimo);
    t.show();
    t.edData->setText(QStringLiteral("15/05/2026"));
    t.edHora->setText(QStringLiteral("10:30"));
    // Another workstation receives the instalment of 10/06 meanwhile.
    auto outra = banco().outraConexao();
    // Pays instalment 2 of the same series through a second connection, so the dialog has no way
    // of knowing about it except by reading the database again.
    outra->executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                  "bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, 2, -1, 30, current_date)"),
                   {serie});
    t.btGravarClick();
    EXPECT_TRUE(houveMensagem(EmprestimoFinalizado));
    // June would have been deleted as in the test before, but it is paid by the time of the save.
    // The decision therefore has to rest on the payments at that moment, not on what was there
    // when the dialog opened.
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 6, 10}, {2026, 7, 10}}));

    // The box cleared on another loan's return deletes nothing either.
    executa("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, ept_vlrtotal) values (8, 1, 500, 0, 50)");
    // Unpaid and due on 10 August, after the return of 15 May, this title would be deleted if the
    // box were left checked.
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (903, 1, 20, 20, 1, 500, '2026-08-10', 50, 8)");
    TFrmDevolucaoEmprestimo sem(nullptr, 0, 8);
    sem.show();
    sem.edData->setText(QStringLiteral("15/05/2026"));
    sem.edHora->setText(QStringLiteral("10:30"));
    sem.ckExcluirParcelas->setChecked(false);
    sem.btGravarClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = 8")), 1);
    // Keeping the instalments does not hold back the return: the loan is still marked as finished.
    EXPECT_EQ(conta(QStringLiteral("select ept_finalizado from emprestimo where ept_codigo = 8")), 1);
}

}  // namespace
}  // namespace velkor::teste

// The birthday greeting after the login: day and month of the birth date.

#include "core/shell/janelaslaterais.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace velkor;

// Checks the birthday greeting at two levels: a table of dates for the plain rule
// DiaDeAniversario, then MostraParabens with a session user born on 29 February. The window is
// modal and runs its own event loop, so the second test queues a callback before each call to read
// the text and close it.
TEST(Parabens, DiaEMesDoNascimento)
{
    struct {
        QDate nascimento, hoje;
        bool parabens;
    } casos[] = {
        {QDate(1980, 6, 15), QDate(2026, 6, 15), true},   // the year does not count
        {QDate(1980, 6, 15), QDate(2026, 6, 16), false},
        {QDate(1980, 6, 15), QDate(2026, 7, 15), false},
        {QDate(2000, 2, 29), QDate(2027, 2, 28), true},   // common year: on the 28th
        {QDate(2000, 2, 29), QDate(2027, 3, 1), false},
        {QDate(2000, 2, 29), QDate(2028, 2, 28), false},  // leap year: on the 29th
        {QDate(2000, 2, 29), QDate(2028, 2, 29), true},
        {QDate(1990, 2, 28), QDate(2028, 2, 28), true},
        {QDate(), QDate(2026, 6, 15), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DiaDeAniversario(c.nascimento, c.hoje), c.parabens)
            << c.nascimento.toString().toStdString() << " em " << c.hoje.toString().toStdString();
}

TEST(Parabens, JanelaNoDiaDoAniversario)
{
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    sessao().InfoUsuario.Usr_Dtnascimento = QDate(2000, 2, 29);
    QString texto;
    int mostradas = 0;
    // Must run before MostraParabens: the zero timer fires only once an event loop turns, here the
    // one of the modal window. With no TFrmParabens on top the callback changes nothing.
    const auto fechaSaudacao = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *p = qobject_cast<TFrmParabens *>(QApplication::activeModalWidget())) {
                ++mostradas;
                texto = p->lbMensgem->text();
                p->close();
            }
        });
    };
    fechaSaudacao();
    MostraParabens(QDate(2027, 2, 28));
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(texto, QStringLiteral("Olá ANA , a ZN4 - Sistemas lhe deseja um "));
    fechaSaudacao();
    MostraParabens(QDate(2027, 3, 1));
    // No window opened on 1 March, so the second timer is still pending; it is delivered here,
    // while the locals it refers to are alive.
    QApplication::processEvents();
    EXPECT_EQ(mostradas, 1) << "fora do dia nada aparece";
    reiniciaSessao();
}

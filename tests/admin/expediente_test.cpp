/*
 * Drives the working-hours clock by handing tmPrincipalTimer chosen moments, so no test waits for
 * real time. Each tick returns the action taken and moves the session's clock; the warning and the
 * end of the day also leave their mark, so a tick's result depends on the ticks before it. The
 * fixture logs a user in with weekday and Saturday hours, and the tests then compare the actions,
 * the messages shown and the stored login mark. The login check and the reading of typed hours are
 * tested alongside.
 */
#include "fixturelogin.h"

#include "admin/expediente.h"
#include "core/base/mensagem.h"

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ComLogin;

namespace {
// Compared word for word with the messages shown, so a change of wording in the program must be
// repeated here.
const QString Aviso = QStringLiteral("Faltam apenas 10 minutos para seu horário terminar.");
const QString Fim = QStringLiteral("Seu horário de expediente terminou.");
}  // namespace

class Relogio : public ComLogin {
protected:
    void SetUp() override
    {
        ComLogin::SetUp();
        Colaborador c;
        // Stored as logged in, so that the Saturday test can see the mark being cleared and the
        // weekday test can see it kept.
        c.logado = 1;
        insere(c);
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 1;
        s.InfoUsuario.Usr_hrInicial = QStringLiteral("08:00");
        s.InfoUsuario.Usr_hrFinal = QStringLiteral("18:00");
        // Saturday ends at 12:00 and the other days at 18:00, so the end of the day reveals which
        // hours were applied.
        s.InfoUsuario.usr_hrsabInicial = QStringLiteral("08:00");
        s.InfoUsuario.usr_hrsabfinal = QStringLiteral("12:00");
        // Hours enforced, watch on and warning not yet given: the state from which every test
        // starts before changing what it needs.
        s.InfoCfg.Cfg_HrExpediente = 1;
        s.VigiaExpediente = 1;
        s.AvisoDezMinutos = 0;
    }

    // Ticks at each time of the day; the actions they gave.
    std::vector<AcaoExpediente> tiques(const QDate &dia, const QStringList &horas)
    {
        std::vector<AcaoExpediente> r;
        // The parameter dia hides the inherited method of that name, hence the qualified call.
        for (const QString &h : horas) r.push_back(tmPrincipalTimer(ComLogin::dia(dia, h)));
        return r;
    }

    // The hours depend on the day of the week, so a replacement date must fall on the same
    // weekday.
    const QDate segundaFeira{2026, 12, 14};
    const QDate sabado{2026, 12, 19};
    const QDate domingo{2026, 12, 20};
};

TEST_F(Relogio, AvisoUmaVezAosDezMinutosEFimDoExpediente)
{
    using A = AcaoExpediente;
    // At 17:49 eleven minutes remain and nothing happens; at 17:50 exactly ten remain and the
    // warning comes. 17:51 and 17:59 are still within the ten minutes, but the warning is given
    // once. 18:00 already counts as the end, which switches the watch off, so 18:01 does nothing.
    const auto r = tiques(segundaFeira, {QStringLiteral("17:49"), QStringLiteral("17:50"), QStringLiteral("17:51"),
                                         QStringLiteral("17:59"), QStringLiteral("18:00"), QStringLiteral("18:01")});
    EXPECT_EQ(r, (std::vector<A>{A::Nenhuma, A::AvisoDezMinutos, A::Nenhuma, A::Nenhuma, A::FimExpediente, A::Nenhuma}));
    EXPECT_EQ(textos(), (QStringList{Aviso, Fim}));
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(sessao().VigiaExpediente, 0);
    EXPECT_EQ(sessao().HoraRelogio, QStringLiteral("18:01")) << "o relógio segue andando";
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1) << "fora do sábado a marca fica";
}

TEST_F(Relogio, FimNoSabadoDesmarcaOLogado)
{
    EXPECT_EQ(tmPrincipalTimer(dia(sabado, QStringLiteral("12:00"))), AcaoExpediente::FimExpediente);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);
    EXPECT_EQ(encerrou, 1);
}

TEST_F(Relogio, DomingoUsaOHorarioDaSemana)
{
    EXPECT_EQ(tmPrincipalTimer(dia(domingo, QStringLiteral("10:00"))), AcaoExpediente::Nenhuma);
    // A tick before the start of the day ends the session just as one after its end does.
    EXPECT_EQ(tmPrincipalTimer(dia(domingo, QStringLiteral("07:00"))), AcaoExpediente::FimExpediente);
}

TEST_F(Relogio, SemExigenciaAvisaSoPertoDoFimENuncaEncerra)
{
    sessao().InfoCfg.Cfg_HrExpediente = 0;
    // 18:30 is more than ten minutes past the end, so nothing is shown. It comes before 18:05 so
    // that its silence cannot be due to a warning already given.
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("18:30"))), AcaoExpediente::Nenhuma);
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("18:05"))), AcaoExpediente::AvisoDezMinutos)
        << "também nos dez minutos depois do fim";
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("23:00"))), AcaoExpediente::Nenhuma);
    EXPECT_EQ(encerrou, 0);
    EXPECT_EQ(textos(), QStringList{Aviso});
}

TEST_F(Relogio, SemVigiaOuSemHorarioSoAtualizaORelogio)
{
    sessao().VigiaExpediente = 0;
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("23:00"))), AcaoExpediente::Nenhuma);
    EXPECT_EQ(sessao().HoraRelogio, QStringLiteral("23:00"));
    sessao().VigiaExpediente = 1;
    // An end of 00:00 stands for no hours set, so even 23:00 with the watch on brings no action or
    // message.
    sessao().InfoUsuario.Usr_hrFinal = QStringLiteral("00:00");
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("23:00"))), AcaoExpediente::Nenhuma);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Relogio, DentroExpedienteIncluiInicioExcluiFim)
{
    struct Caso {
        const char *hora;
        bool dentro;
    } casos[] = {{"07:59", false}, {"08:00", true}, {"17:59", true}, {"18:00", false}};
    // Supplies only the day. The time judged is HoraRelogio, which changes in the loop while this
    // stays at 10:00.
    agora = dia(segundaFeira, QStringLiteral("10:00"));
    for (const Caso &c : casos) {
        sessao().HoraRelogio = QString::fromLatin1(c.hora);
        EXPECT_EQ(DentroExpediente(), c.dentro) << c.hora;
    }
}

// A working day that starts at midnight is a day of hours like any other:
// watched and enforced; hours that end at 00:00 are none set, as before.
TEST_F(Relogio, ExpedienteQueComecaAMeiaNoite)
{
    auto &s = sessao();
    s.InfoUsuario.Usr_hrInicial = QStringLiteral("00:00");
    s.InfoUsuario.Usr_hrFinal = QStringLiteral("06:00");
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("03:00"))), AcaoExpediente::Nenhuma);
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("05:50"))), AcaoExpediente::AvisoDezMinutos);
    EXPECT_EQ(tmPrincipalTimer(dia(segundaFeira, QStringLiteral("06:00"))), AcaoExpediente::FimExpediente);
    const QString fora =
        QStringLiteral("Horário fora do expediente, verifique o horário liberado para utilizar o sistema.");
    // An empty answer lets the user in; otherwise it is the text of the refusal. The first pair of
    // hours is for weekdays and the second for Saturday.
    EXPECT_EQ(VerificaExpedienteLogin(dm(), 1, dia(segundaFeira, QStringLiteral("00:00")), QStringLiteral("00:00"),
                                      QStringLiteral("06:00"), QStringLiteral("08:00"), QStringLiteral("12:00")),
              QString());
    EXPECT_EQ(VerificaExpedienteLogin(dm(), 1, dia(segundaFeira, QStringLiteral("07:00")), QStringLiteral("00:00"),
                                      QStringLiteral("06:00"), QStringLiteral("08:00"), QStringLiteral("12:00")),
              fora);
    EXPECT_EQ(VerificaExpedienteLogin(dm(), 1, dia(segundaFeira, QStringLiteral("23:00")), QStringLiteral("08:00"),
                                      QStringLiteral("00:00"), QStringLiteral("08:00"), QStringLiteral("12:00")),
              QString())
        << "no end: no hours set";
}

TEST(HorasDeExpediente, Normalizacao)
{
    // Text without a usable hour becomes "00:00". A usable one is only trimmed, not padded: " 9:15
    // " gives "9:15", which LeHora must therefore accept.
    struct Caso {
        const char *entrada, *saida;
    } casos[] = {{"", "00:00"}, {"8", "00:00"}, {"  :  ", "00:00"}, {"(.)", "00:00"}, {"08:30", "08:30"},
                 {" 9:15 ", "9:15"}};
    for (const Caso &c : casos)
        EXPECT_EQ(NormalizaHora(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.saida)) << c.entrada;
    EXPECT_EQ(LeHora(QStringLiteral("9:15")), QTime(9, 15));
    // Unreadable text gives an invalid QTime, which keeps it apart from a real midnight.
    EXPECT_FALSE(LeHora(QStringLiteral("xx")).isValid());
}

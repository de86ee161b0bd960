/*
 * Decides whether a staff member may work at a given moment, from stored hour texts and a clock.
 * Texts are first normalised, so that unset hours compare equal to "00:00", then the weekday or
 * Saturday pair is chosen and parsed. The login test takes its hours as arguments and answers with
 * a refusal text, while the timer and DentroExpediente read theirs from the session. The timer
 * keeps its state in the session flags VigiaExpediente and AvisoDezMinutos, which carry from one
 * tick to the next.
 */
#include "admin/expediente.h"

#include "admin/ganchos.h"
#include "admin/logoff.h"
#include "admin/relogio.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <cstdlib>

namespace velkor {

namespace {
const QString SemHora = QStringLiteral("00:00");

bool sabado(const QDate &d) { return d.dayOfWeek() == Qt::Saturday; }

// Drops the seconds, so a clock at 17:59:40 compares as 17:59 against hours stored to the minute.
QTime minutos(const QTime &t) { return QTime(t.hour(), t.minute()); }

// The strict reading, used by the login: a text that does not parse throws instead of passing as a
// refusal. The watch uses LeHora and tests validity itself.
QTime exigeHora(const QString &hora)
{
    const QTime t = LeHora(hora);
    if (!t.isValid()) throw std::runtime_error(QStringLiteral("Horário de expediente inválido: %1").arg(hora).toStdString());
    return t;
}
}  // namespace

QString NormalizaHora(const QString &hora)
{
    QString limpo = hora;
    // Only the copy is stripped, to measure what was typed. The colon is kept, so an empty mask
    // such as "  :  " leaves one character and becomes "00:00", while " 08:00 " comes back as
    // "08:00".
    for (const QChar c : {u' ', u'.', u'/', u'-', u'(', u')', u','}) limpo.remove(c);
    return limpo.size() < 2 ? SemHora : hora.trimmed();
}

QTime LeHora(const QString &hora)
{
    QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("hh:mm"));
    // The first format wants two hour digits; "8:30" is read by this second one.
    if (!t.isValid()) t = QTime::fromString(hora.trimmed(), QStringLiteral("h:mm"));
    return t;
}

// A start at 00:00 is midnight; hours that end at 00:00 end nowhere.
bool HorasDia::definidas() const { return fim != SemHora; }

HorasDia HorasDoDia(const QDate &dia, const QString &inicial, const QString &final_, const QString &sabInicial,
                    const QString &sabFinal)
{
    if (sabado(dia)) return {NormalizaHora(sabInicial), NormalizaHora(sabFinal)};
    return {NormalizaHora(inicial), NormalizaHora(final_)};
}

bool HojeFeriado(TDm &dm, int empresa, const QDate &hoje)
{
    QSqlQuery q = dm.executa(QStringLiteral("select count(fer_codigo) total from feriado where fer_data = ? and "
                                            "(emp_codigo = 0 or emp_codigo = ?)"),
                             {hoje, empresa});
    return ProximaLinha(dm, q) && q.value(0).toInt() > 0;
}

QString VerificaExpedienteLogin(TDm &dm, int empresa, const QDateTime &agora, const QString &inicial,
                                const QString &final_, const QString &sabInicial, const QString &sabFinal)
{
    // With the setting off nobody is tested, not even on Sundays or holidays. The next line
    // exempts staff without weekday hours in the same way, so both must stay ahead of the day
    // tests.
    if (sessao().InfoCfg.Cfg_HrExpediente != 1) return {};
    if (NormalizaHora(final_) == SemHora) return {};
    const QDate hoje = agora.date();
    if (hoje.dayOfWeek() == Qt::Sunday) return QStringLiteral("Verifique seu horario de expediente.");
    if (HojeFeriado(dm, empresa, hoje))
        return QStringLiteral("Hoje é feriado, portanto o sistema não está disponível para uso.");
    const HorasDia horas = HorasDoDia(hoje, inicial, final_, sabInicial, sabFinal);
    const QString fora =
        QStringLiteral("Horário fora do expediente, verifique o horário liberado para utilizar o sistema.");
    // Saturday without hours of its own: no time lies between "00:00" and "00:00".
    if (!horas.definidas()) return fora;
    const QTime agoraMin = minutos(agora.time());
    // Both ends count here: with hours 08:00 to 18:00, a login at 18:00:59 is cut to 18:00 and
    // still passes.
    if (exigeHora(horas.inicio) <= agoraMin && agoraMin <= exigeHora(horas.fim)) return {};
    return fora;
}

namespace {
bool dentroExpediente(const QDate &dia, const QTime &agora)
{
    const auto &u = sessao().InfoUsuario;
    const HorasDia horas = HorasDoDia(dia, u.Usr_hrInicial, u.Usr_hrFinal, u.usr_hrsabInicial, u.usr_hrsabfinal);
    const QTime inicio = LeHora(horas.inicio);
    const QTime fim = LeHora(horas.fim);
    // Hours that do not parse count as outside. With 08:00 to 18:00, 08:00 is inside and 18:00 is
    // not.
    return inicio.isValid() && fim.isValid() && inicio <= agora && agora < fim;
}
}  // namespace

bool DentroExpediente()
{
    const QTime relogio = LeHora(sessao().HoraRelogio);
    return relogio.isValid() && dentroExpediente(Agora().date(), relogio);
}

AcaoExpediente tmPrincipalTimer(const QDateTime &agora)
{
    auto &s = sessao();
    s.HoraRelogio = formataHora(agora.time());
    // Tested before the watch flag, so a session taken over is noticed even while the watch is
    // off.
    if (MarcaDaSessaoTomada(agora)) {
        s.VigiaExpediente = 0;
        Mensagem(MensagemSessaoTomada(), MsgInformacao);
        EncerraPrograma();
        return AcaoExpediente::SessaoTomada;
    }
    if (s.VigiaExpediente != 1) return AcaoExpediente::Nenhuma;
    const auto &u = s.InfoUsuario;
    const QDate hoje = agora.date();
    const HorasDia horas = HorasDoDia(hoje, u.Usr_hrInicial, u.Usr_hrFinal, u.usr_hrsabInicial, u.usr_hrsabfinal);
    if (!horas.definidas()) return AcaoExpediente::Nenhuma;
    const QTime relogio = minutos(agora.time());
    const QTime fim = LeHora(horas.fim);
    if (!fim.isValid()) return AcaoExpediente::Nenhuma;

    // When hours are not enforced this branch is taken at any time, so such a user can get the
    // warning but never reaches the shutdown below.
    if (dentroExpediente(hoje, relogio) || s.InfoCfg.Cfg_HrExpediente != 1) {
        // Whole minutes to the end: at 17:50 with an end of 18:00, 600 seconds give 10 and the
        // warning shows; at 17:49 the result is 11 and it waits.
        const int restante = std::abs(relogio.secsTo(fim)) / 60;
        if (restante <= 10 && s.AvisoDezMinutos == 0) {
            s.AvisoDezMinutos = 1;
            Mensagem(QStringLiteral("Faltam apenas 10 minutos para seu horário terminar."), MsgInformacao);
            return AcaoExpediente::AvisoDezMinutos;
        }
        return AcaoExpediente::Nenhuma;
    }

    s.VigiaExpediente = 0;
    if (sabado(hoje)) GravaLogoff(u.Usr_Codigo);
    Mensagem(QStringLiteral("Seu horário de expediente terminou."), MsgInformacao);
    EncerraPrograma();
    return AcaoExpediente::FimExpediente;
}

AcaoExpediente tmPrincipalTimer() { return tmPrincipalTimer(Agora()); }

}  // namespace velkor

#pragma once
// Working hours: the texts hh:mm of the staff row (an end of "00:00" = none
// set; a start of 00:00 is midnight), the
// holidays, the test the login makes and the watch the main window's
// one-second timer runs.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace velkor {

class TDm;

// A stored hour as the session keeps it: "00:00" when, without blanks and
// . / - ( ) ,, fewer than two characters are left; otherwise the text trimmed.
QString NormalizaHora(const QString &hora);
// hh:mm (or h:mm) to a time of day; invalid for anything else.
QTime LeHora(const QString &hora);

// The hours of the day: Saturday's on a Saturday, the weekday ones otherwise.
struct HorasDia {
    QString inicio;
    QString fim;
    bool definidas() const;  // the end is not "00:00"
};
HorasDia HorasDoDia(const QDate &dia, const QString &inicial, const QString &final_, const QString &sabInicial,
                    const QString &sabFinal);

// A holiday of today for every company (0) or the given one.
bool HojeFeriado(TDm &dm, int empresa, const QDate &hoje);

// The login's test of the staff member's hours. Empty when he may go on,
// otherwise the refusal's text. Only the weekday hours decide whether hours
// are set at all; Saturday's then apply on Saturdays.
QString VerificaExpedienteLogin(TDm &dm, int empresa, const QDateTime &agora, const QString &inicial,
                                const QString &final_, const QString &sabInicial, const QString &sabFinal);

// The session's clock text within the session's hours of the day (start
// included, end excluded).
bool DentroExpediente();

// What one tick of the watch did.
enum class AcaoExpediente { Nenhuma, AvisoDezMinutos, FimExpediente, SessaoTomada };

// One tick of the main window's timer: rewrites HoraRelogio and, while the
// watch is on, warns once ten minutes before the end of the hours and ends
// the session when they are over (enforced hours only). The flags are set
// before the box shows, so ticks under an open box repeat nothing. At the end
// of shift the Saturday marks the user logged out; then the program ends
// through the main window's hook. A single session whose mark another login
// took over (MarcaDaSessaoTomada) is told and ends the same way.
AcaoExpediente tmPrincipalTimer(const QDateTime &agora);
// The same at the workstation's clock (Agora()).
AcaoExpediente tmPrincipalTimer();

}  // namespace velkor

#pragma once
// A doctor's week in one speciality: the working hours of Monday to Saturday,
// each split by one break, the length of a consultation slot and whether he
// attends there as a specialist. The set-up dialog edits it and the day grid
// builds its slots from it; this is the one place that reads and writes the
// stored text of the hours (colaboradoragenda.cag_horario).

#include "core/base/desfecho.h"

#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace velkor {

class TDm;

// The four times of a weekday, in the order they are typed and stored.
enum class MarcoDia { Inicio = 0, InicioIntervalo = 1, FimIntervalo = 2, Fim = 3 };

// A weekday's hours as times of day (see AgendaSemanal::Expediente).
struct ExpedienteDia {
    QTime inicio, inicioIntervalo, fimIntervalo, fim;
    int intervalo = 0;  // minutes per slot

    // Morning and afternoon both empty (all four at 00:00, or left blank): no slots.
    bool semHorarios() const { return !(inicio < inicioIntervalo) && !(fimIntervalo < fim); }
};

class AgendaSemanal {
public:
    static constexpr int Dias = 6;  // Monday (1) to Saturday (6); Sunday has none
    static constexpr int Marcos = 4;
    // A time never filled, as the masked edit shows it.
    static inline const QString HoraEmBranco = QStringLiteral("  :  ");

    AgendaSemanal();

    int intervalo = 0;  // minutes per slot
    bool especialista = false;

    // Weekday 1 (Monday) to 6 (Saturday); a five-character text "HH:MM" or HoraEmBranco.
    QString hora(int dia, MarcoDia marco) const;
    void defineHora(int dia, MarcoDia marco, const QString &texto);
    // "Segunda" ... "Sábado".
    static QString NomeDia(int dia);

    // The stored text: six lines, Monday first, each the four times joined by
    // "|" and ended by CR LF.
    QString horario() const;
    // Reads that text; a missing line or time stays blank.
    static AgendaSemanal DoHorario(const QString &texto, int intervalo = 0, bool especialista = false);

    // The hours of a weekday (Qt::Monday .. Qt::Saturday) as times of day; a
    // half of the day left blank (both its times) has no hours (both ends at
    // 00:00), and so a weekday left all blank has none. None on Sunday, or
    // when one time of a half is blank and the other not, or a time is no time.
    std::optional<ExpedienteDia> Expediente(int dia) const;

    // Each time blank or "HH:MM"; each half of a weekday (morning: start and
    // break start; afternoon: break end and end) both blank or both filled,
    // its times in order (an empty half, blank or both ends at 00:00, stands
    // aside); a slot length above 0 once any weekday has hours. The refusal
    // names the weekday, and the half when one of its times is missing.
    Desfecho Valida() const;

private:
    bool metadeEmBranco(int dia, MarcoDia de, MarcoDia ate) const;
    std::array<std::array<QString, Marcos>, Dias> m_horas;
};

// The set-up of a doctor in a speciality; none when it was never saved.
std::optional<AgendaSemanal> LeConfiguracaoAgenda(TDm &dm, int colCodigo, int espCodigo);

// Validates and replaces the pair's row (delete, then insert) in one transaction.
Desfecho GravaConfiguracaoAgenda(TDm &dm, int colCodigo, int espCodigo, const AgendaSemanal &agenda);

inline const QString EspecialidadeDesvinculada =
    QStringLiteral("Essa especialidade não está mais vinculada ao colaborador.");

}  // namespace velkor

#pragma once
// "Configuração da agenda para a especialidade": a doctor's week in one
// speciality (hours of Monday to Saturday split by a break, minutes per
// consultation, specialist or not), opened from the staff record for the
// speciality of its current row. Saving goes through the clinic's rule; a
// refused or failed save leaves the dialog open with what was typed.

#include "clinic/agendasemanal.h"
#include "core/forms/frmauxpadrao.h"

#include <array>

class QCheckBox;
class QGroupBox;

namespace velkor {

class TZNEdit;
class TZNHora;

class TFrmCfgAgMedicaEsp : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCfgAgMedicaEsp(QWidget *pformulario, int pEspCodigo, int pColCodigo);

    const int iEspCodigo;
    const int iColCodigo;

    TZNEdit *edIntervalo;
    QCheckBox *pmt7;
    std::array<QGroupBox *, AgendaSemanal::Dias> gbDias{};

    // Weekday 1 (Monday) to 6 (Saturday).
    TZNHora *edHora(int dia, MarcoDia marco) const;

    void btGravarClick();

private:
    void mostra(const AgendaSemanal &agenda);
    AgendaSemanal le() const;

    std::array<std::array<TZNHora *, AgendaSemanal::Marcos>, AgendaSemanal::Dias> m_horas{};
};

}  // namespace velkor

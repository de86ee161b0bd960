#pragma once
// "Finalização e recebimento da consulta": shows the booking to be charged
// and, on Gravar, turns it into the member's receivable title marked on the
// booking (one transaction), then hands that single title to the fee receipt
// screen, where the money is taken.

#include "clinic/recebimentoconsulta.h"
#include "core/forms/frmauxpadrao.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace velkor {

class TFrmRecConsulta : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmRecConsulta(QWidget *pformulario, qint64 pCodAgenda);

    // How the fee receipt restricted to the new title is shown; tests replace it.
    static std::function<void(QDialog &)> ExibeRecebimento;

    QLineEdit *edAtendimento, *edPaciente, *edMedico, *edData, *edHora, *edProcedimento, *edValor, *edVencimento;

    qint64 iCodAg = 0;
    qint64 iNewRpgCod = 0;
    bool bConfirmou = false;
    // The booking was no longer chargeable as the agenda showed it: the agenda builds its day again.
    bool bAgendaMudou = false;

    void btGravarClick();

private:
    std::optional<ConsultaACobrar> m_consulta;
};

}  // namespace velkor

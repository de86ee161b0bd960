#pragma once
// "Impresso da agenda": the envelope or the record sheet of a booking's
// patient, previewed at once; the screen itself is never shown.

#include "clinic/acoesagenda.h"
#include "clinic/diaagenda.h"
#include "clinic/impressoagenda.h"

class QWidget;

namespace velkor {

// The printout of the patient of a grid row: a row without procedure does
// nothing; a patient who is not a member is refused.
void ImprimePacienteAgenda(QWidget *pformulario, const LinhaAgenda &linha, ImpressoAgenda impresso);

// Reads the member (dependente 0) or dependant and previews the printout.
void TFrmImpAgenda(QWidget *pformulario, ImpressoAgenda pImpresso, int pDependente, qint64 pCodTitular);

}  // namespace velkor

#pragma once
// What a double-click on the agenda's grids opens: the booking form in the
// mode the row allows, or the reason it does not open. Past days only matter
// on the slot grid; fit-ins may be changed on any day. A pending booking
// opens for changes also when charged (the form then keeps its price,
// patient and procedure); any other opens read-only.

#include "clinic/diaagenda.h"
#include "core/base/modocadastro.h"

#include <QDate>
#include <QString>

namespace velkor {

struct AberturaAgendamento {
    ModoCadastro modo = ModoCadastro::Nenhum;  // Nenhum: nothing opens
    QString mensagem;                          // why not, when there is a reason to give
    QString hora;
    qint64 codigo = 0;  // 0: a new booking
    bool encaixe = false;
};

// A row of the slot grid of `dia`; `permitido`: the user may book.
AberturaAgendamento AbreAgendamentoHorario(const LinhaAgenda &linha, const QDate &dia, const QDate &hoje,
                                           bool permitido);
// A row of the fit-in grid.
AberturaAgendamento AbreAgendamentoEncaixe(const LinhaAgenda &linha);

}  // namespace velkor

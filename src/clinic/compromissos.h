#pragma once
// A doctor's blocked periods: the same hours, both ends included, taken out
// of his agenda on every day from the first date to the last. Rows are
// deleted for real; the list shows them with the doctor's name.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/database/edicao.h"
#include "core/database/registros.h"

#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int PermissaoCompromisso = 1074;

DescricaoRegistro DescricaoCompromisso();

// A period as the editor shows it: the doctor's code, dates "dd/mm/yyyy" and
// hours "hh:mm" as typed.
struct Compromisso {
    QString colaborador;
    QString dataInicial;
    QString dataFinal;
    QString horaInicial;
    QString horaFinal;
    QString descricao;
    Lido<Compromisso> lido;  // as LeCompromisso read it
};

// The stored period; nothing when the code is unknown.
std::optional<Compromisso> LeCompromisso(TDm &dm, qint64 codigo);

// Saves a period in one transaction: every field is mandatory, the staff
// member must be a doctor, the dates and hours real ones with neither end
// before its start. Include takes the next code and returns it in `codigo`;
// an alter writes only the fields that differ from `lido` (without it, from
// what is stored), refused whole when another desk changed one of them.
Desfecho GravaCompromisso(TDm &dm, ModoCadastro modo, qint64 &codigo, const Compromisso &c);

}  // namespace velkor

#pragma once
// A text column read without the blanks around it (char columns come back
// padded), for the records whose texts are compared or shown bare.

#include "core/database/colunas.h"

namespace velkor::financeiro {

template <class R>
typename ColunasRegistro<R>::Le TextoAparado(QString R::*membro)
{
    return [membro](R &r, const QVariant &v) { r.*membro = LeColunaTexto(v).trimmed(); };
}

}  // namespace velkor::financeiro

#pragma once
// "Criar frequencia de cid para médicos": every doctor (staff whose
// parameters have "1" at position 6, deleted staff included) gets his
// frequent-mark columns on the CID and AMB tables, those he lacks only.

#include "core/base/desfecho.h"

#include <QString>

namespace velkor {

class TDm;

inline const QString FrequenciaCriada = QStringLiteral("Campos criados com sucesso.");

// Outside any transaction (each column is committed on its own). Done with
// the success text when every doctor has both columns; the first refusal of
// the database otherwise, logged, with the columns added before it kept.
Desfecho CriaFrequenciaMedicos(TDm &dm);

}  // namespace velkor

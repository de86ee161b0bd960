#pragma once
// Exam groups: a named set of AMB exams that a request loads at once. Groups
// are shared by every doctor; a group's exams are replaced as a whole on every
// save and go with the group when it is deleted.

#include "core/database/registros.h"

#include <QList>

namespace velkor {

class TDm;

inline constexpr int ConsultaAgrupamentoAmb = 19;  // F2 kind
inline constexpr int PermissaoAgrupamentoAmb = 1084;

DescricaoRegistro DescricaoAgrupamentoAmb();

struct ExameAgrupado {
    qint64 codigo = 0;
    QString descricao;
};

// The group's exams, by name.
QList<ExameAgrupado> ExamesAgrupamento(TDm &dm, qint64 grupo);

// What a group's save (GravaRegistro) writes besides its row, in the same
// transaction: the old exams out, then one row per exam of the list; empty
// rows of the list (code 0) are skipped, so a group saved without exams has none.
GravacaoDependente ExamesDoAgrupamento(const QList<qint64> &exames);

}  // namespace velkor

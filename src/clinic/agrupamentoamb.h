#pragma once
// Exam groups: a named set of AMB exams that a request loads at once. Groups
// are shared by every doctor; a save adds and removes the exams its screen
// added and removed, and the exams go with the group when it is deleted.

#include "core/database/registros.h"

#include <QList>

#include <optional>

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
// transaction: the exams of `lidos` (those the screen loaded) no longer
// listed leave, the exams listed and not stored join; another desk's exams
// stay. Empty rows of the list (code 0) are skipped. Without `lidos` the
// stored exams are replaced by the list.
GravacaoDependente ExamesDoAgrupamento(const QList<qint64> &exames,
                                       const std::optional<QList<qint64>> &lidos = std::nullopt);

}  // namespace velkor

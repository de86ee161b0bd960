#pragma once
// The medicines a doctor prescribes: the name, the default route and, for
// each doctor, five dosage texts the prescription proposes. A doctor reads
// and writes only his own five (columns named by his staff code, added by
// CriaColunasMedico before the work).

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/database/edicao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velkor {

class TDm;

struct Medicamento {
    qint64 codigo = 0;
    QString nome;
    int uso = 12;                       // route index (ViasMedicamento)
    std::array<QString, 5> posologias;  // the doctor's presets, up to TamanhoPosologia each
    Lido<Medicamento> lido;             // as LeMedicamento read it
};

// The medicine with the doctor's presets; none when the code is unknown.
std::optional<Medicamento> LeMedicamento(TDm &dm, qint64 codigo, int medico);

// A new medicine as the editor opens it: the search text as its name and
// the oral route.
Medicamento NovoMedicamento(const QString &textoPesquisa);

// Include (a new code from gen_medicamento into `m.codigo`): name
// (mandatory, upper case), route, the first dosage form in description order
// (none when there is none) and this doctor's five presets (upper case,
// empty stored as null). Alter: the name, the route and this doctor's presets
// that differ from `lido` (without it, from what is stored), refused when
// another desk changed one of them since, and the first dosage form again.
// Other doctors' presets stay as they were.
Desfecho GravaMedicamento(TDm &dm, ModoCadastro modo, Medicamento &m, int medico, const QString &tela);

struct MedicamentoPesquisado {
    qint64 codigo = 0;
    QString nome;
};

// The medicines whose name starts with the text (upper case), by name; none
// below two characters, nor for a text no search takes (run as the user types).
QList<MedicamentoPesquisado> PesquisaMedicamentos(TDm &dm, const QString &texto);
inline constexpr int MinimoPesquisaMedicamento = 2;

inline const QString RotuloDescricaoMedicamento = QStringLiteral("Descrição");

inline constexpr int TamanhoPosologia = 80;
inline const QString PosologiaLonga =
    QStringLiteral("Cada linha de posologia deve ter no máximo 80 caracteres, por favor verifique.");

}  // namespace velkor

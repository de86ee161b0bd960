#pragma once
// The agenda set-up of a doctor's speciality belongs to the clinic, which is
// built above the staff screens: the staff record reaches it by this name
// (core/shell/acoesmenu.h) with the speciality and the staff member as the
// argument, and the clinic registers its dialog under the same.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velkor {

inline const QString AcaoConfiguraAgendaMedica = QStringLiteral("TFrmCfgAgMedicaEsp");

struct EspecialidadeColaborador {
    int espCodigo = 0;
    int colCodigo = 0;

    QVariant argumento() const { return QVariantList{espCodigo, colCodigo}; }
    static EspecialidadeColaborador DoArgumento(const QVariant &argumento)
    {
        const QVariantList l = argumento.toList();
        return {l.value(0).toInt(), l.value(1).toInt()};
    }
};

}  // namespace velkor

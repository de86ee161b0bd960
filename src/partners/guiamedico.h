#pragma once
// The medical guide's registries: the specialities (also read by the clinic's
// agenda and by the staff records) and the accredited clinics. Both are
// deleted for real, and refused while a doctor, a staff member or an agenda
// set-up still names them.

#include "core/database/registros.h"

namespace velkor {

class TDm;

inline constexpr int ConsultaEspecialidade = 11;  // F2 kinds
inline constexpr int ConsultaClinica = 12;
inline constexpr int ConsultaMedico = 16;

// The guide's permission lines: the registries and the accredited doctors.
inline constexpr int PermissaoEspecialidade = 1050;
inline constexpr int PermissaoClinica = 1051;
inline constexpr int PermissaoMedico = 1052;

DescricaoRegistro DescricaoEspecialidade();
DescricaoRegistro DescricaoClinica();
// The clinic's city code; 0 when none.
qint64 CidadeClinica(TDm &dm, qint64 clinica);

}  // namespace velkor

#pragma once
// The registries of the members' app: unit types, the company's service
// units and the contact e-mails of each company. All are deleted for real
// after the question and a second re-authentication; rows with code 0 or
// below are neither listed nor posted.

#include "core/database/registros.h"

#include <utility>

namespace velkor {

inline constexpr int ConsultaAppUnidade = 22;  // F2 kinds
inline constexpr int ConsultaAppTipoUnidade = 23;

inline constexpr int PermissaoEmpresaMail = 1158;
inline constexpr int PermissaoAppTipoUnidade = 1159;
inline constexpr int PermissaoAppUnidade = 1160;

DescricaoRegistro DescricaoAppTipoUnidade();
DescricaoRegistro DescricaoAppUnidade();
DescricaoRegistro DescricaoEmpresaMail();

class TDm;
// The unit's city and type codes (0 when none); the e-mail's company code.
std::pair<qint64, qint64> CidadeETipoDaUnidade(TDm &dm, qint64 unidade);
qint64 EmpresaDoEmailApp(TDm &dm, qint64 email);

}  // namespace velkor

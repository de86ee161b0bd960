#pragma once
// Pictures and signature lines of the layouts: the company logo of the
// configuration row, pictures kept in BLOB columns, the doctor's signature.

#include "core/report/layout.h"

namespace velkor {
class TDm;
}

namespace velkor::relatorio {

// Loads the picture bytes into the control; false (control unchanged) when they
// are empty or not a picture.
bool CarregaImagemRelatorio(Controle &figura, const QByteArray &bytes);
// The logo of the configuration row ("select cfg_logo from config").
bool CarregaLogo(Controle &figura, TDm &dm);
// The logged doctor's signature lines: full name, and "CRM " with his registration.
void CarregaAssinaturaMedico(Controle &nome, Controle &crm);

}  // namespace velkor::relatorio

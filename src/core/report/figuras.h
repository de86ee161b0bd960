#pragma once
// Pictures of the layouts read from the database: the company logo of the
// configuration row and pictures kept in BLOB columns.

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

}  // namespace velkor::relatorio

#pragma once
// Everything a printout needs: layouts, data, the common header, pictures,
// outputs and the way out (the preview and the printers are in the shell).

#include "core/report/cabecalho.h"
#include "core/report/destino.h"
#include "core/report/figuras.h"
#include "core/report/layout.h"
#include "core/report/saida.h"

#pragma once
// Everything a report screen needs: layouts, data, the common header, pictures,
// outputs and the preview.

#include "core/report/cabecalho.h"
#include "core/report/destino.h"
#include "core/report/figuras.h"
#include "core/report/layout.h"
#include "core/report/saida.h"
#include "core/report/visualizacao.h"

#pragma once
// The shared routines every screen uses to reach the database, report and log,
// as free functions over the program's data module.

#include "core/shell/aparencia.h"
#include "core/database/auditoria.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/network/exportacao.h"
#include "core/base/extenso.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/database/rotinasbanco.h"
#include "core/network/servicos.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"

#pragma once
// "Relatório de aniversariantes": holders and dependants born in a month,
// grouped per day of birth.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <memory>

namespace velkor {

class TDm;

struct FiltroAniversariantes {
    int mes = 1;        // January = 1
    int ano = 0;        // the year the birthdays fall in (leap or not)
    QString cidades;    // checked city codes; none: every city
    QString empresas;   // checked company codes; none: the user's companies
    qint64 cobrador = 0;
    qint64 vendedor = 0;
};

// Fields PES_CONTRATO, PES_NOME, PES_FONE, PES_DTNASCIMENTO, PES_CELULAR,
// PES_WHATSAPP, CID_DESCRICAO, EMP_CODIGO, CID_CODIGO, NDIA, NMES,
// COL_CODCOBRADOR, COL_CODVENDEDOR; one row per distinct person, by day
// then name. Someone born on 29 February has the day 28 in a year without it.
Linhas Aniversariantes(TDm &dm, const FiltroAniversariantes &filtro);

struct EcoAniversariantes {
    QString mes, cidades, cobrador, vendedor, empresas;
};
// Landscape: a group per day ("Dia:"), its people and their count, the count
// of everyone at the end. The common header goes on the page header.
std::unique_ptr<relatorio::Relatorio> RelatorioAniversariantes(const Linhas &linhas, const EcoAniversariantes &eco);

}  // namespace velkor

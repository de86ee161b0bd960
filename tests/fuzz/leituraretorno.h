#pragma once
// The check both return fuzz targets make of one read through the container:
// a read that fails, by an error or by refused lines, must hold no title; one
// that succeeds must have refused no line; every refused line says why.

#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"

#include <cstdio>
#include <cstdlib>

namespace velkor::fuzz {

inline void confere(bool condicao, const char *alvo, const char *falha)
{
    if (!condicao) {
        std::fprintf(stderr, "%s: %s\n", alvo, falha);
        std::abort();
    }
}

inline void leRetorno(const QByteArray &dados, const char *alvo)
{
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RETORNO.RET");
    bool lido = false;
    try {
        lido = r.LerRetornoDados(dados);
    } catch (const ErroBoleto &) {
        confere(r.Titulos.Count() == 0, alvo, "leitura com erro ficou com títulos");
        return;
    }
    if (lido)
        confere(r.LinhasRejeitadas.isEmpty(), alvo, "leitura aceita com linhas recusadas");
    else
        confere(r.Titulos.Count() == 0, alvo, "leitura recusada ficou com títulos");
    for (const LinhaRejeitada &l : r.LinhasRejeitadas)
        confere(!TextoLinhaRejeitada(l).isEmpty(), alvo, "linha recusada sem motivo");
}

}  // namespace velkor::fuzz

/*
 * Holds the short code tables of the 748 files and borrows the remittance commands and most
 * rejection texts from the Banco do Brasil tables. OcorrenciaLida, TextoOcorrencia and
 * TipoOcorrenciaRetorno list the same five codes and have to change together. A change in the
 * borrowed tables shows up here too.
 */
#include "bankslips/banks/tabelas748.h"

#include "bankslips/banks/tabelas001.h"

#include <QHash>

namespace velkor::tabelas748 {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo) { return tabelas001::CodigoOcorrenciaRemessa400(tipo); }

// Not interchangeable with the 341 abbreviations: edNotaPromissoriaRural is "NR" here and "NPR"
// there, and edOutros has "OS" here but none there.
QString SiglaEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil: return QStringLiteral("DM");
    case ED::edDuplicataRural: return QStringLiteral("DR");
    case ED::edDuplicataServico: return QStringLiteral("DS");
    case ED::edLetraCambio: return QStringLiteral("LC");
    case ED::edNotaDebito: return QStringLiteral("ND");
    case ED::edNotaPromissoria: return QStringLiteral("NP");
    case ED::edNotaPromissoriaRural: return QStringLiteral("NR");
    case ED::edNotaSeguro: return QStringLiteral("NS");
    case ED::edOutros: return QStringLiteral("OS");
    case ED::edRecibo: return QStringLiteral("RC");
    default: return {};
    }
}

// A code added here alone would be read with an empty text and the kind
// toRetornoOutrasOcorrencias.
bool OcorrenciaLida(int codigo) { return codigo == 2 || codigo == 3 || codigo == 6 || codigo == 9 || codigo == 14; }

QString TextoOcorrencia(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("02 - ENT.CONFIRMADA");
    case 3: return QStringLiteral("03 - ENT.REJEITADA");
    case 6: return QStringLiteral("06 - LIQUIDAÇÃO");
    case 9: return QStringLiteral("09 - BAIXA");
    case 14: return QStringLiteral("14 - VENC.ALTERADO");
    default: return {};
    }
}

TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3: return TO::toRetornoRegistroRecusado;
    case 6: return TO::toRetornoLiquidado;
    case 9: return TO::toRetornoBaixado;
    case 14: return TO::toRetornoVencimentoAlterado;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

QString TextoRejeicao(int codigo)
{
    // The Banco do Brasil's list, with a code 00 of its own and none for 66.
    if (codigo == 0) return QStringLiteral("00-");
    // Must stand before the shared lookup, which would otherwise decide the text for 66.
    if (codigo == 66) return {};
    return tabelas001::TextoRejeicao(codigo);
}

}  // namespace velkor::tabelas748

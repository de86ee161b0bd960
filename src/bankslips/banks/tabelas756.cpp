#include "bankslips/banks/tabelas756.h"

#include "bankslips/banks/tabelas001.h"

namespace velkor::tabelas756 {

namespace {
using TO = TTipoOcorrencia;
}  // namespace

// Banco do Brasil's commands but the debit in account; empty for one it
// does not list (the title is refused, as Banco do Brasil refuses it).
QString CodigoOcorrenciaRemessa400(TTipoOcorrencia tipo)
{
    return tipo == TO::toRemessaDebitarEmConta ? QString() : tabelas001::CodigoOcorrenciaRemessa400(tipo);
}

// Banco do Brasil's kinds; "00" for one it does not list.
QString CodigoEspecie400(TEspecieDocumento especie)
{
    const QString codigo = tabelas001::CodigoEspecie400(especie);
    return codigo.isEmpty() ? QStringLiteral("00") : codigo;
}

// Banco do Brasil's list, with this bank's own texts for five codes.
QString TextoOcorrencia400(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("02 - ENT.CONFIRMADA");
    case 3: return QStringLiteral("03 - ENT.REJEITADA");
    case 6: return QStringLiteral("06 - LIQUIDAÇÃO");
    case 14: return QStringLiteral("14 - VENC.ALTERADO");
    case 28: return QStringLiteral("28 - TARIFA");
    default: return tabelas001::TextoOcorrencia400(codigo);
    }
}

// Banco do Brasil's list, but for the text of code 22 as this bank's has it.
QString TextoRejeicao(int codigo)
{
    if (codigo == 22) return QStringLiteral("22Quantidade de valor variável inválida");
    return tabelas001::TextoRejeicao(codigo);
}

}  // namespace velkor::tabelas756

#pragma once
// Funeral homes: a registry of its own table, deleted for real and refused
// while funerals still name it; their saves write no audit row, the delete
// does. The printouts read a home's name, address, phones and CNPJ; its
// editor, the city's code.

#include "core/database/registros.h"

#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int ConsultaFuneraria = 20;  // F2 kind

DescricaoRegistro DescricaoFuneraria();

struct DadosFuneraria {
    qint64 codigo = 0;
    QString nome, endereco, numero, bairro, cidade, uf, fone, fax, cnpj, ie;
    qint64 codigoCidade = 0;  // 0: none
};
std::optional<DadosFuneraria> CarregaFuneraria(TDm &dm, qint64 codigo);

}  // namespace velkor

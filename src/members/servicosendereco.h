#pragma once
// The outside services of the member's address: the postcode search and the
// map. Each answers at the address the installation settings give
// ("servicos/cep", "servicos/mapa"); without one the service is off.
//
// The postcode service is asked "GET <address>" with "{cep}" replaced by the
// eight digits and answers a JSON object (or an array whose first object is
// taken) with "tipo_logradouro", "logradouro", "complemento", "bairro" and
// "cidade"; an empty array, an empty object or HTTP 404 means no address.
// The map address holds "{endereco}", replaced by street, number and city.

#include <QString>
#include <QUrl>

namespace velkor {

struct EnderecoCep {
    QString logradouro;  // street type + " " + street name
    QString complemento, bairro, cidade;
};

struct ResultadoCep {
    enum class Estado { Desligado, Falha, NaoEncontrado, Achou };
    Estado estado = Estado::Desligado;
    EnderecoCep endereco;
    // What the user is told when no address came.
    QString mensagem() const;
};

inline const QString ChaveServicoCep = QStringLiteral("servicos/cep");
inline const QString ChaveServicoMapa = QStringLiteral("servicos/mapa");

ResultadoCep ConsultaCep(const QString &cep);

// The map search of the address; invalid while the service is off.
QUrl EnderecoMapaAssociado(const QString &logradouro, const QString &numero, const QString &cidade);
inline const QString MapaNaoConfigurado = QStringLiteral("O serviço de mapa não está configurado nesta instalação.");

}  // namespace velkor

// The address services: the postcode lookup switched off, its answers and
// failures, and the map's address.

#include "fixtureservicoendereco.h"
#include "servidorhttp.h"

#include "members/servicosendereco.h"

using namespace velkor;
using velkor::teste::ServicoEndereco;
using velkor::teste::ServidorHttp;

TEST_F(ServicoEndereco, CepDesligadoRespostasEFalhas)
{
    // This test has configured neither address yet, so the lookup answers Desligado and the map
    // address is invalid.
    EXPECT_EQ(ConsultaCep(QStringLiteral("87.020-000")).estado, ResultadoCep::Estado::Desligado);
    EXPECT_FALSE(EnderecoMapaAssociado(QStringLiteral("RUA A"), QStringLiteral("1"), QStringLiteral("MARINGA")).isValid());

    ServidorHttp servidor;
    // The {cep} mark is filled with the digits alone: 87.020-000 is requested as
    // /cep/87020000/json.
    Instalacao::defineValor(ChaveServicoCep, servidor.base() + QStringLiteral("/cep/{cep}/json"));
    // The street's type and name arrive in separate fields and are joined with a space, "Avenida"
    // and "Brasil" giving "Avenida Brasil".
    servidor.defineResposta(200, R"({"tipo_logradouro":"Avenida","logradouro":"Brasil","complemento":"até 500",)"
                                 R"("bairro":"Centro","cidade":"Maringá"})");
    const ResultadoCep r = ConsultaCep(QStringLiteral("87.020-000"));
    ASSERT_EQ(r.estado, ResultadoCep::Estado::Achou);
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/cep/87020000/json"));
    EXPECT_EQ(r.endereco.logradouro, QStringLiteral("Avenida Brasil"));
    EXPECT_EQ(r.endereco.cidade, QStringLiteral("Maringá"));

    struct Caso {
        int status;
        const char *corpo;
        ResultadoCep::Estado estado;
        const char *mensagem;
    };
    // An empty array, an empty object and a 404 all mean that the postcode is unknown; a 500 or a
    // body that does not parse is a failure and carries the other message.
    const Caso casos[] = {
        {200, "[]", ResultadoCep::Estado::NaoEncontrado, "Nenhum Endereço encontrado"},
        {200, "{}", ResultadoCep::Estado::NaoEncontrado, "Nenhum Endereço encontrado"},
        {404, "", ResultadoCep::Estado::NaoEncontrado, "Nenhum Endereço encontrado"},
        {500, "erro", ResultadoCep::Estado::Falha, "Erro ao conectar ao servidor."},
        {200, "{nao e json", ResultadoCep::Estado::Falha, "Erro ao conectar ao servidor."},
    };
    for (const Caso &c : casos) {
        servidor.defineResposta(c.status, c.corpo);
        const ResultadoCep x = ConsultaCep(QStringLiteral("87020000"));
        EXPECT_EQ(x.estado, c.estado) << c.corpo;
        EXPECT_EQ(x.mensagem(), QString::fromUtf8(c.mensagem)) << c.corpo;
    }
    // The address stays configured after the server closes, so the answer must be Falha and not
    // Desligado.
    servidor.fecha();
    EXPECT_EQ(ConsultaCep(QStringLiteral("87020000")).estado, ResultadoCep::Estado::Falha) << "server gone";

    Instalacao::defineValor(ChaveServicoMapa, QStringLiteral("https://mapas.exemplo/busca?q={endereco}"));
    // The street holds a space and an ampersand: sent raw, the ampersand would end the q
    // parameter, so it has to go out as %26.
    const QUrl mapa = EnderecoMapaAssociado(QStringLiteral("RUA A&B"), QStringLiteral("1"), QStringLiteral("MARINGÁ"));
    ASSERT_TRUE(mapa.isValid());
    EXPECT_EQ(mapa.host(), QStringLiteral("mapas.exemplo"));
    EXPECT_TRUE(mapa.toString(QUrl::FullyEncoded).contains(QStringLiteral("RUA%20A%26B")));
}

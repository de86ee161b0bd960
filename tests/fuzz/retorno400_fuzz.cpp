// Any bytes as a return file, read by the container through every registered
// bank module: as they come, and with the header turned into a CNAB 400
// collection return of each bank so the detail readers see every input. A
// read that fails, by an error or by refused lines, must hold no title; one
// that succeeds must have refused no line. Anything else thrown is a crash.

#include "bankslips/bancos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velkor;

namespace {
void confere(bool condicao, const char *falha)
{
    if (!condicao) {
        std::fprintf(stderr, "fuzz_retorno400: %s\n", falha);
        std::abort();
    }
}

void le(const QByteArray &dados)
{
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RETORNO.RET");
    bool lido = false;
    try {
        lido = r.LerRetornoDados(dados);
    } catch (const ErroBoleto &) {
        confere(r.Titulos.Count() == 0, "leitura com erro ficou com títulos");
        return;
    }
    if (lido) {
        confere(r.LinhasRejeitadas.isEmpty(), "leitura aceita com linhas recusadas");
    } else {
        confere(r.Titulos.Count() == 0, "leitura recusada ficou com títulos");
    }
    for (const LinhaRejeitada &l : r.LinhasRejeitadas) confere(!TextoLinhaRejeitada(l).isEmpty(), "linha recusada sem motivo");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    RegistraBancos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bruto(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    le(bruto);
    const qsizetype fimCabecalho = bruto.indexOf('\n');
    const QByteArray resto = fimCabecalho < 0 ? QByteArray() : bruto.mid(fimCabecalho);
    QByteArray cabecalho = bruto.left(fimCabecalho < 0 ? bruto.size() : fimCabecalho);
    if (cabecalho.endsWith('\r')) cabecalho.chop(1);
    cabecalho = cabecalho.leftJustified(400, ' ', true);
    cabecalho.replace(0, 19, "02RETORNO01COBRANCA");
    for (const QString &nome : ModulosBancoRegistrados()) {
        cabecalho.replace(76, 3, nome.right(3).toLatin1());
        le(cabecalho + resto);
    }
    return 0;
}

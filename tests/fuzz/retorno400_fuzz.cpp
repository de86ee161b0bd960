// Any bytes as a return file, read by the container through every registered
// bank module: as they come, and with the header turned into a CNAB 400
// collection return of each bank so the detail readers see every input. A
// read that fails, by an error or by refused lines, must hold no title; one
// that succeeds must have refused no line. Anything else thrown is a crash.

#include "bankslips/bancos.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"
#include "leituraretorno.h"

#include <QCoreApplication>

#include <cstdint>

using namespace velkor;

namespace {
void le(const QByteArray &dados) { fuzz::leRetorno(dados, "fuzz_retorno400"); }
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

// Any bytes as a CNAB 240 return file, read by the container: as they come,
// and with the first two lines turned into the file header and collection lot
// header of each registered bank, so the segment reader sees every input past
// the header checks. A read that fails, by an error or by refused lines, must
// hold no title; one that succeeds must have refused no line. Anything else
// thrown is a crash, and a read that never ends is the fuzzer's timeout.

#include "bankslips/bancos.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"
#include "leituraretorno.h"

#include <QCoreApplication>

#include <cstdint>

using namespace velkor;

namespace {
void le(const QByteArray &dados) { fuzz::leRetorno(dados, "fuzz_retorno240"); }

// The line at `inicio` (without its CR), and where the next one starts.
QByteArray linha(const QByteArray &dados, qsizetype inicio, qsizetype &proxima)
{
    qsizetype fim = dados.indexOf('\n', inicio);
    proxima = fim < 0 ? dados.size() : fim + 1;
    if (fim < 0) fim = dados.size();
    QByteArray l = dados.mid(inicio, fim - inicio);
    if (l.endsWith('\r')) l.chop(1);
    return l;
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
    qsizetype segunda = 0, resto = 0;
    QByteArray cabecalho = linha(bruto, 0, segunda).leftJustified(240, ' ', true);
    QByteArray lote = linha(bruto, segunda, resto).leftJustified(240, ' ', true);
    cabecalho[7] = '0';
    cabecalho[142] = '2';
    lote.replace(8, 3, "T01");
    for (const QString &nome : ModulosBancoRegistrados()) {
        cabecalho.replace(0, 3, nome.right(3).toLatin1());
        le(cabecalho + "\r\n" + lote + "\r\n" + bruto.mid(resto));
    }
    return 0;
}

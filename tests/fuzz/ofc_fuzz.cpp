// Any bytes as a bank statement. A reading either ends with the initial
// balance and the lines adding up to the final balance, or throws the
// statement's own error and keeps nothing. Anything else is a crash.

#include "finance/leitorofc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velkor;

namespace {
void confere(bool condicao, const char *falha)
{
    if (!condicao) {
        std::fprintf(stderr, "fuzz_ofc: %s\n", falha);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    TYMOFCReader r;
    const QByteArray bruto = QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    try {
        const bool achou = r.ProcessaDados(bruto);
        confere(achou || r.Count() == 0, "linhas sem <OFC>");
        Money soma = r.InitialBalance;
        for (int i = 0; i < r.Count(); ++i) soma += r.Get(i).Value;
        confere(soma == r.FinalBalance, "saldo inicial e lançamentos não somam o saldo final");
    } catch (const ErroOFC &e) {
        confere(!e.mensagem().isEmpty(), "erro sem mensagem");
        confere(r.Count() == 0 && r.FinalBalance.isZero() && r.AccountID.isEmpty(), "erro deixou dados");
    }
    try {
        r.Get(r.Count());
        confere(false, "índice fora da lista aceito");
    } catch (const ErroOFC &) {
    }
    return 0;
}

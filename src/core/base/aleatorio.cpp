#include "core/base/aleatorio.h"

#include "core/base/erros.h"

#include <cerrno>

#include <sys/random.h>

namespace velkor {

namespace {
// Fills the buffer from the kernel's generator (getrandom blocks only until
// the generator was first seeded at boot). No fallback: QRandomGenerator's
// system() quietly falls back to a weak generator when the system's fails.
void preencheAleatorio(unsigned char *destino, size_t tamanho)
{
    size_t lidos = 0;
    while (lidos < tamanho) {
        const ssize_t n = getrandom(destino + lidos, tamanho - lidos, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw ErroComMensagem(QStringLiteral("Não foi possível ler o gerador de números aleatórios do sistema."));
        lidos += size_t(n);
    }
}
}  // namespace

QString TextoAleatorio(int tamanho, const QString &alfabeto)
{
    const int n = int(alfabeto.size());
    if (tamanho <= 0 || n == 0 || n > 256) return {};
    // Bytes above the largest multiple of the alphabet's size are drawn
    // again, so that no character comes out more often than another.
    const int limite = 256 - 256 % n;
    QString texto;
    texto.reserve(tamanho);
    unsigned char lote[64];
    while (texto.size() < tamanho) {
        preencheAleatorio(lote, sizeof lote);
        for (unsigned char b : lote) {
            if (b >= limite) continue;
            texto += alfabeto.at(b % n);
            if (texto.size() == tamanho) break;
        }
    }
    return texto;
}

}  // namespace velkor

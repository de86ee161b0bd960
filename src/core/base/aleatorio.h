#pragma once
// Secrets an installation makes for itself (its cipher key, the local
// database's administrator password), drawn from the operating system's
// cryptographic generator.

#include <QString>

namespace velkor {

// A text of `tamanho` characters, each drawn uniformly from `alfabeto`.
// Throws ErroComMensagem when the system's generator cannot be read: a
// secret is never made from a weaker source.
QString TextoAleatorio(int tamanho, const QString &alfabeto);

}  // namespace velkor

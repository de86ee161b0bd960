#pragma once
// The mode an edit screen is opened in, which the rules behind it share.

namespace velkor {

enum class ModoCadastro { Nenhum = 0, Inclusao = 1, Alteracao = 2, Leitura = 3, Arquivo = 4 };

// Include or alter: the modes that save.
inline bool Editando(ModoCadastro m) { return m == ModoCadastro::Inclusao || m == ModoCadastro::Alteracao; }

}  // namespace velkor

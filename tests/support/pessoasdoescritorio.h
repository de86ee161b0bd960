#pragma once
// The people of an office at one computer, as real users of it: a test
// program that links pessoasdoescritorio.cpp sees, from before its main, a
// list of users and groups of its own bound over the system's (for its
// process and every process it starts, nothing else on the computer), with
// these people and the office's group in it. Only a test run as the system's
// administrator can (PessoasDoEscritorio()); otherwise the lists stay the
// system's.

#include <sys/types.h>

namespace velkor::teste {

struct PessoaDoComputador {
    uid_t uid;
    const char *nome;  // his user's name, and his own group's (of his uid)
};

// The office's group "escritorio": Ana, Beto and Dora are in it besides
// their own groups; Caio is not (a user of the computer outside the office).
constexpr gid_t GrupoEscritorio = 65530;
constexpr PessoaDoComputador Ana{65520, "ana"}, Beto{65521, "beto"}, Caio{65522, "caio"}, Dora{65523, "dora"};

// True when the lists are the test's own.
bool PessoasDoEscritorio();

}  // namespace velkor::teste

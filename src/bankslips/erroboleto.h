#pragma once
// A slip or bank-file operation that cannot go on: the message the screen
// shows, in Portuguese.

#include "core/base/erros.h"

namespace velkor {

class ErroBoleto : public ErroComMensagem {
public:
    using ErroComMensagem::ErroComMensagem;
};

}  // namespace velkor

/*
 * Sends messages and questions down one path, exibe, which runs the before-box hook and then lets
 * the first handler present answer: the capture, the installed box, or standard error. The
 * handlers are process-wide and kept without a lock.
 */
#include "core/base/mensagem.h"

#include "core/base/sessao.h"

#include <cstdio>

namespace velkor {

namespace {
CapturaMensagem g_captura;
ExibeMensagem g_exibidor;

// Function-local: installed by another unit's constructor.
std::function<void()> &antesDaMensagem()
{
    static std::function<void()> antes;
    return antes;
}

int exibe(const QString &texto, int tipo, const QString &titulo)
{
    if (antesDaMensagem()) antesDaMensagem()();
    if (g_captura) return g_captura(texto, tipo);
    if (g_exibidor) return g_exibidor(texto, tipo, titulo);
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    return tipo == MsgPergunta ? BotaoNao : BotaoOk;
}
}  // namespace

void DefineAntesDaMensagem(std::function<void()> antes) { antesDaMensagem() = std::move(antes); }
void DefineCapturaMensagem(CapturaMensagem captura) { g_captura = std::move(captura); }
void DefineExibidorMensagem(ExibeMensagem exibidor) { g_exibidor = std::move(exibidor); }

int Mensagem(const QString &texto, int tipo)
{
    // MsgPergunta is turned away too: questions go through Pergunta, which supplies the caption.
    if (tipo != MsgInformacao && tipo != MsgAlerta && tipo != MsgErro) return 0;
    return exibe(texto, tipo, {});
}

bool Pergunta(const QString &texto, const QString &titulo)
{
    // Any answer but BotaoSim counts as No, including a 0 from a capture.
    return exibe(texto, MsgPergunta, titulo.isEmpty() ? constantes::TituloConfirmacao : titulo) == BotaoSim;
}

}  // namespace velkor

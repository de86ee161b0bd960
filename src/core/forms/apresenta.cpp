#include "core/forms/apresenta.h"

#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"

namespace velkor {

bool Apresenta(const Desfecho &d, QWidget *form)
{
    if (d.pedeConfirmacao()) return false;
    if (!d.texto.isEmpty()) Mensagem(d.texto, d.caixa);
    if (form && !d.campos.isEmpty()) MostraControle(ControleDoRotulo(form, d.campos.first()));
    return d.ok();
}

bool ExecutaRegra(const std::function<Desfecho(bool confirmado)> &regra, QWidget *form)
{
    Desfecho d = regra(false);
    if (d.pedeConfirmacao()) {
        if (!Pergunta(d.texto)) return false;
        d = regra(true);
    }
    return Apresenta(d, form);
}

}  // namespace velkor

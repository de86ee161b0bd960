/*
 * Turns a rule's outcome into a message, a question or a control brought to the user's attention,
 * and into a true or false for the calling screen.
 */
#include "core/forms/apresenta.h"

#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/database/pesquisa.h"

#include <QLineEdit>

namespace velkor {

bool Apresenta(const Desfecho &d, QWidget *form)
{
    // Left unshown, because only the caller can run the rule again with the answer.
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
        // The second outcome replaces the question; if it asked again, Apresenta would return
        // false without showing it.
        d = regra(true);
    }
    return Apresenta(d, form);
}

bool AceitaTextoPesquisa(QLineEdit *campo)
{
    const QString recusa = RecusaTamanhoPesquisa(campo->text());
    if (recusa.isEmpty()) return true;
    Mensagem(recusa, MsgInformacao);
    campo->setFocus();
    return false;
}

}  // namespace velkor

/*
 * Checks a postcode and an entry date and tells the user of a refusal, with return values of
 * opposite sense: true means missing for the postcode but acceptable for the date.
 */
#include "core/components/validacoesedit.h"

#include "core/base/erros.h"
#include "core/base/sqlliterals.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"

#include <QLineEdit>

namespace velkor {

bool VerificaCep(const QString &cep, QWidget *edit, bool mensagem)
{
    if (SomenteDigitos(cep).size() == 8) return false;
    if (mensagem) Mensagem(QStringLiteral("Digite um cep para efetuar a consulta."), MsgInformacao);
    if (auto *le = qobject_cast<QLineEdit *>(edit); le && !le->inputMask().isEmpty()) le->setFocus();
    return true;
}

bool ValidaLancamentoRetroativo(QLineEdit *edit)
{
    const QString texto = edit->displayText();
    // An empty date passes, and so does any text while Cfg_PermLctoRetroativo is negative: that
    // exit comes before the parsing, so nothing is thrown then.
    if (DataVazia(texto) || texto.trimmed().isEmpty()) return true;
    if (sessao().InfoCfg.Cfg_PermLctoRetroativo < 0) return true;
    const QDate data = lerData(texto);
    if (!data.isValid()) throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
    if (LancamentoRetroativoPermitido(data)) return true;
    Mensagem(QStringLiteral("Não é permitido efetuar lançamentos retroativos."), MsgInformacao);
    edit->clear();
    edit->setFocus();
    return false;
}

}  // namespace velkor

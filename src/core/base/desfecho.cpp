/*
 * Named constructors that pair each kind of outcome with its box, and the one text that lists
 * empty mandatory fields. faltam brackets the captions with LinhaObrigatorio and hands the lines
 * to TextoObrigatorios.
 */
#include "core/base/desfecho.h"

namespace velkor {

Desfecho Desfecho::feito(const QString &aviso) { return {Tipo::Feito, aviso, MsgInformacao, {}}; }

Desfecho Desfecho::recusado(const QString &motivo, int caixa) { return {Tipo::Recusado, motivo, caixa, {}}; }

Desfecho Desfecho::faltam(const QStringList &rotulos)
{
    QStringList linhas;
    for (const QString &r : rotulos) linhas << LinhaObrigatorio(r);
    // The bracketed lines go only into the text; campos keeps the captions exactly as the caller
    // gave them.
    return {Tipo::Recusado, TextoObrigatorios(linhas), MsgInformacao, rotulos};
}

Desfecho Desfecho::confirmar(const QString &pergunta) { return {Tipo::Pergunta, pergunta, MsgPergunta, {}}; }

Desfecho Desfecho::erro(const QString &texto) { return {Tipo::Erro, texto, MsgErro, {}}; }

QString LinhaObrigatorio(const QString &rotulo)
{
    // Only the opening bracket is tested, so a caption that starts with one is never closed here.
    return rotulo.startsWith(u'[') ? rotulo : u'[' + rotulo + u']';
}

QString TextoObrigatorios(const QStringList &linhas)
{
    return QStringLiteral("Este registro não pode ser gravado.\nOs seguintes campos devem conter dados:\n \n") +
           linhas.join(u'\n') +
           QStringLiteral(".\n \nPreencha os campos corretamente e click \nno botão gravar para encerrar este processo.");
}

}  // namespace velkor

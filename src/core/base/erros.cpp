/*
 * Builds the database error, whose text is kept twice: in the base class for what(), and as a
 * QString for the screen.
 */
#include "core/base/erros.h"

#include <utility>

namespace velkor {

ErroBanco::ErroBanco(const QString &mensagem, const QString &sql, bool registroEmUso, CodigosMotor codigos)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_sql(sql), m_emUso(registroEmUso),
      m_codigos(std::move(codigos))
{
}

ErroBanco ErroBanco::TextoRecusado(const QString &mensagem, const QString &sql, const QString &campo)
{
    // The two-argument form leaves the row-in-use flag false and the engine codes empty.
    ErroBanco e(mensagem, sql);
    e.m_textoRecusado = true;
    e.m_campo = campo;
    return e;
}

const QString &ErroBanco::MensagemRegistroEmUso()
{
    // Static, because the caller receives a reference that must outlive the call.
    static const QString texto = QStringLiteral("Por favor, tente novamente mais tarde , o registro está em uso");
    return texto;
}

}  // namespace velkor

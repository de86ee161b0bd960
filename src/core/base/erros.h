#pragma once

#include <QString>

#include <stdexcept>

namespace velkor {

// A failure with the message the user sees, in Portuguese.
class ErroComMensagem : public std::runtime_error {
public:
    explicit ErroComMensagem(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A share or rate over zero: integer division by zero would end the program
// outright; this reaches the error handler with a message instead.
class ErroDivisaoPorZero : public ErroComMensagem {
public:
    ErroDivisaoPorZero() : ErroComMensagem(QStringLiteral("Impossível dividir número por zero.")) {}
};

// A failed statement: the message the user may see, the statement text for the
// error log, and whether it was a row held by another workstation.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString &mensagem, const QString &sql, bool registroEmUso = false);

    QString mensagem() const { return m_mensagem; }
    QString sql() const { return m_sql; }
    bool registroEmUso() const { return m_emUso; }

    static const QString &MensagemRegistroEmUso();

private:
    QString m_mensagem;
    QString m_sql;
    bool m_emUso;
};

}  // namespace velkor

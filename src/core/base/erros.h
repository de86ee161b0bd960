#pragma once

#include <QList>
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

// What the database engine said of a failure besides its words: its error
// codes in the order it gave them, and the operating system's error it
// cites: its number on this computer (0: none), its words when a server
// passed it on. Empty where the failure did not come from the engine, or the
// driver did not tell them.
struct CodigosMotor {
    QList<qint64> erros;
    qint64 sistema = 0;
    QString textoSistema;
    bool vazio() const { return erros.isEmpty(); }
    bool tem(qint64 codigo) const { return erros.contains(codigo); }
};

// A failed statement: the message the user may see, the statement text for the
// error log, whether it was a row held by another workstation, and the
// engine's codes where they are known.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString &mensagem, const QString &sql, bool registroEmUso = false, CodigosMotor codigos = {});

    // A text the database cannot keep as it was typed: a character its set
    // lacks, or more characters than the column takes. The message names the
    // field and what to change; the same write fails again until it changes.
    // `campo`: the caption of that field, which the screen gives the focus
    // (empty when the message names none).
    static ErroBanco TextoRecusado(const QString &mensagem, const QString &sql, const QString &campo = {});

    QString mensagem() const { return m_mensagem; }
    QString sql() const { return m_sql; }
    bool registroEmUso() const { return m_emUso; }
    const CodigosMotor &codigos() const { return m_codigos; }
    bool textoRecusado() const { return m_textoRecusado; }
    QString campo() const { return m_campo; }

    static const QString &MensagemRegistroEmUso();

private:
    QString m_mensagem;
    QString m_sql;
    bool m_emUso;
    CodigosMotor m_codigos;
    bool m_textoRecusado = false;
    QString m_campo;
};

}  // namespace velkor

#pragma once
// A slip or bank-file operation that cannot go on: the message the screen
// shows, in Portuguese.

#include <QString>

#include <stdexcept>

namespace velkor {

class ErroBoleto : public std::runtime_error {
public:
    explicit ErroBoleto(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

}  // namespace velkor

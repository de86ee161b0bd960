#pragma once
// Another desk's save caught halfway, for a save of the very same moment: on
// a connection and a thread of its own it runs `escrita` in a transaction, so
// it holds the rows it wrote or locked, and commits as soon as a statement of
// the watched connection whose text holds `espera` is seen running (waiting
// on one of those rows), or once `libera` is called, or after half a minute.
// A row the waiting statement locks ("with lock") is read again once the
// commit came; one it updates or deletes fails on the engine's conflict.

#include <QString>

#include <functional>
#include <future>
#include <thread>

namespace velkor {
class TDm;
}

namespace velkor::teste {

class BancoTeste;

class GravacaoEmCurso {
public:
    // `escrita` runs on the other desk's connection only (nothing of the
    // program's own Dm()); `vigiada` is the connection whose wait ends it.
    GravacaoEmCurso(BancoTeste &banco, TDm &vigiada, std::function<void(TDm &)> escrita,
                    const QString &espera = QStringLiteral("with lock"));
    ~GravacaoEmCurso();
    GravacaoEmCurso(const GravacaoEmCurso &) = delete;
    GravacaoEmCurso &operator=(const GravacaoEmCurso &) = delete;

    // Returns once `escrita` ran: false (with the reason in erro()) when it failed.
    bool segura();
    // Ends the transaction if it is still open and waits for the thread:
    // true when it committed after the watched connection waited on it.
    bool libera();
    QString erro() const { return m_erro; }

private:
    std::promise<bool> m_segurando;
    std::future<bool> m_segurou = m_segurando.get_future();
    std::promise<void> m_libera;
    std::thread m_fio;
    bool m_esperou = false;
    bool m_liberada = false;
    QString m_erro;
};

}  // namespace velkor::teste

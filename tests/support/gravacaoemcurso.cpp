/*
 * Holds a transaction open on a second thread until the watched connection is seen waiting on it,
 * then commits. Two promises join the threads: one tells segura() that the write ran or failed,
 * the other lets libera() end the wait. A test calls segura() before starting the save that should
 * collide.
 */
#include "gravacaoemcurso.h"

#include "bancoteste.h"

#include "core/database/dm.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <chrono>

namespace velkor::teste {

GravacaoEmCurso::GravacaoEmCurso(BancoTeste &banco, TDm &vigiada, std::function<void(TDm &)> escrita,
                                 const QString &espera)
{
    QSqlQuery q = vigiada.executa(QStringLiteral("select current_connection from rdb$database"));
    // Read on the calling thread, which owns the watched connection; the new thread needs only the
    // number to find its statements.
    const qint64 anexo = q.next() ? q.value(0).toLongLong() : -1;
    q = QSqlQuery();
    std::future<void> libera = m_libera.get_future();
    m_fio = std::thread([this, &banco, anexo, espera, escrita = std::move(escrita), libera = std::move(libera)]() mutable {
        bool segurou = false;
        try {
            // Connections belong to the thread that opens them.
            auto mesa = banco.outraConexao(QStringLiteral("gravacaoemcurso"));
            auto vigia = banco.outraConexao(QStringLiteral("vigiagravacao"));
            Transacao t(*mesa);
            escrita(*mesa);
            segurou = true;
            m_segurando.set_value(true);
            QElapsedTimer relogio;
            relogio.start();
            while (libera.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
                   relogio.elapsed() < 30000) {
                // A statement that locks a row stays active while it waits for it.
                QSqlQuery s = vigia->executa(QStringLiteral("select count(*) from mon$statements where "
                                                            "mon$attachment_id = ? and mon$state = 1 and "
                                                            "mon$sql_text containing ?"),
                                             {anexo, espera});
                if (s.next() && s.value(0).toInt() > 0) {
                    m_esperou = true;
                    break;
                }
                s = QSqlQuery();
                QThread::msleep(10);
            }
            t.confirma();
        } catch (const std::exception &e) {
            m_erro = QString::fromUtf8(e.what());
            // A promise takes one value: setting it again after the write had succeeded would
            // throw out of this handler and end the program.
            if (!segurou) m_segurando.set_value(false);
        }
    });
}

GravacaoEmCurso::~GravacaoEmCurso() { libera(); }

// The future gives its value once, so this is called once per object.
bool GravacaoEmCurso::segura() { return m_segurou.get(); }

bool GravacaoEmCurso::libera()
{
    // The flag lets the destructor call this again after the test did.
    if (!m_liberada) {
        m_liberada = true;
        m_libera.set_value();
    }
    if (m_fio.joinable()) m_fio.join();
    return m_esperou && m_erro.isEmpty();
}

}  // namespace velkor::teste

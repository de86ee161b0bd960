#include "core/database/firebird.h"

#include "core/base/erros.h"

#include <ibase.h>

#include <QByteArray>

#include <atomic>
#include <cstdarg>
#include <vector>

namespace velkor::firebird {

namespace {
std::atomic<int> g_espera{5};
thread_local bool g_somenteLeitura = false;

QString mensagemStatus(const ISC_STATUS *status)
{
    QString msg;
    char buf[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty()) msg += QStringLiteral(" - ");
        msg += QString::fromUtf8(buf);
    }
    return msg;
}

QString entreApostrofos(const QString &s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}
}  // namespace

LeituraSemTransacao::LeituraSemTransacao(bool ativa) : m_anterior(g_somenteLeitura) { g_somenteLeitura = ativa; }
LeituraSemTransacao::~LeituraSemTransacao() { g_somenteLeitura = m_anterior; }
bool leituraSemTransacao() { return g_somenteLeitura; }

void defineEsperaBloqueio(int segundos) { g_espera = segundos < 0 ? 0 : segundos; }
int esperaBloqueio() { return g_espera; }

void encerraMotor() { fb_shutdown(5000, fb_shutrsn_app_stopped); }

void criaBanco(const QString &database, const QString &usuario, const QString &senha)
{
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 16384 "
                                       "DEFAULT CHARACTER SET ISO8859_1")
                            .arg(entreApostrofos(database), entreApostrofos(usuario), entreApostrofos(senha));
    const QByteArray ba = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, ba.constData(), SQL_DIALECT_V6, nullptr)) {
        throw ErroBanco(mensagemStatus(status), QStringLiteral("CREATE DATABASE %1").arg(database));
    }
    isc_detach_database(status, &db);
}

}  // namespace velkor::firebird

// Every transaction the Qt driver starts comes through here: the driver asks
// for the client's default (wait forever on a locked row), which would freeze a
// workstation behind another's open edit. We start read-committed transactions
// that give up after a short wait instead; a read outside the program's own
// transaction gets a read-only one, which the server never has to keep old
// record versions for. The executable exports this symbol so the driver plugin
// binds to it before the client library's own.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS *status, isc_tr_handle *tr, short count, ...)
{
    struct Teb {
        isc_db_handle *db;
        long tpbLength;
        const char *tpb;
    };
    const int espera = velkor::firebird::esperaBloqueio();
    const bool leitura = velkor::firebird::leituraSemTransacao();
    std::vector<char> tpb = {isc_tpb_version3, char(leitura ? isc_tpb_read : isc_tpb_write), isc_tpb_read_committed,
                             isc_tpb_rec_version};
    if (leitura) {
        tpb.push_back(isc_tpb_nowait);
    } else if (espera > 0) {
        tpb.push_back(isc_tpb_wait);
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (int i = 0; i < 4; ++i) tpb.push_back(char((espera >> (8 * i)) & 0xFF));
    } else {
        tpb.push_back(isc_tpb_nowait);
    }

    std::vector<Teb> tebs;
    va_list args;
    va_start(args, count);
    for (short i = 0; i < count; ++i) {
        Teb teb{};
        teb.db = va_arg(args, isc_db_handle *);
        const int len = va_arg(args, int);
        const char *own = va_arg(args, const char *);
        if (len > 0 && own) {
            teb.tpbLength = len;
            teb.tpb = own;
        } else {
            teb.tpbLength = long(tpb.size());
            teb.tpb = tpb.data();
        }
        tebs.push_back(teb);
    }
    va_end(args);
    return isc_start_multiple(status, tr, count, tebs.data());
}

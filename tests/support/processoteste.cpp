#include "processoteste.h"

#include "vigiamensagens.h"

#include "core/custodia/custodia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace velkor::teste {

namespace {
// At the end of the run, the tests that took a second or more, slowest first:
// the ctest log shows where a shard spends its time (the whole list of times
// is in the JSON output ctest asks for).
class TemposDosTestes : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest &unidade) override
    {
        std::vector<std::pair<long long, std::string>> lentos;
        for (int s = 0; s < unidade.total_test_suite_count(); ++s) {
            const ::testing::TestSuite *suite = unidade.GetTestSuite(s);
            for (int i = 0; i < suite->total_test_count(); ++i) {
                const ::testing::TestInfo *teste = suite->GetTestInfo(i);
                if (!teste->should_run()) continue;
                const long long ms = teste->result()->elapsed_time();
                if (ms >= 1000) lentos.emplace_back(ms, std::string(suite->name()) + '.' + teste->name());
            }
        }
        if (lentos.empty()) return;
        std::sort(lentos.begin(), lentos.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        std::printf("Testes de 1 s ou mais (%lld ms no total):\n", static_cast<long long>(unidade.elapsed_time()));
        for (const auto &[ms, nome] : lentos) std::printf("  %7lld ms  %s\n", ms, nome.c_str());
        std::fflush(stdout);
    }
};
}  // namespace

void PreparaProcessoTeste(int &argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process keeps its settings and data apart: ctest runs them in
    // parallel, and a remembered login name or profile of one must not reach another.
    static QTemporaryDir casa;
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toLocal8Bit());
    // The user's documents (where spreadsheets go) as well.
    QDir().mkpath(casa.filePath(QStringLiteral("config")));
    QDir().mkpath(casa.filePath(QStringLiteral("documentos")));
    QFile pastas(casa.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (pastas.open(QIODevice::WriteOnly))
        pastas.write("XDG_DOCUMENTS_DIR=\"" + casa.filePath(QStringLiteral("documentos")).toLocal8Bit() + "\"\n");
    pastas.close();
    // The embedded engine's lock tables of its own too: a test process killed
    // or hung while holding the shared ones (/tmp/firebird) would stall every
    // other engine on the machine. Child processes inherit it.
    if (qgetenv("FIREBIRD_LOCK").isEmpty()) {
        const QString travas = casa.filePath(QStringLiteral("fblock"));
        QDir().mkpath(travas);
        qputenv("FIREBIRD_LOCK", travas.toLocal8Bit());
    }
    InstalaCustodia();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TemposDosTestes);
    InstalaVigiaMensagens();
}

}  // namespace velkor::teste

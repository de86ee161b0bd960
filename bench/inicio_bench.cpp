// Program start up to the first paint of the main window, on an empty local
// database (embedded engine): both connection choices, the data modules, the
// main window with its whole menu and the splash. Target: under a second.

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/shell/inicio.h"
#include "core/base/mensagem.h"
#include "core/database/migracao.h"
#include "core/base/programa.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>

using namespace velkor;

namespace {
// Installed on the main window to note its first paint event. Returning false lets every event
// continue to the window, which therefore paints as usual.
struct Pintura : QObject {
    bool pintou = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) pintou = true;
        return false;
    }
};

struct PastaDoPrograma {
    QTemporaryDir pasta;
    QTemporaryDir perfil;
    PastaDoPrograma()
    {
        // The folder has to exist before the database file is created in it.
        QDir(pasta.path()).mkpath(QStringLiteral("Dados"));
        const QString caminho = pasta.filePath(QStringLiteral("Dados/VELKOR.FDB"));
        firebird::criaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        // This connection lives only inside the constructor, so it is destroyed before the first
        // timed start.
        TDm dm(QStringLiteral("preparo"));
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        if (!AplicaScripts(dm, ScriptsDoPrograma()).ok()) throw std::runtime_error("schema");
        DefinePastaPrograma(pasta.path());
        // Sends the user's native-format settings to a temporary folder on Unix, so runs neither
        // read nor change the real profile. It must precede the settings objects the program
        // creates.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, perfil.path());
    }
};

void BM_InicioAtePrimeiraPintura(benchmark::State &state)
{
    // Static, so the database is prepared once and before the clock starts.
    static PastaDoPrograma programa;
    DefineCapturaMensagem([](const QString &, int) { return 0; });
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // Declared outside the inner block so that it outlives the window it filters.
        Pintura pintura;
        {
            Programa p;
            if (!IniciaPrograma(p, {QStringLiteral("velkor")})) {
                state.SkipWithError("start failed");
                break;
            }
            p.janela->installEventFilter(&pintura);
            p.janela->show();
            while (!pintura.pintou) QApplication::processEvents(QEventLoop::AllEvents, 5);
            // Taken before the window is hidden and the program destroyed, so closing down is not
            // counted. Nanoseconds become seconds: 250,000,000 gives 0.25.
            state.SetIterationTime(relogio.nsecsElapsed() / 1e9);
            p.janela->removeEventFilter(&pintura);
            p.janela->hide();
        }
    }
    DefineCapturaMensagem({});
}
}  // namespace

// Manual time makes the reported figure the one passed to SetIterationTime, not the whole loop
// body.
BENCHMARK(BM_InicioAtePrimeiraPintura)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

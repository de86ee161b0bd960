#pragma once
// The program start: both data modules, the main window, the splash while the
// connection is chosen again with the profile of the command line, the update
// check, the database brought to the program's version (core/custodia/
// versaobanco.h), the cipher key checked against the database (core/custodia/
// chavecifra.h), and the hand-over to the message loop.

#include "core/database/dm.h"
#include "core/custodia/marcaexecucao.h"
#include "core/shell/velkor.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace velkor {

class TFSpashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TFSpashScreen(QWidget *parent = nullptr);
    void procedimento(const QString &texto);
    // The self-update check. Until the update service is reachable from this
    // build it says so and lets the start go on.
    void verificaatualizacao();
    QLabel *LbProcedimento;
    QProgressBar *PbProgresso;  // shown while a file is transferred

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// The update check the splash runs; a later build plugs the real one in.
void DefineVerificaAtualizacao(std::function<void(TFSpashScreen &)> verifica);

// The data modules of the subsystems (the member module and the like),
// created by the start after the main one and freed before it.
using FabricaModulo = std::function<std::unique_ptr<QObject>()>;
void RegistraModuloDados(FabricaModulo fabrica);

struct Programa {
    std::unique_ptr<TDm> dm;
    std::vector<std::unique_ptr<QObject>> modulos;
    std::unique_ptr<TFrmVelkor> janela;
    // While the run has a local database open; gone once it is closed.
    std::unique_ptr<MarcaExecucao> marca;
    ~Programa();
};

// Runs the start up to the message loop. False when the program must end
// (the user was told why); CodigoEncerramento() gives the exit code.
bool IniciaPrograma(Programa &p, const QStringList &argumentos);

}  // namespace velkor

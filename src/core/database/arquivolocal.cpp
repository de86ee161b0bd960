#include "core/database/arquivolocal.h"

#include "core/base/erros.h"
#include "core/database/firebird.h"

#include <QtGlobal>

#include <mutex>

namespace velkor::firebird {

namespace {
// Built on first use: a program may install its custody from a static
// initializer of its own, before this file's would have run.
struct Instalados {
    std::mutex trava;
    GanchosDoArquivoLocal ganchos;
};
Instalados &instalados()
{
    static Instalados *i = new Instalados;  // never destroyed: asked at the process's very end
    return *i;
}

GanchosDoArquivoLocal ganchos()
{
    Instalados &i = instalados();
    const std::lock_guard<std::mutex> g(i.trava);
    return i.ganchos;
}

QString semCustodia(const QString &database)
{
    return QStringLiteral("Este programa não sabe guardar o arquivo local do banco de dados \"%1\": ele não foi "
                          "aberto.")
        .arg(database);
}
}  // namespace

void DefineGanchosDoArquivoLocal(GanchosDoArquivoLocal g)
{
    Instalados &i = instalados();
    const std::lock_guard<std::mutex> trava(i.trava);
    i.ganchos = std::move(g);
}

void PreparaMotorPara(const QString &database)
{
    const GanchosDoArquivoLocal g = ganchos();
    if (g.preparaMotor) return g.preparaMotor(database);
    if (bancoLocal(database)) throw ErroBanco(semCustodia(database), QString());
}

namespace {
// A reservation the custody answers (`gancho`), for a local file only.
bool reservaPela(std::function<bool(const QString &, QString *)> GanchosDoArquivoLocal::*gancho,
                 const QString &database, QString *motivo)
{
    if (!bancoLocal(database)) return true;
    const GanchosDoArquivoLocal g = ganchos();
    if (g.*gancho) return (g.*gancho)(database, motivo);
    if (motivo) *motivo = semCustodia(database);
    return false;
}
}  // namespace

bool ReservaBancoLocal(const QString &database, QString *motivo)
{
    return reservaPela(&GanchosDoArquivoLocal::reservaBanco, database, motivo);
}

bool ReservaParaOMotor(const QString &database, QString *motivo)
{
    return reservaPela(&GanchosDoArquivoLocal::reservaParaOMotor, database, motivo);
}

bool ReservadoPorEsteProcesso(const QString &database)
{
    const GanchosDoArquivoLocal g = ganchos();
    return g.reservado && g.reservado(database);
}

void DesisteDaReservaLocal(const QString &database)
{
    const GanchosDoArquivoLocal g = ganchos();
    if (g.desiste) g.desiste(database);
}

bool MotorAbreArquivoSozinho()
{
    const GanchosDoArquivoLocal g = ganchos();
    return g.motorAbreSozinho && g.motorAbreSozinho();
}

QString PastaTravasMotor()
{
    const GanchosDoArquivoLocal g = ganchos();
    if (g.pastaTravas) return g.pastaTravas();
    const QString dada = qEnvironmentVariable("FIREBIRD_LOCK");
    return dada.isEmpty() ? QStringLiteral("/tmp/firebird") : dada;
}

void RemoveTravasDaExecucao()
{
    // At the process's very end: no lock taken (another thread may be
    // anywhere); the hook is set once at the start and never changes after.
    const GanchosDoArquivoLocal &g = instalados().ganchos;
    if (g.removeTravas) g.removeTravas();
}

QString MotivoBancoReservado() { return QStringLiteral("O arquivo do banco de dados está em uso por outro programa"); }

}  // namespace velkor::firebird

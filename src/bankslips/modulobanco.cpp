/*
 * Keeps the bank modules by name and runs a title's bank-specific steps through them. A module's
 * factory is registered under "TRLBanco" and the bank's code; the creating functions look it up
 * and make a new module at each call, owned by the caller. The base class supplies the defaults
 * for operations a module does not override.
 */
#include "bankslips/modulobanco.h"

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/titulo.h"

#include <QHash>

namespace velkor {

namespace {
QHash<QString, FabricaModuloBanco> &registro()
{
    // Built at first use, so a module registered while other static objects are still being
    // initialised finds the table ready.
    static QHash<QString, FabricaModuloBanco> r;
    return r;
}
}  // namespace

TRLBancoModulo::~TRLBancoModulo() = default;

// An operation without a default throws, so the caller never mistakes an empty result for a real
// one.
QString TRLBancoModulo::GetNomeBanco() const { throw OperacaoAusente{}; }
QString TRLBancoModulo::CalcularDigitoNossoNumero(const TRLBTitulo &) const { throw OperacaoAusente{}; }
QString TRLBancoModulo::GetCampoLivreCodigoBarra(const TRLBTitulo &) const { throw OperacaoAusente{}; }
// Leaves the four texts as the caller filled them, so a module overrides this only to change them.
void TRLBancoModulo::FormatarBoleto(const TRLBTitulo &, QString &, QString &, QString &, QString &) const {}
QString TRLBancoModulo::LocalPagamento(const TRLBTitulo &titulo) const { return titulo.LocalPagamento; }
bool TRLBancoModulo::GerarRemessa(TRLBRemessa &, QStringList &) const { throw OperacaoAusente{}; }
bool TRLBancoModulo::LerRetorno(TRLBRemessa &, const QStringList &) const { throw OperacaoAusente{}; }

void RegistraModuloBanco(const QString &nome, FabricaModuloBanco fabrica)
{
    // A second factory under the same name replaces the first.
    registro().insert(nome, std::move(fabrica));
}
void RetiraModuloBanco(const QString &nome) { registro().remove(nome); }
bool ModuloBancoRegistrado(const QString &nome) { return registro().contains(nome); }

QStringList ModulosBancoRegistrados()
{
    QStringList nomes = registro().keys();
    // QHash gives its keys in no fixed order.
    nomes.sort();
    return nomes;
}

std::unique_ptr<TRLBancoModulo> CriaModuloBancoExato(const QString &codigo, const QString &semModulo)
{
    const auto i = registro().constFind(QStringLiteral("TRLBanco") + codigo);
    // `semModulo` is the caller's message, with %1 where the code goes.
    if (i == registro().cend()) throw ErroBoleto(semModulo.arg(codigo));
    return (*i)();
}

std::unique_ptr<TRLBancoModulo> CriaModuloBanco(const QString &codigo, const QString &semModulo)
{
    // Fills the code with zeros on the left: "1" finds "TRLBanco001".
    return CriaModuloBancoExato(FormatarCampo(codigo, 3, false, u'0'), semModulo);
}

void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especieDocumento)
{
    const QString codigo = FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    if (!ModuloBancoRegistrado(QStringLiteral("TRLBanco") + codigo)) return;
    // The empty message is never shown, as the module was just found registered. The temporary
    // module lives until the whole call has ended.
    CriaModuloBancoExato(codigo, {})->FormatarBoleto(titulo, agenciaCodigoCedente, nossoNumero, carteira,
                                                     especieDocumento);
}

QString LocalPagamentoBoleto(const TRLBTitulo &titulo)
{
    const QString codigo = FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    // A bank without a module is no error here: the title's own text serves.
    if (!ModuloBancoRegistrado(QStringLiteral("TRLBanco") + codigo)) return titulo.LocalPagamento;
    return CriaModuloBancoExato(codigo, {})->LocalPagamento(titulo);
}

}  // namespace velkor

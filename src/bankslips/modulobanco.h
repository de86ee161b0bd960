#pragma once
// The contract between the slip engine and the bank modules. A module is
// registered once, at start-up, under "TRLBanco" and the bank's three-digit
// code; the engine finds it by that name, creates it for one call and frees it
// after. Operations a module does not offer keep the base's bodies, which the
// engine turns into its "não disponível" messages.

#include "bankslips/erroboleto.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velkor {

class TRLBTitulo;
class TRLBRemessa;

class TRLBancoModulo {
public:
    virtual ~TRLBancoModulo();

    virtual QString GetNomeBanco() const;
    // Index of the bank's logo in the slip layouts' list; every module has one.
    virtual int GetImagem() const = 0;
    virtual QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const;
    // The 25 digits of positions 20 to 44 of the barcode.
    virtual QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const;
    // Rewrites the texts printing shows in the boxes of agency and beneficiary
    // code, slip number, portfolio and document kind; the base keeps them.
    virtual void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                QString &carteira, QString &especieDocumento) const;
    // The place of payment printing shows; the base keeps the title's.
    virtual QString LocalPagamento(const TRLBTitulo &titulo) const;
    // Appends the remittance file's lines for the container's titles; false
    // (nothing appended) for a layout the bank does not write.
    virtual bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const;
    // Adds one title per detail line (Titulos.Add); a line it cannot read goes
    // to cobranca.RejeitaLinha with its number and reason.
    virtual bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const;
};

using FabricaModuloBanco = std::function<std::unique_ptr<TRLBancoModulo>()>;

// Registers the module class of a bank ("TRLBanco" + code). A second
// registration of the name replaces the first.
void RegistraModuloBanco(const QString &nome, FabricaModuloBanco fabrica);
// Takes a registration out (tests that register modules of their own).
void RetiraModuloBanco(const QString &nome);
bool ModuloBancoRegistrado(const QString &nome);
// The registered names, sorted.
QStringList ModulosBancoRegistrados();

// The module of a bank code as the engine looks it up: the code right-aligned
// to three digits ("" is 000). Throws ErroBoleto with `semModulo` (its %1 the
// three characters) when no module is registered under the name.
std::unique_ptr<TRLBancoModulo> CriaModuloBanco(const QString &codigo, const QString &semModulo);
// The same, the code taken as it stands (the bank code of a return file's header).
std::unique_ptr<TRLBancoModulo> CriaModuloBancoExato(const QString &codigo, const QString &semModulo);

// Thrown by the base's operations; the engine answers it with its message.
struct OperacaoAusente {};

// Runs an operation of a module; one the module lacks fails with `ausente`
// (its %1 the bank code).
template <class F>
auto ChamaOperacao(F &&operacao, const QString &ausente, const QString &codigo)
{
    try {
        return operacao();
    } catch (const OperacaoAusente &) {
        throw ErroBoleto(ausente.arg(codigo));
    }
}

// Printing's texts of a title by its bank's module; unchanged when the bank
// has no module or the module does not rewrite them.
void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especieDocumento);
// Printing's place of payment of a title by its bank's module; the title's
// own when the bank has no module.
QString LocalPagamentoBoleto(const TRLBTitulo &titulo);

}  // namespace velkor

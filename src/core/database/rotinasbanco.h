#pragma once
// Shared routines over the database: column existence, cheque history and
// the condition that limits rows to the companies the user may see.

#include <QString>
#include <QVariantList>

namespace velkor {

class TDm;

// True when the table has the column; names as the database stores them (upper case).
bool CampoExiste(const QString &tabela, const QString &campo);
bool CampoExiste(TDm &dm, const QString &tabela, const QString &campo);

// A row of the cheque history (bancocaixacheque) in the caller's transaction.
void GravaEventoCheque(qint64 movimento, qint64 origem, const QString &evento, const QString &observacao);

// A condition with "?" placeholders and the values to bind to them.
struct FiltroSql {
    QString condicao;
    QVariantList valores;

    // Appends one condition (" and column = ?") with its bound value.
    void acrescenta(const QString &texto, const QVariant &valor)
    {
        condicao += texto;
        valores << valor;
    }
    void acrescenta(const char *texto, const QVariant &valor) { acrescenta(QString::fromUtf8(texto), valor); }
    // Appends " and coluna in (?,...)" with one bound value per code; with no
    // codes nothing matches (" and 1 = 0").
    template <class Codigos>
    void acrescentaLista(const QString &coluna, const Codigos &codigos)
    {
        QVariantList lista;
        for (const auto &c : codigos) lista << QVariant::fromValue(c);
        acrescentaLista(coluna, lista);
    }
    void acrescentaLista(const QString &coluna, const QVariantList &codigos);
};

// "?,?,?": the placeholders of n values.
QString MarcadoresSql(qsizetype n);

// " and (...)" keeping the rows whose column (a company code or a
// comma-separated list of codes) holds one of the companies the logged user
// may see (Usr_EmpVisualiza), code by code: company 1 does not match 10 or 21.
// With no companies nothing matches. The column must be a plain identifier.
FiltroSql MontaFiltroEmpresas(const QString &coluna);

}  // namespace velkor

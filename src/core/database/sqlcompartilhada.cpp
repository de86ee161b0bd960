/*
 * Works on the one shared read query of the program's data module: AbreSql fills it, the Campo
 * functions read its current row by column name, and FechaSql empties it. Opening another query
 * replaces the result being read, also for a caller further up that still needs its fields. The
 * transaction routines pass straight on to the same module.
 */
#include "core/database/sqlcompartilhada.h"

#include "core/base/locale.h"
#include "core/database/dm.h"

namespace velkor {

namespace {
QVariant valorCampo(const QString &campo, bool obrigatorio)
{
    const LeituraCompartilhada &q = Dm().qBd();
    const int i = q.linhas.coluna(campo);
    // An optional field that is missing comes back as an invalid QVariant, which CampoInteiro and
    // CampoFloat turn into 0.
    if (i < 0) {
        if (obrigatorio) throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(campo), q.sql);
        return {};
    }
    return q.valor(i);
}
}  // namespace

void AbreSql(const QString &sql, const QVariantList &valores)
{
    LeituraCompartilhada &q = Dm().qBd();
    // Emptied before the read: if LeLinhas throws, no row of the earlier query is left to be taken
    // for the new one.
    q = {};
    q.linhas = LeLinhas(Dm(), sql, valores);
    q.linha = 0;
    q.sql = sql;
}

void FechaSql() { Dm().qBd() = {}; }

int ExecutaSql(const QString &sql, const QVariantList &valores) { return Dm().executaComando(sql, valores); }

QString CampoTexto(const QString &campo)
{
    const QVariant v = valorCampo(campo, true);
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    // Dates read as the screens show and parse them, not in ISO form.
    if (v.typeId() == QMetaType::QDate) return formataData(v.toDate());
    // A null timestamp falls through to toString, which gives an empty text.
    if (v.typeId() == QMetaType::QDateTime && !v.isNull())
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return v.toString();
}

qint64 CampoInteiro(const QString &campo)
{
    const QVariant v = valorCampo(campo, false);
    bool ok = false;
    // Read through its text, so 12.50 is not cut to 12: the conversion fails and gives 0.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

double CampoFloat(const QString &campo)
{
    const QVariant v = valorCampo(campo, false);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

Money CampoValor(const QString &campo) { return Money::fromVariant(valorCampo(campo, false)); }

bool SqlTemLinha() { return Dm().qBd().temLinha(); }

void IniciaTransacao() { Dm().IniciaTransacao(); }
void ConfirmaTransacao() { Dm().ConfirmaTransacao(); }
void CancelaTransacao() { Dm().CancelaTransacao(); }
qint64 GeraCodigo(const QString &gerador) { return Dm().GeraCodigo(gerador); }

}  // namespace velkor

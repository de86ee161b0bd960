#pragma once
// A private copy of the shared benchmark database for a benchmark that
// writes: copied and opened once per process, before anything is timed.

#include "bancoassociados.h"

#include <QFile>
#include <QList>
#include <QSqlQuery>

#include <unistd.h>

namespace velkor::bench {

struct CopiaAssociados {
    int associados = associadosBench();
    QTemporaryDir pasta;
    TDm dm{QStringLiteral("bench")};

    // Forced writes off where the benchmark measures the work, not the disk.
    explicit CopiaAssociados(bool escritaForcada)
    {
        const QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("masterkey");
        const QString caminho = copiaBancoAssociados(pasta.filePath(QStringLiteral("ASSOCIADOS.FDB")));
        // The copy on disk before the run: its writing back would slow the first benchmark.
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadWrite) || ::fsync(arquivo.handle()) != 0)
            throw std::runtime_error("copia do banco de associados");
        arquivo.close();
        firebird::defineEscritaForcada(caminho, usuario, senha, escritaForcada);
        dm.ConectaBanco(caminho, usuario, senha);
        // The cached file keeps the schema it was built with: the copy takes
        // the program's scripts that came after it.
        if (!AplicaScripts(dm, ScriptsDoPrograma()).ok()) throw std::runtime_error("schema da copia");
    }

    // The next value of a generator, which stands after the largest code.
    qint64 proximo(const char *gerador)
    {
        QSqlQuery q = dm.executa(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(gerador)));
        return q.next() ? q.value(0).toLongLong() + 1 : 1;
    }
};

struct ParcelaAberta {
    qint64 titulo = 0;
    int parcela = 0;
    QVariant valor;
    qint64 associado = 0;
};

// The first `quantidade` open monthly fees of active members (all of them
// when 0), by member and instalment (about 38,000 at 10,000 members).
inline QList<ParcelaAberta> parcelasEmAberto(TDm &dm, int quantidade)
{
    const QString primeiras = quantidade > 0 ? QStringLiteral("first ? ") : QString();
    QSqlQuery q = dm.executa(QStringLiteral("select ") + primeiras +
                                 QStringLiteral("r.rpg_codigo, r.rpg_parcela, r.rpg_valor, r.pes_codigo "
                                                "from recpag r join pessoa p on p.pes_codigo = r.pes_codigo "
                                                "and p.pes_natureza = r.pes_natureza "
                                                "where r.rpg_natureza = 1 and r.rpg_tipo = 1 and r.rpg_vlrpago = 0 "
                                                "and r.pes_natureza = 1 and p.pes_situacao = 1 and p.pes_excluido = 0 "
                                                "order by r.rpg_codigo, r.rpg_parcela"),
                             quantidade > 0 ? QVariantList{quantidade} : QVariantList{});
    QList<ParcelaAberta> parcelas;
    while (q.next())
        parcelas.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2), q.value(3).toLongLong()});
    if (parcelas.size() < quantidade) throw std::runtime_error("parcelas em aberto");
    return parcelas;
}

}  // namespace velkor::bench

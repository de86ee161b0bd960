#pragma once
// The baseline of the report benchmarks: a report's statement run alone, its
// rows read as texts, and those texts drawn straight onto a PDF writer.

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/report/fontes.h"
#include "core/report/saida.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velkor::bench {

inline QList<QStringList> ConsultaSozinha(TDm &dm, const ComandoSql &c)
{
    QSqlQuery q(dm.FDConexao());
    q.setForwardOnly(true);
    q.prepare(c.sql);
    for (const QVariant &v : c.valores) q.addBindValue(v);
    QList<QStringList> linhas;
    // The record once: the driver reads the catalogue for each record() call.
    const int colunas = q.exec() ? q.record().count() : 0;
    if (colunas > 0)
        while (q.next()) {
            QStringList l;
            for (int k = 0; k < colunas; ++k) l << q.value(k).toString();
            linhas << l;
        }
    q.finish();
    dm.FDConexao().commit();
    return linhas;
}

// One line a row, `colunas` texts a line (0: as many as the first row has).
inline void LacoPdfDireto(const QList<QStringList> &linhas, const QString &arquivo, const QPageSize &papel,
                          int porPagina, int colunas = 0)
{
    using namespace velkor::relatorio;
    if (colunas <= 0) colunas = linhas.isEmpty() ? 1 : int(linhas.front().size());
    QPdfWriter pdf(arquivo);
    pdf.setResolution(int(kResolucao));
    pdf.setPageSize(papel);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    p.setFont(fonteQt(Fonte{}));
    const double largura = mmParaUnidade(papel.size(QPageSize::Millimeter).width() - 20) / colunas;
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0 && i % porPagina == 0) pdf.newPage();
        const double y = mmParaUnidade(40 + (i % porPagina) * 4.5);
        for (int k = 0; k < colunas && k < linhas[i].size(); ++k)
            p.drawText(QRectF(mmParaUnidade(10) + k * largura, y, largura, mmParaUnidade(4.5)), Qt::AlignLeft,
                       linhas[i][k]);
    }
}

}  // namespace velkor::bench

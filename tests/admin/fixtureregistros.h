/*
 * Starts each test with user 7 signed in, a yes prepared for questions and the registry
 * descriptions registered, so that record operations can run and be judged by their audit rows.
 * conta, logs and ultimoLog read those rows back.
 */
#pragma once
// The staff subsystem's registry descriptions on a fresh database, with a
// logged user and the audit rows at hand.

#include "bancoteste.h"

#include "admin/cadastros.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QSqlQuery>

namespace velkor::teste {

class Registros : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        respostaPergunta = BotaoSim;
        RegistraDescricoesCadastros();
    }

    // -1 means that the query gave no row, which keeps it apart from a real count of 0.
    qint64 conta(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q = dm().executa(sql, valores);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 logs() { return conta(QStringLiteral("select count(*) from logsql")); }
    // The highest log_codigo counts as the newest row. A value that arrives as bytes is read as
    // UTF-8, other types through QVariant's own text; an empty log gives an empty string.
    QString ultimoLog(const QString &coluna)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select first 1 %1 from logsql order by log_codigo desc").arg(coluna));
        if (!q.next()) return {};
        const QVariant v = q.value(0);
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : mensagens) t << m.first;
        return t;
    }
};

}  // namespace velkor::teste

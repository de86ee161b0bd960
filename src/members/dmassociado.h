#pragma once
// The member data module: the queries the member record shows on its tabs,
// each with its bound parameter, and the status letter of a title.

#include "core/base/money.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace velkor {

// "N" pending (something left to pay), "A" waived (discount equal to the
// value), "P" paid (anything else settled).
QChar StatusTitulo(const Money &valor, const Money &desconto, const Money &pendente);

class TDmAssociado : public QObject {
    Q_OBJECT
public:
    explicit TDmAssociado(QObject *parent = nullptr);
    ~TDmAssociado() override;

    // The statement of each tab; "?" is the member (or his CPF for the app notifications).
    static const QString SqlMensalidade;
    static const QString SqlEvento;
    static const QString SqlSCPC;
    static const QString SqlRemocao;
    static const QString SqlDependente;
    static const QString SqlAnexo;
    static const QString SqlEquipamento;
    static const QString SqlRequisicaoConsulta;
    static const QString SqlConsulta;
    static const QString SqlHistorico;
    static const QString SqlNotificacaoApp;
    static const QString SqlHistCobranca;

    // Run a tab's query for one member; the query stays positioned before its first row.
    QSqlQuery &abreMensalidade(int pesCodigo);
    QSqlQuery &abreEvento(int associado);
    QSqlQuery &abreSCPC(int associado);
    QSqlQuery &abreRemocao(int codigo);
    // The dependants: the caller may append its own conditions and order.
    QSqlQuery &abreDependente(int codigo, const QString &complemento = QString());
    QSqlQuery &abreAnexo(int codigo);
    QSqlQuery &abreEquipamento(int codigo);
    QSqlQuery &abreRequisicaoConsulta(int codigo);
    QSqlQuery &abreConsulta(int codigo);
    QSqlQuery &abreHistorico(int pessoa);
    QSqlQuery &abreNotificacaoApp(const QString &cpf);
    QSqlQuery &abreHistCobranca(int pessoa);

    // The design text of the dependants' query, which the dependants screen rebuilds.
    QString getSqlAuxDep() const { return sSqlDepAux; }

    // The columns the member record shows of a tab's query ("qMensalidade",
    // "qEvento", "qSCPC", "qRemocao", "qAnexo", "qNotificacaoApp"), in order,
    // as (field, caption); the status column is the calculated one.
    static QList<QPair<QString, QString>> Rotulos(const QString &consulta);

    // Status of the current row of a title query (RPG_STATUS / REM_STATUS).
    static QChar StatusDaLinha(const QSqlQuery &q);

    QSqlQuery qMensalidade, qEvento, qSCPC, qRemocao, qDependente, qAnexo, qEquipamento, qRequisicaoConsulta,
        qConsulta, qHistorico, qNotificacaoApp, qHistCobranca;

private:
    QSqlQuery &abre(QSqlQuery &q, const QString &sql, const QVariant &parametro);
    QString sSqlDepAux;
};

// The program's member data module; null before the start created it.
TDmAssociado *DmAssociado();

}  // namespace velkor

#pragma once
// Permission levels for the tests: a level's text made to measure, and the
// database of the login fixture with levels in use.

#include "fixturelogin.h"

#include "admin/nivelpermissao.h"

#include <QMap>

namespace velkor::teste {

// A level text with the given lines set; the rest all "1".
inline QString textoNivel(const QMap<int, QString> &linhas, int total = LinhasPermissao)
{
    QStringList l;
    for (int n = 1; n <= total; ++n) l << linhas.value(n, QString(PosicoesPermissao, u'1'));
    return l.join(u'\r');
}

class NivelNoBanco : public ComLogin {
protected:
    QString acesso(int codigo) { return CarregaNivel(dm(), codigo)->acesso; }
    int logs()
    {
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from logsql"));
        q.next();
        return q.value(0).toInt();
    }

    // Level 7 that nobody has; the fixture's level 1 held by ANA and BIA and
    // by CAIO, who is deleted.
    void insereNiveisEmUso()
    {
        insereNivel(7, QStringLiteral("VAGO"), QString());
        insere(Colaborador{});
        Colaborador bia{2, QStringLiteral("BIA"), QStringLiteral("B1")};
        insere(bia);
        Colaborador excluido{3, QStringLiteral("CAIO"), QStringLiteral("C1")};
        excluido.excluido = 1;
        insere(excluido);
    }
};

}  // namespace velkor::teste

/*
 * Catches what escapes an event's delivery and turns it into a message, with the SQL too when the
 * database raised it. TrataExcecaoAplicacao then passes it to the main window, or prints the
 * message alone while there is no window.
 */
#include "core/aplicacao.h"

#include "core/erros.h"
#include "core/velkor.h"

#include <cstdio>
#include <exception>

namespace velkor {

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ErroBanco &e) {
        TrataExcecaoAplicacao(e.mensagem(), e.sql());
    } catch (const std::exception &e) {
        TrataExcecaoAplicacao(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TrataExcecaoAplicacao(QStringLiteral("Erro desconhecido"));
    }
    // The event counts as not handled once its delivery threw.
    return false;
}

void TrataExcecaoAplicacao(const QString &mensagem, const QString &sql)
{
    if (TFrmVelkor *j = FrmVelkor()) {
        j->ApplicationEvents1Exception(mensagem, sql);
        return;
    }
    std::fprintf(stderr, "velkor: %s\n", qPrintable(mensagem));
}

}  // namespace velkor

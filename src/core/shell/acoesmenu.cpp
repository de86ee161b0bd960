#include "core/shell/acoesmenu.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

namespace velkor {

namespace {
QHash<QString, AcaoMenu> &acoes()
{
    static QHash<QString, AcaoMenu> a;
    return a;
}
}  // namespace

void RegistraAcao(const QString &alvo, AcaoMenu acao) { acoes().insert(alvo, std::move(acao)); }

void RegistraTela(const QString &alvo, FabricaTela fabrica)
{
    RegistraAcao(alvo, [fabrica = std::move(fabrica)](QWidget *janela, const QVariant &argumento) {
        // exec() itself frees a screen that deletes itself on close (the
        // report screens); the guard then reads null and nothing is freed twice.
        QPointer<QDialog> tela = fabrica(janela, argumento);
        if (!tela) return;
        tela->exec();
        delete tela.data();
    });
}

void RemoveAcao(const QString &alvo) { acoes().remove(alvo); }

bool AcaoDisponivel(const QString &alvo) { return !alvo.isEmpty() && acoes().contains(alvo); }

bool ExecutaAcao(const QString &alvo, QWidget *janela, const QVariant &argumento)
{
    const auto it = acoes().constFind(alvo);
    if (it == acoes().constEnd()) return false;
    const AcaoMenu acao = it.value();  // a copy: the action may register others
    acao(janela, argumento);
    return true;
}

}  // namespace velkor

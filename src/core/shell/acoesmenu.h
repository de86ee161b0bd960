#pragma once
// The screens and handlers the main menu reaches, by the name the menu table
// gives them. A subsystem makes its screens reachable by registering them
// here; an item whose target is not registered stays disabled.

#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QWidget;

namespace velkor {

// Runs a screen or handler; `janela` is the main window (the screens' owner),
// `argumento` the value the menu table gives the screen's constructor.
using AcaoMenu = std::function<void(QWidget *janela, const QVariant &argumento)>;
// Creates a screen; the caller shows it modally and frees it.
using FabricaTela = std::function<QDialog *(QWidget *janela, const QVariant &argumento)>;

void RegistraAcao(const QString &alvo, AcaoMenu acao);
// A modal screen: created with the main window as owner, shown and freed.
void RegistraTela(const QString &alvo, FabricaTela fabrica);
void RemoveAcao(const QString &alvo);
bool AcaoDisponivel(const QString &alvo);
// False when nothing is registered under the name.
bool ExecutaAcao(const QString &alvo, QWidget *janela, const QVariant &argumento = {});

}  // namespace velkor

#pragma once
// What the login and the working-hours watch need of the main window. The
// main window fills this once, when it is created; until then (and in tests)
// every hook that is empty does nothing, except where noted.

#include <QString>

#include <functional>

namespace velkor {

// The support session's cash "mode": the desk and the account elements both
// shown, as the level allows them.
inline constexpr int ModoCaixaLivre = -1;

struct GanchosLogin {
    // Enables the main window's menu items, its icons and the cash-desk popup
    // by the permission level the login has just loaded into the session.
    std::function<void()> AplicaPermissoes;
    // Then shows the cash-desk elements by the user's cash mode (position 5
    // of his flag string), or ModoCaixaLivre.
    std::function<void(int modoCaixa)> HabilitaCaixa;

    // Loads the configuration row into the session. Empty: only
    // cfg_hrexpediente is read, which the login's hour test needs.
    std::function<void()> CarregaConf;
    // Loads the user's company row into the session.
    std::function<void()> CarregaEmp;
    // lbUsuario's text.
    std::function<void(const QString &texto)> MostraUsuario;
    // mnSupervisor's visibility.
    std::function<void(bool visivel)> MostraSupervisor;
    // lbTitCobHoje := titulos formatted "00"; imCobranca, lbTitCobHoje and the
    // badge visible as told.
    std::function<void(int titulos, bool visivel)> MostraCobrancasHoje;
    // Ends the program at once, without the main window's close handling.
    // Empty: the process exits.
    std::function<void()> Encerra;
};

GanchosLogin &ganchosLogin();

// Runs the Encerra hook (or exits the process).
void EncerraPrograma();

}  // namespace velkor

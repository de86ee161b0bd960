#pragma once
// Plugs the login, the working-hours watch, the log-off and the staff
// screens of this folder into the main window of the core.

namespace velkor {

class TFrmVelkor;

// Fills the login's hooks with the main window's parts and the main window's
// hooks with the login, the watch and the log-off.
void LigaJanelaPrincipal(TFrmVelkor &janela);
// The menu targets this folder provides.
void RegistraTelasAdmin();

}  // namespace velkor

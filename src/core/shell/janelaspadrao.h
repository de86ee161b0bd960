#pragma once
// Installs the shell's windows behind the hooks of the widget-free layers:
// message boxes, the connection dialog, the lost-connection question and the
// desktop's opener of addresses and files.

namespace velkor {

void InstalaJanelasPadrao();

}  // namespace velkor

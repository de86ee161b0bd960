#pragma once
// Makes the remittance screen reachable from the main menu by the name it
// gives it ("TFrmRemessaBanco").

namespace velkor {

void RegistraTelasRemessa();

}  // namespace velkor

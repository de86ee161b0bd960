#pragma once
// What an earlier version stored: settings enciphered with the key it had
// built in, as every office that used it has them in its database.

#include <QString>

namespace velkor {
class TDm;
}

namespace velkor::teste {

extern const QString ChaveDasVersoesAnteriores;
extern const QString SmsAntigo;         // config.cfg_websms
extern const QString SenhaEmailAntiga1; // empresa 901
extern const QString SenhaEmailAntiga2; // empresa 902

// Writes them: the SMS address, companies 901 and 902 with their mail
// passwords, 903 without one and 904 with a text that is no cipher's, all
// of city 901.
void GravaSenhasDeVersaoAnterior(TDm &dm);

}  // namespace velkor::teste

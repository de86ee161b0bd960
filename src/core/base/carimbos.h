#pragma once
// The stamps the audit rows carry: who, where, when, which version.

#include <QString>

namespace velkor {

// "code - login" of the logged-in user.
QString UsuarioLog();
// The workstation's time hh:mm and today's date dd/mm/yyyy.
QString HoraAtual();
QString DataAtual();
// The computer's name; empty when the system could not give it (stamps
// carry no message: they are written inside transactions).
QString NomeComputador();
// The same with the system's error number (0 when the name came).
struct NomeDoComputador {
    QString nome;
    int erro = 0;
};
NomeDoComputador ProcuraNomeComputador();
// "Ocorreu o erro <n> ao procurar o nome do computador."
QString MensagemErroNomeComputador(int erro);
// The first IPv4 address that is not loopback (the host name resolves to
// 127.0.1.1 on Debian, so it cannot be asked for).
QString IpLocal();
// major.minor.release.build
QString VersaoArquivo();
// The version without dots: 2.1.4.7 -> 2147.
int VersaoNumero(const QString &versao);

}  // namespace velkor

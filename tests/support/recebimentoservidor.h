#pragma once
// What the receipt tests on a Firebird server of their own stand on: the
// cashier ANA with the cash account she keeps and her desk, the session that
// records as her, and what a member's booklets need from the session.

namespace velkor {
class TDm;
}

namespace velkor::teste {

// Cash account 1 "CAIXA" and staff member 3 "ANA" (user ANA) who keeps it,
// written within the caller's transaction.
void CadastraAnaDoCaixa(TDm &dm);
// Desk `caixa` opened by ANA today at 08:00, within the caller's transaction.
void AbreCaixaDaAna(TDm &dm, int caixa);
// The program's session as ANA's (staff member 3): the user a receipt records.
void SessaoDaAna();
// What a member's booklets need from the session: company 1, revenue account
// 11, and the automatic booklet once two fees or fewer are left open.
void SessaoDosCarnes();

}  // namespace velkor::teste

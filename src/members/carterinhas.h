#pragma once
// Member cards: who gets a card (the holder and his dependants), the raw text
// card of the card printer and the printed layouts, one event per card.

#include "core/base/desfecho.h"
#include "core/report/modelo.h"

#include <QString>

#include <functional>
#include <vector>

namespace velkor {

class TDm;

struct CartaoMembro {
    qint64 pesCodigo = 0;  // the holder's member code (also for a dependant)
    bool dependente = false;
    QString contrato, nome, parentesco, nascimento, cadastro, rg, cpf, titular;
};

// The holder ("TITUAR") followed by his dependants that are not excluded.
std::vector<CartaoMembro> CarregaCartoes(TDm &dm, qint64 membro);

// The raw card: 18 lines, condensed-mode characters, Latin-1, CR LF.
QByteArray CartaoTexto(const CartaoMembro &c);

// A printed card of layouts 0, 2 and 3 (`verso`: layout 3's back side).
relatorio::Documento DocumentoCartao(int leiaute, const CartaoMembro &c, bool verso);
// Layout 4: one listing of every card, first rows of every holder first.
relatorio::Documento DocumentoListaCartoes(const std::vector<std::pair<int, CartaoMembro>> &ordemECartao);

// Prints the cards in order in the company's layout (`impressora`: the
// printer of the report layouts; the raw layout goes to the user's card
// printer) and writes "IMPRESSÃO DE CARTERINHA" for each. `andamento` gets
// (card number, total). Refused with the message when the card printer
// cannot take the job.
Desfecho ImprimeCartoes(TDm &dm, int leiaute, const std::vector<CartaoMembro> &cartoes, const QString &impressora,
                        bool verso, const std::function<void(int, int)> &andamento = {});

}  // namespace velkor

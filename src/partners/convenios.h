#pragma once
// Partner agreements: firms whose employees are enrolled as members and
// settle the members' titles in one monthly bill. An agreement keeps its
// contact persons, the title natures of its bill and the discount on the
// monthly fees; the clinic's bookings take it as payer, with a price per
// procedure. A save writes only what its screen changed (core/database/
// edicao.h). Agreements are deleted for real, with their contacts and prices,
// never while members or closings name them.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"
#include "core/database/registros.h"

#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int ConsultaConvenio = 14;  // F2 kind
inline constexpr int PermissaoConvenio = 1165;

// The natures a monthly bill may gather, in the order the screen offers them.
// "FUNERAL" is stored as 7 and bills the instalments of funerals (the closing
// tells them by their series, as receivables typed by hand carry 7 too).
const QList<int> &NaturezasRecebiveis();
// The screen's caption of each: "FUNERAL" for 7, the nature's label otherwise.
QString DescricaoRecebivel(int natureza);
// "1,20": the known natures among those given, in that order; empty for none.
QString TextoRecebiveis(const QList<int> &naturezas);
// The stored text read back: its known codes (4, "FUNERAL" as once stored,
// read as 7), anything else ignored.
QList<int> LeRecebiveis(const QString &texto);

struct ContatoConvenio {
    QString nome, cargo, ramal;
    int numero = 0;  // its number among the agreement's contacts; 0 for one new on the screen
    bool vazio() const;
    bool operator==(const ContatoConvenio &) const = default;
};

// A procedure's price for the agreement's patients and the doctor's share.
// No price: nobody typed one, and the booking is refused as for a procedure
// the agreement lacks; a typed 0 is a free follow-up.
struct PrecoConvenio {
    qint64 procedimento = 0;
    QString descricao;
    std::optional<Money> valor;
    std::optional<Money> repasse;
    bool gravado = false;  // the agreement has a row for the procedure (priced or not)
};

struct DadosConvenio {
    qint64 codigo = 0;
    qint64 pai = 0;     // the agreement this one belongs to; 0 none
    qint64 cidade = 0;  // 0 none
    QString nome, cnpj, cep, endereco, numero, complemento, bairro, fone, fax;
    int opcaoCobranca = 0;  // 0 "1º mês subsequente ao fechamento", 1 "Mês do fechamento"
    int diaFechamento = 0, diaVencimento = 0;  // 0 when not given
    QString email, emailCc;
    QList<int> recebiveis;  // natures of the monthly bill
    Money descontoPerc;     // on the monthly fees only
    QString obs;
    QList<ContatoConvenio> contatos;  // in the grid's order; empty rows are no contact
    QList<PrecoConvenio> precos;      // the procedures priced on the screen
    // The agreement as loaded (CarregaConvenio): the save writes only what
    // differs from it.
    Lido<DadosConvenio> lido;
};

// Every procedure in use by name, with the agreement's price and share (none
// where the agreement has no row or a row never priced; none at all for
// agreement 0, a new one), read as the figures the screen started from.
QList<PrecoConvenio> PrecosConvenio(TDm &dm, qint64 convenio);

std::optional<DadosConvenio> CarregaConvenio(TDm &dm, qint64 codigo);

// The save: the name is mandatory; e-mails, city, days, percent and prices
// (none below 0; a price of 0 is a free consultation) checked; then in one
// transaction the agreement's row (with its logsql row), its contacts and its
// procedure prices. An alter writes only the fields, contacts and prices that
// differ from `lido` (a record without it is compared with what is stored
// now), each only while the stored value is still the one loaded: another
// desk's change to one of them refuses the whole save naming it
// (AlteradoOutraEstacao), and another desk's changes to the rest stay. A new
// contact is numbered after the agreement's highest, and so is the price row
// of a procedure that had none. On success `c` is the agreement as stored
// now (with the new code after an include).
Desfecho GravaConvenio(TDm &dm, ModoCadastro modo, DadosConvenio &c, const QString &tela);

// The list "Convênio": code, name, phone and fax of the agreements in force.
DescricaoRegistro DescricaoConvenio();

// The list's delete once confirmed: refused while members or closings name
// the agreement; otherwise its contacts, prices and row go in one transaction
// with the audit row.
Desfecho ExcluiConvenio(TDm &dm, qint64 codigo, const QString &tela);

}  // namespace velkor

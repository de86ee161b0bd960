#pragma once
// Partner agreements: firms whose employees are enrolled as members and
// settle the members' titles in one monthly bill. An agreement keeps its
// contact persons (rewritten as a whole by a save that changed them), the
// title natures of its bill and the discount on the monthly fees; the clinic's bookings take
// it as payer, with a price per procedure. Agreements are deleted for real,
// with their contacts and prices, never while members or closings name them.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/registros.h"

#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int ConsultaConvenio = 14;  // F2 kind
inline constexpr int PermissaoConvenio = 1165;

// The natures a monthly bill may gather, in the order the screen offers them.
const QList<int> &NaturezasRecebiveis();
// "1,20": the known natures among those given, in that order; empty for none.
QString TextoRecebiveis(const QList<int> &naturezas);
// The stored text read back: its known codes, anything else ignored.
QList<int> LeRecebiveis(const QString &texto);

struct ContatoConvenio {
    QString nome, cargo, ramal;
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
    // The figures as the screen read them: a save writes only the rows whose
    // figures changed since, so it never puts back what another desk typed.
    std::optional<Money> valorLido, repasseLido;

    bool alterado() const { return valor != valorLido || repasse != repasseLido; }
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
    // The contacts as the screen read them: a save whose grid still shows
    // them leaves the stored ones alone, so it never undoes another desk's.
    QList<ContatoConvenio> contatosLidos;
    QList<PrecoConvenio> precos;      // the procedures priced on the screen
};

// Every procedure in use by name, with the agreement's price and share (none
// where the agreement has no row or a row never priced; none at all for
// agreement 0, a new one), read as the figures the screen started from.
QList<PrecoConvenio> PrecosConvenio(TDm &dm, qint64 convenio);

std::optional<DadosConvenio> CarregaConvenio(TDm &dm, qint64 codigo);

// The save: the name is mandatory; e-mails, city, days, percent and prices
// (none below 0; a price of 0 is a free consultation) checked; then in one
// transaction the agreement's row (with its logsql row), its contacts when
// they differ from those read (all of them, numbered 1, 2, 3 in the given
// order), and the procedure prices the screen changed (a procedure without a
// price row gets one, numbered after the agreement's highest). Changed
// contacts whose stored list another desk changed since it was read
// (ContatosAlteradosOutraEstacao), or a changed price whose row another desk
// changed (PrecoAlteradoOutraEstacao), refuse the whole save. Include sets
// the new code; a save that wrote the contacts makes them the ones read.
Desfecho GravaConvenio(TDm &dm, ModoCadastro modo, DadosConvenio &c, const QString &tela);

// The list "Convênio": code, name, phone and fax of the agreements in force.
DescricaoRegistro DescricaoConvenio();

// The list's delete once confirmed: refused while members or closings name
// the agreement; otherwise its contacts, prices and row go in one transaction
// with the audit row.
Desfecho ExcluiConvenio(TDm &dm, qint64 codigo, const QString &tela);

QString PrecoAlteradoOutraEstacao(const QString &procedimento);
QString ContatosAlteradosOutraEstacao();

}  // namespace velkor

#pragma once
// The binding table of an editor: each control with the field of the record
// it shows and fills. Carrega shows a record through it, Grava reads the
// controls back into a record (after the save's checks: a money edit is read
// as checked, LeValorConferido); what a control holds is converted once here:
// a code edit is empty for 0, a combo gives its index (or its text for a
// text field), a tick 0/1, a money edit "1.234,56", a date edit dd/mm/yyyy
// and a masked edit is empty while it holds only the mask's separators.

#include "core/base/money.h"
#include "core/components/funcoescomponentes.h"  // ValorDoCampoLegivel

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velkor {

// The conversions, for a control of any of those kinds.
QString LeTexto(const QWidget *controle);
void MostraTexto(QWidget *controle, const QString &texto);
qint64 LeNumero(const QWidget *controle);
void MostraNumero(QWidget *controle, qint64 numero);
// The field's text as the amount reader takes it (TextoDoValorDigitado).
QString TextoDoValorDoCampo(const QWidget *controle);
// The one reader of a typed amount, of any scale (money, quantities, unit
// prices), as its field shows it ("1.234,56", or "1,234,56" when the dot was
// typed into a number field): zero when empty; nothing when the text is no
// number or has more decimals than the scale keeps, which the field refuses
// when left and ConfereValores before a save (as a sign the field does not
// take). Never a refused text read as 0.
template <int Escala>
std::optional<Decimal<Escala>> LeDecimal(const QWidget *controle)
{
    if (!ValorDoCampoLegivel(controle)) return std::nullopt;
    const QString texto = TextoDoValorDoCampo(controle);
    if (texto.isEmpty()) return Decimal<Escala>{};
    return Decimal<Escala>::fromBr(texto);
}
std::optional<Money> LeValor(const QWidget *controle);
// An amount known to be readable: a field the action has checked
// (ConfereValores, ConfereValor) or one only the program fills. A refused
// text is then the caller's fault: thrown (ErroConversao), never zero.
Money LeValorConferido(const QWidget *controle);
void MostraValor(QWidget *controle, const Money &valor);
QDate LeData(const QWidget *controle);
void MostraData(QWidget *controle, const QDate &data);
// False for a combo: for a value it does not list it falls on a row of its
// own (the first, by IndiceComboValor), not on a default the screen chose, so
// the typed bindings never write that row for a record lacking the value; a
// screen whose combo shows a meant default says so with `vazio`.
bool MostraPadraoDoValorVazio(const QWidget *controle);

template <class R>
class Vinculos {
public:
    // Any control, with how it shows the record and how it fills it; `vazio`
    // tells whether the record lacks the value (what the control shows then
    // is a default the save writes).
    void liga(QWidget *controle, std::function<void(const R &)> mostra, std::function<void(R &)> le,
              std::function<bool(const R &)> vazio = {})
    {
        m_itens.push_back({controle, std::move(mostra), std::move(le), std::move(vazio)});
    }
    void liga(QWidget *c, QString R::*m)
    {
        liga(c, [c, m](const R &r) { MostraTexto(c, r.*m); }, [c, m](R &r) { r.*m = LeTexto(c); }, semValor(c, m));
    }
    void liga(QWidget *c, int R::*m)
    {
        liga(c, [c, m](const R &r) { MostraNumero(c, r.*m); }, [c, m](R &r) { r.*m = int(LeNumero(c)); },
             semValor(c, m));
    }
    void liga(QWidget *c, qint64 R::*m)
    {
        liga(c, [c, m](const R &r) { MostraNumero(c, r.*m); }, [c, m](R &r) { r.*m = LeNumero(c); }, semValor(c, m));
    }
    void liga(QWidget *c, bool R::*m)
    {
        liga(c, [c, m](const R &r) { MostraNumero(c, r.*m ? 1 : 0); }, [c, m](R &r) { r.*m = LeNumero(c) != 0; });
    }
    void liga(QWidget *c, Money R::*m)
    {
        liga(c, [c, m](const R &r) { MostraValor(c, r.*m); }, [c, m](R &r) { r.*m = LeValorConferido(c); },
             semValor(c, m));
    }
    void liga(QWidget *c, QDate R::*m)
    {
        liga(c, [c, m](const R &r) { MostraData(c, r.*m); }, [c, m](R &r) { r.*m = LeData(c); }, semValor(c, m));
    }

    void mostra(const R &r) const
    {
        for (const auto &i : m_itens) i.mostra(r);
    }
    void le(R &r) const
    {
        for (const auto &i : m_itens) i.le(r);
    }
    // The controls `alterado` names (those the user changed since the record
    // was shown, TFrmCadPadrao::alterado), and those whose field `r` (the
    // record as stored) lacks: a default the control shows in its place is
    // the screen's value and is written. The others leave the record's field
    // as loaded, so a stored value the control cannot show as it is is not
    // written back changed.
    void le(R &r, const std::function<bool(const QWidget *)> &alterado) const
    {
        for (const auto &i : m_itens)
            if (alterado(i.controle) || (i.vazio && i.vazio(r))) i.le(r);
    }

private:
    template <class T>
    static std::function<bool(const R &)> semValor(const QWidget *c, T R::*m)
    {
        if (!MostraPadraoDoValorVazio(c)) return {};
        return [m](const R &r) { return r.*m == T{}; };
    }

    struct Item {
        QWidget *controle;
        std::function<void(const R &)> mostra;
        std::function<void(R &)> le;
        std::function<bool(const R &)> vazio;
    };
    std::vector<Item> m_itens;
};

}  // namespace velkor

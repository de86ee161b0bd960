/*
 * Converts between the staff member's settings and their digit string, and changes single digits
 * of it; the pmt positions count from 1, hence the "- 1" at each index.
 */
#include "admin/parametrocolaborador.h"

#include "core/base/textos.h"

namespace velkor {

namespace {
QChar flag(bool v) { return v ? u'1' : u'0'; }
}  // namespace

QString MontaParametroColaborador(const ParametroColaborador &p)
{
    QString s(pmt::Tamanho, u'0');
    s[pmt::TrocaSenha - 1] = flag(p.trocaSenha);
    s[pmt::PersisteLogado - 1] = flag(p.persisteLogado);
    s[pmt::Cobrador - 1] = flag(p.cobrador);
    s[pmt::Vendedor - 1] = flag(p.vendedor);
    // Limiting the value to 0..2 also keeps it to one character, so later positions do not shift.
    s[pmt::TipoCaixa - 1] = QChar(u'0' + (p.tipoCaixa >= 0 && p.tipoCaixa <= 2 ? p.tipoCaixa : 0));
    s[pmt::Agenda - 1] = flag(p.agenda);
    s[pmt::TodasAgendas - 1] = flag(p.todasAgendas);
    return s;
}

ParametroColaborador LeParametroColaborador(const QString &parametro)
{
    ParametroColaborador p;
    p.trocaSenha = DigitoNaPosicao(parametro, pmt::TrocaSenha) == 1;
    p.persisteLogado = DigitoNaPosicao(parametro, pmt::PersisteLogado) == 1;
    p.cobrador = DigitoNaPosicao(parametro, pmt::Cobrador) == 1;
    p.vendedor = DigitoNaPosicao(parametro, pmt::Vendedor) == 1;
    const int caixa = DigitoNaPosicao(parametro, pmt::TipoCaixa);
    // The same limit as in writing: a stored 7 reads as 0.
    p.tipoCaixa = caixa <= 2 ? caixa : 0;
    p.agenda = DigitoNaPosicao(parametro, pmt::Agenda) == 1;
    p.todasAgendas = DigitoNaPosicao(parametro, pmt::TodasAgendas) == 1;
    return p;
}

QString DefinePosicaoParametro(const QString &parametro, int posicao, QChar digito)
{
    QString s = parametro;
    // "10" with position 5 becomes "10000" before the fifth digit is replaced. The position must
    // be at least 1.
    if (s.size() < posicao) s += QString(posicao - s.size(), u'0');
    s[posicao - 1] = digito;
    return s;
}

}  // namespace velkor

#pragma once
// What the member printouts share in their layouts: the rows read as the
// report's data, the long date of their closing lines, their fonts and the
// slip of the receipt printer (80 mm roll) the receipt, the removal voucher
// and the consultation guide come out on.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>
#include <QString>

#include <memory>

namespace velkor::impresso {

std::shared_ptr<relatorio::DadosMemoria> DadosDasLinhas(const Linhas &l);

// "14 de dezembro de 2026" ("5 de ..." without the leading zero).
QString DataPorExtenso(const QDate &d, bool zeroAEsquerda = true);

// The value of a money field as the printouts write it: "1.234,56".
QString ValorBr(const QVariant &v);

inline const relatorio::Fonte FonteLegenda{QStringLiteral("Arial"), 6};
inline const relatorio::Fonte FonteValor{QStringLiteral("Arial"), 8, true};
inline const relatorio::Fonte FonteTitulo{QStringLiteral("Arial"), 10, true};

// A slip of the receipt printer: lines one under another in the title band.
class Bobina {
public:
    Bobina(relatorio::Relatorio &r, const QString &nome, double altura, double passo);
    void linha(const QString &texto, const relatorio::Fonte &f = relatorio::Fonte{QStringLiteral("Arial"), 8});
    // The company's name, address, postcode and city, phone.
    void empresa(const QString &antesDaCidade);
    void espaco(double mm) { m_y += mm; }
    void fecha(double margem) { m_t.altura = m_y + margem; }
    double largura() const { return m_largura; }

private:
    relatorio::Banda &m_t;
    double m_passo, m_largura = 0, m_y = 0;
};

}  // namespace velkor::impresso

#pragma once
// The filter rows the member and contract report screens add to the base
// report screen's grid.

#include <QString>

class QLabel;
class QWidget;

namespace velkor {

class TCampoConsulta;
class TFrmRelatorioPadrao;
class TZNCombo;
class TZNEdit;

// The wait window's "Aguarde, gerando o relatório . . .".
inline constexpr int AguardeRelatorio = 5;

// `rotulo` and `campo` on a new row; `foco` is the widget the caption names
// (the field itself when null).
QLabel *LinhaFiltro(TFrmRelatorioPadrao *tela, const QString &rotulo, QWidget *campo, QWidget *foco = nullptr);
// A staff code with its lookup (F2 list of staff members) and description;
// `busca` "Cobrador" or "Vendedor" says how the code is looked up.
TCampoConsulta *CampoColaborador(TFrmRelatorioPadrao *tela, const QString &nome, const QString &busca,
                                 const QString &rotulo);
// A city code with its lookup and description.
TCampoConsulta *CampoCidade(TFrmRelatorioPadrao *tela, const QString &rotulo = QStringLiteral("Cidade :"));

// A combo with check boxes filled by `carrega`, none checked.
TZNCombo *ComboMarcavel(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo,
                        void (*carrega)(TZNCombo *));
// A comparison ("IGUAL" ... "MENOR IGUAL", cbIdade) and a number of years
// (edIdade, "0") captioned "Anos", on one row.
struct FiltroIdade {
    TZNCombo *cbIdade;
    TZNEdit *edIdade;
    int anos() const;
};
FiltroIdade AdicionaIdade(TFrmRelatorioPadrao *tela, const QString &rotulo);

}  // namespace velkor

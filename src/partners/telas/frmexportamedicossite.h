#pragma once
// "Exportação da lista médica": the guide's registries into
// "ListaMedicaVELKOR.txt" for the web site, section by section.

#include "core/forms/frmauxpadrao.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace velkor {

class TFrmExportaMedicosSite : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmExportaMedicosSite(QWidget *owner);

    QLabel *lbAndamento;
    QProgressBar *pbAndamento;
    // The folder dialog "Selecionar diretório"; the tests answer in place of the user.
    std::function<QString(QWidget *)> escolhePasta;

    void btGerarClick();
};

}  // namespace velkor

#pragma once
// "Consulta CID": the diseases whose name begins with what is typed, the
// logged doctor's frequent ones only while "Frequente" is ticked, and the
// button that marks or unmarks the current one as frequent. The caller shows
// it modally and reads `sCodCid`: the code chosen, empty when cancelled.

#include "clinic/marcafrequente.h"
#include "core/forms/frmauxpadrao.h"

class QCheckBox;

namespace velkor {

class TZNEdit;
class TZNStg;

class TFrmConCid : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConCid(QWidget *owner);

    TZNEdit *edDescricao;
    QCheckBox *cbFrequente;
    QPushButton *btFrequente;
    TZNStg *stCid;

    QString sCodCid;

    void Pesquisa();
    // The current row's code into sCodCid, and close.
    void Escolhe();
    void btFrequenteClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    int m_medico = 0;  // whose marks show; 0: none (no doctor's columns)
    QList<ItemFrequente> m_itens;
};

}  // namespace velkor

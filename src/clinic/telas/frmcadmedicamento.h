#pragma once
// "Cadastro de medicamento": the name, the default route and the logged
// doctor's five dosage presets. Opened from the prescription: to include,
// with the search text as the name, or to alter the chosen medicine.

#include "clinic/medicamentos.h"
#include "core/forms/frmcadpadrao.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velkor {

class TFrmCadMedicamento : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadMedicamento(QWidget *owner, const QString &textoPesquisa = {});

    QLineEdit *edCodigo;
    QLabel *lbDescricao;
    QLineEdit *edDescricao;
    QComboBox *cbVia;
    std::array<QLineEdit *, 5> edPosologia;

protected:
    void Carrega() override;
    Desfecho AntesGravar() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    QString m_textoPesquisa;
    Medicamento m_lido;  // as loaded; empty for a new one
};

}  // namespace velkor
